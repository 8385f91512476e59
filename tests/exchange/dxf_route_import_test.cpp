#include "mainwindow/project_io.h"
#include "exchange/dxf_route_import.h"
#include "exchange/ttdxfimport.h"

#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/dump.h"
#include "model/profile_list.h"
#include "model/value_ranges.h"
#include "program/draw.h"

#include "support/files.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace zen::test {
namespace {

std::string fixture_path(const std::string& name) { return std::string(ZEN_TEST_DATA_DIR) + "/dxf_routes/" + name; }
std::string fixture(const std::string& name) { return bajty_pliku(fixture_path(name)); }

std::string liczba(double v) {
  char b[32];
  const auto r = std::to_chars(b, b + sizeof b, v);
  return std::string(b, r.ptr);
}

// The node names and coordinates of a profile as one text: "name(x,y) ...".
std::string trasa(const odcinek& o) {
  std::string s;
  for (const wezel& w : o.wezly) {
    if (!s.empty()) s += ' ';
    s += w.wez + "(" + liczba(w.wsplx) + "," + liczba(w.wsply) + ")";
  }
  return s;
}

class DxfImportTest : public ProfilTest {
protected:
  WynikImportuDxf importuj(const std::string& plik, const std::string& warstwa,
                           TrybImportuDxf tryb = TrybImportuDxf::wezly, int dokladnosc = -1) {
    const DaneDxf dane = czytaj_dxf(fixture(plik));
    EXPECT_TRUE(dane.blad.empty()) << dane.blad;
    OpcjeImportuDxf o;
    o.warstwa = warstwa;
    o.dokladnosc = dokladnosc;
    o.typ_sieci = u'k';
    return importuj_trasy(p, plan, tryb, dane, o);
  }
  UslugiPlanu plan;
};

TEST(CzytajDxf, PaddedAndUnpaddedCodesGiveTheSameLayersAndRoutes) {
  const DaneDxf a = czytaj_dxf(fixture("chained_lines_unpadded.dxf"));
  const DaneDxf b = czytaj_dxf(fixture("chained_lines_padded.dxf"));
  EXPECT_EQ(a.warstwy, (std::vector<std::string>{"Trasa"}));
  EXPECT_EQ(a.warstwy, b.warstwy);
  ASSERT_EQ(a.trasy.size(), 2u);
  ASSERT_EQ(b.trasy.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(a.trasy[i].warstwa, b.trasy[i].warstwa);
    EXPECT_EQ(a.trasy[i].punkty, b.trasy[i].punkty);
  }
}

TEST(CzytajDxf, AnLwpolylineCutShortNeverReadsPastTheEnd) {
  const DaneDxf d = czytaj_dxf(fixture("lwpolyline_cut_short.dxf"));
  EXPECT_FALSE(d.blad.empty());
  EXPECT_EQ(d.warstwy, (std::vector<std::string>{"trasa"}));
}

TEST(CzytajDxf, TextsFollowTheByteOrderMarkElseWindows1250) {
  const std::string tabela = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\n\xA3\xF3\x64\x9F\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n";
  EXPECT_EQ(czytaj_dxf(tabela).warstwy, (std::vector<std::string>{"Łódź"}));
  const std::string utf8 = "\xEF\xBB\xBF" "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nŁódź\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n";
  EXPECT_EQ(czytaj_dxf(utf8).warstwy, (std::vector<std::string>{"Łódź"}));
}

TEST(PolaczLancuchy, ChainsThatContinueOneAnotherJoin) {
  std::vector<std::vector<Point3D>> l{{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 5}, {2, 0, 0}}, {{2, 0, 0}, {3, 0, 0}},
                                      {{0, 0, 0}, {0, 1, 0}}};
  polacz_lancuchy(l);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].size(), 4u);  // z is not compared
  EXPECT_EQ(l[0].back(), (Point3D{3, 0, 0}));
  EXPECT_TRUE(l[1].empty());
  EXPECT_TRUE(l[2].empty());
  EXPECT_EQ(l[3].size(), 2u);  // shares a start, which is no join
}

TEST_F(DxfImportTest, TwoChainedLinesMakeOneProfileOfThreeNodes) {
  // The LINEs' layer matches in any letter case.
  u.CalcLengthAngleFromCoords = true;
  for (const char* plik : {"chained_lines.dxf", "chained_lines_unpadded.dxf", "chained_lines_padded.dxf"}) {
    p.odcinki.clear();
    const WynikImportuDxf w = importuj(plik, std::string(plik) == "chained_lines.dxf" ? "trasa" : "Trasa");
    EXPECT_EQ(w.trasy, 1) << plik;
    ASSERT_EQ(p.odcinki.size(), 1u) << plik;
    const odcinek& o = p.odcinki[0];
    EXPECT_EQ(trasa(o), "(0,0) (10,0) (10,20)") << plik;
    EXPECT_EQ(o.nazwa, "profil1");
    EXPECT_EQ(o.networktype, u'k');
    EXPECT_EQ(o.pl2r_wart, 0);  // a sewer flows from the last node to the first
    EXPECT_EQ(o.istniejacy, 1);
    EXPECT_EQ(o.wezly[2].id, 3);
    EXPECT_DOUBLE_EQ(o.wezly[1].dlug, 20);  // lengths from the coordinates
  }
}

TEST_F(DxfImportTest, RoutesTakeTheirLengthsFromTheCoordinatesBesideAProfileOfEnteredChainages) {
  u.CalcLengthAngleFromCoords = true;
  odcinek& k1 = test::profil_z_wezlami(p, {0, 42.5}, 0);
  k1.stala_odleglosci = 1;  // the current profile has its chainages entered
  k1.nazwa = "K1";
  importuj("chained_lines.dxf", "trasa");
  ASSERT_EQ(p.odcinki.size(), 2u);
  const odcinek& o = p.odcinki[p.odcinki[0].nazwa == "K1" ? 1 : 0];
  ASSERT_EQ(o.wezly.size(), 3u) << "the imported route";
  EXPECT_EQ(o.stala_odleglosci, 0);
  EXPECT_DOUBLE_EQ(o.wezly[0].dlug, 10);
  EXPECT_DOUBLE_EQ(o.wezly[2].odl, 30);
}

