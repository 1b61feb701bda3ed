#pragma once

// The model document's elements by id. Each id is stored once, in its element; the index
// holds the elements in the order added and an open table of their numbers, found by a hash
// of the id whose key is drawn once per process, so that no document can be written to make
// its ids collide. A slot keeps a part of the hash too, so that a lookup reads an element's
// id only where that part matches.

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
  std::size_t size() const { return elements_.size(); }

 private:
  struct Slot {
    std::uint32_t tag;     // the hash's high half
    std::uint32_t number;  // 1 + the element's place in elements_; 0 for a free slot
  };
  // The slot of that id, or the free slot where it would go.
  std::size_t slotOf(std::string_view id, std::uint64_t hash) const;
  void grow(std::size_t capacity);

  std::vector<ElementData*> elements_;
  std::vector<Slot> slots_;  // a power of two of them, at most half in use
};

}  // namespace modeldoc
