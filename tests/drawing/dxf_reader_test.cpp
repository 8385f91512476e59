/*
 * Exercises DXF_Reader and create_from_file by building DXF texts in memory or on disk, reading
 * them and checking the layers, entities, extents and report that come out. Small helpers produce
 * lists of code and value groups, dxf() turns a list into text, and read() runs one reader and
 * gathers its results in a Read that outlives it. The group lists are also searched for the
 * position of a faulty group, from which the expected line number of an error is computed. Tests
 * that expect questions put a FakeMessages with prepared answers in place of a user and inspect
 * what was asked.
 */
#include "drawing/dxf_reader.h"

#include "drawing/containers.h"
#include "drawing/entities.h"
#include "model/encoding.h"
#include "platform/fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace zen::drawing_dxf_reader_test {
namespace {

using Groups = std::vector<std::pair<int, std::string>>;

// A DXF text of groups, each line ended by LF.
std::string dxf(const Groups& groups) {
  // Each group takes exactly two lines, code and then value, which value_line() relies on. A value
  // must therefore hold no line break of its own.
  std::string s;
  for (const auto& [code, value] : groups) s += std::to_string(code) + "\n" + value + "\n";
  return s;
}

// The parts are joined in the order given, with nothing put between them. Group positions in the
// result thus match positions in the text that dxf() makes.
Groups cat(std::initializer_list<Groups> parts) {
  Groups all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

Groups section(const std::string& name, const Groups& body) {
  return cat({{{0, "SECTION"}, {2, name}}, body, {{0, "ENDSEC"}}});
}

Groups line(const std::string& layer, double x1, double y1, double x2, double y2) {
  return {{0, "LINE"},
          {8, layer},
          {10, std::to_string(x1)},
          {20, std::to_string(y1)},
          {11, std::to_string(x2)},
          {21, std::to_string(y2)}};
}

// Kept apart from section() so that a test can leave it out and see how the reader takes a file
// without an end mark.
const Groups eof{{0, "EOF"}};

// The line of the value of the n-th group (from 0) of a text made by dxf().
std::int64_t value_line(std::size_t n) { return static_cast<std::int64_t>(2 * n + 2); }

// The position of the first group with that code and value.
std::size_t group_index(const Groups& groups, int code, const std::string& value, std::size_t from = 0) {
  // The search begins at from, which lets a caller skip earlier equal groups, such as the first
  // SECTION when the second one is wanted.
  for (std::size_t i = from; i < groups.size(); ++i)
    if (groups[i].first == code && groups[i].second == value) return i;
  // A missing group is a mistake in the test's own data. It is recorded as a failure and the test
  // runs on with index 0, so a wrong line reported after this one may only follow from it.
  ADD_FAILURE() << "no group " << code << " " << value;
  return 0;
}

// Everything taken from one reader run. It owns the layers, so references returned by at() and
// pointers from layer() and list() are valid only as long as this object lives.
struct Read {
  std::vector<std::unique_ptr<DXF_Layer>> layers;
  DXF_read_report report;
  Point3D emin, emax;
  // The result of read_file(). It is separate from report.complete: a file with a skipped bad
  // record ends normally, with ended true and complete false.
  bool ended = false;

  // The name is compared exactly, with case, which the test with layers "TEREN" and "Teren"
  // depends on. Null means that no such layer exists.
  const DXF_Layer* layer(const std::string& name) const {
    for (const auto& l : layers)
      if (l->layer_name == name) return l.get();
    return nullptr;
  }
  const Entity_List* list(const std::string& layer_name, const std::string& list_name) const {
    const DXF_Layer* l = layer(layer_name);
    return l ? l->find_list(list_name) : nullptr;
  }
  // A missing layer, a missing list and an empty list all give 0, so an expected 0 says that no
  // such entity was kept but not which of the three holds.
  int count(const std::string& layer_name, const std::string& list_name) const {
    const Entity_List* l = list(layer_name, list_name);
    return l ? l->num_entities() : 0;
  }
  // Throws instead of reading past the end, so a missing entity fails the one test and the others
  // still run. The cast to a reference throws too if the list holds an entity of another type.
  template <typename T>
  const T& at(const std::string& layer_name, const std::string& list_name, std::size_t i = 0) const {
    const Entity_List* l = list(layer_name, list_name);
    if (!l || i >= l->entities.size()) throw std::out_of_range("no such entity");
    return dynamic_cast<const T&>(*l->entities[i]);
  }
  // One message must satisfy both conditions: the part may stand anywhere in its text, but the
  // line must match exactly. Two messages that each fit one half do not count.
  bool has_message(const std::string& part, std::int64_t line) const {
    for (const auto& m : report.messages)
      if (m.text.find(part) != std::string::npos && m.line == line) return true;
    return false;
  }
};

// Reads the whole text with a fresh reader. With messages left null there is nobody to ask, and
// reading still goes on after a bad record of ENTITIES, as the test of a polyline cut short shows.
Read read(const std::string& bytes, platform::Messages* messages = nullptr, bool texts = false) {
  DXF_Reader reader(bytes);
  reader.set_messages(messages);
  reader.set_collect_texts(texts);
  Read r;
  r.ended = reader.read_file();
  r.report = reader.report();
  r.emin = reader.get_min_extent();
  r.emax = reader.get_max_extent();
  // Ownership passes to the Read here, because the reader is destroyed on return while the tests
  // go on using the entities and the blocks they refer to.
  r.layers = reader.release_control_of_layers();
  return r;
}

// Gives the text of one entity alone, without a section around it. The caller must add
// section_start() and section_end to get a file that can be read.
std::string written(const DXF_Entity& e, const std::string& layer) {
  StringSink sink;
  e.write_to_DXF(sink, layer);
  return sink.bytes();
}

// Uses CR LF, the line end that the entities' own writer produces, as the searches for "\r\n" in
// the attribute test show. The texts made by dxf() end their lines with LF alone.
std::string section_start(const std::string& name) { return "0\r\nSECTION\r\n2\r\n" + name + "\r\n"; }
const std::string section_end = "0\r\nENDSEC\r\n";

// ---- our own drawings ----

TEST(DxfReader, ReadsBackEveryKindOurEntitiesWrite) {
  // The usual extrusion axis. The circle below takes the opposite one, (0, 0, -1), so that a
  // coordinate system other than the default is read back as well.
  const Point3D z{0, 0, 1};
  Block_ block("STUDNIA", {1, 1, 0});
  block.entities.push_back(std::make_unique<Circle_>(z, Point3D{1, 1, 0}, 0.6, 3));
  block.entities.push_back(std::make_unique<Line_>(Point3D{0, 0, 0}, Point3D{2, 2, 0}, 256));

  std::vector<std::unique_ptr<Attrib_>> atts;
  atts.push_back(std::make_unique<Attrib_>(z, Point3D{5, 5, 0}, Point3D{}, "S1 Łąkowa", "NR", 0, 0, 2.5, 7));
  // The insert takes over the attribute, so atts is empty afterwards. The block is named by text
  // only and is found again after reading through the definition in BLOCKS.
  const Insert_ insert(z, {10, 20, 0}, {2, 2, 1}, 30, 5, std::move(atts), "STUDNIA");
  const Line_ line1({0, 50.2, 0}, {80, 52, 12.5}, 1);
  const Text_ text(z, {3, 4, 0}, {}, "Profil podłużny – ZAŻÓŁĆ", 3.5, 0.8, 7, 0, 90);
  const Text_ centred(z, {3, 8, 0}, {6, 8, 0}, "Studnia %%c1000", 2, 1, 2, 1, 0);
  const Circle_ circle({0, 0, -1}, {-205, 50, 0}, 1.25, 5);
  const Arc_ arc(z, {40, 40, 0}, 2, 30, 150, 4);
  const Ellipse_ ellipse(z, {80, 10, 0}, {10, 0, 0}, 0.5, 0, 6.283185307179586, 6, true);
  const Polyline_ poly(z, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}}, 3, false);
  const Polyline_ closed(z, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, 3, true);
  const Face3D_ face({{0, 0, 0}, {1, 0, 1}, {1, 1, 2}}, 2);
  const Solid_ solid(z, {{0, 20, 0}, {8, 20, 0}, {0, 26, 0}, {8, 26, 0}}, 3, 2.5);
  std::vector<Point3D> grid;
  // The points go row by row, n running fastest, so point (m, n) has index 4 * m + n. Heights are
  // quarters, which binary and decimal text both hold exactly, so the grid can be compared for
  // equality later.
  for (int m = 0; m < 3; ++m)
    for (int n = 0; n < 4; ++n) grid.push_back({double(n), double(m), double(m + n) / 4});
  const Polygon_mesh_ mesh(grid, 3, 4, 32, 8);
  // The corners of a face are indices from 0 into the vertex list, and -1 marks a triangle's
  // absent fourth corner. The file format counts from 1, so this also checks the shift in both
  // directions.
  const Polyface_mesh_ box({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 0.5, 1}},
                           {{0, 1, 2, 3}, {0, 1, 4, -1}, {1, 2, 4, -1}}, 4);

  // The block is written on layer "0" and the other entities on "RURA", which is why the block is
  // looked up under "0" at the end of the test.
  std::string bytes = section_start("BLOCKS") + written(block, "0") + section_end + section_start("ENTITIES");
  for (const DXF_Entity* e : std::initializer_list<const DXF_Entity*>{
           &insert, &line1, &text, &centred, &circle, &arc, &ellipse, &poly, &closed, &face, &solid, &mesh, &box})
    bytes += written(*e, "RURA");
  bytes += section_end + "0\r\nEOF\r\n";

  const Read r = read(bytes, nullptr, true);
  EXPECT_TRUE(r.ended);
  EXPECT_TRUE(r.report.complete);
  EXPECT_TRUE(r.report.messages.empty());
  // The thirteen entities of the list count one record each. The insert's attribute, the vertices
  // of the polylines and meshes, and the two entities inside the block are not added.
  EXPECT_EQ(r.report.entity_records, 13);
  // Two plain polylines, the polygon mesh and the polyface mesh share the record name POLYLINE in
  // the file. Only their flags tell them apart, and they end up in three different lists.
  EXPECT_EQ(r.report.records_by_kind.at("POLYLINE"), 4);
  EXPECT_EQ(r.report.records_by_layer.at("RURA"), 13);

  for (const auto& [list, n] : std::vector<std::pair<std::string, int>>{{"Insert_", 1},
                                                                         {"Line_", 1},
                                                                         {"Text_", 2},
                                                                         {"Circle_", 1},
                                                                         {"Arc_", 1},
                                                                         {"Ellipse_", 1},
                                                                         {"Polyline_", 2},
                                                                         {"Face3D_", 1},
                                                                         {"Solid_", 1},
                                                                         {"Polygon_mesh_", 1},
                                                                         {"Polyface_mesh_", 1}})
    EXPECT_EQ(r.count("RURA", list), n) << list;

  // The texts come back in UTF-8 whatever code page the file used.
  const auto& t = r.at<Text_>("RURA", "Text_");
  EXPECT_EQ(t.textstr, "Profil podłużny – ZAŻÓŁĆ");
  EXPECT_EQ(t.obr, 90);
  EXPECT_DOUBLE_EQ(t.h, 3.5);
  EXPECT_DOUBLE_EQ(t.szer, 0.8);
  const auto& c = r.at<Text_>("RURA", "Text_", 1);
  EXPECT_EQ(c.hor_align, 1);
  EXPECT_EQ(c.align_pt, (Point3D{6, 8, 0}));
  // The attribute's text comes first because its insert was written first: the list follows the
  // order of the file, not the order of layers or kinds. The code %%c stays as written.
  EXPECT_EQ(r.report.texts, (std::vector<std::string>{"S1 Łąkowa", "Profil podłużny – ZAŻÓŁĆ", "Studnia %%c1000"}));

  const auto& l = r.at<Line_>("RURA", "Line_");
  EXPECT_EQ(l.p1, (Point3D{0, 50.2, 0}));
  EXPECT_EQ(l.p2, (Point3D{80, 52, 12.5}));
  EXPECT_EQ(l.colinx, 1);

  const auto& ci = r.at<Circle_>("RURA", "Circle_");
  EXPECT_EQ(ci.OCS_axis(), (Point3D{0, 0, -1}));
  // The transform is present here because the axis points down, so the circle's coordinates are
  // not world coordinates.
  EXPECT_TRUE(ci.OCS_WCS.has_value());
  EXPECT_DOUBLE_EQ(ci.radius, 1.25);

  const auto& a = r.at<Arc_>("RURA", "Arc_");
  // The arc was made with 30 and 150 degrees and is read into radians: 30 * pi / 180 is pi / 6. A
  // text's obr, checked above as 90, stays in degrees.
  EXPECT_NEAR(a.angle1, std::numbers::pi / 6, 1e-12);
  EXPECT_NEAR(a.angle2, 5 * std::numbers::pi / 6, 1e-12);

  const auto& ins = r.at<Insert_>("RURA", "Insert_");
  EXPECT_EQ(ins.blockname, "STUDNIA");
  EXPECT_EQ(ins.scale, (Point3D{2, 2, 1}));
  EXPECT_NEAR(ins.rotation, std::numbers::pi / 6, 1e-12);
  ASSERT_EQ(ins.attribs.size(), 1u);
  EXPECT_EQ(ins.attribs[0]->textstr, "S1 Łąkowa");
  EXPECT_EQ(ins.attribs[0]->tagstr, "NR");
  // A null pointer here would crash the next two lines, hence ASSERT, which leaves the test at
  // once, and not EXPECT.
  ASSERT_NE(ins.find_block(), nullptr);
  EXPECT_EQ(ins.find_block()->entities.size(), 2u);
  EXPECT_EQ(ins.find_block()->basepoint, (Point3D{1, 1, 0}));
  EXPECT_EQ(r.count("0", "Block_"), 1);

  EXPECT_FALSE(r.at<Polyline_>("RURA", "Polyline_", 0).closed);
  EXPECT_TRUE(r.at<Polyline_>("RURA", "Polyline_", 1).closed);
  EXPECT_EQ(r.at<Polyline_>("RURA", "Polyline_", 1).numvertices, 4);
  EXPECT_EQ(r.at<Face3D_>("RURA", "Face3D_").numvertices, 3);
  EXPECT_DOUBLE_EQ(r.at<Solid_>("RURA", "Solid_").thickness, 2.5);
  const auto& pm = r.at<Polygon_mesh_>("RURA", "Polygon_mesh_");
  EXPECT_EQ(pm.M, 3);
  EXPECT_EQ(pm.N, 4);
  EXPECT_TRUE(pm.closeN);
  EXPECT_EQ(pm.polypoints, grid);
  const auto& pf = r.at<Polyface_mesh_>("RURA", "Polyface_mesh_");
  EXPECT_EQ(pf.numvertices, 5);
  EXPECT_EQ(pf.facelist, (std::vector<polyface>{{0, 1, 2, 3}, {0, 1, 4, -1}, {1, 2, 4, -1}}));
}

