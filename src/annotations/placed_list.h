#pragma once
// The engine shared by the editors of the lists placed along a profile's route
// (crossings, casing pipes, terrain descriptions, cross-sections, plot
// boundaries, additional ordinates). Every entry is anchored by a node id and a
// distance from that node, keeps a copy of the node's chainage and a row-map
// slot (`lp`): the slot of entry k holds the index of the entry shown in grid
// row k + 2. The engine holds the grid, the node filter and the suggestion
// list, and runs the insert, delete, move, refresh and commit steps; what
// differs per list comes from its traits and the hooks a member overrides.
//
// Traits `C` give:
//   using Wpis;                                  the entry record
//   static std::vector<Wpis>& lista(odcinek&);   the list of a profile
//   static constexpr int kolumny, kolumna_tekstu, kolumna_wezla;
//   static constexpr bool wezly_od_wybranego;    node suggestions from cb_wez_1's selection on
//   static constexpr bool przesuwanie;           the entries can be moved
//   static bool liczbowa(int col), sprawdzana(int col);
//   static bool pusty(const Wpis&);              deleted without a question by refresh-all
//   static Wpis czysty_wpis();
#include "annotations/editor_host.h"
#include "configuration/editor_settings.h"
#include "model/cell_codec.h"
#include "model/lowercase.h"
#include "model/node_names.h"
#include "model/number_forms.h"
#include "model/ordinate_queries.h"
#include "model/warnings.h"
#include "model/project_context.h"
#include "model/utils.h"
#include "platform/form.h"
#include "platform/keys.h"
#include "platform/messages.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zen {

// The lines of a text of CR LF (or LF) ended lines.
std::vector<std::string> linie_tekstu(std::string_view tekst);
// The items of a suggestion list: the "¤"-ended items of `lista` (a last
// item without "¤" counts too).
std::vector<std::string> pozycje_listy_danych(std::string_view lista);

// A node's name as the editors other than the crossings show it: without its
// first "*", or "nr " and the node's number (from 1) when it is empty or "*" alone.
std::string nazwa_bez_gwiazdki(std::string_view wez, std::size_t n);

// A component of an editor's window with its built-in text.
platform::Component komponent(std::string name, platform::ComponentKind kind, std::string caption);
// A grid's component (its title cells are its texts), after the grid's titles
// in row 0 and its column widths are set.
platform::Component komponent_siatki(std::string name, TStringGrid& grid, std::initializer_list<const char*> tytuly,
                                     std::initializer_list<int> szerokosci);

// The key filter of a numeric cell holding `tekst`: "," and "." become the
// separator; Backspace, Enter, "-", the digits and one separator pass.
char32_t klawisz_liczby(char32_t key, std::string_view tekst, char separator);
// The key filter of a node cell: past 4 characters only Backspace and Enter pass.
char32_t klawisz_wezla(char32_t key, std::string_view tekst);
// The box text of a paste that is not in the expected form.
std::string niepoprawny_format(std::string_view tekst);
// The status line of a node cell whose text names no node of the profile.
std::string brak_wezla_w_profilu(const ProjectState& projekt, std::string_view tekst);

// How a cell of an editor's grid is painted.
struct WygladKomorkiListy {
  bool kursywa = false;
  bool czerwony_pogrubiony = false;
  std::optional<std::uint32_t> tlo;
};

// Where the suggestion list takes its items from, for one column.
struct ZrodloPodpowiedzi {
  enum Rodzaj { brak, lista_danych, wezly, wlasne } rodzaj = brak;
  int lista = -1;                     // index of the data list
  std::vector<std::string> pozycje;   // the member's own choices
};

template <class C>
class EdytorListy : public platform::Form {
public:
  using Wpis = typename C::Wpis;

  EdytorListy(std::string class_name, std::string caption, ProjectContext& projekt,
              const UstawieniaEdytorow& ustawienia)
      : Form(std::move(class_name), std::move(caption)), projekt_(projekt), ustawienia_(ustawienia) {
    sag.FixedRows = 2;
    sag.FixedCols = 0;
    sag.ColCount = C::kolumny;
    sag.RowCount = 3;
    sag.Row = 2;
    sag.Col = 0;
    sag.Selection = {0, 2, 0, 2};
  }

  // The main window's side (fonts, the chainage title); none: defaults.
  OknoEdytorow* okno = nullptr;

