#include "platform/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace zen::platform {

namespace {

// The lock file open and locked, or -1. A holder removes the file as it lets
// go; one who opened it just before then holds a lock on a file no longer
// there, so the lock counts only while the name still names the locked file.
// `error` receives why not: the system's error, EINVAL for something other
// than a file at the name, EWOULDBLOCK when another holder has it. A waiting
// taker tries again after each holder it waited for.
int open_locked(const std::string& path, bool create, int& error, bool wait = false) {
  error = EWOULDBLOCK;
  for (int attempt = 0; attempt < (wait ? 1000 : 8); ++attempt) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
    if (fd < 0) {
      error = errno;
      return -1;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      error = EINVAL;
      ::close(fd);
      return -1;
    }
    int locked = -1;
    do locked = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      error = errno;
      ::close(fd);
      return -1;
    }
    struct stat named {};
    if (::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
      return fd;
    ::close(fd);
    if (!create) return -1;
  }
  return -1;
}

}  // namespace

std::optional<FileLock> FileLock::take(const std::string& path, int* error) {
  int why = 0;
  const int fd = open_locked(path, true, why);
  if (error) *error = fd < 0 ? why : 0;
  if (fd < 0) return std::nullopt;
  return FileLock(path, fd);
}

std::optional<FileLock> FileLock::wait(const std::string& path) {
  int why = 0;
  const int fd = open_locked(path, true, why, true);
  if (fd < 0) return std::nullopt;
  return FileLock(path, fd);
}

bool FileLock::held_elsewhere(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

FileLock::FileLock(FileLock&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    release();
    path_ = std::move(other.path_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileLock::~FileLock() { release(); }

void FileLock::release() {
  if (fd_ < 0) return;
  ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
}

}  // namespace zen::platform
