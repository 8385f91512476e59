#pragma once
// The fonts installed on this machine that can be drawn at any size (outline
// fonts; bitmap-only fonts are left out), for the drawing's font list.
#include <string>
#include <vector>

namespace zen::platform {

class Fonts {
public:
  virtual ~Fonts() = default;
  virtual std::vector<std::string> scalable_families() const = 0;
};

}  // namespace zen::platform
