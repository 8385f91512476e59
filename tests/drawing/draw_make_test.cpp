// The drawing driver: its warnings, the title column and the gap, fit to
// page, the scales it puts right, the file it leaves, and what it keeps
// between two drawings.
#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "configuration/ttopcje.h"
#include "drawing/draw_make.h"
#include "drawing/drawing_preview.h"
#include "drawing/dxf_reader.h"
#include "drawing/dxf_sink.h"
#include "mainwindow/tform1.h"
#include "model/encoding.h"
#include "model/ini_text.h"
#include "platform/atomic_file.h"
#include "program/draw.h"
#include "support/examples.h"
#include "support/files.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zen::drawing_draw_make_test {
namespace {

std::string czytaj(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class RysunekTest : public test::ProfilTest {
protected:
  OptionStore& opcje() { return p.okno_opcji->kontrolki; }
  ZmienneOpcji& zmienne() { return p.okno_opcji->zmienne; }
  std::string plik() const { return p.katalog_konfiguracji + "rysunek.dxf"; }
  odcinek& dwa_profile() {
    odcinek& a = test::profil_z_wezlami(p, {0, 50, 120}, 0);
    for (wezel& w : a.wezly) w.ter = w.ter_obl = {110, 110};
    odcinek& b = test::profil_z_wezlami(p, {0, 80}, 1);
    for (wezel& w : b.wezly) w.ter = w.ter_obl = {105, 105};
    return a;
  }
};

TEST_F(RysunekTest, OneNodeProfilesAndShortRadiiAreWarnedOfAndTheDrawingGoesOn) {
  test::profil_z_wezlami(p, {0}, 0);
  test::profil_z_wezlami(p, {0}, 1);
  odcinek& c = test::profil_z_wezlami(p, {0, 10, 19.99, 40}, 2);
  c.wezly[0].rad = 5;     // 10 >= 10: too small
  c.wezly[1].rad = 5;     // 9.99 < 10: fits
  c.wezly[2].rad = 0;     // no arc
  const WynikRysunku w = rysuj_projekt(p, "out");
  ASSERT_TRUE(w.zapisany) << w.blad;
  std::vector<std::pair<char16_t, std::pair<int, int>>> ostrzezenia;
  for (const error_spec& e : p.lista_ostrzezen)
    if (e.kind == u'2' || e.kind == u'r') ostrzezenia.push_back({e.kind, {e.profile, e.node}});
  const std::vector<std::pair<char16_t, std::pair<int, int>>> oczekiwane{
      {u'2', {0, 0}}, {u'2', {1, 0}}, {u'r', {2, 0}}};
  EXPECT_EQ(ostrzezenia, oczekiwane);
  EXPECT_EQ(p.flagi_projektu[f_rysunek], 1);
  // Drawn again: the drawing's own warnings are not doubled.
  rysuj_projekt(p, "out");
  EXPECT_EQ(std::count_if(p.lista_ostrzezen.begin(), p.lista_ostrzezen.end(),
                          [](const error_spec& e) { return e.kind == u'2'; }),
            2);
}

// A bend drawn straight is warned of with the chord the test measures, the
// fall included and rounded up to the centimetre, so the warning never names a
// length whose half the radius already exceeds.
TEST_F(RysunekTest, TheShortRadiusWarningNamesTheChordWithTheFall) {
  struct Przypadek {
    double dlugosc, spadek, promien;
    char separator;
    const char* cieciwa;  // nullptr: the bend fits, no warning
  };
  const Przypadek przypadki[] = {
      {38.70, 4.22, 19.4, ',', "38,93"},    // 19,4 is above half of 38,70, below half of 38,929
      {38.70, 4.22, 19.4, '.', "38.93"},
      {38.70, -4.22, -19.4, ',', "38,93"},  // a rise and a crest alike
      {38.70, 4.22, 19.47, ',', nullptr},
      {20, 0, 10, ',', "20,00"},            // a level section: its length, exactly
      {20, 0.001, 10, ',', "20,01"},        // 20.000000025 shown upwards
  };
  for (const Przypadek& c : przypadki) {
    odcinek& o = test::profil_z_wezlami(p, {0, c.dlugosc}, 0);
    o.wezly[0].dno = {100, 100};
    o.wezly[1].dno = {100 - c.spadek, 100 - c.spadek};
    o.wezly[0].rad = c.promien;
    p.ustawienia_modelu.forma.separator = c.separator;
    ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
    std::vector<std::string> opisy;
    for (const error_spec& e : p.lista_ostrzezen)
      if (e.kind == u'r') opisy.push_back(e.message);
    const std::vector<std::string> oczekiwane =
        c.cieciwa ? std::vector<std::string>{std::string("wartość promienia gięcia musi być większa od połowy cięciwy "
                                                         "odcinka (cięciwa ze spadkiem: ") +
                                             c.cieciwa + " m)"}
                  : std::vector<std::string>{};
    EXPECT_EQ(opisy, oczekiwane) << c.dlugosc << " " << c.spadek << " " << c.promien;
  }
}

// The unit of the last drawing goes to the program's ini file only when it
// changes: drawing after drawing in the same unit writes no settings file.
TEST_F(RysunekTest, TheLastDrawingUnitIsWrittenOnlyWhenItChanges) {
  dwa_profile();
  const std::string ini = p.katalog_konfiguracji + "zentaril.ini";
  ASSERT_TRUE(platform::write_file_atomic(ini, "[rysunek]\r\njednostka_last=3\r\n"));
  std::vector<std::string> zapisane;
  platform::set_atomic_write_hook([&](platform::AtomicWriteStep s, const std::string& sciezka) {
    if (s == platform::AtomicWriteStep::create) zapisane.push_back(sciezka);
    return true;
  });
  const auto zapisy_ini = [&] {
    const auto n = std::count(zapisane.begin(), zapisane.end(), ini);
    zapisane.clear();
    return n;
  };
  const int jednostka = opcje().item_index("cb_jedn");
  ASSERT_TRUE(rysuj_projekt(p, "in").zapisany);
  EXPECT_EQ(zapisy_ini(), 1) << "another unit, and the file not yet in the written form";
  ASSERT_TRUE(rysuj_projekt(p, "in").zapisany);
  ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
  EXPECT_EQ(zapisy_ini(), 0);
  opcje().set_item_index("cb_jedn", jednostka == 1 ? 2 : 1);
  ASSERT_TRUE(rysuj_projekt(p, "in").zapisany);
  EXPECT_EQ(zapisy_ini(), 1);
  platform::set_atomic_write_hook({});
  EXPECT_EQ(load_ini(ini).read_int("rysunek", "jednostka_last", -1), jednostka == 1 ? 2 : 1);
}

TEST(KolumnaTytulow, TheOptionWinsAndTheAutomaticWidthStaysBetweenFourAndTwelve) {
  EXPECT_FLOAT_EQ(szerokosc_kolumny_tytulow(35, 15 / 0.0125), 3.5F);
  EXPECT_FLOAT_EQ(szerokosc_kolumny_tytulow(0, 2.1 / 0.0125), 4.0F);
  EXPECT_FLOAT_EQ(szerokosc_kolumny_tytulow(0, 7.5 / 0.0125), 7.5F);
  EXPECT_FLOAT_EQ(szerokosc_kolumny_tytulow(0, 15 / 0.0125), 12.0F);
  EXPECT_FLOAT_EQ(szerokosc_kolumny_tytulow(0, 0), 4.0F);
}

TEST(DopasowanieDoStrony, CandidatesRiseByTheStepUntilTheProfilesFit) {
  // 1000 m of profile: at 1:c it is 1e6 / c millimetres on paper.
  std::vector<double> proby;
  auto szerokosc = [&](double c) {
    proby.push_back(c);
    return 1e6 / c;
  };
  // 60 + 1e6 / c <= 287 first at c = 4450.
  EXPECT_EQ(dopasuj_skale(60, 287, 50, szerokosc), std::optional<double>(4450));
  EXPECT_EQ(proby.front(), 50);
  EXPECT_EQ(proby[1], 100);
  // Nothing up to 5000 fits: 500.
  EXPECT_EQ(dopasuj_skale(60, 200, 50, [](double) { return 1e9; }), 500.0);
  // The fixed width alone fills the page, or there is no printable width: no change.
  EXPECT_EQ(dopasuj_skale(300, 287, 50, szerokosc), std::nullopt);
  EXPECT_EQ(dopasuj_skale(60, 0, 50, szerokosc), std::nullopt);
  // A step of 0 or below takes the default and the loop still ends.
  for (double krok : {0.0, -10.0, std::nan("")}) {
    proby.clear();
    EXPECT_TRUE(dopasuj_skale(60, 287, krok, szerokosc).has_value());
    EXPECT_EQ(proby.front(), 50);
  }
}

TEST_F(RysunekTest, ScalesOfZeroNegativeOrNoNumberBecomeAHundredAndTheGapIsCapped) {
  dwa_profile();
  GridCells& g = opcje().grid("sag_DrawingProperties");
  g.set_cell(1, 1, "0");
  g.set_cell(1, 2, "-200");
  g.set_cell(2, 1, "abc");
  g.set_cell(3, 2, "250");
  zmienne().odstep_profili = 150;
  const WynikRysunku w = rysuj_projekt(p, "out");
  ASSERT_TRUE(w.zapisany) << w.blad;
  EXPECT_EQ(g.cell(1, 1), "100");
  EXPECT_EQ(g.cell(1, 2), "100");
  EXPECT_EQ(g.cell(2, 1), "100");
  EXPECT_EQ(g.cell(3, 2), "250");
  EXPECT_EQ(zmienne().odstep_profili, 100);
  EXPECT_EQ(w.odstep_rysunku, 100);
}

TEST_F(RysunekTest, TheSameProjectDrawnTwiceGivesTheSameBytesAndNoAutomaticRowOutlivesTheRun) {
  odcinek& a = dwa_profile();
  a.wezly[1].kat = 30;  // the angle row appears automatically
  ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
  const std::string pierwszy = czytaj(plik());
  for (const dane_pod_profil& r : zmienne().wiersze_tabeli) EXPECT_FALSE(r.pokaz_auto) << r.id;
  ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
  EXPECT_EQ(czytaj(plik()), pierwszy);
  EXPECT_NE(cp1250_to_utf8(pierwszy).find("30"), std::string::npos);
}

TEST_F(RysunekTest, AManualCompareLevelIsKeptExactlyAndAnAutomaticOneWithoutValuesKeepsTheStoredOne) {
  odcinek& a = dwa_profile();
  a.poziom = 1;
  a.poziom_wart = 100.125;
  odcinek& b = p.odcinki[1];
  b.poziom = 0;
  b.poziom_wart = 97.5;
  const double e = p.wartosc_pusta;
  for (wezel& n : b.wezly) n.ter = n.ter_obl = n.terp = n.terp_obl = {e, e};  // no terrain entered
  opcje().set_item_index("cb_AODDependency", 0);
  ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
  EXPECT_EQ(p.odcinki[0].poziom_wart, 100.125);
  EXPECT_EQ(p.odcinki[1].poziom_wart, 97.5);
  // With terrain of 105: 105 - 6 = 99.
  for (wezel& n : p.odcinki[1].wezly) n.ter = n.ter_obl = {105, 105};
  ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
  EXPECT_EQ(p.odcinki[1].poziom_wart, 99);
}

TEST_F(RysunekTest, AnUnreadableNumberStopsTheDrawingWithItsPlaceAndKeepsThePreviousFile) {
  dwa_profile();
  ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
  const std::string poprzedni = czytaj(plik());
  opcje().grid("sag_Fonts").set_cell(1, 1, "dziewiętnaście");
  const WynikRysunku w = rysuj_projekt(p, "out");
  EXPECT_FALSE(w.zapisany);
  EXPECT_NE(w.blad.find("sag_Fonts (1, 1)"), std::string::npos) << w.blad;
  EXPECT_EQ(czytaj(plik()), poprzedni);

  // A colour out of range, found while the first profile's table is drawn.
  opcje().grid("sag_Fonts").set_cell(1, 1, "19");
  opcje().grid("sag_Fonts").set_cell(2, 1, "999");
  p.odcinki[0].nazwa = "Główny";
  const WynikRysunku k = rysuj_projekt(p, "out");
  EXPECT_FALSE(k.zapisany);
  EXPECT_NE(k.blad.find("Profil 1 \"Główny\""), std::string::npos) << k.blad;
  EXPECT_NE(k.blad.find("999"), std::string::npos) << k.blad;
  EXPECT_EQ(czytaj(plik()), poprzedni);
}

}  // namespace
}  // namespace zen::drawing_draw_make_test

