// Profiles from DXF routes and the crossing search over them:
// - 20,000 LINEs of one layer, each starting where the one before ends, read
//   and made into one profile (with the shared-name, split and join steps);
// - one LWPOLYLINE of 10,000 vertices made into one profile;
// - the crossing search between 100 profiles of 100 segments: 50 sewers
//   running east and 50 water mains running north, every pair crossing.
#include "exchange/auto_crossings.h"
#include "exchange/dxf_route_import.h"
#include "model/project.h"
#include "platform/fakes.h"
#include "program/program.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

using namespace zen;

std::string naglowek() {
  return "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\ntrasa\n70\n0\n0\nENDTAB\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n";
}

std::string liczba(double v) { return std::to_string(v); }

std::string linie(int ile) {
  std::string s = naglowek();
  double x = 0, y = 0;
  for (int i = 0; i < ile; ++i) {
    const double nx = x + 5 + std::sin(i) * 0.5, ny = y + std::cos(i * 0.1) * 3;
    s += "0\nLINE\n8\ntrasa\n10\n" + liczba(x) + "\n20\n" + liczba(y) + "\n30\n0.0\n11\n" + liczba(nx) + "\n21\n" +
         liczba(ny) + "\n31\n0.0\n";
    x = nx;
    y = ny;
  }
  return s + "0\nENDSEC\n0\nEOF\n";
}

std::string lwpolilinia(int ile) {
  std::string s = naglowek() + "0\nLWPOLYLINE\n8\ntrasa\n90\n" + std::to_string(ile) + "\n70\n0\n";
  for (int i = 0; i < ile; ++i)
    s += "10\n" + liczba(i * 4.0) + "\n20\n" + liczba(std::sin(i * 0.05) * 40) + "\n";
  return s + "0\nENDSEC\n0\nEOF\n";
}

void importuj(benchmark::State& state, const std::string& tekst, std::size_t wezly) {
  platform::FakeServices fakes;
  Program p(fakes.services());
  ProgramScope scope(p);
  OpcjeImportuDxf opcje;
  opcje.warstwa = "trasa";
  opcje.typ_sieci = u'k';
  for (auto _ : state) {
    state.PauseTiming();
    kasowanie_profili(p, false);
    state.ResumeTiming();
    const DaneDxf dane = czytaj_dxf(tekst);
    importuj_trasy(p, UslugiPlanu{}, TrybImportuDxf::wezly, dane, opcje);
    if (p.odcinki.size() != 1 || p.odcinki[0].wezly.size() != wezly) state.SkipWithError("not one profile");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(tekst.size()));
}

void BM_ImportDxf20000Lines(benchmark::State& state) { importuj(state, linie(20000), 20001); }
BENCHMARK(BM_ImportDxf20000Lines)->Unit(benchmark::kMillisecond);

void BM_ImportDxfLwpolyline10000Vertices(benchmark::State& state) { importuj(state, lwpolilinia(10000), 10000); }
BENCHMARK(BM_ImportDxfLwpolyline10000Vertices)->Unit(benchmark::kMillisecond);

void BM_CrossingSearch100x100(benchmark::State& state) {
  platform::FakeServices fakes;
  Program p(fakes.services());
  ProgramScope scope(p);
  p.odcinki.assign(100, odcinek{});
  for (std::size_t t = 0; t < 100; ++t) {
    odcinek& o = p.odcinki[t];
    o.idp = static_cast<std::uint16_t>(t + 1);
    o.istniejacy = 1;
    o.networktype = t < 50 ? u'k' : u'w';
    o.wezly.resize(101);
    for (std::size_t i = 0; i <= 100; ++i) {
      wezel& w = o.wezly[i];
      w.id = static_cast<std::uint16_t>(i + 1);
      const double wzdluz = static_cast<double>(i) * 10 + 1, w_poprzek = static_cast<double>(t % 50) * 20 + 5;
      w.wsplx = t < 50 ? wzdluz : w_poprzek;
      w.wsply = t < 50 ? w_poprzek : wzdluz;
      w.odl = static_cast<double>(i) * 10;
    }
  }
  std::size_t dodane = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (odcinek& o : p.odcinki) o.kolizje.clear();
    state.ResumeTiming();
    dodane = static_cast<std::size_t>(auto_dodaj_kolizje(p, UslugiPlanu{}, false).dodane);
  }
  state.counters["crossings"] = static_cast<double>(dodane);
}
BENCHMARK(BM_CrossingSearch100x100)->Unit(benchmark::kMillisecond);

}  // namespace
