#pragma once
// Finding, moving and deleting the user's files by name.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zen::platform {

// The regular files below `folder` (its sub-folders included, but no folder
// reached through a symbolic link) whose names end in `extension` in any
// letter case, sorted by path. None when the folder does not exist.
std::vector<std::string> find_files(const std::string& folder, std::string_view extension);
// As above, entering a sub-folder only when `enter` accepts its name.
std::vector<std::string> find_files(const std::string& folder, std::string_view extension,
                                    const std::function<bool(std::string_view name)>& enter);

// True when `path` names an existing regular file.
bool file_exists(const std::string& path);
// Renames `from` to `to`; never replaces an existing `to`. False on failure.
bool move_file(const std::string& from, const std::string& to);
// Deletes the file; true when it is gone afterwards.
bool remove_file(const std::string& path);

}  // namespace zen::platform
