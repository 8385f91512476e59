/*
 * Drives the title block page the way its buttons and menus do and checks the boxes, the template
 * files and the recent-file list that result. Dialogs and messages are fakes: a test queues the
 * answers first, then runs the command, then reads what was asked. Box number N is stored in
 * section [tabsN], number 0 being the title list, and the file's "last" key bounds what is read
 * back. Insert, delete and the size buttons depend on state kept in the page, such as the active
 * box, so the order of calls within a test matters.
 */
#include "mainwindow/tform1.h"
#include "model/encoding.h"
#include "model/ini_text.h"
#include "model/string_list.h"
#include "model/title_block_page.h"
#include "platform/atomic_file.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zen::model_title_block_page_test {
namespace {

// EXPECT, because ASSERT returns without a value and so cannot stand in a function that returns a
// string; after a failed read the test goes on with whatever bytes came back.
std::string czytaj(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(platform::read_file(path, bytes)) << path;
  return bytes;
}

// A failed ASSERT leaves only this helper, not the test that called it.
void zapisz(const std::string& path, std::string_view bytes) { ASSERT_TRUE(platform::write_file_atomic(path, bytes)); }

// The page belongs to the program inside t, so t must stay declared before the reference that is
// initialised from it.
struct StronaMetryki : ::testing::Test {
  test::TestProgram t;
  TsInfoTable& strona = t.p().Form1->ts_InfoTable;
  std::string plik(const std::string& nazwa) const { return t.home.file(nazwa); }
};

TEST_F(StronaMetryki, DeleteThenInsertReusesTheNumberAndItsPlace) {
  for (int i = 0; i < 3; ++i) strona.a_it_TextboxInsertExecute();
  ASSERT_NE(strona.metryka.pole(3), nullptr);
  EXPECT_EQ(strona.metryka.pole(3)->left, 15);
  EXPECT_EQ(strona.metryka.pole(3)->top, 5);
  EXPECT_EQ(strona.metryka.pole(3)->width, 185);
  EXPECT_EQ(strona.metryka.pole(3)->height, 19);
  // A new box holds one empty line, which is not the same as having no lines.
  EXPECT_EQ(strona.metryka.pole(3)->linie, std::vector<std::string>{""});

  // Makes box 2 the active one, which is the box the delete command acts on.
  strona.test("tabs2");
  strona.a_it_TextboxDeleteExecute();
  EXPECT_EQ(strona.metryka.pole(2), nullptr);
  strona.a_it_TextboxInsertExecute();
  ASSERT_NE(strona.metryka.pole(2), nullptr);
  // The gap is filled before a number 4 is given out, and the position follows the number: 10 from
  // the left for box 2, 15 for box 3.
  EXPECT_EQ(strona.metryka.pole(2)->left, 10);

  t.fakes.file_dialogs.save_answers = {plik("a.zem")};
  ASSERT_TRUE(strona.a_it_TemplateSaveExecute());
  EXPECT_EQ(t.fakes.messages.asked.back().text, "Szablon zapisany pomyślnie.");
  const IniDocument d = dekoduj_plik_metryki(czytaj(plik("a.zem")));
  for (const char* s : {"tabs1", "tabs2", "tabs3"}) EXPECT_TRUE(d.has_section(s)) << s;
  EXPECT_FALSE(d.has_section("tabs0"));
  // The highest number in use; the reader ignores sections beyond it.
  EXPECT_EQ(d.read("rozne", "last"), "3");
  EXPECT_EQ(d.read("format", "utf"), "1");

  // The name stays active after its box is gone: deleting again only tells so.
  strona.test("tabs2");
  strona.a_it_TextboxDeleteExecute();
  // Counted only now, since the save above has already left a message of its own.
  const std::size_t asked = t.fakes.messages.asked.size();
  strona.a_it_TextboxDeleteExecute();
  ASSERT_EQ(t.fakes.messages.asked.size(), asked + 1);
  EXPECT_EQ(t.fakes.messages.asked.back().text,
            "Nie wybrano pola do usunięcia. \nKliknij w polu, które chcesz usunąć.");
}

TEST_F(StronaMetryki, NoBoxPast255) {
  for (int i = 0; i < 255; ++i) strona.a_it_TextboxInsertExecute();
  EXPECT_TRUE(t.fakes.messages.asked.empty());
  strona.a_it_TextboxInsertExecute();
  EXPECT_EQ(strona.metryka.pola().size(), 255u);
  // Number 0 is the title list's, so a count running past 255 must not wrap round and create it.
  EXPECT_EQ(strona.metryka.pole(0), nullptr);
  EXPECT_EQ(t.fakes.messages.asked.size(), 1u);
}

TEST_F(StronaMetryki, TemplateSavedAndReopenedIsByteIdentical) {
  strona.a_it_TitleListExecute();
  strona.zmieniono_tytul("PROFIL PODŁUŻNY KANALIZACJI");
  strona.a_it_TextboxInsertExecute();
  // Covers what a line could lose on the way: blank lines in the middle and at the end, leading
  // spaces, tabs and a trailing space.
  strona.zmieniono_linie("tabs1", {"Projekt", "", "  Etap II", "\tŹródło:\tżółć ", ""});
  strona.a_it_TextboxInsertExecute();
  strona.test("tabs2");
  strona.tryb = TrybZmiany::rozmiar;
  strona.sb_r_Click(Kierunek::dol);
  // Must come back with no lines, not with the single empty line of a new box.
  strona.metryka.pole(2)->linie.clear();  // a box with no line at all

  ASSERT_TRUE(strona.zapisz_tabele(plik("a.zem")));
  const std::string pierwszy = czytaj(plik("a.zem"));
  EXPECT_TRUE(pierwszy.starts_with("\xEF\xBB\xBF[tabs0]\r\n"));
  // In the file ¤ stands for a space and ¬ for a tab, so "  Etap II" becomes "¤¤Etap¤II"; xc
  // counts all five lines, the blank ones included.
  EXPECT_NE(pierwszy.find("xc=5\r\nx0=Projekt\r\nx1=\r\nx2=¤¤Etap¤II\r\nx3=¬Źródło:¬żółć¤\r\nx4=\r\n"),
            std::string::npos);

  // A copy, because the page's own title block is emptied and filled again before the comparison.
  const Metryka zapisana = strona.metryka;
  strona.czysc_tabele();
  EXPECT_FALSE(strona.a_it_TitleList);
  strona.otworz_tabele(plik("a.zem"));
  EXPECT_TRUE(strona.a_it_TitleList);
  EXPECT_EQ(strona.metryka.pola(), zapisana.pola());
  ASSERT_TRUE(strona.zapisz_tabele(plik("b.zem")));
  EXPECT_EQ(czytaj(plik("b.zem")), pierwszy);
  // Saving b.zem did not move it to the top of the recent list; the opened a.zem is still there.
  EXPECT_EQ(strona.pm_rec_metryka.pliki[0], plik("a.zem"));
}

TEST_F(StronaMetryki, TitleListFromTheSettingsAndItsDefaults) {
  // nazcount decides how many titles are offered, so naz3 must not appear among them.
  zapisz(t.p().katalog_konfiguracji + "zentaril.ini",
         "[nazwa_rys]\r\nnaz1=PROFIL\r\nnaz2=PLAN SYTUACYJNY\r\nnaz3=nie\r\nnazcount=2\r\n");
  // The file asks for the title list but has no [tabs0] section, so position, width and text all
  // come from defaults.
  zapisz(plik("t.zem"), "[rozne]\r\ntytuly=1\r\nlast=0\r\n");
  strona.otworz_tabele(plik("t.zem"));
  const pole_metryki* lista = strona.metryka.pole(0);
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ((std::array{lista->left, lista->top, lista->width}), (std::array{5, 545, 300}));
  EXPECT_EQ(lista->tekst, "BIOLOGICZNA OCZYSZCZALNIA ŚCIEKÓW");
  EXPECT_EQ(lista->pozycje, (std::vector<std::string>{"PROFIL", "PLAN SYTUACYJNY"}));

  // Switching the list off deletes it.
  strona.a_it_TitleListExecute();
  EXPECT_EQ(strona.metryka.pole(0), nullptr);
  // The active name outlives the box, as it does for a deleted text box, so it must not be taken
  // as proof that the box exists.
  EXPECT_EQ(strona.aktywne_pole, "tabs0");
  // On again: at the top left with the default title.
  strona.a_it_TitleListExecute();
  ASSERT_NE(strona.metryka.pole(0), nullptr);
  // The button puts the list at 5 from the top, whereas a file without a position puts it at 545.
  EXPECT_EQ(strona.metryka.pole(0)->top, 5);
}

TEST_F(StronaMetryki, ReaderForms) {
  // Old forms: type "e", one key "x" repeated "xc" times, unknown types skipped,
  // nothing past [rozne] "last", defaults for missing positions.
  zapisz(plik("stary.zem"),
         "[tabs1]\r\ntyp=e\r\nx=A¤B\r\nxc=2\r\n[tabs2]\r\ntyp=c\r\n[tabs3]\r\ntyp=m\r\nxc=1\r\nx0=C\r\n"
         "[tabs4]\r\ntyp=m\r\n[rozne]\r\nlast=3\r\n");
  strona.otworz_tabele(plik("stary.zem"));
  // Boxes 1 and 3 are left. Numbers may have gaps, so pole() takes a box number, not an index into
  // pola().
  ASSERT_EQ(strona.metryka.pola().size(), 2u);
  // Refers into the title block, so it is not to be used once czysc_tabele has run below.
  const pole_metryki& p1 = *strona.metryka.pole(1);
  EXPECT_EQ(p1.linie, (std::vector<std::string>{"A B", "A B"}));
  EXPECT_EQ((std::array{p1.left, p1.top, p1.width, p1.height}), (std::array{5, 5, 50, 19}));
  EXPECT_EQ(strona.metryka.pole(3)->linie, std::vector<std::string>{"C"});
  EXPECT_FALSE(strona.a_it_TitleList);

  // A missing file adds nothing; names are case-sensitive for the recent list.
  strona.czysc_tabele();
  strona.otworz_tabele(plik("brak.zem"));
  EXPECT_TRUE(strona.metryka.pusta());
  zapisz(plik("plan.ZEM"), "");
  strona.otworz_tabele(plik("plan.ZEM"));
  // The missing file did enter the recent list, while the one ending in ".ZEM" did not displace
  // it.
  EXPECT_EQ(strona.pm_rec_metryka.pliki[0], plik("brak.zem"));
}

TEST_F(StronaMetryki, EncodingsOfTemplatesAndProjects) {
  const std::string tekst = "[tabs1]\r\ntyp=m\r\nxc=1\r\nx0=Zażółć¤gęślą¤jaźń\r\n[rozne]\r\nlast=1\r\n";
  const std::vector<std::string> oczekiwane{"Zażółć gęślą jaźń"};
  struct Przypadek {
    const char* nazwa;
    std::string bytes;
  };
  // The same box in four wrappings; each must give the same letters, so the reader has to tell the
  // encoding from the file itself.
  const Przypadek przypadki[] = {
      {"ansi.zem", utf8_to_cp1250(tekst)},                              // an old template in windows-1250
      {"bom.zem", encode_text(tekst, TextEncoding::utf8, true)},        // with the byte-order mark
      {"bez_bom.zem", tekst},                                           // valid UTF-8, no mark
      {"projekt.zen", "[p0]\r\nnazwa=Kanał\r\n[format]\r\nutf=1\r\n" + tekst},  // a project file
  };
  for (const Przypadek& p : przypadki) {
    zapisz(plik(p.nazwa), p.bytes);
    // Without this, the box from the previous file could satisfy the checks for the next one.
    strona.czysc_tabele();
    strona.otworz_tabele(plik(p.nazwa));
    ASSERT_NE(strona.metryka.pole(1), nullptr) << p.nazwa;
    EXPECT_EQ(strona.metryka.pole(1)->linie, oczekiwane) << p.nazwa;
  }

  // A project saved and opened again keeps its letters: no mojibake that grows.
  StringList linie;
  linie.add("[p0]");
  linie.add("nazwa=Kanał");
  // With false the sections go after the lines already there, so [p0] stays first; with true, at
  // the end of this test, they go in front.
  strona.zapisz_tabele_ll(linie, plik("p.zen"), false);
  EXPECT_EQ(linie[0], "[p0]");
  linie.add("[format]");
  linie.add("utf=1");
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(linie.save_to_file(plik("p.zen"), TextEncoding::utf8));
    strona.czysc_tabele();
    strona.otworz_tabele(plik("p.zen"));
    EXPECT_EQ(strona.metryka.pole(1)->linie, oczekiwane);
  }
  strona.zapisz_tabele_ll(linie, plik("p.zen"), true);
  EXPECT_EQ(linie[0], "[tabs1]");
}

