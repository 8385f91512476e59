#pragma once
// Open and save file dialogs.
#include <optional>
#include <string>

namespace zen::platform {

struct FileDialogRequest {
  std::string title;
  // Filter in the form "Description|*.ext;*.ext2|Description 2|*.x".
  std::string filter;
  std::string initial_dir;
  std::string file_name;      // proposed name
  std::string default_ext;    // without the dot; added when the user types none
};

class FileDialogs {
public:
  virtual ~FileDialogs() = default;
  // The chosen path, or nothing when the user cancels.
  virtual std::optional<std::string> open_file(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> save_file(const FileDialogRequest& request) = 0;
};

}  // namespace zen::platform
