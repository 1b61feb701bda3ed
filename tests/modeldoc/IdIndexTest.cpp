#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>

#include "containers/HashSlots.h"
#include "modeldoc/IdIndex.h"
#include "modeldoc/ModelDocument.h"

namespace {

using modeldoc::ElementData;
using modeldoc::IdIndex;

// Elements of the ids given, where the index can keep pointing at them.
struct Elements {
  std::deque<ElementData> all;
  ElementData* make(const std::string& id) {
    ElementData& e = all.emplace_back();
    std::memcpy(e.idText, id.data(), ElementData::kIdLength);
    return &e;
  }
};

std::string idOf(int i) { return modeldoc::deriveId("element " + std::to_string(i)); }

TEST(IdIndexTest, FindsEachElementByItsIdAndNothingForAnIdNotEntered) {
  Elements elements;
  IdIndex index;
  ElementData* cart = elements.make("{00000000-0000-0000-0000-0000000000AA}");
  EXPECT_EQ(index.find(cart->id()), nullptr);  // an empty index
  EXPECT_EQ(index.insert(cart), nullptr);
  EXPECT_EQ(index.find("{00000000-0000-0000-0000-0000000000AA}"), cart);
  for (const char* absent :
       {"{00000000-0000-0000-0000-0000000000AB}", "{00000000-0000-0000-0000-0000000000aa}",
        "{00000000-0000-0000-0000-0000000000AA", "", "{"})
    EXPECT_EQ(index.find(absent), nullptr) << absent;
}

// A second element of an id is not entered: the first is answered, and stays the one found.
TEST(IdIndexTest, AnIdEnteredTwiceAnswersTheFirstElement) {
  Elements elements;
  IdIndex index;
  ElementData* first = elements.make(idOf(1));
  ElementData* again = elements.make(idOf(1));
  EXPECT_EQ(index.insert(first), nullptr);
  EXPECT_EQ(index.insert(again), first);
  EXPECT_EQ(index.insert(again, index.prepare(again->id())), first);
  EXPECT_EQ(index.size(), 1u);
  EXPECT_EQ(index.find(idOf(1)), first);
}

// Entered in one step or two, with room made first or grown as they come, every element is
// found after all the growth.
TEST(IdIndexTest, FindsEveryElementAfterGrowing) {
  for (bool reserved : {false, true}) {
    SCOPED_TRACE(reserved ? "reserved" : "grown");
    Elements elements;
    IdIndex index;
    if (reserved) index.reserve(20000);
    for (int i = 0; i < 20000; ++i) {
      ElementData* e = elements.make(idOf(i));
      ASSERT_EQ(i % 2 ? index.insert(e) : index.insert(e, index.prepare(e->id())), nullptr);
    }
    EXPECT_EQ(index.size(), 20000u);
    for (int i = 0; i < 20000; ++i)
      ASSERT_EQ(index.find(idOf(i)), &elements.all[static_cast<std::size_t>(i)]);
    for (int i = 20000; i < 20100; ++i) ASSERT_EQ(index.find(idOf(i)), nullptr);
  }
}

// Two ids whose hashes are the same in every bit the table keeps, found by searching (about
// 80 000 ids, by the birthday bound): each still finds its own element.
TEST(IdIndexTest, IdsThatShareTheirWholeHashFindTheirOwnElements) {
  std::unordered_map<std::uint32_t, std::string> seen;
  std::string first, second;
  for (int i = 0; second.empty(); ++i) {
    std::string id = idOf(i);
    auto [at, fresh] = seen.emplace(containers::HashSlots::hashOf(id), id);
    if (!fresh) {
      first = at->second;
      second = id;
    }
  }
  Elements elements;
  IdIndex index;
  ElementData* a = elements.make(first);
  ElementData* b = elements.make(second);
  EXPECT_EQ(index.insert(a), nullptr);
  EXPECT_EQ(index.find(second), nullptr);
  EXPECT_EQ(index.insert(b), nullptr);
  EXPECT_EQ(index.find(first), a);
  EXPECT_EQ(index.find(second), b);
}

}  // namespace
