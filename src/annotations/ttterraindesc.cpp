/*
 * Edits the terrain descriptions of a profile in a grid and keeps the profile's default hatching
 * in a list beside it. EdytorListy drives the rows: a committed cell goes through zatwierdz, a
 * picked suggestion through wybor_podpowiedzi, and the overrides write the record back into the
 * cells. Hatching exists in two forms, the shown choice and the stored keyword, which share the
 * index 0 or 1, so cb_TerrainHatchingAs_Items and kKreskowania must keep the same order.
 */
#include "annotations/ttterraindesc.h"

#include "annotations/description_placeholders.h"
#include "configuration/options_context.h"
#include "model/number_forms.h"
#include "model/warnings.h"

namespace zen {

namespace {

// Sized by the column count: an extra title does not compile, but a missing one would leave a null
// pointer at the end.
constexpr std::array<const char*, CechyOpisowTerenu::kolumny> kTytuly = {"Lp.",   "Opis",      "Skrót",      "Długość",
                                                                         "Węzeł", "Odległość", "Kreskowanie"};
constexpr std::array<int, CechyOpisowTerenu::kolumny> kSzerokosci = {30, 220, 70, 70, 60, 80, 110};

}  // namespace

TtTerrainDesc::TtTerrainDesc(OptionsContext& program)
    : EdytorListy<CechyOpisowTerenu>("TtTerrainDesc", "Opisy terenu", program, program.ustawienia_edytorow),
      program_(program) {
  przygotuj_okno(kTytuly, kSzerokosci,
                 {{"tb_TerrainDescAdd", "Dodaj opis terenu"}, {"tb_TerrainDescDelete", "Usuń opis terenu"}});
  add_component(komponent("l_TerrainHatchingAs", platform::ComponentKind::Label,
                          "Kreskowanie terenu poza powyżej zdefiniowanymi opisami oraz "
                          "innymi wykluczeniami (np. studzienkami):"));
  platform::Component lista = komponent("cb_TerrainHatchingAs", platform::ComponentKind::List, "");
  lista.items = cb_TerrainHatchingAs_Items;
  add_component(std::move(lista));
}

// A stored value other than 1 shows as choice 0. Without a current profile the former choice
// stays.
void TtTerrainDesc::FormShow() {
  przyjmij_czcionke();
  if (projekt_.biezacy_odcinek < projekt_.odcinki.size())
    cb_TerrainHatchingAs_ItemIndex = projekt_.odcinki[projekt_.biezacy_odcinek].domysl_typ_kresk == 1 ? 1 : 0;
}

void TtTerrainDesc::cb_TerrainHatchingAsChange(int item) {
  cb_TerrainHatchingAs_ItemIndex = item == 1 ? 1 : 0;
  if (projekt_.biezacy_odcinek < projekt_.odcinki.size())
    projekt_.odcinki[projekt_.biezacy_odcinek].domysl_typ_kresk =
        static_cast<std::uint8_t>(cb_TerrainHatchingAs_ItemIndex);
}

std::string TtTerrainDesc::uzupelnij_opis(std::string_view opis, std::uint16_t nr, std::uint16_t nr_tab) const {
  return uzupelnij_opis_terenu(program_, opis, nr, nr_tab);
}

void TtTerrainDesc::wypelnij_przed_wezlem(teren_opis& t, int k) {
  // The hatching shows only for a placed entry.
  sag.set_cell(6, k, t.wezel_id == 0 ? "" : cb_TerrainHatchingAs_Items[t.kreskowanie == kKreskowania[1] ? 1 : 0]);
}

void TtTerrainDesc::po_wierszu(teren_opis& t, int k) {
  // Row 2 holds the first entry, so it shows number 1.
  sag.set_cell(0, k, std::to_string(k - 1));
  sag.set_cell(1, k, t.opis);
  sag.set_cell(2, k, t.skrot);
  sag.set_cell(3, k, komorka_liczby(t.dlugosc));
  sag.set_cell(5, k, komorka_liczby(t.odleglosc));
}

bool TtTerrainDesc::zatwierdz(teren_opis& t, int col, int row, const std::string& tekst) {
  switch (col) {
    case 1: t.opis = tekst; return false;
    case 2: t.skrot = tekst; return false;
    case 3:
      // A length that does not parse is dropped and the old one stays.
      if (const auto v = parse_real(tekst, sep())) t.dlugosc = *v;
      return false;
    case 5: {
      const auto v = parse_real(tekst, sep());
      // The order matters: *v may be read only once v is known to hold a number. A distance
      // refused by odleglosc_na_profilu leaves the record unchanged.
      if (!v || !odleglosc_na_profilu(t, *v, row, format_fixed(0, 2, sep()))) return false;
      t.odleglosc = *v;
      return true;
    }
    default: return false;
  }
}

std::string TtTerrainDesc::pytanie_usuniecia(std::uint16_t tab, std::uint16_t wez) {
  const std::string wzor = read_lang_msg(projekt_, "msg_TerrainDescDeleteQuestion", "Czy usunąć opis: %s\"%s\"?");
  // `wez` is the index of the entry in the list; the question shows its text with the placeholders
  // filled, as uzupelnij_opis gives it.
  return wypelnij_komunikat(wzor, {"\r", uzupelnij_opis(lista(tab)[wez].opis, wez, tab)});
}

ZrodloPodpowiedzi TtTerrainDesc::zrodlo(int col) const {
  switch (col) {
    // 9 is the position of "Opis terenu [opisy terenu]" in data_list_names(), so that list cannot
    // be reordered alone.
    case 1: return {ZrodloPodpowiedzi::lista_danych, 9, {}};
    case 4: return {ZrodloPodpowiedzi::wezly, -1, {}};
    case 6: return {ZrodloPodpowiedzi::wlasne, -1, cb_TerrainHatchingAs_Items};
    default: return {};
  }
}

void TtTerrainDesc::kopiuj_pole(int col, const teren_opis& z, teren_opis& d) {
  switch (col) {
    case 1: d.opis = z.opis; break;
    case 2: d.skrot = z.skrot; break;
    case 3: d.dlugosc = z.dlugosc; break;
    case 4: d.wezel_id = z.wezel_id; break;
    // The node's chainage is copied together with the distance measured from it.
    case 5:
      d.odleglosc = z.odleglosc;
      d.odl_wezla = z.odl_wezla;
      break;
    case 6: d.kreskowanie = z.kreskowanie; break;
    default: break;
  }
}

// Returns true when the choice has been dealt with here, and false to leave the text to the
// caller, as for a description without "|".
bool TtTerrainDesc::wybor_podpowiedzi(int col, int row, const std::string& tekst) {
  if (col == 1) {
    // "description|abbreviation" fills both cells; a second "|" stays in the
    // abbreviation.
    const std::size_t bar = tekst.find('|');
    if (bar == std::string::npos) return false;
    // "Droga|dr" puts "dr" in column 2 and "Droga" in column 1, each followed by its own
    // sagAfterEdit.
    sag.set_cell(2, row, tekst.substr(bar + 1));
    sagAfterEdit(2, row);
    sag.set_cell(1, row, tekst.substr(0, bar));
    sagAfterEdit(1, row);
    return true;
  }
  if (col == 6) {
    const int i = indeks_wiersza(row);
    // A row without an entry uses up the choice and stores nothing.
    if (i < 0) return true;
    // The keyword is stored, not the shown text: "grunt rodzimy" becomes "grunt", other text
    // becomes "brak".
    lista()[static_cast<std::size_t>(i)].kreskowanie = kKreskowania[tekst == cb_TerrainHatchingAs_Items[1] ? 1 : 0];
    odswiez_1(static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(row), projekt_.biezacy_odcinek);
    return true;
  }
  return false;
}

std::optional<bool> TtTerrainDesc::klawisz_wlasny(int key, bool shift, bool ctrl, bool alt) {
  if (!ctrl || shift || alt) return std::nullopt;
  // Both work while a cell is edited too.
  if (key == klawisz::C) {
    kopiuj_zaznaczone();
    return true;
  }
  if (key == klawisz::V) {
    wklej_do_komorki(CechyOpisowTerenu::liczbowa(sag.Col));
    return true;
  }
  return std::nullopt;
}

char32_t TtTerrainDesc::sagKeyPress(char32_t key, std::string_view tekst) const {
  // Length and distance take number keys, the node column has its own filter, and other columns
  // pass the key unchanged.
  if (CechyOpisowTerenu::liczbowa(sag.Col)) return klawisz_liczby(key, tekst, sep());
  if (sag.Col == CechyOpisowTerenu::kolumna_wezla) return klawisz_wezla(key, tekst);
  return key;
}

bool TtTerrainDesc::sagCanEdit(int col, int) { return col != 0; }

}  // namespace zen
