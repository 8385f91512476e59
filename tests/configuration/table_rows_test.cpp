/*
 * Checks the "¤"-separated text form of table rows, rules and crossing colours by reading texts
 * into records and writing them back. The row and rule readers return an optional that is empty
 * for the empty text, while damage inside a text is reported through a bool pointer and the
 * readable fields are kept. Rows collected in a vector are then searched with TitleNr, which
 * answers with a one-byte index or brak_wiersza. The last test holds the built-in rows against the
 * required ones by id.
 */
#include "configuration/table_rows.h"

#include <gtest/gtest.h>

namespace zen::configuration_table_rows_test {
namespace {

TEST(TableRowTexts, RowTextFieldsAndDefaults) {
  // Two fields: the rest takes the defaults.
  const auto krotki = wiersz_z_tekstu("1¤0");
  ASSERT_TRUE(krotki);
  dane_pod_profil oczekiwany;
  oczekiwany.pokaz = true;
  oczekiwany.flaga_z_pliku = false;
  EXPECT_EQ(*krotki, oczekiwany);
  // The comparison above takes its expectation from the struct's own defaults, so these checks fix
  // the values themselves.
  EXPECT_TRUE(krotki->w_wezle);
  EXPECT_EQ(krotki->dokladnosc, 2);
  EXPECT_EQ(krotki->nazwa, "Nazwa");
  EXPECT_EQ(krotki->jednostka, "jedn.");
  EXPECT_EQ(krotki->formula, "");
  EXPECT_EQ(krotki->tytul, "Opis");
  EXPECT_EQ(krotki->id, "user");
  EXPECT_EQ(krotki->wysokosc, 100);
  EXPECT_FALSE(krotki->laczenie);

  // Eleven fields come back as written.
  const std::string pelny = "0¤1¤0¤7¤Skala X¤1:¤@_td_x*2¤Skala X [1:]¤skala¤70¤1";
  const auto w = wiersz_z_tekstu(pelny);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->dokladnosc, 7);
  EXPECT_EQ(w->wysokosc, 70);
  EXPECT_TRUE(w->laczenie);
  EXPECT_EQ(w->formula, "@_td_x*2");
  // The whole text must come back, so a field lost, moved or reformatted shows here even without a
  // check of its own.
  EXPECT_EQ(tekst_wiersza(*w), pelny);