TEST_F(StronaMetryki, SaveQuestionKeepsTheTitleBlockWhenTheSaveIsCancelled) {
  // No box 1: no question.
  strona.a_it_TemplateNewExecute();
  // The question depends on box 1 being there, so an empty page is cleared silently.
  EXPECT_TRUE(t.fakes.messages.asked.empty());

  strona.a_it_TextboxInsertExecute();
  // No save answer is queued, which the fake dialog treats as cancelled.
  t.fakes.messages.answers = {platform::Answer::Yes};
  strona.a_it_TemplateNewExecute();  // Yes, but the save dialog is cancelled
  EXPECT_EQ(t.fakes.messages.asked.front().text, "Czy zapisać bieżącą metrykę jako szablon?");
  EXPECT_EQ(t.fakes.messages.asked.front().buttons, platform::Buttons::YesNoCancel);
  EXPECT_NE(strona.metryka.pole(1), nullptr);

  // A save that cannot be written is reported as such, and the block stays.
  t.fakes.messages.answers = {platform::Answer::Yes};
  // The dialog does give a path this time, but its folder does not exist, so it is the writing
  // that fails.
  t.fakes.file_dialogs.save_answers = {plik("brak/folder/a.zem")};
  strona.a_it_TemplateNewExecute();
  EXPECT_EQ(t.fakes.messages.asked.back().icon, platform::Icon::Error);
  EXPECT_NE(strona.metryka.pole(1), nullptr);

  // No gives up the boxes deliberately, so here the block is emptied without any file being
  // written.
  t.fakes.messages.answers = {platform::Answer::No};
  strona.a_it_TemplateNewExecute();
  EXPECT_TRUE(strona.metryka.pusta());
}

