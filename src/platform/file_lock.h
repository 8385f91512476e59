#pragma once
// A lock that one running program holds on a file for as long as it lives;
// the system lets it go when the program ends in any way, a crash or a kill
// included, so a lock that can be taken means its last holder is gone.
//
// A lock file is an empty regular file: a link, a folder, a FIFO, a device
// or a file with something in it standing at the name is never opened as one
// (nor written, nor removed), and the lock cannot be taken there. The file is
// made readable by all, so that other accounts that share the folder can
// take the same lock.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace zen::platform {

// What stands at the name of a lock file.
enum class LockSiteKind {
  none,         // nothing
  lock_file,    // an empty regular file the lock can be taken on
  link,         // a symbolic link
  folder,
  fifo,
  device,
  other,        // a socket or anything else
  not_empty,    // a regular file with something in it
  foreign,      // another account's lock file that this one may not open
};
struct LockSite {
  LockSiteKind kind = LockSiteKind::none;
  std::uint64_t size = 0;
  // The account that owns what stands there: its name, else its number.
  std::string owner;
};
LockSite lock_site(const std::string& path);

class FileLock {
public:
  // Takes the lock on the file `path` (made when missing), or nothing when
  // another holder, in this program or another, has it or the file cannot be
  // made. `error` receives why not: EWOULDBLOCK for another holder, EINVAL
  // for something other than a lock file standing at the name, else the
  // system's error (0 when taken).
  static std::optional<FileLock> take(const std::string& path, int* error = nullptr);
  // The same, waiting at most `limit` while another holder has it (a limit of
  // 0 tries once); `error` is EWOULDBLOCK when the holder kept it that long.
  static std::optional<FileLock> wait(const std::string& path, std::chrono::milliseconds limit,
                                      int* error = nullptr);
  // Whether some running holder has the lock on `path` (false when there is no such file).
  static bool held_elsewhere(const std::string& path);
  // Removes the lock file `path` that an ended holder left behind: an empty
  // regular file of this account that no running holder has. Anything else
  // there stays. True when one was removed.
  static bool remove_leftover(const std::string& path);

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  // Lets the lock go and removes its file.
  ~FileLock();

  const std::string& path() const { return path_; }

private:
  FileLock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  void release();
  std::string path_;
  int fd_ = -1;
};

}  // namespace zen::platform