  TStringGrid sag;
  bool pusta_tabela = true;
  // The node filter: items are the current profile's node display names.
  std::vector<std::string> cb_wez_1_Items, cb_wez_2_Items;
  int cb_wez_1_ItemIndex = -1, cb_wez_2_ItemIndex = -1;
  // The suggestion list floating under the edited cell.
  std::vector<std::string> lb_listy_Items;
  int lb_listy_ItemIndex = -1;
  int lb_listy_TopIndex = 0;
  bool lb_listy_Visible = false;
  // The status bar's line: why the last committed cell was refused (empty
  // when it was taken).
  std::string sb_Hint;
  // Insert, delete and (where entries move) the move buttons.
  bool wstaw_Enabled = true;
  bool usun_Enabled = false;
  bool przesun_Enabled = true;

  // The list of profile `tab` (empty past the last profile).
  std::vector<Wpis>& lista(std::uint16_t tab) {
    static std::vector<Wpis> pusta;
    pusta.clear();
    return tab < projekt_.odcinki.size() ? C::lista(projekt_.odcinki[tab]) : pusta;
  }
  std::vector<Wpis>& lista() { return lista(projekt_.biezacy_odcinek); }

  // Index of the entry grid row `row` shows; -1 when it shows none.
  int indeks_wiersza(int row) {
    auto& l = lista();
    if (pusta_tabela || row < 2 || static_cast<std::size_t>(row - 2) >= l.size()) return -1;
    const int i = l[static_cast<std::size_t>(row - 2)].lp;
    return i >= 0 && static_cast<std::size_t>(i) < l.size() ? i : -1;
  }
  Wpis* wpis_wiersza(int row) {
    const int i = indeks_wiersza(row);
    return i < 0 ? nullptr : &lista()[static_cast<std::size_t>(i)];
  }

  // Fills both node lists for the current profile: first and last selected.
  void przygotuj_wezly() {
    cb_wez_1_Items = linie_tekstu(tworz_liste_wezlow(projekt_, projekt_.biezacy_odcinek, tytul_odleglosci(), sep(),
                                                       ustawienia_.dokladnosc_odleglosci));
    cb_wez_2_Items = cb_wez_1_Items;
    cb_wez_1_ItemIndex = cb_wez_1_Items.empty() ? -1 : 0;
    cb_wez_2_ItemIndex = static_cast<int>(cb_wez_2_Items.size()) - 1;
  }
  // Presets the filter to the section after node `wez` of the current profile.
  void ustaw_filtr_odcinka(std::uint16_t wez) {
    if (cb_wez_1_Items.empty()) return;
    const int n = static_cast<int>(cb_wez_1_Items.size());
    cb_wez_1_ItemIndex = std::min<int>(wez, n - 1);
    cb_wez_2_ItemIndex = std::min<int>(wez + 1, n - 1);
  }

  // Whether the node filter spans the whole profile. A selection past the
  // profile's last node (lists filled for another profile) counts as whole.
  bool filtr_caly() const {
    const int n = static_cast<int>(wezly_biezace().size());
    const int a = cb_wez_1_ItemIndex, b = cb_wez_2_ItemIndex;
    if (a >= n || b >= n) return true;
    return (a == 0 && b == n - 1) || (b == 0 && a == n - 1);
  }
  // The filter and the member's own filter both off.
  bool filtr_nieaktywny() const { return filtr_caly() && filtr_wlasny_pusty(); }

  bool pokazany(const Wpis& e) const {
    if (cb_wez_1_ItemIndex < 0 || cb_wez_2_ItemIndex < 0) return false;
    if (!filtr_wlasny(e)) return false;
    if (e.wezel_id == 0 || filtr_caly()) return true;
    const auto& w = wezly_biezace();
    const auto lo = static_cast<std::size_t>(std::min(cb_wez_1_ItemIndex, cb_wez_2_ItemIndex));
    const auto hi = static_cast<std::size_t>(std::max(cb_wez_1_ItemIndex, cb_wez_2_ItemIndex));
    const double c = e.odl_wezla + e.odleglosc;
    return w[lo].odl <= c && c <= w[hi].odl;
  }

