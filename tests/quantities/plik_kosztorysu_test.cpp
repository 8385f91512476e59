#include "quantities/plik_kosztorysu.h"

#include "model/encoding.h"
#include "quantities/przeliczenie.h"
#include "quantities/ttkosztorys.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zen::quantities_plik_kosztorysu_test {
namespace {

const std::string P = "\xC2\xA4";

koszt_material element(char16_t rodzaj, std::int32_t kod, double norma, std::uint32_t cena, std::string nazwa) {
  koszt_material m;
  m.rodzaj = rodzaj;
  m.main.kod = kod;
  m.main.jedn = 22;
  m.main.nazwa = std::move(nazwa);
  m.norma = norma;
  m.cena = cena;
  m.cena_kat = cena;
  return m;
}

kosztorys przykladowy() {
  kosztorys e;
  e.dane_proj.inwestor = "Gmina Łąka";
  e.dane_proj.miejscowosc = "Nowa Wieś/Dolna";
  koszt_element el;
  el.opis = "Roboty ziemne";
  el.spec = "ST-01";
  el.ilosc = 1.5;
  koszt_pozycja p;
  p.opis = "Wykop";
  p.ilosc = 12.75;
  p.kat_nazwa = "KNR";
  p.kat_nr = "2-01";
  p.kat_tab = 310;
  p.kat_kol = 4;
  p.pomR = 150;
  p.knr_nr = "";
  p.materialy = {element(u'r', 7, 0.25, 2000, "Robotnik"), element(u'm', 123, 1.02, 4550, "")};
  koszt_pozycja q = p;
  q.opis = "Stała";
  q.knr_nr = "wolny";
  q.wartosc.wart_netto = 12345;
  q.materialy = {element(u's', 9, 0.5, 10000, "Koparka")};
  el.pozycje = {p, q};
  koszt_element drugi;
  drugi.opis = "Drugi";
  drugi.ilosc = 1;
  drugi.pozycje = {p};
  e.elementy = {el, drugi};
  return e;
}

// The estimates without what the file does not carry.
void porownaj(const kosztorys& a, const kosztorys& b) {
  EXPECT_EQ(a.dane_proj, b.dane_proj);
  ASSERT_EQ(a.elementy.size(), b.elementy.size());
  for (std::size_t i = 0; i < a.elementy.size(); ++i) {
    const koszt_element &x = a.elementy[i], &y = b.elementy[i];
    EXPECT_EQ(x.opis, y.opis);
    EXPECT_EQ(x.spec, y.spec);
    EXPECT_EQ(x.ilosc, y.ilosc);
    ASSERT_EQ(x.pozycje.size(), y.pozycje.size());
    for (std::size_t j = 0; j < x.pozycje.size(); ++j) {
      koszt_pozycja p = x.pozycje[j], q = y.pozycje[j];
      EXPECT_EQ(p.materialy, q.materialy);
      EXPECT_EQ(p.wartosc.wart_netto, q.wartosc.wart_netto);
      for (koszt_pozycja* z : {&p, &q}) {
        z->materialy.clear();
        z->wartosc = {};
        z->klucz.clear();
      }
      EXPECT_EQ(p, q);
    }
  }
}

TEST(EstimateFile, SavedEstimateOpensAndRecomputesTheSame) {
  test::TestProgram t;
  test::TempDir dir;
  kosztorysy& k = t.p().kosztorysy_projektu;
  k.lista_kosztorysow = {przykladowy()};
  ASSERT_TRUE(przelicz(k, t.p().koszty, RoundingMode::nearest_even).ok);
  const std::string plik = dir.file("a.kst");
  ASSERT_EQ(Koszt_zapisz(t.p(), 0, plik), wynik_zapisu_kosztorysu::zapisany);
  EXPECT_FALSE(k.lista_kosztorysow[0].zmieniony);
  const std::string bajty = test::bajty_pliku(plik);
  EXPECT_EQ(bajty.rfind("\xEF\xBB\xBF", 0), 0u);
  EXPECT_NE(bajty.find("\r\n[dane_proj]\r\n"), std::string::npos);
  EXPECT_LT(bajty.find("[dane_proj]"), bajty.find("[format]\r\nutf=1\r\n[e1]\r\nopis=Roboty ziemne\r\nilosc=1,5\r\n"));
  EXPECT_NE(bajty.find("[p2]\r\nel_idx=1\r\n"), std::string::npos);
  EXPECT_NE(bajty.find("[p3]\r\nel_idx=2\r\n"), std::string::npos);
  EXPECT_NE(bajty.find("m1=r" + P + "7" + P + "022" + P + "0,25000" + P + "2000" + P + "Robotnik\r\n"),
            std::string::npos);
  EXPECT_NE(bajty.find("m2=m" + P + "123" + P + "022" + P + "1,02000" + P + "4550" + P + "\r\n"), std::string::npos);
  EXPECT_EQ(bajty.find("knr_nr=\r\n"), std::string::npos);  // an empty reference is not written
  EXPECT_NE(bajty.find("wart_netto=12345"), std::string::npos);

  const koszt_wartosc przed = k.lista_kosztorysow[0].wartosc;
  std::string blad;
  ASSERT_TRUE(Koszt_otworz(t.p(), plik, &blad)) << blad;
  ASSERT_EQ(k.lista_kosztorysow.size(), 2u);
  EXPECT_EQ(t.p().koszty.biezacy_kosztorys, 1);
  const kosztorys& e = k.lista_kosztorysow[1];
  EXPECT_EQ(e.plik, plik);
  EXPECT_FALSE(e.zmieniony);
  EXPECT_EQ(e.znak, 1);
  porownaj(k.lista_kosztorysow[0], e);
  EXPECT_FALSE(std::filesystem::exists(plik + "~"));
  ASSERT_TRUE(przelicz(k, t.p().koszty, RoundingMode::nearest_even).ok);
  EXPECT_EQ(k.lista_kosztorysow[1].wartosc, przed);

  // Saved again, the file is the same byte for byte.
  ASSERT_EQ(Koszt_zapisz(t.p(), 1, dir.file("b.kst")), wynik_zapisu_kosztorysu::zapisany);
  EXPECT_EQ(test::bajty_pliku(dir.file("b.kst")), bajty);
}

TEST(EstimateFile, ReaderTakesEitherSeparatorAndPassesOverEmptyItems) {
  test::TestProgram t;
  test::TempDir dir;
  const std::string plik = dir.file("r.kst");
  test::zapisz_plik(plik, utf8_to_cp1250("[dane_proj]\ninwestor=Łódź\n[e1]\nopis=E\nilosc=2.5\n"
                                         "[p1]\nel_idx=1\nilosc=1,25\nalias=x\nopis=y\nm1=r" +
                                         P + "7" + P + "22" + P + "0.5" + P + "100" + P + "Ala\nm2=\nm3=m" + P + "3" +
                                         P + "020" + P + "1,5" + P + "200" + P + "\nm4=s" + P + "1" + P + "1" + P +
                                         "1" + P + "5\n"));
  ASSERT_TRUE(Koszt_otworz(t.p(), plik));
  const kosztorys& e = t.p().kosztorysy_projektu.lista_kosztorysow.at(0);
  EXPECT_EQ(e.dane_proj.inwestor, "Łódź");  // no "utf" key: the ANSI code page
  EXPECT_EQ(e.elementy[0].ilosc, 2.5);
  const koszt_pozycja& p = e.elementy[0].pozycje.at(0);
  EXPECT_EQ(p.ilosc, 1.25);
  EXPECT_EQ(p.opis, "alias");
  EXPECT_EQ(p.klucz, "");
  EXPECT_EQ(p.knr_nr, "");
  EXPECT_EQ(p.wartosc.wart_netto, 0);
  ASSERT_EQ(p.materialy.size(), 3u);
  EXPECT_EQ(p.materialy[0].main.nazwa, "Ala");
  EXPECT_EQ(p.materialy[1].main.nazwa, "");  // not the name of the item before
  EXPECT_EQ(p.materialy[1].norma, 1.5);
  EXPECT_EQ(p.materialy[1].main.jedn, 20);
  EXPECT_EQ(p.materialy[2].cena_kat, 5u);
  EXPECT_EQ(p.materialy[2].main.nazwa, "");
}

TEST(EstimateFile, AFailedReadAddsNothingAndNamesThePlace) {
  test::TestProgram t;
  test::TempDir dir;
  struct Case {
    std::string tresc, miejsce;
  };
  for (const Case& c : {Case{"[e1]\nilosc=x\n", "[e1] \"ilosc\""}, Case{"[e1]\n[p1]\nel_idx=2\n", "[p1] \"el_idx\""},
                        Case{"[p1]\nel_idx=1\n", "[p1] \"el_idx\""},
                        Case{"[e1]\n[p1]\nel_idx=1\nm1=r" + P + "-1" + P + "1" + P + "1" + P + "1\n", "[p1] \"m1\""},
                        Case{"[e1]\n[p1]\nel_idx=1\nm1=r" + P + "1" + P + "256" + P + "1" + P + "1\n", "[p1] \"m1\""},
                        Case{"[e1]\n[p1]\nel_idx=1\nm1=r" + P + "1" + P + "1" + P + "1\n", "[p1] \"m1\""}}) {
    const std::string plik = dir.file("bad.kst");
    test::zapisz_plik(plik, "[calc]\nvat=7\n" + c.tresc);
    const std::uint8_t vat = t.p().kosztorysy_projektu.parametry.n_vat;
    std::string blad;
    EXPECT_FALSE(Koszt_otworz(t.p(), plik, &blad));
    EXPECT_NE(blad.find(c.miejsce), std::string::npos) << blad;
    EXPECT_TRUE(t.p().kosztorysy_projektu.lista_kosztorysow.empty());
    EXPECT_EQ(t.p().kosztorysy_projektu.parametry.n_vat, vat);  // the settings stay
  }
}

TEST(EstimateFile, AFailedOrEmptySaveKeepsTheOldFile) {
  test::TestProgram t;
  test::TempDir dir;
  const std::string plik = dir.file("a.kst");
  test::zapisz_plik(plik, "old");
  t.p().kosztorysy_projektu.lista_kosztorysow = {kosztorys{}, przykladowy()};
  EXPECT_EQ(Koszt_zapisz(t.p(), 0, plik), wynik_zapisu_kosztorysu::bez_elementow);
  platform::set_atomic_write_hook([](platform::AtomicWriteStep s, const std::string&) {
    return s != platform::AtomicWriteStep::rename;
  });
  EXPECT_EQ(Koszt_zapisz(t.p(), 1, plik), wynik_zapisu_kosztorysu::blad_zapisu);
  platform::set_atomic_write_hook({});
  EXPECT_EQ(test::bajty_pliku(plik), "old");
}

TEST(EstimateFile, WindowActionsSaveAllOpenManyAndAskBeforeLosingChanges) {
  test::TestProgram t;
  test::TempDir dir;
  t.p().katalog_kosztorysow = dir.str() + "/";
  kosztorysy& k = t.p().kosztorysy_projektu;
  k.lista_kosztorysow = {przykladowy(), przykladowy(), kosztorys{}};
  auto& dialogi = t.fakes.file_dialogs;
  dialogi.save_answers = {dir.file("pierwszy.txt"), dir.file("drugi"), dir.file("pusty.kst")};
  TtKosztorys& okno = *t.p().tKosztorys;
  okno.a_CalcSaveAllExecute();
  ASSERT_EQ(dialogi.requests.size(), 3u);
  EXPECT_EQ(dialogi.requests[0].title, "Zapisz kosztorys");
  EXPECT_EQ(dialogi.requests[0].filter, "kosztorys zentaril (.kst)|*.kst");
  EXPECT_EQ(dialogi.requests[0].file_name.find('/'), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir.file("pierwszy.kst")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("drugi.kst")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("pusty.kst")));  // no elements: no file, a message
  EXPECT_EQ(t.fakes.messages.asked.size(), 1u);

