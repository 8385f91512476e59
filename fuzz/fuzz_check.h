#pragma once
// The fuzz targets' assertion: a broken property stops the run at once.
#include <cstdlib>

namespace zen::fuzz {

inline void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace zen::fuzz
