/*
 * Switches the interface language in a test program and checks what the windows, table rows,
 * messages and captions then say. A switch starts either with cb_LanguageChange(true), which works
 * from the stored choice or the system locale, or by setting cb_Language and reporting the change.
 * It looks for the language file in the lang folder under katalog_programu, so tests with their
 * own file redirect that path first. Later lookups use plik_jezyka and komunikaty_jezyka as the
 * switch left them. The fake services supply the locale and the answers, and record each message
 * asked.
 */
#include "configuration/table_rows.h"
#include "annotations/ttpipesystem.h"
#include "configuration/ttopcje.h"
#include "drawing/dxf_writer.h"
#include "drawing/print_run.h"
#include "mainwindow/tform1.h"
#include "mainwindow/ttdane.h"
#include "model/pipe_systems.h"
#include "objects/object_file.h"
#include "profile_drawing/profile_drawing.h"
#include "quantities/przeliczenie.h"
#include "model/ini_text.h"
#include "model/utils.h"
#include "model/warnings.h"
#include "platform/atomic_file.h"
#include "program/program.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zen::configuration_language_switch_test {
namespace {

// What the windows show: every caption and every component's texts.
std::vector<std::string> teksty(Program& p) {
  std::vector<std::string> t;
  for (platform::Form* f : p.okna()) {
    f->texts_about_to_change();
    t.push_back(f->Name + "=" + f->Caption);
    for (const platform::Component& c : f->components) {
      std::string v = c.name + "=" + c.caption + "|" + c.hint;
      for (const std::string& i : c.items) v += "|" + i;
      // Of a grid only row 0, the headings, goes into the snapshot, so a change in its data rows
      // does not make two snapshots differ.
      if (c.grid)
        for (int col = 0; col < c.grid->ColCount; ++col) v += "|" + c.grid->cell(col, 0);
      t.push_back(v);
    }
  }
  return t;
}

TEST(LanguageSwitch, StoredChoiceOrTheSystemsLanguage) {
  // A stored number is an index into the language list, 0 for english and 1 for polski. The rows
  // with 7 and -3 give the same result whether the number is clamped to that range or the system's
  // language is taken instead, so they do not tell the two apart.
  struct Case {
    const char* stored;  // nullptr: no key
    const char* system;
    const char* chosen;
  } cases[] = {{nullptr, "pl_PL", "polski"}, {nullptr, "de_DE", "english"}, {"0", "pl_PL", "english"},
               {"1", "en_GB", "polski"},     {"7", "pl_PL", "polski"},     {"-3", "fr_FR", "english"}};
  for (const Case& c : cases) {
    test::TestProgram t(false);
    t.fakes.locale_name = c.system;
    // The second program shares the first one's home folder and is built by hand, so that its
    // locale is already set when Program is constructed.
    test::TestProgram u(t.home, false);
    u.fakes.locale_name = c.system;
    u.program = std::make_unique<Program>(u.fakes.services());
    u.scope = std::make_unique<ProgramScope>(*u.program);
    u.program->create_windows();
    Program& p = u.p();
    // The setting can be written only now, because its folder is known from the constructed
    // program; it has to be there before cb_LanguageChange(true) runs.
    if (c.stored) {
      IniDocument d;
      d.set("inne", "lang", c.stored);
      ASSERT_TRUE(write_ini_file(p.katalog_konfiguracji + "zentaril.ini", d));
    }
    p.okno_opcji->cb_LanguageChange(true);
    EXPECT_EQ(p.okno_opcji->jezyk(), c.chosen) << (c.stored ? c.stored : "none") << " " << c.system;
    EXPECT_EQ(p.okno_opcji->Caption, std::string(c.chosen) == "polski" ? "Konfiguracja" : "Preferences");
    EXPECT_TRUE(u.fakes.messages.asked.empty());
  }
}

TEST(LanguageSwitch, AMissingFileOnlyShowsTheMessageInPolishAtStart) {
  test::TestProgram t;
  Program& p = t.p();
  const auto przed = teksty(p);
  // The test's home has no language file, so the lookup fails there. The message must name the
  // full path that was tried.
  p.katalog_programu = t.home.str() + "/";
  p.okno_opcji->cb_LanguageChange(true);
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(t.fakes.messages.asked[0].text,
            "Brak pliku z wybraną wersją językową: \n\r" + t.home.str() + "/lang/polski.lng");
  // A failed switch must leave the windows as they were, with no text half changed.
  EXPECT_EQ(teksty(p), przed);
  EXPECT_TRUE(p.okno_opcji->plik_jezyka.empty());
}

TEST(LanguageSwitch, EnglishAndBackRestoresEveryText) {
  test::TestProgram t;
  Program& p = t.p();
  p.Form1->FormShow();
  // Taken after FormShow, so that texts set while showing the window are not mistaken for effects
  // of the switch. The column title is kept apart because it lives in zmienne, which the snapshot
  // does not read.
  const auto polskie = teksty(p);
  const std::string tytul = p.okno_opcji->zmienne.nazwy_kolumn[0];
  Ttopcje& o = *p.okno_opcji;
  o.kontrolki.set_text("cb_Language", "english");
  o.control_changed("cb_Language");
  EXPECT_EQ(o.jezyk(), "english");
  // Without this check the final comparison would also pass if neither switch had changed
  // anything.
  EXPECT_NE(teksty(p), polskie);
  EXPECT_EQ(o.Caption, "Preferences");
  EXPECT_EQ(o.kontrolki.at("cb_Fit2Page").caption, "Fit the profile drawing to the page");
  EXPECT_EQ(o.zmienne.nazwy_kolumn[0], "Existing ground");
  EXPECT_EQ(p.Form1->Caption, "___Zentaril___");
  // The languages' names are never translated.
  EXPECT_EQ(o.kontrolki.at("cb_Language").items, (std::vector<std::string>{"english", "polski"}));
  o.kontrolki.set_text("cb_Language", "polski");
  o.control_changed("cb_Language");
  EXPECT_EQ(teksty(p), polskie);
  EXPECT_EQ(o.zmienne.nazwy_kolumn[0], tytul);
  EXPECT_TRUE(t.fakes.messages.asked.empty());
}

// The rows of the table under the profile come from the language file's
// [TableContent]: Polish gives exactly the built-in rows, English the same rows
// with English titles. The open project keeps its rows at a switch; the next
// new project takes the language's, and choosing Polish again brings the
// built-ins back to the project after it.
TEST(LanguageSwitch, TableRowsOfTheNextProjectFollowTheLanguage) {
  test::TestProgram t;
  Program& p = t.p();
  p.Form1->FormShow();
  Ttopcje& o = *p.okno_opcji;
  std::vector<dane_pod_profil> wbudowane;
  // The built-in rows are stored as text; parsing them here gives whole records that can be
  // compared field by field with the project's.
  for (const std::string& tekst : wbudowane_wiersze_tabeli()) wbudowane.push_back(*wiersz_z_tekstu(tekst));
  EXPECT_EQ(o.zmienne.wiersze_tabeli, wbudowane);

  o.kontrolki.set_text("cb_Language", "english");
  o.control_changed("cb_Language");
  EXPECT_EQ(o.zmienne.wiersze_tabeli, wbudowane);
  p.Form1->sb_nowy_projektClick();
  // This is a reference to the live rows, not a copy: after the next new project it would show the
  // Polish ones.
  const std::vector<dane_pod_profil>& angielskie = o.zmienne.wiersze_tabeli;
  ASSERT_EQ(angielskie.size(), wbudowane.size());
  for (std::size_t i = 0; i < angielskie.size(); ++i) {
    // Work on a copy, because the texts are overwritten below before the comparison and the
    // project's own rows must stay English for the later checks.
    dane_pod_profil w = angielskie[i];
    for (const char* litera : {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż", "Ł", "Ś", "Ż"})
      EXPECT_EQ((w.tytul + w.nazwa).find(litera), std::string::npos) << w.tytul;
    // Only the texts differ: the id, the flags and the sizes are the built-in row's.
    w.tytul = wbudowane[i].tytul;
    w.nazwa = wbudowane[i].nazwa;
    w.jednostka = wbudowane[i].jednostka;
    EXPECT_EQ(w, wbudowane[i]) << i;
  }
  EXPECT_EQ(angielskie[0].tytul, "Existing ground level [m a.s.l.]");
  EXPECT_EQ(angielskie[8].tytul, "Node name");

  o.kontrolki.set_text("cb_Language", "polski");
  o.control_changed("cb_Language");
  // Back in Polish, the open project still has its English title; the rows change with the new
  // project on the next line.
  EXPECT_EQ(o.zmienne.wiersze_tabeli[0].tytul, "Existing ground level [m a.s.l.]");
  p.Form1->sb_nowy_projektClick();
  EXPECT_EQ(o.zmienne.wiersze_tabeli, wbudowane);
  EXPECT_TRUE(t.fakes.messages.asked.empty());
}

TEST(LanguageSwitch, MessagesComeFromTheFileThenDialogs) {
  test::TestProgram t;
  Program& p = t.p();
  const std::string lang = t.home.str() + "/lang/";
  std::filesystem::create_directories(lang);
  p.katalog_programu = t.home.str() + "/";
  const struct {
    const char* sekcje;
    std::vector<std::string> komunikaty;
  } cases[] = {
      {"[messages]\r\nmsg_A=a\r\n[dialogs]\r\nd_B=b\r\n", {"msg_A=a", "d_B=b"}},
      {"[dialogs]\r\nd_B=b\r\n[messages]\r\nmsg_A=a\r\n", {"msg_A=a", "d_B=b"}},
      {"[messages]\r\nmsg_A=a\r\n", {"msg_A=a"}},
      {"", {}},
  };
  // One program goes through the cases in turn, so each switch must replace the earlier messages.
  // The last case, with neither section, has to leave the list empty.
  for (const auto& c : cases) {
    ASSERT_TRUE(platform::write_file_atomic(lang + "polski.lng", std::string("[format]\r\nutf=1\r\n") + c.sekcje));
    p.okno_opcji->cb_LanguageChange(true);
    // Lines of [messages] come before those of [dialogs], whichever section stands first in the
    // file: the second case has them reversed and expects the same list.
    EXPECT_EQ(p.komunikaty_jezyka.lines, c.komunikaty) << c.sekcje;
    // A key the file does not give shows the built-in Polish text.
    EXPECT_EQ(read_lang_msg(p, "msg_LangFileMissing", "domyślny"), "domyślny");
  }
  EXPECT_TRUE(t.fakes.messages.asked.empty());
}

// Single keys are read from the file as it was at the last switch; the next
// switch reads the file again.
TEST(LanguageSwitch, SingleKeysComeFromTheReadingMadeAtTheSwitch) {
  test::TestProgram t;
  Program& p = t.p();
  const std::string plik = t.home.str() + "/lang/polski.lng";
  std::filesystem::create_directories(t.home.str() + "/lang");
  p.katalog_programu = t.home.str() + "/";
  ASSERT_TRUE(platform::write_file_atomic(plik, "[format]\r\nutf=1\r\n[topcje]\r\nl_X=raz\r\n"));
  p.okno_opcji->cb_LanguageChange(true);
  ASSERT_EQ(p.okno_opcji->plik_jezyka, plik);
  ASSERT_TRUE(platform::write_file_atomic(plik, "[format]\r\nutf=1\r\n[topcje]\r\nl_X=dwa\r\n"));
  // The disk already holds "dwa", yet the answer is "raz", the value read at the switch.
  EXPECT_EQ(ini_czytaj_zapisz(plik, "topcje", "l_X", "brak"), "raz");
  p.okno_opcji->cb_LanguageChange(true);
  EXPECT_EQ(ini_czytaj_zapisz(plik, "topcje", "l_X", "brak"), "dwa");
}

// Messages, dialog questions and drawing captions the program assembles itself
// come out in the chosen language, with their inserts in place.
TEST(LanguageSwitch, MessagesShownToTheUserFollowTheLanguage) {
  test::TestProgram t;
  Program& p = t.p();
  p.Form1->FormShow();
  Ttopcje& o = *p.okno_opcji;
  o.kontrolki.set_text("cb_Language", "english");
  o.control_changed("cb_Language");
  ASSERT_EQ(o.jezyk(), "english");
  // Returns an empty text when nothing was asked, so a missing message shows up as a failed
  // comparison instead of a call to back() on an empty list.
  const auto ostatni = [&t] { return t.fakes.messages.asked.empty() ? std::string() : t.fakes.messages.asked.back().text; };

  // The print dialog: its fields are named by their translated labels.
  Ttustawienia_wydruku& d = *p.tustawienia_wydruku;
  d.pobierz_param_strony();
  d.e_ml = "x";
  const std::string pole_bez_liczby = d.blad_ustawien();
  // One message is returned at a time, so the left margin is made valid again before the bottom
  // one is set to zero. The same is done below before the sheet limit is tried.
  d.e_ml = "5";
  d.e_md = "0";
  const std::string pole_zerowe = d.blad_ustawien();
  d.e_md = "5";
  d.cb_Fit = false;
  d.za_duzo_kartek = true;
  const std::string za_duzo = d.blad_ustawien();
  p.Form1->sb_printClick();
  const std::string bez_drukarki = ostatni();

  p.tdane->PageControl_ActivePage = Ttdane::ts_Main;
  // The answer must be queued before the click, since the question is asked during it. No leaves
  // the data in place.
  t.fakes.messages.answers.push_back(platform::Answer::No);
  p.tdane->b_ClearClick();
  const std::string pytanie = ostatni();
  const std::string tytul_pytania = t.fakes.messages.asked.back().caption;

  // Filling the list to its limit makes the next addition the refused one; the expected text gives
  // that limit as 100.
  p.biezacy_projekt.typoszeregi.resize(kMaksTyposzeregow);
  p.tPipeSystem->a_AddExecute();
  const std::string limit = ostatni();

  std::string blad_dxf;
  handler("/brak/katalogu/rysunek.dxf", blad_dxf, p.komunikaty_jezyka);

  kosztorysy koszty;
  koszty.lista_kosztorysow.resize(1);
  // Amounts are whole hundredths: 500 is shown as 5,00 zł and 615 as 6,15 zł.
  koszty.wartosc.netto = 500;
  koszty.wartosc.brutto = 615;

  UstawieniaProfilu u;
  // The captions must be put into u before linie_legendy runs, because the legend takes its
  // headings from there. Only b2 and c2 are passed in; a1, b1 and c1 are added.
  podpisy_w_jezyku(u, p, o.plik_jezyka);
  const auto legenda = linie_legendy({"b2=pole", "c2=glina"}, u);

  // Each pair holds the text produced and the text expected. The sheet message is cut to its first
  // 36 characters, which end just before the part that depends on the page settings.
  const std::pair<std::string, std::string> przypadki[] = {
      {d.l_CurrentPrinter, "Error: no printer installed"},
      {pole_bez_liczby, "The field \"Left [mm]:\" does not hold a number: \"x\"."},
      {pole_zerowe, "The field \"Bottom [mm]:\" must hold a number greater than zero."},
      {za_duzo.substr(0, 36), "A printout at this scale would take "},
      {bez_drukarki, "Error: no printer installed."},
      {komunikat_zapisu(p, {"/a/print.pdf"}), "The printout was saved to the file: \n/a/print.pdf"},
      {pytanie, "Delete all data from the table below?"},
      {tytul_pytania, "Deleting data..."},
      {limit, "A project may hold at most 100 pipe series"},
      {blad_dxf, "Cannot read the file: /brak/katalogu/rysunek.dxf\nReason: the file does not exist."},
      {zapisz_plik_obiektu("/brak/katalogu/a.zeo", [](IniDocument&) {}, p.komunikaty_jezyka).blad,
       "Cannot write the file \"/brak/katalogu/a.zeo\".\nReason: the folder does not exist."},
      {etykieta_sumy(koszty, p.komunikaty_jezyka), "Net value with overheads: 5,00 zł, gross: 6,15 zł"},
  };
  for (const auto& [jest, ma_byc] : przypadki) EXPECT_EQ(jest, ma_byc);
  // The headings are searched for by content, so their position among the legend's lines is not
  // fixed here.
  EXPECT_NE(std::find(legenda.begin(), legenda.end(), "b1=Terrain description:"), legenda.end());
  EXPECT_NE(std::find(legenda.begin(), legenda.end(), "c1=Geotechnical section:"), legenda.end());
  EXPECT_NE(std::find(legenda.begin(), legenda.end(), "a1=Legend"), legenda.end());
}

}  // namespace
}  // namespace zen::configuration_language_switch_test
