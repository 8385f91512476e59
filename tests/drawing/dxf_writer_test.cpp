// The drawing file as written: scale state, tables, library blocks, the handle
// pass, the atomic write, the primitives and the text widths.
#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "drawing/block_library.h"
#include "drawing/dxf_reader.h"
#include "drawing/dxf_writer.h"
#include "drawing/text_metrics.h"
#include "model/encoding.h"
#include "model/records.h"
#include "platform/atomic_file.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <tuple>
#include <utility>

namespace zen::drawing_dxf_writer_test {
namespace {

using Groups = std::vector<std::pair<std::string, std::string>>;

// The file's groups, codes without their padding, values in UTF-8.
Groups groups_of(const std::string& bytes) {
  // Lines are taken two at a time, code then value, so an odd line left at the end is dropped.
  // Decoding the whole file from the code page first lets the tests compare Polish names as
  // ordinary UTF-8 literals.
  Groups g;
  std::vector<std::string> lines;
  for_each_line(cp1250_to_utf8(bytes), [&](std::string_view line, int) { lines.emplace_back(line); });
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    std::string code = lines[i];
    // Only the code loses its leading blanks; the value keeps its own, so a padded number under
    // group 70 still compares with its padding. A code of nothing but blanks becomes empty,
    // because npos erases the whole string.
    code.erase(0, code.find_first_not_of(' '));
    g.emplace_back(code, lines[i + 1]);
  }
  return g;
}

// The records named by group 0 in one section.
Groups section(const Groups& all, std::string_view name) {
  // The flag is decided again at each SECTION record, so a section runs up to the next one and its
  // ENDSEC is part of the result. For the last section the closing EOF comes along too. The first
  // two groups returned are the SECTION record and the name.
  Groups out;
  bool in = false;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] == std::pair<std::string, std::string>{"0", "SECTION"} && i + 1 < all.size())
      in = all[i + 1].second == name;
    if (in) out.push_back(all[i]);
  }
  return out;
}

// Both halves must match exactly. Codes are given without padding, as groups_of leaves them.
int count(const Groups& g, std::string_view code, std::string_view value) {
  return static_cast<int>(std::count(g.begin(), g.end(), std::pair<std::string, std::string>{code, value}));
}

// The values of one group code following each record named `name`, in order.
std::vector<std::string> values_after(const Groups& g, std::string_view name, std::string_view code) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < g.size(); ++i) {
    if (g[i].first != "0" || g[i].second != name) continue;
    // The scan stops at the next group 0, so a value is credited to its own record and not to the
    // one after it. A code repeated inside one record gives several values, and a record without
    // the code gives none, which makes the result shorter than the number of records.
    for (std::size_t j = i + 1; j < g.size() && g[j].first != "0"; ++j)
      if (g[j].first == code) out.push_back(g[j].second);
  }
  return out;
}

// Holds what a writer works on. A test sets these members first, then asks for a writer, and
// afterwards reads results back from odcinki and stan, which the writer changes. The fixture has
// to outlive the writers it hands out. Because stan is shared by the writers of one test, arc
// blocks and queued texts from an earlier writer are still there for the next.
struct WriterFixture : ::testing::Test {
  OptionStore opcje;
  ZmienneOpcji zmienne;
  // One profile by default, so that primitives which refer to profile 0 have something to refer
  // to. Tests with several profiles resize it before making a writer.
  std::vector<odcinek> odcinki = std::vector<odcinek>(1);
  TableTextMetrics miara;
  PustePisarzEncji encje;
  StanRysunku stan;
  std::string cel = "out";
  WidokRysunku widok = WidokRysunku::profil;
  bool piezometr = false;
  char separator = '.';

  // Builds a new writer from the members as they stand now, so a changed view, target or separator
  // takes effect with the next call and not in a writer already made.
  DXF_Writer writer() {
    return DXF_Writer(WejscieRysunku{opcje, zmienne, odcinki, miara, encje, obiekty, cel, widok, 15, 4, 0x00FFFFFF,
                                     0, piezometr, {}, separator, RoundingMode::nearest_even},
                      stan);
  }
  // Makes its own writer and writes the whole drawing each time, so two calls in one test give two
  // independent texts over the same stan.
  std::string file() {
    DXF_Writer w = writer();
    w.write_file();
    return w.tekst_pliku();
  }
  // A writer whose header set the scales, for the primitives.
  DXF_Writer ready() {
    DXF_Writer w = writer();
    w.write_header();
    return w;
  }
  // Skips to just after the first ENDSEC. For a writer from ready() that record closes the header,
  // the one section written, so what remains is what the primitives added. With a whole file it
  // would start at the section after the header instead.
  static Groups entities(const DXF_Writer& w) {
    Groups all = groups_of(w.tekst_pliku());
    const auto end = std::find(all.begin(), all.end(), std::pair<std::string, std::string>{"0", "ENDSEC"});
    return Groups(end + 1, all.end());
  }
};

// ---- The file ----

TEST_F(WriterFixture, FileIsSectionsInOrderWithCrLfLinesAndTheCodePageDeclared) {
  const std::string bytes = file();
  // The first LF has to be the second half of a CR LF pair. The equal counts on the next line
  // cover the rest of the file, since a lone LF or a lone CR would make them differ.
  EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), std::count(bytes.begin(), bytes.end(), '\r'));
  EXPECT_TRUE(bytes.ends_with("0\r\nEOF\r\n"));
  const Groups g = groups_of(bytes);
  std::vector<std::string> sections;
  // A section's name is the value of the group right after its SECTION record, which is why the
  // loop looks one group ahead and stops one short of the end.
  for (std::size_t i = 0; i + 1 < g.size(); ++i)
    if (g[i].second == "SECTION") sections.push_back(g[i + 1].second);
  EXPECT_THAT(sections, ::testing::ElementsAre("HEADER", "TABLES", "BLOCKS", "ENTITIES"));
  const Groups h = section(g, "HEADER");
  EXPECT_EQ(count(h, "1", "AC1009"), 1);
  EXPECT_EQ(count(h, "3", "ANSI_1250"), 1);
}

// In a line type, group 40 is the length of the whole pattern and each group 49 one element,
// negative for a gap. With 100 units to the centimetre the dash is 25 and the gap 12.5, and 25 +
// 12.5 gives the 37.5 of group 40. The drawing's separator must not reach these values, as DXF
// reals take a point.
TEST_F(WriterFixture, LineTypeLengthsFollowTheUnitWithAPointUnderEitherSeparator) {
  opcje.set_item_index("cb_jedn", 1);  // cm: one sheet centimetre is 100 units
  for (char sep : {'.', ','}) {
    separator = sep;
    const Groups t = section(groups_of(file()), "TABLES");
    const auto dash = std::find(t.begin(), t.end(), std::pair<std::string, std::string>{"2", "DASH"});
    ASSERT_NE(dash, t.end());
    // The four groups between the name and the pattern length are stepped over, so this slice
    // relies on the order in which the table entry is written.
    const Groups after(dash + 5, dash + 8);
    EXPECT_EQ(after, (Groups{{"40", "37.5"}, {"49", "25"}, {"49", "-12.5"}})) << sep;
  }
  const Groups t = section(groups_of(file()), "TABLES");
  EXPECT_EQ(count(t, "3", "— — — — — — — — — — — —"), 1);  // through the code page and back
}

