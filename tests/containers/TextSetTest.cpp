/*
 * Checks a set of texts through its answers alone: insert() tells whether the text was new,
 * contains() whether it is held. The tests cover exact matching, ownership of the text, growth and
 * clearing, and two texts with equal hashes.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

#include "containers/HashSlots.h"
#include "containers/TextSet.h"

namespace {

using containers::TextSet;

TEST(TextSetTest, HoldsEachTextOnceAndFindsOnlyTheTextsItHolds) {
  TextSet set;
  EXPECT_FALSE(set.contains(""));
  EXPECT_TRUE(set.empty());
  using namespace std::string_literals;
  // The s suffix keeps the bytes after an embedded zero; as a plain literal "Ord\0er" would end at
  // "Ord", which is another text of this list.
  for (std::string text : {"Order"s, ""s, "Order "s, "order"s, "Ord\0er"s, "Ord"s})
    EXPECT_TRUE(set.insert(text)) << text;
  EXPECT_FALSE(set.insert("Order"));
  EXPECT_FALSE(set.insert(""));
  EXPECT_FALSE(set.insert("Ord\0er"s));
  EXPECT_EQ(set.size(), 6u);
  // Near misses: a prefix, an extension, and texts that differ only by a zero byte at the end.
  for (std::string text : {"Orde"s, "Orders"s, " Order"s, "Ord\0"s, "\0"s, "Ord\0er\0"s})
    EXPECT_FALSE(set.contains(text)) << text;
  EXPECT_TRUE(set.contains("Ord\0er"s));
  EXPECT_TRUE(set.contains(""));
}

TEST(TextSetTest, KeepsItsOwnCopiesOfTheTexts) {
  TextSet set;
  {
    std::string text = "Shop::Cart";
    set.insert(text);
    // Overwrites the caller's characters after the insert, so a set that only pointed at them
    // would now hold "Bank::Cart".
    text.replace(0, 4, "Bank");
  }
  EXPECT_TRUE(set.contains("Shop::Cart"));
  EXPECT_FALSE(set.contains("Bank::Cart"));
}

TEST(TextSetTest, FindsEveryTextAfterGrowingAndNoneOnceCleared) {
  TextSet set;
  for (int i = 0; i < 5000; ++i) ASSERT_TRUE(set.insert("element " + std::to_string(i)));
  for (int i = 0; i < 5000; ++i) ASSERT_TRUE(set.contains("element " + std::to_string(i)));
  for (int i = 5000; i < 5100; ++i) ASSERT_FALSE(set.contains("element " + std::to_string(i)));
  EXPECT_EQ(set.size(), 5000u);
  set.clear();
  EXPECT_TRUE(set.empty());
  EXPECT_FALSE(set.contains("element 1"));
  EXPECT_TRUE(set.insert("element 1"));
  EXPECT_TRUE(set.contains("element 1"));
}

// Two texts whose hashes are the same in all the bits the table keeps: found by searching
// (about 80 000 texts, by the birthday bound), they are still two texts.
TEST(TextSetTest, TextsThatShareTheirWholeHashAreBothHeld) {
  std::unordered_map<std::uint32_t, std::string> seen;
  std::string first, second;
  for (int i = 0; second.empty(); ++i) {
    std::string text = "text " + std::to_string(i);
    // emplace leaves an entry that is already there as it was, so on a repeated hash at->second is
    // the earlier text. The two differ because each i gives its own text.
    auto [at, fresh] = seen.emplace(containers::HashSlots::hashOf(text), text);
    if (!fresh) {
      first = at->second;
      second = text;
    }
  }
  TextSet set;
  EXPECT_TRUE(set.insert(first));
  // Only first is held, yet second has the same hash: the answer false has to come from comparing
  // the texts.
  EXPECT_FALSE(set.contains(second));
  EXPECT_TRUE(set.insert(second));
  EXPECT_EQ(set.size(), 2u);
  EXPECT_TRUE(set.contains(first));
  EXPECT_TRUE(set.contains(second));
}

}  // namespace
