#include "configuration/settings_file.h"
#include "configuration/settings_sections.h"
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/encoding.h"
#include "model/ini_text.h"
#include "platform/atomic_file.h"
#include "program/program.h"
#include "support/options_test.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zen::configuration_settings_file_test {
namespace {

std::vector<const KeyTable*> tabele() { return {&tabela_format(), &tabela_inne(), &tabela_program()}; }

Ttopcje& opcje(Program& p) { return *p.okno_opcji; }

// Runs `f` on the state of a program, its project fields written back afterwards.
template <typename F>
void na_stanie(Program& p, Slowo slowo, F&& f) {
  PolaProjektu pola = pola_projektu(p);
  Stan s{p, opcje(p).kontrolki, opcje(p).zmienne, pola, slowo, opcje(p).jezyk(), opcje(p).separator};
  f(s);
  zapisz_pola_projektu(p, pola);
  zastosuj_skutki(p, s.skutki);
}

// Gives every key that `word` both writes and reads a value other than its
// built-in one, through the key's own binding, as a user's edits would.
void zmien_klucze(Program& p, Slowa word) {
  na_stanie(p, Slowo::opcje, [word](Stan& s) {
    int n = 0;
    for (const KeyTable* table : tabele()) {
      for (const KeyRow& row : table->rows) {
        if ((row.written & word) == 0 || (row.read & word) == 0) continue;
        const Value old = row.bind.get(s);
        Value nowa;
        switch (row.form) {
          case Form::Flag: nowa = !detail::as_bool(old); break;
          case Form::Int: nowa = detail::as_int(old) + 1; break;
          case Form::Real:
          case Form::RealF:
          case Form::Real2F: nowa = 2.5 + 0.25 * n; break;
          case Form::Text:
            nowa = "łąka ż_" + row.key;
            // A key that takes only a number (a scale) gets one of its own.
            if (row.accepts && !row.accepts(s, nowa)) nowa = std::to_string(30 + n);
            break;
          case Form::Colour: nowa = static_cast<std::uint32_t>(0x00102030 + n); break;
          case Form::Glyph: nowa = !detail::as_bool(old); break;
        }
        row.bind.set(s, nowa);
        if (row.after_read) row.after_read(s);
        ++n;
      }
    }
  });
  opcje(p).var2contr("");
}

// The text every key read with `word` holds in program `p`.
std::map<std::string, std::string> wartosci(Program& p, Slowa word) {
  std::map<std::string, std::string> all;
  na_stanie(p, Slowo::opcje, [&](Stan& s) {
    for (const KeyTable* table : tabele())
      for (const KeyRow& row : table->rows)
        if ((row.read & word) != 0)
          all["[" + table->section + "] " + row.name_in(s)] = format_value(row.form, row.bind.get(s), s.separator);
  });
  return all;
}

std::string bajty(const std::string& path) {
  std::string bytes;
  platform::read_file(path, bytes);
  return bytes;
}

// The same text in the ANSI code page with "utf" other than "1".
std::string jako_ansi(std::string_view utf8_file) {
  std::size_t bom = byte_order_mark(utf8_file);
  std::string text = zamien_wszystkie("utf=1", "utf=0", utf8_file.substr(bom));
  return utf8_to_cp1250(text);
}

struct RoundTrip : ::testing::TestWithParam<std::tuple<const char*, bool, char>> {};

TEST_P(RoundTrip, WhatIsWrittenReadsBackToTheSameStore) {
  const auto [word, ansi, separator] = GetParam();
  const Slowa bit = bit_slowa(slowo_z_tekstu(word));
  test::TestProgram a;
  test::TestProgram b(a.home);
  for (Program* p : {&a.p(), &b.p()}) {
    opcje(*p).ustaw_separator(separator);
    p->Form1->FormShow();  // a new project: the stored settings (none yet) are read
  }
  const auto przed = wartosci(a.p(), bit);
  zmien_klucze(a.p(), bit);
  // Every key the word writes and reads now differs from its built-in value.
  const auto po = wartosci(a.p(), bit);
  int zmienione = 0;
  for (const auto& [key, value] : po) zmienione += przed.at(key) != value;
  EXPECT_GT(zmienione, std::string_view(word) == "opcje" ? 100 : 40);

  const std::string path = a.home.str() + "/zapis.ini";
  zapisz_opcje_ll(a.p(), path, word, true);
  ASSERT_TRUE(zapisz_linie_robocze(a.p(), path));
  if (ansi) {
    ASSERT_TRUE(platform::write_file_atomic(path, jako_ansi(bajty(path))));
  }

  czytaj_opcje(b.p(), path, word);
  EXPECT_EQ(b.p().kodowanie_pliku, ansi ? TextEncoding::ansi : TextEncoding::utf8);
  EXPECT_TRUE(b.fakes.messages.asked.empty());
  EXPECT_EQ(wartosci(a.p(), bit), wartosci(b.p(), bit));
  EXPECT_EQ(test::roznice(opcje(a.p()).kontrolki, opcje(b.p()).kontrolki), std::vector<std::string>{});
  EXPECT_TRUE(opcje(a.p()).zmienne == opcje(b.p()).zmienne);
  PolaProjektu pa = pola_projektu(a.p()), pb = pola_projektu(b.p());
  pa.wersja_pliku = pb.wersja_pliku;
  EXPECT_TRUE(pa == pb);
}

INSTANTIATE_TEST_SUITE_P(SubsetsEncodingsSeparators, RoundTrip,
                         ::testing::Combine(::testing::Values("opcje", "plik"), ::testing::Bool(),
                                            ::testing::Values(',', '.')));

struct SettingsFile : test::OptionsTest {
  void SetUp() override { p.Form1->FormShow(); }
  void plik(std::string_view text) { ASSERT_TRUE(platform::write_file_atomic(path, text)); }
  IniDocument zapisane(const char* word) {
    zapisz_opcje_ll(p, path, word, true);
    return IniDocument::parse(p.linie_robocze.text());
  }
  int naglowki(const char* section) const {
    int n = 0;
    for (const std::string& line : p.linie_robocze.lines) n += line == std::string("[") + section + "]";
    return n;
  }
};

TEST_F(SettingsFile, SubsetsWriteTheirBlocksInOrder) {
  zapisane("opcje");
  EXPECT_EQ(naglowki("inne"), 2);
  EXPECT_EQ(naglowki("format"), 1);
  EXPECT_EQ(p.linie_robocze.lines.front(), "[calc]");
  EXPECT_EQ(naglowki("uklad"), 1);
  EXPECT_EQ(naglowki("autouzup"), 2);
  const auto& lines = p.linie_robocze.lines;
  const auto format = std::find(lines.begin(), lines.end(), "[format]");
  ASSERT_NE(format, lines.end());
  EXPECT_EQ(*(format + 1), "utf=1");

  IniDocument projekt = zapisane("plik");
  EXPECT_EQ(naglowki("format"), 2);
  EXPECT_EQ(naglowki("inne"), 2);
  EXPECT_EQ(projekt.read("format", "wersja"), kWersjaProgramu);
  EXPECT_EQ(projekt.read("calc", "SaveCalcParamsInZEN"), "0");
  EXPECT_FALSE(projekt.has_key("inne", "AODDistanceFrom"));  // "opcje" only
  EXPECT_TRUE(projekt.has_key("inne", "main_profile"));
  for (const IniLine& line : projekt.section("format")->lines) {
    if (equals_ignore_case(line.key, "utf")) {
      EXPECT_EQ(line.value, "1");
    }
  }

  // The estimate words write [calc] alone; another word writes nothing; the list is emptied first.
  for (const char* word : {"koszt", "opcje_koszt"}) {
    zapisane(word);
    ASSERT_FALSE(p.linie_robocze.empty()) << word;
    EXPECT_EQ(p.linie_robocze.lines.front(), "[calc]") << word;
    EXPECT_EQ(naglowki("calc"), 1) << word;
    EXPECT_EQ(naglowki("inne") + naglowki("format") + naglowki("uklad"), 0) << word;
  }
  zapisane("cokolwiek");
  EXPECT_TRUE(p.linie_robocze.empty());
  // "close" writes the rows of the table under the profile alone.
  zapisane("close");
  ASSERT_FALSE(p.linie_robocze.empty());
  EXPECT_EQ(p.linie_robocze.lines.front(), "[table_content_" + o.jezyk() + "]");
  EXPECT_EQ(naglowki("inne") + naglowki("format"), 0);
  // Without clearing, the lines are appended to what the caller wrote.
  p.linie_robocze.clear();
  p.linie_robocze.add("[p0]");
  zapisz_opcje_ll(p, path, "plik", false);
  EXPECT_EQ(p.linie_robocze.lines.front(), "[p0]");
}

TEST_F(SettingsFile, ProjectFileReadsNoneOfTheKeysOnlyTheOptionsCarry) {
  z.odleglosc_poziomu_porownawczego = 9;
  k.set_checked("cb_MarkInlets", false);
  zapisz_opcje_ll(p, path, "plik", true);
  ASSERT_TRUE(zapisz_linie_robocze(p, path));
  z.odleglosc_poziomu_porownawczego = 4;
  z.wysokosc_podsypki = 0.75;
  czytaj_opcje(p, path, "plik");
  EXPECT_EQ(z.odleglosc_poziomu_porownawczego, 4);
  EXPECT_FALSE(k.checked("cb_MarkInlets"));
  EXPECT_EQ(z.wysokosc_podsypki, 0);  // a key the project carries
}

TEST_F(SettingsFile, LanguageSwitchTakesOnlyItsKeysAgain) {
  k.set_text("e_PipeDescription", "@m @d");
  k.set_checked("cb_CalculateInvertsAccordToMainSection", true);
  k.set_text("e_FileNamePattern", "@_x");
  zapisz_opcje_ll(p, path, "opcje", true);
  ASSERT_TRUE(zapisz_linie_robocze(p, path));
  k.set_text("e_PipeDescription", "inny");
  k.set_checked("cb_CalculateInvertsAccordToMainSection", false);
  k.set_text("e_FileNamePattern", "@_y");
  z.odleglosc_poziomu_porownawczego = 8;
  czytaj_opcje(p, path, "lang");
  EXPECT_EQ(k.text("e_FileNamePattern"), "@_x");
  // What a project file carries is the open project's: a switch leaves it.
  EXPECT_EQ(k.text("e_PipeDescription"), "inny");
  EXPECT_FALSE(k.checked("cb_CalculateInvertsAccordToMainSection"));
  EXPECT_EQ(z.odleglosc_poziomu_porownawczego, 8);
}

TEST_F(SettingsFile, SpecialKeysOfFormatAndInne) {
  k.set_checked("cb_DropUp", true);
  k.set_checked("cb_DepthAlways2BottomPipe", false);
  z.zaglebienie_wg_rzednej = 1;
  k.set_colour("p_BackgroundColor", 0x0000FF);
  k.set_colour({"TForm1", "Zoombox"}, 0x00FF00);
  plik("[format]\nwersja=2025.04_testowa\nConfigFile=/home/Ola/Moje.ini\n"
       "[inne]\nmetryka=1\nSymbolSizeRatio=44\nAutoSaveInterval=120\nnext_typosz_id=7000\neuro_rounding=0\n"
       "TitleColumnBeforeEveryProfile=1\ndefault_infotable_polski=/home/Ola/Metryki/A.zem\n"
       "kolor_tla_automatu=clRed\nkolor_tla=$00123456\nzero=3\n[program]\npath=/opt/zen/\n");
  p.odcinki[0].pl2r_wart = 0;
  czytaj_opcje(p, path, "opcje");
  // "spad_inter" missing leaves the box; the slope sign follows it.
  EXPECT_TRUE(k.checked("cb_DropUp"));
  EXPECT_EQ(z.mnoznik_spadku, -1);
  // "zaglebienie" missing: always to the pipe bottom.
  EXPECT_EQ(z.zaglebienie_wg_rzednej, 0);
  EXPECT_TRUE(k.checked("cb_DepthAlways2BottomPipe"));
  EXPECT_EQ(z.rozmiar_symboli, 44);
  EXPECT_EQ(k.value("se_SymbolSize"), 50);  // the spin keeps its range
  EXPECT_EQ(k.value("se_AutoSave"), 120);  // the spin's top
  EXPECT_EQ(z.interwal_autozapisu, 120 * 60000);
  EXPECT_EQ(p.biezacy_projekt.nastepny_typosz, 7000);
  EXPECT_EQ(o.tryb_zaokraglania(), RoundingMode::nearest_even);
  // The open profile keeps its flow direction.
  EXPECT_EQ(p.odcinki[0].pl2r_wart, 0);
  EXPECT_EQ(k.hint("l_DefaultInfotableChoose"), "/home/Ola/Metryki/A.zem");
  EXPECT_EQ(k.text("l_DefaultInfotableChoose"), "Domyślna metryka / ... /a.zem");
  EXPECT_EQ(z.kolor_komorki_wyliczonej, 0x0000FFu);
  EXPECT_EQ(k.colour("p_AutoColor"), 0x0000FFu);
  EXPECT_EQ(k.colour({"TForm1", "Zoombox"}), 0x123456u);
  EXPECT_EQ(k.colour("p_BackgroundColor"), 0x123456u);  // shown from the preview's own colour
  EXPECT_EQ(p.wartosc_pusta, 3);
  EXPECT_EQ(k.text({"TForm1", "OD1"}), "/opt/zen/");
  EXPECT_TRUE(p.Form1->ts_InfoTable.a_it_WithoutInfoTable);  // the title-block page's own switch
  // The project's keys are not read with "opcje".
  EXPECT_EQ(p.biezacy_projekt.plik_konfiguracji, "");
  EXPECT_EQ(p.wersja_pliku, 0);
  EXPECT_EQ(k.text("e_FileNamePattern"), "@_investor-@_investment_place");

  z.listy_autouzupelniania[5] = "@_nazwa¤@_x¤";  // the data lists are read with "opcje"
  czytaj_opcje(p, path, "plik");
  EXPECT_EQ(p.wersja_pliku, 5896);
  EXPECT_EQ(p.biezacy_projekt.plik_konfiguracji, "/home/Ola/Moje.ini");
  EXPECT_EQ(k.hint("l_FileSettings"), "/home/Ola/Moje.ini");
  EXPECT_EQ(k.text({"TForm1", "cb_NodeDescription"}), "@_nazwa");
  EXPECT_TRUE(t.fakes.messages.asked.empty());

  // The colour written is the preview's own, not the dialog panel's.
  EXPECT_EQ(zapisane("opcje").read("inne", "kolor_tla"), "$00123456");
  EXPECT_EQ(zapisane("opcje").read("inne", "kolor_tla_automatu"), "clRed");
  p.Form1->ts_InfoTable.ustaw_bez_metryki(false);
  EXPECT_EQ(zapisane("plik").read("inne", "metryka"), "0");
}

TEST_F(SettingsFile, NormalisedKeysReadWhateverTheSeparatorStrictRealsWarn) {
  o.ustaw_separator('.');
  plik("[inne]\npodsypka=0,25\nszerokosc=0,75\nTrimLength=1500,5\nAODDistanceFrom=7\n");
  czytaj_opcje(p, path, "opcje");
  EXPECT_EQ(z.wysokosc_podsypki, 0.25);
  EXPECT_EQ(k.text("e_szer"), "0.75");
  EXPECT_EQ(z.dlugosc_skracania_odcinkow, 2000);  // not normalised: damaged, default
  EXPECT_EQ(z.odleglosc_poziomu_porownawczego, 7);
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_NE(t.fakes.messages.asked[0].text.find("TrimLength=1500,5"), std::string::npos);
}

// An integer past what its field holds never keeps its low bits, and one that
// is no whole number is not taken in silence: either takes the key's default,
// with the warning a damaged value gets. The bounds themselves are read as
// they stand. "projekt" opens the text as a project file of two profiles.
TEST_F(SettingsFile, IntegersPastTheirFieldTakeTheirDefaults) {
  const struct {
    const char* slowo;
    const char* tekst;
    std::int64_t (*wartosc)(Program&);
    std::int64_t oczekiwana;
    bool uszkodzona;
    const char* wpis = nullptr;  // the damaged line, when it is not the last
  } przypadki[] = {
      {"opcje", "[Dane]\nind_26=126\n[Dane_prec]\nprec_0=300\n",
       [](Program& q) -> std::int64_t { return opcje(q).zmienne.miejsca_dziesietne_kolumn[0]; }, 2, true},
      // No more decimals than the columns grid shows.
      {"opcje", "[Dane]\nind_26=126\n[Dane_prec]\nprec_2=255\n",
       [](Program& q) -> std::int64_t { return opcje(q).zmienne.miejsca_dziesietne_kolumn[2]; }, 2, true},
      {"opcje", "[Dane]\nind_26=126\n[Dane_prec]\nprec_0=6\n",
       [](Program& q) -> std::int64_t { return opcje(q).zmienne.miejsca_dziesietne_kolumn[0]; }, 2, true},
      {"opcje", "[Dane]\nind_26=126\n[Dane_prec]\nprec_0=5\n",
       [](Program& q) -> std::int64_t { return opcje(q).zmienne.miejsca_dziesietne_kolumn[0]; }, 5, false},
      {"opcje", "[Dane]\nind_26=126\n[Dane_szer]\nwidth_3=70000\n",
       [](Program& q) -> std::int64_t { return opcje(q).zmienne.szerokosci_kolumn[3]; }, 50, true},
      {"opcje", "[Dane]\nind_26=126\nind_0=256\n",
       [](Program& q) -> std::int64_t { return opcje(q).zmienne.kolejnosc_kolumn[0]; }, 0, true},
      {"opcje", "[rysunek]\ndraw_axis_from=70000\n",
       [](Program& q) -> std::int64_t { return opcje(q).zmienne.os_rury_od_srednicy; }, 0, true},
      {"opcje", "[rysunek]\ndraw_axis_from=65535\n",
       [](Program& q) -> std::int64_t { return opcje(q).zmienne.os_rury_od_srednicy; }, 65535, false},
      {"opcje", "[inne]\nodstep=256\n", [](Program& q) -> std::int64_t { return opcje(q).zmienne.odstep_profili; },
       15, true},
      {"opcje", "[inne]\nodstep=-1\n", [](Program& q) -> std::int64_t { return opcje(q).zmienne.odstep_profili; },
       15, true},
      // Not a whole number at all: no more taken in silence than one too large.
      {"opcje", "[inne]\nodstep=abc\n", [](Program& q) -> std::int64_t { return opcje(q).zmienne.odstep_profili; },
       15, true},
      {"opcje", "[inne]\nodstep=\n", [](Program& q) -> std::int64_t { return opcje(q).zmienne.odstep_profili; },
       15, true},
      {"opcje", "[inne]\nodstep=100000000000000000000\n",
       [](Program& q) -> std::int64_t { return opcje(q).zmienne.odstep_profili; }, 15, true},
      {"opcje", "[inne]\nstala=7.5\n",
       [](Program& q) -> std::int64_t { return opcje(q).zmienne.stala_nowego_profilu; }, 2, true},
      {"opcje", "[inne]\nprzepad_od=65536\n",
       [](Program& q) -> std::int64_t { return opcje(q).zmienne.prog_przepadu; }, 500, true},
      {"opcje", "[inne]\nSymbolSizeRatio=300\n",
       [](Program& q) -> std::int64_t { return opcje(q).zmienne.rozmiar_symboli; }, 100, true},
      {"opcje", "[inne]\ndane_wys=266\n",
       [](Program& q) -> std::int64_t { return opcje(q).zmienne.wysokosc_czcionki_tabeli; }, 10, true},
      {"opcje", "[format]\nzaokrag=258\n",
       [](Program& q) -> std::int64_t { return opcje(q).zmienne.dokladnosc_tabel; }, 2, true},
      // A list's index past its items, and a spin's value past its range.
      {"opcje", "[format]\nzaokrag=6\n",
       [](Program& q) -> std::int64_t { return opcje(q).zmienne.dokladnosc_tabel; }, 2, true},
      {"opcje", "[format]\njednostka=7\n",
       [](Program& q) -> std::int64_t { return opcje(q).kontrolki.item_index("cb_jedn"); }, 0, true},
      {"opcje", "[format]\njednostka=6\n",
       [](Program& q) -> std::int64_t { return opcje(q).kontrolki.item_index("cb_jedn"); }, 6, false},
      {"opcje", "[inne]\nkolor_linii_rury_jak_typoszeregu=3\n",
       [](Program& q) -> std::int64_t { return opcje(q).kontrolki.item_index("rg_PipeLineColor"); }, 0, true},
      {"opcje", "[inne]\nAutoSaveInterval=100000\n",
       [](Program& q) -> std::int64_t { return opcje(q).kontrolki.value("se_AutoSave"); }, 10, true},
      {"plik", "[uklad]\nu_fi_dlug=99\n",
       [](Program& q) -> std::int64_t { return opcje(q).kontrolki.value({"TForm1", "tb_SandFilterLength"}); }, 6,
       true},
      {"opcje", "[inne]\nzero=256\n", [](Program& q) -> std::int64_t { return q.wartosc_pusta; }, 0, true},
      // The file's version keeps its 16 bits, as files of old versions need.
      {"plik", "[format]\nwersja=70000\n", [](Program& q) -> std::int64_t { return q.wersja_pliku; }, 4464, false},
      {"plik", "[inne]\nnext_typosz_id=70000\n",
       [](Program& q) -> std::int64_t { return q.biezacy_projekt.nastepny_typosz; }, 0, true},
      {"opcje", "[inne]\nAutoSaveInterval=4294967306\n",
       [](Program& q) -> std::int64_t { return opcje(q).kontrolki.value("se_AutoSave"); }, 10, true},
      {"opcje", "[inne]\nkolor_linii_rury_jak_typoszeregu=4294967297\n",
       [](Program& q) -> std::int64_t { return opcje(q).kontrolki.item_index("rg_PipeLineColor"); }, 0, true},
      {"opcje", "[calc]\nvat=256\n",
       [](Program& q) -> std::int64_t { return q.kosztorysy_projektu.parametry.n_vat; }, 0, true},
      // A file without the VAT rate prices without it.
      {"opcje", "[calc]\nCorM=1\n",
       [](Program& q) -> std::int64_t { return q.kosztorysy_projektu.parametry.n_vat; }, 0, false},
      // The project's own keys: a main profile that is no profile, an id
      // past its 16 bits or already taken (a free one), keys past their byte.
      {"projekt", "[inne]\nmain_profile=70000\n",
       [](Program& q) -> std::int64_t { return q.biezacy_projekt.profil_glowny; }, -1, true},
      {"projekt", "[inne]\nmain_profile=2\n",
       [](Program& q) -> std::int64_t { return q.biezacy_projekt.profil_glowny; }, -1, true},
      {"projekt", "[inne]\nmain_profile=1\n",
       [](Program& q) -> std::int64_t { return q.biezacy_projekt.profil_glowny; }, 1, false},
      {"projekt", "[p1]\nidp=65537\n", [](Program& q) -> std::int64_t { return q.odcinki.at(1).idp; }, 2, true},
      {"projekt", "[p1]\nidp=1\n", [](Program& q) -> std::int64_t { return q.odcinki.at(1).idp; }, 2, true},
      {"projekt", "[p1]\nidp=7\n", [](Program& q) -> std::int64_t { return q.odcinki.at(1).idp; }, 7, false},
      {"projekt", "[p1]\nrzedna=258\n", [](Program& q) -> std::int64_t { return q.odcinki.at(1).rzedna; }, 0, true},
      {"projekt", "[p1]\nstala=abc\n", [](Program& q) -> std::int64_t { return q.odcinki.at(1).stala; }, 0, true},
      {"projekt", "[p1]\nstala_odleglosci=257\n",
       [](Program& q) -> std::int64_t { return q.odcinki.at(1).stala_odleglosci; }, 0, true},
      {"projekt", "[p1]\ndomysl_typ_kresk=256\n",
       [](Program& q) -> std::int64_t { return q.odcinki.at(1).domysl_typ_kresk; }, 0, true},
  };
  const std::string projekt = t.home.str() + "/projekt.zen";
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.tekst);
    const std::string tekst(c.tekst);
    t.fakes.messages.asked.clear();
    if (std::string_view(c.slowo) == "projekt") {
      // Two profiles of ids 1 and 2; a case's [p1] is the second profile.
      const bool drugi = tekst.starts_with("[p1]");
      ASSERT_TRUE(platform::write_file_atomic(
          projekt, "[p0]\nidp=1\nwiersze=2\n" + (drugi ? tekst : "[p1]\nidp=2\nwiersze=2\n") +
                       "[sumps]\n[format]\nutf=1\n[dane_proj]\n[rozne]\n" + (drugi ? "" : tekst)));
      ASSERT_TRUE(p.Form1->otworz(projekt, false));
    } else {
      plik(c.tekst);
      czytaj_opcje(p, path, c.slowo);
    }
    EXPECT_EQ(c.wartosc(p), c.oczekiwana);
    if (!c.uszkodzona) {
      EXPECT_TRUE(t.fakes.messages.asked.empty());
      continue;
    }
    ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
    const std::string klucz =
        c.wpis ? std::string(c.wpis) : tekst.substr(tekst.rfind('\n', tekst.size() - 2) + 1);
    EXPECT_NE(t.fakes.messages.asked[0].text.find(klucz.substr(0, klucz.size() - 1)), std::string::npos)
        << t.fakes.messages.asked[0].text;
    EXPECT_NE(t.fakes.messages.asked[0].text.find("Przyjęto dla nich wartości domyślne"), std::string::npos);
  }
  // The starter settings a fresh configuration folder gets carry the Polish rate.
  czytaj_opcje(p, ZEN_SOURCE_DATA_DIR "/config/zentaril.ini", "opcje");
  EXPECT_EQ(p.kosztorysy_projektu.parametry.n_vat, 23);
}