// Grid cells are addressed column first, then row: row 1 of column 1 holds the horizontal scale
// and row 2 the vertical one. A scale of 1:100 gives 100000 / 100 = 1000 units per metre, the
// value expected in pion.
TEST_F(WriterFixture, ScaleStateAndProfileOrigins) {
  opcje.grid("sag_DrawingProperties").set_cell(1, 1, "1000");
  opcje.grid("sag_DrawingProperties").set_cell(1, 2, "100");
  struct Case {
    std::vector<std::pair<bool, double>> profiles;  // drawn, drawn length
    // Expected origins. In the second case the first profile ends at 2500 and the gap of 1500 puts
    // the next at 4000. The undrawn profile gets that origin too but takes up no room, so the
    // third also starts at 4000 and the drawing ends at 4000 + 400 = 4400.
    std::vector<double> x0;
    double max_x;
  };
  // The unit "mm" makes a sheet centimetre 1000 units: the gap of 15 mm is 1500.
  const std::vector<Case> cases{
      {{{true, 2500}}, {0}, 2500},
      {{{true, 2500}, {false, 700}, {true, 400}}, {0, 4000, 4000}, 4400},
      {{{true, 2500}, {true, 700}}, {0, 4000}, 4700},
  };
  for (const Case& c : cases) {
    // Assigning fresh profiles, rather than resizing, clears the origins and scales that the
    // previous case left behind.
    odcinki.assign(c.profiles.size(), {});
    for (std::size_t i = 0; i < c.profiles.size(); ++i) {
      odcinki[i].rysuj = c.profiles[i].first;
      odcinki[i].dlugosc = 10;
      odcinki[i].dlugosc_rys = c.profiles[i].second;
      odcinki[i].wezly.resize(2);
    }
    DXF_Writer w = ready();
    for (std::size_t i = 0; i < c.x0.size(); ++i) EXPECT_DOUBLE_EQ(odcinki[i].x0_rys, c.x0[i]) << i;
    EXPECT_DOUBLE_EQ(w.max_extents.x, c.max_x);
    EXPECT_DOUBLE_EQ(odcinki[0].skala_x, 100);  // 100000 / 1000 units per metre
    EXPECT_DOUBLE_EQ(stan.skale_rysunku.pion, 1000);
    EXPECT_FALSE(stan.rozne_skale);
  }
  // The two profiles of the last case are still in place. Giving the second its own scale of 1:500
  // makes it 100000 / 500 = 200 units per metre against 100 for the first, and that difference
  // sets rozne_skale.
  odcinki[1].pskala = 1;
  odcinki[1].pskalax = 500;
  (void)ready();
  EXPECT_DOUBLE_EQ(odcinki[1].skala_x, 200);
  EXPECT_TRUE(stan.rozne_skale);
}

// Layer 0 comes first without a row in the grid. An empty, non-numeric or out-of-range colour ("",
// "x", "300") becomes 1, while "3" is kept. An unrecognised or empty line pattern becomes
// CONTINUOUS. The mark in the last column decides the flags: one gives 4, which locks the layer in
// DXF, the other 64.
TEST_F(WriterFixture, LayerTable) {
  GridCells& g = opcje.grid("sag_Layers");
  g.set_row_count(6);
  const std::vector<std::vector<std::string>> rows{
      {"2", "Rury", "", "· · · · · · · · · · · · · ", "2", "ţ"},
      {"3", "Opisy", "x", "?", "1", "¨"},
      {"4", "Teren", "300", "—  —  —  —  —  —", "1", "¨"},
      // A layer added to the grid, its thickness left empty.
      {"5", "Dodana", "3", "", "", "¨"},
  };
  // The four layers go to grid rows 2 to 5, which is why the row count is 6. The column index is
  // the first argument of set_cell, so the inner loop runs along a row of the table above.
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) g.set_cell(static_cast<int>(c), static_cast<int>(r) + 2, rows[r][c]);
  const Groups out = section(groups_of(file()), "TABLES");
  EXPECT_THAT(values_after(out, "LAYER", "2"), ::testing::ElementsAre("0", "Rury", "Opisy", "Teren", "Dodana"));
  EXPECT_THAT(values_after(out, "LAYER", "62"), ::testing::ElementsAre("7", "1", "1", "1", "3"));
  EXPECT_THAT(values_after(out, "LAYER", "70"), ::testing::ElementsAre("64", "4", "64", "64", "64"));
  EXPECT_THAT(values_after(out, "LAYER", "6"),
              ::testing::ElementsAre("CONTINUOUS", "DOT", "CONTINUOUS", "DASH", "CONTINUOUS"));
  // Thickness, group 39, is written for the preview's target "in" but not for "out". For "in"
  // there are four values for five layers: 1 for layer 0, then 2, 1 and 1, and no group at all for
  // the layer whose thickness cell is empty.
  EXPECT_TRUE(values_after(out, "LAYER", "39").empty());
  cel = "in";
  const std::string podglad = file();
  EXPECT_THAT(values_after(section(groups_of(podglad), "TABLES"), "LAYER", "39"),
              ::testing::ElementsAre("1", "2", "1", "1"));
  // The preview reads its drawing back whole: the empty thickness is no
  // empty real.
  test::TempDir dir;
  // Reading the file back through the reader checks more than the group values do: a group whose
  // value did not parse would show up as a message or a stopped read.
  const std::string plik = (dir.path() / "rysunek.dxf").string();
  ASSERT_TRUE(platform::write_file_atomic(plik, podglad));
  DXF_read_report raport;
  create_from_file(plik, nullptr, &raport);
  EXPECT_FALSE(raport.stopped);
  EXPECT_TRUE(raport.messages.empty()) << raport.messages.front().text;
}

TEST_F(WriterFixture, LibraryBlocksAreEachDefinedOnce) {
  odcinki.resize(2);
  auto objects = [&](std::vector<std::vector<std::string>> per_profile) {
    // Replaces the nodes of each profile, so nothing carries over from the previous call. The
    // argument needs an entry for each profile, empty braces included, because it is indexed by
    // profile number.
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
      odcinki[p].wezly.clear();
      for (const std::string& o : per_profile[p]) odcinki[p].wezly.emplace_back().obiekt = o;
    }
  };
  auto blocks = [&] { return values_after(section(groups_of(file()), "BLOCKS"), "BLOCK", "2"); };

  // Upper and lower case, and the size after the name, make no difference to the block chosen:
  // three objects in two profiles lead to a single SLRR definition.
  objects({{"SL-RR 600"}, {"sl-rr 600", "sl-rr 800"}});
  EXPECT_THAT(blocks(), ::testing::ElementsAre("SLRR"));
  // Three equal objects in one profile still give one block. The piezometer flag set next stays on
  // for the rest of the test, yet the later lists have no PIEZO, so the flag alone does not bring
  // that block in.
  objects({{"sl-rbou", "sl-rbou", "sl-rbou"}, {}});
  piezometr = true;
  EXPECT_THAT(blocks(), ::testing::ElementsAre("SLRBOU", "PIEZO"));
  // The definitions do not follow the order of the nodes. KOLIZJA stands before SLRCOLV here, and
  // the objects of both profiles are gathered before anything is written.
  objects({{"sump", "sl-rcolv"}, {"trójnik"}});
  EXPECT_THAT(blocks(), ::testing::ElementsAre("KOLIZJA", "SLRCOLV"));
  objects({{}, {}});
  EXPECT_TRUE(blocks().empty());
  // In the cross-section view KOLIZJA is defined although no profile has a node, while the same
  // empty profiles gave no block in the profile view just above.
  widok = WidokRysunku::przekroj;
  EXPECT_THAT(blocks(), ::testing::ElementsAre("KOLIZJA"));
}

