#pragma once
// The monitors of the desktop, for keeping windows where they can be seen.
#include <vector>

namespace zen::platform {

// A monitor's rectangle in desktop pixels.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

class Screens {
public:
  virtual ~Screens() = default;
  // Every monitor, the primary one first.
  virtual std::vector<ScreenRect> monitors() const = 0;
};

}  // namespace zen::platform