  // Refresh all: cleans and recomputes the list of profile `tab`; for the
  // current profile refills the grid through the filter. Works with no window.
  void odswiez(std::uint16_t tab) {
    if (tab >= projekt_.odcinki.size()) return;
    pusta_tabela = true;
    for (int c = 0; c < sag.ColCount; ++c) sag.set_cell(c, 2, "");
    sag.set_row_count(3);
    auto& l = lista(tab);
    if (!l.empty()) {
      if (czysc_puste)
        for (std::size_t i = l.size(); i-- > 0;)
          if (pusty_wpis(l[i])) usun(tab, static_cast<std::uint16_t>(i), true);
      // Every entry whose node exists follows its node's chainage, shown or not.
      const auto& wz = projekt_.odcinki[tab].wezly;
      for (Wpis& e : l) {
        aktualizuj_wpis(e);
        if (e.wezel_id == 0) continue;
        for (const wezel& w : wz)
          if (w.id == e.wezel_id) {
            e.odl_wezla = w.odl;
            break;
          }
      }
      if (tab == projekt_.biezacy_odcinek) {
        int r = 2;
        for (std::size_t i = 0; i < l.size(); ++i) {
          if (pokazany(l[i])) {
            // The row exists before it is filled: cells past the grid's end are not kept.
            sag.set_row_count(std::max(r + 1, 3));
            odswiez_1(static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(r), tab);
            po_wierszu(l[i], r);
            l[static_cast<std::size_t>(r - 2)].lp = static_cast<std::uint16_t>(i);
            ++r;
          }
          if (r == 2) l[0].lp = static_cast<std::uint16_t>(l.size());
          else pusta_tabela = false;
        }
      }
    }
    if (sag.cell(C::kolumna_tekstu, 2).empty() && pusta_tabela)
      for (int c = 0; c < sag.ColCount; ++c) sag.set_cell(c, 2, "");
    if (tab == projekt_.biezacy_odcinek) {
      usun_Enabled = !pusta_tabela;
      wstaw_Enabled = filtr_nieaktywny();
      przesun_Enabled = wstaw_Enabled;
      sag.Row = std::clamp(sag.Row, 2, sag.RowCount - 1);
      po_odswiezeniu();
    }
  }

  // Refresh one: fills grid row `k` from entry `i` of profile `tab`.
  void odswiez_1(std::uint16_t i, std::uint16_t k, std::uint16_t tab) {
    auto& l = lista(tab);
    if (i >= l.size()) return;
    if (okno) sag.FontSize = okno->rozmiar_czcionki();
    Wpis& e = l[i];
    wypelnij_przed_wezlem(e, k);
    if (e.wezel_id == 0) {
      sag.set_cell(C::kolumna_wezla, k, "");
      return;
    }
    const auto& wz = projekt_.odcinki[tab].wezly;
    std::size_t n = 0;
    while (n < wz.size() && wz[n].id != e.wezel_id) ++n;
    if (n == wz.size()) {
      brak_wezla(e, k);
      return;
    }
    const std::string nazwa = nazwa_wezla(wz[n], n);
    sag.set_cell(C::kolumna_wezla, k, nazwa);
    e.odl_wezla = wz[n].odl;
    wypelnij_wiersz(e, i, k, tab, static_cast<std::uint16_t>(n), nazwa);
  }

  Wpis czysty_wpis() const { return C::czysty_wpis(); }

  // Inserts a blank entry in the current profile, at the end or at the current row.
  void wstaw(bool na_koncu) {
    auto& l = lista();
    const std::size_t dlugosc = std::max<std::size_t>(l.size() + 1, 2);
    const std::size_t stara = l.size();
    l.resize(dlugosc, C::czysty_wpis());
    for (std::size_t i = stara; i < dlugosc; ++i) l[i].lp = static_cast<std::uint16_t>(i);
    if (na_koncu) {
      sag.set_row_count(static_cast<int>(dlugosc) + 2);
      l.back() = C::czysty_wpis();
      l.back().lp = static_cast<std::uint16_t>(dlugosc - 1);
      sag.Row = sag.RowCount - 1;
    } else {
      const int wiersz = std::max(sag.Row, 2);
      sag.insert_row(wiersz);
      const auto e = static_cast<std::size_t>(std::min<int>(wiersz - 2, static_cast<int>(dlugosc) - 1));
      for (std::size_t j = dlugosc - 1; j > e; --j) {
        l[j] = l[j - 1];
        l[j].lp = static_cast<std::uint16_t>(l[j].lp + 1);
      }
      l[e] = C::czysty_wpis();
      l[e].lp = static_cast<std::uint16_t>(e);
      sag.Row = static_cast<int>(e) + 2;
      if (e < stara) przesuniete_wpisy(projekt_.biezacy_odcinek, e, 1);
    }
    for (int c = 0; c < sag.ColCount; ++c) sag.set_cell(c, sag.Row, "");
    usun_Enabled = true;
  }

  // Deletes entry `wez` of profile `tab`, after the member's question unless
  // `bez_potwierdzenia`. Nothing while a cell is being edited. The grid is
  // not touched. True when the entry went.
  bool usun(std::uint16_t tab, std::uint16_t wez, bool bez_potwierdzenia) {
    if (sag.EditorMode) return false;
    auto& l = lista(tab);
    if (wez >= l.size()) return false;
    if (!bez_potwierdzenia) {
      const std::string pytanie = pytanie_usuniecia(tab, wez);
      if (projekt_.messages().ask(pytanie, projekt_.tytul_programu, platform::Buttons::YesNo,
                                  platform::Icon::Question) != platform::Answer::Yes)
        return false;
    }
    l.erase(l.begin() + wez);
    przesuniete_wpisy(tab, wez, -1);
    return true;
  }

