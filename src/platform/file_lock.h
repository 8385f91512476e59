#pragma once
// A lock that one running program holds on a file for as long as it lives;
// the system lets it go when the program ends in any way, a crash or a kill
// included, so a lock that can be taken means its last holder is gone.
#include <optional>
#include <string>

namespace zen::platform {

class FileLock {
public:
  // Takes the lock on the file `path` (made when missing; a link standing
  // there is not followed), or nothing when another holder, in this program
  // or another, has it or the file cannot be made. `error` receives why not:
  // EWOULDBLOCK for another holder, EINVAL for something other than a file
  // standing at the name, else the system's error (0 when taken).
  static std::optional<FileLock> take(const std::string& path, int* error = nullptr);
  // The same, waiting while another holder has it; nothing only when the
  // file cannot be made or locked at all.
  static std::optional<FileLock> wait(const std::string& path);
  // Whether some running holder has the lock on `path` (false when there is no such file).
  static bool held_elsewhere(const std::string& path);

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