TEST(DxfReader, AttributesKeepValueAndTagThroughReadWriteRead) {
  // Group 1 is an attribute's value, group 2 its tag, group 3 a definition's prompt.
  const Groups file = cat({section("BLOCKS", {{0, "BLOCK"}, {2, "B"}, {10, "0"}, {20, "0"}, {0, "ATTDEF"}, {8, "0"},
                                              {10, "0"}, {20, "0"}, {40, "2"}, {1, "0,00"}, {2, "H"}, {3, "Height?"},
                                              {70, "0"}, {0, "ENDBLK"}}),
                           section("ENTITIES", {{0, "INSERT"}, {8, "L"}, {2, "B"}, {10, "5"}, {20, "5"}, {66, "1"},
                                                {0, "ATTRIB"}, {8, "L"}, {10, "5"}, {20, "5"}, {40, "2"},
                                                {1, "DN 200"}, {2, "SREDNICA"}, {70, "0"}, {0, "SEQEND"}}),
                           eof});
  // Run on both passes, so whatever the writer swaps or loses between value, tag and prompt shows
  // up in the second. A failed ASSERT leaves only this lambda, and the trace tells which pass it
  // was.
  const auto check = [](const Read& r, const std::string& pass) {
    SCOPED_TRACE(pass);
    const auto& ins = r.at<Insert_>("L", "Insert_");
    ASSERT_EQ(ins.attribs.size(), 1u);
    EXPECT_EQ(ins.attribs[0]->textstr, "DN 200");
    EXPECT_EQ(ins.attribs[0]->tagstr, "SREDNICA");
    ASSERT_NE(ins.find_block(), nullptr);
    ASSERT_EQ(ins.find_block()->entities.size(), 1u);
    const auto* def = dynamic_cast<const Attdef_*>(ins.find_block()->entities.at(0).get());
    ASSERT_NE(def, nullptr);
    // The comma is no error here: the value is text, while the same form in a coordinate, such as
    // "25,5", is refused as a number.
    EXPECT_EQ(def->textstr, "0,00");
    EXPECT_EQ(def->tagstr, "H");
    EXPECT_EQ(def->promptstr, "Height?");
  };
  const Read first = read(dxf(file));
  check(first, "as read");

  const auto& ins = first.at<Insert_>("L", "Insert_");
  const std::string again = section_start("BLOCKS") + written(*ins.find_block(), "0") + section_end +
                            section_start("ENTITIES") + written(ins, "L") + section_end + "0\r\nEOF\r\n";
  // The line break in front ties the match to the whole group code. Without it a code such as 11
  // would match too, since it ends in 1.
  EXPECT_NE(again.find("\n1\r\nDN 200\r\n"), std::string::npos);
  EXPECT_NE(again.find("\n2\r\nSREDNICA\r\n"), std::string::npos);
  check(read(again), "written and read again");
}

