/*
 * Exercises SelectionTree both as a container and as a source of change notices. Nodes are added
 * under a parent or at the top, then looked up by key, by position and through their neighbours,
 * and removed with everything below them. Refused calls must leave the tree as it was. Two tests
 * attach an observer that turns each notice into a line of text, so the order and content of the
 * notices are compared as one list. A pointer returned by add is used only while its node is still
 * in the tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SelectionTree.h"

namespace {

// Writes down every change it is told of, with the rows as the tree gives them then.
struct RecordingObserver : SelectionTreeObserver {
  // A top node has no parent, so a null parent is written as "top".
  static std::string name(const TreeNode* n) { return n ? n->key : std::string("top"); }
  // The node does not exist yet, so the notice can only give its parent and the row it will take.
  void nodeAboutToBeAdded(TreeNode* parent, std::size_t row) override {
    events.push_back("adding " + name(parent) + "#" + std::to_string(row));
  }
  void nodeAdded(TreeNode* node) override {
    events.push_back("added " + node->key + "#" + std::to_string(node->row()));
  }
  // The count shows that nothing has been taken out at this point: the "removing B of 4" expected
  // below still includes B and its child C.
  void nodeAboutToBeRemoved(TreeNode* node) override {
    events.push_back("removing " + node->key + " of " + std::to_string(node->tree()->count()));
  }
  void nodeRemoved(TreeNode* parent, std::size_t row) override {
    events.push_back("removed " + name(parent) + "#" + std::to_string(row));
  }
  void treeAboutToBeCleared() override { events.push_back("clearing"); }
  void treeCleared() override { events.push_back("cleared"); }
  void flagChanged(TreeNode* node, TreeFlag flag) override {
    // Indexed by the value of TreeFlag, so the names must stay in the order of its enumerators.
    // Only Checked also writes its value; it is read from the node, so "checked=1" shows that the
    // notice comes after the change.
    const char* which[] = {"checked", "expanded", "bold"};
    events.push_back(node->key + " " + which[static_cast<int>(flag)] + "=" +
                     (flag == TreeFlag::Checked ? std::to_string(node->checked) : ""));
  }
  std::vector<std::string> events;
};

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
  // Positions count from 0 in the order of adding, not down the tree: A is 0, B is 1 and A1 is 2,
  // although A1 lies under A.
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

// The positions are A 0, B 1, C 2, D 3. Removing B takes C along, so D moves up to position 1 and
// becomes the first child of A.
TEST(SelectionTreeTest, RemoveTakesTheSubtreeAndClosesPositions) {
  SelectionTree t;
  TreeNode* a = t.add(nullptr, "A", "a");
  TreeNode* b = t.add(a, "B", "b");
  t.add(b, "C", "c");
  TreeNode* d = t.add(a, "D", "d");
  t.remove(b);
  EXPECT_EQ(t.count(), 2u);
  EXPECT_EQ(t.at(1), d);
  EXPECT_EQ(a->firstChild(), d);
  EXPECT_EQ(d->previousSibling(), nullptr);
  EXPECT_EQ(a->childCount(), 1u);
  EXPECT_EQ(t.find("C"), nullptr);
  EXPECT_NE(t.add(a, "B", "again"), nullptr);  // the key is free again
}

// A parent from another tree makes add return null, and removing such a node does nothing; both
// trees keep what they had.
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
  // Builds one chain 5000 levels deep, so a removal that called itself for each level would need
  // as many stack frames. The "side" node then gives the subtree a second branch below n0.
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

TEST(SelectionTreeTest, ObserversHearOfEveryChangeBeforeAndAfter) {
  SelectionTree t;
  RecordingObserver seen;
  t.addObserver(&seen);
  TreeNode* a = t.add(nullptr, "A", "a");
  TreeNode* b = t.add(a, "B", "b");
  t.add(b, "C", "c");
  TreeNode* d = t.add(a, "D", "d");
  t.add(nullptr, "A", "duplicate");  // refused: nothing to tell
  t.remove(b);
  EXPECT_EQ(d->row(), 0u);
  EXPECT_EQ(a->child(0), d);
  EXPECT_EQ(a->child(1), nullptr);
  t.clear();
  // Four adds give eight events, the removal two and the clearing two. C gets no notice of its own
  // when B goes, and clearing is told once for the whole tree. D was row 1 under A and is row 0
  // once B is gone.
  EXPECT_EQ(seen.events, (std::vector<std::string>{"adding top#0", "added A#0", "adding A#0", "added B#0",
                                                   "adding B#0", "added C#0", "adding A#1", "added D#1",
                                                   "removing B of 4", "removed A#0", "clearing", "cleared"}));
  t.removeObserver(&seen);
  t.add(nullptr, "X", "x");
  EXPECT_EQ(seen.events.size(), 12u);
}

TEST(SelectionTreeTest, AFlagTellsOnlyWhenItChanges) {
  SelectionTree t;
  TreeNode* a = t.add(nullptr, "A", "a");
  TreeNode* b = t.add(nullptr, "B", "b");
  EXPECT_EQ(t.root(1), b);
  EXPECT_EQ(t.root(2), nullptr);
  RecordingObserver seen;
  t.addObserver(&seen);
  a->checked = true;
  a->checked = true;
  // The flag must take over the value but not its link to a node; otherwise later changes to b
  // would be reported as changes to A.
  b->checked = a->checked;  // the value is copied; the change is b's
  a->expanded = true;
  b->bold = true;
  a->checked = false;
  EXPECT_TRUE(b->checked);
  EXPECT_FALSE(a->checked);
  EXPECT_EQ(seen.events, (std::vector<std::string>{"A checked=1", "B checked=1",
                                                   "A expanded=", "B bold=", "A checked=0"}));
}

}  // namespace
