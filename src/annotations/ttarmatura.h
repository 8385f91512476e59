#pragma once
// Headless form class of the window Ttarmatura: the ordered list of fittings of
// a project manhole or of a fittings-group node, put together from a catalogue
// of five fitting kinds. The list is stored as codes, each followed by ";".
#include "model/fittings.h"
#include "platform/form.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct OptionsContext;

class Ttarmatura : public platform::Form {
public:
  explicit Ttarmatura(OptionsContext& program);

  void FormCreate() override;

  // Opens the picker modally for `rodzaj` ("sump": the working manhole record;
  // "grupa": node `wezel` of the current profile) and returns its modal result.
  int otworz(std::string rodzaj, int wezel);
  std::string rodzaj_listy;
  int wezel_listy = -1;

  // Lines "code=name"; the views draw the part after "=".
  std::vector<std::string> lb_catalog_Items;
  int lb_catalog_ItemIndex = -1;
  std::vector<std::string> lb_choosen_Items;
  int lb_choosen_ItemIndex = -1;
  // The text a line shows.
  static std::string tekst_linii(const std::string& linia);

  // The catalogue name of a code; "brak" for a code outside the catalogue.
  static std::string find_value(std::string_view name_);
  // Fills the chosen list from the stored fittings text.
  void FormShow();
  // Double-click or Enter on the catalogue: its selected line goes into the
  // chosen list before the selected chosen line (at the end when none is).
  void lb_catalogDblClick();
  bool lb_catalogKeyDown(int key);
  // Delete removes the selected chosen line and selects the line now in its place.
  bool lb_choosenKeyDown(int key);
  // The codes of the chosen lines, each followed by ";".
  std::string tekst_armatury() const;
  // OK: stores the fittings text and closes with OK.
  void b_OKClick();
  void b_CancelClick();

  // The property dialog's value cell of its current row takes the text shown
  // (the count for a manhole, the list for a group); unset: nothing.
  std::function<void(const std::string&)> pokaz_w_siatce;

private:
  OptionsContext& program_;
};

}  // namespace zen