TEST_F(StronaMetryki, OpenAndRecentTemplates) {
  zapisz(plik("a.zem"), "[tabs1]\r\ntyp=m\r\nxc=1\r\nx0=A\r\n[rozne]\r\nlast=1\r\n");
  zapisz(plik("b.zem"), "[tabs2]\r\ntyp=m\r\nxc=1\r\nx0=B\r\n[rozne]\r\nlast=2\r\n");
  t.fakes.file_dialogs.open_answers = {plik("a.zem")};
  strona.a_it_TemplateOpenExecute();
  const auto& request = t.fakes.file_dialogs.requests.back();
  EXPECT_EQ(request.title, "Wybierz szablon metryki");
  EXPECT_EQ(request.filter, "Zentaril - szablon metryki (*.zem)|*.zem");
  EXPECT_EQ(request.initial_dir, t.p().katalog_konfiguracji + "templates/");
  ASSERT_NE(strona.metryka.pole(1), nullptr);

  // Box 1 is present, so a question about saving may come up on the next click; this answers it
  // without queueing.
  t.fakes.messages.default_answer = platform::Answer::No;
  // Puts b.zem at the top, which is what makes index 0 below mean that file.
  strona.pm_rec_metryka.recent2(plik("b.zem"));
  strona.plimClick(0);
  EXPECT_EQ(strona.metryka.pole(1), nullptr);  // cleared before reading
  ASSERT_NE(strona.metryka.pole(2), nullptr);

  // Written straight into the last slot to get an entry whose file does not exist. It is not
  // visible in the menu, yet a click on it must still report the file and leave the current boxes
  // alone.
  strona.pm_rec_metryka.pliki[3] = plik("nie_ma.zem");
  EXPECT_FALSE(strona.pm_rec_metryka.widoczny(3));
  strona.plimClick(3);
  EXPECT_EQ(t.fakes.messages.asked.back().text, "Pliku nie znaleziono: \n" + plik("nie_ma.zem"));
  EXPECT_NE(strona.metryka.pole(2), nullptr);
}

