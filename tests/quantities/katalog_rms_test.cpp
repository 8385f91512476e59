/*
 * Checks the catalogue of labour, materials and equipment: unit codes, reading and writing its
 * file, the changed mark with the save question, look-up, and the summaries built from the
 * estimates. The functions under test share two objects, which the fixture renews for each test:
 * one holds the catalogue, the estimates and the summaries, the other the catalogue's file name,
 * its changed mark and the current estimate. A file line gives kind, index, unit code, price in
 * hundredths and name, in that order.
 */
#include "quantities/katalog_rms.h"

#include "model/encoding.h"
#include "platform/atomic_file.h"
#include "platform/fakes.h"
#include "support/catalogue_entry.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zen::quantities_katalog_rms_test {
namespace {

// Two bytes in UTF-8, one after conversion to windows-1250. It is joined on as a separate string
// because a hex escape written directly before digits would swallow them.
const std::string X = "\xC2\xA4";  // the field separator "¤"

using test::wpis;

std::string ansi(const std::string& utf8) { return utf8_to_cp1250(utf8); }

TEST(Units, CodesAndTextsBothWays) {
  // Codes without a text of their own read as "szt.", so the way back is not exact: an empty text
  // gives 22, and 22 reads as "szt.".
  for (const int kod : {22, 19, 191, 0, 255}) EXPECT_EQ(koszt_jedn2txt(static_cast<std::uint8_t>(kod)), "szt.") << kod;
  EXPECT_EQ(koszt_jedn2txt(149), "r-g");
  EXPECT_EQ(koszt_jedn2txt(178), "przyłącze");
  EXPECT_EQ(koszt_txt2jedn("kg"), 33);
  EXPECT_EQ(koszt_txt2jedn("KG"), 20);  // letter case counts
  EXPECT_EQ(koszt_txt2jedn(""), 22);    // the first code without a text
  EXPECT_EQ(koszt_txt2jedn("kurs"), 190);
}

struct Catalogue : ::testing::Test {
  test::TempDir dir;
  kosztorysy k;
  stan_kosztow stan;
  // Writes the bytes as they are, so the caller chooses the encoding. Calls without a name replace
  // the same file.
  std::string file(const std::string& bytes, const std::string& name = "c.rms") {
    const std::string p = dir.file(name);
    EXPECT_TRUE(platform::write_file_atomic(p, bytes));
    return p;
  }
};

TEST_F(Catalogue, ReadsLinesWithOrWithoutPrefixAndRepeatedIndexUpdatesThePrice) {
  // Four lines make three entries: the first has a number and "=" in front, the third repeats
  // index 1001 under another kind, and the last ends after the price. The repeated line changes
  // the price from 1250 to 900 and leaves kind, unit and name alone.
  const std::string f = file(ansi("[rms]\r\n12=m" + X + "1001" + X + "40" + X + "1250" + X + "Rura PVC 160\r\n" +
                                  "m" + X + "1002" + X + "40" + X + "1250" + X + "Rura PVC 160\r\n" +
                                  "r" + X + "1001" + X + "149" + X + "900" + X + "Inna nazwa\r\n" + "s" + X + "7" + X +
                                  "148" + X + "5\r\n"));
  const auto w = koszt_czytaj_katalog_rms(k, stan, f, false);
  ASSERT_TRUE(w.ok) << w.blad;
  ASSERT_EQ(k.katalog_rms.size(), 3u);
  const koszt_material& a = k.katalog_rms[0];
  EXPECT_EQ(a.rodzaj, u'm');
  EXPECT_EQ(a.main.kod, 1001);
  EXPECT_EQ(koszt_jedn2txt(a.main.jedn), "m");
  EXPECT_EQ(a.main.nazwa, "Rura PVC 160");
  EXPECT_EQ(a.cena, 900u);  // the later line's price, the first line's entry
  EXPECT_EQ(a.cena_kat, 900u);
  EXPECT_EQ(k.katalog_rms[1].main.nazwa, "Rura PVC 160");
  EXPECT_EQ(k.katalog_rms[2].main.nazwa, "");  // fewer than five fields
  // A read that replaces the catalogue remembers the file and leaves the mark unset; the caption
  // then shows the file name without its folder.
  EXPECT_EQ(stan.plik_katalogu_rms, f);
  EXPECT_FALSE(stan.katalog_zmieniony);
  EXPECT_EQ(podpis_katalogu(stan), "Katalog [c.rms]");
}

TEST_F(Catalogue, RefusedLineKeepsTheOldCatalogueAndNamesTheLine) {
  k.katalog_rms = {wpis(u'm', 1, 100, "Stary")};
  // In turn: an empty kind, a negative index, a negative price, a unit code that does not fit in
  // one byte, a price that is not a whole number, and a line without a price.
  const std::vector<std::string> bad = {
      X + "1" + X + "20" + X + "100" + X + "bez rodzaju",
      "m" + X + "-1" + X + "20" + X + "100" + X + "ujemny indeks",
      "m" + X + "1" + X + "20" + X + "-100" + X + "ujemna cena",
      "m" + X + "1" + X + "256" + X + "100" + X + "jednostka",
      "m" + X + "1" + X + "20" + X + "12,5" + X + "cena nie całkowita",
      "m" + X + "1" + X + "20",
  };
  for (const std::string& linia : bad) {
    SCOPED_TRACE(linia);
    const std::string f = file(ansi("[rms]\r\nm" + X + "2" + X + "20" + X + "1" + X + "Dobry\r\n" + linia + "\r\n"));
    // Adding must be as strict as replacing: after a refusal both leave the catalogue with its one
    // old entry.
    for (const bool dodaj : {false, true}) {
      const auto w = koszt_czytaj_katalog_rms(k, stan, f, dodaj);
      EXPECT_FALSE(w.ok);
      EXPECT_EQ(w.linia, 3);
      EXPECT_NE(w.blad.find("3"), std::string::npos);
      ASSERT_EQ(k.katalog_rms.size(), 1u);  // the good line before was not added either
      EXPECT_EQ(k.katalog_rms[0].main.nazwa, "Stary");
    }
  }
  const auto brak = koszt_czytaj_katalog_rms(k, stan, dir.file("nie_ma.rms"), false);
  EXPECT_TRUE(brak.brak_pliku);
  EXPECT_EQ(k.katalog_rms.size(), 1u);
}

TEST_F(Catalogue, WriteReadWriteIsByteIdenticalInBothEncodings) {
  // The encoding follows from the content. A name that windows-1250 can hold gives a file without
  // a mark; a character outside it turns the whole file into UTF-8 with a byte order mark.
  for (const std::string nazwa : {"Żwir płukany", "Rura \xE2\x88\x85 160"}) {  // the second is not in windows-1250
    SCOPED_TRACE(nazwa);
    k.katalog_rms = {wpis(u'm', 1001, 1250, nazwa, 40), wpis(u'r', 3, 0, "Robotnik", 149)};
    const std::string a = dir.file("a.rms");
    ASSERT_TRUE(koszt_zapisz_katalog_rms(k, stan, a));
    std::string pierwszy;
    ASSERT_TRUE(platform::read_file(a, pierwszy));
    kosztorysy drugi;
    stan_kosztow s2;
    ASSERT_TRUE(koszt_czytaj_katalog_rms(drugi, s2, a, false).ok);
    // Whole entries are compared, so a field lost in the file would show here even if both files
    // were identical.
    EXPECT_EQ(drugi.katalog_rms, k.katalog_rms);
    const std::string b = dir.file("b.rms");
    ASSERT_TRUE(koszt_zapisz_katalog_rms(drugi, s2, b));
    std::string ponowny;
    ASSERT_TRUE(platform::read_file(b, ponowny));
    EXPECT_EQ(ponowny, pierwszy);
    // Of the two names only the second contains the byte E2, so the mark must be present exactly
    // in that case.
    EXPECT_EQ(pierwszy.rfind("\xEF\xBB\xBF", 0) == 0, nazwa.find("\xE2") != std::string::npos);
  }
  EXPECT_EQ(tekst_katalogu_rms({}), "[rms]\r\n");
}

TEST_F(Catalogue, ChangedMarkFollowsChangesSavesAndReads) {
  koszt_dodaj_material_do_katalogu(k, stan, wpis(u'm', 5, 100, "Piasek"));
  EXPECT_TRUE(stan.katalog_zmieniony);
  EXPECT_EQ(podpis_katalogu(stan), "Katalog *");
  // Index 5 is already there, so the entry keeps its name and takes only the new price, although
  // the kind differs.
  koszt_dodaj_material_do_katalogu(k, stan, wpis(u's', 5, 300, "Inny"));
  ASSERT_EQ(k.katalog_rms.size(), 1u);
  EXPECT_EQ(k.katalog_rms[0].cena, 300u);
  EXPECT_EQ(k.katalog_rms[0].main.nazwa, "Piasek");
  const std::string f = dir.file("k.rms");
  std::vector<int> postep;
  ASSERT_TRUE(koszt_zapisz_katalog_rms(k, stan, f, [&](int p) { postep.push_back(p); }));
  // With a single entry the gauge reports the start and the end.
  EXPECT_EQ(postep, (std::vector<int>{0, 100}));
  EXPECT_FALSE(stan.katalog_zmieniony);
  // Adding from a file counts as a change even when every index is already known and the number of
  // entries stays the same. Only the replacing read further down clears the mark.
  ASSERT_TRUE(koszt_czytaj_katalog_rms(k, stan, f, true).ok);
  EXPECT_TRUE(stan.katalog_zmieniony);
  EXPECT_EQ(k.katalog_rms.size(), 1u);
  ASSERT_TRUE(koszt_usun_material_z_katalogu(k, stan, 0));
  // The catalogue is empty by now, so position 0 no longer exists; the call reports failure and
  // removes nothing.
  EXPECT_FALSE(koszt_usun_material_z_katalogu(k, stan, 0));
  ASSERT_TRUE(koszt_czytaj_katalog_rms(k, stan, f, false).ok);
  EXPECT_FALSE(stan.katalog_zmieniony);
}

TEST_F(Catalogue, SaveQuestionOnlyForAChangedNonEmptyCatalogue) {
  platform::FakeMessages m;
  int zapisy = 0;
  const auto zapisz = [&] { ++zapisy; };
  // Nothing has changed yet, so the answer is "No" without a question; the two messages counted at
  // the end come from the later calls.
  EXPECT_EQ(czy_zapis_katalog_rms(k, stan, m, "Zentaril", "Zapisać?", zapisz), platform::Answer::No);
  koszt_dodaj_material_do_katalogu(k, stan, wpis(u'm', 5, 100));
  m.answers = {platform::Answer::Cancel, platform::Answer::Yes};
  // Cancel must reach the caller as such and must not call the save function; only "Yes" calls it.
  EXPECT_EQ(czy_zapis_katalog_rms(k, stan, m, "Zentaril", "Zapisać?", zapisz), platform::Answer::Cancel);
  EXPECT_EQ(zapisy, 0);
  EXPECT_EQ(czy_zapis_katalog_rms(k, stan, m, "Zentaril", "Zapisać?", zapisz), platform::Answer::Yes);
  EXPECT_EQ(zapisy, 1);
  ASSERT_EQ(m.asked.size(), 2u);
  EXPECT_EQ(m.asked[0].text, "Zapisać?");
}

TEST_F(Catalogue, LookUpGivesTheEntryOrAPlaceholder) {
  k.katalog_rms = {wpis(u'm', 9, 700, "Beton", 60)};
  const koszt_material b = koszt_wyszukaj_rms(k, u's', 9);  // the index alone decides
  EXPECT_EQ(b.main.nazwa, "Beton");
  // The kind in the result is the one asked for, not the "m" stored in the catalogue.
  EXPECT_EQ(b.rodzaj, u's');
  EXPECT_EQ(b.cena_kat, 700u);
  // For an unknown index the kind decides the placeholder's name and unit, and the price is zero.
  const struct { char16_t typ; const char* nazwa; int jedn; } braki[] = {
      {u'm', "Materiał", 20}, {u'r', "Robocizna", 149}, {u's', "Sprzęt", 148}};
  for (const auto& c : braki) {
    const koszt_material p = koszt_wyszukaj_rms(k, c.typ, 10);
    EXPECT_EQ(p.main.nazwa, c.nazwa);
    EXPECT_EQ(p.main.jedn, c.jedn);
    EXPECT_EQ(p.cena, 0u);
  }
}

// A position with a single item, whose total amount is the norm times the position's quantity.
koszt_pozycja z_itemem(koszt_material m, double norma, double ilosc) {
  m.norma = norma;
  koszt_pozycja p;
  p.ilosc = ilosc;
  p.materialy = {m};
  return p;
}

TEST_F(Catalogue, SummariesKeepHighestAndLowestPriceAndDoNotInflate) {
  k.katalog_rms = {wpis(u'm', 1, 1000, "Rura")};
  kosztorys e;
  koszt_element el;
  // Index 1 adds up to 2 × 3 + 1 × 4 = 10. Its prices 1000 and 1200 become the highest in cena and
  // the lowest in cena_kat. Index 2 has the prices 0 and 500, and the zero does not count as the
  // lowest. The unknown kind "x" enters none of the three summaries.
  el.pozycje = {z_itemem(wpis(u'm', 1, 1000), 2, 3), z_itemem(wpis(u'm', 1, 1200), 1, 4),
                z_itemem(wpis(u'r', 2, 0), 1, 1), z_itemem(wpis(u'r', 2, 500), 1, 1),
                z_itemem(wpis(u'x', 3, 100), 1, 1)};
  e.elementy = {el};
  kosztorys drugi = e;
  drugi.elementy[0].pozycje = {z_itemem(wpis(u's', 4, 50), 1, 1)};
  k.lista_kosztorysow = {e, drugi};
  // The summary is built anew on each run; if amounts were carried over, the second pass would
  // give 20 instead of 10.
  for (int raz = 0; raz < 2; ++raz) {
    koszt_zestawienie_rms(k, stan);
    ASSERT_EQ(k.zestawienie_m.size(), 1u);
    EXPECT_EQ(k.zestawienie_m[0].main.ilosc, 10);
    EXPECT_EQ(k.zestawienie_m[0].cena, 1200u);
    EXPECT_EQ(k.zestawienie_m[0].cena_kat, 1000u);
    ASSERT_EQ(k.zestawienie_r.size(), 1u);
    EXPECT_EQ(k.zestawienie_r[0].cena, 500u);
    EXPECT_EQ(k.zestawienie_r[0].cena_kat, 500u);
    EXPECT_EQ(k.zestawienie_s.size(), 1u);
    EXPECT_EQ(k.katalog_rms[0].main.ilosc, 10);  // the same after a second run
  }
  // Now only the second estimate counts. It has one piece of equipment and no materials, and its
  // own total of 77 becomes the project's total.
  k.print_OnlyActiveTab = true;
  stan.biezacy_kosztorys = 1;
  k.lista_kosztorysow[1].wartosc.netto = 77;
  koszt_zestawienie_rms(k, stan);
  EXPECT_TRUE(k.zestawienie_m.empty());
  EXPECT_EQ(k.zestawienie_s.size(), 1u);
  EXPECT_EQ(k.wartosc.netto, 77);
}

// Adding items one by one must give the same as the full summary: amounts 1 + 2 = 3, the higher
// price in cena and the lower in cena_kat.
TEST_F(Catalogue, SingleItemMergeMatchesTheSummaryRules) {
  koszt_material a = wpis(u'm', 1, 1000);
  a.main.ilosc = 1;
  koszt_dodaj_do_koszt_rms(k, a);
  koszt_material b = wpis(u'm', 1, 1200);
  b.main.ilosc = 2;
  koszt_dodaj_do_koszt_rms(k, b);
  EXPECT_EQ(k.zestawienie_m[0].cena, 1200u);
  EXPECT_EQ(k.zestawienie_m[0].cena_kat, 1000u);
  EXPECT_EQ(k.zestawienie_m[0].main.ilosc, 3);
  k.katalog_rms = {wpis(u'm', 1, 1000)};
  // This call only adds the amount to an entry that the catalogue already has; it never creates
  // one.
  koszt_dodaj_do_rms(k, b);
  koszt_dodaj_do_rms(k, wpis(u'm', 99, 1));  // not in the catalogue: nothing
  EXPECT_EQ(k.katalog_rms[0].main.ilosc, 2);
}

}  // namespace
}  // namespace zen::quantities_katalog_rms_test