// The closing "0" is the layer name under group 8 and not the start of a new group. Since the text
// has no line end after it, whoever splices the text in must add one.
TEST(BlockLibrary, EveryNameGivesWholeGroupLinesWithoutAFinalLineEnd) {
  for (const char* name : {"slrr", "slrbou", "slrcolv", "kol", "piezo"}) {
    const std::string& t = obiekty(name);
    EXPECT_TRUE(t.starts_with("0\r\nBLOCK\r\n")) << name;
    EXPECT_TRUE(t.ends_with("ENDBLK\r\n8\r\n0")) << name;
    // N whole groups are 2N lines, joined by 2N - 1 line ends, so the count of LF is odd. An even
    // count would mean a code without its value, and the groups after the block would be read
    // shifted by one line.
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n') % 2, 1) << name;
  }
  // A name the library does not know gives an empty text rather than an error.
  EXPECT_TRUE(obiekty("slr").empty());
}

// ---- Handles and the write ----

TEST(HandlePass, HandlesFollowOnlyRecordNames) {
  // Record names are planted where they must be ignored: TEXT as a layer, LINE_ARC as a layer and
  // ARC_0_1_2 as a text and a block name. One group 0 is padded with blanks and must be recognised
  // all the same.
  const std::string in =
      "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n8\r\nTEXT\r\n0\r\nTEXT\r\n8\r\nLINE_ARC\r\n1\r\nARC_0_1_2\r\n"
      "  0\r\nBLOCK\r\n  2\r\nARC_0_1_2\r\n0\r\nMTEXT\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
  const Groups g = groups_of(nadaj_uchwyty(in));
  // Handles are hexadecimal and run on across record kinds in file order, starting at 65.
  EXPECT_THAT(values_after(g, "LINE", "5"), ::testing::ElementsAre("65"));
  EXPECT_THAT(values_after(g, "TEXT", "5"), ::testing::ElementsAre("66"));
  EXPECT_THAT(values_after(g, "BLOCK", "5"), ::testing::ElementsAre("67"));
  // Exactly three handles in all: SECTION, MTEXT, ENDSEC and EOF are group 0 records too, and they
  // get none.
  EXPECT_EQ(std::count_if(g.begin(), g.end(), [](const auto& p) { return p.first == "5"; }), 3);
  std::string many;
  // Each record becomes two groups, its name and its handle, so record i has its handle at index
  // 2i + 1. Starting from hex 65, which is 101, record 154 gets 255 = FF and record 155 gets 256 =
  // 100, the step where the handle grows by a digit.
  for (int i = 0; i < 160; ++i) many += "0\r\nLINE\r\n";
  const Groups m = groups_of(nadaj_uchwyty(many));
  EXPECT_EQ(m[1], (std::pair<std::string, std::string>{"5", "65"}));
  EXPECT_EQ(m[2 * 154 + 1].second, "FF");
  EXPECT_EQ(m[2 * 155 + 1].second, "100");
}

TEST_F(WriterFixture, AFailedWriteLeavesThePreviousDrawing) {
  test::TempDir dir;
  const std::string path = dir.file("rysunek.dxf");
  ASSERT_TRUE(platform::write_file_atomic(path, "previous"));
  DXF_Writer w = writer();
  w.write_file();
  // The hook is asked before each step, and returning false makes that step fail. Stopping at the
  // rename is the latest failure there is: the new text has been written, but the old file has not
  // yet been replaced.
  platform::set_atomic_write_hook([](platform::AtomicWriteStep s, const std::string&) {
    return s != platform::AtomicWriteStep::rename;
  });
  std::string blad;
  EXPECT_FALSE(w.zapisz(path, blad));
  // The hook is global to the process, so it has to be taken off before the second attempt and
  // before other tests write files.
  platform::set_atomic_write_hook({});
  EXPECT_THAT(blad, ::testing::HasSubstr(path));
  std::string now;
  ASSERT_TRUE(platform::read_file(path, now));
  EXPECT_EQ(now, "previous");
  // The same writer is saved again: a failed attempt leaves its text intact, and nothing has to be
  // written anew.
  EXPECT_TRUE(w.zapisz(path, blad));
  ASSERT_TRUE(platform::read_file(path, now));
  EXPECT_EQ(now, w.tekst_pliku());
  EXPECT_FALSE(handler(dir.file("missing.dxf"), blad));
}

// The preview's drawing is made again on the next edit and goes to disk
// without a flush; the drawings for the CAD program and the printer are
// flushed. Each keeps the temporary file and the rename.
TEST_F(WriterFixture, OnlyThePreviewsDrawingSkipsTheFlush) {
  test::TempDir dir;
  const std::string path = dir.file("rysunek.dxf");
  for (const auto& [target, flushed] : {std::pair{"in", false}, {"out", true}, {"print", true}}) {
    cel = target;
    DXF_Writer w = writer();
    w.write_file();
    std::vector<platform::AtomicWriteStep> steps;
    // This hook lets all steps through and only notes them, so the order checked below is that of
    // a real, successful write. It refers to the local vector and must be gone before the vector
    // is.
    platform::set_atomic_write_hook([&](platform::AtomicWriteStep s, const std::string&) {
      steps.push_back(s);
      return true;
    });
    std::string blad;
    const bool written = w.zapisz(path, blad);
    // Taken off before the assertion on the result, because a failing ASSERT leaves the test at
    // once and would otherwise leave a hook holding a reference to a dead vector.
    platform::set_atomic_write_hook({});
    ASSERT_TRUE(written) << target;
    using S = platform::AtomicWriteStep;
    const std::vector<S> expected = flushed ? std::vector<S>{S::create, S::write, S::flush, S::close, S::rename}
                                            : std::vector<S>{S::create, S::write, S::close, S::rename};
    EXPECT_EQ(steps, expected) << target;
    std::string now;
    ASSERT_TRUE(platform::read_file(path, now));
    EXPECT_EQ(now, w.tekst_pliku()) << target;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1)
      << "no temporary file is left";
}

// ---- Primitives ----

TEST(PlanGeometry, MovedAndTurnedPoints) {
  // przesun_punkt goes a length l in the direction from p1 to p2, starting at p1 or, with
  // from_end, at p2. From (0,0) towards (3,4), a length of 5 reaches (3,4), and from the end
  // (6,8). Vertical lines are included since they have no slope, and two equal points, which give
  // no direction, return the point unmoved.
  struct Case {
    Point3D p1, p2;
    double l;
    bool from_end;
    Point3D expected;
  };
  const std::vector<Case> cases{
      {{0, 0, 0}, {3, 4, 0}, 5, false, {3, 4, 0}},    {{0, 0, 0}, {3, 4, 0}, 5, true, {6, 8, 0}},
      {{0, 0, 0}, {-3, -4, 0}, 5, false, {-3, -4, 0}}, {{1, 1, 0}, {1, 5, 0}, 2, false, {1, 3, 0}},
      {{1, 1, 0}, {1, -5, 0}, 2, false, {1, -1, 0}},  {{0, 2, 0}, {-4, 2, 0}, 1, true, {-5, 2, 0}},
      {{2, 2, 0}, {2, 2, 0}, 3, false, {2, 2, 0}},
  };
  for (const Case& c : cases) {
    const Point3D r = przesun_punkt(c.p1, c.p2, c.l, c.from_end);
    EXPECT_NEAR(r.x, c.expected.x, 1e-12);
    EXPECT_NEAR(r.y, c.expected.y, 1e-12);
  }
  // The second point turns about the first by degrees, counterclockwise when positive: (1,0) by 90
  // gives (0,1). The comparison allows a tolerance because the cosine of 90 degrees does not come
  // out as an exact zero in floating point.
  const Point3D t = wspl_obrot({0, 0, 0}, {1, 0, 0}, 90);
  EXPECT_NEAR(t.x, 0, 1e-12);
  EXPECT_NEAR(t.y, 1, 1e-12);
  const Point3D u = wspl_obrot({1, 1, 0}, {2, 1, 0}, -90);
  EXPECT_NEAR(u.x, 1, 1e-12);
  EXPECT_NEAR(u.y, 0, 1e-12);
}

