// A file of another kind (a picture, a drawing, an empty file) opened as a
// catalogue, a price list, an estimate or an object file is refused by name,
// and what was open stays as it was.
#include "objects/object_file.h"
#include "quantities/import_cennika.h"
#include "quantities/katalog_rms.h"
#include "quantities/plik_kosztorysu.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zen::quantities_wrong_kind_files_test {
namespace {

struct ObcyPlik {
  const char* nazwa;
  std::string tresc;
};

const std::vector<ObcyPlik>& obce_pliki() {
  static const std::vector<ObcyPlik> pliki = {
      {"png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1F\x15\xC4\x89", 33)},
      {"dxf", "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$ACADVER\r\n1\r\nAC1009\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n"},
      {"empty", ""},
  };
  return pliki;
}

koszt_material wpis(std::int32_t kod) {
  koszt_material m;
  m.rodzaj = u'm';
  m.main.kod = kod;
  m.main.nazwa = "Rura PVC";
  m.cena = m.cena_kat = 1250;
  return m;
}

TEST(WrongKindFiles, EveryReaderRefusesAFileWithNothingOfItsKind) {
  test::TempDir dir;
  for (const ObcyPlik& f : obce_pliki()) {
    SCOPED_TRACE(f.nazwa);
    const std::string plik = dir.file(std::string("obcy.") + f.nazwa);
    test::zapisz_plik(plik, f.tresc);

    // The catalogue: replacing or adding, the open one stays with its file.
    for (const bool dodaj : {false, true}) {
      kosztorysy k;
      stan_kosztow stan;
      k.katalog_rms = {wpis(7)};
      stan.plik_katalogu_rms = "/moj/katalog.rms";
      const wynik_czytania_rms w = koszt_czytaj_katalog_rms(k, stan, plik, dodaj);
      EXPECT_FALSE(w.ok);
      EXPECT_TRUE(w.nie_katalog);
      EXPECT_EQ(w.blad, "To nie jest plik katalogu: " + plik);
      ASSERT_EQ(k.katalog_rms.size(), 1u);
      EXPECT_EQ(k.katalog_rms[0].main.kod, 7);
      EXPECT_EQ(stan.plik_katalogu_rms, "/moj/katalog.rms");
      EXPECT_FALSE(stan.katalog_zmieniony);
    }

    // The price lists of both kinds merge nothing.
    for (const char16_t rodzaj : {u'm', u's'}) {
      kosztorysy k;
      stan_kosztow stan;
      k.katalog_rms = {wpis(7)};
      const wynik_importu_cennika w = koszt_import_sekocenbud(k, stan, rodzaj, plik, RoundingMode::upward);
      EXPECT_FALSE(w.ok);
      EXPECT_TRUE(w.nie_cennik);
      EXPECT_EQ(w.blad, "To nie jest plik cennika: " + plik);
      EXPECT_EQ(k.katalog_rms.size(), 1u);
      EXPECT_FALSE(stan.katalog_zmieniony);
    }

    // The estimate: nothing added, no setting taken.
    test::TestProgram t;
    const std::uint8_t vat = t.p().kosztorysy_projektu.parametry.n_vat;
    std::string blad;
    EXPECT_FALSE(Koszt_otworz(t.p(), plik, &blad));
    EXPECT_EQ(blad, "To nie jest plik kosztorysu: " + plik);
    EXPECT_TRUE(t.p().kosztorysy_projektu.lista_kosztorysow.empty());
    EXPECT_EQ(t.p().kosztorysy_projektu.parametry.n_vat, vat);

    // The object file.
    const auto obiekt = wczytaj_plik_obiektu(plik);
    ASSERT_TRUE(obiekt.has_value());
    EXPECT_FALSE(jest_plikiem_obiektu(*obiekt));
  }
}

TEST(WrongKindFiles, AFileOfTheRightKindWithNothingInItStillOpens) {
  test::TempDir dir;
  // The program writes an empty catalogue as its heading alone.
  const std::string katalog = dir.file("pusty.rms");
  test::zapisz_plik(katalog, "[rms]\r\n");
  kosztorysy k;
  stan_kosztow stan;
  k.katalog_rms = {wpis(7)};
  EXPECT_TRUE(koszt_czytaj_katalog_rms(k, stan, katalog, false).ok);
  EXPECT_TRUE(k.katalog_rms.empty());
  // An estimate of its description alone, an object of its kind alone.
  const std::string kosztorys = dir.file("opis.kst");
  test::zapisz_plik(kosztorys, "[dane_proj]\r\ninwestor=Gmina\r\n");
  test::TestProgram t;
  EXPECT_TRUE(Koszt_otworz(t.p(), kosztorys));
  EXPECT_TRUE(jest_plikiem_obiektu(plik_obiektu_z_bajtow("[object]\r\ntype=sump\r\n", "s.zeo")));
}

}  // namespace
}  // namespace zen::quantities_wrong_kind_files_test