TEST_F(SettingsFile, DamagedFileReadsToItsEndWithDefaultsAndOneWarning) {
  k.set_checked("cb_MarkInlets", false);
  z.prog_przepadu = 700;
  plik("[inne]\nodstep=20\nprzepad_od=abc\npodsypka=zła\nTrimLength=\nMarkInlets=1\n"
       "stala=x\n[format]\nutf=1\noffx_profil=1e999\n[inne]\nAODDistanceFrom=3\nkolor_tla_automatu=nic\n");
  czytaj_opcje(p, path, "opcje");
  // Every key after the bad ones was read.
  EXPECT_EQ(z.odstep_profili, 20);
  EXPECT_TRUE(k.checked("cb_MarkInlets"));
  EXPECT_EQ(z.odleglosc_poziomu_porownawczego, 3);
  // The bad ones took their defaults.
  EXPECT_EQ(z.prog_przepadu, 500);
  EXPECT_EQ(z.wysokosc_podsypki, 0);
  EXPECT_EQ(z.dlugosc_skracania_odcinkow, 2000);
  EXPECT_EQ(z.stala_nowego_profilu, 2);  // no whole number: default, with the warning
  EXPECT_EQ(z.kolor_komorki_wyliczonej, 0x00DCFFFFu);
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  const std::string& text = t.fakes.messages.asked[0].text;
  EXPECT_NE(text.find("przepad_od=abc"), std::string::npos);
  EXPECT_NE(text.find("podsypka=zła"), std::string::npos);
  EXPECT_NE(text.find("stala=x"), std::string::npos);
  // The variables were copied into the controls at the end.
  EXPECT_EQ(k.text("e_AutoBackdrop"), "500");
  EXPECT_EQ(k.text("e_odstep"), "20");

  // With "plik" the offsets are read: a value beyond a double is damaged too.
  t.fakes.messages.asked.clear();
  czytaj_opcje(p, path, "plik");
  EXPECT_EQ(p.biezacy_projekt.start_xy[0], 0);
  EXPECT_EQ(t.fakes.messages.asked.size(), 1u);
}

