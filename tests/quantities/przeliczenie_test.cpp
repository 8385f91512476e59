#include "quantities/przeliczenie.h"
#include "model/string_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zen::quantities_przeliczenie_test {
namespace {

koszt_material item(char16_t rodzaj, std::uint32_t cena, double norma) {
  koszt_material m;
  m.rodzaj = rodzaj;
  m.cena = cena;
  m.cena_kat = cena;
  m.norma = norma;
  return m;
}

koszt_pozycja pozycja(std::vector<koszt_material> items, double ilosc, std::string opis = "Wykop",
                      std::uint16_t jedn = 60) {
  koszt_pozycja p;
  p.opis = std::move(opis);
  p.kat_jedn = jedn;
  p.ilosc = ilosc;
  p.materialy = std::move(items);
  return p;
}

koszt_element element(std::vector<koszt_pozycja> pozycje, double ilosc = 1, std::string opis = "Rury") {
  koszt_element e;
  e.opis = std::move(opis);
  e.ilosc = ilosc;
  e.pozycje = std::move(pozycje);
  return e;
}

kosztorys estimate(std::vector<koszt_element> elementy, std::int8_t znak = 1) {
  kosztorys e;
  e.znak = znak;
  e.elementy = std::move(elementy);
  return e;
}

struct Costs : ::testing::Test {
  kosztorysy k;
  stan_kosztow stan;
  void SetUp() override { k.parametry.n_vat = 23; }
  void one(koszt_pozycja p, double element_qty = 1) { k.lista_kosztorysow = {estimate({element({std::move(p)}, element_qty)})}; }
  const koszt_pozycja& P() const { return k.lista_kosztorysow[0].elementy[0].pozycje[0]; }
  const koszt_element& El() const { return k.lista_kosztorysow[0].elementy[0]; }
};

struct PricingCase {
  const char* name;
  std::uint8_t mode;
  std::int32_t fixed;
  std::vector<koszt_material> items;
  double qty;
  double element_qty;
  // Expected under round-to-nearest and under euro rounding.
  std::int32_t netto_near, netto_up, vat_near, vat_up, brutto_near, brutto_up;
  long double nettor_near, nettor_up;
};

TEST_F(Costs, PricesEachCaseUnderBothRoundingModes) {
  k.CorM = 1.1;
  k.CorS = 0.9;
  const std::vector<PricingCase> cases = {
      {"fixed value in mode 0", 0, 105, {item(u'r', 100, 1)}, 1, 1, 105, 105, 24, 25, 129, 130, 0, 0},
      {"fixed value ignored in mode 1", 1, 105, {item(u'r', 100, 1)}, 1, 1, 100, 100, 23, 23, 123, 123, 100, 100},
      {"labour 0.01 x 0.125", 1, 0, {item(u'r', 1, 0.125)}, 1, 1, 0, 1, 0, 1, 0, 2, 0.12L, 0.13L},
      {"unit value rounded before the quantity", 1, 0, {item(u'r', 10040, 0.01)}, 3, 1, 300, 303, 69, 70, 369, 373,
       100.40L, 100.40L},
      {"corrections and an unknown kind", 1, 0, {item(u'm', 1000, 1), item(u's', 1000, 1), item(u'x', 5000, 1)}, 1, 1,
       2000, 2000, 460, 460, 2460, 2460, 0, 0},
  };
  for (const auto& c : cases) {
    for (const RoundingMode tryb : {RoundingMode::nearest_even, RoundingMode::upward}) {
      const bool up = tryb == RoundingMode::upward;
      SCOPED_TRACE(std::string(c.name) + (up ? " (euro)" : " (nearest)"));
      k.CalculationMode = c.mode;
      koszt_pozycja p = pozycja(c.items, c.qty);
      p.wartosc.wart_netto = c.fixed;
      one(p, c.element_qty);
      ASSERT_TRUE(przelicz(k, stan, tryb).ok);
      EXPECT_EQ(P().wartosc.netto, up ? c.netto_up : c.netto_near);
      EXPECT_EQ(P().wartosc.vat, up ? c.vat_up : c.vat_near);
      EXPECT_EQ(P().wartosc.brutto, up ? c.brutto_up : c.brutto_near);
      EXPECT_EQ(P().wartosc.nettor, up ? c.nettor_up : c.nettor_near);
      EXPECT_EQ(P().wartosc.wart_netto, c.fixed);  // kept whatever the mode
      EXPECT_EQ(k.wartosc.netto, P().wartosc.netto);
    }
  }
}

TEST_F(Costs, CorrectionsTouchOnlyTheirOwnComponents) {
  k.CorM = 1.1;
  k.CorS = 0.9;
  one(pozycja({item(u'm', 1000, 1), item(u's', 1000, 1), item(u'x', 5000, 1)}, 1));
  ASSERT_TRUE(przelicz(k, stan, RoundingMode::upward).ok);
  EXPECT_EQ(P().wartosc.nettom, 1100.0L);
  EXPECT_EQ(P().wartosc.nettos, 900.0L);
  EXPECT_EQ(P().wartosc.nettor, 0.0L);
}

TEST_F(Costs, OverheadsProfitAndAdditionsFollowTheRates) {
  k.parametry.n_kpR = 50;
  k.parametry.n_zkpR = 10;
  k.parametry.n_zR = 20;
  koszt_pozycja p = pozycja({item(u'r', 2550, 0.5)}, 2);
  p.pomR = 1000;  // 10 %
  one(p);
  ASSERT_TRUE(przelicz(k, stan, RoundingMode::nearest_even).ok);
  const koszt_wartosc& w = P().wartosc;
  EXPECT_EQ(w.nettor, 1275.0L);
  EXPECT_EQ(w.skpr, 637.5L);
  EXPECT_EQ(w.szkpr, 63.75L);
  EXPECT_EQ(w.szr, 255.0L);
  EXPECT_EQ(w.spomr, 127.5L);
  EXPECT_EQ(w.net_narzr, 1275.0L + 637.5L + 63.75L + 255.0L + 127.5L);
  EXPECT_EQ(w.netto, 2 * 2359);  // 2358.75 rounds to 2359 per unit
  EXPECT_EQ(El().wartosc.skpr, 1275.0L);  // components times the quantity, rounded
  EXPECT_EQ(El().parametry, k.parametry);
}

TEST_F(Costs, ElementQuantityMultipliesOnlyTheNetValue) {
  k.lista_kosztorysow = {estimate({element({pozycja({item(u'r', 100, 1)}, 1), pozycja({item(u'r', 250, 1)}, 1, "B")}, 2)})};
  ASSERT_TRUE(przelicz(k, stan, RoundingMode::nearest_even).ok);
  EXPECT_EQ(El().wartosc.netto, 700);
  EXPECT_EQ(El().wartosc.nettor, 350.0L);
  EXPECT_EQ(El().wartosc.brutto, 861);
}

TEST_F(Costs, EquipmentShareOfTheProjectIsNeverNegative) {
  k.CalculationMode = 0;
  koszt_pozycja p = pozycja({}, 1);
  p.wartosc.wart_netto = 50;
  p.wartosc.nettor = 100;  // left by an earlier computation, still summed
  one(p);
  ASSERT_TRUE(przelicz(k, stan, RoundingMode::nearest_even).ok);
  EXPECT_EQ(k.wartosc.netto, 50);
  EXPECT_EQ(k.wartosc.net_narzr, 100.0L);
  EXPECT_EQ(k.wartosc.net_narzs, 0.0L);
}

TEST_F(Costs, ProjectSumsAllEstimatesWhateverTheirSign) {
  k.lista_kosztorysow = {estimate({element({pozycja({item(u'r', 100, 1)}, 1)})}),
                         estimate({element({pozycja({item(u'r', 100, 1)}, 4)})}, -1)};
  ASSERT_TRUE(przelicz(k, stan, RoundingMode::nearest_even).ok);
  EXPECT_EQ(k.wartosc.netto, 500);
  EXPECT_EQ(etykieta_sumy(k, StringList{}), "Wartość netto z narz.: 5,00 zł, brutto: 6,15 zł");
}

TEST_F(Costs, NoEstimateLeavesEverythingEmpty) {
  k.wartosc.netto = 7;
  k.lista_katalogow = "X";
  stan.super_elementy = {element({})};
  ASSERT_TRUE(przelicz(k, stan, RoundingMode::nearest_even).ok);
  EXPECT_EQ(k.wartosc, koszt_wartosc{});
  EXPECT_EQ(k.lista_katalogow, "");
  EXPECT_EQ(etykieta_sumy(k, StringList{}), "");
  EXPECT_TRUE(stan.super_elementy.empty());
}

TEST_F(Costs, OverflowStopsThePassAndChangesNothing) {
  one(pozycja({item(u'r', 100, 1)}, 1));
  ASSERT_TRUE(przelicz(k, stan, RoundingMode::nearest_even).ok);
  const auto przed = k.lista_kosztorysow[0].elementy;
  const koszt_wartosc suma = k.wartosc;
  // A second position whose net value fits, but the element's sum does not.
  k.lista_kosztorysow[0].elementy[0].pozycje.push_back(pozycja({item(u'r', 2'000'000'000, 1)}, 1, "B"));
  k.lista_kosztorysow[0].elementy[0].pozycje.push_back(pozycja({item(u'r', 2'000'000'000, 1)}, 1, "C"));
  const auto zmienione = k.lista_kosztorysow[0].elementy;
  const auto wynik = przelicz(k, stan, RoundingMode::nearest_even);
  EXPECT_FALSE(wynik.ok);
  EXPECT_FALSE(wynik.blad.empty());
  EXPECT_EQ(k.lista_kosztorysow[0].elementy, zmienione);  // no value of the half pass was stored
  EXPECT_EQ(k.wartosc, suma);
  EXPECT_EQ(przed[0].wartosc, zmienione[0].wartosc);
}

TEST_F(Costs, CatalogueReferencesAreWholeDistinctAndSortedInPolishOrder) {
  const auto ref = [](const char* nazwa, const char* nr) {
    koszt_pozycja p = pozycja({}, 1);
    p.kat_nazwa = nazwa;
    p.kat_nr = nr;
    return p;
  };
  k.lista_kosztorysow = {estimate({element({ref("KNR", "2-01 0101"), ref("knr", "2-01"), ref("Knr", "2-01 0101"),
                                            ref("KNR", "2-18"), ref("KNR", "2-1"), ref("ŁAW", "1"), ref("LAW", "1"),
                                            ref("MAW", "1")})})};
  ASSERT_TRUE(przelicz(k, stan, RoundingMode::nearest_even).ok);
  EXPECT_EQ(k.lista_katalogow, "knr 2-01, KNR 2-01 0101, KNR 2-1, KNR 2-18, LAW 1, ŁAW 1, MAW 1");
}

TEST_F(Costs, EditedPositionComesFromTheWorkingCopy) {
  k.lista_kosztorysow = {estimate({element({pozycja({item(u'r', 100, 1)}, 1), pozycja({item(u'r', 100, 1)}, 1, "B")}, 2)})};
  k.lista_kosztorysow[0].elementy[0].pozycje[1].kat_nazwa = "EDYT";
  stan.pozycja_robocza = pozycja({item(u'r', 300, 1)}, 2, "B");
  stan.pozycja_robocza.pomR = 5000;  // additions do not enter the element while edited
  ASSERT_TRUE(przelicz(k, stan, RoundingMode::nearest_even, edytowana_pozycja{edytowana_pozycja::Rodzaj::pozycja, 0, 1}).ok);
  const koszt_element& L = El();
  EXPECT_EQ(L.pozycje[1].wartosc.netto, 900);  // (300 + 150 addition) x 2
  EXPECT_EQ(L.pozycje[1].ilosc, 1);            // the stored quantity stays
  EXPECT_EQ(stan.pozycja_robocza.wartosc.netto, 900);
  EXPECT_EQ(stan.pozycja_robocza.wartosc.brutto, 1107);
  EXPECT_EQ(L.wartosc.netto, 200 + 900);  // no element quantity for the edited one
  EXPECT_EQ(L.wartosc.spomr, 0.0L);
  EXPECT_EQ(L.wartosc.nettor, 100.0L + 600.0L);
  EXPECT_EQ(k.lista_katalogow, "AW ");  // only the stored position's reference
}

TEST_F(Costs, EditedElementTakesTheTypedQuantity) {
  one(pozycja({item(u'r', 100, 1)}, 1), 2);
  stan.pozycja_robocza.ilosc = 3;
  ASSERT_TRUE(przelicz(k, stan, RoundingMode::nearest_even, edytowana_pozycja{edytowana_pozycja::Rodzaj::element, 0, 0}).ok);
  EXPECT_EQ(El().wartosc.netto, 300);
  ASSERT_TRUE(przelicz(k, stan, RoundingMode::nearest_even).ok);
  EXPECT_EQ(El().wartosc.netto, 200);
}

TEST(Merge, MergesByDescriptionAndUnitWeightedBySign) {
  kosztorysy k;
  stan_kosztow stan;
  k.lista_kosztorysow = {
      estimate({element({pozycja({item(u'r', 100, 1)}, 10), pozycja({}, 1, "Wykop", 50)}), element({}, 1, "rury")}),
      estimate({element({pozycja({item(u'r', 100, 1)}, 4)})}, -1)};
  ASSERT_TRUE(przelicz(k, stan, RoundingMode::nearest_even).ok);
  ASSERT_EQ(stan.super_elementy.size(), 2u);  // "Rury" and "rury"
  const koszt_element& G = stan.super_elementy[0];
  ASSERT_EQ(G.pozycje.size(), 2u);  // unit 60 and unit 50
  EXPECT_EQ(G.pozycje[0].ilosc, 6);
  EXPECT_EQ(G.pozycje[0].wartosc.netto, 600);
  EXPECT_EQ(G.pozycje[0].wartosc.nettor, 0.0L);  // per-unit 100 - 100
  EXPECT_EQ(G.wartosc.netto, 1400);             // element values add without the sign
  EXPECT_EQ(G.ilosc, 1);
}

TEST(Merge, SingleNegativeEstimateNegatesQuantitiesOnly) {
  std::vector<kosztorys> lista = {estimate({element({pozycja({item(u'r', 100, 1)}, 5)})}, -1)};
  lista[0].elementy[0].pozycje[0].wartosc.netto = 500;
  const auto g = przelicz_super_eles(lista, RoundingMode::nearest_even);
  EXPECT_EQ(g[0].pozycje[0].ilosc, -5);
  EXPECT_EQ(g[0].pozycje[0].wartosc.netto, 500);
}

TEST(Merge, SignToggledTwiceIsPositiveAgain) {
  kosztorysy k;
  stan_kosztow stan;
  k.lista_kosztorysow = {estimate({})};
  ASSERT_TRUE(a_NegativeValueCalcExecute(k, stan));
  EXPECT_EQ(tytul_zakladki(k.lista_kosztorysow[0], "Sieć"), "[-] Sieć");
  ASSERT_TRUE(a_NegativeValueCalcExecute(k, stan));
  EXPECT_EQ(k.lista_kosztorysow[0].znak, 1);
  EXPECT_EQ(tytul_zakladki(k.lista_kosztorysow[0], "Sieć"), "Sieć");
  k.lista_kosztorysow.clear();
  EXPECT_FALSE(a_NegativeValueCalcExecute(k, stan));
}

TEST(Differential, PricesTheDifferenceOfAllMergedElements) {
  kosztorysy k;
  stan_kosztow stan;
  k.lista_kosztorysow = {estimate({element({pozycja({item(u'r', 100, 1)}, 10)})}),
                         estimate({element({pozycja({item(u'r', 100, 1)}, 4), pozycja({item(u'r', 50, 1)}, 2, "Tylko B")})}, -1)};
  k.lista_kosztorysow[0].dane_proj.inwestor = "Gmina";
  std::string blad;
  const auto tytul = a_CalcMakeDifferentialExecute(k, stan, RoundingMode::nearest_even, "Zentaril", &blad);
  ASSERT_TRUE(tytul) << blad;
  EXPECT_EQ(*tytul, "___Zentaril___ - [3/3] ");
  ASSERT_EQ(k.lista_kosztorysow.size(), 3u);
  const kosztorys& D = k.lista_kosztorysow[2];
  EXPECT_EQ(stan.biezacy_kosztorys, 2);
  EXPECT_TRUE(D.zmieniony);
  EXPECT_EQ(D.znak, 1);
  EXPECT_EQ(D.dane_proj.inwestor, "Gmina");
  ASSERT_EQ(D.elementy[0].pozycje.size(), 2u);
  EXPECT_EQ(D.elementy[0].pozycje[0].wartosc.netto, 600);
  EXPECT_EQ(D.elementy[0].pozycje[1].wartosc.netto, -100);
  EXPECT_EQ(D.wartosc.netto, 500);
}

TEST(Differential, CopiesEveryMergedElementBeyond256) {
  kosztorysy k;
  stan_kosztow stan;
  std::vector<koszt_element> elementy;
  for (int i = 0; i < 300; ++i) elementy.push_back(element({pozycja({item(u'r', 100, 1)}, 1)}, 1, "E" + std::to_string(i)));
  k.lista_kosztorysow = {estimate(std::move(elementy))};
  ASSERT_TRUE(a_CalcMakeDifferentialExecute(k, stan, RoundingMode::nearest_even, "Zentaril"));
  ASSERT_EQ(k.lista_kosztorysow[1].elementy.size(), 300u);
  EXPECT_EQ(k.lista_kosztorysow[1].elementy[299].opis, "E299");
  EXPECT_EQ(k.lista_kosztorysow[1].wartosc.netto, 30000);
}

TEST(Differential, NothingToMergeDoesNothing) {
  kosztorysy k;
  stan_kosztow stan;
  EXPECT_FALSE(a_CalcMakeDifferentialExecute(k, stan, RoundingMode::nearest_even, "Zentaril"));
  k.lista_kosztorysow = {estimate({})};
  EXPECT_FALSE(a_CalcMakeDifferentialExecute(k, stan, RoundingMode::nearest_even, "Zentaril"));
  EXPECT_EQ(k.lista_kosztorysow.size(), 1u);
}

}  // namespace
}  // namespace zen::quantities_przeliczenie_test
