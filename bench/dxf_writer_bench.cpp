// Speed of the drawing writer: a drawing of 100,000 entities (lines, texts
// with Polish letters, block references) built in memory and, in the second
// case, written to a file through the atomic writer.
#include "configuration/option_store.h"
#include "configuration/option_vars.h"
#include "drawing/block_library.h"
#include "drawing/dxf_writer.h"
#include "drawing/text_metrics.h"
#include "model/records.h"
#include "platform/atomic_file.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kEntities = 100000;

class ManyEntities : public zen::PustePisarzEncji {
public:
  ManyEntities() {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> coord(-50000, 50000);
    for (int i = 0; i < 2 * kEntities; ++i) points_.push_back({coord(random), coord(random), 0});
  }

  void write_entities(zen::DXF_Writer& w) override {
    zen::write_text_group(w.plik(), 0, "SECTION");
    zen::write_text_group(w.plik(), 2, "ENTITIES");
    for (int i = 0; i < kEntities; ++i) {
      const zen::Point3D& a = points_[static_cast<std::size_t>(2 * i)];
      const zen::Point3D& b = points_[static_cast<std::size_t>(2 * i + 1)];
      switch (i % 10) {
        case 0:
        case 1: w.napis(a, "Studnia rewizyjna Ø425 żółta", 190, 0.9, 7, 0, "Opisy"); break;
        case 2: w.wstaw("KOLIZJA", a, {20, 20, 0}, 3, "0"); break;
        default: w.linia_rodzaju(a, b, static_cast<std::size_t>(i % 15)); break;
      }
    }
    zen::write_text_group(w.plik(), 0, "ENDSEC");
  }

private:
  std::vector<zen::Point3D> points_;
};

struct Drawing {
  zen::OptionStore opcje;
  zen::ZmienneOpcji zmienne;
  std::vector<zen::odcinek> odcinki = std::vector<zen::odcinek>(1);
  zen::TableTextMetrics miara;
  ManyEntities encje;
  zen::StanRysunku stan;

  zen::DXF_Writer writer() {
    return zen::DXF_Writer(zen::WejscieRysunku{opcje, zmienne, odcinki, miara, encje, zen::obiekty, "out",
                                               zen::WidokRysunku::profil, 15, 4, 0x00FFFFFF, 0, false, {}, '.',
                                               zen::RoundingMode::nearest_even},
                           stan);
  }
};

void BM_DxfWrite100kInMemory(benchmark::State& state) {
  Drawing d;
  std::size_t bytes = 0;
  for (auto _ : state) {
    zen::DXF_Writer w = d.writer();
    w.write_file();
    const std::string text = w.tekst_pliku();
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_DxfWrite100kInMemory)->Unit(benchmark::kMillisecond);

void BM_DxfWrite100kToFile(benchmark::State& state) {
  Drawing d;
  const std::string path = (std::filesystem::temp_directory_path() / "zen_bench_rysunek.dxf").string();
  std::size_t bytes = 0;
  for (auto _ : state) {
    zen::DXF_Writer w = d.writer();
    w.write_file();
    std::string blad;
    if (!w.zapisz(path, blad)) state.SkipWithError(blad.c_str());
    bytes += std::filesystem::file_size(path);
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_DxfWrite100kToFile)->Unit(benchmark::kMillisecond);

}  // namespace
