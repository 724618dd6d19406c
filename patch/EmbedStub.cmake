# Splits the assembled patch program into the image before the patch block
# and the image after it, and writes them as C++ arrays.
# cmake -DSTUB=stub.com -DOUT=StubImage.cpp -P EmbedStub.cmake
set(head_size 11224)
set(block_size 176)
set(tail_size 2218)
math(EXPR total "${head_size} + ${block_size} + ${tail_size}")

file(SIZE "${STUB}" size)
if(NOT size EQUAL total)
  message(FATAL_ERROR "${STUB} is ${size} bytes; the patch program must be ${total}")
endif()

function(hex_array var offset length)
  file(READ "${STUB}" hex OFFSET ${offset} LIMIT ${length} HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n    " hex "${hex}")
  set(${var} "${hex}" PARENT_SCOPE)
endfunction()

hex_array(head 0 ${head_size})
math(EXPR tail_offset "${head_size} + ${block_size}")
hex_array(tail ${tail_offset} ${tail_size})
math(EXPR address_offset "${head_size} + 10")
file(READ "${STUB}" address OFFSET ${address_offset} LIMIT 2 HEX)
string(SUBSTRING "${address}" 0 2 low)
string(SUBSTRING "${address}" 2 2 high)

file(WRITE "${OUT}.tmp"
"// Generated from stub.asm by EmbedStub.cmake; do not edit.
#include \"patch/StubImage.h\"

namespace tamsorix {

const std::array<std::uint8_t, StubHeadSize> StubHead = {
    ${head}};

const std::array<std::uint8_t, StubTailSize> StubTail = {
    ${tail}};

const std::uint16_t StubOutputNameAddress = 0x${high}${low};

}  // namespace tamsorix
")
file(RENAME "${OUT}.tmp" "${OUT}")
