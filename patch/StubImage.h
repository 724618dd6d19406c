#pragma once
// The patch program's image around its patch block, assembled from
// stub.asm at build time: the part before the block and the part after it.
#include <array>
#include <cstdint>

#include "patch/PatchBlock.h"

namespace tamsorix {

extern const std::array<std::uint8_t, StubHeadSize> StubHead;
extern const std::array<std::uint8_t, StubTailSize> StubTail;

// The output-name address the assembled program keeps in its own block
// (block offset 10), so the writer's block can be checked against it.
extern const std::uint16_t StubOutputNameAddress;

}  // namespace tamsorix
