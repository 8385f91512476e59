// A large ENTITIES section read in parts at once gives the drawing, the report
// and the questions of the same file read in one part: the fixtures, the
// drawings of the examples and a file whose parts begin beside polylines,
// references with attributes, texts that read like records, layers the layer
// table declares or not (first met in any part, at a part's start or inside)
// and records that do not read.
#include "drawing/dxf_reader.h"

#include "mainwindow/tform1.h"
#include "platform/fakes.h"
#include "program/draw.h"
#include "program/program.h"
#include "support/examples.h"
#include "support/temp_dir.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <fstream>
#include <thread>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace zen::drawing_dxf_reader_parts_test {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  std::string dump;  // everything the read made and said
  std::size_t parts = 0;
};

// The layers of a drawing, their lists and every entity (as it writes itself,
// with its colours, pen and block link), and the extents and bounds measured.
std::string drawing_dump(DXF_Object& drawing) {
  std::ostringstream out;
  out << "name " << drawing.DXF_name << " extents " << drawing.emin.x << " " << drawing.emin.y << " "
      << drawing.emin.z << " " << drawing.emax.x << " " << drawing.emax.y << " " << drawing.emax.z << "\n";
  for (const auto& layer : drawing.layer_lists) {
    out << "LAYER " << layer->layer_name << " " << layer->line_type << " " << layer->layer_colinx << " "
        << layer->line_thickness << "\n";
    for (const std::string& name : layer->entity_names) out << " name " << name << "\n";
    for (const auto& list : layer->entity_lists) {
      out << " LIST " << list->list_name << " " << (list->parent_layer == layer.get()) << " "
          << list->entities.size() << "\n";
      for (const auto& e : list->entities) {
        StringSink sink;
        e->write_to_DXF(sink, layer->layer_name);
        out << e->class_name() << " " << e->colour << " " << e->colinx << " " << e->line_type_my << " "
            << e->line_thickness_my << "\n"
            << sink.bytes();
        if (const auto* ins = dynamic_cast<const Insert_*>(e.get()))
          out << "block " << (ins->blockptr ? ins->blockptr->name : "none") << " " << (ins->blocklist != nullptr)
              << "\n";
      }
    }
  }
  // The extents and the lists' bounds, measured as the parts were read or afterwards.
  Point3D max{-1e10, -1e10, -1e10}, min{1e15, 1e15, 1e15};
  drawing.max_min_extents_and_bounds(max, min, 4, 0, 3);
  out << "measured " << min.x << " " << min.y << " " << min.z << " " << max.x << " " << max.y << " " << max.z << "\n";
  for (const auto& layer : drawing.layer_lists)
    for (const auto& list : layer->entity_lists) {
      const Box3D b = list->paint_bounds();
      out << "bounds " << b.emin.x << " " << b.emin.y << " " << b.emin.z << " " << b.emax.x << " " << b.emax.y << " "
          << b.emax.z << "\n";
    }
  return out.str();
}

// Reads the bytes in `pieces` parts from any size on (1: in one part) and
// writes out the layers, their lists and every entity (as it writes itself,
// with its colours, pen and block link), the extents, the report and the
// questions asked (every one answered OK), and the extents and bounds measured.
Outcome read_in(DXF_Reader reader, std::size_t pieces) {
  reader.set_parallel(pieces, 0);
  platform::FakeMessages messages;
  messages.default_answer = platform::Answer::Ok;
  reader.set_messages(&messages);
  std::ostringstream out;
  out << "ended " << reader.read_file() << "\n";
  const Point3D lo = reader.get_min_extent(), hi = reader.get_max_extent();
  out << "extents " << lo.x << " " << lo.y << " " << lo.z << " " << hi.x << " " << hi.y << " " << hi.z << "\n";
  const DXF_read_report& report = reader.report();
  out << "complete " << report.complete << " stopped " << report.stopped << " records " << report.entity_records
      << "\n";
  for (const auto& m : report.messages) out << "message " << m.text << " @" << m.line << " " << m.error << "\n";
  for (const auto& [kind, n] : report.records_by_kind) out << "kind " << kind << " " << n << "\n";
  for (const auto& [layer, n] : report.records_by_layer) out << "layer " << layer << " " << n << "\n";
  for (const auto& a : messages.asked) out << "asked " << a.caption << ": " << a.text << "\n";
  const std::size_t parts = reader.parallel_pieces();
  DXF_Object drawing;
  drawing.layer_lists = reader.release_control_of_layers();
  out << drawing_dump(drawing);
  return {out.str(), parts};
}

