#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "HeapRecord.h"
#include "containers/HashSlots.h"

namespace {

using containers::HashSlots;
using testsupport::heapTakenBy;

constexpr std::size_t kSlot = 8;  // a slot keeps a hash and a number

// Keys for numbers 1, 2, ...: number n's key is texts[n - 1], its hash hashes[n - 1]. A key
// read for a lookup of another hash is counted in foreignReads.
struct Keys {
  std::vector<std::string> texts;
  std::vector<std::uint32_t> hashes;
  mutable std::uint32_t lookingFor = 0;
  mutable std::size_t foreignReads = 0;

  explicit Keys(std::size_t count, const std::function<std::uint32_t(std::size_t)>& hashOf = {}) {
    for (std::size_t i = 0; i < count; ++i) {
      texts.push_back("key " + std::to_string(i));
      hashes.push_back(hashOf ? hashOf(i) : HashSlots::hashOf(texts.back()));
    }
  }
  auto keyOf() const {
    return [this](std::uint32_t n) -> std::string_view {
      if (hashes[n - 1] != lookingFor) ++foreignReads;
      return texts[n - 1];
    };
  }
  std::uint32_t find(const HashSlots& slots, std::size_t i) const {
    lookingFor = hashes[i];
    return slots.find(texts[i], hashes[i], keyOf());
  }
  std::uint32_t insert(HashSlots& slots, std::size_t i, std::uint32_t number = 0) const {
    lookingFor = hashes[i];
    return slots.insert(texts[i], hashes[i], number ? number : static_cast<std::uint32_t>(i + 1), keyOf());
  }
};

// A table of that many slots, as the heap is asked for it.
std::vector<std::size_t> table(std::size_t slots) { return {slots * kSlot}; }

// A table grows, to twice its slots, when a number would make more than half of them used;
// adding a number known to be new grows it as inserting one does.
TEST(HashSlotsTest, GrowsWhenMoreThanHalfItsSlotsWouldBeUsed) {
  for (bool byAdd : {false, true}) {
    SCOPED_TRACE(byAdd ? "add" : "insert");
    const Keys keys(600);
    HashSlots slots;
    std::vector<std::pair<std::size_t, std::vector<std::size_t>>> growth;  // count, what it took
    for (std::size_t i = 0; i < keys.texts.size(); ++i) {
      std::uint32_t answer = 0;
      const std::vector<std::size_t> taken = heapTakenBy([&] {
        if (byAdd)
          slots.add(keys.hashes[i], static_cast<std::uint32_t>(i + 1));
        else
          answer = keys.insert(slots, i);
      });
      ASSERT_EQ(answer, 0u);
      if (!taken.empty()) growth.emplace_back(i + 1, taken);
    }
    const std::vector<std::pair<std::size_t, std::vector<std::size_t>>> expected = {
        {1, table(16)},   {9, table(32)},    {17, table(64)},    {33, table(128)},
        {65, table(256)}, {129, table(512)}, {257, table(1024)}, {513, table(2048)}};
    EXPECT_EQ(growth, expected);
    // Every number is found by its key after all that growth, and keys never entered are not.
    for (std::size_t i = 0; i < keys.texts.size(); ++i) ASSERT_EQ(keys.find(slots, i), i + 1);
    for (int i = 0; i < 50; ++i) {
      const std::string absent = "absent " + std::to_string(i);
      keys.lookingFor = HashSlots::hashOf(absent);
      EXPECT_EQ(slots.find(absent, keys.lookingFor, keys.keyOf()), 0u);
    }
  }
}

TEST(HashSlotsTest, ReserveMakesRoomOnceForThatManyNumbers) {
  const Keys keys(200);
  HashSlots slots;
  EXPECT_EQ(heapTakenBy([&] { slots.reserve(100); }), table(256));  // 200 slots wanted: a power of two
  EXPECT_TRUE(heapTakenBy([&] {
                slots.reserve(50);  // room enough already
                for (std::size_t i = 0; i < 128; ++i) keys.insert(slots, i);
              }).empty());
  EXPECT_EQ(heapTakenBy([&] { keys.insert(slots, 128); }), table(512));
  for (std::size_t i = 0; i <= 128; ++i) ASSERT_EQ(keys.find(slots, i), i + 1);
  HashSlots fresh;
  EXPECT_EQ(heapTakenBy([&] { fresh.reserve(0); }), table(16));
}

// Keys whose hashes share the slots their searches start at, by construction. Each is found
// by its own key, a key that is not there is not, and a lookup reads only the keys whose hash
// is the one looked up.
TEST(HashSlotsTest, KeysWhoseHashesShareSlotsAreEachFound) {
  struct Case {
    const char* name;
    std::function<std::uint32_t(std::size_t)> hash;
  };
  const Case cases[] = {
      {"one hash for every key", [](std::size_t) { return 7u; }},
      {"starting at the last slot, so searches wrap round", [](std::size_t) { return 0xffffffffu; }},
      {"two hashes that start at one slot at every size",
       [](std::size_t i) { return i % 2 ? 5u : 5u | 0x80000000u; }},
      {"hashes that differ only in their high bits",
       [](std::size_t i) { return static_cast<std::uint32_t>(i << 20); }},
      {"hashes that share a slot until the table grows",
       [](std::size_t i) { return static_cast<std::uint32_t>(i * 16 + 3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Keys keys(200, c.hash);
    HashSlots slots;
    for (std::size_t i = 0; i < keys.texts.size(); ++i) ASSERT_EQ(keys.insert(slots, i), 0u);
    // Entering a key again enters nothing: the number it has is answered.
    EXPECT_EQ(keys.insert(slots, 10, 999), 11u);
    for (std::size_t i = 0; i < keys.texts.size(); ++i) ASSERT_EQ(keys.find(slots, i), i + 1);
    keys.lookingFor = keys.hashes[0];
    EXPECT_EQ(slots.find("never entered", keys.hashes[0], keys.keyOf()), 0u);
    EXPECT_EQ(keys.foreignReads, 0u);
  }
}

TEST(HashSlotsTest, ResetKeepsTheRoomAndClearStartsAgainFromNone) {
  const Keys keys(100);
  HashSlots slots;
  for (std::size_t i = 0; i < keys.texts.size(); ++i) keys.insert(slots, i);
  slots.reset();
  for (std::size_t i = 0; i < keys.texts.size(); ++i) ASSERT_EQ(keys.find(slots, i), 0u);
  EXPECT_TRUE(heapTakenBy([&] {
                for (std::size_t i = 0; i < keys.texts.size(); ++i) keys.insert(slots, i);
              }).empty());
  for (std::size_t i = 0; i < keys.texts.size(); ++i) ASSERT_EQ(keys.find(slots, i), i + 1);

  slots.clear();
  for (std::size_t i = 0; i < keys.texts.size(); ++i) ASSERT_EQ(keys.find(slots, i), 0u);
  EXPECT_EQ(heapTakenBy([&] { keys.insert(slots, 0); }), table(16));
  EXPECT_EQ(keys.find(slots, 0), 1u);
}

}  // namespace
