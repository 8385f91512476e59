#include "exchange/text_import.h"
#include "exchange/ttimport.h"

#include "mainwindow/tform1.h"
#include "model/columns.h"
#include "support/files.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

namespace zen::test {
namespace {

using Pola = std::vector<std::string>;

TEST(RozbijLinie, SeparatorsCutAndEmptyFieldsAreDropped) {
  const Separatory domyslne;  // space, TAB and semicolon
  Separatory srednik{false, false, false, true, false, {}};
  Separatory inny{false, false, false, false, true, "::"};
  Separatory przecinek_i_spacja{true, false, true, false, false, {}};
  Separatory inny_nie_zaznaczony{false, false, false, false, false, "::"};
  struct Przypadek {
    const char* linia;
    const Separatory* separatory;
    Pola pola;
  };
  const Przypadek przypadki[] = {
      {"a;;b", &srednik, {"a", "b"}},
      {";a;b;", &srednik, {"a", "b"}},
      {"W1 \t 120,5;  3", &domyslne, {"W1", "120,5", "3"}},
      {"1,5 2,5", &srednik, {"1,5 2,5"}},  // only the ticked separators cut
      {"x::y::::z", &inny, {"x", "y", "z"}},
      {"x::y", &inny_nie_zaznaczony, {"x::y"}},  // "Inny" unticked
      {"1, 2 ,3", &przecinek_i_spacja, {"1", "2", "3"}},
      {"   ", &domyslne, {}},
      {"", &domyslne, {}},
  };
  for (const Przypadek& p : przypadki) EXPECT_EQ(rozbij_linie(p.linia, *p.separatory), p.pola) << p.linia;
}

TEST(ZgadnijNaglowek, FirstLineWithMoreDigitsThanLetters) {
  struct Przypadek {
    Pola linie;
    std::size_t naglowek;
  };
  const Przypadek przypadki[] = {
      {{"wez;ter;dno", "W1;120,5;118,2"}, 1},
      {{"W1;120,5;118,2", "W2;121;119"}, 0},
      {{"Projekt", "nazwa rzedna", "12 99.5"}, 2},
      {{"ab12", "a1b2"}, 2},          // as many digits as letters is not data
      {{"Łódź 12"}, 0},                // letters beyond ASCII are not counted
      {{"brak danych"}, 1},           // no data line: the line count
      {{}, 0},
  };
  for (const Przypadek& p : przypadki) EXPECT_EQ(zgadnij_naglowek(p.linie), p.naglowek) << ::testing::PrintToString(p.linie);
}

TEST(LinieImportu, BlankLinesGoAndTheEncodingFollowsTheMark) {
  EXPECT_EQ(linie_importu("a\r\n\r\n  \t\nb\rc\n"), (Pola{"a", "b", "c"}));
  EXPECT_EQ(linie_importu("\xEF\xBB\xBFW\xC5\x81\n"), (Pola{"W\xC5\x81"}));  // UTF-8 with its mark
  EXPECT_EQ(linie_importu("\xA3\xF3" "d\x9F\n"), (Pola{"\xC5\x81\xC3\xB3" "d\xC5\xBA"}));  // windows-1250 "Łódź"
}

class ImportTest : public ProfilTest {
protected:
  TtImport& f = *p.tImport;
  platform::FakeMessages& komunikaty = t.fakes.messages;

