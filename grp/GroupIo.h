#pragma once
// Files as the group operations use them: descriptors, whole reads and
// writes at given offsets, every one checked, and copies of a run of
// bytes through the copy buffer in blocks of CopyBlockSize.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "grp/GroupFormat.h"
#include "platform/Result.h"

namespace tamsorix::grp {

// Closes on destruction; Close() reports whether the close worked.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Fd& operator=(Fd&& other) noexcept;
  ~Fd();
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  bool Close();

 private:
  int fd_ = -1;
};

// An existing regular file, found as FindExistingPath finds it, open for
// reading; its length goes to *length when given. Closed when it cannot
// be opened or is no regular file.
Fd OpenExistingForRead(std::string_view typed, std::int64_t* length);

// `path` made absolute and normalised; as given when that fails.
std::string AbsolutePath(const std::string& path);

// The length of an open file; -1 when it cannot be told.
std::int64_t LengthOf(int fd);

// Removes a file this work made (a temporary or partial one); a failure
// leaves nothing more to do.
void RemoveFile(const std::string& path);

// What went wrong in a read or write: the system's reason, or an early end.
struct IoFault {
  enum class Kind { None, Read, Write, Interrupted } kind = Kind::None;
  int error = 0;  // errno; 0 for a read that ended early (and for an interrupt)
  explicit operator bool() const { return kind != Kind::None; }
  std::string Reason() const;
};

IoFault ReadAt(int fd, void* data, std::size_t size, std::int64_t offset);
IoFault WriteAt(int fd, const void* data, std::size_t size, std::int64_t offset);

// Copies `length` bytes from `in` at `from` to `out` at `to`: whole blocks
// while more than a block remains, calling afterBlock(remaining before the
// block), then the rest in one piece, calling afterRest(). When `stop` is
// given and says so before a piece, the copy ends with an Interrupted fault.
IoFault CopyRun(unsigned char* buffer, int in, std::int64_t from, int out, std::int64_t to, std::int64_t length,
                const std::function<void(std::int64_t)>& afterBlock, const std::function<void()>& afterRest,
                const std::function<bool()>& stop = nullptr);

// Moves `length` bytes inside one file from `from` to `to` in whole blocks
// (from the end backwards when moving towards the end, so nothing is
// overwritten before it is read), calling afterBlock(remaining before the
// block) after each whole block and afterRest() after the rest.
IoFault MoveWithin(unsigned char* buffer, int fd, std::int64_t from, std::int64_t to, std::int64_t length,
                   const std::function<void(std::int64_t)>& afterBlock, const std::function<void()>& afterRest);

// Reads the start of the open group file `fd` through `buffer` (room for
// MaxGroupDirectoryBytes) and decodes its directory, refused as
// DecodeGroupDirectory refuses; `signature` is the 12 bytes it must carry.
Result<void> ReadGroupDirectory(int fd, unsigned char* buffer, bool checkSignature, const char* signature,
                                GroupDirectory& out);

}  // namespace tamsorix::grp
