; The patch program: a DOS .COM file that makes a changed copy of duke3d.exe
; (v1.3D). The tool writes it as three parts: the image up to the patch block
; (11,224 bytes), the 176-byte patch block with the user's choices, and the
; rest of the image (2,218 bytes: message texts and runtime data). The block
; therefore sits at address 0x2CD8 and the layout below is fixed:
;
;   +0    9 inventory letters        +12  episode 1 name (16 + zero)
;   +9    zero                       +29  episode 2 name
;   +10   address of the output name +46  episode 3 name
;   +63   ten weapon texts, 10 bytes each
;   +163  output file name, 13 bytes
;
; Build: nasm -f bin -o stub.com stub.asm

        cpu     386
        bits    16
        org     0x100

HeadSize        equ 11224               ; image bytes before the block
BlockSize       equ 176
TailSize        equ 2218                ; image bytes after the block
InputSize       equ 1179131             ; duke3d.exe v1.3D
BufferSize      equ 0xA000              ; bytes per read and write
RecordSize      equ 0x8000              ; bytes per record of a control block
AnswerSize      equ 256
StackSize       equ 0x800

; ---------------------------------------------------------------------------
; Program
; ---------------------------------------------------------------------------

Start:
        cld
        cmp     sp, BufferEnd + StackSize
        jb      NoMemory
        mov     di, Variables           ; DOS leaves the memory after the image as it was
        mov     cx, VariablesEnd - Variables
        xor     al, al
        rep     stosb
        mov     dx, Prompt
        mov     cx, PromptLen
        call    Print

        call    ReadAnswer
        jc      Refused

        mov     dx, Creating
        mov     cx, CreatingLen
        call    Print

        ; The input, in the current folder.
        mov     ax, 0x3D00
        mov     dx, InputName
        int     0x21
        jc      InputMissing
        mov     [InHandle], ax

        ; Only the 1,179,131-byte executable is patched: the ranges below
        ; belong to that file alone.
        mov     bx, ax
        mov     ax, 0x4202
        xor     cx, cx
        xor     dx, dx
        int     0x21
        jc      InputUnreadable
        cmp     dx, InputSize >> 16
        jne     WrongSize
        cmp     ax, InputSize & 0xFFFF
        jne     WrongSize
        mov     ax, 0x4200
        mov     bx, [InHandle]
        xor     cx, cx
        xor     dx, dx
        int     0x21
        jc      InputUnreadable

        ; The output name, through the address the block holds.
        mov     ax, [Block + 10]
        mov     [OutName], ax
        call    OutputIsInput
        jc      OutputIsInputRefused

        mov     ah, 0x3C
        xor     cx, cx
        mov     dx, [OutName]
        int     0x21
        jc      OutputFailure
        mov     bx, ax                  ; it exists now, empty
        mov     ah, 0x3E
        int     0x21
        mov     ah, 0x3E
        mov     bx, [InHandle]
        int     0x21
        mov     word [InHandle], 0

        ; Copy in large blocks, patching the ranges inside each block:
        ; through file control blocks where both files allow it, otherwise
        ; through handles.
        mov     dword [Pos], 0
        call    OpenBlockFiles
        jnc     BlockCopy
        mov     ax, 0x3D00
        mov     dx, InputName
        int     0x21
        jc      ReadFailure
        mov     [InHandle], ax
        mov     ax, 0x3D01
        mov     dx, [OutName]
        int     0x21
        jc      WriteFailure
        mov     [OutHandle], ax
CopyLoop:
        mov     ah, 0x3F
        mov     bx, [InHandle]
        mov     cx, BufferSize
        mov     dx, Buffer
        int     0x21
        jc      ReadFailure
        test    ax, ax
        jz      CopyDone
        mov     [Count], ax
        movzx   eax, ax
        add     eax, [Pos]
        cmp     eax, InputSize
        ja      ReadFailure
        call    PatchBuffer
        mov     ah, 0x40
        mov     bx, [OutHandle]
        mov     cx, [Count]
        mov     dx, Buffer
        int     0x21
        jc      WriteFailure
        cmp     ax, [Count]
        jne     WriteFailure
        movzx   eax, ax
        add     [Pos], eax
        jmp     CopyLoop

