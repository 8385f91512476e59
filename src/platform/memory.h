#pragma once
// How the process's heap treats memory it frees, and memory taken in large
// pages.
#include <cstddef>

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

}  // namespace zen::platform
