// Every command that fills a list of the project stops at what the project
// file holds, with a message naming the counts, and what it leaves saves and
// opens again.
#include "exchange/ttwstaw_tab.h"
#include "mainwindow/project_io.h"
#include "mainwindow/tform1.h"
#include "model/object_kinds.h"
#include "model/profile_list.h"
#include "configuration/ttopcje.h"
#include "model/project.h"
#include "objects/ttsumps.h"
#include "support/examples.h"
#include "support/profile_builder.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <fstream>

#include <functional>
#include <string>
#include <vector>

namespace zen::test {
namespace {

// Profile 0 with the manhole nodes N1 and N2 and the project's manholes filled
// to `studzienek` entries, the first two bound to N1 and N2.
void studzienki_do(Program& p, std::size_t studzienek) {
  odcinek& o = profil_z_wezlami(p, {0, 10, 20});
  o.idp = 1;
  o.wezly[0].obiekt = o.wezly[1].obiekt = "sump";
  o.wezly[0].wez = "N1";
  o.wezly[1].wez = "N2";
  auto& st = p.biezacy_projekt.studzienki_projektu;
  st.assign(studzienek, mat_studzienka{});
  st[0].adds.wezly = "N1";
  st[1].adds.wezly = "N2";
}

// `ile` profiles: profile 0 and copies of it with ids of their own.
void profile_do(Program& p, std::size_t ile) {
  while (p.odcinki.size() < ile) {
    p.odcinki.push_back(p.odcinki.front());
    p.odcinki.back().idp = static_cast<std::uint16_t>(p.odcinki.size());
  }
}

struct Przypadek {
  const char* nazwa;
  std::function<void(TestProgram&)> przygotuj;
  std::function<void(TestProgram&)> polecenie;
  std::size_t profile;     // the profiles after the command
  std::size_t studzienki;  // the manholes after the command
  std::string komunikat;   // a part of the one message shown
};

// Each profile's crossings with the profiles and nodes they are linked to.
std::vector<std::string> kolizje(const Program& p) {
  std::vector<std::string> wynik;
  for (const odcinek& o : p.odcinki) {
    std::string s = std::to_string(o.idp) + ":";
    for (const kolizja& k : o.kolizje)
      s += " " + std::to_string(k.wezel_id) + ">" + std::to_string(k.profil_pol) + "|" + std::to_string(k.wezel_pol);
    wynik.push_back(std::move(s));
  }
  return wynik;
}

// Selects every profile of `plik` in the insert dialog, "Krotność" `ile`, OK.
void wstaw_profile(TestProgram& t, const std::string& plik, int ile) {
  Ttwstaw_tab& okno = *t.p().twstaw_tab;
  t.p().Form1->Dodajodcinek1Click();
  okno.FormShow();
  ASSERT_TRUE(okno.wybierz_plik(plik));
  okno.lb_odcinkiKeyDown(U'a', true);
  okno.se_Quantity = ile;
  okno.sb_okClick();
}

std::string liczby(std::size_t ile, std::size_t limit) {
  return ": " + std::to_string(ile) + ". Największa dopuszczalna liczba to " + std::to_string(limit) + ".";
}

TEST(ListLimits, EachFillerStopsAtTheFileLimitWithTheCountsAndWhatItLeavesOpens) {
  const std::string dwa_profile = kopia_pliku(std::string(ZEN_TEST_DATA_DIR) + "/manholes/two_profiles.zen");
  // Both profiles of that file bring 7 manholes of named nodes and 1 linked
  // to a copied node; each further round only the linked one.
  const Przypadek przypadki[] = {
      // The second round passes the limit: the first round is taken back with it.
      {"insert profiles twice, room for one round",
       [](TestProgram& t) { studzienki_do(t.p(), maks_studzienek - 8); },
       [&](TestProgram& t) { wstaw_profile(t, dwa_profile, 2); }, 1, maks_studzienek - 8,
       liczby(maks_studzienek + 1, maks_studzienek)},
      // Two profiles with their crossings and linked manholes where one fits:
      // refused before the first is made.
      {"insert two profiles one short of the profile limit",
       [](TestProgram& t) {
         studzienki_do(t.p(), 2);
         profile_do(t.p(), limit_profili - 1);
       },
       [&](TestProgram& t) { wstaw_profile(t, dwa_profile, 1); }, limit_profili - 1, 2,
       "[" + std::to_string(limit_profili) + "]"},
      {"duplicate a manhole of a full list",
       [](TestProgram& t) { studzienki_do(t.p(), maks_studzienek); },
       [](TestProgram& t) {
         TtSumps& okno = *t.p().tSumps;
         okno.FormShow();
         ASSERT_FALSE(okno.lb_sumps_Items.empty());
         okno.lb_sumps_ItemIndex = 0;
         okno.lb_sumpsClick();
         const std::size_t pozycji = okno.lb_sumps_Items.size();
         okno.a_DuplicateExecute();
         EXPECT_EQ(okno.lb_sumps_Items.size(), pozycji);
       },
       1, maks_studzienek, liczby(maks_studzienek + 1, maks_studzienek)},
      {"paste a copied manhole into a full list",
       [](TestProgram& t) { studzienki_do(t.p(), maks_studzienek); },
       [](TestProgram& t) {
         TForm1& f = *t.p().Form1;
         f.tabs_odswiez(0);
         t.fakes.clipboard.content = "sump|0|0";
         f.sg1.Col = f.mapa_kolumn[k_obiekt];
         f.sg1.Row = 2 + 2;
         f.sg1.Selection = {f.sg1.Col, f.sg1.Row, f.sg1.Col, f.sg1.Row};
         f.a_CellPasteExecute();
       },
       1, maks_studzienek, liczby(maks_studzienek + 1, maks_studzienek)},
      {"paste names that copy manholes into a nearly full list",
       [](TestProgram& t) {
         studzienki_do(t.p(), maks_studzienek - 1);
         // N1 and N2 stand in a second profile too: renamed here, each node
         // gets a copy of its manhole.
         profile_do(t.p(), 2);
       },
       [](TestProgram& t) {
         TForm1& f = *t.p().Form1;
         f.tabs_odswiez(0);
         t.fakes.clipboard.content = "T1\r\nT2";
         f.sg1.Col = f.mapa_kolumn[k_wez];
         f.sg1.Row = 2;
         f.sg1.Selection = {f.sg1.Col, 2, f.sg1.Col, 3};
         f.a_CellPasteExecute();
       },
       2, maks_studzienek - 1, liczby(maks_studzienek + 1, maks_studzienek)},
      {"split with every profile taken",
       [](TestProgram& t) {
         studzienki_do(t.p(), 2);
         profile_do(t.p(), limit_profili);
       },
       [](TestProgram& t) { EXPECT_FALSE(t.p().Form1->podziel_profil(0, 1)); }, limit_profili, 2,
       "[" + std::to_string(limit_profili) + "]"},
      {"duplicate with every profile taken",
       [](TestProgram& t) {
         studzienki_do(t.p(), 2);
         profile_do(t.p(), limit_profili);
       },
       [](TestProgram& t) { EXPECT_EQ(t.p().Form1->profil_duplikuj(0, true), brak_indeksu); }, limit_profili, 2,
       "[" + std::to_string(limit_profili) + "]"},
  };
  for (const Przypadek& c : przypadki) {
    SCOPED_TRACE(c.nazwa);
    TestProgram t;
    t.p().Form1->FormShow();
    c.przygotuj(t);
    t.fakes.messages.asked.clear();
    const std::vector<std::string> kolizje_przed = kolizje(t.p());
    c.polecenie(t);
    EXPECT_EQ(t.p().odcinki.size(), c.profile);
    // A refused command leaves every profile's crossings as they were.
    EXPECT_EQ(kolizje(t.p()), kolizje_przed);
    EXPECT_EQ(t.p().biezacy_projekt.studzienki_projektu.size(), c.studzienki);
    ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
    EXPECT_NE(t.fakes.messages.asked[0].text.find(c.komunikat), std::string::npos) << t.fakes.messages.asked[0].text;
    // Nothing refused was half done: the first profile keeps its nodes.
    EXPECT_EQ(t.p().odcinki[0].wezly.size(), 3u);

    const std::string plik = t.home.file("granica.zen");
    ASSERT_TRUE(zapisz_plik_projektu(t.p(), plik));
    TestProgram ponownie;
    ponownie.p().Form1->FormShow();
    ponownie.fakes.messages.asked.clear();
    EXPECT_TRUE(ponownie.p().Form1->otworz(plik, false));
    EXPECT_TRUE(ponownie.fakes.messages.asked.empty());
    EXPECT_EQ(ponownie.p().odcinki.size(), c.profile);
    EXPECT_EQ(ponownie.p().biezacy_projekt.studzienki_projektu.size(), c.studzienki);
  }
}

// The message of a full list speaks the interface's language.
TEST(ListLimits, TheMessageOfAFullListSpeaksTheInterfacesLanguage) {
  TestProgram t;
  t.p().Form1->FormShow();
  t.p().okno_opcji->kontrolki.set_text("cb_Language", "english");
  t.p().okno_opcji->control_changed("cb_Language");
  t.fakes.messages.asked.clear();
  studzienki_do(t.p(), maks_studzienek);
  TtSumps& okno = *t.p().tSumps;
  okno.FormShow();
  ASSERT_FALSE(okno.lb_sumps_Items.empty());
  okno.lb_sumps_ItemIndex = 0;
  okno.lb_sumpsClick();
  okno.a_DuplicateExecute();
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(t.fakes.messages.asked[0].text, "Too many items (manholes): " + std::to_string(maks_studzienek + 1) +
                                                ". The largest number allowed is " + std::to_string(maks_studzienek) +
                                                ".");
  // A file whose profile holds more nodes than a profile may names them in that language too.
  const std::string plik = t.home.file("duzy.zen");
  {
    std::ofstream(plik, std::ios::binary) << "[p0]\nwiersze=" << maks_wezlow + 3 << "\n";
  }
  t.fakes.messages.asked.clear();
  EXPECT_FALSE(t.p().Form1->otworz(plik, false));
  ASSERT_FALSE(t.fakes.messages.asked.empty());
  EXPECT_NE(t.fakes.messages.asked[0].text.find("Too many items (nodes of profile 1): " + std::to_string(maks_wezlow + 1)),
            std::string::npos)
      << t.fakes.messages.asked[0].text;
}

}  // namespace
}  // namespace zen::test
