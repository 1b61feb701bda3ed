// Time to open a model document, from 1 000 to 1 000 000 elements, and per element.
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
  state.counters["elements"] = static_cast<double>(model.elements);
  state.counters["bytes"] = static_cast<double>(model.xml.size());
  // Time per element, so growth shows as a rising figure instead of being fitted away.
  state.counters["per element"] =
      benchmark::Counter(static_cast<double>(model.elements),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadModelDocument)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
