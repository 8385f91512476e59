/*
 * Checks the price list import and its price parser on lists that the tests compose themselves.
 * The helpers pad fields into lines of fixed width, the fixture writes them to a temporary file
 * and imports it, and the tests then look at the result and the catalogue. The catalogue and its
 * state belong to the fixture and last for one whole test, so a test that imports several times
 * has to clear the catalogue whenever an earlier entry would change the outcome.
 */
#include "quantities/import_cennika.h"

#include "model/encoding.h"
#include "platform/atomic_file.h"
#include "support/catalogue_entry.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zen::quantities_import_cennika_test {
namespace {

// `tekst` padded with blanks to `n` characters, on the left or the right.
std::string do_szerokosci(const std::string& tekst, std::size_t n, bool w_prawo) {
  // The width is counted in characters and not in bytes: "Dźwig" takes six bytes in UTF-8 but
  // fills five columns. A text longer than `n` is returned whole, and the comparison keeps the
  // unsigned subtraction from wrapping round.
  const std::size_t znakow = to_u32(tekst).size();
  const std::string odstep(n > znakow ? n - znakow : 0, ' ');
  return w_prawo ? odstep + tekst : tekst + odstep;
}

// A material line has 7 + 3 + 42 + 10 = 62 characters. The numbers are set to the right and the
// name to the left.
std::string material(const std::string& indeks, const std::string& jedn, const std::string& nazwa,
                     const std::string& cena) {
  return do_szerokosci(indeks, 7, true) + do_szerokosci(jedn, 3, true) + do_szerokosci(nazwa, 42, false) +
         do_szerokosci(cena, 10, true);
}

// An equipment line has 5 + 30 + 9 = 44 characters and no column for the unit.
std::string sprzet(const std::string& indeks, const std::string& nazwa, const std::string& cena) {
  return do_szerokosci(indeks, 5, true) + do_szerokosci(nazwa, 30, false) + do_szerokosci(cena, 9, true);
}

using test::wpis;

TEST(PriceListPrice, HundredthsFromTheDigits) {
  struct Przypadek {
    const char* tekst;
    std::optional<std::uint32_t> najblizsza, w_gore;
  };
  // Each text is tried with both roundings. "12,345" is 1234.5 hundredths: the tie goes to the
  // even 1234, while upward gives 1235. "12,335" is 1233.5 and gives 1234 either way. The largest
  // price is the largest 32-bit number of hundredths; one hundredth more yields no value instead
  // of wrapping. Comma and point both serve as the separator, but a sign, an exponent or a second
  // separator is refused.
  const Przypadek przypadki[] = {
      {"1,10", 110, 110},  // 1.1 x 100 in binary is a hair above 110
      {"12.50", 1250, 1250},      {" 7 ", 700, 700},          {"0,07", 7, 7},
      {"12,345", 1234, 1235},     {"12,335", 1234, 1234},     {"12,3451", 1235, 1235},
      {"12,3449", 1234, 1235},    {",5", 50, 50},             {"3.", 300, 300},
      {"42949672,95", 4294967295u, 4294967295u},
      {"42949672,96", std::nullopt, std::nullopt},
      {"-1,00", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},  {"1,2,3", std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt}, {"1e3", std::nullopt, std::nullopt},
  };
  for (const Przypadek& p : przypadki) {
    EXPECT_EQ(cena_z_cennika(p.tekst, RoundingMode::nearest_even), p.najblizsza) << p.tekst;
    EXPECT_EQ(cena_z_cennika(p.tekst, RoundingMode::upward), p.w_gore) << p.tekst;
  }
}

struct PriceListImport : ::testing::Test {
  test::TempDir dir;
  kosztorysy k;
  stan_kosztow stan;