TEST(DxfReader, ReadsAFileFromDiskIntoADrawingNamedAfterIt) {
  const std::string path = testing::TempDir() + "rysunek.dxf";
  {
    // The stream closes at the end of this inner scope, so the whole text is on disk before the
    // path is opened for reading.
    std::ofstream f(path, std::ios::binary);
    f << dxf(cat({section("ENTITIES", cat({line("0", 0, 0, 10, 5), line("RURA", 2, 1, 4, 8)})), eof}));
  }
  platform::FakeMessages messages;
  DXF_read_report report;
  const auto drawing = create_from_file(path, &messages, &report);
  EXPECT_EQ(drawing->DXF_name, "rysunek.dxf");
  EXPECT_EQ(drawing->num_layers(), 2);
  EXPECT_EQ(drawing->emin, (Point3D{0, 0, 0}));
  // The upper corner joins both lines: x 10 comes from the line on layer "0" and y 8 from the one
  // on "RURA". Without a HEADER the extents can come only from the entities.
  EXPECT_EQ(drawing->emax, (Point3D{10, 8, 0}));
  EXPECT_TRUE(report.complete);
  EXPECT_TRUE(messages.asked.empty());

  // The same report object is passed again, so these checks also show that the results of the
  // earlier successful read are replaced. A drawing is returned even on failure, only without
  // layers.
  const auto missing = create_from_file(path + ".none", &messages, &report);
  EXPECT_EQ(missing->num_layers(), 0);
  EXPECT_TRUE(report.stopped);
  EXPECT_FALSE(report.complete);
  ASSERT_EQ(messages.asked.size(), 1u);
  EXPECT_EQ(messages.asked[0].caption, "DXF Read Error");

  // A folder standing at the name is no file to read, not a stream of
  // endless size.
  const std::string folder = testing::TempDir() + "folder.dxf";
  std::filesystem::create_directories(folder);
  const auto none = create_from_file(folder, &messages, &report);
  EXPECT_EQ(none->num_layers(), 0);
  EXPECT_TRUE(report.stopped);
  // The count is 2 because messages still holds the question about the missing file: the folder
  // added one more.
  EXPECT_EQ(messages.asked.size(), 2u);
  std::filesystem::remove_all(folder);
}

