// Parse once, evaluate many: one 20-term formula over 100,000 sets of values.
#include "model/calc_express.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr const char* formula_20_terms =
    "x1*2.5 + x2/3 - x3^2 + sin(x4) + 4*x5*x6 - sqrt(abs(x7)) + ln(x8) + exp(x9/10)"
    " - x10^(2) + cos(x1*x2) + x3/x4 - abs(x5-x6) + 0.5*x7*x8 + arctg(x9) - x10*x1*x2"
    " + th(x3) + x4^x5 - sgn(x6-1.5) + h(x7-1) + 7";
constexpr int variable_count = 10;
constexpr int set_count = 100'000;

std::vector<std::string> variable_names() {
  std::vector<std::string> names;
  for (int i = 1; i <= variable_count; ++i) names.push_back("x" + std::to_string(i));
  return names;
}

// Values between 1 and 2, so that every term of the formula is defined.
std::vector<double> value_sets() {
  std::mt19937 random(12345);
  std::uniform_real_distribution<double> between(1.0, 2.0);
  std::vector<double> values(static_cast<std::size_t>(variable_count) * set_count);
  for (double& v : values) v = between(random);
  return values;
}

void BM_EvaluateFormulaOver100000Sets(benchmark::State& state) {
  zen::TCalcExpress ce;
  ce.set_Variables(variable_names());
  ce.set_Formula(formula_20_terms);
  if (ce.Err()) {
    state.SkipWithError(ce.parse_error().c_str());
    return;
  }
  const std::vector<double> values = value_sets();
  const std::span<const double> all(values);
  for (auto _ : state) {
    double sum = 0;
    for (std::size_t set = 0; set < set_count; ++set)
      sum += ce.calc(all.subspan(set * variable_count, variable_count));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * set_count);
}
BENCHMARK(BM_EvaluateFormulaOver100000Sets)->Unit(benchmark::kMillisecond);

// For comparison: what parsing the same formula costs each time.
void BM_ParseFormula(benchmark::State& state) {
  zen::TCalcExpress ce;
  ce.set_Variables(variable_names());
  for (auto _ : state) {
    ce.set_Formula(formula_20_terms);
    benchmark::DoNotOptimize(ce.Err());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseFormula);

}  // namespace