CopyDone:
        cmp     dword [Pos], InputSize
        jne     ReadFailure
        mov     ah, 0x3E
        mov     bx, [OutHandle]
        int     0x21
        mov     word [OutHandle], 0
        jc      WriteFailure
Finished:
        call    CloseInput

        mov     dx, Successful
        mov     cx, SuccessfulLen
        call    Print
        mov     dx, [OutName]
        call    PrintText
        mov     dx, Created
        mov     cx, CreatedLen
        call    Print
        mov     ax, 0x4C00
        int     0x21

; Copy through the file control blocks, one record of RecordSize bytes per
; call. The last record is written whole (its tail is padding) and the
; output is then cut to the input's size through a handle.
BlockCopy:
        mov     ah, 0x1A                ; records go to and from Buffer
        mov     dx, Buffer
        int     0x21
.next:
        mov     ah, 0x27
        mov     cx, 1
        mov     dx, InFcb
        int     0x21
        mov     bl, al                  ; 0 whole record, 3 last part (padded)
        mov     eax, InputSize          ; bytes the file still holds
        sub     eax, [Pos]
        test    bl, bl
        jnz     .part
        cmp     eax, RecordSize
        jb      ReadFailure             ; the file is longer than it was
        mov     eax, RecordSize
        jmp     .count
.part:
        cmp     bl, 3
        jne     ReadFailure
        cmp     eax, RecordSize
        jae     ReadFailure             ; the file ends early
.count:
        mov     [Count], ax
        call    PatchBuffer
        mov     ah, 0x28
        mov     cx, 1
        mov     dx, OutFcb
        int     0x21
        test    al, al
        jnz     WriteFailure
        movzx   eax, word [Count]
        add     [Pos], eax
        cmp     dword [Pos], InputSize
        jb      .next

        mov     byte [OutFcbOpen], 0
        mov     ah, 0x10
        mov     dx, OutFcb
        int     0x21
        test    al, al
        jnz     WriteFailure
        call    CloseInput

        ; Cut the padding: a write of no bytes ends the file where it stands.
        mov     ax, 0x3D01
        mov     dx, [OutName]
        int     0x21
        jc      WriteFailure
        mov     [OutHandle], ax
        mov     bx, ax
        mov     ax, 0x4200
        mov     cx, InputSize >> 16
        mov     dx, InputSize & 0xFFFF
        int     0x21
        jc      WriteFailure
        mov     ah, 0x40
        mov     bx, [OutHandle]
        xor     cx, cx
        int     0x21
        jc      WriteFailure
        mov     ax, 0x4202              ; the file must now end there
        mov     bx, [OutHandle]
        xor     cx, cx
        xor     dx, dx
        int     0x21
        jc      WriteFailure
        cmp     dx, InputSize >> 16
        jne     WriteFailure
        cmp     ax, InputSize & 0xFFFF
        jne     WriteFailure
        mov     ah, 0x3E
        mov     bx, [OutHandle]
        int     0x21
        mov     word [OutHandle], 0
        jc      WriteFailure
        jmp     Finished

; --- refusals and failures: every one ends with exit code 1 ---------------

Refused:
        jmp     ExitFailed

NoMemory:
        mov     dx, NoMemoryText
        mov     cx, NoMemoryLen
        call    Print
        jmp     ExitFailed

InputMissing:
        mov     dx, InputMissingText
        mov     cx, InputMissingLen
        call    Print
        jmp     ExitFailed

WrongSize:
        mov     dx, WrongSizeText
        mov     cx, WrongSizeLen
        call    Print
        jmp     CloseInputAndFail

InputUnreadable:
        mov     dx, ReadFailureText
        mov     cx, ReadFailureLen
        call    Print
        jmp     CloseInputAndFail

OutputIsInputRefused:
        mov     dx, SameNameText
        mov     cx, SameNameLen
        call    Print
        jmp     CloseInputAndFail

OutputFailure:
        mov     dx, CantOpen
        mov     cx, CantOpenLen
        call    Print
        mov     dx, [OutName]
        call    PrintText
        mov     dx, LineEnd
        mov     cx, 2
        call    Print
        jmp     CloseInputAndFail

ReadFailure:
        mov     dx, ReadFailureText
        mov     cx, ReadFailureLen
        call    Print
        jmp     RemoveOutput

