#include "platform/file_search.h"
#include "model/lowercase.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace zen::platform {

namespace fs = std::filesystem;

std::vector<std::string> find_files(const std::string& folder, std::string_view extension) {
  return find_files(folder, extension, {});
}

std::vector<std::string> find_files(const std::string& folder, std::string_view extension,
                                    const std::function<bool(std::string_view name)>& enter) {
  std::vector<std::string> found;
  std::error_code ec;
  const std::string ext = male_ascii(extension);
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code e2;
    const fs::file_status st = it->symlink_status(e2);
    if (e2) continue;
    if (fs::is_symlink(st)) {
      // A linked folder is not entered; a linked file counts as the file it names.
      if (fs::is_directory(it->status(e2))) continue;
      if (!fs::is_regular_file(it->status(e2))) continue;
    } else if (fs::is_directory(st)) {
      if (enter && !enter(it->path().filename().string())) it.disable_recursion_pending();
      continue;
    } else if (!fs::is_regular_file(st)) {
      continue;
    }
    const std::string name = it->path().filename().string();
    if (name.size() > ext.size() && male_ascii(name).ends_with(ext)) found.push_back(it->path().string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

bool file_exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool move_file(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) return false;
  fs::rename(from, to, ec);
  return !ec;
}

bool remove_file(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
  return !fs::exists(fs::symlink_status(path, ec));
}

}  // namespace zen::platform
