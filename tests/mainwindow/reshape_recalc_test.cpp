// The commands that change the network's shape leave the flow totals and
// every computed value as a recalculation of the whole project makes them.
// The water example: the main W1 … W5 and a branch W3 P1 P2 that joins it at W3.
#include "exchange/ttwstaw_tab.h"
#include "mainwindow/project_io.h"
#include "mainwindow/tform1.h"
#include "model/column_map.h"
#include "model/recalc.h"
#include "program/program.h"
#include "program/windows.h"
#include "quantities/ttsearch.h"
#include "support/examples.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace zen::mainwindow_reshape_recalc_test {
namespace {

std::string bajty(Program& p) {
  std::string wynik;
  for (const std::string& kawalek : tekst_pliku_projektu(p, "projekt.zen")) wynik += kawalek;
  return wynik;
}

// The first line where two saved projects differ, empty when they do not.
std::string pierwsza_roznica(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return {};
  const std::size_t od = a.rfind('\n', i) == std::string::npos ? 0 : a.rfind('\n', i) + 1;
  return a.substr(od, a.find('\r', od) - od) + "  <>  " + b.substr(od, b.find('\r', od) - od);
}

// The flow totals of a profile, to the micrometre of m³/h.
std::vector<double> przeplywy(const odcinek& o) {
  std::vector<double> wynik;
  for (const wezel& w : o.wezly) wynik.push_back(std::round(w.sflow * 1e6) / 1e6);
  return wynik;
}

class ReshapeRecalc : public ::testing::Test {
protected:
  void SetUp() override {
    f.FormShow();
    ASSERT_TRUE(f.otworz(przyklad, false));
    ASSERT_EQ(p.odcinki.size(), 2u);
  }
  test::TestProgram t;
  Program& p = t.p();
  TForm1& f = *p.Form1;
  const std::string przyklad = test::kopia_przykladu("wodociag-dwa-profile.zen");

  void podziel_w_w3() {
    f.tabs_odswiez(0);
    f.sg1SelectCell(0, 4);  // W3
    f.a_ProfileSplitExecute();
  }
  // Joins the current profile to the one whose name is searched.
  void dolacz_do(const std::string& nazwa) {
    t.fakes.window_host.during_modal = [nazwa](platform::Form& okno) {
      auto& s = static_cast<TtSearch&>(okno);
      s.e_Search = nazwa;
      s.e_SearchChange();
      s.b_GoToClick();
      return s.ModalResult;
    };
    f.a_ProfileJoinExecute();
  }
};

TEST_F(ReshapeRecalc, EveryCommandLeavesWhatARecalculationGives) {
  struct Przypadek {
    const char* nazwa;
    std::function<void()> polecenie;
    std::function<void()> przygotuj = [] {};
  };
  const std::vector<Przypadek> przypadki = {
      {"split at the branch node", [&] { podziel_w_w3(); }},
      {"join at a shared node",
       [&] {
         f.tab_profile_newChange(1);  // W3 W4 W5 onto W1 W2 W3
         dolacz_do("Magistrala");
       },
       [&] { podziel_w_w3(); }},
      {"delete the branch", [&] { f.profile_delete(1, true, true); }},
      {"reverse the branch",
       [&] {
         f.tab_profile_newChange(1);
         f.a_ProfileChangeOrderExecute();
       }},
      {"move the main after the branch", [&] { f.tab_profileMouseUp(1); }},
      {"insert the branch again from the file",
       [&] {
         Ttwstaw_tab& w = *p.twstaw_tab;
         w.l_ProfileName_Tag = 1;
         w.FormShow();
         w.rb_InsertFromFile = true;
         ASSERT_TRUE(w.wybierz_plik(przyklad));
         w.lb_odcinki_Selected.assign(w.lb_odcinki.size(), false);
         w.lb_odcinki_Selected[1] = true;
         w.sb_okClick();
       }},
      {"paste flows into the branch",
       [&] {
         f.tab_profile_newChange(1);
         t.fakes.clipboard.content = "0,7\n0,9";
         f.sg1SelectCell(f.mapa_kolumn[k_flow], 3);  // P1
         f.a_CellPasteExecute();
       }},
  };
  for (const Przypadek& c : przypadki) {
    SCOPED_TRACE(c.nazwa);
    ASSERT_TRUE(f.otworz(przyklad, false));
    c.przygotuj();
    const std::string przed = bajty(p);
    c.polecenie();
    const std::string po = bajty(p);
    EXPECT_FALSE(pierwsza_roznica(przed, po).empty()) << "the command changed nothing";
    przelicz_projekt(p);
    EXPECT_EQ(pierwsza_roznica(po, bajty(p)), "");
  }
}

TEST_F(ReshapeRecalc, SplitAndDeleteGiveTheFlowsOfTheNewNetwork) {
  podziel_w_w3();
  ASSERT_EQ(p.odcinki.size(), 3u);
  EXPECT_EQ(przeplywy(p.odcinki[1]), (std::vector<double>{0.6, 0.6, 0.6})) << "W3 W4 W5";
  EXPECT_EQ(przeplywy(p.odcinki[0]), (std::vector<double>{1.8, 1.8, 1.4})) << "W1 W2 W3";

  ASSERT_TRUE(f.otworz(przyklad, false));
  f.profile_delete(1, true, true);
  ASSERT_EQ(p.odcinki.size(), 1u);
  EXPECT_EQ(przeplywy(p.odcinki[0]), (std::vector<double>{1.0, 1.0, 0.6, 0.6, 0.6}));
}

}  // namespace
}  // namespace zen::mainwindow_reshape_recalc_test
