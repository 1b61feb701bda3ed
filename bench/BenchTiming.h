#pragma once

// The timing the benchmark programs share: wall time of a step, and the median of runs.

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace benchtiming {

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
