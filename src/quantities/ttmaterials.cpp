/*
 * Lists either the catalogue or the summaries of the estimates as rows that hold no data, just a
 * kind and a place in the underlying list. FormShow rebuilds the summaries, filters, fills the
 * rows and sorts them; Cells, the colours, the menu state and the editing actions then reach the
 * entry through wpis. A stored place is good only until its list changes, so adding, deleting or
 * loading entries has to be followed by FormShow or RefreshList. Changes to the catalogue set a
 * shared flag, and closing, loading or starting a new catalogue asks about saving first. Prices
 * copied into the estimates take effect in the totals through przelicz_kosztorysy.
 */
#include "quantities/ttmaterials.h"

#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "model/encoding.h"
#include "model/number_forms.h"
#include "model/unit_codes.h"
#include "model/language_format.h"
#include "model/warnings.h"
#include "platform/clipboard.h"
#include "platform/file_dialogs.h"
#include "platform/keys.h"
#include "platform/string_grid.h"
#include "quantities/import_cennika.h"
#include "quantities/katalog_rms.h"
#include "quantities/teksty_bledow.h"
#include "quantities/ttkosztorys.h"
#include "quantities/ttmaterialprop.h"
#include "model/write_failure_text.h"

#include <algorithm>
#include <filesystem>

namespace zen {

namespace {

using platform::ComponentKind;

// The lowest byte is red and the highest blue, the reverse of the usual web notation: 0x0000FF is
// red, 0xFF0000 blue.
constexpr kolor_ekranu kCzarny = 0x000000;
constexpr kolor_ekranu kCzerwony = 0x0000FF;
constexpr kolor_ekranu kNiebieski = 0xFF0000;

// Plain ASCII digits only. FormShow uses it to decide whether the automatic search mode means an
// index or a name.
bool cyfra(char c) { return c >= '0' && c <= '9'; }

// A name's sort key: letter case ignored, and each Polish letter right after
// its plain letter ("ł" between "l" and "m"), as a Polish reader orders them.
std::u32string klucz_nazwy(std::string_view nazwa) {
  // Multiplying a code by 4 leaves three free places after each letter. "l" is 108 and becomes
  // 432, "ł" takes 433 and "m" is 436; "ź" and "ż" take 489 and 490, after "z" at 488. The result
  // is good for comparing only, as it is no longer readable text. The largest Unicode code times 4
  // still fits in 32 bits.
  std::u32string k = to_u32(to_lower(nazwa));
  for (char32_t& c : k) {
    switch (c) {
      case U'ą': c = U'a' * 4 + 1; break;
      case U'ć': c = U'c' * 4 + 1; break;
      case U'ę': c = U'e' * 4 + 1; break;
      case U'ł': c = U'l' * 4 + 1; break;
      case U'ń': c = U'n' * 4 + 1; break;
      case U'ó': c = U'o' * 4 + 1; break;
      case U'ś': c = U's' * 4 + 1; break;
      case U'ź': c = U'z' * 4 + 1; break;
      case U'ż': c = U'z' * 4 + 2; break;
      default: c *= 4;
    }
  }
  return k;
}

}  // namespace

// Registers the window's controls with their default texts. The component names are keys, which
// text() and component() look up later, so renaming one here means renaming it there too.
TtMaterials::TtMaterials(OptionsContext& program) : Form("TtMaterials", "Materiały"), program_(program) {
  Name = "tMaterials";
  add_items("tc_CatCal", ComponentKind::TabControl, {"Katalog", "Kosztorys"});
  add_components({
      {"gb_Filters", ComponentKind::Caption, "Filtry"},
      {"l_search", ComponentKind::Label, "Szukaj: "},
      {"gb_Show", ComponentKind::Caption, "Pokaż..."},
      {"cb_r", ComponentKind::Caption, "Robocizna"},
      {"cb_m", ComponentKind::Caption, "Materiały"},
      {"cb_s", ComponentKind::Caption, "Sprzęt"},
      {"cb_OnlyUsed", ComponentKind::Caption, "Tylko użyte"},
      {"cb_OnlyWithZeroPrice", ComponentKind::Caption, "Z ceną 0,00"},
      {"l_SortBy", ComponentKind::Label, "Sortuj wg: "},
      {"mi_Catalog", ComponentKind::Caption, "Katalog"},
      {"a_CatalogNew", ComponentKind::Action, "New", "New catalog"},
      {"a_CatalogLoad", ComponentKind::Action, "Load", "Load catalog from file"},
      {"a_CatalogAdd", ComponentKind::Action, "Add", "Add materials from other catalog file"},
      {"a_CatalogSave", ComponentKind::Action, "Save", "Save catalog to file"},
      {"a_CatalogSaveAs", ComponentKind::Action, "Save As..."},
      {"mi_CatImport", ComponentKind::Caption, "Importuj"},
      {"mi_CatImportS", ComponentKind::Caption, "S"},
      {"mi_CatImportM", ComponentKind::Caption, "M"},
      {"a_CatalogClose", ComponentKind::Action, "Close", "Close a catalog window"},
      {"mi_Material", ComponentKind::Caption, "Materiał"},
      {"a_MaterialAdd", ComponentKind::Action, "Insert", "Insert new material"},
      {"a_MaterialEdit", ComponentKind::Action, "Edytuj"},
      {"a_MaterialDelete", ComponentKind::Action, "Delete", "Delete Material(s)"},
      {"a_PricesCopyCat2Calc", ComponentKind::Action, "Wczytaj ceny z Katalogu",
       "Wczytaj ceny pozycji z Katalogu do Kosztorysu"},
      {"a_PriceCopyCat2Calc", ComponentKind::Action, "Kopiuj cenę do Kosztorysu",
       "Kopiuj cenę materiału z Katalogu do Kosztorysu"},
      {"a_PriceCopyCalc2Cat", ComponentKind::Action, "Kopiuj cenę do Katalogu",
       "Kopiuj cenę materiału z Kosztorysu do Katalogu"},
      {"mi_Calc", ComponentKind::Caption, "Kosztorys"},
      {"a_CreateCatalogFromCalcBase", ComponentKind::Action, "Utwórz nowy katalog z bazy kosztorysu"},
      {"b_Cancel", ComponentKind::Caption, "Anuluj"},
      {"b_OK", ComponentKind::Caption, "&OK"},
  });
  // The order of the choices is their meaning: FormShow reads rg_SearchIn as 0 automatic, 1 index,
  // 2 name, and rg_SearchWide as 0 at the start, 1 anywhere.
  add_items("rg_SearchIn", ComponentKind::RadioGroup, {"Auto", "Indeks", "Nazwa"});
  component("rg_SearchIn")->caption = "Szukaj w...";
  add_items("rg_SearchWide", ComponentKind::RadioGroup, {"na początku", "wszędzie"});
  component("rg_SearchWide")->caption = "Szukaj...";
  // These four choices stand in the same order as the first four values of Kolumna, because
  // FormShow passes cb_SortBy straight to sortuj as a column number.
  add_items("cb_SortBy", ComponentKind::List, {"Typ", "Indeks", "Nazwa", "Jednostka"});
  // The grid's column titles.
  add_items("sag_mats", ComponentKind::List, {"Typ", "Indeks", "Nazwa", "Jednostka", "Cena", "Ilość", "idx"});
}

// Without an options window the default separator serves, so numbers can be formatted before the
// settings exist.
char TtMaterials::separator() const {
  return program_.okno_opcji ? program_.okno_opcji->separator : default_separator;
}

// Reads a message in the current language, with the given default text, and puts a CR LF line
// break in its placeholder.
std::string TtMaterials::tekst(std::string_view klucz, std::string_view domyslny) const {
  return wypelnij_komunikat(read_lang_msg(program_, klucz, domyslny), {"\r\n"});
}

// A changed catalogue kept in "ceny.rms" gives "Katalog [ceny.rms]*". A catalogue that has no file
// yet gives empty brackets.
std::string TtMaterials::tab_katalogu() const {
  const std::string& plik = program_.koszty.plik_katalogu_rms;
  std::string t = text("mi_Catalog") + " [" + std::filesystem::path(plik).filename().string() + "]";
  if (program_.koszty.katalog_zmieniony) t += "*";
  return t;
}

void TtMaterials::zmieniono_katalog() { program_.koszty.katalog_zmieniony = true; }

// The current tab decides which list a row's place refers to, so after a tab change the rows mean
// nothing until FormShow has refilled them. The pointer leads into a vector and must not be kept
// across a call that adds, removes or rebuilds entries. Callers rely on nullptr for a row of -1,
// as in an empty grid.
const koszt_material* TtMaterials::wpis(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= wiersze.size()) return nullptr;
  const Wiersz& w = wiersze[static_cast<std::size_t>(row)];
  const kosztorysy& k = program_.kosztorysy_projektu;
  const std::vector<koszt_material>* lista = tc_CatCal_TabIndex == 0 ? &k.katalog_rms : zestawienie_rodzaju(k, w.rodzaj);
  if (lista == nullptr || w.idx >= lista->size()) return nullptr;
  return &(*lista)[w.idx];
}