TEST_F(WriterFixture, RectangleEdgesByMask) {
  struct Case {
    // One character for each edge, clockwise from the upper left corner: top from (12,19), right
    // from (16,19), bottom from (16,16), left from (12,16). So "1010" draws top and bottom. The
    // mask "11", which is not four characters long, draws all four edges.
    const char* mask;
    std::vector<std::string> xs;  // group 10 of each line
    std::vector<std::string> ys;
  };
  // Base (10, 20), 1 down, 2 right, 3 high, 4 wide: x 12..16, y 19..16.
  const std::vector<Case> cases{
      {"1010", {"12", "16"}, {"19", "16"}},
      {"11", {"12", "16", "16", "12"}, {"19", "19", "16", "16"}},
      {"0111", {"16", "16", "12"}, {"19", "16", "16"}},
      {"0000", {}, {}},
  };
  for (const Case& c : cases) {
    DXF_Writer w = ready();
    w.rect(1, 2, 3, 4, {10, 20, 0}, 5, "Rury", c.mask);
    const Groups e = entities(w);
    EXPECT_EQ(values_after(e, "LINE", "10"), c.xs) << c.mask;
    EXPECT_EQ(values_after(e, "LINE", "20"), c.ys) << c.mask;
  }
}

TEST_F(WriterFixture, ArrowHasShaftAndTwoBarbsAtTheTip) {
  DXF_Writer w = ready();
  w.arrow(0, 0, 100, 0, true, 7);
  const Groups e = entities(w);
  // All three lines end at the tip, so group 11 repeats the same x. The barbs run towards the tip
  // rather than away from it.
  EXPECT_THAT(values_after(e, "LINE", "11"), ::testing::ElementsAre("100", "100", "100"));
  const auto ys = values_after(e, "LINE", "20");
  ASSERT_EQ(ys.size(), 3u);
  EXPECT_EQ(ys[1].front() == '-', ys[2].front() != '-');  // one barb below, one above
}

// The scale bar, the dimensions and the arc labels write their numbers with
// the separator of the table's numbers; the arc block's geometry keeps ".".
TEST_F(WriterFixture, NumbersShownTakeTheDrawingsSeparator) {
  odcinki[0].wezly.resize(1);
  wezel& n = odcinki[0].wezly[0];
  n.rad = 2.5;
  n.jedn_na_metr = 10;
  n.luk_y = 2.5;
  // The bar's length in drawing units is divided by this value to get metres: 500 / 100 is 5m,
  // 250000 / 100 is 2500 m and shown as 2.5km, and 100000 / 100 turns into 1km without a fraction.
  odcinki[0].poziom_wart = 100;
  for (const auto& [sep, bar, dimension, radius, arc] :
       {std::tuple{'.', "2.5km", "12.50", "R2.5 m", " 40\r\n2.50000\r\n"},
        std::tuple{',', "2,5km", "12,50", "R2,5 m", " 40\r\n2.50000\r\n"}}) {
    separator = sep;
    // Starts from an empty state, so that the arc block is built again under this separator
    // instead of being found already defined by the pass before.
    stan = {};
    DXF_Writer w = ready();
    w.podzialka({0, 0, 0}, 500);
    w.podzialka({0, 0, 0}, 250000);
    w.podzialka({0, 0, 0}, 100000);
    // Counted before the dimension and the arc are drawn, since the dimension adds lines of its
    // own. Three bars of three lines each make nine.
    EXPECT_EQ(count(entities(w), "0", "LINE"), 9) << sep;  // no top edge
    w.wymiar({0, 0, 0}, 12.5, false, true, false, 100);
    w.linia_jako_luk({0, 0, 0}, {40, 0, 0}, 0, 1, true, false, true);
    EXPECT_THAT(values_after(entities(w), "TEXT", "1"), ::testing::ElementsAre("5m", bar, "1km", dimension, radius))
        << sep;
    // The number is rounded to the given places before the separator is chosen: -0.126 becomes
    // -0.13 or -0,13.
    EXPECT_EQ(w.liczba(-0.126, 2), sep == '.' ? "-0.13" : "-0,13");
    ASSERT_EQ(stan.bloki_lukow.size(), 1u);
    EXPECT_THAT(stan.bloki_lukow[0], ::testing::HasSubstr(arc)) << sep;
  }
}

// The dimension's text is centred beside its line: its alignment point, by
// which readers place a centred text, stands at the middle of the dimension,
// one text offset off the line, wherever the dimension lies on the sheet.
TEST_F(WriterFixture, DimensionTextStandsBesideItsLine) {
  opcje.grid("sag_DrawingProperties").set_cell(1, 2, "100");  // V = 1000: 1 m is 10 mm high
  for (const auto& [pionowy, dlug] : {std::pair{true, 2.0}, std::pair{true, -3.0}, std::pair{false, 40.0}}) {
    DXF_Writer w = ready();
    // Units in one sheet centimetre, used below as the widest distance at which the text still
    // counts as standing beside its line.
    const double K = stan.skale_rysunku.na_cm_x;
    w.wymiar({3000, 8000, 0}, dlug, true, true, pionowy, 100);
    const Groups e = entities(w);
    // The dimension line is the last line written.
    const auto v = [&](std::string_view rec, std::string_view code) { return std::stod(values_after(e, rec, code).back()); };
    const double mid_x = (v("LINE", "10") + v("LINE", "11")) / 2, mid_y = (v("LINE", "20") + v("LINE", "21")) / 2;
    EXPECT_EQ(pionowy ? v("LINE", "10") : v("LINE", "20"), pionowy ? 3000 : 8000);
    // There must be exactly one alignment point, as the lambda above reads the last value and
    // would hide a second text. Group 72 with the value 1 is horizontal centring, for which group
    // 11 is the point that counts.
    ASSERT_EQ(values_after(e, "TEXT", "11").size(), 1u);
    EXPECT_THAT(values_after(e, "TEXT", "72"), ::testing::ElementsAre("1"));
    // For a vertical dimension the line runs along y, so y measures the shift along it and x the
    // distance from it; for a horizontal one the axes swap. Only the shift has to be zero.
    const double along = pionowy ? v("TEXT", "21") - mid_y : v("TEXT", "11") - mid_x;
    const double off = pionowy ? v("TEXT", "11") - mid_x : v("TEXT", "21") - mid_y;
    EXPECT_NEAR(along, 0, 1e-6) << pionowy << " " << dlug;
    EXPECT_GT(std::fabs(off), 0) << pionowy << " " << dlug;
    EXPECT_LT(std::fabs(off), K) << pionowy << " " << dlug;  // beside the line, not in the table
  }
}

