// Every file the program writes of a kind that it checks before reading passes
// that check, written at its fullest: settings with layers, drawing lines and
// user line kinds (whose items the writer separates with U+001E), a project
// holding them, a position library, a title-block template and a catalogue.
#include "configuration/drawing_tables.h"
#include "configuration/settings_file.h"
#include "configuration/ttopcje.h"
#include "mainwindow/tform1.h"
#include "model/encoding.h"
#include "model/ini_text.h"
#include "model/project_file.h"
#include "model/text_file_check.h"
#include "model/title_block_page.h"
#include "platform/atomic_file.h"
#include "program/program.h"
#include "quantities/biblioteka_pozycji.h"
#include "quantities/katalog_rms.h"
#include "support/files.h"
#include "support/full_project.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zen::program_own_files_test {
namespace {

// The layers and line kinds of the drawing at their fullest: two layers more,
// fixed kinds changed, two user kinds.
void warstwy_i_linie(Program& p) {
  Ttopcje& o = *p.okno_opcji;
  GridCells& g = o.kontrolki.grid("sag_Layers");
  const std::vector<std::string>& typy = line_type_items();
  for (const char* nazwa : {"Rury", "Opisy_2"}) {
    g.set_row_count(g.RowCount + 1);
    // The row just added is the last one, and its index also serves as its number in column 0.
    const int r = g.RowCount - 1;
    g.set_cell(0, r, std::to_string(r));
    g.set_cell(1, r, nazwa);
    g.set_cell(2, r, std::to_string(r * 3));
    // The remainder keeps the index inside the list however many rows the grid already has: with 5
    // types, row 7 would take item 2. The list must not be empty.
    g.set_cell(3, r, typy[static_cast<std::size_t>(r) % typy.size()]);
    g.set_cell(4, r, "2");
    g.set_cell(5, r, "ţ");
  }
  std::vector<linia_def>& linie = o.zmienne.definicje_linii;
  // The fixed indices need a list of at least 15 definitions. "Rury" is one of the layers added
  // above, so a fixed kind now refers to a user's layer.
  linie[14].warstwa_linii = "Rury";
  linie[11].media_linii = "w,k,";
  // User kinds go at the end, which leaves the positions of the fixed kinds unchanged. The first
  // refers to the added layer "Opisy_2", the second to layer "0".
  linie.push_back(linia_def{"linia", "Linia wody", "Opisy_2", "d,g,", 34, true, true});
  linie.push_back(linia_def{"user", "Rów", "0", "a", 256, false, false});
  // Rows 1 to 8 are pointed at an added layer too; row 0 is left as it is.
  for (int r = 1; r <= 8; ++r) o.kontrolki.grid("sag_Fonts").set_cell(5, r, "Opisy_2");
}

// A position with texts, numbers and three items filled in. The texts mix Polish letters, "¤",
// "@_" and a tab, so that the writer has to cope with more than plain words.
koszt_pozycja pelna_pozycja() {
  koszt_pozycja p;
  p.klucz = "Wykop ręczny";
  p.opis = "Wykop @_x\tgłęboki";
  p.spec = "ST-01";
  p.par1 = "głębokość";
  p.knr_nr = "KNR 2-01";
  p.kat_nr = "2-01";
  p.kat_jedn = 22;
  p.kat_nazwa = "KNR";
  p.kat_tab = 310;
  p.kat_kol = 4;
  p.kat_wer = 1;
  p.pomR = 150;
  p.kolor = 0x00FF00;
  for (const char16_t rodzaj : {u'r', u'm', u's'}) {
    koszt_material m;
    m.rodzaj = rodzaj;
    // The letter's character code is added, which gives each item its own number: 121 for 'r', 116
    // for 'm' and 122 for 's'.
    m.main.kod = 7 + rodzaj;
    m.main.jedn = 20;
    m.main.nazwa = "Żwir ¤ płukany";
    m.norma_txt = "@_ilosc*2";
    p.materialy.push_back(m);
  }
  return p;
}

TEST(OwnFiles, EveryFileTheProgramWritesPassesTheCheckOfItsKind) {
  // One kind of file. `zapisz` runs first, then `zawiera` must occur in the bytes written, and
  // `przyjety` gives the verdict last. Without `zawiera`, a nearly empty file could pass its check
  // and prove little.
  struct Rodzaj {
    const char* nazwa;
    const char* zawiera;  // what shows the file written at its fullest
    std::function<std::string(test::TestProgram&)> zapisz;  // writes the file, gives its path
    std::function<bool(test::TestProgram&, const std::string& plik)> przyjety;
  };
  // Shared by the position library and the title-block template, for which passing the text check
  // is enough.
  const auto tekst_z_sekcjami = [](test::TestProgram&, const std::string& plik) {
    return sprawdz_plik_tekstowy(test::bajty_pliku(plik), true) == ZawartoscPliku::tekst;
  };
  // Settings have to pass three tests on the same bytes: they read as a settings file, the program
  // gives no refusal for them, and the text check finds text.
  const auto ustawienia = [](test::TestProgram& t, const std::string& plik) {
    const std::string b = test::bajty_pliku(plik);
    return czyta_sie_jak_plik_ustawien(b) && !odmowa_pliku_ustawien(t.p(), plik, b) &&
           sprawdz_plik_tekstowy(b, true) == ZawartoscPliku::tekst;
  };
  const std::vector<Rodzaj> rodzaje = {
      {"settings, \"Zapisz jako...\" and Ctrl+S (the list writer)", "\x1E",
       [](test::TestProgram& t) {
         const std::string plik = t.home.file("jako.ini");
         zapisz_opcje_ll(t.p(), plik, "opcje", true);
         // Adds to the path the options were just written to, so the check sees the result of both
         // writers in one file.
         EXPECT_TRUE(zapisz_linie_robocze(t.p(), plik));
         return plik;
       },
       ustawienia},
      {"settings, closing the main window (the in-place writer)", "\x1E",
       [](test::TestProgram& t) {
         // This case writes to the program's default settings path instead of a new name in the
         // test's home folder.
         const std::string plik = domyslny_plik_ustawien(t.p());
         EXPECT_TRUE(zapisz_opcje(t.p(), plik, "opcje"));
         return plik;
       },
       ustawienia},
      {"project", "\x1E",
       [](test::TestProgram& t) {
         t.p().plik_projektu = t.home.file("pelny.zen");
         EXPECT_TRUE(t.p().Form1->a_ProjectSaveExecute());
         return t.p().plik_projektu;
       },
       [](test::TestProgram&, const std::string& plik) {
         // A second program opens the file, so nothing held in the memory of the one that wrote it
         // can help. Any message it shows, from its start onwards, fails the case.
         test::TestProgram inny;
         inny.p().Form1->FormShow();
         const IniDocument d = decode_ini(test::bajty_pliku(plik));
         return ma_sekcje_projektu(d) && ma_profil_projektu(d) && inny.p().Form1->otworz(plik, false) &&
                inny.fakes.messages.asked.empty();
       }},
      {"position library", "Zasyp",
       [](test::TestProgram& t) {
         const std::string plik = t.home.file("knrw.ini");
         EXPECT_TRUE(zapisz_pozycje_biblioteki(plik, pelna_pozycja(), ','));
         // The second position differs only in its key, "Zasyp", which is also the text looked
         // for. Finding it shows that the second write reached the file.
         koszt_pozycja druga = pelna_pozycja();
         druga.klucz = "Zasyp";
         EXPECT_TRUE(zapisz_pozycje_biblioteki(plik, druga, ','));
         // The alias names "Wykop ręczny", the key of the position written first.
         EXPECT_TRUE(zapisz_alias_biblioteki(plik, "Wykop", "Wykop ręczny"));
         return plik;
       },
       tekst_z_sekcjami},
      {"title-block template", "Etap",
       [](test::TestProgram& t) {
         TsInfoTable& strona = t.p().Form1->ts_InfoTable;
         strona.a_it_TitleListExecute();
         strona.zmieniono_tytul("PROFIL PODŁUŻNY");
         strona.a_it_TextboxInsertExecute();
         // The lines cover awkward shapes: empty ones in the middle and at the end, leading
         // spaces, tabs and a trailing space.
         strona.zmieniono_linie("tabs1", {"Projekt", "", "  Etap II", "\tŹródło:\tżółć ", ""});
         const std::string plik = t.home.file("m.zem");
         EXPECT_TRUE(strona.zapisz_tabele(plik));
         return plik;
       },
       tekst_z_sekcjami},
      {"catalogue", "Rura PVC",
       [](test::TestProgram& t) {
         std::vector<koszt_material> katalog;
         for (const char16_t rodzaj : {u'r', u'm', u's'}) {
           koszt_material m;
           m.rodzaj = rodzaj;
           // Codes come out as 214, 209 and 215 for 'r', 'm' and 's', so no two entries share one.
           m.main.kod = 100 + rodzaj;
           m.main.jedn = 3;
           m.main.nazwa = "Rura PVC\t160 ¤ żółta";
           m.cena = 1234;
           katalog.push_back(m);
         }
         const std::string plik = t.home.file("c.rms");
         EXPECT_TRUE(platform::write_file_atomic(plik, tekst_katalogu_rms(katalog)));
         return plik;
       },
       [](test::TestProgram&, const std::string& plik) {
         std::vector<koszt_material> wynik;
         const wynik_czytania_rms w = czytaj_tekst_rms(test::bajty_pliku(plik), wynik);
         // The count matters as well as `ok`: all three entries must come back from the text.
         return w.ok && wynik.size() == 3;
       }},
  };
  for (const Rodzaj& r : rodzaje) {
    SCOPED_TRACE(r.nazwa);
    test::TestProgram t;
    t.p().Form1->FormShow();
    test::wypelnij_projekt(t.p());
    // Layers and line kinds are changed after the project is filled and before `zapisz` runs, so
    // every writer starts from the same full state.
    warstwy_i_linie(t.p());
    const std::string plik = r.zapisz(t);
    const std::string b = test::bajty_pliku(plik);
    // Searched in the raw bytes, since the separator U+001E is a single byte there.
    EXPECT_NE(b.find(r.zawiera), std::string::npos) << "written at its fullest";
    EXPECT_TRUE(r.przyjety(t, plik));
  }
}

}  // namespace
}  // namespace zen::program_own_files_test
