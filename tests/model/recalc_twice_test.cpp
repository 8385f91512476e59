// Every computed value follows from what was entered: recalculating the whole
// project a second time changes no byte of the saved file, for every project
// the repository holds and for random small profiles of every mode and object
// kind.
#include "mainwindow/project_io.h"
#include "mainwindow/tform1.h"
#include "model/object_kinds.h"
#include "model/project.h"
#include "model/recalc.h"
#include "platform/fakes.h"
#include "program/program.h"
#include "support/temp_dir.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace zen::model_recalc_twice_test {
namespace {

namespace fs = std::filesystem;

std::string bajty(Program& p) {
  std::string wynik;
  for (const std::string& kawalek : tekst_pliku_projektu(p, "projekt.zen")) wynik += kawalek;
  return wynik;
}

// The saved bytes after one and after two recalculations.
std::pair<std::string, std::string> raz_i_dwa(Program& p) {
  przelicz_projekt(p);
  std::string raz = bajty(p);
  przelicz_projekt(p);
  return {std::move(raz), bajty(p)};
}

std::vector<fs::path> projekty() {
  std::vector<fs::path> wynik;
  for (const fs::path& korzen : {fs::path(ZEN_SOURCE_DATA_DIR) / ".." / "examples", fs::path(ZEN_TEST_DATA_DIR)})
    for (const auto& e : fs::recursive_directory_iterator(korzen))
      if (e.is_regular_file() && e.path().extension() == ".zen") wynik.push_back(e.path());
  return wynik;
}

TEST(RecalculatingTwice, EveryProjectOfTheRepositoryIsSavedAsAfterOneRecalculation) {
  const std::vector<fs::path> pliki = projekty();
  ASSERT_GE(pliki.size(), 10u);
  std::size_t otwarte = 0;
  for (const fs::path& plik : pliki) {
    test::TestProgram t;
    Program& p = t.p();
    p.Form1->FormShow();
    const fs::path kopia = fs::path(t.home.path()) / plik.filename();
    fs::copy_file(plik, kopia);
    // Fixtures of files that must not open are no projects.
    if (!otworz_plik_projektu(p, kopia.string(), false)) continue;
    ++otwarte;
    const auto [raz, dwa] = raz_i_dwa(p);
    EXPECT_EQ(raz, dwa) << plik;
  }
  EXPECT_GE(otwarte, 10u);
}

// Random profiles: every hand-entered mode, both distance modes, the pipe
// parallel to the terrain or not, every object kind (the ditch with and
// without its bottom entered), node names shared between profiles so that
// they join, flows, diameters that change along the route.
TEST(RecalculatingTwice, RandomSmallProfilesOfEveryModeAndObjectKind) {
  std::mt19937 los(77);
  const auto z = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(los); };
  const auto n = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(los); };
  std::vector<std::string> obiekty{"", "rów"};
  for (const podpis_obiektu& o : podpisy_obiektow()) obiekty.emplace_back(o.obiekt);
  const char16_t typy[] = {u'w', u'k', u'd', u'g', u'c', u'm', u'i'};

  for (int proba = 0; proba < 60; ++proba) {
    test::TestProgram t;
    Program& p = t.p();
    p.Form1->FormShow();
    const int ile_profili = n(1, 3);
    for (int k = 0; k < ile_profili; ++k) {
      if (k > 0) prof_kreator(p, static_cast<std::int16_t>(k - 1), "profil" + std::to_string(k + 1), true, false);
      odcinek& o = p.odcinki[static_cast<std::size_t>(k)];
      o.stala = static_cast<std::uint8_t>((proba + k) % 4);
      o.stala_odleglosci = static_cast<std::uint8_t>(n(0, 1));
      o.rownol = static_cast<std::uint8_t>(n(0, 1));
      o.rzedna = static_cast<std::uint8_t>(n(0, 2));
      o.networktype = typy[n(0, 6)];
      o.pl2r_wart = static_cast<std::uint8_t>(n(0, 1));
      o.rysuj = 1;
      const int ile = n(2, 5);
      double odl = 0;
      for (int i = 0; i < ile; ++i) {
        wezel w = czysty_wezel(p);
        w.id = static_cast<std::uint16_t>(i + 1);
        w.odl = odl;
        w.dlug = i + 1 < ile ? z(5, 60) : 0;
        odl += w.dlug;
        const double teren = z(100, 130);
        if (n(0, 4) > 0) w.ter = {teren, teren};
        const double dno = teren - z(0.8, 3);
        if (n(0, 3) > 0) w.dno = {dno, dno - (n(0, 3) == 0 ? 0.2 : 0)};
        w.zag = {z(0.8, 3), z(0.8, 3)};
        w.spad = z(-2, 2);
        const double fi = n(0, 1) ? 160 : 200;
        w.fi = {fi, fi};
        w.flow = n(0, 1) ? z(0, 2) : 0;
        w.wez = "W" + std::to_string(n(1, 6));
        w.obiekt = obiekty[static_cast<std::size_t>(n(0, static_cast<int>(obiekty.size()) - 1))];
        if (w.obiekt == "rów" && n(0, 1)) w.var = "115,5|0,6|0,4||111";
        o.wezly.push_back(w);
      }
    }
    const auto [raz, dwa] = raz_i_dwa(p);
    EXPECT_EQ(raz, dwa) << "try " << proba;
  }
}

}  // namespace
}  // namespace zen::model_recalc_twice_test
