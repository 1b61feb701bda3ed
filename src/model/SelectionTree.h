#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// A tree of checkable nodes with unique text keys: the web and EJB selection trees. The
// tree belongs to the core; a window shows it through a model of its own.
class ImageList;
class SelectionTree;

struct TreeNode {
  std::string key;  // unique in the tree
  std::string text;
  std::string image;  // image key: "Top", "Model", "Package", "Class", "EJB", "No"
  bool checked = false;
  bool expanded = false;
  bool bold = false;

  TreeNode* parent() const { return parent_; }
  TreeNode* firstChild() const { return firstChild_; }
  TreeNode* lastChild() const { return lastChild_; }
  TreeNode* nextSibling() const { return next_; }
  TreeNode* previousSibling() const { return prev_; }
  std::size_t childCount() const { return childCount_; }
  // The top-level node this node descends from (itself at the top level).
  TreeNode* root();

 private:
  friend class SelectionTree;
  TreeNode* parent_ = nullptr;
  TreeNode* firstChild_ = nullptr;
  TreeNode* lastChild_ = nullptr;
  TreeNode* next_ = nullptr;
  TreeNode* prev_ = nullptr;
  std::size_t childCount_ = 0;
  std::size_t position_ = 0;  // index in the tree's node collection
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
  std::vector<TreeNode*> roots() const;

  // The images the nodes' image keys refer to; kept across clear().
  void setImageList(const ImageList* images) { images_ = images; }
  const ImageList* imageList() const { return images_; }

 private:
  void unlink(TreeNode* node);

  std::vector<std::unique_ptr<TreeNode>> nodes_;
  std::unordered_map<std::string, TreeNode*> byKey_;
  TreeNode* firstRoot_ = nullptr;
  TreeNode* lastRoot_ = nullptr;
  const ImageList* images_ = nullptr;
};
