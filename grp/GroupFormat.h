#pragma once
// The group file (.GRP): a 12-byte signature, a signed 32-bit entry count,
// a directory of 16-byte entries (12-byte name, signed 32-bit size), then
// the data of every entry one after another with no gaps. All integers are
// little-endian.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/DosFileName.h"
#include "platform/FileName.h"
#include "platform/Result.h"

namespace tamsorix {

// The format's own signature; a group may be set to another (GroupState).
inline constexpr char GroupSignature[12] = {'Z', 'o', 'r', 'b', 'e', 'l', 't', 'h', 'w', 'i', 'c', 'k'};
inline constexpr std::int32_t GroupHeaderSize = 16;  // signature + count
inline constexpr std::int32_t GroupEntrySize = 16;   // name + size
inline constexpr std::int32_t GroupNameSize = 12;
inline constexpr std::int32_t MaxGroupEntries = 1024;
// Sizes and offsets are signed 32-bit: a group stays below this length.
inline constexpr std::int64_t MaxGroupLength = std::int64_t{1} << 31;
// The most bytes the start of a group (signature, count, directory) can take.
inline constexpr std::int32_t MaxGroupDirectoryBytes = GroupHeaderSize + GroupEntrySize * MaxGroupEntries;

struct GroupEntry {
  std::array<char, GroupNameSize> name{};         // as stored, not necessarily zero-ended
  std::array<char, GroupNameSize + 1> display{};  // up to the first zero byte, always zero-ended
  std::int32_t size = 0;
  std::int32_t dataOffset = 0;  // from the start of the file

  std::string_view DisplayName() const { return std::string_view(display.data()); }
};

enum AddMethod : std::uint8_t { AddMethodNone = 0, Method1 = 1, Method2 = 2 };

// The directory part of a group, as read from the first bytes of a file.
struct GroupDirectory {
  std::int32_t count = 0;
  std::array<GroupEntry, MaxGroupEntries> entries{};
  std::int32_t endOfData = 0;      // offset just past the last entry's data
  std::int32_t fileLength = 0;     // when it was last opened
  std::int32_t totalDataSize = 0;  // when it was last opened
};

// The one open group: its path, whether it is open, and its directory.
struct GroupArchive : GroupDirectory {
  FileName path;  // full path of the group file
  bool open = false;
};

// Reads the directory from `head`, the first `headSize` bytes of a file of
// `fileLength` bytes (the caller gives at least min(fileLength,
// MaxGroupDirectoryBytes) of them). Refuses, with the message to show, a
// file too short for a signature, a wrong signature (when `checkSignature`),
// a count or directory cut short, a count below 0 or above MaxGroupEntries,
// a negative size, data that runs past the end of the file, and a file of
// MaxGroupLength or more. Nothing outside `head` is read.
// `signature` is the 12 bytes a file must start with.
Result<void> DecodeGroupDirectory(const unsigned char* head, std::size_t headSize, std::int64_t fileLength,
                                  bool checkSignature, GroupDirectory& out, const char* signature = GroupSignature);

// The 16 bytes a group starts with: the 12-byte `signature` and the count.
void EncodeGroupHeader(unsigned char* out, const char* signature, std::int32_t count);
// The count alone (4 bytes), as it stands after the signature.
void EncodeGroupCount(unsigned char* out, std::int32_t count);
// One 16-byte directory record: `name` cut to 12 bytes and zero-padded, then the size.
void EncodeGroupEntry(unsigned char* out, std::string_view name, std::int32_t size);

// Whether `indices` are ascending, distinct and entries of `dir`.
bool ValidEntryIndices(const GroupDirectory& dir, std::span<const int> indices);

// Whether `text` can be a group signature: exactly 12 printable ASCII
// characters (space to tilde).
bool IsGroupSignatureText(std::string_view text);

// The display name of a stored 12-byte name: up to its first zero byte.
std::string_view StoredNameText(const std::array<char, GroupNameSize>& name);

// Whether `name` is a plain file name that stays inside a folder: not empty,
// no '/' or '\', not "." or "..", no drive letter and colon, no control
// character.
bool IsPlainFileName(std::string_view name);

// ASCII comparison ignoring case, as the game looks names up.
bool NamesEqualIgnoringCase(std::string_view a, std::string_view b);

// A name for messages: control and non-ASCII bytes written as \xNN.
std::string PrintableName(std::string_view name);

// "File name: ...\nFile size: ...\nNumber of entries: ...\nTotal data size: ..."
std::string GroupInfoText(const GroupArchive& archive);
inline constexpr const char* EmptyGroupInfoText = "File name:\nFile size: 0\nNumber of entries: 0\nTotal data size: 0";

}  // namespace tamsorix
