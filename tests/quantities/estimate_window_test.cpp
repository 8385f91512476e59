// The estimate window: tabs, tree numbering, labels, closing and the save offers.
#include "quantities/ttkosztorys.h"

#include "configuration/ttopcje.h"
#include "documents/ttwarnings.h"
#include "mainwindow/project_io.h"
#include "mainwindow/ttdane.h"
#include "model/warnings.h"
#include "mainwindow/tform1.h"
#include "platform/atomic_file.h"
#include "program/program.h"
#include "support/examples.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zen::quantities_estimate_window_test {
namespace {

// Builds a position with one labour item of norm 1, so the labour amount equals the position's
// quantity. The price goes into both price fields; 1000 stands for 10,00, as prices are whole
// hundredths.
koszt_pozycja pozycja(const std::string& opis, double ilosc, std::uint32_t cena_r = 1000) {
  koszt_material m;
  m.rodzaj = u'r';
  m.cena = m.cena_kat = cena_r;
  m.norma = 1;
  koszt_pozycja p;
  p.opis = opis;
  p.ilosc = ilosc;
  p.kat_jedn = 40;  // "m"
  p.materialy = {m};
  return p;
}

// An estimate of two elements with two positions each.
kosztorys kosztorys_testowy(const std::string& inwestor = {}) {
  // An empty investor, the default, leaves the tab caption to fall back to a numbered name. The
  // two elements make six tree nodes: 0 and 3 are the elements, 1, 2, 4 and 5 their positions. The
  // tests below pick nodes by these indices.
  kosztorys e;
  e.dane_proj.inwestor = inwestor;
  for (const char* opis : {"Roboty ziemne", "Rury"}) {
    koszt_element el;
    el.opis = opis;
    el.ilosc = 1;
    el.pozycje = {pozycja(std::string(opis) + " a", 2), pozycja(std::string(opis) + " b", 3)};
    e.elementy.push_back(el);
  }
  return e;
}

struct EstimateWindowForm : ::testing::Test {
  // The test program must stay the first member: the references after it are initialised in order
  // of declaration and point into it.
  test::TestProgram t;
  Program& p = t.p();
  TtKosztorys& okno = *p.tKosztorys;
  kosztorysy& k = p.kosztorysy_projektu;

