/*
 * Keeps the grid of protecting tubes of a profile and marks those that reach beyond it. On a
 * refresh wypelnij_wiersz works out the poza_profilem flag of a record and po_wierszu writes its
 * cells; sagGetCellParams and sagGetHintText then read the stored flag to highlight the distance
 * and explain why. zatwierdz moves the text of an edited cell into the record, after sagKeyPress
 * has filtered the typed keys.
 */
#include "annotations/ttoslonowe.h"

#include "configuration/options_context.h"
#include "model/number_forms.h"
#include "model/warnings.h"

#include <algorithm>
#include <cmath>

namespace zen {

namespace {

constexpr std::array<const char*, CechyOslonowych::kolumny> kTytuly = {"Lp.",  "Średnica", "Długość",   "Materiał",
                                                                       "Opis", "Węzeł",    "Odległość", "Typ"};
constexpr std::array<int, CechyOslonowych::kolumny> kSzerokosci = {30, 70, 70, 120, 200, 60, 80, 100};

}  // namespace

// The tube runs from p by dlugosc, which may be negative. On a profile from 0 to 100, p = 95 with
// length 10 spans 95 to 105 and is beyond; p = 5 with length -10 spans -5 to 5 and is beyond too.
// An end exactly on the first or last node is still inside.
bool poza_profilem(double p, double dlugosc, double pierwszy, double ostatni) {
  const double dol = std::min(p, p + dlugosc);
  const double gora = dol + std::fabs(dlugosc);
  // Written so that a NaN on either side counts as beyond.
  return !(dol >= pierwszy) || !(gora <= ostatni);
}

Ttoslonowe::Ttoslonowe(OptionsContext& program)
    : EdytorListy<CechyOslonowych>("Ttoslonowe", "Edytor rur osłonowych", program, program.ustawienia_edytorow),
      program_(program) {
  przesuwanie_bez_czyszczenia = true;
  przygotuj_okno(
      kTytuly, kSzerokosci,
      {{"tb_ProtectingTubesAdd", "Dodaj rurę osłonową"}, {"tb_ProtectingTubesDelete", "Usuń rurę osłonową"}});
}

void Ttoslonowe::FormShow() { przyjmij_czcionke(); }

void Ttoslonowe::odswiez_oslonowe(std::uint16_t tab, bool czysc_puste_) {
  czysc_puste = czysc_puste_;
  odswiez(tab);
  // Goes back to true, not to the former value, so a call with false holds for this one refresh
  // only.
  czysc_puste = true;
}

void Ttoslonowe::wypelnij_wiersz(oslonowa& r, std::uint16_t, std::uint16_t, std::uint16_t tab, std::uint16_t,
                                 const std::string&) {
  // Judged on the chainage copy just renewed, so a moved node shows at once.
  const auto& wz = projekt_.odcinki[tab].wezly;
  // The tube starts at its node's chainage plus its own distance: 40 + 5 with length 10 covers 45
  // to 55. Both front and back need a profile with at least one node.
  r.poza_profilem = poza_profilem(r.odl_wezla + r.odleglosc, r.dlugosc, wz.front().odl, wz.back().odl) ? 1 : 0;
}

void Ttoslonowe::po_wierszu(oslonowa& r, int k) {
  sag.set_cell(0, k, std::to_string(k - 1));
  sag.set_cell(1, k, komorka_liczby(r.srednica));
  sag.set_cell(2, k, komorka_liczby(r.dlugosc));
  sag.set_cell(3, k, r.material);
  sag.set_cell(4, k, r.opis);
  sag.set_cell(6, k, komorka_liczby(r.odleglosc));
  sag.set_cell(7, k, r.typ);
}

bool Ttoslonowe::zatwierdz(oslonowa& r, int col, int, const std::string& tekst) {
  switch (col) {
    case 1:
    case 2:
    case 6: {
      const auto v = parse_real(tekst, sep());
      if (!v) return false;
      (col == 1 ? r.srednica : col == 2 ? r.dlugosc : r.odleglosc) = *v;
      return true;
    }
    case 3: r.material = tekst; return false;
    case 4: r.opis = tekst; return false;
    case 7: r.typ = tekst; return false;
    default: return false;
  }
}

std::string Ttoslonowe::pytanie_usuniecia(std::uint16_t tab, std::uint16_t wez) {
  const std::string wzor =
      read_lang_msg(projekt_, "msg_ProtectingTubeDeleteQuestion", "Czy napewno usunąć rurę osłonową: %s\"%s\"?");
  return wypelnij_komunikat(wzor, {"\r", uzupelnij_opis(lista(tab)[wez].opis, wez, tab)});
}

ZrodloPodpowiedzi Ttoslonowe::zrodlo(int col) const {
  switch (col) {
    // The number names a data list, not a column: column 3 draws on list 0, while for 4 and 7 the
    // two happen to match.
    case 3: return {ZrodloPodpowiedzi::lista_danych, 0, {}};
    case 4: return {ZrodloPodpowiedzi::lista_danych, 4, {}};
    case 5: return {ZrodloPodpowiedzi::wezly, -1, {}};
    case 7: return {ZrodloPodpowiedzi::lista_danych, 7, {}};
    default: return {};
  }
}

void Ttoslonowe::kopiuj_pole(int col, const oslonowa& z, oslonowa& d) {
  switch (col) {
    case 1: d.srednica = z.srednica; break;
    case 2: d.dlugosc = z.dlugosc; break;
    case 3: d.material = z.material; break;
    case 4: d.opis = z.opis; break;
    case 5: d.wezel_id = z.wezel_id; break;
    case 6:
      // The tube's start is odl_wezla + odleglosc, so both parts are copied and the sum stays that
      // of the source.
      d.odleglosc = z.odleglosc;
      d.odl_wezla = z.odl_wezla;
      break;
    case 7: d.typ = z.typ; break;
    default: break;
  }
}

std::optional<bool> Ttoslonowe::klawisz_wlasny(int key, bool shift, bool ctrl, bool alt) {
  // The selection is copied while a cell is edited too; there is no paste.
  if (ctrl && !shift && !alt && key == klawisz::C) {
    kopiuj_zaznaczone();
    return true;
  }
  return std::nullopt;
}

char32_t Ttoslonowe::sagKeyPress(char32_t key, std::string_view tekst) const {
  if (CechyOslonowych::liczbowa(sag.Col)) return klawisz_liczby(key, tekst, sep());
  if (sag.Col == CechyOslonowych::kolumna_wezla) return klawisz_wezla(key, tekst);
  return key;
}

bool Ttoslonowe::sagCanEdit(int col, int) { return col != 0; }

WygladKomorkiListy Ttoslonowe::sagGetCellParams(int col, int row) {
  WygladKomorkiListy w;
  const oslonowa* r = wpis_wiersza(row);
  // A row without an entry gives a null pointer and is painted plainly. The hint below tests the
  // same column and flag, so a change to this condition is needed there too.
  w.czerwony_pogrubiony = col == 6 && r != nullptr && r->poza_profilem != 0;
  return w;
}

std::string Ttoslonowe::sagGetHintText(int col, int row) {
  const oslonowa* r = wpis_wiersza(row);
  if (col != 6 || r == nullptr || r->poza_profilem == 0) return {};
  return read_lang_msg(projekt_, "msg_ProtectingTubeOutsideProfile", "Rura osłonowa wychodzi poza profil");
}

}  // namespace zen
