#pragma once
// What the warnings and statistics windows ask of the main window: the node
// grid as it is shown, and the way to a place in it. The main window
// implements it; with none set the windows see an empty grid and go nowhere.
#include <cstdint>
#include <string>

namespace zen {

class WidokDanych {
public:
  virtual ~WidokDanych() = default;
  // The node grid: its row count (row 0 the column titles, row 1 the units,
  // node i in row i + 2), its column count (the columns standing in the side
  // panel are not among them) and the text of a cell.
  virtual int wiersze_siatki() const = 0;
  virtual int kolumny_siatki() const = 0;
  virtual std::string komorka(int kolumna, int wiersz) const = 0;
  // Whether the drawing preview page is the one showing.
  virtual bool podglad_widoczny() const = 0;
  // Brings the data page to front and focuses the grid.
  virtual void pokaz_dane() = 0;
  // Switches the profile tab to `profil`, which becomes the current profile.
  virtual void pokaz_profil(std::uint16_t profil) = 0;
  // Makes a cell of the grid current; a negative column keeps the current one.
  virtual void zaznacz(int kolumna, int wiersz) = 0;
  // Appends a blank node to the current profile.
  virtual void dodaj_wezel() = 0;
};

// What the warnings window asks of the cost-estimate window for positions
// missing from the catalogue. With none set those actions stay hidden.
class NaprawaKosztorysu {
public:
  virtual ~NaprawaKosztorysu() = default;
  // Whether the cost-estimate window is on screen.
  virtual bool na_ekranie() const = 0;
  // Selects the node of the estimate tree with this absolute index.
  virtual void zaznacz_wezel(int indeks) = 0;
  // The position dialog, opened from the warnings, for a new catalogue
  // position with this key and unit code.
  virtual void dodaj_pozycje(const std::string& klucz, int jednostka) = 0;
  // The alias dialog for a key the library lacks; true when the alias was written.
  virtual bool uzyj_istniejacej(const std::string& klucz) = 0;
  // Adds a key to the ignored positions unless it is there already.
  virtual void dodaj_do_ignorowanych(const std::string& klucz) = 0;
};

}  // namespace zen
