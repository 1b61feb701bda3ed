/*
 * Keeps the elements in a vector and their numbers in the hash table, where number n stands for
 * elements_[n - 1] and 0 means not found.
 */
#include "modeldoc/IdIndex.h"

namespace modeldoc {

void IdIndex::reserve(std::size_t elements) {
  slots_.reserve(elements);
  elements_.reserve(elements);
}

std::uint32_t IdIndex::prepare(std::string_view id) const {
  const std::uint32_t hash = containers::HashSlots::hashOf(id);
  slots_.prefetch(hash);
  return hash;
}

ElementData* IdIndex::find(std::string_view id) const {
  const std::uint32_t n =
      slots_.find(id, containers::HashSlots::hashOf(id), [this](std::uint32_t k) { return idOf(k); });
  return n ? elements_[n - 1] : nullptr;
}

ElementData* IdIndex::insert(ElementData* element, std::uint32_t hash) {
  // The number the element gets if its id is new. It holds only if elements_ grows right after the
  // table accepts it, and not at all when the id is taken.
  const auto next = static_cast<std::uint32_t>(elements_.size() + 1);
  if (const std::uint32_t n =
          slots_.insert(element->id(), hash, next, [this](std::uint32_t k) { return idOf(k); }))
    return elements_[n - 1];
  elements_.push_back(element);
  return nullptr;
}

}  // namespace modeldoc