WriteFailure:
        mov     dx, CantWrite
        mov     cx, CantWriteLen
        call    Print
        mov     dx, [OutName]
        call    PrintText
        mov     dx, DiskFull
        mov     cx, DiskFullLen
        call    Print
        ; fall through

RemoveOutput:
        mov     bx, [OutHandle]
        test    bx, bx
        jz      .handle_closed
        mov     ah, 0x3E
        int     0x21
.handle_closed:
        cmp     byte [OutFcbOpen], 0
        je      .closed
        mov     ah, 0x10
        mov     dx, OutFcb
        int     0x21
.closed:
        mov     ah, 0x41
        mov     dx, [OutName]
        int     0x21
        ; fall through

CloseInputAndFail:
        call    CloseInput
        ; fall through

ExitFailed:
        mov     ax, 0x4C01
        int     0x21

; ---------------------------------------------------------------------------
; Routines
; ---------------------------------------------------------------------------

; Closes the input's handle or control block, whichever is open.
CloseInput:
        mov     bx, [InHandle]
        test    bx, bx
        jz      .handle_closed
        mov     ah, 0x3E
        int     0x21
        mov     word [InHandle], 0
.handle_closed:
        cmp     byte [InFcbOpen], 0
        je      .closed
        mov     ah, 0x10
        mov     dx, InFcb
        int     0x21
        mov     byte [InFcbOpen], 0
.closed:
        ret

; Writes CX bytes at DX to standard output.
Print:
        mov     ah, 0x40
        mov     bx, 1
        int     0x21
        ret

; Writes the zero-terminated text at DX to standard output.
PrintText:
        mov     si, dx
        xor     cx, cx
.count:
        cmp     byte [si], 0
        je      .write
        inc     si
        inc     cx
        jmp     .count
.write:
        jmp     Print

; Reads one line of standard input (to LF or end of input, a CR before the
; end dropped) into Answer. Up to 255 characters are kept; the rest of a
; longer line is read and discarded, and such a line is refused. Returns
; with carry clear when the line is "I understand" (letters in either case,
; one space, nothing after).
ReadAnswer:
        xor     di, di
        mov     byte [Overlong], 0
.next:
        mov     ah, 0x3F
        xor     bx, bx
        mov     cx, 1
        mov     dx, Char
        int     0x21
        jc      .end
        test    ax, ax
        jz      .end
        mov     al, [Char]
        cmp     al, 10
        je      .end
        cmp     di, AnswerSize - 1
        jae     .overlong
        mov     [Answer + di], al
        inc     di
        jmp     .next
.overlong:
        mov     byte [Overlong], 1
        jmp     .next
.end:
        test    di, di
        jz      .check
        cmp     byte [Answer + di - 1], 13
        jne     .check
        dec     di
.check:
        cmp     byte [Overlong], 0
        jne     .refuse
        cmp     di, AgreementLen
        jne     .refuse
        mov     si, Answer
        mov     bx, Agreement
        mov     cx, AgreementLen
.compare:
        lodsb
        mov     ah, [bx]
        cmp     ah, ' '
        je      .exact
        or      al, 0x20                ; letters in either case
.exact:
        cmp     al, ah
        jne     .refuse
        inc     bx
        loop    .compare
        clc
        ret
.refuse:
        stc
        ret

; Carry set when the output name names the input file. Both names are made
; full paths by DOS first; where DOS cannot, the names are compared as typed.
OutputIsInput:
        mov     si, InputName
        mov     di, TrueInput
        mov     ah, 0x60
        int     0x21
        jc      .plain
        mov     si, [OutName]
        mov     di, TrueOutput
        mov     ah, 0x60
        int     0x21
        jc      .plain
        mov     si, TrueInput
        mov     di, TrueOutput
        jmp     SameText
.plain:
        mov     si, InputName
        mov     di, [OutName]
        ; fall through

; Carry set when the zero-terminated texts at SI and DI are equal, ignoring
; the case of letters.
SameText:
.next:
        mov     al, [si]
        mov     ah, [di]
        cmp     al, 'a'
        jb      .al_done
        cmp     al, 'z'
        ja      .al_done
        sub     al, 0x20
.al_done:
        cmp     ah, 'a'
        jb      .ah_done
        cmp     ah, 'z'
        ja      .ah_done
        sub     ah, 0x20
