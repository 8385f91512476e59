#include "platform/memory.h"

#include <limits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zen::platform {

void keep_freed_memory() {
#if defined(__GLIBC__)
  // Blocks up to 32 MB (a profile's nodes, a piece of a drawing) come from the
  // heap rather than from a mapping of their own, which freeing would unmap;
  // the heap's free top is not trimmed back to the system.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
#endif
}

}  // namespace zen::platform
