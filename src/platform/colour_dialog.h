#pragma once
// The system's colour dialog: chooses a screen colour (0x00BBGGRR).
#include <cstdint>
#include <optional>

namespace zen::platform {

class ColourDialog {
public:
  virtual ~ColourDialog() = default;
  // Opens the dialog on `initial`; nothing when it is cancelled.
  virtual std::optional<std::uint32_t> choose(std::uint32_t initial) = 0;
};

}  // namespace zen::platform