// A file another program cuts short or writes to while it is read: no crash
// (the pages it lost read as zeros), and the read refuses what it read with
// one message, whether the entities are read in one part or in parts at once.
TEST(DxfReader, AFileChangedWhileItIsReadIsRefused) {
  // 20000 lines spread over five layers, L0 to L4, make a text large enough to be divided among
  // several parts.
  Groups entities;
  for (int i = 0; i < 20000; ++i) {
    const Groups one = line("L" + std::to_string(i % 5), i, 0, i + 1, 2);
    entities.insert(entities.end(), one.begin(), one.end());
  }
  const std::string bytes = dxf(cat({section("ENTITIES", entities), eof}));
  struct Case {
    const char* what;
    std::size_t pieces;
    // A plain function pointer is enough because the lambdas below capture nothing. The path and
    // original size are passed in, so that a cut can be placed relative to the length.
    void (*change)(const std::string& path, std::size_t size);
  };
  const Case cases[] = {
      {"emptied", 1, [](const std::string& p, std::size_t) { std::filesystem::resize_file(p, 0); }},
      {"cut in a page, in parts", 4, [](const std::string& p, std::size_t n) { std::filesystem::resize_file(p, n / 3 + 7); }},
      {"grown", 4, [](const std::string& p, std::size_t) { std::ofstream(p, std::ios::app) << "999\nmore\n"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = testing::TempDir() + "zmieniany.dxf";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the reader opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    DXF_Reader reader = DXF_Reader::from_file(path);
    reader.set_parallel(c.pieces, 0);
    platform::FakeMessages messages;
    reader.set_messages(&messages);
    // The order is the point of the test: the file changes after from_file() has opened it and
    // before read_file() reads it. Changed earlier, it would simply be another file.
    c.change(path, bytes.size());
    EXPECT_FALSE(reader.read_file());
    EXPECT_TRUE(reader.file_changed());
    const DXF_read_report& report = reader.report();
    EXPECT_TRUE(report.stopped);
    EXPECT_FALSE(report.complete);
    // Exactly one message, even when four parts meet the change: errors that the parts might find
    // in the damaged text must not be reported beside it.
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].text, "Plik zmienił się w czasie odczytu.");
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].caption, "DXF Read Error");
    std::filesystem::remove(path);
  }
  // Untouched, the same file reads whole.
  const std::string path = testing::TempDir() + "staly.dxf";
  std::ofstream(path, std::ios::binary) << bytes;
  DXF_Reader reader = DXF_Reader::from_file(path);
  EXPECT_TRUE(reader.read_file());
  EXPECT_FALSE(reader.file_changed());
  EXPECT_EQ(reader.report().messages.size(), 0u);
  std::filesystem::remove(path);
}

// ---- the error policy ----

TEST(DxfReader, ABadRecordOfEntitiesAsksAndOkGoesOnWithTheNextRecord) {
  const Groups g = cat({section("ENTITIES", cat({line("A", 0, 0, 1, 1),
                                                 {{0, "CIRCLE"}, {8, "A"}, {10, "25,5"}, {20, "1"}, {40, "2"}},
                                                 line("A", 5, 5, 6, 6)})),
                        eof});
  platform::FakeMessages messages;
  messages.answers = {platform::Answer::Ok};
  const Read r = read(dxf(g), &messages);
  const std::int64_t bad_line = value_line(group_index(g, 10, "25,5"));
  ASSERT_EQ(messages.asked.size(), 1u);
  EXPECT_EQ(messages.asked[0].caption, "DXF read error warning");
  EXPECT_EQ(messages.asked[0].buttons, platform::Buttons::OkAllCancel);
  EXPECT_NE(messages.asked[0].text.find("Invalid Floating point conversion"), std::string::npos);
  EXPECT_NE(messages.asked[0].text.find("\r\nNastąpił błąd w lub w pobliżu linii numer " + std::to_string(bad_line)),
            std::string::npos);
  EXPECT_EQ(r.count("A", "Line_"), 2);
  // The circle is dropped as a whole and not kept with a default centre, while the lines before
  // and after it are both read. That loss is why complete is false although the read was not
  // stopped.
  EXPECT_EQ(r.count("A", "Circle_"), 0);
  EXPECT_TRUE(r.ended);
  EXPECT_FALSE(r.report.stopped);
  EXPECT_FALSE(r.report.complete);
  EXPECT_TRUE(r.has_message("Invalid Floating point conversion", bad_line));
}