Outcome read_in(const std::string& bytes, std::size_t pieces) { return read_in(DXF_Reader(bytes), pieces); }

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Which layers of the records the layer table declares.
enum class Declared { all, some, none };

// What a file of many kinds of records may hold besides them.
struct Crafted {
  const char* name;
  bool blocks_after = false;   // BLOCKS after ENTITIES: references wait for their blocks
  // Records on layers no table declares: one met in several parts, and one
  // layer each for every third round of records, the first in the section's
  // first record.
  bool unknown_layer = false;
  bool bad_record = false;     // a record whose number does not read
  bool missing_block = false;  // a reference to a block defined nowhere
  const char* eol = "\n";
  Declared declared = Declared::all;
};

std::string crafted(const Crafted& c) {
  std::string s;
  const auto g = [&](int code, const std::string& value) { s += std::to_string(code) + c.eol + value + c.eol; };
  // Codes as some writers pad them.
  const auto g0 = [&](const std::string& value) { s += std::string("  0") + c.eol + value + c.eol; };
  const auto blocks = [&] {
    g(0, "SECTION");
    g(2, "BLOCKS");
    g(0, "BLOCK");
    g(8, "0");
    g(2, "studnia");
    g(10, "0");
    g(20, "0");
    g(0, "CIRCLE");
    g(8, "0");
    g(10, "0");
    g(20, "0");
    g(40, "0.6");
    g(0, "ENDBLK");
    g(0, "ENDSEC");
  };
  g(0, "SECTION");
  g(2, "TABLES");
  if (c.declared != Declared::none) {
    g(0, "TABLE");
    g(2, "LAYER");
    const std::vector<const char*> layers = c.declared == Declared::all
                                                ? std::vector<const char*>{"0", "teren", "rura", "opisy", "\xA3\xF3\x64\xBC"}
                                                : std::vector<const char*>{"rura", "\xA3\xF3\x64\xBC"};
    for (const char* layer : layers) {
      g(0, "LAYER");
      g(2, layer);
      g(62, "3");
      g(6, "DASH");
    }
    g(0, "ENDTAB");
  }
  g(0, "ENDSEC");
  if (!c.blocks_after) blocks();
  g(0, "SECTION");
  g(2, "ENTITIES");
  for (int i = 0; i < 40; ++i) {
    const std::string x = std::to_string(i) + ".25";
    if (i % 3 == 0 && c.unknown_layer) {
      g(0, "LINE");
      g(8, "n" + std::to_string(i));
      g(10, x);
      g(20, "0");
    }
    g(0, "LINE");
    g(8, "teren");
    g(10, x);
    g(20, "1");
    g(11, x);
    g(21, "2");
    // Texts whose lines look like the start of a record.
    g0("TEXT");
    g(8, "opisy");
    g(10, x);
    g(20, "3");
    g(40, "2.5");
    g(1, i % 2 ? "  0" : "0");
    g(0, "TEXT");
    g(8, "opisy");
    g(1, "LINE");
    g(10, x);
    g(20, "4");
    g(0, "POLYLINE");
    g(8, "rura");
    g(66, "1");
    g(70, i % 3 == 0 ? "1" : "0");
    for (int v = 0; v < 3; ++v) {
      g(0, "VERTEX");
      g(8, "rura");
      g(10, std::to_string(i + v));
      g(20, std::to_string(v));
    }
    g(0, "SEQEND");
    g(8, "rura");
    g(0, "INSERT");
    g(8, "\xA3\xF3\x64\xBC");
    g(66, "1");
    g(2, c.missing_block && i == 33 ? "brak" : "studnia");
    g(10, x);
    g(20, "5");
    for (const char* tag : {"NR", "RZ"}) {
      g(0, "ATTRIB");
      g(8, "\xA3\xF3\x64\xBC");
      g(10, x);
      g(20, "6");
      g(40, "1");
      g(1, "0");
      g(2, tag);
      g(70, "0");
    }
    g(0, "SEQEND");
    g(0, "CIRCLE");
    g(8, i % 4 ? "rura" : "0");
    g(62, i % 5 ? "0" : "256");
    g(10, x);
    g(20, "7");
    g(40, "0.5");
    g(0, "HATCH");
    g(8, "teren");
    g(10, "1");
    g(0, "ARC");
    g(8, "rura");
    g(10, x);
    g(20, "8");
    g(40, "1");
    g(50, "10");
    g(51, "80");
    g(0, "LWPOLYLINE");
    g(8, "teren");
    g(90, "2");
    g(10, x);
    g(20, "9");
    g(10, "1");
    g(20, "10");
    g(0, "SOLID");
    g(8, "opisy");
    for (int k = 0; k < 4; ++k) {
      g(10 + k, std::to_string(k));
      g(20 + k, std::to_string(i));
    }
    g(0, "POINT");
    g(8, "0");
    g(10, x);
    g(20, i == 29 && c.bad_record ? "1,5,5" : "11");
    if (i % 13 == 4 && c.unknown_layer) {
      g(0, "LINE");
      g(8, "nowa");
      g(10, "1");
      g(20, "1");
    }
  }
  g(0, "ENDSEC");
  if (c.blocks_after) blocks();
  g(0, "EOF");
  return s;
}