namespace zen::drawing_draw_make_test {
namespace {

// Fit to page counts a building at the last node of the last profile by its
// object parameter 2, only for -1.5 or a value above 0.
TEST_F(RysunekTest, ABuildingAtTheLastNodeWidensTheProfileOnPaper) {
  struct Przypadek {
    const char* obiekt;
    const char* var;
    std::uint8_t rysuj;
    bool na_koncu;
    double metry;  // the width added, in metres of the node's scale
  };
  const Przypadek przypadki[] = {
      {"budynek", "0|0|-1.5|", 1, true, 1.5},  {"budynek", "0|0|4|", 1, true, 4},
      {"Rynna", "0|0|2,5|", 1, true, 2.5},     {"budynek", "0|0|-2|", 1, true, 0},
      {"budynek", "0|0|0|", 1, true, 0},       {"budynek", "0|0|4|", 0, true, 0},
      {"budynek", "0|0|4|", 1, false, 0},      {"studzienka", "0|0|4|", 1, true, 0},
  };
  for (const Przypadek& c : przypadki) {
    test::profil_z_wezlami(p, {0, 50}, 0);
    odcinek& o = test::profil_z_wezlami(p, {0, 20, 40}, 1);
    o.rysuj = c.rysuj;
    wezel& n = c.na_koncu ? o.wezly[2] : o.wezly[1];
    n.obiekt = c.obiekt;
    n.var = c.var;
    n.jedn_na_metr = 10;
    EXPECT_DOUBLE_EQ(szerokosc_budynku_na_koncu(p, ','), c.metry * 10) << c.obiekt << " " << c.var;
  }
}

// A drawing with warnings says so on the status bar and enables the warnings window.
TEST_F(RysunekTest, WarningsShowTheirHintAndEnableTheWarningsWindow) {
  ASSERT_NE(p.Form1, nullptr);
  test::profil_z_wezlami(p, {0}, 0);
  ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
  EXPECT_EQ(p.Form1->ostatnia_podpowiedz, "Istnieją ostrzeżenia. Sprawdź je.");
  EXPECT_TRUE(p.Form1->a_Warnings_Enabled);
}

// The drawing unit of the last drawing is stored even while no settings file
// exists yet; other keys of an existing file stay.
TEST_F(RysunekTest, TheDrawingUnitIsStoredWithOrWithoutASettingsFile) {
  dwa_profile();
  const std::string ini = p.katalog_konfiguracji + "zentaril.ini";
  std::filesystem::remove(ini);
  opcje().set_item_index("cb_jedn", 2);
  ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
  ASSERT_TRUE(read_ini_file(ini).has_value());
  EXPECT_EQ(read_ini_file(ini)->read("rysunek", "jednostka_last", ""), "2");
  IniDocument d = *read_ini_file(ini);
  d.set("inne", "klucz", "wartość");
  ASSERT_TRUE(write_ini_file(ini, d));
  opcje().set_item_index("cb_jedn", 3);
  ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
  EXPECT_EQ(read_ini_file(ini)->read("rysunek", "jednostka_last", ""), "3");
  EXPECT_EQ(read_ini_file(ini)->read("inne", "klucz", ""), "wartość");
}

TEST_F(RysunekTest, ADrawingRefreshesTheCostSummariesOnceWhileEstimatesExist) {
  dwa_profile();
  koszt_material rura;
  rura.rodzaj = u'm';
  rura.main.kod = 7;
  rura.cena = 1000;
  rura.norma = 2;
  koszt_pozycja poz;
  poz.ilosc = 3;
  poz.materialy = {rura};
  koszt_element el;
  el.pozycje = {poz};
  kosztorys e;
  e.elementy = {el};
  p.kosztorysy_projektu.katalog_rms = {rura};
  ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
  EXPECT_TRUE(p.kosztorysy_projektu.zestawienie_m.empty());  // no estimate, no summary
  p.kosztorysy_projektu.lista_kosztorysow = {e};
  for (int raz = 0; raz < 2; ++raz) {
    ASSERT_TRUE(rysuj_projekt(p, "out").zapisany);
    ASSERT_EQ(p.kosztorysy_projektu.zestawienie_m.size(), 1u);
    EXPECT_EQ(p.kosztorysy_projektu.zestawienie_m[0].main.ilosc, 6);
    EXPECT_EQ(p.kosztorysy_projektu.katalog_rms[0].main.ilosc, 6);  // neither per profile nor per run
  }
}

}  // namespace
}  // namespace zen::drawing_draw_make_test

