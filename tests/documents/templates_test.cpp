#include "configuration/ttopcje.h"
#include "documents/templates.h"
#include "documents/ttskojarzone.h"
#include "mainwindow/tform1.h"
#include "platform/atomic_file.h"
#include "platform/file_search.h"
#include "program/program.h"
#include "support/profile_builder.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace zen::documents_templates_test {
namespace {

// Markers shown as brackets, so cases read as the template does.
std::string widok(std::string s) {
  for (char& c : s) {
    if (c == '\x0E') c = '{';
    else if (c == '\x0F') c = '}';
  }
  return s;
}

TEST(BlockSplitting, EachOpeningTagStartsALineAndEveryCloseEndsOne) {
  const struct {
    const char* typ;
    const char* tekst;
    const char* wynik;
  } przypadki[] = {
      {"txt", "Inwestor: @_inwestor", "Inwestor: @_inwestor"},
      {"txt", "<_profs>@_nazwa_profilu</profs>", "\r\n{_profs}@_nazwa_profilu{/profs}\r\n"},
      {"txt", "<_profs>\r\n@_nazwa_profilu\r\n</profs>", "\r\n{_profs}\r\n@_nazwa_profilu\r\n{/profs}\r\n"},
      {"txt", "<_profs><_dan>\r\n@_td_wezel\r\n</dan>\r\n</profs>",
       "\r\n{_profs}\r\n{_dan}\r\n@_td_wezel\r\n{/dan}\r\n\r\n{/profs}\r\n"},
      // An HTML closing tag of no block stays and ends its line; blank rests go in "htm".
      {"htm", "<tr><td>@_td_wezel</td><td>x</td></tr>", "<tr><td>@_td_wezel</td>\r\n<td>x</td>\r\n</tr>"},
      {"txt", "<_PROFS>A</Profs>", "\r\n{_PROFS}A{/Profs}\r\n"},
      {"txt", "a <_x> b", "a \r\n{_x} b"},
  };
  for (const auto& c : przypadki) EXPECT_EQ(widok(rozdziel_znaczniki(c.tekst, c.typ)), c.wynik) << c.tekst;
}

TEST(BlockTree, NestedBlocksRepeatWithTheirParentsNumbers) {
  DrzewoWzoru drzewo;
  drzewo_kreator(rozdziel_znaczniki("Start\r\n<_profs>P\r\n<_dan>W</dan>\r\nK\r\n</profs>\r\nKoniec", "txt"),
                 drzewo);
  // Two profiles of 2 and 0 nodes: the empty "dan" of profile 1 gives nothing.
  drzewo_replikator(drzewo, [](std::string_view n, std::span<const int> r) -> std::optional<std::vector<int>> {
    if (n == "profs") return std::vector<int>{0, 1};
    if (n == "dan") return r[0] == 0 ? std::vector<int>{0, 1} : std::vector<int>{};
    return std::nullopt;
  });
  std::string wynik;
  for (const WpisDokumentu& w : wpisy_dokumentu(drzewo))
    wynik += widok(w.wezel->opis) + "(" + std::to_string(w.l1) + "," + std::to_string(w.l2) + ") ";
  EXPECT_EQ(wynik, "Start(0,0) P(0,0) W(0,0) W(0,1) K(0,0) P(1,0) K(1,0) Koniec(0,0) ");
}

TEST(BlockTree, AnUnclosedBlockStaysTextAndLaterBlocksStillRepeat) {
  DrzewoWzoru drzewo;
  drzewo_kreator(rozdziel_znaczniki("a <_x> b <_profs>P</profs>", "txt"), drzewo);
  drzewo_replikator(drzewo, [](std::string_view n, std::span<const int>) -> std::optional<std::vector<int>> {
    if (n == "profs") return std::vector<int>{0, 1};
    return std::nullopt;
  });
  std::string wynik;
  for (const WpisDokumentu& w : wpisy_dokumentu(drzewo)) wynik += w.wezel->opis + "|";
  EXPECT_EQ(wynik, "a|<_x> b|P|P|");
}

TEST(TemplateHeader, KeysMultiLineValuesCommentsAndDefaults) {
  const std::string tekst =
      "<HEADER>\r\n<TITLE>Oferta\r\n dla \r\nklienta</TITLE>\r\n// <TYPE>htm</TYPE>\r\n<TYPE>TXTX</TYPE>\r\n"
      "<FONT_SIZE>12</FONT_SIZE>\r\n<FILE_NAME>Oferta: @_inwestor</FILE_NAME>\r\n</HEADER>\r\nbody";
  const head_info h = czytaj_naglowek(tekst, "/t/a.wzr", "Arial", 10, [](std::string_view w) {
    std::string s(w);
    return s.replace(s.find("@_inwestor"), 10, "A/B");
  });
  EXPECT_EQ(h.tytul, "Oferta dla klienta");
  EXPECT_EQ(h.typ, "txt");
  EXPECT_EQ(h.rozmiar_czcionki, 12);
  EXPECT_EQ(h.nazwa_pliku, "Oferta_ A_B");
  EXPECT_EQ(h.linie_naglowka, 9);
  EXPECT_EQ(tresc_szablonu(tekst + "\r\n//x\r\n //y", h.linie_naglowka), "body\r\n //y");

  const head_info bez = czytaj_naglowek("<TITLE>x</TITLE>\r\nbody", "/t/b.wzr", "Arial", 10, {});
  EXPECT_EQ(bez.tytul, "b.wzr");
  EXPECT_EQ(bez.typ, "rtf");
  EXPECT_EQ(bez.linie_naglowka, 0);
  EXPECT_EQ(bez.nazwa_pliku, "document");

  for (const char* zly : {"300", "-1", "12pt", ""}) {
    const head_info z =
        czytaj_naglowek(std::string("<HEADER>\n<FONT_SIZE>") + zly + "</FONT_SIZE>\n</HEADER>", "c", "Arial", 10, {});
    EXPECT_EQ(z.zly_rozmiar, zly) << zly;
  }
  EXPECT_EQ(czysta_nazwa_pliku("a*b:c<d>e?f/g\\h\"i|j\nk"), "a_b_c_d_e_f_g_h_i_j_k");
  EXPECT_EQ(czysta_nazwa_pliku(""), "document");
  EXPECT_EQ(czysta_nazwa_pliku(".."), "document");
}

TEST(TemplateText, Utf8OrWindows1250AndWhatTheCodePageLacks) {
  EXPECT_EQ(tekst_szablonu("\xB3\xF3\x9F"), "łóź");
  EXPECT_EQ(tekst_szablonu("łóź"), "łóź");
  EXPECT_EQ(bajty_dokumentu("ł€→", "htm"), "\xB3\x80&#8594;");
  // A text document the code page cannot hold whole is written in UTF-8 with its mark.
  EXPECT_EQ(bajty_dokumentu("łó", "txt"), "\xB3\xF3");
  EXPECT_EQ(bajty_dokumentu("ł→", "txt"), "\xEF\xBB\xBFł→");
}

// Documents made from template files, read back.
class Generation : public test::ProfilTest {
protected:
  void SetUp() override {
    ProfilTest::SetUp();
    p.okno_opcji->ustaw_separator('.');
    p.biezacy_projekt.dane.inwestor = "A/B";
    test::profil_z_wezlami(p, {0, 50}, 0).nazwa = "Główna";
    test::profil_z_wezlami(p, {0, 10, 20}, 1).nazwa = "Boczna";
    p.odcinki[0].wezly[0].wez = "S1";
    p.odcinki[0].wezly[1].wez = "S2";
    p.odcinki[1].wezly[0].wez = "B1";
  }
  std::string szablon(const std::string& nazwa, const std::string& tresc) {
    const std::string s = dir.file(nazwa);
    std::ofstream(s, std::ios::binary) << tresc;
    return s;
  }
  // The document of a template written with `naglowek` ("txt" unless told) and `tresc`.
  std::string dokument(const std::string& tresc, const std::string& typ = "txt") {
    const std::string s = szablon("t.wzr", "<HEADER>\r\n<TYPE>" + typ + "</TYPE>\r\n</HEADER>\r\n" + tresc);
    if (!e.wypelnij_wzorzec(s, false)) return "<none>";
    std::string bajty;
    EXPECT_TRUE(platform::read_file(p.katalog_dokumentow + "document." + typ, bajty));
    return bajty;
  }
  test::TempDir dir;
  Ttskojarzone& e = *p.tskojarzone;
};

TEST_F(Generation, TextDocuments) {
  const struct {
    const char* tresc;
    const char* wynik;
  } przypadki[] = {
      {"Inwestor: @_inwestor", "Inwestor: A/B\r\n"},
      {"<_profs>@_nazwa_profilu</profs>", "G\xB3\xF3wna\r\nBoczna\r\n"},
      {"<_profs>\r\n@_nazwa_profilu\r\n</profs>", "\r\nG\xB3\xF3wna\r\n\r\n\r\nBoczna\r\n\r\n"},
      // Each profile's own (empty) line, then its nodes, then the empty rest after the block.
      {"<_profs>\r\n<_dan>@_nazwa_profilu @_t2_lp @_td_wezel</dan>\r\n</profs>",
       "\r\nG\xB3\xF3wna 1 S1\r\nG\xB3\xF3wna 2 S2\r\n\r\nBoczna 1 B1\r\nBoczna 2 \r\nBoczna 3 \r\n\r\n"},
      {"<_prof>@_nazwa_profilu</prof>", "Boczna\r\n"},
      // A node block outside a profile block lists the current profile's nodes.
      {"<_dan>@_t2_lp @_td_wezel</dan>", "1 B1\r\n2 \r\n3 \r\n"},
      // An unclosed block is kept as text; an empty data set gives nothing.
      {"a <_dan> b", "a\r\n<_dan> b\r\n"},
      {"<_osl>X</osl>Z", "Z\r\n"},
      // Two blocks on lines of their own: the rest between them is one empty line.
      {"<_prof>A</prof>\r\n<_prof>B</prof>", "A\r\n\r\nB\r\n"},
  };
  p.biezacy_odcinek = 1;
  for (const auto& c : przypadki) EXPECT_EQ(dokument(c.tresc), c.wynik) << c.tresc;
}

TEST_F(Generation, CrossingsInChainageOrder) {
  auto& k = p.odcinki[0].kolizje;
  for (double odl : {12.5, 3.0, 40.25, -5.0, 100000.0, 3.0}) {
    kolizja x;
    x.odleglosc = odl;
    x.medium = format_int(static_cast<std::int64_t>(k.size()));
    k.push_back(x);
  }
  EXPECT_EQ(dokument("<_kol>@_tk_medium</kol>"), "3\r\n1\r\n5\r\n0\r\n2\r\n4\r\n");
  // Inside a profile block the crossings are that profile's.
  p.odcinki[1].kolizje.resize(1);
  p.odcinki[1].kolizje[0].medium = "x";
  EXPECT_EQ(dokument("<_profs>\r\n<_kol>@_tk_medium</kol>\r\n</profs>"),
            "\r\n3\r\n1\r\n5\r\n0\r\n2\r\n4\r\n\r\nx\r\n\r\n");
}

TEST_F(Generation, HtmlAndRichText) {
  EXPECT_EQ(dokument("<ul><_profs><li>@_nazwa_profilu</li></profs></ul>", "htm"),
            "<ul>\r\n<li>G\xB3\xF3wna</li>\r\n<li>Boczna</li>\r\n</ul>\r\n");
  // Rich text without blocks: the lines, values in bold; with blocks: the tree only.
  const std::string rtf = dokument("Inwestor: @_inwestor", "rtf");
  EXPECT_NE(rtf.find("Inwestor: "), std::string::npos);
  EXPECT_NE(rtf.find("\\b A/B"), std::string::npos) << rtf;
  // The header's font; a character beyond the code page as a Unicode escape.
  const std::string s = szablon("f.wzr", "<HEADER>\r\n<FONT_NAME>Times New Roman</FONT_NAME>\r\n"
                                          "<FONT_SIZE>11</FONT_SIZE>\r\n</HEADER>\r\nStrzałka → @_inwestor");
  ASSERT_TRUE(e.wypelnij_wzorzec(s, false));
  std::string czcionka;
  ASSERT_TRUE(platform::read_file(p.katalog_dokumentow + "document.rtf", czcionka));
  EXPECT_NE(czcionka.find("Times New Roman"), std::string::npos);
  EXPECT_NE(czcionka.find("\\fs22"), std::string::npos);
  EXPECT_NE(czcionka.find("\\u8594?"), std::string::npos) << czcionka;
  const std::string bloki = dokument("<_profs>P: @_nazwa_profilu</profs>", "rtf");
  EXPECT_EQ(bloki.find("profs"), std::string::npos) << bloki;
  EXPECT_NE(bloki.find("Boczna"), std::string::npos);
}

TEST_F(Generation, RefusedTemplatesAreReportedNamingTheFile) {
  const auto& pytania = t.fakes.messages.asked;
  EXPECT_EQ(dokument("x", "bat"), "<none>");
  ASSERT_EQ(pytania.size(), 1u);
  EXPECT_NE(pytania.back().text.find("\"bat\""), std::string::npos);
  EXPECT_NE(pytania.back().text.find(dir.file("t.wzr")), std::string::npos);

  EXPECT_FALSE(e.wypelnij_wzorzec(dir.file("brak.wzr"), true));
  EXPECT_NE(pytania.back().text.find("brak.wzr"), std::string::npos);

  const std::string s = szablon("f.wzr", "<HEADER>\n<FONT_SIZE>256</FONT_SIZE>\n</HEADER>\nx");
  EXPECT_FALSE(e.wypelnij_wzorzec(s, true));
  EXPECT_NE(pytania.back().text.find("256"), std::string::npos);
  EXPECT_TRUE(t.fakes.shell.opened.empty());

  platform::set_atomic_write_hook([](platform::AtomicWriteStep k, const std::string&) {
    return k != platform::AtomicWriteStep::rename;
  });
  EXPECT_FALSE(e.wypelnij_wzorzec(szablon("w.wzr", "<HEADER>\n<TYPE>txt</TYPE>\n</HEADER>\nx"), true));
  platform::set_atomic_write_hook({});
  EXPECT_NE(pytania.back().text.find("document.txt"), std::string::npos);
  EXPECT_TRUE(t.fakes.shell.opened.empty());
}

// The document is written into the documents folder (made when missing), not
// the configuration folder; the status bar names it; when the desktop has no
// program for its type the message names the file and its folder, and a
// failed opening names the file.
TEST_F(Generation, WritesIntoTheDocumentsFolderOpensItAndSaysWhereItIs) {
  p.katalog_dokumentow = dir.str() + "/dokumenty/Zentaril/";
  const std::string s = szablon("o.wzr", "<HEADER>\n<TYPE>txt</TYPE>\n<FILE_NAME>o</FILE_NAME>\n</HEADER>\nx");
  EXPECT_TRUE(e.generuj(s));
  const std::string plik = p.katalog_dokumentow + "o.txt";
  ASSERT_EQ(t.fakes.shell.opened.size(), 1u);
  EXPECT_EQ(t.fakes.shell.opened[0], plik);
  EXPECT_TRUE(platform::file_exists(plik));
  EXPECT_FALSE(platform::file_exists(p.katalog_konfiguracji + "o.txt"));
  EXPECT_TRUE(t.fakes.messages.asked.empty());
  EXPECT_EQ(p.Form1->Bar_SimpleText, "Zapisano dokument: " + plik);

  // Made again, it replaces the document on the user's yes (asked first).
  t.fakes.shell.open_result = platform::OpenResult::NoAssociation;
  EXPECT_TRUE(e.generuj(s));
  ASSERT_EQ(t.fakes.messages.asked.size(), 2u);
  EXPECT_EQ(t.fakes.messages.asked.back().text,
            "Dokument zapisano w pliku o.txt\r\nw katalogu " + dir.str() +
                "/dokumenty/Zentaril\r\nNa tym komputerze żaden program nie otwiera plików tego typu.");

  t.fakes.shell.open_result = platform::OpenResult::Failed;
  EXPECT_TRUE(e.generuj(s));
  ASSERT_EQ(t.fakes.messages.asked.size(), 4u);
  EXPECT_EQ(t.fakes.messages.asked.back().text, "Nie można otworzyć dokumentu:\r\n" + plik);
}

// A document carries the name of its project's file: the same template made
// for two projects gives two files. One that exists (perhaps edited since) is
// replaced only on the user's yes; No leaves it as it was.
TEST_F(Generation, DocumentsOfTwoProjectsAreTwoFilesAndNoneIsReplacedUnasked) {
  p.katalog_dokumentow = dir.str() + "/dokumenty/";
  const std::string s =
      szablon("k.wzr", "<HEADER>\n<TYPE>txt</TYPE>\n<FILE_NAME>Karta projektu</FILE_NAME>\n</HEADER>\n@_inwestor");
  p.plik_projektu = dir.file("Osiedle.zen");
  ASSERT_TRUE(e.wypelnij_wzorzec(s, false));
  p.plik_projektu = dir.file("Szkoła.zen");
  p.biezacy_projekt.dane.inwestor = "C";
  ASSERT_TRUE(e.wypelnij_wzorzec(s, false));
  const std::string pierwszy = p.katalog_dokumentow + "Osiedle - Karta projektu.txt";
  const std::string drugi = p.katalog_dokumentow + "Szkoła - Karta projektu.txt";
  std::string a, b;
  ASSERT_TRUE(platform::read_file(pierwszy, a));
  ASSERT_TRUE(platform::read_file(drugi, b));
  EXPECT_EQ(a, "A/B\r\n");
  EXPECT_EQ(b, "C\r\n");
  EXPECT_TRUE(t.fakes.messages.asked.empty());

  // The user edited the second; making it again asks, and No keeps the edit.
  ASSERT_TRUE(platform::write_file_atomic(drugi, "poprawione"));
  t.fakes.messages.answers = {platform::Answer::No};
  EXPECT_FALSE(e.wypelnij_wzorzec(s, false));
  ASSERT_EQ(t.fakes.messages.asked.size(), 1u);
  EXPECT_EQ(t.fakes.messages.asked[0].text, "Dokument " + drugi + " już istnieje.\r\nZastąpić go?");
  EXPECT_EQ(t.fakes.messages.asked[0].buttons, platform::Buttons::YesNo);
  ASSERT_TRUE(platform::read_file(drugi, b));
  EXPECT_EQ(b, "poprawione");
  t.fakes.messages.answers = {platform::Answer::Yes};
  EXPECT_TRUE(e.wypelnij_wzorzec(s, false));
  ASSERT_TRUE(platform::read_file(drugi, b));
  EXPECT_EQ(b, "C\r\n");
}

}  // namespace
}  // namespace zen::documents_templates_test