TEST(DxfReader, CancelStopsAndKeepsWhatWasRead) {
  // The colour "x" is no integer, so the point fails between two good lines. Cancel keeps the
  // first line and leaves the second unread.
  const Groups g = cat({section("ENTITIES", cat({line("A", 0, 0, 1, 1), {{0, "POINT"}, {8, "A"}, {62, "x"}},
                                                 line("A", 5, 5, 6, 6)})),
                        eof});
  platform::FakeMessages messages;
  messages.answers = {platform::Answer::Cancel};
  const Read r = read(dxf(g), &messages);
  EXPECT_FALSE(r.ended);
  EXPECT_TRUE(r.report.stopped);
  EXPECT_EQ(r.count("A", "Line_"), 1);
  // Two calls are expected: the question about the bad record, then the notice that reading was
  // broken off.
  ASSERT_EQ(messages.asked.size(), 2u);
  EXPECT_EQ(messages.asked[1].caption, "DXF Read Error");
  EXPECT_EQ(messages.asked[1].text, "User aborted");
}

TEST(DxfReader, OkForAllAsksOnceForAFileFullOfBadRecords) {
  Groups body;
  for (int i = 0; i < 50; ++i) body = cat({body, {{0, "LINE"}, {8, "A"}, {10, "?"}}});
  body = cat({body, line("A", 0, 0, 1, 1)});
  platform::FakeMessages messages;
  messages.answers = {platform::Answer::OkAll};
  const Read r = read(dxf(cat({section("ENTITIES", body), eof})), &messages);
  EXPECT_EQ(messages.asked.size(), 1u);
  // OkAll silences only the questions. Each of the 50 bad records still has its own entry in the
  // report, so the caller can see how much was left out.
  EXPECT_EQ(r.report.messages.size(), 50u);
  EXPECT_EQ(r.count("A", "Line_"), 1);
  EXPECT_TRUE(r.ended);
}

// Malformed files: each error names the line where it was found; outside
// ENTITIES (and for a broken group structure anywhere) the read stops.
struct BadCase {
  const char* name;
  std::string bytes;
  std::string message;
  std::int64_t line;
  bool stops;
  int lines_read;  // entities of layer A read in spite of the error
};

