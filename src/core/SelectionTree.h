#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "containers/HashSlots.h"

// A tree of checkable nodes with unique text keys: the web and EJB selection trees. The
// tree belongs to the core; a window shows it through a model of its own, which learns of
// every change through SelectionTreeObserver.
class ImageList;
class SelectionTree;
struct TreeNode;

enum class TreeFlag : std::uint8_t { Checked, Expanded, Bold };

// A node's flag. It reads and assigns as a bool; assigning a new value tells the observers
// of the node's tree. Copying a flag copies its value, never its node. A flag is a member of
// its node's NodeFlags, which it finds from its own place: a node carries no pointer per flag.
class NodeFlag {
 public:
  explicit NodeFlag(TreeFlag which) : which_(which) {}
  NodeFlag(const NodeFlag&) = delete;
  NodeFlag& operator=(const NodeFlag& other) { return *this = static_cast<bool>(other); }
  NodeFlag& operator=(bool value);
  operator bool() const { return value_; }

 private:
  TreeNode& node();
  TreeFlag which_;
  bool value_ = false;
};

// The flags of a node, the first part of it.
struct NodeFlags {
  NodeFlag checked{TreeFlag::Checked};
  NodeFlag expanded{TreeFlag::Expanded};
  NodeFlag bold{TreeFlag::Bold};
};

struct TreeNode : NodeFlags {
  TreeNode() = default;
  TreeNode(const TreeNode&) = delete;
  TreeNode& operator=(const TreeNode&) = delete;

  std::string key;  // unique in the tree
  std::string text;
  std::string image;  // image key: "Top", "Model", "Package", "Class", "EJB", "No"

  TreeNode* parent() const { return parent_; }
  TreeNode* firstChild() const { return children_.empty() ? nullptr : children_.front(); }
  TreeNode* lastChild() const { return children_.empty() ? nullptr : children_.back(); }
  TreeNode* nextSibling() const;
  TreeNode* previousSibling() const;
  std::size_t childCount() const { return children_.size(); }
  // The child at a 0-based row, in constant time; null past the last.
  TreeNode* child(std::size_t row) const { return row < children_.size() ? children_[row] : nullptr; }
  // The node's 0-based place among its siblings (the top-level nodes for a top-level node).
  std::size_t row() const { return row_; }
  // The top-level node this node descends from (itself at the top level).
  TreeNode* root();
  // The tree that holds the node.
  SelectionTree* tree() const { return tree_; }

 private:
  friend class SelectionTree;
  friend class NodeFlag;
  const std::vector<TreeNode*>& siblings() const;

  SelectionTree* tree_ = nullptr;  // none once removed
  TreeNode* parent_ = nullptr;
  std::vector<TreeNode*> children_;
  std::uint32_t row_ = 0;
  std::uint32_t position_ = 0;  // index in the tree's node collection
};

// Told of every change of a tree, before and after, so that a view of it stays in step.
// A parent of null is the top level.
class SelectionTreeObserver {
 public:
  virtual ~SelectionTreeObserver() = default;
  virtual void nodeAboutToBeAdded(TreeNode* parent, std::size_t row) = 0;
  virtual void nodeAdded(TreeNode* node) = 0;
  // The node and its descendants are still in the tree.
  virtual void nodeAboutToBeRemoved(TreeNode* node) = 0;
  virtual void nodeRemoved(TreeNode* parent, std::size_t row) = 0;
  virtual void treeAboutToBeCleared() = 0;
  virtual void treeCleared() = 0;
  virtual void flagChanged(TreeNode* node, TreeFlag flag) = 0;
};

class SelectionTree {
 public:
  SelectionTree();
  ~SelectionTree();
  SelectionTree(const SelectionTree&) = delete;
  SelectionTree& operator=(const SelectionTree&) = delete;

  // Adds a node at the end of parent's children (at the end of the top level for a null
  // parent). Fails, returning null and leaving the existing node alone, when the key is
  // already in the tree or the parent is not a node of this tree.
  TreeNode* add(TreeNode* parent, const std::string& key, const std::string& text,
                const std::string& image = {});

  TreeNode* find(std::string_view key) const;
  // Whether a live node (of this tree or another) belongs to this tree; constant time.
  bool contains(const TreeNode* node) const { return node && node->tree_ == this; }
  // Removes the node with all its descendants; a node not in this tree is ignored. The
  // nodes' memory is kept until the tree is cleared.
  void remove(TreeNode* node);
  void clear();

  // The node collection by position (0-based, in order of addition; removal closes gaps).
  std::size_t count() const { return nodes_.size(); }
  TreeNode* at(std::size_t position) const { return nodes_.at(position); }

  // The first top-level node, and the top-level nodes in order.
  TreeNode* firstRoot() const { return roots_.empty() ? nullptr : roots_.front(); }
  std::vector<TreeNode*> roots() const { return roots_; }
  std::size_t rootCount() const { return roots_.size(); }
  // The top-level node at a 0-based row; null past the last.
  TreeNode* root(std::size_t row) const { return row < roots_.size() ? roots_[row] : nullptr; }

  // The images the nodes' image keys refer to; kept across clear().
  void setImageList(const ImageList* images) { images_ = images; }
  const ImageList* imageList() const { return images_; }

  // Observers are told in the order they were added; the tree does not own them.
  void addObserver(SelectionTreeObserver* observer);
  void removeObserver(SelectionTreeObserver* observer);

  // Runs each change of the tree (an addition, a removal, a clear, a flag), together with
  // what its observers are told before and after it, as one call of the runner: a view on
  // another thread runs it there, so it never sees a tree halfway through a change. None:
  // on the caller's thread.
  using ChangeRunner = std::function<void(const std::function<void()>& change)>;
  void setChangeRunner(ChangeRunner runner) { runner_ = std::move(runner); }

 private:
  friend class NodeFlag;
  friend struct TreeNode;
  template <typename Call>
  void tell(Call call) const {
    for (SelectionTreeObserver* observer : observers_) call(*observer);
  }
  template <typename Change>
  void change(Change&& work) {
    if (runner_)
      runner_(work);
    else
      work();
  }
  TreeNode* newNode();
  // The key table's view of the keys, by 1 + position.
  auto keyOf() const {
    return [this](std::uint32_t number) -> std::string_view { return nodes_[number - 1]->key; };
  }
  void reindex();

  // Every node made since the last clear, in blocks that never move; removed ones stay.
  std::vector<std::unique_ptr<TreeNode[]>> blocks_;
  std::size_t blockUsed_ = 0;
  std::vector<TreeNode*> nodes_;  // the live ones by position
  std::vector<TreeNode*> roots_;
  containers::HashSlots keys_;  // the nodes by key: 1 + their positions
  const ImageList* images_ = nullptr;
  std::vector<SelectionTreeObserver*> observers_;
  ChangeRunner runner_;
};

inline const std::vector<TreeNode*>& TreeNode::siblings() const {
  return parent_ ? parent_->children_ : tree_->roots_;
}

inline TreeNode* TreeNode::nextSibling() const {
  if (!tree_) return nullptr;
  const std::vector<TreeNode*>& all = siblings();
  return row_ + 1u < all.size() ? all[row_ + 1u] : nullptr;
}

inline TreeNode* TreeNode::previousSibling() const {
  if (!tree_ || row_ == 0) return nullptr;
  return siblings()[row_ - 1u];
}
