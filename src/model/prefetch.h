#pragma once
// Asks the memory system for bytes a pass is about to read or write. A pass
// over a large project's nodes otherwise waits on the first read of each
// node; asked for all at once, the reads overlap.
#include <cstddef>

namespace zen {

inline void wczytaj_zawczasu(const void* od, std::size_t bajtow) {
#if defined(__GNUC__)
  const char* p = static_cast<const char*>(od);
  for (std::size_t i = 0; i < bajtow; i += 64) __builtin_prefetch(p + i, 1, 1);
#else
  (void)od;
  (void)bajtow;
#endif
}

}  // namespace zen
