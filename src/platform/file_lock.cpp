#include "platform/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <utility>

namespace zen::platform {

namespace {

// Whether `info` is what a lock file is: an empty regular file.
bool lock_file(const struct stat& info) { return S_ISREG(info.st_mode) && info.st_size == 0; }

// Opens the lock file without following a link and without waiting on a
// FIFO; read-only where the file is another account's. -1 with errno set.
int open_lock_file(const std::string& path, bool create) {
  struct stat standing {};
  if (::lstat(path.c_str(), &standing) == 0 && !lock_file(standing)) {
    errno = EINVAL;
    return -1;
  }
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(path.c_str(), O_RDWR | kFlags | (create ? O_CREAT : 0), 0644);
  if (fd >= 0 || (errno != EACCES && errno != EPERM)) return fd;
  const int first = errno;
  fd = ::open(path.c_str(), O_RDONLY | kFlags);
  if (fd < 0 && errno == ENOENT) errno = first;
  return fd;
}

// The lock file open and locked, or -1. A holder removes the file as it lets
// go; one who opened it just before then holds a lock on a file no longer
// there, so the lock counts only while the name still names the locked file.
// `error` receives why not: the system's error, EINVAL for something other
// than a lock file at the name, EWOULDBLOCK when another holder has it.
int open_locked(const std::string& path, bool create, int& error) {
  error = EWOULDBLOCK;
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = open_lock_file(path, create);
    if (fd < 0) {
      error = errno == ELOOP ? EINVAL : errno;
      return -1;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !lock_file(opened)) {
      error = EINVAL;
      ::close(fd);
      return -1;
    }
    int locked = -1;
    do locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      error = errno == EAGAIN ? EWOULDBLOCK : errno;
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

std::optional<FileLock> FileLock::wait(const std::string& path, std::chrono::milliseconds limit, int* error) {
  using Clock = std::chrono::steady_clock;
  // The holder is asked again at this step until the limit.
  constexpr std::chrono::milliseconds kStep{20};
  const Clock::time_point end = Clock::now() + std::max(limit, std::chrono::milliseconds{0});
  int why = 0;
  for (;;) {
    if (const int fd = open_locked(path, true, why); fd >= 0) {
      if (error) *error = 0;
      return FileLock(path, fd);
    }
    const Clock::time_point now = Clock::now();
    if (why != EWOULDBLOCK || now >= end) break;
    std::this_thread::sleep_for(std::min<Clock::duration>(end - now, kStep));
  }
  if (error) *error = why;
  return std::nullopt;
}

bool FileLock::held_elsewhere(const std::string& path) {
  const int fd = open_lock_file(path, false);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EAGAIN);
  ::close(fd);
  return held;
}

bool FileLock::remove_leftover(const std::string& path) {
  struct stat standing {};
  if (::lstat(path.c_str(), &standing) != 0 || !lock_file(standing) || standing.st_uid != ::geteuid()) return false;
  int error = 0;
  const int fd = open_locked(path, false, error);
  if (fd < 0) return false;
  // Taken, it is let go: its file goes with it.
  FileLock leftover(path, fd);
  return true;
}

LockSite lock_site(const std::string& path) {
  LockSite site;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return site;
  site.size = static_cast<std::uint64_t>(info.st_size);
  std::string buffer(4096, '\0');
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(info.st_uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
    site.owner = found->pw_name;
  else
    site.owner = std::to_string(info.st_uid);
  if (S_ISLNK(info.st_mode)) site.kind = LockSiteKind::link;
  else if (S_ISDIR(info.st_mode)) site.kind = LockSiteKind::folder;
  else if (S_ISFIFO(info.st_mode)) site.kind = LockSiteKind::fifo;
  else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) site.kind = LockSiteKind::device;
  else if (!S_ISREG(info.st_mode)) site.kind = LockSiteKind::other;
  else if (info.st_size != 0) site.kind = LockSiteKind::not_empty;
  else if (info.st_uid != ::geteuid() && ::access(path.c_str(), R_OK) != 0) site.kind = LockSiteKind::foreign;
  else site.kind = LockSiteKind::lock_file;
  return site;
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
  // Only the file this lock holds: never another's that stands there now.
  struct stat opened {}, named {};
  if (::fstat(fd_, &opened) == 0 && ::lstat(path_.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
      named.st_ino == opened.st_ino && lock_file(named))
    ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
}

}  // namespace zen::platform