namespace zen::drawing_draw_make_test {
namespace {

// Everything a drawing holds, each entity as it writes itself.
std::string opis_rysunku(const DXF_Object& d) {
  std::string out = d.DXF_name + "\n";
  for (const auto& layer : d.layer_lists) {
    out += "LAYER " + layer->layer_name + " " + std::to_string(layer->layer_colinx) + "\n";
    for (const auto& list : layer->entity_lists) {
      out += " LIST " + list->list_name + "\n";
      for (const auto& e : list->entities) {
        StringSink sink;
        e->write_to_DXF(sink, layer->layer_name);
        out += std::to_string(e->colour) + " " + std::to_string(e->colinx) + "\n" + sink.bytes();
      }
    }
  }
  return out;
}

// The preview reads the drawing made for it from the bytes being written and
// saved: the same drawing the saved file gives, taken by the next load of that file
// (here after the file is gone, to show it is not read again). A drawing
// whose file is not saved, or that the handles change after saving, is not
// read along, and nothing read along is taken once dropped.
TEST_F(RysunekTest, ThePreviewReadsItsDrawingWhileTheFileIsSavedAsTheFileWouldGiveIt) {
  ASSERT_TRUE(p.Form1->otworz(test::kopia_przykladu("kanalizacja-ul-lesna.zen"), false));
  DrawingPreview& podglad = p.Form1->podglad;
  // Each view twice: the second is read as it is written, in the memory the
  // first was read into.
  const WidokRysunku widoki[] = {WidokRysunku::profil,  WidokRysunku::profil,     WidokRysunku::schemat,
                                 WidokRysunku::schemat, WidokRysunku::studzienka, WidokRysunku::studzienka};
  for (std::size_t i = 0; i < std::size(widoki); ++i) {
    const WidokRysunku widok = widoki[i];
    p.indeks_widoku = widok == WidokRysunku::studzienka ? 0 : -1;
    podglad.czytaj_przy_zapisie(nullptr);
    ASSERT_TRUE(rysuj_projekt(p, "in", widok).zapisany);
    const std::string z_pliku = opis_rysunku(*create_from_file(plik(), nullptr));
    std::filesystem::remove(plik());
    ASSERT_TRUE(podglad.wgraj_rysunek(plik(), true, std::nullopt, nullptr));
    ASSERT_NE(podglad.DXF_main, nullptr) << static_cast<int>(widok);
    EXPECT_EQ(opis_rysunku(*podglad.DXF_main), z_pliku) << static_cast<int>(widok);
    EXPECT_GT(podglad.model_size(), 10u);
    podglad.porzuc_zapisywany();
    EXPECT_FALSE(podglad.czyta_przy_zapisie());
  }
  // A drawing of many pieces is read while it is written, from the second
  // drawing on (the first makes the memory it is read into).
  const std::size_t profile = p.odcinki.size();
  const odcinek wzor = p.odcinki[0];
  for (int k = 0; k < 60; ++k) {
    p.odcinki.push_back(wzor);
    p.odcinki.back().nazwa = wzor.nazwa + " " + std::to_string(k);
  }
  p.indeks_widoku = -1;
  for (int k = 0; k < 2; ++k) {
    podglad.czytaj_przy_zapisie(nullptr);
    ASSERT_TRUE(rysuj_projekt(p, "in").zapisany);
    ASSERT_GT(std::filesystem::file_size(plik()), std::size_t{3} << 19);
    const std::string z_pliku = opis_rysunku(*create_from_file(plik(), nullptr));
    std::filesystem::remove(plik());
    ASSERT_TRUE(podglad.wgraj_rysunek(plik(), true, std::nullopt, nullptr));
    EXPECT_EQ(podglad.czytany_w_trakcie(), k == 1);
    ASSERT_NE(podglad.DXF_main, nullptr);
    EXPECT_EQ(opis_rysunku(*podglad.DXF_main), z_pliku);
    podglad.porzuc_zapisywany();
  }
  p.odcinki.resize(profile);
  // Not asked for, or dropped: the load reads the file, here gone.
  ASSERT_TRUE(rysuj_projekt(p, "in").zapisany);
  std::filesystem::remove(plik());
  podglad.wgraj_rysunek(plik(), true, std::nullopt, nullptr);
  EXPECT_EQ(podglad.DXF_main, nullptr);
  podglad.czytaj_przy_zapisie(nullptr);
  ASSERT_TRUE(rysuj_projekt(p, "in").zapisany);
  podglad.porzuc_zapisywany();
  std::filesystem::remove(plik());
  podglad.wgraj_rysunek(plik(), true, std::nullopt, nullptr);
  EXPECT_EQ(podglad.DXF_main, nullptr);
  // The handles rewrite the file after it is saved: it is read from the file.
  zmienne().tryb_acad = true;
  podglad.czytaj_przy_zapisie(nullptr);
  ASSERT_TRUE(rysuj_projekt(p, "in").zapisany);
  ASSERT_TRUE(podglad.wgraj_rysunek(plik(), true, std::nullopt, nullptr));
  ASSERT_NE(podglad.DXF_main, nullptr);
  EXPECT_EQ(opis_rysunku(*podglad.DXF_main), opis_rysunku(*create_from_file(plik(), nullptr)));
  EXPECT_NE(czytaj(plik()).find("\r\n5\r\n"), std::string::npos);
  podglad.porzuc_zapisywany();
  zmienne().tryb_acad = false;
  // A file that cannot be saved: the drawing fails and nothing is taken.
  std::filesystem::remove(plik());
  std::filesystem::create_directories(plik() + "/zajety");
  podglad.czytaj_przy_zapisie(nullptr);
  EXPECT_FALSE(rysuj_projekt(p, "in").zapisany);
  EXPECT_FALSE(podglad.czyta_przy_zapisie());
  podglad.wgraj_rysunek(plik(), true, std::nullopt, nullptr);
  EXPECT_TRUE(podglad.DXF_main == nullptr || podglad.model_size() == 0);
  std::filesystem::remove_all(plik());
}

}  // namespace
}  // namespace zen::drawing_draw_make_test
