#include "configuration/settings_file.h"
#include "configuration/settings_tables.h"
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
#include <map>

namespace zen::configuration_settings_tables_test {
namespace {

Ttopcje& opcje(Program& p) { return *p.okno_opcji; }

void ustaw_jezyk(Program& p, const char* jezyk) { opcje(p).kontrolki.set_text("cb_Language", jezyk); }

// Runs `f` on the state of a program.
template <typename F>
void na_stanie(Program& p, F&& f) {
  PolaProjektu pola = pola_projektu(p);
  Stan s{p, opcje(p).kontrolki, opcje(p).zmienne, pola, Slowo::opcje, opcje(p).jezyk(), opcje(p).separator};
  f(s);
}

// Everything these sections hold in program `p` for its language, as the
// sections read with `word` take it: the keys of the plain tables, then the
// rows, rules and crossing colours.
std::map<std::string, std::string> wartosci(Program& p, Slowa word) {
  std::map<std::string, std::string> all;
  na_stanie(p, [&](Stan& s) {
    for (const KeyTable& t : tabele_sekcji_tabel(s))
      for (const KeyRow& row : t.rows)
        if ((row.read & word) != 0)
          all["[" + t.section + "] " + row.key] = format_value(row.form, row.bind.get(s), s.separator);
    const ZmienneOpcji& z = s.z;
    if ((word & (O | P | L)) != 0)
      for (std::size_t i = 0; i < z.wiersze_tabeli.size(); ++i)
        all["row " + std::to_string(i)] = tekst_wiersza(z.wiersze_tabeli[i]);
    if ((word & (O | L)) != 0) {
      for (std::size_t i = 0; i < z.reguly_uzytkownika.size(); ++i)
        all["rule " + std::to_string(i)] = tekst_reguly(z.reguly_uzytkownika[i]);
      const auto kolory = kolory_kolizji(s.k);
      for (std::size_t i = 0; i < kolory.size(); ++i)
        all["colour " + std::to_string(i)] = tekst_koloru_kolizji(kolory[i]);
      for (std::size_t i = 0; i < z.media_kolizji.size(); ++i) all["medium " + std::to_string(i)] = z.media_kolizji[i];
    }
  });
  return all;
}

// Gives every key of these sections that "opcje" writes a value other than the
// one it holds, as a user's edits would, with `znak` in every text; and replaces
// the rows, rules and crossing colours.
void zmien(Program& p, const std::string& znak) {
  na_stanie(p, [&](Stan& s) {
    for (const KeyTable& t : tabele_sekcji_tabel(s)) {
      if (t.section == "Dane") continue;  // an order must show each column once
      for (const KeyRow& row : t.rows) {
        if ((row.written & O) == 0 || row.read == 0) continue;
        const Value old = row.bind.get(s);
        switch (row.form) {
          case Form::Flag: row.bind.set(s, !detail::as_bool(old)); break;
          case Form::Int: row.bind.set(s, detail::as_int(old) + 1); break;
          default: row.bind.set(s, "łąka " + znak + "¤" + row.key + "¤x¤y¤"); break;
        }
      }
    }
    std::swap(s.z.kolejnosc_kolumn[0], s.z.kolejnosc_kolumn[3]);
    s.z.kolejnosc_kolumn[5] = 105;
    s.z.kolejnosc_kolumn[20] = 20;
    s.z.wiersze_tabeli.clear();
    for (const std::string& tekst : wbudowane_wiersze_tabeli()) dodaj_parametry_wiersza_tabeli(s.z.wiersze_tabeli, tekst);
    s.z.wiersze_tabeli[0].tytul = "Teren " + znak;
    dodaj_parametry_wiersza_tabeli(s.z.wiersze_tabeli, "1¤0¤1¤6¤¤m¤@_td_dlugosc*2¤Podwójna " + znak + "¤user¤80¤1");
    rule_def r;
    r.opis = "Reguła " + znak;
    r.formula = "@_td_spadek>5";
    r.media = "k,";
    r.kolor = 0x00112233;
    s.z.reguly_uzytkownika = {r, rule_def{}};
    ustaw_kolory_kolizji(s.k, s.z, {{"Gaz " + znak, true, "30"}, {"Woda", false, "5"}});
  });
}

struct SettingsTables : test::OptionsTest {
  void SetUp() override {
    ustaw_jezyk(p, "polski");
    p.Form1->FormShow();
  }
  // A UTF-8 settings file (its byte-order mark says so).
  void plik(std::string_view text, const std::string& where = {}) {
    ASSERT_TRUE(platform::write_file_atomic(where.empty() ? path : where, "\xEF\xBB\xBF" + std::string(text)));
  }
  // A language file for the program, with the given text.
  void plik_jezyka(std::string_view text) {
    o.plik_jezyka = t.home.str() + "/polski.lng";
    ASSERT_TRUE(platform::write_file_atomic(o.plik_jezyka, "\xEF\xBB\xBF" + std::string(text)));
  }
  void zapisz(const std::string& where, const char* word = "opcje") {
    zapisz_opcje_ll(p, where, word, true);
    ASSERT_TRUE(zapisz_linie_robocze(p, where));
  }
  std::vector<std::string> id_wierszy() const {
    std::vector<std::string> ids;
    for (const dane_pod_profil& w : z.wiersze_tabeli) ids.push_back(w.id);
    return ids;
  }
  // The ids of the first `n` rows.
  std::vector<std::string> pierwsze_wiersze(std::size_t n) const {
    std::vector<std::string> ids = id_wierszy();
    ids.resize(std::min(n, ids.size()));
    return ids;
  }
  std::vector<std::string> ostrzezenia() const {
    std::vector<std::string> texts;
    for (const auto& m : t.fakes.messages.asked) texts.push_back(m.text);
    return texts;
  }
};

// A file saved in one language and then in the other holds both languages'
// sections; each language reads its own back, with "opcje" and with "lang".
TEST_F(SettingsTables, BothLanguagesRoundTripThroughOneFile) {
  zmien(p, "PL");
  const auto polskie = wartosci(p, O);
  zapisz(path);
  ustaw_jezyk(p, "english");
  zmien(p, "EN");
  const auto angielskie = wartosci(p, O);
  zapisz(path);  // the Polish sections stay in the file

  const IniDocument d = load_ini(path);
  for (std::string_view przedrostek : przedrostki_sekcji_jezyka()) {
    EXPECT_TRUE(d.has_section(sekcja_jezyka(przedrostek, "polski"))) << przedrostek;
    EXPECT_TRUE(d.has_section(sekcja_jezyka(przedrostek, "english"))) << przedrostek;
  }

  test::TestProgram b(t.home);
  ustaw_jezyk(b.p(), "english");
  czytaj_opcje(b.p(), path, "opcje");
  EXPECT_TRUE(b.fakes.messages.asked.empty());
  EXPECT_EQ(wartosci(b.p(), O), angielskie);
  EXPECT_TRUE(opcje(b.p()).zmienne == z);

  // Switching to Polish takes the Polish sections again; the rest stays, and
  // so do the rows of the table, which the open project carries.
  ustaw_jezyk(b.p(), "polski");
  czytaj_opcje(b.p(), path, "lang");
  auto oczekiwane = polskie;
  for (const auto& [key, value] : angielskie)
    if (key.starts_with("[firma]") || key.starts_with("[rysunek]") || key.starts_with("[Dane")) oczekiwane[key] = value;
  auto po_przelaczeniu = oczekiwane;
  for (const auto& [key, value] : angielskie)
    if (key.starts_with("row ")) po_przelaczeniu[key] = value;
  EXPECT_EQ(wartosci(b.p(), O), po_przelaczeniu);
  EXPECT_TRUE(b.fakes.messages.asked.empty());

  // And with "opcje" in a program that speaks Polish from the start.
  test::TestProgram c(t.home);
  ustaw_jezyk(c.p(), "polski");
  czytaj_opcje(c.p(), path, "opcje");
  EXPECT_EQ(wartosci(c.p(), O), oczekiwane);
}

TEST_F(SettingsTables, SubsetsWriteAndReadTheirSections) {
  zmien(p, "PL");
  z.wiersze_tabeli.erase(z.wiersze_tabeli.begin() + TitleNr(z.wiersze_tabeli, "linia", ""));
  zapisz_opcje_ll(p, "", "plik", true);
  const IniDocument projekt = IniDocument::parse(p.linie_robocze.text());
  EXPECT_TRUE(projekt.has_section("drawing_titles_polski"));
  EXPECT_TRUE(projekt.has_section("table_content_polski"));
  for (const char* sekcja : {"Columns_polski", "firma", "rysunek", "Dane", "Dane_prec", "Dane_szer",
                             "autofilling_polski", "Rules_polski", "CrossingColors_polski", "nazwa_rys"})
    EXPECT_FALSE(projekt.has_section(sekcja)) << sekcja;
  EXPECT_FALSE(projekt.has_key("drawing_titles_polski", "tab_linia_nazwa"));  // no row "linia"
  EXPECT_EQ(projekt.read("drawing_titles_polski", "tab_linia2_nazwa"), "Linia2 [m n.p.m.]");
  ASSERT_TRUE(platform::write_file_atomic(path, p.linie_robocze.text()));

  // A project brings its rows back, not its drawing titles.
  const auto wiersze = z.wiersze_tabeli;
  const std::string tytul = k.grid("sag_DrawingProperties").cell(3, 3);
  test::TestProgram b(t.home);
  ustaw_jezyk(b.p(), "polski");
  b.p().Form1->FormShow();
  czytaj_opcje(b.p(), path, "plik");
  EXPECT_EQ(opcje(b.p()).zmienne.wiersze_tabeli, wiersze);
  EXPECT_NE(opcje(b.p()).kontrolki.grid("sag_DrawingProperties").cell(3, 3), tytul);
  EXPECT_EQ(wartosci(b.p(), P), wartosci(p, P));

  // "lang" takes the language sections and the columns, not the firm or the
  // drawing options, nor the rows of the table, which a project carries.
  zapisz(path);
  test::TestProgram c(t.home);
  ustaw_jezyk(c.p(), "polski");
  const auto wiersze_c = opcje(c.p()).zmienne.wiersze_tabeli;
  czytaj_opcje(c.p(), path, "lang");
  EXPECT_EQ(opcje(c.p()).zmienne.wiersze_tabeli, wiersze_c);
  const auto po = wartosci(c.p(), O);
  for (const auto& [key, value] : wartosci(p, O)) {
    if (key.starts_with("row ")) continue;
    const bool tylko_opcje = key.starts_with("[firma]") || key.starts_with("[rysunek]");
    EXPECT_EQ(po.at(key) == value, !tylko_opcje) << key;
  }
}

TEST_F(SettingsTables, CloseRewritesOnlyTheRowsInPlace) {
  plik("[obce]\nx=1\n[table_content_polski]\ntab_0=1¤1¤1¤2¤A¤m¤¤A¤teren¤100\ntab_1=1¤1¤1¤2¤B¤m¤¤B¤user¤100\n"
       "tab_2=1¤1¤1¤2¤C¤m¤¤C¤user¤100\n[table_content_english]\ntab_0=0¤1¤1¤2¤E¤m¤¤E¤teren¤100\n"
       "[firma]\nnazwa=Stara\n");
  z.wiersze_tabeli.clear();
  for (const char* w : {"1¤1¤1¤2¤A¤m¤¤A¤teren¤100", "1¤1¤1¤2¤B¤m¤¤B¤user¤100", "1¤1¤1¤2¤C¤m¤¤C¤user¤100"})
    dodaj_parametry_wiersza_tabeli(z.wiersze_tabeli, w);
  z.wiersze_tabeli.pop_back();
  z.wiersze_tabeli[0].pokaz = false;
  k.grid("sag_Company").set_cell(1, 1, "Nowa");
  ASSERT_TRUE(zapisz_opcje(p, path, "close"));
  const IniDocument d = load_ini(path);
  EXPECT_EQ(d.read("table_content_polski", "tab_0"), "0¤1¤1¤2¤A¤m¤¤A¤teren¤100¤0");
  EXPECT_TRUE(d.has_key("table_content_polski", "tab_1"));
  EXPECT_FALSE(d.has_key("table_content_polski", "tab_2"));  // the deleted row leaves nothing behind
  EXPECT_EQ(d.read("table_content_english", "tab_0"), "0¤1¤1¤2¤E¤m¤¤E¤teren¤100");
  EXPECT_EQ(d.read("firma", "nazwa"), "Stara");
  EXPECT_EQ(d.read("obce", "x"), "1");
}

TEST_F(SettingsTables, RowsAreReadUpToTheFirstMissingKey) {
  // Rows 0, 1 and 3: row 3 is not read (the required rows follow). An empty
  // row 1 in the second file adds nothing and row 2 is still read.
  plik("[table_content_polski]\ntab_0=1¤1¤1¤2¤A¤¤¤A¤a¤100\ntab_1=1¤1¤1¤2¤B¤¤¤B¤b¤100\ntab_3=1¤1¤1¤2¤D¤¤¤D¤d¤100\n");
  czytaj_opcje(p, path, "opcje");
  EXPECT_EQ(pierwsze_wiersze(3),
            (std::vector<std::string>{"a", "b", "teren_opis"}));
  plik("[table_content_polski]\ntab_0=1¤1¤1¤2¤A¤¤¤A¤a¤100\ntab_1=\ntab_2=1¤1¤1¤2¤C¤¤¤C¤c¤100\n");
  czytaj_opcje(p, path, "opcje");
  EXPECT_EQ(pierwsze_wiersze(3),
            (std::vector<std::string>{"a", "c", "teren_opis"}));
  EXPECT_EQ(k.grid("sag_TableContent").RowCount, 10);
  EXPECT_EQ(k.grid("sag_TableContent").cell(2, 2), "C");

  // With "opcje" the seven required rows follow, from the language file where it has them.
  plik_jezyka("[TableContent]\ntab_20=1¤1¤0¤0¤Skala¤¤¤Skala pozioma [1:]¤skala¤70¤1\n");
  czytaj_opcje(p, path, "opcje");
  EXPECT_EQ(id_wierszy(), (std::vector<std::string>{"a", "c", "teren_opis", "teren_proj", "wierzch_obsypki",
                                                    "przeplyw_odc", "przeplyw", "skala", "dlug_spad"}));
  EXPECT_EQ(z.wiersze_tabeli[7].tytul, "Skala pozioma [1:]");
  EXPECT_EQ(tekst_wiersza(z.wiersze_tabeli[8]), "0¤0¤1¤1¤Długość/Spadek¤%¤¤Długość/Spadek [%]¤dlug_spad¤100¤0");
  // A row that is there already is not added again (ids compared in lower case).
  plik("[table_content_polski]\ntab_0=1¤1¤1¤2¤S¤¤¤S¤SKALA¤100\n");
  czytaj_opcje(p, path, "opcje");
  EXPECT_EQ(z.wiersze_tabeli.size(), 7u);
  EXPECT_TRUE(t.fakes.messages.asked.empty());
}

TEST_F(SettingsTables, RowsMissingFromAFileComeFromTheirFallbacks) {
  // Settings without rows: the language file's rows, with nothing added.
  plik_jezyka("[TableContent]\ntab_0=1¤1¤1¤2¤T¤m¤¤Teren z języka¤teren¤100\n");
  plik("[inne]\nodstep=20\n");
  czytaj_opcje(p, path, "opcje");
  EXPECT_EQ(id_wierszy(), std::vector<std::string>{"teren"});
  // Without a language file: the program's own rows.
  o.plik_jezyka.clear();
  czytaj_opcje(p, path, "opcje");
  EXPECT_EQ(z.wiersze_tabeli.size(), wbudowane_wiersze_tabeli().size());

  // A project without rows takes those of the configuration folder's settings for its language...
  plik("[table_content_polski]\ntab_0=1¤1¤1¤2¤K¤m¤¤Z konfiguracji¤teren¤100\n",
       p.katalog_konfiguracji + "zentaril.ini");
  plik("[format]\nutf=1\nwersja=2025\n");
  czytaj_opcje(p, path, "plik");
  ASSERT_EQ(z.wiersze_tabeli.size(), 1u);
  EXPECT_EQ(z.wiersze_tabeli[0].tytul, "Z konfiguracji");
  // ... and the language file's when that file has none for the language.
  plik("[table_content_english]\ntab_0=1¤1¤1¤2¤K¤m¤¤English¤teren¤100\n", p.katalog_konfiguracji + "zentaril.ini");
  plik_jezyka("[TableContent]\ntab_0=1¤1¤1¤2¤T¤m¤¤Teren z języka¤teren¤100\n");
  czytaj_opcje(p, path, "plik");
  ASSERT_EQ(z.wiersze_tabeli.size(), 1u);
  EXPECT_EQ(z.wiersze_tabeli[0].tytul, "Teren z języka");
  // The rows' look-up of the main window sees them.
  EXPECT_EQ(p.Form1->TitleNr("teren", ""), 0);
  EXPECT_EQ(p.Form1->TitleNr("skala", ""), brak_wiersza);
  p.Form1->dodaj_parametry_wiersza_tabeli("0¤1¤0¤0¤Skala X¤¤¤Skala X [1:]¤skala¤70¤1");
  EXPECT_EQ(p.Form1->TitleNr("", "skala x [1:]"), 1);
}

// Rules and crossing colours come from the file being read when it has their
// sections, so saving a chosen file keeps its own rules.
TEST_F(SettingsTables, RulesAndColoursComeFromTheFileBeingRead) {
  plik("[Rules_polski]\n1=1¤clRed¤Domyślna¤@_td_x>1¤a\n[CrossingColors_polski]\n1=Prąd¤0¤1\n",
       p.katalog_konfiguracji + "zentaril.ini");
  plik("[Rules_polski]\n1=1¤clBlue¤Własna¤@_td_y>2¤k,\n2=0¤$00010203¤Druga¤@_td_z<0¤w,d,\n"
       "[CrossingColors_polski]\n1=Gaz¤1¤30\n2=WODA¤0¤5\n");
  czytaj_opcje(p, path, "opcje");
  ASSERT_EQ(z.reguly_uzytkownika.size(), 2u);
  EXPECT_EQ(z.reguly_uzytkownika[0].opis, "Własna");
  EXPECT_EQ(z.reguly_uzytkownika[0].kolor, 0xFF0000u);
  EXPECT_FALSE(z.reguly_uzytkownika[1].wlaczona);
  EXPECT_EQ(z.reguly_uzytkownika[1].media, "w,d,");
  EXPECT_EQ(k.grid("sag_Rules").cell(3, 2), "Druga");
  EXPECT_EQ(z.media_kolizji, (std::vector<std::string>{"gaz", "woda"}));
  EXPECT_EQ(k.grid("sag_CrossingsFonts").cell(1, 1), "ţ");
  EXPECT_EQ(k.grid("sag_CrossingsFonts").cell(2, 2), "5");
  zapisz(path);
  const IniDocument d = load_ini(path);
  EXPECT_EQ(d.read("Rules_polski", "1"), "1¤clBlue¤Własna¤@_td_y>2¤k,");
  EXPECT_EQ(d.read("CrossingColors_polski", "2"), "WODA¤0¤5");

  // A file without the sections takes the language file's.
  plik_jezyka("[Rules_polski]\n1=1¤clLime¤Z języka¤1¤a\n[CrossingColors_polski]\n1=Kabel¤0¤7\n");
  plik("[inne]\nodstep=15\n");
  czytaj_opcje(p, path, "opcje");
  ASSERT_EQ(z.reguly_uzytkownika.size(), 1u);
  EXPECT_EQ(z.reguly_uzytkownika[0].opis, "Z języka");
  EXPECT_EQ(z.media_kolizji, std::vector<std::string>{"kabel"});
  EXPECT_EQ(k.grid("sag_CrossingsFonts").RowCount, 2);
  // A section without keys means none: the language file is not asked.
  plik("[Rules_polski]\n[CrossingColors_polski]\n");
  czytaj_opcje(p, path, "opcje");
  EXPECT_TRUE(z.reguly_uzytkownika.empty());
  EXPECT_EQ(k.grid("sag_Rules").RowCount, 2);
  EXPECT_EQ(k.grid("sag_Rules").cell(1, 1), "¨");
  EXPECT_TRUE(t.fakes.messages.asked.empty());
}

TEST_F(SettingsTables, ColourRowsWithoutAMediumAreLeftOutWithoutGaps) {
  ustaw_kolory_kolizji(k, z, {{"Gaz", true, "30"}, {"", false, "1"}, {"Woda", false, "5"}});
  zapisz(path);
  const IniDocument d = load_ini(path);
  EXPECT_EQ(d.read("CrossingColors_polski", "1"), "Gaz¤1¤30");
  EXPECT_EQ(d.read("CrossingColors_polski", "2"), "Woda¤0¤5");
  EXPECT_FALSE(d.has_key("CrossingColors_polski", "3"));
  czytaj_opcje(p, path, "opcje");
  EXPECT_EQ(kolory_kolizji(k), (std::vector<kolor_kolizji>{{"Gaz", true, "30"}, {"Woda", false, "5"}}));
  EXPECT_EQ(z.media_kolizji, (std::vector<std::string>{"gaz", "woda"}));
}

// The in-place writer removes the rules and colours before writing them, so a
// deleted rule does not come back.
TEST_F(SettingsTables, InPlaceWriterLeavesNoDeletedRuleBehind) {
  plik("[Rules_polski]\n1=1¤clRed¤A¤1¤a\n2=1¤clRed¤B¤1¤a\n3=1¤clRed¤C¤1¤a\n[CrossingColors_polski]\n1=Gaz¤1¤30\n"
       "2=Woda¤0¤5\n");
  czytaj_opcje(p, path, "opcje");
  z.reguly_uzytkownika.erase(z.reguly_uzytkownika.begin());
  ustaw_kolory_kolizji(k, z, {{"Woda", false, "5"}});
  ASSERT_TRUE(zapisz_opcje(p, path, "opcje"));
  czytaj_opcje(p, path, "opcje");
  ASSERT_EQ(z.reguly_uzytkownika.size(), 2u);
  EXPECT_EQ(z.reguly_uzytkownika[0].opis, "B");
  EXPECT_EQ(z.media_kolizji, std::vector<std::string>{"woda"});
}

TEST_F(SettingsTables, SaveKeepsOtherLanguagesAndTheDrawingNames) {
  plik("[Columns_english]\nTerOrd=Ground\n[Rules_deutsch]\n1=1¤clRed¤R¤1¤a\n[nazwa_rys]\nnaz1=Plan\nnazcount=1\n"
       "[table_content_Polski]\ntab_0=1\n",
       p.katalog_konfiguracji + "zentaril.ini");
  ASSERT_EQ(p.Form1->ts_InfoTable.metryka.pole(0), nullptr);
  o.b_SaveClick();
  IniDocument d = load_ini(p.katalog_konfiguracji + "zentaril.ini");
  EXPECT_EQ(d.read("Columns_english", "TerOrd"), "Ground");
  EXPECT_TRUE(d.has_key("Rules_deutsch", "1"));
  EXPECT_EQ(d.read("nazwa_rys", "naz1"), "Plan");
  // The current language's section is written anew, whatever the case of its name.
  EXPECT_FALSE(d.has_key("table_content_polski", "tab_0") && d.read("table_content_polski", "tab_0") == "1");

  // With a title list the drawing names are its items.
  p.Form1->ts_InfoTable.cre_combo(5, 5, 300, "PLAN");
  p.Form1->ts_InfoTable.metryka.pole(0)->pozycje = {"Profil", "Schemat"};
  o.b_SaveClick();
  d = load_ini(p.katalog_konfiguracji + "zentaril.ini");
  EXPECT_EQ(d.read("nazwa_rys", "naz2"), "Schemat");
  EXPECT_EQ(d.read("nazwa_rys", "nazcount"), "2");
  EXPECT_FALSE(d.has_key("nazwa_rys", "naz3"));

  // Save As to a new file writes the current language only.
  const std::string nowy = t.home.str() + "/nowy.ini";
  t.fakes.file_dialogs.save_answers.push_back(nowy);
  o.b_PreferencesSaveAsClick();
  EXPECT_FALSE(load_ini(nowy).has_section("Columns_english"));
  EXPECT_TRUE(load_ini(nowy).has_section("Columns_polski"));
}

TEST_F(SettingsTables, ColumnSections) {
  z.miejsca_dziesietne_kolumn[4] = 5;
  // No order key for the last position: order and widths are the built-in ones,
  // the decimals stay, the titles are still read.
  plik("[Dane]\nind_0=3\nind_3=0\n[Dane_szer]\nwidth_0=99\n[Dane_prec]\nprec_4=0\n[Columns_polski]\nSlope=Nachylenie\n");
  z.kolejnosc_kolumn[0] = 3;
  z.kolejnosc_kolumn[3] = 0;
  czytaj_opcje(p, path, "opcje");
  EXPECT_EQ(z.kolejnosc_kolumn, domyslna_kolejnosc_kolumn());
  EXPECT_EQ(z.szerokosci_kolumn, domyslne_szerokosci_kolumn());
  EXPECT_EQ(z.miejsca_dziesietne_kolumn[4], 5);
  EXPECT_EQ(z.nazwy_kolumn[4], "Nachylenie");
  EXPECT_EQ(z.nazwy_kolumn[0], "Teren istn.");  // the title held, as the language file has none

  // A whole order: widths (a width of 0 takes the default when the grid is laid
  // out), decimals, the order kept.
  std::string tekst = "[Dane]\n";
  auto kolejnosc = domyslna_kolejnosc_kolumn();
  std::swap(kolejnosc[1], kolejnosc[14]);  // the pipe ordinate into the side panel, line 1 into the grid
  kolejnosc[14] += 100;
  kolejnosc[1] -= 100;
  for (std::size_t i = 0; i < kLiczbaKolumn; ++i) tekst += "ind_" + std::to_string(i) + "=" + std::to_string(kolejnosc[i]) + "\n";
  plik(tekst + "[Dane_szer]\nwidth_2=0\nwidth_3=700\n[Dane_prec]\nprec_4=3\n");
  czytaj_opcje(p, path, "opcje");
  EXPECT_EQ(z.kolejnosc_kolumn, kolejnosc);
  EXPECT_EQ(z.szerokosci_kolumn[2], 62);
  EXPECT_EQ(z.szerokosci_kolumn[3], 700);
  EXPECT_EQ(z.miejsca_dziesietne_kolumn[4], 3);
  EXPECT_EQ(k.grid("sag_DataTable").cell(2, 2), "Linia");  // the grid rows follow the order
  EXPECT_EQ(p.Form1->mapa_kolumn[k_lin], 1);                // and so do the main window's columns
  EXPECT_EQ(p.Form1->mapa_kolumn[k_dno], 14);
  EXPECT_TRUE(t.fakes.messages.asked.empty());

  // An order that shows a column twice is damaged: the built-in order, with a warning.
  plik(zamien_wszystkie("ind_3=3", "ind_3=0", tekst));
  czytaj_opcje(p, path, "opcje");
  EXPECT_EQ(z.kolejnosc_kolumn, domyslna_kolejnosc_kolumn());
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_NE(t.fakes.messages.asked[0].text.find("[Dane]"), std::string::npos);

  // The closing of the main window keeps the order and the widths.
  IniDocument d;
  z.szerokosci_kolumn[7] = 123;
  zapisz_uklad_kolumn(d, z);
  EXPECT_EQ(d.read("Dane_szer", "width_7"), "123");
  EXPECT_EQ(d.read("Dane", "ind_26"), "126");
}

TEST_F(SettingsTables, LanguageFileGivesTheDefaults) {
  plik_jezyka(
      "[TitlesBelowProfile]\nprofile_title=PROFIL 100%%\ncrosssection_title=PRZEKRÓJ %s\n"
      "[Columns]\nTerOrd=Teren (język)\n[MostUsedValues]\nmuv_Material=PVC¤PE¤\nmuv_Comment=10%%¤\n");
  plik("[drawing_titles_polski]\nprofile_number=7\n");
  czytaj_opcje(p, path, "opcje");
  const GridCells& g = k.grid("sag_DrawingProperties");
  EXPECT_EQ(g.cell(1, 3), "PROFIL 100%");
  EXPECT_EQ(g.cell(1, 4), "7");
  EXPECT_EQ(g.cell(3, 3), "SCHEMAT");
  EXPECT_EQ(g.cell(3, 4), "1");
  // A placeholder the format routine has no argument for: the built-in title and a warning.
  EXPECT_EQ(g.cell(2, 3), "PRZEKRÓJ POPRZECZNY");
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_NE(t.fakes.messages.asked[0].text.find("crosssection_title=PRZEKRÓJ %s"), std::string::npos);
  EXPECT_EQ(z.nazwy_kolumn[0], "Teren (język)");
  EXPECT_EQ(z.listy_autouzupelniania[0], "PVC¤PE¤");
  EXPECT_EQ(z.listy_autouzupelniania_opcji[0], "PVC¤PE¤");
  EXPECT_EQ(z.listy_autouzupelniania[1], "10%¤");
  EXPECT_EQ(z.listy_autouzupelniania[2], "");

  // The file's own values win over the language file's.
  plik("[autofilling_polski]\nm_mat=Kamionka¤\n[Columns_polski]\nTerOrd=Mój teren\n");
  czytaj_opcje(p, path, "lang");
  EXPECT_EQ(z.listy_autouzupelniania[0], "Kamionka¤");
  EXPECT_EQ(z.nazwy_kolumn[0], "Mój teren");
  // A language without columns in the settings takes the language file's titles.
  ustaw_jezyk(p, "english");
  czytaj_opcje(p, path, "lang");
  EXPECT_EQ(z.nazwy_kolumn[0], "Teren (język)");
}

TEST_F(SettingsTables, FirmStaffAndDrawingOptions) {
  plik("[firma]\nnazwa=Biuro ABC\nwlas3=NIP 1\nproj1=Anna¤upr. 12¤\nproj2=Jan\nproj3=a¤b¤c¤d¤e¤\n"
       "[rysunek]\ndistance=0\n1_rura=1\ndraw_axis_from=400\n[inne]\nrzedna=1\n");
  k.grid("sag_Workers").set_cell(0, 2, "Stary");
  k.grid("sag_Workers").set_cell(3, 1, "x");
  p.odcinki[0].rzedna = 0;
  czytaj_opcje(p, path, "opcje");
  const GridCells& kadra = k.grid("sag_Workers");  // the read replaced the store
  EXPECT_EQ(k.grid("sag_Company").cell(1, 1), "Biuro ABC");
  EXPECT_EQ(k.grid("sag_Company").cell(1, 11), "NIP 1");
  EXPECT_EQ(kadra.cell(0, 1), "Anna");
  EXPECT_EQ(kadra.cell(1, 1), "upr. 12");
  EXPECT_EQ(kadra.cell(2, 1), "");
  EXPECT_EQ(kadra.cell(3, 1), "");
  EXPECT_EQ(kadra.cell(0, 2), "");  // a text without "¤" clears the whole row
  EXPECT_EQ(kadra.cell(3, 3), "d");
  EXPECT_FALSE(k.checked("l_Distance"));
  EXPECT_TRUE(k.checked("cb_1PipeLine"));
  EXPECT_TRUE(k.checked("cb_AutoLine"));
  EXPECT_EQ(z.os_rury_od_srednicy, 400);
  EXPECT_EQ(k.text("e_DrawAxisFrom"), "400");
  // The pipe-ordinate mode is a new profile's; the open profile keeps its own.
  EXPECT_EQ(z.rzedna_nowego_profilu, 1);
  EXPECT_EQ(p.odcinki[0].rzedna, 0);

  const IniDocument d = [&] {
    zapisz_opcje_ll(p, "", "opcje", true);
    return IniDocument::parse(p.linie_robocze.text());
  }();
  EXPECT_EQ(d.read("firma", "proj1"), "Anna¤upr. 12¤¤¤");
  EXPECT_EQ(d.read("firma", "proj10"), "¤¤¤¤");
  EXPECT_EQ(d.read("rysunek", "draw_axis_from"), "400");
  EXPECT_FALSE(d.has_section("Dane_szer"));
}

TEST_F(SettingsTables, DamagedValuesTakeDefaultsAndWarnOnce) {
  plik("[table_content_polski]\ntab_0=1¤1¤1¤x¤A¤¤¤A¤a¤100\ntab_1=1¤1¤1¤2¤B¤¤¤B¤b¤abc\n"
       "[Rules_polski]\n1=1¤niebieski¤R¤1¤a\n2=1¤clRed\n[CrossingColors_polski]\n1=Gaz\n");
  czytaj_opcje(p, path, "opcje");
  EXPECT_EQ(pierwsze_wiersze(2),
            (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(z.wiersze_tabeli[0].dokladnosc, 2);
  EXPECT_EQ(z.wiersze_tabeli[1].wysokosc, 100);
  EXPECT_EQ(z.reguly_uzytkownika.size(), 2u);
  EXPECT_EQ(z.media_kolizji, std::vector<std::string>{"gaz"});
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  const std::string& text = t.fakes.messages.asked[0].text;
  for (const char* klucz : {"tab_0=", "tab_1=", "] 1=1¤niebieski", "] 2=1¤clRed", "] 1=Gaz"})
    EXPECT_NE(text.find(klucz), std::string::npos) << klucz;
}

}  // namespace
}  // namespace zen::configuration_settings_tables_test
