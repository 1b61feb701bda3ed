#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "containers/OrderedMap.h"
#include "platform/DeployError.h"

namespace {

using containers::OrderedMap;

template <class Map>
std::vector<std::string> keys(const Map& map) {
  std::vector<std::string> out;
  for (const auto& entry : map) out.push_back(entry.key);
  return out;
}

// Every key in one bucket of the index, so that its order cannot come from the hashes.
struct OneBucket {
  std::size_t operator()(const std::string&) const { return 42; }
};

template <class Map>
void expectInsertionOrderThroughAdditionsAndRemovals() {
  Map map;
  for (const char* key : {"web", "ejb", "app", "client", "zeta", "alpha"})
    EXPECT_TRUE(map.tryAdd(key, key[0]));
  EXPECT_EQ(keys(map), (std::vector<std::string>{"web", "ejb", "app", "client", "zeta", "alpha"}));

  EXPECT_TRUE(map.remove("app"));    // from the middle
  EXPECT_TRUE(map.remove("web"));    // the first
  EXPECT_TRUE(map.remove("alpha"));  // the last
  EXPECT_FALSE(map.remove("app"));
  EXPECT_EQ(keys(map), (std::vector<std::string>{"ejb", "client", "zeta"}));
  // Positions follow the order; what moved is still found by its key.
  EXPECT_EQ(map.entryAt(0).key, "ejb");
  EXPECT_EQ(map.entryAt(2).key, "zeta");
  EXPECT_EQ(map.at("zeta"), 'z');
  EXPECT_FALSE(map.contains("web"));
  EXPECT_EQ(map.find("alpha"), nullptr);

  map.add("web", 'W');  // back, at the end
  EXPECT_EQ(keys(map), (std::vector<std::string>{"ejb", "client", "zeta", "web"}));
  EXPECT_EQ(map.at("web"), 'W');
  EXPECT_EQ(map.size(), 4u);
}

TEST(OrderedMapTest, KeepsInsertionOrderThroughAdditionsAndRemovals) {
  {
    SCOPED_TRACE("std::hash");
    expectInsertionOrderThroughAdditionsAndRemovals<OrderedMap<std::string, char>>();
  }
  {
    SCOPED_TRACE("one bucket for every key");
    expectInsertionOrderThroughAdditionsAndRemovals<OrderedMap<std::string, char, OneBucket>>();
  }
}

TEST(OrderedMapTest, RefusesAKeyThatIsThereAndChangesNothing) {
  OrderedMap<std::string, int> map;
  map.add("Cart", 1);
  EXPECT_FALSE(map.tryAdd("Cart", 2));
  try {
    map.add("Cart", 3);
    FAIL() << "a second Cart was added";
  } catch (const platform::DeployError& e) {
    EXPECT_EQ(e.source(), "OrderedMap.add");
    EXPECT_EQ(e.description(), "key is already associated with an element of this collection");
  }
  EXPECT_EQ(map.size(), 1u);
  EXPECT_EQ(map.at("Cart"), 1);
}

TEST(OrderedMapTest, AMissingKeyIsNoneOrTheSystemsError) {
  OrderedMap<std::string, int> map;
  map.add("Cart", 1);
  const auto& constant = map;
  EXPECT_EQ(map.find("cart"), nullptr);
  EXPECT_EQ(constant.find(""), nullptr);
  for (bool viaConst : {false, true}) {
    try {
      viaConst ? constant.at("Order") : map.at("Order");
      FAIL() << "Order was found";
    } catch (const platform::DeployError& e) {
      EXPECT_EQ(e.source(), "OrderedMap.at");
      EXPECT_EQ(e.description(), "key not found in collection");
    }
  }
  EXPECT_THROW(map.entryAt(1), std::out_of_range);  // a position past the end is our fault
}

// Values live on the heap: a reference taken stays good while hundreds of entries are added
// and others removed.
TEST(OrderedMapTest, ReferencesStayValidWhileEntriesComeAndGo) {
  OrderedMap<std::string, std::string> map;
  std::string& first = map.add("first", "one");
  const std::string* second = &map.add("second", "two");
  for (int i = 0; i < 500; ++i) map.add("k" + std::to_string(i), std::string(40, 'x'));
  for (int i = 0; i < 500; i += 2) map.remove("k" + std::to_string(i));
  EXPECT_EQ(&map.at("first"), &first);
  EXPECT_EQ(map.find("second"), second);
  EXPECT_EQ(first, "one");
  EXPECT_EQ(*second, "two");
  EXPECT_EQ(map.size(), 252u);
  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_FALSE(map.contains("first"));
}

}  // namespace
