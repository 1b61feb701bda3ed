#pragma once

// The timing the benchmark programs share: wall time of a step, and the median of runs; and
// the smoke run (DEPLOY_BENCH_SMOKE set), in which every benchmark runs once on its smallest
// size, as the tests run them to see that they still work.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <vector>

namespace benchtiming {

inline bool smoke() {
  const char* value = std::getenv("DEPLOY_BENCH_SMOKE");
  return value && *value;
}

// How often to run a measurement: once in a smoke run.
inline int runs(int wanted) { return smoke() ? 1 : wanted; }

// The sizes to measure, smallest first: the smallest alone in a smoke run.
template <typename Size>
std::vector<Size> sizes(std::initializer_list<Size> all) {
  if (smoke() && all.size() > 0) return {*all.begin()};
  return all;
}

inline double secondsOf(const std::function<void()>& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace benchtiming
