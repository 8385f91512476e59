#pragma once
// The system clipboard, as text.
#include <string>

namespace zen::platform {

class Clipboard {
public:
  virtual ~Clipboard() = default;
  virtual std::string text() const = 0;
  virtual void set_text(const std::string& text) = 0;
};

}  // namespace zen::platform
