#include "exchange/table_export.h"

#include "mainwindow/tform1.h"
#include "support/profile_builder.h"

#include <gtest/gtest.h>

namespace zen::test {
namespace {

// Title row, unit row and two nodes; column 1 right-aligned, column 2 hidden.
ObrazSiatki siatka() {
  ObrazSiatki o;
  o.komorki = {{"Nazwa", "Teren", "Uwagi"}, {"", "m", ""}, {"A<B & C", "", "x"}, {"W2", "120,5", "tab\there"}};
  o.wyrownanie = {Wyrownanie::lewo, Wyrownanie::prawo, Wyrownanie::srodek};
  o.ukryta = {false, false, true};
  return o;
}

TEST(Contents2HTML, TableOfHeaderAndDataCells) {
  const std::string h = Contents2HTML(siatka());
  EXPECT_EQ(h.substr(0, h.find("<tr>")),
            "<table width=\"100%\" border=1 style=\"border: solid 1 #000; border-collapse: collapse\">\r\n");
  EXPECT_NE(h.find("<tr>\r\n<th bgcolor=#eee>Nazwa</th>\r\n<th bgcolor=#eee>Teren</th>\r\n"), std::string::npos);
  // An empty node cell of a right-aligned column, and the hidden column kept.
  EXPECT_NE(h.find("<td>A&lt;B &amp; C</td>\r\n<td align=right></td>\r\n<td align=center>x</td>\r\n</tr>\r\n\r\n"),
            std::string::npos);
  EXPECT_TRUE(h.ends_with("</tr>\r\n\r\n</table>\r\n"));
}

TEST(Contents2HTML, FontStylesWrapEveryNonEmptyCell) {
  ObrazSiatki o = siatka();
  o.pogrubienie = o.kursywa = o.podkreslenie = o.przekreslenie = true;
  const std::string h = Contents2HTML(o);
  EXPECT_NE(h.find("<th bgcolor=#eee><b><i><strike><u>Nazwa</u></strike></i></b></th>"), std::string::npos);
  EXPECT_NE(h.find("<th bgcolor=#eee></th>"), std::string::npos);  // the empty unit cell stays bare
  EXPECT_NE(h.find("<td align=right></td>"), std::string::npos);
  o.kursywa = o.podkreslenie = o.przekreslenie = false;
  EXPECT_NE(Contents2HTML(o).find("<td align=right><b>120,5</b></td>"), std::string::npos);
}

TEST(TabelaTsv, VisibleColumnsJoinedByTabAndAwkwardCellsQuoted) {
  ObrazSiatki o = siatka();
  EXPECT_EQ(tabela_tsv(o), "Nazwa\tTeren\r\n\tm\r\nA<B & C\t\r\nW2\t120,5\r\n");
  o.ukryta[2] = false;
  o.komorki[2][2] = "say \"hi\"";
  const std::string t = tabela_tsv(o);
  EXPECT_NE(t.find("W2\t120,5\t\"tab\there\"\r\n"), std::string::npos);
  EXPECT_NE(t.find("\t\"say \"\"hi\"\"\"\r\n"), std::string::npos);
  // A comment's line break mark is a line break in its quoted cell.
  o.komorki[3][0] = "W2\\Pstudnia";
  EXPECT_NE(tabela_tsv(o).find("\"W2\nstudnia\"\t"), std::string::npos) << tabela_tsv(o);
}

class SchowekTabeli : public ProfilTest {};

TEST_F(SchowekTabeli, TheNodeGridCopiesToTheClipboardAsShown) {
  p.Form1->przypisz_kolumny(0);
  profil_z_wezlami(p, {0, 12.5});
  p.odcinki[0].wezly[1].wez = "W<2>";
  p.Form1->pokaz_profil();
  p.Form1->sb_CopyToClipboardClick();
  const std::string schowek = t.fakes.clipboard.content;
  EXPECT_EQ(schowek, tabela_tsv(obraz_siatki(p.Form1->sg1)));
  EXPECT_NE(schowek.find("W<2>"), std::string::npos);
  EXPECT_EQ(std::count(schowek.begin(), schowek.end(), '\n'), p.Form1->sg1.RowCount);
}

}  // namespace
}  // namespace zen::test