TEST_F(WriterFixture, DimensionsTextsTicksAndLeaders) {
  opcje.grid("sag_DrawingProperties").set_cell(1, 2, "10000");  // V = 10: a 2 m dimension is 2 mm high
  {
    DXF_Writer w = ready();
    w.wymiar({0, 0, 0}, -2, true, true, true, 100);
    const Groups e = entities(w);
    // The length is negative, so the dimension runs downwards, but the text shows its size without
    // the sign.
    EXPECT_THAT(values_after(e, "TEXT", "1"), ::testing::ElementsAre("2.00"));
    EXPECT_THAT(values_after(e, "TEXT", "50"), ::testing::ElementsAre("90"));
    // Two ticks of two lines, the two leader lines, then the dimension line.
    const auto y1 = values_after(e, "LINE", "21");
    ASSERT_EQ(y1.size(), 7u);
    const auto y0 = values_after(e, "LINE", "20");
    EXPECT_GT(std::stod(y1[5]), std::stod(y0[5]));  // the leader turns upwards
    // The end of the dimension line: -2 m at 10 units per metre is y = -20.
    EXPECT_EQ(y1[6], "-20");
  }
  {
    DXF_Writer w = ready();
    w.wymiar({0, 0, 0}, 12.5, false, true, false, 100);
    const Groups e = entities(w);
    EXPECT_THAT(values_after(e, "TEXT", "1"), ::testing::ElementsAre("12.50"));
    EXPECT_EQ(count(e, "0", "LINE"), 3);
  }
  {
    DXF_Writer w = ready();
    // A dimension of zero length keeps one line and writes no text, so no "0.00" appears in the
    // drawing.
    w.wymiar({5, 6, 0}, 0, true, true, true, 100);
    const Groups e = entities(w);
    EXPECT_EQ(count(e, "0", "LINE"), 1);
    EXPECT_EQ(count(e, "0", "TEXT"), 0);
  }
}

TEST_F(WriterFixture, ArcBlocksByLineKindAreDefinedOnce) {
  // Four nodes, so that index 3, passed to the calls below, exists.
  odcinki[0].wezly.resize(4);
  wezel& n = odcinki[0].wezly[3];
  n.rad = 100;
  n.jedn_na_metr = 10;
  n.luk_x = 5;
  // Chosen so that luk_x and luk_y together are as long as the radius: 25 + 9975 = 100². The chord
  // of 100 units at 10 units per metre is 10 m, and half of it is the 5 in luk_x.
  n.luk_y = std::sqrt(100.0 * 100 - 25);
  DXF_Writer w = ready();
  const std::string a = w.linia_jako_luk({0, 0, 0}, {100, 2, 0}, 3, 1, false, false, true);
  w.linia_jako_luk({0, 0, 0}, {100, 2, 0}, 3, 14, false, false, true);
  // The third call repeats node 3 and line kind 1, so it adds an INSERT but no new block. It is
  // also the one with true as fifth argument, and the one radius label among the entities comes
  // with it.
  w.linia_jako_luk({0, 0, 0}, {100, 2, 0}, 3, 1, true, false, true);
  ASSERT_EQ(stan.bloki_lukow.size(), 2u);
  EXPECT_EQ(stan.bloki_lukow[0], a);
  EXPECT_TRUE(a.starts_with("  0\r\nBLOCK\r\n  8\r\n"));
  // The last two parts of the name are the node index and the line kind, which keeps arcs of the
  // same node but another line kind apart.
  EXPECT_THAT(a, ::testing::HasSubstr("\r\n  2\r\nARC_0_3_1\r\n 70\r\n     0\r\n"));
  EXPECT_THAT(stan.bloki_lukow[1], ::testing::HasSubstr("\r\nARC_0_3_14\r\n"));
  EXPECT_THAT(a, ::testing::HasSubstr(" 40\r\n100.00000\r\n"));
  EXPECT_FALSE(a.ends_with("\r\n"));
  const Groups e = entities(w);
  EXPECT_THAT(values_after(e, "INSERT", "2"), ::testing::ElementsAre("ARC_0_3_1", "ARC_0_3_14", "ARC_0_3_1"));
  EXPECT_THAT(values_after(e, "TEXT", "1"), ::testing::ElementsAre("R100 m"));
  // Spliced into BLOCKS right after its name, before the library blocks.
  DXF_Writer whole = writer();
  whole.write_header();
  whole.write_tables();
  whole.write_blocks();
  // The arc is drawn after BLOCKS has been written, so its definition has to go back into a
  // section already passed. That is why the text is taken from tekst_pliku() once the drawing
  // calls are done.
  whole.linia_jako_luk({0, 0, 0}, {100, 2, 0}, 3, 1, false, false, true);
  const Groups all = groups_of(whole.tekst_pliku());
  const auto b = std::find(all.begin(), all.end(), std::pair<std::string, std::string>{"2", "BLOCKS"});
  ASSERT_NE(b, all.end());
  EXPECT_EQ(*(b + 1), (std::pair<std::string, std::string>{"0", "BLOCK"}));
}

TEST_F(WriterFixture, TextKindsQueueLinesAndByLayerColourWritesNoColour) {
  // Colour 256 means "by layer" in DXF. It is the highest value accepted here, and 257 below is
  // refused with an exception.
  opcje.grid("sag_Fonts").set_cell(2, 3, "256");
  DXF_Writer w = ready();
  tekst t;
  // \P is the line break inside a text, so this splits into "Studnia", "S1" and "dn 200". Each
  // line is queued in stan, only the first is marked as first, and the call returns the last.
  t.tresc = "Studnia\\PS1\\Pdn 200";
  t.x_pozycja = 12;
  const tekst r = w.teksty(t, "t_kom");
  ASSERT_EQ(stan.teksty_opisow.size(), 3u);
  EXPECT_EQ(stan.teksty_opisow[0].tresc, "Studnia");
  EXPECT_TRUE(stan.teksty_opisow[0].pierwsza_linia);
  EXPECT_FALSE(stan.teksty_opisow[2].pierwsza_linia);
  EXPECT_EQ(r.tresc, "dn 200");
  EXPECT_EQ(r.kolor, 256);
  // Spacing 0.04 and the text's height 0.19: the offsets change sides while
  // descriptions stand on the right.
  EXPECT_DOUBLE_EQ(r.odstep_od, -0.23);
  EXPECT_DOUBLE_EQ(r.odstep_do, -0.04);
  // With a position of -1 the same text is formatted and returned, but the queue stays at the
  // three lines from the first call. On the left the text spans 0.04 to 0.04 + 0.19 = 0.23 with
  // positive offsets.
  t.x_pozycja = -1;
  opcje.set_checked("cb_DescriptionOnLeft", true);
  const tekst left = w.teksty(t, "t_kom");
  EXPECT_DOUBLE_EQ(left.odstep_od, 0.04);
  EXPECT_DOUBLE_EQ(left.odstep_do, 0.23);
  EXPECT_EQ(stan.teksty_opisow.size(), 3u);
  w.napis({0, 0, 0}, r.tresc, r.wysokosc, r.szerokosc, r.kolor, 0, r.warstwa);
  EXPECT_TRUE(values_after(entities(w), "TEXT", "62").empty());
  opcje.grid("sag_Fonts").set_cell(2, 3, "257");
  EXPECT_THROW((void)w.teksty(t, "t_kom"), std::runtime_error);
  opcje.grid("sag_Fonts").set_cell(1, 3, "abc");
  EXPECT_THROW((void)w.teksty(t, "t_kom"), std::runtime_error);
}

TEST_F(WriterFixture, OrdinateSymbolWritesThreeLinesAndItsText) {
  DXF_Writer w = ready();
  w.symb_rzedna(0, 0, "123.45", true, false, true);
  const Groups e = entities(w);
  EXPECT_EQ(count(e, "0", "LINE"), 3);
  EXPECT_THAT(values_after(e, "TEXT", "1"), ::testing::ElementsAre("123.45"));
  EXPECT_THAT(values_after(e, "TEXT", "50"), ::testing::ElementsAre("90"));
}

