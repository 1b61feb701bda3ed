#pragma once

// A set of texts for lookups by view, as the selection trees make for every element they
// show: each text held once, found by its seeded hash (containers::HashSlots).

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "containers/HashSlots.h"

namespace containers {

class TextSet {
 public:
  // False when the text is there already.
  bool insert(std::string_view text);
  bool contains(std::string_view text) const;
  std::size_t size() const { return texts_.size(); }
  bool empty() const { return texts_.empty(); }
  void clear();

 private:
  std::deque<std::string> texts_;  // never moved, so the table's keys stay where they are
  HashSlots slots_;
};

}  // namespace containers
