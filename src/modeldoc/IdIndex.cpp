#include "modeldoc/IdIndex.h"

#include "modeldoc/ModelElements.h"
#include "platform/SeededHash.h"

namespace modeldoc {
void IdIndex::reserve(std::size_t elements) {
  std::size_t capacity = 16;
  while (capacity < 2 * elements) capacity *= 2;
  if (capacity > slots_.size()) grow(capacity);
  elements_.reserve(elements);
}

void IdIndex::grow(std::size_t capacity) {
  slots_.assign(capacity, Slot{0, 0});
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    const std::uint64_t hash = platform::seededHash(elements_[i]->id);
    slots_[slotOf(elements_[i]->id, hash)] = {static_cast<std::uint32_t>(hash >> 32),
                                              static_cast<std::uint32_t>(i + 1)};
  }
}

std::size_t IdIndex::slotOf(std::string_view id, std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  const auto tag = static_cast<std::uint32_t>(hash >> 32);
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.number == 0 || (s.tag == tag && elements_[s.number - 1]->id == id)) return i;
  }
}

ElementData* IdIndex::find(std::string_view id) const {
  if (slots_.empty()) return nullptr;
  const Slot& s = slots_[slotOf(id, platform::seededHash(id))];
  return s.number ? elements_[s.number - 1] : nullptr;
}

ElementData* IdIndex::insert(ElementData* element) {
  if (2 * (elements_.size() + 1) > slots_.size()) grow(slots_.empty() ? 16 : 2 * slots_.size());
  const std::uint64_t hash = platform::seededHash(element->id);
  Slot& slot = slots_[slotOf(element->id, hash)];
  if (slot.number) return elements_[slot.number - 1];
  elements_.push_back(element);
  slot = {static_cast<std::uint32_t>(hash >> 32), static_cast<std::uint32_t>(elements_.size())};
  return nullptr;
}

}  // namespace modeldoc
