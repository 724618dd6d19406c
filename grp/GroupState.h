#pragma once
// The group file manager's part of the program: the open group, the one
// copy buffer every operation streams through, the counter of temporary
// names, the chosen method of adding and the file names its dialogs keep
// for the run.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "grp/GroupFormat.h"

namespace tamsorix {

inline constexpr std::int32_t CopyBlockSize = 7340032;  // 7 MiB

struct GroupState {
  GroupArchive archive;
  // Allocated once with the program; its pages are touched only when used.
  std::unique_ptr<unsigned char[]> copyBuffer = std::make_unique_for_overwrite<unsigned char[]>(CopyBlockSize);
  std::uint16_t temporaryCounter = 0;  // last number tried for "TMP<n>.$$$"
  AddMethod addMethod = AddMethodNone;
  // The signature a group must carry to open, and that create and every
  // rewrite write: the format's own unless the settings give another.
  std::array<char, GroupNameSize> signature = std::to_array(GroupSignature);
  FileName groupFileName;  // the Open and New dialogs' buffer
  FileName addedFileName;  // the Add file dialog's buffer
};

// Makes `text` the signature groups carry; false (and nothing changed) when
// it is not exactly 12 printable ASCII characters.
inline bool SetGroupSignature(GroupState& state, std::string_view text) {
  if (!IsGroupSignatureText(text)) return false;
  std::copy(text.begin(), text.end(), state.signature.begin());
  return true;
}

}  // namespace tamsorix
