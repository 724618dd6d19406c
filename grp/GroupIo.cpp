#include "grp/GroupIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "grp/GroupState.h"
#include "grp/GroupTexts.h"
#include "platform/Files.h"

namespace tamsorix::grp {

Fd& Fd::operator=(Fd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

Fd::~Fd() {
  if (fd_ >= 0) ::close(fd_);
}

bool Fd::Close() {
  if (fd_ < 0) return true;
  const int fd = fd_;
  fd_ = -1;
  return ::close(fd) == 0;
}

Fd OpenExistingForRead(std::string_view typed, std::int64_t* length) {
  std::optional<std::string> path = FindExistingPath(typed);
  if (!path) return Fd();
  Fd fd(::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) return fd;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Fd();
  if (length) *length = st.st_size;
  return fd;
}

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  if (ec) return path;
  return p.lexically_normal().string();
}

std::int64_t LengthOf(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
}

void RemoveFile(const std::string& path) { ::unlink(path.c_str()); }

std::string IoFault::Reason() const {
  if (kind == Kind::Interrupted) return "interrupted";
  return error == 0 ? std::string("the file ended early") : std::string(std::strerror(error));
}

IoFault ReadAt(int fd, void* data, std::size_t size, std::int64_t offset) {
  auto* p = static_cast<unsigned char*>(data);
  while (size > 0) {
    const ssize_t n = ::pread(fd, p, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return {IoFault::Kind::Read, errno};
    }
    if (n == 0) return {IoFault::Kind::Read, 0};
    p += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  return {};
}

IoFault WriteAt(int fd, const void* data, std::size_t size, std::int64_t offset) {
  const auto* p = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, p, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return {IoFault::Kind::Write, errno};
    }
    if (n == 0) return {IoFault::Kind::Write, ENOSPC};
    p += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  return {};
}

IoFault ReserveRoom(int fd, std::int64_t offset, std::int64_t length) {
  if (length <= 0 || ::fallocate(fd, 0, offset, length) == 0) return {};
  if (errno == EOPNOTSUPP || errno == ENOSYS) return {};
  return {IoFault::Kind::Write, errno};
}

IoFault ReserveRoomSurely(int fd, std::int64_t offset, std::int64_t length) {
  if (length <= 0) return {};
  const int err = ::posix_fallocate(fd, offset, length);
  if (err == 0) return {};
  return {IoFault::Kind::Write, err};
}

namespace {

// Failures of the kernel's copy that say the pair of files cannot be
// copied that way (other file systems, files or a kernel without it).
bool KernelRefuses(int err) { return err == EXDEV || err == EINVAL || err == ENOSYS || err == EOPNOTSUPP; }

// Failures that can only come from the writing side: no room, a file-size
// limit, a quota.
bool WriteSideFailure(int err) { return err == ENOSPC || err == EFBIG || err == EDQUOT; }

IoFault BufferPiece(unsigned char* buffer, int in, std::int64_t from, int out, std::int64_t to, std::size_t size) {
  if (IoFault f = ReadAt(in, buffer, size, from)) return f;
  return WriteAt(out, buffer, size, to);
}

// A piece between two files through the buffer, a cache-sized part at a
// time: the bytes are written while still in the processor's cache, which
// is what makes the buffer faster than the kernel's copy on ranges whose
// pages do not line up. Forward only, so also safe within one file when the
// bytes move towards its start.
constexpr std::size_t StreamPartSize = 256 * 1024;

IoFault StreamPiece(unsigned char* buffer, int in, std::int64_t from, int out, std::int64_t to, std::size_t size) {
  while (size > 0) {
    const std::size_t part = std::min(size, StreamPartSize);
    if (IoFault f = BufferPiece(buffer, in, from, out, to, part)) return f;
    from += static_cast<std::int64_t>(part);
    to += static_cast<std::int64_t>(part);
    size -= part;
  }
  return {};
}

// The kernel copies whole pages from one page cache to the other when the
// two offsets lie the same distance into a page; otherwise it copies more
// slowly than the buffer does.
constexpr std::int64_t PageSize = 4096;
bool PagesLineUp(std::int64_t from, std::int64_t to) { return (from - to) % PageSize == 0; }

// One piece of at most CopyBlockSize bytes: by the kernel while
// `kernelUsable` and the pages line up, the rest through the buffer. A
// refusal or a call that copies nothing (the source ended early: the
// buffer's read then says so) clears `kernelUsable` for the rest of the run.
IoFault CopyPiece(const Copier& copier, bool& kernelUsable, int in, std::int64_t from, int out, std::int64_t to,
                  std::size_t size) {
  while (size > 0 && kernelUsable && PagesLineUp(from, to)) {
    off64_t inOffset = from, outOffset = to;
    const ssize_t n = (*copier.kernel)(in, &inOffset, out, &outOffset, size, 0);
    if (n > 0) {
      from += n;
      to += n;
      size -= static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && WriteSideFailure(errno)) return {IoFault::Kind::Write, errno};
    if (n == 0 || KernelRefuses(errno)) kernelUsable = false;
    break;  // any other failure: the buffer copy below finds the file that fails and why
  }
  if (size == 0) return {};
  return StreamPiece(copier.buffer, in, from, out, to, size);
}

}  // namespace

IoFault CopyRun(const Copier& copier, int in, std::int64_t from, int out, std::int64_t to, std::int64_t length,
                const std::function<void(std::int64_t)>& afterBlock, const std::function<void()>& afterRest,
                const std::function<bool()>& stop) {
  bool kernelUsable = copier.kernel && *copier.kernel;
  auto stopped = [&] { return stop && stop(); };
  while (length > CopyBlockSize) {
    if (stopped()) return {IoFault::Kind::Interrupted, 0};
    if (IoFault f = CopyPiece(copier, kernelUsable, in, from, out, to, CopyBlockSize)) return f;
    if (afterBlock) afterBlock(length);
    length -= CopyBlockSize;
    from += CopyBlockSize;
    to += CopyBlockSize;
  }
  if (length > 0) {
    if (stopped()) return {IoFault::Kind::Interrupted, 0};
    if (IoFault f = CopyPiece(copier, kernelUsable, in, from, out, to, static_cast<std::size_t>(length))) return f;
    if (afterRest) afterRest();
  }
  return {};
}

IoFault MoveWithin(unsigned char* buffer, int fd, std::int64_t from, std::int64_t to, std::int64_t length,
                   const std::function<void(std::int64_t)>& afterBlock, const std::function<void()>& afterRest) {
  // The pieces overlap, which the kernel's copy refuses: the buffer moves them.
  if (to <= from) return CopyRun(Copier{buffer, nullptr}, fd, from, fd, to, length, afterBlock, afterRest);
  // Towards the end: the last block first.
  std::int64_t remaining = length;
  while (remaining > CopyBlockSize) {
    const std::int64_t start = remaining - CopyBlockSize;
    if (IoFault f = BufferPiece(buffer, fd, from + start, fd, to + start, CopyBlockSize)) return f;
    if (afterBlock) afterBlock(remaining);
    remaining = start;
  }
  if (remaining > 0) {
    if (IoFault f = BufferPiece(buffer, fd, from, fd, to, static_cast<std::size_t>(remaining))) return f;
    if (afterRest) afterRest();
  }
  return {};
}

Result<void> ReadGroupDirectory(int fd, unsigned char* buffer, bool checkSignature, const char* signature,
                                GroupDirectory& out) {
  const std::int64_t length = LengthOf(fd);
  if (length < 0) return MakeError(Error::Code::Failed, ReadingFileFailedText);
  const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(length, MaxGroupDirectoryBytes));
  if (ReadAt(fd, buffer, want, 0)) return MakeError(Error::Code::Failed, ReadingFileFailedText);
  return DecodeGroupDirectory(buffer, want, length, checkSignature, out, signature);
}

}  // namespace tamsorix::grp
