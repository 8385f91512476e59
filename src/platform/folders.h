#pragma once
// Where the program's folders are on this machine: the desktop's per-user
// folders (XDG), resolved from the environment so tests can run in a temporary home.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zen::platform {

// Reads an environment variable; tests pass their own.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;
Environment process_environment();

// Ends `path` with "/" (empty stays empty).
std::string with_trailing_slash(std::string path);

// The home folder of the account running the program, from the account
// database; none when it names none.
std::optional<std::string> account_home();

// The user's home folder: $HOME, or the account's home when $HOME is unset.
// A home that is no existing folder is refused: `path` stays empty, `named`
// holds what was named (empty when nothing was) and `error` why it is
// refused, as the system's error number: ENOENT (it does not exist), ENOTDIR
// (something other than a folder stands there), EINVAL (not an absolute
// path), ESRCH (the account names no home), else what the system said.
struct HomeFolder {
  std::string path;
  std::string named;
  int error = 0;
};
HomeFolder home_folder(const Environment& env);

// $XDG_CONFIG_HOME, else <home>/.config; empty when the home is refused.
std::string xdg_config_home(const Environment& env);
// $XDG_DOCUMENTS_DIR, else the XDG_DOCUMENTS_DIR line of user-dirs.dirs, else
// <home>/Documents; empty when it needs the home and the home is refused.
std::string xdg_documents_dir(const Environment& env);

// The file that stands in for the registry key of the program; empty when its
// folder needs the home and the home is refused (nothing is then stored).
std::string user_store_path(const Environment& env);
// Default configuration folder: $XDG_CONFIG_HOME/zentaril/ (empty as above).
std::string default_configuration_folder(const Environment& env);
// Default documents folder: <XDG documents>/Zentaril/ (empty as above).
std::string default_documents_folder(const Environment& env);

// The file `path` names, in full: absolute, every link resolved (the parts
// that do not exist yet as written, lexically normal). Empty for an empty path.
std::string resolved_path(const std::string& path);
// Whether `a` and `b` name one file, however spelt (relative, through a link,
// another hard link): the same full, link-resolved name, or the same device
// and inode.
bool same_file(const std::string& a, const std::string& b);

// True when `path` names an existing folder.
bool folder_exists(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool make_folder(const std::string& path);
// Copies every file and folder of `from` into `to` that `to` does not have yet.
// Existing files are never overwritten. Returns false when something could not be copied.
bool seed_folder(const std::string& from, const std::string& to);

// The names of the entries (files and folders) of `path`; none when it is no folder.
std::vector<std::string> entry_names(const std::string& path);

// The folder of the running executable, with a trailing "/".
std::string executable_folder();
// The program's shipped data: "data/" beside the executable, else "share/zentaril/"
// or "data/" beside its folder.
std::string program_data_folder();

}  // namespace zen::platform
