#include "containers/TextSet.h"

namespace containers {

bool TextSet::insert(std::string_view text) {
  auto keyOf = [this](std::uint32_t n) -> std::string_view { return texts_[n - 1]; };
  const std::uint32_t hash = HashSlots::hashOf(text);
  if (slots_.find(text, hash, keyOf)) return false;
  texts_.emplace_back(text);
  slots_.add(hash, static_cast<std::uint32_t>(texts_.size()));
  return true;
}

bool TextSet::contains(std::string_view text) const {
  if (texts_.empty()) return false;
  return slots_.find(text, HashSlots::hashOf(text),
                     [this](std::uint32_t n) -> std::string_view { return texts_[n - 1]; }) != 0;
}

void TextSet::clear() {
  texts_.clear();
  slots_.clear();
}

}  // namespace containers
