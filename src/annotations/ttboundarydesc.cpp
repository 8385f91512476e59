/*
 * Fits the general list editor EdytorListy to plot boundaries by overriding its hooks. Records
 * reach the grid through wypelnij_wiersz and po_wierszu, and typed text goes back into a record
 * through zatwierdz, which checks numbers before storing them. Column numbers tie the parts
 * together: titles, widths, cell filling, commit, copying and key filters all use the same order,
 * so moving a column means changing each of them and CechyGranic.
 */
#include "annotations/ttboundarydesc.h"

#include "configuration/options_context.h"
#include "model/cell_codec.h"
#include "model/number_forms.h"
#include "model/warnings.h"

namespace zen {

namespace {

constexpr std::array<const char*, CechyGranic::kolumny> kTytuly = {"Lp.",   "Opis z lewej", "Opis z prawej",
                                                                   "Węzeł", "Odległość",    "Kąt"};
// Paired with kTytuly by index; a width left out would become 0 without a compile error.
constexpr std::array<int, CechyGranic::kolumny> kSzerokosci = {30, 200, 200, 60, 80, 60};

}  // namespace

TtBoundaryDesc::TtBoundaryDesc(OptionsContext& program)
    : EdytorListy<CechyGranic>("TtBoundaryDesc", "Granice działek", program, program.ustawienia_edytorow) {
  przygotuj_okno(
      kTytuly, kSzerokosci,
      {{"tb_BoundaryDescAdd", "Dodaj opis granicy działki"}, {"tb_BoundaryDescDelete", "Usuń opis granicy działki"}});
  add_component(komponent("mi_Automatic", platform::ComponentKind::Caption, "Z automatu"));
}

void TtBoundaryDesc::pm_opisyPopup() {
  // A row without a record gives null and leaves the menu item unticked.
  const granica_opis* g = wpis_wiersza(sag.Row);
  mi_Automatic_Checked = g != nullptr && g->automatyczna != 0;
}

void TtBoundaryDesc::mi_AutomaticClick() {
  const int i = indeks_wiersza(sag.Row);
  if (i < 0) return;
  granica_opis& g = lista()[static_cast<std::size_t>(i)];
  // Switching the flag off also affects CechyGranic::pusty: a boundary on a node with no
  // descriptions and distance 0 then counts as empty.
  g.automatyczna = g.automatyczna ? 0 : 1;
  odswiez_1(static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(sag.Row), projekt_.biezacy_odcinek);
  Refresh();
}

// Writes the angle alone, into the cell that wypelnij_przed_wezlem blanks; po_wierszu writes the
// number, the descriptions and the distance.
void TtBoundaryDesc::wypelnij_wiersz(granica_opis& g, std::uint16_t, std::uint16_t k, std::uint16_t, std::uint16_t,
                                     const std::string&) {
  sag.set_cell(5, k, komorka_liczby(g.kat));
}

void TtBoundaryDesc::po_wierszu(granica_opis& g, int k) {
  // The number comes from the grid row and is not stored: row 2 shows 1.
  sag.set_cell(0, k, std::to_string(k - 1));
  sag.set_cell(1, k, g.opis_lewy);
  sag.set_cell(2, k, g.opis_prawy);
  sag.set_cell(4, k, komorka_liczby(g.odleglosc));
}

// Returns true only when a number was stored. Descriptions are stored too but give false, so false
// does not mean that the text was refused.
bool TtBoundaryDesc::zatwierdz(granica_opis& g, int col, int row, const std::string& tekst) {
  switch (col) {
    case 1: g.opis_lewy = tekst; return false;
    case 2: g.opis_prawy = tekst; return false;
    case 4: {
      const auto v = parse_real(tekst, sep());
      // The old distance stays when the text is no number or odleglosc_na_profilu turns the value
      // down.
      if (!v || !odleglosc_na_profilu(g, *v, row, "0")) return false;
      g.odleglosc = *v;
      return true;
    }
    case 5: {
      if (tekst.empty()) return false;
      // A pair "a/b" is no angle: the cell empties, the angle stays, the user is
      // told.
      if (tekst.find('/') != std::string::npos) {
        sag.set_cell(5, row, "");
        projekt_.messages().ask(niepoprawny_format(tekst), projekt_.tytul_programu, platform::Buttons::Ok,
                                platform::Icon::Error);
        return false;
      }
      // The angle is parsed from the same text that goes into the cell, not from what was typed,
      // so the record and the grid agree.
      const std::string zaokraglony = zaokr(tekst, ustawienia_.dokladnosc_ogolna, sep());
      sag.set_cell(5, row, zaokraglony);
      const auto v = parse_real(zaokraglony, sep());
      if (!v) return false;
      g.kat = *v;
      return true;
    }
    default: return false;
  }
}

std::string TtBoundaryDesc::pytanie_usuniecia(std::uint16_t tab, std::uint16_t wez) {
  const std::string wzor =
      read_lang_msg(projekt_, "msg_BoundaryDescDeleteQuestion", "Czy usunąć opis granicy działki: %s\"%s/%s\"?");
  // The index is not checked here, so the caller must pass an existing entry.
  const granica_opis& g = lista(tab)[wez];
  return wypelnij_komunikat(wzor, {"\r", g.opis_lewy, g.opis_prawy});
}

ZrodloPodpowiedzi TtBoundaryDesc::zrodlo(int col) const {
  if (col == CechyGranic::kolumna_wezla) return {ZrodloPodpowiedzi::wezly, -1, {}};
  return {};
}

void TtBoundaryDesc::kopiuj_pole(int col, const granica_opis& z, granica_opis& d) {
  switch (col) {
    case 1: d.opis_lewy = z.opis_lewy; break;
    case 2: d.opis_prawy = z.opis_prawy; break;
    case 3: d.wezel_id = z.wezel_id; break;
    case 4:
      // Both distance fields go together, so the target never mixes values of two records.
      d.odleglosc = z.odleglosc;
      d.odl_wezla = z.odl_wezla;
      break;
    default: break;
  }
}

std::optional<bool> TtBoundaryDesc::klawisz_wlasny(int key, bool shift, bool ctrl, bool alt) {
  // Where AltGr arrives as Ctrl+Alt, refusing Alt keeps a typed "ć" from being taken as copy. An
  // empty result means the key was not handled here.
  if (!ctrl || shift || alt) return std::nullopt;
  if (key == klawisz::C) {
    kopiuj_zaznaczone();
    return true;
  }
  if (key == klawisz::V) {
    wklej_do_komorki(sag.Col == 4);
    return true;
  }
  return std::nullopt;
}

// The angle column has no filter, so a "/" can be typed there and is reported by zatwierdz.
char32_t TtBoundaryDesc::sagKeyPress(char32_t key, std::string_view tekst) const {
  if (sag.Col == 4) return klawisz_liczby(key, tekst, sep());
  if (sag.Col == CechyGranic::kolumna_wezla) return klawisz_wezla(key, tekst);
  return key;
}

bool TtBoundaryDesc::sagCanEdit(int col, int) { return col != 0; }

WygladKomorkiListy TtBoundaryDesc::sagGetCellParams(int, int row) {
  WygladKomorkiListy w;
  const granica_opis* g = wpis_wiersza(row);
  w.kursywa = g != nullptr && g->automatyczna != 0;
  return w;
}

}  // namespace zen
