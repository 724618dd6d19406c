// The group directory reader on arbitrary bytes: it must never read past
// the input, and whatever it accepts must describe entries that lie
// inside the file, with display names that are the stored names up to
// their first zero byte.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "grp/GroupFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tamsorix;
  // A copy of exactly `size` bytes, so a read past the input is caught.
  std::unique_ptr<unsigned char[]> bytes(new unsigned char[size ? size : 1]);
  if (size) std::memcpy(bytes.get(), data, size);
  auto dir = std::make_unique<GroupDirectory>();
  if (!DecodeGroupDirectory(bytes.get(), size, static_cast<std::int64_t>(size), true, *dir)) return 0;
  if (dir->count < 0 || dir->count > MaxGroupEntries) std::abort();
  std::int64_t offset = GroupHeaderSize + std::int64_t{GroupEntrySize} * dir->count;
  for (std::int32_t i = 0; i < dir->count; ++i) {
    const GroupEntry& e = dir->entries[static_cast<std::size_t>(i)];
    if (e.size < 0 || e.dataOffset != offset || offset + e.size > static_cast<std::int64_t>(size)) std::abort();
    const std::string_view name = e.DisplayName();
    if (name.size() > GroupNameSize || name != StoredNameText(e.name)) std::abort();
    if (std::memcmp(e.name.data(), bytes.get() + GroupHeaderSize + 16 * i, GroupNameSize) != 0) std::abort();
    IsPlainFileName(name);
    PrintableName(name);
    offset += e.size;
  }
  if (dir->endOfData != offset) std::abort();
  return 0;
}
