#pragma once
// What the list editors and the node chooser ask of the main window, which
// stands above their floor. The main window implements it; without one the
// editors use the defaults.
#include <cstdint>
#include <string>

namespace zen {

class OknoEdytorow {
public:
  virtual ~OknoEdytorow() = default;
  // Font size and default row height of the node grid.
  virtual int rozmiar_czcionki() const { return 8; }
  virtual int wysokosc_wiersza() const { return 24; }
  // The node grid's title of the chainage column.
  virtual std::string tytul_kolumny_odleglosci() const { return "Odległość"; }
  // The main window's current profile tab.
  virtual std::uint16_t biezaca_zakladka() const = 0;
  // The node paste-from steps: node (grid row `w_from`) of profile `tab` into
  // the node clipboard, a new node before the current row, the clipboard into
  // the current node.
  virtual void kopiuj_wezel(std::uint16_t tab, int w_from) = 0;
  virtual void wstaw_wezel() = 0;
  virtual void wklej_wezel() = 0;
};

}  // namespace zen
