#include "quantities/ttkosztoryspoz.h"

#include "configuration/options_context.h"
#include "model/ini_text.h"
#include "quantities/biblioteka_pozycji.h"
#include "program/program.h"
#include "quantities/ttadd.h"
#include "quantities/ttkosztorys.h"
#include "support/estimate_builder.h"
#include "support/files.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zen::quantities_ttkosztoryspoz_test {
namespace {

using platform::Answer;
using O = EdytorPozycji::Otwarcie;

struct PositionDialog : ::testing::Test {
  test::TestProgram t;
  TtKosztorysPoz& okno = *t.p().tKosztorysPoz;
  std::string lib;

  void SetUp() override {
    lib = t.home.file("knrw.ini");
    test::zapisz_plik(lib, "[format]\nutf=1\n[A]\nopis=Wykop\nkat_jedn=40\n1=r\xC2\xA4" "2.5\xC2\xA4" "1\n[A1]\nopis=x\n[A2]\nopis=y\n");
    t.p().kosztorysy_projektu.library = lib;
    t.p().kosztorysy_projektu.lista_kosztorysow = {test::przykladowy_kosztorys("k", 1, 2, 2)};
    t.p().kosztorysy_projektu.lista_kosztorysow[0].elementy[0].parametry.n_vat = 23;
    t.p().kosztorysy_projektu.lista_kosztorysow[0].parametry.n_vat = 23;
    t.p().kosztorysy_projektu.parametry.n_vat = 23;
    t.p().kosztorysy_projektu.CalculationMode = 0;
    LoadKnrFile(t.p().koszty, lib);
  }
  koszt_pozycja& robocza() { return t.p().koszty.pozycja_robocza; }
  koszt_pozycja& zapisana() { return t.p().kosztorysy_projektu.lista_kosztorysow[0].elementy[0].pozycje[0]; }
  // Shows the dialog with `user` acting while it is open; gives the OK result.
  bool pokaz(O co, const std::function<void()>& user, const koszt_pozycja* biblioteka = nullptr) {
    t.fakes.window_host.during_modal = [&](platform::Form&) {
      user();
      return okno.ModalResult == platform::mrNone ? platform::mrCancel : okno.ModalResult;
    };
    return okno.edytuj(co, 0, 0, biblioteka);
  }
};

TEST_F(PositionDialog, TheKeyPassedForANewLibraryPosition) {
  for (const auto& [podany, pokazany] : {std::pair{"!K-1", "K-1"}, std::pair{"!", "?"}, std::pair{"K-1", "?"}}) {
    robocza().klucz = podany;
    robocza().par1 = "stary parametr";
    robocza().knr_nr = "KNR 2-01 0101-01";
    okno.FormShow(O::nowa_biblioteka, -1, -1, nullptr);
    EXPECT_EQ(okno.sag_Position[1], pokazany);
    EXPECT_EQ(robocza().kat_jedn, 20);
    EXPECT_TRUE(robocza().par1.empty());
    EXPECT_TRUE(robocza().knr_nr.empty());
    EXPECT_TRUE(okno.nowy_klucz());
    // The key row edited and left as it was: the position is still new.
    okno.sag_DetailsAfterEdit(1);
    EXPECT_TRUE(okno.nowy_klucz());
  }
}

TEST_F(PositionDialog, ADuplicateTakesTheFirstFreeKeyAndSavesUnasked) {
  // A colour other than white stays when the colour panel is not touched.
  test::zapisz_plik(lib, "[format]\nutf=1\n[A]\nopis=Wykop\nkat_jedn=40\nkolor=clYellow\n1=r\xC2\xA4" "2.5\xC2\xA4" "1\n"
                        "[A1]\nopis=x\n[A2]\nopis=y\n");
  LoadKnrFile(t.p().koszty, lib);
  const koszt_pozycja& a = t.p().koszty.pozycje_biblioteki[0];
  ASSERT_EQ(a.klucz, "A");
  EXPECT_TRUE(pokaz(O::duplikat, [&] { okno.b_OKClick(); }, &a));
  EXPECT_EQ(robocza().klucz, "A3");
  EXPECT_TRUE(t.fakes.messages.asked.empty());
  const IniDocument plik = load_ini(lib);
  EXPECT_EQ(plik.read("A3", "opis", ""), "Wykop");
  EXPECT_EQ(plik.read("A3", "1", ""), "r\xC2\xA4" "2,50000\xC2\xA4" "1");
  EXPECT_EQ(plik.read("A3", "kolor", ""), "clYellow");
}

TEST_F(PositionDialog, CancelAtTheOverwriteQuestionKeepsTheDialogOpen) {
  robocza().klucz = "!A";
  okno.FormShow(O::nowa_biblioteka, -1, -1, nullptr);
  okno.sag_Position[2] = "Nowy opis";
  okno.sag_DetailsAfterEdit(2);
  t.fakes.messages.answers = {Answer::Cancel};
  okno.ModalResult = platform::mrNone;
  okno.b_OKClick();
  EXPECT_EQ(okno.ModalResult, platform::mrNone);
  EXPECT_EQ(load_ini(lib).read("A", "opis", ""), "Wykop");
  t.fakes.messages.answers = {Answer::No};
  okno.b_OKClick();
  EXPECT_EQ(okno.ModalResult, platform::mrOk);
  EXPECT_EQ(load_ini(lib).read("A", "opis", ""), "Wykop");
}

TEST_F(PositionDialog, FixedValuesInTheNetAndGrossRows) {
  // Row 9 = 123 with VAT 23 fixes the net value at 100.
  EXPECT_TRUE(pokaz(O::pozycja, [&] {
    okno.sag_Position[9] = "123";
    okno.sag_DetailsAfterEdit(9);
    EXPECT_EQ(robocza().wartosc.wart_netto, 10000);
    EXPECT_EQ(robocza().wartosc.netto, 10000);
    EXPECT_EQ(robocza().wartosc.vat, 2300);
    EXPECT_EQ(robocza().wartosc.brutto, 12300);
    // The net value as shown, entered again, changes nothing.
    const koszt_wartosc przed = robocza().wartosc;
    okno.sag_DetailsAfterEdit(6);
    EXPECT_EQ(robocza().wartosc, przed);
    okno.b_OKClick();
  }));
  EXPECT_EQ(zapisana().wartosc.wart_netto, 10000);

  // Row 6 = 0 drops it in the dialog; Cancel keeps the stored fixed value.
  EXPECT_FALSE(pokaz(O::pozycja, [&] {
    okno.sag_Position[6] = "0";
    okno.sag_DetailsAfterEdit(6);
    EXPECT_EQ(robocza().wartosc.wart_netto, 0);
    EXPECT_EQ(zapisana().wartosc.wart_netto, 10000);
    okno.b_CancelClick();
  }));
  EXPECT_EQ(zapisana().wartosc.wart_netto, 10000);

  // Rows 6 and 9 are read-only for an element and a library position.
  okno.FormShow(O::element, 0, -1, nullptr);
  EXPECT_FALSE(okno.sag_PositionCanEdit(6));
  EXPECT_FALSE(okno.sag_PositionCanEdit(9));
  EXPECT_FALSE(okno.ts_RMS_Visible);
  EXPECT_FALSE(okno.e_Knr_Visible);
  EXPECT_EQ(okno.sag_Position[3], "1,000000");  // the element's quantity, six decimals
  okno.FormShow(O::biblioteka, -1, -1, &t.p().koszty.pozycje_biblioteki[0]);
  EXPECT_FALSE(okno.sag_PositionCanEdit(6));
  EXPECT_FALSE(okno.sag_PositionCanEdit(9));
  EXPECT_TRUE(okno.sag_PositionCanEdit(1));
}

TEST_F(PositionDialog, KeyFiltersOfTheGridAndTheBoxes) {
  struct Przypadek {
    const char* pole;
    int wiersz;
    char32_t klawisz;
    std::string tekst;
    char32_t wynik;  // 0: dropped
  };
  const Przypadek przypadki[] = {
      {"sag_Position", 3, U'a', "1", 0},      {"sag_Position", 3, U'.', "1", U','},
      {"sag_Position", 6, U',', "1,5", 0},    {"sag_Position", 9, U'-', "", U'-'},
      {"sag_Position", 2, U'a', "Wykop", U'a'}, {"sag_Position", 5, U'.', "ST.1", U'.'},
      {"e_KnrTab", -1, U'7', "", U'7'},        {"e_KnrTab", -1, U',', "1", 0},
      {"e_rp", -1, U'.', "2", U','},           {"e_rp", -1, U'x', "2", 0},
      {"e_ilosc", -1, U'.', "3", U','},        {"e_ilosc", -1, U'%', "3", 0},
  };
  const TtAdd& add = *t.p().tAdd;
  for (const Przypadek& p : przypadki) {
    const std::string pole = p.pole;
    const KeyFilterResult r = pole == "sag_Position" ? okno.sag_PositionKeyPress(p.wiersz, p.klawisz, p.tekst)
                              : pole == "e_KnrTab"   ? TtKosztorysPoz::e_KnrTabKeyPress(p.klawisz)
                              : pole == "e_rp"       ? okno.e_rpKeyPress(p.klawisz, p.tekst)
                                                     : add.e_iloscKeyPress(p.klawisz, p.tekst);
    EXPECT_EQ(r.key, p.wynik) << pole << " row " << p.wiersz << " key " << static_cast<int>(p.klawisz);
  }
}

TEST_F(PositionDialog, AnEditRoundsNormsAndARefusedCellChangesNothing) {
  okno.FormShow(O::pozycja, 0, 0, nullptr);
  robocza().materialy[0].norma = 0.123456;
  okno.sag_Position[2] = "Nowy";
  okno.sag_DetailsAfterEdit(2);
  EXPECT_DOUBLE_EQ(robocza().materialy[0].norma, 0.12346);
  EXPECT_EQ(robocza().opis, "Nowy");

  okno.sag_Position[2] = "Inny";
  okno.sag_Position[3] = "abc";
  okno.sag_DetailsAfterEdit(3);
  EXPECT_EQ(robocza().opis, "Nowy");
  EXPECT_EQ(t.fakes.messages.asked.size(), 1u);

  okno.sag_Position[3] = "";
  okno.sag_DetailsAfterEdit(3);
  EXPECT_EQ(robocza().ilosc, 0);

  okno.e_KnrTab = "70000";
  okno.e_KnrNameExit();
  EXPECT_NE(robocza().kat_tab, 4464);
  okno.e_rp = "700";
  okno.e_rpChange();
  EXPECT_EQ(robocza().pomR, zapisana().pomR);
}

// A number refused on leaving its box is said once, with the range of the
// field; what a part of it gave while typed is not kept.
TEST_F(PositionDialog, ARefusedCatalogueNumberOrAdditionIsSaidOnceWithItsRange) {
  okno.FormShow(O::pozycja, 0, 0, nullptr);
  const koszt_pozycja przed = robocza();
  struct Przypadek {
    const char* pole;
    const char* tekst;
    const char* komunikat;
  };
  const Przypadek przypadki[] = {
      {"e_KnrTab", "70000", "Wartość \"70000\" jest poza zakresem pola (od 0 do 65535)."},
      {"e_KnrCol", "256", "Wartość \"256\" jest poza zakresem pola (od 0 do 255)."},
      {"e_KnrRow", "-", "\"-\" nie jest poprawną liczbą."},
      {"e_rp", "700", "Wartość \"700\" jest poza zakresem pola (od 0 do 655,35)."},
      {"e_mp", "-1", "Wartość \"-1\" jest poza zakresem pola (od 0 do 655,35)."},
      {"e_sp", ",", "\",\" nie jest poprawną liczbą."},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.pole);
    t.fakes.messages.asked.clear();
    const std::string pole = p.pole;
    if (pole.starts_with("e_Knr")) {
      std::string& tekst = pole == "e_KnrTab" ? okno.e_KnrTab : pole == "e_KnrCol" ? okno.e_KnrCol : okno.e_KnrRow;
      tekst = p.tekst;
      okno.e_KnrNameExit();
    } else {
      std::string& tekst = pole == "e_rp" ? okno.e_rp : pole == "e_mp" ? okno.e_mp : okno.e_sp;
      // Typed key by key: each change is taken, the whole is refused on leaving.
      const std::string pelny = p.tekst;
      for (std::size_t n = 1; n <= pelny.size(); ++n) {
        tekst = pelny.substr(0, n);
        okno.e_rpChange();
      }
      okno.e_rpExit();
    }
    ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
    EXPECT_EQ(t.fakes.messages.asked[0].text, p.komunikat);
    EXPECT_EQ(robocza().kat_tab, przed.kat_tab);
    EXPECT_EQ(robocza().kat_kol, przed.kat_kol);
    EXPECT_EQ(robocza().kat_wer, przed.kat_wer);
    EXPECT_EQ(robocza().pomR, przed.pomR);
    EXPECT_EQ(robocza().pomM, przed.pomM);
    EXPECT_EQ(robocza().pomS, przed.pomS);
    EXPECT_EQ(okno.e_KnrTab, std::to_string(przed.kat_tab));
  }
}

