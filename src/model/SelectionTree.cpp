/*
 * Keeps a tree in several views that must change together: nodes_ owns the nodes, byKey_ finds
 * them by key, and sibling links and row vectors give their order. Adding and removing update
 * every view between a notice before and a notice after, so observers see a consistent tree at
 * both moments. Each node stores its own row and its position in nodes_, which makes lookups
 * constant time but means removal must renumber.
 */
#include "model/SelectionTree.h"

#include <algorithm>
#include <unordered_set>

NodeFlag& NodeFlag::operator=(bool value) {
  // Assigning the same value sends no notice, so an observer that writes a flag back does not
  // start a loop.
  if (value_ == value) return *this;
  value_ = value;
  if (node_.tree_) node_.tree_->tell([&](SelectionTreeObserver& o) { o.flagChanged(&node_, which_); });
  return *this;
}

TreeNode* TreeNode::root() {
  TreeNode* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

TreeNode* SelectionTree::add(TreeNode* parent, const std::string& key, const std::string& text,
                             const std::string& image) {
  if (parent && !contains(parent)) return nullptr;
  if (byKey_.count(key)) return nullptr;
  std::vector<TreeNode*>& siblings = parent ? parent->children_ : roots_;
  const std::size_t row = siblings.size();
  tell([&](SelectionTreeObserver& o) { o.nodeAboutToBeAdded(parent, row); });

  auto owned = std::make_unique<TreeNode>();
  TreeNode* node = owned.get();
  node->key = key;
  node->text = text;
  node->image = image;
  node->tree_ = this;
  node->parent_ = parent;
  node->row_ = row;
  // Read before the push_back below, so it equals the index the node is about to get.
  node->position_ = nodes_.size();
  TreeNode*& first = parent ? parent->firstChild_ : firstRoot_;
  TreeNode*& last = parent ? parent->lastChild_ : lastRoot_;
  node->prev_ = last;
  if (last)
    last->next_ = node;
  else
    first = node;
  last = node;
  if (parent) ++parent->childCount_;
  siblings.push_back(node);
  nodes_.push_back(std::move(owned));
  byKey_.emplace(key, node);

  tell([&](SelectionTreeObserver& o) { o.nodeAdded(node); });
  return node;
}

TreeNode* SelectionTree::find(const std::string& key) const {
  auto it = byKey_.find(key);
  return it == byKey_.end() ? nullptr : it->second;
}

bool SelectionTree::contains(const TreeNode* node) const {
  // The bounds check comes first because a node of a larger tree may hold a position past the end
  // here.
  return node && node->position_ < nodes_.size() && nodes_[node->position_].get() == node;
}

void SelectionTree::unlink(TreeNode* node) {
  TreeNode* parent = node->parent_;
  TreeNode*& first = parent ? parent->firstChild_ : firstRoot_;
  TreeNode*& last = parent ? parent->lastChild_ : lastRoot_;
  if (node->prev_)
    node->prev_->next_ = node->next_;
  else
    first = node->next_;
  if (node->next_)
    node->next_->prev_ = node->prev_;
  else
    last = node->prev_;
  if (parent) --parent->childCount_;
  node->prev_ = node->next_ = nullptr;

  std::vector<TreeNode*>& siblings = parent ? parent->children_ : roots_;
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(node->row_));
  // Later siblings move up one: removing row 1 of four turns rows 2 and 3 into 1 and 2.
  for (std::size_t i = node->row_; i < siblings.size(); ++i) siblings[i]->row_ = i;
}

void SelectionTree::remove(TreeNode* node) {
  if (!contains(node)) return;
  TreeNode* parent = node->parent_;
  // Parent and row are copied because the node is destroyed before nodeRemoved is sent.
  const std::size_t row = node->row_;
  tell([&](SelectionTreeObserver& o) { o.nodeAboutToBeRemoved(node); });
  // Gather the subtree before unlinking: the walk stops when it climbs back to node.
  std::unordered_set<TreeNode*> gone;
  // Goes down first, then to the next sibling of the nearest ancestor that has one; node's own
  // siblings are not entered.
  for (TreeNode* n = node; n;) {
    gone.insert(n);
    byKey_.erase(n->key);
    if (n->firstChild_) {
      n = n->firstChild_;
      continue;
    }
    while (n != node && !n->next_) n = n->parent_;
    n = n == node ? nullptr : n->next_;
  }
  // Must precede the erase, which destroys the node whose links and row it reads.
  unlink(node);
  nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(),
                              [&](const std::unique_ptr<TreeNode>& n) { return gone.count(n.get()) != 0; }),
               nodes_.end());
  // contains() relies on these: if B and its child C leave A, B, C, D, then D moves from position
  // 3 to 1.
  for (std::size_t i = 0; i < nodes_.size(); ++i) nodes_[i]->position_ = i;
  tell([&](SelectionTreeObserver& o) { o.nodeRemoved(parent, row); });
}

void SelectionTree::clear() {
  tell([](SelectionTreeObserver& o) { o.treeAboutToBeCleared(); });
  nodes_.clear();
  byKey_.clear();
  roots_.clear();
  firstRoot_ = lastRoot_ = nullptr;
  tell([](SelectionTreeObserver& o) { o.treeCleared(); });
}

void SelectionTree::addObserver(SelectionTreeObserver* observer) {
  if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
    observers_.push_back(observer);
}

void SelectionTree::removeObserver(SelectionTreeObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}
