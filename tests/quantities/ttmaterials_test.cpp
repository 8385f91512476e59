/*
 * GoogleTest cases that drive the item dialog and the catalogue window by calling their handlers
 * directly, with no real window shown. A test fills the price catalogue, the estimates or both,
 * sets the controls as plain fields, usually calls FormShow to rebuild the rows, then runs an
 * action and checks both the displayed text and the stored data. Replies for modal dialogs,
 * messages and file pickers come from queues in the fakes, so they are pushed before the action
 * that consumes them. Prices are stored as whole hundredths but shown as text with a decimal
 * comma.
 */
#include "quantities/ttmaterialprop.h"
#include "quantities/ttmaterials.h"

#include "configuration/ttopcje.h"
#include "platform/atomic_file.h"
#include "platform/keys.h"
#include "program/program.h"
#include "quantities/katalog_rms.h"
#include "quantities/ttkosztorys.h"
#include "support/catalogue_entry.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zen::quantities_ttmaterials_test {
namespace {

using test::wpis;

// One estimate of one element of one position (quantity 2) holding `items`.
kosztorys kosztorys_z(std::vector<koszt_material> items) {
  // Each level is copied into its parent by push_back, so a position has to be complete before it
  // joins the element. Later changes must go through the returned estimate, as the tests do with
  // elementy[0].pozycje[0].
  koszt_pozycja poz;
  poz.opis = "Rurociąg";
  poz.ilosc = 2;
  poz.materialy = std::move(items);
  koszt_element el;
  el.opis = "Sieć";
  el.ilosc = 1;
  el.pozycje.push_back(poz);
  kosztorys k;
  k.elementy.push_back(el);
  return k;
}

// The position dialog as the catalogue window sees it.
struct FakeOdbiorca final : OdbiorcaPozycji {
  bool widoczny = true;
  // The bool is the last argument of MatInsert. It tells a choice made in insert mode from one
  // that closes the window; the middle argument is dropped.
  std::vector<std::pair<koszt_material, bool>> wstawione;
  std::vector<koszt_material> zamienione;
  int odswiezenia = 0;
  bool pokazany() const override { return widoczny; }
  void MatInsert(const koszt_material& m, bool, bool wstaw) override { wstawione.emplace_back(m, wstaw); }
  void zamien_biezacy_material(const koszt_material& m) override { zamienione.push_back(m); }
  void PozRefresh() override { ++odswiezenia; }
};

// The references below point into the program held by t, so t must stay the first member: members
// are initialised in declaration order. GoogleTest builds a new fixture for each test, so no
// catalogue, setting or queued answer carries over.
struct ItemDialog : ::testing::Test {
  test::TestProgram t;
  Program& p = t.p();
  kosztorysy& k = p.kosztorysy_projektu;
  TtMaterials& okno = *p.tMaterials;
  TtMaterialProp& dlg = *p.tMaterialProp;
  platform::FakeMessages& msgs = t.fakes.messages;