TEST(ListaOstatnich, MovesToTheTop) {
  ListaOstatnich l;
  for (const char* p : {"/r/D", "/r/C", "/r/B", "/r/A"}) l.recent2(p);
  EXPECT_EQ(l.pliki, (std::array<std::string, 4>{"/r/A", "/r/B", "/r/C", "/r/D"}));
  l.recent2("/r/C");
  // A path already listed changes places with the first one: C and A swap while B stays at 1. The
  // entries between are not shifted down.
  EXPECT_EQ(l.pliki, (std::array<std::string, 4>{"/r/C", "/r/B", "/r/A", "/r/D"}));
  l.recent2("/r/E");
  // A new path does shift the others down, and the fourth, D, drops out.
  EXPECT_EQ(l.pliki, (std::array<std::string, 4>{"/r/E", "/r/C", "/r/B", "/r/A"}));
  l.recent2("");
  // An empty path is ignored, and the caption is the file name without its folder.
  EXPECT_EQ(l.pliki[0], "/r/E");
  EXPECT_EQ(l.podpis(0), "E");
}

TEST(ListaOstatnich, KeepsPathsInFull) {
  // A path typed relative to the folder the program was started from still
  // names that file after a start from elsewhere.
  ListaOstatnich l;
  // The path is made absolute and "projekty/.." is folded away, though nothing here creates that
  // folder.
  l.recent2("projekty/../plan.zen");
  EXPECT_EQ(l.pliki[0], (std::filesystem::current_path() / "plan.zen").string());
  l.recent2("plan.zen");
  // Both spellings come to the same full path, so no second entry appears.
  EXPECT_EQ(l.pliki[1], "");
}

TEST(StronaMetrykiNowyProjekt, ReadsTheDefaultTemplate) {
  test::TestProgram t;
  TsInfoTable& strona = t.p().Form1->ts_InfoTable;
  zapisz(t.home.file("d.zem"), "[tabs1]\r\ntyp=m\r\nxc=1\r\nx0=Domyślna\r\n[rozne]\r\nlast=1\r\n");
  // Stands in for the choice of default template; it captures t by reference and is called while t
  // is alive.
  strona.domyslny_szablon = [&] { return t.home.file("d.zem"); };
  // Two boxes, while the template has one, so the count of 1 below shows that the old ones were
  // replaced and not added to.
  strona.a_it_TextboxInsertExecute();
  strona.a_it_TextboxInsertExecute();
  // The boxes are the project's work: "Nie" leaves them.
  t.fakes.messages.answers = {platform::Answer::No};
  t.p().Form1->sb_nowy_projektClick();
  ASSERT_EQ(strona.metryka.pola().size(), 1u);
  EXPECT_EQ(strona.metryka.pole(1)->linie, std::vector<std::string>{"Domyślna"});
}

}  // namespace
}  // namespace zen::model_title_block_page_test
