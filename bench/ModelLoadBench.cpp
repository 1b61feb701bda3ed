// Time to open a model document, by its number of elements; it should grow linearly.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "modeldoc/ModelDocument.h"
#include "modeldoc/SyntheticModel.h"

namespace {

void BM_LoadModelDocument(benchmark::State& state) {
  const modeldoc::SyntheticModel model =
      modeldoc::generateSyntheticModel(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto doc = modeldoc::ModelDocument::parse(model.xml, "synthetic.xml", "");
    benchmark::DoNotOptimize(doc.get());
  }
  state.SetComplexityN(static_cast<int64_t>(model.elements));
  state.counters["elements"] = static_cast<double>(model.elements);
  state.counters["bytes"] = static_cast<double>(model.xml.size());
  state.counters["elements/s"] =
      benchmark::Counter(static_cast<double>(model.elements), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LoadModelDocument)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
