#include "mainwindow/ttcols.h"

#include "configuration/ttopcje.h"
#include "mainwindow/cell_edit.h"
#include "mainwindow/main_context.h"
#include "mainwindow/tform1.h"
#include "mainwindow/undo.h"
#include "model/column_map.h"
#include "model/columns.h"
#include "model/recalc.h"
#include "model/number_forms.h"
#include "model/warnings.h"

#include <optional>

namespace zen {

namespace {

bool kolumna_rzednej(std::uint8_t id) { return id == k_ter || id == k_terp || id == k_lin || id == k_lin2 || id == k_dno; }

// The entered pair of an ordinate column, which the grid shows and undo keeps.
template <class W>
auto& para_rzednej(W& w, std::uint8_t id) {
  switch (id) {
    case k_terp: return w.terp;
    case k_lin: return w.lin;
    case k_lin2: return w.lin2;
    case k_dno: return w.dno;
    default: return w.ter;
  }
}

// Writes an ordinate pair as a typed one: the line ordinates take it both as
// entered and as in force, so the recalculation starts from it.
void zapisz_rzedna(wezel& w, std::uint8_t id, const dwie_wart& v) {
  para_rzednej(w, id) = v;
  switch (id) {
    case k_ter: w.ter_obl = v; break;
    case k_terp: w.terp_obl = v; break;
    case k_lin: w.lin_obl = v; break;
    case k_lin2: w.lin2_obl = v; break;
    default: break;
  }
}

std::optional<dwie_wart> czytaj_zrodlo(const wezel& w, std::uint8_t id) {
  if (kolumna_rzednej(id)) return para_rzednej(w, id);
  if (id == k_user1) return dwie_wart{w.oblicz, w.oblicz};
  return std::nullopt;
}

std::optional<dwie_wart> czytaj_cel(const wezel& w, std::uint8_t id) {
  if (kolumna_rzednej(id)) return para_rzednej(w, id);
  if (id == k_spad) return dwie_wart{w.spad, w.spad};
  return std::nullopt;
}

const ZmienneOpcji* zmienne(const MainContext& program) {
  return program.okno_opcji ? &program.okno_opcji->zmienne : nullptr;
}

}  // namespace

std::size_t cols_exchange(MainContext& program, std::uint8_t kol_from_idx, std::uint8_t kol_to_idx,
                          bool tylko_biezacy, int wiersz, int tryb) {
  const std::uint16_t tab = program.biezacy_odcinek;
  if (tab >= program.odcinki.size() || kol_from_idx >= liczba_kolumn || kol_to_idx >= liczba_kolumn) return 0;
  const std::uint8_t z = *kolumna_logiczna(klucze_kolumn[kol_from_idx]);
  const std::uint8_t c = *kolumna_logiczna(klucze_kolumn[kol_to_idx]);
  const bool czyta = kolumna_rzednej(z) || z == k_user1;
  const bool pisze = kolumna_rzednej(c) || c == k_spad;
  // A pair that does not move leaves both columns alone: no target written,
  // no source emptied or swapped.
  if (!czyta || !pisze || z == c) return 0;

  std::size_t od = 0;
  std::size_t n = program.odcinki[tab].wezly.size();
  if (tylko_biezacy) {
    if (wiersz < 2 || static_cast<std::size_t>(wiersz - 2) >= n) return 0;
    od = static_cast<std::size_t>(wiersz - 2);
    n = od + 1;
  }
  TForm1* okno = program.Form1;
  const std::uint8_t poz_z = pozycja_kolumny(program, klucze_logiczne[z]);
  const std::uint8_t poz_c = pozycja_kolumny(program, klucze_logiczne[c]);
  const auto zapamietaj = [&](const std::optional<tundo>& przed, std::uint8_t pozycja) {
    if (przed && okno) zapamietaj_edycje(program, okno->lista_cofnij, *przed, pozycja);
  };

  std::size_t zmienione = 0;
  for (std::size_t i = od; i < n; ++i) {
    const auto wez = static_cast<std::uint16_t>(i);
    wezel& w = program.odcinki[tab].wezly[i];
    const dwie_wart zrodlo = *czytaj_zrodlo(w, z);
    const dwie_wart stary_cel = *czytaj_cel(w, c);
    if (tryb != zrodlo_bez_zmian && kolumna_rzednej(z)) {
      const auto przed = stan_komorki(program, tab, wez, z);
      if (tryb == zrodlo_usun) oproznij_komorke(program, wez, z);
      else zapisz_rzedna(program.odcinki[tab].wezly[i], z, stary_cel);
      zapamietaj(przed, poz_z);
    }
    const auto przed = stan_komorki(program, tab, wez, c);
    wezel& cel = program.odcinki[tab].wezly[i];
    if (c == k_spad) cel.spad = zrodlo.s1;
    else zapisz_rzedna(cel, c, zrodlo);
    zapamietaj(przed, poz_c);
    ++zmienione;
  }

  program.flagi_projektu[f_zmodyfikowany] = 1;
  if (okno) {
    okno->a_ProjectSave_Enabled = true;
    okno->akcje_cofania();
    okno->przelicz(tab, false, brak_kolumny);
  } else {
    przelicz(program, tab, false, brak_kolumny);
  }
  return zmienione;
}

void Ttcols::pokaz_zrodlo(std::uint8_t zrodlo) {
  const ZmienneOpcji* z = zmienne(program_);
  st_ColFrom_Tag = zrodlo;
  st_ColFrom = z && zrodlo < liczba_kolumn ? z->nazwy_kolumn[zrodlo] : std::string();
  lb_ColumnList_Items.clear();
  lb_ColumnList_ItemIndex = -1;
  if (!z || zrodlo >= liczba_kolumn) return;
  const bool uzytkownika = zrodlo == rk_user1;
  for (std::uint8_t i = 0; i < liczba_kolumn; ++i) {
    if (i == zrodlo) continue;
    if (uzytkownika ? !rodzaj_tekstowy(i) : z->jednostki_kolumn[i] == z->jednostki_kolumn[zrodlo])
      lb_ColumnList_Items.push_back(format_int(i) + "=" + z->nazwy_kolumn[i]);
  }
  if (!lb_ColumnList_Items.empty()) lb_ColumnList_ItemIndex = 0;
}

std::uint8_t Ttcols::rodzaj_pozycji(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= lb_ColumnList_Items.size()) return brak_kolumny;
  const std::string& s = lb_ColumnList_Items[static_cast<std::size_t>(i)];
  const auto v = parse_int(std::string_view(s).substr(0, s.find('=')));
  return v && *v >= 0 && *v < static_cast<int>(liczba_kolumn) ? static_cast<std::uint8_t>(*v) : brak_kolumny;
}

