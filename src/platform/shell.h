#pragma once
// Opening files with the program the desktop associates with them, and starting programs.
#include <string>
#include <vector>

namespace zen::platform {

enum class OpenResult { Ok, NoAssociation, Failed };

class Shell {
public:
  virtual ~Shell() = default;
  // Opens `path` with the desktop's default handler for its type.
  virtual OpenResult open_with_default(const std::string& path) = 0;
  // Opens an address ("https:", "mailto:") with the desktop's browser or mail
  // program. False when the desktop could not open it.
  virtual bool open_url(const std::string& url) = 0;
  // Starts `program` with an argument list, never through a shell string.
  virtual bool start_program(const std::string& program, const std::vector<std::string>& args) = 0;
};

}  // namespace zen::platform
