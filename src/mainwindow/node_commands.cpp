/*
 * Inserts, deletes and pastes nodes of a profile, and clears the node grid. Each edit changes the
 * profile's node vector first, then brings the grid's row count and current row into line, where
 * node i stands in row i + 2, and finally has the profile recalculated and the project marked as
 * changed. Crossings, casing pipes and cross-sections refer to a node by its id and not by its
 * index, so ids survive a paste, and 0 stands for no node. The sweep of empty nodes goes through
 * the same deletion as the user's command, without the question.
 */
#include "mainwindow/node_commands.h"

#include "mainwindow/main_context.h"
#include "mainwindow/tform1.h"
#include "model/cell_codec.h"
#include "model/column_map.h"
#include "model/lowercase.h"
#include "model/node_ops.h"
#include "model/object_kinds.h"
#include "model/project.h"
#include "model/project_context.h"
#include "model/recalc.h"
#include "model/utils.h"
#include "objects/object_lists.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace zen {

namespace {

// Gives null for an index past the last profile, so callers test the pointer instead of the index.
odcinek* profil(ProjectContext& program, std::uint16_t tab) {
  return tab < program.odcinki.size() ? &program.odcinki[tab] : nullptr;
}

// The "%s" of `wzor` replaced in turn by `argumenty`.
std::string wypelnij(std::string_view wzor, std::initializer_list<std::string_view> argumenty) {
  // Inserted arguments are not scanned again, so a node name that itself holds "%s" stays as
  // typed. With "%s od %s" and the arguments "a" and "b" the result is "a od b"; once the
  // arguments run out, a further "%s" is copied as plain text.
  std::string wynik;
  auto arg = argumenty.begin();
  std::size_t i = 0;
  while (i < wzor.size()) {
    if (wzor.compare(i, 2, "%s") == 0 && arg != argumenty.end()) {
      wynik += *arg++;
      i += 2;
    } else {
      wynik += wzor[i++];
    }
  }
  return wynik;
}

// Recalculates profile `tab` after a change of its nodes, for the column at
// position `kol` (brak_kolumny: all).
void przelicz_po_zmianie(ProjectContext& program, std::uint16_t tab, std::uint8_t kol) {
  // The profile is recalculated on its own first, and the project-wide pass then works on its
  // fresh values.
  przelicz(program, tab, false, kol);
  // A node deleted or pasted over may carry a name or a flow other profiles
  // join or sum by.
  if (kol == brak_kolumny) przelicz_projekt(program);
}

// Decimals of the terrain column.
constexpr std::uint8_t miejsca_terenu = 2;

// Text of the terrain cell of a node as the grid shows it.
std::string komorka_terenu(const ProjectContext& program, const wezel& w);


}  // namespace

