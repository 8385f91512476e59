#include "platform/atomic_file.h"
#include "platform/derived_file.h"
#include "platform/worker_pool.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <sstream>

namespace zen::platform {

namespace {

thread_local WriteFailure last_failure;

AtomicWriteFault& fault() {
  static AtomicWriteFault instance;
  return instance;
}

// The error a test makes `step` fail with; 0 lets it run.
int injected(AtomicWriteStep step, const std::string& path) { return fault() ? fault()(step, path) : 0; }

std::string folder_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path stands for: symbolic links followed to the file they name,
// which need not exist yet. Empty (with `error` set) for a loop of links.
std::string resolve_links(const std::string& path, int& error) {
  std::string current = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(current.c_str(), buffer, sizeof buffer);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) {
      error = length < 0 ? errno : ENAMETOOLONG;
      return {};
    }
    const std::string target(buffer, static_cast<std::size_t>(length));
    current = target.front() == '/' ? target : folder_of(current) + "/" + target;
  }
  error = ELOOP;
  return {};
}

// Room a temporary's name takes after its base: ".tmp" and up to 16 hex digits.
constexpr std::size_t kTemporarySuffix = 4 + 16;

// The base of the temporaries of the file named `name`: the name itself, or a
// bounded form of it where the name and the suffix would pass the limit.
std::string temporary_base(const std::string& name) { return bounded_file_name(name, kTemporarySuffix); }

std::string temporary_name(const std::string& path) {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  std::ostringstream name;
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  name << folder << temporary_base(name_of(path)) << ".tmp" << std::hex << generator();
  return name.str();
}