TEST(GroupWriters, RealsMatchTheNumberFormsEverywhere) {
  // The values sit on the borders between number forms: either side of 1e15 and of 1e-4, negative
  // zero, the smallest subnormal, halves that cannot be held exactly such as 2.675, infinity and
  // NaN. The random values that follow fill the ranges in between.
  std::vector<double> values{0.0,    -0.0,     1e15,   -1e15,   999999999999999.9, 1e-4,    0.0001 - 1e-19,
                             1e-5,   0.1 + 0.2, 1.0 / 3, 2.675,   1000000000000000.5, 37.5,   -12.5,
                             1e300,  -5e-324,  123456789012345678.0, std::nan(""), HUGE_VAL, 999999999999999.5,
                             99999999999999.95, 0.000123456789012345, 0.00009999999999999999, 1e14, 123000,
                             9.9999999999999995, 0.1, 1e-4 * 0.99999999999999999};
  // A fixed seed repeats the same sequence on each run, so a failing value can be found again.
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-8, 18);
  for (int i = 0; i < 20000; ++i) values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
  std::uniform_int_distribution<std::int64_t> whole(-99999999, 99999999);
  for (int i = 0; i < 5000; ++i) values.push_back(static_cast<double>(whole(random)) / 1000);
  // Whole numbers at every count of digits, and integers as such.
  std::vector<std::int64_t> whole_numbers{INT64_MIN, INT64_MAX};
  for (std::int64_t p = 1;; p *= 10) {
    // Around each power of ten: p - 1 is the longest run of nines, p the first number with one
    // digit more. INT64_MIN has to be listed by hand, since its positive counterpart does not
    // exist and negating would not reach it.
    for (const std::int64_t w : {p - 1, p, p + 1, 2 * p - 1}) {
      whole_numbers.push_back(w);
      whole_numbers.push_back(-w);
    }
    // Leaves before the next multiplication, because ten times 10^18 no longer fits in 64 bits and
    // signed overflow is undefined.
    if (p == 1000000000000000000) break;
  }
  // Every integer of up to four digits, which take paths of their own.
  for (std::int64_t w = -10000; w <= 10000; ++w) whole_numbers.push_back(w);
  for (const std::int64_t w : whole_numbers) {
    values.push_back(static_cast<double>(w));
    StringSink s;
    write_int_group(s, 70, w);
    // format_int, and format_dxf_real below, serve as the reference: the group writers must give
    // the same bytes whichever path they take.
    EXPECT_EQ(s.bytes(), "70\r\n" + format_int(w) + "\r\n") << w;
  }
  for (double v : values) {
    StringSink s;
    write_real_group(s, 10, v);
    EXPECT_EQ(s.bytes(), "10\r\n" + format_dxf_real(v) + "\r\n") << v;
  }
  StringSink t;
  write_text_group(t, 1, "Łódź");
  write_int_group(t, 62, -255);
  // The text is written in the code page, four bytes where UTF-8 has seven. The d is spelled as
  // \x64 because a plain d after \xF3 would be read as one more hex digit of that escape.
  EXPECT_EQ(t.bytes(), "1\r\n\xA3\xF3\x64\x9F\r\n62\r\n-255\r\n");
  const std::string long_text(300, 'x');
  StringSink u;
  write_text_group(u, 1000, long_text);
  EXPECT_EQ(u.bytes(), "1000\r\n" + long_text + "\r\n");
  // A control character never reaches the file: a name takes "_", a text a blank.
  StringSink v;
  // The length is passed explicitly because the text has a NUL inside and would otherwise end
  // after "Warstwa". Twelve bytes go in and twelve come out, one "_" for each control character.
  write_text_group(v, 8, std::string("Warstwa\0K\x1E\r\n", 12));
  write_text_group(v, 2, "Blok\tA");
  write_text_group(v, 1, "dwa\r\nwiersze");
  EXPECT_EQ(v.bytes(), "8\r\nWarstwa_K___\r\n2\r\nBlok_A\r\n1\r\ndwa  wiersze\r\n");
}

// A line and a text as the drawing writer writes them.
void write_line(ByteSink& s, std::string_view layer, std::int32_t colour, const Point3D& a, const Point3D& b) {
  const CodedPoint punkty[] = {{10, a}, {11, b}};
  write_entity_points(s, "LINE", layer, colour, punkty);
}
void write_text(ByteSink& s, std::string_view layer, std::int32_t colour, const Point3D& p, std::string_view text) {
  const CodedPoint punkt[] = {{10, p}};
  write_entity_points(s, "TEXT", layer, colour, punkt);
  // The point is handed over a second time, after its groups 10 to 30, as the alignment point of
  // the text. Both calls add to one TEXT record, so nothing may be written between them.
  write_text_groups(s, p.x / 7, 90, text, 1, 2, p);
}

// Groups formatted in the room a chunk sink lends, after every fill of its
// first piece (so that each lands inside a piece, at its very end or in a new
// one, and a sink moved between two groups goes on where it was), are the
// bytes the plain string sink takes through write(); so are they when the
// sink defers its reals, formatted only once all are written.
TEST(GroupWriters, ChunkSinkPiecesJoinToThePlainSinksBytes) {
  // Longer than either piece size used below, so this text cannot fit in one piece whatever the
  // fill.
  const std::string long_text(300, 'y');
  const std::vector<std::pair<std::string, std::function<void(ByteSink&)>>> cases{
      {"ascii text", [](ByteSink& s) { write_text_group(s, 8, "Rury"); }},
      {"empty text", [](ByteSink& s) { write_text_group(s, 4, ""); }},
      {"text of 15 bytes", [](ByteSink& s) { write_text_group(s, 3, "ANSI_1250 12345"); }},
      {"code page text", [](ByteSink& s) { write_text_group(s, 1, "Łódź ±"); }},
      {"text with line breaks", [](ByteSink& s) { write_text_group(s, 1, "dwa\r\nwiersze"); }},
      {"text longer than a piece", [&](ByteSink& s) { write_text_group(s, 1000, long_text); }},
      {"widest integer", [](ByteSink& s) { write_int_group(s, -2147483647 - 1, INT64_MIN); }},
      {"small integer", [](ByteSink& s) { write_int_group(s, 62, 7); }},
      {"whole real", [](ByteSink& s) { write_real_group(s, 40, -999999999999999.0); }},
      {"real beyond the whole form", [](ByteSink& s) { write_real_group(s, 40, 1e15); }},
      {"fraction", [](ByteSink& s) { write_real_group(s, 41, 0.1 + 0.2); }},
      {"exponent form", [](ByteSink& s) { write_real_group(s, 50, -1.2345678901234567e-300); }},
      {"not a number", [](ByteSink& s) { write_real_group(s, 51, std::nan("")); }},
      {"point", [](ByteSink& s) { write_point_groups(s, 10, {-0.0, 1.0 / 3, 123456.5}); }},
      {"widest point", [](ByteSink& s) { write_point_groups(s, 1010, {-1.2345678901234567e-300, -HUGE_VAL, -1e300}); }},
      {"plain bytes", [](ByteSink& s) { s.write("abc\r\n"); }},
      {"line", [](ByteSink& s) { write_line(s, "Rury", 3, {1.5, -2, 0}, {1e-7, 123456789.25, -0.0}); }},
      {"line by layer", [](ByteSink& s) { write_line(s, "0", 256, {-0.5, 1e300, 7}, {0, 0, 0}); }},
      {"line of the widest colour", [](ByteSink& s) { write_line(s, "L", -2147483647 - 1, {1, 2, 3}, {4, 5, 6}); }},
      {"line on a code page layer", [](ByteSink& s) { write_line(s, "Rury żółte", 1, {0.25, 2, 0}, {3, 4, 0}); }},
      {"line on an empty layer", [](ByteSink& s) { write_line(s, "", 1, {0.25, 2, 0}, {3, 4, 0}); }},
      {"text", [](ByteSink& s) { write_text(s, "Opisy", 7, {12.5, -3.75, 0}, "DN 200"); }},
      {"point of one digit code", [](ByteSink& s) {
         const Point3D p{-1.2345678901234567e-300, HUGE_VAL, std::nan("")};
         const CodedPoint punkt[] = {{0, p}};
         write_entity_points(s, "POINT", "P", 12345, punkt);
       }},
      {"three points", [](ByteSink& s) {
         const Point3D a{0.1, 0.2, 0.3}, b{1, 2, 3}, c{1.0 / 3, -2.0 / 3, 0};
         const CodedPoint punkty[] = {{10, a}, {11, b}, {12, c}};
         write_entity_points(s, "SOLID", "S", 2, punkty);
       }},
      {"code beyond two digits", [](ByteSink& s) {
         const Point3D z{0, 0.5, -1}, p{1.25, 2, 3};
         const CodedPoint punkty[] = {{210, z}, {10, p}};
         write_entity_points(s, "CIRCLE", "C", 1, punkty);
       }},
  };
  for (const bool defer : {false, true})
    for (const std::size_t piece : {std::size_t{64}, std::size_t{256}}) {
      for (const auto& [name, write] : cases) {
        StringSink plain;
        write(plain);
        // From an empty piece to one byte past a full one, so that each case meets the end of the
        // piece at each possible byte.
        for (std::size_t fill = 0; fill <= piece + 1; ++fill) {
          const std::string filler(fill, '.');
          ChunkSink chunks(piece);
          // Deferring is switched on before the first byte, so that the filler and the groups go
          // through the same mode.
          if (defer) chunks.defer_reals();
          chunks.write(filler);
          write(chunks);
          // The move happens with reals possibly still waiting for their formatting, and these
          // have to move along with the pieces.
          ChunkSink moved(std::move(chunks));
          write(moved);
          moved.finish_deferred();
          // Formatted at once again after.
          write(moved);
          std::string joined;
          for (const std::string_view c : moved.chunks()) joined += c;
          // Three copies are expected: written before the move, after it, and after
          // finish_deferred().
          ASSERT_EQ(joined, filler + plain.bytes() + plain.bytes() + plain.bytes())
              << name << ", pieces of " << piece << ", " << fill << (defer ? ", deferred" : "");
          // A sink that was moved from holds no pieces, so its bytes cannot turn up twice.
          EXPECT_TRUE(chunks.chunks().empty());
        }
      }
    }
}

