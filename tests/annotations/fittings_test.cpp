/*
 * Checks the fittings editor, which turns a string of codes separated by semicolons into readable
 * lines and back. otworz loads the string from the working sump or from a node, the list handlers
 * change the chosen lines, and b_OKClick writes the string back and reports through
 * pokaz_w_siatce. Until then tekst_armatury gives the edited string without storing it.
 */
#include "annotations/ttarmatura.h"

#include "platform/keys.h"
#include "program/program.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

namespace zen::annotations_fittings_test {
namespace {

class Fittings : public test::ProfilTest {
protected:
  // Bound while the fixture is constructed, before SetUp runs, so the editor must already exist by
  // then.
  Ttarmatura& f = *p.tarmatura;
  std::string pokazany;
  void SetUp() override {
    ProfilTest::SetUp();
    test::profil_z_wezlami(p, {0, 20});
    f.pokaz_w_siatce = [this](const std::string& t) { pokazany = t; };
  }
  std::vector<std::string> teksty() const {
    std::vector<std::string> t;
    for (const auto& l : f.lb_choosen_Items) t.push_back(Ttarmatura::tekst_linii(l));
    return t;
  }
};

TEST_F(Fittings, ShowAndConfirmWithoutChangeKeepTheText) {
  struct Przypadek {
    std::string fittings;
    std::vector<std::string> linie;
  };
  // Unknown codes keep their place as "brak" and survive OK unchanged, so "r;xyz;a=b;" still
  // counts 3. A missing last semicolon is added, while an empty string stays empty with a count of
  // 0.
  const Przypadek przypadki[] = {
      {"zas;zz;", {"zasuwa", "zawór zwrotny"}},
      {"zas;zz", {"zasuwa", "zawór zwrotny"}},
      {"r;xyz;a=b;", {"rura", "brak", "brak"}},
      {"", {}},
  };
  for (const auto& c : przypadki) {
    p.biezacy_projekt.obiekt_roboczy.studzienka.fittings = c.fittings;
    f.otworz("sump", -1);
    EXPECT_EQ(teksty(), c.linie) << c.fittings;
    f.b_OKClick();
    std::string oczekiwany = c.fittings;
    if (!oczekiwany.empty() && oczekiwany.back() != ';') oczekiwany += ';';
    EXPECT_EQ(p.biezacy_projekt.obiekt_roboczy.studzienka.fittings, oczekiwany);
    EXPECT_EQ(p.biezacy_projekt.obiekt_roboczy.studzienka.fittings_count, c.linie.size());
    EXPECT_EQ(pokazany, std::to_string(c.linie.size()));
  }
}

TEST_F(Fittings, CatalogueLineGoesBeforeTheSelectedLineOrAtTheEnd) {
  EXPECT_EQ(f.lb_catalog_Items.at(1), "wod=wodomierz");
  p.biezacy_projekt.obiekt_roboczy.studzienka.fittings = "zas;z;";
  f.otworz("sump", -1);
  f.lb_catalog_ItemIndex = 1;
  f.lb_choosen_ItemIndex = 0;
  f.lb_catalogDblClick();
  f.lb_choosen_ItemIndex = -1;
  f.lb_catalog_ItemIndex = 4;
  EXPECT_TRUE(f.lb_catalogKeyDown(klawisz::Enter));
  f.lb_catalog_ItemIndex = -1;
  f.lb_catalogDblClick();  // nothing chosen in the catalogue: nothing happens
  EXPECT_EQ(f.tekst_armatury(), "wod;zas;z;zz;");
}

TEST_F(Fittings, DeleteReselectsTheLineInPlaceOrTheNewLast) {
  p.biezacy_projekt.obiekt_roboczy.studzienka.fittings = "r;wod;zas;";
  f.otworz("sump", -1);
  f.lb_choosen_ItemIndex = 1;
  EXPECT_TRUE(f.lb_choosenKeyDown(klawisz::Delete));
  EXPECT_EQ(f.tekst_armatury(), "r;zas;");
  // Index 1 stays selected but now stands for "zas", which moved up from index 2.
  EXPECT_EQ(f.lb_choosen_ItemIndex, 1);
  EXPECT_TRUE(f.lb_choosenKeyDown(klawisz::Delete));
  EXPECT_EQ(f.lb_choosen_ItemIndex, 0) << "the last line removed: the new last is selected";
  EXPECT_TRUE(f.lb_choosenKeyDown(klawisz::Delete));
  EXPECT_TRUE(f.lb_choosen_Items.empty());
  EXPECT_EQ(f.lb_choosen_ItemIndex, -1);
  // The key counts as handled even when the list is empty.
  EXPECT_TRUE(f.lb_choosenKeyDown(klawisz::Delete));
}

TEST_F(Fittings, AGroupNodeKeepsItsFurtherParametersAndCancelChangesNothing) {
  wezel& w = p.odcinki[0].wezly[1];
  w.obiekt = "grupa";
  // The fittings are the part before the first bar. The rest, "|0|", belongs to the group and must
  // come back unchanged when the first part is rewritten.
  w.var = "zas;z;|0|";
  f.otworz("grupa", 1);
  EXPECT_EQ(teksty(), (std::vector<std::string>{"zasuwa", "zawór"}));
  f.lb_choosen_ItemIndex = 0;
  f.lb_choosenKeyDown(klawisz::Delete);
  f.b_CancelClick();
  EXPECT_EQ(w.var, "zas;z;|0|");
  // Opening again reads the node afresh, so index 0 is "zas" once more despite the deletion that
  // was cancelled.
  f.otworz("grupa", 1);
  f.lb_choosen_ItemIndex = 0;
  f.lb_choosenKeyDown(klawisz::Delete);
  f.b_OKClick();
  EXPECT_EQ(w.var, "z;|0|");
  // For a group the callback receives the fittings text, whereas for a sump it receives the count.
  EXPECT_EQ(pokazany, "z;");
}

}  // namespace
}  // namespace zen::annotations_fittings_test
