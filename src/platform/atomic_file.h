#pragma once
// Whole-file writes that never leave a half-written file behind.
#include <string>
#include <string_view>

namespace zen::platform {

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames
// it over `path`. On any failure the old file is left untouched, the temporary file
// is removed and false is returned.
bool write_file_atomic(const std::string& path, std::string_view bytes);

// Reads a whole file; false when it cannot be opened or read.
bool read_file(const std::string& path, std::string& bytes);

}  // namespace zen::platform
