#include "exchange/ttwstaw_tab.h"

#include "mainwindow/project_io.h"
#include "mainwindow/tform1.h"
#include "model/project.h"
#include "model/profile_list.h"
#include "program/windows.h"
#include "model/object_kinds.h"
#include "support/examples.h"
#include "support/profile_builder.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <string>

namespace zen::test {
namespace {

// A copy: reading another project's profiles must not leave a safety copy in the test data.
const std::string& dwa_profile() {
  static const std::string plik = kopia_pliku(std::string(ZEN_TEST_DATA_DIR) + "/manholes/two_profiles.zen");
  return plik;
}

class WstawProfil : public ProfilTest {
protected:
  void SetUp() override {
    ProfilTest::SetUp();
    odcinek& o = profil_z_wezlami(p, {0, 10});
    o.nazwa = "A";
    o.idp = 1;
    p.Form1->tabs_odswiez(0);
  }
  Ttwstaw_tab& okno() { return *p.twstaw_tab; }
  void pokaz() {
    p.Form1->Dodajodcinek1Click();
    okno().FormShow();
  }
  std::string nazwy() const {
    std::string s;
    for (const odcinek& o : p.odcinki) s += o.nazwa + "|";
    return s;
  }
  // The nodes the project's manholes are bound to.
  std::string studzienki() const {
    std::string s;
    for (const mat_studzienka& m : p.biezacy_projekt.studzienki_projektu) s += m.adds.wezly + "|";
    return s;
  }
};

TEST_F(WstawProfil, ProfilesOfAnotherFileWithTheirManholesOnce) {
  pokaz();
  ASSERT_TRUE(okno().wybierz_plik(dwa_profile()));
  EXPECT_EQ(okno().st_FileName, "two_profiles.zen");
  EXPECT_EQ(okno().lb_odcinki, (std::vector<std::string>{"Kanał K1", "Kanał K2"}));
  EXPECT_EQ(okno().lb_odcinki_Selected, (std::vector<bool>{false, false}));
  // Nothing selected: nothing inserted.
  okno().sb_okClick();
  EXPECT_EQ(nazwy(), "A|");
  pokaz();
  okno().wybierz_plik(dwa_profile());
  okno().lb_odcinkiKeyDown(U'a', true);
  okno().se_Quantity = 2;
  okno().sb_okClick();
  // Two rounds of both profiles, each after the one inserted before it.
  EXPECT_EQ(nazwy(), "A|Kanał K1|Kanał K2|Kanał K1|Kanał K2|");
  EXPECT_EQ(p.odcinki[2].wezly.size(), 3u);
  EXPECT_EQ(p.odcinki[2].wezly[2].wez, "S3");
  EXPECT_EQ(p.biezacy_odcinek, 4);
  // S3 is shared by both profiles and both rounds: each manhole of a named
  // node comes once. The unnamed middle node of K2 is bound to its manhole by
  // a link: each round's copy of that node has one, linked to that copy. The
  // profile shown after the insertion is recalculated, which names its
  // unnamed node.
  EXPECT_EQ(studzienki(), "S1|S2|S3|S4|S5|S6|S7||s2|");
  const auto& st = p.biezacy_projekt.studzienki_projektu;
  EXPECT_EQ(st[7].inlets, std::to_string(p.odcinki[2].idp) + "|2\x1E");
  EXPECT_EQ(st[8].inlets, std::to_string(p.odcinki[4].idp) + "|2\x1E");
  EXPECT_EQ(znajdz_obiekt(p, 4, 1), 8);
}

TEST_F(WstawProfil, ProfilesOfTheCurrentProjectNamedByTheField) {
  p.odcinki[0].wezly[0].wez = "W1";
  mat_studzienka s;
  s.main.nazwa = "studnia DN1000";
  s.adds.wezly = "W1";
  p.biezacy_projekt.studzienki_projektu.push_back(s);
  pokaz();
  okno().rb_InsertFromCurrentFileClick();
  EXPECT_EQ(okno().lb_odcinki, (std::vector<std::string>{"A"}));
  okno().lb_odcinki_Selected = {true};
  okno().lb_odcinki_ItemIndex = 0;
  okno().lb_odcinkiDblClick();
  EXPECT_EQ(okno().e_tab_nazwa, "A");
  okno().e_tab_nazwa = "B";
  okno().cb_InsertBefore = true;
  okno().sb_okClick();
  // Before the first profile: at the front, a copy of its nodes.
  EXPECT_EQ(nazwy(), "B|A|");
  EXPECT_EQ(p.odcinki[0].wezly.size(), 2u);
  EXPECT_EQ(p.odcinki[0].wezly[0].wez, "W1");
  EXPECT_NE(p.odcinki[0].idp, p.odcinki[1].idp);
  // The manhole the project holds already is not added again.
  EXPECT_EQ(studzienki(), "W1|");
}

TEST_F(WstawProfil, ManholesComeWithTheirNodesOnceAndLinkedToTheCopies) {
  // The sewer example's manholes are named by their type and bound to S1..S6
  // by their node lists, and linked to its profile 1, which in the water
  // example is another profile.
  ASSERT_TRUE(p.Form1->otworz(kopia_przykladu("wodociag-dwa-profile.zen"), false));
  t.fakes.messages.asked.clear();
  ASSERT_TRUE(p.biezacy_projekt.studzienki_projektu.empty());
  const std::uint16_t idp_wodociagu = p.odcinki[0].idp;
  const std::string kanalizacja = kopia_przykladu("kanalizacja-ul-lesna.zen");
  for (int raz = 0; raz < 2; ++raz) {
    pokaz();
    ASSERT_TRUE(okno().wybierz_plik(kanalizacja));
    ASSERT_EQ(okno().lb_odcinki, (std::vector<std::string>{"Kanał K1"}));
    okno().lb_odcinkiKeyDown(U'a', true);
    okno().sb_okClick();
    // The second insertion finds every manhole there already.
    EXPECT_EQ(studzienki(), "S1|S2|S3|S4|S5|S6|") << raz;
  }
  EXPECT_EQ(p.odcinki.size(), 4u);
  const odcinek& kopia = p.odcinki[1];
  ASSERT_EQ(kopia.nazwa, "Kanał K1");
  for (const mat_studzienka& m : p.biezacy_projekt.studzienki_projektu) {
    EXPECT_EQ(m.main.nazwa, "studnia betonowa DN1000");
    EXPECT_FALSE(link_zawiera(m.inlets, idp_wodociagu, 1)) << m.adds.wezly;
  }
  EXPECT_TRUE(link_zawiera(p.biezacy_projekt.studzienki_projektu[0].inlets, kopia.idp, 1));
  // Every copied sump node finds its manhole.
  for (const std::uint16_t tab : {std::uint16_t{1}, std::uint16_t{2}})
    for (std::size_t i = 0; i < p.odcinki[tab].wezly.size(); ++i)
      EXPECT_GE(znajdz_obiekt(p, tab, static_cast<std::uint16_t>(i)), 0) << p.odcinki[tab].wezly[i].wez;
  EXPECT_TRUE(t.fakes.messages.asked.empty());
}

// A source whose profile holds a header value past its range, one that is no
// number and a terrain cell that is no number: the insertion tells each with
// its line, as opening the same file does, however many copies it makes.
TEST_F(WstawProfil, ADamagedSourceIsToldAsOpeningItTellsIt) {
  const std::string plik = kopia_pliku(std::string(ZEN_TEST_DATA_DIR) + "/exchange/damaged/insert_damaged.zen");
  TestProgram o;
  o.p().Form1->FormShow();
  o.fakes.messages.asked.clear();
  ASSERT_TRUE(o.p().Form1->otworz(plik, false));
  std::vector<std::string> otwarcie;
  for (const auto& m : o.fakes.messages.asked) otwarcie.push_back(m.text);
  ASSERT_EQ(otwarcie.size(), 2u);
  EXPECT_NE(otwarcie[0].find("\"abc\""), std::string::npos) << otwarcie[0];
  EXPECT_NE(otwarcie[1].find("\"rzedna=258\""), std::string::npos) << otwarcie[1];
  EXPECT_NE(otwarcie[1].find("\"stala=abc\""), std::string::npos) << otwarcie[1];
  for (const int kopie : {1, 3}) {
    SCOPED_TRACE(kopie);
    pokaz();
    ASSERT_TRUE(okno().wybierz_plik(plik));
    okno().lb_odcinkiKeyDown(U'a', true);
    okno().se_Quantity = kopie;
    t.fakes.messages.asked.clear();
    okno().sb_okClick();
    EXPECT_EQ(okno().ModalResult, platform::mrOk);
    std::vector<std::string> wstawienie;
    for (const auto& m : t.fakes.messages.asked) wstawienie.push_back(m.text);
    EXPECT_EQ(wstawienie, otwarcie);
  }
}

TEST_F(WstawProfil, CopiesPastTheProfileLimitAreRefusedWhole) {
  while (p.odcinki.size() < limit_profili - 1) p.odcinki.push_back(p.odcinki.back());
  pokaz();
  okno().wybierz_plik(dwa_profile());
  okno().lb_odcinkiKeyDown(U'A', true);
  okno().se_Quantity = 3;
  t.fakes.messages.asked.clear();
  okno().sb_okClick();
  // Six profiles where one fits: none is made.
  EXPECT_EQ(p.odcinki.size(), limit_profili - 1);
  EXPECT_TRUE(p.biezacy_projekt.studzienki_projektu.empty());
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_NE(t.fakes.messages.asked[0].text.find("[255]"), std::string::npos) << t.fakes.messages.asked[0].text;
}

// Two profiles of one file that together hold more nodes than one profile
// may: each is read within what the file describes, and the insert is made,
// or refused whole for the manholes the project file could not hold.
TEST_F(WstawProfil, TwoLongProfilesOfOneFileAreInsertedTogetherOrRefusedForTheirManholes) {
  constexpr std::size_t kWezly = 33'000;
  for (const bool ze_studzienkami : {false, true}) {
    SCOPED_TRACE(ze_studzienkami ? "a manhole on every node" : "no manholes");
    const std::string plik = t.home.file(ze_studzienkami ? "dlugie-studzienki.zen" : "dlugie.zen");
    {
      TestProgram zrodlo;
      Program& z = zrodlo.p();
      z.Form1->FormShow();
      z.odcinki.resize(2);
      for (std::size_t tab = 0; tab < 2; ++tab) {
        odcinek& o = z.odcinki[tab];
        o.idp = static_cast<std::uint16_t>(tab + 1);
        o.nazwa = tab == 0 ? "D1" : "D2";
        for (std::size_t i = 0; i < kWezly; ++i) {
          wezel w = czysty_wezel(z);
          w.id = static_cast<std::uint16_t>(i + 1);
          w.odl = static_cast<double>(i);
          w.dlug = i + 1 < kWezly ? 1 : 0;
          w.wez = o.nazwa + "-" + std::to_string(i + 1);
          if (ze_studzienkami) {
            w.obiekt = "sump";
            mat_studzienka s;
            s.adds.wezly = w.wez;
            z.biezacy_projekt.studzienki_projektu.push_back(s);
          }
          o.wezly.push_back(w);
        }
      }
      ASSERT_TRUE(zapisz_plik_projektu(z, plik));
    }
    while (p.odcinki.size() > 1) p.odcinki.pop_back();
    p.biezacy_odcinek = 0;
    pokaz();
    ASSERT_TRUE(okno().wybierz_plik(plik));
    okno().lb_odcinkiKeyDown(U'a', true);
    t.fakes.messages.asked.clear();
    okno().sb_okClick();
    if (!ze_studzienkami) {
      EXPECT_TRUE(t.fakes.messages.asked.empty()) << t.fakes.messages.asked.front().text;
      ASSERT_EQ(nazwy(), "A|D1|D2|");
      EXPECT_EQ(p.odcinki[1].wezly.size(), kWezly);
      EXPECT_EQ(p.odcinki[2].wezly.size(), kWezly);
      continue;
    }
    ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
    EXPECT_NE(t.fakes.messages.asked[0].text.find("studzienki): 66000. Największa dopuszczalna liczba to 65534."),
              std::string::npos)
        << t.fakes.messages.asked[0].text;
    EXPECT_EQ(nazwy(), "A|");
    EXPECT_EQ(p.odcinki[0].wezly.size(), 2u);
    EXPECT_TRUE(p.biezacy_projekt.studzienki_projektu.empty());
    EXPECT_EQ(p.biezacy_odcinek, 0);
  }
}

}  // namespace
}  // namespace zen::test
