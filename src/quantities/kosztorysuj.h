#pragma once
// The making of a new cost estimate from the project's bill of materials
// through the calculation scheme and the position library, and the primitives
// that add estimates, elements, positions and items.
#include "model/calc_express.h"
#include "model/ini_text.h"
#include "model/kosztorysy.h"
#include "model/number_forms.h"
#include "model/tag_expander.h"
#include "model/warnings.h"
#include "quantities/teksty_bledow.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zen {

struct OptionsContext;

// The kind of the warnings about the estimate: a position missing from the
// library, a bill-of-materials row left out.
inline constexpr char16_t kBrakPozycji = u'k';

// Appends an empty estimate (sign +1) and makes it the current one.
void koszt_init(kosztorysy& k, stan_kosztow& stan);
// Appends an element with the description, specification and quantity of
// `n_ele_` and no positions; returns its index. Marks the estimate modified.
std::uint16_t koszt_wstaw_element(kosztorys& e, const koszt_element& n_ele_);
// Appends an element to estimate `kos_nr`, first making an estimate when there is none.
std::uint16_t koszt_wstaw_element(kosztorysy& k, stan_kosztow& stan, std::uint16_t kos_nr, const koszt_element& n_ele_);
// Appends a copy of the item to position `poz_nr` of element `el_nr`.
void koszt_wstaw_material(kosztorys& e, std::uint16_t el_nr, std::uint16_t poz_nr, const koszt_material& n_mat_);

// What filling a position from the library needs.
struct KontekstBiblioteki {
  const IniDocument* biblioteka = nullptr;  // the parsed library; none reads as empty
  const kosztorysy* koszty = nullptr;       // the catalogue, SingleJobRate and JobRate
  TagExpander* rozwijacz = nullptr;         // none: descriptions and norms stay as they are
  char separator = ',';
  std::uint16_t nr_kosztorysu = 0;          // the estimate index the tags are expanded for
  std::vector<error_spec>* ostrzezenia = nullptr;  // "brak pozycji" warnings are appended here
  std::vector<std::string>* uwagi = nullptr;       // items passed over
  TekstyBledowKosztow bledy;                        // the texts of items that cannot be read
};

// Inserts a position into element `el_nr` at `poz_nr` (the element's count
// appends), copying the key, texts, catalogue data, additions, quantity,
// extra-parameter value and value block of `n_poz_`; returns `poz_nr`.
// With `biblioteka`, the position is then filled from the library: its own
// items when it has items and no key; otherwise the library section of its key
// (following one "alias"), its description tag-expanded, its items priced from
// the catalogue. A key without a library section gets a "brak pozycji"
// warning and no items. An item that cannot be read raises BladPozycji.
std::uint16_t koszt_wstaw_pozycje(kosztorys& e, std::uint16_t el_nr, std::uint16_t poz_nr, const koszt_pozycja& n_poz_,
                                  KontekstBiblioteki* biblioteka);

// The language texts of the manhole positions and of the rows left out.
struct TekstyKosztorysowania {
  std::string studzienka = "studzienka fi %d";
  std::string studzienka_wodomierzowa = "studzienka wodomierzowa fi %d";
  // A pump station's own position; a library without it prices the station's
  // sump as a manhole of its diameter ("studzienka fi %d").
  std::string przepompownia = "przepompownia fi %d";
  std::string pominiety = "poza kosztorysem";  // short label of a row left out
  TekstyBledowKosztow bledy;  // the texts of the scheme's read errors
};

// A creation that cannot go on: the reason names the scheme section and key.
struct wynik_kosztorysowania {
  bool ok = true;
  std::string blad;
  std::vector<std::string> zignorowane;  // library keys skipped by the ignored list, each once
  std::vector<std::string> uwagi;        // scheme entries and items passed over
};

// Builds into `nowy` the elements and positions that the scheme gives for the
// bill of materials `zestawienie`. Quantity formulas are evaluated with every
// variable 0. A position entry before the first element is passed over with a
// note. `ignorowane` are the keys never inserted (letter case ignored).
// No object of the bill of materials is left out unsaid: a row whose kind no
// group section of the scheme takes, and a group row of a kept element whose
// quantity is not above 0, each get a warning naming the row (kind "k", the
// short label `teksty.pominiety`). Bulk materials (kind "x") are priced by
// plain positions and are not objects.
wynik_kosztorysowania buduj_kosztorys(kosztorys& nowy, const IniDocument& schemat,
                                      const std::vector<mat_stat>& zestawienie,
                                      const std::vector<std::string>& ignorowane, KontekstBiblioteki& biblioteka,
                                      const TekstyKosztorysowania& teksty, RoundingMode tryb);

// What the creation asks of the program above it.
class ZrodloKosztorysowania {
public:
  virtual ~ZrodloKosztorysowania() = default;
  // A full drawing for the preview, with everything a drawing pass updates.
  virtual void rysuj() = 0;
  // Fills the project's bill of materials (`biezacy_projekt.materialy`).
  virtual void zestawienie_materialow(int typ) = 0;
  // Shows the warnings window.
  virtual void pokaz_ostrzezenia() = 0;
};

// "Utwórz": a full drawing, the bill of materials, a new estimate built from
// the scheme file and appended when complete (current, recomputed), then
// `pokaz_nowy` (the window shows the new estimate: totals, tree, tabs), and
// only after that the ignored keys reported and the warnings window when a
// position is missing from the library, so that they come over the estimate
// they belong to. A scheme file that cannot be read, or a creation that
// stops, is reported and adds no estimate; false then.
bool kosztorysuj(OptionsContext& program, ZrodloKosztorysowania& zrodlo, const std::vector<std::string>& ignorowane,
                 const std::function<void()>& pokaz_nowy = {});

}  // namespace zen
