#pragma once
// The per-user store of the program's few machine-wide values (folders, title).
#include <optional>
#include <string>

namespace zen::platform {

class UserStore {
public:
  virtual ~UserStore() = default;
  virtual std::optional<std::string> read(const std::string& name) const = 0;
  virtual bool write(const std::string& name, const std::string& value) = 0;
};

// The store kept as an ini file: one section named after the program's key,
// "name=value" lines. Writes go through a temporary file renamed over the old one.
class IniUserStore final : public UserStore {
public:
  static constexpr const char* key = "Software\\Quelto\\Zentaril";
  explicit IniUserStore(std::string path);
  std::optional<std::string> read(const std::string& name) const override;
  bool write(const std::string& name, const std::string& value) override;
  const std::string& path() const { return path_; }

private:
  std::string path_;
};

}  // namespace zen::platform