  // The insert action: starts row 2 of an empty table, else inserts at the current row.
  void wstaw_akcja() {
    if (!wstaw_Enabled) return;
    if (pusta_tabela) {
      sag.Row = 2;
      sag.EditorMode = true;
      Refresh();
      return;
    }
    wstaw(false);
    Refresh();
  }
  // The delete action: the current row's entry with the question, then refresh-all.
  void usun_akcja() {
    const int i = indeks_wiersza(sag.Row);
    if (i < 0) return;
    const int wiersz = sag.Row;
    usun(projekt_.biezacy_odcinek, static_cast<std::uint16_t>(i), false);
    odswiez(projekt_.biezacy_odcinek);
    sag.Row = std::clamp(wiersz, 2, sag.RowCount - 1);
    Refresh();
  }

  // Moves the entry of the current row to grid row `new_idx` through the
  // member's entry clipboard; only with the filter off and inside the rows.
  void Move(int new_idx) {
    if (!C::przesuwanie || !filtr_nieaktywny()) return;
    const int r = sag.Row;
    const int ostatni = sag.RowCount - 1;
    if (!((r < new_idx && r < ostatni) || (new_idx < r && r > 2))) return;
    const int i = indeks_wiersza(r);
    if (i < 0) return;
    // A scratch record carries the entry: what the clipboard holds stays.
    Wpis przenoszony = lista()[static_cast<std::size_t>(i)];
    usun(projekt_.biezacy_odcinek, static_cast<std::uint16_t>(i), true);
    sag.Row = new_idx;
    odswiez_mapy_bez_filtra();
    wstaw(false);
    const int j = indeks_wiersza(sag.Row);
    if (j >= 0) {
      const auto lp = lista()[static_cast<std::size_t>(j)].lp;
      lista()[static_cast<std::size_t>(j)] = przenoszony;
      lista()[static_cast<std::size_t>(j)].lp = lp;
    }
    const int wiersz = sag.Row;
    const bool czysc = czysc_puste;
    if (przesuwanie_bez_czyszczenia) czysc_puste = false;
    odswiez(projekt_.biezacy_odcinek);
    czysc_puste = czysc;
    sag.Row = std::clamp(wiersz, 2, sag.RowCount - 1);
    Refresh();
  }

  // The grid's finish-editing event for cell (col, row).
  void sagAfterEdit(int col, int row) {
    sag.EditorMode = false;
    sb_Hint.clear();
    dopisz_gdy_pusta();
    std::string tekst = sag.cell(col, row);
    if (C::liczbowa(col)) {
      tekst = zaokr(tekst, ustawienia_.dokladnosc_ogolna, sep());
      sag.set_cell(col, row, tekst);
      if (tekst.empty()) {
        Refresh();
        return;
      }
    }
    const int i = indeks_wiersza(row);
    if (i < 0) return;
    Wpis& e = lista()[static_cast<std::size_t>(i)];
    // The node cell is every list's alike; the row shows the node then kept.
    const bool odswiez_wiersz = col == C::kolumna_wezla ? (wpisz_wezel(e, tekst), true) : zatwierdz(e, col, row, tekst);
    if (odswiez_wiersz) odswiez_1(static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(row), projekt_.biezacy_odcinek);
    Refresh();
  }