TEST_F(DxfImportTest, RoutesSharingAStartPointJoinThroughTheirNamedNode) {
  importuj("shared_start.dxf", "trasa");
  ASSERT_EQ(p.odcinki.size(), 1u);
  EXPECT_EQ(trasa(p.odcinki[0]), "(10,0) k1(0,0) (0,10)");
}

TEST_F(DxfImportTest, ARoutePassingTheEndOfAShorterOneStaysWholeWhenItIsFirstInTheList) {
  // The long route's repeated vertex is one node; the branch's start on it is
  // named. The passing route, first in the list, is not cut.
  importuj("lwpolyline_branch.dxf", "trasa");
  std::vector<std::string> trasy;
  for (const odcinek& o : p.odcinki) trasy.push_back(o.nazwa + ": " + trasa(o));
  EXPECT_EQ(trasy, (std::vector<std::string>{"profil1: (0,0) (10,0) k1(20,0) (30,0)", "profil2: k1(20,0) (20,15)"}));
}

TEST_F(DxfImportTest, PolylineWithHandlesImportsItsVerticesAndZ) {
  const DaneDxf dane = czytaj_dxf(fixture("polyline_handles.dxf"));
  OpcjeImportuDxf o;
  o.warstwa = "trasa";
  o.kolumna_z = "ter";
  importuj_trasy(p, plan, TrybImportuDxf::wezly, dane, o);
  ASSERT_EQ(p.odcinki.size(), 1u);
  ASSERT_EQ(p.odcinki[0].wezly.size(), 3u);
  EXPECT_EQ(trasa(p.odcinki[0]), "(0,0) (10,0) (10,10)");
  EXPECT_EQ(p.odcinki[0].wezly[2].ter, (dwie_wart{103.25, 103.25}));
  // A polyline's layer must match exactly.
  p.odcinki.clear();
  o.warstwa = "Trasa";
  EXPECT_EQ(importuj_trasy(p, plan, TrybImportuDxf::wezly, dane, o).trasy, 0);
}

// Inverts imported as "dno" stay what the file holds at every node, whatever
// entry rule the profile the route fills or follows had: that route takes
// "Rzędna rury" by hand. A terrain import leaves the rule as it was.
TEST_F(DxfImportTest, ImportedInvertsAreKeptAtEveryNodeUnderAnyEntryRule) {
  const DaneDxf dane = czytaj_dxf(fixture("polyline_handles.dxf"));
  struct Przypadek {
    const char* opis;
    bool z_wezlami;  // the route follows a profile with nodes, else fills the empty one
    std::uint8_t stala, rownol;
  };
  for (const Przypadek& c : {Przypadek{"empty profile, slopes entered", false, 2, 0},
                             Przypadek{"after a profile of entered slopes", true, 2, 0},
                             Przypadek{"after a profile of entered depths", true, 1, 0},
                             Przypadek{"after a profile parallel to the terrain", true, 1, 1},
                             Przypadek{"empty profile, everything entered", false, 3, 0}}) {
    for (const char* kolumna : {"dno", "ter"}) {
      p.odcinki.clear();
      odcinek& pierwszy = c.z_wezlami ? test::profil_z_wezlami(p, {0, 42.5}, 0) : test::profil_z_wezlami(p, {}, 0);
      pierwszy.stala = c.stala;
      pierwszy.rownol = c.rownol;
      OpcjeImportuDxf o;
      o.warstwa = "trasa";
      o.kolumna_z = kolumna;
      importuj_trasy(p, plan, TrybImportuDxf::wezly, dane, o);
      ASSERT_EQ(p.odcinki.size(), c.z_wezlami ? 2u : 1u) << c.opis;
      const odcinek& r = p.odcinki.back().wezly.size() == 3 ? p.odcinki.back() : p.odcinki.front();
      ASSERT_EQ(r.wezly.size(), 3u) << c.opis;
      const std::string opis = std::string(c.opis) + ", z into " + kolumna;
      if (std::string_view(kolumna) == "dno") {
        EXPECT_EQ(r.stala, 0) << opis;
        EXPECT_EQ(r.rownol, 0) << opis;
        int i = 0;
        for (const double z : {101.5, 102.0, 103.25}) {
          EXPECT_EQ(r.wezly[i].dno, (dwie_wart{z, z})) << opis << ", node " << i;
          ++i;
        }
      } else {
        EXPECT_EQ(r.stala, c.stala) << opis;
        EXPECT_EQ(r.wezly[2].ter, (dwie_wart{103.25, 103.25})) << opis;
      }
    }
  }
}

TEST_F(DxfImportTest, PrecisionTwoJoinsPointsUnderBothRoundingModes) {
  for (const RoundingMode tryb : {RoundingMode::nearest_even, RoundingMode::upward}) {
    p.odcinki.clear();
    p.ustawienia_modelu.forma.zaokraglanie = tryb;
    importuj("precision.dxf", "trasa", TrybImportuDxf::wezly, 2);
    ASSERT_EQ(p.odcinki.size(), 1u);
    EXPECT_EQ(trasa(p.odcinki[0]), tryb == RoundingMode::upward ? "(0,0) (10.01,5) (20,5)" : "(0,0) (10,5) (20,5)");
  }
  // Without rounding the two LINEs stay apart.
  p.odcinki.clear();
  importuj("precision.dxf", "trasa");
  EXPECT_EQ(p.odcinki.size(), 2u);
}

// A route of `n` points along x, as one LWPOLYLINE of layer "trasa".
DaneDxf trasa_punktow(std::size_t n) {
  DaneDxf d;
  d.warstwy = {"trasa"};
  DaneDxf::Trasa t{DaneDxf::Trasa::Rodzaj::lwpolilinia, "trasa", {}};
  for (std::size_t i = 0; i < n; ++i) t.punkty.push_back({static_cast<double>(i), 0, 0});
  d.trasy.push_back(std::move(t));
  return d;
}

