; A DOS program for the launcher's tests: writes its command tail (the
; bytes after the length at offset 80h of its program segment prefix) to
; TAIL.TXT in the current folder and ends with exit code 0 (1 on a failure).
        org 100h
        mov ah, 3Ch             ; create TAIL.TXT
        xor cx, cx
        mov dx, name
        int 21h
        jc fail
        mov bx, ax
        mov ah, 40h             ; write the tail
        xor ch, ch
        mov cl, [80h]
        mov dx, 81h
        int 21h
        jc fail
        mov ah, 3Eh             ; close
        int 21h
        jc fail
        mov ax, 4C00h
        int 21h
fail:   mov ax, 4C01h
        int 21h
name:   db "TAIL.TXT", 0