TEST_F(PositionDialog, ReplacingAnItemRecalculatesItsNormByTheUnits) {
  struct Przypadek {
    int stara, nowa;
    std::optional<Answer> pytanie;  // the question asked and its answer
    bool informacja;
    double norma;
  };
  const Przypadek przypadki[] = {
      {40, 46, Answer::Yes, false, 200},  // m -> cm
      {40, 46, Answer::No, false, 2},
      {40, 50, std::nullopt, true, 2},    // m -> m2: another dimension
      {90, 20, Answer::Yes, false, 2},    // kpl -> szt.
      {40, 40, std::nullopt, false, 2},
  };
  for (const Przypadek& p : przypadki) {
    okno.FormShow(O::pozycja, 0, 0, nullptr);
    robocza().materialy[0].main.jedn = static_cast<std::uint8_t>(p.stara);
    robocza().materialy[0].norma = 2;
    robocza().materialy[0].norma_txt = "";
    t.fakes.messages.asked.clear();
    if (p.pytanie) t.fakes.messages.answers = {*p.pytanie};
    koszt_material nowy;
    nowy.main.jedn = static_cast<std::uint8_t>(p.nowa);
    nowy.main.nazwa = "Nowy";
    okno.sag_Details_Row = 1;
    okno.MatInsert(nowy, true, false);
    EXPECT_EQ(t.fakes.messages.asked.size(), (p.pytanie || p.informacja) ? 1u : 0u) << p.stara << "->" << p.nowa;
    EXPECT_NEAR(robocza().materialy[0].norma, p.norma, 1e-9);
    EXPECT_EQ(robocza().materialy[0].main.nazwa, "Nowy");
  }
  // A change keeps the old item's formula.
  robocza().materialy[0].norma_txt = "@_dl@*2";
  okno.MatInsert(koszt_material{}, true, false);
  EXPECT_EQ(robocza().materialy[0].norma_txt, "@_dl@*2");
}

