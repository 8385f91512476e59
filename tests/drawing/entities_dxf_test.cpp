/*
 * Checks the DXF text that drawing entities produce, and with it their colour handling,
 * construction limits, block links and descriptions. An entity is written into a StringSink, its
 * bytes are split back into pairs of group code and value, and the pairs are compared with a list
 * put together by hand. The same entity is then written through a ChunkSink in several set-ups,
 * whose joined bytes must equal those of the StringSink. Tests with exact bytes or strings cover
 * what the pairs cannot show, such as the code page and the fixed-width number form. The palette
 * entry for colour index 7 is state shared by the whole process, so the test that changes it puts
 * it back.
 */
#include "drawing/containers.h"
#include "drawing/entities.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zen::drawing_entities_dxf_test {
namespace {

using Groups = std::vector<std::pair<int, std::string>>;

// The groups of a DXF text: code and value lines, each ended by CR LF.
Groups groups_of(const std::string& bytes) {
  Groups g;
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each pass starts just after the last CR LF found, so an empty value gives an empty line and
  // still counts as half of a pair.
  while (start < bytes.size()) {
    const auto end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      // The failure is recorded without leaving the function; the break is needed because there is
      // no end position to cut the line at or go on from.
      ADD_FAILURE() << "a line without CR LF at the end";
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  EXPECT_EQ(lines.size() % 2, 0u);
  // The test on i + 1 keeps an odd last line from being read as a code without a value. Codes go
  // through stoi, so padding blanks before a number do not matter, while a code that is not a
  // number throws and fails the test.
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) g.emplace_back(std::stoi(lines[i]), lines[i + 1]);
  return g;
}

// The default layer matches the {8, "L"} group in the expected lists.
Groups written(const DXF_Entity& e, const std::string& layer = "L") {
  StringSink sink;
  e.write_to_DXF(sink, layer);
  return groups_of(sink.bytes());
}

// The three coordinates of a point lie ten codes apart: code 10 gives 10, 20 and 30, and code 210
// gives 210, 220 and 230. The values pass through format_dxf_real, so these groups check which
// coordinate goes where; the form of a real is checked by the cases with literal values such as
// "0.25".
Groups point_groups(int code, double x, double y, double z) {
  const auto t = [](double v) { return format_dxf_real(v); };
  return {{code, t(x)}, {code + 10, t(y)}, {code + 20, t(z)}};
}

// Joins the parts in the order given, which matters because the comparison is by position: the
// right groups in the wrong order fail.
Groups cat(std::initializer_list<Groups> parts) {
  Groups all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The values count up from "v0" while the tag stays "TAG". The insert case with one attribute
// expects exactly these fields, so a change here must be carried over there.
std::vector<std::unique_ptr<Attrib_>> attribs(int n) {
  std::vector<std::unique_ptr<Attrib_>> a;
  for (int i = 0; i < n; ++i)
    a.push_back(std::make_unique<Attrib_>(z_axis_unit, Point3D{1, 1, 0}, origin3D, "v" + std::to_string(i), "TAG", 0, 0,
                                          2.5, 7));
  return a;
}

// The entity is held as a factory because gtest copies its parameters and a unique_ptr cannot be
// copied. The name becomes the end of the test's name, so it must be unique and made of letters,
// digits and underscores.
struct WriteCase {
  const char* name;
  std::function<std::unique_ptr<DXF_Entity>()> make;
  Groups expected;
};

// Only the TEST_P below uses this fixture and runs under "Classes/WriteToDxf". The plain TESTs
// with the same suite name derive from ::testing::Test and take no parameter.
class WriteToDxf : public ::testing::TestWithParam<WriteCase> {};

// The bytes a sink that lends room to write in holds: reals formatted at
// once, or left for later in pieces of `piece` bytes.
std::string written_in_pieces(const DXF_Entity& e, const std::string& layer, bool deferred, std::size_t piece) {
  ChunkSink sink(piece);
  if (deferred) sink.defer_reals();
  // Three copies in a row make the output longer, so that with small pieces it has to run on from
  // one piece into the next.
  for (int i = 0; i < 3; ++i) e.write_to_DXF(sink, layer);
  // Must come before the chunks are read, as reals left for later are not yet in their final form.
  // It is called in both modes, so the two take the same path.
  sink.finish_deferred();
  std::string bytes;
  for (const std::string_view c : sink.chunks()) bytes += c;
  return bytes;
}

TEST_P(WriteToDxf, WritesItsGroupsInOrder) {
  const auto entity = GetParam().make();
  EXPECT_EQ(written(*entity), GetParam().expected);
  // Written where the sink lends room, all groups at once, the bytes are the
  // same, on layers and with texts of every kind.
  for (const std::string layer : {"L", "Rury żółte", "a\nb", ""}) {
    // The reference bytes, written three times like those of the chunked sink so that the two can
    // be compared whole.
    StringSink one_by_one;
    for (int i = 0; i < 3; ++i) entity->write_to_DXF(one_by_one, layer);
    for (const bool deferred : {false, true})
      for (const std::size_t piece : {std::size_t{64}, std::size_t{1000}, ChunkSink::standard_piece})
        EXPECT_EQ(written_in_pieces(*entity, layer, deferred, piece), one_by_one.bytes())
            << layer << " " << deferred << " " << piece;
  }
}

// An axis other than the z unit vector, which makes a point write its axis as group 210 and
// details() report an OCS.
const Point3D z_down{0, 0, -1};

// Each case pairs one entity with its full list of groups. Colour 256 leaves out group 62 for the
// line and the insert, but the face writes it as 256. The z unit axis leaves out group 210, except
// in the inserts, which carry it even then.
INSTANTIATE_TEST_SUITE_P(
    Classes, WriteToDxf,
    ::testing::Values(
        WriteCase{"line", [] { return std::make_unique<Line_>(Point3D{1, 2, 0}, Point3D{4, 5.5, 0}, 3); },
                  cat({{{0, "LINE"}, {8, "L"}, {62, "3"}}, point_groups(10, 1, 2, 0), point_groups(11, 4, 5.5, 0)})},
        WriteCase{"line_by_layer_has_no_colour",
                  [] { return std::make_unique<Line_>(Point3D{0, 0, 0}, Point3D{1, 0, 0}, 256); },
                  cat({{{0, "LINE"}, {8, "L"}}, point_groups(10, 0, 0, 0), point_groups(11, 1, 0, 0)})},
        WriteCase{"point_in_own_coordinate_system",
                  [] { return std::make_unique<Point_>(z_down, Point3D{1, 2, 3}, 5); },
                  cat({{{0, "POINT"}, {8, "L"}, {62, "5"}}, point_groups(210, 0, 0, -1), point_groups(10, 1, 2, 3)})},
        WriteCase{"circle", [] { return std::make_unique<Circle_>(z_axis_unit, Point3D{1, 2, 0}, 0.25, 1); },
                  cat({{{0, "CIRCLE"}, {8, "L"}, {62, "1"}}, point_groups(10, 1, 2, 0), {{40, "0.25"}}})},
        WriteCase{"arc_in_degrees", [] { return std::make_unique<Arc_>(z_axis_unit, Point3D{0, 0, 0}, 2, 0, 90, 1); },
                  cat({{{0, "ARC"}, {8, "L"}, {62, "1"}}, point_groups(10, 0, 0, 0),
                       {{40, "2"}, {50, "0"}, {51, "90"}}})},
        WriteCase{"text_left_aligned_has_no_alignment_point",
                  [] {
                    // Alignment 0 leaves out groups 11 and 72, so the second point does not
                    // appear. Height 2.5 goes to group 40, width factor 0.8 to 41 and the angle 90
                    // to 50.
                    return std::make_unique<Text_>(z_axis_unit, Point3D{1, 2, 0}, origin3D, "Studnia", 2.5, 0.8, 7, 0,
                                                   90);
                  },
                  cat({{{0, "TEXT"}, {8, "L"}, {62, "7"}}, point_groups(10, 1, 2, 0),
                       {{40, "2.5"}, {50, "90"}, {1, "Studnia"}, {41, "0.8"}}})},
        WriteCase{"text_centred",
                  [] {
                    // Alignment 1 differs from 0, so the alignment point follows as group 11 and
                    // the alignment itself as group 72.
                    return std::make_unique<Text_>(z_axis_unit, Point3D{1, 2, 0}, Point3D{3, 2, 0}, "x", 1, 1, 7, 1, 0);
                  },
                  cat({{{0, "TEXT"}, {8, "L"}, {62, "7"}}, point_groups(10, 1, 2, 0),
                       {{40, "1"}, {50, "0"}, {1, "x"}, {41, "1"}}, point_groups(11, 3, 2, 0), {{72, "1"}}})},
        WriteCase{"invisible_attribute",
                  [] {
                    // The flag 1 comes out as group 70. No width factor is passed, and group 41 is
                    // expected as 0. The value "12,5" is text, so its comma stays.
                    return std::make_unique<Attrib_>(z_axis_unit, Point3D{0, 0, 0}, origin3D, "12,5", "H", 1, 0, 2, 7);
                  },
                  cat({{{0, "ATTRIB"}, {8, "L"}, {62, "7"}}, point_groups(10, 0, 0, 0),
                       {{40, "2"}, {50, "0"}, {1, "12,5"}, {41, "0"}, {2, "H"}, {70, "1"}}})},
        WriteCase{"attribute_definition",
                  [] {
                    // The empty default value is still written as group 1 with an empty line;
                    // dropping it would shift the pairing of codes and values. The prompt comes
                    // last, as group 3.
                    return std::make_unique<Attdef_>(z_axis_unit, Point3D{0, 0, 0}, origin3D, "", "H", "Height?", 0, 0,
                                                     2, 7);
                  },
                  cat({{{0, "ATTDEF"}, {8, "L"}, {62, "7"}}, point_groups(10, 0, 0, 0),
                       {{40, "2"}, {50, "0"}, {1, ""}, {41, "0"}, {2, "H"}, {70, "0"}, {3, "Height?"}}})},
        WriteCase{"insert_as_the_writer_makes_it",
                  [] {
                    // Unit scales, angle 0 and no attributes are left out: there is no 41, 42, 43,
                    // 50 or 66, and no SEQEND either.
                    return std::make_unique<Insert_>(z_axis_unit, Point3D{10, 20, 0}, Point3D{1, 1, 1}, 0, 2,
                                                     attribs(0), "slrr");
                  },
                  cat({{{0, "INSERT"}, {8, "L"}, {62, "2"}}, point_groups(210, 0, 0, 1), point_groups(10, 10, 20, 0),
                       {{2, "slrr"}}})},
        WriteCase{"insert_scaled_turned_with_an_attribute",
                  [] {
                    // One scale other than 1 brings out all three, so the z scale is written
                    // although it is 1. Group 66 announces the attributes, which follow on the
                    // insert's layer and are closed by SEQEND.
                    return std::make_unique<Insert_>(z_axis_unit, Point3D{0, 0, 0}, Point3D{2, 2, 1}, 30, 256,
                                                     attribs(1), "B");
                  },
                  cat({{{0, "INSERT"}, {8, "L"}}, point_groups(210, 0, 0, 1), point_groups(10, 0, 0, 0),
                       {{2, "B"}, {41, "2"}, {42, "2"}, {43, "1"}, {50, "30"}, {66, "1"}},
                       {{0, "ATTRIB"}, {8, "L"}, {62, "7"}}, point_groups(10, 1, 1, 0),
                       {{40, "2.5"}, {50, "0"}, {1, "v0"}, {41, "0"}, {2, "TAG"}, {70, "0"}, {0, "SEQEND"}}})},
        WriteCase{"ellipse_with_subclass_groups",
                  [] {
                    // With the last argument left out, the two 100 groups are expected between the
                    // layer and the colour.
                    return std::make_unique<Ellipse_>(z_axis_unit, Point3D{0, 0, 0}, Point3D{4, 0, 0}, 0.5, 0, 6.25, 3);
                  },
                  cat({{{0, "ELLIPSE"}, {8, "L"}, {100, "AcDbEntity"}, {100, "AcDbEllipse"}, {62, "3"}},
                       point_groups(10, 0, 0, 0), point_groups(11, 4, 0, 0), {{40, "0.5"}, {41, "0"}, {42, "6.25"}}})},
        WriteCase{"ellipse_without_subclass_groups",
                  [] {
                    // Passing false drops both 100 groups and leaves the order of the others as it
                    // was.
                    return std::make_unique<Ellipse_>(z_axis_unit, Point3D{0, 0, 0}, Point3D{4, 0, 0}, 0.5, 0, 1, 3,
                                                      false);
                  },
                  cat({{{0, "ELLIPSE"}, {8, "L"}, {62, "3"}}, point_groups(10, 0, 0, 0), point_groups(11, 4, 0, 0),
                       {{40, "0.5"}, {41, "0"}, {42, "1"}}})},
        WriteCase{"polyline_closed_by_its_repeated_first_point",
                  [] {
                    // The fourth point equals the first, so it is dropped and shown by the closed
                    // bit instead: three vertices, and 70 is 8 for a 3D polyline plus 1 for
                    // closed, giving 9.
                    return std::make_unique<Polyline_>(
                        z_axis_unit, std::vector<Point3D>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}, 4, false);
                  },
                  cat({{{0, "POLYLINE"}, {8, "L"}, {62, "4"}, {70, "9"}},
                       {{0, "VERTEX"}, {70, "32"}}, point_groups(10, 0, 0, 0),
                       {{0, "VERTEX"}, {70, "32"}}, point_groups(10, 1, 0, 0),
                       {{0, "VERTEX"}, {70, "32"}}, point_groups(10, 1, 1, 0), {{0, "SEQEND"}}})},
        WriteCase{"triangular_face_repeats_its_third_corner",
                  [] { return std::make_unique<Face3D_>(std::vector<Point3D>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 256); },
                  cat({{{0, "3DFACE"}, {8, "L"}, {62, "256"}}, point_groups(10, 0, 0, 0), point_groups(11, 1, 0, 0),
                       point_groups(12, 0, 1, 0), point_groups(13, 0, 1, 0)})},
        WriteCase{"solid_with_fixed_width_thickness",
                  [] {
                    // Only the thickness uses the fixed-width form; its leading blank holds the
                    // place of a minus sign and belongs to the value. The corners keep the short
                    // form.
                    return std::make_unique<Solid_>(
                        z_axis_unit, std::vector<Point3D>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, 1, 1.5);
                  },
                  cat({{{0, "SOLID"}, {8, "L"}, {62, "1"}}, point_groups(10, 0, 0, 0), point_groups(11, 1, 0, 0),
                       point_groups(12, 0, 1, 0), point_groups(13, 1, 1, 0), {{39, " 1.50000000000000E+0000"}}})},
        WriteCase{"polygon_mesh",
                  [] {
                    // The 2 by 2 grid needs four vertices, and its sizes go to groups 71 and 72.
                    // Group 70 is 16 for a mesh plus the closing flag 1, giving 17.
                    return std::make_unique<Polygon_mesh_>(
                        std::vector<Point3D>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, 2, 2, 1, 5);
                  },
                  cat({{{0, "POLYLINE"}, {8, "L"}, {62, "5"}, {66, "1"}, {70, "17"}, {71, "2"}, {72, "2"}},
                       {{0, "VERTEX"}, {70, "64"}}, point_groups(10, 0, 0, 0),
                       {{0, "VERTEX"}, {70, "64"}}, point_groups(10, 1, 0, 0),
                       {{0, "VERTEX"}, {70, "64"}}, point_groups(10, 0, 1, 0),
                       {{0, "VERTEX"}, {70, "64"}}, point_groups(10, 1, 1, 0), {{0, "SEQEND"}}})},
        WriteCase{"polyface_mesh_drops_an_index_beyond_its_vertices",
                  [] {
                    // Face indices count from 0 here and from 1 in the file. With three vertices,
                    // 7 is out of range and is skipped; 0, 1 and 2 become 1, 2 and 3, moved up
                    // without a gap, and the free fourth place is filled with 0.
                    return std::make_unique<Polyface_mesh_>(std::vector<Point3D>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                                                            std::vector<polyface>{{0, 7, 1, 2}}, 6);
                  },
                  cat({{{0, "POLYLINE"}, {8, "L"}, {62, "6"}, {66, "1"}, {70, "64"}, {71, "3"}, {72, "1"}},
                       {{0, "VERTEX"}, {70, "192"}}, point_groups(10, 0, 0, 0),
                       {{0, "VERTEX"}, {70, "192"}}, point_groups(10, 1, 0, 0),
                       {{0, "VERTEX"}, {70, "192"}}, point_groups(10, 0, 1, 0),
                       {{0, "VERTEX"}, {70, "128"}, {71, "1"}, {72, "2"}, {73, "3"}, {74, "0"}, {0, "SEQEND"}}})},
        WriteCase{"block_with_its_entities",
                  [] {
                    // The layer given to the block is handed on to the entities inside it, so the
                    // line is expected on "L" too. They stand between BLOCK and ENDBLK.
                    auto b = std::make_unique<Block_>("kol", Point3D{1, 1, 0});
                    b->entities.push_back(std::make_unique<Line_>(Point3D{0, 0, 0}, Point3D{1, 0, 0}, 1));
                    return b;
                  },
                  cat({{{0, "BLOCK"}, {8, "L"}, {2, "kol"}}, point_groups(10, 1, 1, 0),
                       {{0, "LINE"}, {8, "L"}, {62, "1"}}, point_groups(10, 0, 0, 0), point_groups(11, 1, 0, 0),
                       {{0, "ENDBLK"}}})}),
    [](const ::testing::TestParamInfo<WriteCase>& c) { return std::string(c.param.name); });

TEST(WriteToDxf, TextsGoOutInTheDrawingFilesCodePage) {
  const Text_ t(z_axis_unit, origin3D, origin3D, "Łódź ±", 1, 1, 7, 0, 0);
  StringSink sink;
  t.write_to_DXF(sink, "Opisy ą");
  EXPECT_NE(sink.bytes().find("Opisy \xB9\r\n"), std::string::npos);
  // The literal is split before the d because a hex escape takes in every hex digit that follows,
  // and "\xF3d" would be read as one number too large for a char. The bytes are the Windows-1250
  // codes of the text.
  EXPECT_NE(sink.bytes().find("\xA3\xF3" "d\x9F \xB1\r\n"), std::string::npos);
}

TEST(WriteToDxf, TextsOfEveryKindAreTheSameBytesWhereverWritten) {
  for (const char* text : {"S12 112.37", "Łódź ±", "a\tb", ""}) {
    // Alignment 1 brings in groups 11 and 72 after the text, so the reals that follow it are
    // compared as well, behind texts of different lengths and kinds.
    const Text_ t(z_axis_unit, {1.25, -3, 0}, {7.5, 2, 0}, text, 2.5, 0.8, 256, 1, 90);
    StringSink one_by_one;
    for (int i = 0; i < 3; ++i) t.write_to_DXF(one_by_one, "Opisy");
    for (const bool deferred : {false, true})
      for (const std::size_t piece : {std::size_t{64}, ChunkSink::standard_piece})
        EXPECT_EQ(written_in_pieces(t, "Opisy", deferred, piece), one_by_one.bytes()) << text << " " << deferred;
  }
}

TEST(WriteToDxf, FixedWidthScientificForm) {
  EXPECT_EQ(fixed_scientific_text(0), " 0.00000000000000E+0000");
  EXPECT_EQ(fixed_scientific_text(-0.00125), "-1.25000000000000E-0003");
  EXPECT_EQ(fixed_scientific_text(1e300), " 1.00000000000000E+0300");
  // The width is the same for every value shown: a sign or blank, one digit, the point, 14 digits,
  // E, the exponent's sign and four exponent digits, 1 + 1 + 1 + 14 + 1 + 1 + 4 = 23.
  EXPECT_EQ(fixed_scientific_text(1.5).size(), 23u);
}

TEST(EntityColours, ScreenColourTakesTheHighestMatchingIndex) {
  Point_ p(z_axis_unit, origin3D, 1);
  // The point starts with index 1 and ends with 10, so the search does not stop at the index
  // already set.
  p.setcolour(screen_colour(255, 0, 0));
  EXPECT_EQ(p.colinx, 10);
  p.setcolour(screen_colour(255, 127, 255));
  EXPECT_EQ(p.colinx, 221);
  // A colour that matches no palette entry sets the index to 0, but the colour itself is kept as
  // given.
  p.setcolour(screen_colour(1, 2, 3));
  EXPECT_EQ(p.colinx, 0);
  EXPECT_EQ(p.colour, screen_colour(1, 2, 3));
}

TEST(EntityColours, ByBlockAndSwitchedOffLayerColoursAreAccepted) {
  Line_ l(origin3D, origin3D, 0);
  EXPECT_EQ(l.colinx, 0);
  EXPECT_EQ(l.colour, 0u);
  // A negative index is taken by its absolute value: -3 is stored as 3 and gets the colour of
  // entry 3. The sign is not kept.
  l.setcolour_index(-3);
  EXPECT_EQ(l.colinx, 3);
  EXPECT_EQ(l.colour, screen_colour(0, 255, 0));
  l.setcolour_index(256);
  EXPECT_EQ(l.colinx, 256);
  EXPECT_THROW(l.setcolour_index(257), std::range_error);
  EXPECT_THROW(l.setcolour_index(-257), std::range_error);
  // The constructor applies the same range check as setcolour_index.
  EXPECT_THROW(Line_(origin3D, origin3D, 300), std::range_error);
}

TEST(EntityColours, EntryEightOfThePaletteFollowsThePreviewBackground) {
  EXPECT_EQ(Point_(z_axis_unit, origin3D, 7).colour, screen_colour(1, 1, 1));
  // Changes the palette for entities made afterwards, so a new point has to be built to see the
  // effect.
  set_paleta_encji_7(255);
  EXPECT_EQ(Point_(z_axis_unit, origin3D, 7).colour, screen_colour(255, 255, 255));
  // Puts back the value that the first check relies on. The checks above are EXPECTs, which go on
  // after a failure, so this line is still reached when one of them fails.
  set_paleta_encji_7(1);
}

TEST(EntityConstruction, LimitsAndDerivedFields) {
  EXPECT_NO_THROW(Insert_(z_axis_unit, origin3D, {1, 1, 1}, 0, 1, attribs(16), "B"));
  // Written as try and catch, not EXPECT_THROW, because the message is checked as well;
  // ADD_FAILURE is reached only if nothing is thrown.
  try {
    Insert_(z_axis_unit, origin3D, {1, 1, 1}, 0, 1, attribs(17), "B");
    ADD_FAILURE() << "17 attributes accepted";
  } catch (const std::range_error& e) {
    EXPECT_STREQ(e.what(), "This version only handles 16 ATTRIBs");
  }
  // The limit is inclusive: 8192 points pass and 8193 throw. Too many vertices or faces give a
  // length_error, while too many attributes give a range_error.
  EXPECT_NO_THROW(Polyline_(z_axis_unit, std::vector<Point3D>(8192), 1, false));
  EXPECT_THROW(Polyline_(z_axis_unit, std::vector<Point3D>(8193), 1, false), std::length_error);
  EXPECT_THROW(Polyface_mesh_({}, std::vector<polyface>(4097, polyface{-1, -1, -1, -1}), 1), std::length_error);

  const Text_ t(z_axis_unit, {5, 6, 0}, origin3D, "a", 1, 1, 1, 0, 0);
  // With alignment 0 the alignment point passed in is replaced by the insertion point, here (5, 6,
  // 0) in place of the origin.
  EXPECT_EQ(t.align_pt, (Point3D{5, 6, 0}));
  const Attrib_ hidden(z_axis_unit, origin3D, origin3D, "", "", 1, 0, 1, 1);
  EXPECT_FALSE(hidden.visible);

  // A mesh keeps every vertex, even a last one equal to its first.
  const Polygon_mesh_ mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, 1, 3, 32, 1);
  // A Polyline_ would drop the repeated point and become closed. A mesh needs 1 times 3 vertices
  // for its grid, and its closing comes from the flags alone: 32 closes N and leaves M open.
  EXPECT_EQ(mesh.numvertices, 3);
  EXPECT_TRUE(mesh.closeN);
  EXPECT_FALSE(mesh.closeM);
}