std::string TtMaterials::Cells(int col, int row) const {
  const koszt_material* e = wpis(row);
  if (e == nullptr) return {};
  const char sep = separator();
  switch (col) {
    case kTyp: {
      // The kind is a single UTF-16 character, so it has to be converted before it can be shown.
      std::string t;
      append_utf8(t, e->rodzaj);
      return t;
    }
    case kIndeks: return std::to_string(e->main.kod);
    case kNazwa: return e->main.nazwa;
    case kJednostka: return koszt_jedn2txt(e->main.jedn);
    case kCena: {
      // Prices are kept in hundredths: two decimals show them whole.
      const auto zl = [sep](double v) { return format_fixed(v, 2, sep); };
      if (tc_CatCal_TabIndex == 0) return zl(e->cena / 100.0);
      // The correction factor depends on the kind and applies to the summaries alone; the
      // catalogue tab shows the stored price.
      const double kor = korekta_ceny(program_.kosztorysy_projektu, e->rodzaj);
      // Two differing prices are shown as a pair. With cena_kat 1000, cena 1250 and a factor of
      // 1.1 the cell reads "11,00-13,75" when the separator is a comma.
      if (e->cena != e->cena_kat) return zl(e->cena_kat / 100.0 * kor) + "-" + zl(e->cena / 100.0 * kor);
      return zl(e->cena / 100.0 * kor);
    }
    case kIlosc: return format_fixed(e->main.ilosc, 4, sep);
    // The place in the underlying list, not the row number; the two differ as soon as the grid is
    // filtered or sorted.
    case kIdx: return std::to_string(wiersze[static_cast<std::size_t>(row)].idx);
    default: return {};
  }
}

