#pragma once
// Whole-file writes that never leave a half-written file behind.
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace zen::platform {

// How far a write goes before the rename: `durable` flushes the file and its
// folder to disk; `scratch` (a file the program itself makes again, such as the
// preview's drawing) skips the flushes and keeps the temporary file and rename.
enum class WriteDurability { durable, scratch };

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames
// it over `path`. On any failure the old file is left untouched, the temporary file
// is removed and false is returned (last_write_failure() says why).
//
// The target's protections hold: a file the user may not write (no write
// permission, a read-only file system) is refused; the new file takes the old
// one's mode, and its group where the system allows; a symbolic link is
// written through to the file it names, which is replaced in its own folder.
// The temporary has no name where the file system allows it (a killed save
// leaves nothing behind); elsewhere stale temporaries of the same target are
// removed by its next good save. The folder is synced after the rename.
//
// A file with further hard links is replaced under this name only: its other
// names keep the previous content (replacing it in place could leave it half
// written).
bool write_file_atomic(const std::string& path, std::string_view bytes,
                       WriteDurability durability = WriteDurability::durable);
// The same for a file made of several pieces, written one after the other.
bool write_file_atomic(const std::string& path, std::span<const std::string_view> pieces,
                       WriteDurability durability = WriteDurability::durable);

// Reads a whole file; false when it cannot be opened or read.
bool read_file(const std::string& path, std::string& bytes);

// The steps of an atomic write, in their order.
enum class AtomicWriteStep { create, write, flush, close, rename };

// Why the calling thread's last atomic write failed: the system's error number
// (0 after a good write) and whether a previous file stood at the target (and
// so is still there, unchanged).
struct WriteFailure {
  int error = 0;
  AtomicWriteStep step = AtomicWriteStep::create;
  bool target_existed = false;
};
const WriteFailure& last_write_failure();

// For tests: called before each step of every atomic write (a scratch write
// has no flush step) with the target
// path; returning false makes that step fail as the system call would (a
// refused write stops after half the bytes). An
// empty hook (the default) lets every step run.
using AtomicWriteHook = std::function<bool(AtomicWriteStep step, const std::string& path)>;
void set_atomic_write_hook(AtomicWriteHook hook);
// The same with the error the refused step reports (EIO for the hook above);
// returning 0 lets the step run.
using AtomicWriteFault = std::function<int(AtomicWriteStep step, const std::string& path)>;
void set_atomic_write_fault(AtomicWriteFault fault);

}  // namespace zen::platform
