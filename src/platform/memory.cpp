#include "platform/memory.h"

#include <limits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/mman.h>

#include <cstdint>

namespace zen::platform {

void keep_freed_memory() {
#if defined(__GLIBC__)
  // Blocks up to 32 MB (a profile's nodes, a piece of a drawing) come from the
  // heap rather than from a mapping of their own, which freeing would unmap;
  // the heap's free top is not trimmed back to the system.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
#endif
}

void* take_large_pages() {
  // Twice the size, so that an aligned run lies within; the rest goes back.
  void* const room = ::mmap(nullptr, 2 * kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (room == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(room);
  const std::uintptr_t aligned = (start + kLargePage - 1) & ~(std::uintptr_t{kLargePage} - 1);
  if (aligned > start) ::munmap(room, aligned - start);
  if (const std::uintptr_t end = start + 2 * kLargePage; end > aligned + kLargePage)
    ::munmap(reinterpret_cast<void*>(aligned + kLargePage), end - aligned - kLargePage);
#if defined(MADV_HUGEPAGE)
  ::madvise(reinterpret_cast<void*>(aligned), kLargePage, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<void*>(aligned);
}

void drop_pages(void* p, std::size_t bytes) { ::madvise(p, bytes, MADV_DONTNEED); }

void prefer_large_pages(void* p, std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
  const auto begin = (reinterpret_cast<std::uintptr_t>(p) + kLargePage - 1) & ~(std::uintptr_t{kLargePage} - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(std::uintptr_t{kLargePage} - 1);
  if (begin < end) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)p;
  (void)bytes;
#endif
}

}  // namespace zen::platform