TEST_F(SettingsFile, MissingFileGivesEveryDefaultAndAnsiFileIsWrittenBackInUtf8) {
  z.prog_przepadu = 900;
  k.set_checked("cb_VerticalRuler", false);
  czytaj_opcje(p, path + ".brak", "opcje");
  EXPECT_EQ(z.prog_przepadu, 500);
  EXPECT_TRUE(k.checked("cb_VerticalRuler"));

  plik(utf8_to_cp1250("[obce]\nklucz=żółw\n[inne]\nspadek_prefiks=ś\nodstep=21\n"));
  czytaj_opcje(p, path, "opcje");
  EXPECT_EQ(p.kodowanie_pliku, TextEncoding::ansi);
  EXPECT_EQ(k.text("e_GradientPrefix"), "ś");
  EXPECT_EQ(z.odstep_profili, 21);

  // The in-place writer keeps foreign sections and keys and writes UTF-8 with "utf=1".
  z.odstep_profili = 22;
  ASSERT_TRUE(zapisz_opcje(p, path, "opcje"));
  const std::string bytes = bajty(path);
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  const IniDocument doc = decode_ini(bytes);
  EXPECT_EQ(doc.read("obce", "klucz"), "żółw");
  EXPECT_EQ(doc.read("inne", "odstep"), "22");
  EXPECT_EQ(doc.read("format", "utf"), "1");
  EXPECT_EQ(doc.sections().front().name, "obce");
  // A bound file that does not exist yet is made with the subset's keys.
  const std::string nowy = t.home.str() + "/nowy/x.ini";
  std::filesystem::create_directories(t.home.str() + "/nowy");
  ASSERT_TRUE(zapisz_opcje(p, nowy, "opcje"));
  EXPECT_EQ(load_ini(nowy).read("inne", "odstep"), "22");
  // A file that cannot be written is reported to the caller.
  EXPECT_FALSE(zapisz_opcje(p, t.home.str() + "/brak/x.ini", "opcje"));
}

