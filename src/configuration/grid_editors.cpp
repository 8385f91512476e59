// The editors of the options dialog's tables: layers, drawing lines, text
// kinds, crossing colours, the rows of the table under the profile, the user's
// warning rules and the node grid's columns. Layers, text kinds and crossing
// colours live in their grids; lines, table rows and rules live in their
// arrays, which every edit here writes at once before their grid is refilled.
// Nothing here is undone by Cancel.
#include "configuration/drawing_tables.h"
#include "configuration/options_context.h"
#include "configuration/settings_sections.h"
#include "configuration/settings_tables.h"
#include "configuration/table_rows.h"
#include "configuration/ttkolory.h"
#include "configuration/ttmedia.h"
#include "configuration/ttopcje.h"
#include "model/language_format.h"
#include "model/number_forms.h"
#include "model/warnings.h"

#include <algorithm>
#include <random>

namespace zen {

namespace {

constexpr std::string_view kWarstwy = "sag_Layers";
constexpr std::string_view kLinie = "sag_Lines";
constexpr std::string_view kTeksty = "sag_Fonts";
constexpr std::string_view kKolizje = "sag_CrossingsFonts";
constexpr std::string_view kTabela = "sag_TableContent";
constexpr std::string_view kReguly = "sag_Rules";
constexpr std::string_view kKolumny = "sag_DataTable";
constexpr std::string_view kSkale = "sag_DrawingProperties";

// Cells are compared with these strings byte for byte, so they must equal kGlyphOn and kGlyphOff
// in drawing_tables.cpp, which write and read the same lines grid.
constexpr const char* kWl = "ţ";
constexpr const char* kWyl = "¨";

// The pages the grids stand on.
constexpr int kStronaTabeli = 1;
// strona_opuszczona() and strona_wejscie() compare the page number they are given with these, so
// they have to follow the order of the dialog's pages.
constexpr int kStronaLinii = 2;
constexpr int kStronaTekstow = 3;
constexpr int kStronaKolumn = 5;
constexpr int kStronaWarstw = 7;

// The grey of the node grid's fixed cells: rows switched off are painted on it.
constexpr std::uint32_t kSzaryWiersz = 0xF0F0F0;

// The crossing-colour grid stops growing at 100 rows (99 media).
constexpr int kMaksWierszyKolizji = 100;
// The fixed line kinds are rows 1..15; user kinds start at row 16.
constexpr int kPierwszyWierszUzytkownika = static_cast<int>(liczba_linii_stalych) + 1;

// Index of record for grid row `row` of a grid showing `size` records from row 1;
// nothing for a row with no record.
std::optional<std::size_t> rekord(int row, std::size_t size) {
  // Row 3 of 5 records gives index 2; the heading row 0 and row 6 give nothing. Row 0 must be
  // turned away here, since row - 1 would otherwise wrap to a huge index.
  if (row < 1 || static_cast<std::size_t>(row) > size) return std::nullopt;
  return static_cast<std::size_t>(row - 1);
}

// The colour column ("Kolor") of the layers, lines, text kinds and crossing
// colours: the third column, whatever the language calls it.
bool kolumna_koloru(std::string_view grid, int col) {
  return col == 2 && (grid == kWarstwy || grid == kLinie || grid == kTeksty || grid == kKolizje);
}

// Anything but the on glyph counts as off, so toggling an empty cell switches it on.
const char* przelaczony(const std::string& glyph) { return glyph == kWl ? kWyl : kWl; }

}  // namespace

// ---------------------------------------------------------------------------
// Actions

const std::vector<AkcjaSiatki>& Ttopcje::akcje_siatek() {
  // The first field of each entry is the name akcja() tests for, so an action added here needs a
  // branch there. The vector is built at the first call and lives until the program ends, so
  // callers may keep the reference.
  static const std::vector<AkcjaSiatki> akcje{
      {"a_AddTitle", kTabela, "Dodaj", "Dodaj nowy tytuł na końcu tabeli"},
      {"a_InsertTitle", kTabela, "Wstaw", "Wstaw nowy tytuł przed bieżącym"},
      {"a_DeleteTitle", kTabela, "Usuń", "Usuń bieżący tytuł z tabeli"},
      {"a_LineAdd", kLinie, "Dodaj", "Dodaj nową linię na końcu tabeli"},
      {"a_LineDelete", kLinie, "Usuń...", "Usuń bieżącą linię"},
      {"a_AddRule", kReguly, "Dodaj", ""},
      {"a_InsertRule", kReguly, "Wstaw", ""},
      {"a_DeleteRule", kReguly, "Usuń", ""},
      {"mi_LayerAdd", kWarstwy, "Dodaj", ""},
      {"mi_LayerInsert", kWarstwy, "Wstaw", ""},
      {"mi_LayerDelete", kWarstwy, "Usuń", ""},
  };
  return akcje;
}

void Ttopcje::akcja(std::string_view name) {
  // Grid rows count from 1 and records from 0. With the heading row current the index is -1, which
  // the insert actions raise to 0 and the delete actions refuse.
  const int tabela = kontrolki.grid(kTabela).Row - 1;
  const int regula = kontrolki.grid(kReguly).Row - 1;
  const int linia = kontrolki.grid(kLinie).Row - 1;
  GridCells& warstwy = kontrolki.grid(kWarstwy);
  if (name == "a_AddTitle") {
    title_add(static_cast<int>(zmienne.wiersze_tabeli.size()), true);
  } else if (name == "a_InsertTitle") {
    title_add(std::max(tabela, 0), false);
  } else if (name == "a_DeleteTitle") {
    title_delete(tabela);
  } else if (name == "a_LineAdd") {
    line_add(static_cast<int>(zmienne.definicje_linii.size()), true);
  } else if (name == "a_LineDelete") {
    line_delete(linia);
  } else if (name == "a_AddRule") {
    rule_add(static_cast<int>(zmienne.reguly_uzytkownika.size()), true);
  } else if (name == "a_InsertRule") {
    rule_add(std::max(regula, 0), false);
  } else if (name == "a_DeleteRule") {
    rule_delete(regula);
  } else if (name == "mi_LayerAdd") {
    // For layers the second argument means insert rather than append: RowCount names the place
    // just past the last row, and false would delete.
    wiersz_warstw(warstwy.RowCount, true);
  } else if (name == "mi_LayerInsert") {
    // Insert and delete both want a current row past 1, so neither puts a layer above the first
    // nor removes it. siatka_KeyDown() keeps the same limit.
    if (warstwy.Row > 1) wiersz_warstw(warstwy.Row, true);
  } else if (name == "mi_LayerDelete") {
    if (warstwy.Row > 1) wiersz_warstw(warstwy.Row, false);
  }
  Refresh();
}

// ---------------------------------------------------------------------------
// Row operations

bool Ttopcje::czy_usunac(const std::string& co) {
  // The first placeholder takes a carriage return and the second the name, which sets the name
  // apart from the question. Titles, rules and lines are erased only after a Yes; layer and
  // crossing rows are deleted without asking.
  const std::string pytanie =
      wypelnij_komunikat(komunikat("msg_ItemDeleteQuestion", "Czy napewno usunąć: %s\"%s\"?"), {"\r", co});
  return program_.messages().ask(pytanie, program_.tytul_programu, platform::Buttons::YesNo,
                                 platform::Icon::Question) == platform::Answer::Yes;
}

void Ttopcje::title_add(int index, bool append) {
  auto& wiersze = zmienne.wiersze_tabeli;
  // A row is addressed by one byte, and 255 stands for none.
  if (wiersze.size() >= maks_wierszy_tabeli) {
    program_.messages().show(formatuj_s(komunikat("msg_TableRowsLimit",
                                                  "Tabela pod profilem może mieć najwyżej %s wierszy."),
                                        format_int(static_cast<std::int64_t>(maks_wierszy_tabeli))),
                             program_.tytul_programu, platform::Icon::Warning);
    return;
  }
  dane_pod_profil nowy;
  // This id marks the row as the user's own: title_delete() erases such rows instead of hiding
  // them, and zaladuj_nazwy_linii() offers their titles as line names.
  nowy.id = "user";
  nowy.nazwa.clear();
  nowy.tytul.clear();
  nowy.formula.clear();
  nowy.jednostka.clear();
  nowy.dokladnosc = 2;
  nowy.pokaz = true;
  // akcja_tabeli() refuses to toggle laczenie while w_wezle is set, so a new row starts with the
  // first on and the second off.
  nowy.w_wezle = true;
  nowy.wysokosc = 100;
  nowy.flaga_z_pliku = false;
  nowy.laczenie = false;
  // Appending ignores the index. Otherwise it is held within 0..size: with 4 rows, -2 becomes 0
  // and 9 becomes 4, the end. An iterator beyond the end would be undefined behaviour in insert().
  const auto pozycja = append ? wiersze.size() : std::min(static_cast<std::size_t>(std::max(index, 0)), wiersze.size());
  wiersze.insert(wiersze.begin() + static_cast<std::ptrdiff_t>(pozycja), std::move(nowy));
  odswiez_tabele();
}

void Ttopcje::title_delete(int index) {
  auto& wiersze = zmienne.wiersze_tabeli;
  if (index < 0 || static_cast<std::size_t>(index) >= wiersze.size()) return;
  // This reference points into the vector and is dead once the row is erased below, so it must not
  // be used after that.
  dane_pod_profil& w = wiersze[static_cast<std::size_t>(index)];
  if (w.id != "user") {
    // The built-in rows cannot go: they are only hidden.
    w.pokaz = false;
  } else {
    if (!czy_usunac(w.tytul)) return;
    wiersze.erase(wiersze.begin() + index);
  }
  odswiez_tabele();
}

void Ttopcje::rule_add(int index, bool append) {
  auto& reguly = zmienne.reguly_uzytkownika;
  rule_def nowa;
  nowa.wlaczona = true;
  // Red, green and blue drawn in that order, each 120 .. 254.
  std::uint32_t kolor = 0;
  for (int skladowa = 0; skladowa < 3; ++skladowa) {
    // The generator is asked for a number below 135, and the clamp holds any other answer within
    // 0..134. With no generator set each part is 120, which gives the grey 0x787878.
    const int n = 120 + std::clamp(losuj ? losuj(135) : 0, 0, 134);
    // The first part goes to the lowest byte: 200, 130 and 250 make 0xFA82C8.
    kolor |= static_cast<std::uint32_t>(n) << (8 * skladowa);
  }
  nowa.kolor = kolor;
  nowa.media = "a";
  const auto pozycja = append ? reguly.size() : std::min(static_cast<std::size_t>(std::max(index, 0)), reguly.size());
  reguly.insert(reguly.begin() + static_cast<std::ptrdiff_t>(pozycja), std::move(nowa));
  odswiez_reguly();
}

void Ttopcje::rule_delete(int index) {
  auto& reguly = zmienne.reguly_uzytkownika;
  if (index < 0 || static_cast<std::size_t>(index) >= reguly.size()) return;
  if (!czy_usunac(reguly[static_cast<std::size_t>(index)].opis)) return;
  reguly.erase(reguly.begin() + index);
  odswiez_reguly();
}

void Ttopcje::line_add(int index, bool append) {
  auto& linie = zmienne.definicje_linii;
  // User kinds come after the fifteen fixed ones, which the drawing addresses by number.
  const auto najmniej = liczba_linii_stalych;
  // std::clamp needs its lower bound not to exceed the upper one, so the fifteen fixed kinds must
  // already be in the list. With 18 kinds, index 3 becomes 15 and index 40 becomes 18.
  const auto pozycja =
      append ? linie.size() : std::clamp(static_cast<std::size_t>(std::max(index, 0)), najmniej, linie.size());
  linia_def nowa = nowa_linia_uzytkownika();
  nowa.nazwa_linii.clear();
  nowa.opis_linii.clear();
  linie.insert(linie.begin() + static_cast<std::ptrdiff_t>(pozycja), std::move(nowa));
  odswiez_linie();
}

void Ttopcje::line_delete(int index) {
  auto& linie = zmienne.definicje_linii;
  // The fifteen fixed lines cannot be deleted.
  if (index < static_cast<int>(liczba_linii_stalych) || static_cast<std::size_t>(index) >= linie.size()) return;
  if (!czy_usunac(linie[static_cast<std::size_t>(index)].opis_linii)) return;
  linie.erase(linie.begin() + index);
  odswiez_linie();
}

// The zen:: prefix is needed here and in the next method: the member of the same name hides the
// free function, and the unqualified call would not compile.
std::string Ttopcje::valid_warstwa(std::string_view name) const { return zen::valid_warstwa(kontrolki, name); }

void Ttopcje::zaladuj_warstwy() { zen::zaladuj_warstwy(kontrolki); }

// Offers the titles of the user's table rows, looking from the second record on. The list is a
// snapshot of the titles, so it has to be filled again after they change; strona_wejscie() does
// that each time the lines page is entered.
void Ttopcje::zaladuj_nazwy_linii() {
  std::vector<std::string> nazwy;
  const auto& wiersze = zmienne.wiersze_tabeli;
  for (std::size_t i = 1; i < wiersze.size(); ++i)
    if (wiersze[i].id == "user") nazwy.push_back(wiersze[i].tytul);
  kontrolki.set_items("cb_LineName", std::move(nazwy));
}

void Ttopcje::odswiez_linie() { RefreshSag_Lines(kontrolki, zmienne.definicje_linii); }
void Ttopcje::odswiez_tabele() { RefreshSag_TableContent(kontrolki, zmienne.wiersze_tabeli); }
void Ttopcje::odswiez_reguly() { RefreshSag_Rules(kontrolki, zmienne.reguly_uzytkownika); }

void Ttopcje::wiersz_warstw(int row, bool insert) {
  GridCells& g = kontrolki.grid(kWarstwy);
  if (insert) {
    g.insert_row(row);
    // The grid has already grown here: 5 rows and row 5 give 6 rows, and the glyph goes into row
    // 5, the new last one. Name and colour are not set; siatka_Exit() later deals with rows where
    // they stayed empty.
    g.set_cell(5, std::min(row, g.RowCount - 1), kWyl);
  } else {
    g.delete_row(row);
  }
  // An insert or a delete shifts the numbers of the rows below it, so column 0 is written anew
  // from row 1.
  przenumeruj_grida(g, 0, 1);
}

void Ttopcje::wiersz_kolizji(int row, bool insert) {
  GridCells& g = kontrolki.grid(kKolizje);
  if (insert) {
    if (g.RowCount >= kMaksWierszyKolizji) return;
    // RowCount itself is allowed and means a row after the last one; 0 is raised to 1 so that the
    // heading stays on top.
    row = std::clamp(row, 1, g.RowCount);
    g.insert_row(row);
    g.set_cell(1, row, kWyl);
    g.set_cell(2, row, "1");
  } else if (g.RowCount < 3) {
    // The only medium is emptied rather than deleted.
    g.set_cell(0, 1, {});
    // The same switch and colour that a newly inserted medium gets above.
    g.set_cell(1, 1, kWyl);
    g.set_cell(2, 1, "1");
  } else {
    g.delete_row(row);
  }
}

// ---------------------------------------------------------------------------
// Events of the grids

void Ttopcje::siatka_SelectCell(std::string_view grid, int col, int row) {
  GridCells& g = kontrolki.grid(grid);
  // A position outside the grid leaves the current cell as it was. The heading row is accepted, so
  // Row may be 0, and code that turns it into a record index has to cope with that.
  if (col < 0 || row < 0 || col >= g.ColCount || row >= g.RowCount) return;
  g.Col = col;
  g.Row = row;
}

void Ttopcje::siatka_Click(std::string_view grid, int col, int row) {
  siatka_SelectCell(grid, col, row);
  const GridCells& g = kontrolki.grid(grid);
  // Position of the text among the list's items, or -1 when it is not there. The layer lists raise
  // -1 to 0, so they open on their first item, while the others open with nothing chosen.
  const auto indeks = [this](std::string_view list, const std::string& text) {
    const auto& items = kontrolki.at(list).items;
    const auto it = std::find(items.begin(), items.end(), text);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
  };
  // Each branch either places a list on the clicked cell or hides it, so a list does not linger
  // beside a cell left behind. cb_warstwy serves both lines and text kinds, and cb_Precision both
  // table rows and node columns, which is why every list remembers the grid it stands on.
  if (grid == kWarstwy) {
    if (col == 3) pokaz_liste("cb_LineType", grid, col, row, indeks("cb_LineType", g.cell(col, row)));
    else ukryj_liste("cb_LineType");
  } else if (grid == kLinie) {
    if (col == 3) pokaz_liste("cb_warstwy", grid, col, row, std::max(indeks("cb_warstwy", g.cell(col, row)), 0));
    else ukryj_liste("cb_warstwy");
    // Row 16, record 15, is the first whose name may be chosen; the fixed kinds above it keep
    // theirs.
    if (col == 0 && row >= kPierwszyWierszUzytkownika)
      pokaz_liste("cb_LineName", grid, col, row, indeks("cb_LineName", g.cell(col, row)));
    else
      ukryj_liste("cb_LineName");
  } else if (grid == kTeksty) {
    if (col == 5) pokaz_liste("cb_warstwy", grid, col, row, std::max(indeks("cb_warstwy", g.cell(col, row)), 0));
    else ukryj_liste("cb_warstwy");
  } else if (grid == kTabela || grid == kKolumny) {
    if (col == 4) pokaz_liste("cb_Precision", grid, col, row, indeks("cb_Precision", g.cell(col, row)));
    else ukryj_liste("cb_Precision");
  }
}

void Ttopcje::pokaz_liste(std::string_view name, std::string_view grid, int col, int row, int index) {
  ListaKomorki& l = lista_(name);
  l.siatka = std::string(grid);
  l.col = col;
  l.row = row;
  l.widoczna = true;
  // A list appears folded; lista_KeyDown() or lista_Rozwinieta() unfolds it later.
  l.rozwinieta = false;
  // Next to the cell's left edge and about as wide as the column; the line
  // names stand a little further in, the precisions reach past the column.
  l.lewo = name == "cb_LineName" ? 7 : name == "cb_Precision" ? 6 : 2;
  l.poszerzenie = name == "cb_LineName" ? 0 : name == "cb_Precision" ? 19 : -2;
  kontrolki.set_item_index(name, index);
}

void Ttopcje::ukryj_liste(std::string_view name) {
  ListaKomorki& l = lista_(name);
  // Only the flags are cleared. The remembered grid and cell stay, so code using them has to look
  // at widoczna first, as lista_Commit() does.
  l.widoczna = false;
  l.rozwinieta = false;
}

// Creates the list's state at first use, so no set-up is needed before a list is shown. The const
// lista() adds nothing and answers with one shared default state for a name not seen yet.
ListaKomorki& Ttopcje::lista_(std::string_view name) {
  auto it = listy_.find(name);
  if (it == listy_.end()) it = listy_.emplace(std::string(name), ListaKomorki{}).first;
  return it->second;
}

const ListaKomorki& Ttopcje::lista(std::string_view name) const {
  static const ListaKomorki brak;
  const auto it = listy_.find(name);
  return it == listy_.end() ? brak : it->second;
}

// Takes the text of a finished edit. Each branch turns empty input into a default or refuses what
// does not fit, then writes to wherever that grid's data lives. A branch that returns early also
// skips control_changed(), so an edit refused that way is not reported as a change.
void Ttopcje::siatka_EditDone(std::string_view grid, int col, int row, std::string text) {
  GridCells& g = kontrolki.grid(grid);
  if (row < g.FixedRows || row >= g.RowCount || col < 0 || col >= g.ColCount || tylko_do_odczytu(grid, col)) return;
  if (grid == kWarstwy) {
    // An emptied colour or weight becomes 1, and an emptied lock cell becomes the off glyph. An
    // empty name is let through, since siatka_Exit() decides what happens to such a row.
    if (text.empty() && (col == 2 || col == 4)) text = "1";
    if (text.empty() && col == 5) text = kWyl;
    g.set_cell(col, row, std::move(text));
  } else if (grid == kTeksty) {
    if (text.empty()) {
      // Indexed by column: height 19, colour 1, spacing 4 and width factor 70 for columns 1..4. An
      // emptied layer, column 5, stays empty.
      static constexpr const char* kPuste[] = {"", "19", "1", "4", "70", ""};
      if (col >= 1 && col <= 4) text = kPuste[col];
    }
    // Done before the check, so the checked text is the one stored: an emptied cell goes from ""
    // to "70" to "70%", and "85%" stays as typed.
    if (col == 4 && !text.ends_with("%")) text += "%";
    // The cell keeps its value when the number is one the drawing cannot
    // take; the settings reader refuses the same numbers.
    if (!komorka_tekstow_dopuszczalna(col, text)) return poza_zakresem(text, zakres_komorki_tekstow(col));
    g.set_cell(col, row, std::move(text));
  } else if (grid == kSkale && col >= 1 && col <= 3 && (row == 1 || row == 2)) {
    // A scale denominator the settings reader would refuse is not taken.
    if (!skala_dopuszczalna(text)) return poza_zakresem(text, zakres_skali());
    g.set_cell(col, row, std::move(text));
  } else if (grid == kKolizje) {
    if (text.empty() && col == 1) text = kWyl;
    if (text.empty() && col == 2) text = "1";
    g.set_cell(col, row, std::move(text));
  } else if (grid == kLinie) {
    const auto i = rekord(row, zmienne.definicje_linii.size());
    if (!i) return;
    linia_def& l = zmienne.definicje_linii[*i];
    if (col == 2) {
      const auto n = parse_int64(text);
      // The same rule as in linie_z_siatki(): "256" is kept, while "0", "300" and text that is no
      // number give 1.
      l.kolor_linii = n && *n >= 1 && *n <= 256 ? static_cast<std::uint16_t>(*n) : 1;
    } else if (col == 3) {
      l.warstwa_linii = text.empty() ? "0" : text;
    }
    // The cell was not written directly, so the refill is what shows the outcome, such as 1 after
    // "300" was typed.
    odswiez_linie();
  } else if (grid == kTabela) {
    const auto i = rekord(row, zmienne.wiersze_tabeli.size());
    if (!i) return;
    dane_pod_profil& w = zmienne.wiersze_tabeli[*i];
    if (col == 2) {
      w.tytul = std::move(text);
    } else if (col == 3) {
      w.jednostka = std::move(text);
    } else if (col == 6) {
      w.formula = std::move(text);
    } else if (col == 7) {
      // The first per cent sign is dropped, so "80%" and "80" both give 80. The height is held in
      // one byte; anything outside 0..255 brings a message and leaves the record's old height.
      const std::size_t procent = text.find('%');
      if (procent != std::string::npos) text.erase(procent, 1);
      const auto n = parse_int64(text);
      if (n && *n >= 0 && *n <= 255) {
        w.wysokosc = static_cast<std::uint8_t>(*n);
      } else {
        program_.messages().show(
            formatuj_s(komunikat("msg_RowHeightInvalid", "Wysokość wiersza musi być liczbą całkowitą od 0 do 255: %s"),
                       text),
            program_.tytul_programu, platform::Icon::Warning);
      }
    }
    odswiez_tabele();
  } else if (grid == kReguly) {
    // With no rules yet, text typed into the empty first row makes a rule first, so that row 1 has
    // a record to take it.
    if (zmienne.reguly_uzytkownika.empty()) akcja("a_AddRule");
    const auto i = rekord(row, zmienne.reguly_uzytkownika.size());
    if (!i) return;
    rule_def& r = zmienne.reguly_uzytkownika[*i];
    if (col == 3) r.opis = std::move(text);
    else if (col == 4) r.formula = std::move(text);
    odswiez_reguly();
  } else {
    // For the remaining grids and cells the text is stored as it was given.
    g.set_cell(col, row, std::move(text));
  }
  control_changed(grid);
}

// Only informs the user: the caller returns without writing, so the old value stays. The text and
// the two bounds fill the placeholders in that order; a width factor of "2000%" is reported with 1
// and 1000.
void Ttopcje::poza_zakresem(const std::string& text, std::pair<int, int> zakres) const {
  program_.messages().show(
      formatuj_jezyk(komunikat("msg_FontCellInvalid", "Liczba %s leży poza zakresem tej kolumny: od %s do %s."),
                     {text, std::to_string(zakres.first), std::to_string(zakres.second)}),
      program_.tytul_programu, platform::Icon::Warning);
}

// The caller must have made sure that col is a check column, because outside the lines grid any
// cell named here is overwritten with a glyph. Line kinds are switched in their record, and the
// refill then draws the glyph; elsewhere the cell itself is the value.
void Ttopcje::przelacz(std::string_view grid, int col, int row) {
  GridCells& g = kontrolki.grid(grid);
  if (row < g.FixedRows || row >= g.RowCount) return;
  if (grid == kLinie) {
    const auto i = rekord(row, zmienne.definicje_linii.size());
    if (!i) return;
    linia_def& l = zmienne.definicje_linii[*i];
    if (col == 1) l.rysuj_linie = !l.rysuj_linie;
    if (col == 4) l.jak_rura = !l.jak_rura;
    odswiez_linie();
    return;
  }
  g.set_cell(col, row, przelaczony(g.cell(col, row)));
}

// Works on the grid's current cell, so a caller holding another position has to select it first.
// Outside a colour column it does nothing, which lets callers use it without testing the column.
void Ttopcje::kolor_cad(std::string_view grid) {
  GridCells& g = kontrolki.grid(grid);
  if (!kolumna_koloru(grid, g.Col) || g.Row < g.FixedRows || g.Row >= g.RowCount) return;
  const bool warstwy = grid == kWarstwy;
  const auto kolor = program_.tkolory->wybierz(g.cell(g.Col, g.Row), !warstwy, std::string(grid));
  if (!kolor) return;
  // A line's colour lives in its record, and a value written only to the cell would be lost at the
  // next refill. In the other colour grids the cell is the only place it is kept.
  if (grid == kLinie) siatka_EditDone(grid, g.Col, g.Row, format_int(*kolor));
  else g.set_cell(g.Col, g.Row, format_int(*kolor));
}

void Ttopcje::akcja_tabeli(int col, int row) {
  auto& wiersze = zmienne.wiersze_tabeli;
  if (wiersze.empty()) return;
  const auto i = rekord(row, wiersze.size());
  if (i) {
    dane_pod_profil& w = wiersze[*i];
    if (col == 1) {
      w.pokaz = !w.pokaz;
    } else if (col == 5) {
      w.w_wezle = !w.w_wezle;
    } else if (col == 8) {
      // laczenie can be switched only while w_wezle is off; otherwise the user is told why and
      // nothing changes.
      if (w.w_wezle) {
        program_.messages().show(komunikat("msg_DisabledWhenIsNodeActive",
                                           "Opcja \"Łącz\" jest nieaktywna gdy została zaznaczona opcja \"Węzeł\""),
                                 program_.tytul_programu, platform::Icon::Information);
        return;
      }
      w.laczenie = !w.laczenie;
    }
  }
  // Column 4 changes nothing above but is refilled as well, and so is a click on a row with no
  // record.
  if (col == 1 || col == 4 || col == 5 || col == 8) odswiez_tabele();
}

void Ttopcje::akcja_reguly(int col, int row) {
  auto& reguly = zmienne.reguly_uzytkownika;
  // The first rule is made on the spot, so that an action on row 1 of an empty list finds a
  // record.
  if (reguly.empty()) rule_add(0, true);
  const auto i = rekord(row, reguly.size());
  if (!i) return;
  rule_def& r = reguly[*i];
  if (col == 1) {
    r.wlaczona = !r.wlaczona;
  } else if (col == 2) {
    // Without a colour dialog, or when it returns nothing, the rule keeps its colour.
    if (program_.platform.colour_dialog == nullptr) return;
    const auto kolor = program_.platform.colour_dialog->choose(r.kolor);
    if (kolor) r.kolor = *kolor;
  } else if (col == 5) {
    if (const auto media = program_.tMedia->wybierz(r.media)) r.media = *media;
  } else {
    // The other columns are typed text, which siatka_EditDone() handles, so there is nothing to
    // refill.
    return;
  }
  odswiez_reguly();
}

// Returns true when the double click was used up here and false when it is left to the caller.
// Heading rows, fixed columns and positions outside the grid are refused before anything is
// selected.
bool Ttopcje::siatka_DblClick(std::string_view grid, int col, int row) {
  GridCells& g = kontrolki.grid(grid);
  if (row < g.FixedRows || row >= g.RowCount || col < g.FixedCols || col >= g.ColCount) return false;
  // kolor_cad() reads the current cell rather than arguments, so the selection has to come before
  // the branches.
  siatka_SelectCell(grid, col, row);
  bool wziete = false;
  if (grid == kWarstwy) {
    if (col == 5) {
      przelacz(grid, col, row);
      wziete = true;
    }
    // Whether the click counts as used is worked out from the column, since kolor_cad() returns
    // nothing. The call itself has no effect outside column 2.
    wziete = wziete || kolumna_koloru(grid, col);
    kolor_cad(grid);
  } else if (grid == kLinie) {
    if (col == 1 || col == 4) {
      przelacz(grid, col, row);
      wziete = true;
    }
    if (kolumna_koloru(grid, col)) {
      kolor_cad(grid);
      wziete = true;
    }
    if (col == 5) {
      if (const auto i = rekord(row, zmienne.definicje_linii.size())) {
        // When nothing is chosen the record stays as it was, yet the click still counts as used.
        if (const auto media = program_.tMedia->wybierz(zmienne.definicje_linii[*i].media_linii)) {
          zmienne.definicje_linii[*i].media_linii = *media;
          odswiez_linie();
        }
      }
      wziete = true;
    }
  } else if (grid == kTeksty) {
    wziete = kolumna_koloru(grid, col);
    kolor_cad(grid);
  } else if (grid == kKolizje) {
    if (col == 1) {
      przelacz(grid, col, row);
      wziete = true;
    }
    wziete = wziete || kolumna_koloru(grid, col);
    kolor_cad(grid);
  } else if (grid == kTabela) {
    akcja_tabeli(col, row);
    // Column 8 counts as used even when akcja_tabeli() refused the switch with its message.
    wziete = col == 1 || col == 5 || col == 8;
  } else if (grid == kReguly) {
    akcja_reguly(col, row);
    wziete = col == 1 || col == 2 || col == 5;
  } else {
    return false;
  }
  control_changed(grid);
  return wziete;
}

void Ttopcje::siatka_MouseUp(std::string_view grid, int col, int row) {
  const GridCells& g = kontrolki.grid(grid);
  if (row < g.FixedRows || row >= g.RowCount) return;
  // A plain click switches exactly the columns that rodzaj_komorki() reports as Wybor, so a new
  // check column has to be added in both places. Other columns return without reporting a change.
  if ((grid == kWarstwy && col == 5) || (grid == kKolizje && col == 1) || (grid == kLinie && (col == 1 || col == 4)))
    przelacz(grid, col, row);
  else if (grid == kTabela && (col == 1 || col == 5 || col == 8))
    akcja_tabeli(col, row);
  else if (grid == kReguly && col == 1)
    akcja_reguly(col, row);
  else
    return;
  control_changed(grid);
}

bool Ttopcje::siatka_KeyDown(std::string_view grid, KlawiszSiatki key, bool editing) {
  using K = KlawiszSiatki;
  GridCells& g = kontrolki.grid(grid);
  // The wish of the previous key is dropped first. After the call fokus_listy names the list that
  // should take the focus, or is empty when none should.
  fokus_listy.clear();
  const int col = g.Col;
  const int row = g.Row;
  const bool ostatni = row == g.RowCount - 1;
  // Succeeds only for a list that is already visible, which takes an earlier click on its cell.
  // Otherwise the key stays unused, and a later test in the same branch may still claim it.
  const auto do_listy = [this](std::string_view name) {
    if (!lista(name).widoczna) return false;
    fokus_listy = std::string(name);
    return true;
  };
  bool wziete = false;
  if (editing) {
    // While a cell is edited only Escape is the grid's: it ends the editing.
    return false;
  }
  if (grid == kWarstwy) {
    if (key == K::Down && ostatni) {
      // RowCount as the row means after the last one. The count is read again on the next line,
      // after the insert, so the cursor lands on the new row.
      wiersz_warstw(g.RowCount, true);
      g.Row = g.RowCount - 1;
      wziete = true;
    } else if (key == K::Insert && row > 1) {
      wiersz_warstw(row, true);
      wziete = true;
    } else if (key == K::Delete && row > 1) {
      wiersz_warstw(row, false);
      wziete = true;
    } else if (key == K::Enter && col == 3) {
      wziete = do_listy("cb_LineType");
    } else if (key == K::Space && col == 5) {
      przelacz(grid, col, row);
      wziete = true;
    }
    if (key == K::Enter && !wziete && kolumna_koloru(grid, col)) {
      kolor_cad(grid);
      wziete = true;
    }
    przenumeruj_grida(g, 0, 1);
  } else if (grid == kLinie) {
    if (key == K::Space && (col == 1 || col == 4)) {
      przelacz(grid, col, row);
      wziete = true;
    } else if (key == K::Enter && col == 0) {
      wziete = do_listy("cb_LineName");
    } else if (key == K::Enter && col == 3) {
      wziete = do_listy("cb_warstwy");
    } else if (key == K::Enter && col == 5) {
      // Enter opens the same media choice as a double click on the cell.
      siatka_DblClick(grid, col, row);
      wziete = true;
    } else if (key == K::Down && ostatni) {
      akcja("a_LineAdd");
      wziete = true;
    } else if (key == K::Delete && row >= kPierwszyWierszUzytkownika) {
      // akcja() takes the record from the grid's current row, the same row tested here. Delete on
      // rows 1..15, the fixed kinds, is not claimed and the method returns false.
      akcja("a_LineDelete");
      wziete = true;
    } else if (key == K::Enter && kolumna_koloru(grid, col)) {
      kolor_cad(grid);
      wziete = true;
    }
  } else if (grid == kTeksty) {
    if (key == K::Enter) {
      if (col == 5) wziete = do_listy("cb_warstwy");
      if (!wziete && kolumna_koloru(grid, col)) {
        kolor_cad(grid);
        wziete = true;
      }
    }
  } else if (grid == kKolizje) {
    if (key == K::Space && col == 1) {
      przelacz(grid, col, row);
      wziete = true;
    } else if (key == K::Delete) {
      wiersz_kolizji(row, false);
      wziete = true;
    } else if (key == K::Insert && g.RowCount < kMaksWierszyKolizji) {
      // At 100 rows neither Insert nor Down on the last row is claimed. On the heading row the new
      // medium goes to row 1.
      wiersz_kolizji(std::max(row, 1), true);
      wziete = true;
    } else if (key == K::Down && ostatni && g.RowCount < kMaksWierszyKolizji) {
      wiersz_kolizji(g.RowCount, true);
      g.Row = g.RowCount - 1;
      wziete = true;
    } else if (key == K::Enter && kolumna_koloru(grid, col)) {
      kolor_cad(grid);
      wziete = true;
    }
  } else if (grid == kTabela) {
    if (key == K::Space && (col == 1 || col == 5 || col == 8)) {
      akcja_tabeli(col, row);
      wziete = true;
    } else if (key == K::Enter && col == 4) {
      wziete = do_listy("cb_Precision");
    } else if (key == K::Down && ostatni) {
      akcja("a_AddTitle");
      wziete = true;
    } else if (key == K::Insert) {
      akcja("a_InsertTitle");
      wziete = true;
    } else if (key == K::Delete) {
      // akcja() finds the record from the grid's Row itself: a user row is erased after a
      // question, a built-in one only hidden.
      akcja("a_DeleteTitle");
      wziete = true;
    }
  } else if (grid == kReguly) {
    if ((key == K::Space && col == 1) || (key == K::Enter && (col == 2 || col == 5))) {
      akcja_reguly(col, row);
      wziete = true;
    } else if (key == K::Down && ostatni) {
      akcja("a_AddRule");
      wziete = true;
    } else if (key == K::Insert) {
      akcja("a_InsertRule");
      wziete = true;
    } else if (key == K::Delete) {
      akcja("a_DeleteRule");
      wziete = true;
    }
  } else if (grid == kKolumny) {
    // Enter on the precision column is the one key this grid handles here.
    if (key == K::Enter && col == 4) wziete = do_listy("cb_Precision");
  }
  if (wziete) control_changed(grid);
  return wziete;
}

void Ttopcje::siatka_Exit(std::string_view grid) {
  if (grid != kWarstwy) return;
  // From the last row up: a layer with no colour gets colour 1, a nameless one goes.
  GridCells& g = kontrolki.grid(grid);
  // Going upwards, a deletion shifts only rows already looked at, so none is skipped.
  for (int r = g.RowCount - 1; r >= 1; --r) {
    // A row that has a colour is passed over whatever its name, so only rows lacking both can go.
    // The RowCount test below keeps at least one layer row even when it is blank.
    if (!g.cell(2, r).empty()) continue;
    if (!g.cell(1, r).empty()) g.set_cell(2, r, "1");
    else if (g.RowCount > 2) g.delete_row(r);
  }
  // Deletions leave gaps in column 0, so the numbers are written anew.
  przenumeruj_grida(g, 0, 1);
  control_changed(grid);
}

void Ttopcje::siatka_RowMoved(std::string_view grid, int from, int to) {
  if (grid == kWarstwy) {
    GridCells& g = kontrolki.grid(grid);
    // The heading row can be neither dragged nor dropped upon.
    if (from < 1 || to < 1) return;
    g.move_row(from, to);
    przenumeruj_grida(g, 0, 1);
  } else if (grid == kTabela) {
    auto& wiersze = zmienne.wiersze_tabeli;
    const auto a = rekord(from, wiersze.size());
    const auto b = rekord(to, wiersze.size());
    // A row with no record, dragged or dropped upon, moves nothing.
    if (!a || !b || *a == *b) return;
    // Taking the record out before putting it back at index b makes it end exactly at b in both
    // directions: moving row 1 to row 3 of A B C D gives B C D, then B C A D. Since b was below
    // the old size, it is at most the end after the erase.
    dane_pod_profil w = std::move(wiersze[*a]);
    wiersze.erase(wiersze.begin() + static_cast<std::ptrdiff_t>(*a));
    wiersze.insert(wiersze.begin() + static_cast<std::ptrdiff_t>(*b), std::move(w));
    odswiez_tabele();
  } else {
    return;
  }
  // The current row follows the moved record, so that what stays highlighted
  // is the row the user dragged, not the record that slid into its old place.
  GridCells& g = kontrolki.grid(grid);
  g.Row = to;
  // The selection is narrowed to the one current cell in the moved row.
  g.Selection = TGridRect{g.Col, to, g.Col, to};
  control_changed(grid);
}

// ---------------------------------------------------------------------------
// The drop-down lists

void Ttopcje::lista_Commit(std::string_view name, int index) {
  ListaKomorki& l = lista_(name);
  const auto& items = kontrolki.at(name).items;
  // Only a visible list has a cell to write to. An index of -1, which lista_KeyDown() passes on
  // when nothing is chosen, ends here too.
  if (!l.widoczna || index < 0 || static_cast<std::size_t>(index) >= items.size()) return;
  kontrolki.set_item_index(name, index);
  l.rozwinieta = false;
  // A copy, so that the text outlives whatever the calls below do to the list's items.
  const std::string item = items[static_cast<std::size_t>(index)];
  GridCells& g = kontrolki.grid(l.siatka);
  if (name == "cb_LineType") {
    g.set_cell(l.col, l.row, item);
    // Any line but the continuous one is drawn with weight 1.
    if (index != 0) g.set_cell(l.col + 1, l.row, "1");
    control_changed(l.siatka);
  } else if (name == "cb_warstwy") {
    // Goes the way of typed text, so lines write their record and text kinds their cell by the
    // usual rules, and the change is reported there.
    siatka_EditDone(l.siatka, l.col, l.row, item);
  } else if (name == "cb_LineName") {
    const auto i = rekord(l.row, zmienne.definicje_linii.size());
    // The chosen title is looked up among the table rows. A fixed kind, or a title no row has,
    // leaves the line as it was; otherwise the line takes both the title and the id of that row.
    const std::uint8_t nr = TitleNr(zmienne.wiersze_tabeli, "", item);
    if (i && *i >= liczba_linii_stalych && nr != brak_wiersza) {
      linia_def& linia = zmienne.definicje_linii[*i];
      linia.opis_linii = zmienne.wiersze_tabeli[nr].tytul;
      linia.nazwa_linii = zmienne.wiersze_tabeli[nr].id;
      odswiez_linie();
    }
  } else if (name == "cb_Precision") {
    if (l.siatka == kTabela) {
      // The position in the list is itself the number of decimals, so index 2 stores 2. The node
      // grid in the other branch keeps the item's text instead.
      if (const auto i = rekord(l.row, zmienne.wiersze_tabeli.size()))
        zmienne.wiersze_tabeli[*i].dokladnosc = static_cast<std::uint8_t>(index);
      ukryj_liste(name);
      odswiez_tabele();
    } else {
      g.set_cell(4, l.row, item);
    }
    control_changed(l.siatka);
  }
  Refresh();
}

bool Ttopcje::lista_KeyDown(std::string_view name, KlawiszSiatki key) {
  ListaKomorki& l = lista_(name);
  const int count = static_cast<int>(kontrolki.at(name).items.size());
  const int index = kontrolki.item_index(name);
  switch (key) {
    case KlawiszSiatki::Down:
      // The first Down unfolds the list and goes to its first item; later ones step on and stop at
      // the last.
      if (!l.rozwinieta) {
        l.rozwinieta = true;
        if (count > 0) kontrolki.set_item_index(name, 0);
      } else if (index + 1 < count) {
        kontrolki.set_item_index(name, index + 1);
      }
      return true;
    case KlawiszSiatki::Up:
      // Up on the first item folds the list. In a folded list it still steps back, from item 2 to
      // item 1 for example.
      if (l.rozwinieta && index <= 0) l.rozwinieta = false;
      else if (index > 0) kontrolki.set_item_index(name, index - 1);
      return true;
    case KlawiszSiatki::Enter: lista_Commit(name, index); return true;
    // Folds the list without undoing the arrow keys' selection; the cell is written only by
    // lista_Commit().
    case KlawiszSiatki::Escape: l.rozwinieta = false; return true;
    default: return false;
  }
}

void Ttopcje::lista_Rozwinieta(std::string_view name, int index) {
  ListaKomorki& l = lista_(name);
  if (!l.widoczna) return;
  l.rozwinieta = true;
  // An index outside the items, -1 included, still unfolds the list but leaves its selection
  // alone.
  if (index >= 0 && static_cast<std::size_t>(index) < kontrolki.at(name).items.size())
    kontrolki.set_item_index(name, index);
}

// ---------------------------------------------------------------------------
// Pages

void Ttopcje::strona_opuszczona(int page) {
  // Layers may have been added, renamed or deleted on that page, so the list of their names is
  // rebuilt before another page offers it.
  if (page == kStronaWarstw) zaladuj_warstwy();
  // A list left visible would still point at a cell of the page that is gone. One list can belong
  // to several pages and is hidden when either is left.
  if (page == kStronaLinii || page == kStronaTekstow) ukryj_liste("cb_warstwy");
  if (page == kStronaLinii || page == kStronaWarstw) ukryj_liste("cb_LineType");
  if (page == kStronaTabeli || page == kStronaKolumn) ukryj_liste("cb_Precision");
  if (page == kStronaLinii) ukryj_liste("cb_LineName");
}

void Ttopcje::strona_wejscie(int page) {
  // The user's titles may have changed on the table page since the last visit.
  if (page == kStronaLinii) zaladuj_nazwy_linii();
}

// ---------------------------------------------------------------------------
// Painting

RodzajKomorki Ttopcje::rodzaj_komorki(std::string_view grid, int col) const {
  if (grid == kReguly) {
    if (col == 1) return RodzajKomorki::Wybor;
    // Rules hold a screen colour here, while the other grids hold a CAD colour index in the same
    // column, so the two are told apart for painting.
    if (col == 2) return RodzajKomorki::KolorEkranu;
    if (col == 5) return RodzajKomorki::Media;
    return RodzajKomorki::Tekst;
  }
  if (grid == kLinie && col == 5) return RodzajKomorki::Media;
  if ((grid == kWarstwy || grid == kLinie || grid == kTeksty || grid == kKolizje) && kolumna_koloru(grid, col))
    return RodzajKomorki::KolorCad;
  const bool wybor = (grid == kWarstwy && col == 5) || (grid == kLinie && (col == 1 || col == 4)) ||
                     (grid == kKolizje && col == 1) || (grid == kTabela && (col == 1 || col == 5 || col == 8));
  return wybor ? RodzajKomorki::Wybor : RodzajKomorki::Tekst;
}

std::string Ttopcje::podpowiedz_mediow(std::string_view media) const { return media_w_jezyku(program_, media); }

// Returns a background only for rows that differ from the usual one; nothing means no special
// colour, which is also the answer for a row with no record. The state is read from the records,
// not from the glyphs in the grid.
std::optional<std::uint32_t> Ttopcje::tlo_wiersza(std::string_view grid, int row) const {
  if (grid == kLinie) {
    const auto i = rekord(row, zmienne.definicje_linii.size());
    if (i && !zmienne.definicje_linii[*i].rysuj_linie) return kSzaryWiersz;
  } else if (grid == kTabela) {
    const auto i = rekord(row, zmienne.wiersze_tabeli.size());
    if (i && !zmienne.wiersze_tabeli[*i].pokaz) return kSzaryWiersz;
  } else if (grid == kReguly) {
    const auto i = rekord(row, zmienne.reguly_uzytkownika.size());
    if (i && !zmienne.reguly_uzytkownika[*i].wlaczona) return kSzaryWiersz;
  } else if (grid == kKolumny) {
    const auto i = rekord(row, zmienne.kolejnosc_kolumn.size());
    if (i && zmienne.kolejnosc_kolumn[*i] > 100) return zmienne.kolor_komorki_wyliczonej;
  }
  return std::nullopt;
}

bool Ttopcje::szary_tekst(std::string_view grid, int col, int row) const {
  // In the table under the profile the answer depends on the record: the formula of a built-in row
  // is grey and that of a user row is not. Everywhere else the column alone decides.
  if (grid == kTabela && col == 6) {
    const auto i = rekord(row, zmienne.wiersze_tabeli.size());
    return i && zmienne.wiersze_tabeli[*i].id != "user";
  }
  return tylko_do_odczytu(grid, col);
}

// The single rule behind both the refusal in siatka_EditDone() and the grey text in szary_tekst(),
// so a column added here changes both together.
bool Ttopcje::tylko_do_odczytu(std::string_view grid, int col) { return grid == kKolumny && (col == 1 || col == 3); }

}  // namespace zen