TtMaterials::WygladKomorki TtMaterials::sag_matsGetCellParams(int col, int row) const {
  WygladKomorki w;
  const koszt_material* e = wpis(row);
  if (e == nullptr) return w;
  // Bold applies to the whole row, so it is set before the other columns leave; the colour below
  // concerns the price alone.
  w.pogrubienie = e->main.ilosc > 0;
  if (col != kCena) return w;
  // A zero price is red on both tabs. On the summaries either of the two prices being zero is
  // enough, and this is tested before the blue of differing prices.
  if (tc_CatCal_TabIndex == 0) w.kolor = e->cena == 0 ? kCzerwony : kCzarny;
  else if (e->cena == 0 || e->cena_kat == 0) w.kolor = kCzerwony;
  else w.kolor = e->cena != e->cena_kat ? kNiebieski : kCzarny;
  return w;
}

// FormShow ends its filling here too, so any caller that wants another current row has to set it
// afterwards, as RefreshList does.
void TtMaterials::sortuj(int kolumna) {
  sortuj_wiersze(kolumna);
  // The rows now hold other entries: row 1 alone is current and selected, so
  // that no highlight stays on a row number whose entry has changed.
  Row = wiersze.empty() ? -1 : 0;
  Sel_Top = Sel_Bottom = Row;
}

// Sorts a list of row numbers by keys taken from the entries, then rebuilds the rows in that
// order. The sort is stable: rows with equal keys keep the order they had, so sorting by name and
// then by kind leaves the names in order within each kind.
void TtMaterials::sortuj_wiersze(int kolumna) {
  std::vector<const koszt_material*> e(wiersze.size());
  for (std::size_t i = 0; i < wiersze.size(); ++i) e[i] = wpis(static_cast<int>(i));
  std::vector<std::size_t> p(wiersze.size());
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = i;
  // Works out the key once per row instead of at each comparison, which matters for names and
  // units, whose keys are built as new strings. The sort moves only the numbers in `p`; `klucze`
  // and `e` stay in the old order and are indexed through them.
  const auto po = [&](auto klucz) {
    using K = decltype(klucz(*e[0]));
    std::vector<K> klucze;
    klucze.reserve(e.size());
    for (const koszt_material* m : e) klucze.push_back(klucz(*m));
    std::stable_sort(p.begin(), p.end(), [&](std::size_t a, std::size_t b) { return klucze[a] < klucze[b]; });
  };
  // The key functions dereference their entry, so one row without an entry leaves the whole grid
  // in its old order.
  if (std::find(e.begin(), e.end(), nullptr) != e.end()) return;
  if (e.empty()) return;
  const kosztorysy& k = program_.kosztorysy_projektu;
  switch (kolumna) {
    case kTyp: po([](const koszt_material& m) { return m.rodzaj; }); break;
    case kIndeks: po([](const koszt_material& m) { return m.main.kod; }); break;
    case kNazwa: po([](const koszt_material& m) { return klucz_nazwy(m.main.nazwa); }); break;
    case kJednostka: po([](const koszt_material& m) { return koszt_jedn2txt(m.main.jedn); }); break;
    case kCena:
      // The summaries are sorted by the first price Cells shows, with the correction factor
      // included, so that kinds with different factors line up as displayed.
      po([&](const koszt_material& m) {
        return tc_CatCal_TabIndex == 0 ? static_cast<double>(m.cena) : m.cena_kat * korekta_ceny(k, m.rodzaj);
      });
      break;
    case kIlosc: po([](const koszt_material& m) { return m.main.ilosc; }); break;
    // The place is held by the row and not by the entry, so the shared helper, which sees entries
    // only, cannot supply this key.
    case kIdx: {
      std::vector<std::size_t> idx;
      for (const Wiersz& w : wiersze) idx.push_back(w.idx);
      std::stable_sort(p.begin(), p.end(), [&](std::size_t a, std::size_t b) { return idx[a] < idx[b]; });
      break;
    }
    default: return;
  }
  // `p` tells which old row comes next: rows A, B, C with p = {2, 0, 1} become C, A, B.
  std::vector<Wiersz> posortowane;
  posortowane.reserve(p.size());
  for (const std::size_t i : p) posortowane.push_back(wiersze[i]);
  wiersze = std::move(posortowane);
}

std::string TtMaterials::tekst_zaznaczenia() const {
  if (GridIsEmpty || wiersze.empty()) return {};
  const int ostatni = static_cast<int>(wiersze.size()) - 1;
  // The selection may have been made upwards, so its ends are put in order first.
  int od = std::min(Sel_Top, Sel_Bottom), do_ = std::max(Sel_Top, Sel_Bottom);
  // One end at -1 means no selection, and the current row is taken instead.
  if (od < 0) od = do_ = Row;
  // The rows may have become fewer since the selection was made. With 4 rows left, a selection
  // from 5 to 2 becomes rows 2 and 3.
  od = std::clamp(od, 0, ostatni);
  do_ = std::clamp(do_, od, ostatni);
  // The columns the user sees: the quantity only on the summaries, never "idx".
  const int kolumny = kolumna_ilosci_widoczna() ? kIlosc + 1 : kIlosc;
  TStringGrid komorki(kolumny, do_ - od + 1, 0, 0);
  for (int r = od; r <= do_; ++r)
    for (int c = 0; c < kolumny; ++c) komorki.set_Cells(c, r - od, Cells(c, r));
  // The rectangle includes its last column and row, hence the minus one on the columns; the
  // temporary grid starts at row 0 whatever the first selected row was.
  return tekst_komorek(komorki, TGridRect{0, 0, kolumny - 1, do_ - od});
}

