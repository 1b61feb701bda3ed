#include "model/SelectionTree.h"

#include <algorithm>
#include <unordered_set>

TreeNode* TreeNode::root() {
  TreeNode* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

TreeNode* SelectionTree::add(TreeNode* parent, const std::string& key, const std::string& text,
                             const std::string& image) {
  if (parent && !contains(parent)) return nullptr;
  if (byKey_.count(key)) return nullptr;
  auto owned = std::make_unique<TreeNode>();
  TreeNode* node = owned.get();
  node->key = key;
  node->text = text;
  node->image = image;
  node->parent_ = parent;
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
  nodes_.push_back(std::move(owned));
  byKey_.emplace(key, node);
  return node;
}

TreeNode* SelectionTree::find(const std::string& key) const {
  auto it = byKey_.find(key);
  return it == byKey_.end() ? nullptr : it->second;
}

bool SelectionTree::contains(const TreeNode* node) const {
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
}

void SelectionTree::remove(TreeNode* node) {
  if (!contains(node)) return;
  // Gather the subtree before unlinking: the walk stops when it climbs back to node.
  std::unordered_set<TreeNode*> gone;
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
  unlink(node);
  nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(),
                              [&](const std::unique_ptr<TreeNode>& n) { return gone.count(n.get()) != 0; }),
               nodes_.end());
  for (std::size_t i = 0; i < nodes_.size(); ++i) nodes_[i]->position_ = i;
}

void SelectionTree::clear() {
  nodes_.clear();
  byKey_.clear();
  firstRoot_ = lastRoot_ = nullptr;
}

std::vector<TreeNode*> SelectionTree::roots() const {
  std::vector<TreeNode*> out;
  for (TreeNode* n = firstRoot_; n; n = n->next_) out.push_back(n);
  return out;
}
