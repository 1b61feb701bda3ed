#pragma once

// The sizes of a Google Benchmark, smallest first, as benchtiming::sizes chooses them:
//   BENCHMARK(BM_Load)->Apply(benchargs::sizes<1000, 10000, 100000>);
// A smoke run registers the smallest alone (its tests also pass --benchmark_min_time=0, so each
// runs once).

#include <benchmark/benchmark.h>

#include <cstdint>

#include "BenchTiming.h"

namespace benchargs {

template <std::int64_t Smallest, std::int64_t... Larger>
void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(Smallest);
  if (!benchtiming::smoke()) (b->Arg(Larger), ...);
}

}  // namespace benchargs
