/*
 * Checks the operations that blank a node, create, delete and clear profiles, and start a new
 * project. Each test works on its own TestProgram, which starts with one profile, changes the
 * project data directly, calls one of the operations and reads the result back from the same
 * program. The form is checked alongside the data, because the tabs, their selection and the
 * enabled flags must follow the list of profiles. Questions to the user go to a fake that records
 * them in `asked` and replies from `answers`, so an answer has to be set before the click that
 * needs it.
 */
#include "mainwindow/tform1.h"
#include "model/project.h"
#include "support/examples.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

namespace zen::model_project_test {
namespace {

TEST(CzystyWezel, SetsTheBlankFieldsAndKeepsTheOthers) {
  test::TestProgram t;
  // The empty value differs from both 0 and the ordinates held below, so a result of 7 can only
  // come from this setting, not from a fixed zero or a field left alone.
  t.p().wartosc_pusta = 7;
  wezel held;
  held.id = 42;
  held.lin = {1, 2};
  held.lin2 = {3, 4};
  held.szer = {0.8, 0.6};
  held.sflow = 9;
  held.oblicz = 5;
  held.temp = {6, 6};
  held.x_obiektu_lewa = 11;
  held.ter = held.terp = held.dno = held.zag = held.fi = {1, 1};
  held.flow = held.dlug = held.spad = held.odl = held.kat = held.rad = held.rad_h = 3;
  held.wsplx = held.wsply = held.luk_x = held.luk_y = held.doplyw = held.dlug_luk = 3;
  held.scale = 500;
  held.mat = held.obiekt = held.kom = held.wez = held.var = held.var2 = "x";
  held.tidx = 2;
  held.typosz_idx = held.typosz_fi_idx = 2;

  const wezel w = czysty_wezel(t.p(), held);
  for (const dwie_wart& p : {w.ter, w.ter_obl, w.terp, w.terp_obl, w.lin_obl, w.lin2_obl})
    EXPECT_EQ(p, (dwie_wart{7, 7}));
  // Inverts, depths and diameters blank to 0 even though the empty value is 7; only the terrain
  // and line ordinates above take the empty value.
  for (const dwie_wart& p : {w.dno, w.zag, w.fi}) EXPECT_EQ(p, (dwie_wart{0, 0}));
  for (double v : {w.flow, w.doplyw, w.dlug, w.dlug_luk, w.spad, w.odl, w.kat, w.rad, w.rad_h, w.wsplx, w.wsply,
                   w.luk_x, w.luk_y})
    EXPECT_EQ(v, 0);
  EXPECT_EQ(w.scale, 0);
  for (const std::string& s : {w.mat, w.obiekt, w.kom, w.wez, w.var, w.var2}) EXPECT_TRUE(s.empty());
  // -1 stands for no choice here, since 0 would be a valid index.
  EXPECT_EQ(w.tidx, -1);
  EXPECT_EQ(w.typosz_idx, -1);
  EXPECT_EQ(w.typosz_fi_idx, -1);
  // Kept from the record given.
  EXPECT_EQ(w.id, 42);
  EXPECT_EQ(w.lin, (dwie_wart{1, 2}));
  EXPECT_EQ(w.lin2, (dwie_wart{3, 4}));
  EXPECT_EQ(w.szer, (dwie_wart{0.8, 0.6}));
  EXPECT_EQ(w.sflow, 9);
  EXPECT_EQ(w.oblicz, 5);
  EXPECT_EQ(w.temp, (dwie_wart{6, 6}));
  EXPECT_EQ(w.x_obiektu_lewa, 11);
}

// A pair is empty only if both sides equal the current empty value: {0, 0.5} is entered because of
// its right side. With the empty value set to 1, a real ordinate of 1 on both sides can no longer
// be told from a missing one.
TEST(CzystyWezel, AnOrdinateEqualToTheEmptyValueCountsAsNotEntered) {
  test::TestProgram t;
  EXPECT_TRUE(pusta_para(t.p(), {0, 0}));
  EXPECT_FALSE(pusta_para(t.p(), {0, 0.5}));
  t.p().wartosc_pusta = 1;
  EXPECT_TRUE(pusta_para(t.p(), {1, 1}));
}

// Three profiles whose values differ by index, so a new profile shows which one it was copied
// from: a scale of 502 means profile 2. The fixture is built anew for each test, so insertions in
// one do not reach the next.
class ProfKreator : public ::testing::Test {
protected:
  void SetUp() override {
    auto& o = t.p().odcinki;
    o.resize(3);
    for (std::size_t i = 0; i < o.size(); ++i) {
      o[i].nazwa = "p" + std::to_string(i);
      o[i].idp = static_cast<std::uint16_t>(i == 2 ? 9 : i + 1);  // ids with a gap: 1, 2, 9
      o[i].pskalax = 500 + static_cast<int>(i);
      o[i].poziom_wart = 100 + static_cast<double>(i);
      o[i].rysuj = 1;
      o[i].pl2r_wart = 1;
      // From here to startX the values differ from those of a fresh profile, so that inheriting
      // them by mistake would show.
      o[i].networktype = u'k';
      o[i].main_typosz_id = 3;
      o[i].istniejacy = 1;
      o[i].startX = 5;
      o[i].wezly.resize(2);
      o[i].kolizje.resize(1);
      o[i].osadniki.resize(1);
      o[i].rzedne.resize(1);
    }
  }
  test::TestProgram t;
};

TEST_F(ProfKreator, InheritsFromItsNeighbourWithEmptyListsAndTheNextId) {
  const std::uint16_t nowy = prof_kreator(t.p(), 2, "nowy", false, true);
  ASSERT_EQ(nowy, 3);
  // The reference is taken after the insertion, which may move the vector's elements and leave an
  // earlier one dangling.
  const odcinek& o = t.p().odcinki[3];
  EXPECT_EQ(o.nazwa, "nowy");
  EXPECT_EQ(o.idp, 10);  // the highest id + 1, also across gaps
  EXPECT_EQ(o.pskalax, 502);
  EXPECT_EQ(o.poziom_wart, 102);
  EXPECT_EQ(o.rysuj, 1);
  EXPECT_EQ(o.pl2r_wart, 1);
  EXPECT_TRUE(o.wezly.empty());
  EXPECT_TRUE(o.kolizje.empty());
  EXPECT_TRUE(o.osadniki.empty());
  EXPECT_TRUE(o.rzedne.empty());
  // The network type, main pipe system, existing flag and start position are not inherited: they
  // return to their defaults, 255 meaning no pipe system.
  EXPECT_EQ(o.networktype, u'i');
  EXPECT_EQ(o.main_typosz_id, 255);
  EXPECT_EQ(o.istniejacy, 0);
  EXPECT_EQ(o.startX, 0);
  EXPECT_EQ(t.p().Form1->tabs.size(), 4u);
  EXPECT_EQ(t.p().Form1->tab_index, 3);
  EXPECT_TRUE(t.p().Form1->sb_LockTabShifting_Enabled);
}

TEST_F(ProfKreator, InsertsAtTheFrontFromTheFirstProfileAndAppendsAtTheEnd) {
  // Index -1 has no profile before it, so the new one goes to position 0 and takes its settings
  // from the old first profile, which moves to 1.
  ASSERT_EQ(prof_kreator(t.p(), -1, "przod", false, false), 0);
  EXPECT_EQ(t.p().odcinki[0].pskalax, 500);
  EXPECT_EQ(t.p().odcinki[1].nazwa, "p0");
  // With the fourth argument true the index 0 does not set the place: the profile goes to the end,
  // and its scale of 502 comes from the last profile, not from profile 0.
  ASSERT_EQ(prof_kreator(t.p(), 0, "koniec", true, false), 4);
  EXPECT_EQ(t.p().odcinki[4].pskalax, 502);
  // The first insertion took id 10 (9 + 1), so this one gets 11.
  EXPECT_EQ(t.p().odcinki[4].idp, 11);
}

TEST(KasowanieProfili, LeavesOneEmptyProfileAndEmptiesTheProjectLists) {
  test::TestProgram t;
  auto& o = t.p().odcinki;
  o.resize(4);
  o[0].nazwa = "a";
  o[0].idp = 7;
  o[0].poziom = 1;
  o[0].poziom_wart = 120;
  o[0].rysuj = 0;
  o[0].networktype = u'w';
  o[0].teren_przeliczony = 1;
  o[0].wezly.resize(3);
  o[0].granice.resize(2);
  o[0].osadniki.resize(1);
  // The current index points at the last of four profiles; left at 3 it would lie outside the
  // single remaining one, so clearing has to bring it back to 0.
  t.p().biezacy_odcinek = 3;
  t.p().biezacy_projekt.studzienki_projektu.resize(2);
  t.p().biezacy_projekt.typoszeregi.resize(2);
  t.p().biezacy_projekt.dane.inwestor = "Gmina";

  kasowanie_profili(t.p(), true);
  ASSERT_EQ(o.size(), 1u);
  EXPECT_EQ(o[0].nazwa, "profil1");
  EXPECT_EQ(o[0].idp, 1);
  EXPECT_EQ(o[0].poziom, 0);
  EXPECT_EQ(o[0].poziom_wart, 0);
  EXPECT_EQ(o[0].rysuj, 1);
  EXPECT_EQ(o[0].main_typosz_id, 255);
  EXPECT_EQ(o[0].networktype, u'i');
  // Unlike a profile made by prof_kreator, which gets 0 here, the one left after clearing is
  // marked 1.
  EXPECT_EQ(o[0].istniejacy, 1);
  // The profile is shown as a click on its tab shows it: recalculated.
  EXPECT_EQ(o[0].teren_przeliczony, 1);
  EXPECT_TRUE(o[0].wezly.empty());
  EXPECT_TRUE(o[0].granice.empty());
  EXPECT_TRUE(o[0].osadniki.empty());
  EXPECT_EQ(t.p().biezacy_odcinek, 0);
  EXPECT_TRUE(t.p().biezacy_projekt.studzienki_projektu.empty());
  EXPECT_TRUE(t.p().biezacy_projekt.typoszeregi.empty());
  EXPECT_TRUE(t.p().biezacy_projekt.dane.inwestor.empty());
  EXPECT_EQ(t.p().Form1->tabs, std::vector<std::string>{"[+] profil1"});
}

TEST(UsunProfil, TheLastProfileIsNeverDeleted) {
  test::TestProgram t;
  EXPECT_FALSE(usun_profil(t.p(), 0));
  EXPECT_EQ(t.p().odcinki.size(), 1u);
  prof_kreator(t.p(), 0, "drugi", true, false);
  // The profile about to be deleted is the current one, so the index must move to a profile that
  // still exists.
  t.p().biezacy_odcinek = 1;
  EXPECT_TRUE(usun_profil(t.p(), 1));
  EXPECT_EQ(t.p().odcinki.size(), 1u);
  EXPECT_EQ(t.p().biezacy_odcinek, 0);
  EXPECT_FALSE(usun_profil(t.p(), 0));
}

TEST(Limits, CountsFromOutsideArePastTheLimitRefusedWithAMessage) {
  test::TestProgram t;
  // The limit itself is still accepted, without a message; one more is refused.
  EXPECT_TRUE(sprawdz_liczbe_z_zewnatrz(t.p(), maks_wezlow, maks_wezlow, "węzły"));
  EXPECT_TRUE(t.fakes.messages.asked.empty());
  EXPECT_FALSE(sprawdz_liczbe_z_zewnatrz(t.p(), maks_wezlow + 1, maks_wezlow, "węzły"));
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_NE(t.fakes.messages.asked[0].text.find("65535"), std::string::npos);

  t.p().odcinki.resize(maks_profili);
  // At the limit the caller gets brak_indeksu instead of a position and the list stays as it was,
  // so the result must be checked before it is used as an index.
  EXPECT_EQ(prof_kreator(t.p(), 0, "za dużo", true, false), brak_indeksu);
  EXPECT_EQ(t.p().odcinki.size(), maks_profili);
}

TEST(NowyProjekt, ResetsTheProjectAndStopsOnCancel) {
  test::TestProgram t;
  TForm1& form = *t.p().Form1;
  form.sb_nowy_projektClick();
  EXPECT_EQ(form.Caption, "___Zentaril___");

  // A modified project with nodes asks first; Cancel keeps everything.
  t.p().odcinki[0].wezly.resize(2);
  prof_kreator(t.p(), 0, "drugi", true, false);
  t.p().flagi_projektu[f_zmodyfikowany] = 1;
  t.p().biezacy_projekt.profil_glowny = 1;
  t.fakes.messages.answers = {platform::Answer::Cancel};
  form.sb_nowy_projektClick();
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(t.fakes.messages.asked[0].text, "Czy zapisać bieżące dane?");
  EXPECT_EQ(t.fakes.messages.asked[0].buttons, platform::Buttons::YesNoCancel);
  EXPECT_EQ(t.p().odcinki.size(), 2u);
  EXPECT_EQ(t.p().flagi_projektu[f_zmodyfikowany], 1);

  // No discards the changes and goes on with the reset, where Cancel above left both profiles and
  // the modified flag untouched.
  t.fakes.messages.answers = {platform::Answer::No};
  form.sb_nowy_projektClick();
  EXPECT_EQ(t.p().odcinki.size(), 1u);
  EXPECT_TRUE(t.p().odcinki[0].wezly.empty());
  EXPECT_EQ(t.p().biezacy_projekt.profil_glowny, -1);
  EXPECT_EQ(t.p().flagi_projektu[f_zmodyfikowany], 0);
  EXPECT_FALSE(form.a_ProjectSave_Enabled);
  EXPECT_FALSE(form.sb_LockTabShifting_Enabled);
}

// "Nowy" asks only when there is work to lose: an empty project, or one that
// holds what its file holds, is replaced at once, whatever the modified flag
// says; a change the flag never heard of is asked about all the same.
TEST(NowyProjekt, AsksOnlyWhenThereIsWorkToLose) {
  test::TestProgram t;
  TForm1& form = *t.p().Form1;
  t.p().flagi_projektu[f_zmodyfikowany] = 1;  // modified but empty
  form.sb_nowy_projektClick();
  EXPECT_TRUE(t.fakes.messages.asked.empty());

  ASSERT_TRUE(form.otworz(test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
  t.p().flagi_projektu[f_zmodyfikowany] = 1;  // flagged, yet as its file holds
  form.sb_nowy_projektClick();
  EXPECT_TRUE(t.fakes.messages.asked.empty());
  EXPECT_TRUE(t.p().odcinki[0].wezly.empty());

  ASSERT_TRUE(form.otworz(test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
  // One more collision makes the project differ from its file while the flag says unmodified, so
  // the question can only come from comparing the contents.
  t.p().odcinki[0].kolizje.resize(t.p().odcinki[0].kolizje.size() + 1);  // changed, flag clear
  t.p().flagi_projektu[f_zmodyfikowany] = 0;
  t.fakes.messages.answers = {platform::Answer::Cancel};
  form.sb_nowy_projektClick();
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(t.fakes.messages.asked[0].text, "Czy zapisać bieżące dane?");
  EXPECT_FALSE(t.p().odcinki[0].wezly.empty());
}

}  // namespace
}  // namespace zen::model_project_test
