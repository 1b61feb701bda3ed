#pragma once

// The model document's elements by id. Each id is stored once, in its element; the index
// holds the elements in the order added and an open table of their numbers, found by a hash
// of the id whose key is drawn once per process (containers::HashSlots), so that no document
// can be written to make its ids collide.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "containers/HashSlots.h"
#include "modeldoc/ModelElements.h"

namespace modeldoc {

class IdIndex {
 public:
  void reserve(std::size_t elements);
  // The element of that id; none when there is none.
  ElementData* find(std::string_view id) const;
  // Adds the element under its id and answers none; when another element has the id already,
  // adds nothing and answers that one.
  ElementData* insert(ElementData* element) { return insert(element, prepare(element->id())); }

  // The same in two steps, for a caller with work to do while the table is read from memory:
  // the id's hash, which starts the reading, then the insertion with that hash.
  std::uint32_t prepare(std::string_view id) const;
  ElementData* insert(ElementData* element, std::uint32_t hash);
  std::size_t size() const { return elements_.size(); }

 private:
  std::string_view idOf(std::uint32_t number) const { return elements_[number - 1]->id(); }

  std::vector<ElementData*> elements_;
  containers::HashSlots slots_;
};

}  // namespace modeldoc