  // Puts a list straight into the project and then brings the window up to date by its own
  // methods: totals first, then the tabs with `biezacy` as the current one, then the tab change,
  // after which the tests read the tree. A test that wants its own estimate totals must set them
  // after this call, since przelicz works them out.
  void otworz(std::vector<kosztorys> lista, std::uint16_t biezacy = 0) {
    k.lista_kosztorysow = std::move(lista);
    okno.przelicz();
    okno.tabs_odswiez(biezacy);
    okno.tab_koss_Change();
  }
  // Copies the node texts in tree order, so that a whole tree can be compared at once. The local
  // `t` hides the fixture's test program here.
  std::vector<std::string> teksty() const {
    std::vector<std::string> t;
    for (const auto& w : okno.tv_koszt) t.push_back(w.tekst);
    return t;
  }
};

TEST_F(EstimateWindowForm, TabCaptionsMarkChangesAndSignOnce) {
  struct Przypadek {
    std::string inwestor;
    bool zmieniony;
    int znak;
    std::string podpis;
  };
  // The caption is the investor, or "Kosztorys" with the tab's number when there is none. A
  // modified estimate gets " *" and a negative sign gets "[-] " in front, but a name that already
  // ends in "*" or begins with "[-] " is not marked twice.
  const Przypadek przypadki[] = {
      {"Gmina", false, 1, "Gmina"},
      {"", false, 1, "Kosztorys1"},
      {"Gmina", true, 1, "Gmina *"},
      {"Gmina*", true, 1, "Gmina*"},
      {"Gmina", true, -1, "[-] Gmina *"},
      {"[-] Gmina", false, -1, "[-] Gmina"},
  };
  for (const Przypadek& c : przypadki) {
    kosztorys e = kosztorys_testowy(c.inwestor);
    e.zmieniony = c.zmieniony;
    e.znak = static_cast<std::int8_t>(c.znak);
    k.lista_kosztorysow = {e};
    okno.tabs_odswiez(0);
    EXPECT_EQ(okno.tab_koss_Tabs, std::vector<std::string>{c.podpis}) << c.inwestor;
  }
  // The sign set back drops the mark at the next rebuild.
  k.lista_kosztorysow[0].znak = 1;
  // The last case carried the mark inside the investor's name itself, so the name is reset along
  // with the sign.
  k.lista_kosztorysow[0].dane_proj.inwestor = "Gmina";
  okno.tabs_odswiez(0);
  EXPECT_EQ(okno.tab_koss_Tabs, std::vector<std::string>{"Gmina"});
  // No estimate: one blank tab and empty labels.
  okno.koszt_nowy();
  EXPECT_EQ(okno.tab_koss_Tabs, std::vector<std::string>{"   "});
  EXPECT_TRUE(okno.l_Descr.empty() && okno.l_Sum.empty());
  EXPECT_EQ(okno.Caption, "___" + p.tytul_programu + "___");
}

TEST_F(EstimateWindowForm, PositionsAreNumberedByTheOptionAfterATabChangeAndARenumbering) {
  for (const bool ciagla : {false, true}) {
    k.ContinuousPosNumbering = ciagla;
    otworz({kosztorys_testowy(), kosztorys_testowy()});
    okno.idz_do_kosztorysu(1);
    // With the option on, the count runs on through the elements, so "Rury a" is 3; with it off,
    // each element starts again at 1. In both cases the second estimate starts at 1 and does not
    // continue the first one's count. Elements have their own numbers and a closing full stop.
    const std::vector<std::string> oczekiwane =
        ciagla ? std::vector<std::string>{"1. Roboty ziemne.", "1. Roboty ziemne a", "2. Roboty ziemne b", "2. Rury.",
                                          "3. Rury a", "4. Rury b"}
               : std::vector<std::string>{"1. Roboty ziemne.", "1. Roboty ziemne a", "2. Roboty ziemne b", "2. Rury.",
                                          "1. Rury a", "2. Rury b"};
    EXPECT_EQ(teksty(), oczekiwane);
    // Rebuilding the tree must give the same texts as the tab change did, without leaving the
    // second estimate.
    okno.odswiez_drzewo();
    EXPECT_EQ(teksty(), oczekiwane);
    EXPECT_EQ(p.koszty.biezacy_kosztorys, 1);
    EXPECT_NE(okno.Caption.find("[2/2]"), std::string::npos);
  }
}

TEST_F(EstimateWindowForm, SelectionLabelsFollowTheNode) {
  kosztorys e = kosztorys_testowy();
  // The three quantities stand for the three label colours: node 1 keeps 2 and is black, node 2
  // has 0 and is red, node 4 has -1 and is blue.
  e.elementy[0].pozycje[0].wartosc.wart_netto = 12345;
  e.elementy[0].pozycje[1].ilosc = 0;
  e.elementy[1].pozycje[0].ilosc = -1;
  otworz({e});
  okno.zaznacz_wezel(1);
  // rfind with start 0 that returns 0 means "begins with". The amount after the prefix is left
  // open.
  EXPECT_EQ(okno.l_Descr.rfind("[m] Obmiar: 2,00 m, Wartość pozycji netto z narz.: ", 0), 0u) << okno.l_Descr;
  EXPECT_EQ(okno.l_Descr_Kolor, TtKosztorys::KolorObmiaru::czarny);
  okno.zaznacz_wezel(2);
  EXPECT_EQ(okno.l_Descr_Kolor, TtKosztorys::KolorObmiaru::czerwony);
  okno.zaznacz_wezel(4);
  EXPECT_EQ(okno.l_Descr_Kolor, TtKosztorys::KolorObmiaru::niebieski);
  // Comparing addresses shows that the window hands out the position inside the project's list and
  // not a copy, so edits made through the pointer reach the estimate.
  EXPECT_EQ(okno.pozycja_wybrana(), &k.lista_kosztorysow[0].elementy[1].pozycje[0]);
  okno.zaznacz_wezel(3);
  EXPECT_EQ(okno.l_Descr.rfind("Wartość elementu netto z narz.: ", 0), 0u);
  EXPECT_EQ(okno.pozycja_wybrana(), nullptr);  // an element names no position
  EXPECT_EQ(okno.l_Sum.rfind("Wartość netto z narz.: ", 0), 0u);
  EXPECT_NE(okno.l_Sum.find(" zł, brutto: "), std::string::npos);
  // The tree has six nodes, so index 99 names none; the description is then emptied instead of
  // keeping the text of the node before.
  okno.zaznacz_wezel(99);
  EXPECT_TRUE(okno.l_Descr.empty());
}

// Rounding to hundredths comes before the grouping and the sign: 999.999 becomes 1000.00 and so
// gains a blank, and -0.001 becomes zero and loses its minus. The second argument is the decimal
// separator.
TEST(EstimateMoney, ThousandsAreSplitByABlank) {
  EXPECT_EQ(format_kwoty(1234567.891, ','), "1 234 567,89 zł");
  EXPECT_EQ(format_kwoty(-1000, '.'), "-1 000.00 zł");
  EXPECT_EQ(format_kwoty(999.999, ','), "1 000,00 zł");
  EXPECT_EQ(format_kwoty(-0.001, ','), "0,00 zł");
}

TEST_F(EstimateWindowForm, ClosingTabsEndsWithNoEstimate) {
  // The last tab is the current one, so closing it must move the index back to 0, or it would
  // point past the end of the list.
  otworz({kosztorys_testowy("A"), kosztorys_testowy("B")}, 1);
  okno.a_CalcCloseExecute();
  ASSERT_EQ(k.lista_kosztorysow.size(), 1u);
  EXPECT_EQ(okno.tab_koss_Tabs, std::vector<std::string>{"A"});
  EXPECT_EQ(okno.tab_koss_TabIndex, 0);
  EXPECT_NE(okno.Caption.find("[1/1]"), std::string::npos);
  // Closing the last estimate leaves the blank tab and an empty tree, the same state as a window
  // that never had an estimate.
  okno.a_CalcCloseExecute();
  EXPECT_TRUE(k.lista_kosztorysow.empty());
  EXPECT_EQ(okno.tab_koss_Tabs, std::vector<std::string>{"   "});
  EXPECT_TRUE(okno.tv_koszt.empty());
}

TEST_F(EstimateWindowForm, NowyAsksForEveryModifiedEstimateAndCancelKeepsAll) {
  kosztorys a = kosztorys_testowy("A"), b = kosztorys_testowy("B");
  a.zmieniony = b.zmieniony = true;
  // The unmodified "C" stands between the two modified estimates and must cause no question, hence
  // two questions for three estimates.
  otworz({a, kosztorys_testowy("C"), b});
  // The "No" for "A" takes effect only if the whole round is finished: the Cancel at "B" keeps all
  // three. The second round therefore asks about both again, which makes four questions in total.
  t.fakes.messages.answers = {platform::Answer::No, platform::Answer::Cancel};
  EXPECT_FALSE(okno.a_CalcNewExecute());
  EXPECT_EQ(t.fakes.messages.asked.size(), 2u);
  EXPECT_EQ(k.lista_kosztorysow.size(), 3u);
  t.fakes.messages.answers = {platform::Answer::No, platform::Answer::No};
  EXPECT_TRUE(okno.a_CalcNewExecute());
  EXPECT_EQ(t.fakes.messages.asked.size(), 4u);
  EXPECT_TRUE(k.lista_kosztorysow.empty());
}

TEST_F(EstimateWindowForm, ZerujClearsOnlyTheCurrentEstimatesPrices) {
  kosztorys e = kosztorys_testowy();
  e.elementy[0].pozycje[0].wartosc.wart_netto = 500;
  // Both tabs start as equal copies with the second one current, so a difference found afterwards
  // comes from the zeroing alone.
  otworz({e, e}, 1);
  // The zeroing asks for confirmation first; this is the answer to it.
  t.fakes.messages.answers = {platform::Answer::Yes};
  okno.a_CalcZeroExecute();
  const auto& z = k.lista_kosztorysow[1];
  EXPECT_TRUE(z.zmieniony);
  EXPECT_EQ(z.elementy[0].pozycje[0].wartosc.wart_netto, 0);
  EXPECT_EQ(z.elementy[1].pozycje[1].materialy[0].cena, 0u);
  EXPECT_EQ(z.wartosc.netto, 0);
  const auto& inny = k.lista_kosztorysow[0];
  EXPECT_FALSE(inny.zmieniony);
  // The 500 was put in by hand and has outlived both the recalculation in otworz and the zeroing
  // of the other tab.
  EXPECT_EQ(inny.elementy[0].pozycje[0].wartosc.wart_netto, 500);
  EXPECT_NE(inny.wartosc.netto, 0);
  EXPECT_EQ(okno.tab_koss_Tabs[1], "Kosztorys2 *");
}

TEST_F(EstimateWindowForm, ClosingTheWindowSavesAModifiedEstimateUnderAProposedName) {
  kosztorys e = kosztorys_testowy("Jan Kowalski");
  e.dane_proj.miejscowosc = "Łódź";
  e.zmieniony = true;
  otworz({e});
  p.katalog_kosztorysow = t.home.str() + "/";
  // The dialog returns another name than the proposed one, so the checks below can tell the
  // proposal from the file really written.
  const std::string plik = t.home.str() + "/wybrany.kst";
  t.fakes.messages.answers = {platform::Answer::Yes};
  t.fakes.file_dialogs.save_answers = {plik};
  okno.FormClose();
  ASSERT_EQ(t.fakes.file_dialogs.requests.size(), 1u);
  // The proposal is the locality, a hyphen and the investor, with Polish letters turned into plain
  // ones and the blank into an underscore.
  EXPECT_EQ(t.fakes.file_dialogs.requests[0].file_name, "Lodz-Jan_Kowalski");
  EXPECT_TRUE(std::filesystem::exists(plik));
  EXPECT_EQ(k.lista_kosztorysow[0].plik, plik);
  EXPECT_FALSE(k.lista_kosztorysow[0].zmieniony);
  // The estimate keeps the full path, while the caption shows the file name alone.
  EXPECT_EQ(okno.Caption, "___" + p.tytul_programu + "___ - wybrany.kst");
  EXPECT_NE(t.fakes.messages.asked[0].text.find("Istnieją niezapisane kosztorysy.\r"), std::string::npos);
}

TEST_F(EstimateWindowForm, ANewOrOpenedProjectOffersTheModifiedEstimatesFirst) {
  // Counts only the questions about unsaved estimates, so other messages of the same operation do
  // not disturb the result. The count covers the whole test and is never reset.
  const auto zapytano = [&] {
    std::size_t ile = 0;
    for (const auto& m : t.fakes.messages.asked) ile += m.text.find("niezapisane kosztorysy") != std::string::npos;
    return ile;
  };
  kosztorys e = kosztorys_testowy();
  e.zmieniony = true;
  otworz({e});
  // "No" gives the estimates up: they are not saved, and the new project starts with an empty
  // list.
  t.fakes.messages.answers = {platform::Answer::No};
  nowy_projekt(p);
  EXPECT_EQ(zapytano(), 1u);
  EXPECT_TRUE(k.lista_kosztorysow.empty());
  // Opening a project offers them as well.
  otworz({e});
  t.fakes.messages.answers = {platform::Answer::No};
  ASSERT_TRUE(p.Form1->otworz(test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
  EXPECT_EQ(zapytano(), 2u);
  EXPECT_TRUE(k.lista_kosztorysow.empty());
}

TEST_F(EstimateWindowForm, AnOfferDeclinedIsNotMadeAgainUntilAnEstimateChanges) {
  const auto zapytano = [&] {
    std::size_t ile = 0;
    for (const auto& m : t.fakes.messages.asked) ile += m.text.find("niezapisane kosztorysy") != std::string::npos;
    return ile;
  };
  kosztorys e = kosztorys_testowy();
  e.zmieniony = true;
  otworz({e});
  // One answer for each of the three questions expected; the closings in between must use up none
  // of them.
  t.fakes.messages.answers = {platform::Answer::No, platform::Answer::No, platform::Answer::No};
  okno.FormClose();
  EXPECT_EQ(zapytano(), 1u);
  // Shown and left again, then a new project: no second question.
  okno.FormShow();
  okno.FormClose();
  EXPECT_EQ(zapytano(), 1u);
  // An estimate edited after the "Nie" is offered again.
  k.lista_kosztorysow[0].elementy[0].ilosc = 5;
  okno.FormClose();
  EXPECT_EQ(zapytano(), 2u);
  // The refusal just given also covers the new project: no further question, yet the list is
  // emptied.
  nowy_projekt(p);
  EXPECT_EQ(zapytano(), 2u);
  EXPECT_TRUE(k.lista_kosztorysow.empty());
  // The estimates of the new project are offered as ever.
  otworz({e});
  okno.FormClose();
  EXPECT_EQ(zapytano(), 3u);
}

TEST_F(EstimateWindowForm, PrintingUsesTheTemplateOfTheKind) {
  // Stands in for the window's surroundings and only records which templates were asked for, in
  // order.
  struct Otoczenie final : OtoczenieKosztorysu {
    std::vector<std::string> wzorce;
    void pokaz_dane_projektu() override {}
    void generuj_wzorzec(const std::string& wzorzec) override { wzorce.push_back(wzorzec); }
    void pokaz_szablony() override {}
  } otoczenie;
  okno.otoczenie = &otoczenie;
  // The recorded list at the end holds just two entries, which shows that this call added none.
  okno.generuj_wydruk(true);  // no estimate: nothing
  otworz({kosztorys_testowy("A"), kosztorys_testowy("B")}, 0);
  // With this option the project total is taken from the current estimate alone, so the 777 given
  // to the first one must appear unchanged in k.wartosc.
  k.print_OnlyActiveTab = true;
  k.lista_kosztorysow[0].wartosc.netto = 777;
  okno.generuj_wydruk(false);
  okno.a_CalcPrintAllExecute();
  EXPECT_EQ(k.wartosc.netto, 777);
  EXPECT_EQ(otoczenie.wzorce, (std::vector<std::string>{p.katalog_konfiguracji + "templates/kosztorys.wzr",
                                                       p.katalog_konfiguracji + "templates/kosztorys_slepy.wzr"}));
  okno.otoczenie = nullptr;
}

TEST_F(EstimateWindowForm, DaneMakesAnEstimateFirstAndTheInvestorNamesItsTab) {
  // With an empty list this click has to create the estimate itself, as the dialog needs one to
  // describe.
  okno.tb_CalculationDataClick();
  ASSERT_EQ(k.lista_kosztorysow.size(), 1u);
  // While the window shows, the description dialog edits the estimate's own description.
  okno.Visible = true;
  p.tdane->cel().inwestor = "Gmina";
  p.tdane->FormClose();
  EXPECT_EQ(okno.tab_koss_Tabs, std::vector<std::string>{"Gmina"});
  // The investor went into the estimate only; the project's own description stays empty.
  EXPECT_TRUE(p.biezacy_projekt.dane.inwestor.empty());
}

TEST_F(EstimateWindowForm, AWarningSelectsTheTreeNodeByItsAbsoluteIndex) {
  otworz({kosztorys_testowy()});
  okno.Visible = true;
  error_spec w;
  w.kind = u'k';
  // The warning carries a tree index that counts elements and positions together, so 4 is the
  // first position of the second element.
  w.profile = 4;
  p.lista_ostrzezen = {w};
  p.tWarnings->lb_err_Items = {"0=brak pozycji | X"};
  p.tWarnings->lb_err_ItemIndex = 0;
  p.tWarnings->lb_errClick();
  EXPECT_EQ(okno.tv_koszt_Selected, 4);
  EXPECT_EQ(okno.pozycja_wybrana(), &k.lista_kosztorysow[0].elementy[1].pozycje[0]);
}

}  // namespace
}  // namespace zen::quantities_estimate_window_test
