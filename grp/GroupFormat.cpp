/*
 * Converts between the bytes of a group file and a checked directory in memory. The encoders write
 * the header, the count and single records, while DecodeGroupDirectory reads them back and works
 * out where each entry's data lies, since the file stores only sizes. Everything works on memory
 * the caller supplies, with no file access and no state kept between calls. The name, signature
 * and index checks only answer yes or no, so refusing is left to the caller.
 */
#include "grp/GroupFormat.h"

#include <algorithm>
#include <cstring>

#include "grp/GroupTexts.h"
#include "platform/Files.h"
#include "platform/NumberText.h"

namespace tamsorix {
namespace {

std::int32_t Int32At(const unsigned char* p) {
  // Joining the bytes with unsigned shifts gives the same result on any host byte order and needs
  // no alignment of `p`. Four FF bytes become -1, which the decoder can then refuse as negative.
  std::uint32_t v =
      std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
  return static_cast<std::int32_t>(v);
}

void PutInt32(unsigned char* p, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}

Error Refuse(std::string message) { return MakeError(Error::Code::BadFormat, std::move(message)); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// The result points into `name`, so it must not outlive that array. A name that fills all 12 bytes
// has no zero and gives length 12.
std::string_view StoredNameText(const std::array<char, GroupNameSize>& name) {
  std::size_t length = 0;
  while (length < name.size() && name[length] != '\0') ++length;
  return std::string_view(name.data(), length);
}

void EncodeGroupHeader(unsigned char* out, const char* signature, std::int32_t count) {
  std::memcpy(out, signature, GroupNameSize);
  EncodeGroupCount(out + GroupNameSize, count);
}

void EncodeGroupCount(unsigned char* out, std::int32_t count) { PutInt32(out, count); }

void EncodeGroupEntry(unsigned char* out, std::string_view name, std::int32_t size) {
  // Clearing first supplies the zero padding: "A.TXT" is followed by seven zeros. Names that
  // differ only after their twelfth byte yield the same stored name.
  std::memset(out, 0, GroupEntrySize);
  std::memcpy(out, name.data(), std::min<std::size_t>(name.size(), GroupNameSize));
  PutInt32(out + GroupNameSize, size);
}

bool ValidEntryIndices(const GroupDirectory& dir, std::span<const int> indices) {
  // Starting at -1 lets one comparison reject negative, repeated and descending indices. With a
  // count of 5, {0, 2, 4} passes, {2, 2} and {5} fail, and an empty list passes.
  int previous = -1;
  for (int i : indices) {
    if (i <= previous || i >= dir.count) return false;
    previous = i;
  }
  return true;
}

bool IsGroupSignatureText(std::string_view text) {
  if (text.size() != GroupNameSize) return false;
  for (char c : text)
    if (c < ' ' || c > '~') return false;
  return true;
}

Result<void> DecodeGroupDirectory(const unsigned char* head, std::size_t headSize, std::int64_t fileLength,
                                  bool checkSignature, GroupDirectory& out, const char* signature) {
  // The smaller of the two lengths bounds every read from `head`.
  const std::int64_t available = std::min<std::int64_t>(static_cast<std::int64_t>(headSize), fileLength);
  if (available < GroupNameSize) return MakeError(Error::Code::Truncated, grp::ReadingFileFailedText);
  if (checkSignature && std::memcmp(head, signature, GroupNameSize) != 0)
    return Refuse("File seems to be of a different format.");
  if (fileLength >= MaxGroupLength)
    return MakeError(Error::Code::TooLarge, "The file is 2 GiB or larger, too large for a group file.");
  if (available < GroupHeaderSize)
    return MakeError(Error::Code::Truncated, "The file ends before the count of entries.");

  const std::int32_t count = Int32At(head + GroupNameSize);
  if (count < 0 || count > MaxGroupEntries)
    return Refuse(Format("The directory claims %ld entries; a group file holds 0 to %ld.", static_cast<long>(count),
                         static_cast<long>(MaxGroupEntries)));
  // With 3 entries the data starts at 16 + 16 * 3 = 64. The count must be checked before this, as
  // it also bounds the index into the fixed table.
  const std::int64_t dataStart = GroupHeaderSize + std::int64_t{GroupEntrySize} * count;
  if (available < dataStart)
    return MakeError(Error::Code::Truncated,
                     Format("The file ends inside its directory of %ld entries.", static_cast<long>(count)));

  // Decoded into a local table first, so a refused directory leaves `out` as it was.
  GroupDirectory dir;
  dir.count = count;
  std::int64_t offset = dataStart;
  std::int64_t total = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    const unsigned char* record = head + GroupHeaderSize + std::size_t{16} * static_cast<std::size_t>(i);
    GroupEntry& e = dir.entries[static_cast<std::size_t>(i)];
    std::memcpy(e.name.data(), record, GroupNameSize);
    const std::string_view text = StoredNameText(e.name);
    std::memcpy(e.display.data(), text.data(), text.size());
    // `display` is one byte longer than `name`, so index 12 is still in range for a full name.
    e.display[text.size()] = '\0';
    e.size = Int32At(record + GroupNameSize);
    if (e.size < 0)
      return Refuse(Format("Entry %ld (%s) has a negative size, %ld.", static_cast<long>(i),
                           PrintableName(text).c_str(), static_cast<long>(e.size)));
    // The sum is 64-bit, so it cannot overflow. With data starting at 48, sizes 10 and 5 give
    // offsets 48 and 58 and an end of 63; a 62-byte file is refused at entry 1, while a longer one
    // is accepted.
    if (offset + e.size > fileLength)
      return MakeError(Error::Code::Truncated, Format("The data of entry %ld (%s) runs past the end of the file.",
                                                      static_cast<long>(i), PrintableName(text).c_str()));
    e.dataOffset = static_cast<std::int32_t>(offset);
    offset += e.size;
    total += e.size;
  }
  // These casts lose nothing: the end and the total never exceed the file length, which is below 2
  // GiB here.
  dir.endOfData = static_cast<std::int32_t>(offset);
  dir.fileLength = static_cast<std::int32_t>(fileLength);
  dir.totalDataSize = static_cast<std::int32_t>(total);
  out = dir;
  return {};
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.size() >= 2 && name[1] == ':' && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    return false;
  for (char c : name) {
    // Unsigned, so that bytes from 0x80 up are not taken for control characters where char is
    // signed.
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool NamesEqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::string PrintableName(std::string_view name) {
  std::string out;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7f)
      out += Format("\\x%02X", u);
    else
      out += c;
  }
  return out;
}

std::string GroupInfoText(const GroupArchive& archive) {
  // Keep the labels and their order in step with EmptyGroupInfoText, which shows the same four
  // lines.
  return Format("File name: %s\nFile size: %ld\nNumber of entries: %ld\nTotal data size: %ld",
                BaseNameOf(archive.path.str()).c_str(), static_cast<long>(archive.fileLength),
                static_cast<long>(archive.count), static_cast<long>(archive.totalDataSize));
}

}  // namespace tamsorix
