#include "platform/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <sstream>

namespace zen::platform {

namespace {

std::string temporary_name(const std::string& path) {
  static std::mt19937_64 generator{std::random_device{}()};
  std::ostringstream name;
  name << path << ".tmp" << std::hex << generator();
  return name.str();
}

AtomicWriteHook& hook() {
  static AtomicWriteHook instance;
  return instance;
}

// Whether `step` may run: always, unless a test hook refuses it.
bool allowed(AtomicWriteStep step, const std::string& path) { return !hook() || hook()(step, path); }

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

void set_atomic_write_hook(AtomicWriteHook new_hook) { hook() = std::move(new_hook); }

bool write_file_atomic(const std::string& path, std::string_view bytes, WriteDurability durability) {
  return write_file_atomic(path, std::span<const std::string_view>(&bytes, 1), durability);
}

bool write_file_atomic(const std::string& path, std::span<const std::string_view> pieces,
                       WriteDurability durability) {
  if (!allowed(AtomicWriteStep::create, path)) return false;
  const std::string temporary = temporary_name(path);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  if (allowed(AtomicWriteStep::write, path)) {
    for (const std::string_view bytes : pieces) ok = ok && write_all(fd, bytes);
  } else if (!pieces.empty()) {
    // A refused write stops halfway, as a full disk would.
    write_all(fd, pieces.front().substr(0, pieces.front().size() / 2));
    ok = false;
  }
  // A scratch file has no flush step.
  ok = ok && (durability == WriteDurability::scratch || (allowed(AtomicWriteStep::flush, path) && ::fsync(fd) == 0));
  const bool closed = ::close(fd) == 0;
  ok = ok && allowed(AtomicWriteStep::close, path) && closed;
  ok = ok && allowed(AtomicWriteStep::rename, path) && std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

bool read_file(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string content;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
    content.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  bool ok = true;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (got == 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (!ok) return false;
  bytes = std::move(content);
  return true;
}

}  // namespace zen::platform