// An empty result leaves the clipboard with what it held before.
void TtMaterials::kopiuj_zaznaczenie() const {
  platform::Clipboard* schowek = program_.platform.clipboard;
  const std::string tekst = tekst_zaznaczenia();
  if (schowek != nullptr && !tekst.empty()) schowek->set_text(tekst);
}

void TtMaterials::FormShow() {
  kosztorysy& k = program_.kosztorysy_projektu;
  // The summaries are rebuilt before anything is listed, because the rows are about to store
  // places in them.
  koszt_zestawienie_rms(k, program_.koszty);
  const bool szukaj = !e_search.empty();
  // In the automatic mode the first character decides: "12" searches the indexes, "rura" the
  // names. Name mode searches names even for digits.
  const bool po_indeksie = rg_SearchIn == 1 || (rg_SearchIn == 0 && szukaj && cyfra(e_search[0]));
  // Letters of every alphabet match in either case on both tabs.
  const std::string szukane = to_lower(e_search);
  const auto pasuje = [&](const koszt_material& e, bool wszedzie) {
    if (!szukaj) return true;
    // An index is matched as text. "12" at the start finds 12 and 120; anywhere, it also finds
    // 312.
    const std::string w = po_indeksie ? std::to_string(e.main.kod) : to_lower(e.main.nazwa);
    return wszedzie ? w.find(szukane) != std::string::npos : w.compare(0, szukane.size(), szukane) == 0;
  };
  const auto przepusc = [&](const koszt_material& e) {
    // Both conditions must hold when both boxes are ticked: entries that are used and still have
    // no price.
    return (!cb_OnlyWithZeroPrice || e.cena == 0) && (!cb_OnlyUsed || e.main.ilosc > 0);
  };
  wiersze.clear();
  if (tc_CatCal_TabIndex == 1) {
    // The summaries are three separate lists, joined here as labour, materials, equipment. A row
    // needs its kind as well as its place, since place 0 exists in more than one of them.
    for (const auto& [rodzaj, pokaz] : {std::pair{u'r', cb_r}, std::pair{u'm', cb_m}, std::pair{u's', cb_s}}) {
      if (!pokaz) continue;
      const std::vector<koszt_material>& lista = *zestawienie_rodzaju(k, rodzaj);
      for (std::size_t i = 0; i < lista.size(); ++i)
        if (przepusc(lista[i]) && pasuje(lista[i], true)) wiersze.push_back({rodzaj, i});
    }
  } else {
    // The place stored is the one in the full catalogue, not among the entries that passed the
    // filters. Unlike the summaries, this tab obeys the choice between the start and anywhere.
    for (std::size_t i = 0; i < k.katalog_rms.size(); ++i) {
      const koszt_material& e = k.katalog_rms[i];
      const bool rodzaj = (e.rodzaj == u'r' && cb_r) || (e.rodzaj == u'm' && cb_m) || (e.rodzaj == u's' && cb_s);
      if (rodzaj && przepusc(e) && pasuje(e, rg_SearchWide == 1)) wiersze.push_back({e.rodzaj, i});
    }
  }
  l_Found = formatuj_jezyk(read_lang_msg(program_, "msg_CatalogFound", "Znaleziono: %d"), {wiersze.size()});
  l_SumAll_Visible = tc_CatCal_TabIndex == 1;
  l_SumAll = etykieta_sumy(k, program_.komunikaty_jezyka, separator());
  // Sorting reads the entries through wpis, so it can run only once the rows are complete. It also
  // makes the first row current, or none when the list is empty.
  sortuj(cb_SortBy);
  GridIsEmpty = wiersze.empty();
  Refresh();
}

void TtMaterials::RefreshList(bool ConstCursor) {
  // Remembered before the refill, which puts the current row back to the first.
  const int byl = Row;
  FormShow();
  if (GridIsEmpty) return;
  const int ostatni = static_cast<int>(wiersze.size()) - 1;
  // The row number is kept, not the entry: after a deletion the cursor rests on whatever moved up.
  // A row of 7 in a grid that now ends at 5 falls back to 5, and without `ConstCursor` the last
  // row is taken.
  Row = ConstCursor && byl >= 0 && byl <= ostatni ? byl : ostatni;
  Sel_Top = Sel_Bottom = Row;
  Refresh();
}

namespace {
// Names the setting that pokazanie reads and rg_SearchWideClick writes; both must use the same
// key.
constexpr ControlKey kTrybSzukania{"TtMaterials", "rg_SearchWide"};
}  // namespace

void TtMaterials::pokazanie() {
  // Any stored value other than 0 counts as a search anywhere, so rg_SearchWide is 0 or 1
  // afterwards.
  if (program_.okno_opcji != nullptr) rg_SearchWide = program_.okno_opcji->kontrolki.item_index(kTrybSzukania) == 0 ? 0 : 1;
  FormShow();
}

