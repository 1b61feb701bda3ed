#pragma once

// What the containers take from the heap, for the tests of when they grow: the size of every
// block that a piece of work asks of the plain operator new, in order. This test program
// replaces the global operator new for it.
//
//   EXPECT_EQ(testsupport::heapTakenBy([&] { slots.reserve(100); }), std::vector<std::size_t>{256 * 8});

#include <cstddef>
#include <vector>

namespace testsupport {

namespace heaprecord {
void start();
std::vector<std::size_t> stop();
}  // namespace heaprecord

template <class Work>
std::vector<std::size_t> heapTakenBy(Work&& work) {
  heaprecord::start();
  work();
  return heaprecord::stop();
}

// Those of at least that many bytes.
std::vector<std::size_t> atLeast(std::size_t bytes, const std::vector<std::size_t>& sizes);

}  // namespace testsupport