// Whether `name` is a temporary of the file `base`: its name, ".tmp" and hex digits.
bool is_temporary_of(std::string_view name, std::string_view base) {
  const std::string_view suffix = ".tmp";
  if (name.size() <= base.size() + suffix.size() || name.substr(0, base.size()) != base ||
      name.substr(base.size(), suffix.size()) != suffix)
    return false;
  const std::string_view digits = name.substr(base.size() + suffix.size());
  if (digits.size() > 16) return false;
  for (const char c : digits)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Temporaries a killed save of the same target left behind.
void remove_stale_temporaries(const std::string& folder, const std::string& base) {
  DIR* listing = ::opendir(folder.c_str());
  if (!listing) return;
  while (const dirent* entry = ::readdir(listing)) {
    if (!is_temporary_of(entry->d_name, base)) continue;
    struct stat info {};
    if (::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
      ::unlinkat(::dirfd(listing), entry->d_name, 0);
  }
  ::closedir(listing);
}

void sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// 0, or the error of the failed write.
int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// Gives the unnamed file open on `fd` the name `name`: through /proc, or
// directly where the process may (the /proc link needs no privilege).
bool link_unnamed(int fd, const std::string& name) {
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

enum class Outcome { done, failed, retry_named };

// Closing the last handle on a replaced file frees its cached pages, which
// the caller need not wait for: a pool thread closes it.
void close_later(int fd) {
  WorkerPool::shared().later([fd] { ::close(fd); });
}

// Puts the scratch file `named` in the place of `target` without the costs a
// rename over a file has on the calling thread: the file system's forced
// write-out of the new file, and freeing the old one's cached pages (done on
// a pool thread, which closes the last handle on it). The old file is
// moved aside under a temporary name, the new one takes its name, and the
// old name is removed; if the new one cannot take it, the old one is put
// back. retry_named when the old file cannot be held or moved aside (a plain
// rename is then tried).
Outcome replace_scratch(const std::string& named, const std::string& target) {
  const int held = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (held < 0) return Outcome::retry_named;
  const std::string aside = temporary_name(target);
  if (std::rename(target.c_str(), aside.c_str()) != 0) {
    ::close(held);
    return Outcome::retry_named;
  }
  if (std::rename(named.c_str(), target.c_str()) != 0) {
    const int error = errno;
    if (std::rename(aside.c_str(), target.c_str()) != 0) ::unlink(aside.c_str());
    ::close(held);
    errno = error;
    return Outcome::failed;
  }
  ::unlink(aside.c_str());
  close_later(held);
  return Outcome::done;
}

// One attempt at the whole write; `unnamed` asks for an unnamed temporary.
Outcome write_once(const std::string& path, const std::string& target, const struct stat* old,
                   std::span<const std::string_view> pieces, bool unnamed, WriteDurability durability) {
  WriteFailure& failure = last_failure;
  const std::string folder = folder_of(target);
  // A previous file's content may be private: the temporary is readable by
  // its owner alone until it takes the old mode. A new file is made as any
  // file is (the user's umask applies).
  const mode_t create_mode = old ? 0600 : 0666;
  std::string named;
  int fd = -1;
  if (unnamed) {
    fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, create_mode);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) return Outcome::retry_named;
  } else {
    named = temporary_name(target);
    fd = ::open(named.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, create_mode);
  }
  const auto fail = [&](AtomicWriteStep step, int error) {
    failure.step = step;
    failure.error = error != 0 ? error : EIO;
    if (fd >= 0) ::close(fd);
    if (!named.empty()) ::unlink(named.c_str());
    return Outcome::failed;
  };
  if (fd < 0) {
    const int error = errno;
    named.clear();
    return fail(AtomicWriteStep::create, error);
  }

  if (const int error = injected(AtomicWriteStep::write, path)) {
    // A refused write stops halfway, as a full disk would.
    if (!pieces.empty()) write_all(fd, pieces.front().substr(0, pieces.front().size() / 2));
    return fail(AtomicWriteStep::write, error);
  }
  for (const std::string_view bytes : pieces)
    if (const int error = write_all(fd, bytes)) return fail(AtomicWriteStep::write, error);
  if (old) {
    // The group where the system allows it (the owner only for the
    // administrator); the mode after it, as a change of owner clears some bits.
    const uid_t owner = ::geteuid() == 0 ? old->st_uid : static_cast<uid_t>(-1);
    if (::fchown(fd, owner, old->st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
    (void)::fchmod(fd, old->st_mode & 07777);
  }
  // A scratch file has no flush step.
  const bool durable = durability == WriteDurability::durable;
  if (durable) {
    if (const int error = injected(AtomicWriteStep::flush, path)) return fail(AtomicWriteStep::flush, error);
    if (::fsync(fd) != 0) return fail(AtomicWriteStep::flush, errno);
  }
  if (unnamed) {
    named = temporary_name(target);
    if (!link_unnamed(fd, named)) {
      named.clear();
      ::close(fd);
      return Outcome::retry_named;
    }
  }
  const int closed = ::close(fd);
  const int close_error = errno;
  fd = -1;
  if (const int error = injected(AtomicWriteStep::close, path)) return fail(AtomicWriteStep::close, error);
  if (closed != 0) return fail(AtomicWriteStep::close, close_error);
  if (const int error = injected(AtomicWriteStep::rename, path)) return fail(AtomicWriteStep::rename, error);
  if (!durable && old && old->st_nlink == 1) {
    if (const Outcome moved = replace_scratch(named, target); moved != Outcome::retry_named) {
      if (moved == Outcome::failed) return fail(AtomicWriteStep::rename, errno);
      remove_stale_temporaries(folder, temporary_base(name_of(target)));
      return Outcome::done;
    }
  }
  if (std::rename(named.c_str(), target.c_str()) != 0) return fail(AtomicWriteStep::rename, errno);
  if (durable) sync_folder(folder);
  remove_stale_temporaries(folder, temporary_base(name_of(target)));
  return Outcome::done;
}

}  // namespace

const WriteFailure& last_write_failure() { return last_failure; }

void set_atomic_write_hook(AtomicWriteHook new_hook) {
  if (!new_hook) {
    fault() = {};
    return;
  }
  fault() = [hook = std::move(new_hook)](AtomicWriteStep step, const std::string& path) {
    return hook(step, path) ? 0 : EIO;
  };
}

void set_atomic_write_fault(AtomicWriteFault new_fault) { fault() = std::move(new_fault); }

bool write_file_atomic(const std::string& path, std::string_view bytes, WriteDurability durability) {
  return write_file_atomic(path, std::span<const std::string_view>(&bytes, 1), durability);
}

namespace {

FileKind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::regular;
  if (S_ISDIR(mode)) return FileKind::folder;
  if (S_ISFIFO(mode)) return FileKind::fifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::device;
  if (S_ISSOCK(mode)) return FileKind::socket;
  return FileKind::other;
}

// 0 when the file `target` (links already resolved) found as `old` may be
// replaced, else the error of the refusal.
int refusal(const std::string& target, bool existed, const struct stat& old) {
  if (!existed) return 0;
  if (S_ISDIR(old.st_mode)) return EISDIR;
  if (!S_ISREG(old.st_mode)) return EINVAL;
  // A file the user may not write is not replaced either; one without any
  // write permission is read-only even for the administrator.
  if (::access(target.c_str(), W_OK) != 0) return errno;
  if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  return 0;
}

bool write_pieces(const std::string& path, std::span<const std::string_view> pieces, WriteDurability durability,
                  bool follow_links) {
  WriteFailure& failure = last_failure;
  failure = {};
  const auto fail = [&](int error) {
    failure.step = AtomicWriteStep::create;
    failure.error = error;
    return false;
  };
  int error = 0;
  const std::string target = follow_links ? resolve_links(path, error) : path;
  if (target.empty()) return fail(error != 0 ? error : ENOENT);
  struct stat old {};
  // A link at a derived name counts as no file: the new file takes its place.
  const bool existed = follow_links ? ::stat(target.c_str(), &old) == 0
                                    : ::lstat(target.c_str(), &old) == 0 && !S_ISLNK(old.st_mode);
  failure.target_existed = existed && S_ISREG(old.st_mode);
  if (const int injected_error = injected(AtomicWriteStep::create, path)) return fail(injected_error);
  if (const int refused = refusal(target, existed, old)) {
    failure.kind = kind_of(old.st_mode);
    return fail(refused);
  }
  Outcome outcome = write_once(path, target, existed ? &old : nullptr, pieces, true, durability);
  if (outcome == Outcome::retry_named)
    outcome = write_once(path, target, existed ? &old : nullptr, pieces, false, durability);
  if (outcome == Outcome::done) failure = {};
  return outcome == Outcome::done;
}

}  // namespace

bool write_file_atomic(const std::string& path, std::span<const std::string_view> pieces,
                       WriteDurability durability) {
  return write_pieces(path, pieces, durability, true);
}

bool write_derived_file_atomic(const std::string& path, std::string_view bytes, WriteDurability durability) {
  return write_pieces(path, std::span<const std::string_view>(&bytes, 1), durability, false);
}

bool write_derived_file_atomic(const std::string& path, std::span<const std::string_view> pieces,
                               WriteDurability durability) {
  return write_pieces(path, pieces, durability, false);
}

int check_writable(const std::string& path) {
  int error = 0;
  const std::string target = resolve_links(path, error);
  if (target.empty()) return error != 0 ? error : ENOENT;
  struct stat old {};
  const bool existed = ::stat(target.c_str(), &old) == 0;
  if (const int refused = refusal(target, existed, old)) return refused;
  // The new file is made in the folder and renamed there.
  const std::string folder = folder_of(target);
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return errno;
  if (!S_ISDIR(info.st_mode)) return ENOTDIR;
  if (::access(folder.c_str(), W_OK) != 0) return errno;
  return 0;
}

namespace {

thread_local ReadFailure last_read;


std::int64_t mtime_of(const struct stat& info) {
  return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// A hash of bytes given in pieces, eight bytes a step, so that it runs over a
// whole project at every save at the speed of memory. The pieces' borders do
// not matter: the same bytes hash alike however they are cut.
class StampHasher {
public:
  void add(std::string_view s) {
    // Whole words straight from the bytes while no part word waits.
    while (filled_ == 0 && s.size() >= 8) {
      std::uint64_t w = 0;
      for (int k = 7; k >= 0; --k) w = (w << 8) | static_cast<unsigned char>(s[static_cast<std::size_t>(k)]);
      mix(w);
      s.remove_prefix(8);
    }
    for (const char c : s) {
      word_ |= static_cast<std::uint64_t>(static_cast<unsigned char>(c)) << (8 * filled_);
      if (++filled_ == 8) {
        mix(word_);
        word_ = 0;
        filled_ = 0;
      }
    }
  }
  std::uint64_t value() {
    mix(word_ ^ (static_cast<std::uint64_t>(filled_) << 56));
    mix(count_);
    return h_;
  }

private:
  void mix(std::uint64_t w) {
    h_ = (h_ ^ w) * 0x9E3779B97F4A7C15ULL;
    h_ ^= h_ >> 29;
    ++count_;
  }
  std::uint64_t h_ = 0xCBF29CE484222325ULL;
  std::uint64_t word_ = 0;
  std::uint64_t count_ = 0;
  int filled_ = 0;
};

}  // namespace

std::uint64_t stamp_hash(std::span<const std::string_view> pieces) {
  StampHasher h;
  for (const std::string_view p : pieces) h.add(p);
  return h.value();
}

std::string bounded_file_name(std::string_view name, std::size_t reserve) {
  if (name.size() + reserve <= kNameMax) return std::string(name);
  constexpr std::size_t kMark = 1 + 16;
  std::size_t keep = kNameMax > reserve + kMark ? kNameMax - reserve - kMark : 0;
  keep = std::min(keep, name.size());
  // Not within a character: a continuation byte of UTF-8 is left out with its lead.
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx",
                static_cast<unsigned long long>(stamp_hash(std::span<const std::string_view>(&name, 1))));
  return std::string(name.substr(0, keep)) + "~" + hex;
}

const ReadFailure& last_read_failure() { return last_read; }

void set_last_read_failure(const ReadFailure& failure) { last_read = failure; }

bool check_regular_file(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    last_read = {errno, FileKind::regular};
    return false;
  }
  last_read = {0, kind_of(info.st_mode)};
  return last_read.kind == FileKind::regular;
}

bool read_file(const std::string& path, std::string& bytes, FileStamp* stamp) {
  // Opened without blocking, so that a FIFO with no writer does not hold the
  // program; what it is decides before a byte is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    last_read = {errno, FileKind::regular};
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    last_read = {errno, FileKind::regular};
    ::close(fd);
    return false;
  }
  if (const FileKind kind = kind_of(info.st_mode); kind != FileKind::regular) {
    last_read = {0, kind};
    ::close(fd);
    return false;
  }
  std::string content;
  if (info.st_size > 0) content.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  bool ok = true;
  int error = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      error = errno;
      ok = false;
      break;
    }
    if (got == 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (!ok) {
    last_read = {error, FileKind::regular};
    return false;
  }
  last_read = {};
  if (stamp) {
    const std::string_view whole(content);
    *stamp = FileStamp{static_cast<std::uint64_t>(content.size()), mtime_of(info),
                       stamp_hash(std::span<const std::string_view>(&whole, 1))};
  }
  bytes = std::move(content);
  return true;
}

std::optional<FileStamp> file_stamp(const std::string& path) {
  std::string bytes;
  FileStamp stamp;
  if (!read_file(path, bytes, &stamp)) return std::nullopt;
  return stamp;
}

}  // namespace zen::platform