std::vector<BadCase> bad_cases() {
  std::vector<BadCase> cases;
  {
    // A layer table cannot be skipped by record the way ENTITIES can, so the error stops the read
    // before the good line is reached and none is kept.
    const Groups g = cat({section("TABLES", {{0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "A"}, {62, "7.5"},
                                             {0, "ENDTAB"}}),
                          section("ENTITIES", line("A", 0, 0, 1, 1)), eof});
    cases.push_back({"layer colour not an integer", dxf(g), "Invalid Integer conversion",
                     value_line(group_index(g, 62, "7.5")), true, 0});
  }
  {
    std::string s = dxf(section("ENTITIES", line("A", 0, 0, 1, 1)));
    s += "1O\nLINE\n";  // a letter O for a zero
    cases.push_back({"group code not an integer", s, "Invalid group code", 19, true, 1});
  }
  for (const char* end : {"\n", "\r\n", "\r"}) {
    // The file ends right after a group code, with and without its line end.
    std::string s = dxf(cat({{{0, "SECTION"}, {2, "ENTITIES"}}, line("A", 0, 0, 1, 1)}));
    s += "0\nLINE\n8\nA\n10";
    const auto lines = std::count(s.begin(), s.end(), '\n') + 1;
    for (const std::string& tail : {std::string(end), std::string()})
      cases.push_back({"file ends after a group code", s + tail, "Unexpected end of file after group code 10", lines,
                       true, 1});
  }
  {
    // No ENDSEC: the file ends after a group of the second LINE.
    const std::string s =
        dxf(cat({{{0, "SECTION"}, {2, "ENTITIES"}}, line("A", 0, 0, 1, 1), {{0, "LINE"}, {8, "A"}, {10, "1"}}}));
    cases.push_back({"file ends inside a record", s, "Unexpected end of file", 22, true, 1});
  }
  {
    const Groups g = cat({{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LTYPE"}, {0, "ENDTAB"}},
                          section("ENTITIES", line("A", 0, 0, 1, 1)), eof});
    cases.push_back({"section inside TABLES", dxf(g), "Section TABLES does not end with ENDSEC",
                     value_line(group_index(g, 0, "SECTION", 1)), true, 0});
  }
  {
    const Groups g = cat({section("ENTITIES", cat({{{0, "POLYLINE"}, {8, "A"}, {70, "0"}, {0, "VERTEX"}, {10, "1"},
                                                    {0, "VERTEX"}, {10, "2"}},
                                                   line("A", 0, 0, 1, 1)})),
                          eof});
    // The error is placed at the LINE that interrupts the polyline, not at the polyline's start.
    // It does not stop the read, and that LINE is still read as a record of its own.
    cases.push_back({"polyline without SEQEND", dxf(g), "POLYLINE without SEQEND", value_line(group_index(g, 0, "LINE")),
                     false, 1});
  }
  {
    const Groups g = cat({section("BLOCKS", {{0, "BLOCK"}, {2, "B"}, {0, "LINE"}, {10, "x"}, {0, "ENDBLK"}}),
                          section("ENTITIES", line("A", 0, 0, 1, 1)), eof});
    // The same bad number that costs one record in ENTITIES stops the read here, so the line in
    // the later section is not reached.
    cases.push_back({"bad number inside a block", dxf(g), "Invalid Floating point conversion",
                     value_line(group_index(g, 10, "x")), true, 0});
  }
  {
    const Groups g = cat({section("BLOCKS", {{0, "BLOCK"}, {2, "B"}, {0, "ENDBLK"}, {0, "BLOCK"}, {2, "C"},
                                             {0, "INSERT"}, {2, "B"}, {66, "1"}, {0, "ATTRIB"}, {1, "v"},
                                             {0, "ENDBLK"}}),
                          section("ENTITIES", line("A", 0, 0, 1, 1)), eof});
    cases.push_back({"attributes cut short inside a block", dxf(g), "INSERT without SEQEND",
                     value_line(group_index(g, 0, "ENDBLK", 5)), true, 0});
  }
  return cases;
}

TEST(DxfReader, MalformedFilesNameTheirLine) {
  for (const BadCase& c : bad_cases()) {
    SCOPED_TRACE(c.name);
    platform::FakeMessages messages;
    // Ok is the answer to whatever is asked, so where stops is true the read ends in spite of the
    // user's wish to go on.
    messages.default_answer = platform::Answer::Ok;
    const Read r = read(c.bytes, &messages);
    // The text after the check is built only when it fails. It guards against an empty list,
    // because a missing message is one way to fail.
    EXPECT_TRUE(r.has_message(c.message, c.line)) << (r.report.messages.empty() ? "" : r.report.messages[0].text)
                                                  << " at " << (r.report.messages.empty() ? 0 : r.report.messages[0].line);
    EXPECT_EQ(r.report.stopped, c.stops);
    EXPECT_FALSE(r.report.complete);
    EXPECT_EQ(r.count("A", "Line_"), c.lines_read);
    ASSERT_FALSE(messages.asked.empty());
    EXPECT_EQ(messages.asked[0].caption, c.stops ? "DXF Read Error" : "DXF read error warning");
  }
}

TEST(DxfReader, APolylineCutShortKeepsItsVerticesAndTheNextRecord) {
  const Groups g = cat({section("ENTITIES", cat({{{0, "POLYLINE"}, {8, "P"}, {70, "0"}, {0, "VERTEX"}, {10, "1"},
                                                  {20, "1"}, {0, "VERTEX"}, {10, "2"}, {20, "3"}},
                                                 line("A", 0, 0, 1, 1)})),
                        eof});
  // No Messages object is given, so the error is only noted in the report. Both vertices read
  // before the interruption remain, and the LINE that caused it is not swallowed.
  const Read r = read(dxf(g));
  EXPECT_EQ(r.at<Polyline_>("P", "Polyline_").polypoints, (std::vector<Point3D>{{1, 1, 0}, {2, 3, 0}}));
  EXPECT_EQ(r.count("A", "Line_"), 1);
}

// ---- sections and lines ----

TEST(DxfReader, SectionsItDoesNotUseArePassedOverInAnyOrder) {
  const Groups g = cat({section("HEADER", {{9, "$ACADVER"}, {1, "AC1015"}}),
                        section("CLASSES", {{0, "CLASS"}, {1, "ACDBDICTIONARYWDFLT"}}),
                        section("TABLES", {{0, "TABLE"}, {2, "VPORT"}, {0, "ENDTAB"}}),
                        section("ENTITIES", line("A", 0, 0, 1, 1)),
                        section("OBJECTS", {{0, "DICTIONARY"}, {5, "C"}}),
                        section("THUMBNAILIMAGE", {{90, "4"}, {310, "00FF"}}),
                        section("BLOCKS", {{0, "BLOCK"}, {2, "B"}, {0, "ENDBLK"}}), eof});
  const Read r = read(dxf(g));
  EXPECT_TRUE(r.report.complete);
  EXPECT_EQ(r.count("A", "Line_"), 1);
  EXPECT_EQ(r.count("0", "Block_"), 1);
}

TEST(DxfReader, AFileWithoutEofReadsWholeWithAWarning) {
  const std::string s = dxf(section("ENTITIES", cat({line("A", 0, 0, 1, 1), line("A", 1, 1, 2, 2)})));
  const Read r = read(s);
  EXPECT_TRUE(r.ended);
  EXPECT_TRUE(r.report.complete);
  EXPECT_EQ(r.count("A", "Line_"), 2);
  ASSERT_EQ(r.report.messages.size(), 1u);
  // The missing end mark is a warning and not an error, which is why complete stays true although
  // there is a message.
  EXPECT_FALSE(r.report.messages[0].error);
}

TEST(DxfReader, LineEndsPaddingAndLongValues) {
  const std::string long_text(300, 'x');
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The angle 44.6 must come back as 45, so it is rounded: cutting off the fraction would give 44.
  // The text of 300 characters must come back uncut.
  const std::string lf = dxf(cat({section("ENTITIES", {{0, "TEXT"}, {8, "A"}, {1, long_text}, {50, "44.6"}}), eof}));
  // Dropping the last character leaves a file that ends in "EOF" with no line break, so the last
  // line must count even without one.
  std::string crlf, cr, padded, no_last_break = lf.substr(0, lf.size() - 1);
  for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  for (char ch : lf) cr += ch == '\n' ? '\r' : ch;
  // Codes are padded to width three, "  8" and " 50", with a space behind them as well, and the
  // angle has spaces on both sides. Numbers must be read without regard to these.
  for (const auto& [code, value] :
       Groups{{0, "SECTION"}, {2, "ENTITIES"}, {0, "TEXT"}, {8, "A"}, {1, long_text}, {50, "  44.6 "}, {0, "ENDSEC"}})
    padded += (code < 10 ? "  " : " ") + std::to_string(code) + " \n" + value + "\n";
  // Two empty lines stand where a group code is due. They must be passed over, not taken for a
  // broken code.
  padded += "\n\n  0\nEOF\n";
  for (const Case& c : {Case{"LF", lf}, Case{"CR LF", crlf}, Case{"CR alone", cr}, Case{"padded codes", padded},
                        Case{"no break after EOF", no_last_break}}) {
    SCOPED_TRACE(c.name);
    const Read r = read(c.bytes);
    EXPECT_TRUE(r.report.complete);
    // The first message is looked up only when the check fails, so the list is then not empty.
    EXPECT_TRUE(r.report.messages.empty()) << r.report.messages[0].text;
    ASSERT_EQ(r.count("A", "Text_"), 1);
    EXPECT_EQ(r.at<Text_>("A", "Text_").textstr, long_text);
    EXPECT_EQ(r.at<Text_>("A", "Text_").obr, 45);
  }
}

TEST(DxfReader, TextsAreWindows1250UpToR2004AndUtf8After) {
  const std::string polish = "Łódź – ≥";
  const auto file = [&](const char* version, const std::string& text) {
    // The version in $ACADVER decides how the bytes of the file are decoded, layer names included:
    // the tests look for "Wodociąg" in UTF-8 in all three cases.
    return dxf(cat({section("HEADER", {{9, "$ACADVER"}, {1, version}}),
                    section("ENTITIES", {{0, "TEXT"}, {8, "Wodociąg"}, {1, text}}), eof}));
  };
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The first file is converted as a whole to windows-1250. That code page has no sign for
  // "greater or equal", so the text carries it as the escape \U+2265.
  for (const Case& c : {Case{"R12 in windows-1250", utf8_to_cp1250(file("AC1009", "Łódź – \\U+2265"))},
                        Case{"R2010 in UTF-8", file("AC1024", "Łódź – ≥")},
                        Case{"R2010 with an escape", file("AC1024", "Łódź – \\U+2265")}}) {
    SCOPED_TRACE(c.name);
    const Read r = read(c.bytes);
    ASSERT_EQ(r.count("Wodociąg", "Text_"), 1);
    EXPECT_EQ(r.at<Text_>("Wodociąg", "Text_").textstr, polish);
  }
  // An escape needs four hexadecimal digits. 00F3 gives one letter, while 12c, with three digits,
  // and ZZZZ, with none, stay in the text unchanged.
  EXPECT_EQ(decode_unicode_escapes("a\\U+00F3b\\U+12c\\U+ZZZZ"), "aób\\U+12c\\U+ZZZZ");
}

// ---- blocks ----

TEST(DxfReader, BlocksMayInsertBlocksDefinedLaterAndACycleIsRefused) {
  // A inserts B before B is defined, which is allowed, so references can be settled only once the
  // blocks are known. B and C insert each other, which would make drawing them endless.
  const Groups g = cat({section("BLOCKS", {{0, "BLOCK"},  {2, "A"}, {0, "INSERT"}, {2, "B"}, {0, "ENDBLK"},
                                           {0, "BLOCK"},  {2, "B"}, {0, "CIRCLE"}, {40, "1"}, {0, "INSERT"},
                                           {2, "C"},      {0, "ENDBLK"}, {0, "BLOCK"}, {2, "C"}, {0, "INSERT"},
                                           {2, "B"},      {0, "ENDBLK"}}),
                        section("ENTITIES", {{0, "INSERT"}, {8, "S"}, {2, "A"}}), eof});
  platform::FakeMessages messages;
  const Read r = read(dxf(g), &messages);
  EXPECT_TRUE(r.ended);
  EXPECT_FALSE(r.report.complete);
  const auto& top = r.at<Insert_>("S", "Insert_");
  const Block_* a = top.find_block();
  ASSERT_NE(a, nullptr);
  // Entities keep the order of the file. In A the insert is the only entity, index 0, while in B
  // it follows the circle and so has index 1.
  const Block_* b = dynamic_cast<const Insert_&>(*a->entities.at(0)).find_block();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->name, "B");
  // B -> C -> B: the reference that closes the cycle is gone, the rest stays.
  const Block_* c = dynamic_cast<const Insert_&>(*b->entities.at(1)).find_block();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->entities.empty());
  EXPECT_TRUE(r.has_message("inserts \"B\"", value_line(group_index(g, 0, "INSERT", 12))));
  ASSERT_EQ(messages.asked.size(), 1u);
  // Painting the reference ends.
  EXPECT_GT(top.paint_bounds().plan().xmax, 0);
}