TEST_F(DxfImportTest, WhatCannotBeImportedIsRefusedWithItsReasonAndChangesNothing) {
  odcinek& k1 = profil_z_wezlami(p, {0, 20});
  k1.nazwa = "K1";
  const std::string przed = zrzut_projektu(p);
  struct Przypadek {
    const char* opis;
    DaneDxf dane;
    std::string kolumna_z;
    std::string komunikat;
  };
  const Przypadek przypadki[] = {
      {"a layer of texts, a hatch and a block", czytaj_dxf(fixture("no_routes.dxf")), "",
       "Warstwa \"0\" nie zawiera linii ani polilinii. Nic nie zaimportowano."},
      {"a route one node over a profile's limit", trasa_punktow(maks_wezlow + 1), "",
       "Trasa z warstwy \"trasa\" ma 65535 węzłów, a profil może mieć ich najwyżej 65534. Nic nie zaimportowano."},
      {"a column that cannot take z", czytaj_dxf(fixture("polyline_z.dxf")), "zag",
       "Współrzędnej Z nie można wczytać do kolumny \"zag\"."},
  };
  for (const Przypadek& c : przypadki) {
    OpcjeImportuDxf o;
    o.warstwa = c.dane.warstwy.empty() ? "" : c.dane.warstwy[0];
    o.kolumna_z = c.kolumna_z;
    const WynikImportuDxf w = importuj_trasy(p, plan, TrybImportuDxf::wezly, c.dane, o);
    EXPECT_EQ(w.odmowa, c.komunikat) << c.opis;
    EXPECT_EQ(w.trasy, 0) << c.opis;
    EXPECT_EQ(zrzut_projektu(p), przed) << c.opis;
  }
}

// Routes holding a value that no column can take (plan coordinates of 1e15,
// a route 1e300 long, a section longer than a section may be, a chainage
// past its range, z beyond the terrain's range) are left out, each named with
// the value; the route beside them is imported in every mode, and what is
// imported reopens and draws.
TEST_F(DxfImportTest, RoutesWithValuesNoColumnTakesAreLeftOutWithTheReason) {
  struct Przypadek {
    const char* opis;
    std::vector<Point3D> trasa;
    const char* kolumna_z;
    const char* powod;
  };
  const Przypadek przypadki[] = {
      {"a route at 1e15", {{1e15, 100, 0}, {1e15, 200, 0}}, "",
       "Trasa nr 2 z warstwy \"trasa\" została pominięta: Wspł. X = 1E15, dozwolone od -1000000000000 do "
       "1000000000000 -."},
      {"a route 1e300 long across the profile", {{-5e299, 0.5, 0}, {5e299, 0.5, 0}}, "",
       "Trasa nr 2 z warstwy \"trasa\" została pominięta: Wspł. X = -5E299, dozwolone od -1000000000000 do "
       "1000000000000 -."},
      {"a section of 9e11", {{5, -1e11, 0}, {5, 8e11, 0}}, "",
       "Trasa nr 2 z warstwy \"trasa\" została pominięta: Długość = 900000000000, dozwolone od 0 do 10000000 m."},
      {"a chainage past its range", {{15, -4e6, 0}, {15, 4e6, 0}, {15 + 6e6, 4e6, 0}}, "",
       "Trasa nr 2 z warstwy \"trasa\" została pominięta: Odległość = 14000000, dozwolone od -10000000 do 10000000 m."},
      {"z beyond the terrain's range", {{0, 600, 1e6}, {10, 600, 0}}, "ter",
       "Trasa nr 2 z warstwy \"trasa\" została pominięta: Teren istn. = 1000000, dozwolone od -1000 do 10000 m n.p.m.."},
  };
  for (const TrybImportuDxf tryb : {TrybImportuDxf::wezly, TrybImportuDxf::kolizje, TrybImportuDxf::granice}) {
    for (const Przypadek& c : przypadki) {
      SCOPED_TRACE(std::string(c.opis) + ", mode " + std::to_string(static_cast<int>(tryb)));
      TestProgram q;
      Program& r = q.p();
      r.Form1->FormShow();
      // A profile along y = 0 from x = 0 to 20 for the crossings to cut.
      if (tryb != TrybImportuDxf::wezly) {
        odcinek& o = profil_z_wezlami(r, {0, 20});
        o.wezly[0].wsplx = 0.001;
        o.wezly[0].wsply = 0.001;
        o.wezly[1].wsplx = 20;
        o.wezly[1].wsply = 0.001;
        o.networktype = u'k';
      }
      DaneDxf dane;
      dane.warstwy = {"trasa"};
      // A route that fits, crossing the profile at x = 10, then the one that does not.
      dane.trasy.push_back({DaneDxf::Trasa::Rodzaj::linia, "trasa", {{10, -5, 100}, {10, 5, 101}}});
      dane.trasy.push_back({DaneDxf::Trasa::Rodzaj::polilinia, "trasa", c.trasa});
      OpcjeImportuDxf o;
      o.warstwa = "trasa";
      o.kolumna_z = c.kolumna_z;
      const WynikImportuDxf w = importuj_trasy(r, plan, tryb, dane, o);
      EXPECT_TRUE(w.odmowa.empty()) << w.odmowa;
      EXPECT_EQ(w.poza_zakresem, std::vector<std::string>{c.powod});
      if (tryb == TrybImportuDxf::wezly) {
        ASSERT_EQ(r.odcinki.size(), 1u);
        EXPECT_EQ(trasa(r.odcinki[0]), "(10,-5) (10,5)");
      } else {
        EXPECT_EQ(w.dodane, 1);
        ASSERT_EQ(r.odcinki.size(), 1u);
      }
      EXPECT_TRUE(wartosci_poza_zakresem(r, 1).empty());
      // Saved, the project opens again and draws.
      const std::string plik = (q.home.path() / "trasy.zen").string();
      ASSERT_TRUE(zapisz_plik_projektu(r, plik));
      TestProgram z;
      z.p().Form1->FormShow();
      ASSERT_TRUE(z.p().Form1->otworz(plik, false));
      EXPECT_EQ(z.p().odcinki.size(), 1u);
      const WynikRysunku rys = rysuj_projekt(z.p(), "out");
      EXPECT_TRUE(rys.zapisany) << rys.blad;
      EXPECT_TRUE(rys.poza_zakresem.empty()) << rys.poza_zakresem;
    }
  }
}

