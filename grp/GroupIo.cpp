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
  Fd fd(::open(path->c_str(), O_RDONLY | O_CLOEXEC));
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

namespace {

IoFault CopyPiece(unsigned char* buffer, int in, std::int64_t from, int out, std::int64_t to, std::size_t size) {
  if (IoFault f = ReadAt(in, buffer, size, from)) return f;
  return WriteAt(out, buffer, size, to);
}

}  // namespace

IoFault CopyRun(unsigned char* buffer, int in, std::int64_t from, int out, std::int64_t to, std::int64_t length,
                const std::function<void(std::int64_t)>& afterBlock, const std::function<void()>& afterRest,
                const std::function<bool()>& stop) {
  auto stopped = [&] { return stop && stop(); };
  while (length > CopyBlockSize) {
    if (stopped()) return {IoFault::Kind::Interrupted, 0};
    if (IoFault f = CopyPiece(buffer, in, from, out, to, CopyBlockSize)) return f;
    if (afterBlock) afterBlock(length);
    length -= CopyBlockSize;
    from += CopyBlockSize;
    to += CopyBlockSize;
  }
  if (length > 0) {
    if (stopped()) return {IoFault::Kind::Interrupted, 0};
    if (IoFault f = CopyPiece(buffer, in, from, out, to, static_cast<std::size_t>(length))) return f;
    if (afterRest) afterRest();
  }
  return {};
}

IoFault MoveWithin(unsigned char* buffer, int fd, std::int64_t from, std::int64_t to, std::int64_t length,
                   const std::function<void(std::int64_t)>& afterBlock, const std::function<void()>& afterRest) {
  if (to <= from) return CopyRun(buffer, fd, from, fd, to, length, afterBlock, afterRest);
  // Towards the end: the last block first.
  std::int64_t remaining = length;
  while (remaining > CopyBlockSize) {
    const std::int64_t start = remaining - CopyBlockSize;
    if (IoFault f = CopyPiece(buffer, fd, from + start, fd, to + start, CopyBlockSize)) return f;
    if (afterBlock) afterBlock(remaining);
    remaining = start;
  }
  if (remaining > 0) {
    if (IoFault f = CopyPiece(buffer, fd, from, fd, to, static_cast<std::size_t>(remaining))) return f;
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
