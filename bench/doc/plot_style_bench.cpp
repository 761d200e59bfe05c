// Reading a named plot-style table: a hostile or careless file may hold a
// great many names, and folding them to find repeats must stay linear.

#include "doc/plotstyle/plot_style_table.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using tessary::doc::PlotStyleTable;

void BM_ReadNamedTableOfDistinctNames(benchmark::State& state) {
  std::string text = R"({"tessaryPlotStyleTable":1,"kind":"named","styles":[)";
  for (int64_t i = 0; i < state.range(0); ++i) text += "[\"Style " + std::to_string(i) + "\"],";
  text += R"(["Normal"]]})";
  for (auto _ : state) {
    auto table = PlotStyleTable::from_json(text);
    benchmark::DoNotOptimize(table);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadNamedTableOfDistinctNames)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
