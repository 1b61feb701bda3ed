#include "containers/HashSlots.h"

#include "containers/SeededHash.h"

namespace containers {

// Folded to the 32 bits that pick a slot and that the slot keeps.
std::uint32_t HashSlots::hashOf(std::string_view key) {
  const std::uint64_t h = seededHash(key);
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

void HashSlots::reserve(std::size_t count) {
  std::size_t capacity = 16;
  while (capacity < 2 * count) capacity *= 2;
  if (capacity > slots_.size()) grow(capacity);
}

void HashSlots::growFor(std::size_t count) {
  if (2 * count > slots_.size()) grow(slots_.empty() ? 16 : 2 * slots_.size());
}

// A table of that many slots with the numbers of the old one, placed by the hashes it kept.
void HashSlots::grow(std::size_t capacity) {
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

void HashSlots::add(std::uint32_t hash, std::uint32_t number) {
  growFor(++used_);
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  while (slots_[i].number != 0) i = (i + 1) & mask;
  slots_[i] = {hash, number};
}

void HashSlots::reset() {
  slots_.assign(slots_.size(), Slot{0, 0});
  used_ = 0;
}

void HashSlots::clear() {
  slots_.clear();
  used_ = 0;
}

}  // namespace containers
