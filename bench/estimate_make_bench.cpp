// The position library and the estimate creation: loading a library of 5,000
// positions (aim: under 0.5 s), and making an estimate from 2,000 bill rows
// through 200 scheme entries with that library, files read included (aim:
// under 2 s).
#include "model/encoding.h"
#include "model/ini_text.h"
#include "platform/atomic_file.h"
#include "quantities/biblioteka_pozycji.h"
#include "quantities/kosztorysuj.h"
#include "quantities/przeliczenie.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

const std::string P = "\xC2\xA4";

// The file written into the temporary folder; empty when it could not be.
std::string temp_file(const std::string& name, const std::string& bytes) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  return zen::platform::write_file_atomic(path, bytes) ? path : std::string();
}

const std::string& library_file() {
  static const std::string path = [] {
    std::string t;
    for (int i = 0; i < 5000; ++i) {
      t += "[Pozycja " + std::to_string(i) + "]\r\nopis=Rura PVC fi " + std::to_string(i) +
           " @_dlugosc\r\nkat_nr=2-01\r\nkat_jedn=22\r\nkat_nazwa=KNR\r\nkat_tab=" + std::to_string(i % 900) +
           "\r\nkat_kol=2\r\nkolor=clWhite\r\npomR=100\r\n";
      for (int m = 1; m <= 5; ++m)
        t += std::to_string(m) + "=" + (m < 3 ? "r" : m < 5 ? "m" : "s") + P + "0,125" + P + std::to_string(m * 10) +
             (m == 3 || m == 4 ? "022" : "") + "\r\n";
    }
    // A position library is a windows-1250 file, as the program writes it.
    return temp_file("zen_bench_knrw.ini", zen::utf8_to_cp1250(t));
  }();
  return path;
}

void BM_LoadPositionLibrary(benchmark::State& state) {
  const std::string& path = library_file();
  if (path.empty()) {
    state.SkipWithError("the library file was not written");
    return;
  }
  zen::stan_kosztow stan;
  for (auto _ : state) {
    if (!zen::LoadKnrFile(stan, path)) {
      state.SkipWithError("the library was not read");
      break;
    }
    benchmark::DoNotOptimize(stan.pozycje_biblioteki.data());
  }
}
BENCHMARK(BM_LoadPositionLibrary)->Unit(benchmark::kMillisecond);

void BM_MakeEstimate(benchmark::State& state) {
  const std::string& lib_path = library_file();
  std::string s;
  for (int e = 0; e < 20; ++e) {
    s += "[Element " + std::to_string(e) + "]\r\nel=1\r\nq=1\r\n[rury]\r\n";
    for (int p = 0; p < 9; ++p) s += "[Pozycja " + std::to_string(e * 9 + p) + "]\r\nq=2*3+1\r\ncond=1\r\n";
  }
  const std::string scheme_path = temp_file("zen_bench_scheme.ini", s);
  if (lib_path.empty() || scheme_path.empty()) {
    state.SkipWithError("the library or scheme file was not written");
    return;
  }
  std::vector<zen::mat_stat> bom(2000);
  for (std::size_t i = 0; i < bom.size(); ++i) {
    bom[i].adds.typ = "r";
    bom[i].main.nazwa = "Pozycja " + std::to_string(i * 2);
    bom[i].main.ilosc = 10;
    bom[i].main.jedn = 22;
  }
  zen::kosztorysy k;
  for (int i = 0; i < 60; ++i) {
    zen::koszt_material m;
    m.rodzaj = i % 3 == 0 ? u'r' : i % 3 == 1 ? u'm' : u's';
    m.main.kod = i;
    m.cena = 1000;
    k.katalog_rms.push_back(m);
  }
  for (auto _ : state) {
    const zen::IniDocument scheme = zen::load_ini(scheme_path);
    const zen::IniDocument lib = zen::load_ini(lib_path);
    std::vector<zen::error_spec> warnings;
    zen::KontekstBiblioteki kb;
    kb.biblioteka = &lib;
    kb.koszty = &k;
    kb.ostrzezenia = &warnings;
    zen::kosztorys e;
    const auto w = zen::buduj_kosztorys(e, scheme, bom, {}, kb, {}, zen::RoundingMode::nearest_even);
    zen::kosztorysy all = k;
    all.lista_kosztorysow = {std::move(e)};
    zen::stan_kosztow stan;
    const bool przeliczony = zen::przelicz(all, stan, zen::RoundingMode::nearest_even).ok;
    if (!w.ok || !przeliczony) {
      state.SkipWithError("the estimate was not made");
      break;
    }
  }
}
BENCHMARK(BM_MakeEstimate)->Unit(benchmark::kMillisecond);

}  // namespace