TEST_F(SettingsFile, CostParametersFlagStaysOnOnceRead) {
  plik("[calc]\nSaveCalcParamsInZEN=1\n");
  czytaj_opcje(p, path, "koszt");
  EXPECT_FALSE(p.kosztorysy_projektu.SaveCalcParamsInZEN);
  czytaj_opcje(p, path, "plik");
  EXPECT_TRUE(p.kosztorysy_projektu.SaveCalcParamsInZEN);
  plik("[calc]\nSaveCalcParamsInZEN=0\n");
  czytaj_opcje(p, path, "plik");
  EXPECT_TRUE(p.kosztorysy_projektu.SaveCalcParamsInZEN);
  EXPECT_EQ(zapisane("plik").read("calc", "SaveCalcParamsInZEN"), "1");
}

TEST(SettingsStart, ShippedFactorySettingsAreTheBuiltInDefaults) {
  test::TestProgram a;
  test::TestProgram b(a.home);
  Program& p = a.p();
  EXPECT_EQ(plik_ustawien_fabrycznych(p), p.katalog_programu + "nofile.ini");
  ASSERT_TRUE(std::filesystem::exists(plik_ustawien_fabrycznych(p)));
  opcje(p).zmienne.odstep_profili = 77;
  czytaj_opcje(p, plik_ustawien_fabrycznych(p), "opcje");
  czytaj_opcje(b.p(), a.home.file("brak.ini"), "opcje");
  EXPECT_TRUE(a.fakes.messages.asked.empty());
  EXPECT_EQ(test::roznice(opcje(p).kontrolki, opcje(b.p()).kontrolki), std::vector<std::string>{});
  EXPECT_TRUE(opcje(p).zmienne == opcje(b.p()).zmienne);
  // A copy in the configuration folder takes its place.
  ASSERT_TRUE(platform::write_file_atomic(p.katalog_konfiguracji + "nofile.ini", "[inne]\nodstep=16\n"));
  opcje(p).b_DefaultClick();
  EXPECT_EQ(opcje(p).zmienne.odstep_profili, 16);
}

