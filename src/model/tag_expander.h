#pragma once
// The expansion of the "@_" document tags in a text, for the routines of the
// project that fill cells and file names from a pattern. The documents
// subsystem provides it; without one a text stays as it is.
#include <cstdint>
#include <string>
#include <string_view>

namespace zen {

class TagExpander {
public:
  virtual ~TagExpander() = default;
  // The text with every "@_" tag replaced by its value for node `wezel` of
  // profile `profil` at `poziom` (1 or 2), for the output type `typ` ("txt",
  // "rtf", "htm").
  virtual std::string wypelnij_linie(std::string_view tekst, std::string_view typ, int poziom, int blok,
                                     std::uint16_t wezel, std::uint16_t profil) const = 0;
};

}  // namespace zen
