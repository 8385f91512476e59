#pragma once
// Writing files whose names the program makes itself, and foreseeing whether
// a write can succeed. Both go through the atomic writer of atomic_file.h.
#include <span>
#include <string>
#include <string_view>

#include "platform/atomic_file.h"

namespace zen::platform {

// The same as write_file_atomic for a file whose name the program makes
// itself (a safety copy, the autosave, a document, a copy of the drawing): a
// symbolic link standing at that name, perhaps unpacked with someone else's
// folder, is replaced by the new file as an entry and never written through;
// what it names is neither written nor created. A regular file there is
// replaced as write_file_atomic replaces it.
bool write_derived_file_atomic(const std::string& path, std::string_view bytes,
                               WriteDurability durability = WriteDurability::durable);
bool write_derived_file_atomic(const std::string& path, std::span<const std::string_view> pieces,
                               WriteDurability durability = WriteDurability::durable);

// 0 when a write to `path` (links followed) could replace or create the file
// there, else the error the write would fail with: a read-only file, a folder
// or another kind of file at the name, a folder that is missing or not
// writable. Lets a caller skip preparations (a safety copy) for a write that
// cannot succeed.
int check_writable(const std::string& path);

}  // namespace zen::platform
