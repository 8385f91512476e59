// The estimate parameters, the cost options' ignored list, the estimate search
// and the alias picker.
#include "configuration/ttopcje.h"
#include "documents/ttwarnings.h"
#include "model/encoding.h"
#include "model/ini_text.h"
#include "model/warnings.h"
#include "platform/atomic_file.h"
#include "program/program.h"
#include "quantities/biblioteka_pozycji.h"
#include "quantities/kosztorysuj.h"
#include "quantities/ttkosztorys.h"
#include "quantities/ttkosztorysalias.h"
#include "quantities/ttkosztorysoptions.h"
#include "quantities/ttkosztorysprop.h"
#include "quantities/ttsearch.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zen::quantities_estimate_params_test {
namespace {

// Builds a small estimate whose total is easy to predict: one element, one position and one item
// of kind r, with both quantities and the norm at 1, so that the total follows the price and the
// position's quantity.
kosztorys z_robocizna(std::uint32_t cena, const std::string& inwestor = {}) {
  koszt_material m;
  m.rodzaj = u'r';
  m.cena = m.cena_kat = cena;
  m.norma = 1;
  koszt_pozycja poz;
  poz.opis = "Wykop";
  poz.ilosc = 1;
  poz.kat_jedn = 22;
  poz.materialy = {m};
  koszt_element el;
  el.opis = "Roboty";
  el.ilosc = 1;
  el.pozycje = {poz};
  kosztorys e;
  e.dane_proj.inwestor = inwestor;
  e.elementy = {el};
  return e;
}

// The references point into the program owned by t, so t has to stay the first member: members are
// initialised in the order of declaration.
struct EstimateParams : ::testing::Test {
  test::TestProgram t;
  Program& p = t.p();
  TtKosztorys& okno = *p.tKosztorys;
  TtKosztorysProp& prop = *p.tKosztorysProp;
  kosztorysy& k = p.kosztorysy_projektu;