TEST(SettingsStart, FoldersOfProjectsAndEstimatesComeFromTheSettingsFile) {
  test::TestProgram first;
  const std::string config = first.p().katalog_konfiguracji;
  ASSERT_TRUE(platform::write_file_atomic(
      config + "zentaril.ini", utf8_to_cp1250("[inne]\nuserzendir=/srv/projekty\nusercalcdir=\n")));
  test::TestProgram again(first.home);
  EXPECT_EQ(again.p().katalog_projektow, "/srv/projekty/");
  EXPECT_EQ(again.p().katalog_kosztorysow, again.p().katalog_dokumentow + "calculations/");
  EXPECT_EQ(again.p().kodowanie_ustawien, TextEncoding::ansi);
}

TEST(SettingsStart, SavedOptionsSurviveARestart) {
  test::TempDir home;
  test::TestProgram first(home);
  Program& p = first.p();
  p.Form1->FormShow();
  // The first start keeps only the language it chose, no option.
  std::string pierwszy;
  ASSERT_TRUE(platform::read_file(p.katalog_konfiguracji + "zentaril.ini", pierwszy));
  EXPECT_NE(pierwszy.find("lang="), std::string::npos) << pierwszy;
  EXPECT_EQ(pierwszy.find("[opcje"), std::string::npos) << pierwszy;
  Ttopcje& o = opcje(p);
  zmien_klucze(p, O);
  o.FormShow();
  o.kontrolki.set_text("e_odstep", "25");  // typed in the dialog
  o.kontrolki.set_text("e_PipeDescription", "@d — @m");
  o.b_SaveClick();
  EXPECT_EQ(o.ModalResult, platform::mrOk);
  EXPECT_EQ(o.zmienne.odstep_profili, 25);
  EXPECT_EQ(p.kodowanie_ustawien, TextEncoding::utf8);
  ASSERT_TRUE(std::filesystem::exists(p.katalog_konfiguracji + "zentaril.ini"));
  // A new project here, as after the restart: its panel shows the rules stored.
  // The settings changed are the project's too: "Nie" leaves them.
  first.fakes.messages.answers = {platform::Answer::No};
  p.Form1->sb_nowy_projektClick();
  EXPECT_EQ(p.odcinki[0].stala, std::min<int>(o.zmienne.stala_nowego_profilu, 3));

  // The program started again over the same home reads the same options.
  test::TestProgram again(home);
  again.p().Form1->FormShow();
  const Ttopcje& q = opcje(again.p());
  EXPECT_TRUE(again.fakes.messages.asked.empty());
  EXPECT_EQ(wartosci(p, O), wartosci(again.p(), O));
  EXPECT_EQ(test::roznice(o.kontrolki, q.kontrolki), std::vector<std::string>{});
  ZmienneOpcji zapisane = o.zmienne;
  zapisane.media_kolizji = q.zmienne.media_kolizji;  // filled from the crossing colours, not read here
  EXPECT_TRUE(zapisane == q.zmienne);
  EXPECT_EQ(q.kontrolki.text("e_PipeDescription"), "@d — @m");
  EXPECT_EQ(q.zmienne.odstep_profili, 25);
}