TEST(DxfReaderParts, TheFixturesReadTheSameInParts) {
  int files = 0;
  for (const char* folder : {"dxf", "dxf_routes"})
    for (const auto& entry : fs::directory_iterator(fs::path(ZEN_TEST_DATA_DIR) / folder)) {
      if (entry.path().extension() != ".dxf") continue;
      ++files;
      const std::string bytes = file_text(entry.path());
      const Outcome whole = read_in(bytes, 1);
      EXPECT_EQ(whole.parts, 0u);
      for (std::size_t pieces : {2, 3, 5, 8})
        EXPECT_EQ(read_in(bytes, pieces).dump, whole.dump) << entry.path() << " in " << pieces << " parts";
    }
  EXPECT_GT(files, 20);
}

TEST(DxfReaderParts, CraftedFilesReadTheSameInAnyNumberOfParts) {
  const Crafted cases[] = {
      {.name = "plain"},
      {.name = "plain, CR LF", .eol = "\r\n"},
      {.name = "blocks after the entities", .blocks_after = true},
      {.name = "a block defined nowhere, blocks after", .blocks_after = true, .missing_block = true},
      {.name = "a block defined nowhere", .missing_block = true},
      {.name = "layers missing from the table", .unknown_layer = true},
      {.name = "some layers in the table", .declared = Declared::some},
      {.name = "some layers in the table, more missing", .unknown_layer = true, .declared = Declared::some},
      {.name = "no layer table", .unknown_layer = true, .declared = Declared::none},
      {.name = "no layer table, blocks after", .blocks_after = true, .unknown_layer = true, .declared = Declared::none},
      {.name = "no layer table, CR LF", .unknown_layer = true, .eol = "\r\n", .declared = Declared::none},
      {.name = "a record that does not read", .bad_record = true},
      {.name = "a record that does not read, no layer table", .bad_record = true, .declared = Declared::none},
  };
  for (const Crafted& c : cases) {
    const std::string bytes = crafted(c);
    const Outcome whole = read_in(bytes, 1);
    // Parts that cannot stand for the read in one leave the whole section to it.
    const bool falls_back = c.bad_record || (c.missing_block && !c.blocks_after);
    for (std::size_t pieces = 2; pieces <= 40; ++pieces) {
      const Outcome parts = read_in(bytes, pieces);
      EXPECT_EQ(parts.dump, whole.dump) << c.name << " in " << pieces << " parts";
      if (falls_back)
        EXPECT_EQ(parts.parts, 0u) << c.name << " in " << pieces << " parts";
      else
        EXPECT_GE(parts.parts, 2u) << c.name << " in " << pieces << " parts";
    }
  }
}

