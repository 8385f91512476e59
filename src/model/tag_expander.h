#pragma once
// The expansion of the "@_" document tags in a text, for the routines of the
// project that fill cells and file names from a pattern. The documents
// subsystem provides it; without one a text stays as it is.
#include <string>
#include <string_view>

namespace zen {

class TagExpander {
public:
  virtual ~TagExpander() = default;
  // The text with every "@_" tag replaced by its value at the row indices `l1`
  // (a profile), `l2` (a node), `l3` and `l4` (1 or 2: a side of the node's
  // pairs; 0: none), for the output type `typ` ("txt", "rtf", "htm").
  // Expanding may compose rich text and note diagnostics, so it is not const.
  virtual std::string wypelnij_linie(std::string_view id2, std::string_view typ, int l1, int l2, int l3,
                                     int l4) = 0;
};

}  // namespace zen