  // Suggestion list: refilled on every key release in a suggestion column.
  void sagKeyUp(int key) {
    if (key == klawisz::Up || key == klawisz::Down) return;
    odswiez_podpowiedzi();
  }
  void sagClick() {
    sag.Editing = true;
    if (sag.EditorMode) odswiez_podpowiedzi();
  }
  // Another cell made current selects it alone; a range the user drags or
  // widens from it is handed over after.
  void sagSelectCell(int col, int row) {
    lb_listy_Visible = false;
    sag.Col = col;
    sag.Row = row;
    sag.Selection = {col, row, col, row};
  }
  // Choosing from the suggestion list (double-click, Enter).
  void lb_listyDblClick() {
    if (lb_listy_ItemIndex < 0 || static_cast<std::size_t>(lb_listy_ItemIndex) >= lb_listy_Items.size()) return;
    dopisz_gdy_pusta();
    const int col = sag.Col, row = sag.Row;
    const int wybrany = lb_listy_ItemIndex;
    lb_listy_Visible = false;
    // A choice from the list is taken: no refusal stands any more.
    sb_Hint.clear();
    if (wybor_podpowiedzi(col, row, lb_listy_Items[static_cast<std::size_t>(wybrany)])) {
      Refresh();
      return;
    }
    if (col == C::kolumna_wezla) {
      // The node chosen places the entry; the item's text (a name with its
      // comment, or a chainage) is no cell text to commit.
      sag.EditorMode = false;
      const int i = indeks_wiersza(row);
      const int n = (C::wezly_od_wybranego ? std::max(cb_wez_1_ItemIndex, 0) : 0) + wybrany;
      const auto& wz = wezly_biezace();
      if (i >= 0 && n >= 0 && static_cast<std::size_t>(n) < wz.size()) {
        przypisz_wezel(lista()[static_cast<std::size_t>(i)], wz[static_cast<std::size_t>(n)].id);
        odswiez_1(static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(row), projekt_.biezacy_odcinek);
      }
      Refresh();
      return;
    }
    sag.set_cell(col, row, lb_listy_Items[static_cast<std::size_t>(wybrany)]);
    sagAfterEdit(col, row);
    Refresh();
  }
  void lb_listyKeyDown(int key) {
    if (key == klawisz::Enter) lb_listyDblClick();
    else if (key == klawisz::Escape) lb_listy_Visible = false;
    Refresh();
  }

  // Keys of the grid; true when the key was taken.
  bool sagKeyDown(int key, bool shift, bool ctrl, bool alt) {
    if (const std::optional<bool> wlasny = klawisz_wlasny(key, shift, ctrl, alt)) return *wlasny;
    const bool tylko_shift = shift && !ctrl && !alt;
    if (key == klawisz::Space && C::sprawdzana(sag.Col)) {
      sagDblClick();
      return true;
    }
    // Enter with nothing chosen in the list (an emptied node cell) commits
    // the cell as typed: the list only hides.
    if (sag.EditorMode && lb_listy_Visible && key == klawisz::Enter && lb_listy_ItemIndex < 0)
      lb_listy_Visible = false;
    if (sag.EditorMode && lb_listy_Visible && zrodlo(sag.Col).rodzaj != ZrodloPodpowiedzi::brak) {
      if (key == klawisz::Enter) lb_listyDblClick();
      else if (key == klawisz::Escape) lb_listy_Visible = false;
      else if (key == klawisz::Up) lb_listy_ItemIndex = std::max(lb_listy_ItemIndex - 1, 0);
      else if (key == klawisz::Down)
        lb_listy_ItemIndex = std::min(lb_listy_ItemIndex + 1, static_cast<int>(lb_listy_Items.size()) - 1);
      else if (key == klawisz::Left || key == klawisz::Right || key == klawisz::Delete) return false;
      Refresh();
      return true;
    }
    if (ctrl && !shift && !alt && key == klawisz::C && !sag.EditorMode) {
      kopiuj_do_schowka(tekst_komorek(sag, zakres_zaznaczenia(sag)));
      return true;
    }
    if (ctrl && !shift && !alt && key == klawisz::V && !sag.EditorMode) return wklej_wartosc();
    if (tylko_shift && (key == klawisz::Down || key == klawisz::Up)) {
      const int cel = key == klawisz::Down ? sag.Row + 1 : sag.Row - 1;
      if (cel < 2 || cel >= sag.RowCount) return false;
      kopiuj_w_wiersz(cel, false);
      return false;
    }
    if (shift && alt && !ctrl && (key == klawisz::Down || key == klawisz::Up)) {
      const int cel = key == klawisz::Down ? sag.Row + 1 : sag.Row - 1;
      if (cel < 2 || cel >= sag.RowCount) return false;
      kopiuj_w_wiersz(cel, true);
      return false;
    }
    if (ctrl && !shift && !alt && (key == klawisz::Down || key == klawisz::Up)) {
      if (C::przesuwanie && przesun_Enabled) Move(key == klawisz::Down ? sag.Row + 1 : sag.Row - 1);
      return true;
    }
    if (key == klawisz::Down && sag.Row == sag.RowCount - 1 && wstaw_Enabled && !(ctrl && !shift && !alt)) {
      wstaw(true);
      Refresh();
      return true;
    }
    if (key == klawisz::Enter) {
      if (sag.Col == sag.ColCount - 1 && sag.Row == sag.RowCount - 1) {
        if (sag.EditorMode) sagAfterEdit(sag.Col, sag.Row);
        wstaw(true);
        Refresh();
        return true;
      }
      if (sag.EditorMode) {
        sagAfterEdit(sag.Col, sag.Row);
        sag.Col = std::min(sag.Col + 1, sag.ColCount - 1);
        Refresh();
        return true;
      }
    }
    if (!sag.EditorMode) {
      if (key == klawisz::Escape) {
        Close();
        return true;
      }
      if (key == klawisz::Insert && wstaw_Enabled) {
        wstaw(false);
        Refresh();
        return true;
      }
      if (key == klawisz::Delete && usun_Enabled) {
        usun_akcja();
        return true;
      }
    }
    return false;
  }

