// The title block of every view names the drawing it stands on: its title,
// number, scales and cross-section or manhole come from the options' column of
// the view the main window shows (or the view a drawing is made for), and the
// same tags in a document follow the preview's buttons. "różne" stands for the
// horizontal scale when the drawn profiles differ in it.
#include "configuration/table_rows.h"
#include "configuration/ttopcje.h"
#include "documents/ttskojarzone.h"
#include "mainwindow/tform1.h"
#include "model/object_kinds.h"
#include "model/title_block.h"
#include "program/draw.h"
#include "support/dxf_entities.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zen::program_title_block_tags_test {
namespace {

class MetrykaRysunku : public test::ProfilTest {
protected:
  void SetUp() override {
    test::ProfilTest::SetUp();
    GridCells& g = p.okno_opcji->kontrolki.grid("sag_DrawingProperties");
    for (int kol = 1; kol <= 3; ++kol) {
      g.set_cell(kol, 1, "50" + std::to_string(kol));
      g.set_cell(kol, 2, "10" + std::to_string(kol));
      g.set_cell(kol, 3, "Tytuł " + std::to_string(kol));
      g.set_cell(kol, 4, "R-" + std::to_string(kol));
    }
    metryka({"@_nazwa_rysunku", "@_nr_rysunku", "@_ska", "@_skala_x / @_skala_y", "@_nazwa_przekroju"});
  }
  // The title block: one box with these lines.
  void metryka(std::vector<std::string> linie) {
    Metryka& m = p.Form1->ts_InfoTable.metryka;
    m.czysc();
    pole_metryki pole;
    pole.numer = 1;
    pole.width = 400;
    pole.height = 100;
    pole.linie = std::move(linie);
    m.dodaj(pole);
  }
  // Profile 0 of three nodes S1..S3 with cross-section "A-A" by S2 and the
  // project manhole "SK-2" at S2.
  void przekroj_i_studzienka() {
    odcinek& o = test::trzy_wezly_ze_spadkiem(p);
    for (std::size_t i = 0; i < o.wezly.size(); ++i) o.wezly[i].wez = "S" + std::to_string(i + 1);
    przekroj s;
    s.nazwa = "A-A";
    s.wezel_id = o.wezly[1].id;
    s.odleglosc = 5;
    o.przekroje = {s};
    o.wezly[1].obiekt = "sump";
    mat_studzienka m;
    m.main.nazwa = "SK-2";
    m.adds.wezly = "S2";
    m.kind = u's';
    m.diameter = 1000;
    m.thickness = 1000;
    dopisz_link(m.inlets, o.idp, o.wezly[1].id);
    p.biezacy_projekt.studzienki_projektu = {m};
  }
  std::vector<std::string> teksty() const {
    std::vector<std::string> t;
    for (const test::Encja& e : test::encje_pliku(p.katalog_konfiguracji + "rysunek.dxf"))
      if (e.typ == "TEXT") t.push_back(e.tekst);
    return t;
  }
  static bool ma(const std::vector<std::string>& t, const std::string& s) {
    return std::find(t.begin(), t.end(), s) != t.end();
  }
  std::string dokument(const std::string& tekst) { return p.tskojarzone->wypelnij_linie(tekst, "txt", 0, 0, 0, 0); }
};

TEST_F(MetrykaRysunku, EveryViewShownInThePreviewNamesItsDrawingInTheTitleBlockAndInDocuments) {
  przekroj_i_studzienka();
  TForm1& f = *p.Form1;
  struct Przypadek {
    const char* widok;
    std::vector<std::string> jest;  // texts of the title block
    std::vector<std::string> brak;  // texts it must not hold
    std::string numer, przekroj;    // @_nr_rysunku and @_nazwa_przekroju in a document
  };
  const Przypadek przypadki[] = {
      {"profil", {"Tytuł 1", "R-1", "1: 101/501", "501 / 101"}, {"Tytuł 2", "SK-2, [S2]"}, "R-1", ""},
      {"przekroj", {"Tytuł 2", "R-2", "1: 102/502", "502 / 102", "A-A"}, {"Tytuł 1"}, "R-2", "A-A"},
      // The manhole view is drawn at the cross-section's scales and takes that
      // column's title, number and scale: its sheet never prints an empty scale.
      {"studzienka", {"Tytuł 2", "SK-2, [S2]", "R-2", "1: 102/502", "502 / 102"}, {"A-A"}, "R-2", "SK-2, [S2]"},
      {"schemat", {"Tytuł 3", "R-3", "1: 103/503", "503 / 103"}, {"Tytuł 1", "SK-2, [S2]"}, "R-3", ""},
  };
  for (const Przypadek& c : przypadki) {
    SCOPED_TRACE(c.widok);
    // As the preview's buttons and lists do it.
    const std::string widok = c.widok;
    if (widok == "profil") {
      f.ts_DrawingPreviewShow(true);
    } else if (widok == "przekroj") {
      f.cb_CrossSections_ItemIndex = 0;
      f.cb_CrossSectionsChange();
    } else if (widok == "studzienka") {
      f.pokaz_studzienke(0);
    } else {
      f.tb_PreviewProfile_Down = f.tb_PreviewCrossSection_Down = f.tb_PreviewSump_Down = false;
      f.tb_PreviewScheme_Down = true;
      f.tb_PreviewProfileClick("tb_PreviewScheme");
    }
    ASSERT_EQ(p.flagi_projektu[f_rysunek], 1);
    const auto t = teksty();
    for (const std::string& s : c.jest) EXPECT_TRUE(ma(t, s)) << s;
    for (const std::string& s : c.brak) EXPECT_FALSE(ma(t, s)) << s;
    EXPECT_EQ(dokument("@_nr_rysunku"), c.numer);
    EXPECT_EQ(dokument("@_crosssection_name"), c.przekroj);
    EXPECT_TRUE(p.tskojarzone->diagnostyka.empty()) << p.tskojarzone->diagnostyka.front();
  }
  // A drawing made for another view than the one shown (the driver's) names
  // the view drawn; documents keep following the buttons.
  ASSERT_TRUE(rysuj_projekt(p, "out", WidokRysunku::profil).zapisany);
  EXPECT_TRUE(ma(teksty(), "Tytuł 1"));
  EXPECT_FALSE(ma(teksty(), "Tytuł 3"));
  EXPECT_EQ(dokument("@_drawing_name"), "Tytuł 3");
}

TEST_F(MetrykaRysunku, ProfilesOfDifferentHorizontalScalesGiveVariesInTheDrawingAndInALaterDocument) {
  metryka({"@_ska", "1:@_skala_x / 1:@_skala_y"});
  GridCells& g = p.okno_opcji->kontrolki.grid("sag_DrawingProperties");
  g.set_cell(1, 1, "200");
  g.set_cell(1, 2, "100");
  odcinek& a = test::profil_z_wezlami(p, {0, 30}, 0);
  odcinek& b = test::profil_z_wezlami(p, {0, 40}, 1);
  for (odcinek* o : {&a, &b})
    for (wezel& w : o->wezly) w.ter = w.ter_obl = w.dno = {100, 100};
  a.pskala = b.pskala = 1;
  a.pskalax = 200;
  b.pskalax = 500;
  ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
  EXPECT_TRUE(ma(teksty(), "1: 100/różne"));
  EXPECT_TRUE(ma(teksty(), "1:różne / 1:100"));
  EXPECT_EQ(dokument("@_ska"), "1: 100/różne");

  p.okno_opcji->kontrolki.set_text("cb_Language", "english");
  p.okno_opcji->control_changed("cb_Language");
  ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
  EXPECT_TRUE(ma(teksty(), "1: 100/varies"));
  EXPECT_EQ(dokument("@_scale_x"), "varies");

  // Alike again: the next drawing clears the flag.
  b.pskalax = 200;
  ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
  EXPECT_TRUE(ma(teksty(), "1: 100/200"));
  EXPECT_EQ(dokument("@_ska"), "1: 100/200");

  // A section of its own scale shows the scale row by itself: the scales
  // differ in the drawing and in documents made after it.
  for (const std::string& tekst : wbudowane_wiersze_tabeli())
    dodaj_parametry_wiersza_tabeli(p.okno_opcji->zmienne.wiersze_tabeli, tekst);
  ASSERT_NE(TitleNr(p.okno_opcji->zmienne.wiersze_tabeli, "skala", ""), brak_wiersza);
  a.wezly[0].scale = 1000;
  ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
  EXPECT_TRUE(ma(teksty(), "1: 100/varies"));
  EXPECT_EQ(dokument("@_ska"), "1: 100/varies");
}

}  // namespace
}  // namespace zen::program_title_block_tags_test
