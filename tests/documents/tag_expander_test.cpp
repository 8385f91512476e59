/*
 * Covers the tag expander in layers: nazwa_znacznika cuts a tag's name out of a text, zamien turns
 * one name into its value, and wypelnij_linie fills a whole line, dropping tildes, with faults
 * gathered in diagnostyka. The four numbers passed along choose the context: the profile, the node
 * or row, a further row, and last a side or a mode. Where a test gives the expander a local source
 * of window state, it takes it back before that object dies.
 */
#include "configuration/ttopcje.h"
#include "documents/ttskojarzone.h"
#include "program/program.h"
#include "mainwindow/ttdane.h"
#include "support/profile_builder.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <string>

namespace zen::documents_tag_expander_test {
namespace {

// The name runs from the prefix to the first delimiter, and after a "|" an apostrophe opens quoted
// text in which commas, spaces and brackets are kept. In "x @_a|'(1) 2'|'3'+" the brackets and the
// space stay, and the plus after the closing apostrophe ends the name. A bar inside the quotes
// still cuts it: "@_x|'a|b'" gives "x|'a".
TEST(TagName, DelimitersAndQuoting) {
  const struct {
    const char* tekst;
    const char* nazwa;
  } przypadki[] = {
      {"Inwestor: @_inwestor", "inwestor"},
      {"@_inwestor~, ", "inwestor"},
      {"@_tk_czy_projektowana|'Tak, jest'|'Nie'", "tk_czy_projektowana|'tak, jest'|'nie'"},
      {"@_x|'a|b'", "x|'a"},
      {"@_INWESTOR", "inwestor"},
      {"@_ŁÓDŹ_Ab", "ŁÓdŹ_ab"},            // only A to Z are lower-cased
      {"@_a'b c", "a'b"},                  // before a "|" an apostrophe is a name character
      {"@_a\nb c", "a\nb"},                // LF belongs to the name
      {"@_a\rb", "a"},
      {"@_a\tb", "a"},
      {"@_a(b", "a"}, {"@_a)b", "a"}, {"@_a*b", "a"}, {"@_a+b", "a"}, {"@_a,b", "a"}, {"@_a-b", "a"},
      {"@_a.b", "a"}, {"@_a/b", "a"}, {"@_a;b", "a"}, {"@_a<b", "a"}, {"@_a>b", "a"}, {"@_a@b", "a"},
      {"@_a[b", "a"}, {"@_a]b", "a"}, {"@_a^b", "a"}, {"@_a~b", "a"}, {"@_a\"b", "a"},
      {"@_a\u0084b", "a"}, {"@_a\u0094b", "a"},
      {"@_a\u201eb", "a\u201eb"},          // the typographic quotes are name characters
      {"@_a:b=c!d#e$f%g&h?i\\j{k}l_m", "a:b=c!d#e$f%g&h?i\\j{k}l_m"},
      {"@_", ""}, {"@_ x", ""}, {"bez znacznika", ""},
      {"x @_a|'(1) 2'|'3'+", "a|'(1) 2'|'3'"},
  };
  for (const auto& c : przypadki) EXPECT_EQ(nazwa_znacznika(c.tekst, "@_"), c.nazwa) << c.tekst;
}

class Expander : public ::testing::Test {
protected:
  void SetUp() override {
    p.okno_opcji->ustaw_separator('.');
    p.biezacy_projekt.dane.inwestor = "Gmina Łódź";
    test::profil_z_wezlami(p, {0, 50, 123.456});
  }
  // fill takes a text with "@_" in it and runs the whole line; tag, below, passes a bare name
  // straight to zamien, so suffixes arrive without any cutting at delimiters.
  std::string fill(std::string_view tekst, int l1 = 0, int l2 = 0, int l3 = 0, int l4 = 0) {
    return e.wypelnij_linie(tekst, "txt", l1, l2, l3, l4);
  }
  std::string tag(std::string_view nazwa, int l1 = 0, int l2 = 0, int l3 = 0, int l4 = 0) {
    return e.zamien(nazwa, l1, l2, l3, l4);
  }
  // The order matters: p is taken from t and e from p, and members are initialised in the order
  // they are declared.
  test::TestProgram t;
  Program& p = t.p();
  Ttskojarzone& e = *p.tskojarzone;
};

TEST_F(Expander, FillsPlaceholdersAndDropsTildes) {
  const struct {
    const char* tekst;
    const char* wynik;
  } przypadki[] = {
      {"Inwestor: @_inwestor", "Inwestor: Gmina Łódź"},
      {"@_inwestor~, dalej", "Gmina Łódź, dalej"},
      {"A @_ x", "A  x"},
      {"koniec @_", "koniec "},
      {"@_@_inwestor", "Gmina Łódź"},
      {"@_INWESTOR (@_investor)", "Gmina Łódź (Gmina Łódź)"},
      {"@_nieznany.", "."},
      {"a~b~~c", "abc"},
      {"@_inwestor\n@_inwestor", "Gmina Łódź"},  // the LF and the next line run into one name
      {"@_inwestor\r\n@_inwestor", "Gmina Łódź\r\nGmina Łódź"},
      {"@_tk_czy_x|'Tak, jest'|'Nie' reszta", " reszta"},
  };
  for (const auto& c : przypadki) EXPECT_EQ(fill(c.tekst), c.wynik) << c.tekst;
  // An unknown name gives empty text without a diagnostic, unlike a known tag whose value cannot
  // be worked out.
  EXPECT_TRUE(e.diagnostyka.empty());
}

TEST_F(Expander, SuffixesAndFinalSteps) {
  p.odcinki[0].stat_dlugosc = 123.456;
  p.biezacy_projekt.dane.wlas1 = "12.5";
  const struct {
    const char* tag;
    const char* wynik;
  } przypadki[] = {
      {"stat_dlugosc", "123.46"},
      {"stat_length", "123.46"},
      {"stat_dlugosc|1", "123.5"},
      {"stat_dlugosc|0", "123"},
      {"stat_dlugosc|-1", "123.46"},   // negative decimals leave the value as it is
      {"inwestor|2", "Gmina Łódź"},    // not a number
      {"inwestor$", "Gmina Lodz"},
      {"wlasne1#", "dwanaście złotych pięćdziesiąt groszy"},
      {"wlasne1#$", "dwanaście złotych pięćdziesiąt groszy"},  // the words come after the transliteration
      {"wlasne1|1#", "dwanaście złotych pięćdziesiąt groszy"},
      {"inwestor#", "Gmina Łódź"},     // no amount in words of a text
      {"stat_dlugosc$|1", ""},         // "$" not last: an unknown name
      {"inwestor'", "Gmina Łódź"},
      {"$", ""}, {"#", ""}, {"#$", ""}, {"'", ""},
      {"skala", ""},
      {"nieznany", ""},
  };
  for (const auto& c : przypadki) EXPECT_EQ(tag(c.tag), c.wynik) << c.tag;
}

TEST_F(Expander, AmountsBeyondTheWordsStayNumbers) {
  p.biezacy_projekt.dane.wlas1 = "-3.5";
  p.biezacy_projekt.dane.wlas2 = "1000000000";
  EXPECT_EQ(tag("wlasne1#"), "-3.5");
  EXPECT_EQ(tag("wlasne2#"), "1000000000");
}

TEST_F(Expander, BadTagsGiveEmptyValuesAndOneDiagnosticEach) {
  p.tdane->sag_dane_kadra[1][3] = "Jan Kowalski";
  EXPECT_EQ(fill("[@_designer_name_3] [@_projektant_naz12]"), "[Jan Kowalski] []");
  EXPECT_TRUE(e.diagnostyka.empty());
  const struct {
    const char* tekst;
    const char* wynik;
  } przypadki[] = {
      {"a @_designer_name_ b", "a  b"},        // no row digit
      {"a @_projektant_nazwa b", "a  b"},
      {"a @_stat_dlugosc|x b", "a  b"},        // "|N" not a number
      {"a @_stat_dlugosc|128 b", "a  b"},      // beyond a signed byte
      {"a @_nazwa_profilu b", "a  b"},         // profile 7 does not exist
      {"a @_td_rzedna_terenu b", "a  b"},
      {"a @_v1 b", "a  b"},
  };
  for (const auto& c : przypadki) {
    // Cleared so that the count below belongs to this case alone.
    e.diagnostyka.clear();
    // Profile 7 makes the profile and node tags fail, and 11111 puts v1 in node context; with 0 it
    // would simply be empty.
    EXPECT_EQ(e.wypelnij_linie(c.tekst, "txt", 7, 0, 0, 11111), c.wynik) << c.tekst;
    EXPECT_EQ(e.diagnostyka.size(), 1u) << c.tekst;
  }
  // The same fault met again is not listed twice; the good tags around it are filled.
  e.diagnostyka.clear();
  EXPECT_EQ(e.wypelnij_linie("@_nazwa_profilu @_inwestor @_nazwa_profilu", "txt", 9, 0, 0, 0), " Gmina Łódź ");
  EXPECT_EQ(e.diagnostyka.size(), 1u);
  EXPECT_NE(e.diagnostyka[0].find("@_nazwa_profilu"), std::string::npos);
}

TEST_F(Expander, ANodeCommentThatHoldsItsOwnTagStopsAtAFixedDepth) {
  wezel& w = p.odcinki[0].wezly[1];
  // The value holds the tag that produced it, so each filling starts another; the limit
  // maks_glebokosc ends the recursion with that many letters.
  w.kom = "x@_td_komentarz";
  // Each level adds one "x"; beyond the depth limit the tag is empty.
  EXPECT_EQ(fill("@_td_komentarz", 0, 1), std::string(Ttskojarzone::maks_glebokosc, 'x'));
  w.kom = "Studnia @_nazwa_profilu, @_v1";
  w.obiekt = "rurociąg";
  w.var = "300";
  // Tags inside a comment are filled in node context: @_v1 gives 300 although the last number
  // passed is 0, with which the bare tag v1 is empty.
  EXPECT_EQ(fill("@_td_comment", 0, 1), "Studnia " + p.odcinki[0].nazwa + ", 300");
}

// Row numbers count from 1 while the contexts count from 0. With 5, 6, 7, 8 the t_, t1_ and t2_
// tags use the second number, 6 + 1 = 7, t3_ uses the third and t4_ the fourth.
TEST_F(Expander, RowNumbers) {
  const struct {
    const char* tag;
    const char* wynik;
  } przypadki[] = {{"t_lp", "7"}, {"t1_lp", "7"}, {"t1_no", "7"}, {"t2_lp", "7"}, {"t2_no", "7"},
                   {"t3_lp", "8"}, {"t3_no", "8"}, {"t4_lp", "9"}, {"t4_no", "9"}};
  for (const auto& c : przypadki) EXPECT_EQ(tag(c.tag, 5, 6, 7, 8), c.wynik) << c.tag;
}

TEST_F(Expander, SideOfAPairAndDecimalsOfTheColumn) {
  p.okno_opcji->zmienne.miejsca_dziesietne_kolumn[rk_ter] = 2;
  wezel& w = p.odcinki[0].wezly[0];
  w.ter_obl = {101.2, 101.5};
  // With 0 as the last number both sides come with the column's two decimals; 1 or 2 takes one
  // side, written without padding, so 101.2 does not become 101.20 and "|3" adds no zeros either.
  EXPECT_EQ(tag("td_rzedna_terenu", 0, 0, 0, 0), "101.20/101.50");
  EXPECT_EQ(tag("td_rzedna_terenu", 0, 0, 0, 1), "101.2");
  EXPECT_EQ(tag("td_ground_level", 0, 0, 0, 2), "101.5");
  EXPECT_EQ(tag("td_rzedna_terenu|3", 0, 0, 0, 2), "101.5");
  w.ter_obl = {101.2, 101.2};
  EXPECT_EQ(tag("td_rzedna_terenu", 0, 0, 0, 1), "101.2");
  EXPECT_EQ(tag("td_rzedna_terenu", 0, 0, 0, 11111), "101.2");
  w.lin_obl = {3, 4};
  EXPECT_EQ(tag("td_linia1", 0, 0, 0, 0), "3.00/4.00");
  EXPECT_EQ(tag("td_linia1", 0, 0, 0, 2), "4");
  EXPECT_EQ(tag("td_line1", 0, 0, 0, 11111), "3.00/4.00");  // no side to take in node context
}

TEST_F(Expander, ProjectStatisticsAndTreatmentPlant) {
  projekt& pr = p.biezacy_projekt;
  pr.stat_objetosc_wymiany = 100;
  pr.stat_objetosc_nasypow = 40;
  // The loads are the surplus times 1.4 divided by 15, rounded up: (100 - 40) x 1.4 / 15 = 5.6, so
  // 6. The negative case below, -30 x 1.4 / 15 = -2.8, rounds up to -2.
  EXPECT_EQ(tag("stat_ailosc_wywozow_nadmiaru_ziemi"), "6");
  pr.stat_objetosc_wymiany = 10;
  EXPECT_EQ(tag("stat_yield_surplus_disposal_quantity"), "-2");
  pr.stat_objetosc_wymiany = 115;  // 75 x 1.4 / 15 is exactly 7 loads
  EXPECT_EQ(tag("stat_ailosc_wywozow_nadmiaru_ziemi"), "7");
  pr.stat_ilosc_odcinkow = 12;
  pr.stat_ilosc_pompowni = 2;
  pr.stat_zaglebienie_maks.wartosc = 3.456;
  EXPECT_EQ(tag("stat_ailosc_odcinkow"), "12");
  EXPECT_EQ(tag("jest_pompownia"), "1");
  EXPECT_EQ(tag("stat_adepth_max"), "3.46");
  pr.stat_dlugosc_drenazu = 10;
  p.okno_opcji->zmienne.wysokosc_warstwy_zwiru = 0.3;
  p.okno_opcji->zmienne.wysokosc_podsypki = 0.15;
  // 10 x 0.3 x 0.5 = 1.50 for the gravel, and 10 x 0.5 = 5.00 for the geotextile.
  EXPECT_EQ(tag("o_drenaz_objetosc_zwiru"), "1.50");
  EXPECT_EQ(tag("o_geotextile_length"), "5.00");
  EXPECT_EQ(tag("trench_bedding_height"), "0.15");
  EXPECT_EQ(tag("o_odl_pompowni"), "0");
  EXPECT_EQ(tag("o_filtr_powierzchnia"), "24");  // the main window's default filter, 4 × 6 m
  EXPECT_EQ(tag("o_separator"), "");

  struct Okno : ZrodlaZnacznikow {
    StanOknaGlownego okno_glowne() const override {
      StanOknaGlownego s;
      s.tb_SandFilterWidth = 3;
      s.tb_SandFilterLength = 4;
      s.e_ElectrLength = "25";
      s.cb_VentMast = true;
      return s;
    }
  } okno;
  // The source is a local object while the expander lives on in t, so the test ends by setting
  // nullptr again.
  e.set_zrodla(&okno);
  EXPECT_EQ(tag("o_filtr_powierzchnia"), "12");
  EXPECT_EQ(tag("o_pumpstation_distance"), "25");
  EXPECT_EQ(tag("wentylacja_maszt"), "1");
  EXPECT_EQ(tag("wentylacja_sciana_wewn"), "0");
  p.odcinki[0].wezly[2].obiekt = "EPURBLOC 4000";
  EXPECT_EQ(tag("o_osadnik"), "EPURBLOC 4000");
  p.odcinki[0].wezly[2].obiekt.clear();
  p.odcinki[0].wezly[0].obiekt = "epurbloc";  // found at the first node: the search gives 0, nothing
  EXPECT_EQ(tag("o_septic_tank"), "");
  e.set_zrodla(nullptr);
}

TEST_F(Expander, CompanyDesignersAndObjectParameters) {
  GridCells& firma = p.okno_opcji->kontrolki.grid("sag_Company");
  firma.set_cell(1, 8, "www.example.pl");
  firma.set_cell(1, 1, "Biuro");
  EXPECT_EQ(tag("firma_wwww"), "www.example.pl");
  EXPECT_EQ(tag("company_www"), "www.example.pl");
  EXPECT_EQ(tag("firma_www"), "");
  EXPECT_EQ(tag("company_name"), "Biuro");
  p.tdane->sag_dane_kadra[4][2] = "sanitarna";
  EXPECT_EQ(tag("designer_speci2"), "sanitarna");
  wezel& w = p.odcinki[0].wezly[1];
  w.obiekt = "rurociąg";
  // The bar separates the parameters v1 and v2; the comma in 99,5 comes out as the point set in
  // SetUp.
  w.var = "250|99,5";
  EXPECT_EQ(tag("v1", 0, 1, 0, 0), "");
  EXPECT_EQ(tag("v1", 0, 1, 0, 11111), "250");
  EXPECT_EQ(tag("v2", 0, 1, 0, 11111), "99.5");
}

TEST_F(Expander, DrawingSettingsFollowThePressedButton) {
  GridCells& g = p.okno_opcji->kontrolki.grid("sag_DrawingProperties");
  // Column 1 serves the profile, 2 the cross-section and the manhole, 3 the schematic. Rows 1 and
  // 2 are the x and y scales, 3 the title, 4 the number; as each value carries its column, the
  // result shows which one was read.
  for (int kol = 1; kol <= 3; ++kol) {
    g.set_cell(kol, 1, "50" + std::to_string(kol));
    g.set_cell(kol, 2, "10" + std::to_string(kol));
    g.set_cell(kol, 3, "Tytuł " + std::to_string(kol));
    g.set_cell(kol, 4, "R-" + std::to_string(kol));
  }
  struct Okno : ZrodlaZnacznikow {
    StanOknaGlownego s;
    StanOknaGlownego okno_glowne() const override { return s; }
  } okno;
  e.set_zrodla(&okno);
  EXPECT_EQ(tag("nazwa_rysunku"), "");  // no button down
  okno.s.tb_PreviewProfile = true;
  EXPECT_EQ(fill("@_nazwa_rysunku @_nr_rysunku @_ska @_skala_y"), "Tytuł 1 R-1 1: 101/501 101");
  // This flag replaces the x scale of the profile only: the schematic and the manhole below still
  // give 503 and 502 with it set.
  p.biezacy_projekt.skale_rozne = 1;
  EXPECT_EQ(tag("ska"), "1: 101/różne");
  EXPECT_EQ(tag("scale_x"), "różne");
  okno.s.tb_PreviewScheme = true;  // the schematic wins over the profile
  EXPECT_EQ(tag("ska"), "1: 103/503");
  okno.s = {};
  okno.s.tb_PreviewSump = true;
  okno.s.tb_PreviewSump_Tag = 100;
  // The manhole sheet is drawn at the cross-section's scales and carries
  // that column's title, number and scale.
  EXPECT_EQ(fill("@_drawing_name @_nr_rysunku @_ska @_skala_x"), "Tytuł 2 R-2 1: 102/502 502");
  p.biezacy_projekt.studzienki_projektu.resize(1);
  p.biezacy_projekt.studzienki_projektu[0].main.nazwa = "S1";
  p.biezacy_projekt.studzienki_projektu[0].adds.wezly = "W1";
  EXPECT_EQ(tag("nazwa_przekroju"), "S1, [W1]");
  e.set_zrodla(nullptr);
}

TEST_F(Expander, TheDateIsToday) {
  // A fixed clock keeps the test independent of the day. tm_year counts from 1900 and tm_mon from
  // 0, so 126 and 11 mean December 2026; noon keeps the date clear of an hour's shift.
  e.zegar = [] {
    std::tm tm{};
    tm.tm_year = 126;
    tm.tm_mon = 11;
    tm.tm_mday = 3;
    tm.tm_hour = 12;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
  };
  EXPECT_EQ(tag("data"), "03.12.2026");
  EXPECT_EQ(tag("date"), tag("dat"));
  // The short form is the interface language's.
  p.okno_opcji->kontrolki.set_text("cb_Language", "english");
  p.okno_opcji->control_changed("cb_Language");
  EXPECT_EQ(tag("date"), "03/12/2026");
}

TEST_F(Expander, RichTextModeAppendsOneParagraphWithBoldValues) {
  e.re.clear();
  // The returned text drops the tilde, whereas the run in the rich edit keeps it.
  EXPECT_EQ(e.wypelnij_linie("A @_inwestor B~", "rtf", 0, 0, 0, 0), "A Gmina Łódź B");
  e.wypelnij_linie("bez znaczników", "rtf", 0, 0, 0, 0);
  const auto& r = e.re.runs();
  // Neighbouring pieces of the same format join into one run, so the end of the first line and the
  // whole second line make up the third run.
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].text, "A ");
  EXPECT_FALSE(r[0].bold);
  EXPECT_EQ(r[1].text, "Gmina Łódź");
  EXPECT_TRUE(r[1].bold);
  EXPECT_EQ(r[2].text, " B~\r\nbez znaczników\r\n");
  EXPECT_FALSE(r[2].bold);
  // The other output types leave the rich edit alone.
  e.wypelnij_linie("C @_inwestor", "htm", 0, 0, 0, 0);
  EXPECT_EQ(e.re.runs().size(), 3u);
}

}  // namespace
}  // namespace zen::documents_tag_expander_test