TEST(DxfReader, AReferenceToAnUndefinedBlockAsksAndIsLeftOut) {
  const Groups g = cat({section("BLOCKS", {{0, "BLOCK"}, {2, "A"}, {0, "ENDBLK"}}),
                        section("ENTITIES", cat({{{0, "INSERT"}, {8, "S"}, {2, "NONE"}}, line("S", 0, 0, 1, 1)})),
                        eof});
  platform::FakeMessages messages;
  messages.default_answer = platform::Answer::Ok;
  const Read r = read(dxf(g), &messages);
  ASSERT_EQ(messages.asked.size(), 1u);
  // rfind with position 0 can match only at the start of the text, so this checks that the
  // question begins with these words.
  EXPECT_EQ(messages.asked[0].text.rfind("Cannot reference an undefined BLOCK", 0), 0u);
  EXPECT_TRUE(r.has_message("Cannot reference an undefined BLOCK", value_line(group_index(g, 0, "INSERT"))));
  // Only the insert is left out, and the line after it is read as usual.
  EXPECT_EQ(r.count("S", "Insert_"), 0);
  EXPECT_EQ(r.count("S", "Line_"), 1);
}

// ---- polylines and meshes ----

Groups polyline(const std::string& flags, const Groups& head, const std::vector<Groups>& vertices) {
  // Builds a POLYLINE on layer M with its flags, further groups of its own and one VERTEX record
  // for each list given, closed by SEQEND. The flags select what is made: "64" a polyface mesh,
  // "16" a polygon mesh.
  Groups g = cat({{{0, "POLYLINE"}, {8, "M"}, {66, "1"}, {70, flags}}, head});
  for (const Groups& v : vertices) g = cat({g, {{0, "VERTEX"}, {8, "M"}}, v});
  return cat({g, {{0, "SEQEND"}}});
}

TEST(DxfReader, PolyfaceFacesNameTheirOwnCornersWithinTheVertices) {
  const std::vector<Groups> vertices{
      {{70, "192"}, {10, "0"}, {20, "0"}},
      {{70, "192"}, {10, "1"}, {20, "0"}},
      {{70, "192"}, {10, "1"}, {20, "1"}},
      {{70, "192"}, {10, "0"}, {20, "1"}},
      {{70, "128"}, {71, "1"}, {72, "2"}, {73, "3"}, {74, "4"}},
      {{70, "128"}, {71, "1"}, {72, "-3"}, {73, "4"}},  // a triangle: no fourth corner of its own
  };
  const Read good = read(dxf(cat({section("ENTITIES", polyline("64", {}, vertices)), eof})));
  // File indices count from 1 and may be negative, and only the size matters for the corner: 1,
  // -3, 4 become 0, 2, 3. The fourth is -1. Had the 4 of the face before been carried over, it
  // would be 3.
  EXPECT_EQ(good.at<Polyface_mesh_>("M", "Polyface_mesh_").facelist,
            (std::vector<polyface>{{0, 1, 2, 3}, {0, 2, 3, -1}}));

  std::vector<Groups> beyond = vertices;
  beyond.push_back({{70, "128"}, {71, "1"}, {72, "2"}, {73, "9"}});
  const Groups g = cat({section("ENTITIES", polyline("64", {}, beyond)), eof});
  const Read bad = read(dxf(g));
  EXPECT_EQ(bad.count("M", "Polyface_mesh_"), 0);
  EXPECT_TRUE(bad.has_message("a face names vertex 9 of 4", value_line(group_index(g, 0, "POLYLINE"))));
}

