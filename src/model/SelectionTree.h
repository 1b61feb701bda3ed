#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// A tree of checkable nodes with unique text keys: the web and EJB selection trees. The
// tree belongs to the core; a window shows it through a model of its own, which learns of
// every change through SelectionTreeObserver.
class ImageList;
class SelectionTree;
struct TreeNode;

enum class TreeFlag { Checked, Expanded, Bold };

// A node's flag. It reads and assigns as a bool; assigning a new value tells the observers
// of the node's tree. Copying a flag copies its value, never its node.
class NodeFlag {
 public:
  NodeFlag(TreeNode& node, TreeFlag which) : node_(node), which_(which) {}
  NodeFlag(const NodeFlag&) = delete;
  NodeFlag& operator=(const NodeFlag& other) { return *this = static_cast<bool>(other); }
  NodeFlag& operator=(bool value);
  operator bool() const { return value_; }

 private:
  TreeNode& node_;
  TreeFlag which_;
  bool value_ = false;
};

struct TreeNode {
  TreeNode() = default;
  TreeNode(const TreeNode&) = delete;
  TreeNode& operator=(const TreeNode&) = delete;

  std::string key;  // unique in the tree
  std::string text;
  std::string image;  // image key: "Top", "Model", "Package", "Class", "EJB", "No"
  NodeFlag checked{*this, TreeFlag::Checked};
  NodeFlag expanded{*this, TreeFlag::Expanded};
  NodeFlag bold{*this, TreeFlag::Bold};

  TreeNode* parent() const { return parent_; }
  TreeNode* firstChild() const { return firstChild_; }
  TreeNode* lastChild() const { return lastChild_; }
  TreeNode* nextSibling() const { return next_; }
  TreeNode* previousSibling() const { return prev_; }
  std::size_t childCount() const { return childCount_; }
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
  SelectionTree* tree_ = nullptr;
  TreeNode* parent_ = nullptr;
  TreeNode* firstChild_ = nullptr;
  TreeNode* lastChild_ = nullptr;
  TreeNode* next_ = nullptr;
  TreeNode* prev_ = nullptr;
  std::size_t childCount_ = 0;
  std::vector<TreeNode*> children_;
  std::size_t row_ = 0;
  std::size_t position_ = 0;  // index in the tree's node collection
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
  SelectionTree() = default;
  SelectionTree(const SelectionTree&) = delete;
  SelectionTree& operator=(const SelectionTree&) = delete;

  // Adds a node at the end of parent's children (at the end of the top level for a null
  // parent). Fails, returning null and leaving the existing node alone, when the key is
  // already in the tree or the parent is not a node of this tree.
  TreeNode* add(TreeNode* parent, const std::string& key, const std::string& text,
                const std::string& image = {});

  TreeNode* find(const std::string& key) const;
  // Whether a live node (of this tree or another) belongs to this tree; constant time.
  bool contains(const TreeNode* node) const;
  // Removes the node with all its descendants; a node not in this tree is ignored.
  void remove(TreeNode* node);
  void clear();

  // The node collection by position (0-based, in order of addition; removal closes gaps).
  std::size_t count() const { return nodes_.size(); }
  TreeNode* at(std::size_t position) const { return nodes_.at(position).get(); }

  // The first top-level node, and the top-level nodes in order.
  TreeNode* firstRoot() const { return firstRoot_; }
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

 private:
  friend class NodeFlag;
  void unlink(TreeNode* node);
  template <typename Call>
  void tell(Call call) const {
    for (SelectionTreeObserver* observer : observers_) call(*observer);
  }

  std::vector<std::unique_ptr<TreeNode>> nodes_;
  std::unordered_map<std::string, TreeNode*> byKey_;
  TreeNode* firstRoot_ = nullptr;
  TreeNode* lastRoot_ = nullptr;
  std::vector<TreeNode*> roots_;
  const ImageList* images_ = nullptr;
  std::vector<SelectionTreeObserver*> observers_;
};
