#pragma once
// Headless form class of the dialog "Przekrój geotechniczny": the soil layers
// and the ground-water depth of the cross-section in the current row of the
// cross-sections editor, the soil list they are picked from and its file.
#include "platform/form.h"
#include "platform/string_grid.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zen {

struct OptionsContext;
class Ttprzekroje;

// The soils the list holds until a soil file replaces them, as "name|symbol".
const std::vector<std::string>& wbudowane_grunty();
// The lines of a soil file's bytes: UTF-8 or UTF-16 as a byte-order mark
// names, else UTF-8 when the bytes are valid UTF-8, else windows-1250. Every
// U+001E becomes a blank.
std::vector<std::string> linie_pliku_gruntow(std::string_view bytes);
// A soil item split at its first "|" into name and symbol (no "|": all name).
std::pair<std::string, std::string> rozdziel_grunt(std::string_view pozycja);

// The longest soil name a layer keeps, in characters.
inline constexpr std::size_t kDlugoscNazwyGruntu = 64;

class TtGeo : public platform::Form {
public:
  explicit TtGeo(OptionsContext& program);

  // The editor whose current row names the cross-section.
  Ttprzekroje* tprzekroje = nullptr;

  // One layer per row from row 1: name, thickness in metres, symbol.
  TStringGrid sag_SoilProfile;
  std::vector<std::string> lb_SoilType_Items;
  int lb_SoilType_ItemIndex = -1;
  // Ground-water depth in metres; empty: none.
  std::string e_WaterAOD;

  // Shown modally from the editor: fills, shows, empties the cells.
  void otworz();
  void FormShow();
  void FormClose();

  // Puts the selected soil into the grid: into a new last row, appended to
  // the current row's soil, or in its place.
  void add_layer(bool dodaj_na_koncu, bool dolacz_do_istniejacego);
  void lb_SoilTypeDblClick(bool shift, bool ctrl) { add_layer(shift, ctrl); }
  void lb_SoilTypeKeyDown(int key, bool shift, bool ctrl);
  // The popup menu "Dołącz", "Dodaj", "Zastąp".
  void a_AddToCurrentExecute() { add_layer(false, true); }
  void a_LayerAddExecute() { add_layer(true, false); }
  void a_LayerExchangeExecute() { add_layer(false, false); }

  // OK: stores the layers and the depth into the cross-section and closes.
  // An unreadable depth or thickness is named in a message, nothing is
  // stored and the dialog stays; false then.
  bool SpeedButton2Click();
  void b_CancelClick();
  // "Edytuj listę...": the soil file in the desktop's editor.
  void b_EditListClick();

  // Keys of the grid; true when the key was taken.
  bool sag_SoilProfileKeyDown(int key);
  // Key filters: the key to pass on, 0 to drop it.
  char32_t sag_SoilProfileKeyPress(char32_t key, std::string_view tekst) const;
  char32_t e_WaterAODKeyPress(char32_t key) const;
  void sag_SoilProfileAfterEdit(int col, int row);
  // A row dragged from `z` to `na`.
  void sag_SoilProfileRowMoved(int z, int na);

  // Where the soil file of the interface language lies.
  std::string sciezka_listy() const;

private:
  OptionsContext& program_;
  char sep() const;
  void skroc_nazwe(int row);
  // The cross-section of the editor's current row; null when it shows none.
  struct Cel {
    std::uint16_t indeks = 0;
    int wiersz = 0;
  };
  bool cel(Cel& c) const;
};

}  // namespace zen
