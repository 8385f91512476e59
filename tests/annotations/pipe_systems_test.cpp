/*
 * Checks how pipe systems are numbered, assigned to profiles and nodes, edited, deleted and saved.
 * References are made by number: a node's own tidx comes before its profile's main_typosz_id, and
 * odswiez_idx_w_odc turns the number into positions in the list of systems and in its diameters.
 * Those positions go stale when the list or a default changes, so the form's actions have to
 * recompute them. The library and the editor are replaced by callbacks, and answers to questions
 * are queued in advance.
 */
#include "annotations/ttpipesystem.h"

#include "annotations/ttarmatura.h"
#include "annotations/ttpipesparams.h"

#include "configuration/ttopcje.h"
#include "mainwindow/project_io.h"
#include "mainwindow/tform1.h"
#include "model/pipe_systems.h"
#include "objects/ttobjectprop.h"
#include "platform/keys.h"
#include "program/program.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

namespace zen::annotations_pipe_systems_test {
namespace {

// Fills only the number, the name and the diameters. The lists that run alongside the diameters
// stay empty, so a test that opens the pipe table has to fill them itself.
mat_rura_typosz system_rur(std::int32_t numer, std::string nazwa, std::vector<std::string> srednice) {
  mat_rura_typosz t;
  t.main.kod = numer;
  t.main.nazwa = std::move(nazwa);
  t.srednice = std::move(srednice);
  return t;
}

class PipeSystems : public test::ProfilTest {
protected:
  TtPipeSystem& f = *p.tPipeSystem;
  std::vector<std::string> szukane;
  void SetUp() override {
    ProfilTest::SetUp();
    odcinek& o = test::profil_z_wezlami(p, {0, 20, 40});
    for (wezel& w : o.wezly) w.fi = {160, 160};
    // Different diameters on the two sides make this node look for "160/110", while its neighbours
    // look for "160".
    o.wezly[1].fi = {160, 110};
    // The library stands in: it appends a system as its confirmation would.
    f.uslugi.dodaj_z_biblioteki = [this](const std::string& szukaj) {
      szukane.push_back(szukaj);
      // Numbers come from the project's own counter, so systems added one after another get
      // different numbers. When none is left, nothing is appended and the caller gets false.
      auto numer = nowy_numer_typoszeregu(p.biezacy_projekt.nastepny_typosz, p.biezacy_projekt.typoszeregi);
      if (!numer) return false;
      p.biezacy_projekt.typoszeregi.push_back(system_rur(*numer, "PVC", {"110", "160", "160/110"}));
      return true;
    };
  }
};

TEST_F(PipeSystems, PositionsFollowTheNodesSystemAndDiameter) {
  auto& systemy = p.biezacy_projekt.typoszeregi;
  odcinek& o = p.odcinki[0];
  odswiez_idx_w_odc(p, -1, -1);
  EXPECT_EQ(o.wezly[0].typosz_idx, -1) << "no systems, no positions";
  // Number and position differ on purpose: 300 stands at position 1. It also does not fit in a
  // byte, so a number narrowed on the way would no longer match.
  systemy = {system_rur(1, "A", {"110"}), system_rur(300, "B", {"110", "160/110", "160"})};
  o.main_typosz_id = 300;
  // The node's own number wins over the default 300 and leads to system A at position 0. That
  // system has no 160, so only the diameter's position is -1.
  o.wezly[2].tidx = 1;
  odswiez_idx_w_odc(p, -1, -1);
  EXPECT_EQ(o.wezly[0].typosz_idx, 1);
  EXPECT_EQ(o.wezly[0].typosz_fi_idx, 2) << "160 on both sides looks for 160";
  EXPECT_EQ(o.wezly[1].typosz_fi_idx, 1) << "160/110 looks for the pair";
  EXPECT_EQ(o.wezly[2].typosz_idx, 0);
  EXPECT_EQ(o.wezly[2].typosz_fi_idx, -1);
  // Node 0 has no number of its own, so without a default it loses its position. Node 1 keeps its
  // old position 1 because the call names node 0 alone.
  o.main_typosz_id = kBrakTyposzeregu;
  odswiez_idx_w_odc(p, 0, 0);
  EXPECT_EQ(o.wezly[0].typosz_idx, -1);
  EXPECT_EQ(o.wezly[1].typosz_idx, 1) << "only the node asked for is recomputed";
}

TEST_F(PipeSystems, NewNumbersSkipNoneAndTakenOnesAndStopAtTheNodeFieldsEnd) {
  const std::vector<mat_rura_typosz> systemy{system_rur(256, "A", {}), system_rur(0, "B", {})};
  std::uint16_t nastepny = 254;
  EXPECT_EQ(nowy_numer_typoszeregu(nastepny, systemy), 254);
  // After 254 the number 255 is passed over although no listed system holds it, and 256 is taken
  // by system A, which leaves 257.
  EXPECT_EQ(nowy_numer_typoszeregu(nastepny, systemy), 257);
  nastepny = 0;
  EXPECT_EQ(nowy_numer_typoszeregu(nastepny, systemy), 1) << "a counter behind the systems skips their numbers";
  // The last number given is 32767, the largest signed 16-bit value. After that the result stays
  // empty on every further call here instead of starting again from 0.
  nastepny = 32767;
  EXPECT_EQ(nowy_numer_typoszeregu(nastepny, systemy), 32767);
  EXPECT_FALSE(nowy_numer_typoszeregu(nastepny, systemy).has_value());
  EXPECT_FALSE(nowy_numer_typoszeregu(nastepny, systemy).has_value()) << "never wraps";

  // The property dialog's confirmation of a new system refuses it with a message.
  p.biezacy_projekt.nastepny_typosz = 32768;
  TtObjectProp& prop = *p.tObjectProp;
  // The dialog's target and kind are set by hand because it is confirmed here without having been
  // opened.
  prop.cel = CelObiektu::typoszeregi;
  prop.Tag = 0;
  prop.l_ObjectKind_Hint = "pipe";
  prop.b_OKClick();
  EXPECT_TRUE(p.biezacy_projekt.typoszeregi.empty());
  ASSERT_EQ(t.fakes.messages.asked.size(), 1U);
  EXPECT_EQ(t.fakes.messages.asked[0].text, "Nie można dodać kolejnego typoszeregu.");
}

TEST_F(PipeSystems, TheFirstSystemAddedBecomesTheDefaultAndTheToggleRemovesIt) {
  f.FormShow();
  f.a_AddExecute();
  ASSERT_EQ(p.biezacy_projekt.typoszeregi.size(), 1U);
  // Zero is a valid system number. The absence of a default is kBrakTyposzeregu, so the two must
  // not be confused when testing for "none".
  EXPECT_EQ(p.odcinki[0].main_typosz_id, 0);
  EXPECT_TRUE(f.lb_SystemDrawItem(0).pogrubiona);
  EXPECT_EQ(f.lb_System_Items, (std::vector<std::string>{"0=PVC"}));
  // Adding also recomputes the nodes: the middle one finds its "160/110" at position 2 of the
  // diameters the callback supplies.
  EXPECT_EQ(p.odcinki[0].wezly[1].typosz_fi_idx, 2);
  f.a_AddExecute();
  EXPECT_EQ(p.odcinki[0].main_typosz_id, 0) << "a second system leaves the default";
  f.lb_System_ItemIndex = 0;
  // The selected system is already the default, so the action takes the default away, and the
  // nodes that relied on it fall back to position -1.
  f.a_SetAsDefaultExecute();
  EXPECT_EQ(p.odcinki[0].main_typosz_id, kBrakTyposzeregu);
  EXPECT_FALSE(f.lb_SystemDrawItem(0).pogrubiona);
  EXPECT_EQ(p.odcinki[0].wezly[0].typosz_idx, -1);
  f.a_SetAsDefaultExecute(false);
  EXPECT_EQ(p.odcinki[0].main_typosz_id, kBrakTyposzeregu) << "the property dialog's refresh does not toggle";
}

TEST_F(PipeSystems, AddingIsRefusedAtOneHundredSystems) {
  for (int i = 0; i < 100; ++i) p.biezacy_projekt.typoszeregi.push_back(system_rur(i, "S", {}));
  f.a_AddExecute();
  // The limit is checked before the library is called, so no search text was recorded.
  EXPECT_TRUE(szukane.empty());
  ASSERT_EQ(t.fakes.messages.asked.size(), 1U);
  EXPECT_EQ(t.fakes.messages.asked[0].text, "Projekt może zawierać maks. 100 typoszeregów");
  EXPECT_EQ(p.biezacy_projekt.typoszeregi.size(), 100U);
}

TEST_F(PipeSystems, TheLibrarySearchStartsFromTheNetworkType) {
  struct Przypadek {
    char16_t typ;
    std::string jezyk;
    std::string szukaj;
  };
  // The text depends on the network type and on the language file: type d gives "sew" with the
  // English file and "kan" with the Polish one. Type i gives an empty text.
  const Przypadek przypadki[] = {
      {u'd', "/x/lang/english.lng", "sew"}, {u'd', "/x/lang/polski.lng", "kan"},
      {u'c', "/x/lang/polski.lng", "cie"},  {u'i', "/x/lang/english.lng", ""},
  };
  for (const auto& c : przypadki) {
    p.odcinki[0].networktype = c.typ;
    p.okno_opcji->plik_jezyka = c.jezyk;
    EXPECT_EQ(f.szukaj_w_bibliotece(), c.szukaj) << c.jezyk;
  }
}

TEST_F(PipeSystems, DeletingAReferencedSystemSendsNodesToTheirDefault) {
  auto& systemy = p.biezacy_projekt.typoszeregi;
  systemy = {system_rur(1, "A", {"160"}), system_rur(2, "B", {"160"})};
  p.odcinki[0].main_typosz_id = 1;
  p.odcinki[0].wezly[0].tidx = 1;
  p.odcinki[0].wezly[2].tidx = 2;
  f.FormShow();
  // Only the first question has a queued No. The second is left to the fake's default answer,
  // which lets the deletion go ahead.
  t.fakes.messages.answers = {platform::Answer::No};
  f.usun(0);
  EXPECT_EQ(systemy.size(), 2U) << "a refusal changes nothing";
  f.usun(0);
  ASSERT_EQ(t.fakes.messages.asked.size(), 2U);
  EXPECT_EQ(t.fakes.messages.asked[1].text, "Na pewno usunąć typoszereg z projektu?");
  EXPECT_EQ(systemy.size(), 1U);
  // Node 0 referred to the deleted number 1, so it returns to its profile's default. That default
  // still says 1, which no system has any more, so its position is -1. Node 2 keeps number 2, but
  // its position moves from 1 to 0 because the list became shorter.
  EXPECT_EQ(p.odcinki[0].wezly[0].tidx, -1);
  EXPECT_EQ(p.odcinki[0].wezly[2].tidx, 2);
  EXPECT_EQ(p.odcinki[0].main_typosz_id, 1) << "the profile keeps its number";
  EXPECT_EQ(p.odcinki[0].wezly[0].typosz_idx, -1);
  EXPECT_EQ(p.odcinki[0].wezly[2].typosz_idx, 0);
  EXPECT_EQ(f.lb_System_Items, (std::vector<std::string>{"2=B"}));
}

TEST_F(PipeSystems, EditKeepsTheNumberAndSetForTypeAsksFirst) {
  auto& systemy = p.biezacy_projekt.typoszeregi;
  systemy = {system_rur(7, "A", {"160"})};
  // The callback changes the number to 99 to show that the form restores 7. Profiles and nodes
  // refer to the system by that number and would lose it otherwise.
  f.uslugi.edytuj = [&](int idx) {
    systemy[static_cast<std::size_t>(idx)].main.kod = 99;
    systemy[static_cast<std::size_t>(idx)].main.nazwa = "A2";
    return true;
  };
  f.FormShow();
  f.lb_System_ItemIndex = 0;
  EXPECT_TRUE(f.lb_SystemKeyDown(klawisz::Enter));
  EXPECT_EQ(systemy[0].main.kod, 7);
  EXPECT_EQ(f.lb_System_Items, (std::vector<std::string>{"7=A2"}));

  test::profil_z_wezlami(p, {0, 10}, 1).networktype = u'd';
  test::profil_z_wezlami(p, {0, 10}, 2).networktype = u'w';
  p.odcinki[0].networktype = u'd';
  f.FormShow();
  EXPECT_TRUE(f.a_SetAsDefaultForAllTheSameType_Enabled);
  // Profile 1 shares type d with profile 0 and receives number 7. Profile 2 is of type w and stays
  // without a default.
  f.a_SetAsDefaultForAllTheSameTypeExecute();
  EXPECT_EQ(t.fakes.messages.asked.back().text, "Czy przypisać wybrany typoszereg do wszystkich profili \"kanalizacja\" w projekcie?");
  EXPECT_EQ(p.odcinki[1].main_typosz_id, 7);
  EXPECT_EQ(p.odcinki[2].main_typosz_id, kBrakTyposzeregu);
  // The queued No covers only the next question, so profile 2 gets number 7 at the second attempt.
  t.fakes.messages.answers = {platform::Answer::No};
  f.a_SetAsDefaultForAllExecute();
  EXPECT_EQ(p.odcinki[2].main_typosz_id, kBrakTyposzeregu);
  f.a_SetAsDefaultForAllExecute();
  EXPECT_EQ(t.fakes.messages.asked.back().text, "Czy przypisać wybrany typoszereg do wszystkich profili w projekcie?");
  EXPECT_EQ(p.odcinki[2].main_typosz_id, 7);
}

TEST_F(PipeSystems, ClosingWithoutSystemsClearsTheNodesReferences) {
  // Number 4 names nothing, as the project has no systems. By the time pokaz returns, the node
  // must have been reset to -1.
  p.odcinki[0].wezly[0].tidx = 4;
  f.pokaz();
  EXPECT_EQ(p.odcinki[0].wezly[0].tidx, -1);
}

TEST_F(PipeSystems, PropertyDialogButtonsOpenThePipeTableAndTheFittings) {
  TtObjectProp& prop = *p.tObjectProp;
  mat_rura_typosz s = system_rur(3, "PVC", {"110"});
  // One entry per diameter in each list, so the table's single row is complete.
  s.grubosci = {"3"};
  s.dlugosci = {"6000"};
  s.indeksy = {""};
  p.biezacy_projekt.typoszeregi = {s};
  f.FormShow();
  bool potwierdz = false;
  // Called for each window shown modally and told apart by address. The calls nest: the property
  // dialog's button opens the pipe table, which comes back here before the click returns.
  t.fakes.window_host.during_modal = [&](platform::Form& okno) {
    if (&okno == p.tPipesParams.get()) {
      p.tPipesParams->sag_Pipes.set_Cells(0, 1, "125");
      p.tPipesParams->b_OKClick();
      return p.tPipesParams->ModalResult;
    }
    if (&okno == p.tarmatura.get()) {
      p.tarmatura->lb_catalog_ItemIndex = 2;
      p.tarmatura->lb_catalogDblClick();
      p.tarmatura->b_OKClick();
      return p.tarmatura->ModalResult;
    }
    // The property dialog: the "..." of the diameters' row, then OK or Cancel.
    const int wiersz = 16;
    prop.sag_ObjectProps.Row = wiersz;
    // Selecting the cell sets the button's hint, and the hint decides which window the button
    // opens, so it must come before the click.
    prop.sag_ObjectPropsSelectCell(1, wiersz);
    EXPECT_EQ(prop.sb_ObjectParameters_Hint, "butt_diam");
    prop.sb_ObjectParametersClick();
    EXPECT_EQ(p.biezacy_projekt.typoszeregi[0].srednice[0], "110") << "the table edits the working system only";
    if (!potwierdz) {
      prop.b_CancelClick();
      return static_cast<int>(platform::mrCancel);
    }
    prop.b_OKClick();
    return static_cast<int>(platform::mrOk);
  };
  f.lb_System_ItemIndex = 0;
  f.a_EditExecute();
  EXPECT_EQ(p.biezacy_projekt.typoszeregi[0].srednice[0], "110") << "the property dialog's Cancel cancels";
  // The same steps run again, now ending in OK. The 125 confirmed in the table reaches the project
  // only at this point, and the system keeps its number 3.
  potwierdz = true;
  f.a_EditExecute();
  EXPECT_EQ(p.biezacy_projekt.typoszeregi[0].srednice[0], "125");
  EXPECT_EQ(p.biezacy_projekt.typoszeregi[0].main.kod, 3);

  p.biezacy_projekt.obiekt_roboczy.studzienka.fittings = "r;";
  prop.l_ObjectKind_Hint = "sump";
  // The row is selected first because the new count is written to it: "r;" plus "zas" from
  // catalogue entry 2 makes two fittings, shown in row 5.
  prop.sag_ObjectProps.Row = 5;
  prop.otworz_przycisk("butt_fittings");
  EXPECT_EQ(p.biezacy_projekt.obiekt_roboczy.studzienka.fittings, "r;zas;");
  EXPECT_EQ(prop.sag_ObjectProps.Cells(1, 5), "2");
}

// The file is opened in a second program, so nothing can carry over in memory. Both the system's
// own number and the profile's reference to it must return as 300, which needs more than one byte
// in the file.
TEST(PipeSystemsFile, ADefaultNumbered300SurvivesSaveAndOpen) {
  test::TestProgram a;
  a.p().Form1->FormShow();
  a.p().biezacy_projekt.typoszeregi = {system_rur(300, "PE", {"110"})};
  a.p().odcinki[0].main_typosz_id = 300;
  const std::string plik = a.home.file("typosz.zen");
  ASSERT_TRUE(zapisz_plik_projektu(a.p(), plik));
  test::TestProgram b;
  b.p().Form1->FormShow();
  ASSERT_TRUE(b.p().Form1->otworz(plik, false));
  EXPECT_EQ(b.p().odcinki[0].main_typosz_id, 300);
  ASSERT_EQ(b.p().biezacy_projekt.typoszeregi.size(), 1U);
  EXPECT_EQ(b.p().biezacy_projekt.typoszeregi[0].main.kod, 300);
}

}  // namespace
}  // namespace zen::annotations_pipe_systems_test