TEST_F(PositionDialog, AFormulaItemIsSavedWithItsFormula) {
  robocza().klucz = "!F";
  okno.FormShow(O::nowa_biblioteka, -1, -1, nullptr);
  koszt_material m;
  m.rodzaj = u'r';
  m.main.kod = 7;
  m.norma_txt = "@_dl@*2";
  okno.MatInsert(m, true, true);
  robocza().materialy[0].norma_txt = "@_dl@*2";
  okno.b_OKClick();
  EXPECT_EQ(load_ini(lib).read("F", "1", ""), "r\xC2\xA4@_dl@*2\xC2\xA4" "7");
}

TEST_F(PositionDialog, TheTreeEditsAPositionThroughTheDialog) {
  TtKosztorys& kosztorys = *t.p().tKosztorys;
  kosztorys.tabs_odswiez(0);
  kosztorys.utworz_drzewo();
  kosztorys.zaznacz_wezel(1);
  t.fakes.window_host.during_modal = [&](platform::Form&) {
    okno.sag_Position[3] = "10";
    okno.sag_DetailsAfterEdit(3);
    okno.b_OKClick();
    return okno.ModalResult;
  };
  kosztorys.a_ItemEditExecute();
  EXPECT_EQ(zapisana().ilosc, 10);
  EXPECT_TRUE(t.p().kosztorysy_projektu.lista_kosztorysow[0].zmieniony);
}

