// The position dialog as the program links it: Insert and Change open the
// catalogue window with the dialog as the receiver of the entries chosen
// there, Edit opens the item dialog on the current item, and the estimate
// takes the working position only on OK.
#include "documents/ttwarnings.h"
#include "model/ini_text.h"
#include "model/warnings.h"
#include "program/program.h"
#include "quantities/biblioteka_pozycji.h"
#include "quantities/ttkosztorys.h"
#include "quantities/ttkosztoryspoz.h"
#include "quantities/ttmaterialprop.h"
#include "quantities/ttmaterials.h"
#include "support/catalogue_entry.h"
#include "support/estimate_builder.h"
#include "support/files.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace zen::program_position_catalogue_test {
namespace {

using test::wpis;

struct PositionCatalogue : ::testing::Test {
  test::TestProgram t;
  Program& p = t.p();
  TtKosztorys& kosztorys = *p.tKosztorys;
  TtKosztorysPoz& okno = *p.tKosztorysPoz;
  TtMaterials& katalog = *p.tMaterials;
  TtMaterialProp& skladnik = *p.tMaterialProp;
  // What the user does in each window while it is open; a window without
  // one is cancelled.
  std::function<int()> w_pozycji, w_katalogu, w_skladniku;

  void SetUp() override {
    p.kosztorysy_projektu.lista_kosztorysow = {test::przykladowy_kosztorys("k", 1, 1, 1)};
    p.kosztorysy_projektu.katalog_rms = {wpis(u'm', 501, 1200, "Rura PVC 160", 40), wpis(u'm', 502, 300, "Kolano 45"),
                                         wpis(u's', 503, 9000, "Koparka")};
    t.fakes.window_host.during_modal = [this](platform::Form& f) {
      const auto& user = &f == &okno ? w_pozycji : &f == &katalog ? w_katalogu : &f == &skladnik ? w_skladniku : nullptr;
      return user ? user() : static_cast<int>(platform::mrCancel);
    };
    kosztorys.tabs_odswiez(0);
    kosztorys.utworz_drzewo();
    kosztorys.cel = TtKosztorys::Cel::drzewo;
    kosztorys.zaznacz_wezel(1);  // the position
    ASSERT_TRUE(kosztorys.przelicz());
  }
  koszt_pozycja& zapisana() { return p.kosztorysy_projektu.lista_kosztorysow[0].elementy[0].pozycje[0]; }
  koszt_pozycja& robocza() { return p.koszty.pozycja_robocza; }
  // Chooses the catalogue entry of index `kod` as a double click in the
  // catalogue window would, the window filled as its view fills it.
  void wybierz_z_katalogu(std::int32_t kod) {
    katalog.pokazanie();
    for (std::size_t r = 0; r < katalog.wiersze.size(); ++r)
      if (katalog.wpis(static_cast<int>(r))->main.kod == kod) katalog.Row = static_cast<int>(r);
    katalog.a_MaterialEditExecute();
  }
  int ok() {
    okno.b_OKClick();
    return okno.ModalResult;
  }
};

TEST_F(PositionCatalogue, InsertTakesEveryEntryChosenInTheCatalogueWindow) {
  w_katalogu = [this] {
    EXPECT_EQ(katalog.odbiorca, &okno);
    EXPECT_EQ(katalog.tryb_wstawiania, 1);
    EXPECT_EQ(katalog.tc_CatCal_TabIndex, 0);
    wybierz_z_katalogu(502);
    wybierz_z_katalogu(503);
    EXPECT_EQ(t.fakes.messages.asked.size(), 2u);  // "added", once per entry; the window stays
    return static_cast<int>(platform::mrOk);
  };
  w_pozycji = [this] {
    okno.a_ItemInsertExecute();
    EXPECT_EQ(okno.sag_Details.size(), 4u);  // the title row and three items
    return ok();
  };
  kosztorys.a_ItemEditExecute();
  EXPECT_EQ(katalog.odbiorca, nullptr);
  const auto& m = zapisana().materialy;
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[1].main.nazwa, "Kolano 45");
  EXPECT_EQ(m[1].norma, 0);
  EXPECT_EQ(m[2].main.kod, 503);
  EXPECT_EQ(m[2].cena_kat, 9000u);
}

TEST_F(PositionCatalogue, ChangeReplacesTheCurrentItemKeepingItsNormAndFormula) {
  zapisana().materialy[0].norma = 0;
  zapisana().materialy[0].norma_txt = "@_dl@*2";
  w_katalogu = [this] {
    EXPECT_EQ(katalog.tryb_wstawiania, 0);
    wybierz_z_katalogu(502);
    EXPECT_EQ(katalog.ModalResult, platform::mrOk);  // one choice closes the window
    EXPECT_FALSE(katalog.Visible);
    EXPECT_TRUE(t.fakes.messages.asked.empty());
    return katalog.ModalResult;
  };
  w_pozycji = [this] {
    okno.sag_Details_Row = 1;
    okno.a_ItemChangeExecute();
    return ok();
  };
  kosztorys.a_ItemEditExecute();
  ASSERT_EQ(zapisana().materialy.size(), 1u);
  const koszt_material& m = zapisana().materialy[0];
  EXPECT_EQ(m.main.kod, 502);
  EXPECT_EQ(m.main.nazwa, "Kolano 45");
  EXPECT_EQ(m.norma_txt, "@_dl@*2");
}