TEST(DxfReader, MeshSizesMustMatchTheVerticesWithoutOverflow) {
  // Eleven vertices are one short of the 3 x 4 = 12 that the header promises. The mesh must be
  // refused, since a grid with a missing point would be read past its end.
  std::vector<Groups> v11(11, Groups{{70, "64"}, {10, "1"}});
  const Read short_mesh = read(dxf(cat({section("ENTITIES", polyline("16", {{71, "3"}, {72, "4"}}, v11)), eof})));
  EXPECT_EQ(short_mesh.count("M", "Polygon_mesh_"), 0);
  EXPECT_TRUE(short_mesh.has_message("a polygon mesh of 3 x 4 vertices holds 11", value_line(2)));

  // 65536 x 65536 wraps to 0 in 32 bits.
  const Read huge = read(dxf(cat({section("ENTITIES", polyline("16", {{71, "65536"}, {72, "65536"}}, {})), eof})));
  EXPECT_EQ(huge.count("M", "Polygon_mesh_"), 0);
  EXPECT_FALSE(huge.report.complete);
}

TEST(DxfReader, APolylineHoldsAtMost8192Vertices) {
  // Tests the limit from both sides: 8192 vertices are kept, and one more costs the whole
  // polyline.
  for (const int n : {8192, 8193}) {
    SCOPED_TRACE(n);
    std::string body = "0\nPOLYLINE\n8\nM\n70\n0\n";
    for (int i = 0; i < n; ++i) body += "0\nVERTEX\n10\n" + std::to_string(i) + "\n";
    body += "0\nSEQEND\n";
    // Replacing zero characters right behind the section's opening inserts the body between it and
    // ENDSEC. The text is built directly because joining thousands of group lists with cat() would
    // copy them again each time.
    const Read r = read(dxf(section("ENTITIES", {})).replace(std::string("0\nSECTION\n2\nENTITIES\n").size(), 0, body));
    if (n == 8192) {
      EXPECT_EQ(r.at<Polyline_>("M", "Polyline_").numvertices, 8192);
    } else {
      EXPECT_EQ(r.count("M", "Polyline_"), 0);
      EXPECT_TRUE(r.has_message("Polyline contained more than 8192 vertices", 12 + 4 * 8192));
    }
  }
}

// ---- extents ----

TEST(DxfReader, HeaderExtentsServeUnlessTheyArePlaceholders) {
  const auto file = [](const std::string& lo, const std::string& hi) {
    return dxf(cat({section("HEADER", {{9, "$EXTMIN"}, {10, lo}, {20, lo}, {30, lo}, {9, "$EXTMAX"}, {10, hi},
                                       {20, hi}, {30, hi}}),
                    section("ENTITIES", line("A", 7512345, 5623456, 7512693.7, 5623576.4)), eof}));
  };
  // The header's values are far from the line's coordinates, so the result shows that they are
  // taken as given and neither replaced by nor joined with the entities' extents.
  const Read given = read(file("-2", "62"));
  EXPECT_EQ(given.emin, (Point3D{-2, -2, -2}));
  EXPECT_EQ(given.emax, (Point3D{62, 62, 62}));
  // The entities' own extents, without the origin.
  for (const auto& [lo, hi] : std::vector<std::pair<std::string, std::string>>{{"1e+20", "-1e+20"}, {"0", "0"}}) {
    const Read r = read(file(lo, hi));
    EXPECT_EQ(r.emin, (Point3D{7512345, 5623456, 0}));
    EXPECT_EQ(r.emax, (Point3D{7512693.7, 5623576.4, 0}));
  }
}

TEST(DxfReader, LayersTakeTheirTableEntriesAndEntitiesTheirLayer) {
  // The layer's name comes after its colour and line type, so an entry can be applied only when
  // all its groups are read. The padding in front of the 3 must not matter.
  const Groups g = cat({section("TABLES", {{0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {70, "0"}, {62, "     3"},
                                           {6, "DASHED"}, {2, "TEREN"}, {0, "ENDTAB"}}),
                        section("ENTITIES", cat({line("TEREN", 0, 0, 1, 1), line("Teren", 0, 0, 1, 1),
                                                 {{0, "POINT"}, {10, "1"}}})),
                        eof});
  const Read r = read(dxf(g));
  const DXF_Layer* teren = r.layer("TEREN");
  ASSERT_NE(teren, nullptr);
  EXPECT_EQ(teren->layer_colinx, 3);
  EXPECT_EQ(teren->line_type, "DASHED");
  // The line has no colour or line type of its own and shows those of its layer, which works
  // because TABLES was read first.
  EXPECT_EQ(r.at<Line_>("TEREN", "Line_").colinx, 3);
  EXPECT_EQ(r.at<Line_>("TEREN", "Line_").line_type_my, "DASHED");
  EXPECT_EQ(r.count("Teren", "Line_"), 1);  // layer names keep their case
  EXPECT_EQ(r.count("", "Point_"), 1);      // no layer group: a layer without a name
  // The three are "TEREN", "Teren" and the one without a name. No further layer is added by
  // default.
  EXPECT_EQ(r.layers.size(), 3u);

  // A layer whose colour is no colour index does not cost its entities.
  const Read odd = read(dxf(cat({section("TABLES", {{0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "X"}, {62, "999"},
                                                    {0, "ENDTAB"}}),
                                 section("ENTITIES", line("X", 0, 0, 1, 1)), eof})));
  EXPECT_TRUE(odd.report.complete);
  EXPECT_EQ(odd.count("X", "Line_"), 1);
}

}  // namespace
}  // namespace zen::drawing_dxf_reader_test