  // Reads `tekst` as the file the user chose.
  void wczytaj(const std::string& tekst) {
    const std::string plik = t.home.file("import.txt");
    zapisz_plik(plik, tekst);
    ASSERT_TRUE(f.wczytaj(plik));
    f.FormShow();
  }
  // Assigns the node column `klucz` to preview column `kol`.
  void przypisz(int kol, std::string_view klucz) {
    f.sagClick(kol);
    const int pozycja = pozycja_klucza(p.mapa_kolumn, klucz);
    for (std::size_t i = 0; i < f.lb_Columns.size(); ++i)
      if (f.lb_Columns[i].pozycja == pozycja) f.lb_Columns_ItemIndex = static_cast<int>(i);
    f.lb_ColumnsDblClick();
  }
  std::string podpowiedz() const { return p.Form1->ostatnia_podpowiedz; }
};

TEST_F(ImportTest, ReadingGuessesTheHeaderAndPresetsTheTarget) {
  profil_z_wezlami(p, {0, 10});
  wczytaj("nazwa;teren\nW1;120,5\nW2;121\n");
  EXPECT_EQ(f.se_header_count, 1);
  EXPECT_TRUE(f.cb_SkipHeader);
  EXPECT_EQ(f.cb_SkipHeader_Tag, -3);
  EXPECT_FALSE(f.rb_ToCurrentProfile);  // the current profile holds nodes
  EXPECT_EQ(f.Bar_Panel0, "2");
  EXPECT_EQ(f.sag.Cells(0, 1), "W1");
  EXPECT_EQ(f.sag.Cells(1, 2), "121");
  EXPECT_EQ(f.lb_Columns.front().pozycja, -1);
  for (const auto& e : f.lb_Columns)
    for (std::string_view k : {"pipe", "obiekt", "kol", "osl", "flow", "user1"})
      EXPECT_NE(e.pozycja, pozycja_klucza(p.mapa_kolumn, k)) << k;

  p.odcinki[0].wezly.clear();
  wczytaj("W1;120,5\n");
  EXPECT_EQ(f.se_header_count, 0);
  EXPECT_FALSE(f.cb_SkipHeader);
  EXPECT_TRUE(f.rb_ToCurrentProfile);
  EXPECT_FALSE(f.rb_ToNewProfile);
}

TEST_F(ImportTest, PreviewShowsNineDataLinesSplitAsChosen) {
  std::string tekst = "naglowek\n";
  for (int i = 1; i <= 12; ++i) tekst += "W" + std::to_string(i) + "|" + std::to_string(i) + "\n";
  wczytaj(tekst);
  EXPECT_EQ(f.sag.RowCount, 10);
  EXPECT_EQ(f.sag.ColCount, 1);
  EXPECT_EQ(f.sag.Cells(0, 9), "W9|9");
  f.e_OtherSeparatorValue = "|";
  f.e_OtherSeparatorValueChange();
  EXPECT_TRUE(f.cb_Other);
  EXPECT_EQ(f.sag.ColCount, 2);
  EXPECT_EQ(f.sag.Cells(1, 9), "9");
  f.cb_SkipHeader = false;
  f.cb_SkipHeaderClick();
  EXPECT_EQ(f.sag.ColCount, 1);  // the header line sets the field count now
  EXPECT_EQ(f.sag.Cells(0, 1), "naglowek");
  EXPECT_EQ(f.Bar_Panel0, "13");
}

TEST_F(ImportTest, AssignedColumnsShowBoldTitlesAndEnableTheUpdate) {
  wczytaj("W1;120,5\n");
  EXPECT_FALSE(f.rb_UpdateNodes_Enabled);
  przypisz(1, "ter");
  EXPECT_TRUE(f.sag_TitleBold[1]);
  EXPECT_FALSE(f.sag_TitleBold[0]);
  EXPECT_EQ(f.sag.Cells(0, 0), "");
  przypisz(0, "wez");
  EXPECT_TRUE(f.rb_UpdateNodes_Enabled);
  f.lb_Columns_ItemIndex = 0;  // the clear item
  f.lb_ColumnsDblClick();
  EXPECT_FALSE(f.rb_UpdateNodes_Enabled);
  EXPECT_FALSE(f.sag_TitleBold[0]);
}

TEST_F(ImportTest, NewProfileTakesTheRowsAndCountsThoseOfAnotherFieldCount) {
  profil_z_wezlami(p, {0});
  wczytaj("W1;120,5;118,2/118,1;PVC\nzla linia\nW2;121;119;PE;nadmiar\nW3;122,25;120;PE\n");
  przypisz(0, "wez");
  przypisz(1, "ter");
  przypisz(2, "dno");
  przypisz(3, "mat");
  f.ustaw_cel(0);
  f.b_OKClick();
  ASSERT_EQ(p.odcinki.size(), 2u);
  EXPECT_EQ(p.biezacy_odcinek, 1);
  const auto& w = p.odcinki[1].wezly;
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].wez, "W1");
  EXPECT_EQ(w[1].wez, "W3");
  EXPECT_DOUBLE_EQ(w[1].ter.s1, 122.25);
  EXPECT_DOUBLE_EQ(w[1].ter_obl.s2, 122.25);
  EXPECT_DOUBLE_EQ(w[0].dno.s1, 118.2);
  EXPECT_DOUBLE_EQ(w[0].dno.s2, 118.1);
  EXPECT_EQ(w[0].mat, "PVC");
  EXPECT_NE(w[0].id, w[1].id);
  EXPECT_NE(podpowiedz().find("Zaimportowano dane do 2 węzłów."), std::string::npos);
  EXPECT_NE(podpowiedz().find("Pominięto import 2 węzłów"), std::string::npos);
  EXPECT_EQ(f.ModalResult, platform::mrOk);
}