// What the recalculation writes of a route counts as its own values do: a
// sewer of 62 m drawn in millimetres falls 1240 below its start at the
// default slope, a terrain of 5000 over an invert of 0 is a depth of 5000.
// Such a route is left out, naming its profile, node and value; the others
// are imported and the project draws. With no other route, nothing is.
TEST_F(DxfImportTest, RoutesWhoseRecalculatedValuesLeaveTheirColumnsAreLeftOut) {
  struct Przypadek {
    const char* opis;
    std::vector<Point3D> trasa;
    const char* kolumna_z;
    const char* powod;
  };
  const Przypadek przypadki[] = {
      {"an invert below its range", {{0, 600, 0}, {62000, 600, 0}}, "",
       "Trasa została pominięta po przeliczeniu: Profil \"%s\", węzeł \"nr 2\": Rzędna rury = -1240, "
       "dozwolone od -1000 do 10000 m n.p.m.."},
      {"a depth above its range", {{0, 600, 5000}, {10, 600, 5000}}, "ter",
       "Trasa została pominięta po przeliczeniu: Profil \"%s\", węzeł \"nr 1\": Zagłębienie = 5000, "
       "dozwolone od -1000 do 1000 m."},
  };
  for (const Przypadek& c : przypadki) {
    for (const bool sama : {false, true}) {
      SCOPED_TRACE(std::string(c.opis) + (sama ? ", alone" : ", beside a route that fits"));
      TestProgram q;
      Program& r = q.p();
      r.Form1->FormShow();
      const std::string przed = zrzut_projektu(r);
      DaneDxf dane;
      dane.warstwy = {"trasa"};
      if (!sama) dane.trasy.push_back({DaneDxf::Trasa::Rodzaj::linia, "trasa", {{10, -5, 100}, {10, 5, 101}}});
      dane.trasy.push_back({DaneDxf::Trasa::Rodzaj::polilinia, "trasa", c.trasa});
      OpcjeImportuDxf o;
      o.warstwa = "trasa";
      o.kolumna_z = c.kolumna_z;
      const WynikImportuDxf w = importuj_trasy(r, plan, TrybImportuDxf::wezly, dane, o);
      // The route is named by the profile it made: the second, or the only one.
      std::string powod = c.powod;
      powod.replace(powod.find("%s"), 2, sama ? "profil1" : "profil2");
      if (sama) {
        EXPECT_EQ(w.odmowa, powod + "\nNic nie zaimportowano.");
        EXPECT_EQ(zrzut_projektu(r), przed);
        continue;
      }
      EXPECT_TRUE(w.odmowa.empty()) << w.odmowa;
      EXPECT_EQ(w.poza_zakresem, std::vector<std::string>{powod});
      ASSERT_EQ(r.odcinki.size(), 1u);
      EXPECT_EQ(trasa(r.odcinki[0]), "(10,-5) (10,5)");
      EXPECT_TRUE(wartosci_poza_zakresem(r, 1).empty());
      const WynikRysunku rys = rysuj_projekt(r, "out");
      EXPECT_TRUE(rys.zapisany) << rys.blad;
      EXPECT_TRUE(rys.poza_zakresem.empty()) << rys.poza_zakresem;
    }
  }
}

// Routes that fit one by one but, joined end to end, pass the chainage a
// profile may have: nothing is imported, and the user is told which values.
TEST_F(DxfImportTest, JoinedRoutesPastTheChainageRangeImportNothing) {
  odcinek& k1 = profil_z_wezlami(p, {0, 20});
  k1.nazwa = "K1";
  const std::string przed = zrzut_projektu(p);
  DaneDxf dane;
  dane.warstwy = {"trasa"};
  // Two routes of 6000 km that meet at their starts.
  dane.trasy.push_back({DaneDxf::Trasa::Rodzaj::linia, "trasa", {{0, 100, 0}, {6e6, 100, 0}}});
  dane.trasy.push_back({DaneDxf::Trasa::Rodzaj::linia, "trasa", {{0, 100, 0}, {-6e6, 100, 0}}});
  OpcjeImportuDxf o;
  o.warstwa = "trasa";
  const WynikImportuDxf w = importuj_trasy(p, plan, TrybImportuDxf::wezly, dane, o);
  EXPECT_EQ(w.odmowa.substr(0, w.odmowa.find('\n')), "Połączone trasy mają wartości poza zakresem swoich kolumn:");
  EXPECT_NE(w.odmowa.find("Odległość = 12000000, dozwolone od -10000000 do 10000000 m."), std::string::npos) << w.odmowa;
  EXPECT_NE(w.odmowa.find("Nic nie zaimportowano."), std::string::npos);
  EXPECT_EQ(zrzut_projektu(p), przed);
}

TEST_F(DxfImportTest, ARouteOfAsManyNodesAsAProfileMayHaveIsImportedWhole) {
  const DaneDxf dane = trasa_punktow(maks_wezlow);
  OpcjeImportuDxf o;
  o.warstwa = "trasa";
  const WynikImportuDxf w = importuj_trasy(p, plan, TrybImportuDxf::wezly, dane, o);
  EXPECT_TRUE(w.odmowa.empty()) << w.odmowa;
  ASSERT_EQ(p.odcinki.size(), 1u);
  ASSERT_EQ(p.odcinki[0].wezly.size(), maks_wezlow);
  EXPECT_EQ(p.odcinki[0].wezly.back().id, maks_wezlow);
}

TEST_F(DxfImportTest, ProgressRunsToTheEndAndACancelAtAnyStepLeavesTheProjectAsItWas) {
  u.CalcLengthAngleFromCoords = true;
  odcinek& k1 = profil_z_wezlami(p, {0, 20});
  k1.nazwa = "K1";
  const std::string przed = zrzut_projektu(p);
  const DaneDxf dane = czytaj_dxf(fixture("lwpolyline_branch.dxf"));
  OpcjeImportuDxf o;
  o.warstwa = "trasa";
  // Every step reported, in order, up to the whole.
  std::vector<std::pair<std::size_t, std::size_t>> kroki;
  const std::vector<odcinek> kopia = p.odcinki;
  WynikImportuDxf w = importuj_trasy(p, plan, TrybImportuDxf::wezly, dane, o, [&](std::size_t z, std::size_t n) {
    kroki.emplace_back(z, n);
    return true;
  });
  EXPECT_FALSE(w.przerwany);
  EXPECT_EQ(p.odcinki.size(), 3u);
  ASSERT_GE(kroki.size(), 3u);
  EXPECT_EQ(kroki.front().first, 0u);
  EXPECT_EQ(kroki.back().first, kroki.back().second);
  for (std::size_t i = 1; i < kroki.size(); ++i) {
    EXPECT_LE(kroki[i - 1].first, kroki[i].first);
    EXPECT_EQ(kroki[i].second, kroki.front().second);
  }
  // A cancel at each of those steps but the last puts the project back.
  for (std::size_t przerwij = 0; przerwij + 1 < kroki.size(); ++przerwij) {
    p.odcinki = kopia;
    std::size_t wywolania = 0;
    w = importuj_trasy(p, plan, TrybImportuDxf::wezly, dane, o,
                       [&](std::size_t, std::size_t) { return wywolania++ < przerwij; });
    EXPECT_TRUE(w.przerwany) << przerwij;
    EXPECT_EQ(zrzut_projektu(p), przed) << przerwij;
  }
}

