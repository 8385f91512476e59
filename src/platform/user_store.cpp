#include "platform/user_store.h"

#include "model/ini_text.h"

#include <filesystem>
#include <system_error>

namespace zen::platform {

IniUserStore::IniUserStore(std::string path) : path_(std::move(path)) {}

std::optional<std::string> IniUserStore::read(const std::string& name) const {
  return load_ini(path_).value(key, name);
}

bool IniUserStore::write(const std::string& name, const std::string& value) {
  // No store where there is no home to hold it: nothing is made elsewhere.
  if (path_.empty()) return false;
  // The store's folder is made by its first write.
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
  IniDocument document = load_ini(path_);  // a missing file starts empty
  document.set(key, name, value);
  return write_ini_file(path_, std::move(document));
}

}  // namespace zen::platform
