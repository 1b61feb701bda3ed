#pragma once

// The model document's elements by id. Each id is stored once, in its element; the index
// holds pointers to the elements only, in an open table found by a hash of the id whose key is
// drawn once per process, so that no document can be written to make its ids collide.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace modeldoc {

struct ElementData;

class IdIndex {
 public:
  void reserve(std::size_t elements);
  // The element of that id; none when there is none.
  ElementData* find(std::string_view id) const;
  // Adds the element under its id and answers none; when another element has the id already,
  // adds nothing and answers that one.
  ElementData* insert(ElementData* element);
  std::size_t size() const { return count_; }

 private:
  std::size_t slotOf(std::string_view id) const;
  void grow(std::size_t capacity);

  std::vector<ElementData*> slots_;  // a power of two of them, at most half in use
  std::size_t count_ = 0;
};

}  // namespace modeldoc