// The drawing file the program makes of an example project.
std::string example_drawing(const char* example) {
  test::TestProgram t(false);
  Program& p = t.p();
  p.create_windows();
  p.Form1->FormShow();
  EXPECT_TRUE(p.Form1->otworz(test::kopia_przykladu(example), false));
  EXPECT_TRUE(rysuj_projekt(p, "out").zapisany);
  return file_text(p.katalog_konfiguracji + "rysunek.dxf");
}

TEST(DxfReaderParts, TheExamplesDrawingsReadTheSameInParts) {
  for (const char* example : {"kanalizacja-ul-lesna.zen", "wodociag-dwa-profile.zen"}) {
    const std::string bytes = example_drawing(example);
    const Outcome whole = read_in(bytes, 1);
    for (std::size_t pieces : {2, 3, 4, 7}) {
      const Outcome parts = read_in(bytes, pieces);
      EXPECT_EQ(parts.dump, whole.dump) << example << " in " << pieces << " parts";
      EXPECT_GE(parts.parts, 2u) << example;
    }
  }
}

TEST(DxfReaderParts, ALargeFileReadInPartsHoldsItsEveryByte) {
  // Over 16 MB, its layers in the layer table: the entities are read in parts.
  std::string bytes = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n";
  for (int k = 0; k < 7; ++k) bytes += "0\nLAYER\n2\nL" + std::to_string(k) + "\n70\n0\n62\n7\n";
  bytes += "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; bytes.size() < (std::size_t{17} << 20); ++i)
    bytes += "0\nLINE\n8\nL" + std::to_string(i % 7) + "\n10\n" + std::to_string(i) + "\n20\n" + std::to_string(i % 1013) +
             ".25\n11\n-" + std::to_string(i) + "\n21\n" + std::to_string(i * 7) + "\n";
  bytes += "0\nENDSEC\n0\nEOF\n";
  test::TempDir dir;
  const std::string path = dir.file("duzy.dxf");
  {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  const std::string whole = read_in(bytes, 4).dump;
  const Outcome from_file = read_in(DXF_Reader::from_file(path), 4);
  EXPECT_EQ(from_file.dump, whole);
  EXPECT_EQ(from_file.parts, 4u);
  {
    // A record near the end that does not read: the parts read before it
    // have handed the file's pages back, and the read in one finds every
    // byte of them in the file again.
    std::string damaged = bytes;
    damaged.insert(damaged.size() - std::string_view("0\nENDSEC\n0\nEOF\n").size(),
                   "0\nPOINT\n8\nL0\n10\n1,5\n20\n1\n");
    const std::string damaged_path = dir.file("uszkodzony.dxf");
    std::ofstream(damaged_path, std::ios::binary) << damaged;
    const Outcome read_back = read_in(DXF_Reader::from_file(damaged_path), 4);
    EXPECT_EQ(read_back.parts, 0u);
    EXPECT_EQ(read_back.dump, read_in(damaged, 1).dump);
  }
  // The same bytes joined from pieces of any size, an empty one among them,
  // as the preview reads a drawing while its file is saved.
  std::vector<std::string_view> pieces;
  const std::string_view all(bytes);
  std::size_t at = 0;
  for (const std::size_t n : {std::size_t{1}, std::size_t{0}, std::size_t{1} << 20, std::size_t{7}, std::size_t{3} << 20}) {
    pieces.push_back(all.substr(at, n));
    at += n;
  }
  while (at < all.size()) {
    pieces.push_back(all.substr(at, (std::size_t{1} << 20) + 13));
    at += pieces.back().size();
  }
  EXPECT_EQ(read_in(DXF_Reader::from_pieces(pieces), 4).dump, whole);
  DXF_read_buffer reuse;
  EXPECT_EQ(read_in(DXF_Reader::from_pieces(pieces, &reuse), 4).dump, whole);
  // A shorter text read into the same memory ends where it ends.
  const std::vector<std::string_view> first(pieces.begin(), pieces.begin() + 4);
  EXPECT_EQ(read_in(DXF_Reader::from_pieces(first, &reuse), 1).dump,
            read_in(std::string(all.substr(0, (std::size_t{1} << 20) + 8)), 1).dump);
}

// ---- a drawing read while it is written ----

// The file as its writer hands it over: the head through the line "BLOCKS",
// the blocks (cut in two at a line, as the arc blocks and the library blocks
// come), and the entities in pieces of `piece` bytes cut anywhere.
struct AsWritten {
  std::string head, arcs, blocks;
  std::vector<std::string> entities;
};

AsWritten as_written(const std::string& bytes, std::size_t piece) {
  const auto line_after = [&](std::string_view word) {
    for (std::size_t at = bytes.find(word); at != std::string::npos; at = bytes.find(word, at + 1)) {
      const std::size_t end = at + word.size();
      if (at > 0 && bytes[at - 1] == '\n' && end < bytes.size() && (bytes[end] == '\r' || bytes[end] == '\n'))
        return bytes.find('\n', end) + 1;
    }
    return std::string::npos;
  };
  // The start of the line `back` lines before the one that begins at `at`.
  const auto lines_back = [&](std::size_t at, int back) {
    for (int k = 0; k < back; ++k) at = bytes.rfind('\n', at - 2) + 1;
    return at;
  };
  AsWritten w;
  const std::size_t head = line_after("BLOCKS");
  const std::size_t entities = lines_back(line_after("ENTITIES"), 4);
  w.head = bytes.substr(0, head);
  const std::string blocks = bytes.substr(head, entities - head);
  const std::size_t half = blocks.find('\n', blocks.size() / 2) + 1;
  w.arcs = blocks.substr(0, half);
  w.blocks = blocks.substr(half);
  for (std::size_t at = entities; at < bytes.size(); at += piece) w.entities.push_back(bytes.substr(at, piece));
  return w;
}

struct StreamOutcome {
  std::string dump;
  bool streamed = false;
};

std::string dump_with_questions(DXF_Object& drawing, const platform::FakeMessages& messages) {
  std::string out = drawing_dump(drawing);
  for (const auto& a : messages.asked) out += "asked " + a.caption + ": " + a.text + "\n";
  return out;
}

// What create_from_pieces makes of the whole file.
std::string read_whole(const std::string& bytes) {
  platform::FakeMessages messages;
  messages.default_answer = platform::Answer::Ok;
  const std::vector<std::string_view> all{bytes};
  return dump_with_questions(*create_from_pieces("rysunki/rysunek.dxf", all, &messages), messages);
}

// The file told to a stream reader as its writer tells it, the pieces from
// two threads at once and the later ones first; `untold` is a piece never
// told of.
StreamOutcome read_streamed(const AsWritten& w, std::size_t part_bytes, DXF_read_buffer& buffer,
                            std::size_t untold = std::size_t(-1)) {
  DXF_StreamRead stream(buffer, part_bytes);
  stream.head_written(w.head);
  // The last piece comes last, once the others are finished.
  const std::size_t n = w.entities.size();
  std::thread other([&] {
    for (std::size_t k = n - 1; k-- > 0;)
      if (k % 2 == 1 && k != untold) stream.piece(k, w.entities[k], false, {});
  });
  for (std::size_t k = n - 1; k-- > 0;)
    if (k % 2 == 0 && k != untold) stream.piece(k, w.entities[k], false, {});
  other.join();
  if (n - 1 != untold) stream.piece(n - 1, w.entities[n - 1], true, {});
  std::vector<std::string_view> all{w.head, w.arcs, w.blocks};
  for (const std::string& e : w.entities) all.push_back(e);
  platform::FakeMessages messages;
  messages.default_answer = platform::Answer::Ok;
  const std::unique_ptr<DXF_Object> drawing = stream.finish("rysunki/rysunek.dxf", all, 3, &messages);
  return {dump_with_questions(*drawing, messages), stream.streamed()};
}

DXF_read_buffer buffer_of(std::size_t bytes) {
  DXF_read_buffer b;
  b.bytes.reset(new char[bytes]);
  b.capacity = bytes;
  return b;
}

TEST(DxfStreamRead, ADrawingReadWhileItIsWrittenIsTheDrawingOfItsFile) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* example : {"kanalizacja-ul-lesna.zen", "wodociag-dwa-profile.zen"})
    files.emplace_back(example, example_drawing(example));
  files.emplace_back("crafted", crafted({.name = "plain"}));
  files.emplace_back("crafted, CR LF", crafted({.name = "plain, CR LF", .eol = "\r\n"}));
  // Layers the blocks bring and layers nothing declares, in any part.
  files.emplace_back("crafted, no layer table",
                     crafted({.name = "no layer table", .unknown_layer = true, .declared = Declared::none}));
  files.emplace_back("crafted, some layers missing",
                     crafted({.name = "some layers missing", .unknown_layer = true, .declared = Declared::some}));
  for (const auto& [name, bytes] : files) {
    const std::string whole = read_whole(bytes);
    DXF_read_buffer buffer = buffer_of(bytes.size() + 64);
    // Parts of one record and more, pieces cut inside lines and words.
    for (const std::size_t piece : {std::size_t{613}, std::size_t{4096}, std::size_t{1} << 20})
      for (const std::size_t part : {std::size_t{1}, std::size_t{3000}}) {
        const AsWritten w = as_written(bytes, piece);
        const StreamOutcome s = read_streamed(w, part, buffer);
        EXPECT_EQ(s.dump, whole) << name << ", pieces of " << piece << ", parts of " << part;
        // A drawing of one piece is read as a whole file.
        EXPECT_EQ(s.streamed, w.entities.size() > 1) << name << ", pieces of " << piece << ", parts of " << part;
      }
  }
}

