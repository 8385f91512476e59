/*
 * Closing the main form saves its state to an ini file, and these tests check what lands there and
 * what happens when saving fails. Each test prepares options, form fields or the file itself,
 * calls FormClose, then reads the file back or looks at the messages asked. They cover the order
 * of the keys, the survival of keys already in the file, the fallback when a project's bound file
 * is missing, and the notices shown for a folder in the file's place or a full disk.
 */
#include "configuration/option_vars.h"
#include "configuration/settings_file.h"
#include "configuration/ttopcje.h"
#include "mainwindow/project_io.h"
#include "mainwindow/tform1.h"
#include "model/encoding.h"
#include "model/ini_text.h"
#include "platform/atomic_file.h"
#include "program/program.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace zen::mainwindow_window_close_test {
namespace {

namespace fs = std::filesystem;

// The members are initialised in order, and f, k and ini all draw on t, so t must come first. The
// path in ini is the default settings file.
struct Closing : ::testing::Test {
  test::TestProgram t;
  TForm1& f = *t.p().Form1;
  OptionStore& k = t.p().okno_opcji->kontrolki;
  std::string ini = t.p().katalog_konfiguracji + "zentaril.ini";
  void SetUp() override { f.FormShow(); }
  // Gives the raw text, since the order of keys is checked by their place in the file rather than
  // through IniDocument.
  std::string tekst(const std::string& path) {
    std::string bytes;
    platform::read_file(path, bytes);
    return bytes;
  }
};

TEST_F(Closing, EveryKeyIsWrittenInTheTablesOrder) {
  std::error_code e;
  // Without an old file, every key found afterwards must have been written by this close.
  fs::remove(ini, e);
  // The saved state is gathered from three places: the option variables, the controls of option
  // windows, and the form's own fields.
  t.p().okno_opcji->zmienne.katalog_importu_dxf = "/dxf/";
  t.p().okno_opcji->zmienne.biezaca_drukarka = 2;
  k.set_text({"TtObjects", "cb_Description"}, "Studnia betonowa");
  k.set_item_index({"Ttkolizje", "rg_PipeOrdinateMode"}, 1);
  k.set_item_index({"TtMaterials", "rg_SearchWide"}, 0);
  k.set_checked({"TtObjects", "cb_InListShowDesc"}, true);
  k.set_checked({kOknoGlowne, "tb_HidePageBorders"}, true);
  f.WindowState_Maximized = true;
  f.Left = 40;
  f.Top = 50;
  f.FormClose();
  const IniDocument d = load_ini(ini);
  // The rows stand in the order expected in the file. A nullptr value means that only the key's
  // presence and place are checked.
  const std::pair<const char*, const char*> inne[] = {
      {"userdxfimportdir", "/dxf/"}, {"ObjectDescription", "Studnia betonowa"}, {"current_printer", "2"},
      {"window_pos_x", "40"},        {"window_pos_y", "50"},                    {"window_width", nullptr},
      {"window_height", nullptr},    {"window_state_max", "1"},                 {"zablokuj_zakladki", "0"},
      {"rzedna_dna_kolizji", "1"},   {"materialy_szukaj_wszedzie", "0"},        {"ukryj_kolizje", "0"},
      {"ukryj_oslonowe", "0"},       {"ukryj_przekroje", "0"},                  {"ukryj_granice", "0"},
      {"ukryj_podzial_na_strony", "1"}, {"pokazuj_opisy_zamiast_nazw", "1"},  {"userzendir", nullptr},
      {"usercalcdir", nullptr},
  };
  const std::string plik = tekst(ini);
  std::size_t poprzedni = 0;
  for (const auto& [klucz, wartosc] : inne) {
    ASSERT_TRUE(d.has_key("inne", klucz)) << klucz;
    if (wartosc) {
      EXPECT_EQ(d.read("inne", klucz), wartosc) << klucz;
    }
    // The newline before and the equals sign after make the whole key match, not part of a longer
    // one. Each place found must lie beyond the previous one.
    const std::size_t gdzie = plik.find(std::string("\n") + klucz + "=");
    EXPECT_GT(gdzie, poprzedni) << klucz;
    poprzedni = gdzie;
  }
  EXPECT_TRUE(d.has_key("Dane", "ind_26"));
  EXPECT_TRUE(d.has_key("Dane_szer", "width_26"));
  EXPECT_TRUE(d.has_section("pliki"));
  EXPECT_EQ(d.read("format", "utf"), "1");
}

TEST_F(Closing, AnAnsiFileKeepsItsOtherKeysAndAnEmptyDescriptionTheOldOne) {
  // The file declares utf=0 and is stored in the ANSI encoding. The Polish letters survive only if
  // it is decoded that way before being rewritten with utf=1.
  const std::string polskie = "[format]\r\nutf=0\r\n[inne]\r\nObjectDescription=Studnia żelbetowa\r\n"
                              "[firma]\r\nnazwa=Zakład Łódź\r\n";
  ASSERT_TRUE(platform::write_file_atomic(ini, encode_text(polskie, TextEncoding::ansi, false)));
  // An empty description does not overwrite the stored one.
  k.set_text({"TtObjects", "cb_Description"}, "");
  f.FormClose();
  const IniDocument d = load_ini(ini);
  EXPECT_EQ(d.read("firma", "nazwa"), "Zakład Łódź");
  EXPECT_EQ(d.read("inne", "ObjectDescription"), "Studnia żelbetowa");
  EXPECT_EQ(d.read("format", "utf"), "1");
  EXPECT_TRUE(t.fakes.messages.asked.empty());
}

TEST_F(Closing, AMissingBoundFileSendsTheStateToTheDefaultFile) {
  const std::string bound = t.home.str() + "/gone.ini";
  // The project names a settings file that does not exist; closing must not create it, and the
  // position goes to the default file instead.
  t.p().biezacy_projekt.plik_konfiguracji = bound;
  f.Left = 77;
  f.WindowState_Maximized = false;
  f.FormClose();
  EXPECT_FALSE(fs::exists(bound));
  EXPECT_EQ(load_ini(ini).read("inne", "window_pos_x"), "77");
}

TEST_F(Closing, AnUnreadableFileIsLeftAloneWithOneNotice) {
  // A folder in the file's place: it exists but cannot be read as a file.
  std::error_code e;
  // A regular file at this path would stop create_directories, so it goes first. The inner folder
  // shows later that the contents were not touched.
  fs::remove(ini, e);
  fs::create_directories(ini + "/kept");
  const std::string autosave = plik_autozapisu(t.p());
  // The temporary stream closes at the end of this statement, so the autosave is complete before
  // the form closes. It must be removed even though the state could not be saved.
  std::ofstream(autosave) << "x";
  f.FormClose();
  EXPECT_TRUE(fs::is_directory(ini + "/kept"));
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  // The notice names the file and why.
  EXPECT_EQ(t.fakes.messages.asked[0].text, "Nie można zapisać stanu okna w pliku " + ini +
                                                "\nPrzyczyna: w tym miejscu jest folder, nie plik." +
                                                "\nPoprzednia zawartość pliku pozostała nienaruszona.");
  EXPECT_FALSE(fs::exists(autosave));
}

TEST_F(Closing, AStateThatCannotBeWrittenIsToldWithTheFileAndTheReason) {
  // The hook returns an errno value: ENOSPC for the write step of this one file, and 0 to let
  // everything else proceed.
  platform::set_atomic_write_fault([&](platform::AtomicWriteStep krok, const std::string& sciezka) {
    return krok == platform::AtomicWriteStep::write && sciezka == ini ? ENOSPC : 0;
  });
  f.FormClose();
  // Cleared before the assertions, because a failed ASSERT leaves the test at once and the hook,
  // which refers to this fixture, would stay set.
  platform::set_atomic_write_fault({});
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_NE(t.fakes.messages.asked[0].text.find("Nie można zapisać stanu okna w pliku " + ini +
                                                "\nPrzyczyna: brak miejsca na dysku."),
            std::string::npos)
      << t.fakes.messages.asked[0].text;
}

}  // namespace
}  // namespace zen::mainwindow_window_close_test