void TtMaterials::rg_SearchWideClick() {
  if (program_.okno_opcji != nullptr) program_.okno_opcji->kontrolki.set_item_index(kTrybSzukania, rg_SearchWide);
  if (!e_search.empty()) FormShow();
}

// Moves the current row without touching the selection; the arrow keys in e_searchKeyDown set that
// themselves. A row outside the grid is ignored.
void TtMaterials::sag_matsSelectCell(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= wiersze.size()) return;
  Row = row;
  Caption = std::to_string(wiersze[static_cast<std::size_t>(row)].idx);
}

// Lets the user move through the grid without leaving the search box. Keys it does not use return
// false, so that typing still reaches the box.
bool TtMaterials::e_searchKeyDown(int key, bool ctrl) {
  const int ostatni = static_cast<int>(wiersze.size()) - 1;
  if (ctrl && key == 'A') {
    if (GridIsEmpty) return true;
    // Selects all rows, while the current row stays where it was.
    Sel_Top = 0;
    Sel_Bottom = ostatni;
  } else if (ctrl && key == klawisz::Tab) {
    // One minus the index switches between tabs 0 and 1. The refill must follow, as the old rows
    // refer to the other list.
    tc_CatCal_TabIndex = 1 - tc_CatCal_TabIndex;
    FormShow();
    return true;
  } else if (key == klawisz::Up && !GridIsEmpty) {
    // Up on the first row stays there, as Down does on the last. The selection then shrinks to the
    // current row.
    sag_matsSelectCell(std::max(0, Row - 1));
    Sel_Top = Sel_Bottom = Row;
  } else if (key == klawisz::Down && !GridIsEmpty) {
    sag_matsSelectCell(std::min(ostatni, Row + 1));
    Sel_Top = Sel_Bottom = Row;
  } else if (key == klawisz::Enter) {
    return sag_matsKeyDown(key, ctrl);
  } else {
    return false;
  }
  Refresh();
  return true;
}

bool TtMaterials::sag_matsKeyDown(int key, bool ctrl) {
  if (key != klawisz::Enter) return false;
  a_MaterialEditExecute(ctrl);
  return true;
}

// A catalogue price of 0 is returned as found; `old_price` comes back only when no entry has the
// index.
std::uint32_t TtMaterials::Znajdz_cene_w_Katalogu(std::int32_t idx, std::uint32_t old_price) const {
  for (const koszt_material& e : program_.kosztorysy_projektu.katalog_rms)
    if (e.main.kod == idx) return e.cena;
  return old_price;
}

// Writes the price of catalogue entry `b` into the items with the same index in all the estimates.
// It does not recompute; callers run przelicz_kosztorysy once after all their copying.
void TtMaterials::Kopiuj_cene_z_Katalogu(std::size_t b) {
  kosztorysy& k = program_.kosztorysy_projektu;
  // A zero in the catalogue counts as no price and must not overwrite the prices in the estimates.
  if (b >= k.katalog_rms.size() || k.katalog_rms[b].cena == 0) return;
  const koszt_material& z = k.katalog_rms[b];
  for (kosztorys& kosz : k.lista_kosztorysow)
    for (koszt_element& el : kosz.elementy)
      for (koszt_pozycja& poz : el.pozycje)
        for (koszt_material& m : poz.materialy) {
          if (m.main.kod != z.main.kod) continue;
          // The copy from before lets one comparison catch both a changed price and a filled-in
          // name. An item that already agrees does not mark its estimate as changed.
          const koszt_material przed = m;
          // Both prices are set alike, so the item no longer counts as having two different ones.
          // An existing name is kept; only an empty one is filled.
          m.cena = m.cena_kat = z.cena;
          if (m.main.nazwa.empty()) m.main.nazwa = z.main.nazwa;
          // A changed price leaves the estimate unlike its file: closing offers to save it.
          if (!(m == przed)) kosz.zmieniony = true;
        }
}

// Takes the current summary entry's stored price to the catalogue entries with the same index. The
// correction factor seen in the grid is not included: 1250 with a factor of 1.1 shows as 13,75 and
// is copied as 1250.
void TtMaterials::Kopiuj_cene_Koszt2Kat() {
  if (tc_CatCal_TabIndex != 1) return;
  const koszt_material* z = wpis(Row);
  if (z == nullptr) return;
  // The flag is raised only by a real difference, so copying an equal price does not lead to a
  // save question.
  bool zmiana = false;
  for (koszt_material& e : program_.kosztorysy_projektu.katalog_rms)
    if (e.main.kod == z->main.kod && e.cena != z->cena) {
      e.cena = z->cena;
      zmiana = true;
    }
  // The catalogue changed, so closing offers to save it.
  if (zmiana) zmieniono_katalog();
}

TtMaterials::StanMenu TtMaterials::mi_MaterialClick() const {
  StanMenu s;
  const bool katalog = tc_CatCal_TabIndex == 0;
  // Null in an empty grid or for a row that is gone, so it is tested before the quantity is read.
  const koszt_material* e = wpis(Row);
  s.a_PriceCopyCalc2Cat = !katalog;
  // Copying one price to the estimates makes sense only for a catalogue entry that they use, which
  // a quantity above 0 tells.
  s.a_PriceCopyCat2Calc = katalog && !GridIsEmpty && e != nullptr && e->main.ilosc > 0;
  s.a_PricesCopyCat2Calc = !katalog;
  s.a_MaterialAdd = katalog;
  s.a_MaterialDelete = katalog && !GridIsEmpty;
  s.a_MaterialEdit = !GridIsEmpty;
  return s;
}

