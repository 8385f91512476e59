#pragma once
// Whole-file writes that never leave a half-written file behind.
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace zen::platform {

// How far a write goes before the rename: `durable` flushes the file to disk
// first; `scratch` (a file the program itself makes again, such as the
// preview's drawing) skips the flush and keeps the temporary file and rename.
enum class WriteDurability { durable, scratch };

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames
// it over `path`. On any failure the old file is left untouched, the temporary file
// is removed and false is returned.
bool write_file_atomic(const std::string& path, std::string_view bytes,
                       WriteDurability durability = WriteDurability::durable);
// The same for a file made of several pieces, written one after the other.
bool write_file_atomic(const std::string& path, std::span<const std::string_view> pieces,
                       WriteDurability durability = WriteDurability::durable);

// Reads a whole file; false when it cannot be opened or read.
bool read_file(const std::string& path, std::string& bytes);

// The steps of an atomic write, in their order.
enum class AtomicWriteStep { create, write, flush, close, rename };

// For tests: called before each step of every atomic write (a scratch write
// has no flush step) with the target
// path; returning false makes that step fail as the system call would (a
// refused write stops after half the bytes). An
// empty hook (the default) lets every step run.
using AtomicWriteHook = std::function<bool(AtomicWriteStep step, const std::string& path)>;
void set_atomic_write_hook(AtomicWriteHook hook);

}  // namespace zen::platform
