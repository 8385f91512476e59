#include "quantities/kosztorysuj.h"

#include "model/encoding.h"
#include "quantities/biblioteka_pozycji.h"
#include "quantities/ttkosztorys.h"
#include "quantities/ttkosztorysoptions.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

namespace zen::quantities_kosztorysuj_test {
namespace {

const std::string P = "\xC2\xA4";

mat_stat wiersz(std::string typ, std::string nazwa, std::int32_t kod, double ilosc, double par1 = 0,
                std::uint8_t jedn = 22) {
  mat_stat r;
  r.adds.typ = std::move(typ);
  r.main.nazwa = std::move(nazwa);
  r.main.kod = kod;
  r.main.ilosc = ilosc;
  r.main.par1 = par1;
  r.main.jedn = jedn;
  return r;
}

std::vector<mat_stat> zestawienie() {
  return {wiersz("r", "Rura PVC 200", 0, 120.5), wiersz("s", "st", 1000, 3, 7.5, 20),
          wiersz("a", "Przepad fi 200 mm, 1,20 m", 123, 1, 1.2, 20), wiersz("a", "Zasuwa, DN100", 50, 2, 0, 20),
          wiersz("d", "Krąg 1000", 77, 2, 0.5, 20), wiersz("w", "wm", 1200, 2, 3, 20),
          wiersz("s", "Osadnik 2 m3", 9009201, 1, 2.4, 20), wiersz("r", "Rura PE 110", 0, 30)};
}

kosztorysy katalog() {
  kosztorysy k;
  koszt_material r;
  r.rodzaj = u'r';
  r.main.kod = 7;
  r.main.nazwa = "Robotnik";
  r.cena = 2000;
  koszt_material m;
  m.rodzaj = u'm';
  m.main.kod = 123;
  m.main.nazwa = "Rura PVC";
  m.main.jedn = 22;
  m.cena = 4550;
  k.katalog_rms = {r, m};
  k.SingleJobRate = true;
  k.JobRate = 2500;
  return k;
}

struct Budowa {
  kosztorys e;
  wynik_kosztorysowania w;
  std::vector<error_spec> ostrzezenia;
};

Budowa buduj(const std::string& schemat, const std::string& biblioteka, std::vector<std::string> ignorowane = {},
             const std::vector<mat_stat>& bom = zestawienie()) {
  Budowa b;
  const IniDocument s = IniDocument::parse(schemat);
  const IniDocument lib = IniDocument::parse(biblioteka);
  const kosztorysy k = katalog();
  std::vector<std::string> uwagi;
  KontekstBiblioteki kb;
  kb.biblioteka = &lib;
  kb.koszty = &k;
  kb.separator = ',';
  kb.ostrzezenia = &b.ostrzezenia;
  kb.uwagi = &uwagi;
  b.w = buduj_kosztorys(b.e, s, bom, ignorowane, kb, {}, RoundingMode::nearest_even);
  return b;
}

std::vector<std::string> klucze(const koszt_element& el) {
  std::vector<std::string> k;
  for (const koszt_pozycja& p : el.pozycje) k.push_back(p.klucz);
  return k;
}

TEST(EstimateCreation, SchemeGroupsAndPlainPositionsMakeTheElements) {
  const std::string lib = "[Rura PVC 200]\nopis=Rura z PVC\nkat_nazwa=KNR\nkat_tab=3\n1=r" + P + "0,5" + P +
                          "7\n2=m" + P + "1.02" + P + "123022\n"
                          "[Rura PVC]\nalias=Rura PVC 200\n";
  const Budowa b = buduj(
      "[Sieć]\nel=1\nq=2\n[rury]\n[Bez q]\n[Rura PVC]\nq=1,5\n"
      "[Studnie]\nel=1\n[studzienki]\n[armatura]\n"
      "[Pominięty]\nel=1\ncond=0\n[rury]\n[Nowy]\nq=1\n",
      lib);
  ASSERT_TRUE(b.w.ok) << b.w.blad;
  ASSERT_EQ(b.e.elementy.size(), 2u);  // the element with condition 0 is dropped with its positions
  const koszt_element& siec = b.e.elementy[0];
  EXPECT_EQ(siec.opis, "Sieć");
  EXPECT_EQ(siec.ilosc, 2);
  // A plain section without "q" has quantity 0 and is left out.
  ASSERT_EQ(klucze(siec), (std::vector<std::string>{"Rura PVC 200", "Rura PE 110", "Rura PVC 200"}));
  const koszt_pozycja& rura = siec.pozycje[0];
  EXPECT_EQ(rura.opis, "Rura z PVC");
  EXPECT_EQ(rura.ilosc, 120.5);
  EXPECT_EQ(rura.kat_jedn, 20);  // the library's unit, its default here
  EXPECT_EQ(siec.pozycje[1].kat_jedn, 22);  // missing from the library: the row's unit
  EXPECT_EQ(koszt_zwroc_knr(rura), "KNR  0003-0000");
  ASSERT_EQ(rura.materialy.size(), 2u);
  EXPECT_EQ(rura.materialy[0].cena, 2500u);  // one job rate for all labour
  EXPECT_EQ(rura.materialy[0].norma, 0.5);
  EXPECT_EQ(rura.materialy[1].main.nazwa, "Rura PVC");
  EXPECT_EQ(rura.materialy[1].cena, 4550u);
  EXPECT_EQ(rura.materialy[1].norma, 1.02);
  // The alias is followed one level: the position reads the other section.
  EXPECT_EQ(siec.pozycje[2].opis, "Rura z PVC");
  EXPECT_EQ(siec.pozycje[2].ilosc, 1.5);

  const koszt_element& studnie = b.e.elementy[1];
  EXPECT_EQ(studnie.ilosc, 1);
  ASSERT_EQ(klucze(studnie),
            (std::vector<std::string>{"studzienka fi 1000", "studzienka wodomierzowa fi 1200", "Osadnik 2 m3",
                                      "Krąg 1000", "Przepad fi 200 mm", "Zasuwa, DN100"}));
  EXPECT_DOUBLE_EQ(studnie.pozycje[0].par1_wart, 2.5);
  EXPECT_DOUBLE_EQ(studnie.pozycje[0].ilosc, 3);
  EXPECT_DOUBLE_EQ(studnie.pozycje[1].par1_wart, 1.5);
  EXPECT_DOUBLE_EQ(studnie.pozycje[2].par1_wart, 2.4);
  EXPECT_DOUBLE_EQ(studnie.pozycje[4].par1_wart, 1.2);

  // Every position missing from the library is warned about, at its row of the tree.
  std::vector<std::string> brak;
  for (const error_spec& w : b.ostrzezenia) {
    EXPECT_EQ(w.kind, u'k');
    EXPECT_EQ(w.label, "brak pozycji");
    brak.push_back(w.message);
  }
  EXPECT_EQ(brak.size(), 7u);
  EXPECT_EQ(b.ostrzezenia.front().message, "Rura PE 110");
  EXPECT_EQ(b.ostrzezenia.front().profile, 2);
}

// A fitting's row name may end in a blank (a hydrant not on a branch): the
// library's section names are read without it, so the key is looked up
// without it too, and the position is found rather than warned about.
TEST(EstimateCreation, AKeyEndingInABlankFindsItsLibraryPosition) {
  const IniDocument s = IniDocument::parse("[E]\nel=1\n[armatura]\n");
  const IniDocument lib = IniDocument::parse("[Hydrant nadziemny 80 mm]\nopis=Hydrant DN80\n1=r" + P + "2" + P + "7\n");
  const kosztorysy k = katalog();
  std::vector<error_spec> ostrzezenia;
  std::vector<std::string> uwagi;
  KontekstBiblioteki kb;
  kb.biblioteka = &lib;
  kb.koszty = &k;
  kb.separator = ',';
  kb.ostrzezenia = &ostrzezenia;
  kb.uwagi = &uwagi;
  kosztorys e;
  const wynik_kosztorysowania w = buduj_kosztorys(e, s, {wiersz("a", "Hydrant nadziemny 80 mm ", 0, 2, 0, 20)}, {}, kb,
                                                  {}, RoundingMode::nearest_even);
  ASSERT_TRUE(w.ok) << w.blad;
  EXPECT_TRUE(ostrzezenia.empty());
  ASSERT_EQ(e.elementy.at(0).pozycje.size(), 1u);
  const koszt_pozycja& hydrant = e.elementy[0].pozycje[0];
  EXPECT_EQ(hydrant.opis, "Hydrant DN80");
  EXPECT_EQ(hydrant.ilosc, 2);
  ASSERT_EQ(hydrant.materialy.size(), 1u);
  EXPECT_EQ(hydrant.materialy[0].norma, 2);
}

// No object of the bill of materials leaves the estimate unsaid: rows of a
// kind no group of the scheme takes, and group rows without a quantity, are
// each warned about by name and nodes; bulk materials are priced by plain
// positions and are not objects.
TEST(EstimateCreation, EveryRowLeftOutIsWarnedAboutByName) {
  const std::string lib = "[Rura PVC 200]\nopis=R\n[Rura PE 110]\nopis=R\n";
  std::vector<std::string> pominiete;
  for (const error_spec& w : buduj("[E]\nel=1\n[rury]\n", lib).ostrzezenia) {
    EXPECT_EQ(w.kind, u'k');
    EXPECT_EQ(w.label, "poza kosztorysem");
    pominiete.push_back(w.message);
  }
  EXPECT_EQ(pominiete, (std::vector<std::string>{"st", "Przepad fi 200 mm, 1,20 m", "Zasuwa, DN100", "Krąg 1000",
                                                 "wm", "Osadnik 2 m3"}));

  mat_stat zero = wiersz("s", "Studzienka zamykająca śred. 1 m", 9009202, 0, 0, 90);
  zero.adds.wezly = " S3";
  const Budowa b = buduj("[E]\nel=1\n[studzienki]\n[rury]\n[Pominięty]\nel=1\ncond=0\n[armatura]\n", lib, {},
                         {zero, wiersz("x", "Piasek", 0, 3, 0, 60), wiersz("a", "Zasuwa dn 200 mm", 0, 1, 0, 90)});
  ASSERT_TRUE(b.w.ok) << b.w.blad;
  ASSERT_EQ(b.ostrzezenia.size(), 1u);  // the fitting's group stands in an element left out on purpose
  EXPECT_EQ(b.ostrzezenia[0].message, "Studzienka zamykająca śred. 1 m (S3)");
}

// A pump station takes its own position where the library has one, else its
// sump is priced as a manhole of its diameter.
TEST(EstimateCreation, PumpStationTakesItsOwnPositionWhenTheLibraryHasOne) {
  const std::vector<mat_stat> bom{wiersz("p", "Studzienka śred. 1.2 m, wys. 2.50 m", 1200, 2, 5, 90)};
  const std::string scheme = "[E]\nel=1\n[studzienki przepompowni]\n";
  const Budowa wlasna = buduj(scheme, "[przepompownia fi 1200]\nopis=P\n[studzienka fi 1200]\nopis=S\n", {}, bom);
  ASSERT_TRUE(wlasna.w.ok) << wlasna.w.blad;
  EXPECT_EQ(klucze(wlasna.e.elementy.at(0)), std::vector<std::string>{"przepompownia fi 1200"});
  EXPECT_DOUBLE_EQ(wlasna.e.elementy[0].pozycje[0].par1_wart, 2.5);
  const Budowa studnia = buduj(scheme, "[studzienka fi 1200]\nopis=S\n", {}, bom);
  EXPECT_EQ(klucze(studnia.e.elementy.at(0)), std::vector<std::string>{"studzienka fi 1200"});
  EXPECT_TRUE(studnia.ostrzezenia.empty());
}

TEST(EstimateCreation, OnlyTheLowerCaseNameIsThePipeGroup) {
  const Budowa b = buduj("[E]\nel=1\n[Rury]\nq=1\n", "");
  ASSERT_TRUE(b.w.ok);
  EXPECT_EQ(klucze(b.e.elementy[0]), std::vector<std::string>{"Rury"});
}

TEST(EstimateCreation, IgnoredKeysAreListedOnceInAnyLetterCase) {
  const Budowa b = buduj("[E]\nel=1\n[rury]\n[Rura PE 110]\nq=1\n", "", {"rura pe 110"});
  ASSERT_TRUE(b.w.ok);
  EXPECT_EQ(klucze(b.e.elementy[0]), std::vector<std::string>{"Rura PVC 200"});
  EXPECT_EQ(b.w.zignorowane, std::vector<std::string>{"Rura PE 110"});
}

TEST(EstimateCreation, BadInputNamesItsPlaceOrIsPassedOver) {
  struct Case {
    std::string schemat, lib, blad;
  };
  for (const Case& c : {Case{"[E]\nel=1\nq=2+\n", "", "[E] \"q\""},
                        Case{"[E]\nel=1\n[X]\nq=1\ncond=tak\n", "", "[X] \"cond\""},
                        Case{"[E]\nel=1\n[X]\nq=1\n", "[X]\n1=m" + P + "1" + P + "12\n", "[X] \"1\""},
                        Case{"[E]\nel=1\n[X]\nq=1\n", "[X]\n1=r" + P + "abc" + P + "7\n", "[X] \"1\""}}) {
    const Budowa b = buduj(c.schemat, c.lib);
    EXPECT_FALSE(b.w.ok) << c.schemat;
    EXPECT_NE(b.w.blad.find(c.blad), std::string::npos) << b.w.blad;
  }
  // Variables count as 0; a position before any element is passed over with a note.
  const Budowa b = buduj("[Wcześnie]\nq=1\n[E]\nel=1\nq=x+2\n[X]\nq=(y+1)*3\n[Y]\nq=1\n",
                         "[X]\n1=r" + P + "" + P + "7\n2=" + P + "1" + P + "1\n");
  ASSERT_TRUE(b.w.ok) << b.w.blad;
  EXPECT_EQ(b.e.elementy[0].ilosc, 2);
  EXPECT_EQ(b.e.elementy[0].pozycje[0].ilosc, 3);
  EXPECT_EQ(b.e.elementy[0].pozycje[0].materialy.size(), 1u);  // the item without a kind is passed over
  EXPECT_EQ(b.e.elementy[0].pozycje[0].materialy[0].norma, 0);
  EXPECT_EQ(b.w.uwagi.size(), 2u);
}

class ZrodloTestowe final : public ZrodloKosztorysowania {
public:
  explicit ZrodloTestowe(ProjectState& p) : p_(p) {}
  int rysunki = 0, okna = 0;
  void rysuj() override { ++rysunki; }
  void zestawienie_materialow(int typ) override {
    EXPECT_EQ(typ, 11111);
    p_.biezacy_projekt.materialy = zestawienie();
  }
  void pokaz_ostrzezenia() override { ++okna; }

private:
  ProjectState& p_;
};

TEST(EstimateCreation, UtworzAppendsACompleteEstimateEachRun) {
  test::TestProgram t;
  test::TempDir dir;
  kosztorysy& k = t.p().kosztorysy_projektu;
  k.template_ = dir.file("scheme.ini");
  k.library = dir.file("knrw.ini");
  test::zapisz_plik(k.template_, "[Roboty]\nel=1\nq=1\n[rury]\n[Zasuwa]\nq=2\n");
  // The library is in the ANSI code page.
  test::zapisz_plik(k.library, utf8_to_cp1250("[Rura PVC 200]\nopis=Rura @_brak\n1=r" + P + "1" + P + "7\n"));
  t.p().biezacy_projekt.dane.inwestor = "Gmina";
  k.JobRate = 2000;
  t.p().tKosztorysOptions->m_IgnoredList = {"ZASUWA"};
  ZrodloTestowe zrodlo(t.p());
  TtKosztorys& okno = *t.p().tKosztorys;
  okno.zrodlo_kosztorysowania = &zrodlo;
  for (int run = 1; run <= 2; ++run) {
    t.fakes.messages.asked.clear();
    ASSERT_TRUE(okno.a_CalcMakeExecute()) << (t.fakes.messages.asked.empty() ? "" : t.fakes.messages.asked[0].text);
    ASSERT_EQ(k.lista_kosztorysow.size(), static_cast<std::size_t>(run));
    EXPECT_EQ(t.p().koszty.biezacy_kosztorys, run - 1);
    const kosztorys& e = k.lista_kosztorysow.back();
    EXPECT_EQ(e.dane_proj.inwestor, "Gmina");
    EXPECT_GT(e.wartosc.netto, 0);  // recomputed
    int brak = 0, pominiete = 0;
    for (const error_spec& w : t.p().lista_ostrzezen) {
      brak += w.kind == u'k' && w.label == "brak pozycji";
      pominiete += w.kind == u'k' && w.label == "poza kosztorysem";
    }
    // "Rura PE 110"; the six rows no group of the scheme takes; the first run's warnings are gone.
    EXPECT_EQ(brak, 1);
    EXPECT_EQ(pominiete, 6);
    EXPECT_EQ(zrodlo.okna, run);
    ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
    EXPECT_EQ(t.fakes.messages.asked[0].text, "Zignorowane pozycje:\nZasuwa\n");
  }
  EXPECT_EQ(zrodlo.rysunki, 2);

  // A scheme that cannot be read, or a formula that does not parse, adds no estimate.
  test::zapisz_plik(k.template_, "[Roboty]\nel=1\nq=(\n");
  t.fakes.messages.asked.clear();
  EXPECT_FALSE(okno.a_CalcMakeExecute());
  k.template_ = dir.file("missing.ini");
  EXPECT_FALSE(okno.a_CalcMakeExecute());
  EXPECT_EQ(k.lista_kosztorysow.size(), 2u);
  ASSERT_EQ(t.fakes.messages.asked.size(), 2u);
  EXPECT_NE(t.fakes.messages.asked[0].text.find("[Roboty] \"q\""), std::string::npos);
  EXPECT_NE(t.fakes.messages.asked[1].text.find("missing.ini"), std::string::npos);
}

}  // namespace
}  // namespace zen::quantities_kosztorysuj_test
