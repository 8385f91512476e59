/*
 * Tests the project description and the designers table as they pass between the project, the
 * description window, the clipboard, INI text and files. Free functions convert to and from the
 * text forms; the window's handlers are called directly, and the tests then read its cells and the
 * data behind them. The clipboard and the files use different keys for some fields, so their texts
 * are not interchangeable. While an estimate is shown, edits and pastes go to its data instead of
 * the project's.
 */
#include "mainwindow/tform1.h"
#include "mainwindow/ttdane.h"
#include "model/ini_text.h"
#include "model/project_description.h"
#include "model/string_list.h"
#include "platform/atomic_file.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

namespace zen::model_project_description_test {
namespace {

projekt_dane pelne_dane() {
  projekt_dane d;
  // Fields get different numbers, so that swapped ones show up, and Polish letters, so that a
  // wrong encoding does. The loop has to come before the dzialka line, or it would overwrite that
  // value.
  for (std::size_t i = 0; i < pola_dane_proj.size(); ++i) pole(d, i) = "Wartość " + std::to_string(i) + " żółć";
  d.dzialka = "123/4 = działka";  // an "=" inside a value travels too
  return d;
}

bool rowne(const projekt_dane& a, const projekt_dane& b) {
  // Fields are reached through the pola_dane_proj table, so one left out of it would not be
  // compared.
  for (std::size_t i = 0; i < pola_dane_proj.size(); ++i)
    if (pole(a, i) != pole(b, i)) return false;
  return true;
}

TEST(DaneProjektu, CopyThenPasteRestoresAllFields) {
  test::TestProgram t;
  Ttdane& okno = *t.p().tdane;
  t.p().biezacy_projekt.dane = pelne_dane();
  okno.a_CopyDataExecute();
  const std::string schowek = t.fakes.clipboard.content;
  // The plot number and the free fields travel under their clipboard keys.
  EXPECT_NE(schowek.find("nr_dzialki=123/4 = działka\r\n"), std::string::npos);
  EXPECT_NE(schowek.find("wlasny3="), std::string::npos);
  EXPECT_EQ(schowek.find("wlas3="), std::string::npos);
  EXPECT_EQ(schowek.rfind("\r\n"), schowek.size() - 2);

  // Emptied first, so that the values found after the paste can only come from the clipboard.
  czysc_dane_proj2(t.p().biezacy_projekt.dane);
  t.p().flagi_projektu[f_zmodyfikowany] = 0;
  okno.a_PasteDataExecute();
  EXPECT_TRUE(rowne(t.p().biezacy_projekt.dane, pelne_dane()));
  EXPECT_EQ(t.p().flagi_projektu[f_zmodyfikowany], 1);
  // Cells are [column][row], with the first field in row 1, so row 11 is the plot number and row
  // 17 the last free field.
  EXPECT_EQ(okno.sag_MainData[1][11], "123/4 = działka");
  EXPECT_EQ(okno.sag_MainData[1][17], pelne_dane().wlas3);
}

TEST(DaneProjektu, PasteTakesTheFirstLineOfAKeyAndEmptiesTheOthers) {
  // Keys match in either case, \n or a lone \r ends a line, the second investor is ignored and a
  // line without "=" is skipped.
  const projekt_dane d = dane_proj_ze_schowka("INWESTOR=Gmina\nobiekt=Kanał\rinwestor=drugi\nwlas1=x\nsmieci");
  EXPECT_EQ(d.inwestor, "Gmina");
  EXPECT_EQ(d.obiekt, "Kanał");
  EXPECT_EQ(d.wlas1, "");  // the file key is not the clipboard key
  EXPECT_EQ(d.gmina, "");

  test::TestProgram t;
  t.p().biezacy_projekt.dane = pelne_dane();
  t.fakes.clipboard.content = "inwestor=Jan";
  t.p().tdane->a_PasteDataExecute();
  // Starts empty because fields absent from the clipboard are cleared, not kept.
  projekt_dane oczekiwane;
  oczekiwane.inwestor = "Jan";
  EXPECT_TRUE(rowne(t.p().biezacy_projekt.dane, oczekiwane));
}

TEST(DaneProjektu, DesignersRowParser) {
  struct Przypadek {
    const char* wartosc;
    wiersz_kadry oczekiwany;
  };
  // The "¤" ends a cell instead of separating two. So "a¤¤c" keeps its empty second cell but loses
  // the c, and a fifth cell is dropped.
  const Przypadek przypadki[] = {
      {"Jan Kowalski¤Projektant¤UPR/12/2001¤sanitarna¤", {"Jan Kowalski", "Projektant", "UPR/12/2001", "sanitarna"}},
      {"¤¤¤¤", {"", "", "", ""}},
      {"Jan¤", {"Jan", "", "", ""}},
      {"Jan", {"", "", "", ""}},  // a text with no "¤" after it is no cell
      {"", {"", "", "", ""}},
      {"a¤b¤c¤d¤e¤", {"a", "b", "c", "d"}},
      {"a¤¤c", {"a", "", "", ""}},
  };
  for (const Przypadek& p : przypadki) EXPECT_EQ(czytaj_wiersz_kadry(p.wartosc), p.oczekiwany) << p.wartosc;

  const wiersz_kadry wiersz{"Łukasz Żak", "", "GP-1", "drogowa"};
  // An empty cell still writes its "¤"; without it the later cells would move one place to the
  // left when read back.
  EXPECT_EQ(zapisz_wiersz_kadry(wiersz), "Łukasz Żak¤¤GP-1¤drogowa¤");
  EXPECT_EQ(czytaj_wiersz_kadry(zapisz_wiersz_kadry(wiersz)), wiersz);
}

TEST(DaneProjektu, SectionLinesInFileOrder) {
  const auto linie = linie_dane_proj(pelne_dane());
  ASSERT_EQ(linie.size(), 17u);
  EXPECT_EQ(linie.front(), "inwestor=" + pelne_dane().inwestor);
  EXPECT_EQ(linie[10], "dzialka=123/4 = działka");
  EXPECT_EQ(linie.back(), "wlas3=" + pelne_dane().wlas3);
}

// A worker list held in memory; otwarto counts the requests to open its editing page.
class Pracownicy final : public ListaPracownikow {
public:
  std::array<std::array<std::string, 4>, ilosc_projektantow> lista;
  int otwarto = 0;
  std::array<std::array<std::string, 4>, ilosc_projektantow> pracownicy() const override { return lista; }
  void pokaz_strone_kadry() override { ++otwarto; }
};

TEST(DaneProjektu, DesignersChooser) {
  test::TestProgram t;
  Ttdane& okno = *t.p().tdane;
  Pracownicy pracownicy;
  pracownicy.lista[0] = {"Anna Nowak", "Kierownik", "A-1", "sanitarna"};
  // Slot 1 stays empty and the chooser skips it, so the worker in slot 3 becomes item 2 of the
  // list.
  pracownicy.lista[2] = {"Łucja Adamska", "Projektant", "B-2", "drogowa"};
  pracownicy.lista[3] = {"Adam Zieliński", "Sprawdzający", "C-3", "wodna"};
  okno.set_lista_pracownikow(&pracownicy);

  // Typing "ad" offers the first name that begins with it, whatever its case.
  okno.sag_dane_kadraKeyUp(Klawisz::Znak, 1, 2, "ad");
  ASSERT_TRUE(okno.lb_listy_Visible);
  const std::vector<std::string> oczekiwane{"Anna Nowak", "Łucja Adamska", "Adam Zieliński", "",
                                            okno.muv_CustomizeList()};
  EXPECT_EQ(okno.lb_listy_Items, oczekiwane);
  // Item 1 has "Ad" only in the surname; the match is made at the start of the whole text.
  EXPECT_EQ(okno.lb_listy_ItemIndex, 2);
  EXPECT_EQ(okno.lb_listy_TopIndex, 1);
  // Polish capitals match their small letters.
  okno.sag_dane_kadraKeyUp(Klawisz::Znak, 1, 2, "łu");
  EXPECT_EQ(okno.lb_listy_ItemIndex, 1);
  // Keys: Down moves, typed characters pass, Home is swallowed, Left passes.
  EXPECT_TRUE(okno.lb_listyKeyDown(Klawisz::Down));
  EXPECT_EQ(okno.lb_listy_ItemIndex, 2);
  EXPECT_FALSE(okno.lb_listyKeyDown(Klawisz::Znak));
  EXPECT_TRUE(okno.lb_listyKeyDown(Klawisz::Inny));
  EXPECT_FALSE(okno.lb_listyKeyDown(Klawisz::Left));
  // Enter takes the worker with his three further texts.
  EXPECT_TRUE(okno.lb_listyKeyDown(Klawisz::Enter));
  EXPECT_FALSE(okno.lb_listy_Visible);
  EXPECT_EQ(okno.kadra()[1], (wiersz_kadry{"Adam Zieliński", "Sprawdzający", "C-3", "wodna"}));

  // The empty entry empties the further texts; a text nothing begins with hides the list.
  okno.sag_dane_kadraKeyUp(Klawisz::Znak, 1, 2, "");
  // Item 3 is the empty entry that follows the three workers.
  okno.lb_listy_ItemIndex = 3;
  okno.lb_listyChoose();
  EXPECT_EQ(okno.kadra()[1], (wiersz_kadry{"", "", "", ""}));
  okno.sag_dane_kadraKeyUp(Klawisz::Znak, 1, 2, "xyz");
  EXPECT_FALSE(okno.lb_listy_Visible);
  // Other columns and Backspace do not rebuild it.
  okno.sag_dane_kadraKeyUp(Klawisz::Znak, 2, 2, "a");
  okno.sag_dane_kadraKeyUp(Klawisz::Backspace, 1, 2, "a");
  EXPECT_FALSE(okno.lb_listy_Visible);

  // The last entry opens the worker list for editing and changes no cell.
  okno.sag_dane_kadraKeyUp(Klawisz::Znak, 1, 3, "");
  okno.lb_listy_ItemIndex = static_cast<int>(okno.lb_listy_Items.size()) - 1;
  okno.lb_listyChoose();
  EXPECT_EQ(pracownicy.otwarto, 1);
  EXPECT_EQ(okno.kadra()[2], (wiersz_kadry{}));
  // Typing brings up the list for row 3, and moving to column 2 must hide it.
  okno.sag_dane_kadraKeyUp(Klawisz::Znak, 1, 3, "a");
  okno.sag_dane_kadraSelectCell(2, 3);
  EXPECT_FALSE(okno.lb_listy_Visible);
}

// An estimate window reduced to a flag, its data and two counters. dane_biezacego hands out a
// pointer to its own dane, so the description window writes straight into it.
class Kosztorys final : public KosztorysDlaDanych {
public:
  bool widoczny = true;
  projekt_dane dane;
  int odswiezono = 0;
  int zmieniono = 0;
  bool pokazany() const override { return widoczny; }
  projekt_dane* dane_biezacego() override { return &dane; }
  void odswiez_zakladki() override { ++odswiezono; }
  void oznacz_zmiane() override { ++zmieniono; }
};

TEST(DaneProjektu, WhileTheEstimateWindowShowsEditsGoToItsEstimateButClearingToTheProject) {
  test::TestProgram t;
  Ttdane& okno = *t.p().tdane;
  Kosztorys kosztorys;
  okno.set_kosztorys(&kosztorys);
  t.p().biezacy_projekt.dane = pelne_dane();

  // Cleared so that an edit that marked the project by mistake would show.
  t.p().flagi_projektu[f_zmodyfikowany] = 0;
  okno.sag_MainDataFinishCellEditing(1, "Inwestor kosztorysu");
  EXPECT_EQ(kosztorys.dane.inwestor, "Inwestor kosztorysu");
  EXPECT_EQ(t.p().biezacy_projekt.dane.inwestor, pelne_dane().inwestor);
  // The estimate is modified, not the project.
  EXPECT_EQ(kosztorys.zmieniono, 1);
  EXPECT_EQ(t.p().flagi_projektu[f_zmodyfikowany], 0);
  // A paste goes to the estimate too; one that changes nothing marks nothing.
  t.fakes.clipboard.content = dane_proj_do_schowka(pelne_dane());
  // The first paste changes the estimate and raises the count to 2; the second finds equal data
  // and leaves it there.
  okno.a_PasteDataExecute();
  EXPECT_TRUE(rowne(kosztorys.dane, pelne_dane()));
  EXPECT_EQ(kosztorys.zmieniono, 2);
  okno.a_PasteDataExecute();
  EXPECT_EQ(kosztorys.zmieniono, 2);
  EXPECT_EQ(t.p().flagi_projektu[f_zmodyfikowany], 0);
  // Makes the estimate's investor differ from the project's again; the check after the clearing
  // depends on that.
  okno.sag_MainDataFinishCellEditing(1, "Inwestor kosztorysu");

  // Ctrl+V stores the trimmed text in the description, not only in the cell.
  t.fakes.clipboard.content = "  Gmina Kórnik \r\n";
  okno.sag_MainDataPasteCell(10);
  EXPECT_EQ(okno.sag_MainData[1][10], "Gmina Kórnik");
  EXPECT_EQ(kosztorys.dane.gmina, "Gmina Kórnik");

  okno.PageControl_ActivePage = Ttdane::ts_Main;
  t.fakes.messages.answers = {platform::Answer::No};
  okno.b_ClearClick();
  EXPECT_EQ(t.p().biezacy_projekt.dane.inwestor, pelne_dane().inwestor);
  okno.b_ClearClick();  // answered Yes
  EXPECT_TRUE(rowne(t.p().biezacy_projekt.dane, projekt_dane{}));
  // The clearing went to the project although the estimate was showing, so the estimate keeps its
  // investor.
  EXPECT_EQ(kosztorys.dane.inwestor, "Inwestor kosztorysu");
  EXPECT_EQ(t.fakes.messages.asked.back().caption, "Usuwanie danych...");

  okno.FormClose();
  // The count covers the whole test: the edits, the pastes and the close together give one
  // refresh.
  EXPECT_EQ(kosztorys.odswiezono, 1);
}

TEST(DaneProjektu, ClearingTheDesignersPageAsksFirst) {
  test::TestProgram t;
  Ttdane& okno = *t.p().tdane;
  kadra_projektu k;
  // Row 9 is the last of ten, so the clearing has to reach the end of the table.
  k[9] = {"Ostatni", "b", "c", "d"};
  okno.ustaw_kadre(k);
  okno.PageControl_ActivePage = Ttdane::ts_Projektanci;
  t.fakes.messages.answers = {platform::Answer::No, platform::Answer::Yes};
  okno.b_ClearClick();
  EXPECT_EQ(okno.kadra(), k);
  okno.b_ClearClick();
  EXPECT_EQ(okno.kadra(), kadra_projektu{});
  EXPECT_EQ(t.fakes.messages.asked.back().text, "Czy usunąć dane projektantów z poniższej tabeli?");
}

TEST(DaneProjektu, SectionInFilesAndLineLists) {
  test::TestProgram t;
  const std::string plik = t.home.file("ustawienia.ini");
  // Written in place into an ANSI file: the other keys stay, the file becomes UTF-8.
  ASSERT_TRUE(platform::write_file_atomic(plik, utf8_to_cp1250("[inne]\r\nfirma=Wodociągi\r\n[dane_proj]\r\ninwestor=stary\r\n")));
  // Starts at the value that the reader must replace, so a reader that left it alone would fail.
  TextEncoding kodowanie = TextEncoding::utf8;
  EXPECT_EQ(czytaj_dane_proj(plik, &kodowanie).inwestor, "stary");
  EXPECT_EQ(kodowanie, TextEncoding::ansi);
  ASSERT_TRUE(zapisz_dane_proj(pelne_dane(), plik));
  EXPECT_TRUE(rowne(czytaj_dane_proj(plik, &kodowanie), pelne_dane()));
  EXPECT_EQ(kodowanie, TextEncoding::utf8);
  // This key was written in ANSI. Reading it correctly after the save shows that the whole file
  // was converted, not just the saved section.
  EXPECT_EQ(load_ini(plik).read("inne", "firma"), "Wodociągi");
  // A missing file gives an empty description.
  EXPECT_TRUE(rowne(czytaj_dane_proj(t.home.file("brak.zen")), projekt_dane{}));

  StringList linie;
  linie.add("[dane_proj]");
  // With false the 17 lines go in after the heading: 1 + 17 puts the first designer at index 18,
  // and ten designer rows make 28 lines.
  zapisz_dane_proj_ll(linie, pelne_dane(), plik, false);
  kadra_projektu kadra;
  kadra[0] = {"Jan", "Projektant", "", "sanitarna"};
  for (std::string& l : linie_kadry(kadra)) linie.add(l);
  ASSERT_EQ(linie.size(), 28u);
  EXPECT_EQ(linie[18], "proj1=Jan¤Projektant¤¤sanitarna¤");
  const IniDocument d = IniDocument::parse(linie.text());
  EXPECT_TRUE(rowne(czytaj_dane_proj(d), pelne_dane()));
  EXPECT_EQ(czytaj_kadre(d), kadra);
  // With true the earlier lines are dropped: 28 become 17, without the heading. Empty fields still
  // get a line each.
  zapisz_dane_proj_ll(linie, projekt_dane{}, plik, true);
  EXPECT_EQ(linie.size(), 17u);
}

TEST(DaneProjektu, PasteFromAProjectFile) {
  test::TestProgram t;
  Ttdane& okno = *t.p().tdane;
  const std::string zen = t.home.file("inny.zen");
  // One key is enough: the other sixteen fields show whether absent keys are emptied or kept.
  ASSERT_TRUE(platform::write_file_atomic(zen, "[dane_proj]\r\ninwestor=Gmina Łódź\r\n[format]\r\nutf=1\r\n"));
  ASSERT_TRUE(platform::write_file_atomic(t.home.file("stary.txt"), "[dane_proj]\r\ninwestor=Txt\r\n"));
  t.p().biezacy_projekt.dane = pelne_dane();

  // A ".txt" project is not taken.
  t.fakes.file_dialogs.open_answers = {t.home.file("stary.txt")};
  okno.b_PasteFromFileClick();
  EXPECT_TRUE(t.fakes.messages.asked.empty());
  EXPECT_TRUE(rowne(t.p().biezacy_projekt.dane, pelne_dane()));

  // Answered No: the file's description was shown grey, the project keeps its own.
  t.fakes.file_dialogs.open_answers = {zen};
  t.fakes.messages.answers = {platform::Answer::No};
  okno.b_PasteFromFileClick();
  EXPECT_EQ(t.fakes.messages.asked.back().caption, "Potwierdź dane");
  EXPECT_TRUE(rowne(t.p().biezacy_projekt.dane, pelne_dane()));
  // The preview has to be undone after a No: the cells go back to the project's texts and are no
  // longer grey.
  EXPECT_FALSE(okno.sag_MainData_szary);
  EXPECT_EQ(okno.sag_MainData[1][1], pelne_dane().inwestor);

  // Answered Yes: the whole description is replaced, absent keys become empty.
  t.fakes.file_dialogs.open_answers = {zen};
  t.fakes.messages.answers = {platform::Answer::Yes};
  okno.b_PasteFromFileClick();
  projekt_dane oczekiwane;
  oczekiwane.inwestor = "Gmina Łódź";
  EXPECT_TRUE(rowne(t.p().biezacy_projekt.dane, oczekiwane));
  EXPECT_EQ(okno.sag_MainData[1][1], "Gmina Łódź");
  // The dialog starts next in the documents folder (no [program] "path" is set).
  okno.b_PasteFromFileClick();
  EXPECT_EQ(t.fakes.file_dialogs.requests.back().initial_dir, t.p().katalog_dokumentow);
}

TEST(DaneProjektu, ResetEmptiesTheDesigners) {
  test::TestProgram t;
  kadra_projektu k;
  k[0] = {"Jan", "", "", ""};
  t.p().tdane->ustaw_kadre(k);
  t.p().biezacy_projekt.dane = pelne_dane();
  // A description is work to lose, nodes or none: "Nie" leaves it.
  t.fakes.messages.answers = {platform::Answer::No};
  t.p().Form1->sb_nowy_projektClick();
  EXPECT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(t.p().tdane->kadra(), kadra_projektu{});
  // The window holds its own copy of the texts, so its cells are checked as well as the designers.
  EXPECT_EQ(t.p().tdane->sag_MainData[1][1], "");
}

}  // namespace
}  // namespace zen::model_project_description_test
