/*
 * Drives the manholes window through its fields and handlers and checks both the listed lines and
 * the project's manhole vector. The fixture fills that vector directly, and the window works on
 * the same project, so an edit made through a handler can be read straight from the project.
 * Listed rows are not vector positions once a filter is active; indeks_linii turns a row into its
 * position. The list is built by tworz_liste, or by FormShow, which also recomputes the
 * connections from the nodes, so a test calls one of them after setting filters and before using
 * the lines.
 */
#include "objects/ttsumps.h"

#include "configuration/ttopcje.h"
#include "model/object_records.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zen::objects_ttsumps_test {
namespace {

class ManholesWindow : public test::ProfilTest {
protected:
  void SetUp() override {
    test::ProfilTest::SetUp();
    // Four manholes: index, diameter, name, material, node name, bottom (mm; unset = unconnected).
    dodaj(1000, "Betonowa A", "beton", "S1", 98000);
    // Has a node name but no bottom level: the connection filter goes by the bottom, so this one
    // counts as unconnected while a search for its node still finds it.
    dodaj(1200, "Tworzywo", "PE", "S2", dno_niepodlaczonej_studzienki);
    dodaj(1500, "Betonowa B", "Beton", "s3", 97000);
    dodaj(800, "Mała", "PP", "", dno_niepodlaczonej_studzienki);
    st()[0].inlet_inverts = "99.5\x1E";  // a drop of 1.5 m
    // Inverts are text in metres, bottoms are in millimetres: 97.2 m over 97000 mm is a drop of
    // 0.2 m, too small for the search for drops above 1 m.
    st()[2].inlet_inverts = "97.2\x1E";
    d.cb_Template_Text = "@_ts_nazwa";
    // The typed bounds and the expected captions, such as "1.5" and "1.2 m", are written with a
    // point.
    p.okno_opcji->ustaw_separator('.');
  }
  void dodaj(std::uint16_t fi, const std::string& nazwa, const std::string& mat, const std::string& wezel,
             std::int32_t dno) {
    mat_studzienka s;
    s.diameter = fi;
    s.main.nazwa = nazwa;
    s.adds.material = mat;
    s.adds.wezly = wezel;
    s.bottom_ordinate = dno;
    st().push_back(s);
  }
  std::vector<mat_studzienka>& st() { return p.biezacy_projekt.studzienki_projektu; }
  // Positions in the project's vector of the listed manholes, in the order of the lines.
  std::vector<int> pokazane() const {
    std::vector<int> w;
    for (int i = 0; i < static_cast<int>(d.lb_sumps_Items.size()); ++i) w.push_back(d.indeks_linii(i));
    return w;
  }
  // Names in the project's own order, whatever the list shows.
  std::vector<std::string> nazwy() {
    std::vector<std::string> w;
    for (const mat_studzienka& s : st()) w.push_back(s.main.nazwa);
    return w;
  }
  TtSumps& d = *p.tSumps;
};

TEST_F(ManholesWindow, SearchFieldsFilterTheList) {
  struct Przypadek {
    const char* opis;
    int polaczenie;
    std::string od, do_, spadek, nazwa, material, wezel;
    std::vector<int> wynik;
  };
  // Diameters are typed in metres: bounds of 1 and 1.5 leave out 1000 and 1500 mm themselves, so
  // only 1200 mm remains. The node search "S" misses "s3" because case counts there.
  const std::vector<Przypadek> przypadki = {
      {"all", 0, "", "", "", "", "", "", {0, 1, 2, 3}},
      {"connected", 1, "", "", "", "", "", "", {0, 2}},
      {"unconnected", 2, "", "", "", "", "", "", {1, 3}},
      {"diameter bounds are strict", 0, "1", "1.5", "", "", "", "", {1}},
      {"drop", 0, "", "", "1", "", "", "", {0}},
      {"name in any case", 0, "", "", "", "BETONOWA", "", "", {0, 2}},
      {"material in any case", 0, "", "", "", "", "beton", "", {0, 2}},
      {"node name with its case", 0, "", "", "", "", "", "S", {0, 1}},
      {"a lone minus filters nothing", 0, "-", "", "", "", "", "", {0, 1, 2, 3}},
      {"a minus inside digits filters nothing", 0, "", "1-2", "", "", "", "", {0, 1, 2, 3}},
  };
  for (const Przypadek& c : przypadki) {
    // Every filter is set anew in each case, so nothing carries over from the case before.
    d.rg_ShowConnected_ItemIndex = c.polaczenie;
    d.e_ShowDiameterFrom = c.od;
    d.e_ShowDiameterTo = c.do_;
    d.e_ShowBackdropBiggerThan = c.spadek;
    d.e_SearchName = c.nazwa;
    d.e_SearchMaterial = c.material;
    d.e_SearchNodeName = c.wezel;
    d.tworz_liste();
    EXPECT_EQ(pokazane(), c.wynik) << c.opis;
    EXPECT_EQ(d.sb_SimpleText, std::to_string(c.wynik.size()) + "/4") << c.opis;
  }
  // The fields that are no number are marked.
  EXPECT_TRUE(d.e_ShowDiameterTo_Error);
  // The fields still hold the last case, with "1-2" as the upper bound and an empty lower one;
  // empty is not an error.
  EXPECT_FALSE(d.e_ShowDiameterFrom_Error);
  EXPECT_EQ(d.lb_sumps_Items[1], "1=Studz. fi 1.2 m");
}

TEST_F(ManholesWindow, DraggingReordersAndBack) {
  d.tworz_liste();
  // A drag moves the manhole and shifts those between; it does not swap the two. Dropping row 0 on
  // row 3 puts it last and moves the other three up by one.
  d.lb_sumpsDragDrop(0, 3);
  EXPECT_EQ(nazwy(), (std::vector<std::string>{"Tworzywo", "Betonowa B", "Mała", "Betonowa A"}));
  d.lb_sumpsDragDrop(3, 0);
  EXPECT_EQ(nazwy(), (std::vector<std::string>{"Betonowa A", "Tworzywo", "Betonowa B", "Mała"}));
  // A target of -1 or the dragged row itself must leave the order alone.
  d.lb_sumpsDragDrop(1, -1);
  d.lb_sumpsDragDrop(2, 2);
  EXPECT_EQ(nazwy()[1], "Tworzywo");
}

TEST_F(ManholesWindow, DeletingTheFirstSelectsTheNewFirst) {
  d.tworz_liste();
  d.lb_sumps_ItemIndex = 0;
  // Stepping back to the row before the deleted one would give -1 here, so the selection has to
  // stay at 0.
  d.a_DeleteExecute();
  EXPECT_EQ(st().size(), 3u);
  EXPECT_EQ(d.lb_sumps_ItemIndex, 0);
  EXPECT_EQ(d.lb_sumps_Items.size(), 3u);
  EXPECT_EQ(st()[0].main.nazwa, "Tworzywo");
}

TEST_F(ManholesWindow, WithEverythingFilteredOutNothingIsDuplicatedOrCopied) {
  d.e_SearchName = "nic takiego";
  d.tworz_liste();
  // Old text on the clipboard shows that copying an empty list replaces it with nothing rather
  // than leaving it.
  t.fakes.clipboard.set_text("stare");
  d.a_DuplicateExecute();
  d.mi_Copy2ClipboardClick();
  EXPECT_EQ(st().size(), 4u);
  EXPECT_EQ(t.fakes.clipboard.text(), "");

  d.e_SearchName.clear();
  d.tworz_liste();
  d.mi_Copy2ClipboardClick();
  // Each name is preceded by a line break, so the text starts with one, and unconnected manholes
  // lack the prefix they get when drawn.
  EXPECT_EQ(t.fakes.clipboard.text(), "\r\nBetonowa A\r\nTworzywo\r\nBetonowa B\r\nMała");
  // A duplicate is disconnected and listed at the end.
  d.lb_sumps_ItemIndex = 0;
  d.a_DuplicateExecute();
  ASSERT_EQ(st().size(), 5u);
  EXPECT_EQ(st()[4].main.nazwa, "Betonowa A");
  EXPECT_TRUE(st()[4].adds.wezly.empty());
  EXPECT_EQ(d.lb_sumps_Items.back(), "4=Studz. fi 1 m");
}

TEST_F(ManholesWindow, LinesDrawTheTemplateOrTheirOwnTextAndMarkUnconnected) {
  d.tworz_liste();
  EXPECT_EQ(d.lb_sumpsDrawItem(0).napis, "Betonowa A");
  EXPECT_EQ(d.lb_sumpsDrawItem(0).tlo, clWhite);
  const WygladLinii wolna = d.lb_sumpsDrawItem(1);
  EXPECT_EQ(wolna.tlo, clYellow);
  EXPECT_EQ(wolna.napis, "[Niepodłączona] Tworzywo");
  // Without a template the line's own text is drawn, less the "0=" that carries the manhole's
  // position.
  d.cb_Template_Text = "";
  EXPECT_EQ(d.lb_sumpsDrawItem(0).napis, "Studz. fi 1 m");
}

TEST_F(ManholesWindow, TheEditorEntryIsNoTemplate) {
  d.FormShow();
  ASSERT_FALSE(d.cb_Template_Items.empty());
  // The last entry is refused both when passed as text and when picked by its index; an ordinary
  // template is then accepted.
  d.ustaw_szablon(d.cb_Template_Items.back());
  EXPECT_EQ(d.cb_Template_Text, "@_ts_nazwa");
  d.cb_Template_ItemIndex = static_cast<int>(d.cb_Template_Items.size()) - 1;
  d.cb_TemplateClick();
  EXPECT_EQ(d.cb_Template_Text, "@_ts_nazwa");
  d.ustaw_szablon("@_ts_srednica");
  EXPECT_EQ(d.cb_Template_Text, "@_ts_srednica");
}

TEST_F(ManholesWindow, OpeningRecomputesTheConnectionFromTheNodes) {
  test::trzy_wezly_ze_spadkiem(p);
  p.odcinki[0].wezly[1].obiekt = "sump";
  // The node's name matches the one stored in the second manhole, which is how the two are joined.
  // The first and third have bottoms set by the fixture but no such node, so they drop out of the
  // connected list.
  p.odcinki[0].wezly[1].wez = "S2";
  // Set before FormShow, which builds the list with the filter as it stands.
  d.rg_ShowConnected_ItemIndex = 1;
  d.wyglad_siatki = [] { return std::pair<int, int>(11, 22); };
  d.FormShow();
  // Only the manhole of the sump node is connected now.
  EXPECT_EQ(pokazane(), std::vector<int>{1});
  EXPECT_EQ(st()[1].bottom_ordinate, 99500);
  // The lines take the node grid's font and its row height less 2.
  EXPECT_EQ(d.lb_sumps_FontSize, 11);
  EXPECT_EQ(d.lb_sumps_ItemHeight, 20);

  // Editing on the preview page: a connected manhole is shown there and the window closes.
  std::vector<int> pokazane_w_podgladzie;
  d.pokaz_studzienke = [&](int idx) { pokazane_w_podgladzie.push_back(idx); };
  d.podglad_widoczny = [] { return true; };
  // Set by hand, so that finding it false afterwards shows that editing closed the window.
  d.Visible = true;
  d.a_EditExecute();
  EXPECT_EQ(pokazane_w_podgladzie, std::vector<int>{1});
  EXPECT_FALSE(d.Visible);
  EXPECT_TRUE(t.fakes.messages.asked.empty());

  EXPECT_TRUE(d.a_UnconnectFromNode_Enabled);
  d.a_UnconnectFromNodeExecute();
  EXPECT_TRUE(st()[1].adds.wezly.empty());
  // An unconnected manhole only gives a message; the window stays.
  d.Visible = true;
  d.a_EditExecute();
  EXPECT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(pokazane_w_podgladzie.size(), 1u);
  EXPECT_TRUE(d.Visible);
}

TEST_F(ManholesWindow, AddTakesAManholeFromTheLibraryDisconnected) {
  const std::string folder = p.katalog_konfiguracji + "objects/";
  std::filesystem::remove_all(folder);  // a library of its own in place of the shipped one
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "s.zeo") << "[object]\ntype=sump\nname=Nowa\ndiameter=1600\n";
  d.tworz_liste();
  d.Visible = true;  // the library is opened from the showing window
  // Stands in for the user while the library is modal: it confirms the entry selected on opening,
  // the folder's only file, and cancels any other dialog.
  t.fakes.window_host.during_modal = [this](platform::Form& okno) {
    if (&okno != p.tObjects.get()) return static_cast<int>(platform::mrCancel);
    p.tObjects->b_OKClick();
    return static_cast<int>(platform::mrOk);
  };
  d.a_AddExecute();
  ASSERT_EQ(st().size(), 5u);
  EXPECT_EQ(st()[4].diameter, 1600);
  // The new manhole gets the marker value for unconnected, not a bottom of zero.
  EXPECT_EQ(st()[4].bottom_ordinate, dno_niepodlaczonej_studzienki);
  EXPECT_TRUE(st()[4].inlets.empty());
  EXPECT_EQ(d.lb_sumps_Items.back(), "4=Studz. fi 1.6 m");
  // Without OK nothing is added.
  t.fakes.window_host.during_modal = [](platform::Form&) { return static_cast<int>(platform::mrCancel); };
  d.a_AddExecute();
  EXPECT_EQ(st().size(), 5u);
}

}  // namespace
}  // namespace zen::objects_ttsumps_test
