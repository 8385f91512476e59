#include "platform/mapped_file.h"

#include "platform/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <utility>

#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zen::platform {

namespace {

std::size_t page_size() {
  static const std::size_t size = [] {
    const long s = sysconf(_SC_PAGESIZE);
    return s > 0 ? static_cast<std::size_t>(s) : std::size_t{4096};
  }();
  return size;
}

class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

private:
  int fd_;
};

// ---- the guard against files cut short under a map ----
//
// A read of a mapped page that lies past the end of its file (another program
// truncated it) raises SIGBUS, which would end the process. The guard's
// handler looks the faulting address up among the live maps; inside one, it
// puts zero pages over the map from the faulting page on, marks the map
// damaged and returns, so that the read goes on and finds zeros. Any other
// SIGBUS goes where it went before the guard.
//
// The registry is a fixed table read by the handler without locks: a slot is
// claimed (free -> taking), filled, then published (live); it is withdrawn
// (live -> taking), emptied, and freed.

enum SlotState : int { kFree = 0, kTaking = 1, kLive = 2 };

struct Slot {
  std::atomic<int> state{kFree};
  std::atomic<std::uintptr_t> begin{0};
  std::atomic<std::uintptr_t> end{0};
  std::atomic<std::atomic<bool>*> damaged{nullptr};
};

constexpr int kSlots = 256;
Slot g_slots[kSlots];
std::size_t g_page = 4096;  // set before the handler is installed
struct sigaction g_previous {};

void pass_on(int sig, siginfo_t* info, void* context) {
  if (g_previous.sa_flags & SA_SIGINFO) {
    if (g_previous.sa_sigaction) {
      g_previous.sa_sigaction(sig, info, context);
      return;
    }
  } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
    g_previous.sa_handler(sig);
    return;
  }
  // No handler before ours: the signal's own effect. A fault's SIGBUS cannot
  // be ignored (the read would fault again forever), so the default stands
  // and the faulting read, run again on return, ends the process as it would
  // have without the guard.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(SIGBUS, &fallback, nullptr);
  if (info == nullptr || info->si_code <= 0) ::raise(SIGBUS);  // sent, not a fault: no read runs again
}

void on_bus_error(int sig, siginfo_t* info, void* context) {
  const auto at = reinterpret_cast<std::uintptr_t>(info ? info->si_addr : nullptr);
  for (Slot& slot : g_slots) {
    if (slot.state.load(std::memory_order_acquire) != kLive) continue;
    const std::uintptr_t begin = slot.begin.load(std::memory_order_relaxed);
    const std::uintptr_t end = slot.end.load(std::memory_order_relaxed);
    if (at < begin || at >= end) continue;
    const std::uintptr_t page = at & ~(std::uintptr_t{g_page} - 1);
    const int saved = errno;
    void* const zeros = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                               MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    errno = saved;
    if (zeros == MAP_FAILED) break;
    if (std::atomic<bool>* damaged = slot.damaged.load(std::memory_order_relaxed))
      damaged->store(true, std::memory_order_release);
    return;
  }
  pass_on(sig, info, context);
}

void install_guard() {
  static std::once_flag once;
  std::call_once(once, [] {
    g_page = page_size();
    struct sigaction action {};
    action.sa_sigaction = on_bus_error;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &g_previous);
  });
}

int register_map(std::uintptr_t begin, std::uintptr_t end, std::atomic<bool>* damaged) {
  for (int k = 0; k < kSlots; ++k) {
    int expected = kFree;
    if (!g_slots[k].state.compare_exchange_strong(expected, kTaking, std::memory_order_acq_rel)) continue;
    g_slots[k].begin.store(begin, std::memory_order_relaxed);
    g_slots[k].end.store(end, std::memory_order_relaxed);
    g_slots[k].damaged.store(damaged, std::memory_order_relaxed);
    g_slots[k].state.store(kLive, std::memory_order_release);
    return k;
  }
  return -1;
}

void withdraw_map(int k) {
  g_slots[k].state.store(kTaking, std::memory_order_release);
  g_slots[k].damaged.store(nullptr, std::memory_order_relaxed);
  g_slots[k].begin.store(0, std::memory_order_relaxed);
  g_slots[k].end.store(0, std::memory_order_relaxed);
  g_slots[k].state.store(kFree, std::memory_order_release);
}

bool same_time(const std::timespec& a, const std::timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

std::unique_ptr<MappedFile> MappedFile::open(const std::string& path, std::size_t padding, Failure& failure) {
  failure = Failure::none;
  install_guard();
  // Not blocking: a pipe or a device standing at the name is refused below,
  // never waited on.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) {
    set_last_read_failure({errno, FileKind::regular});
    failure = Failure::cannot_open;
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    set_last_read_failure({errno, FileKind::regular});
    failure = Failure::cannot_read;
    return nullptr;
  }
  if (!S_ISREG(st.st_mode) || st.st_size < 0) {
    const FileKind kind = S_ISDIR(st.st_mode)                          ? FileKind::folder
                          : S_ISFIFO(st.st_mode)                       ? FileKind::fifo
                          : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? FileKind::device
                          : S_ISSOCK(st.st_mode)                       ? FileKind::socket
                                                                       : FileKind::other;
    set_last_read_failure({0, kind});
    failure = Failure::cannot_read;
    return nullptr;
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  const std::size_t page = page_size();
  // Room for the file and its padding, zero pages first; the file is then
  // mapped over its start. The rest of the file's last page reads as zeros,
  // and the pages after it are the zero pages.
  const std::size_t mapped = (size + padding + page - 1) / page * page;
  void* const room = ::mmap(nullptr, mapped, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (room == MAP_FAILED) {
    set_last_read_failure({errno, FileKind::regular});
    failure = Failure::cannot_read;
    return nullptr;
  }
  if (size > 0 && ::mmap(room, size, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd.get(), 0) == MAP_FAILED) {
    const int error = errno;
    ::munmap(room, mapped);
    set_last_read_failure({error, FileKind::regular});
    failure = Failure::cannot_read;
    return nullptr;
  }
  std::unique_ptr<MappedFile> file(new MappedFile(fd.release(), static_cast<const char*>(room), size, mapped));
  file->modified_ = st.st_mtim;
  if (size > 0) {
    const auto begin = reinterpret_cast<std::uintptr_t>(room);
    file->slot_ = register_map(begin, begin + (size + page - 1) / page * page, &file->damaged_);
    if (file->slot_ < 0) {
      failure = Failure::no_guard;
      return nullptr;
    }
  }
  return file;
}

MappedFile::~MappedFile() {
  if (slot_ >= 0) withdraw_map(slot_);
  ::munmap(const_cast<char*>(data_), mapped_);
  ::close(fd_);
}

void MappedFile::release(std::size_t begin, std::size_t end) const {
  const std::size_t page = page_size();
  const std::size_t first = (begin + page - 1) / page * page;
  const std::size_t last = std::min(end, size_) / page * page;
  if (first < last) ::madvise(const_cast<char*>(data_) + first, last - first, MADV_DONTNEED);
}

bool MappedFile::changed() const {
  if (damaged_.load(std::memory_order_acquire)) return true;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return true;
  return static_cast<std::size_t>(st.st_size) != size_ || !same_time(st.st_mtim, modified_);
}

}  // namespace zen::platform
