/*
 * Turns four parallel lists of a pipe system into a grid with one row per length, lets the user
 * edit that grid, and turns it back into lists. FormShow loads the grid from the working object;
 * the edits, pastes and row actions change grid cells alone, and b_OKClick writes them back. Since
 * "|" joins a group's lengths and indexes in the lists, the key filter, the cell check and the
 * paste each refuse it. FormClose empties the grid, so saving has to come before it.
 */
#include "annotations/ttpipesparams.h"

#include "configuration/options_context.h"
#include "configuration/ttopcje.h"
#include "model/warnings.h"
#include "platform/keys.h"
#include "platform/messages.h"

#include <algorithm>

namespace zen {

namespace {

// Copied into grid row 0 by the constructor; the title test in zapisz_rury and the refusal message
// read them back from there.
constexpr const char* kTytulyRur[kKolumnyRur] = {"Średnica [mm]", "Grubość ścianki [mm]", "Długość [mm]", "Indeks"};

// Splits at each "|" and keeps empty items, so a position in the lengths still matches the same
// position in the indexes: "6||12" gives "6", "" and "12". An empty text gives no items at all,
// not one empty item.
std::vector<std::string> elementy(std::string_view tekst) {
  std::vector<std::string> wynik;
  if (tekst.empty()) return wynik;
  std::size_t start = 0;
  while (true) {
    const std::size_t koniec = tekst.find('|', start);
    // On the last item `koniec` is npos, and substr cuts the huge count down to the end of the
    // text.
    wynik.emplace_back(tekst.substr(start, koniec - start));
    if (koniec == std::string_view::npos) break;
    start = koniec + 1;
  }
  return wynik;
}

// Strips spaces only; tabs stay. For "  20 " the first kept position is 2 and the last is 3, so 2
// characters are taken.
std::string przyciety(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

// Lets the parallel lists differ in length: a missing entry reads as empty. The fallback is static
// because the function returns a reference, which must outlive the call.
const std::string& wpis(const std::vector<std::string>& lista, std::size_t i) {
  static const std::string pusty;
  return i < lista.size() ? lista[i] : pusty;
}

}  // namespace

void pokaz_rury(const mat_rura_typosz& t, TStringGrid& siatka) {
  siatka.wyczysc(siatka.FixedRows);
  std::size_t wiersze = 0;
  std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> grupy;
  // The first pass only splits and counts, so the grid gets its full size before cells are
  // written. Two diameters with lengths "6|12" and "" and no indexes need 2 + 1 = 3 rows, which
  // makes a row count of 4 with the title row.
  for (std::size_t i = 0; i < t.srednice.size(); ++i) {
    auto& g = grupy.emplace_back(elementy(wpis(t.dlugosci, i)), elementy(wpis(t.indeksy, i)));
    // A group shows every length and every index: an index without a length
    // keeps its row, so nothing stored is lost by showing and confirming.
    wiersze += std::max<std::size_t>({g.first.size(), g.second.size(), 1});
  }
  const int naglowek = siatka.FixedRows;
  // One data row stays even for a system without diameters, so there is a row to type into.
  siatka.set_row_count(naglowek + static_cast<int>(std::max<std::size_t>(wiersze, 1)));
  int r = naglowek;
  for (std::size_t i = 0; i < grupy.size(); ++i) {
    const auto& [dl, ix] = grupy[i];
    const std::size_t n = std::max<std::size_t>({dl.size(), ix.size(), 1});
    // Written on the group's first row alone; the blank diameter cells below are what zapisz_rury
    // reads as a continuation.
    siatka.set_Cells(0, r, t.srednice[i]);
    siatka.set_Cells(1, r, wpis(t.grubosci, i));
    for (std::size_t k = 0; k < n; ++k, ++r) {
      siatka.set_Cells(2, r, wpis(dl, k));
      siatka.set_Cells(3, r, wpis(ix, k));
    }
  }
}

// Adds one entry to each of the four lists per group, so they come out equally long. Rows 110/6/A,
// blank/12/B and 160/6/C give the diameters 110 and 160, the lengths "6|12" and "6", and the
// indexes "A|B" and "C".
void zapisz_rury(const TStringGrid& siatka, mat_rura_typosz& t) {
  t.srednice.clear();
  t.grubosci.clear();
  t.dlugosci.clear();
  t.indeksy.clear();
  const int pierwszy = siatka.FixedRows;
  int r = pierwszy;
  while (r < siatka.RowCount) {
    const std::string srednica = przyciety(siatka.Cells(0, r));
    // Rows before the first diameter belong to no group; so does a first row
    // that repeats the title (a whole copied table pasted back).
    if (srednica.empty() || (r == pierwszy && siatka.Cells(0, r) == siatka.Cells(0, r - 1))) {
      ++r;
      continue;
    }
    t.srednice.push_back(srednica);
    // The group's thickness comes from its first row; column 1 of the continuation rows is not
    // read.
    t.grubosci.push_back(przyciety(siatka.Cells(1, r)));
    std::string dl, ix;
    int k = r;
    // A row continues the group while its diameter is empty or the group's:
    // a repeated diameter never starts a second group of the same diameter.
    for (; k < siatka.RowCount && (k == r || przyciety(siatka.Cells(0, k)).empty() || przyciety(siatka.Cells(0, k)) == srednica); ++k) {
      // Empty cells add their "|" too, which keeps lengths and indexes in step: a second row with
      // length 12 and no index gives "6|12" and "A|".
      dl += przyciety(siatka.Cells(2, k)) + "|";
      ix += przyciety(siatka.Cells(3, k)) + "|";
    }
    // Drops the separator after the last item. The loop takes row `r` unconditionally, so neither
    // text is empty here.
    dl.pop_back();
    ix.pop_back();
    t.dlugosci.push_back(std::move(dl));
    t.indeksy.push_back(std::move(ix));
    r = k;
  }
}

TtPipesParams::TtPipesParams(OptionsContext& program)
    : Form("TtPipesParams", "Rury"), sag_Pipes(kKolumnyRur, 2, 0, 1), program_(program) {
  Name = "tPipesParams";
  sag_Pipes.RangeSelect = true;
  sag_Pipes.Editing = true;
  for (int c = 0; c < kKolumnyRur; ++c) {
    sag_Pipes.set_ColWidth(c, 114);
    sag_Pipes.set_Cells(c, 0, kTytulyRur[c]);
  }
  sag_Pipes.Row = 1;
  add_components({{"a_AddPipe", platform::ComponentKind::Action, "Dodaj"},
                  {"a_InsertPipe", platform::ComponentKind::Action, "Wstaw"},
                  {"a_RemovePipe", platform::ComponentKind::Action, "Usuń"},
                  {"a_Paste", platform::ComponentKind::Action, "Wklej ze schowka"},
                  {"a_Copy", platform::ComponentKind::Action, "Kopiuj tabelę do schowka"},
                  {"b_OK", platform::ComponentKind::Caption, "OK"},
                  {"b_Cancel", platform::ComponentKind::Caption, "Anuluj"}});
  platform::Component siatka;
  siatka.name = "sag_Pipes";
  siatka.kind = platform::ComponentKind::Grid;
  // Points at the form's own member, so the component is valid only while the form stays at the
  // same address.
  siatka.grid = &sag_Pipes;
  add_component(std::move(siatka));
}

int TtPipesParams::otworz() {
  FormShow();
  // The grid must be loaded by now. OK and Cancel run FormClose in their own handlers, hence the
  // test after this call.
  const int wynik = ShowModal();
  // A window closed without its buttons empties its cells all the same.
  if (wynik != platform::mrOk && wynik != platform::mrCancel) FormClose();
  return wynik;
}

// Reloads from the working object, so cell edits left by a cancelled showing do not come back.
void TtPipesParams::FormShow() {
  sb_Hint.clear();
  pokaz_rury(program_.biezacy_projekt.obiekt_roboczy.typosz, sag_Pipes);
  sag_Pipes.Row = 1;
  sag_Pipes.Col = 0;
  sag_Pipes.EditorMode = false;
  Refresh();
}

void TtPipesParams::a_AddPipeExecute() {
  sag_Pipes.set_row_count(sag_Pipes.RowCount + 1);
  Refresh();
}

void TtPipesParams::a_InsertPipeExecute() {
  // Row 0 holds the titles; the lower bound of 1 keeps the new row beneath them.
  sag_Pipes.insert_row(std::max(sag_Pipes.Row, 1));
  Refresh();
}

void TtPipesParams::a_RemovePipeExecute() {
  // With the title and a single data row left, the row is blanked instead of deleted, so the grid
  // keeps a row to edit.
  if (sag_Pipes.RowCount <= 2) {
    for (int c = 0; c < kKolumnyRur; ++c) sag_Pipes.set_Cells(c, 1, "");
  } else if (sag_Pipes.Row >= 1) {
    sag_Pipes.delete_row(sag_Pipes.Row);
  }
  Refresh();
}

void TtPipesParams::a_PasteExecute() {
  if (program_.platform.clipboard == nullptr) return;
  const std::string tekst = program_.platform.clipboard->text();
  // Checked before the grid is touched, so a refused paste changes no cell. A pasted "6|12" would
  // be stored as one length and come back as two rows at the next showing.
  if (tekst.find('|') != std::string::npos) {
    sb_Hint = read_lang_msg(program_, "msg_PipeTableBarPasted",
                            "Wklejany tekst zawiera znak \"|\", który rozdziela długości i indeksy jednej średnicy: "
                            "nic nie wklejono.");
    program_.messages().show(sb_Hint, program_.tytul_programu, platform::Icon::Error);
    Refresh();
    return;
  }
  wklej_zakres(sag_Pipes, tekst);
  Refresh();
}

void TtPipesParams::a_CopyExecute() {
  if (program_.platform.clipboard != nullptr) program_.platform.clipboard->set_text(tekst_tabeli(sag_Pipes));
}

bool TtPipesParams::sag_PipesKeyDown(int key, bool ctrl) {
  // Tested ahead of EditorMode, so the row is added even while a cell is being edited. It must
  // exist before the grid handles the key, or there would be no row to move into.
  if (key == klawisz::Down && !ctrl && sag_Pipes.Row == sag_Pipes.RowCount - 1) {
    a_AddPipeExecute();
    return false;  // the grid moves down into the new row
  }
  // While a cell is being edited these keys are left to its text: Delete must not remove the whole
  // row then.
  if (sag_Pipes.EditorMode) return false;
  if (!ctrl && key == klawisz::Insert) a_InsertPipeExecute();
  else if (!ctrl && key == klawisz::Delete) a_RemovePipeExecute();
  else if (ctrl && key == klawisz::V) a_PasteExecute();
  else if (ctrl && key == klawisz::C) a_CopyExecute();
  else return false;
  return true;
}

std::string TtPipesParams::odmowa_kreski(int col) const {
  // A column outside the table gives an empty name in the message instead of reading a cell that
  // does not exist.
  const std::string tytul = col >= 0 && col < kKolumnyRur ? sag_Pipes.Cells(col, 0) : std::string();
  return wypelnij_komunikat(read_lang_msg(program_, "msg_PipeTableBarTyped",
                                          "Kolumna \"%s\" nie przyjmuje znaku \"|\": rozdziela on długości i indeksy "
                                          "jednej średnicy."),
                            {tytul});
}

KeyFilterResult TtPipesParams::sag_PipesKeyPress(int col, char32_t key, std::string_view tekst) {
  // Comes before the column test, because the index column lets other characters through
  // unfiltered.
  if (key == U'|') {
    sb_Hint = odmowa_kreski(col);
    return {0, true};
  }
  if (col > 2) return {key, false};
  // The decimal separator follows the options window, with the default one when that window does
  // not exist.
  return filtr_klawisza_liczby(key, tekst, program_.okno_opcji ? program_.okno_opcji->separator : default_separator);
}

// Second barrier behind the key filter, for a "|" that got into the text other than by a typed
// key.
bool TtPipesParams::sag_PipesAfterEdit(int col, int row, const std::string& tekst) {
  if (tekst.find('|') != std::string::npos) {
    sb_Hint = odmowa_kreski(col);
    Refresh();
    return false;
  }
  sag_Pipes.set_Cells(col, row, tekst);
  return true;
}

bool TtPipesParams::wiersz_zacieniony(int row) const {
  // The range is tested first, so the title row is never shaded and no cell past the end is read.
  return row >= sag_Pipes.FixedRows && row < sag_Pipes.RowCount && !sag_Pipes.Cells(0, row).empty();
}

void TtPipesParams::b_OKClick() {
  // Must run before FormClose, which blanks the cells; in the other order the lists would be saved
  // empty.
  zapisz_rury(sag_Pipes, program_.biezacy_projekt.obiekt_roboczy.typosz);
  ModalResult = platform::mrOk;
  FormClose();
}

void TtPipesParams::b_CancelClick() {
  ModalResult = platform::mrCancel;
  FormClose();
}

void TtPipesParams::FormClose() {
  // The next showing starts from the lists alone.
  sag_Pipes.wyczysc(sag_Pipes.FixedRows);
  // Back to the constructor's shape: the title row and one data row.
  sag_Pipes.set_row_count(2);
  Close();
  Refresh();
}

}  // namespace zen