  // Esc in the filter lists: hides the suggestion list while editing, else closes.
  void cb_wez_2KeyDown(int key) {
    if (key != klawisz::Escape) return;
    if (sag.EditorMode || lb_listy_Visible) lb_listy_Visible = false;
    else Close();
    Refresh();
  }
  // A change of the node filter.
  void cb_wez_1Change() {
    odswiez(projekt_.biezacy_odcinek);
    Refresh();
  }
  // A click on a title cell selects that column.
  void sagFixedCellClick(int col, int row) {
    if (zaznacz_kolumne(sag, col, row)) Refresh();
  }
  // "Kopiuj tabelę do schowka".
  void sb_CopyToClipboardClick() { kopiuj_do_schowka(tekst_tabeli(sag)); }

  // Opening from the main window: node lists, refresh-all, shown modally;
  // with `wez` the filter shows the section after that node.
  void otworz(std::optional<std::uint16_t> wez = std::nullopt) {
    sb_Hint.clear();
    przygotuj_wezly();
    if (wez) ustaw_filtr_odcinka(*wez);
    odswiez(projekt_.biezacy_odcinek);
    pokazywanie();
    ShowModal();
    zamykanie();
  }

  // Check columns and the node column commit on a double-click.
  virtual void sagDblClick() {
    if (C::sprawdzana(sag.Col)) sagAfterEdit(sag.Col, sag.Row);
  }

protected:
  ProjectContext& projekt_;
  const UstawieniaEdytorow& ustawienia_;
  // Refresh-all deletes the empty entries first.
  bool czysc_puste = true;
  // A move refreshes without deleting the empty entries.
  bool przesuwanie_bez_czyszczenia = false;

  char sep() const { return projekt_.ustawienia_modelu.forma.separator; }
  std::string tytul_odleglosci() const { return okno ? okno->tytul_kolumny_odleglosci() : "Odległość"; }
  const std::vector<wezel>& wezly_biezace() const {
    static const std::vector<wezel> brak;
    return projekt_.biezacy_odcinek < projekt_.odcinki.size() ? projekt_.odcinki[projekt_.biezacy_odcinek].wezly
                                                               : brak;
  }
  void kopiuj_do_schowka(const std::string& tekst) {
    if (projekt_.platform.clipboard) projekt_.platform.clipboard->set_text(tekst);
  }

  // Hooks of the members.
  // Whether refresh-all deletes the entry without a question.
  virtual bool pusty_wpis(const Wpis& e) const { return C::pusty(e); }
  // The node cell's text for node `w` at index `n`.
  virtual std::string nazwa_wezla(const wezel& w, std::size_t n) const {
    return w.wez.empty() ? "nr " + std::to_string(n + 1) : w.wez;
  }
  // Row refresh of an entry whose node id no node of the profile has.
  virtual void brak_wezla(Wpis&, int /*k*/) {}
  // The cells refresh-all fills after the row refresh of a shown entry.
  virtual void po_wierszu(Wpis&, int /*k*/) {}
  // A choice from the suggestion list the member stores itself; false: the
  // chosen text is committed into the cell.
  virtual bool wybor_podpowiedzi(int /*col*/, int /*row*/, const std::string& /*tekst*/) { return false; }
  // Keys the member takes before the common ones; none: the common handling.
  virtual std::optional<bool> klawisz_wlasny(int /*key*/, bool /*shift*/, bool /*ctrl*/, bool /*alt*/) {
    return std::nullopt;
  }
  // The member's own filter (crossings: the medium) and whether it is off.
  virtual bool filtr_wlasny(const Wpis&) const { return true; }
  virtual bool filtr_wlasny_pusty() const { return true; }
  // Per-entry update of refresh-all.
  virtual void aktualizuj_wpis(Wpis&) {}
  // Cells filled before the node lookup (for entries without a node too).
  virtual void wypelnij_przed_wezlem(Wpis&, int /*k*/) {}
  // The member's cells and computations of a row whose node exists.
  virtual void wypelnij_wiersz(Wpis&, std::uint16_t /*i*/, std::uint16_t /*k*/, std::uint16_t /*tab*/,
                               std::uint16_t /*wez*/, const std::string& /*nazwa*/) {}
  // Stores a committed cell; true when the row is to be refreshed.
  virtual bool zatwierdz(Wpis&, int col, int row, const std::string& tekst) = 0;
  // The delete question for entry `wez` of profile `tab`.
  virtual std::string pytanie_usuniecia(std::uint16_t tab, std::uint16_t wez) = 0;
  // Where column `col`'s suggestions come from.
  virtual ZrodloPodpowiedzi zrodlo(int /*col*/) const { return {}; }
  // Copies column `col` (or the whole entry) from one entry to another.
  virtual void kopiuj_pole(int /*col*/, const Wpis& /*z*/, Wpis& /*do_*/) {}
  // Ctrl+V; false when the member has no value paste.
  virtual bool wklej_wartosc() { return false; }
  // After a refresh-all of the current profile (status texts).
  virtual void po_odswiezeniu() {}
  // The entries of profile `tab` from `od` on moved by `o_ile` places (an
  // entry inserted at `od`: +1; entry `od` deleted: -1).
  virtual void przesuniete_wpisy(std::uint16_t /*tab*/, std::size_t /*od*/, int /*o_ile*/) {}
  // The window is about to show, and has closed.
  virtual void pokazywanie() {}
  virtual void zamykanie() {}

