/*
 * Checks a tree whose nodes can be reached by position, by key and through their parent, child and
 * sibling links. Each test builds its trees with add, keeps the returned pointers and compares
 * them with what at, find and the links answer afterwards, so a node must keep its address while
 * others come and go.
 */
#include <gtest/gtest.h>

#include "model/SelectionTree.h"

namespace {

TEST(SelectionTreeTest, ChildrenAreAddedAtTheEndAndNavigate) {
  SelectionTree t;
  TreeNode* a = t.add(nullptr, "A", "a", "Top");
  TreeNode* b = t.add(nullptr, "B", "b");
  TreeNode* a1 = t.add(a, "A1", "a1");
  TreeNode* a2 = t.add(a, "A2", "a2");
  TreeNode* a21 = t.add(a2, "A21", "a21");

  EXPECT_EQ(t.firstRoot(), a);
  EXPECT_EQ(a->nextSibling(), b);
  EXPECT_EQ(a->firstChild(), a1);
  EXPECT_EQ(a1->nextSibling(), a2);
  EXPECT_EQ(a2->nextSibling(), nullptr);
  EXPECT_EQ(a->childCount(), 2u);
  EXPECT_EQ(a21->parent(), a2);
  EXPECT_EQ(a21->root(), a);
  EXPECT_EQ(t.count(), 5u);
  // Positions follow the order of the add calls, not the shape of the tree: A is 0, B is 1, A1 is
  // 2. A depth-first walk would put A1 at 1.
  EXPECT_EQ(t.at(2), a1);
  EXPECT_EQ(t.find("A21"), a21);
}

TEST(SelectionTreeTest, DuplicateKeyFailsAndKeepsTheExistingNode) {
  SelectionTree t;
  TreeNode* a = t.add(nullptr, "A", "first");
  EXPECT_EQ(t.add(nullptr, "A", "second"), nullptr);
  EXPECT_EQ(t.find("A"), a);
  EXPECT_EQ(a->text, "first");
  EXPECT_EQ(t.count(), 1u);
}

TEST(SelectionTreeTest, RemoveTakesTheSubtreeAndClosesPositions) {
  SelectionTree t;
  TreeNode* a = t.add(nullptr, "A", "a");
  TreeNode* b = t.add(a, "B", "b");
  t.add(b, "C", "c");
  TreeNode* d = t.add(a, "D", "d");
  t.remove(b);
  EXPECT_EQ(t.count(), 2u);
  // D was added fourth, at position 3; once B and C are gone it moves down to 1.
  EXPECT_EQ(t.at(1), d);
  EXPECT_EQ(a->firstChild(), d);
  EXPECT_EQ(d->previousSibling(), nullptr);
  EXPECT_EQ(a->childCount(), 1u);
  EXPECT_EQ(t.find("C"), nullptr);
  EXPECT_NE(t.add(a, "B", "again"), nullptr);  // the key is free again
}

TEST(SelectionTreeTest, NodesOfAnotherTreeAreRefused) {
  SelectionTree t, other;
  TreeNode* foreign = other.add(nullptr, "X", "x");
  t.add(nullptr, "A", "a");
  EXPECT_EQ(t.add(foreign, "B", "b"), nullptr);
  t.remove(foreign);
  EXPECT_EQ(other.find("X"), foreign);
  EXPECT_EQ(t.count(), 1u);
}

TEST(SelectionTreeTest, RemovingADeepSubtreeForgetsEveryKey) {
  SelectionTree t;
  TreeNode* top = t.add(nullptr, "T", "t");
  TreeNode* keep = t.add(nullptr, "K", "k");
  TreeNode* p = top;
  // Each node is the parent of the next, so a removal that recursed per level would go 5000 calls
  // deep.
  for (int i = 0; i < 5000; ++i) p = t.add(p, "n" + std::to_string(i), "n");
  t.add(top->firstChild(), "side", "s");
  t.remove(top->firstChild());
  EXPECT_EQ(t.count(), 2u);
  EXPECT_EQ(t.find("n4999"), nullptr);
  EXPECT_EQ(t.find("side"), nullptr);
  EXPECT_EQ(top->childCount(), 0u);
  EXPECT_EQ(top->firstChild(), nullptr);
  EXPECT_EQ(t.at(1), keep);
}

}  // namespace