.ah_done:
        cmp     al, ah
        jne     .differ
        test    al, al
        jz      .same
        inc     si
        inc     di
        jmp     .next
.same:
        stc
        ret
.differ:
        clc
        ret

; Opens both files (closed at this point) as file control blocks with
; records of RecordSize bytes, starting at record 0. Carry set, and both
; left closed, when either cannot be used that way (a name with a folder
; in it, for instance).
OpenBlockFiles:
        mov     si, InputName
        mov     di, InFcb
        call    ParseWholeName
        jc      .no
        mov     si, [OutName]
        call    PlainName
        jc      .no
        mov     si, [OutName]
        mov     di, OutFcb
        call    ParseWholeName
        jc      .no
        mov     ah, 0x0F
        mov     dx, InFcb
        int     0x21
        test    al, al
        jnz     .no
        mov     byte [InFcbOpen], 1
        mov     ah, 0x0F
        mov     dx, OutFcb
        int     0x21
        test    al, al
        jnz     .no_output
        mov     byte [OutFcbOpen], 1
        mov     word [InFcb + 0x0E], RecordSize
        mov     word [OutFcb + 0x0E], RecordSize
        mov     dword [InFcb + 0x21], 0
        mov     dword [OutFcb + 0x21], 0
        clc
        ret
.no_output:
        call    CloseInput
.no:
        stc
        ret

; Carry clear when the zero-terminated name at SI is a plain DOS name that
; a control block holds as it is: an optional drive "X:", 1 to 8 letters or
; digits, optionally a dot and 1 to 3 more.
PlainName:
        cmp     byte [si], 0
        je      .no
        cmp     byte [si + 1], ':'
        jne     .base
        add     si, 2
.base:
        mov     dx, 8
        call    NamePart
        jc      .no
        cmp     al, 0
        je      .yes
        cmp     al, '.'
        jne     .no
        inc     si
        mov     dx, 3
        call    NamePart
        jc      .no
        cmp     al, 0
        jne     .no
.yes:
        clc
        ret
.no:
        stc
        ret

; Skips 1 to DX letters or digits at SI; AL is the character after them.
; Carry set when there are none or more than DX.
NamePart:
        xor     cx, cx
.next:
        mov     al, [si]
        mov     ah, al
        or      ah, 0x20
        cmp     ah, 'a'
        jb      .digit
        cmp     ah, 'z'
        jbe     .take
.digit:
        cmp     al, '0'
        jb      .end
        cmp     al, '9'
        ja      .end
.take:
        inc     si
        inc     cx
        jmp     .next
.end:
        cmp     cx, 1
        jb      .bad
        cmp     cx, dx
        ja      .bad
        clc
        ret
.bad:
        stc
        ret

; Fills the control block at DI from the zero-terminated name at SI. Carry
; set unless the whole name was taken (no folder, no wildcard, valid drive).
ParseWholeName:
        mov     ax, 0x2900
        int     0x21
        test    al, al
        jnz     .no
        cmp     byte [si], 0
        jne     .no
        clc
        ret
.no:
        stc
        ret

; Replaces, inside the Count bytes in Buffer that came from input offset
; Pos, every part of a range of the replacement table that falls there.
PatchBuffer:
        mov     ebx, [Pos]              ; block start
        movzx   edx, word [Count]
        add     edx, ebx                ; block end
        mov     si, Ranges
.range:
        cmp     si, RangesEnd
        jae     .done
        mov     eax, [si]               ; range start
        movzx   ecx, word [si + 4]
        add     ecx, eax                ; range end
        mov     ebp, eax                ; from = max(range start, block start)
        cmp     ebp, ebx
        jae     .from_ok
        mov     ebp, ebx
.from_ok:
        cmp     ecx, edx                ; to = min(range end, block end)
        jbe     .to_ok
        mov     ecx, edx
.to_ok:
        cmp     ebp, ecx
        jae     .skip
        sub     ecx, ebp                ; bytes to replace
        mov     edi, ebp
        sub     edi, ebx
        add     di, Buffer              ; where they go
        sub     ebp, eax
        add     bp, [si + 6]            ; where they come from
        push    si
        mov     si, bp
        rep     movsb
        pop     si
