#include "quantities/ttkosztorys.h"

#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "platform/atomic_file.h"
#include "program/program.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

namespace zen::quantities_ttkosztorys_test {
namespace {

koszt_pozycja robocizna(std::uint32_t cena, double norma, double ilosc) {
  koszt_material m;
  m.rodzaj = u'r';
  m.cena = cena;
  m.norma = norma;
  koszt_pozycja p;
  p.ilosc = ilosc;
  p.materialy = {m};
  return p;
}

// A catalogue that is missing or cannot be read is said as the window opens,
// in the language of the interface; a good one is read in silence.
TEST(EstimateWindow, OpeningSaysWhenTheCatalogueCannotBeRead) {
  test::TestProgram t;
  t.p().Form1->FormShow();
  kosztorysy& k = t.p().kosztorysy_projektu;
  TtKosztorys& okno = *t.p().tKosztorys;
  const struct {
    const char* plik;      // nullptr: no file at all
    const char* tresc;
    const char* komunikat;  // nullptr: nothing said
  } przypadki[] = {
      {nullptr, "", "Pliku nie znaleziono"},
      {"zly.rms", "m\xA4" "abc\xA4" "1\xA4" "100\xA4" "Rura\r\n", "Wiersz 1 katalogu"},
      {"dobry.rms", "m\xA4" "1\xA4" "20\xA4" "100\xA4" "Rura\r\n", nullptr},
  };
  for (const auto& c : przypadki) {
    k.catalog = t.home.file(c.plik ? c.plik : "nie_ma.rms");
    if (c.plik) {
      ASSERT_TRUE(platform::write_file_atomic(k.catalog, c.tresc));
    }
    k.katalog_rms.clear();
    t.fakes.messages.asked.clear();
    okno.FormShow();
    if (c.komunikat == nullptr) {
      EXPECT_TRUE(t.fakes.messages.asked.empty()) << k.catalog;
      EXPECT_EQ(k.katalog_rms.size(), 1u);
    } else {
      ASSERT_EQ(t.fakes.messages.asked.size(), 1u) << k.catalog;
      EXPECT_NE(t.fakes.messages.asked[0].text.find(c.komunikat), std::string::npos) << t.fakes.messages.asked[0].text;
    }
  }
  // In English the same reason reads in English.
  Ttopcje& o = *t.p().okno_opcji;
  o.kontrolki.set_text("cb_Language", "english");
  o.control_changed("cb_Language");
  ASSERT_EQ(o.jezyk(), "english");
  k.catalog = t.home.file("zly.rms");
  k.katalog_rms.clear();
  t.fakes.messages.asked.clear();
  okno.FormShow();
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_NE(t.fakes.messages.asked[0].text.find("Line 1 of the catalogue"), std::string::npos)
      << t.fakes.messages.asked[0].text;
}

TEST(EstimateWindow, RecomputesWithTheRoundingOfTheOptionsAndReportsAnOverflow) {
  test::TestProgram t;
  t.p().Form1->FormShow();
  Ttopcje& o = *t.p().okno_opcji;
  TtKosztorys& okno = *t.p().tKosztorys;
  kosztorys e;
  koszt_element el;
  el.ilosc = 1;
  el.pozycje = {robocizna(10040, 0.01, 3)};
  e.elementy = {el};
  t.p().kosztorysy_projektu.lista_kosztorysow = {e};
  for (const bool w_gore : {false, true}) {
    o.kontrolki.set_checked("cb_RoundingModeE", w_gore);
    o.b_OKClick();
    ASSERT_TRUE(okno.przelicz());
    EXPECT_EQ(t.p().kosztorysy_projektu.wartosc.netto, w_gore ? 303 : 300);
  }
  EXPECT_NE(okno.l_SumAll.find("3,03"), std::string::npos);
  t.p().kosztorysy_projektu.lista_kosztorysow[0].elementy[0].pozycje[0].ilosc = 1e9;
  t.fakes.messages.asked.clear();
  EXPECT_FALSE(okno.przelicz());
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(t.p().kosztorysy_projektu.wartosc.netto, 303);  // the last complete pass stays

  t.p().kosztorysy_projektu.lista_kosztorysow[0].elementy[0].pozycje[0].ilosc = 3;
  okno.a_CalcMakeDifferentialExecute();
  EXPECT_EQ(t.p().kosztorysy_projektu.lista_kosztorysow.size(), 2u);
  EXPECT_EQ(okno.Caption.rfind("___", 0), 0u);
  EXPECT_NE(okno.Caption.find("[2/2]"), std::string::npos);
}

}  // namespace
}  // namespace zen::quantities_ttkosztorys_test
