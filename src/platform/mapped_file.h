#pragma once
// A regular file's bytes seen in memory, read-only, without copying them: the
// pages come from the system's cache of the file as they are first read and
// are shared with every other reader of it. After the file's bytes come at
// least `padding` zero bytes, so that a scan may read whole words past the end.
//
// The file is read as it stands on the disk. Another program that cuts it
// short while it is mapped takes the bytes away: a read of them would stop
// the process, so the process's guard against that puts zero pages where the
// file's pages went and marks the map, and changed() tells the reader that
// what it read is not the file. The program's own files are replaced by
// renaming, which leaves a mapped file whole.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

namespace zen::platform {

class MappedFile {
public:
  enum class Failure { none, cannot_open, cannot_read, no_guard };
  // The file at `path`, or none with `failure` set: cannot_open when it does
  // not open, cannot_read when it is no regular file or cannot be mapped,
  // no_guard when too many files are mapped at once to guard one more (the
  // file is then to be read another way).
  static std::unique_ptr<MappedFile> open(const std::string& path, std::size_t padding, Failure& failure);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  // Gives the pages lying wholly within bytes [begin, end) back to the system:
  // the bytes stay readable (read again from the file when touched), and the
  // process no longer holds them.
  void release(std::size_t begin, std::size_t end) const;
  // Whether the file changed since it was mapped: cut short under a read of
  // its pages (which then read as zeros), or written to or resized since.
  // The bytes read are then no longer the file's.
  bool changed() const;

private:
  MappedFile(int fd, const char* data, std::size_t size, std::size_t mapped)
      : fd_(fd), data_(data), size_(size), mapped_(mapped) {}
  int fd_;
  const char* data_;
  std::size_t size_;
  std::size_t mapped_;
  int slot_ = -1;  // in the guard's registry
  std::timespec modified_{};
  // Set by the guard, from the fault of a read of a page the file lost.
  std::atomic<bool> damaged_{false};
};

}  // namespace zen::platform
