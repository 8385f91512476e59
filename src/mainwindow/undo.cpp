#include "mainwindow/undo.h"

#include "mainwindow/main_context.h"
#include "mainwindow/tform1.h"
#include "model/columns.h"
#include "model/flows.h"
#include "model/node_ops.h"
#include "model/number_forms.h"
#include "model/recalc.h"
#include "model/warnings.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace zen {

namespace {

// Where a recorded column keeps its value in a node: a pair, a real, the
// node's own scale or a text.
struct pole_kolumny {
  dwie_wart wezel::*para = nullptr;
  double wezel::*liczba = nullptr;
  std::string wezel::*tekst = nullptr;
  bool skala = false;
};

std::optional<pole_kolumny> pole(std::uint8_t kolumna) {
  switch (kolumna) {
    case k_ter: return pole_kolumny{.para = &wezel::ter};
    case k_terp: return pole_kolumny{.para = &wezel::terp};
    case k_dno: return pole_kolumny{.para = &wezel::dno};
    case k_zag: return pole_kolumny{.para = &wezel::zag};
    case k_fi: return pole_kolumny{.para = &wezel::fi};
    case k_lin: return pole_kolumny{.para = &wezel::lin};
    case k_lin2: return pole_kolumny{.para = &wezel::lin2};
    case k_szer: return pole_kolumny{.para = &wezel::szer};
    case k_dlug: return pole_kolumny{.liczba = &wezel::dlug};
    case k_spad: return pole_kolumny{.liczba = &wezel::spad};
    case k_flow: return pole_kolumny{.liczba = &wezel::flow};
    case k_kat: return pole_kolumny{.liczba = &wezel::kat};
    case k_wsplx: return pole_kolumny{.liczba = &wezel::wsplx};
    case k_wsply: return pole_kolumny{.liczba = &wezel::wsply};
    case k_odl: return pole_kolumny{.liczba = &wezel::odl};
    case k_rad: return pole_kolumny{.liczba = &wezel::rad};
    case k_rad_h: return pole_kolumny{.liczba = &wezel::rad_h};
    case k_scale: return pole_kolumny{.skala = true};
    case k_mat: return pole_kolumny{.tekst = &wezel::mat};
    case k_kom: return pole_kolumny{.tekst = &wezel::kom};
    case k_wez: return pole_kolumny{.tekst = &wezel::wez};
    default: return std::nullopt;
  }
}

tundo odczytaj(const wezel& w, const pole_kolumny& p) {
  tundo e;
  if (p.para) e.numb_ = w.*p.para;
  else if (p.liczba) e.numb_ = {w.*p.liczba, 0};
  else if (p.skala) e.numb_ = {static_cast<double>(w.scale), 0};
  else e.text_ = w.*p.tekst;
  return e;
}

void zapisz(wezel& w, const pole_kolumny& p, const tundo& e) {
  if (p.para) {
    w.*p.para = e.numb_;
  } else if (p.liczba) {
    w.*p.liczba = e.numb_.s1;
  } else if (p.skala) {
    // The kept scale came from an integer, so it rounds back to itself.
    const double s = std::nearbyint(e.numb_.s1);
    w.scale = std::fabs(s) <= std::numeric_limits<std::int32_t>::max() ? static_cast<std::int32_t>(s) : 0;
  } else {
    w.*p.tekst = e.text_;
  }
}

bool rozne(const tundo& a, const tundo& b) { return a.numb_ != b.numb_ || a.text_ != b.text_; }

std::string opis_wpisu(const tundo& e, std::uint8_t pozycja, bool tekstowa) {
  std::string s = std::to_string(pozycja) + "=";
  if (tekstowa) return s + e.text_;
  return s + format_real(e.numb_.s1) + "/" + format_real(e.numb_.s2);
}

}  // namespace

void przenies_wpisy(lista_edycji& lista, const std::vector<PrzeniesionyWezel>& przeniesione) {
  for (tundo& e : lista)
    for (const PrzeniesionyWezel& z : przeniesione)
      if (e.idp == z.idp_stary && e.id_wezla == z.id_stary) {
        e.idp = z.idp_nowy;
        e.id_wezla = z.id_nowy;
        break;
      }
}

bool kolumna_z_cofaniem(std::uint8_t kolumna) { return pole(kolumna).has_value(); }

std::optional<tundo> stan_komorki(const MainContext& program, std::uint16_t tab, std::uint16_t wez,
                                  std::uint8_t kolumna) {
  const auto p = pole(kolumna);
  if (!p || tab >= program.odcinki.size()) return std::nullopt;
  const odcinek& o = program.odcinki[tab];
  if (wez >= o.wezly.size()) return std::nullopt;
  tundo e = odczytaj(o.wezly[wez], *p);
  e.kolumna = kolumna;
  e.idp = o.idp;
  e.id_wezla = o.wezly[wez].id;
  return e;
}

bool zapamietaj_edycje(const MainContext& program, lista_edycji& cofnij, tundo przed, std::uint8_t pozycja) {
  const std::uint16_t tab = profil_id2idx(program, przed.idp);
  if (tab == brak_indeksu) return false;
  const std::uint16_t wez = node_id2idx(program, tab, przed.id_wezla);
  const auto teraz = stan_komorki(program, tab, wez, przed.kolumna);
  if (!teraz || !rozne(*teraz, przed)) return false;
  przed.opis = opis_wpisu(przed, pozycja, pole(przed.kolumna)->tekst != nullptr);
  cofnij.push_front(std::move(przed));
  while (cofnij.size() > maks_cofniec) cofnij.pop_back();
  return true;
}

wynik_cofania przenies_edycje(MainContext& program, lista_edycji& z, lista_edycji& do_, bool przytnij) {
  if (z.empty()) return wynik_cofania::brak;
  tundo e = std::move(z.front());
  z.pop_front();
  const std::uint16_t tab = profil_id2idx(program, e.idp);
  const std::uint16_t wez = tab == brak_indeksu ? brak_indeksu : node_id2idx(program, tab, e.id_wezla);
  const auto p = pole(e.kolumna);
  if (tab == brak_indeksu || wez == brak_indeksu || !p) {
    if (program.Form1)
      program.Form1->show_hint(read_lang_msg(program, "msg_UndoNodeDeleted",
                                             "Pominięto zmianę usuniętego węzła lub profilu."));
    return wynik_cofania::pominieto;
  }

  wezel& w = program.odcinki[tab].wezly[wez];
  const tundo obecny = odczytaj(w, *p);
  zapisz(w, *p, e);
  e.numb_ = obecny.numb_;
  e.text_ = obecny.text_;

  // Show the entry's profile, recalculated.
  if (program.Form1) program.Form1->tabs_odswiez(tab);
  else program.biezacy_odcinek = tab;
  if (e.kolumna == k_flow) przelicz_przeplywy_tylko_suma(program, tab);
  przelicz(program, tab, false, brak_kolumny);
  program.flagi_projektu[f_zmodyfikowany] = 1;
  if (program.Form1) program.Form1->a_ProjectSave_Enabled = true;

  do_.push_front(std::move(e));
  if (przytnij)
    while (do_.size() > maks_cofniec) do_.pop_back();
  return wynik_cofania::zastosowano;
}

}  // namespace zen
