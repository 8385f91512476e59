/*
 * Checks how the tags of cost estimates turn into text. The fixture fills the program's estimate
 * data before each test, and tag() hands one name with up to four indexes to Ttskojarzone, which
 * looks the value up in that data; an index past the end gives an empty text and a diagnostic.
 * These tests run once for each decimal separator. Two further tests fill whole templates and read
 * the written documents back, since counters and repeated parts show their effect there.
 */
#include "configuration/ttopcje.h"
#include "documents/templates.h"
#include "documents/ttskojarzone.h"
#include "platform/atomic_file.h"
#include "program/program.h"
#include "support/estimate_builder.h"
#include "support/temp_dir.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <string>

namespace zen::documents_estimate_tags_test {
namespace {

// The estimate tags under each decimal separator; the expected texts are
// written with "." and the separator is put in place of it.
class EstimateTags : public ::testing::TestWithParam<char> {
protected:
  void SetUp() override {
    p.okno_opcji->ustaw_separator(GetParam());
    k.lista_kosztorysow = {test::przykladowy_kosztorys("a", 2, 3, 3), test::przykladowy_kosztorys("b", 1, 1, 0)};
    // Money is kept in whole hundredths, so JobRate 3125 prints as 31.25. The material price 1050
    // below is multiplied by CorM for printing: 10.50 × 1.1 = 11.55.
    k.CorM = 1.1;
    k.JobRate = 3125;
    k.parametry.n_vat = 23;
    k.kind = "inwestorski";
    k.lista_katalogow = "KNR 2-01";
    koszt_material m;
    m.main.nazwa = "Piasek";
    m.main.ilosc = 2;
    m.cena = 1050;
    k.zestawienie_m = {m};
    auto& w = k.wartosc;
    // The digits differ so that a sum reveals its parts: ko_w_sz 160.00 is 1000 + 5000 + 10000,
    // and ko_w_skp 116.00 is 100 + 200 + 300 + 1000 + 10000, without szkzm.
    w.skpr = 100, w.skzm = 200, w.skps = 300, w.szkpr = 1000, w.szkzm = 5000, w.szkps = 10000;
    w.net_narzm = 10000;
    koszt_pozycja& poz = pozycja(0, 0, 1);
    // Catalogue numbers are padded when printed: table 3, column 2 and version 1 become
    // "0003-0201", and unit 7 becomes "007".
    poz.kat_nazwa = "KNR", poz.kat_nr = "2-01", poz.kat_tab = 3, poz.kat_kol = 2, poz.kat_wer = 1, poz.kat_jedn = 7;
    k.lista_kosztorysow[0].wartosc.netto = 123456;
    k.lista_kosztorysow[0].elementy[1].parametry.n_kpR = 12.5;
    p.biezacy_projekt.dane.inwestor = "Gmina";
  }
  // Returns a reference into the live data, so a test can change a position before asking for its
  // tags. The indexes start at 0 and are not checked; estimate 0 has elements 0 to 1 with
  // positions 0 to 2.
  koszt_pozycja& pozycja(int e, int el, int poz) {
    return k.lista_kosztorysow[static_cast<std::size_t>(e)]
        .elementy[static_cast<std::size_t>(el)]
        .pozycje[static_cast<std::size_t>(poz)];
  }
  // For a tag such as ko_material_type the indexes are the estimate, element, position and item,
  // all from 0. The rms_ tags take their row from l1 instead.
  std::string tag(std::string_view nazwa, int l1 = 0, int l2 = 0, int l3 = 0, int l4 = 0) {
    return e.wypelnij_linie(std::string("@_") + std::string(nazwa), "txt", l1, l2, l3, l4);
  }
  // Replaces each dot, not just those between digits, so an expected text may hold a dot only as
  // its decimal point.
  std::string z_separatorem(std::string s) const {
    for (char& c : s)
      if (c == '.') c = GetParam();
    return s;
  }
  // t comes first because the references below lead into the program it owns.
  test::TestProgram t;
  Program& p = t.p();
  kosztorysy& k = p.kosztorysy_projektu;
  Ttskojarzone& e = *p.tskojarzone;
};

INSTANTIATE_TEST_SUITE_P(Separators, EstimateTags, ::testing::Values('.', ','));

TEST_P(EstimateTags, Values) {
  // These positions cover the branches of the unit price: quantity 0 gives 0.00, and the fixed
  // value 1000 shared by 4 units gives 2.50. With pomR at 0 the last one has no labour addition.
  pozycja(0, 0, 0).ilosc = 0;
  pozycja(0, 0, 2).wartosc.wart_netto = 1000;
  pozycja(0, 0, 2).ilosc = 4;
  pozycja(0, 1, 2).pomR = 0;
  const struct {
    const char* nazwa;
    int l1, l2, l3, l4;
    const char* wynik;
  } przypadki[] = {
      // Material prices carry the correction factor, their values do not.
      {"rms_material_netto_m", 0, 0, 0, 0, "11.55"},
      {"rms_material_w_netto_m", 0, 0, 0, 0, "21.00"},
      {"rms_material_quantity_m", 0, 0, 0, 0, "2.0000"},
      {"rms_material_no_m", 0, 0, 0, 0, "1"},
      {"rms_material_netto_r", 0, 0, 0, 0, ""},  // no labour summary
      {"ko_calc_w_netto", 0, 0, 0, 0, "1234.56"},
      {"ko_calc_w_xyz", 0, 0, 0, 0, ""},
      {"ko_n_vat", 0, 0, 0, 0, "23"},
      {"ko_n_jobrate", 0, 0, 0, 0, "31.25"},
      {"ko_calc_n_jobrate", 0, 0, 0, 0, "25.50"},
      {"ko_element_n_kpr", 0, 1, 0, 0, "12.50"},
      {"ko_element_n_xyz", 0, 1, 0, 0, ""},
      {"ko_calc_kind", 0, 0, 0, 0, "inwestorski"},
      {"ko_catalogs", 0, 0, 0, 0, "KNR 2-01"},
      // Indirect costs leave out the profit on purchase costs.
      {"ko_w_skp", 0, 0, 0, 0, "116.00"},
      {"ko_w_sz", 0, 0, 0, 0, "160.00"},
      {"ko_w_brutto_narzm", 0, 0, 0, 0, "123.00"},
      // The net price of one unit: none for no quantity, the fixed value per
      // unit, else the sum with overheads in whole hundredths.
      {"ko_position_w_netto_1", 0, 0, 0, 0, "0.00"},
      {"ko_position_w_netto_1", 0, 0, 2, 0, "2.50"},
      {"ko_position_w_netto_1", 0, 0, 1, 0, "25.00"},
      {"ko_position_w_net_narzr", 0, 0, 1, 0, "15.00"},
      {"ko_position_catalog", 0, 0, 1, 0, "KNR 2-01 0003-0201"},
      {"ko_position_unit3", 0, 0, 1, 0, "007"},
      {"ko_position_quantity", 0, 1, 2, 0, "4.00"},
      {"ko_element_description", 0, 1, 0, 0, "Element 2"},
      {"ko_material_type", 0, 0, 1, 1, "m"},
      {"ko_material_limit", 0, 0, 1, 1, "4.5000"},
      {"ko_material_1_netto", 0, 0, 1, 2, "26.750"},
      // Additions only for a position with items and a percentage of that kind.
      {"ko_add_r_description", 0, 0, 0, 0, "Robocizna dodatkowa"},
      {"ko_add_r_quantity", 0, 0, 0, 0, "2.50"},
      {"ko_add_r_netto", 0, 0, 0, 0, "0.309"},
      {"ko_add_r_unit", 0, 0, 0, 0, "%"},
      {"ko_add_r_description", 0, 1, 2, 0, ""},
      {"ko_add_m_description", 0, 0, 0, 0, ""},
      {"ko_add_r_description", 1, 0, 0, 0, ""},  // no items
      {"ko_material_description", 1, 0, 0, 0, ""},
      {"ko_plants_quantity", 0, 0, 0, 0, "2"},
      // The estimate's own description, the project's with the apostrophe.
      {"k_investor", 1, 0, 0, 0, "Inwestor b"},
      {"k_investor'", 1, 0, 0, 0, "Gmina"},
      {"k_object", 0, 0, 0, 0, "Kanalizacja a"},
  };
  for (const auto& c : przypadki)
    EXPECT_EQ(tag(c.nazwa, c.l1, c.l2, c.l3, c.l4), z_separatorem(c.wynik)) << c.nazwa << " " << c.l3;
  // The empty results in the table are ordinary answers, so none of them may leave a diagnostic.
  EXPECT_TRUE(e.diagnostyka.empty());

  // Printing only the current estimate: one plant, whose description every
  // "k_" tag reads, apostrophe or not.
  k.print_OnlyActiveTab = true;
  p.koszty.biezacy_kosztorys = 1;
  EXPECT_EQ(tag("ko_plants_quantity"), "1");
  // The passed index 0 gives way to biezacy_kosztorys, so estimate b answers.
  EXPECT_EQ(tag("k_investor'", 0), "Inwestor b");
}

TEST_P(EstimateTags, WithoutEstimatesOnlyTheLibraryPrints) {
  k.lista_kosztorysow.clear();
  EXPECT_EQ(tag("k_investor"), "");
  EXPECT_EQ(tag("investor"), "Gmina");
  // A first index of 65535 selects the position library instead of an estimate, with the third
  // index as the place in it. An index beyond the library gives an empty text and no diagnostic
  // here.
  EXPECT_EQ(tag("ko_position_description", 65535, 0, 4), "");  // an empty library
  p.koszty.pozycje_biblioteki.resize(5);
  p.koszty.pozycje_biblioteki[4].opis = "Wykop";
  EXPECT_EQ(tag("ko_position_description", 65535, 0, 4), "Wykop");
  EXPECT_EQ(tag("ko_position_description", 0, 0, 4), "");
  EXPECT_TRUE(e.diagnostyka.empty());
}

TEST_P(EstimateTags, AnIndexPastTheEndGivesNothingAndOneDiagnostic) {
  const struct {
    const char* nazwa;
    int l1, l2, l3, l4;
  } przypadki[] = {
      {"ko_element_description", 0, 2, 0, 0},
      {"ko_position_description", 0, 0, 3, 0},
      {"ko_material_description", 0, 0, 0, 3},
      {"ko_calc_w_netto", 2, 0, 0, 0},
      {"ko_element_table_description", 0, 0, 0, 0},  // no merged elements
      {"ko_position_par1", 65535, 0, 0, 0},  // library positions have no parameter
      {"rms_material_description_m", 1, 0, 0, 0},
  };
  std::size_t n = 0;
  for (const auto& c : przypadki) {
    EXPECT_EQ(tag(c.nazwa, c.l1, c.l2, c.l3, c.l4), "") << c.nazwa;
    // The list grows across the calls, so comparing it with ++n demands exactly one new entry for
    // each bad index.
    EXPECT_EQ(e.diagnostyka.size(), ++n) << c.nazwa;
  }
}

TEST_P(EstimateTags, CountersRunOnPastSixteenBits) {
  e.pos_no_ = 65535;
  // The tag adds one before it prints; a 16-bit counter would wrap from 65535 to 0 here.
  EXPECT_EQ(tag("ko_position_no_all"), "65536");
  EXPECT_EQ(tag("ko_position_no_all"), "65537");
  EXPECT_TRUE(e.diagnostyka.empty());
}

// Counting tags number their places across the whole document and restart
// with the next one.
TEST(EstimateDocuments, CountersNumberTheWholeDocument) {
  test::TestProgram t;
  Program& p = t.p();
  test::TempDir dir;
  p.katalog_dokumentow = dir.str() + "/";
  p.kosztorysy_projektu.lista_kosztorysow = {test::przykladowy_kosztorys("a", 2, 3, 0)};
  const std::string szablon = dir.file("k.wzr");
  ASSERT_TRUE(platform::write_file_atomic(
      szablon, "<HEADER>\r\n<TYPE>txt</TYPE>\r\n<FILE_NAME>k</FILE_NAME>\r\n</HEADER>\r\n"
               "<_calculation>\r\n<_element>\r\n<_position>@_ko_position_no_all @_ko_position_no @_ko_element_no_all"
               "</position>\r\n</element>\r\n</calculation>"));
  // Each group holds the three tags for one of the 2 × 3 positions. The middle number restarts in
  // the second element. The third reaches 6 although there are two elements, because
  // ko_element_no_all advances each time it is printed, here once per position.
  const std::string oczekiwany = "1 1 1|2 2 2|3 3 3|4 1 4|5 2 5|6 3 6|";
  // The second pass uses the same object and must print the same numbers, which fails if a counter
  // carries over.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(p.tskojarzone->wypelnij_wzorzec(szablon, false));
    std::string dokument;
    ASSERT_TRUE(platform::read_file(p.katalog_dokumentow + "k.txt", dokument));
    std::string wiersze;
    for_each_line(dokument, [&](std::string_view l, int) {
      if (!l.empty()) wiersze.append(l).append("|");
    });
    EXPECT_EQ(wiersze, oczekiwany);
  }
}

// The shipped estimate templates: the priced one with every part, the blind
// one with quantities and no price.
TEST(EstimateDocuments, ShippedTemplates) {
  test::TestProgram t;
  Program& p = t.p();
  test::TempDir dir;
  p.katalog_dokumentow = dir.str() + "/";
  p.okno_opcji->ustaw_separator(',');
  p.kosztorysy_projektu.lista_kosztorysow = {test::przykladowy_kosztorys("a", 1, 2, 2)};
  // The material summary is filled by hand from the single position used here, so its rows have
  // something to print.
  p.kosztorysy_projektu.zestawienie_m = p.kosztorysy_projektu.lista_kosztorysow[0].elementy[0].pozycje[0].materialy;
  p.kosztorysy_projektu.wartosc = p.kosztorysy_projektu.lista_kosztorysow[0].wartosc;
  // Fills one shipped template and returns the written document as text. The checks are EXPECT and
  // not ASSERT because a fatal assertion needs a function returning void.
  auto dokument = [&](const std::string& nazwa) {
    EXPECT_TRUE(p.tskojarzone->wypelnij_wzorzec(std::string(ZEN_SOURCE_DATA_DIR) + "/config/templates/" + nazwa + ".wzr",
                                                false));
    EXPECT_TRUE(p.tskojarzone->diagnostyka.empty());
    std::string bajty;
    EXPECT_TRUE(platform::read_file(p.katalog_dokumentow + nazwa + ".txt", bajty));
    return tekst_szablonu(bajty);
  };
  // The figures of a position have to agree: 3,00 units at 25,00 make 75,00. A norm of 1,5000
  // makes the quantity 4,5000 and, at 10,60, the cost 15,900 per unit.
  const std::string wyceniony = dokument("kosztorys");
  for (const char* czesc :
       {"Kosztorys nr 1: Kanalizacja a", "Element 1. Element 1 [ST-01]",
        "\n2. AW 2-01 0101-0100 Roboty 1.2 [", "obmiar 3,00 szt., cena jedn. 25,00 zł, wartość 75,00 zł",
        "    2. [m] Nakład 2: norma 1,5000 szt., ilość 4,5000, cena 10,60 zł, na jedn. 15,900 zł",
        "Robocizna dodatkowa 2,50 %: 0,309 zł", "Ogółem netto: 125,00 zł", "1. Nakład 1: 1,0000 szt. × 10,50 zł = 10,50 zł"})
    EXPECT_NE(wyceniony.find(czesc), std::string::npos) << czesc << "\n" << wyceniony;
  const std::string slepy = dokument("kosztorys_slepy");
  // The line break right after "szt." shows that nothing follows the quantity, where the priced
  // estimate goes on with a price.
  EXPECT_NE(slepy.find("obmiar 3,00 szt.\r\n"), std::string::npos) << slepy;
  EXPECT_EQ(slepy.find("zł"), std::string::npos) << slepy;
}

}  // namespace
}  // namespace zen::documents_estimate_tags_test
