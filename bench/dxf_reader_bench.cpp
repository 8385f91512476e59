// Reading a large drawing file: 100,000 entities of a long profile, written by
// the entities themselves as the drawing writer writes them (CR LF lines,
// windows-1250 texts), about 13 MB. One iteration reads the file from disk
// into a drawing; the rate is reported in bytes per second.
#include "drawing/dxf_reader.h"
#include "model/number_forms.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

using namespace zen;

// A profile 20 km long: terrain and pipe lines, the grid of the table under it
// with its ordinates, manholes as circles and block references, and polylines
// of the terrain hatch.
std::string profile_drawing(int entities) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> jitter(-0.5, 0.5);
  StringSink sink;
  // The header with the extents, as the drawing writer gives them.
  sink.write("0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$ACADVER\r\n1\r\nAC1009\r\n9\r\n$EXTMIN\r\n");
  write_point_groups(sink, 10, {-10, 90, 0});
  sink.write("9\r\n$EXTMAX\r\n");
  write_point_groups(sink, 10, {entities * 0.6, 170, 0});
  sink.write("0\r\nENDSEC\r\n");
  sink.write("0\r\nSECTION\r\n2\r\nTABLES\r\n0\r\nTABLE\r\n2\r\nLAYER\r\n");
  for (const char* layer : {"teren", "rura", "tabela", "opisy", "obiekty", "kreskowanie"})
    sink.write(std::string("0\r\nLAYER\r\n2\r\n") + layer + "\r\n70\r\n0\r\n62\r\n7\r\n6\r\nCONTINUOUS\r\n");
  sink.write("0\r\nENDTAB\r\n0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nBLOCKS\r\n");
  Block_ manhole("studnia", {0, 0, 0});
  manhole.entities.push_back(std::make_unique<Circle_>(z_axis_unit, Point3D{0, 0, 0}, 0.6, 3));
  manhole.entities.push_back(std::make_unique<Line_>(Point3D{-0.6, 0, 0}, Point3D{0.6, 0, 0}, 3));
  manhole.write_to_DXF(sink, "0");
  sink.write("0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nENTITIES\r\n");
  int written = 0;
  for (int i = 0; written < entities; ++i) {
    // Chainages of a real route, scaled to the drawing: every coordinate has its decimals.
    const double x = i * 2.4987 + 0.0137 * std::sin(i);
    const double ground = 150 + 5 * std::sin(x / 300) + jitter(random);
    const double pipe = ground - 2.5 - x * 0.001;
    Line_(Point3D{x, ground, 0}, Point3D{x + 2.5, ground + jitter(random), 0}, 3).write_to_DXF(sink, "teren");
    Line_(Point3D{x, pipe, 0}, Point3D{x + 2.5, pipe - 0.0025, 0}, 1).write_to_DXF(sink, "rura");
    Line_(Point3D{x, 100, 0}, Point3D{x, 130.35, 0}, 7).write_to_DXF(sink, "tabela");
    Text_(z_axis_unit, Point3D{x + 0.3, 110, 0}, origin3D, "rzędna terenu " + format_fixed(ground, 2, ',') + " m n.p.m.", 2.5, 1, 7,
          0, 90)
        .write_to_DXF(sink, "opisy");
    Text_(z_axis_unit, Point3D{x + 0.3, 120, 0}, origin3D, "rzędna dna kanału " + format_fixed(pipe, 2, ',') + " m n.p.m.", 2.5, 1, 7, 0, 90)
        .write_to_DXF(sink, "opisy");
    written += 5;
    if (i % 20 == 0) {
      Circle_(z_axis_unit, Point3D{x, pipe, 0}, 0.6, 5).write_to_DXF(sink, "obiekty");
      Insert_(z_axis_unit, Point3D{x, pipe, 0}, {1, 1, 1}, 0, 5, {}, "studnia").write_to_DXF(sink, "obiekty");
      Polyline_(z_axis_unit, {{x, ground, 0}, {x + 1, ground - 1, 0}, {x + 2, ground, 0}, {x + 3, ground - 1, 0}}, 8,
                false)
          .write_to_DXF(sink, "kreskowanie");
      written += 3;
    }
  }
  sink.write("0\r\nENDSEC\r\n0\r\nEOF\r\n");
  return sink.bytes();
}

const std::string& drawing_file() {
  static const std::string path = [] {
    const auto p = std::filesystem::temp_directory_path() / "zen_bench_profile.dxf";
    std::ofstream(p, std::ios::binary) << profile_drawing(100000);
    return p.string();
  }();
  return path;
}

// Argument: the parts ENTITIES is read in (1: in one, on one thread; 0: as
// the program reads it, in parts at once on the hardware threads, 2 to 4).
void BM_ReadProfileDrawing(benchmark::State& state) {
  const std::string& path = drawing_file();
  const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path));
  std::size_t parts = 0;
  for (auto _ : state) {
    DXF_Reader reader = DXF_Reader::from_file(path);
    if (state.range(0) > 0) reader.set_parallel(static_cast<std::size_t>(state.range(0)), 0);
    reader.read_file();
    const DXF_read_report& report = reader.report();
    if (!report.complete || report.entity_records < 100000) state.SkipWithError("the drawing did not read whole");
    parts = reader.parallel_pieces();
    auto drawing = std::make_unique<DXF_Object>("zen_bench_profile.dxf");
    drawing->layer_lists = reader.release_control_of_layers();
    benchmark::DoNotOptimize(drawing);
    // Freeing the drawing is not part of reading it.
    state.PauseTiming();
    drawing.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * size);
  state.counters["MB"] = static_cast<double>(size) / 1e6;
  state.counters["parts"] = static_cast<double>(parts);
}
BENCHMARK(BM_ReadProfileDrawing)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