  // A number as the cells show it: the general number of decimals.
  std::string komorka_liczby(double v) const { return format_fixed(v, ustawienia_.dokladnosc_ogolna, sep()); }
  // The grid with its titles and widths, the node filter's labels, the tool
  // buttons known by their hints, and the table copy.
  void przygotuj_okno(const std::array<const char*, C::kolumny>& tytuly, const std::array<int, C::kolumny>& szerokosci,
                      std::initializer_list<std::pair<const char*, const char*>> przyciski) {
    for (int c = 0; c < C::kolumny; ++c) {
      sag.set_cell(c, 0, tytuly[static_cast<std::size_t>(c)]);
      sag.set_ColWidth(c, szerokosci[static_cast<std::size_t>(c)]);
    }
    sag.set_ColAlignment(C::kolumna_wezla, Wyrownanie::srodek);
    platform::Component g;
    g.name = "sag";
    g.kind = platform::ComponentKind::Grid;
    g.grid = &sag;
    add_component(std::move(g));
    add_component(komponent("l_From", platform::ComponentKind::Label, "Pokaż od:"));
    add_component(komponent("l_To", platform::ComponentKind::Label, "do:"));
    for (const auto& [nazwa, podpowiedz] : przyciski) {
      platform::Component b = komponent(nazwa, platform::ComponentKind::Caption, "");
      b.hint = podpowiedz;
      add_component(std::move(b));
    }
    add_component(komponent("sb_CopyToClipboard", platform::ComponentKind::Action, "Kopiuj tabelę do schowka"));
  }
  // The grid takes the font size and row height of the main window's node grid.
  void przyjmij_czcionke() {
    if (!okno) return;
    sag.FontSize = okno->rozmiar_czcionki();
    sag.DefaultRowHeight = okno->wysokosc_wiersza();
  }
  void kopiuj_zaznaczone() { kopiuj_do_schowka(tekst_komorek(sag, zakres_zaznaczenia(sag))); }
  // Ctrl+V into the current cell: the clipboard's text, which in a numeric
  // column must read as a number (else the "Niepoprawny format danych" box
  // and nothing changes). Only the cell changes; a finished edit stores it.
  void wklej_do_komorki(bool liczba) {
    if (projekt_.platform.clipboard == nullptr) return;
    const std::string tekst = projekt_.platform.clipboard->text();
    if (tekst.empty()) return;
    if (liczba && !parse_real(tekst, sep())) {
      projekt_.messages().ask(niepoprawny_format(tekst), projekt_.tytul_programu, platform::Buttons::Ok,
                              platform::Icon::Error);
      return;
    }
    sag.set_cell(sag.Col, sag.Row, tekst);
    Refresh();
  }
  // A distance that would put entry `e` where the current profile has no pipe
  // invert is refused: the cell shows `zero` and the box tells why.
  bool odleglosc_na_profilu(const Wpis& e, double v, int row, const std::string& zero) {
    if (rzedna_dna(projekt_, e.odl_wezla + v, projekt_.biezacy_odcinek).x != brak_rzednej) return true;
    sag.set_cell(C::kolumna_wezla + 1, row, zero);
    projekt_.messages().show(read_lang_msg(projekt_, "msg_TerrainDescBeyondProfileError",
                                           "Opis nie może dotyczyć obszaru poza profilem."),
                             projekt_.tytul_programu, platform::Icon::Error);
    return false;
  }