TEST(SettingsStart, ANewProjectReadsTheDefaultFileAlsoWhileAnotherIsBound) {
  test::TestProgram t;
  Program& p = t.p();
  ASSERT_TRUE(platform::write_file_atomic(p.katalog_konfiguracji + "zentaril.ini", "[inne]\nodstep=31\n"));
  const std::string other = t.home.str() + "/inny.ini";
  ASSERT_TRUE(platform::write_file_atomic(other, "[inne]\nodstep=44\n"));
  p.biezacy_projekt.plik_konfiguracji = other;
  t.fakes.messages.answers = {platform::Answer::No};
  p.Form1->sb_nowy_projektClick();
  EXPECT_EQ(opcje(p).zmienne.odstep_profili, 31);
}


// "Zapisz" of the options dialog writes the options whole, and keeps what the
// file holds that is no option: the recent files, the print settings, the
// window's state and column widths the closing wrote, the import folder. A
// section the options rewrite whole keeps nothing of before; a second save
// writes the same file.
TEST(SettingsSave, SaveKeepsEverySectionItDoesNotOwn) {
  test::TestProgram t;
  Program& p = t.p();
  p.Form1->FormShow();
  const std::string ini = p.katalog_konfiguracji + "zentaril.ini";
  std::string bajty;
  ASSERT_TRUE(platform::read_file(ini, bajty));
  bajty +=
      "\r\n[pliki]\r\nplik1=/srv/a.zen\r\nplik2=/srv/b.zen\r\n[pliki_metryka]\r\nplik1=/srv/m.zem\r\n"
      "[drukowanie]\r\npenwidth=3\r\n"
      "[inne]\r\nwindow_pos_x=40\r\nwindow_pos_y=50\r\nwindow_width=800\r\nwindow_height=600\r\n"
      "window_state_max=0\r\nuserdxfimportdir=/srv/dxf/\r\nodstep=31\r\n"
      "[Dane_szer]\r\nwidth_0=111\r\n[warstwy]\r\nstara_warstwa=1\r\n";
  ASSERT_TRUE(platform::write_file_atomic(ini, bajty));
  Ttopcje& o = opcje(p);
  o.FormShow();
  o.kontrolki.set_text("e_odstep", "25");
  t.fakes.messages.asked.clear();
  o.b_SaveClick();
  EXPECT_TRUE(t.fakes.messages.asked.empty());
  std::string pierwszy;
  ASSERT_TRUE(platform::read_file(ini, pierwszy));
  const IniDocument d = decode_ini(pierwszy);
  EXPECT_EQ(d.read("pliki", "plik1"), "/srv/a.zen");
  EXPECT_EQ(d.read("pliki", "plik2"), "/srv/b.zen");
  EXPECT_EQ(d.read("pliki_metryka", "plik1"), "/srv/m.zem");
  EXPECT_EQ(d.read("drukowanie", "penwidth"), "3");
  for (const auto& [klucz, wartosc] : std::vector<std::pair<const char*, const char*>>{{"window_pos_x", "40"},
                                                                                       {"window_pos_y", "50"},
                                                                                       {"window_width", "800"},
                                                                                       {"window_height", "600"},
                                                                                       {"window_state_max", "0"},
                                                                                       {"userdxfimportdir", "/srv/dxf/"}})
    EXPECT_EQ(d.read("inne", klucz), wartosc) << klucz;
  EXPECT_EQ(d.read("Dane_szer", "width_0"), "111");
  // The options' own keys are written once, with the value saved.
  EXPECT_EQ(d.read("inne", "odstep"), "25");
  std::size_t odstepow = 0;
  for (std::size_t i = pierwszy.find("\nodstep="); i != std::string::npos; i = pierwszy.find("\nodstep=", i + 1))
    ++odstepow;
  EXPECT_EQ(odstepow, 1u) << pierwszy;
  EXPECT_FALSE(d.has_key("warstwy", "stara_warstwa"));

  o.FormShow();
  o.b_SaveClick();
  std::string drugi;
  ASSERT_TRUE(platform::read_file(ini, drugi));
  EXPECT_EQ(drugi, pierwszy);

  // The program started again finds the options and the window's state.
  test::TestProgram again(t.home);
  again.p().Form1->FormShow();
  EXPECT_EQ(opcje(again.p()).zmienne.odstep_profili, 25);
}

}  // namespace
}  // namespace zen::configuration_settings_file_test
