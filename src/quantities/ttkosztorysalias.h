#pragma once
// Headless form class of the window TtKosztorysAlias: picks an existing
// library position for a key the library lacks and writes the key into the
// library file as an alias of it.
#include "model/kosztorysy.h"
#include "platform/form.h"

#include <string>
#include <vector>

namespace zen {

struct OptionsContext;
class TtKosztorys;

class TtKosztorysAlias : public platform::Form {
public:
  explicit TtKosztorysAlias(OptionsContext& program);

  // The key the library lacks, set by the caller; empty: nothing is written.
  std::string brakujacy_klucz;
  // The estimate window, whose selected position gives the unit filter.
  TtKosztorys* tKosztorys = nullptr;

  // The list `lb_knrs`: one item "index=" per shown library position, in library order.
  std::vector<std::string> lb_knrs_Items;
  int lb_knrs_ItemIndex = -1;
  std::string e_search;
  // Set when the last choice wrote the alias.
  bool zapisany = false;

  void FormShow();
  // Lists the library positions that are not aliases, of the unit of the
  // estimate's selected position (every unit when none is selected), whose
  // description or else catalogue reference holds the search text (letter case ignored).
  void e_searchChange();
  // Up and Down in the search box, not past the ends.
  void e_searchKeyDown(bool w_gore);
  // The library position of item `i`; nullptr outside the list.
  const koszt_pozycja* pozycja_listy(int i) const;
  // The text of item `i`: "[reference] description [unit]".
  std::string lb_knrsTekst(int i) const;
  // Writes the missing key into the library file as an alias of the chosen
  // position (when the file exists and a key is missing), then closes.
  void lb_knrsDblClick();

private:
  OptionsContext& program_;
};

}  // namespace zen