  // Reads a column as the grid displays it, top to bottom, so a comparison checks the filter and
  // the sort order together.
  std::vector<std::string> kolumna(int col) {
    std::vector<std::string> w;
    for (std::size_t r = 0; r < okno.wiersze.size(); ++r) w.push_back(okno.Cells(col, static_cast<int>(r)));
    return w;
  }
  std::vector<std::string> nazwy() { return kolumna(TtMaterials::kNazwa); }
  // Edits catalogue row `row` in the item dialog without showing it.
  void edytuj_wiersz(int row) {
    // The action works on the current row, so Row is set first. The queued cancel ends the modal
    // call, yet the dialog keeps the fields it was prepared with; tests then change those and call
    // b_OKClick themselves.
    okno.Row = row;
    t.fakes.window_host.modal_results.push_back(platform::mrCancel);
    okno.a_MaterialEditExecute();
  }
};

TEST_F(ItemDialog, ItemDialogPricesThroughTheCorrectionFactors) {
  // The material factor applies to the shown price only: 1000 hundredths x 1.25 appears as
  // 12,500000, while the entry still holds 1000 after OK.
  k.CorM = 1.25;
  k.katalog_rms = {wpis(u'm', 7, 1000, "Rura", 40)};
  okno.FormShow();
  edytuj_wiersz(0);
  EXPECT_EQ(dlg.e_Price, "12,500000");
  EXPECT_EQ(dlg.Height, 260);
  EXPECT_FALSE(dlg.b_CopyPriceFromCatalogue_Visible);
  EXPECT_FALSE(dlg.gb_MaterialCalcProp_Visible);
  EXPECT_EQ(dlg.cb_Unit, "m");
  ASSERT_TRUE(dlg.b_OKClick());
  EXPECT_EQ(k.katalog_rms[0].cena, 1000u);
  EXPECT_TRUE(p.koszty.katalog_zmieniony);

  // Both prices are in hundredths. cena is the value before the dialog opens and zapisana the one
  // expected after OK.
  struct Przypadek {
    char16_t rodzaj;
    double cor;
    std::uint32_t cena;
    const char* wpisana;  // nothing: the box is left as shown
    std::uint32_t zapisana;
  };
  // A typed price is divided by the factor of its kind: 9,00 / 0.9 = 10,00 is stored as 1000, and
  // 3,00 / 2.0 as 150. Kind r takes neither factor, so 12,345 is stored as 1234 despite the 0.9.
  const Przypadek przypadki[] = {
      {u'm', 0.9, 1001, nullptr, 1001},  // "9,009000" would give 1001 / 0.9 rounded = 1001 only by luck
      {u'm', 0.9, 1001, "9,00", 1000},
      {u'r', 0.9, 0, "12,345", 1234},   // decimals past the second are dropped
      {u's', 2.0, 0, "3,00", 150},
      {u'r', 1.0, 500, "", 0},
  };
  for (const Przypadek& c : przypadki) {
    // Both factors get the same value, so one column serves materials and equipment alike, and the
    // r rows show that neither touches them.
    k.CorM = k.CorS = c.cor;
    k.katalog_rms = {wpis(c.rodzaj, 7, c.cena, "X", 40)};
    okno.FormShow();
    edytuj_wiersz(0);
    // A null pointer leaves the box as the dialog filled it, while the empty string in the last
    // case really clears it and stores a price of 0.
    if (c.wpisana) dlg.e_Price = c.wpisana;
    ASSERT_TRUE(dlg.b_OKClick());
    EXPECT_EQ(k.katalog_rms[0].cena, c.zapisana) << (c.wpisana ? c.wpisana : "unchanged");
    // For a catalogue entry the catalogue price follows the price. An item inside a position
    // behaves differently and keeps its own cena_kat.
    EXPECT_EQ(k.katalog_rms[0].cena_kat, c.zapisana);
  }
}

TEST_F(ItemDialog, ItemDialogUnchangedPriceSurvivesAFactorThatDoesNotRoundTrip) {
  // 1001 x 0.9 = 9.009: typed back, 900 / 0.9 gives 1000, not 1001.
  k.CorM = 0.9;
  k.katalog_rms = {wpis(u'm', 7, 1001, "X", 40)};
  okno.FormShow();
  edytuj_wiersz(0);
  EXPECT_EQ(dlg.e_Price, "9,009000");
  // OK with an untouched box must keep the stored price rather than work it out again from the
  // displayed text.
  ASSERT_TRUE(dlg.b_OKClick());
  EXPECT_EQ(k.katalog_rms[0].cena, 1001u);
}

TEST_F(ItemDialog, ItemDialogNormIsANumberOrAFormula) {
  // With the summary tab active, a current estimate and a receiver set, OK on a position's item
  // hands the result to zamien_biezacy_material instead of writing to the catalogue.
  okno.tc_CatCal_TabIndex = 1;
  p.koszty.biezacy_kosztorys = 0;
  FakeOdbiorca o;
  okno.odbiorca = &o;
  // Comma and dot both work as the decimal sign. Text that is not a number is kept as the formula,
  // with the numeric norm at 0, so only one of the two fields carries the value.
  for (const auto& [tekst, norma, formula] : {std::tuple{"2,5", 2.5, ""}, std::tuple{"2.5", 2.5, ""},
                                              std::tuple{"@_dlugosc*2", 0.0, "@_dlugosc*2"}}) {
    dlg.PrepareToShow(wpis(u'r', 3, 100, "Robotnik", 149), 0, 0, 0, false, RodzajRekordu::pozycji);
    dlg.e_Naklad = tekst;
    ASSERT_TRUE(dlg.b_OKClick());
    ASSERT_FALSE(o.zamienione.empty());
    EXPECT_DOUBLE_EQ(o.zamienione.back().norma, norma) << tekst;
    EXPECT_EQ(o.zamienione.back().norma_txt, formula);
  }
  // One refresh of the position dialog for each accepted OK.
  EXPECT_EQ(o.odswiezenia, 3);
}

TEST_F(ItemDialog, ItemDialogPositionItemKeepsItsCataloguePriceAndShowsShares) {
  koszt_material item = wpis(u'm', 5, 1000, "Rura", 40);
  item.cena_kat = 800;
  item.norma = 1.5;
  k.lista_kosztorysow = {kosztorys_z({item})};
  // The net values are set by hand, because nothing here recomputes the estimate; they are the
  // bases for the percentages below.
  k.lista_kosztorysow[0].elementy[0].pozycje[0].wartosc.netto = 6000;
  k.lista_kosztorysow[0].elementy[0].wartosc.netto = 12000;
  k.lista_kosztorysow[0].wartosc.netto = 0;
  // A previous item's shares must not linger where the net value is 0.
  dlg.l_PercentCalcValue = "99,9";
  dlg.g_c = 99;
  dlg.PrepareToShow(item, 0, 0, 0, true, RodzajRekordu::pozycji);
  EXPECT_EQ(dlg.Height, 370);
  EXPECT_TRUE(dlg.gb_MaterialCalcProp_Visible);
  EXPECT_TRUE(dlg.b_CopyPriceFromCatalogue_Visible);
  // Norm 1.5 x quantity 2 = 3 units, and 3 x 10,00 = 30,00. That is 3000 of the position's 6000
  // (50%) and 3000 of the element's 12000 (25%). The estimate's net value of 0 must give 0 instead
  // of a division by zero.
  EXPECT_EQ(dlg.l_LimitValue, "3,0000");
  EXPECT_EQ(dlg.l_TotalValue, "30,00");
  EXPECT_EQ(dlg.l_PercentPosValue, "50,0");
  EXPECT_EQ(dlg.g_p, 50);
  EXPECT_EQ(dlg.l_PercentElementValue, "25,0");
  EXPECT_EQ(dlg.l_PercentCalcValue, "0,0");
  EXPECT_EQ(dlg.g_c, 0);
  FakeOdbiorca o;
  okno.odbiorca = &o;
  dlg.e_Price = "11,00";
  ASSERT_TRUE(dlg.b_OKClick());
  ASSERT_EQ(o.zamienione.size(), 1u);
  // The typed price replaces cena alone; cena_kat stays at 800, so the item still knows its
  // catalogue price.
  EXPECT_EQ(o.zamienione[0].cena, 1100u);
  EXPECT_EQ(o.zamienione[0].cena_kat, 800u);
}

// An index is unique across the whole catalogue, not per kind: the new material collides with the
// equipment entry that holds index 2. A refusal must leave the dialog open, put the focus on the
// index box and store nothing.
TEST_F(ItemDialog, ItemDialogRefusesATakenIndex) {
  k.katalog_rms = {wpis(u'r', 1, 100, "A"), wpis(u's', 2, 200, "B")};
  okno.FormShow();
  // A new entry with the index of an entry of another kind.
  okno.a_MaterialAddExecute();
  EXPECT_EQ(dlg.cb_Unit, "szt.");
  EXPECT_EQ(dlg.rg_Kind, 1);
  dlg.e_Index = "2";
  dlg.e_Name = "C";
  EXPECT_FALSE(dlg.b_OKClick());
  EXPECT_EQ(dlg.ModalResult, platform::mrNone);
  EXPECT_EQ(dlg.fokus, "e_Index");
  ASSERT_FALSE(msgs.asked.empty());
  EXPECT_NE(msgs.asked.back().text.find("już istnieje"), std::string::npos);
  EXPECT_EQ(k.katalog_rms.size(), 2u);
  dlg.e_Index = "3";
  ASSERT_TRUE(dlg.b_OKClick());
  ASSERT_EQ(k.katalog_rms.size(), 3u);
  // The defaults of a new entry reach the catalogue: kind button 1 is stored as m and the unit
  // "szt." as code 20.
  EXPECT_EQ(k.katalog_rms[2].rodzaj, u'm');
  EXPECT_EQ(k.katalog_rms[2].main.jedn, 20);
  // An existing entry moved onto a taken index.
  okno.FormShow();
  edytuj_wiersz(0);
  dlg.e_Index = "2";
  EXPECT_FALSE(dlg.b_OKClick());
  EXPECT_EQ(k.katalog_rms[0].main.kod, 1);
  // An index that is no number.
  dlg.e_Index = "x";
  EXPECT_FALSE(dlg.b_OKClick());
  EXPECT_EQ(k.katalog_rms[0].main.kod, 1);
}

TEST_F(ItemDialog, SummaryEntryWithVaryingPricesAsksAndNoOnlyRecomputes) {
  // Two items with the same kind and index but different prices fold into a single summary row,
  // whose price cell shows the range.
  k.lista_kosztorysow = {kosztorys_z({wpis(u'm', 5, 1000, "Rura", 40), wpis(u'm', 5, 1200, "Rura", 40)})};
  k.lista_kosztorysow[0].elementy[0].pozycje[0].materialy[0].norma = 1;
  k.lista_kosztorysow[0].elementy[0].pozycje[0].materialy[1].norma = 2;
  okno.tc_CatCal_TabIndex = 1;
  okno.FormShow();
  ASSERT_EQ(okno.wiersze.size(), 1u);
  EXPECT_EQ(okno.Cells(TtMaterials::kCena, 0), "10,00-12,00");
  edytuj_wiersz(0);
  EXPECT_TRUE(dlg.l_Price_Blue);
  dlg.e_Price = "15,00";
  // The answer must be queued before OK, since a price typed over a range raises a question. No
  // leaves both items at their own prices, so the estimate is not marked as changed.
  msgs.answers.push_back(platform::Answer::No);
  ASSERT_TRUE(dlg.b_OKClick());
  EXPECT_EQ(k.lista_kosztorysow[0].elementy[0].pozycje[0].materialy[1].cena, 1200u);
  // Recomputed all the same: 2 x (1 x 10 + 2 x 12).
  EXPECT_EQ(k.lista_kosztorysow[0].wartosc.netto, 6800);
  EXPECT_FALSE(k.lista_kosztorysow[0].zmieniony);

  okno.FormShow();
  edytuj_wiersz(0);
  dlg.e_Price = "15,00";
  msgs.answers.push_back(platform::Answer::Yes);
  ASSERT_TRUE(dlg.b_OKClick());
  // Yes writes 15,00 to every item behind the summary row, the catalogue price included. Norms
  // belong to the positions and must survive.
  for (const koszt_material& m : k.lista_kosztorysow[0].elementy[0].pozycje[0].materialy) {
    EXPECT_EQ(m.cena, 1500u);
    EXPECT_EQ(m.cena_kat, 1500u);
  }
  EXPECT_DOUBLE_EQ(k.lista_kosztorysow[0].elementy[0].pozycje[0].materialy[1].norma, 2);
  EXPECT_TRUE(k.lista_kosztorysow[0].zmieniony);
}

TEST_F(ItemDialog, CopyFromCatalogueTakesThePriceWithoutTheFactor) {
  k.CorM = 1.1;
  k.katalog_rms = {wpis(u'm', 5, 2000, "Rura", 40)};
  k.lista_kosztorysow = {kosztorys_z({wpis(u'm', 5, 1000, "Rura", 40)})};
  k.lista_kosztorysow[0].elementy[0].pozycje[0].materialy[0].norma = 1;
  okno.tc_CatCal_TabIndex = 1;
  okno.FormShow();
  edytuj_wiersz(0);
  EXPECT_TRUE(dlg.b_CopyPriceFromCatalogue_Visible);
  // The box first holds the item's own price with the factor. The button replaces it with the bare
  // catalogue price, 20,00 and not 22,00, and OK then treats that like typed text and divides it
  // by 1.1.
  dlg.b_CopyPriceFromCatalogueClick();
  EXPECT_EQ(dlg.e_Price, "20,000000");
  ASSERT_TRUE(dlg.b_OKClick());
  // 20,00 / 1.1 = 1818.18 hundredths, rounded up under the default euro rounding.
  EXPECT_EQ(k.lista_kosztorysow[0].elementy[0].pozycje[0].materialy[0].cena, 1819u);
}

TEST_F(ItemDialog, UnitListIsSortedAndDrawsItsCodes) {
  EXPECT_EQ(dlg.cb_Unit_Items.size(), 24u);
  EXPECT_TRUE(std::is_sorted(dlg.cb_Unit_Items.begin(), dlg.cb_Unit_Items.end()));
  // The drawn code is padded to three digits, so unit 20 appears as "020".
  EXPECT_EQ(TtMaterialProp::cb_UnitDrawItem("szt.").kod, "020");
  EXPECT_EQ(TtMaterialProp::cb_UnitDrawItem("r-g").kod, "149");
  // The price box turns a dot into the decimal comma. The index box lets the letter v through only
  // when the second argument is true; otherwise the key becomes 0 and is swallowed.
  EXPECT_EQ(dlg.e_PriceKeyPress(U'.'), U',');
  EXPECT_EQ(dlg.e_IndexKeyPress(U'v', true).key, U'v');
  EXPECT_EQ(dlg.e_IndexKeyPress(U'v', false).key, 0u);
}

// Adds five entries whose catalogue order differs from their order by kind, name or index, so a
// test notices when a grid row is mistaken for a catalogue place. Index 12 has price 0, and two
// names carry national letters.
struct CatalogueWindow : ItemDialog {
  void SetUp() override {
    k.katalog_rms = {wpis(u'm', 120, 1500, "Rura PE 110", 40), wpis(u'r', 3, 2350, "Robotnik"),
                     wpis(u'm', 12, 0, "Kształtka rurowa"), wpis(u's', 7, 15000, "Koparka"),
                     wpis(u'm', 1001, 700, "łącznik ŁA")};
  }
};

TEST_F(CatalogueWindow, SearchByIndexOrNameAtTheStartOrAnywhere) {
  struct Przypadek {
    // w picks what is searched: 0 decides from the text, 1 takes the index and 2 the name. wide is
    // 1 for a match anywhere and 0 for one at the start.
    int tab, w, wide;
    const char* tekst;
    std::vector<std::string> znalezione;
  };
  // With w at 0 a leading digit means an index search, so "1a" finds nothing. In the last row the
  // name begins with "łą", which is not "ła", so the match must come from the final "ŁA" after
  // case folding.
  const Przypadek przypadki[] = {
      {0, 0, 1, "12", {"Rura PE 110", "Kształtka rurowa"}},  // a digit first: indexes
      {0, 0, 1, "1a", {}},
      {0, 0, 1, "ru", {"Rura PE 110", "Kształtka rurowa"}},
      {0, 0, 0, "rur", {"Rura PE 110"}},
      {0, 0, 1, "rur", {"Rura PE 110", "Kształtka rurowa"}},
      {0, 1, 0, "1", {"Rura PE 110", "Kształtka rurowa", "łącznik ŁA"}},
      {0, 2, 1, "110", {"Rura PE 110"}},
      {0, 0, 0, "ŁĄ", {"łącznik ŁA"}},
      {0, 0, 1, "ła", {"łącznik ŁA"}},
  };
  for (const Przypadek& c : przypadki) {
    okno.tc_CatCal_TabIndex = c.tab;
    okno.rg_SearchIn = c.w;
    okno.rg_SearchWide = c.wide;
    okno.e_search = c.tekst;
    okno.FormShow();
    EXPECT_EQ(nazwy(), c.znalezione) << c.tekst << " " << c.w << c.wide;
    EXPECT_EQ(okno.l_Found, "Znaleziono: " + std::to_string(c.znalezione.size()));
    EXPECT_EQ(okno.GridIsEmpty, c.znalezione.empty());
  }
  // The summaries fold national letters too.
  k.lista_kosztorysow = {kosztorys_z({wpis(u'm', 1001, 700, "łącznik", 40)})};
  k.lista_kosztorysow[0].elementy[0].pozycje[0].materialy[0].norma = 1;
  okno.tc_CatCal_TabIndex = 1;
  okno.rg_SearchIn = 0;
  okno.e_search = "ŁĄ";
  okno.FormShow();
  EXPECT_EQ(nazwy(), std::vector<std::string>{"łącznik"});
  // A match past the 255th character of a long name is found too.
  const std::string dluga = std::string(300, 'x') + " kielich";
  k.katalog_rms.push_back(wpis(u'm', 5000, 100, dluga));
  okno.tc_CatCal_TabIndex = 0;
  // The word follows 300 other characters, so only a search anywhere can reach it.
  okno.rg_SearchWide = 1;
  okno.e_search = "KIELICH";
  okno.FormShow();
  EXPECT_EQ(nazwy(), std::vector<std::string>{dluga});
}

TEST_F(CatalogueWindow, FiltersSortAndColours) {
  okno.cb_SortBy = TtMaterials::kNazwa;
  okno.FormShow();
  // The order ignores case and follows the Polish alphabet: "łącznik" stands between K and R, not
  // after every ASCII letter as a byte comparison would put it.
  EXPECT_EQ(nazwy(), (std::vector<std::string>{"Koparka", "Kształtka rurowa", "łącznik ŁA", "Robotnik", "Rura PE 110"}));
  okno.cb_OnlyWithZeroPrice = true;
  okno.FormShow();
  EXPECT_EQ(nazwy(), std::vector<std::string>{"Kształtka rurowa"});
  // Colours keep red in the lowest byte, so this value is red and marks a zero price.
  EXPECT_EQ(okno.sag_matsGetCellParams(TtMaterials::kCena, 0).kolor, 0x0000FFu);
  okno.cb_OnlyWithZeroPrice = false;
  okno.cb_m = false;
  okno.cb_SortBy = TtMaterials::kTyp;
  okno.FormShow();
  EXPECT_EQ(nazwy(), (std::vector<std::string>{"Robotnik", "Koparka"}));
  okno.sortuj(TtMaterials::kIndeks);
  // This column holds the entry's place in the catalogue, not its index: sorted by index 3 and 7,
  // "Robotnik" is at place 1 and "Koparka" at place 3.
  EXPECT_EQ(kolumna(TtMaterials::kIdx), (std::vector<std::string>{"1", "3"}));
  EXPECT_FALSE(okno.kolumna_ilosci_widoczna());
  // Used entries are bold; "Tylko użyte" keeps only them.
  k.lista_kosztorysow = {kosztorys_z({wpis(u's', 7, 15000, "Koparka", 148)})};
  // A norm of 1 gives the item a real quantity. Its kind s and index 7 are those of the
  // catalogue's "Koparka", which therefore counts as used.
  k.lista_kosztorysow[0].elementy[0].pozycje[0].materialy[0].norma = 1;
  okno.cb_OnlyUsed = true;
  okno.FormShow();
  EXPECT_EQ(nazwy(), std::vector<std::string>{"Koparka"});
  EXPECT_TRUE(okno.sag_matsGetCellParams(TtMaterials::kNazwa, 0).pogrubienie);
  EXPECT_EQ(okno.sag_matsGetCellParams(TtMaterials::kCena, 0).kolor, 0u);
}

TEST_F(CatalogueWindow, SummaryPriceRangeInBlueWithTheFactor) {
  k.CorM = 1.1;
  koszt_material a = wpis(u'm', 5, 1250, "Rura", 40), b = wpis(u'm', 5, 1000, "Rura", 40);
  a.norma = b.norma = 1;
  k.lista_kosztorysow = {kosztorys_z({a, b})};
  okno.tc_CatCal_TabIndex = 1;
  okno.FormShow();
  ASSERT_EQ(okno.wiersze.size(), 1u);
  // The factor applies to both ends, 1000 x 1.1 = 11,00 and 1250 x 1.1 = 13,75, and the lower
  // price comes first although the dearer item was added first. The quantity is 2 x (1 + 1) = 4.
  EXPECT_EQ(okno.Cells(TtMaterials::kCena, 0), "11,00-13,75");
  EXPECT_EQ(okno.sag_matsGetCellParams(TtMaterials::kCena, 0).kolor, 0xFF0000u);
  EXPECT_EQ(okno.Cells(TtMaterials::kIlosc, 0), "4,0000");
  EXPECT_TRUE(okno.kolumna_ilosci_widoczna());
  EXPECT_TRUE(okno.l_SumAll_Visible);
}

TEST_F(CatalogueWindow, DeletesExactlyTheSelectedRowsOfASortedView) {
  okno.cb_SortBy = TtMaterials::kNazwa;
  okno.FormShow();
  // Rows 1 to 3 by name: "Kształtka rurowa", "łącznik ŁA", "Robotnik".
  okno.Row = okno.Sel_Top = 1;
  okno.Sel_Bottom = 3;
  okno.a_MaterialDeleteExecute();
  std::vector<std::string> zostaly;
  for (const koszt_material& e : k.katalog_rms) zostaly.push_back(e.main.nazwa);
  EXPECT_EQ(zostaly, (std::vector<std::string>{"Rura PE 110", "Koparka"}));
  EXPECT_TRUE(p.koszty.katalog_zmieniony);
  EXPECT_EQ(okno.Row, 1);
  // Not while the search box has the focus; Ctrl+A there selects every row.
  ASSERT_TRUE(okno.e_searchKeyDown('A', true));
  // The argument says that the search box has the focus. Delete then belongs to the text, so the
  // selection made by Ctrl+A must survive until the plain call below.
  okno.a_MaterialDeleteExecute(true);
  EXPECT_EQ(k.katalog_rms.size(), 2u);
  okno.a_MaterialDeleteExecute();
  EXPECT_TRUE(k.katalog_rms.empty());
  EXPECT_TRUE(okno.GridIsEmpty);
}

TEST_F(CatalogueWindow, ChoosingForThePositionDialog) {
  FakeOdbiorca o;
  okno.odbiorca = &o;
  okno.FormShow();
  // In insert mode the window stays open for further choices: each one goes to the receiver with
  // the flag set, is confirmed by a message and leaves ModalResult at none. The edit action and
  // Enter in the grid lead to the same result.
  okno.tryb_wstawiania = 1;
  okno.Row = 0;
  okno.a_MaterialEditExecute();
  okno.Row = 3;
  ASSERT_TRUE(okno.sag_matsKeyDown(klawisz::Enter, false));
  ASSERT_EQ(o.wstawione.size(), 2u);
  EXPECT_TRUE(o.wstawione[0].second);
  EXPECT_EQ(o.wstawione[1].first.main.nazwa, "Robotnik");  // sorted by kind: m, m, m, r, s
  EXPECT_EQ(msgs.asked.size(), 2u);
  EXPECT_EQ(msgs.asked[1].text, "Pozycja została dodana.");
  EXPECT_EQ(okno.ModalResult, platform::mrNone);
  // Outside insert mode one choice is enough: the flag is false and the window closes with OK.
  okno.tryb_wstawiania = 0;
  okno.a_MaterialEditExecute();
  ASSERT_EQ(o.wstawione.size(), 3u);
  EXPECT_FALSE(o.wstawione[2].second);
  EXPECT_EQ(okno.ModalResult, platform::mrOk);
  // With Ctrl the item dialog opens instead.
  t.fakes.window_host.shown_modal.clear();
  okno.a_MaterialEditExecute(true);
  EXPECT_EQ(o.wstawione.size(), 3u);
  EXPECT_EQ(t.fakes.window_host.shown_modal, std::vector<std::string>{"TtMaterialProp"});
  EXPECT_EQ(dlg.rodzaj, RodzajRekordu::wpis_katalogu);
}

TEST_F(CatalogueWindow, FromThePositionDialogsSummaryTabAnEditGoesToTheSummary) {
  FakeOdbiorca o;
  okno.odbiorca = &o;
  k.lista_kosztorysow = {kosztorys_z({wpis(u'm', 1001, 700, "łącznik", 40)})};
  k.lista_kosztorysow[0].elementy[0].pozycje[0].materialy[0].norma = 1;
  okno.tc_CatCal_TabIndex = 1;
  okno.FormShow();
  edytuj_wiersz(0);
  okno.a_MaterialEditExecute(true);
  EXPECT_EQ(dlg.rodzaj, RodzajRekordu::wpis_zestawienia);
  // Index 1001 is at place 0 of the summary but at place 4 of the catalogue, where place 0 holds
  // index 120. The dialog must remember which list its row came from.
  dlg.e_Price = "9,00";
  ASSERT_TRUE(dlg.b_OKClick());
  // The catalogue entry at the summary's place 0 is untouched.
  EXPECT_EQ(k.katalog_rms[0].cena, 1500u);
  EXPECT_EQ(k.lista_kosztorysow[0].elementy[0].pozycje[0].materialy[0].cena, 900u);
}

TEST_F(CatalogueWindow, PriceCopies) {
  // The empty name shows later that copying from the catalogue brings the name along with the
  // price.
  koszt_material uzyty = wpis(u'm', 120, 999, "", 40);
  uzyty.norma = 1;
  koszt_material zerowy = wpis(u'm', 12, 444, "Kształtka", 40);
  zerowy.norma = 1;
  k.lista_kosztorysow = {kosztorys_z({uzyty, zerowy})};
  okno.FormShow();
  const auto item = [&](std::size_t i) -> koszt_material& {
    return k.lista_kosztorysow[0].elementy[0].pozycje[0].materialy[i];
  };
  // "Kopiuj cenę do Kosztorysu" from an unused entry and from a used one at price 0 changes nothing.
  for (const int row : {1, 2}) {
    okno.Row = row;
    okno.a_PriceCopyCat2CalcExecute();
  }
  EXPECT_EQ(item(0).cena, 999u);
  EXPECT_EQ(item(1).cena, 444u);
  EXPECT_EQ(k.lista_kosztorysow[0].wartosc.netto, 2 * (999 + 444));  // recomputed all the same
  EXPECT_FALSE(k.lista_kosztorysow[0].zmieniony);
  okno.Row = 0;
  EXPECT_TRUE(okno.mi_MaterialClick().a_PriceCopyCat2Calc);
  okno.a_PriceCopyCat2CalcExecute();
  EXPECT_EQ(item(0).cena, 1500u);
  EXPECT_EQ(item(0).cena_kat, 1500u);
  EXPECT_EQ(item(0).main.nazwa, "Rura PE 110");
  // The estimate is no longer as saved: its tab is marked and closing offers it.
  EXPECT_TRUE(k.lista_kosztorysow[0].zmieniony);
  EXPECT_EQ(p.tKosztorys->tab_koss_Tabs, std::vector<std::string>{"Kosztorys1 *"});
  // "Kopiuj cenę do Katalogu" marks the catalogue changed.
  p.koszty.katalog_zmieniony = false;
  okno.tc_CatCal_TabIndex = 1;
  okno.FormShow();
  const auto s = okno.mi_MaterialClick();
  // On the summary tab the menu offers the price copies but neither adding nor deleting, as the
  // rows there are gathered from the estimates.
  EXPECT_TRUE(s.a_PriceCopyCalc2Cat && s.a_PricesCopyCat2Calc && !s.a_MaterialAdd && !s.a_MaterialDelete);
  okno.cb_SortBy = TtMaterials::kIndeks;
  okno.FormShow();
  okno.Row = 0;  // index 12 at 444
  okno.a_PriceCopyCalc2CatExecute();
  // Sorted by index, 12 precedes 120, so row 0 maps to catalogue place 2. Only cena is copied this
  // way; cena_kat keeps its 0.
  EXPECT_EQ(k.katalog_rms[2].cena, 444u);
  EXPECT_EQ(k.katalog_rms[2].cena_kat, 0u);
  EXPECT_TRUE(p.koszty.katalog_zmieniony);
}

TEST_F(CatalogueWindow, LoadingAllPricesTakesEveryUsedPricedEntry) {
  // One item for each outcome: priced in the catalogue, present there at price 0, and absent from
  // it. Only the first may change, so a zero never overwrites a real price.
  std::vector<koszt_material> items = {wpis(u'm', 120, 999, "Rura", 40), wpis(u'm', 12, 444, "Kształtka", 40),
                                       wpis(u'm', 77, 5, "Spoza katalogu", 40)};
  for (koszt_material& m : items) m.norma = 1;
  k.lista_kosztorysow = {kosztorys_z(items)};
  okno.tc_CatCal_TabIndex = 1;
  okno.FormShow();
  okno.a_PricesCopyCat2CalcExecute();
  const auto& m = k.lista_kosztorysow[0].elementy[0].pozycje[0].materialy;
  EXPECT_EQ(m[0].cena, 1500u);
  EXPECT_EQ(m[1].cena, 444u);  // the catalogue prices index 12 at 0
  EXPECT_EQ(m[2].cena, 5u);    // not in the catalogue
  EXPECT_EQ(k.lista_kosztorysow[0].wartosc.netto, 2 * (1500 + 444 + 5));
  EXPECT_TRUE(k.lista_kosztorysow[0].zmieniony);
}

TEST_F(CatalogueWindow, NewCatalogFromTheEstimatesStopsAtCancel) {
  koszt_material a = wpis(u'r', 3, 2000, "Robotnik", 149);
  a.norma = 1;
  k.lista_kosztorysow = {kosztorys_z({a, wpis(u'm', 50, 300, "Piasek", 60)})};
  // The mark makes the action ask before it replaces the catalogue. Cancel keeps all five entries;
  // No goes on without saving.
  p.koszty.katalog_zmieniony = true;
  okno.FormShow();
  msgs.answers.push_back(platform::Answer::Cancel);
  okno.a_CreateCatalogFromCalcBaseExecute();
  EXPECT_EQ(k.katalog_rms.size(), 5u);
  msgs.answers.push_back(platform::Answer::No);
  okno.a_CreateCatalogFromCalcBaseExecute();
  ASSERT_EQ(k.katalog_rms.size(), 2u);
  EXPECT_EQ(k.katalog_rms[0].main.nazwa, "Robotnik");
  EXPECT_EQ(k.katalog_rms[1].main.nazwa, "Piasek");
  // The new catalogue has not been saved anywhere, so it counts as changed and its tab shows empty
  // brackets with a star.
  EXPECT_TRUE(p.koszty.katalog_zmieniony);
  EXPECT_EQ(okno.tab_katalogu(), "Katalog []*");
}

TEST_F(CatalogueWindow, PriceListImportMarksTheCatalogueAndReportsABadLine) {
  const std::string plik = t.home.file("cennik.txt");
  std::string linia = "   9999 40Rura nowa";
  // A price line has fixed columns: 10 characters up to the name, 9 of name, 33 of padding and 10
  // of price make 62. The name is plain ASCII, so bytes and columns agree.
  linia += std::string(62 - 10 - 9 - 10, ' ') + "     12,50";
  ASSERT_EQ(linia.size(), 62u);
  ASSERT_TRUE(platform::write_file_atomic(plik, linia + "\r\n"));
  t.fakes.file_dialogs.open_answers.push_back(plik);
  okno.mi_CatImportMClick();
  EXPECT_EQ(t.fakes.file_dialogs.requests.back().title, "Wybierz plik z cenami materiałów");
  ASSERT_EQ(k.katalog_rms.size(), 6u);
  EXPECT_EQ(k.katalog_rms[5].cena, 1250u);
  // The test never calls FormShow, so the import itself has to rebuild the rows.
  EXPECT_EQ(okno.wiersze.size(), 6u);
  EXPECT_FALSE(okno.pb_Visible);
  // A cancelled dialog still marks the catalogue.
  p.koszty.katalog_zmieniony = false;
  t.fakes.file_dialogs.open_answers.push_back(std::nullopt);
  okno.mi_CatImportSClick();
  EXPECT_TRUE(p.koszty.katalog_zmieniony);
  // A refused line is named and nothing merges.
  ASSERT_TRUE(platform::write_file_atomic(plik, linia + "\r\n" + linia.substr(0, 52) + "     -1,00\r\n"));
  t.fakes.file_dialogs.open_answers.push_back(plik);
  okno.mi_CatImportMClick();
  EXPECT_EQ(k.katalog_rms.size(), 6u);
  EXPECT_NE(msgs.asked.back().text.find("Wiersz 2"), std::string::npos);
}

TEST_F(CatalogueWindow, CatalogueFileActions) {
  const std::string plik = t.home.file("moj.rms");
  p.koszty.katalog_zmieniony = true;
  // The catalogue has no file name yet, so Save has to ask for one. The tab then shows the name
  // without its folder, and the star disappears.
  t.fakes.file_dialogs.save_answers.push_back(plik);
  okno.a_CatalogSaveExecute();
  EXPECT_EQ(p.koszty.plik_katalogu_rms, plik);
  EXPECT_EQ(okno.tab_katalogu(), "Katalog [moj.rms]");
  // Save As cancelled keeps the name.
  t.fakes.file_dialogs.save_answers.push_back(std::nullopt);
  okno.a_CatalogSaveAsExecute();
  EXPECT_EQ(p.koszty.plik_katalogu_rms, plik);
  // New asks about a changed catalogue; Cancel keeps it.
  k.katalog_rms.pop_back();
  p.koszty.katalog_zmieniony = true;
  msgs.answers.push_back(platform::Answer::Cancel);
  EXPECT_FALSE(okno.a_CatalogNewExecute());
  EXPECT_EQ(k.katalog_rms.size(), 4u);
  msgs.answers.push_back(platform::Answer::No);
  EXPECT_TRUE(okno.a_CatalogNewExecute());
  EXPECT_TRUE(k.katalog_rms.empty());
  EXPECT_EQ(okno.tab_katalogu(), "Katalog []");
  // Load replaces, Add appends.
  t.fakes.file_dialogs.open_answers.push_back(plik);
  okno.a_CatalogLoadExecute();
  EXPECT_EQ(k.katalog_rms.size(), 5u);
  EXPECT_FALSE(p.koszty.katalog_zmieniony);
  // One entry stays in memory and the file brings five. The total is 5 and not 6, because the
  // entry present in both is not added twice.
  k.katalog_rms.resize(1);
  t.fakes.file_dialogs.open_answers.push_back(plik);
  okno.a_CatalogAddExecute();
  EXPECT_EQ(k.katalog_rms.size(), 5u);
  EXPECT_EQ(okno.tab_katalogu(), "Katalog [moj.rms]*");
  // Closing with Cancel at the question keeps the window.
  msgs.answers.push_back(platform::Answer::Cancel);
  EXPECT_FALSE(okno.FormCloseQuery());
}

TEST_F(CatalogueWindow, RmsOpensOnTheSummariesWhenTheEstimateHasElements) {
  // The tab left over from earlier must not matter: each click chooses it afresh, the catalogue
  // without estimates and the summaries once an estimate has an element, even one whose position
  // is empty.
  okno.tc_CatCal_TabIndex = 1;
  okno.tb_RMSClick();
  EXPECT_EQ(okno.tc_CatCal_TabIndex, 0);
  k.lista_kosztorysow = {kosztorys_z({})};
  okno.tb_RMSClick();
  EXPECT_EQ(okno.tc_CatCal_TabIndex, 1);
  EXPECT_EQ(t.fakes.window_host.shown_modal.size(), 2u);
}

TEST_F(CatalogueWindow, SearchModeLivesInTheSettings) {
  OptionStore& store = p.okno_opcji->kontrolki;
  const ControlKey tryb{"TtMaterials", "rg_SearchWide"};
  EXPECT_EQ(store.item_index(tryb), 1);  // anywhere unless the settings say otherwise
  store.set_item_index(tryb, 0);
  // pokazanie reads the stored mode into the window, and rg_SearchWideClick writes the window's
  // choice back. Setting the field alone does not reach the store.
  okno.pokazanie();
  EXPECT_EQ(okno.rg_SearchWide, 0);
  okno.rg_SearchWide = 1;
  okno.rg_SearchWideClick();
  EXPECT_EQ(store.item_index(tryb), 1);
}

TEST_F(CatalogueWindow, SearchBoxKeys) {
  okno.FormShow();
  ASSERT_TRUE(okno.e_searchKeyDown(klawisz::Down, false));
  ASSERT_TRUE(okno.e_searchKeyDown(klawisz::Down, false));
  EXPECT_EQ(okno.Row, 2);
  EXPECT_EQ(okno.Caption, "4");  // the third material by kind is the catalogue's fifth entry
  // More presses than there are rows above, so the row has to stop at 0.
  for (int i = 0; i < 5; ++i) okno.e_searchKeyDown(klawisz::Up, false);
  EXPECT_EQ(okno.Row, 0);
  // Ctrl+Tab switches to the summaries, which are empty here because the fixture has no estimates.
  ASSERT_TRUE(okno.e_searchKeyDown(klawisz::Tab, true));
  EXPECT_EQ(okno.tc_CatCal_TabIndex, 1);
  EXPECT_TRUE(okno.GridIsEmpty);
  // False means the key was not handled, so ordinary typing is left to the box.
  EXPECT_FALSE(okno.e_searchKeyDown('X', false));
}

}  // namespace
}  // namespace zen::quantities_ttmaterials_test
