/*
 * Lets the user pick, from a filtered list of library positions, the one a missing key shall stand
 * for, and has that link written into the library file. Showing the window or changing the search
 * text rebuilds lb_knrs_Items, whose entries hold indices into program_.koszty.pozycje_biblioteki,
 * not copies. Row texts and the final double click turn a row back into a position through one
 * checked lookup, so the list must be rebuilt whenever the library is reloaded or reordered.
 */
#include "quantities/ttkosztorysalias.h"

#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "model/encoding.h"
#include "model/unit_codes.h"
#include "quantities/biblioteka_pozycji.h"
#include "quantities/ttkosztorys.h"

#include <filesystem>

namespace zen {

TtKosztorysAlias::TtKosztorysAlias(OptionsContext& program)
    : Form("TtKosztorysAlias", "Alias pozycji"), program_(program) {
  using K = platform::ComponentKind;
  add_components({{"l_Search", K::Label, "Szukaj"}, {"b_Cancel", K::Caption, "Anuluj"}, {"b_OK", K::Caption, "OK"}});
}

void TtKosztorysAlias::FormShow() {
  zapisany = false;
  e_searchChange();
}

void TtKosztorysAlias::e_searchChange() {
  const std::vector<koszt_pozycja>& lib = program_.koszty.pozycje_biblioteki;
  const koszt_pozycja* wybrana = tKosztorys ? tKosztorys->pozycja_wybrana() : nullptr;
  const std::string szukaj = to_lower(e_search);
  lb_knrs_Items.clear();
  for (std::size_t i = 0; i < lib.size(); ++i) {
    const koszt_pozycja& p = lib[i];
    // An alias entry is known by its description, in any letter case. Leaving it out keeps a new
    // alias from being pointed at another alias.
    if (to_lower(p.opis) == "alias") continue;
    if (wybrana && p.kat_jedn != wybrana->kat_jedn) continue;
    if (!szukaj.empty() && to_lower(p.opis).find(szukaj) == std::string::npos &&
        to_lower(koszt_zwroc_knr(p)).find(szukaj) == std::string::npos)
      continue;
    // The number is the place in the whole library, not the row. If only positions 0 and 2 pass
    // the filters, the items are "0=" and "2=", and row 1 leads to position 2.
    lb_knrs_Items.push_back(std::to_string(i) + "=");
  }
  lb_knrs_ItemIndex = lb_knrs_Items.empty() ? -1 : 0;
}

void TtKosztorysAlias::e_searchKeyDown(bool w_gore) {
  const int n = static_cast<int>(lb_knrs_Items.size());
  if (n == 0) return;
  lb_knrs_ItemIndex = w_gore ? std::max(lb_knrs_ItemIndex - 1, 0) : std::min(lb_knrs_ItemIndex + 1, n - 1);
}

namespace {

const koszt_pozycja* pozycja(const std::vector<koszt_pozycja>& lib, const std::vector<std::string>& items, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= items.size()) return nullptr;
  const std::string& t = items[static_cast<std::size_t>(i)];
  const auto idx = parse_int(t.substr(0, t.find('=')));
  // The index was stored when the list was built, so it is checked against the library as it is
  // now.
  if (!idx || *idx < 0 || static_cast<std::size_t>(*idx) >= lib.size()) return nullptr;
  return &lib[static_cast<std::size_t>(*idx)];
}

}  // namespace

const koszt_pozycja* TtKosztorysAlias::pozycja_listy(int i) const {
  return pozycja(program_.koszty.pozycje_biblioteki, lb_knrs_Items, i);
}

std::string TtKosztorysAlias::lb_knrsTekst(int i) const {
  const koszt_pozycja* p = pozycja_listy(i);
  if (!p) return {};
  return "[" + koszt_zwroc_knr(*p) + "] " + p->opis + " [" + koszt_jedn2txt(static_cast<std::uint8_t>(p->kat_jedn)) +
         "]";
}

void TtKosztorysAlias::lb_knrsDblClick() {
  zapisany = false;
  const koszt_pozycja* p = pozycja_listy(lb_knrs_ItemIndex);
  const std::string& plik = program_.kosztorysy_projektu.library;
  std::error_code ec;
  // A failed write also leaves zapisany false, so the caller sees mrCancel, just as when nothing
  // was chosen.
  if (p && !brakujacy_klucz.empty() && std::filesystem::is_regular_file(plik, ec))
    zapisany = zapisz_alias_biblioteki(plik, brakujacy_klucz, p->klucz);
  ModalResult = zapisany ? platform::mrOk : platform::mrCancel;
  Close();
}

}  // namespace zen