TEST_F(PositionCatalogue, EditGoesThroughTheItemDialogWithTheItemsShares) {
  w_skladniku = [this] {
    EXPECT_TRUE(skladnik.gb_MaterialCalcProp_Visible);  // an item of an estimate position
    EXPECT_EQ(skladnik.e_Name, "Nakład 1");
    EXPECT_EQ(katalog.odbiorca, &okno);
    skladnik.e_Name = "Robocizna grupa II";
    skladnik.e_Naklad = "3,5";
    skladnik.b_OKClick();
    return skladnik.ModalResult;
  };
  w_pozycji = [this] {
    okno.sag_Details_Row = 1;
    okno.a_ItemEditExecute();
    EXPECT_EQ(okno.sag_Details[1][2], "Robocizna grupa II");
    EXPECT_EQ(okno.sag_Details[1][4], "3,50000");
    return ok();
  };
  kosztorys.a_ItemEditExecute();
  EXPECT_EQ(katalog.odbiorca, nullptr);
  ASSERT_EQ(zapisana().materialy.size(), 1u);
  EXPECT_EQ(zapisana().materialy[0].main.nazwa, "Robocizna grupa II");
  EXPECT_EQ(zapisana().materialy[0].norma, 3.5);

  // A formula shown in the norm box and left alone stays the item's formula.
  zapisana().materialy[0].norma = 0;
  zapisana().materialy[0].norma_txt = "@_dl@*2";
  w_skladniku = [this] {
    EXPECT_EQ(skladnik.e_Naklad, "@_dl@*2");
    skladnik.b_OKClick();
    return skladnik.ModalResult;
  };
  w_pozycji = [this] {
    okno.sag_Details_Row = 1;
    okno.a_ItemEditExecute();
    return ok();
  };
  kosztorys.a_ItemEditExecute();
  EXPECT_EQ(zapisana().materialy[0].norma_txt, "@_dl@*2");
}

TEST_F(PositionCatalogue, CancelLeavesTheStoredPositionAsItWas) {
  const koszt_pozycja przed = zapisana();
  w_katalogu = [this] {
    wybierz_z_katalogu(501);
    return static_cast<int>(platform::mrOk);
  };
  w_skladniku = [this] {
    skladnik.e_Naklad = "9";
    skladnik.b_OKClick();
    return skladnik.ModalResult;
  };
  w_pozycji = [this] {
    okno.a_ItemInsertExecute();
    okno.sag_Details_Row = 1;
    okno.a_ItemEditExecute();
    okno.sag_Position[3] = "40";
    okno.sag_DetailsAfterEdit(3);
    EXPECT_EQ(robocza().materialy.size(), 2u);
    EXPECT_EQ(robocza().materialy[0].norma, 9);
    okno.b_CancelClick();
    return okno.ModalResult;
  };
  kosztorys.a_ItemEditExecute();
  EXPECT_EQ(zapisana(), przed);
  EXPECT_FALSE(p.kosztorysy_projektu.lista_kosztorysow[0].zmieniony);
}

TEST_F(PositionCatalogue, TheWarningsWindowAddsAMissingPositionToTheLibrary) {
  const std::string lib = t.home.file("knrw.ini");
  test::zapisz_plik(lib, "[format]\nutf=1\n[A]\nopis=Wykop\nkat_jedn=40\n");
  p.kosztorysy_projektu.library = lib;
  kosztorys.LoadKnrFile(lib);
  // The working position left by an earlier use: nothing of it may show.
  robocza().par1 = "Głębokość";
  robocza().kat_jedn = 60;
  error_add(p, {u'k', "brak pozycji", "KNR-X", 0, 0, 0});
  TtWarnings& ostrzezenia = *p.tWarnings;
  ostrzezenia.lb_err_Items = {"0=brak pozycji | KNR-X"};
  ostrzezenia.lb_err_ItemIndex = 0;
  w_pozycji = [this] {
    EXPECT_FALSE(okno.calc_show);
    EXPECT_TRUE(okno.nowy_klucz());
    EXPECT_EQ(okno.sag_Position[1], "KNR-X");
    EXPECT_EQ(okno.sag_Position[4], "szt.");
    EXPECT_TRUE(okno.e_ExtraParameterDescription.empty());
    okno.sag_Position[2] = "Przewiert";
    okno.sag_DetailsAfterEdit(2);
    return ok();
  };
  ostrzezenia.a_AddPositionToRMSClick();
  const IniDocument plik = load_ini(lib);
  EXPECT_EQ(plik.read("KNR-X", "opis", ""), "Przewiert");
  EXPECT_EQ(plik.read("KNR-X", "kat_jedn", ""), "20");
  EXPECT_EQ(plik.read("A", "opis", ""), "Wykop");
  const auto& lista = p.koszty.pozycje_biblioteki;
  EXPECT_TRUE(std::any_of(lista.begin(), lista.end(), [](const koszt_pozycja& k) { return k.klucz == "KNR-X"; }));

  // Asked again for a key the library now holds: the question comes, and No writes nothing.
  t.fakes.messages.asked.clear();
  t.fakes.messages.answers = {platform::Answer::No};
  w_pozycji = [this] {
    okno.sag_Position[2] = "Inny opis";
    okno.sag_DetailsAfterEdit(2);
    return ok();
  };
  ostrzezenia.a_AddPositionToRMSClick();
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_NE(t.fakes.messages.asked[0].text.find("KNR-X"), std::string::npos);
  EXPECT_EQ(load_ini(lib).read("KNR-X", "opis", ""), "Przewiert");
}

}  // namespace
}  // namespace zen::program_position_catalogue_test
