#include "quantities/ttsearch.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <string>

namespace zen::quantities_search_rows_test {
namespace {

constexpr kolor_ekranu kNavy = 0x800000;
constexpr kolor_ekranu kBlack = 0x000000;

class SearchRows : public test::ProfilTest {
protected:
  void SetUp() override {
    test::ProfilTest::SetUp();
    odcinek& a = test::profil_z_wezlami(p, {0, 25}, 0);
    a.nazwa = "Kanał A";
    a.wezly[0].wez = "S1";
    a.wezly[1].wez = "S2";
    s.Tag = 0;
    s.FormShow();
  }
  TtSearch s{p};
};

// Only a row selected while the list lacks the focus is highlighted; the
// focused selected row stays plain, as every unselected row.
TEST_F(SearchRows, ColoursFollowSelectionAndListFocus) {
  struct Przypadek {
    bool zaznaczony, fokus;
    kolor_ekranu tlo, tekst;
  };
  const Przypadek przypadki[] = {
      {true, false, kNavy, clWhite},
      {true, true, clWhite, kBlack},
      {false, false, clWhite, kBlack},
      {false, true, clWhite, kBlack},
  };
  ASSERT_FALSE(s.l_Results.empty());
  for (const Przypadek& c : przypadki) {
    SCOPED_TRACE(testing::Message() << "selected " << c.zaznaczony << " focus " << c.fokus);
    const TtSearch::WygladWyniku w = s.l_ResultsDrawItem(0, c.zaznaczony, c.fokus);
    EXPECT_EQ(w.tlo, c.tlo);
    EXPECT_EQ(w.kolor_tekstu, c.tekst);
    EXPECT_EQ(w.lewy_margines, 3);
  }
}

// Profiles are marked "[P]", nodes "[W]", each followed by the entry's value.
TEST_F(SearchRows, TextMarksProfilesAndNodes) {
  struct Przypadek {
    std::string szukane, poczatek;
  };
  const Przypadek przypadki[] = {{"", "[P] Kanał A"}, {"Kanał", "[P] Kanał A"}, {"S2", "[W] "}};
  for (const Przypadek& c : przypadki) {
    SCOPED_TRACE(c.szukane);
    s.e_Search = c.szukane;
    s.e_SearchChange();
    ASSERT_EQ(s.l_Results.size(), 1u);
    const std::string tekst = s.l_ResultsDrawItem(0, false, false).tekst;
    EXPECT_EQ(tekst.substr(0, c.poczatek.size()), c.poczatek);
    EXPECT_EQ(tekst.substr(4), s.wpisy[s.l_Results[0]].wartosc);
  }
}

// A row past the results (the list repainting while it is refilled) draws
// blank in the row's colours instead of reading past the entries.
TEST_F(SearchRows, RowPastTheResultsIsBlank) {
  s.e_Search = "nic takiego";
  s.e_SearchChange();
  ASSERT_TRUE(s.l_Results.empty());
  const TtSearch::WygladWyniku w = s.l_ResultsDrawItem(0, true, false);
  EXPECT_TRUE(w.tekst.empty());
  EXPECT_EQ(w.tlo, kNavy);
}

}  // namespace
}  // namespace zen::quantities_search_rows_test