// A full profile, or one for which no free id is left, is left without the new node. The grid's
// texts are not rewritten here; Wstaw1Click and Dodaj1Click call odswiez_dane after it.
void wstaw(MainContext& program, bool na_koncu) {
  TForm1& f = *program.Form1;
  // An open cell editor is finished before the rows shift, while its row still belongs to the node
  // being edited.
  if (f.sg1_EditorMode) f.sg1_FinishCellEditing();
  const std::uint16_t tab = program.biezacy_odcinek;
  odcinek* o = profil(program, tab);
  if (!o) return;
  auto& wezly = o->wezly;
  if (wezly.size() >= maks_wezlow) {
    program.messages().show(
        read_lang_msg(program, "msg_TooManyNodes", "Profil ma już największą dopuszczalną liczbę węzłów."),
        program.tytul_programu, platform::Icon::Warning);
    return;
  }
  // Zero marks an unlinked element, so a first node that still has id 0 gets 1 before the next id
  // is worked out.
  if (!wezly.empty() && wezly.front().id == 0) wezly.front().id = 1;
  const std::uint16_t id = nastepny_id_wezla(program, tab);
  if (id == brak_indeksu) return;

  std::size_t idx = wezly.size();
  if (!na_koncu && !wezly.empty()) {
    // The row is turned into an index: on row 4 the new node gets index 2 and the node that was
    // there moves to index 3. The upper bound is the size itself, which means appending.
    idx = static_cast<std::size_t>(std::clamp(f.sg1_Row - 2, 0, static_cast<int>(wezly.size())));
  }
  wezel nowy = czysty_wezel(program, wezel{});
  nowy.id = id;
  // Where the chainages are entered, a new node after another starts at its
  // chainage: a blank 0 would take the route back to its start, leaving
  // the section before it negative and the profile, when it is the last
  // node, of no length at all.
  if (o->stala_odleglosci == 1 && idx > 0) nowy.odl = wezly[idx - 1].odl;
  wezly.insert(wezly.begin() + static_cast<std::ptrdiff_t>(idx), std::move(nowy));
  // Two title rows stand above the nodes.
  f.sg1_RowCount = static_cast<int>(wezly.size()) + 2;
  if (na_koncu || wezly.size() == 1) {
    if (wezly.size() == 1) f.sg1_Row = 2;
  } else {
    // The new node takes over the row of the one it pushed down, so it becomes the current one. An
    // appended node leaves the current row alone, unless it is the profile's first.
    f.sg1_Row = static_cast<int>(idx) + 2;
  }

  const auto w = static_cast<std::uint16_t>(idx);
  autouzupelnianie(program, tab, w, brak_kolumny, false);
  if (idx == 0) {
    autouzupelnianie(program, tab, w, brak_kolumny, true);
    f.koloruj_kolumny();
  }
  // Naming the terrain column, and not brak_kolumny, keeps this to the one profile: the
  // project-wide recalculation is skipped.
  przelicz_po_zmianie(program, tab, pozycja_kolumny(program, "ter"));
  // A node more is a change of the file: leaving asks, "Zapisz" saves it.
  f.oznacz_zmiane();
}

void usun_wezel(MainContext& program, std::uint16_t tab, std::uint16_t wez, std::uint16_t wez_to,
                bool bez_potwierdzenia) {
  TForm1& f = *program.Form1;
  odcinek* o = profil(program, tab);
  // Nothing is deleted under an open cell editor. A start past the end or a reversed range is
  // ignored, while an end past the last node is cut back to it.
  if (f.sg1_EditorMode || !o || o->wezly.empty()) return;
  if (wez >= o->wezly.size() || wez_to < wez) return;
  wez_to = static_cast<std::uint16_t>(std::min<std::size_t>(wez_to, o->wezly.size() - 1));

  if (!bez_potwierdzenia) {
    const wezel& a = o->wezly[wez];
    std::string pytanie;
    if (wez == wez_to) {
      pytanie = wypelnij(read_lang_msg(program, "msg_NodeDeleteQuestion", "Czy usunąć węzeł: %s\"%s ... %s\"?"),
                         {"\n", komorka_terenu(program, a), a.wez});
    } else {
      const wezel& b = o->wezly[wez_to];
      std::string nazwa = a.wez;
      // Only the first "*" is taken out, and only from the name shown in the question; the node
      // keeps its name.
      if (const auto gw = nazwa.find('*'); gw != std::string::npos) nazwa.erase(gw, 1);
      pytanie = wypelnij(
          read_lang_msg(program, "msg_NodesDeleteQuestion", "Czy usunąć węzły: %s od \"%s ... %s\" do \"%s ... %s\"?"),
          {"\n", komorka_terenu(program, a), nazwa, komorka_terenu(program, b), b.wez});
    }
    if (program.messages().ask(pytanie, program.tytul_programu, platform::Buttons::YesNo,
                               platform::Icon::Question) != platform::Answer::Yes)
      return;
  }

  // The counter only sets the number of passes. The node removed is always the one at `wez`,
  // because each erase moves the next one into its place: for 3 to 5, index 3 is erased three
  // times.
  for (std::size_t n = wez; n <= wez_to; ++n) {
    // The pointer is fetched again here and after each helper that works on the whole program, so
    // the loop does not rely on it staying valid across those calls.
    o = profil(program, tab);
    if (wez >= o->wezly.size()) break;
    const std::uint16_t id = o->wezly[wez].id;
    // Links are found through the node's id, so they have to be cut before the node is erased.
    for (auto& e : o->kolizje)
      if (e.wezel_id == id) e.wezel_id = 0;
    for (auto& e : o->oslonowe)
      if (e.wezel_id == id) e.wezel_id = 0;
    for (auto& e : o->przekroje)
      if (e.wezel_id == id) e.wezel_id = 0;
    if (!program.biezacy_projekt.studzienki_projektu.empty() && male_litery(o->wezly[wez].obiekt) == "sump")
      usun_studzienke(program, tab, wez, false, -1);
    o = profil(program, tab);
    if (!o->osadniki.empty() && jest_obiekt2(o->wezly[wez].obiekt, "osadnikopodobne"))
      usun_osadnik(program, tab, wez, true, -1);
    o = profil(program, tab);
    o->wezly.erase(o->wezly.begin() + wez);
  }
  f.oznacz_zmiane();

  // The grid shows only the current profile, so for another one the grid, the panel and the
  // recalculation are left alone.
  if (tab == program.biezacy_odcinek) {
    // An empty profile still keeps one blank row under the two titles, hence at least 3. With four
    // nodes left there are 6 rows and the current row is held within 2 to 5.
    f.sg1_RowCount = std::max(3, static_cast<int>(o->wezly.size()) + 2);
    f.sg1_Row = std::clamp(f.sg1_Row, 2, f.sg1_RowCount - 1);
    przelicz_po_zmianie(program, tab, brak_kolumny);
    f.odcinek_2_panel(static_cast<std::uint16_t>(f.sg1_Row - 2));
    f.odswiez_podglad_plywajacy();
  }
}