TEST(DxfStreamRead, WhatTheStreamCannotStandForIsReadFromTheWholeFile) {
  // Records a part cannot read alone, and their questions.
  const Crafted cases[] = {
      {.name = "a block defined nowhere", .missing_block = true},
      {.name = "a record that does not read", .bad_record = true},
  };
  for (const Crafted& c : cases) {
    const std::string bytes = crafted(c);
    DXF_read_buffer buffer = buffer_of(bytes.size() + 64);
    const StreamOutcome s = read_streamed(as_written(bytes, 997), 2000, buffer);
    EXPECT_EQ(s.dump, read_whole(bytes)) << c.name;
    EXPECT_FALSE(s.streamed) << c.name;
  }
  const std::string bytes = crafted({.name = "plain"});
  const std::string whole = read_whole(bytes);
  // Memory kept from a smaller drawing, or none yet; a piece not told of.
  for (const std::size_t capacity : {std::size_t{0}, bytes.size() / 2}) {
    DXF_read_buffer buffer = buffer_of(capacity);
    const StreamOutcome s = read_streamed(as_written(bytes, 997), 2000, buffer);
    EXPECT_EQ(s.dump, whole) << capacity;
    EXPECT_FALSE(s.streamed) << capacity;
    EXPECT_GE(buffer.capacity, bytes.size()) << "the whole read grows the memory for the next drawing";
  }
  DXF_read_buffer buffer = buffer_of(bytes.size() + 64);
  const StreamOutcome s = read_streamed(as_written(bytes, 997), 2000, buffer, 3);
  EXPECT_EQ(s.dump, whole);
  EXPECT_FALSE(s.streamed);
  // A drawing that stops while it is written leaves the reader to go with
  // its parts still being read.
  {
    const AsWritten w = as_written(bytes, 500);
    DXF_StreamRead stream(buffer, 100);
    stream.head_written(w.head);
    for (std::size_t k = 0; k + 1 < w.entities.size(); ++k) stream.piece(k, w.entities[k], false, {});
  }
}

