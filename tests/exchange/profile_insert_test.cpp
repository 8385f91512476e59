#include "exchange/ttwstaw_tab.h"

#include "mainwindow/tform1.h"
#include "model/profile_list.h"
#include "program/windows.h"
#include "support/examples.h"
#include "support/profile_builder.h"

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
  std::string studzienki() const {
    std::string s;
    for (const mat_studzienka& m : p.biezacy_projekt.studzienki_projektu) s += m.main.nazwa + "|";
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
  // S3 is shared by both profiles and both rounds: each manhole comes once.
  EXPECT_EQ(studzienki(), "S1|S2|S3|S4|S5|S6|S7|");
}

TEST_F(WstawProfil, ProfilesOfTheCurrentProjectNamedByTheField) {
  p.odcinki[0].wezly[0].wez = "W1";
  mat_studzienka s;
  s.main.nazwa = "W1";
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

TEST_F(WstawProfil, CopiesStopAtTheProfileLimit) {
  while (p.odcinki.size() < limit_profili - 1) p.odcinki.push_back(p.odcinki.back());
  pokaz();
  okno().wybierz_plik(dwa_profile());
  okno().lb_odcinkiKeyDown(U'A', true);
  okno().se_Quantity = 3;
  okno().sb_okClick();
  EXPECT_EQ(p.odcinki.size(), limit_profili);
  EXPECT_EQ(t.fakes.messages.asked.size(), 1u);
}

}  // namespace
}  // namespace zen::test