void TtMaterials::a_MaterialEditExecute(bool ctrl) {
  const koszt_material* e = wpis(Row);
  if (e == nullptr) return;
  // A copy, so that the changes below reach the position or the dialog without altering the list.
  koszt_material kopia = *e;
  const bool katalog = tc_CatCal_TabIndex == 0;
  // A summary entry without a unit goes on with code 20, both into a position and into the dialog.
  // Catalogue entries keep their 0.
  if (!katalog && kopia.main.jedn == 0) kopia.main.jedn = 20;
  // When the position dialog waits for an item, choosing an entry delivers it there instead of
  // opening it for editing. Ctrl skips this branch.
  if (odbiorca != nullptr && odbiorca->pokazany() && !ctrl) {
    // The receiver gets an item with a single price, even if the summary entry carried two.
    kopia.cena_kat = kopia.cena;
    odbiorca->MatInsert(kopia, true, tryb_wstawiania == 1);
    // In insert mode the window stays open, so more entries can be taken one after another, and a
    // message confirms the addition. In replace mode one choice is enough and the window closes.
    if (tryb_wstawiania == 1) {
      program_.messages().show(tekst("msg_ItemAdded", "Pozycja została dodana."), program_.tytul_programu,
                               platform::Icon::Information);
    } else {
      ModalResult = platform::mrOk;
      Close();
    }
    return;
  }
  if (tMaterialProp == nullptr) return;
  // The row is known to exist here, since wpis found its entry. The place accompanies the copy
  // because the copy alone does not tell which entry it came from.
  tMaterialProp->indeks_katalogu = wiersze[static_cast<std::size_t>(Row)].idx;
  // From the tab "Kosztorys" the edit always goes to the summary entry.
  tMaterialProp->PrepareToShow(kopia, 0, 0, 0, false,
                               katalog ? RodzajRekordu::wpis_katalogu : RodzajRekordu::wpis_zestawienia);
  tMaterialProp->ShowModal();
}

void TtMaterials::a_MaterialAddExecute() {
  if (tc_CatCal_TabIndex != 0 || tMaterialProp == nullptr) return;
  koszt_material pusty;
  // The new entry starts without a unit; unlike the edit of a summary entry, no code is filled in.
  pusty.main.jedn = 0;
  tMaterialProp->PrepareToShow(pusty, 0, 0, 0, false, RodzajRekordu::nowy_w_katalogu);
  tMaterialProp->ShowModal();
}

void TtMaterials::a_MaterialDeleteExecute(bool szukanie_ma_fokus) {
  // With the focus in the search box the Delete key belongs to the text being typed, not to the
  // entries.
  if (tc_CatCal_TabIndex != 0 || szukanie_ma_fokus || GridIsEmpty) return;
  int od = std::min(Sel_Top, Sel_Bottom), do_ = std::max(Sel_Top, Sel_Bottom);
  if (od < 0) od = do_ = Row;
  std::vector<std::size_t> miejsca;
  // Rows are mapped to their entries, whatever the grid's order.
  for (int r = std::max(od, 0); r <= do_ && static_cast<std::size_t>(r) < wiersze.size(); ++r)
    miejsca.push_back(wiersze[static_cast<std::size_t>(r)].idx);
  // The places are all gathered before the deletion, as removing entries shifts those behind them.
  // Rows 1 and 2 that show entries 7 and 3 hand over {7, 3}, not the row numbers.
  koszt_usun_materialy_z_katalogu(program_.kosztorysy_projektu, program_.koszty, miejsca);
  zmieniono_katalog();
  RefreshList(true);
}

void TtMaterials::przelicz_kosztorysy() {
  // A position open in its dialog may differ from the one in the estimate, so its working copy is
  // passed to the computation.
  const auto edycja = odbiorca != nullptr && odbiorca->pokazany() ? odbiorca->edycja() : std::nullopt;
  if (tKosztorys != nullptr) {
    // With an estimate window the recomputation goes through it; otherwise the model is computed
    // directly and an error is reported from here.
    tKosztorys->przelicz(edycja);
  } else {
    const auto w = przelicz(program_.kosztorysy_projektu, program_.koszty, program_.ustawienia_modelu.forma.zaokraglanie,
                            edycja);
    if (!w.ok) program_.messages().show(w.blad, program_.tytul_programu, platform::Icon::Error);
  }
  // The tabs show the estimates marked changed.
  if (tKosztorys != nullptr) tKosztorys->tabs_odswiez(program_.koszty.biezacy_kosztorys);
  // The callback takes precedence; the window is refreshed as a whole only when no callback is
  // set.
  if (odswiez_drzewo) odswiez_drzewo();
  else if (tKosztorys != nullptr) tKosztorys->Refresh();
  // The grid is not refilled here, so the sum label has to be renewed separately.
  l_SumAll = etykieta_sumy(program_.kosztorysy_projektu, program_.komunikaty_jezyka, separator());
}

