#pragma once
// Headless form class of the window TtKosztorys: the values of its controls and its handlers.
#include "platform/form.h"
#include "quantities/przeliczenie.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zen {

struct OptionsContext;
class ZrodloKosztorysowania;

class TtKosztorys : public platform::Form {
public:
  explicit TtKosztorys(OptionsContext& program) : Form("TtKosztorys", "Kosztorys"), program_(program) {}

  // Each opening loads the position library of the cost settings.
  void FormShow();

  // Discards every cost estimate.
  void koszt_nowy() {}

  // The grand total under the estimate tree.
  std::string l_SumAll;

  // Recomputes every estimate with the rounding of the options; a pass that
  // cannot complete is reported and changes no value. `edycja` names the
  // position or element the position dialog is editing while it shows.
  bool przelicz(const std::optional<edytowana_pozycja>& edycja = std::nullopt);
  // "Kosztorys ujemny": the current estimate's sign flips.
  void a_NegativeValueCalcExecute();
  // "Utwórz różnicowy": a new estimate of the difference of the open ones.
  void a_CalcMakeDifferentialExecute();

  // The position library list `lb_knrs`: one item "index=" per shown library
  // position, the search edit and the menu item "Pokaż powiązane pozycje".
  std::vector<std::string> lb_knrs_Items;
  int lb_knrs_ItemIndex = -1;
  std::string e_search;
  bool mi_ShowAliases = false;
  // Loads the library file into the loaded library and refreshes the list; a
  // file that does not exist leaves both as they were.
  void LoadKnrFile(const std::string& plik_);
  // Refills the list from the loaded library with the search text and the alias option.
  void RefreshKnrList();

  // "Utwórz": a new estimate from the project (see quantities/kosztorysuj.h);
  // the program sets what the creation asks of it and the ignored keys.
  ZrodloKosztorysowania* zrodlo_kosztorysowania = nullptr;
  const std::vector<std::string>* pozycje_ignorowane = nullptr;
  bool a_CalcMakeExecute();
  // "Zapisz", "Zapisz jako", "Otwórz", "Zapisz wsz." (quantities/plik_kosztorysu.h).
  void a_CalcSaveExecute();
  void a_CalcSaveAsExecute();
  void a_CalcOpenExecute();
  void a_CalcSaveAllExecute();

private:
  OptionsContext& program_;
};

}  // namespace zen
