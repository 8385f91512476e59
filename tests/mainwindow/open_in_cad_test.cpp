// "Otwórz rysunek w aplikacji CAD": the drawing is made for "out", copied into
// the documents folder under the project's name and handed to the desktop;
// without a program for DXF files the user may choose one.
#include "configuration/option_store.h"
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "platform/atomic_file.h"
#include "model/project.h"
#include "program/program.h"
#include "support/examples.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zen::mainwindow_open_in_cad_test {
namespace {

class OtworzWCad : public test::ProfilTest {
protected:
  void SetUp() override {
    test::ProfilTest::SetUp();
    test::profil_z_wezlami(p, {0, 30, 70});
  }
  std::string plik() const { return p.katalog_dokumentow + "rysunek.dxf"; }
  platform::FakeShell& shell() { return t.fakes.shell; }
  platform::FakeMessages& messages() { return t.fakes.messages; }
};

TEST_F(OtworzWCad, TheFreshDrawingGoesToTheDesktopsProgram) {
  p.Form1->SpeedButton10Click();
  EXPECT_TRUE(std::filesystem::exists(plik()));
  EXPECT_EQ(shell().opened, std::vector<std::string>{plik()});
  EXPECT_TRUE(shell().started.empty());
  EXPECT_TRUE(messages().asked.empty());
  EXPECT_EQ(p.Form1->Bar_SimpleText, "Zapisano rysunek: " + plik());
}

// A saved project's drawing is named after it, beside the other documents;
// the copy is the drawing just made.
TEST_F(OtworzWCad, ASavedProjectsDrawingTakesItsName) {
  p.plik_projektu = "/nie/ma/takiego/siec-lesna.zen";
  p.Form1->SpeedButton10Click();
  const std::string kopia = p.katalog_dokumentow + "siec-lesna.dxf";
  EXPECT_EQ(shell().opened, std::vector<std::string>{kopia});
  std::string a, b;
  ASSERT_TRUE(platform::read_file(kopia, a));
  ASSERT_TRUE(platform::read_file(p.katalog_konfiguracji + "rysunek.dxf", b));
  EXPECT_EQ(a, b);
}

TEST_F(OtworzWCad, WithoutAProgramForDxfTheUserIsToldAndMayChooseOne) {
  shell().open_result = platform::OpenResult::NoAssociation;
  t.fakes.file_dialogs.open_answers = {std::string("/usr/bin/librecad")};
  messages().answers = {platform::Answer::Ok};
  p.Form1->SpeedButton10Click();
  ASSERT_EQ(messages().asked.size(), 1u);
  EXPECT_EQ(messages().asked[0].text,
            "Brak skojarzenia aplikacji z plikiem DXF. \nWybierz aplikację obsługującą pliki DXF.");
  EXPECT_EQ(messages().asked[0].buttons, platform::Buttons::OkCancel);
  ASSERT_EQ(shell().started.size(), 1u);
  EXPECT_EQ(shell().started[0].first, "/usr/bin/librecad");
  EXPECT_EQ(shell().started[0].second, std::vector<std::string>{plik()});

  // Cancel chooses nothing and starts nothing.
  messages().answers = {platform::Answer::Cancel};
  p.Form1->SpeedButton10Click();
  EXPECT_EQ(shell().started.size(), 1u);
}

TEST_F(OtworzWCad, AFailedDrawingIsShownAndNothingIsOpened) {
  p.okno_opcji->kontrolki.grid("sag_Fonts").set_cell(4, 1, "szeroko");
  p.Form1->SpeedButton10Click();
  ASSERT_EQ(messages().asked.size(), 1u);
  EXPECT_NE(messages().asked[0].text.find("sag_Fonts (4, 1)"), std::string::npos);
  EXPECT_TRUE(shell().opened.empty());
}

// The drawing deletes only empty nodes first: a node whose terrain was left
// empty (the one in force interpolated) and whose length is 0 keeps its name,
// and the next node its slope.
TEST(OtworzWCadProjekt, ANodeWhoseTerrainIsOnlyInterpolatedStaysWithItsData) {
  test::TestProgram t;
  Program& p = t.p();
  p.Form1->FormShow();
  ASSERT_TRUE(p.Form1->otworz(test::kopia_pliku(std::string(ZEN_TEST_DATA_DIR) + "/empty_node/project.zen"), false));
  const auto nazwy = [&] {
    std::vector<std::string> r;
    for (const wezel& w : p.odcinki[0].wezly) r.push_back(w.wez);
    return r;
  };
  const std::vector<std::string> przed = nazwy();
  ASSERT_EQ(przed, (std::vector<std::string>{"W1", "W2", "PUSTY", "W3", "W4", "W5"}));
  const wezel& pusty = p.odcinki[0].wezly[2];
  ASSERT_TRUE(pusta_para(p, pusty.ter));
  ASSERT_NE(pusty.ter_obl.s1, 0);
  ASSERT_EQ(pusty.dlug, 0);
  const double spadek = p.odcinki[0].wezly[1].spad;
  p.Form1->SpeedButton10Click();
  EXPECT_EQ(nazwy(), przed);
  EXPECT_EQ(p.odcinki[0].wezly[1].spad, spadek);
  EXPECT_TRUE(t.fakes.messages.asked.empty());
}

}  // namespace
}  // namespace zen::mainwindow_open_in_cad_test
