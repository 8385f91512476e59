#pragma once
// The options the placed-list editors read, as typed values. The options store
// fills them whenever its values change; until then they hold the factory
// defaults, which is what the editors use without an options dialog.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zen {

class Ttopcje;

struct UstawieniaEdytorow {
  // Decimals of the numbers shown in the editors' cells.
  int dokladnosc_ogolna = 2;
  // Decimals of the chainages in the node lists: the node grid's chainage column's.
  int dokladnosc_odleglosci = 2;
  // The fourteen suggestion lists, each item followed by "¤".
  std::array<std::string, 14> listy_danych{};
  // Terrain a crossing's depth is measured from: 0 always the design terrain,
  // 1 the design terrain for designed crossings, 2 the existing terrain.
  int teren_glebokosci_kolizji = 2;
  // A crossing keeps its depth and its ordinate follows the terrain.
  bool stale_zaglebienie_kolizji = false;
  // A crossing without a description takes the first line of its suggestion list.
  bool auto_opis_kolizji = true;
  // Background of the cells the program computes.
  std::uint32_t kolor_tla_automatu = 0x00DCFFFF;
  // Bedding under the pipe, and the sand and gravel layers of a drainage
  // field, in metres: the trench bottom of a cross-section.
  double podsypka = 0;
  double wys_drenaz_piasek = 0.4;
  double wys_drenaz_zwir = 0.3;
  // Names of the network types, by network index.
  std::vector<std::string> typy_sieci{"wodociąg",   "deszcz",     "kanalizacja", "gazociąg",
                                      "ciepłociąg", "melioracja", "inny"};
};

UstawieniaEdytorow ustawienia_edytorow_z_opcji(const Ttopcje& o);

}  // namespace zen
