#pragma once
// The group file manager's part of the program: the open group, how its
// operations copy bytes (the kernel's copy between files, and the one copy
// buffer for what that does not copy), the counter of temporary names, the chosen method of adding and the file names
// its dialogs keep for the run.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "grp/GroupFormat.h"
#include "grp/GroupIo.h"

namespace tamsorix {

inline constexpr std::int32_t CopyBlockSize = 7340032;  // 7 MiB

struct GroupState {
  GroupArchive archive;
  // Allocated once with the program; its pages are touched only when used.
  std::unique_ptr<unsigned char[]> copyBuffer = std::make_unique_for_overwrite<unsigned char[]>(CopyBlockSize);
  // How bytes go from one file to another (a test gives one that refuses).
  grp::KernelCopy kernelCopy = ::copy_file_range;
  std::uint16_t temporaryCounter = 0;  // last number tried for "TMP<n>.$$$"
  AddMethod addMethod = AddMethodNone;
  // The signature a group must carry to open, and that create and every
  // rewrite write: the format's own unless the settings give another.
  std::array<char, GroupNameSize> signature = std::to_array(GroupSignature);
  FileName groupFileName;  // the Open and New dialogs' buffer
  FileName addedFileName;  // the Add file dialog's buffer
};

// The copies of `state`'s operations: by its kernel copy, else through its buffer.
inline grp::Copier CopierOf(GroupState& state) { return grp::Copier{state.copyBuffer.get(), &state.kernelCopy}; }

// Makes `text` the signature groups carry; false (and nothing changed) when
// it is not exactly 12 printable ASCII characters.
inline bool SetGroupSignature(GroupState& state, std::string_view text) {
  if (!IsGroupSignatureText(text)) return false;
  std::copy(text.begin(), text.end(), state.signature.begin());
  return true;
}

}  // namespace tamsorix