TEST_F(PositionDialog, AfterOkTheEstimateHoldsAnOrdinaryRecomputation) {
  // With an element quantity of 3 and a position addition, the values shown
  // while the dialog is open follow the edit-time rule and differ from the
  // ordinary ones; after OK the estimate must hold the ordinary ones.
  TtKosztorys& kosztorys = *t.p().tKosztorys;
  // Each recomputation stores a new list: the estimate is read afresh each time.
  const auto e = [&]() -> auto& { return t.p().kosztorysy_projektu.lista_kosztorysow[0]; };
  e().elementy[0].ilosc = 3;
  kosztorys.tabs_odswiez(0);
  kosztorys.utworz_drzewo();
  ASSERT_TRUE(kosztorys.przelicz());
  const auto po_zwyklym = [&] {
    const kosztorysy wynik = t.p().kosztorysy_projektu;
    EXPECT_TRUE(kosztorys.przelicz());
    return std::pair{wynik.lista_kosztorysow[0].elementy[0].wartosc, wynik.lista_kosztorysow[0].wartosc};
  };
  struct Przypadek {
    int wezel;    // the position or its element
    int wiersz;   // the row edited
    const char* wpis;
  };
  for (const Przypadek& c : {Przypadek{1, 3, "10"}, Przypadek{0, 3, "2"}}) {
    kosztorys.zaznacz_wezel(c.wezel);
    std::int64_t w_oknie = 0;
    t.fakes.window_host.during_modal = [&](platform::Form&) {
      okno.sag_Position[static_cast<std::size_t>(c.wiersz)] = c.wpis;
      okno.sag_DetailsAfterEdit(c.wiersz);
      w_oknie = e().elementy[0].wartosc.netto;
      okno.b_OKClick();
      return okno.ModalResult;
    };
    kosztorys.a_ItemEditExecute();
    if (c.wezel == 1) {
      EXPECT_NE(w_oknie, e().elementy[0].wartosc.netto);
    }
    const auto [element, calosc] = po_zwyklym();
    EXPECT_EQ(e().elementy[0].wartosc, element) << "node " << c.wezel;
    EXPECT_EQ(e().wartosc, calosc) << "node " << c.wezel;
  }
  EXPECT_EQ(zapisana().ilosc, 10);
  EXPECT_EQ(e().elementy[0].ilosc, 2);
}

