// A node typed into the node cell of every placed-list editor: one rule for
// all of them.
#include "annotations/ttboundarydesc.h"
#include "annotations/ttkolizje.h"
#include "annotations/ttordinates.h"
#include "annotations/ttoslonowe.h"
#include "annotations/ttprzekroje.h"
#include "annotations/ttterraindesc.h"
#include "configuration/ttopcje.h"
#include "model/warnings.h"
#include "program/program.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

namespace zen::annotations_typed_nodes_test {
namespace {

// Nodes "S1" and "S2" at 0 and 20 m and an unnamed one at 40 m (its cell
// shows "nr 3"), over a pipe with its invert at 100.
class TypedNodes : public test::ProfilTest {
protected:
  void SetUp() override {
    ProfilTest::SetUp();
    p.okno_opcji->ustaw_separator(',');
    p.biezacy_odcinek = 0;
    odcinek& o = test::profil_z_wezlami(p, {0, 20, 40});
    for (wezel& w : o.wezly) {
      w.dno = {100, 100};
      w.fi = {300, 300};
    }
    o.wezly[0].wez = "S1";
    o.wezly[1].wez = "S2";
  }
};

// What a commit of the node cell left.
struct Wynik {
  std::uint16_t wezel = 0;   // the entry's node id
  std::string komorka;       // the node cell after the commit
  std::string status;        // the status line
  bool zmodyfikowany = false;
  std::string komorka_po_odswiezeniu;  // the node cell when the list is shown again
};

// One entry placed 5 m after the first node; `tekst` typed into its node cell
// and committed, with the project's modified flag down before.
template <class Edytor>
Wynik wpisz_wezel(Program& p, Edytor& ed, int kolumna, const std::string& tekst) {
  auto& lista = ed.lista(0);
  lista.clear();
  lista.emplace_back();
  lista[0].wezel_id = 1;
  lista[0].odleglosc = 5;
  ed.przygotuj_wezly();
  ed.odswiez(0);
  EXPECT_EQ(ed.sag.cell(kolumna, 2), "S1");
  p.flagi_projektu[f_zmodyfikowany] = 0;
  ed.sag.Row = 2;
  ed.sag.Col = kolumna;
  ed.sag.EditorMode = true;
  ed.sag.set_cell(kolumna, 2, tekst);
  ed.sagAfterEdit(kolumna, 2);
  Wynik w;
  w.wezel = lista.empty() ? 0xFFFF : lista[0].wezel_id;
  w.komorka = ed.sag.cell(kolumna, 2);
  w.status = ed.sb_Hint;
  w.zmodyfikowany = p.flagi_projektu[f_zmodyfikowany] != 0;
  ed.odswiez(0);
  w.komorka_po_odswiezeniu = ed.sag.cell(kolumna, 2);
  return w;
}

enum class Edytor { kolizje, oslonowe, opisy_terenu, granice, rzedne, przekroje };

Wynik wpisz_w(Program& p, Edytor e, const std::string& tekst) {
  switch (e) {
    case Edytor::kolizje: return wpisz_wezel(p, *p.tkolizje, CechyKolizji::kolumna_wezla, tekst);
    case Edytor::oslonowe: return wpisz_wezel(p, *p.toslonowe, CechyOslonowych::kolumna_wezla, tekst);
    case Edytor::opisy_terenu: return wpisz_wezel(p, *p.tTerrainDesc, CechyOpisowTerenu::kolumna_wezla, tekst);
    case Edytor::granice: return wpisz_wezel(p, *p.tBoundaryDesc, CechyGranic::kolumna_wezla, tekst);
    case Edytor::rzedne: return wpisz_wezel(p, *p.tOrdinates, CechyRzednych::kolumna_wezla, tekst);
    case Edytor::przekroje: return wpisz_wezel(p, *p.tprzekroje, CechyPrzekrojow::kolumna_wezla, tekst);
  }
  return {};
}

// The name a node's cell shows places the entry at that node, an emptied cell
// takes it off its node, and any other text is refused with the status line
// while the entry keeps its node; a change marks the project modified, a
// refusal does not.
TEST_F(TypedNodes, EveryEditorTakesANodesNameOrRefusesOtherText) {
  const std::string odmowa = "Nie ma w profilu węzła \"%s\": wybierz węzeł z listy (F2).";
  const struct {
    Edytor edytor;
    const char* nazwa;
  } edytory[] = {
      {Edytor::kolizje, "crossings"},
      {Edytor::oslonowe, "casing pipes"},
      {Edytor::opisy_terenu, "terrain descriptions"},
      {Edytor::granice, "plot boundaries"},
      {Edytor::rzedne, "additional ordinates"},
      {Edytor::przekroje, "cross-sections"},
  };
  const struct {
    const char* tekst;
    std::uint16_t wezel;   // the node the entry then keeps
    const char* komorka;   // the node cell after the commit and when shown again
    const char* status;    // the status line's "%s"; empty: no status line
  } przypadki[] = {
      {"S2", 2, "S2", ""},     // a node's name
      {"nr 3", 3, "nr 3", ""}, // an unnamed node as its cell shows it
      {"S9", 1, "S1", "S9"},   // an unknown name
      {"s2", 1, "S1", "s2"},   // a name differing in case is another name
      {"", 0, "", ""},         // emptied: off its node
  };
  for (const auto& e : edytory) {
    for (const auto& c : przypadki) {
      SCOPED_TRACE(std::string(e.nazwa) + ": \"" + c.tekst + "\"");
      const Wynik w = wpisz_w(p, e.edytor, c.tekst);
      EXPECT_EQ(w.wezel, c.wezel);
      EXPECT_EQ(w.komorka, c.komorka);
      EXPECT_EQ(w.komorka_po_odswiezeniu, c.komorka);
      EXPECT_EQ(w.status, *c.status ? wypelnij_komunikat(odmowa, {c.status}) : std::string());
      EXPECT_EQ(w.zmodyfikowany, c.wezel != 1);
    }
  }
}

// A refusal stands until the next commit or a choice from the list, in an
// editor other than the crossings too.
TEST_F(TypedNodes, ARefusalGoesWithTheNextChoiceFromTheList) {
  TtTerrainDesc& ed = *p.tTerrainDesc;
  const int kolumna = CechyOpisowTerenu::kolumna_wezla;
  ASSERT_EQ(wpisz_wezel(p, ed, kolumna, "S9").status,
            wypelnij_komunikat("Nie ma w profilu węzła \"%s\": wybierz węzeł z listy (F2).", {"S9"}));
  ed.sag.Row = 2;
  ed.sag.Col = kolumna;
  ed.sag.EditorMode = true;
  ed.sag.set_cell(kolumna, 2, "");
  ed.sagKeyUp(0);
  ASSERT_TRUE(ed.lb_listy_Visible);
  EXPECT_NE(ed.sb_Hint, "");
  ed.lb_listy_ItemIndex = 1;
  p.flagi_projektu[f_zmodyfikowany] = 0;
  ed.lb_listyDblClick();
  EXPECT_EQ(ed.lista(0)[0].wezel_id, 2);
  EXPECT_EQ(ed.sag.cell(kolumna, 2), "S2");
  EXPECT_EQ(ed.sb_Hint, "");
  EXPECT_NE(p.flagi_projektu[f_zmodyfikowany], 0);
}

}  // namespace
}  // namespace zen::annotations_typed_nodes_test
