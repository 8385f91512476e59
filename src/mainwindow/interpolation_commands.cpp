// The node grid's commands that fill values between nodes of the current
// profile: a straight line between the first and last selected row of an
// ordinate column, one slope over the selected sections, and the mark that
// has the recalculation interpolate a node's terrain.
#include "mainwindow/main_context.h"
#include "mainwindow/tform1.h"
#include "model/columns.h"
#include "model/interpolation.h"
#include "model/recalc.h"
#include "model/warnings.h"

#include <algorithm>
#include <optional>

namespace zen {

namespace {

// The line kind behind an ordinate column; none for any other column.
std::optional<std::uint8_t> linia_kolumny(std::uint8_t id) {
  switch (id) {
    case k_ter: return linia_terenu;
    case k_terp: return linia_terenu_proj;
    case k_lin: return linia_1;
    case k_lin2: return linia_2;
    case k_dno: return linia_dna;
    default: return std::nullopt;
  }
}

// The first point of a line at chainage `odl`; the point count when none is.
std::size_t punkt_w(const std::vector<teren>& linia, double odl) {
  for (std::size_t i = 0; i < linia.size(); ++i)
    if (linia[i].odl == odl) return i;
  return linia.size();
}

}  // namespace

void TForm1::mi_InterpolationBetweenNodesClick() {
  const std::uint16_t tab = program_.biezacy_odcinek;
  if (tab >= program_.odcinki.size()) return;
  const auto& wezly = program_.odcinki[tab].wezly;
  const int gora = std::min(sg1.Selection.Top, sg1.Selection.Bottom) - 2;
  const int dol = std::max(sg1.Selection.Top, sg1.Selection.Bottom) - 2;
  if (gora < 0 || dol < 0 || static_cast<std::size_t>(dol) >= wezly.size()) return;
  const std::uint8_t id = id_na_pozycji(sg1.Col);
  const auto rodzaj = linia_kolumny(id);
  if (!rodzaj) return;

  std::vector<teren> linia = przygotuj_linie_terenu(program_, tab, *rodzaj);
  std::size_t od = 0, do_ = 0;
  if (*rodzaj == linia_dna) {
    if (linia.size() <= 2) return;
    od = static_cast<std::size_t>(gora);
    do_ = static_cast<std::size_t>(dol);
  } else {
    if (linia.size() < 3) return;
    od = punkt_w(linia, wezly[static_cast<std::size_t>(gora)].odl);
    do_ = punkt_w(linia, wezly[static_cast<std::size_t>(dol)].odl);
  }
  if (od < do_ && do_ < linia.size()) {
    interpolacja_rzednych_2(program_, linia, static_cast<std::uint8_t>(sg1.Col), tab, od, do_, true);
    program_.flagi_projektu[f_zmodyfikowany] = 1;
    a_ProjectSave_Enabled = true;
    // The depths and the drawing follow the new ordinates.
    przelicz(tab, false, static_cast<std::uint8_t>(sg1.Col));
  }
  odswiez_dane(tab, tab, false);
}

void TForm1::mi_SlopeInterpolationClick() {
  const std::uint16_t tab = program_.biezacy_odcinek;
  if (tab >= program_.odcinki.size()) return;
  auto& wezly = program_.odcinki[tab].wezly;
  const int gora = std::min(sg1.Selection.Top, sg1.Selection.Bottom) - 2;
  const int dol = std::max(sg1.Selection.Top, sg1.Selection.Bottom) - 2;
  if (gora < 0 || dol <= gora || static_cast<std::size_t>(dol) >= wezly.size()) return;
  const wezel& a = wezly[static_cast<std::size_t>(gora)];
  const wezel& b = wezly[static_cast<std::size_t>(dol)];
  const double dx = b.odl - a.odl;
  if (dx == 0) {
    // One chainage at both ends has no slope: refused rather than stored as
    // an infinite or undefined value.
    program_.messages().ask(read_lang_msg(program_, "msg_SlopeSameChainage",
                                          "Pierwszy i ostatni zaznaczony węzeł mają ten sam kilometraż: spadku nie "
                                          "można obliczyć."),
                            program_.tytul_programu, platform::Buttons::Ok, platform::Icon::Warning);
    return;
  }
  const double spadek = (a.dno.s2 - b.dno.s1) * program_.ustawienia_przeliczenia.mnoznik_spadku / dx * 100;
  for (int i = gora; i < dol; ++i) wezly[static_cast<std::size_t>(i)].spad = spadek;
  program_.flagi_projektu[f_zmodyfikowany] = 1;
  a_ProjectSave_Enabled = true;
  odswiez_dane(tab, tab, false);
}

void TForm1::a_NodeInterpolationExecute() {
  const std::uint16_t tab = program_.biezacy_odcinek;
  if (tab >= program_.odcinki.size()) return;
  init_odc();
  auto& wezly = program_.odcinki[tab].wezly;
  if (wezly.empty()) return;
  const auto n = static_cast<std::size_t>(std::clamp(sg1.Row - 2, 0, static_cast<int>(wezly.size()) - 1));
  std::string& nazwa = wezly[n].wez;
  if (const auto gwiazdka = nazwa.find('*'); gwiazdka != std::string::npos) nazwa.erase(gwiazdka, 1);
  else nazwa += '*';
  program_.flagi_projektu[f_zmodyfikowany] = 1;
  a_ProjectSave_Enabled = true;
  przelicz(tab, false, brak_kolumny);
}

}  // namespace zen