// A drawing's worth of deferred reals over many pieces is formatted piece by
// piece on the pool's threads into the very bytes written at once.
TEST(GroupWriters, DeferredRealsOfManyPiecesAreTheBytesWrittenAtOnce) {
  std::mt19937_64 los(7);
  std::uniform_real_distribution<double> wartosc(-1e6, 1e6);
  std::uniform_int_distribution<int> rodzaj(0, 7);
  // Reals of every magnitude: whole ones of every length, fractions from the
  // smallest to the largest exponents, and those with no digits.
  std::uniform_int_distribution<int> postac(0, 5);
  std::uniform_int_distribution<int> wykladnik(-310, 308);
  std::uniform_int_distribution<int> cyfr(0, 17);
  // Starts from a factor between -1 and 1 and gives it one of six forms. The exponents of the
  // third reach from -310 to 308, so some results are subnormal or vanish to zero, and the last
  // form gives thousandths up to 100.
  const auto dowolna = [&] {
    const double m = wartosc(los) / 1e6;
    switch (postac(los)) {
      case 0: return std::round(m * std::pow(10.0, cyfr(los)));
      case 1: return m * std::pow(10.0, cyfr(los) - 8);
      case 2: return m * std::pow(10.0, wykladnik(los));
      case 3: return 0.0;
      case 4: return std::array{-0.0, 1e15, -1e15, 999999999999999.0, HUGE_VAL, -HUGE_VAL, std::nan(""),
                                5e-324}[static_cast<std::size_t>(cyfr(los)) % 8];
      default: return std::round(m * 1e5) / 1000;
    }
  };
  const std::array<std::string, 4> warstwy{"0", "Studnie", "Rury żółte", ""};
  std::vector<std::function<void(ByteSink&)>> zapisy;
  for (int i = 0; i < 20000; ++i) {
    const double a = wartosc(los), b = wartosc(los);
    // Values in braces are evaluated from left to right, so the random sequence is consumed in a
    // fixed order.
    const Point3D p{dowolna(), dowolna(), dowolna()}, q{dowolna(), dowolna(), dowolna()};
    const std::string& warstwa = warstwy[static_cast<std::size_t>(cyfr(los)) % warstwy.size()];
    const auto kolor = static_cast<std::int32_t>(std::array{256, 7, 1, 0, -3, 12345}[static_cast<std::size_t>(cyfr(los)) % 6]);
    switch (rodzaj(los)) {
      // The lambdas copy what they use, the layer name included, because they are replayed several
      // times after this pass of the loop has ended.
      case 5: zapisy.emplace_back([=](ByteSink& s) { write_line(s, warstwa, kolor, p, q); }); break;
      case 6: zapisy.emplace_back([=](ByteSink& s) { write_text(s, warstwa, kolor, p, "Ø 200"); }); break;
      case 7: zapisy.emplace_back([=](ByteSink& s) { write_text(s, warstwa, kolor, q, "Studnia S1"); }); break;
      case 0: zapisy.emplace_back([a, b](ByteSink& s) { write_point_groups(s, 10, {a, b, 0}); }); break;
      case 1: zapisy.emplace_back([a](ByteSink& s) { write_real_group(s, 40, std::round(a)); }); break;
      case 2: zapisy.emplace_back([a](ByteSink& s) { write_real_group(s, 50, a * 1e-9); }); break;
      case 3: zapisy.emplace_back([](ByteSink& s) { write_text_group(s, 1, "Ø 200 – Łódź"); }); break;
      default: zapisy.emplace_back([a](ByteSink& s) { write_int_group(s, 62, static_cast<std::int64_t>(a)); }); break;
    }
  }
  StringSink plain;
  ChunkSink chunks(4096);
  chunks.defer_reals();
  for (const auto& z : zapisy) {
    z(plain);
    z(chunks);
  }
  chunks.finish_deferred();
  const std::vector<std::string_view> kawalki = chunks.chunks();
  // Makes sure that the drawing really spreads over many pieces. With a handful, formatting them
  // piece by piece would hardly be put to the test.
  ASSERT_GT(kawalki.size(), 100u);
  std::string joined;
  for (const std::string_view c : kawalki) joined += c;
  EXPECT_EQ(joined, plain.bytes());

  // A drawing that stops half way, in pieces of the standard size, with
  // pieces still being formatted: the next drawing takes those pieces again
  // and nothing of the one that stopped comes back in its bytes.
  for (int runda = 0; runda < 2; ++runda) {
    {
      // Destroyed at the end of this block without finish_deferred(), with reals still waiting.
      // The second round repeats this after a complete drawing has used the pieces.
      ChunkSink przerwany;
      przerwany.defer_reals();
      for (int i = 0; i < 40000; ++i) write_point_groups(przerwany, 10, {i + 0.25, -i - 0.5, 1.0 / 3});
    }
    ChunkSink nastepny;
    nastepny.defer_reals();
    for (const auto& z : zapisy) z(nastepny);
    nastepny.finish_deferred();
    std::string razem;
    for (const std::string_view c : nastepny.chunks()) razem += c;
    EXPECT_EQ(razem, plain.bytes()) << runda;
  }
}

// ---- Text widths ----