void TtMaterials::a_PriceCopyCat2CalcExecute() {
  const koszt_material* e = wpis(Row);
  if (tc_CatCal_TabIndex == 0 && e != nullptr && e->main.ilosc > 0)
    Kopiuj_cene_z_Katalogu(wiersze[static_cast<std::size_t>(Row)].idx);
  przelicz_kosztorysy();
  Refresh();
}

void TtMaterials::a_PricesCopyCat2CalcExecute() {
  const std::vector<koszt_material>& katalog = program_.kosztorysy_projektu.katalog_rms;
  // Goes through the whole catalogue, not just the rows listed, so filters do not limit it. If two
  // used entries share an index and both have a price, the later one's stays. The recomputation
  // comes once, after the loop.
  for (std::size_t b = 0; b < katalog.size(); ++b)
    if (katalog[b].main.ilosc > 0) Kopiuj_cene_z_Katalogu(b);
  przelicz_kosztorysy();
  RefreshList(true);
}

void TtMaterials::a_PriceCopyCalc2CatExecute() {
  Kopiuj_cene_Koszt2Kat();
  Refresh();
}

void TtMaterials::a_CreateCatalogFromCalcBaseExecute() {
  // Cancel at the save question stops the whole action.
  if (!a_CatalogNewExecute()) return;
  // The summaries have just been rebuilt by the FormShow inside a_CatalogNewExecute, so they are
  // current when they are read below.
  kosztorysy& k = program_.kosztorysy_projektu;
  std::vector<koszt_material> nowe;
  for (const auto* lista : {&k.zestawienie_r, &k.zestawienie_m, &k.zestawienie_s})
    for (koszt_material e : *lista) {
      // The norm and its formula belong to the use of an item in a position, so a catalogue entry
      // starts without them and with both prices equal.
      e.cena_kat = e.cena;
      e.norma = 0;
      e.norma_txt.clear();
      nowe.push_back(std::move(e));
    }
  koszt_dodaj_materialy_do_katalogu(k, program_.koszty, nowe);
  // a_CatalogNewExecute cleared the flag, so it must be set after that call for the new, unsaved
  // catalogue.
  zmieniono_katalog();
  RefreshList(true);
}

std::string TtMaterials::folder_kosztorysow() const {
  // The slash at the end marks the path as a folder.
  return (std::filesystem::path(program_.katalog_dokumentow) / "calculations").string() + "/";
}

// Called with the percentage while a file is worked on. It shows the gauge itself, but hiding it
// is left to the caller once the work returns.
void TtMaterials::postep(int procent) {
  pb_Visible = true;
  pb_Position = procent;
  if (pokaz_postep) pokaz_postep();
}

void TtMaterials::importuj(char16_t rodzaj, std::string_view klucz_filtra, std::string_view filtr,
                           std::string_view klucz_tytulu, std::string_view tytul) {
  platform::FileDialogRequest r;
  r.filter = read_lang_msg(program_, klucz_filtra, filtr);
  r.title = read_lang_msg(program_, klucz_tytulu, tytul);
  r.initial_dir = folder_kosztorysow();
  platform::FileDialogs* d = program_.platform.file_dialogs;
  // A cancelled dialog and a platform without file dialogs look the same here: no file name, and
  // nothing is read.
  if (const auto plik = d ? d->open_file(r) : std::nullopt) {
    const auto w = koszt_import_sekocenbud(program_.kosztorysy_projektu, program_.koszty, rodzaj, *plik,
                                           program_.ustawienia_modelu.forma.zaokraglanie,
                                           [this](int p) { postep(p); }, teksty_bledow_kosztow(program_));
    // The gauge is hidden before a message can appear, so it does not stay on screen behind it.
    pb_Visible = false;
    if (!w.ok) blad_odczytu(w.nie_cennik, "msg_NotAPriceListFile", "To nie jest plik cennika: %s", *plik, w.blad);
  }
  zmieniono_katalog();
  // The cursor goes to the last row of the sorted grid, not back to its old place.
  RefreshList(false);
}

void TtMaterials::blad_odczytu(bool nie_tego_rodzaju, std::string_view klucz, std::string_view wzor,
                               const std::string& plik, const std::string& blad) {
  // The two kinds of failure differ in their text alone: the wrong kind of file is named in the
  // message, while any other fault brings its own description.
  program_.messages().show(nie_tego_rodzaju ? wypelnij_komunikat(read_lang_msg(program_, klucz, wzor), {plik}) : blad,
                           program_.tytul_programu, platform::Icon::Error);
}

void TtMaterials::mi_CatImportSClick() {
  importuj(u's', "d_CatalogImportSFilter", "zestawienie sprzętu (.txt)|*.txt", "d_CatalogImportS",
           "Wybierz plik z cenami sprzętu");
}

void TtMaterials::mi_CatImportMClick() {
  importuj(u'm', "d_CatalogImportMFilter", "zestawienie materiałów (.txt)|*.txt", "d_CatalogImportM",
           "Wybierz plik z cenami materiałów");
}

platform::Answer TtMaterials::czy_zapis_katalog() {
  // The save is passed as a function, so the question can run the same action as the menu. The
  // answer is returned because callers must stop on Cancel.
  return czy_zapis_katalog_rms(program_.kosztorysy_projektu, program_.koszty, program_.messages(),
                               program_.tytul_programu,
                               read_lang_msg(program_, "msg_CatalogSaveQuestion", "Czy zapisać zmiany w katalogu RMS?"),
                               [this] { a_CatalogSaveExecute(); });
}

