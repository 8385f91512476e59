#include "configuration/table_rows.h"
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/ini_text.h"
#include "platform/atomic_file.h"
#include "program/program.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

namespace zen {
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
      if (c.grid)
        for (int col = 0; col < c.grid->ColCount; ++col) v += "|" + c.grid->cell(col, 0);
      t.push_back(v);
    }
  }
  return t;
}

TEST(LanguageSwitch, StoredChoiceOrTheSystemsLanguage) {
  struct Case {
    const char* stored;  // nullptr: no key
    const char* system;
    const char* chosen;
  } cases[] = {{nullptr, "pl_PL", "polski"}, {nullptr, "de_DE", "english"}, {"0", "pl_PL", "english"},
               {"1", "en_GB", "polski"},     {"7", "pl_PL", "polski"},     {"-3", "fr_FR", "english"}};
  for (const Case& c : cases) {
    test::TestProgram t(false);
    t.fakes.locale_name = c.system;
    test::TestProgram u(t.home, false);
    u.fakes.locale_name = c.system;
    u.program = std::make_unique<Program>(u.fakes.services());
    u.scope = std::make_unique<ProgramScope>(*u.program);
    u.program->create_windows();
    Program& p = u.p();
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
  p.katalog_programu = t.home.str() + "/";
  p.okno_opcji->cb_LanguageChange(true);
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(t.fakes.messages.asked[0].text,
            "Brak pliku z wybraną wersją językową: \n\r" + t.home.str() + "/lang/polski.lng");
  EXPECT_EQ(teksty(p), przed);
  EXPECT_TRUE(p.okno_opcji->plik_jezyka.empty());
}

TEST(LanguageSwitch, EnglishAndBackRestoresEveryText) {
  test::TestProgram t;
  Program& p = t.p();
  p.Form1->FormShow();
  const auto polskie = teksty(p);
  const std::string tytul = p.okno_opcji->zmienne.nazwy_kolumn[0];
  Ttopcje& o = *p.okno_opcji;
  o.kontrolki.set_text("cb_Language", "english");
  o.control_changed("cb_Language");
  EXPECT_EQ(o.jezyk(), "english");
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
// with English titles; choosing Polish again brings the built-ins back.
TEST(LanguageSwitch, TableRowsFollowTheLanguage) {
  test::TestProgram t;
  Program& p = t.p();
  p.Form1->FormShow();
  Ttopcje& o = *p.okno_opcji;
  std::vector<dane_pod_profil> wbudowane;
  for (const std::string& tekst : wbudowane_wiersze_tabeli()) wbudowane.push_back(*wiersz_z_tekstu(tekst));
  EXPECT_EQ(o.zmienne.wiersze_tabeli, wbudowane);

  o.kontrolki.set_text("cb_Language", "english");
  o.control_changed("cb_Language");
  const std::vector<dane_pod_profil>& angielskie = o.zmienne.wiersze_tabeli;
  ASSERT_EQ(angielskie.size(), wbudowane.size());
  for (std::size_t i = 0; i < angielskie.size(); ++i) {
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
  EXPECT_EQ(o.zmienne.wiersze_tabeli, wbudowane);
  EXPECT_TRUE(t.fakes.messages.asked.empty());
}

TEST(LanguageSwitch, MessagesComeFromTheFileThenDialogs) {
  test::TestProgram t;
  Program& p = t.p();
  const std::string lang = t.home.str() + "/lang/";
  std::filesystem::create_directories(lang);
  ASSERT_TRUE(platform::write_file_atomic(
      lang + "polski.lng", "[format]\r\nutf=1\r\n[messages]\r\nmsg_A=a\r\n[dialogs]\r\nd_B=b\r\n"));
  p.katalog_programu = t.home.str() + "/";
  p.okno_opcji->cb_LanguageChange(true);
  EXPECT_EQ(p.komunikaty_jezyka.lines, (std::vector<std::string>{"msg_A=a", "d_B=b"}));
  ASSERT_TRUE(platform::write_file_atomic(lang + "polski.lng", "[format]\r\nutf=1\r\n"));
  p.okno_opcji->cb_LanguageChange(true);
  EXPECT_TRUE(p.komunikaty_jezyka.lines.empty());
}

}  // namespace
}  // namespace zen
