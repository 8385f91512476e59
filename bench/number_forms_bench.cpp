// Speed of the number forms and of the ini reader, which every file reader and
// writer of the program goes through.
#include "model/encoding.h"
#include "model/ini_text.h"
#include "model/number_forms.h"
#include "model/utils.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Times how fast reals are turned into text and back, and how fast a whole ini text is decoded.
// The number benchmarks share the same 1024 values between -1000 and 1000, repeatable because the
// seed is fixed. Each benchmark prepares its input before the timed loop and hands its results to
// DoNotOptimize, so that the compiler cannot drop the calls.
std::vector<double> sample_values() {
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> value(-1000, 1000);
  std::vector<double> values(1024);
  for (double& v : values) v = value(random);
  return values;
}

void BM_FormatReal(benchmark::State& state) {
  const auto values = sample_values();
  std::size_t i = 0;
  // The mask wraps the index: after 1023 comes 1024 & 1023 = 0. This needs the count of values to
  // stay 1024, a power of two.
  for (auto _ : state) benchmark::DoNotOptimize(zen::format_real(values[i++ & 1023], ','));
}
BENCHMARK(BM_FormatReal);

void BM_FormatG10(benchmark::State& state) {
  const auto values = sample_values();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(zen::format_g10(values[i++ & 1023], ','));
}
BENCHMARK(BM_FormatG10);

void BM_FormatFixed2(benchmark::State& state) {
  const auto values = sample_values();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(zen::format_fixed(values[i++ & 1023], 2, ','));
}
BENCHMARK(BM_FormatFixed2);

// The rounded value texts of the profile's table: two decimals, half up.
void BM_FormatRounded2(benchmark::State& state) {
  const auto values = sample_values();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(zen::formatuj_zaokr(2, values[i++ & 1023], ','));
}
BENCHMARK(BM_FormatRounded2);

void BM_ParseReal(benchmark::State& state) {
  std::vector<std::string> texts;
  // Written with the same comma the parser is given, and before the loop, so that only parsing is
  // timed.
  for (double v : sample_values()) texts.push_back(zen::format_real(v, ','));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(zen::parse_real(texts[i++ & 1023], ','));
}
BENCHMARK(BM_ParseReal);

// A project-sized file: 50 profiles of 40 keys each, windows-1250.
void BM_ReadIni(benchmark::State& state) {
  std::string text;
  for (int p = 0; p < 50; ++p) {
    text += "[p" + std::to_string(p) + "]\r\n";
    for (int k = 0; k < 40; ++k)
      text += "klucz" + std::to_string(k) + " = wartość¤" + zen::format_g10(p * 1.5 + k, ',') + "\r\n";
  }
  // Encoded once, outside the timing; the throughput counts these bytes, where ś and ć take one
  // byte each, not two as in UTF-8.
  const std::string bytes = zen::utf8_to_cp1250(text);
  for (auto _ : state) benchmark::DoNotOptimize(zen::decode_ini(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadIni);

}  // namespace