TEST_F(PositionDialog, TheItemsGridInsertsMovesAndDeletesItems) {
  okno.FormShow(O::pozycja, 0, 0, nullptr);
  const auto nazwy = [&] {
    std::vector<std::string> w;
    for (const koszt_material& m : robocza().materialy) w.push_back(m.main.nazwa);
    return w;
  };
  ASSERT_EQ(nazwy(), (std::vector<std::string>{"Nakład 1", "Nakład 2"}));
  koszt_material nowy;
  nowy.rodzaj = u's';
  nowy.main.nazwa = "Koparka";
  nowy.norma = 4;
  // Inserted before the current row, with no norm: drawn red, then blue once it has a formula.
  okno.sag_Details_Row = 2;
  okno.MatInsert(nowy, false, true);
  EXPECT_EQ(nazwy(), (std::vector<std::string>{"Nakład 1", "Koparka", "Nakład 2"}));
  EXPECT_EQ(okno.sag_Details.size(), 4u);
  EXPECT_EQ(okno.sag_Details[2][4], "0,00000");
  EXPECT_EQ(okno.sag_DetailsKolorNormy(1), TtKosztorysPoz::KolorNormy::czarny);
  EXPECT_EQ(okno.sag_DetailsKolorNormy(2), TtKosztorysPoz::KolorNormy::czerwony);
  robocza().materialy[1].norma_txt = "@_dl@*2";
  EXPECT_EQ(okno.sag_DetailsKolorNormy(2), TtKosztorysPoz::KolorNormy::niebieski);
  // A row dragged from the last place to the first takes its item along.
  okno.sag_DetailsRowMoved(3, 1);
  EXPECT_EQ(nazwy(), (std::vector<std::string>{"Nakład 2", "Nakład 1", "Koparka"}));
  EXPECT_EQ(okno.sag_Details[1][2], "Nakład 2");
  // Delete takes the item of the current row without a question.
  okno.sag_Details_Row = 2;
  okno.a_ItemDeleteExecute();
  EXPECT_EQ(nazwy(), (std::vector<std::string>{"Nakład 2", "Koparka"}));
  okno.a_ItemDeleteExecute();
  okno.a_ItemDeleteExecute();
  EXPECT_TRUE(robocza().materialy.empty());
  okno.a_ItemDeleteExecute();  // nothing left: nothing happens
  EXPECT_EQ(okno.sag_Details.size(), 2u);
  EXPECT_TRUE(t.fakes.messages.asked.empty());
}

