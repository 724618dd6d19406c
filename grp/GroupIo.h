#pragma once
// Files as the group operations use them: descriptors, whole reads and
// writes at given offsets, every one checked, reservations of room, and
// copies of a run of bytes in blocks of CopyBlockSize, from one file to
// another by the kernel, within a file through the copy buffer. Every
// failure is an IoFault whose Reason() is what the messages show.
#include <sys/types.h>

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

// Reserves `length` bytes of `fd` from `offset` before they are written,
// so a full disk stops the work before it starts. A file system that
// cannot reserve is used as it is (no fault).
IoFault ReserveRoom(int fd, std::int64_t offset, std::int64_t length);
// The same where the room must be there for certain before a byte moves:
// a file system that cannot reserve has the room written out.
IoFault ReserveRoomSurely(int fd, std::int64_t offset, std::int64_t length);

// The kernel's copy of bytes between two files, called as copy_file_range(2).
using KernelCopy =
    std::function<ssize_t(int in, off64_t* inOffset, int out, off64_t* outOffset, std::size_t length, unsigned flags)>;

// How a run goes from one file to another: by `kernel` where the run's two
// offsets lie equally far into a page (the bytes never pass through the
// program), else through `buffer` (CopyBlockSize bytes, used a cache-sized
// part at a time, which is faster than the kernel's copy on such runs).
// When the kernel refuses the pair of files (EXDEV, EINVAL, ENOSYS,
// EOPNOTSUPP) or copies nothing, the buffer copies the rest of the run, so a
// group on any file system works, and a source that ends early is a read
// fault ("the file ended early"), never a shorter copy. A full disk, a
// file-size limit or a quota is a write fault with its reason; any other
// failure of the kernel's copy is left to the buffer, whose read or write
// then names the side that fails and why.
struct Copier {
  unsigned char* buffer = nullptr;
  const KernelCopy* kernel = nullptr;  // none: the buffer alone
};

// Copies `length` bytes from `in` at `from` to `out` at `to`: whole blocks
// while more than a block remains, calling afterBlock(remaining before the
// block), then the rest in one piece, calling afterRest(). When `stop` is
// given and says so before a piece, the copy ends with an Interrupted fault.
IoFault CopyRun(const Copier& copier, int in, std::int64_t from, int out, std::int64_t to, std::int64_t length,
                const std::function<void(std::int64_t)>& afterBlock, const std::function<void()>& afterRest,
                const std::function<bool()>& stop = nullptr);

// Moves `length` bytes inside one file (through the buffer: the kernel
// does not copy overlapping ranges) from `from` to `to` in whole blocks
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
