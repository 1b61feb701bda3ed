// The grammar matcher on a small table of its own: each way a sequence of children breaks a
// content model, with what the message says the grammar wanted; and the tables' own faults.
#include <gtest/gtest.h>

#include "platform/DeployError.h"
#include "tools/DescriptorGrammar.h"

namespace {

// The first string is the title that messages cite, the second names the root, and the later list
// of names declares the elements that have no content model here. No model mentions stall or pair,
// so the cases reach them only by passing them to checkChildren as the parent.
const grammar::Table kShop = {
    "shop 1.0",
    "shop",
    {
        {"shop", "name? (clerk | robot)+ shelf* till? owner"},
        {"stall", "name (clerk | robot)"},
        {"shelf", "label item* item"},
        {"pair", "item item"},
    },
    "name clerk robot label item till owner",
    "",
    "",
    {},
};

std::vector<grammar::Child> children(const std::vector<const char*>& names) {
  std::vector<grammar::Child> result;
  int line = 10;
  for (const char* name : names) result.push_back({name, line++});
  return result;
}

TEST(DescriptorGrammarTest, EachMisfitSaysWhatTheGrammarWanted) {
  const grammar::Grammar shop(kShop);
  const struct {
    const char* parent;
    std::vector<const char*> children;
    // An index into the children, equal to their number when the sequence ends too soon: clerk,
    // till without an owner gives 2, an empty shelf gives 0.
    std::size_t at;  // of the misfit; SIZE_MAX for none
    const char* message;
  } cases[] = {
      {"shop", {"name", "clerk", "robot", "shelf", "shelf", "till", "owner"}, SIZE_MAX, ""},
      {"shop", {"clerk", "owner"}, SIZE_MAX, ""},
      {"shop",
       {"clerk", "name", "owner"},
       1,
       "<clerk> (line 10) before <name>: shop 1.0 wants <name> before <clerk>"},
      {"shop",
       {"name", "name", "clerk", "owner"},
       1,
       "a second <name> in <shop>: shop 1.0 allows one (the first at line 10)"},
      {"shop", {"name", "shelf", "owner"}, 1, "shop 1.0 wants <clerk> before <shelf> in <shop>"},
      {"shop",
       {"clerk", "label", "owner"},
       1,
       "<label> may not stand in <shop>: shop 1.0 has it only in <shelf>"},
      {"shop", {"clerk", "shop"}, 1, "<shop> may not stand in <shop>: shop 1.0 has it only as the root"},
      {"shop", {"clerk", "till"}, 2, "<shop> ends without <owner>: shop 1.0 wants it"},
      {"shop", {"name"}, 1, "<shop> ends without <clerk> and <owner>: shop 1.0 wants them"},
      {"pair", {"item"}, 1, "<pair> ends without <item>: shop 1.0 wants it"},
      {"stall", {"name"}, 1, "<stall> ends without <clerk> or <robot>: shop 1.0 wants one of them"},
      {"shelf", {}, 0, "<shelf> ends without <label> and <item>: shop 1.0 wants them"},
      {"pair",
       {"item", "item", "item"},
       2,
       "a third <item> in <pair>: shop 1.0 allows two (the first at line 10)"},
      // An element the grammar does not declare is reported on its own, not here.
      {"shop", {"clerk", "unheard-of", "owner"}, SIZE_MAX, ""},
  };
  for (const auto& c : cases) {
    // The rows carry no name, so the parent and its children identify a failing one.
    std::string trace = c.parent;
    for (const char* child : c.children) trace += std::string(" ") + child;
    SCOPED_TRACE(trace);
    const auto misfit = shop.checkChildren(c.parent, children(c.children));
    if (c.at == SIZE_MAX) {
      // The message is streamed only when the expectation fails, and then misfit holds a value to
      // dereference.
      EXPECT_FALSE(misfit) << misfit->message;
      continue;
    }
    // Leaves the test when there is no misfit, because the next lines dereference it; the
    // remaining rows are then not run.
    ASSERT_TRUE(misfit);
    EXPECT_EQ(misfit->at, c.at);
    EXPECT_EQ(misfit->message, c.message);
  }
}

// The constructor itself does the refusing. Row by row: c is in the model but declared nowhere, b
// is listed twice, the bracket stays open, and the root a has neither a model nor a place in the
// list.
TEST(DescriptorGrammarTest, ATableThatIsNotWellWrittenIsRefused) {
  const struct {
    const char* name;
    grammar::Table table;
  } cases[] = {
      {"a name it never declares", {"t", "a", {{"a", "b c"}}, "b", "", "", {}}},
      {"an element declared twice", {"t", "a", {{"a", "b"}}, "b", "b", "", {}}},
      {"an unclosed group", {"t", "a", {{"a", "(b | c"}}, "b c", "", "", {}}},
      {"no root", {"t", "a", {}, "b", "", "", {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(grammar::Grammar{c.table}, platform::DeployError);
  }
}

// Every table the system carries compiles, and is known by its public identifiers.
TEST(DescriptorGrammarTest, EveryTableCompiles) {
  const grammar::Grammar* web =
      grammar::forPublicId("-//Sun Microsystems, Inc.//DTD Web Application 2.3//EN");
  ASSERT_TRUE(web);
  EXPECT_EQ(web->title(), "web-app 2.3");
  // The count is exact, so an entry added to known() needs this number raised too.
  EXPECT_EQ(grammar::known().size(), 15u);
  // This compares pointers: both identifiers must lead to the same Grammar object, not to two
  // equal ones.
  EXPECT_EQ(grammar::forPublicId("-//BEA Systems, Inc.//DTD Web Application 6.1//EN"),
            grammar::forPublicId("-//BEA Systems, Inc.//DTD Web Application 6.0//EN"));
  // An identifier without a table gives null instead of an exception, so callers have to test the
  // result.
  EXPECT_FALSE(grammar::forPublicId("-//Sun Microsystems Inc.//DTD J2EE Reference Implementation 1.3//EN"));
}

}  // namespace
