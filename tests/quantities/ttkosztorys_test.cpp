#include "quantities/ttkosztorys.h"

#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "program/program.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

namespace zen {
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
}  // namespace zen
