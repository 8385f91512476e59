#include "platform/folders.h"

#include "platform/atomic_file.h"
#include "platform/config_seed.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace zen::platform {

Environment process_environment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
  };
}

std::string with_trailing_slash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

std::optional<std::string> account_home() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
  for (;;) {
    passwd entry{};
    passwd* found = nullptr;
    const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
    if (error == ERANGE && buffer.size() < (1u << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (error != 0 || found == nullptr || found->pw_dir == nullptr || *found->pw_dir == '\0') return std::nullopt;
    return std::string(found->pw_dir);
  }
}

HomeFolder home_folder(const Environment& env) {
  HomeFolder home;
  std::optional<std::string> named = env("HOME");
  if (!named || named->empty()) named = account_home();
  if (!named) {
    home.error = ESRCH;
    return home;
  }
  home.named = *named;
  std::error_code error;
  const fs::file_status status = fs::status(*named, error);
  if (named->front() == '/' && fs::is_directory(status)) {
    home.path = *named;
  } else {
    home.error = named->front() != '/'                         ? EINVAL
                 : fs::exists(status)                          ? ENOTDIR
                 : error && error.value() != ENOENT && error.value() != ENOTDIR ? error.value()
                                                               : ENOENT;
  }
  return home;
}

namespace {

// The home folder, empty when there is none to use.
std::string home(const Environment& env) { return home_folder(env).path; }

// Expands "$HOME" at the start of a user-dirs.dirs value.
std::optional<std::string> documents_from_user_dirs(const std::string& file, const std::string& home_dir) {
  std::string text;
  if (!read_file(file, text)) return std::nullopt;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_DOCUMENTS_DIR=";
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
      // With no home it stands for no folder.
      if (home_dir.empty()) return std::nullopt;
      value = home_dir + value.substr(5);
    }
    if (value.empty() || value.front() != '/') return std::nullopt;
    return value;
  }
  return std::nullopt;
}

}  // namespace

std::string xdg_config_home(const Environment& env) {
  if (auto dir = env("XDG_CONFIG_HOME"); dir && !dir->empty() && dir->front() == '/') return *dir;
  const std::string h = home(env);
  return h.empty() ? std::string() : h + "/.config";
}

std::string xdg_documents_dir(const Environment& env) {
  if (auto dir = env("XDG_DOCUMENTS_DIR"); dir && !dir->empty() && dir->front() == '/') return *dir;
  const std::string h = home(env);
  const std::string config = xdg_config_home(env);
  if (auto dir = config.empty() ? std::nullopt : documents_from_user_dirs(config + "/user-dirs.dirs", h))
    return *dir;
  return h.empty() ? std::string() : h + "/Documents";
}

std::string user_store_path(const Environment& env) {
  const std::string config = xdg_config_home(env);
  return config.empty() ? std::string() : config + "/Quelto/Zentaril.conf";
}

std::string default_configuration_folder(const Environment& env) {
  const std::string config = xdg_config_home(env);
  return config.empty() ? std::string() : with_trailing_slash(config + "/zentaril");
}

std::string default_documents_folder(const Environment& env) {
  const std::string documents = xdg_documents_dir(env);
  return documents.empty() ? std::string() : with_trailing_slash(documents + "/Zentaril");
}

std::string resolved_path(const std::string& path) {
  if (path.empty()) return {};
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  if (error) return path;
  const fs::path resolved = fs::weakly_canonical(absolute, error);
  return (error ? absolute : resolved).lexically_normal().string();
}

bool same_file(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  if (a == b || resolved_path(a) == resolved_path(b)) return true;
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

bool folder_exists(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

std::vector<std::string> entry_names(const std::string& path) {
  std::vector<std::string> names;
  if (!folder_exists(path)) return names;
  std::error_code error;
  for (auto it = fs::directory_iterator(path, error); !error && it != fs::directory_iterator(); it.increment(error))
    names.push_back(it->path().filename().string());
  return names;
}

bool make_folder(const std::string& path) {
  std::error_code error;
  fs::create_directories(path, error);
  return folder_exists(path);
}

bool seed_folder(const std::string& from, const std::string& to) {
  std::error_code error;
  if (!fs::is_directory(from, error)) return false;
  bool ok = make_folder(to);
  for (auto it = fs::recursive_directory_iterator(from, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const fs::path target = fs::path(to) / fs::relative(it->path(), from, error);
    if (it->is_directory(error)) {
      ok = make_folder(target.string()) && ok;
    } else if (!fs::exists(fs::symlink_status(target, error))) {
      // Each file appears whole or not at all: an interrupted start leaves no
      // half-copied file for the next one to take as present.
      std::string bytes;
      ok = read_file(it->path().string(), bytes) &&
           write_file_atomic(target.string(), bytes, WriteDurability::scratch) && ok;
    }
  }
  return ok && !error;
}

bool seed_configuration_folder(const std::string& from, const std::string& to) {
  const std::string folder = to.ends_with('/') ? to.substr(0, to.size() - 1) : to;
  const std::string marker = folder + "/" + std::string(kSeededMarker);
  std::error_code error;
  if (fs::exists(fs::symlink_status(marker, error))) return true;
  if (!fs::is_directory(from, error)) return false;
  if (folder_exists(folder)) {
    // A folder an earlier start left incomplete: what is missing is added.
    if (!seed_folder(from, folder)) return false;
    return write_file_atomic(marker, "", WriteDurability::scratch);
  }
  // A new folder is made whole beside its place and then renamed into it.
  if (!make_folder(fs::path(folder).parent_path().string())) return false;
  const std::string staged = folder + ".seeding-" + std::to_string(::getpid());
  fs::remove_all(staged, error);
  const bool made = seed_folder(from, staged) && write_file_atomic(staged + "/" + std::string(kSeededMarker), "",
                                                                    WriteDurability::scratch);
  if (made && ::rename(staged.c_str(), folder.c_str()) == 0) return true;
  fs::remove_all(staged, error);
  // Another instance starting at the same moment may have put its own in place.
  return made && folder_exists(folder) && seed_configuration_folder(from, to);
}

std::string executable_folder() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) return with_trailing_slash(fs::current_path(error).string());
  return with_trailing_slash(exe.parent_path().string());
}

std::string program_data_folder() {
  const std::string exe = executable_folder();
  // A build tree keeps the data beside the binaries; an installation in
  // <prefix>/bin keeps it in <prefix>/share/zentaril.
  if (folder_exists(exe + "data")) return exe + "data/";
  for (const char* folder : {"../share/zentaril", "../data"})
    if (folder_exists(exe + folder)) return with_trailing_slash(fs::weakly_canonical(exe + folder).string());
  return exe + "data/";
}

}  // namespace zen::platform
