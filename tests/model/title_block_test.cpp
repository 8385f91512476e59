/*
 * Checks the title block: how box lines are encoded for an ini value, how far a box may be moved
 * or resized, which extents and free numbers the block reports, how control names are parsed and
 * which section lines it gives. Boxes come from one small builder; the nudge test passes them
 * straight to the nudge, while the others add them to a fresh block. No state is shared between
 * the tests, so they can run in any order.
 */
#include "model/title_block.h"

#include <gtest/gtest.h>

namespace zen::model_title_block_test {
namespace {

// A caller that gives no lines gets a box with one empty line, not a box without lines.
pole_metryki pole_tekstowe(int numer, int l, int t, int w, int h, std::vector<std::string> linie = {""}) {
  pole_metryki p;
  p.numer = numer;
  p.left = l;
  p.top = t;
  p.width = w;
  p.height = h;
  p.linie = std::move(linie);
  return p;
}

TEST(Metryka, BoxLineEncodingRoundTrips) {
  const std::string linie[] = {"",         "Projekt", "  Etap II",  "\tWciętę\ttabulatorem ", "Zażółć gęślą jaźń",
                               "a  \t  b", " ",       "100% = ok;", "¤ i ¬ nie są tu znakami"};
  EXPECT_EQ(koduj_linie_metryki("  Etap II"), "¤¤Etap¤II");
  // Each space is stored as ¤ and each tab as ¬, which keeps leading blanks and runs of blanks
  // countable.
  EXPECT_EQ(koduj_linie_metryki("\tA"), "¬A");
  for (const std::string& linia : linie) {
    const std::string zakodowana = koduj_linie_metryki(linia);
    // Nothing in the stored value can be cut away as a blank by the ini reader.
    EXPECT_EQ(zakodowana.find_first_of(" \t\r\n"), std::string::npos);
    // A line that already holds ¤ or ¬ cannot be told from an encoded blank afterwards, so the
    // round trip is asked only of the other samples.
    if (linia.find("¤") == std::string::npos && linia.find("¬") == std::string::npos) {
      EXPECT_EQ(dekoduj_linie_metryki(zakodowana), linia);
    }
  }
}

TEST(Metryka, NudgeRules) {
  // One row is a box, one nudge and the box expected after it. With x10 the step is ten units
  // instead of one. A step that would cross a limit is refused whole, not shortened: from left 8 a
  // step of ten would end at -2, so the box stays at 8, while from 13 it lands on 3.
  struct Przypadek {
    TrybZmiany tryb;
    Kierunek kierunek;
    bool x10;
    int l, t, w, h;
    bool lista;
    int nl, nt, nw, nh;  // expected after the nudge
  };
  using enum TrybZmiany;
  using enum Kierunek;
  const Przypadek przypadki[] = {
      // move left/right: new left ≥ 3, and right edge within W − 3 unless moving left
      {przesun, lewo, true, 8, 5, 50, 19, false, 8, 5, 50, 19},
      {przesun, lewo, true, 13, 5, 50, 19, false, 3, 5, 50, 19},
      {przesun, lewo, false, 3, 5, 50, 19, false, 3, 5, 50, 19},
      {przesun, prawo, false, 944, 5, 50, 19, false, 944, 5, 50, 19},  // 945 + 50 + 3 > 997
      {przesun, prawo, false, 943, 5, 50, 19, false, 944, 5, 50, 19},
      {przesun, lewo, false, 990, 5, 50, 19, false, 989, 5, 50, 19},   // too wide, but left is allowed
      {przesun, prawo, true, 5, 5, 50, 19, false, 15, 5, 50, 19},
      // resize left/right: new width ≥ 5, right edge within W − 3
      {rozmiar, lewo, false, 5, 5, 5, 19, false, 5, 5, 5, 19},
      {rozmiar, lewo, false, 5, 5, 6, 19, false, 5, 5, 5, 19},
      {rozmiar, prawo, false, 5, 5, 989, 19, false, 5, 5, 989, 19},
      {rozmiar, prawo, false, 5, 5, 988, 19, false, 5, 5, 989, 19},
      {rozmiar, prawo, true, 5, 5, 300, 21, true, 5, 5, 310, 21},      // the title list too
      // move up/down: new top ≥ 3 and bottom edge within H − 3
      {przesun, gora, false, 5, 3, 50, 19, false, 5, 3, 50, 19},
      {przesun, gora, true, 5, 14, 50, 19, false, 5, 4, 50, 19},
      {przesun, dol, false, 5, 548, 50, 19, false, 5, 548, 50, 19},    // 549 + 19 + 3 > 570
      {przesun, dol, false, 5, 547, 50, 19, false, 5, 548, 50, 19},
      {przesun, dol, false, 5, 5, 50, 21, true, 5, 6, 50, 21},
      // resize up/down: text boxes only, new height ≥ 19 and new height + 3 ≤ H
      {rozmiar, gora, false, 5, 5, 50, 19, false, 5, 5, 50, 19},
      {rozmiar, gora, false, 5, 5, 50, 30, false, 5, 5, 50, 29},
      {rozmiar, dol, true, 5, 5, 50, 19, false, 5, 5, 50, 29},
      {rozmiar, dol, false, 5, 5, 50, 567, false, 5, 5, 50, 567},
      {rozmiar, dol, false, 5, 5, 50, 21, true, 5, 5, 50, 21},
  };
  for (const Przypadek& c : przypadki) {
    // The number alone makes the difference here: 0 is the title list, whose height a nudge leaves
    // as it is, and 1 is a text box.
    pole_metryki p = pole_tekstowe(c.lista ? 0 : 1, c.l, c.t, c.w, c.h);
    const bool zmienione = zmien_pole(p, c.tryb, c.kierunek, c.x10);
    EXPECT_EQ((std::array{p.left, p.top, p.width, p.height}), (std::array{c.nl, c.nt, c.nw, c.nh}))
        << "l=" << c.l << " t=" << c.t << " w=" << c.w << " h=" << c.h;
    // The result has to agree with the box: false when a step was refused, true when an edge or a
    // size changed.
    EXPECT_EQ(zmienione, p.left != c.l || p.top != c.t || p.width != c.w || p.height != c.h);
  }
}

TEST(Metryka, MeasuresAndFirstEmptyNumber) {
  Metryka m;
  EXPECT_EQ(m.last_busy("last"), 0);
  EXPECT_EQ(m.last_busy("min_l"), 400);
  EXPECT_EQ(m.last_busy("min_t"), 400);
  EXPECT_EQ(m.last_busy("max_r"), 0);
  EXPECT_EQ(m.first_empty("tabs"), 1);

  m.dodaj(pole_tekstowe(1, 500, 450, 100, 19));
  EXPECT_EQ(m.last_busy("min_l"), 400);  // never above 400
  m.dodaj(pole_tekstowe(3, 20, 30, 100, 40));
  EXPECT_EQ(m.last_busy("last"), 3);
  EXPECT_EQ(m.last_busy("min_l"), 20);
  EXPECT_EQ(m.last_busy("min_t"), 30);
  // The far edges come from the first box, 500 + 100 and 450 + 19, and the near ones from the
  // second, so each measure is taken over all boxes separately.
  EXPECT_EQ(m.last_busy("max_r"), 600);
  EXPECT_EQ(m.last_busy("max_b"), 469);
  EXPECT_EQ(m.last_busy("cokolwiek"), 0);
  EXPECT_EQ(m.first_empty("tabs"), 2);
  m.dodaj(pole_tekstowe(2, -20, 5, 10, 19));  // a box left of the page
  // A left of -20 is reported as 0, so this measure is held between 0 and 400.
  EXPECT_EQ(m.last_busy("min_l"), 0);
  EXPECT_EQ(m.first_empty("tabs"), 4);

  for (int k = 1; k <= maks_numer_pola; ++k) m.dodaj(pole_tekstowe(k, 5, 5, 10, 19));
  // With the numbers up to maks_numer_pola taken, the result is 256, which is past the last
  // control name accepted below. It means that no number is free.
  EXPECT_EQ(m.first_empty("tabs"), 256);
}

TEST(Metryka, ControlNames) {
  EXPECT_EQ(numer_pola("tabs0"), 0);
  EXPECT_EQ(numer_pola("tabs255"), 255);
  for (const char* zla : {"tabs", "tabs256", "tabs01", "tabs-1", "Tabs1", "tabs1a", ""}) EXPECT_EQ(numer_pola(zla), -1);
}

TEST(Metryka, SectionLines) {
  Metryka m;
  pole_metryki lista = pole_tekstowe(0, 5, 545, 300, 21);
  lista.tekst = "PROFIL PODŁUŻNY";
  m.dodaj(lista);
  m.dodaj(pole_tekstowe(2, 10, 5, 185, 19, {"Projekt", "", "  Etap II"}));
  // The title list gives its text as it stands, while the lines of a text box are counted by xc
  // and encoded. An empty line keeps its own key, so the numbering from x0 has no gap.
  const std::vector<std::string> oczekiwane{
      "[tabs0]", "typ=c",  "l=5",          "t=545",    "w=300", "h=21",        "x=PROFIL PODŁUŻNY",
      "[tabs2]", "typ=m",  "l=10",         "t=5",      "w=185", "h=19",        "xc=3",
      "x0=Projekt", "x1=", "x2=¤¤Etap¤II", "[rozne]", "last=2", "tytuly=1"};
  EXPECT_EQ(m.linie_tabeli(true), oczekiwane);
}

}  // namespace
}  // namespace zen::model_title_block_test
