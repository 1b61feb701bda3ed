#pragma once

// An open table of the numbers (1, 2, ...) of things a caller holds, found by a hash of their
// text keys: containers::seededHash, so that no input can be written to make its keys collide.
// Each slot keeps the key's hash beside the number, so that the table grows without hashing
// again and a lookup reads a key only where the hashes match. At most half the slots are used.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace containers {

class HashSlots {
 public:
  static std::uint32_t hashOf(std::string_view key);

  // Room for that many numbers without growing.
  void reserve(std::size_t count);
  // Starts reading from memory the slot where a search for that hash begins.
  void prefetch(std::uint32_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
  }

  // The number whose key is key, 0 for none; keyOf(number) gives a number's key.
  template <class KeyOf>
  std::uint32_t find(std::string_view key, std::uint32_t hash, const KeyOf& keyOf) const {
    return slots_.empty() ? 0 : slots_[slotOf(key, hash, keyOf)].number;
  }
  // The number whose key is key; when there is none, number is entered for it and 0 answered.
  template <class KeyOf>
  std::uint32_t insert(std::string_view key, std::uint32_t hash, std::uint32_t number, const KeyOf& keyOf) {
    growFor(used_ + 1);
    Slot& slot = slots_[slotOf(key, hash, keyOf)];
    if (slot.number) return slot.number;
    slot = {hash, number};
    ++used_;
    return 0;
  }
  // Adds a number whose key is known not to be entered yet.
  void add(std::uint32_t hash, std::uint32_t number);
  // Forgets every number, keeping the room.
  void reset();
  void clear();

 private:
  struct Slot {
    std::uint32_t hash;
    std::uint32_t number;  // 0 for a free slot
  };
  template <class KeyOf>
  std::size_t slotOf(std::string_view key, std::uint32_t hash, const KeyOf& keyOf) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.number == 0 || (s.hash == hash && keyOf(s.number) == key)) return i;
    }
  }
  void growFor(std::size_t count);
  void grow(std::size_t capacity);

  std::vector<Slot> slots_;  // a power of two of them
  std::size_t used_ = 0;
};

}  // namespace containers
