#include "modeldoc/IdIndex.h"

#include <algorithm>
#include <cstring>
#include <random>

#include "modeldoc/ModelElements.h"

namespace modeldoc {
namespace {

// A polynomial over 7-byte pieces of the text, modulo the prime 2^61 - 1, at a point drawn
// once per process: two different ids share a hash with a chance of a few in 2^61, whatever
// the document.
constexpr std::uint64_t kPrime = (std::uint64_t{1} << 61) - 1;
__extension__ typedef unsigned __int128 Wide;

std::uint64_t mulMod(std::uint64_t a, std::uint64_t b) {
  const Wide product = static_cast<Wide>(a) * b;
  std::uint64_t r = static_cast<std::uint64_t>(product & kPrime) + static_cast<std::uint64_t>(product >> 61);
  r = (r & kPrime) + (r >> 61);
  return r >= kPrime ? r - kPrime : r;
}

std::uint64_t point() {
  static const std::uint64_t value = [] {
    std::random_device random;
    const std::uint64_t drawn = (std::uint64_t{random()} << 32) ^ random();
    return drawn % (kPrime - 1024) + 512;
  }();
  return value;
}

std::uint64_t hashOf(std::string_view text) {
  const std::uint64_t x = point();
  std::uint64_t h = text.size() + 1;
  for (std::size_t at = 0; at < text.size(); at += 7) {
    std::uint64_t piece = 0;
    std::memcpy(&piece, text.data() + at, std::min<std::size_t>(7, text.size() - at));
    h = mulMod(h, x) + piece;  // piece < 2^56, so the sum stays below 2^62
  }
  // Spread into the low bits, which pick the slot.
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9ull;
  return h ^ (h >> 32);
}

}  // namespace

void IdIndex::reserve(std::size_t elements) {
  std::size_t capacity = 16;
  while (capacity < 2 * elements) capacity *= 2;
  if (capacity > slots_.size()) grow(capacity);
  elements_.reserve(elements);
}

void IdIndex::grow(std::size_t capacity) {
  slots_.assign(capacity, Slot{0, 0});
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    const std::uint64_t hash = hashOf(elements_[i]->id);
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
  const Slot& s = slots_[slotOf(id, hashOf(id))];
  return s.number ? elements_[s.number - 1] : nullptr;
}

ElementData* IdIndex::insert(ElementData* element) {
  if (2 * (elements_.size() + 1) > slots_.size()) grow(slots_.empty() ? 16 : 2 * slots_.size());
  const std::uint64_t hash = hashOf(element->id);
  Slot& slot = slots_[slotOf(element->id, hash)];
  if (slot.number) return elements_[slot.number - 1];
  elements_.push_back(element);
  slot = {static_cast<std::uint32_t>(hash >> 32), static_cast<std::uint32_t>(elements_.size())};
  return nullptr;
}

}  // namespace modeldoc
