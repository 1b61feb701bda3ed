#pragma once

// The model document's elements by id. Each id is stored once, in its element; the index
// holds the elements in the order added and an open table of their numbers, found by a hash
// of the id whose key is drawn once per process, so that no document can be written to make
// its ids collide. A slot keeps the hash too, so that a lookup reads an element's id only
// where the hashes match.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "modeldoc/ModelElements.h"

namespace modeldoc {

class IdIndex {
 public:
  void reserve(std::size_t elements);
  // The element of that id; none when there is none.
  ElementData* find(std::string_view id) const;
  // Adds the element under its id and answers none; when another element has the id already,
  // adds nothing and answers that one.
  ElementData* insert(ElementData* element) { return insert(element, hashOf(element->id())); }

  // The same in two steps, for a caller with work to do while the table is read from memory:
  // the id's hash, which starts the reading, then the insertion with that hash.
  std::uint32_t prepare(std::string_view id) const;
  ElementData* insert(ElementData* element, std::uint32_t hash);
  std::size_t size() const { return elements_.size(); }

 private:
  struct Slot {
    std::uint32_t hash;
    std::uint32_t number;  // 1 + the element's place in elements_; 0 for a free slot
  };
  // The slot of that id, or the free slot where it would go.
  static std::uint32_t hashOf(std::string_view id);
  std::size_t slotOf(std::string_view id, std::uint32_t hash) const;
  void grow(std::size_t capacity);

  std::vector<ElementData*> elements_;
  std::vector<Slot> slots_;  // a power of two of them, at most half in use
};

}  // namespace modeldoc