TEST_F(ImportTest, UpdateByNameReachesEveryProfileAndNeedsTheNameColumn) {
  profil_z_wezlami(p, {0, 10});
  profil_z_wezlami(p, {0, 5}, 1);
  p.odcinki[0].wezly[1].wez = "W2";
  p.odcinki[1].wezly[0].wez = "W2";
  p.odcinki[1].wezly[1].wez = "W22";
  wczytaj("W2 130,5 7\n");
  przypisz(1, "ter");
  f.ustaw_cel(2);
  EXPECT_FALSE(f.rb_UpdateNodes);  // disabled without the names
  przypisz(0, "wez");
  przypisz(2, "sflow");
  f.ustaw_cel(2);
  f.b_OKClick();
  EXPECT_DOUBLE_EQ(p.odcinki[0].wezly[1].ter.s1, 130.5);
  EXPECT_DOUBLE_EQ(p.odcinki[1].wezly[0].ter.s1, 130.5);
  EXPECT_NE(p.odcinki[1].wezly[1].ter.s1, 130.5);
  EXPECT_EQ(p.odcinki[0].wezly.size(), 2u);
  EXPECT_EQ(p.odcinki.size(), 2u);
}

TEST_F(ImportTest, FlowColumnsImportNothing) {
  profil_z_wezlami(p, {});
  wczytaj("3,5 7\n");
  przypisz(0, "sflow");
  przypisz(1, "rad_h");
  f.b_OKClick();  // the empty current profile is preset
  ASSERT_EQ(p.odcinki[0].wezly.size(), 1u);
  EXPECT_DOUBLE_EQ(p.odcinki[0].wezly[0].rad_h, 0);
  EXPECT_TRUE(komunikaty.asked.empty());
}

TEST_F(ImportTest, OverwritingTheCurrentProfileAsksFirstUnlessItIsEmpty) {
  profil_z_wezlami(p, {});
  wczytaj("W1 1\nW2 2\n");
  przypisz(0, "wez");
  f.cb_Add = false;
  f.b_OKClick();
  EXPECT_TRUE(komunikaty.asked.empty());
  ASSERT_EQ(p.odcinki[0].wezly.size(), 2u);

  wczytaj("X1 1\n");
  przypisz(0, "wez");
  f.ustaw_cel(1);
  f.cb_Add = false;
  komunikaty.answers.push_back(platform::Answer::Cancel);
  f.b_OKClick();
  ASSERT_EQ(komunikaty.asked.size(), 1u);
  EXPECT_NE(komunikaty.asked[0].text.find("nadpisane"), std::string::npos);
  EXPECT_EQ(p.odcinki[0].wezly[0].wez, "W1");

  komunikaty.answers.push_back(platform::Answer::Ok);
  f.b_OKClick();
  EXPECT_EQ(p.odcinki[0].wezly[0].wez, "X1");
  EXPECT_EQ(p.odcinki[0].wezly[1].wez, "W2");  // nodes past the rows stay
}

TEST_F(ImportTest, NoTargetRefusesOk) {
  profil_z_wezlami(p, {0});
  wczytaj("W1 1\n");
  f.ustaw_cel(-1);
  EXPECT_FALSE(f.b_OK_Enabled());
  f.b_OKClick();
  EXPECT_EQ(p.odcinki.size(), 1u);
  EXPECT_EQ(p.odcinki[0].wezly.size(), 1u);
}

TEST_F(ImportTest, LargeHeaderCountsAreKeptAndClamped) {
  wczytaj("W1 1\n");
  f.cb_SkipHeader = true;
  f.se_header_count = 300;  // beyond one byte
  EXPECT_EQ(f.naglowek(), 300);
  f.se_header_count = -5;
  EXPECT_EQ(f.naglowek(), 0);
  f.se_header_count = 5000;
  EXPECT_EQ(f.naglowek(), 1000);
}

}  // namespace
}  // namespace zen::test
