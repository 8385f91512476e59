#pragma once
// A recent-files menu of four items: each item keeps a path, the first is the
// most recent.
#include <array>
#include <string>

namespace zen {

struct ListaOstatnich {
  std::array<std::string, 4> pliki;

  // Puts `file_name`, in its full form, on top: a path not yet listed pushes the others down (the
  // fourth is lost); a listed one changes places with the first. An empty name
  // changes nothing.
  void recent2(const std::string& name);
  // Item `i`'s caption: its file name without the folder.
  std::string podpis(std::size_t i) const;
  // Item `i` is shown when it holds a path of an existing file.
  bool widoczny(std::size_t i) const;
};

}  // namespace zen
