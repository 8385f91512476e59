/*
 * Drives the object properties dialog through the handlers behind its grid, choice list and
 * buttons. Opening it loads an object from a node, a project list or a library file into the
 * project's working object and fills the grid from that. Edits of cells change the working object,
 * and OK carries it to the node or the list, so tests look at the working object before OK and at
 * the project after it. Message boxes, file dialogs and the colour dialog are fakes that take
 * their answers from queues filled beforehand.
 */
#include "objects/ttobjectprop.h"

#include "configuration/ttopcje.h"
#include "model/ini_text.h"
#include "model/object_kinds.h"
#include "platform/atomic_file.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zen::objects_ttobjectprop_test {
namespace {

class ObjectDialog : public test::ProfilTest {
protected:
  void SetUp() override {
    test::ProfilTest::SetUp();
    test::profil_z_wezlami(p, {0, 10, 20, 30, 40, 50});
    p.odcinki[0].idp = 1;
    // The lambda reads the member at each call, so a test moves to another node by changing wiersz
    // alone.
    d.biezacy_wiersz = [this] { return wiersz; };
  }
  TtObjectProp& d = *p.tObjectProp;
  obiekt_roboczy_t& r = p.biezacy_projekt.obiekt_roboczy;
  // Row 2 stands for node 0, so the row is the node index plus 2.
  int wiersz = 2;
  wezel& wezel_(std::size_t i) { return p.odcinki[0].wezly[i]; }
  // The target, tag, kind and path have to be set before FormShow, which loads the object by them.
  // With a node as target, tag 0 marks a new object that Cancel takes off again.
  void otworz(CelObiektu cel, int tag, const std::string& rodzaj, int indeks, const std::string& sciezka = {}) {
    d.cel = cel;
    d.Tag = tag;
    d.l_ObjectKind_Hint = rodzaj;
    d.l_ObjectKind_Tag = indeks;
    d.sciezka_biblioteki = sciezka;
    d.FormShow();
  }
  void edytuj(int row, const std::string& tekst) {
    d.sag_ObjectProps.Row = row;
    // The cell is written before the handler runs, because the handler takes the text from the
    // cell and may write it back in the standard form, as "16" becomes "16.00".
    d.sag_ObjectProps.set_Cells(1, row, tekst);
    d.sag_ObjectPropsAfterEdit(row);
  }
  const std::string& komorka(int row) const { return d.sag_ObjectProps.Cells(1, row); }
  // Opens the choice list of `row` and takes its item `i`.
  void wybierz(int row, int i) {
    d.sag_ObjectProps.Row = row;
    d.sag_ObjectProps.set_Cells(1, row, "");
    // An emptied cell followed by a key-up is what brings up the choice list.
    d.sag_ObjectPropsKeyUp(row, "");
    // A failed ASSERT leaves only this helper, not the test that called it, so the test would go
    // on with its next line.
    ASSERT_TRUE(d.lb_listy_Visible);
    d.lb_listy_ItemIndex = i;
    d.lb_listyWybierz();
  }
  // A manhole on node `wez` bound by its name.
  void studzienka_na(std::size_t wez) {
    wezel_(wez).obiekt = "sump";
    wezel_(wez).wez = "S" + std::to_string(wez);
    mat_studzienka s;
    // Node and manhole are tied by equal text in wez and adds.wezly; changing one alone breaks the
    // bond.
    s.adds.wezly = wezel_(wez).wez;
    s.thickness = 150;
    p.biezacy_projekt.studzienki_projektu.push_back(s);
    wiersz = static_cast<int>(wez) + 2;
  }
};

TEST_F(ObjectDialog, AManholeShowsItsRowsInMetresAndTenthsAndStoresThemBack) {
  studzienka_na(1);
  // The loop ends with the point as separator, which is why the edits below are typed with points.
  for (char sep : {',', '.'}) {
    p.okno_opcji->ustaw_separator(sep);
    otworz(CelObiektu::wezel, 1, "sump", 0);
    ASSERT_EQ(d.sag_ObjectProps.RowCount, 33);
    EXPECT_EQ(d.sag_ObjectProps.Cells(0, 20), "Grubość ścianki [mm]");
    // Thickness is stored in tenths of a millimetre: 150 shows as 15.00, and typing 16 stores 160.
    EXPECT_EQ(komorka(20), std::string("15") + sep + "00");
    EXPECT_EQ(komorka(13), "0" + std::string(1, sep) + "2");  // inner diameter 200 mm, shortest form
    EXPECT_EQ(komorka(1), "studzienka");
  }
  edytuj(20, "16");
  EXPECT_EQ(r.studzienka.thickness, 160);
  EXPECT_EQ(komorka(20), "16.00");
  // The bottom's "-" are dropped; a flag is stored from its glyph.
  edytuj(21, "-2.5");
  EXPECT_EQ(r.studzienka.bottom_thickness, 25);
  d.sag_ObjectProps.Row = 25;
  d.sag_ObjectPropsClick(25);
  EXPECT_EQ(r.studzienka.drop, 1);
  EXPECT_EQ(komorka(25), std::string(kZaznaczone));
  // A fittings text is taken when it holds ";"; an empty cell clears it.
  edytuj(28, "r;zas;");
  EXPECT_EQ(r.studzienka.fittings, "r;zas;");
  // The cell shows the number of entries, not the text: "r;zas;" holds two, each closed by ";".
  EXPECT_EQ(komorka(28), "2");
  edytuj(28, "");
  EXPECT_EQ(r.studzienka.fittings_count, 0);
}

TEST_F(ObjectDialog, AnEditThatLeavesTheShownTextStoresNothing) {
  wezel_(0).obiekt = "osadnik";
  mat_osadnik o;
  o.width = 1234;
  o.adds.id_wezla = wezel_(0).id;
  p.odcinki[0].osadniki.push_back(o);
  otworz(CelObiektu::wezel, 1, "osadnik", 0);
  ASSERT_EQ(d.sag_ObjectProps.RowCount, 44);
  EXPECT_EQ(komorka(10), "1,23");
  edytuj(10, "1,23");
  // 1234 mm shows as 1,23. Storing the shown text again would turn it into 1230 and lose 4 mm, so
  // an edit that changes nothing must not be converted.
  EXPECT_EQ(r.osadnik.width, 1234);
  edytuj(10, "1,5");
  EXPECT_EQ(r.osadnik.width, 1500);
  // The upper radii as one pair; an empty cell sets both to 0.
  edytuj(29, "0,3/0,45");
  // The two numbers are split at "/" and turned from metres into millimetres: 0,3 gives 300 and
  // 0,45 gives 450.
  EXPECT_EQ(r.osadnik.r_top, (std::array<std::int32_t, 2>{300, 450}));
  edytuj(29, "");
  EXPECT_EQ(r.osadnik.r_top, (std::array<std::int32_t, 2>{0, 0}));
}

TEST_F(ObjectDialog, CountCellsTakeTheListWordsShortNumbersAndOtherwiseNone) {
  studzienka_na(1);
  otworz(CelObiektu::wezel, 1, "sump", 0);
  wybierz(19, 0);
  // The stored count uses -1 for none and 0 for automatic, so 0 must not be read as "no
  // extensions".
  EXPECT_EQ(r.studzienka.max_extension_count, -1);
  EXPECT_EQ(komorka(19), "brak");
  wybierz(19, 1);
  EXPECT_EQ(r.studzienka.max_extension_count, 0);
  EXPECT_EQ(komorka(19), "auto");
  struct Przypadek {
    const char* tekst;
    int wynik;
  };
  // All cases run in one open dialog, each starting from the count the one before it left: "120"
  // follows "5", and the field still reads 5.
  for (const Przypadek& c : {Przypadek{"3", 3}, {"m", -1}, {"5", 5}, {"120", 5}, {"", -1}}) {
    edytuj(19, c.tekst);
    EXPECT_EQ(r.studzienka.max_extension_count, c.wynik) << c.tekst;
  }
}

TEST_F(ObjectDialog, TheManholeKindChangesOnlyThroughItsList) {
  studzienka_na(1);
  otworz(CelObiektu::wezel, 1, "sump", 0);
  EXPECT_EQ(komorka(22), "0");
  // rfind with position 0 can match only at the start, so this checks the prefix of the row's list
  // name.
  EXPECT_EQ(d.wybor_wiersza(22).rfind("muv_standard", 0), 0u);
  edytuj(22, "r");
  // The typed letter is refused although it is a valid kind code; the same code is stored when it
  // comes from the list.
  EXPECT_EQ(r.studzienka.kind, u'0');
  wybierz(22, 1);
  EXPECT_EQ(r.studzienka.kind, u'r');
  EXPECT_EQ(komorka(22), "rozdzielcza");
  // While the list shows, keys other than the list's are swallowed.
  d.sag_ObjectProps.set_Cells(1, 22, "");
  d.sag_ObjectPropsKeyUp(22, "");
  EXPECT_TRUE(d.sag_ObjectPropsKeyDown('A', false, true));
  // The left arrow (0x25) passes through to the list, while Escape (0x1B) is used up by closing
  // it.
  EXPECT_FALSE(d.sag_ObjectPropsKeyDown(0x25, false, true));
  EXPECT_TRUE(d.sag_ObjectPropsKeyDown(0x1B, false, true));
  EXPECT_FALSE(d.lb_listy_Visible);
}

TEST_F(ObjectDialog, AGutterShowsItsSecondTextBelowAutoRows) {
  wezel_(0).obiekt = "rynna";
  // A gutter has no list entry of its own: its values are kept in the node's var and var2, each
  // value closed by "|".
  wezel_(0).var2 = "150|";
  otworz(CelObiektu::wezel, 1, "rynna", -1);
  ASSERT_EQ(d.sag_ObjectProps.RowCount, 22);
  // Flag rows show their off glyph, the others "auto".
  for (int row = 9; row <= 20; ++row)
    EXPECT_EQ(komorka(row), d.typ_wiersza(row) == 'b' ? std::string(kNiezaznaczone) : "auto") << row;
  EXPECT_EQ(komorka(14), std::string(kNiezaznaczone));
  EXPECT_EQ(komorka(21), "150");
  EXPECT_EQ(komorka(4), std::string(kNieuzywane));
  EXPECT_FALSE(d.sag_ObjectPropsCanEdit(1, 4));
  EXPECT_EQ(d.sag_ObjectPropsGetCellParams(1, 4).tlo, 0xD1D1D1u);
  EXPECT_TRUE(d.sag_ObjectPropsGetCellParams(0, 9).linia_nad);
  // make_vars joins the cells of a range of rows into such a text; row 21 alone is the whole of
  // var2.
  EXPECT_EQ(d.make_vars(21, 21), "150|");
  // OK: every row "auto" or 0 gives an empty first text.
  d.b_OKClick();
  EXPECT_EQ(wezel_(0).var, "");
  EXPECT_EQ(wezel_(0).var2, "150|");
  edytuj(9, "");
  EXPECT_EQ(komorka(9), "auto");
}

TEST_F(ObjectDialog, TitlesOfTheLanguageReplaceABlockOnlyWhenAsMany) {
  const std::string plik = t.home.file("jezyk.lng");
  std::string dwadziescia_trzy, jedenascie;
  // The manhole's own rows run from 9 to 32, which is 24 titles. These are 23, one too few, so the
  // block is ignored and the built-in titles stay.
  for (int i = 0; i < 23; ++i) dwadziescia_trzy += (i ? "¤" : "") + std::string("T") + std::to_string(i);
  // Eleven titles do match the pipe system's rows. The third is left empty to fall on row 11.
  for (int i = 0; i < 11; ++i) jedenascie += (i ? "¤" : "") + (i == 2 ? std::string() : "U" + std::to_string(i));
  ASSERT_TRUE(platform::write_file_atomic(
      plik, "[format]\nutf=1\n[MostUsedValues]\nmuv_TitlesSumps=" + dwadziescia_trzy + "\nmuv_TitlesPipeSystem=" +
                jedenascie + "\nmuv_TitlesAdds=A¤B¤C¤D¤E¤F¤G¤H\nmuv_none=none\n"));
  p.okno_opcji->plik_jezyka = plik;
  studzienka_na(1);
  otworz(CelObiektu::wezel, 1, "sump", 0);
  EXPECT_EQ(d.sag_ObjectProps.Cells(0, 9), "Wysokość całkowita - H [m]");
  EXPECT_EQ(d.sag_ObjectProps.Cells(0, 1), "   A");
  EXPECT_EQ(d.sag_ObjectProps.Cells(0, 2), "B");
  EXPECT_EQ(d.sag_ObjectProps.Cells(0, 7), "G");
  wybierz(19, 0);
  EXPECT_EQ(komorka(19), "none");
  otworz(CelObiektu::typoszeregi, 1, "pipe", -1);
  EXPECT_EQ(d.sag_ObjectProps.Cells(0, 9), "U0");
  // An empty entry keeps its row's own title.
  EXPECT_EQ(d.sag_ObjectProps.Cells(0, 11), "Sztywność obwodowa SN [-]");
}

// After a switch to English the next opening shows English row titles and
// choice words; Polish again gives the built-in titles, the first common one
// indented as every language's common titles are.
TEST_F(ObjectDialog, RowTitlesFollowTheChosenLanguage) {
  Ttopcje& o = *p.okno_opcji;
  const auto jezyk = [&o](const char* nazwa) {
    o.kontrolki.set_text("cb_Language", nazwa);
    // Setting the text is followed by the change notice, as when a user picks from the box; the
    // check below confirms that the language took effect.
    o.control_changed("cb_Language");
    EXPECT_EQ(o.jezyk(), nazwa);
  };
  const auto tytuly = [this] {
    std::vector<std::string> t;
    // Row 0 is the heading, so entry i of the result is the title of grid row i + 1.
    for (int row = 1; row < d.sag_ObjectProps.RowCount; ++row) t.push_back(d.sag_ObjectProps.Cells(0, row));
    return t;
  };
  studzienka_na(1);
  otworz(CelObiektu::wezel, 1, "sump", 0);
  std::vector<std::string> polskie = tytuly();
  ASSERT_EQ(polskie.size(), 32u);

  jezyk("english");
  otworz(CelObiektu::wezel, 1, "sump", 0);
  const std::vector<std::string> angielskie = tytuly();
  ASSERT_EQ(angielskie.size(), polskie.size());
  EXPECT_EQ(angielskie[0], "   Type");
  EXPECT_EQ(angielskie[8], "Total height - H [m]");
  EXPECT_EQ(angielskie[19], "Wall thickness [mm]");
  EXPECT_EQ(angielskie[21], "Type");
  // Comparing every pair catches a single title left in Polish, which the few samples above could
  // miss.
  for (std::size_t i = 0; i < angielskie.size(); ++i) EXPECT_NE(angielskie[i], polskie[i]) << i;
  wybierz(19, 0);
  EXPECT_EQ(komorka(19), "none");
  wybierz(22, 5);
  EXPECT_EQ(komorka(22), "pumping station");
  otworz(CelObiektu::typoszeregi, 1, "pipe", -1);
  EXPECT_EQ(d.sag_ObjectProps.Cells(0, 11), "Ring stiffness SN [-]");
  wezel_(0).obiekt = "rynna";
  // The gutter sits on node 0, so the row goes back to 2; the manhole on node 1 needs row 3 again
  // further down.
  wiersz = 2;
  otworz(CelObiektu::wezel, 1, "rynna", -1);
  EXPECT_EQ(d.sag_ObjectProps.Cells(0, 9), "Footing bottom depth [m]");
  EXPECT_EQ(d.sag_ObjectProps.Cells(0, 21), "Gutter diameter [mm]");

  jezyk("polski");
  wiersz = 3;
  otworz(CelObiektu::wezel, 1, "sump", 0);
  polskie[0] = "   " + polskie[0];
  EXPECT_EQ(tytuly(), polskie);
  wybierz(19, 0);
  EXPECT_EQ(komorka(19), "brak");
}

TEST_F(ObjectDialog, TheKeyFilterAndFieldWidthsRefuseWhatCannotBeStored) {
  studzienka_na(1);
  otworz(CelObiektu::wezel, 1, "sump", 0);
  d.sag_ObjectProps.Row = 9;
  // The filter gets the typed character and the text already in the cell. It returns the character
  // to enter, which may differ from the typed one, or 0 to refuse it.
  EXPECT_EQ(d.sag_ObjectPropsKeyPress(U'|', ""), 0u);
  // A point is turned into the separator in use, here the comma.
  EXPECT_EQ(d.sag_ObjectPropsKeyPress(U'.', "1"), U',');
  EXPECT_EQ(d.sag_ObjectPropsKeyPress(U',', "1,2"), 0u);
  EXPECT_EQ(d.sag_ObjectPropsKeyPress(U'x', "1"), 0u);
  EXPECT_EQ(d.sag_ObjectPropsKeyPress(U'/', "1,2"), U'/');
  // Each side of "/" may have one separator of its own, so the comma in the first number does not
  // block this one.
  EXPECT_EQ(d.sag_ObjectPropsKeyPress(U',', "1,2/3"), U',');
  EXPECT_EQ(d.sag_ObjectPropsKeyPress(U'/', "1,2/3"), 0u);
  d.sag_ObjectProps.Row = 30;  // a text row takes anything but "|"
  EXPECT_EQ(d.sag_ObjectPropsKeyPress(U'x', ""), U'x');
  EXPECT_EQ(d.sag_ObjectPropsKeyPress(U'|', ""), 0u);
  // 70 m does not fit 16 bits of millimetres: reported, the field unchanged.
  const std::size_t przed = t.fakes.messages.asked.size();
  // 70 m would be 70000 mm, above the 16-bit limit of 65535.
  edytuj(9, "70");
  EXPECT_EQ(r.studzienka.height_all, 0);
  ASSERT_EQ(t.fakes.messages.asked.size(), przed + 1);
  EXPECT_NE(t.fakes.messages.asked.back().text.find("70"), std::string::npos);
  edytuj(9, "abc");
  EXPECT_EQ(r.studzienka.height_all, 0);
  EXPECT_EQ(t.fakes.messages.asked.size(), przed + 2);
  // After a refused edit the cell shows the stored value again, not the text that was typed.
  EXPECT_EQ(komorka(9), "0,00");
  // Delete empties a number cell that is not being edited.
  edytuj(9, "2,5");
  d.sag_ObjectProps.Row = 9;
  EXPECT_TRUE(d.sag_ObjectPropsKeyDown(0x2E, false, false));
  EXPECT_EQ(komorka(9), "");
  // Delete clears just the cell; the stored 2500 stays, since no after-edit call has run.
  EXPECT_EQ(r.studzienka.height_all, 2500);
}

TEST_F(ObjectDialog, OkOnATankSetsTheSectionLengthAndSlope) {
  struct Przypadek {
    int length, width;
    std::int8_t mnoznik;
    double dlug, spad;
  };
  // The section takes the tank's length, or its width when the length is 0. The slope is the drop
  // from inlet to outlet in percent: 100 mm over 2000 mm is 5, over 1500 mm 6.67, with the sign of
  // mnoznik_spadku. With both sizes 0 there is nothing to divide by, and the node keeps its slope
  // of 7.
  for (const Przypadek& c : {Przypadek{2000, 1800, 1, 2.0, 5.0}, {2000, 1800, -1, 2.0, -5.0}, {0, 1500, 1, 1.5, 100.0 / 15},
                             {0, 0, 1, 0.0, 7.0}}) {
    wezel_(0).obiekt = "osadnik";
    wezel_(0).spad = 7;
    // Each case starts without a tank, so the size of 1 below proves that OK added one.
    p.odcinki[0].osadniki.clear();
    u.mnoznik_spadku = c.mnoznik;
    otworz(CelObiektu::wezel, 1, "osadnik", -1);
    // The working tank is filled after opening, because opening loads it anew.
    r.osadnik = {};
    r.osadnik.height_inlet_bottom = 1200;
    r.osadnik.height_outlet_bottom = 1100;
    r.osadnik.length = static_cast<std::uint16_t>(c.length);
    r.osadnik.width = static_cast<std::uint16_t>(c.width);
    d.b_OKClick();
    ASSERT_EQ(p.odcinki[0].osadniki.size(), 1u);
    EXPECT_EQ(p.odcinki[0].osadniki[0].adds.id_wezla, wezel_(0).id);
    EXPECT_DOUBLE_EQ(wezel_(0).dlug, c.dlug) << c.length << " " << c.width;
    EXPECT_DOUBLE_EQ(wezel_(0).spad, c.spad) << c.length << " " << c.width;
    // OK again replaces the node's tank rather than adding one.
    d.b_OKClick();
    EXPECT_EQ(p.odcinki[0].osadniki.size(), 1u);
  }
}

TEST_F(ObjectDialog, OkOnAManholeListsTheNodeOnceAndLaysADrainFromADistributionBox) {
  studzienka_na(4);
  const std::uint16_t id = wezel_(4).id;
  auto& s = p.biezacy_projekt.studzienki_projektu[0];
  s.inlets = "11|" + std::to_string(id) + "\x1E";
  otworz(CelObiektu::wezel, 1, "sump", 0);
  d.b_OKClick();
  // The link of another profile is kept and this node's own, 1|5, is added behind it. The second
  // OK finds it there and adds nothing.
  EXPECT_EQ(s.inlets, "11|5\x1E" "1|5\x1E");
  d.b_OKClick();
  EXPECT_EQ(s.inlets, "11|5\x1E" "1|5\x1E");
  EXPECT_EQ(s.adds.wezly, "S4");
  // A new distribution box while the plant page shows a drainage field of 16 m trenches.
  r.studzienka.kind = u'r';
  r.main.nazwa = "SR";
  // The drain is laid from the plant page's settings, so the drainage page has to be the one
  // selected and its trench length set before OK.
  p.okno_opcji->kontrolki.set_item_index({kOknoGlowne, "PageControl2"}, 0);
  p.okno_opcji->kontrolki.set_value({kOknoGlowne, "tb_DrainageTrenchLength"}, 16);
  for (std::int8_t mnoznik : {1, -1}) {
    u.mnoznik_spadku = mnoznik;
    d.b_OKClick();
    EXPECT_DOUBLE_EQ(wezel_(4).dlug, 16);
    // The drain gets a slope of 1 percent, with the sign taken from the multiplier.
    EXPECT_DOUBLE_EQ(wezel_(4).spad, mnoznik);
    EXPECT_EQ(wezel_(4).mat, "Drenaż PCV");
    EXPECT_EQ(wezel_(4).kom, "SR");
  }
}

TEST_F(ObjectDialog, TheManholesWindowsEditLinksNoNodeAndLeavesTheNodeAlone) {
  studzienka_na(1);
  p.biezacy_projekt.studzienki_projektu.emplace_back();  // manhole 1, of no node
  // Row 5 is node 3, which has no object. OK must write to list position 1 and leave this node
  // alone, though the grid points at it.
  wiersz = 5;  // the grid shows another node
  otworz(CelObiektu::studzienki, 1, "sump", 1);
  r.main.nazwa = "Nowa";
  d.b_OKClick();
  const auto& s = p.biezacy_projekt.studzienki_projektu[1];
  EXPECT_EQ(s.inlets, "");
  EXPECT_EQ(s.main.nazwa, "Nowa");
  EXPECT_EQ(s.adds.wezly, "");
  EXPECT_EQ(wezel_(3).kom, "");
  EXPECT_EQ(p.biezacy_projekt.studzienki_projektu.size(), 2u);
}

TEST_F(ObjectDialog, ALibraryPreviewStoresNothingButCancelTakesOffANewObject) {
  wezel_(2).obiekt = "pion";
  wezel_(2).wez = "P";
  wezel_(2).var = "110|";
  wiersz = 4;
  const std::string plik = t.home.file("pion.zeo");
  ASSERT_TRUE(platform::write_file_atomic(plik, "[object]\ntype=pion\nname=Pion\ndiameter=160\n"));
  otworz(CelObiektu::podglad, 0, "pion", -1, plik);
  // 160 comes from the file, while the node still holds 110; the two differ so that a mix-up
  // shows.
  EXPECT_EQ(komorka(9), "160");
  EXPECT_TRUE(d.tb_Save_Enabled);
  EXPECT_FALSE(d.tb_OpenFromFile_Enabled);
  // Both buttons are pressed on the preview: OK must not write the file's 160 to the node, and
  // Cancel must not take off the node's own object.
  d.b_OKClick();
  d.b_CancelClick();
  EXPECT_EQ(wezel_(2).var, "110|");
  EXPECT_EQ(wezel_(2).obiekt, "pion");
  EXPECT_EQ(wezel_(2).wez, "P");
  // A new object put on the node for the dialog is taken off by Cancel.
  otworz(CelObiektu::wezel, 0, "pion", -1, plik);
  d.b_CancelClick();
  EXPECT_EQ(wezel_(2).obiekt, "");
  EXPECT_EQ(wezel_(2).wez, "");
}

TEST_F(ObjectDialog, SaveAsOverALibraryFileKeepsItsHideKey) {
  studzienka_na(1);
  const std::string folder = p.katalog_konfiguracji + "objects";
  std::filesystem::create_directories(folder);
  const std::string plik = folder + "/s.zeo";
  // The hide key has no row in the dialog, so saving must carry it over from the file being
  // replaced.
  ASSERT_TRUE(platform::write_file_atomic(plik, "[object]\ntype=sump\nhide=1\n"));
  otworz(CelObiektu::wezel, 1, "sump", 0);
  edytuj(20, "12");
  // The answer is queued before the call, because the save dialog is asked for within it.
  t.fakes.file_dialogs.save_answers.push_back(plik);
  d.tb_SaveAsClick();
  // This has to be an ASSERT: calling back() on an empty list is undefined.
  ASSERT_FALSE(t.fakes.file_dialogs.requests.empty());
  EXPECT_EQ(t.fakes.file_dialogs.requests.back().default_ext, "zeo");
  EXPECT_EQ(t.fakes.file_dialogs.requests.back().initial_dir, p.katalog_konfiguracji + "objects/");
  EXPECT_EQ(t.fakes.messages.asked.back().text, "Obiekt zapisany pomyślnie.");
  const auto zapisany = wczytaj_plik_obiektu(plik);
  ASSERT_TRUE(zapisany);
  EXPECT_EQ(zapisany->ini.value("object", "hide"), "1");
  EXPECT_EQ(zapisany->ini.value("object", "thickness"), "120");
}

TEST_F(ObjectDialog, AStoredPipeSystemIsACopyOfItsOwn) {
  otworz(CelObiektu::typoszeregi, 0, "pipe", -1);
  r.typosz.srednice = {"110", "160"};
  r.typosz.medium = "w";
  // The number is read before OK, which gives it to the new system and moves the counter on.
  const std::uint16_t id = p.biezacy_projekt.nastepny_typosz;
  d.b_OKClick();
  ASSERT_EQ(p.biezacy_projekt.typoszeregi.size(), 1u);
  const mat_rura_typosz& t0 = p.biezacy_projekt.typoszeregi[0];
  EXPECT_EQ(t0.main.kod, id);
  EXPECT_EQ(p.biezacy_projekt.nastepny_typosz, id + 1);
  // Changing the working object after OK must not reach the stored system, so its list of
  // diameters has to be a real copy.
  r.typosz.srednice.push_back("200");
  EXPECT_EQ(t0.srednice.size(), 2u);
  // Edited: the medium shows as its word and is chosen from the list.
  int domyslne = 0;
  // The counter is attached after the first OK, so the single call at the end belongs to the
  // second.
  d.a_SetAsDefault = [&] { ++domyslne; };
  otworz(CelObiektu::typoszeregi, 1, "pipe", 0);
  d.wybrany_typoszereg = 0;
  // The selected system is set after the first opening, so the dialog is shown again to load by
  // it.
  d.FormShow();
  EXPECT_EQ(komorka(15), "woda");
  // The diameters appear as a range, from the first to the last.
  EXPECT_EQ(komorka(16), "110 .. 160");
  wybierz(15, 1);
  EXPECT_EQ(r.typosz.medium, "g");
  d.b_OKClick();
  EXPECT_EQ(p.biezacy_projekt.typoszeregi[0].medium, "g");
  EXPECT_EQ(domyslne, 1);
}

TEST_F(ObjectDialog, TheColourRowTakesTheChosenColourAndItsCadIndex) {
  studzienka_na(1);
  otworz(CelObiektu::wezel, 1, "sump", 0);
  EXPECT_FALSE(d.sag_ObjectPropsCanEdit(1, 8));
  EXPECT_FALSE(d.sag_ObjectPropsCanEdit(1, 1));
  t.fakes.colour_dialog.answers.push_back(0x0000FFu);
  d.sag_ObjectPropsClick(8);
  EXPECT_EQ(r.adds.kolor, 0x0000FFu);
  // Windows colours keep red in the lowest byte, so 0x0000FF is pure red, which is index 1 in the
  // usual CAD palette.
  EXPECT_EQ(r.adds.kolor_cad, 1);
  EXPECT_EQ(d.sag_ObjectPropsGetCellParams(1, 8).tlo, 0x0000FFu);
}

}  // namespace
}  // namespace zen::objects_ttobjectprop_test
