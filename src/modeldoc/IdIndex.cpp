#include "modeldoc/IdIndex.h"

#include "modeldoc/ModelElements.h"
#include "platform/SeededHash.h"

namespace modeldoc {
// The id's hash folded to the 32 bits that pick its slot and that its slot keeps.
std::uint32_t IdIndex::hashOf(std::string_view id) {
  const std::uint64_t h = platform::seededHash(id);
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

std::uint32_t IdIndex::prepare(std::string_view id) const {
  const std::uint32_t hash = hashOf(id);
  if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
  return hash;
}

void IdIndex::reserve(std::size_t elements) {
  std::size_t capacity = 16;
  while (capacity < 2 * elements) capacity *= 2;
  if (capacity > slots_.size()) grow(capacity);
  elements_.reserve(elements);
}

// A table of that many slots with the elements of the old one, placed by the hashes it kept.
void IdIndex::grow(std::size_t capacity) {
  std::vector<Slot> old(capacity, Slot{0, 0});
  old.swap(slots_);
  const std::size_t mask = capacity - 1;
  for (const Slot& s : old) {
    if (s.number == 0) continue;
    std::size_t i = s.hash & mask;
    while (slots_[i].number != 0) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

std::size_t IdIndex::slotOf(std::string_view id, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.number == 0 || (s.hash == hash && elements_[s.number - 1]->id() == id)) return i;
  }
}

ElementData* IdIndex::find(std::string_view id) const {
  if (slots_.empty()) return nullptr;
  const Slot& s = slots_[slotOf(id, hashOf(id))];
  return s.number ? elements_[s.number - 1] : nullptr;
}

ElementData* IdIndex::insert(ElementData* element, std::uint32_t hash) {
  if (2 * (elements_.size() + 1) > slots_.size()) grow(slots_.empty() ? 16 : 2 * slots_.size());
  Slot& slot = slots_[slotOf(element->id(), hash)];
  if (slot.number) return elements_[slot.number - 1];
  elements_.push_back(element);
  slot = {hash, static_cast<std::uint32_t>(elements_.size())};
  return nullptr;
}

}  // namespace modeldoc
