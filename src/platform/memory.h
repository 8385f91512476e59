#pragma once
// How the process's heap treats memory it frees, and memory taken in large
// pages.
#include <cstddef>
#include <new>

namespace zen::platform {

// Keeps freed memory in the process for the next allocation, in place of
// handing it back to the system at once: a project read again, or another
// opened after it, then takes the memory the last one left instead of having
// every page of it cleared and mapped anew, and opening stays in step with
// the file's size. The program's high-water mark is what the process keeps.
// Called once, first thing in a process.
void keep_freed_memory();

// The size of the runs take_large_pages() hands out.
inline constexpr std::size_t kLargePage = std::size_t{2} << 20;
// A run of kLargePage bytes aligned to its size, filled with zeros, for memory
// filled at once by many small objects: where the system has large pages it
// backs the run with one, so that filling it costs one fault instead of
// hundreds. Null when the system gives none. Never handed back.
void* take_large_pages();
// The pages of [p, p + bytes) (p aligned to a page) go back to the system;
// the memory stays the process's and reads as zeros when next touched.
void drop_pages(void* p, std::size_t bytes);
// Asks that the whole large pages lying within [p, p + bytes), memory that
// is about to be filled at once, be backed by large pages as they are first
// written: one fault for each instead of one for each small page. Memory
// already in use keeps its pages.
void prefer_large_pages(void* p, std::size_t bytes);

// Memory for a large array walked again and again (a long profile's nodes):
// from kLargeBlock bytes up, its own mapping aligned to a large page and
// backed by large pages where the system has them, so that walking it takes
// one address translation per 2 MB instead of one per 4 kB; below that, the
// heap's. free_large_block() takes the size allocate_large_block() was given.
inline constexpr std::size_t kLargeBlock = std::size_t{1} << 20;
void* allocate_large_block(std::size_t bytes, std::size_t alignment);
void free_large_block(void* p, std::size_t bytes, std::size_t alignment) noexcept;

// The allocator of such arrays for standard containers.
template <class T>
struct LargePageAllocator {
  using value_type = T;
  LargePageAllocator() noexcept = default;
  template <class U>
  LargePageAllocator(const LargePageAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(allocate_large_block(n * sizeof(T), alignof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { free_large_block(p, n * sizeof(T), alignof(T)); }
  template <class U>
  bool operator==(const LargePageAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace zen::platform
