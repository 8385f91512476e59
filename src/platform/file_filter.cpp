#include "platform/file_filter.h"

#include <algorithm>

namespace zen::platform {

std::string filter_entry_ext(std::string_view filter, int index) {
  if (index < 0) return {};
  // Entries alternate description and patterns: the patterns of entry i are
  // the piece 2i + 1.
  std::size_t poczatek = 0;
  for (int kawalek = 0; kawalek < 2 * index + 1; ++kawalek) {
    const std::size_t kreska = filter.find('|', poczatek);
    if (kreska == std::string_view::npos) return {};
    poczatek = kreska + 1;
  }
  std::string_view wzor = filter.substr(poczatek);
  wzor = wzor.substr(0, std::min(wzor.find('|'), wzor.find(';')));
  if (!wzor.starts_with("*.")) return {};
  wzor.remove_prefix(2);
  if (wzor.empty() || wzor.find_first_of("*?.") != std::string_view::npos) return {};
  return std::string(wzor);
}

}  // namespace zen::platform
