/*
 * Drives the export command of the main window through a fake file dialog and compares the written
 * files, the status text and the messages with what is expected. A test builds profiles in the
 * project, queues the dialog's answers, fires the menu click and then reads the file back from the
 * temporary home folder. The answers must be queued before the click, because the click asks for
 * them. The chosen filter entry decides the format: 0 is EPANET, 1 is SWMM, 2 is the HTML table
 * and 3 is the CSV table.
 */
#include "exchange/table_export.h"
#include "mainwindow/tform1.h"
#include "platform/file_filter.h"
#include "support/files.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zen::test {
namespace {

class EksportAkcja : public ProfilTest {
protected:
  platform::FakeFileDialogs& okna = t.fakes.file_dialogs;
  TForm1& f = *p.Form1;

  // Queues one path and one zero-based filter entry, then runs the export. The status text is
  // cleared first, so whatever it holds afterwards comes from this export and not from an earlier
  // one.
  void eksportuj(const std::string& plik, int filtr) {
    okna.save_answers.push_back(plik);
    okna.filter_answers.push_back(filtr);
    f.Bar_SimpleText.clear();
    f.mi_ExportClick();
  }
};

TEST_F(EksportAkcja, TableFilesCarryAMarkAndLeaveTheClipboardAlone) {
  f.przypisz_kolumny(0);
  profil_z_wezlami(p, {0, 10});
  p.odcinki[0].wezly[0].wez = "A&B";
  f.pokaz_profil();
  // A known text is put on the clipboard so that a write to it by either table export would show
  // at the end of the test.
  t.fakes.clipboard.content = "poprzedni";
  const std::string htm = t.home.file("tabela.htm");
  eksportuj(htm, 2);
  const std::string h = bajty_pliku(htm);
  // The three bytes are the UTF-8 byte order mark. The markup must follow it directly, and the
  // ampersand of the node name must come out escaped.
  EXPECT_TRUE(h.starts_with("\xEF\xBB\xBF<table"));
  EXPECT_NE(h.find("A&amp;B"), std::string::npos);
  EXPECT_EQ(f.Bar_SimpleText, "Dane zostały wyeksportowane pomyślnie do pliku: \r" + htm);
  const std::string csv = t.home.file("tabela.csv");
  eksportuj(csv, 3);
  // The CSV file is the mark followed by tabela_tsv's text for the grid as it stands, byte for
  // byte.
  EXPECT_EQ(bajty_pliku(csv), "\xEF\xBB\xBF" + tabela_tsv(obraz_siatki(f.sg1)));
  EXPECT_EQ(t.fakes.clipboard.content, "poprzedni");
  const auto& prosba = okna.requests.back();
  EXPECT_EQ(prosba.title, "Eksportuj...");
  EXPECT_EQ(prosba.filter,
            "EPANET (*.inp)|*.inp|EPA SWMM (*.inp)|*.inp|Tabela Dane - strona www HTML (*.htm)|*.htm|"
            "Tabela Dane - arkusz kalkulacyjny CSV (*.csv)|*.csv");
}

// The export asks its typed dialog for no fixed extension: a name typed bare
// takes that of the entry chosen, which each entry of the filter names for
// its type, and the file of that name is written.
TEST_F(EksportAkcja, EachTypeOfTheDialogNamesItsOwnExtension) {
  f.przypisz_kolumny(0);
  odcinek& woda = profil_z_wezlami(p, {0, 40});
  woda.networktype = u'w';
  woda.wezly[0].obiekt = "zbiornikW";
  odcinek& kanal = profil_z_wezlami(p, {0, 30}, 1);
  kanal.networktype = u'k';
  // The water profile serves the EPANET entry and the sewer profile the SWMM entry, so both kinds
  // need names, terrain and diameters for the four exports to go through.
  for (odcinek* o : {&woda, &kanal})
    for (wezel& w : o->wezly) {
      w.wez = "W" + std::to_string(w.id);
      w.ter = {120, 120};
      w.fi = {200, 200};
    }
  f.pokaz_profil();
  const struct {
    int filtr;
    std::string rozszerzenie;
  } typy[] = {{0, "inp"}, {1, "inp"}, {2, "htm"}, {3, "csv"}};
  for (const auto& typ : typy) {
    SCOPED_TRACE(typ.filtr);
    // A cancelled dialog still records its request, which gives the filter to read before the real
    // export is made.
    okna.save_answers.push_back(std::nullopt);
    f.mi_ExportClick();
    const platform::FileDialogRequest& prosba = okna.requests.back();
    EXPECT_EQ(prosba.default_ext, "");
    ASSERT_EQ(platform::filter_entry_ext(prosba.filter, typ.filtr), typ.rozszerzenie);
    // What the dialog gives back for "siec" typed bare is written under that name.
    const std::string plik = t.home.file("siec." + typ.rozszerzenie);
    // Entries 0 and 1 both write siec.inp. Without the removal, the file left by the first would
    // satisfy the existence check of the second.
    std::filesystem::remove(plik);
    eksportuj(plik, typ.filtr);
    // The streamed text is evaluated only when the assertion fails, so asked[0] is not read from
    // an empty list.
    ASSERT_TRUE(t.fakes.messages.asked.empty()) << t.fakes.messages.asked[0].text;
    EXPECT_TRUE(std::filesystem::exists(plik));
    EXPECT_EQ(f.Bar_SimpleText, "Dane zostały wyeksportowane pomyślnie do pliku: \r" + plik);
  }
}

// The dialogs of import and export start in the projects folder, and beside
// the project once it has a file; never in the program's own folder.
TEST_F(EksportAkcja, ImportAndExportDialogsStartWhereTheProjectsAre) {
  p.katalog_projektow = "/dom/projekty/";
  p.plik_projektu.clear();
  okna.save_answers.push_back(std::nullopt);
  f.mi_ExportClick();
  okna.open_answers.push_back(std::nullopt);
  f.mi_ImportClick();
  p.plik_projektu = "/dom/inne/ulica.zen";
  okna.save_answers.push_back(std::nullopt);
  f.mi_ExportClick();
  okna.open_answers.push_back(std::nullopt);
  f.mi_ImportClick();
  ASSERT_EQ(okna.requests.size(), 4u);
  // Requests are recorded in click order: export and import without a project file, then export
  // and import with one.
  EXPECT_EQ(okna.requests[0].initial_dir, "/dom/projekty/");
  EXPECT_EQ(okna.requests[1].initial_dir, "/dom/projekty/");
  EXPECT_EQ(okna.requests[2].initial_dir, "/dom/inne/");
  EXPECT_EQ(okna.requests[3].initial_dir, "/dom/inne/");
}

TEST_F(EksportAkcja, RefusedExportShowsWhyAndNoSuccess) {
  profil_z_wezlami(p, {0, 10});  // no water profile
  const std::string inp = t.home.file("siec.inp");
  eksportuj(inp, 0);
  EXPECT_EQ(f.Bar_SimpleText, "");
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(inp));
  // Cancel writes nothing and says nothing.
  okna.save_answers.push_back(std::nullopt);
  f.mi_ExportClick();
  EXPECT_EQ(t.fakes.messages.asked.size(), 1u);
}