TEST(EntityConstruction, BlockReferencesFindTheirBlockByExactName) {
  Entity_List blocks("Block_");
  blocks.add_entity_to_list(std::make_unique<Block_>("kol", origin3D));
  // The two names differ only in case, and the wanted one comes second, so a comparison that
  // ignored case would stop at "kol" and fail the pointer check.
  blocks.add_entity_to_list(std::make_unique<Block_>("Kol", origin3D));
  Insert_ ins(z_axis_unit, origin3D, {1, 1, 1}, 0, 1, attribs(0), "Kol");
  ins.update_block_links(&blocks);
  // The insert points at the very block held by the list, not at a copy, so the list must outlive
  // the use of that pointer. Here it is declared first and destroyed last.
  EXPECT_EQ(ins.block(), blocks.entities[1].get());

  Insert_ lost(z_axis_unit, origin3D, {1, 1, 1}, 0, 1, attribs(0), "KOL");
  try {
    lost.update_block_links(&blocks);
    ADD_FAILURE() << "a reference linked to a block that is not there";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Nie znaleziono bloku: KOL");
  }
}

// Coordinates have two decimals, lines are parted by CR LF with none after the last, and the z
// unit axis is reported as WCS. An ellipse gives an empty string.
TEST(EntityDetails, DescribeTheEntity) {
  EXPECT_EQ(Point_(z_axis_unit, {1, 2, 3}, 1).details(), "Point_\r\nWCS\r\n(1.00, 2.00, 3.00)");
  EXPECT_EQ(Circle_(z_down, {0, 0, 0}, 1.5, 1).details(),
            "Circle_\r\nOCS Axis (0.00, 0.00, -1.00)\r\n(0.00, 0.00, 0.00)\r\nRadius = 1.5");
  EXPECT_EQ(Attrib_(z_axis_unit, origin3D, origin3D, "12", "T", 1, 0, 2, 1).details(),
            "Attrib_\r\nWCS\r\n(0.00, 0.00, 0.00)\r\nText \t12\r\nTextHeight = 2\r\nTag \tT\r\nInvisible");
  EXPECT_EQ(Polygon_mesh_({{0, 0, 0}}, 1, 1, 1, 1).details(),
            "Polyline_ (polygon mesh)\r\nWCS\r\nVertices\t1\r\nM\t1\r\nN\t1\r\nClosed M\tTRUE\r\nClosed N\tFALSE");
  EXPECT_EQ(Polyline_(z_axis_unit, {{0, 0, 0}, {1, 0, 0}}, 1, false).details(),
            "Polyline_\r\nWCS\r\nOpen\r\n(0.00, 0.00, 0.00)\r\n(1.00, 0.00, 0.00)");
  EXPECT_EQ(Ellipse_(z_axis_unit, origin3D, {1, 0, 0}, 1, 0, 1, 1).details(), "");
}

}  // namespace
}  // namespace zen::drawing_entities_dxf_test

namespace zen::drawing_entities_dxf_test {
namespace {

// The setting is on unless acad under [inne] is 0: an empty text and a value that is not a number
// both leave it on. The third text puts another section first, so the key must also be found
// further down.
TEST(WriteToDxf, EllipseSubclassGroupsFollowTheProgramFoldersSetting) {
  EXPECT_TRUE(ellipse_acad_setting(""));
  EXPECT_TRUE(ellipse_acad_setting("[inne]\r\nacad=1\r\n"));
  EXPECT_FALSE(ellipse_acad_setting("[format]\r\nutf=1\r\n[inne]\r\nacad=0\r\n"));
  EXPECT_TRUE(ellipse_acad_setting("[inne]\r\nacad=nie\r\n"));
}

}  // namespace
}  // namespace zen::drawing_entities_dxf_test