bool wklej_wezel(MainContext& program) {
  TForm1& f = *program.Form1;
  // In an empty profile this inserts the first node, so the profile and its nodes are looked up
  // only afterwards.
  f.init_odc();
  const std::uint16_t tab = program.biezacy_odcinek;
  odcinek* o = profil(program, tab);
  if (!o) return false;
  const int idx = f.sg1_Row - 2;
  if (idx < 0 || static_cast<std::size_t>(idx) >= o->wezly.size()) return false;
  wezel& cel = o->wezly[static_cast<std::size_t>(idx)];
  // The id is saved across the copy because crossings and other elements hang from the node by it;
  // taking the id from the clipboard would leave them without their node.
  const std::uint16_t id = cel.id;
  cel = program.wezel_schowek;
  cel.id = id;
  f.oznacz_zmiane();
  f.odcinek_2_panel(static_cast<std::uint16_t>(idx));
  przelicz_po_zmianie(program, tab, brak_kolumny);
  return false;
}

void kasowanie_pustych(MainContext& program) {
  for (std::size_t t = 0; t < program.odcinki.size() && t < brak_indeksu; ++t) {
    const auto tab = static_cast<std::uint16_t>(t);
    if (program.odcinki[t].wezly.size() < 2) continue;
    // Going from the last node down, a deletion shifts only nodes already visited. The size is
    // checked again on each step because usun_wezel changes the vector.
    for (std::size_t i = program.odcinki[t].wezly.size(); i-- > 0;) {
      if (i >= program.odcinki[t].wezly.size() || !pusty_wezel(program, tab, static_cast<std::uint16_t>(i))) continue;
      usun_wezel(program, tab, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i), true);
    }
  }
}

void czysc_dane(MainContext& program) {
  TForm1& f = *program.Form1;
  // Three rows are two titles and one blank row, the smallest grid used. The nodes of the profile
  // are not touched.
  f.sg1_RowCount = 3;
  f.sg1_Row = 2;
  f.sg1.wyczysc(2);
}

namespace {

std::string komorka_terenu(const ProjectContext& program, const wezel& w) {
  // An entered pair wins; without one the computed pair is shown.
  const dwie_wart& p = pusta_para(program, w.ter) ? w.ter_obl : w.ter;
  return zlacz(p.s1, p.s2, miejsca_terenu);
}

}  // namespace

}  // namespace zen
