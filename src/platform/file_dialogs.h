#pragma once
// Open and save file dialogs.
#include <optional>
#include <string>
#include <vector>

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
  // A save dialog that also tells which entry of the filter (from 0) was in
  // force when the user confirmed; where the dialog cannot tell, the first.
  struct ChosenFile {
    std::string path;
    int filter_index = 0;
  };
  virtual std::optional<ChosenFile> save_file_typed(const FileDialogRequest& request) {
    auto path = save_file(request);
    if (!path) return std::nullopt;
    return ChosenFile{std::move(*path), 0};
  }
  // The open dialog with multiple selection: the chosen paths in the dialog's
  // order, none when the user cancels. Without a dialog of its own, one file.
  virtual std::vector<std::string> open_files(const FileDialogRequest& request) {
    auto one = open_file(request);
    if (!one) return {};
    return {*one};
  }
  // The system's folder chooser captioned `caption`, starting in `initial_dir`;
  // nothing when the user cancels (or the platform has no chooser).
  virtual std::optional<std::string> choose_folder(const std::string& /*caption*/,
                                                   const std::string& /*initial_dir*/) {
    return std::nullopt;
  }
};

}  // namespace zen::platform