  // "Zapisz" proposes the investment place and the investor, cleaned for a file name.
  k.lista_kosztorysow[0].plik.clear();
  t.p().koszty.biezacy_kosztorys = 0;
  dialogi.requests.clear();
  okno.a_CalcSaveExecute();
  ASSERT_EQ(dialogi.requests.size(), 1u);
  EXPECT_EQ(dialogi.requests[0].file_name, "Nowa_WiesDolna-Gmina_Laka");
  EXPECT_EQ(k.lista_kosztorysow[0].plik, "");  // cancelled
  dialogi.save_answers = {std::nullopt};
  k.lista_kosztorysow[0].plik = dir.file("pierwszy.kst");
  okno.a_CalcSaveAsExecute();
  EXPECT_EQ(k.lista_kosztorysow[0].plik, dir.file("pierwszy.kst"));
  EXPECT_EQ(okno.Caption, "___" + t.p().tytul_programu + "___ - pierwszy.kst");

  dialogi.open_many_answers = {{dir.file("pierwszy.kst"), dir.file("drugi.kst")}};
  okno.a_CalcOpenExecute();
  EXPECT_EQ(k.lista_kosztorysow.size(), 5u);
  EXPECT_EQ(t.p().koszty.biezacy_kosztorys, 4);
  EXPECT_EQ(okno.Caption, "___" + t.p().tytul_programu + "___");

  // Only a modified, non-empty current estimate is asked about.
  t.fakes.messages.asked.clear();
  EXPECT_EQ(czy_zapis_kosztorys(t.p()), platform::Answer::No);
  k.lista_kosztorysow[4].zmieniony = true;
  t.fakes.messages.answers = {platform::Answer::Cancel};
  EXPECT_EQ(czy_zapis_kosztorys(t.p()), platform::Answer::Cancel);
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(t.fakes.messages.asked[0].text, "Czy zapisać bieżące dane?");
}

}  // namespace
}  // namespace zen::quantities_plik_kosztorysu_test