TEST(TextWidths, AdvancesScaleWithTheCellHeight) {
  TableTextMetrics m;
  m.set_font("arial", 2288);  // one pixel per font unit
  EXPECT_EQ(m.text_width(""), 0);
  // At this height the widths are the bare advances, 1366 for A and 1933 for W, added without
  // rounding.
  EXPECT_EQ(m.text_width("AW"), 1366 + 1933);
  EXPECT_EQ(m.text_width("ąę"), m.text_width("ae"));
  EXPECT_EQ(m.text_width("\xff"), advance_of(0xFFFF));  // invalid UTF-8 counts as a missing character
  m.set_font("times", 19);  // any face is measured as Arial
  int units = 0;
  // The advances are added in font units and rounded once at the end. Rounding letter by letter
  // would drift: at height 19 an A is 11.34 pixels, so four of them make 45, while four rounded
  // ones make 44.
  for (char32_t c : std::u32string(U"Studnia Ż1")) units += advance_of(c);
  EXPECT_EQ(m.text_width("Studnia Ż1"), std::lround(units * 19.0 / 2288));
  EXPECT_EQ(m.text_height("x"), 19);
}

}  // namespace
}  // namespace zen::drawing_dxf_writer_test

namespace zen::drawing_dxf_writer_test {
namespace {

// Pieces heard by a listener, by index.
struct Sluchacz : PieceListener {
  // Guards the members below, so that piece() may be called from several threads at once.
  std::mutex zamek;
  // Ordered by index, so that walking through it gives the order of the file even if the pieces
  // were heard in another order. The bytes are copied because the test reads them after the sink
  // is gone.
  std::map<std::size_t, std::string> kawalki;
  std::size_t rekordy = 0;
  bool ostatni = false;
  void piece(std::size_t index, std::string_view bytes, bool last, std::span<const WrittenEntity> written) override {
    const std::lock_guard l(zamek);
    EXPECT_TRUE(kawalki.emplace(index, std::string(bytes)).second) << "piece " << index << " heard twice";
    for (const WrittenEntity& e : written) {
      // Each record names the entity its bytes begin with.
      EXPECT_EQ(bytes.substr(e.at, e.head_size), std::string_view(e.head, e.head_size));
      ++rekordy;
    }
    // Kept once set, because the last piece may be heard before an earlier one.
    ostatni = ostatni || last;
  }
};

// Parts written apart, each on a thread of its own with its reals left for
// its end, joined in order after and between what the whole writes itself,
// give the bytes of one sink written in that order; the listener hears every
// piece once, with the records of the entities written from their values.
TEST(GroupWriters, PartsWrittenApartJoinToTheBytesWrittenInOrder) {
  const auto czesc = [](ByteSink& s, int n) {
    for (int i = 0; i < 400; ++i) {
      write_line(s, "Rury", i % 3 == 0 ? 256 : 3, {n + i / 7.0, -i / 3.0, 0}, {1e-7 * i, n * 1.25, 0});
      write_text(s, i % 2 ? "Opisy" : "Opisy żółte", 7, {12.5 * i, -3.75, 0}, "DN " + std::to_string(n));
    }
  };
  StringSink jeden;
  Sluchacz sluchacz;
  std::string razem;
  {
    ChunkSink calosc(512);
    calosc.defer_reals();
    calosc.set_listener(&sluchacz);
    std::vector<ChunkSink> czesci;
    // All sinks are in the vector before the first thread starts. Growing it later would move a
    // sink while a thread was writing to it.
    for (int n = 0; n < 4; ++n) czesci.emplace_back(512);
    std::vector<std::thread> watki;
    for (int n = 0; n < 4; ++n)
      watki.emplace_back([&, n] {
        // Unlike defer_reals() on the whole, this leaves the part's reals to its own
        // finish_deferred(), called at the end of the same thread.
        czesci[static_cast<std::size_t>(n)].defer_reals_here();
        czesc(czesci[static_cast<std::size_t>(n)], n);
        czesci[static_cast<std::size_t>(n)].finish_deferred();
      });
    // The parts have to be finished before they are appended, so all threads are joined first.
    for (std::thread& t : watki) t.join();
    for (int n = 0; n < 4; ++n) {
      // The whole writes between the parts, and not at all before the third.
      if (n != 2) {
        write_text_group(calosc, 0, "SEQEND");
        write_text_group(jeden, 0, "SEQEND");
      }
      // Appending takes over the part's pieces and leaves it empty. The plain sink gets the same
      // part written directly, at the same place in the order.
      calosc.append(std::move(czesci[static_cast<std::size_t>(n)]));
      czesc(jeden, n);
      EXPECT_TRUE(czesci[static_cast<std::size_t>(n)].chunks().empty());
    }
    calosc.finish_deferred();
    // Comes after the last write and after finish_deferred(). The pieces can still be read through
    // chunks() afterwards.
    calosc.close_pieces();
    for (const std::string_view c : calosc.chunks()) razem += c;
  }
  EXPECT_EQ(razem, jeden.bytes());
  std::string uslyszane;
  std::size_t i = 0;
  for (const auto& [index, bytes] : sluchacz.kawalki) {
    // The indexes run from 0 without a gap, so a missing piece is caught here and not only in the
    // joined text.
    EXPECT_EQ(index, i++);
    uslyszane += bytes;
  }
  EXPECT_EQ(uslyszane, jeden.bytes());
  EXPECT_TRUE(sluchacz.ostatni);
  // The parts write 4 x 400 x 2 = 3200 entities. The bound is half of that, so the test does not
  // ask for a record for each of them.
  EXPECT_GE(sluchacz.rekordy, 4u * 400u);
}

// The pieces of a part are kept by its lane: drawn again, the part of each
// lane takes the pieces its lane left, first piece first, whichever part
// begins first, so that each piece's lists serve the same text again.
TEST(GroupWriters, APartTakesThePiecesItsLaneLeft) {
  const auto czesc = [](std::size_t pas, int linie) {
    // The second argument is the lane. It decides whose leftover pieces this sink takes first.
    ChunkSink s(ChunkSink::part_piece, pas);
    s.defer_reals_here();
    for (int i = 0; i < linie; ++i) write_line(s, "Rury", 256, {i / 7.0, 1.5, 0}, {i / 3.0, -2.5, 0});
    s.finish_deferred();
    return s;
  };
  // Collects the addresses of the pieces as marks of identity. They are compared after the first
  // sinks are gone, but not read through.
  const auto miejsca = [](const ChunkSink& s) {
    std::vector<const char*> m;
    for (const std::string_view c : s.chunks()) m.push_back(c.data());
    return m;
  };
  // Indexed by lane number, 1 and 2; element 0 stays empty.
  std::vector<const char*> przedtem[3];
  {
    ChunkSink calosc;
    for (std::size_t pas : {1, 2}) {
      ChunkSink c = czesc(pas, pas == 1 ? 3000 : 7000);
      // Noted before the part is moved into the whole. The pieces are given back when the whole is
      // destroyed at the end of this block.
      przedtem[pas] = miejsca(c);
      calosc.append(std::move(c));
    }
  }
  ASSERT_GE(przedtem[1].size(), 2u);
  ASSERT_GE(przedtem[2].size(), 3u);
  // Lane 2 is drawn first this time, the reverse of the first round. If pieces were simply handed
  // out in turn, both lists of addresses would come out different.
  ChunkSink dwa = czesc(2, 7000);
  ChunkSink jeden = czesc(1, 3000);
  EXPECT_EQ(miejsca(dwa), przedtem[2]);
  EXPECT_EQ(miejsca(jeden), przedtem[1]);
}

}  // namespace
}  // namespace zen::drawing_dxf_writer_test