void Ttcols::lb_ColumnListDblClick() {
  const std::uint8_t cel = rodzaj_pozycji(lb_ColumnList_ItemIndex);
  if (cel == brak_kolumny) return;
  const int wiersz = program_.Form1 ? program_.Form1->sg1.Row : -1;
  const std::size_t ile = cols_exchange(program_, static_cast<std::uint8_t>(st_ColFrom_Tag), cel, cb_OnlyCurrentNode,
                                        wiersz, rg_SourceColData);
  if (program_.Form1)
    program_.Form1->show_hint(wypelnij_komunikat(
        read_lang_msg(program_, "msg_ColumnDataMoved", "Przeniesiono dane %d węzłów."), {format_int(static_cast<long long>(ile))}));
  ModalResult = platform::mrOk;
  Close();
}

bool Ttcols::lb_ColumnListKeyDown(int key) {
  if (key == klawisz::Enter) {
    lb_ColumnListDblClick();
    return true;
  }
  if (key == klawisz::Escape) {
    sb_CancelClick();
    return true;
  }
  return false;
}

void Ttcols::sb_CancelClick() {
  ModalResult = platform::mrCancel;
  Close();
}

WygladPozycjiListy Ttcols::lb_ColumnListDrawItem(int i, bool wybrana) const {
  WygladPozycjiListy w;
  if (i < 0 || static_cast<std::size_t>(i) >= lb_ColumnList_Items.size()) return w;
  const std::string& s = lb_ColumnList_Items[static_cast<std::size_t>(i)];
  const auto rowna = s.find('=');
  w.tekst = rowna == std::string::npos ? s : s.substr(rowna + 1);
  if (wybrana) {
    w.podswietlona = true;
    w.czcionka = clWhite;
  }
  return w;
}

// ---------------------------------------------------------------------------
// The main window's command "Wymiana danych"

void TForm1::mi_ColExchangeClick(bool z_panelu) {
  if (!program_.tcols) return;
  const int pozycja = z_panelu ? kolumny_siatki + sag_Panel.Row - 1 : sg1.Col;
  if (pozycja < 0 || pozycja >= static_cast<int>(liczba_kolumn)) return;
  const std::uint8_t rodzaj = kolejnosc_w_siatce[static_cast<std::size_t>(pozycja)] % 100;
  program_.tcols->pokaz_zrodlo(rodzaj);
  program_.tcols->ShowModal();
}

void TForm1::cols_exchange(std::uint8_t kol_from_idx, std::uint8_t kol_to_idx) {
  if (!program_.tcols) return;
  zen::cols_exchange(program_, kol_from_idx, kol_to_idx, program_.tcols->cb_OnlyCurrentNode, sg1.Row,
                     program_.tcols->rg_SourceColData);
}

}  // namespace zen