TEST_F(DxfImportTest, CrossingAndBoundaryImportsLeaveNoNewProfile) {
  // One sewer along y = 0 from x = 0 to 20 (plan coordinates).
  odcinek& o = profil_z_wezlami(p, {0, 20});
  o.wezly[0].wsplx = 0.001;
  o.wezly[0].wsply = 0.001;
  o.wezly[1].wsplx = 20;
  o.wezly[1].wsply = 0.001;
  o.networktype = u'k';
  const DaneDxf dane = czytaj_dxf(fixture("crossing_routes.dxf"));
  OpcjeImportuDxf opcje;
  opcje.warstwa = "kolizje";
  opcje.medium = {"Gaz|2,5", "0"};
  WynikImportuDxf w = importuj_trasy(p, plan, TrybImportuDxf::kolizje, dane, opcje);
  EXPECT_EQ(w.dodane, 1);
  ASSERT_EQ(p.odcinki.size(), 1u);
  ASSERT_EQ(p.odcinki[0].kolizje.size(), 1u);
  EXPECT_EQ(p.odcinki[0].kolizje[0].medium, "Gaz");
  EXPECT_DOUBLE_EQ(p.odcinki[0].kolizje[0].zaglebienie, 2.5);
  EXPECT_EQ(w.profile_z_kolizjami, (std::vector<std::uint16_t>{0}));
  opcje.warstwa = "Granice";
  w = importuj_trasy(p, plan, TrybImportuDxf::granice, dane, opcje);
  EXPECT_EQ(w.dodane, 1);
  ASSERT_EQ(p.odcinki.size(), 1u);
  ASSERT_EQ(p.odcinki[0].granice.size(), 1u);
  EXPECT_NEAR(p.odcinki[0].granice[0].odleglosc, 15, 0.01);
}

// Crossings and plot boundaries read from a file in map coordinates (some
// 7.5 million metres): the distance from the node is the plan distance in the
// drawing, rounded to the centimetre in the program's rounding mode, upwards
// while "euro_rounding" is on. A point exactly 20.48 m along stays 20.48 in
// either mode; one 20.482 m along is 20.49 rounding upwards and 20.48 to the
// nearest: the rounding is all the difference, even where the crossing route
// meets the pipe at a slant of two degrees.
TEST_F(DxfImportTest, CrossingsAndBoundariesInMapCoordinatesStandWhereTheDrawingHasThem) {
  // The route runs from A along (0.6, 0.8) for 50 m; each line crosses it
  // `odl` metres along, at `kat` degrees to it.
  constexpr double ax = 7512345.0, ay = 5623456.0;
  const auto punkt = [&](double odl, double kat, double t) {
    const double r = std::atan2(0.8, 0.6) + kat * std::acos(-1.0) / 180;
    return std::pair{ax + 0.6 * odl + t * std::cos(r), ay + 0.8 * odl + t * std::sin(r)};
  };
  const auto linia = [&](const char* warstwa, double odl, double kat) {
    const auto [x1, y1] = punkt(odl, kat, -9);
    const auto [x2, y2] = punkt(odl, kat, 11);
    std::string l = "0\nLINE\n8\n" + std::string(warstwa) + "\n";
    const std::pair<const char*, double> kody[] = {{"10", x1}, {"20", y1}, {"11", x2}, {"21", y2}};
    for (const auto& [kod, v] : kody) {
      char b[64];
      std::snprintf(b, sizeof b, "%.9f", v);
      l += std::string(kod) + "\n" + b + "\n";
    }
    return l;
  };
  const struct {
    double odl, kat;
    RoundingMode tryb;
    double zapisana;
  } przypadki[] = {
      {20.48, 90, RoundingMode::upward, 20.48},       {20.48, 2, RoundingMode::upward, 20.48},
      {20.482, 90, RoundingMode::upward, 20.49},      {20.482, 2, RoundingMode::upward, 20.49},
      {20.482, 2, RoundingMode::nearest_even, 20.48}, {15.972, 30, RoundingMode::upward, 15.98},
      {15.972, 30, RoundingMode::nearest_even, 15.97}, {33.3333, 177, RoundingMode::nearest_even, 33.33},
  };
  for (const auto& c : przypadki) {
    const std::string gdzie = std::to_string(c.odl) + " m along at " + std::to_string(c.kat) +
                              (c.tryb == RoundingMode::upward ? " degrees, upwards" : " degrees, to the nearest");
    p.odcinki.clear();
    odcinek& o = profil_z_wezlami(p, {0, 50});
    o.wezly[0].wsplx = ax;
    o.wezly[0].wsply = ay;
    o.wezly[1].wsplx = ax + 30;
    o.wezly[1].wsply = ay + 40;
    o.networktype = u'k';
    p.ustawienia_modelu.forma.zaokraglanie = c.tryb;
    const std::string dxf = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nkolizje\n0\nLAYER\n2\ngranice\n"
                            "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
                            linia("kolizje", c.odl, c.kat) + linia("granice", c.odl, c.kat) + "0\nENDSEC\n0\nEOF\n";
    const DaneDxf dane = czytaj_dxf(dxf);
    ASSERT_TRUE(dane.blad.empty()) << dane.blad;
    OpcjeImportuDxf opcje;
    opcje.warstwa = "kolizje";
    EXPECT_EQ(importuj_trasy(p, plan, TrybImportuDxf::kolizje, dane, opcje).dodane, 1) << gdzie;
    opcje.warstwa = "granice";
    EXPECT_EQ(importuj_trasy(p, plan, TrybImportuDxf::granice, dane, opcje).dodane, 1) << gdzie;
    ASSERT_EQ(p.odcinki.size(), 1u) << gdzie;
    const odcinek& po = p.odcinki[0];
    EXPECT_DOUBLE_EQ(po.wezly[1].odl, 50) << gdzie;  // the route's own length is exact
    ASSERT_EQ(po.kolizje.size(), 1u) << gdzie;
    ASSERT_EQ(po.granice.size(), 1u) << gdzie;
    EXPECT_EQ(po.kolizje[0].odleglosc, c.zapisana) << gdzie;
    EXPECT_EQ(po.granice[0].odleglosc, c.zapisana) << gdzie;
    EXPECT_NEAR(std::abs(po.kolizje[0].kat), 180 - c.kat, 1e-6) << gdzie;
  }
}