  // A flag is on only when its field is exactly "1".
  for (const char* flaga : {"01", "x", "", " 1", "2"}) {
    EXPECT_FALSE(wiersz_z_tekstu(std::string(flaga) + "¤1")->pokaz) << flaga;
  }
  // No field, no row; a lone "¤" is one empty field.
  EXPECT_FALSE(wiersz_z_tekstu(""));
  ASSERT_TRUE(wiersz_z_tekstu("¤"));
  EXPECT_FALSE(wiersz_z_tekstu("¤")->pokaz);
}

// A bad number is replaced by the default and not clamped: precision 9 becomes 2 and height 300
// becomes 100, while 8 and 255 are accepted. Each damaged text has one bad number, which shows
// that the other is kept.
TEST(TableRowTexts, DamagedPrecisionOrHeightTakesItsDefault) {
  struct Przypadek {
    const char* tekst;
    int dokladnosc, wysokosc;
  };
  for (const Przypadek& c : {Przypadek{"1¤1¤1¤x¤n¤j¤¤t¤user¤50", 2, 50}, Przypadek{"1¤1¤1¤9¤n¤j¤¤t¤user¤50", 2, 50},
                             Przypadek{"1¤1¤1¤3¤n¤j¤¤t¤user¤300", 3, 100},
                             Przypadek{"1¤1¤1¤3¤n¤j¤¤t¤user¤1.5", 3, 100}}) {
    bool uszkodzony = false;
    const auto w = wiersz_z_tekstu(c.tekst, &uszkodzony);
    ASSERT_TRUE(w) << c.tekst;
    EXPECT_TRUE(uszkodzony) << c.tekst;
    EXPECT_EQ(w->dokladnosc, c.dokladnosc) << c.tekst;
    EXPECT_EQ(w->wysokosc, c.wysokosc) << c.tekst;
  }
  bool uszkodzony = false;
  wiersz_z_tekstu("1¤1¤1¤8¤n¤j¤¤t¤user¤255", &uszkodzony);
  EXPECT_FALSE(uszkodzony);
}

TEST(TableRowTexts, TitleNrFindsByExactIdOrTitleInAnyCase) {
  std::vector<dane_pod_profil> wiersze;
  EXPECT_EQ(TitleNr(wiersze, "skala", ""), brak_wiersza);
  for (const std::string& tekst : wbudowane_wiersze_tabeli()) ASSERT_TRUE(dodaj_parametry_wiersza_tabeli(wiersze, tekst));
  const std::uint8_t skala = TitleNr(wiersze, "skala", "");
  ASSERT_NE(skala, brak_wiersza);
  EXPECT_EQ(TitleNr(wiersze, "", "sKALA x [1:]"), skala);
  EXPECT_EQ(TitleNr(wiersze, "Skala", ""), brak_wiersza);  // ids compare exactly
  EXPECT_EQ(TitleNr(wiersze, "", "RZĘDNA TERENU PROJ. [M N.P.M.]"), TitleNr(wiersze, "teren_proj", ""));
  EXPECT_EQ(TitleNr(wiersze, "", ""), brak_wiersza);
  // Both tests on each row before the next: an earlier title beats a later id.
  EXPECT_EQ(TitleNr(wiersze, "skala", wiersze[1].tytul), 1);
}

// An index must fit the std::uint8_t that TitleNr returns, and brak_wiersza takes one of its 256
// values, so rows can use 0 to 254. The 256th row is refused, flagged as damage and leaves the
// vector as it was.
TEST(TableRowTexts, TableHoldsAtMost255Rows) {
  std::vector<dane_pod_profil> wiersze;
  for (int i = 0; i < 255; ++i) ASSERT_TRUE(dodaj_parametry_wiersza_tabeli(wiersze, "1"));
  bool uszkodzony = false;
  EXPECT_FALSE(dodaj_parametry_wiersza_tabeli(wiersze, "1", &uszkodzony));
  EXPECT_TRUE(uszkodzony);
  EXPECT_EQ(wiersze.size(), 255u);
  wiersze.back().id = "ostatni";
  EXPECT_EQ(TitleNr(wiersze, "ostatni", ""), 254);
  wiersze.push_back(wiersze.back());  // a row the look-up cannot address
  wiersze[254].id = "user";
  EXPECT_EQ(TitleNr(wiersze, "ostatni", ""), brak_wiersza);
}

TEST(TableRowTexts, RulesAndCrossingColours) {
  rule_def r;
  r.opis = "Za płytko";
  r.formula = "@_td_zaglebienie<0,8";
  r.media = "k,d,";
  r.kolor = 0x00336699;
  r.wlaczona = false;
  EXPECT_EQ(tekst_reguly(r), "0¤$00336699¤Za płytko¤@_td_zaglebienie<0,8¤k,d,");
  EXPECT_EQ(regula_z_tekstu(tekst_reguly(r)), r);
  // Red sits in the lowest byte: 0x0000FF is written as clRed, and clBlue is read as 0xFF0000. The
  // colour 0x00336699 above is written as "$" with eight hex digits.
  r.kolor = 0x0000FF;
  EXPECT_EQ(tekst_reguly(r), "0¤clRed¤Za płytko¤@_td_zaglebienie<0,8¤k,d,");

  bool uszkodzony = false;
  const auto zly_kolor = regula_z_tekstu("1¤zielony¤a¤b¤w,", &uszkodzony);
  ASSERT_TRUE(zly_kolor);
  EXPECT_TRUE(uszkodzony);
  EXPECT_EQ(zly_kolor->opis, "a");  // what the text holds is kept
  uszkodzony = false;
  const auto krotka = regula_z_tekstu("1¤clBlue", &uszkodzony);
  ASSERT_TRUE(krotka);
  EXPECT_TRUE(uszkodzony);
  EXPECT_EQ(krotka->kolor, 0xFF0000u);
  EXPECT_FALSE(regula_z_tekstu(""));
  // An empty last text comes back as written, not as a missing field.
  r.media.clear();
  uszkodzony = false;
  EXPECT_EQ(regula_z_tekstu(tekst_reguly(r), &uszkodzony), r);
  EXPECT_FALSE(uszkodzony);

  const kolor_kolizji k{"Gaz", true, "30"};
  EXPECT_EQ(tekst_koloru_kolizji(k), "Gaz¤1¤30");
  EXPECT_EQ(kolor_kolizji_z_tekstu("Gaz¤1¤30"), k);
  uszkodzony = false;
  EXPECT_EQ(kolor_kolizji_z_tekstu("Woda¤1", &uszkodzony), (kolor_kolizji{"Woda", true, ""}));
  EXPECT_TRUE(uszkodzony);
  uszkodzony = false;
  // The empty last field keeps its separator in the text, so three fields are counted and nothing
  // is flagged, unlike "Woda¤1" with two.
  EXPECT_EQ(kolor_kolizji_z_tekstu(tekst_koloru_kolizji({"Prąd", false, ""}), &uszkodzony),
            (kolor_kolizji{"Prąd", false, ""}));
  EXPECT_FALSE(uszkodzony);
}

TEST(TableRowTexts, BuiltInRowsHoldTheSevenRequiredOnes) {
  std::vector<dane_pod_profil> wiersze;
  // Rows are added in list order, so an index found below is also the place in that list; a row at
  // index 3 needs the key "tab_3".
  for (const std::string& tekst : wbudowane_wiersze_tabeli()) {
    bool uszkodzony = false;
    ASSERT_TRUE(dodaj_parametry_wiersza_tabeli(wiersze, tekst, &uszkodzony));
    EXPECT_FALSE(uszkodzony) << tekst;
  }
  for (const WierszWymagany& w : wymagane_wiersze_tabeli()) {
    const std::uint8_t i = TitleNr(wiersze, w.id, "");
    ASSERT_NE(i, brak_wiersza) << w.id;
    // Both sides pass through the reader and the writer, so a required text with trailing fields
    // left out still equals the full row.
    EXPECT_EQ(tekst_wiersza(wiersze[i]), tekst_wiersza(*wiersz_z_tekstu(w.tekst))) << w.id;
    // The language file's key names the row's place among the built-in rows.
    EXPECT_EQ("tab_" + std::to_string(i), w.klucz);
  }
}

}  // namespace
}  // namespace zen::configuration_table_rows_test
