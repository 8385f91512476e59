// Files the user points the program at that are not what they claim to be (a
// picture, a letter), or no file at all (a FIFO, a folder, a device), are
// refused with a reason instead of being read as empty files, and what the
// program held stays as it was.
#include "configuration/ttopcje.h"
#include "documents/ttskojarzone.h"
#include "exchange/ttwstaw_tab.h"
#include "mainwindow/tform1.h"
#include "platform/atomic_file.h"
#include "quantities/ttkosztorys.h"
#include "quantities/ttkosztorysoptions.h"
#include "support/profile_builder.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>

namespace zen::program_refused_files_test {
namespace {

const std::string kObrazek("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x01", 20);
const std::string kList = "Drogi Janie,\r\nprzesyłam kosztorys.\r\n";

struct Przypadek {
  const char* opis;
  const char* rodzaj;  // as the message names it
  // Points the program at `plik`.
  std::function<void(test::TestProgram&, const std::string& plik)> uzyj;
  // What the file would change, the same before and after a refusal.
  std::function<std::string(test::TestProgram&)> stan;
};

TEST(OdrzuconePliki, AFileThatIsNotOfItsKindIsRefusedWithAReason) {
  const Przypadek przypadki[] = {
      {"settings file", "plik ustawień",
       [](test::TestProgram& t, const std::string& plik) {
         t.fakes.file_dialogs.open_answers = {plik};
         t.p().okno_opcji->b_PreferencesOpenClick();
       },
       [](test::TestProgram& t) {
         return t.p().okno_opcji->kontrolki.text("l_FileSettings") +
                std::to_string(t.p().okno_opcji->kontrolki.value("se_AutoSave"));
       }},
      {"calculation scheme", "schemat kalkulacji",
       [](test::TestProgram& t, const std::string& plik) {
         t.fakes.file_dialogs.open_answers = {plik};
         t.p().tKosztorysOptions->sb_ChooseTemplateFileClick(TtKosztorysOptions::Plik::szablon);
       },
       [](test::TestProgram& t) { return t.p().tKosztorysOptions->e_CalcTemplate_Hint; }},
      {"position library", "biblioteka pozycji",
       [](test::TestProgram& t, const std::string& plik) {
         t.fakes.file_dialogs.open_answers = {plik};
         t.p().tKosztorysOptions->sb_ChooseTemplateFileClick(TtKosztorysOptions::Plik::biblioteka);
       },
       [](test::TestProgram& t) { return t.p().tKosztorysOptions->e_CalcLibrary_Hint; }},
      {"calculation scheme at estimate making", "schemat kalkulacji",
       [](test::TestProgram& t, const std::string& plik) {
         test::profil_z_wezlami(t.p(), {0, 30});
         t.p().kosztorysy_projektu.template_ = plik;
         EXPECT_FALSE(t.p().tKosztorys->a_CalcMakeExecute());
       },
       [](test::TestProgram& t) { return std::to_string(t.p().kosztorysy_projektu.lista_kosztorysow.size()); }},
      {"title-block template", "szablon metryki",
       [](test::TestProgram& t, const std::string& plik) {
         t.fakes.file_dialogs.open_answers = {plik};
         t.p().Form1->ts_InfoTable.a_it_TemplateOpenExecute();
       },
       [](test::TestProgram& t) {
         return std::to_string(t.p().Form1->ts_InfoTable.metryka.first_empty("tabs"));
       }},
      {"document template", "szablon dokumentu",
       [](test::TestProgram& t, const std::string& plik) {
         EXPECT_FALSE(t.p().tskojarzone->wypelnij_wzorzec(plik, false));
       },
       [](test::TestProgram& t) { return t.p().tskojarzone->dokument; }},
  };
  for (const Przypadek& c : przypadki) {
    for (const std::string& zawartosc : {kObrazek, kList}) {
      const bool obrazek = zawartosc == kObrazek;
      // A letter is text, which a document template may be.
      if (!obrazek && std::string(c.rodzaj) == "szablon dokumentu") continue;
      SCOPED_TRACE(std::string(c.opis) + (obrazek ? ", a picture" : ", a letter"));
      test::TestProgram t;
      const std::string plik = t.home.file(obrazek ? "zdjecie.ini" : "list.ini");
      ASSERT_TRUE(platform::write_file_atomic(plik, zawartosc));
      t.p().Form1->FormShow();
      const std::string przed = c.stan(t);
      t.fakes.messages.asked.clear();
      c.uzyj(t, plik);
      EXPECT_EQ(c.stan(t), przed) << "nothing taken from the file";
      ASSERT_FALSE(t.fakes.messages.asked.empty());
      const std::string& tekst = t.fakes.messages.asked.back().text;
      EXPECT_NE(tekst.find("Nie użyto pliku " + plik + ": to nie jest " + c.rodzaj + "."), std::string::npos) << tekst;
      EXPECT_NE(tekst.find(obrazek ? "Zawiera bajty, których nie ma w pliku tekstowym."
                                   : std::string(c.rodzaj) == "plik ustawień"
                                         ? "Nie ma w nim sekcji pliku ustawień."
                                         : "Nie zaczyna się od nazwy sekcji w nawiasach kwadratowych."),
                std::string::npos)
          << tekst;
      EXPECT_EQ(tekst.find('\x1A'), std::string::npos) << "no raw bytes of the file";
    }
  }
}

// Something at a file's name that is no regular file is refused before a byte
// is read: a FIFO with no writer would hold the window (at start, before it
// shows), a link to /dev/zero would fill the memory, a folder would stop the
// program. Each reader says what stands there, or, for a list of its own that
// it may do without, passes it over; nothing of the program's state changes.
TEST(OdrzuconePliki, WhatIsNoRegularFileIsRefusedAtOnceWithItsKind) {
  namespace fs = std::filesystem;
  struct Czytelnik {
    const char* opis;
    // Where the file is planted: a name in the home, or in the configuration folder.
    std::function<std::string(test::TestProgram&)> miejsce;
    std::function<void(test::TestProgram&, const std::string& plik)> uzyj;
    std::function<std::string(test::TestProgram&)> stan;
    bool ostrzega = true;  // false: passed over without a word, as a file not there yet
  };
  const auto w_domu = [](const char* nazwa) {
    return [nazwa](test::TestProgram& t) { return t.home.file(nazwa); };
  };
  const auto w_konfiguracji = [](const char* nazwa) {
    return [nazwa](test::TestProgram& t) { return t.p().katalog_konfiguracji + nazwa; };
  };
  const auto wstaw_profil = [](test::TestProgram& t, const std::string& plik) {
    t.fakes.file_dialogs.open_answers = {plik};
    t.p().twstaw_tab->FormShow();
    t.p().twstaw_tab->sb_ChooseFileClick();
  };
  const auto zrodlo_profili = [](test::TestProgram& t) {
    std::string s = t.p().twstaw_tab->st_FileName;
    for (const std::string& n : t.p().twstaw_tab->lb_odcinki) s += "|" + n;
    return s;
  };
  const auto wybierz = [](TtKosztorysOptions::Plik rodzaj) {
    return [rodzaj](test::TestProgram& t, const std::string& plik) {
      t.fakes.file_dialogs.open_answers = {plik};
      t.p().tKosztorysOptions->sb_ChooseTemplateFileClick(rodzaj);
    };
  };
  const Czytelnik czytelnicy[] = {
      {"the profile-insert source", w_domu("inny.zen"), wstaw_profil, zrodlo_profili},
      {"an old project as the profile-insert source", w_domu("stary.txt"), wstaw_profil, zrodlo_profili},
      {"a settings file", w_domu("moje.ini"),
       [](test::TestProgram& t, const std::string& plik) {
         t.fakes.file_dialogs.open_answers = {plik};
         t.p().okno_opcji->b_PreferencesOpenClick();
       },
       [](test::TestProgram& t) { return t.p().okno_opcji->kontrolki.text("l_FileSettings"); }},
      {"the position library", w_domu("knrw.ini"), wybierz(TtKosztorysOptions::Plik::biblioteka),
       [](test::TestProgram& t) { return t.p().tKosztorysOptions->e_CalcLibrary_Hint; }},
      {"the catalogue", w_domu("catalog.rms"), wybierz(TtKosztorysOptions::Plik::katalog),
       [](test::TestProgram& t) { return t.p().tKosztorysOptions->e_Catalog_Hint; }},
      {"the calculation scheme at estimate making", w_domu("schemat.ini"),
       [](test::TestProgram& t, const std::string& plik) {
         test::profil_z_wezlami(t.p(), {0, 30});
         t.p().kosztorysy_projektu.template_ = plik;
         EXPECT_FALSE(t.p().tKosztorys->a_CalcMakeExecute());
       },
       [](test::TestProgram& t) { return std::to_string(t.p().kosztorysy_projektu.lista_kosztorysow.size()); }},
      {"a document template", w_domu("opis.wzr"),
       [](test::TestProgram& t, const std::string& plik) {
         EXPECT_FALSE(t.p().tskojarzone->wypelnij_wzorzec(plik, false));
       },
       [](test::TestProgram& t) { return t.p().tskojarzone->dokument; }},
      {"the ignored positions, read at start", w_konfiguracji("ignored.txt"),
       [](test::TestProgram& t, const std::string&) { t.p().tKosztorysOptions->FormCreate(); },
       [](test::TestProgram& t) { return std::to_string(t.p().tKosztorysOptions->m_IgnoredList.size()); }},
      {"the preview's drawing", w_konfiguracji("rysunek.dxf"),
       [](test::TestProgram& t, const std::string&) { EXPECT_FALSE(t.p().Form1->wgraj_rysunek()); },
       [](test::TestProgram& t) { return std::to_string(t.p().Form1->podglad.database_loaded); }, false},
  };
  struct Rodzaj {
    const char* opis;
    std::function<void(const std::string& plik)> zrob;
    const char* powod;
  };
  const Rodzaj rodzaje[] = {
      {"a FIFO", [](const std::string& plik) { ASSERT_EQ(::mkfifo(plik.c_str(), 0600), 0); },
       "Przyczyna: to jest kolejka FIFO, nie zwykły plik."},
      {"a folder", [](const std::string& plik) { ASSERT_TRUE(fs::create_directory(plik)); },
       "Przyczyna: w tym miejscu jest folder, nie plik."},
      {"a link to /dev/zero", [](const std::string& plik) { fs::create_symlink("/dev/zero", plik); },
       "Przyczyna: to jest urządzenie, nie zwykły plik."},
  };
  for (const Czytelnik& c : czytelnicy) {
    for (const Rodzaj& r : rodzaje) {
      SCOPED_TRACE(std::string(c.opis) + ", " + r.opis);
      test::TestProgram t;
      t.p().Form1->FormShow();
      const std::string plik = c.miejsce(t);
      std::error_code blad;
      fs::remove(plik, blad);
      r.zrob(plik);
      const std::string przed = c.stan(t);
      t.fakes.messages.asked.clear();
      c.uzyj(t, plik);
      EXPECT_EQ(c.stan(t), przed) << "nothing taken from it";
      if (!c.ostrzega) {
        EXPECT_TRUE(t.fakes.messages.asked.empty());
        continue;
      }
      ASSERT_FALSE(t.fakes.messages.asked.empty());
      const std::string& tekst = t.fakes.messages.asked.back().text;
      EXPECT_NE(tekst.find(plik), std::string::npos) << tekst;
      EXPECT_NE(tekst.find(r.powod), std::string::npos) << tekst;
    }
  }
}

// A drawing or a settings file given as the source of profiles to insert is
// no project: refused as such, not listed as a project of no profiles.
TEST(OdrzuconePliki, AProfileSourceThatIsNoProjectIsRefusedAsSuch) {
  const std::pair<const char*, const char*> przypadki[] = {
      {"rysunek.zen", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"},
      {"ustawienia.zen", "[format]\r\nutf=1\r\n[inne]\r\nAutoSaveInterval=3\r\n"},
  };
  for (const auto& [nazwa, tresc] : przypadki) {
    SCOPED_TRACE(nazwa);
    test::TestProgram t;
    t.p().Form1->FormShow();
    const std::string plik = t.home.file(nazwa);
    ASSERT_TRUE(platform::write_file_atomic(plik, tresc));
    t.fakes.messages.asked.clear();
    EXPECT_FALSE(t.p().twstaw_tab->wybierz_plik(plik));
    EXPECT_TRUE(t.p().twstaw_tab->lb_odcinki.empty());
    EXPECT_EQ(t.p().twstaw_tab->st_FileName, "");
    ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
    EXPECT_NE(t.fakes.messages.asked[0].text.find(plik + "\nTo nie jest plik projektu"), std::string::npos)
        << t.fakes.messages.asked[0].text;
  }
}

}  // namespace
}  // namespace zen::program_refused_files_test
