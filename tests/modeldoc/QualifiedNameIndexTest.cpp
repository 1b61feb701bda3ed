#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "modeldoc/ModelElements.h"
#include "modeldoc/QualifiedNameIndex.h"

namespace {

using modeldoc::ElementData;
using modeldoc::QualifiedNameIndex;
using Scope = QualifiedNameIndex::Scope;

// Elements named into an index, each under the scope of its owner.
struct Names {
  std::deque<ElementData> elements;
  std::deque<std::string> texts;  // the names, which must live as long as the index
  QualifiedNameIndex index;

  struct Added {
    ElementData* element;
    Scope scope;
  };
  Added add(Scope owner, const std::string& name) {
    ElementData& e = elements.emplace_back();
    e.nameText = texts.emplace_back(name).c_str();
    return {&e, index.add(&e, owner, e.name())};
  }
  std::vector<ElementData*> find(const std::string& name) const {
    const auto found = index.find(name);
    return {found.begin(), found.end()};
  }
  // Looked up in one step, and in two with the first place read ahead: the same either way.
  std::vector<ElementData*> lookUp(const std::string& name, Scope scope) const {
    const auto found = index.lookUp(name, scope);
    const QualifiedNameIndex::Query query = index.query(name);
    index.prefetch(query, scope);
    const auto again = index.lookUp(query, scope);
    EXPECT_TRUE(std::equal(found.begin(), found.end(), again.begin(), again.end())) << name;
    return {found.begin(), found.end()};
  }
};

using List = std::vector<ElementData*>;

TEST(QualifiedNameIndexTest, FindsAQualifiedNameFromTheTopOnly) {
  Names names;
  const auto m = names.add(nullptr, "M");
  const auto p = names.add(m.scope, "P");
  const auto q = names.add(p.scope, "Q");
  const auto c = names.add(q.scope, "C");
  const auto ab = names.add(m.scope, "AB");
  const auto abc = names.add(ab.scope, "C");
  EXPECT_EQ(names.find("M"), List{m.element});
  EXPECT_EQ(names.find("M::P::Q::C"), List{c.element});
  EXPECT_EQ(names.find("M::AB::C"), List{abc.element});
  for (const char* absent : {"P::Q::C", "C", "M::P::Q::C::D", "M::P::C", "M::A::BC", "M::ABC", "M::", "::M",
                             "", "M::P::Q::", "m::P", "M:P", "N"})
    EXPECT_TRUE(names.find(absent).empty()) << absent;
}

// Elements that share a qualified name (same-named siblings, models of one name) share its
// node: they come back in the order added, and what is named under any of them is under it.
TEST(QualifiedNameIndexTest, ElementsOfOneQualifiedNameComeBackInTheOrderAdded) {
  Names names;
  const auto m = names.add(nullptr, "M");
  const auto a1 = names.add(m.scope, "A");
  const auto p = names.add(m.scope, "P");
  const auto a2 = names.add(m.scope, "A");
  const auto pa = names.add(p.scope, "A");
  const auto a3 = names.add(m.scope, "A");
  EXPECT_EQ(a2.scope, a1.scope);
  EXPECT_EQ(names.find("M::A"), (List{a1.element, a2.element, a3.element}));
  EXPECT_EQ(names.find("M::P::A"), List{pa.element});
  EXPECT_EQ(names.lookUp("A", p.scope), List{pa.element});

  const auto m2 = names.add(nullptr, "M");
  const auto b = names.add(m2.scope, "B");
  EXPECT_EQ(names.find("M"), (List{m.element, m2.element}));
  EXPECT_EQ(names.find("M::B"), List{b.element});
}

// As code names things: the name under the innermost of the scope and its owners that has
// anything named under it, then under each owner outwards, then from the top.
TEST(QualifiedNameIndexTest, LooksANameUpInTheInnermostScopeFirst) {
  Names names;
  const auto m = names.add(nullptr, "M");
  const auto p = names.add(m.scope, "P");
  const auto q = names.add(p.scope, "Q");
  const auto c = names.add(q.scope, "C");  // names nothing under it
  const auto mx = names.add(m.scope, "X");
  const auto px = names.add(p.scope, "X");
  const auto n = names.add(nullptr, "N");
  const auto nx = names.add(n.scope, "X");
  struct Case {
    const char* name;
    Scope scope;
    List expected;
  };
  const Case cases[] = {
      {"X", c.scope, {px.element}},  // C names nothing, Q has no X: P's
      {"X", q.scope, {px.element}},
      {"X", p.scope, {px.element}},
      {"X", m.scope, {mx.element}},
      {"X", mx.scope, {mx.element}},  // from an element that names nothing, its owner's
      {"X", nx.scope, {nx.element}},
      {"X", nullptr, {}},  // from the top, only model names
      {"M::X", c.scope, {mx.element}},
      {"N::X", c.scope, {nx.element}},
      {"P::Q::C", mx.scope, {c.element}},
      {"Q::C", c.scope, {c.element}},
      {"C", c.scope, {c.element}},
      {"C", m.scope, {}},
      {"Y", c.scope, {}},
      {"P::X::C", c.scope, {}},
  };
  for (const Case& k : cases) EXPECT_EQ(names.lookUp(k.name, k.scope), k.expected) << k.name;
}

// Thousands of packages of a few classes each and one deep chain, with room made first or
// grown as they come: every name is found, its neighbours that were never added are not.
TEST(QualifiedNameIndexTest, FindsEveryNameAfterGrowing) {
  for (bool reserved : {false, true}) {
    SCOPED_TRACE(reserved ? "reserved" : "grown");
    Names names;
    if (reserved) names.index.reserve(12000);
    const auto m = names.add(nullptr, "M");
    std::vector<ElementData*> classes;
    for (int i = 0; i < 3000; ++i) {
      const auto package = names.add(m.scope, "P" + std::to_string(i));
      for (int j = 0; j < 3; ++j)
        classes.push_back(names.add(package.scope, "C" + std::to_string(j)).element);
    }
    Scope deep = m.scope;
    std::string path = "M";
    std::vector<std::pair<std::string, ElementData*>> chain;
    for (int depth = 0; depth < 300; ++depth) {
      const auto level = names.add(deep, "L");
      deep = level.scope;
      path += "::L";
      chain.emplace_back(path, level.element);
    }
    for (int i = 0; i < 3000; ++i)
      for (int j = 0; j < 3; ++j) {
        const std::string name = "M::P" + std::to_string(i) + "::C" + std::to_string(j);
        ASSERT_EQ(names.find(name), List{classes[static_cast<std::size_t>(3 * i + j)]}) << name;
      }
    ASSERT_TRUE(names.find("M::P3000").empty());
    ASSERT_TRUE(names.find("M::P7::C3").empty());
    for (const auto& [name, element] : chain) ASSERT_EQ(names.find(name), List{element}) << name;
    EXPECT_EQ(names.lookUp("L", deep), List{chain.back().second});
    EXPECT_EQ(names.lookUp("P9::C2", deep), List{classes[29]});
  }
}

}  // namespace