  // A node typed into entry `e`'s node cell. The text a node's cell shows
  // places the entry at that node and an empty text takes it off its node;
  // any other text is refused: the entry keeps its node and `sb_Hint` says why.
  void wpisz_wezel(Wpis& e, const std::string& tekst) {
    if (tekst.empty()) {
      przypisz_wezel(e, 0);
      return;
    }
    const auto& wz = wezly_biezace();
    for (std::size_t n = 0; n < wz.size(); ++n)
      if (nazwa_wezla(wz[n], n) == tekst) {
        przypisz_wezel(e, wz[n].id);
        return;
      }
    sb_Hint = brak_wezla_w_profilu(projekt_, tekst);
  }
  // Places entry `e` at node `id` (0: at none); a change marks the project modified.
  void przypisz_wezel(Wpis& e, std::uint16_t id) {
    if (e.wezel_id == id) return;
    e.wezel_id = id;
    projekt_.flagi_projektu[f_zmodyfikowany] = 1;
  }

  // When the table shows nothing, a committed cell appends one blank entry;
  // row 2 then stands for it.
  void dopisz_gdy_pusta() {
    if (!pusta_tabela) return;
    auto& l = lista();
    l.push_back(C::czysty_wpis());
    l.back().lp = static_cast<std::uint16_t>(l.size() - 1);
    l[0].lp = static_cast<std::uint16_t>(l.size() - 1);
    pusta_tabela = false;
    usun_Enabled = true;
  }

private:
  // The row map as refresh-all without a filter leaves it (moving runs with
  // the filter off); the grid keeps its rows, as a deletion leaves them.
  void odswiez_mapy_bez_filtra() {
    auto& l = lista();
    for (std::size_t i = 0; i < l.size(); ++i) l[i].lp = static_cast<std::uint16_t>(i);
    pusta_tabela = l.empty();
  }

  void kopiuj_w_wiersz(int cel, bool caly) {
    const int i = indeks_wiersza(sag.Row), j = indeks_wiersza(cel);
    if (i < 0 || j < 0) return;
    auto& l = lista();
    if (caly) {
      const auto lp = l[static_cast<std::size_t>(j)].lp;
      l[static_cast<std::size_t>(j)] = l[static_cast<std::size_t>(i)];
      l[static_cast<std::size_t>(j)].lp = lp;
    } else {
      kopiuj_pole(sag.Col, l[static_cast<std::size_t>(i)], l[static_cast<std::size_t>(j)]);
    }
    const int wiersz = sag.Row;
    odswiez(projekt_.biezacy_odcinek);
    sag.Row = wiersz;
    Refresh();
  }

  void odswiez_podpowiedzi() {
    const ZrodloPodpowiedzi z = zrodlo(sag.Col);
    if (z.rodzaj == ZrodloPodpowiedzi::brak || !sag.EditorMode) return;
    switch (z.rodzaj) {
      case ZrodloPodpowiedzi::lista_danych:
        lb_listy_Items = z.lista >= 0 && static_cast<std::size_t>(z.lista) < ustawienia_.listy_danych.size()
                             ? pozycje_listy_danych(ustawienia_.listy_danych[static_cast<std::size_t>(z.lista)])
                             : std::vector<std::string>{};
        break;
      case ZrodloPodpowiedzi::wezly:
        lb_listy_Items.clear();
        for (std::size_t n = C::wezly_od_wybranego ? static_cast<std::size_t>(std::max(cb_wez_1_ItemIndex, 0)) : 0;
             n < cb_wez_1_Items.size(); ++n)
          lb_listy_Items.push_back(cb_wez_1_Items[n]);
        break;
      default:
        lb_listy_Items = z.pozycje;
    }
    const std::string tekst = male_litery(sag.cell(sag.Col, sag.Row));
    lb_listy_ItemIndex = -1;
    if (tekst.empty()) {
      // An empty node cell shows the nodes with none chosen: Enter then takes
      // the entry off its node, as leaving the cell does, and never places it
      // at the first node unasked. Other columns offer their first item.
      if (z.rodzaj == ZrodloPodpowiedzi::wezly) {
        lb_listy_Visible = !lb_listy_Items.empty();
        lb_listy_TopIndex = 0;
        Refresh();
        return;
      }
      if (!lb_listy_Items.empty()) lb_listy_ItemIndex = 0;
    } else {
      for (std::size_t n = 0; n < lb_listy_Items.size(); ++n)
        if (male_litery(lb_listy_Items[n]).starts_with(tekst)) {
          lb_listy_ItemIndex = static_cast<int>(n);
          break;
        }
    }
    lb_listy_Visible = lb_listy_ItemIndex >= 0;
    lb_listy_TopIndex = std::max(lb_listy_ItemIndex - 1, 0);
    Refresh();
  }
};

}  // namespace zen