TEST_F(PositionDialog, TheSharesOfThePositionsOfAnElementMakeTheWhole) {
  // One element of quantity 1: each position's share of the element and of
  // the estimate is the same, and the two positions make 100 %.
  int razem = 0;
  for (int pozycja = 0; pozycja < 2; ++pozycja) {
    t.fakes.window_host.during_modal = [&](platform::Form&) {
      EXPECT_TRUE(okno.p_Percentage_Visible);
      EXPECT_EQ(okno.g_c, okno.g_e);
      EXPECT_EQ(okno.l_PercentCalcValue, okno.l_PercentElementValue);
      EXPECT_NE(okno.l_PercentElementValue.find(','), std::string::npos);
      EXPECT_GT(okno.g_e, 0);
      razem += okno.g_e;
      return platform::mrCancel;
    };
    okno.edytuj(O::pozycja, 0, pozycja, nullptr);
  }
  EXPECT_NEAR(razem, 100, 1);
  t.fakes.window_host.during_modal = [&](platform::Form&) {
    EXPECT_EQ(okno.l_PercentCalcValue, "100,0");
    EXPECT_EQ(okno.g_c, 100);
    return platform::mrCancel;
  };
  okno.edytuj(O::element, 0, -1, nullptr);
}

TEST_F(PositionDialog, CatalogueReferenceAdditionsParameterAndColourReachTheLibrary) {
  robocza().klucz = "!N";
  okno.FormShow(O::nowa_biblioteka, -1, -1, nullptr);
  EXPECT_TRUE(okno.ts_Other_Visible);
  EXPECT_FALSE(okno.p_Percentage_Visible);
  okno.e_KnrName = "KNR";
  okno.e_KnrNr = "2-01";
  okno.e_KnrTab = "218";
  okno.e_KnrCol = "3";
  okno.e_KnrRow = "1";
  okno.e_KnrNameExit();
  EXPECT_EQ(okno.sag_Position[0], "KNR 2-01 0218-0301");
  okno.e_rp = "12,5";
  okno.e_mp = "";
  okno.e_sp = "655.35";
  okno.e_rpExit();
  EXPECT_EQ(okno.e_rp, "12,500000");
  okno.e_ExtraParameterDescription = "Głębokość [m]";
  okno.e_ExtraParameterDescriptionExit();
  t.fakes.colour_dialog.answers = {std::nullopt, 0x123456u};
  okno.pColorClick();  // cancelled: the colour stays white
  EXPECT_EQ(okno.pColor_Color, clWhite);
  okno.pColorClick();
  okno.b_OKClick();
  EXPECT_EQ(okno.ModalResult, platform::mrOk);
  const koszt_pozycja zapisana = koszt_czytaj_poz_from_ini(load_ini(lib), "N", koszt_pozycja{});
  EXPECT_EQ(koszt_zwroc_knr(zapisana), "KNR 2-01 0218-0301");
  EXPECT_EQ(zapisana.pomR, 1250);
  EXPECT_EQ(zapisana.pomM, 0);
  EXPECT_EQ(zapisana.pomS, 65535);
  EXPECT_EQ(zapisana.par1, "Głębokość [m]");
  EXPECT_EQ(zapisana.kolor, 0x123456u);
}

}  // namespace
}  // namespace zen::quantities_ttkosztoryspoz_test