bool TtMaterials::a_CatalogNewExecute() {
  if (czy_zapis_katalog() == platform::Answer::Cancel) return false;
  program_.kosztorysy_projektu.katalog_rms.clear();
  // Without a file name the next save asks where to write, so the previous file is not overwritten
  // by the new catalogue.
  program_.koszty.plik_katalogu_rms.clear();
  program_.koszty.katalog_zmieniony = false;
  FormShow();
  return true;
}

void TtMaterials::czytaj_katalog(bool dodaj) {
  platform::FileDialogRequest r;
  r.filter = read_lang_msg(program_, "d_CalcOpenCatalogFilter", "katalog RMS zentaril (.rms)|*.rms");
  r.title = read_lang_msg(program_, "d_CalcOpenCatalog", "Otwórz katalog RMS");
  r.initial_dir = (std::filesystem::path(program_.katalog_konfiguracji) / "calculations").string() + "/";
  platform::FileDialogs* d = program_.platform.file_dialogs;
  if (const auto plik = d ? d->open_file(r) : std::nullopt) {
    // `dodaj` tells the reader whether to add to the catalogue or load in its place; everything
    // else is common to both menu actions.
    const auto w = koszt_czytaj_katalog_rms(program_.kosztorysy_projektu, program_.koszty, *plik, dodaj,
                                            [this](int p) { postep(p); }, teksty_bledow_kosztow(program_));
    pb_Visible = false;
    if (!w.ok) blad_odczytu(w.nie_katalog, "msg_NotACatalogFile", "To nie jest plik katalogu: %s", *plik, w.blad);
  }
  // Refills the grid in any case, since the rows must match the catalogue after the reading.
  FormShow();
}

void TtMaterials::a_CatalogLoadExecute() {
  // Loading discards the current entries, so the question comes first. Adding keeps them and does
  // not ask.
  if (czy_zapis_katalog() == platform::Answer::Cancel) return;
  czytaj_katalog(false);
}

void TtMaterials::a_CatalogAddExecute() { czytaj_katalog(true); }

void TtMaterials::a_CatalogSaveExecute() {
  std::string plik = program_.koszty.plik_katalogu_rms;
  // The dialog appears only for a catalogue without a name; a_CatalogSaveAsExecute makes use of
  // this.
  if (plik.empty()) {
    platform::FileDialogRequest r;
    r.filter = read_lang_msg(program_, "d_CalcCatSaveFilter", "katalog RMS zentaril (.rms)|*.rms");
    r.title = read_lang_msg(program_, "d_CalcCatSave", "Zapisz katalog RMS");
    r.initial_dir = (std::filesystem::path(program_.katalog_konfiguracji) / "calculations").string() + "/";
    r.default_ext = "rms";
    platform::FileDialogs* d = program_.platform.file_dialogs;
    if (const auto wybrany = d ? d->save_file(r) : std::nullopt) plik = *wybrany;
  }
  // Still empty means that the dialog was cancelled or is not available, and nothing is written.
  if (plik.empty()) return;
  const bool ok = koszt_zapisz_katalog_rms(program_.kosztorysy_projektu, program_.koszty, plik,
                                           [this](int p) { postep(p); });
  pb_Visible = false;
  if (!ok)
    program_.messages().show(formatuj_jezyk(tekst("msg_FileNotSaved", "Nie można zapisać pliku:%s%s"), {"\n", plik}) +
                                 opis_bledu_zapisu(program_.komunikaty_jezyka),
                             program_.tytul_programu, platform::Icon::Error);
  Refresh();
}

void TtMaterials::a_CatalogSaveAsExecute() {
  const std::string byl = program_.koszty.plik_katalogu_rms;
  // An empty name makes the plain save open its dialog. The old one is held in `byl` meanwhile.
  program_.koszty.plik_katalogu_rms.clear();
  a_CatalogSaveExecute();
  // A cancelled dialog (or a failed write) keeps the old name.
  if (program_.koszty.plik_katalogu_rms.empty()) program_.koszty.plik_katalogu_rms = byl;
  Refresh();
}

int TtMaterials::tb_RMSClick() {
  const auto& lista = program_.kosztorysy_projektu.lista_kosztorysow;
  const std::size_t biezacy = program_.koszty.biezacy_kosztorys;
  // The current estimate's number may point past the list, for example when no estimate is open;
  // the catalogue is shown then.
  tc_CatCal_TabIndex = biezacy < lista.size() && !lista[biezacy].elementy.empty() ? 1 : 0;
  return ShowModal();
}

// Saving and declining to save both let the window close; only Cancel holds it.
bool TtMaterials::FormCloseQuery() { return czy_zapis_katalog() != platform::Answer::Cancel; }

void TtMaterials::a_CatalogCloseExecute() {
  if (!FormCloseQuery()) return;
  Close();
}

void TtMaterials::b_OKClick() {
  // Asked before ModalResult is set, so that a Cancel leaves the dialog without a result and open.
  if (!FormCloseQuery()) return;
  ModalResult = platform::mrOk;
  Close();
}

}  // namespace zen
