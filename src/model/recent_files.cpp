#include "model/recent_files.h"

#include "model/utils.h"

#include <algorithm>
#include <filesystem>

namespace zen {

void ListaOstatnich::recent2(const std::string& name) {
  if (name.empty()) return;
  // Kept in full: a relative path would name another file once the program
  // is started from another folder.
  const std::string file_name = dluga_nazwa_pliku(name);
  const auto it = std::find(pliki.begin(), pliki.end(), file_name);
  if (it == pliki.end())
    std::shift_right(pliki.begin(), pliki.end(), 1);
  else
    *it = pliki.front();
  pliki.front() = file_name;
}

std::string ListaOstatnich::podpis(std::size_t i) const {
  return std::filesystem::path(pliki.at(i)).filename().string();
}

bool ListaOstatnich::widoczny(std::size_t i) const {
  std::error_code error;
  return !pliki.at(i).empty() && std::filesystem::is_regular_file(pliki.at(i), error);
}

}  // namespace zen
