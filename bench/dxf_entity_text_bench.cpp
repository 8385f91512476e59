// Writing entities as drawing text, as a profile drawing does: 200,000 lines
// and 50,000 texts with the coordinates a profile has (whole millimetres,
// halves and chainages with decimals) into the sink the drawing writes into,
// its reals formatted on the pool ("deferred" 1) or at once (0).
#include "drawing/dxf_sink.h"
#include "drawing/entities.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Encje {
  Encje() {
    for (int i = 0; i < 200000; ++i) {
      const double x = i * 12.5 + (i % 3 == 0 ? 0.37 : 0);
      const double y = 1000 + (i % 97) * 0.5 + (i % 5 == 0 ? 0.125 : 0);
      linie.push_back(std::make_unique<zen::Line_>(zen::Point3D{x, y, 0}, zen::Point3D{x + 12.5, y - 0.25, 0},
                                                   i % 4 == 0 ? 256 : 7));
    }
    for (int i = 0; i < 50000; ++i)
      napisy.push_back(std::make_unique<zen::Text_>(zen::Point3D{0, 0, 1}, zen::Point3D{i * 50.0 + 0.5, 800, 0},
                                                    zen::Point3D{0, 0, 0}, "S" + std::to_string(i % 400) + " 112.37",
                                                    2.5, 0.8, 7, 0, 90));
  }
  std::vector<std::unique_ptr<zen::Line_>> linie;
  std::vector<std::unique_ptr<zen::Text_>> napisy;
};

void BM_DxfEntityText(benchmark::State& state) {
  static const Encje encje;
  const std::string warstwa = "Rury";
  std::size_t bajty = 0;
  for (auto _ : state) {
    zen::ChunkSink sink;
    if (state.range(0) != 0) sink.defer_reals();
    for (const auto& l : encje.linie) l->write_to_DXF(sink, warstwa);
    for (const auto& t : encje.napisy) t->write_to_DXF(sink, warstwa);
    sink.finish_deferred();
    for (const std::string_view c : sink.chunks()) bajty += c.size();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bajty));
}
BENCHMARK(BM_DxfEntityText)->ArgName("deferred")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