  // Writes the lines with CR LF endings, as UTF-8 or in windows-1250, after whatever mark the
  // caller passes. Each call replaces the same file. The write is checked with EXPECT, since
  // ASSERT cannot be used in a function that returns a value.
  std::string plik(const std::vector<std::string>& linie, const std::string& bom = "", bool utf8 = false) {
    std::string t;
    for (const std::string& l : linie) t += l + "\r\n";
    const std::string sciezka = dir.file("cennik.txt");
    EXPECT_TRUE(platform::write_file_atomic(sciezka, bom + (utf8 ? t : utf8_to_cp1250(t))));
    return sciezka;
  }
  // Rounding is fixed to upward; the valid prices in these tests have at most two decimals, so it
  // does not affect them.
  wynik_importu_cennika importuj(char16_t rodzaj, const std::string& sciezka) {
    return koszt_import_sekocenbud(k, stan, rodzaj, sciezka, RoundingMode::upward);
  }
};

TEST_F(PriceListImport, SampleMaterialLineAddsTheEntry) {
  const std::string linia = material("1001", "40", "Rura PVC 110", "12,50");
  // Guards the helper itself: a line of another length would be skipped and the test would fail
  // for a misleading reason.
  ASSERT_EQ(linia.size(), 62u);
  // The heading and the empty line do not have 62 characters, so they are passed over without an
  // error.
  const auto w = importuj(u'm', plik({"CENNIK MATERIAŁÓW", "", linia}));
  ASSERT_TRUE(w.ok) << w.blad;
  ASSERT_EQ(k.katalog_rms.size(), 1u);
  const koszt_material& m = k.katalog_rms[0];
  EXPECT_EQ(m.rodzaj, u'm');
  EXPECT_EQ(m.main.kod, 1001);
  EXPECT_EQ(m.main.jedn, 40);
  EXPECT_EQ(m.main.nazwa, "Rura PVC 110");
  EXPECT_EQ(m.cena, 1250u);
  EXPECT_EQ(m.cena_kat, 1250u);
  // The list supplies a price but no amounts, so a new entry starts with quantity and norm at
  // zero.
  EXPECT_EQ(m.main.ilosc, 0);
  EXPECT_EQ(m.norma, 0);
  EXPECT_TRUE(stan.katalog_zmieniony);
}

TEST_F(PriceListImport, OnlyLinesOfTheExactLengthCount) {
  const std::string linia = material("1001", "40", "Rura", "12,50");
  // The same data one character short and one too long: no line of a price
  // list at all, so the file is refused as one.
  const auto w = importuj(u'm', plik({linia.substr(1), linia + " ", linia.substr(0, 44)}));
  EXPECT_FALSE(w.ok);
  EXPECT_TRUE(w.nie_cennik) << w.blad;
  EXPECT_TRUE(k.katalog_rms.empty());
  EXPECT_FALSE(stan.katalog_zmieniony);
}

TEST_F(PriceListImport, CharactersAreCountedAfterDecoding) {
  // 62 characters but 63 bytes in UTF-8; in the ANSI code page one byte each.
  const std::string linia = material("7", "33", "Złączka", "3,00");
  ASSERT_EQ(to_u32(linia).size(), 62u);
  for (const bool utf8 : {true, false}) {
    // Without the clearing, the second pass would find index 7 already there and change only its
    // price, so the name would no longer test the decoding.
    k.katalog_rms.clear();
    const auto w = importuj(u'm', plik({linia}, utf8 ? "\xEF\xBB\xBF" : "", utf8));
    ASSERT_TRUE(w.ok) << w.blad;
    ASSERT_EQ(k.katalog_rms.size(), 1u) << utf8;
    EXPECT_EQ(k.katalog_rms[0].main.nazwa, "Złączka");
  }
  // UTF-16 with its mark.
  k.katalog_rms.clear();
  const std::string sciezka = dir.file("utf16.txt");
  ASSERT_TRUE(platform::write_file_atomic(sciezka, encode_text(linia + "\r\n", TextEncoding::utf16le, true)));
  ASSERT_TRUE(importuj(u'm', sciezka).ok);
  ASSERT_EQ(k.katalog_rms.size(), 1u);
  EXPECT_EQ(k.katalog_rms[0].cena, 300u);
}

TEST_F(PriceListImport, KnownIndexGetsOnlyThePrice) {
  // The entry differs from the line in kind, name and unit. The index alone makes the match, and
  // everything but the two prices stays as it was.
  k.katalog_rms.push_back(wpis(u'r', 1001, 500, "Stara nazwa"));
  k.katalog_rms[0].main.jedn = 149;
  ASSERT_TRUE(importuj(u'm', plik({material("1001", "40", "Rura PVC 110", "12,50")})).ok);
  ASSERT_EQ(k.katalog_rms.size(), 1u);
  const koszt_material& m = k.katalog_rms[0];
  EXPECT_EQ(m.rodzaj, u'r');
  EXPECT_EQ(m.main.nazwa, "Stara nazwa");
  EXPECT_EQ(m.main.jedn, 149);
  EXPECT_EQ(m.cena, 1250u);
  EXPECT_EQ(m.cena_kat, 1250u);
}

TEST_F(PriceListImport, MaterialsMergeBottomUpEquipmentTopDown) {
  // Read from the bottom, the third line adds index 1 at 3,00, the second adds index 2, and the
  // first finds index 1 and lowers it to 1,00. That is two added and one changed. Read from the
  // top, the name would be "A" and the price 300.
  const auto w = importuj(u'm', plik({material("1", "20", "A", "1,00"), material("2", "20", "B", "2,00"),
                                      material("1", "20", "A drugi", "3,00")}));
  ASSERT_TRUE(w.ok);
  ASSERT_EQ(k.katalog_rms.size(), 2u);
  // The lower line of index 1 is added first, the upper one prices it.
  EXPECT_EQ(k.katalog_rms[0].main.nazwa, "A drugi");
  EXPECT_EQ(k.katalog_rms[0].cena, 100u);
  EXPECT_EQ(k.katalog_rms[1].main.kod, 2);
  EXPECT_EQ(w.dodane, 2u);
  EXPECT_EQ(w.zmienione, 1u);

  k.katalog_rms.clear();
  ASSERT_TRUE(importuj(u's', plik({sprzet("10", "Koparka", "150,00"), sprzet("11", "Dźwig", "200.5")})).ok);
  ASSERT_EQ(k.katalog_rms.size(), 2u);
  EXPECT_EQ(k.katalog_rms[0].main.kod, 10);
  // An equipment line has no unit, so the import sets code 148 itself.
  EXPECT_EQ(k.katalog_rms[0].main.jedn, 148);
  EXPECT_EQ(k.katalog_rms[0].rodzaj, u's');
  // The equipment name keeps its trailing blanks.
  EXPECT_EQ(k.katalog_rms[0].main.nazwa, do_szerokosci("Koparka", 30, false));
  EXPECT_EQ(k.katalog_rms[1].cena, 20050u);
}

TEST_F(PriceListImport, BadLineMergesNothingAndIsNamed) {
  k.katalog_rms.push_back(wpis(u'm', 1, 100, "A"));
  struct Przypadek {
    std::string linia;
    const char* w_bledzie;
  };
  // One fault per case, with the word that the message must contain. The price "1;00" is reported
  // as unreadable, but a negative one has its own wording.
  const Przypadek zle[] = {
      {material("1x", "20", "B", "1,00"), "indeks"},
      {material("2", "2a", "B", "1,00"), "jednostki"},
      {material("2", "999", "B", "1,00"), "jednostki"},
      {material("2", "20", "B", "-1,00"), "ujemna"},
      {material("2", "20", "B", "1;00"), "cena"},
      {material("", "20", "B", "1,00"), "indeks"},
  };
  for (const Przypadek& z : zle) {
    // The first two lines are good and would set index 1 to 999 and add index 3. Neither may
    // happen, as a file is taken in whole or not at all. Lines are numbered from 1, so the bad one
    // is 3.
    const auto w = importuj(u'm', plik({material("1", "20", "A", "9,99"), material("3", "20", "C", "1,00"), z.linia}));
    EXPECT_FALSE(w.ok) << z.linia;
    EXPECT_EQ(w.linia, 3) << z.linia;
    EXPECT_NE(w.blad.find("Wiersz 3"), std::string::npos) << w.blad;
    EXPECT_NE(w.blad.find(z.w_bledzie), std::string::npos) << w.blad;
    ASSERT_EQ(k.katalog_rms.size(), 1u);
    EXPECT_EQ(k.katalog_rms[0].cena, 100u);
  }
  EXPECT_FALSE(stan.katalog_zmieniony);
}

TEST_F(PriceListImport, MissingFileImportsNothing) {
  const auto w = importuj(u'm', dir.file("brak.txt"));
  // A missing file counts as success with nothing done; a caller who wants to tell it from a real
  // import has to look at brak_pliku.
  EXPECT_TRUE(w.ok);
  EXPECT_TRUE(w.brak_pliku);
  EXPECT_TRUE(k.katalog_rms.empty());
}

TEST_F(PriceListImport, GaugeRunsDownTheMaterialsListAndUpTheEquipmentList) {
  std::vector<std::string> linie;
  for (int i = 0; i < 4; ++i) linie.push_back(material(std::to_string(i + 1), "20", "X", "1,00"));
  std::vector<int> procenty;
  const auto postep = [&](int p) { procenty.push_back(p); };
  ASSERT_TRUE(koszt_import_sekocenbud(k, stan, u'm', plik(linie), RoundingMode::upward, postep).ok);
  // With four lines each step is worth 25. The materials run ends at 100, while the equipment run
  // below starts at 0 and stops at 75, so its end cannot be recognised by waiting for 100.
  EXPECT_EQ(procenty, (std::vector<int>{25, 50, 75, 100}));
  procenty.clear();
  linie.clear();
  for (int i = 0; i < 4; ++i) linie.push_back(sprzet(std::to_string(i + 1), "X", "1,00"));
  ASSERT_TRUE(koszt_import_sekocenbud(k, stan, u's', plik(linie), RoundingMode::upward, postep).ok);
  EXPECT_EQ(procenty, (std::vector<int>{0, 25, 50, 75}));
}

}  // namespace
}  // namespace zen::quantities_import_cennika_test