TEST_F(EksportAkcja, WaterNetworkIsWrittenFromTheRecalculatedProject) {
  odcinek& o = profil_z_wezlami(p, {0, 40});
  o.networktype = u'w';
  o.pl2r_wart = 1;
  o.wezly[0].wez = "R";
  o.wezly[0].obiekt = "zbiornikW";
  o.wezly[0].ter = {120, 120};
  o.wezly[1].wez = "K";
  o.wezly[1].ter = {118, 118};
  o.wezly[1].flow = 2;
  o.wezly[0].fi = {110, 110};
  const std::string inp = t.home.file("siec.inp");
  eksportuj(inp, 0);
  ASSERT_TRUE(t.fakes.messages.asked.empty()) << t.fakes.messages.asked[0].text;
  const std::string tekst = bajty_pliku(inp);
  EXPECT_NE(tekst.find("R\t150\r\n"), std::string::npos);
  EXPECT_NE(tekst.find("K\t118.00\t2.00\r\n"), std::string::npos);
  // The pipe is named after its two end nodes, takes its length from their chainages (0 to 40) and
  // its diameter from the first node, the only one given 110.
  EXPECT_NE(tekst.find("R-K\tR\tK\t40.00\t110.00\t100\r\n"), std::string::npos);
  EXPECT_NE(f.Bar_SimpleText, "");
}

}  // namespace
}  // namespace zen::test

namespace zen::test {
namespace {

// No bill of materials is made here before the export, so the pump can be recognised only if the
// export works it out itself. K2 has the invert 100.8 on arrival and 101.5 on departure, a rise of
// 0.7.
TEST_F(EksportAkcja, PumpFlagsComeFromAFreshBillOfMaterials) {
  odcinek& o = profil_z_wezlami(p, {0, 20, 40});
  o.networktype = u'k';
  o.pl2r_wart = 1;
  for (std::size_t i = 0; i < 3; ++i) {
    o.wezly[i].wez = "K" + std::to_string(i + 1);
    o.wezly[i].fi = {200, 200};
    o.wezly[i].ter = {104, 104};
  }
  o.wezly[0].dno = {101, 101};
  // The invert rises across the manhole: the sewage is pumped from there.
  o.wezly[1].obiekt = "sump";
  o.wezly[1].dno = {100.8, 101.5};
  o.wezly[2].dno = {101.3, 101.3};
  o.stala = 0;
  const std::string inp = t.home.file("kanal.inp");
  eksportuj(inp, 1);
  ASSERT_TRUE(t.fakes.messages.asked.empty()) << t.fakes.messages.asked[0].text;
  const std::string tekst = bajty_pliku(inp);
  // The stretch leaving K2 carries an asterisk where the gravity stretch K1-K2 carries its length
  // of 20.00. The leading line break ties each match to the start of a line.
  EXPECT_NE(tekst.find("\r\nK2-K3\tK2\tK3\t*\r\n"), std::string::npos) << tekst;
  EXPECT_NE(tekst.find("\r\nK1-K2\tK1\tK2\t20.00"), std::string::npos) << tekst;
}

}  // namespace
}  // namespace zen::test
