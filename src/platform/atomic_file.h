#pragma once
// Whole-file writes that never leave a half-written file behind.
#include <cstdint>
#include <functional>
#include <optional>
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

// What identifies one reading of a file: its size, its modification time and
// a hash of its bytes. Two stamps of the same path that differ in any part
// mean the file changed between them (size and time alone may miss a change
// made within the clock's step, the hash alone may not).
struct FileStamp {
  std::uint64_t size = 0;
  std::int64_t mtime_ns = 0;
  std::uint64_t hash = 0;
  bool operator==(const FileStamp&) const = default;
};
// The hash of a stamp, over bytes given in pieces that follow one another.
std::uint64_t stamp_hash(std::span<const std::string_view> pieces);

// The longest name a folder's entry may have, in bytes.
inline constexpr std::size_t kNameMax = 255;
// A file name made from `name` that leaves room for `reserve` more bytes
// within kNameMax: `name` itself when it fits; otherwise its beginning (cut
// at a character's boundary), "~" and the 16 hex digits of the whole name's
// hash, the same for the same name in every program that asks.
std::string bounded_file_name(std::string_view name, std::size_t reserve);

// Reads a whole file; false when it cannot be opened or read. Only a regular
// file is read (a link is followed to what it names): a folder, a FIFO, a
// device or a socket is refused at once, without waiting for a writer or
// reading without end. `stamp`, when given, receives the stamp of what was read.
bool read_file(const std::string& path, std::string& bytes, FileStamp* stamp = nullptr);

// The stamp of the file at `path` as it is now (read whole); nothing when it
// cannot be read.
std::optional<FileStamp> file_stamp(const std::string& path);

// What stands at a path that a read refused, or why it could not be opened.
enum class FileKind { regular, folder, fifo, device, socket, other };
struct ReadFailure {
  int error = 0;                       // the system's error number, 0 when the file opened
  FileKind kind = FileKind::regular;   // not regular: refused for what it is
};
// Why the calling thread's last read_file failed.
const ReadFailure& last_read_failure();
// Records why a read of the calling thread failed, for a reader that opens
// its file its own way (or a caller that keeps the reason over other reads);
// last_read_failure then answers it.
void set_last_read_failure(const ReadFailure& failure);
// Whether `path` names a regular file (following links); otherwise the
// calling thread's last_read_failure says what it names, as read_file would.
bool check_regular_file(const std::string& path);

// The steps of an atomic write, in their order.
enum class AtomicWriteStep { create, write, flush, close, rename };

// Why the calling thread's last atomic write failed: the system's error number
// (0 after a good write) and whether a previous file stood at the target (and
// so is still there, unchanged).
struct WriteFailure {
  int error = 0;
  AtomicWriteStep step = AtomicWriteStep::create;
  bool target_existed = false;
  // What stood at the target when the write was refused for it (a folder, a
  // FIFO, a device); regular otherwise.
  FileKind kind = FileKind::regular;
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
