#include "core/SelectionTree.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

#include "containers/HashSlots.h"

namespace {

constexpr std::size_t kBlockNodes = 256;

}  // namespace

TreeNode& NodeFlag::node() {
  static_assert(std::is_standard_layout_v<NodeFlags>);
  std::size_t offset = offsetof(NodeFlags, checked);
  if (which_ == TreeFlag::Expanded) offset = offsetof(NodeFlags, expanded);
  if (which_ == TreeFlag::Bold) offset = offsetof(NodeFlags, bold);
  auto* flags = reinterpret_cast<NodeFlags*>(reinterpret_cast<char*>(this) - offset);
  return *static_cast<TreeNode*>(flags);
}

NodeFlag& NodeFlag::operator=(bool value) {
  if (value_ == value) return *this;
  TreeNode& n = node();
  if (!n.tree_) {
    value_ = value;
    return *this;
  }
  n.tree_->change([&] {
    value_ = value;
    n.tree_->tell([&](SelectionTreeObserver& o) { o.flagChanged(&n, which_); });
  });
  return *this;
}

TreeNode* TreeNode::root() {
  TreeNode* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

SelectionTree::SelectionTree() = default;
SelectionTree::~SelectionTree() = default;

TreeNode* SelectionTree::newNode() {
  if (blocks_.empty() || blockUsed_ == kBlockNodes) {
    blocks_.push_back(std::make_unique<TreeNode[]>(kBlockNodes));
    blockUsed_ = 0;
  }
  return &blocks_.back()[blockUsed_++];
}

// The table anew from the nodes, after removal moved them.
void SelectionTree::reindex() {
  keys_.reset();
  for (TreeNode* n : nodes_) keys_.add(containers::HashSlots::hashOf(n->key), n->position_ + 1u);
}

TreeNode* SelectionTree::add(TreeNode* parent, const std::string& key, const std::string& text,
                             const std::string& image) {
  if (parent && !contains(parent)) return nullptr;
  const std::uint32_t hash = containers::HashSlots::hashOf(key);
  if (keys_.find(key, hash, keyOf())) return nullptr;
  TreeNode* node = nullptr;
  change([&] {
    std::vector<TreeNode*>& siblings = parent ? parent->children_ : roots_;
    const std::size_t row = siblings.size();
    tell([&](SelectionTreeObserver& o) { o.nodeAboutToBeAdded(parent, row); });

    node = newNode();
    node->key = key;
    node->text = text;
    node->image = image;
    node->tree_ = this;
    node->parent_ = parent;
    node->row_ = static_cast<std::uint32_t>(row);
    node->position_ = static_cast<std::uint32_t>(nodes_.size());
    siblings.push_back(node);
    nodes_.push_back(node);
    keys_.add(hash, node->position_ + 1u);

    tell([&](SelectionTreeObserver& o) { o.nodeAdded(node); });
  });
  return node;
}

TreeNode* SelectionTree::find(std::string_view key) const {
  const std::uint32_t n = keys_.find(key, containers::HashSlots::hashOf(key), keyOf());
  return n ? nodes_[n - 1] : nullptr;
}

void SelectionTree::remove(TreeNode* node) {
  if (!contains(node)) return;
  change([&] {
    TreeNode* parent = node->parent_;
    const std::size_t row = node->row_;
    tell([&](SelectionTreeObserver& o) { o.nodeAboutToBeRemoved(node); });
    // The subtree leaves the tree: its nodes are marked gone and emptied, without recursion.
    std::vector<TreeNode*> pending{node};
    while (!pending.empty()) {
      TreeNode* n = pending.back();
      pending.pop_back();
      pending.insert(pending.end(), n->children_.begin(), n->children_.end());
      n->tree_ = nullptr;
      n->parent_ = nullptr;
      std::vector<TreeNode*>().swap(n->children_);
      std::string().swap(n->key);
      std::string().swap(n->text);
      std::string().swap(n->image);
    }
    std::vector<TreeNode*>& siblings = parent ? parent->children_ : roots_;
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(row));
    for (std::size_t i = row; i < siblings.size(); ++i) siblings[i]->row_ = static_cast<std::uint32_t>(i);
    nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(), [](const TreeNode* n) { return !n->tree_; }),
                 nodes_.end());
    for (std::size_t i = 0; i < nodes_.size(); ++i) nodes_[i]->position_ = static_cast<std::uint32_t>(i);
    reindex();
    tell([&](SelectionTreeObserver& o) { o.nodeRemoved(parent, row); });
  });
}

void SelectionTree::clear() {
  change([&] {
    tell([](SelectionTreeObserver& o) { o.treeAboutToBeCleared(); });
    nodes_.clear();
    roots_.clear();
    keys_.clear();
    blocks_.clear();
    blockUsed_ = 0;
    tell([](SelectionTreeObserver& o) { o.treeCleared(); });
  });
}

void SelectionTree::addObserver(SelectionTreeObserver* observer) {
  if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
    observers_.push_back(observer);
}

void SelectionTree::removeObserver(SelectionTreeObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}