// Entities whose first groups the writer writes from their values (lines,
// and the heads of texts and circles, with and without a colour of their
// own) are taken from those values, not read back, and make the drawing the
// text makes; a value the text holds as no number is read back, and asked
// about as the whole file's read asks.
TEST(DxfStreamRead, EntitiesWrittenFromTheirValuesReadAsTheirText) {
  const AsWritten around = as_written(crafted({.name = "plain", .eol = "\r\n"}), std::size_t{1} << 20);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const bool with_nan : {false, true}) {
    DXF_read_buffer buffer = buffer_of(std::size_t{4} << 20);
    DXF_StreamRead stream(buffer, 3000);
    stream.head_written(around.head);
    std::vector<std::string_view> all{around.head, around.arcs, around.blocks};
    std::string whole_text = around.head + around.arcs + around.blocks;
    std::size_t lines = 0;
    {
      ChunkSink sink(4096);
      sink.set_listener(&stream);
      sink.defer_reals();
      write_text_group(sink, 0, "SECTION");
      write_text_group(sink, 2, "ENTITIES");
      const char* const layers[] = {"0", "Rury", "nowa warstwa"};
      for (int i = 0; i < 3000; ++i) {
        const double x = i / 3.0, y = 1e5 + i * 0.1;
        const Point3D a{x, y, i % 5 == 0 ? 0.0 : -x}, b{x + 1e-7, i == 1777 && with_nan ? nan : y / 7, 0};
        const std::int32_t colour = i % 4 == 0 ? 256 : i % 9;
        const CodedPoint line[] = {{10, a}, {11, b}};
        write_entity_points(sink, "LINE", layers[i % 3], colour, line);
        ++lines;
        const CodedPoint at[] = {{10, b}};
        if (i % 7 == 0) {
          write_entity_points(sink, "TEXT", layers[(i + 1) % 3], colour, at);
          write_text_groups(sink, 2.5 + x, 90, "rz. " + std::to_string(i), 0.8, i % 2, a);
        }
        if (i % 11 == 0) {
          write_entity_points(sink, "CIRCLE", layers[(i + 2) % 3], colour, at);
          write_real_group(sink, 40, 0.25 + x);
        }
      }
      write_text_group(sink, 0, "ENDSEC");
      write_text_group(sink, 0, "EOF");
      sink.finish_deferred();
      sink.close_pieces();
      const std::vector<std::string_view> pieces = sink.chunks();
      ASSERT_GT(pieces.size(), 10u);
      for (std::string_view p : pieces) whole_text += p;
      std::vector<std::string_view> told = all;
      told.insert(told.end(), pieces.begin(), pieces.end());
      platform::FakeMessages messages;
      messages.default_answer = platform::Answer::Ok;
      const std::unique_ptr<DXF_Object> drawing = stream.finish("rysunki/rysunek.dxf", told, 3, &messages);
      // Compared whole, shown where they part: a diff of texts this long takes too much memory.
      const std::string got = dump_with_questions(*drawing, messages), want = read_whole(whole_text);
      const auto apart = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
      EXPECT_TRUE(got == want) << with_nan << ": at byte " << (apart.first - got.begin()) << " \""
                               << got.substr(static_cast<std::size_t>(apart.first - got.begin()), 80) << "\" for \""
                               << want.substr(static_cast<std::size_t>(apart.second - want.begin()), 80) << "\"";
      EXPECT_EQ(stream.streamed(), !with_nan);
      if (!with_nan) EXPECT_GE(stream.written_taken(), lines);
      else EXPECT_FALSE(messages.asked.empty());
    }
  }
}

TEST(DxfReaderParts, SmallSectionsAndRouteReadsStayInOnePart) {
  const std::string bytes = crafted({.name = "plain"});
  DXF_Reader small(bytes);
  small.set_parallel(4, bytes.size() + 1);
  small.read_file();
  EXPECT_EQ(small.parallel_pieces(), 0u);
  DXF_Reader texts(bytes);
  texts.set_parallel(4, 0);
  texts.set_collect_texts(true);
  texts.read_file();
  EXPECT_EQ(texts.parallel_pieces(), 0u);
  DXF_Reader parts(bytes);
  parts.set_parallel(4, 0);
  parts.read_file();
  EXPECT_EQ(parts.parallel_pieces(), 4u);
}

}  // namespace
}  // namespace zen::drawing_dxf_reader_parts_test
