/*
 * Runs the project's routines on a bare ProjectContext, built from fake services with no window
 * behind it. The fixture gives it one profile with the nodes S1 to S3. The routines reach outside
 * through two pointers that a test may set, obserwator and rozwijacz_znacznikow: Recorder logs the
 * calls it receives as text, and Expander replaces a tag. Where a pointer is not set, the routines
 * must still do their work.
 */
#include "model/column_map.h"
#include "model/node_columns.h"
#include "model/node_names.h"
#include "model/project.h"
#include "model/project_context.h"
#include "model/recalc.h"
#include "platform/fakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zen::model_project_context_test {
namespace {

// Records what the project's routines tell the window that shows the project.
struct Recorder : ProjectObserver {
  // Kept in call order with flags written as 0 or 1, so a test can compare the whole sequence at
  // once.
  std::vector<std::string> calls;
  void odswiez_dane(std::uint16_t from_tab, std::uint16_t to_tab, bool clear_last_row) override {
    calls.push_back("odswiez_dane " + std::to_string(from_tab) + " " + std::to_string(to_tab) + " " +
                    std::to_string(clear_last_row));
  }
  void show_hint(const std::string& text_) override { calls.push_back("show_hint " + text_); }
  void profil_utworzony(std::uint16_t nowy, bool odswiez_tabs) override {
    calls.push_back("profil_utworzony " + std::to_string(nowy) + " " + std::to_string(odswiez_tabs));
  }
  void profile_wyczyszczone(bool odswiez_tabs) override {
    calls.push_back("profile_wyczyszczone " + std::to_string(odswiez_tabs));
  }
  void odswiez_typoszeregi() override { calls.push_back("odswiez_typoszeregi"); }
};

// Expands "@_nr" to the node's index plus one times the level.
struct Expander : TagExpander {
  std::string wypelnij_linie(std::string_view tekst, std::string_view, int, int wezel, int, int poziom) override {
    std::string t(tekst);
    if (const auto at = t.find("@_nr"); at != std::string::npos)
      t.replace(at, 4, std::to_string((wezel + 1) * poziom));
    return t;
  }
};

// A context of the project alone: no options dialog, no windows.
struct ProjectContextTest : ::testing::Test {
  platform::FakeServices fakes;
  // Must stay below fakes: members are built in order of declaration, and this one takes its
  // services.
  ProjectContext c{fakes.services()};
  void SetUp() override {
    c.odcinki.assign(1, odcinek{});
    for (int i = 0; i < 3; ++i) {
      wezel w = czysty_wezel(c);
      w.id = static_cast<std::uint16_t>(i + 1);
      w.wez = "S" + std::to_string(i + 1);
      c.odcinki[0].wezly.push_back(w);
    }
  }
};

TEST_F(ProjectContextTest, TheObserverHearsOfProfilesAndOfRefreshesOfTheCurrentProfileOnly) {
  Recorder r;
  c.obserwator = &r;
  ASSERT_EQ(prof_kreator(c, 0, "drugi", true, true), 1);
  // Set explicitly so that the new profile 1 is not the current one in the next call.
  c.biezacy_odcinek = 0;
  przelicz(c, 1, false, wszystkie_kolumny);  // not the current profile: no grid refresh
  przelicz(c, 0, true, wszystkie_kolumny);
  kasowanie_profili(c, false);
  // Two recalculations give one odswiez_dane, from profile 0 to 0 with clear_last_row true.
  const std::vector<std::string> expected = {"profil_utworzony 1 1", "odswiez_typoszeregi", "odswiez_typoszeregi",
                                             "odswiez_dane 0 0 1", "profile_wyczyszczone 0"};
  EXPECT_EQ(r.calls, expected);
}

TEST_F(ProjectContextTest, TheHintOfANodeFoundInOtherProfilesReachesTheObserver) {
  Recorder r;
  c.obserwator = &r;
  prof_kreator(c, 0, "drugi", true, false);
  c.odcinki[1].rysuj = 1;
  c.odcinki[1].wezly = c.odcinki[0].wezly;
  // Drops the callbacks from creating the profile, so that the count below is of the hint alone.
  r.calls.clear();
  EXPECT_EQ(zmien_wartosc_wezla(c, "ter", "Teren", dwie_wart{5, 5}, "S2"), 1);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].rfind("show_hint ", 0), 0u);
  EXPECT_NE(r.calls[0].find("S2"), std::string::npos);
}

TEST_F(ProjectContextTest, WithoutObserverTheRoutinesRunAlike) {
  EXPECT_EQ(prof_kreator(c, 0, "drugi", true, true), 1);
  EXPECT_TRUE(przelicz(c, 0, true, wszystkie_kolumny));
  kasowanie_profili(c, true);
  // Two profiles are cleared down to one, not to an empty list.
  EXPECT_EQ(c.odcinki.size(), 1u);
}

TEST_F(ProjectContextTest, AUserRowExpandsItsTagsThroughTheExpanderOrTakesTheFormulaAsItIs) {
  Expander e;
  c.rozwijacz_znacznikow = &e;
  // False means a numeric row. At index 2 the tag gives 3 for level 1 and 6 for level 2; with 0,5
  // added, its comma read as the decimal sign, the pair is 3.5 and 6.5.
  EXPECT_FALSE(wypelnij_wiersz_uzytkownika(c, 0, "@_nr+0,5", true));
  EXPECT_DOUBLE_EQ(c.odcinki[0].wezly[2].temp.s1, 3.5);
  EXPECT_DOUBLE_EQ(c.odcinki[0].wezly[2].temp.s2, 6.5);

  c.rozwijacz_znacznikow = nullptr;
  EXPECT_TRUE(wypelnij_wiersz_uzytkownika(c, 0, "@_nr+0,5", true));  // the tag stays: a text row
  EXPECT_EQ(c.odcinki[0].wezly[0].temp_tekst, "@_nr+0,5");
  // A formula without tags needs no expander: 2*3 is calculated to 6.
  EXPECT_FALSE(wypelnij_wiersz_uzytkownika(c, 0, "2*3", true));
  EXPECT_DOUBLE_EQ(c.odcinki[0].wezly[1].temp.s2, 6);
}

}  // namespace
}  // namespace zen::model_project_context_test