TEST_F(DxfImportTest, CrossingImportIntoAnEmptyProjectTellsThereIsNothingToCross) {
  p.odcinki.clear();
  const DaneDxf dane = czytaj_dxf(fixture("crossing_routes.dxf"));
  OpcjeImportuDxf opcje;
  opcje.warstwa = "kolizje";
  const WynikImportuDxf w = importuj_trasy(p, plan, TrybImportuDxf::kolizje, dane, opcje);
  EXPECT_TRUE(w.brak_profilu);
  ASSERT_EQ(p.odcinki.size(), 1u);
  EXPECT_TRUE(p.odcinki[0].wezly.empty());
}

}  // namespace
}  // namespace zen::test

namespace zen::test {
namespace {

class DxfMenuTest : public ProfilTest {
protected:
  bool wezel() { return p.okno_opcji->kontrolki.at("cb_Node").checked; }
  // Runs the menu item on `plik`, the dialog answered by `odpowiedz`.
  void importuj(const std::string& plik, const char* pozycja, std::function<int(TtDXFImport&)> odpowiedz) {
    t.fakes.file_dialogs.open_answers.push_back(plik);
    t.fakes.window_host.during_modal = [&, odpowiedz](platform::Form& f) {
      return &f == p.tDXFImport.get() ? odpowiedz(*p.tDXFImport) : static_cast<int>(platform::mrCancel);
    };
    p.Form1->mi_ImportFromDxfFileClick(pozycja);
  }
};

TEST_F(DxfMenuTest, AutomaticNodeNamesComeBackHoweverTheImportEnds) {
  p.okno_opcji->kontrolki.at("cb_Node").checked = true;
  p.ustawienia_przeliczenia.cb_Node = true;
  bool w_trakcie = true;
  // A file without a layer table.
  const std::string zly = (t.home.path() / "zly.dxf").string();
  zapisz_plik(zly, "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
  importuj(zly, "mi_ImportFromDxfFile", [](TtDXFImport&) { return static_cast<int>(platform::mrOk); });
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_NE(t.fakes.messages.asked[0].text.find("Uszkodzony plik"), std::string::npos);
  EXPECT_TRUE(wezel());
  // No layer left after the search.
  importuj(fixture_path("chained_lines.dxf"), "mi_ImportFromDxfFile", [&](TtDXFImport& d) {
    w_trakcie = wezel() || p.ustawienia_przeliczenia.cb_Node;
    d.e_Search = "brak";
    d.e_SearchChange();
    d.b_OKClick();
    return d.ModalResult;
  });
  EXPECT_FALSE(w_trakcie);
  ASSERT_EQ(t.fakes.messages.asked.size(), 2u);
  EXPECT_EQ(t.fakes.messages.asked[1].text, "Nie wybrano warstwy. Import anulowany.");
  EXPECT_TRUE(wezel());
  EXPECT_TRUE(p.ustawienia_przeliczenia.cb_Node);
  // A bad depth keeps the dialog open; the import goes on once it is mended.
  odcinek& o = profil_z_wezlami(p, {0, 20});
  o.wezly[0].wsplx = 0.001;
  o.wezly[0].wsply = 0.001;
  o.wezly[1].wsplx = 20;
  o.wezly[1].wsply = 0.001;
  o.networktype = u'k';
  importuj(fixture_path("crossing_routes.dxf"), "mi_ImportCrossingsFromDxfFile", [&](TtDXFImport& d) {
    d.e_Search = "kolizje";
    d.e_SearchChange();
    d.e_Depth = "1,2,3";
    d.b_OKClick();
    EXPECT_NE(d.ModalResult, platform::mrOk);
    d.e_Depth = "1,5";
    d.b_OKClick();
    return d.ModalResult;
  });
  EXPECT_EQ(t.fakes.messages.asked.size(), 3u);
  EXPECT_EQ(p.odcinki.size(), 1u);
  ASSERT_EQ(p.odcinki[0].kolizje.size(), 1u);
  EXPECT_DOUBLE_EQ(p.odcinki[0].kolizje[0].zaglebienie, 1.5);
  EXPECT_EQ(p.Form1->ostatnia_podpowiedz, "Ilość kolizji dodanych we wszystkich profilach: 1");
  EXPECT_TRUE(wezel());
}

}  // namespace
}  // namespace zen::test

namespace zen::test {
namespace {

TEST_F(DxfMenuTest, ABadNumberAndALayerWithoutRoutesAreToldInTheProgramsLanguage) {
  const std::size_t przed = odcisk_projektu(p);
  // The first LINE's end x "10.0" (line 1878 of the file) made no number.
  std::string bajty = fixture("chained_lines.dxf");
  const std::size_t x = bajty.find(" 11\n10.0\n");
  ASSERT_NE(x, std::string::npos);
  bajty.replace(x, 9, " 11\n1O.0\n");
  const std::string zly = (t.home.path() / "zla_liczba.dxf").string();
  zapisz_plik(zly, bajty);
  importuj(zly, "mi_ImportFromDxfFile", [](TtDXFImport&) { return static_cast<int>(platform::mrOk); });
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(t.fakes.messages.asked[0].text, "Uszkodzony plik: \r" + zly + "\r\nWartość w linii 1878 nie jest liczbą.");
  // The layer of texts, a hatch and a block: its name, and no profile.
  importuj(fixture_path("no_routes.dxf"), "mi_ImportFromDxfFile", [](TtDXFImport& d) {
    d.b_OKClick();
    return d.ModalResult;
  });
  ASSERT_EQ(t.fakes.messages.asked.size(), 2u);
  EXPECT_EQ(t.fakes.messages.asked[1].text, "Warstwa \"0\" nie zawiera linii ani polilinii. Nic nie zaimportowano.");
  ASSERT_EQ(p.odcinki.size(), 1u);
  EXPECT_TRUE(p.odcinki[0].wezly.empty());
  // Nothing imported: nothing changed that the file would hold.
  EXPECT_EQ(odcisk_projektu(p), przed);
}

// A file the import cannot take says what it found: a number too large for
// its group, no section of a drawing, no layer table, an empty one.
TEST_F(DxfMenuTest, AFileWithoutLayersOrWithANumberPastItsGroupSaysWhatItFound) {
  const std::string tabela = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n";
  const std::string encje = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\ntrasa\n10\n0\n20\n0\n11\n5\n21\n0\n";
  const struct {
    const char* opis;
    std::string tresc;
    std::string powod;
  } przypadki[] = {
      {"a colour past 32 bits", tabela + "0\nLAYER\n2\ntrasa\n0\nENDTAB\n0\nENDSEC\n" +
                                    "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\ntrasa\n62\n99999999999\n"
                                    "0\nENDSEC\n0\nEOF\n",
       "Liczba 99999999999 w linii 26 jest poza zakresem swojej grupy (kod 62)."},
      {"a coordinate past a real", tabela + "0\nLAYER\n2\ntrasa\n0\nENDTAB\n0\nENDSEC\n" +
                                       "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\ntrasa\n10\n1e999\n20\n0\n"
                                       "0\nENDSEC\n0\nEOF\n",
       "Liczba 1e999 w linii 26 jest poza zakresem swojej grupy (kod 10)."},
      {"no section", "999\nsam komentarz\n0\nEOF\n", "Plik nie zawiera żadnej sekcji rysunku DXF."},
      {"no layer table", encje + "0\nENDSEC\n0\nEOF\n", "Plik nie zawiera tabeli warstw (LAYER)."},
      {"an empty layer table", tabela + "0\nENDTAB\n0\nENDSEC\n" + encje + "0\nENDSEC\n0\nEOF\n",
       "Tabela warstw (LAYER) w pliku jest pusta."},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    const std::string plik = (t.home.path() / "zly.dxf").string();
    zapisz_plik(plik, c.tresc);
    t.fakes.messages.asked.clear();
    importuj(plik, "mi_ImportFromDxfFile", [](TtDXFImport& d) {
      d.b_OKClick();
      return d.ModalResult;
    });
    ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
    EXPECT_EQ(t.fakes.messages.asked[0].text, "Uszkodzony plik: \r" + plik + "\r\n" + c.powod);
    EXPECT_TRUE(p.odcinki[0].wezly.empty());
  }
}

TEST_F(DxfMenuTest, AColumnOfTheTerrainsUnitThatCannotTakeZIsRefusedInTheDialog) {
  // The depth column given the terrain's unit shows among the choices of z.
  p.okno_opcji->zmienne.jednostki_kolumn[rk_zag] = p.okno_opcji->zmienne.jednostki_kolumn[rk_ter];
  importuj(fixture_path("polyline_z.dxf"), "mi_ImportFromDxfFile", [&](TtDXFImport& d) {
    const auto zag = std::find_if(d.cb_Z_Items.begin(), d.cb_Z_Items.end(), [](const auto& i) { return i.first == "zag"; });
    EXPECT_NE(zag, d.cb_Z_Items.end());
    d.cb_Z_ItemIndex = static_cast<int>(zag - d.cb_Z_Items.begin());
    d.b_OKClick();
    EXPECT_NE(d.ModalResult, platform::mrOk);
    return static_cast<int>(platform::mrCancel);
  });
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(t.fakes.messages.asked[0].text, "Współrzędnej Z nie można wczytać do kolumny \"Zagłębienie\".");
}

// Two routes of 257 points whose segments cross 256 x 256 times: the crossing
// search and the crossing and boundary imports fill no list past what a
// project file holds, say which profiles lost what, and the project so made
// saves and opens again.
TEST_F(DxfMenuTest, ListsFilledFromACrossingGridStopAtTheLimitSayWhereAndReopen) {
  // Kept apart from the route fixtures, which seed the route fuzz target: it
  // takes seconds a run there.
  const std::string siatka = std::string(ZEN_TEST_DATA_DIR) + "/crossing_limit/crossing_grid.dxf";
  const auto warstwa = [](TtDXFImport& d) {
    d.e_Search = "trasa";
    d.e_SearchChange();
    d.b_OKClick();
    return d.ModalResult;
  };
  struct Przypadek {
    const char* opis;
    std::function<void()> wypelnij;
    std::vector<kolizja> odcinek::*kolizje;
    std::vector<granica_opis> odcinek::*granice;
  };
  const Przypadek przypadki[] = {
      {"the crossing search",
       [&] {
         p.odcinki[0].networktype = u'k';
         p.odcinki[1].networktype = u'w';
         p.Form1->mi_SearchAndAddCrossingsClick();
       },
       &odcinek::kolizje, nullptr},
      {"the crossing import", [&] { importuj(siatka, "mi_ImportCrossingsFromDxfFile", warstwa); }, &odcinek::kolizje,
       nullptr},
      {"the boundary import", [&] { importuj(siatka, "mi_ImportBoundariesFromDxfFile", warstwa); }, nullptr,
       &odcinek::granice},
  };
  for (const Przypadek& c : przypadki) {
    SCOPED_TRACE(c.opis);
    kasowanie_profili(p, false);
    importuj(siatka, "mi_ImportFromDxfFile", warstwa);
    ASSERT_EQ(p.odcinki.size(), 2u);
    ASSERT_EQ(p.odcinki[0].wezly.size(), 257u);
    t.fakes.messages.asked.clear();
    c.wypelnij();
    const std::size_t wpisy = c.kolizje ? (p.odcinki[0].*c.kolizje).size() : (p.odcinki[0].*c.granice).size();
    EXPECT_EQ(wpisy, maks_wezlow);
    for (const odcinek& o : p.odcinki) {
      EXPECT_LE(o.kolizje.size(), maks_wezlow);
      EXPECT_LE(o.granice.size(), maks_wezlow);
    }
    const std::string nazwa = "profil \"" + p.odcinki[0].nazwa + "\": na liście 65534, pominięto ";
    EXPECT_TRUE(std::any_of(t.fakes.messages.asked.begin(), t.fakes.messages.asked.end(), [&](const auto& m) {
      return m.text.find("najwyżej 65534 pozycji") != std::string::npos && m.text.find(nazwa) != std::string::npos;
    })) << (t.fakes.messages.asked.empty() ? std::string("no message") : t.fakes.messages.asked.back().text);

    t.fakes.messages.asked.clear();
    p.plik_projektu = t.home.file("siatka.zen");
    ASSERT_TRUE(p.Form1->a_ProjectSaveExecute());
    ASSERT_TRUE(p.Form1->otworz(t.home.file("siatka.zen"), false));
    EXPECT_TRUE(t.fakes.messages.asked.empty()) << t.fakes.messages.asked.front().text;
    EXPECT_EQ(c.kolizje ? (p.odcinki[0].*c.kolizje).size() : (p.odcinki[0].*c.granice).size(), maks_wezlow);
  }
}

TEST_F(DxfMenuTest, SearchAndRemovalOfAutomaticEntries) {
  // Two sewers across one water main in plan: crossings both ways.
  const auto trasa = [&](std::size_t tab, char16_t typ, std::pair<double, double> a, std::pair<double, double> b) {
    odcinek& o = profil_z_wezlami(p, {0, 10}, tab);
    o.wezly[0].wsplx = a.first;
    o.wezly[0].wsply = a.second;
    o.wezly[1].wsplx = b.first;
    o.wezly[1].wsply = b.second;
    o.networktype = typ;
    o.idp = static_cast<std::uint16_t>(tab + 1);
    o.istniejacy = 1;
  };
  trasa(0, u'w', {1, 5}, {21, 5});
  trasa(1, u'k', {5, 1}, {5, 11});
  trasa(2, u'k', {15, 1}, {15, 11});
  p.Form1->tabs_odswiez(0);
  p.Form1->mi_SearchAndAddCrossingsClick();
  EXPECT_EQ(p.Form1->ostatnia_podpowiedz, "Ilość kolizji dodanych we wszystkich profilach: 2");
  EXPECT_EQ(p.odcinki[0].kolizje.size(), 2u);
  EXPECT_EQ(p.odcinki[1].kolizje.size(), 1u);
  p.odcinki[0].kolizje.push_back(kolizja{});  // one entered by hand
  p.odcinki[0].kolizje.back().medium = "gaz";
  // No keeps everything.
  t.fakes.messages.answers.push_back(platform::Answer::No);
  p.Form1->mi_RemoveAutoCrossingsFromCurrentProfileClick();
  EXPECT_EQ(p.odcinki[0].kolizje.size(), 3u);
  p.Form1->mi_RemoveAutoCrossingsFromCurrentProfileClick();
  EXPECT_EQ(p.Form1->ostatnia_podpowiedz, "Ilość kolizji usuniętych z bieżącego profilu: 2");
  ASSERT_EQ(p.odcinki[0].kolizje.size(), 1u);
  EXPECT_EQ(p.odcinki[0].kolizje[0].medium, "gaz");
  p.Form1->mi_RemoveAutoCrossingsFromProjectClick();
  EXPECT_EQ(p.Form1->ostatnia_podpowiedz, "Ilość kolizji usuniętych we wszystkich profilach: 2");
  EXPECT_TRUE(p.odcinki[1].kolizje.empty());
  // Boundaries: the automatic one goes, the other stays; nothing left shows nothing.
  p.odcinki[0].granice.resize(2);
  p.odcinki[0].granice[0].opis_lewy = "dz. 12";
  p.odcinki[0].granice[1].automatyczna = 1;
  p.Form1->mi_RemoveAutoBoundariesFromProjectClick();
  EXPECT_EQ(p.Form1->ostatnia_podpowiedz, "Ilość granic działek usuniętych we wszystkich profilach: 1");
  EXPECT_EQ(p.odcinki[0].granice.size(), 1u);
  p.Form1->ostatnia_podpowiedz.clear();
  p.Form1->mi_RemoveAutoBoundariesFromCurrentProfileClick();
  EXPECT_EQ(p.Form1->ostatnia_podpowiedz, "");
}

}  // namespace
}  // namespace zen::test

namespace zen::test {
namespace {

// More routes than profiles may be: the first ones are imported, and the
// message says how many of how many were left out, in the program's language.
TEST_F(DxfMenuTest, RoutesPastTheProfileLimitAreToldLeftOutWithTheirCount) {
  const std::size_t trasy = limit_profili + 2;
  std::string dxf = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\ntrasa\n70\n0\n62\n7\n0\nENDTAB\n0\nENDSEC\n"
                    "0\nSECTION\n2\nENTITIES\n";
  // Parallel lines that meet nowhere: one route each.
  for (std::size_t i = 0; i < trasy; ++i) {
    const std::string y = std::to_string(10 * i);
    dxf += "0\nLINE\n8\ntrasa\n10\n0.0\n20\n" + y + "\n11\n20.0\n21\n" + y + "\n";
  }
  dxf += "0\nENDSEC\n0\nEOF\n";
  const std::string plik = (t.home.path() / "trasy.dxf").string();
  zapisz_plik(plik, dxf);
  const auto zaimportuj = [&] {
    importuj(plik, "mi_ImportFromDxfFile", [](TtDXFImport& d) {
      d.b_OKClick();
      return d.ModalResult;
    });
  };
  zaimportuj();
  EXPECT_EQ(p.odcinki.size(), limit_profili);
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_NE(t.fakes.messages.asked[0].text.find("[255]."), std::string::npos) << t.fakes.messages.asked[0].text;
  EXPECT_NE(t.fakes.messages.asked[0].text.find("\nPominięto tras: 2 z 257; zaimportowano pierwsze 255."),
            std::string::npos)
      << t.fakes.messages.asked[0].text;

  // In English, into a project that already has 254 profiles: one route is
  // taken, and the others are counted as left out.
  t.fakes.messages.asked.clear();
  p.okno_opcji->kontrolki.set_text("cb_Language", "english");
  p.okno_opcji->control_changed("cb_Language");
  t.fakes.messages.asked.clear();
  p.odcinki.resize(limit_profili - 1);
  zaimportuj();
  EXPECT_EQ(p.odcinki.size(), limit_profili);
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_NE(t.fakes.messages.asked[0].text.find("Routes left out: 256 of 257; the first 1 were imported."),
            std::string::npos)
      << t.fakes.messages.asked[0].text;
}

}  // namespace
}  // namespace zen::test