.skip:
        add     si, RangeEntrySize
        jmp     .range
.done:
        ret

; The replacement table: offset in duke3d.exe, length, source of the bytes.
RangeEntrySize  equ 8
%macro Range 3
        dd      %1
        dw      %2, %3
%endmacro

Ranges:
        Range   0x10E684, 32, Marker
%assign k 0
%rep 10
        Range   0x110B24 + 12 * k, 9, Block + 63 + 10 * k
%assign k k + 1
%endrep
        Range   0x110B9C, 1, Block + 0
        Range   0x110BA8, 1, Block + 1
        Range   0x110BB8, 1, Block + 2
        Range   0x110BC8, 1, Block + 3
        Range   0x110BD4, 1, Block + 4
        Range   0x110BDC, 1, Block + 5
        Range   0x110BE8, 1, Block + 6
        Range   0x110CA4, 1, Block + 7
        Range   0x110CB0, 1, Block + 8
        Range   0x115768, 16, Block + 12
        Range   0x115789, 16, Block + 29
        Range   0x1157AA, 16, Block + 46
RangesEnd:

        times   HeadSize - ($ - $$) db 0

; ---------------------------------------------------------------------------
; The patch block (replaced by the tool when it writes a patch file)
; ---------------------------------------------------------------------------

Block:
        times   10 db 0
        dw      Block + 163
        times   BlockSize - ($ - Block) db 0

; ---------------------------------------------------------------------------
; Texts and data
; ---------------------------------------------------------------------------

Prompt:
        db      13, 10, "NO RESPONSIBILITY IS TAKEN FOR THIS PATCH AND THE CREATED EXECUTABLE", 13, 10
        db      "THIS FILE AND THE CREATED FILE ARE UNSUPPORTED", 13, 10, 13, 10
        db      "Type `I understand' if you have read the above and agree: "
PromptLen       equ $ - Prompt
Creating:
        db      "Creating", 13, 10
CreatingLen     equ $ - Creating
InputName:
        db      "duke3d.exe", 0
InputMissingText:
        db      13, 10, "Error - Can't open duke3d.exe", 13, 10
InputMissingLen equ $ - InputMissingText
CantOpen:
        db      13, 10, "Error - Can't open "
CantOpenLen     equ $ - CantOpen
LineEnd:
        db      13, 10
WrongSizeText:
        db      13, 10, "Error - duke3d.exe is not 1179131 bytes long, so it is not v1.3D; nothing was written", 13, 10
WrongSizeLen    equ $ - WrongSizeText
SameNameText:
        db      13, 10, "Error - The patched file can't be duke3d.exe itself; nothing was written", 13, 10
SameNameLen     equ $ - SameNameText
ReadFailureText:
        db      13, 10, "Error - Can't read duke3d.exe; nothing was written", 13, 10
ReadFailureLen  equ $ - ReadFailureText
CantWrite:
        db      13, 10, "Error - Can't write "
CantWriteLen    equ $ - CantWrite
DiskFull:
        db      " (is the disk full?); it was deleted", 13, 10
DiskFullLen     equ $ - DiskFull
NoMemoryText:
        db      13, 10, "Error - Not enough memory", 13, 10
NoMemoryLen     equ $ - NoMemoryText
Marker:
        db      "  This file has been modified!  "
Successful:
        db      "Successful.  "
SuccessfulLen   equ $ - Successful
Created:
        db      " created."
CreatedLen      equ $ - Created
Agreement:
        db      "i understand"
AgreementLen    equ $ - Agreement

        times   HeadSize + BlockSize + TailSize - ($ - $$) db 0

; ---------------------------------------------------------------------------
; Working storage (not part of the file)
; ---------------------------------------------------------------------------

        section .bss
Variables:
InHandle:       resw 1
OutHandle:      resw 1
OutName:        resw 1
Count:          resw 1
Pos:            resd 1
Char:           resb 1
Overlong:       resb 1
OutFcbOpen:     resb 1
InFcbOpen:      resb 1
InFcb:          resb 37
OutFcb:         resb 37
Answer:         resb AnswerSize
TrueInput:      resb 128
TrueOutput:     resb 128
VariablesEnd:
                alignb 16
Buffer:         resb BufferSize
BufferEnd:
