#include "mainwindow/project_io.h"

#include "configuration/settings_file.h"
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/ini_text.h"
#include "model/project.h"
#include "platform/atomic_file.h"
#include "program/program.h"
#include "program/windows.h"
#include "support/files.h"
#include "support/full_project.h"
#include "support/test_program.h"

#include "model/utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <chrono>
#include <filesystem>
#include <random>
#include <utility>

#include <sys/stat.h>

namespace zen::mainwindow_project_io_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string bajty(const std::string& path) { return test::bajty_pliku(path); }

struct PlikiProjektu : ::testing::Test {
  test::TestProgram t;
  Program& p = t.p();
  TForm1& form = *p.Form1;
  platform::FakeMessages& komunikaty = t.fakes.messages;
  platform::FakeFileDialogs& dialogi = t.fakes.file_dialogs;

  void SetUp() override { form.FormShow(); }
  void TearDown() override { platform::set_atomic_write_hook({}); }

  // A project of one profile with two nodes, marked modified.
  void zmieniony_projekt(double teren = 100) {
    odcinek& o = p.odcinki[0];
    o.wezly.clear();
    for (int i = 0; i < 2; ++i) {
      wezel w = czysty_wezel(p);
      w.id = static_cast<std::uint16_t>(i + 1);
      w.ter = {teren + i, teren + i};
      o.wezly.push_back(w);
    }
    p.flagi_projektu[f_zmodyfikowany] = 1;
    form.a_ProjectSave_Enabled = true;
  }
  std::string zapisany(const std::string& nazwa, double teren) {
    zmieniony_projekt(teren);
    const std::string sciezka = t.home.file(nazwa);
    p.plik_projektu = sciezka;
    EXPECT_TRUE(form.a_ProjectSaveExecute());
    return sciezka;
  }
};

TEST_F(PlikiProjektu, SavingAnUnnamedProjectProposesANameFromThePattern) {
  zmieniony_projekt();
  p.biezacy_projekt.dane.inwestor = "Gmina Żółkiewka";
  p.biezacy_projekt.dane.miejscowosc = "Stara Wieś";
  dialogi.save_answers.push_back(std::nullopt);
  EXPECT_FALSE(form.a_ProjectSaveExecute());
  ASSERT_EQ(dialogi.requests.size(), 1u);
  EXPECT_EQ(dialogi.requests[0].file_name, "Gmina_Zolkiewka-Stara_Wies");
  EXPECT_EQ(dialogi.requests[0].title, "Zapisz projekt");
  EXPECT_EQ(dialogi.requests[0].initial_dir, p.katalog_projektow);
  // Cancelled: nothing written, nothing changed.
  EXPECT_TRUE(p.plik_projektu.empty());
  EXPECT_EQ(p.flagi_projektu[f_zmodyfikowany], 1);
  EXPECT_EQ(form.Caption, "___Zentaril___");

  const std::string sciezka = t.home.file("nowy.zen");
  dialogi.save_answers.push_back(sciezka);
  EXPECT_TRUE(form.a_ProjectSaveExecute());
  EXPECT_EQ(p.plik_projektu, sciezka);
  EXPECT_EQ(p.flagi_projektu[f_zmodyfikowany], 0);
  EXPECT_FALSE(form.a_ProjectSave_Enabled);
  EXPECT_EQ(form.Caption, "___Zentaril___ - nowy.zen");
  EXPECT_TRUE(fs::is_regular_file(sciezka));
  EXPECT_FALSE(fs::exists(sciezka + ".err"));
}

TEST_F(PlikiProjektu, ASaveThatFailsAtAnyStepLeavesTheOldFileIntact) {
  const std::string sciezka = zapisany("a.zen", 100);
  const std::string stary = bajty(sciezka);
  zmieniony_projekt(200);
  for (const auto krok : {platform::AtomicWriteStep::create, platform::AtomicWriteStep::write,
                          platform::AtomicWriteStep::flush, platform::AtomicWriteStep::close,
                          platform::AtomicWriteStep::rename}) {
    SCOPED_TRACE(static_cast<int>(krok));
    platform::set_atomic_write_hook(
        [&](platform::AtomicWriteStep s, const std::string& cel) { return !(s == krok && cel == sciezka); });
    komunikaty.asked.clear();
    EXPECT_FALSE(form.a_ProjectSaveExecute());
    platform::set_atomic_write_hook({});
    EXPECT_EQ(bajty(sciezka), stary);
    ASSERT_EQ(komunikaty.asked.size(), 1u);
    EXPECT_NE(komunikaty.asked[0].text.find(sciezka), std::string::npos);
    EXPECT_EQ(p.flagi_projektu[f_zmodyfikowany], 1) << "the changes are still unsaved";
    // No temporary file is left behind.
    for (const auto& e : fs::directory_iterator(t.home.path()))
      EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

    test::TestProgram inny;
    inny.p().Form1->FormShow();
    ASSERT_TRUE(inny.p().Form1->otworz(sciezka, false));
    EXPECT_EQ(inny.p().odcinki[0].wezly.at(1).ter.s1, 101);
  }
  EXPECT_TRUE(form.a_ProjectSaveExecute());
  EXPECT_NE(bajty(sciezka), stary);
}

TEST_F(PlikiProjektu, SaveAsKeepsTheOldNameWhenCancelledOrFailing) {
  const std::string sciezka = zapisany("a.zen", 100);
  dialogi.save_answers.push_back(std::nullopt);
  EXPECT_FALSE(form.mi_SaveAsClick());
  EXPECT_EQ(p.plik_projektu, sciezka);
  const std::string nowa = t.home.file("b.zen");
  platform::set_atomic_write_hook([](platform::AtomicWriteStep, const std::string&) { return false; });
  dialogi.save_answers.push_back(nowa);
  EXPECT_FALSE(form.mi_SaveAsClick());
  platform::set_atomic_write_hook({});
  EXPECT_EQ(p.plik_projektu, sciezka);
  EXPECT_EQ(form.Caption, "___Zentaril___ - a.zen");
  EXPECT_NE(form.PM_rec.pliki[0], nowa) << "a save that failed is no recent project";
  dialogi.save_answers.push_back(nowa);
  EXPECT_TRUE(form.mi_SaveAsClick());
  EXPECT_EQ(p.plik_projektu, nowa);
  EXPECT_EQ(form.Caption, "___Zentaril___ - b.zen");
  EXPECT_EQ(form.PM_rec.pliki[0], nowa) << "the file saved as is on top of the recent projects";
}

TEST_F(PlikiProjektu, TheErrCopyRemainsOnlyWhenItExistedAndIsYoung) {
  const std::string sciezka = zapisany("a.zen", 100);
  const std::string err = sciezka + ".err";
  // The first save over a file without a copy makes the copy and removes it again.
  zmieniony_projekt(101);
  EXPECT_TRUE(form.a_ProjectSaveExecute());
  EXPECT_FALSE(fs::exists(err));
  // A copy left from before stays while it is young (and not smaller than the file) ...
  const std::string stara_kopia = bajty(sciezka) + "; stara kopia";
  ASSERT_TRUE(platform::write_file_atomic(err, stara_kopia));
  zmieniony_projekt(102);
  EXPECT_TRUE(form.a_ProjectSaveExecute());
  EXPECT_EQ(bajty(err), stara_kopia);
  // ... is renewed from the file once 4 days old, and stays.
  const auto teraz = std::chrono::system_clock::now();
  form.zegar = [teraz] { return teraz + 24h * 5; };
  const std::string przed = bajty(sciezka);
  zmieniony_projekt(103);
  EXPECT_TRUE(form.a_ProjectSaveExecute());
  EXPECT_EQ(bajty(err), przed);
  // A stale copy beside a file that does not exist yet goes with the first save.
  const std::string nowy = t.home.file("n.zen");
  ASSERT_TRUE(platform::write_file_atomic(nowy + ".err", "stara"));
  p.plik_projektu = nowy;
  EXPECT_TRUE(form.a_ProjectSaveExecute());
  EXPECT_FALSE(fs::exists(nowy + ".err"));
}

// A project whose name has 252 to 255 bytes has no room for ".bak" or
// ".err" after it: its safety copies take a bounded name beside it, and the
// user is told where the copy stands.
TEST_F(PlikiProjektu, SafetyCopiesOfLongNamesTakeBoundedNamesAndAreNamed) {
  for (const std::size_t dlugosc : {251u, 252u, 253u, 254u, 255u}) {
    SCOPED_TRACE(dlugosc);
    const std::string nazwa = std::string(dlugosc - 4, 'd') + ".zen";
    const std::string sciezka = zapisany(nazwa, 100);
    const std::string bak = nazwa_kopii_zapasowej(sciezka, "bak");
    const std::string err = nazwa_kopii_zapasowej(sciezka, "err");
    EXPECT_EQ(bak == sciezka + ".bak", dlugosc <= 251);
    EXPECT_LE(fs::path(bak).filename().string().size(), platform::kNameMax);
    EXPECT_LE(fs::path(err).filename().string().size(), platform::kNameMax);
    EXPECT_EQ(fs::path(bak).parent_path(), fs::path(sciezka).parent_path());
    // The save copies the old file under its bounded name while it writes.
    bool kopia_w_trakcie = false;
    platform::set_atomic_write_hook([&](platform::AtomicWriteStep krok, const std::string& cel) {
      if (krok == platform::AtomicWriteStep::rename && cel == sciezka) kopia_w_trakcie = fs::is_regular_file(err);
      return true;
    });
    zmieniony_projekt(101);
    EXPECT_TRUE(form.a_ProjectSaveExecute());
    platform::set_atomic_write_hook({});
    EXPECT_TRUE(kopia_w_trakcie);
    // The open makes the ".bak" copy; a bounded name is told.
    komunikaty.asked.clear();
    ASSERT_TRUE(form.otworz(sciezka, false));
    EXPECT_EQ(bajty(bak), bajty(sciezka));
    if (dlugosc <= 251) {
      EXPECT_TRUE(komunikaty.asked.empty());
    } else {
      ASSERT_EQ(komunikaty.asked.size(), 1u);
      EXPECT_EQ(komunikaty.asked[0].text, "Kopię zapasową otwieranego pliku zapisano jako " + bak);
    }
    // A save refused while an earlier ".err" copy stands says where it is.
    ASSERT_TRUE(platform::write_file_atomic(err, "stara kopia"));
    fs::permissions(sciezka, fs::perms::owner_read);
    zmieniony_projekt(102);
    komunikaty.asked.clear();
    EXPECT_FALSE(form.a_ProjectSaveExecute());
    ASSERT_EQ(komunikaty.asked.size(), 1u);
    EXPECT_EQ(komunikaty.asked[0].text.find("Kopia poprzedniej zawartości pliku: " + err) != std::string::npos,
              dlugosc > 251)
        << komunikaty.asked[0].text;
    EXPECT_EQ(bajty(err), "stara kopia");
    fs::permissions(sciezka, fs::perms::owner_read | fs::perms::owner_write);
  }
}

// The safety copy costs no space: while the save runs it is a second name of
// the old file; and a save that fails for want of space is made again without it.
TEST_F(PlikiProjektu, TheErrCopyIsALinkAndNeverTakesTheSpaceOfTheSave) {
  const std::string sciezka = zapisany("a.zen", 100);
  const std::string err = sciezka + ".err";
  const std::string stary = bajty(sciezka);
  bool sprawdzony = false;
  platform::set_atomic_write_hook([&](platform::AtomicWriteStep s, const std::string& cel) {
    if (s == platform::AtomicWriteStep::write && cel == sciezka) {
      EXPECT_TRUE(fs::equivalent(err, sciezka));
      EXPECT_EQ(fs::hard_link_count(sciezka), 2u);
      sprawdzony = true;
    }
    return true;
  });
  zmieniony_projekt(101);
  EXPECT_TRUE(form.a_ProjectSaveExecute());
  platform::set_atomic_write_hook({});
  EXPECT_TRUE(sprawdzony);
  EXPECT_EQ(fs::hard_link_count(sciezka), 1u);

  // The disk full once: the copy goes, the save is made again and fits.
  ASSERT_TRUE(platform::write_file_atomic(err, stary + "; stara kopia"));
  const auto teraz = std::chrono::system_clock::now();
  form.zegar = [teraz] { return teraz + 24h * 5; };  // the copy is due to be renewed
  int proby = 0;
  platform::set_atomic_write_fault([&](platform::AtomicWriteStep s, const std::string& cel) {
    if (s != platform::AtomicWriteStep::write || cel != sciezka) return 0;
    return ++proby == 1 ? ENOSPC : 0;
  });
  zmieniony_projekt(102);
  komunikaty.asked.clear();
  EXPECT_TRUE(form.a_ProjectSaveExecute());
  platform::set_atomic_write_fault({});
  EXPECT_EQ(proby, 2);
  EXPECT_TRUE(komunikaty.asked.empty());
  EXPECT_FALSE(fs::exists(err));
  EXPECT_EQ(p.flagi_projektu[f_zmodyfikowany], 0);
}

// A failed save says why, and says the previous file is intact only when there was one.
TEST_F(PlikiProjektu, AFailedSaveSaysWhy) {
  const std::string sciezka = zapisany("a.zen", 100);
  fs::permissions(sciezka, fs::perms::owner_read | fs::perms::group_read);
  zmieniony_projekt(101);
  komunikaty.asked.clear();
  EXPECT_FALSE(form.a_ProjectSaveExecute());
  ASSERT_EQ(komunikaty.asked.size(), 1u);
  EXPECT_EQ(komunikaty.asked[0].text, "Nie można zapisać pliku " + sciezka +
                                          "\nPrzyczyna: plik lub folder tylko do odczytu.\n"
                                          "Poprzednia zawartość pliku pozostała nienaruszona.");
  p.plik_projektu = t.home.file("brak/b.zen");
  komunikaty.asked.clear();
  EXPECT_FALSE(form.a_ProjectSaveExecute());
  ASSERT_EQ(komunikaty.asked.size(), 1u);
  EXPECT_EQ(komunikaty.asked[0].text,
            "Nie można zapisać pliku " + t.home.file("brak/b.zen") + "\nPrzyczyna: folder nie istnieje.");
}

TEST_F(PlikiProjektu, TheAutosaveKeepsTheFlagsAndTheCaption) {
  zmieniony_projekt();
  const std::string autozapis = plik_autozapisu(p);
  ASSERT_EQ(t.fakes.timers.created.size(), 1u);
  platform::FakeTimer& timer = *t.fakes.timers.created[0];
  EXPECT_EQ(timer.interval(), p.okno_opcji->zmienne.interwal_autozapisu);
  timer.fire();
  EXPECT_TRUE(fs::is_regular_file(autozapis));
  EXPECT_EQ(p.flagi_projektu[f_zmodyfikowany], 1);
  EXPECT_TRUE(form.a_ProjectSave_Enabled);
  EXPECT_TRUE(p.plik_projektu.empty());
  EXPECT_EQ(form.Caption, "___Zentaril___");

  // Not while the About window shows, not while a save is being written.
  fs::remove(autozapis);
  p.toprog->Visible = true;
  timer.fire();
  EXPECT_FALSE(fs::exists(autozapis));
  p.toprog->Visible = false;
  p.plik_projektu = t.home.file("a.zen");
  platform::set_atomic_write_hook([&](platform::AtomicWriteStep s, const std::string&) {
    if (s == platform::AtomicWriteStep::write) timer.fire();
    return true;
  });
  EXPECT_TRUE(form.a_ProjectSaveExecute());
  platform::set_atomic_write_hook({});
  EXPECT_FALSE(fs::exists(autozapis));

  // An interval of 0 minutes switches the timer off.
  p.okno_opcji->kontrolki.set_value("se_AutoSave", 0);
  p.okno_opcji->contr2var();
  EXPECT_FALSE(timer.enabled());
}

TEST_F(PlikiProjektu, AFailedOpenLeavesTheOpenProjectAsItWas) {
  const std::string sciezka = zapisany("dobry.zen", 100);
  const std::string zly = t.home.file("zly.zen");
  ASSERT_TRUE(platform::write_file_atomic(
      zly, "[p0]\r\nwiersze=3\r\nter=5¤\r\n[p1]\r\nnazwa=B\r\n\r\nwiersze=4\r\nid=1¤x¤\r\n[format]\r\nutf=1\r\n"));
  zmieniony_projekt(300);
  const std::vector<wezel> wezly = p.odcinki[0].wezly;
  komunikaty.asked.clear();
  EXPECT_FALSE(form.otworz(zly, false));
  EXPECT_EQ(p.plik_projektu, sciezka);
  EXPECT_EQ(form.Caption, "___Zentaril___ - dobry.zen");
  ASSERT_EQ(p.odcinki.size(), 1u);
  EXPECT_EQ(p.odcinki[0].wezly.size(), wezly.size());
  EXPECT_EQ(p.odcinki[0].wezly[1].ter, wezly[1].ter);
  EXPECT_EQ(p.flagi_projektu[f_zmodyfikowany], 1);
  ASSERT_EQ(komunikaty.asked.size(), 1u);
  EXPECT_NE(komunikaty.asked[0].text.find(zly), std::string::npos);
  EXPECT_NE(komunikaty.asked[0].text.find("8"), std::string::npos) << komunikaty.asked[0].text;
  // The next save still goes to the good file, with the project as it was.
  EXPECT_TRUE(form.a_ProjectSaveExecute());
  test::TestProgram inny;
  inny.p().Form1->FormShow();
  ASSERT_TRUE(inny.p().Form1->otworz(sciezka, false));
  EXPECT_EQ(inny.p().odcinki[0].wezly.at(1).ter.s1, 301);
}

TEST_F(PlikiProjektu, OpeningNeverRewritesTheFileAndReadsEveryLineEnd) {
  const std::string dlugi(120, 'x');
  for (const std::string koniec : {"\r\n", "\n", "\r"}) {
    const std::string tekst = "[p0]" + koniec + "; " + dlugi + koniec + "nazwa=P" + koniec + "wiersze=4" + koniec +
                              "ter=1¤2¤" + koniec + "[format]" + koniec + "utf=1" + koniec;
    const std::string sciezka = t.home.file("k.zen");
    ASSERT_TRUE(platform::write_file_atomic(sciezka, tekst));
    ASSERT_TRUE(form.otworz(sciezka, false));
    EXPECT_EQ(bajty(sciezka), tekst);
    EXPECT_EQ(p.odcinki[0].nazwa, "P");
    ASSERT_EQ(p.odcinki[0].wezly.size(), 2u);
    EXPECT_EQ(p.odcinki[0].wezly[1].ter.s1, 2);
    EXPECT_EQ(p.flagi_projektu[f_zmodyfikowany], 0);
    EXPECT_EQ(form.Caption, "___Zentaril___ - k.zen");
  }
  // The dated ".bak" copy, with the option on.
  EXPECT_TRUE(p.okno_opcji->kontrolki.checked("cb_AutoBackup"));
  EXPECT_TRUE(fs::is_regular_file(t.home.file("k.zen.bak")));
}

// A "wiersze" that disagrees with the node lists keeps its count, and one
// warning names every such profile; one that agrees says nothing.
TEST_F(PlikiProjektu, ARowCountThatDisagreesWithTheNodeListsIsNamedInOneWarning) {
  const struct {
    const char* wiersze;
    std::size_t wezly;
    const char* ostrzezenie;
  } przypadki[] = {
      {"wiersze=4", 2, nullptr},
      {"wiersze=-5", 0, "profil \"Zła\": \"wiersze=-5\", w listach węzłów 2; wczytano węzłów: 0."},
      {"wiersze=3", 1, "profil \"Zła\": \"wiersze=3\", w listach węzłów 2; wczytano węzłów: 1."},
      {"wiersze=7", 5, "profil \"Zła\": \"wiersze=7\", w listach węzłów 2; wczytano węzłów: 5."},
      {"", 1, "profil \"Zła\": \"wiersze=3\", w listach węzłów 2; wczytano węzłów: 1."},
  };
  const std::string sciezka = t.home.file("w.zen");
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.wiersze);
    const std::string tekst = "[p0]\r\nnazwa=Dobra\r\nwiersze=4\r\nter=1¤2¤\r\n[p1]\r\nnazwa=Zła\r\n" +
                              std::string(c.wiersze) + "\r\nter=1¤2¤\r\ndno=5¤6¤\r\n[sumps]\r\n[format]\r\nutf=1\r\n[dane_proj]\r\n[rozne]\r\n";
    ASSERT_TRUE(platform::write_file_atomic(sciezka, tekst));
    komunikaty.asked.clear();
    ASSERT_TRUE(form.otworz(sciezka, false));
    ASSERT_EQ(p.odcinki.size(), 2u);
    EXPECT_EQ(p.odcinki[1].wezly.size(), c.wezly);
    if (!c.ostrzezenie) {
      EXPECT_TRUE(komunikaty.asked.empty());
      continue;
    }
    ASSERT_EQ(komunikaty.asked.size(), 1u);
    EXPECT_EQ(komunikaty.asked[0].text, "W pliku " + sciezka +
                                            " liczba węzłów profilu nie zgadza się z listami jego węzłów:\n" +
                                            c.ostrzezenie);
    EXPECT_EQ(komunikaty.asked[0].icon, platform::Icon::Warning);
  }
}

TEST_F(PlikiProjektu, FilesOpenedOverAModifiedProject) {
  // A real project as the program writes it, and its first half.
  const std::string prawdziwy = zapisany("prawdziwy.zen", 200);
  const std::string tekst = bajty(prawdziwy);
  const std::string polowa = t.home.file("polowa.zen");
  test::zapisz_plik(polowa, tekst.substr(0, tekst.size() / 2));
  const std::string png = t.home.file("obraz.png");
  test::zapisz_plik(png, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20) + std::string(64, '\xff'));
  const std::string pusty = t.home.file("pusty.zen");
  test::zapisz_plik(pusty, "");
  const std::string losowy = t.home.file("losowy.zen");
  {
    std::mt19937 los(16);
    std::string b(5 << 20, '\0');
    for (char& c : b) c = static_cast<char>(los() & 0xFF);
    test::zapisz_plik(losowy, b);
  }
  // The program's own settings file holds the settings sections of a project file.
  const std::string ustawienia = t.home.file("zentaril.ini");
  ASSERT_TRUE(zapisz_opcje(p, ustawienia, "opcje"));
  const std::string otwarty = zapisany("a.zen", 100);

  enum class Wynik { odmowa, ostrzezenie, otwiera };
  const struct {
    const char* nazwa;
    std::string plik;
    Wynik wynik;
    const char* komunikat;  // a part of the message shown, besides the file's path
  } przypadki[] = {
      {"PNG", png, Wynik::odmowa, "To nie jest plik projektu"},
      {"pusty", pusty, Wynik::odmowa, "To nie jest plik projektu"},
      {"losowe bajty", losowy, Wynik::odmowa, "To nie jest plik projektu"},
      {"plik ustawień", ustawienia, Wynik::odmowa, "To nie jest plik projektu: nie ma w nim żadnego profilu"},
      {"polowa projektu", polowa, Wynik::ostrzezenie, "[rozne]"},
      {"prawdziwy projekt", prawdziwy, Wynik::otwiera, ""},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.nazwa);
    // Each case starts from the file holding 100, so that 150 is a change
    // (a refused case before it saved 150 into it).
    ASSERT_TRUE(form.otworz(zapisany("a.zen", 100), false));
    zmieniony_projekt(150);
    fs::remove(c.plik + ".bak");
    const std::string przed = bajty(c.plik);
    komunikaty.asked.clear();
    komunikaty.answers = {platform::Answer::No};  // the save question: the changes are dropped
    dialogi.open_answers.push_back(c.plik);
    form.PJSB_otworzClick();

    ASSERT_FALSE(komunikaty.asked.empty());
    EXPECT_EQ(komunikaty.asked[0].text, "Czy zapisać bieżące dane?");
    EXPECT_EQ(bajty(c.plik), przed) << "the file on disk stays as it was";
    if (c.wynik == Wynik::otwiera) {
      EXPECT_EQ(komunikaty.asked.size(), 1u);
    } else {
      ASSERT_EQ(komunikaty.asked.size(), 2u) << "one message";
      const platform::AskedMessage& m = komunikaty.asked[1];
      EXPECT_NE(m.text.find(c.plik), std::string::npos) << m.text;
      EXPECT_NE(m.text.find(c.komunikat), std::string::npos) << m.text;
      EXPECT_EQ(m.icon, c.wynik == Wynik::odmowa ? platform::Icon::Error : platform::Icon::Warning);
    }
    if (c.wynik == Wynik::odmowa) {
      // The open project, its file, caption and modified flag stay; the file
      // gets no safety copy and joins no recent list.
      EXPECT_EQ(p.plik_projektu, otwarty);
      EXPECT_EQ(form.Caption, "___Zentaril___ - a.zen");
      EXPECT_EQ(p.flagi_projektu[f_zmodyfikowany], 1);
      ASSERT_EQ(p.odcinki[0].wezly.size(), 2u);
      EXPECT_EQ(p.odcinki[0].wezly[0].ter.s1, 150);
      EXPECT_FALSE(fs::exists(c.plik + ".bak"));
      EXPECT_EQ(std::count(form.PM_rec.pliki.begin(), form.PM_rec.pliki.end(), c.plik), 0);
      // Saving writes the open project's own file, never the one refused.
      EXPECT_TRUE(form.a_ProjectSaveExecute());
      EXPECT_EQ(bajty(c.plik), przed);
    } else {
      EXPECT_EQ(p.plik_projektu, c.plik);
      EXPECT_EQ(p.flagi_projektu[f_zmodyfikowany], 0);
      EXPECT_EQ(p.odcinki[0].wezly[0].ter.s1, 200);
    }
  }
}

// Every regular file under `root` with its bytes, and every link with its target.
std::map<std::string, std::string> stan_plikow(const fs::path& root) {
  std::map<std::string, std::string> stan;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const auto prawa = std::to_string(static_cast<int>(e.symlink_status().permissions())) + " ";
    if (e.is_symlink()) stan[e.path().string()] = "-> " + fs::read_symlink(e.path()).string();
    else if (e.is_regular_file()) stan[e.path().string()] = prawa + bajty(e.path().string());
  }
  return stan;
}

// A project names a settings file of someone else's choosing: it is used only
// when it reads as a settings file and the user agrees, and after the project
// is opened, saved and the program closed, no file has changed but the
// project, its safety copies and the settings file the user agreed to.
TEST_F(PlikiProjektu, ASettingsFileAProjectNamesIsUsedOnlyWhenItIsOneAndTheUserAgrees) {
  struct Przypadek {
    const char* nazwa;
    std::function<std::string(const fs::path& obcy)> przygotuj;  // the ConfigFile value
    std::optional<platform::Answer> odpowiedz;                    // the question's answer; none: not asked
    bool powiazany;
    const char* komunikat;  // the warning shown when refused
  };
  const std::string ustawienia = "[format]\r\nutf=1\r\n[inne]\r\nAutoSaveInterval=3\r\n";
  const auto plik = [](const fs::path& f, const std::string& tresc, fs::perms prawa = fs::perms::unknown) {
    test::zapisz_plik(f.string(), tresc);
    if (prawa != fs::perms::unknown) fs::permissions(f, prawa);
    return f.string();
  };
  const std::vector<Przypadek> przypadki = {
      {"a settings file, used", [&](const fs::path& d) { return plik(d / "moje.ini", ustawienia); },
       platform::Answer::Yes, true, nullptr},
      {"a settings file, refused", [&](const fs::path& d) { return plik(d / "moje.ini", ustawienia); },
       platform::Answer::No, false, nullptr},
      {"a text file",
       [&](const fs::path& d) {
         return plik(d / "notatki.txt", "Hasła do banku\nkonto=123\n", fs::perms::owner_read | fs::perms::owner_write);
       },
       std::nullopt, false, "nie jest plikiem ustawień"},
      {"a project file", [&](const fs::path& d) { return plik(d / "inny.zen", "[p0]\r\n[format]\r\nutf=1\r\n"); },
       std::nullopt, false, "nie jest plikiem ustawień"},
      {"a missing file", [](const fs::path& d) { return (d / "brak.ini").string(); }, std::nullopt, false,
       "Nie można odczytać pliku ustawień"},
      {"a folder",
       [](const fs::path& d) {
         fs::create_directories(d / "folder.ini");
         return (d / "folder.ini").string();
       },
       std::nullopt, false, "Użyto ustawień domyślnych.\nPrzyczyna: w tym miejscu jest folder, nie plik."},
      {"a FIFO, with no writer",
       [](const fs::path& d) {
         EXPECT_EQ(::mkfifo((d / "kolejka.ini").c_str(), 0600), 0);
         return (d / "kolejka.ini").string();
       },
       std::nullopt, false, "Użyto ustawień domyślnych.\nPrzyczyna: to jest kolejka FIFO, nie zwykły plik."},
      {"a symbolic link to a text file outside",
       [&](const fs::path& d) {
         plik(d / "poza" / "list.txt", "Drogi Janie,\n", fs::perms::owner_read | fs::perms::owner_write);
         fs::create_symlink(d / "poza" / "list.txt", d / "link.ini");
         return (d / "link.ini").string();
       },
       std::nullopt, false, "nie jest plikiem ustawień"},
  };
  for (const Przypadek& c : przypadki) {
    SCOPED_TRACE(c.nazwa);
    test::TestProgram program;
    Program& q = program.p();
    TForm1& okno = *q.Form1;
    okno.FormShow();
    platform::FakeMessages& m = program.fakes.messages;
    test::TempDir obcy;
    fs::create_directories(obcy.path() / "poza");
    const std::string zwiazany = c.przygotuj(obcy.path());
    const std::string projekt = (obcy.path() / "z.zen").string();
    test::zapisz_plik(projekt,
                      "[p0]\r\n[sumps]\r\n[dane_proj]\r\n[rozne]\r\n[format]\r\nutf=1\r\nConfigFile=" + zwiazany + "\r\n");
    const std::string domyslny = domyslny_plik_ustawien(q);
    const auto obcy_przed = stan_plikow(obcy.path());
    const auto dom_przed = stan_plikow(program.home.path());
    const IniDocument domyslny_przed = load_ini(domyslny);  // as the first start seeded it

    m.asked.clear();
    if (c.odpowiedz) m.answers = {*c.odpowiedz};
    ASSERT_TRUE(okno.otworz(projekt, false));
    EXPECT_EQ(q.biezacy_projekt.plik_konfiguracji, c.powiazany ? zwiazany : "");
    EXPECT_EQ(plik_ustawien(q), c.powiazany ? zwiazany : domyslny);
    EXPECT_EQ(q.okno_opcji->kontrolki.value("se_AutoSave") == 3, c.powiazany);
    if (c.odpowiedz) {
      ASSERT_EQ(m.asked.size(), 1u);
      EXPECT_EQ(m.asked[0].text, "Projekt wskazuje plik ustawień " + zwiazany + ". Użyć go?");
      EXPECT_EQ(m.asked[0].buttons, platform::Buttons::YesNo);
    } else {
      ASSERT_EQ(m.asked.size(), 1u);
      EXPECT_NE(m.asked[0].text.find(c.komunikat), std::string::npos) << m.asked[0].text;
      EXPECT_NE(m.asked[0].text.find(zwiazany), std::string::npos);
    }

    // The project saved and the program closed: every writer of settings had its turn.
    q.flagi_projektu[f_zmodyfikowany] = 1;
    ASSERT_TRUE(okno.a_ProjectSaveExecute());
    okno.pm_TableContentClick(0);
    okno.FormClose();
    EXPECT_EQ(load_ini(projekt).read("format", "ConfigFile", "?"), c.powiazany ? zwiazany : "");

    auto obcy_po = stan_plikow(obcy.path());
    auto obcy_oczekiwany = obcy_przed;
    obcy_po.erase(projekt);
    obcy_oczekiwany.erase(projekt);
    for (const char* kopia : {".bak", ".err"}) obcy_po.erase(projekt + kopia);
    if (c.powiazany) {
      // The file agreed to holds the window's state now, its own keys kept.
      EXPECT_NE(obcy_po[zwiazany], obcy_przed.at(zwiazany));
      EXPECT_EQ(load_ini(zwiazany).read("inne", "AutoSaveInterval", ""), "3");
      obcy_po.erase(zwiazany);
      obcy_oczekiwany.erase(zwiazany);
    }
    EXPECT_EQ(obcy_po, obcy_oczekiwany);
    // At home only the user's own settings file may change, and only while
    // no other is bound (beside the preview's own drawing and the lock that
    // tells other instances the project is open).
    auto dom_po = stan_plikow(program.home.path());
    auto dom_oczekiwany = dom_przed;
    for (auto* stan : {&dom_po, &dom_oczekiwany}) {
      stan->erase(q.katalog_konfiguracji + "rysunek.dxf");
      std::erase_if(*stan, [&](const auto& wpis) { return wpis.first.starts_with(q.katalog_konfiguracji + "locks/"); });
    }
    if (!c.powiazany) {
      EXPECT_EQ(dom_po.count(domyslny), 1u);
      dom_po.erase(domyslny);
      dom_oczekiwany.erase(domyslny);
    } else if (dom_po.count(domyslny) && dom_po[domyslny] != dom_oczekiwany[domyslny]) {
      // While another file is bound the user's own one receives only the
      // drawing unit of the last drawing, which a drawing always stores there,
      // and the interface language, which the next start reads there; what
      // the first start seeded stays as it was.
      IniDocument d = load_ini(domyslny);
      for (const IniSection& sekcja : d.sections())
        for (const IniLine& l : sekcja.lines)
          EXPECT_TRUE((sekcja.name == "rysunek" && l.key == "jednostka_last") ||
                      (sekcja.name == "inne" && l.key == "lang") ||
                      (sekcja.name == "format" && l.key == "utf") || l.key.empty() ||
                      domyslny_przed.value(sekcja.name, l.key) == l.value)
              << sekcja.name << " " << l.key;
      dom_po.erase(domyslny);
      dom_oczekiwany.erase(domyslny);
    }
    EXPECT_EQ(dom_po, dom_oczekiwany);

    // The answer is remembered: the same file is not asked about again.
    if (c.odpowiedz) {
      m.asked.clear();
      ASSERT_TRUE(okno.otworz(projekt, false));
      EXPECT_TRUE(m.asked.empty());
      EXPECT_EQ(q.biezacy_projekt.plik_konfiguracji, c.powiazany ? zwiazany : "");
    }
  }
}

TEST(PlikUstawien, WhatReadsAsASettingsFile) {
  struct Przypadek {
    const char* nazwa;
    std::string tresc;
    bool ustawienia;
  };
  const std::vector<Przypadek> przypadki = {
      {"options saved", "\xEF\xBB\xBF[uklad]\r\nwent=1\r\n[inne]\r\nlang=0\r\n[Columns_polski]\r\nc1=x\r\n", true},
      {"comments and blank lines", "; mine\n\n[format]\nutf=1\n\n[table_content_english]\nrow=1\n", true},
      {"window state alone", "[pliki]\nplik1=/a.zen\n[drukowanie]\npenwidth=3\n", true},
      {"empty", "", false},
      {"a letter", "Drogi Janie,\nkonto=123\n", false},
      {"a line before any section", "x=1\n[format]\nutf=1\n", false},
      {"a line that is no key", "[format]\nutf=1\nhello\n", false},
      {"a section of another program", "[format]\nutf=1\n[core]\neditor=vi\n", false},
      {"a project", "[p0]\n[format]\nutf=1\n", false},
      {"binary bytes", std::string("[format]\nutf=1\x00\x01\n", 17), false},
      {"layers and lines as the writer separates them", "[warstwy]\nw0=Linie\x1E" "1\x1E" "0\x1E" "1\x1E\n[linie]\nkolory=94\x1E" "7\x1E\n", true},
      {"a line end inside a line", "[inne]\no100\r=1\n", false},
      {"a language suffix alone", "[rules_]\nx=1\n", false},
  };
  for (const Przypadek& c : przypadki) EXPECT_EQ(czyta_sie_jak_plik_ustawien(c.tresc), c.ustawienia) << c.nazwa;
}

TEST_F(PlikiProjektu, TheSaveQuestionBeforeAProjectIsLeft) {
  const std::string sciezka = zapisany("a.zen", 100);
  zmieniony_projekt(150);
  // Cancel: nothing happens, the recent list stays.
  komunikaty.answers = {platform::Answer::Cancel};
  EXPECT_EQ(form.czy_zapis(), platform::mrCancel);
  EXPECT_TRUE(form.PM_rec.pliki[0].empty());
  // No: the project's file goes on top of the recent list.
  komunikaty.answers = {platform::Answer::No};
  EXPECT_EQ(form.czy_zapis(), platform::mrNo);
  EXPECT_EQ(form.PM_rec.pliki[0], sciezka);
  // Yes with a save that does not happen answers Cancel, so the project is not left.
  p.plik_projektu.clear();
  komunikaty.answers = {platform::Answer::Yes};
  dialogi.save_answers.push_back(std::nullopt);
  EXPECT_EQ(form.czy_zapis(), platform::mrCancel);
  komunikaty.answers = {platform::Answer::Yes};
  dialogi.save_answers.push_back(std::nullopt);
  EXPECT_FALSE(form.FormCloseQuery());
  komunikaty.answers = {platform::Answer::Yes};
  dialogi.save_answers.push_back(sciezka);
  EXPECT_EQ(form.czy_zapis(), platform::mrYes);
  EXPECT_EQ(p.flagi_projektu[f_zmodyfikowany], 0);
  // An unmodified project asks nothing.
  komunikaty.asked.clear();
  EXPECT_TRUE(form.FormCloseQuery());
  EXPECT_TRUE(komunikaty.asked.empty());
}

TEST_F(PlikiProjektu, TheOpenActionAndTheRecentProjects) {
  const std::string a = zapisany("a.zen", 100);
  const std::string b = zapisany("b.zen", 200);
  form.sb_nowy_projektClick();
  EXPECT_TRUE(p.plik_projektu.empty()) << "a new project has no file";
  dialogi.open_answers.push_back(a);
  form.PJSB_otworzClick();
  EXPECT_EQ(p.plik_projektu, a);
  EXPECT_EQ(dialogi.requests.back().filter, "projekt zentaril (.zen)|*.zen|projekt zentaril 1.x (.txt)|*.txt");
  EXPECT_EQ(p.katalog_projektow, t.home.str() + "/");
  form.PM_rec.pliki = {b, t.home.file("nie-ma.zen"), "", ""};
  komunikaty.asked.clear();
  form.plik1Click(1);
  ASSERT_EQ(komunikaty.asked.size(), 1u);
  EXPECT_EQ(komunikaty.asked[0].text, "Pliku nie znaleziono: \r\n" + t.home.file("nie-ma.zen"));
  EXPECT_EQ(p.plik_projektu, a);
  // The status bar's lines of the project left go with it.
  form.Bar_SimpleText = "Zapisano rysunek: a.dxf";
  form.Bar_Panel0 = "12";
  form.plik1Click(0);
  EXPECT_EQ(p.plik_projektu, b);
  EXPECT_EQ(form.Bar_SimpleText, "");
  EXPECT_EQ(form.Bar_Panel0, "");
  EXPECT_EQ(p.odcinki[0].wezly.at(0).ter.s1, 200);
  EXPECT_EQ(form.PM_rec.pliki[0], b);
  EXPECT_EQ(form.PM_rec.pliki[1], a) << "left for b";
}

TEST(PlikiProjektuStart, TheAutosaveIsOfferedAtStartAndTheRecoveredProjectIsUnsaved) {
  test::TempDir dom;
  std::string autozapis;
  {
    test::TestProgram pierwszy(dom);
    pierwszy.p().Form1->FormShow();
    test::wypelnij_projekt(pierwszy.p());
    pierwszy.p().Form1->t_SaveTimer();
    autozapis = plik_autozapisu(pierwszy.p());
    ASSERT_TRUE(fs::is_regular_file(autozapis));
    // The program ends without closing: the autosave file stays.
  }
  test::TestProgram drugi(dom);
  drugi.fakes.messages.answers = {platform::Answer::Yes};
  drugi.p().argumenty = {dom.file("inny.zen")};
  drugi.p().Form1->FormShow();
  ASSERT_EQ(drugi.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(drugi.fakes.messages.asked[0].text, "Istnieje niezapisany plik. \nRozpocząć próbę odzyskania go?");
  EXPECT_EQ(drugi.p().odcinki.size(), 3u);
  EXPECT_TRUE(drugi.p().plik_projektu.empty());
  EXPECT_EQ(drugi.p().Form1->Caption, "___Zentaril___");
  EXPECT_EQ(drugi.p().flagi_projektu[f_zmodyfikowany], 1) << "leaving it asks to save it";
  // Closing normally deletes the autosave file and keeps the recent list.
  drugi.p().Form1->PM_rec.recent2(dom.file("x.zen"));
  drugi.p().Form1->FormClose();
  EXPECT_FALSE(fs::exists(autozapis));
  test::TestProgram trzeci(dom);
  EXPECT_EQ(trzeci.p().Form1->PM_rec.pliki[0], dom.file("x.zen"));
}

TEST(PlikiProjektuStart, TheCommandLineFileIsOpenedAndListed) {
  test::TestProgram t(false);
  const std::string plik = t.home.file("z linii.zen");
  ASSERT_TRUE(platform::write_file_atomic(
      plik, "[p0]\r\nnazwa=Z linii\r\n[sumps]\r\n[format]\r\nutf=1\r\n[dane_proj]\r\n[rozne]\r\n"));
  t.p().argumenty = {plik};
  t.p().create_windows();
  t.p().Form1->FormShow();
  EXPECT_EQ(t.p().plik_projektu, plik);
  EXPECT_EQ(t.p().odcinki[0].nazwa, "Z linii");
  EXPECT_EQ(t.p().Form1->PM_rec.pliki[0], plik);
  EXPECT_TRUE(t.fakes.messages.asked.empty());
}

TEST(PlikiProjektuStart, ARelativeCommandLineFileIsKeptInFull) {
  // Started from the file's folder with its bare name: the project and the
  // recent list keep the whole path, which still names the file after a start
  // from elsewhere.
  test::TestProgram t(false);
  const std::string plik = t.home.file("wzgledny.zen");
  ASSERT_TRUE(platform::write_file_atomic(plik, "[p0]\r\n[sumps]\r\n[format]\r\nutf=1\r\n[dane_proj]\r\n[rozne]\r\n"));
  const fs::path poprzedni = fs::current_path();
  fs::current_path(t.home.str());
  t.p().argumenty = {"wzgledny.zen"};
  t.p().create_windows();
  t.p().Form1->FormShow();
  fs::current_path(poprzedni);
  EXPECT_EQ(fs::path(t.p().plik_projektu), fs::path(plik));
  EXPECT_EQ(fs::path(t.p().Form1->PM_rec.pliki[0]), fs::path(plik));
}

TEST(PlikiProjektuStart, ACommandLineFileThatIsNoProjectLeavesTheNewProject) {
  test::TestProgram t(false);
  const std::string plik = t.home.file("obraz.png");
  ASSERT_TRUE(platform::write_file_atomic(plik, std::string("\x89PNG\r\n\x1a\n\0\0", 10)));
  t.p().argumenty = {plik};
  t.p().create_windows();
  t.p().Form1->FormShow();
  EXPECT_TRUE(t.p().plik_projektu.empty());
  EXPECT_EQ(t.p().Form1->Caption, "___Zentaril___");
  EXPECT_TRUE(t.p().Form1->PM_rec.pliki[0].empty());
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_NE(t.fakes.messages.asked[0].text.find(plik), std::string::npos);
}

// A value typed into node `wezel` of the window's first profile.
void wpisz(test::TestProgram& t, std::size_t wezel, double ter) {
  t.p().odcinki[0].wezly[wezel].ter = {ter, ter};
  t.p().flagi_projektu[f_zmodyfikowany] = 1;
}

// Two windows (two program contexts over one home) on one project file, which
// the first saved and the second opened.
struct DwaOknaNaPliku {
  test::TempDir dom;
  test::TestProgram a{dom}, b{dom};
  TForm1& fa = *a.p().Form1;
  TForm1& fb = *b.p().Form1;
  const std::string plik = dom.file("p.zen");
  DwaOknaNaPliku() {
    fa.FormShow();
    fb.FormShow();
    test::wypelnij_projekt(a.p());
    a.p().plik_projektu = plik;
    EXPECT_TRUE(fa.a_ProjectSaveExecute());
    EXPECT_TRUE(fb.otworz(plik, false));
  }
};

// Two windows (two program contexts over one home) on one project file: the
// second is told at opening that the first holds it; a save over the file the
// other window saved since asks, and the answer decides: Cancel keeps the
// other's bytes and the work unsaved, No saves under another name, Yes
// replaces. A window's own earlier save asks nothing.
TEST(DwaOkna, ASaveOverAFileTheOtherWindowSavedAsksFirst) {
  DwaOknaNaPliku o;
  auto& [dom, a, b, fa, fb, plik] = o;
  ASSERT_EQ(b.fakes.messages.asked.size(), 1u);
  EXPECT_NE(b.fakes.messages.asked[0].text.find("jest otwarty także w innym oknie"), std::string::npos);
  b.fakes.messages.asked.clear();

  wpisz(a, 0, 113);
  ASSERT_TRUE(fa.a_ProjectSaveExecute());
  EXPECT_TRUE(a.fakes.messages.asked.empty()) << "its own file as it left it";
  const std::string po_a = bajty(plik);
  ASSERT_NE(po_a.find("113/113"), std::string::npos);

  wpisz(b, 1, 99);
  b.fakes.messages.answers = {platform::Answer::Cancel};
  EXPECT_FALSE(fb.a_ProjectSaveExecute());
  ASSERT_EQ(b.fakes.messages.asked.size(), 1u);
  EXPECT_NE(b.fakes.messages.asked[0].text.find("Plik " + plik + " został zmieniony poza programem."),
            std::string::npos)
      << b.fakes.messages.asked[0].text;
  EXPECT_EQ(b.fakes.messages.asked[0].buttons, platform::Buttons::YesNoCancel);
  EXPECT_EQ(bajty(plik), po_a);
  EXPECT_EQ(b.p().flagi_projektu[f_zmodyfikowany], 1) << "the work stays unsaved";

  // No: the dialog asks for another name; the other window's file stays.
  b.fakes.messages.answers = {platform::Answer::No};
  b.fakes.file_dialogs.save_answers = {dom.file("p-b.zen")};
  EXPECT_TRUE(fb.a_ProjectSaveExecute());
  EXPECT_EQ(bajty(plik), po_a);
  EXPECT_EQ(b.p().plik_projektu, dom.file("p-b.zen"));
  EXPECT_NE(bajty(dom.file("p-b.zen")).find("99/99"), std::string::npos);

  // Yes replaces the file, and the next save of its own asks nothing again.
  b.fakes.messages.asked.clear();
  ASSERT_TRUE(fb.otworz(plik, false));
  wpisz(a, 0, 120);
  ASSERT_TRUE(fa.a_ProjectSaveExecute());
  wpisz(b, 1, 98);
  b.fakes.messages.answers = {platform::Answer::Yes};
  EXPECT_TRUE(fb.a_ProjectSaveExecute());
  EXPECT_NE(bajty(plik).find("98/98"), std::string::npos);
  wpisz(b, 1, 97);
  const std::size_t pytan = b.fakes.messages.asked.size();
  EXPECT_TRUE(fb.a_ProjectSaveExecute());
  EXPECT_EQ(b.fakes.messages.asked.size(), pytan);
}

// Two windows save one file at once: the first's save stops between its test
// of the file and its rename while the second saves. The second waits for the
// first, finds the file changed and asks; its answer decides (Cancel keeps
// the first's change, Yes replaces it), and no change goes without a word.
TEST(DwaOkna, SavesAtOnceWaitForEachOtherAndAsk) {
  struct Przypadek {
    platform::Answer odpowiedz;
    bool zapisany;           // the second window's save
    const char* w_pliku;     // whose change the file holds
  };
  for (const Przypadek& c : {Przypadek{platform::Answer::Cancel, false, "113/113"},
                             Przypadek{platform::Answer::Yes, true, "99/99"}}) {
    DwaOknaNaPliku o;
    const std::string& plik = o.plik;
    // Long enough for the first save to end however slow the machine.
    ustaw_czekanie_na_zapis(o.b.p(), 1h);
    o.b.fakes.messages.asked.clear();
    wpisz(o.a, 0, 113);
    wpisz(o.b, 1, 99);
    o.b.fakes.messages.answers = {c.odpowiedz};

    std::promise<void> wstrzymany, wznow;
    const std::shared_future<void> wznowiony = wznow.get_future().share();
    std::atomic<bool> pierwszy{true};
    platform::set_atomic_write_hook([&](platform::AtomicWriteStep krok, const std::string& sciezka) {
      if (krok == platform::AtomicWriteStep::rename && sciezka == plik && pierwszy.exchange(false)) {
        wstrzymany.set_value();
        wznowiony.wait();
      }
      return true;
    });
    auto zapis_a = std::async(std::launch::async, [&] { return o.fa.a_ProjectSaveExecute(); });
    wstrzymany.get_future().wait();
    auto zapis_b = std::async(std::launch::async, [&] { return o.fb.a_ProjectSaveExecute(); });
    // No clock says whether the second save waited: the outcome does. Had it
    // not waited, its test would have found the file unchanged (no question)
    // and the first save's rename would have replaced its change.
    wznow.set_value();
    EXPECT_TRUE(zapis_a.get());
    EXPECT_EQ(zapis_b.get(), c.zapisany);
    platform::set_atomic_write_hook({});
    EXPECT_TRUE(o.a.fakes.messages.asked.empty());
    ASSERT_EQ(o.b.fakes.messages.asked.size(), 1u);
    EXPECT_NE(o.b.fakes.messages.asked[0].text.find("Plik " + plik + " został zmieniony poza programem."),
              std::string::npos);
    EXPECT_NE(bajty(plik).find(c.w_pliku), std::string::npos);
    EXPECT_EQ(o.b.p().flagi_projektu[f_zmodyfikowany], c.zapisany ? 0 : 1);
  }
}

// Every road by which a second window (or instance) reaches the file the
// first one saved since: the file named another way (a relative path, a link
// to it), instances with configuration folders of their own, the save lock's
// name taken by a folder, the lock held by another save past the wait. The
// second save asks each time, and its answer decides; nothing it did not ask
// about replaces the first one's change, and nothing waits without end.
TEST(DwaOkna, EveryRoadToTheFileAsksBeforeItReplacesAnotherSave) {
  struct Przypadek {
    const char* opis;
    bool osobne_foldery;  // each window with a configuration folder of its own
    // Run before the second save (after the first one's); gives the name it saves under.
    std::function<std::string(const std::string& plik, std::optional<platform::FileLock>& cudza)> przygotuj;
    // Run while the first window's save holds the lock (its file tested, not yet replaced).
    bool w_trakcie_zapisu;
    std::vector<platform::Answer> odpowiedzi;
    std::vector<const char*> pytania;  // what each question says
    bool zapisany;
    const char* w_pliku;
    std::function<void(const std::string& plik)> sprawdz = {};
  };
  using A = platform::Answer;
  const char* kZmieniony = "został zmieniony poza programem.";
  const char* kZajety = "zapisuje teraz inne okno programu.";
  const char* kBezBlokady = "Nie można założyć blokady zapisu";
  const Przypadek przypadki[] = {
      {"a relative path", false,
       [](const std::string& plik, auto&) {
         fs::current_path(fs::path(plik).parent_path());
         return fs::path(plik).filename().string();
       },
       false, {A::Cancel}, {kZmieniony}, false, "113/113"},
      {"a link to the file", false,
       [](const std::string& plik, auto&) {
         const std::string link = (fs::path(plik).parent_path() / "link.zen").string();
         fs::create_symlink(plik, link);
         return link;
       },
       false, {A::Yes}, {kZmieniony}, true, "99/99"},
      {"two configuration folders, the first save under way", true, [](const std::string& plik, auto&) { return plik; },
       true, {A::Yes, A::No}, {kZajety, kZajety}, false, "113/113"},
      {"two configuration folders, one after the other", true, [](const std::string& plik, auto&) { return plik; },
       false, {A::Cancel}, {kZmieniony}, false, "113/113"},
      {"a folder at the save lock's name, refused", false,
       [](const std::string& plik, auto&) {
         fs::create_directory(plik_blokady_zapisu(plik));
         return plik;
       },
       false, {A::No}, {kBezBlokady}, false, "113/113"},
      {"a folder at the save lock's name, saved on the user's word", false,
       [](const std::string& plik, auto&) {
         fs::create_directory(plik_blokady_zapisu(plik));
         return plik;
       },
       false, {A::Yes, A::Yes}, {kBezBlokady, kZmieniony}, true, "99/99"},
      {"a link at the save lock's name", false,
       [](const std::string& plik, auto&) {
         const std::string obcy = (fs::path(plik).parent_path() / "obcy.txt").string();
         EXPECT_TRUE(platform::write_file_atomic(obcy, ""));
         fs::create_symlink(obcy, plik_blokady_zapisu(plik));
         return plik;
       },
       false, {A::No}, {kBezBlokady}, false, "113/113",
       [](const std::string& plik) {
         EXPECT_TRUE(fs::is_symlink(plik_blokady_zapisu(plik)));
         EXPECT_EQ(bajty((fs::path(plik).parent_path() / "obcy.txt").string()), "");
       }},
      {"the lock held past the wait", false,
       [](const std::string& plik, std::optional<platform::FileLock>& cudza) {
         cudza = platform::FileLock::take(plik_blokady_zapisu(plik));
         EXPECT_TRUE(cudza.has_value());
         return plik;
       },
       false, {A::Yes, A::No}, {kZajety, kZajety}, false, "113/113"},
  };
  struct Katalog {
    const fs::path biezacy = fs::current_path();
    ~Katalog() { fs::current_path(biezacy); }
  };
  for (const Przypadek& c : przypadki) {
    SCOPED_TRACE(c.opis);
    const Katalog katalog;
    test::TempDir dom, dom_b, projekty;
    test::TestProgram a{dom}, b{c.osobne_foldery ? dom_b : dom};
    ASSERT_EQ(a.p().katalog_konfiguracji == b.p().katalog_konfiguracji, !c.osobne_foldery);
    TForm1& fa = *a.p().Form1;
    TForm1& fb = *b.p().Form1;
    fa.FormShow();
    fb.FormShow();
    const std::string plik = projekty.file("p.zen");
    test::wypelnij_projekt(a.p());
    a.p().plik_projektu = plik;
    ASSERT_TRUE(fa.a_ProjectSaveExecute());
    ASSERT_TRUE(fb.otworz(plik, false));
    // The second save never waits: another save holding the lock is found at once.
    ustaw_czekanie_na_zapis(b.p(), 0ms);
    b.fakes.messages.asked.clear();
    wpisz(a, 0, 113);
    wpisz(b, 1, 99);
    std::optional<platform::FileLock> cudza;
    b.fakes.messages.answers.assign(c.odpowiedzi.begin(), c.odpowiedzi.end());
    bool zapisany_b = false;
    if (c.w_trakcie_zapisu) {
      b.p().plik_projektu = c.przygotuj(plik, cudza);
      bool pierwszy = true;
      platform::set_atomic_write_hook([&](platform::AtomicWriteStep krok, const std::string& sciezka) {
        if (krok == platform::AtomicWriteStep::rename && sciezka == plik && std::exchange(pierwszy, false))
          zapisany_b = fb.a_ProjectSaveExecute();
        return true;
      });
      EXPECT_TRUE(fa.a_ProjectSaveExecute());
      platform::set_atomic_write_hook({});
    } else {
      ASSERT_TRUE(fa.a_ProjectSaveExecute());
      b.p().plik_projektu = c.przygotuj(plik, cudza);
      zapisany_b = fb.a_ProjectSaveExecute();
    }
    EXPECT_EQ(zapisany_b, c.zapisany);
    EXPECT_TRUE(a.fakes.messages.asked.empty()) << a.fakes.messages.asked.front().text;
    ASSERT_EQ(b.fakes.messages.asked.size(), c.pytania.size());
    for (std::size_t i = 0; i < c.pytania.size(); ++i)
      EXPECT_NE(b.fakes.messages.asked[i].text.find(c.pytania[i]), std::string::npos) << b.fakes.messages.asked[i].text;
    EXPECT_NE(bajty(plik).find(c.w_pliku), std::string::npos);
    EXPECT_EQ(b.p().flagi_projektu[f_zmodyfikowany], c.zapisany ? 0 : 1) << "unsaved work stays unsaved";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(plik))) << "a link is written through, never replaced";
    // The lock file goes with the save that held it.
    if (!cudza) {
      EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(plik_blokady_zapisu(plik))));
    }
    if (c.sprawdz) c.sprawdz(plik);
  }
}

// A file only touched (its bytes the same) is no change; once the window
// that held the project is gone, opening it tells nothing.
TEST(DwaOkna, ATouchedFileAsksNothingAndAClosedWindowHoldsNoProject) {
  test::TempDir dom;
  const std::string plik = dom.file("p.zen");
  {
    test::TestProgram a(dom);
    a.p().Form1->FormShow();
    test::wypelnij_projekt(a.p());
    a.p().plik_projektu = plik;
    ASSERT_TRUE(a.p().Form1->a_ProjectSaveExecute());
    fs::last_write_time(plik, fs::last_write_time(plik) + 1h);
    a.p().flagi_projektu[f_zmodyfikowany] = 1;
    EXPECT_TRUE(a.p().Form1->a_ProjectSaveExecute());
    EXPECT_TRUE(a.fakes.messages.asked.empty());
  }
  test::TestProgram b(dom);
  b.p().Form1->FormShow();
  ASSERT_TRUE(b.p().Form1->otworz(plik, false));
  EXPECT_TRUE(b.fakes.messages.asked.empty());
}

TEST(ProposedFileName, TheNamePatternIsFilledFromTheProject) {
  test::TestProgram t;
  Program& p = t.p();
  p.biezacy_projekt.dane.inwestor = "Gmina Łódź";
  p.biezacy_projekt.dane.miejscowosc = "Nowa Wieś";
  EXPECT_EQ(proponowana_nazwa_pliku(p), "Gmina_Lodz-Nowa_Wies");
  p.okno_opcji->kontrolki.set_text("e_FileNamePattern", "@_projekt_nr_zlecenia @_nieznany/@_nazwa_profilu");
  p.biezacy_projekt.dane.nr_zlecenia = "ZP/17";
  EXPECT_EQ(proponowana_nazwa_pliku(p), "ZP17_" + p.odcinki[0].nazwa);
}

}  // namespace
}  // namespace zen::mainwindow_project_io_test