  // Puts the new list in place before the tabs are rebuilt and the change handler runs, so that
  // both work on the estimates just given.
  void otworz(std::vector<kosztorys> lista) {
    k.lista_kosztorysow = std::move(lista);
    okno.tabs_odswiez(0);
    okno.tab_koss_Change();
  }
};

TEST_F(EstimateParams, AnUnchangedOkCopiesTheCurrentRatesButThePurchaseCosts) {
  kosztorys e = z_robocizna(1000);
  e.JobRate = 2550;
  // The ten values differ from one another and from the 7 and 8 below, so a result shows which
  // field and which record it came from.
  e.parametry = {23, 60, 50, 10, 11, 12, 13, 14, 15, 16};
  k.parametry.n_kzM = 7;
  k.parametry.n_zkzM = 8;
  k.SingleJobRate = false;
  otworz({e});
  prop.FormShow();
  // The rate is held in hundredths, 2550 for 25,50, while the correction factors are shown with
  // six decimals.
  EXPECT_EQ(prop.e_JobRate, "25,50");
  EXPECT_EQ(prop.e_CorM, "1,000000");
  ASSERT_TRUE(prop.b_OKClick());
  EXPECT_EQ(k.JobRate, 2550);
  EXPECT_EQ(k.parametry.n_vat, 23);
  EXPECT_EQ(k.parametry.n_kpR, 60);
  EXPECT_EQ(k.parametry.n_zkpS, 16);
  // These two stay as the program's record had them, although the other rates checked here were
  // taken from the current estimate.
  EXPECT_EQ(k.parametry.n_kzM, 7);
  EXPECT_EQ(k.parametry.n_zkzM, 8);
  // The recomputation passed them on.
  EXPECT_EQ(k.lista_kosztorysow[0].parametry.n_kzM, 7);
  // Receiving the 7 does change a stored field, but that alone does not count as an edit of the
  // estimate.
  EXPECT_FALSE(k.lista_kosztorysow[0].zmieniony);  // its own rates stayed
  // A changed rate marks the estimate.
  prop.FormShow();
  // FormShow has refilled the boxes, so this row is the single difference. Row 4 lands in n_zM,
  // and the decimal comma is read as 12.5.
  prop.sag_Params[4] = "12,5";
  ASSERT_TRUE(prop.b_OKClick());
  EXPECT_TRUE(k.lista_kosztorysow[0].zmieniony);
  EXPECT_EQ(k.lista_kosztorysow[0].parametry.n_zM, 12.5);
}

TEST_F(EstimateParams, EmptyBoxesAndTypedRatesAreStored) {
  prop.FormShow();
  // An empty correction factor is stored as 1, the neutral value for a multiplier, whereas an
  // empty job rate below is stored as 0.
  prop.e_CorM = "";
  prop.e_CorS = "1,5";
  prop.e_JobRate = "";
  prop.sag_Params[2] = "8";
  ASSERT_TRUE(prop.b_OKClick());
  EXPECT_EQ(k.CorM, 1.0);
  EXPECT_EQ(k.CorS, 1.5);
  EXPECT_EQ(k.JobRate, 0);
  prop.FormShow();
  EXPECT_EQ(prop.sag_Params[2], "8,00");
}

TEST_F(EstimateParams, ARefusedFieldStoresNothingAndNamesItsPlace) {
  struct Przypadek {
    std::string pole;
    int wiersz;
  };
  // Row 0 refuses "300" although it is a number, and row 3 refuses "x". The job rate of eleven
  // digits is too large for 32 bits. A field outside the grid reports row -1.
  for (const Przypadek& c : {Przypadek{"e_CorM", -1}, Przypadek{"sag_Params", 0}, Przypadek{"sag_Params", 3},
                             Przypadek{"e_JobRate", -1}}) {
    // Showing the dialog again refills the boxes, so the bad value of the previous case does not
    // linger.
    prop.FormShow();
    // This factor and the kind are valid edits next to the bad one. They must not reach the record
    // either, so everything has to be checked before anything is stored.
    prop.e_CorS = "2";
    prop.cb_CalcKind = "inny";
    if (c.pole == "e_CorM") prop.e_CorM = "abc";
    if (c.pole == "e_JobRate") prop.e_JobRate = "99999999999";
    if (c.pole == "sag_Params") prop.sag_Params[static_cast<std::size_t>(c.wiersz)] = c.wiersz == 0 ? "300" : "x";
    // The fake keeps the messages of earlier cases, so the count is compared with the one taken
    // before the click.
    const std::size_t pytania = t.fakes.messages.asked.size();
    EXPECT_FALSE(prop.b_OKClick()) << c.pole;
    EXPECT_EQ(prop.blad_pole, c.pole);
    EXPECT_EQ(prop.blad_wiersz, c.wiersz);
    EXPECT_EQ(t.fakes.messages.asked.size(), pytania + 1);
    EXPECT_EQ(k.CorS, 1.0);
    EXPECT_TRUE(k.kind.empty());
    EXPECT_EQ(k.parametry.n_vat, 0);
  }
}

TEST_F(EstimateParams, TheStoredModeDecidesWhetherPrzeliczRecomputes) {
  // Mode 2 from the settings holds before the dialog was ever shown.
  otworz({z_robocizna(1000)});
  // A direct call gives the total for quantity 1. The action used below goes by the mode instead:
  // in mode 2 the new quantity leaves the total alone, and in mode 0 it becomes five times as
  // large.
  okno.przelicz();
  const std::int32_t przed = k.lista_kosztorysow[0].wartosc.netto;
  k.lista_kosztorysow[0].elementy[0].pozycje[0].ilosc = 5;
  k.CalculationMode = 2;
  okno.a_CalcRecalcExecute();
  EXPECT_EQ(k.lista_kosztorysow[0].wartosc.netto, przed);
  k.CalculationMode = 0;
  okno.a_CalcRecalcExecute();
  EXPECT_EQ(k.lista_kosztorysow[0].wartosc.netto, 5 * przed);
}

TEST_F(EstimateParams, TheSingleRateRewritesAndMarksEveryEstimate) {
  otworz({z_robocizna(1000), z_robocizna(2000)});
  prop.FormShow();
  prop.cb_SingleJobRate = true;
  // Digits past the hundredths are cut off and not rounded: 30,129 becomes 3012, where rounding
  // would give 3013. The old prices of 1000 and 2000 are both replaced.
  prop.e_JobRate = "30,129";
  ASSERT_TRUE(prop.b_OKClick());
  for (const kosztorys& e : k.lista_kosztorysow) {
    EXPECT_EQ(e.elementy[0].pozycje[0].materialy[0].cena, 3012u);
    EXPECT_EQ(e.elementy[0].pozycje[0].materialy[0].cena_kat, 3012u);
    EXPECT_TRUE(e.zmieniony);
  }
  // An estimate without a name is numbered by its place, index 1 giving 2, and the star shows that
  // it was changed.
  EXPECT_EQ(okno.tab_koss_Tabs[1], "Kosztorys2 *");
}

TEST_F(EstimateParams, TheKindListComesFromTheOptions) {
  // The entry ends with a separator, which must not produce a third, empty choice.
  p.okno_opcji->zmienne.listy_autouzupelniania[8] = "wstępny\xC2\xA4ofertowy\xC2\xA4";
  prop.cb_CalcKindEnter();
  EXPECT_EQ(prop.cb_CalcKind_Items, (std::vector<std::string>{"wstępny", "ofertowy"}));
}

TEST_F(EstimateParams, SearchingEstimatesGoesToTheirTab) {
  // The investor and the town are joined with a space. The second estimate has no town, so its
  // text ends in a bare space, and it is marked as changed to show that the star of its tab is
  // left out.
  kosztorys a = z_robocizna(1, "Gmina Kłodzko"), b = z_robocizna(1, "Powiat");
  a.dane_proj.miejscowosc = "Kłodzko";
  b.zmieniony = true;
  otworz({a, b});
  TtSearch& s = *p.tSearch;
  // The search window reaches the estimates through this pointer, so it is set before FormShow
  // collects the entries.
  s.kosztorysy = &okno;
  s.FormShow();
  ASSERT_EQ(s.wpisy.size(), 2u);
  EXPECT_EQ(s.wpisy[1].wezel, -2);
  EXPECT_EQ(s.wpisy[1].wartosc, "Powiat ");  // without " *"
  EXPECT_EQ(s.l_Results.size(), 2u);  // no text: every estimate
  EXPECT_EQ(s.l_ResultsDrawItem(0, true, true).tekst, "[K] Gmina Kłodzko Kłodzko");
  // The stored texts have a capital K, so the small letter finds nothing, unlike the library
  // filter, which ignores case.
  s.e_Search = "kłodzko";
  s.e_SearchChange();
  EXPECT_TRUE(s.l_Results.empty());  // letter case counts
  s.e_Search = "Pow";
  s.e_SearchChange();
  ASSERT_EQ(s.l_Results.size(), 1u);
  EXPECT_EQ(s.sb, "Powiat");
  s.b_GoToClick();
  // The current estimate and the selected tab are separate values and have to move together.
  EXPECT_EQ(p.koszty.biezacy_kosztorys, 1);
  EXPECT_EQ(okno.tab_koss_TabIndex, 1);
  s.kosztorysy = nullptr;
}

// Adds a library with two real positions in different units, 22 and 21, and an alias entry. The
// file is written and its path set before FormShow, which loads it.
struct AliasPicker : EstimateParams {
  std::string biblioteka = t.home.str() + "/knrw.ini";
  TtKosztorysAlias& alias = *p.tKosztorysAlias;
  void SetUp() override {
    ASSERT_TRUE(platform::write_file_atomic(
        biblioteka, utf8_to_cp1250("[R1]\nopis=Rura PVC\nkat_jedn=22\nkat_nazwa=KNR\nkat_nr=2-18\nkat_tab=1\n"
                                   "[R2]\nopis=Rura stalowa\nkat_jedn=21\n[A]\nalias=R1\n")));
    k.library = biblioteka;
    okno.FormShow();
  }
};

TEST_F(AliasPicker, ListsByUnitAndTextWithoutLetterCase) {
  struct Przypadek {
    bool wybrana;
    std::string szukaj;
    std::size_t ile;
  };
  // Three sections exist but an empty search lists two, as the alias is left out. "knr 2-18" is
  // found in the catalogue reference of R1, not in its description.
  for (const Przypadek& c : {Przypadek{false, "", 2}, Przypadek{true, "", 1}, Przypadek{false, "STAL", 1},
                             Przypadek{false, "knr 2-18", 1}, Przypadek{false, "beton", 0}}) {
    if (c.wybrana) {
      otworz({z_robocizna(1)});
      // Node 0 is the element and node 1 its position. The position's unit is 22, which narrows
      // the list to R1.
      okno.zaznacz_wezel(1);
    } else {
      okno.koszt_nowy();
    }
    alias.e_search = c.szukaj;
    alias.FormShow();
    EXPECT_EQ(alias.lb_knrs_Items.size(), c.ile) << c.szukaj << c.wybrana;
  }
}

TEST_F(AliasPicker, TheChosenPositionBecomesTheAliasOfTheMissingKeyAndTheBuildFollowsIt) {
  p.lista_ostrzezen = {error_spec{}};
  p.lista_ostrzezen[0].message = "BRAK";
  p.lista_ostrzezen[0].kind = u'k';
  TtWarnings& w = *p.tWarnings;
  // The number before "=" points into the list of warnings, and the missing key follows the bar.
  w.lb_err_Items = {"0=brak pozycji | BRAK"};
  w.lb_err_ItemIndex = 0;
  // This text matches R2 alone, so the double click further down has just one position it can
  // choose.
  alias.e_search = "stal";
  t.fakes.messages.default_answer = platform::Answer::Ok;
  // The window shows the dialog; here the choice is made as it opens.
  alias.FormShow();
  alias.brakujacy_klucz = "BRAK";
  alias.lb_knrsDblClick();
  EXPECT_TRUE(alias.zapisany);
  EXPECT_EQ(load_ini(biblioteka).read("BRAK", "alias"), "R2");
  // The build reads the alias back.
  const IniDocument dok = load_ini(biblioteka);
  // The context keeps a pointer to the document, so dok has to live as long as the context is
  // used.
  KontekstBiblioteki kb;
  kb.biblioteka = &dok;
  kb.koszty = &k;
  kosztorys e;
  // A position is inserted into an existing element, so element 0 must be there first.
  e.elementy.resize(1);
  koszt_pozycja nowa;
  nowa.klucz = "BRAK";
  // The inserted position carries nothing but its key. BRAK leads through the new alias to R2,
  // whose description it receives.
  koszt_wstaw_pozycje(e, 0, 0, nowa, &kb);
  EXPECT_EQ(e.elementy[0].pozycje[0].opis, "Rura stalowa");
  // No key: nothing is written.
  alias.brakujacy_klucz.clear();
  // The flag was true from the first choice, so this also shows that it is set anew on a later
  // one.
  alias.lb_knrsDblClick();
  EXPECT_FALSE(alias.zapisany);
}

TEST_F(AliasPicker, TheWarningsWindowDropsTheAnsweredLine) {
  p.lista_ostrzezen = {error_spec{}};
  p.lista_ostrzezen[0].message = "BRAK";
  TtWarnings& w = *p.tWarnings;
  w.lb_err_Items = {"0=brak pozycji | BRAK"};
  w.lb_err_ItemIndex = 0;
  ASSERT_NE(w.kosztorys, nullptr);
  // Without a choice (the dialog shows nothing headless) the line stays.
  w.mi_UseExistingItemClick();
  EXPECT_EQ(w.lb_err_Items.size(), 1u);
}

TEST(IgnoredList, ReadInEitherEncodingAndSavedEmpty) {
  // The byte order mark selects UTF-8 and is not part of the first entry. Both line endings are
  // accepted, and the blank line adds no entry.
  EXPECT_EQ(czytaj_ignorowane("\xEF\xBB\xBFZ\xC5\x81Y\r\n\r\nB\n"), (std::vector<std::string>{"ZŁY", "B"}));
  // Without the mark the bytes are read as CP1250, where A3 is Ł.
  EXPECT_EQ(czytaj_ignorowane("Z\xA3Y\r\n"), std::vector<std::string>{"ZŁY"});
  test::TestProgram t;
  TtKosztorysOptions& o = *t.p().tKosztorysOptions;
  const std::string plik = t.p().katalog_konfiguracji + "ignored.txt";
  o.dodaj_ignorowana("K1");
  // A repeated key is not added twice, and the file already holds the entry before the window is
  // destroyed.
  o.dodaj_ignorowana("K1");
  std::string bajty;
  ASSERT_TRUE(platform::read_file(plik, bajty));
  EXPECT_EQ(bajty, "K1\r\n");
  o.m_IgnoredList.clear();
  // An empty list is saved as well, leaving an empty file; otherwise the removed entry would
  // return at the next start.
  o.FormDestroy();
  ASSERT_TRUE(platform::read_file(plik, bajty));
  EXPECT_TRUE(bajty.empty());
  // Read at the next start.
  o.m_IgnoredList = {"X"};
  o.FormDestroy();
  // A second program over the same home directory stands for the next start.
  test::TestProgram drugi(t.home);
  EXPECT_EQ(drugi.p().tKosztorysOptions->m_IgnoredList, std::vector<std::string>{"X"});
}

TEST_F(EstimateParams, OptionsOkReloadsTheLibraryAndRenumbers) {
  const std::string biblioteka = t.home.str() + "/inna.ini";
  ASSERT_TRUE(platform::write_file_atomic(biblioteka, "[P]\nopis=Nowa\n"));
  TtKosztorysOptions& o = *p.tKosztorysOptions;
  o.FormShow();
  // The answers are used in order: the first file exists, the second does not, so the second
  // choice must leave the box and its hint as they were.
  t.fakes.file_dialogs.open_answers = {biblioteka, t.home.str() + "/nie_ma.ini"};
  o.sb_ChooseTemplateFileClick(TtKosztorysOptions::Plik::biblioteka);
  EXPECT_EQ(o.e_CalcLibrary, "inna.ini");
  o.sb_ChooseTemplateFileClick(TtKosztorysOptions::Plik::biblioteka);  // a missing file is ignored
  EXPECT_EQ(o.e_CalcLibrary_Hint, biblioteka);
  o.sb_EditTemplateFileClick(TtKosztorysOptions::Plik::biblioteka);
  EXPECT_EQ(t.fakes.shell.opened, std::vector<std::string>{biblioteka});
  // OK stores the path and reloads at once, so the position list and the visible rows both show
  // the one entry of the new file.
  o.b_OKClick();
  EXPECT_EQ(k.library, biblioteka);
  ASSERT_EQ(p.koszty.pozycje_biblioteki.size(), 1u);
  EXPECT_EQ(okno.lb_knrs_Items.size(), 1u);
}

}  // namespace
}  // namespace zen::quantities_estimate_params_test
