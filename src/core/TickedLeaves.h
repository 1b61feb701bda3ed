#pragma once

#include <string>

#include "core/SelectionTree.h"

// The walks over the selection trees that gathering and packing share: depth first in tree
// order from a node through its following siblings, descending into nodes with children
// (which are not themselves visited) and visiting each ticked leaf.
template <typename Visit>
void forEachTickedLeaf(TreeNode* first, Visit&& visit) {
  for (TreeNode* node = first; node; node = node->nextSibling()) {
    if (node->firstChild())
      forEachTickedLeaf(node->firstChild(), visit);
    else if (node->checked)
      visit(*node);
  }
}

// The element identifier that a node of a bean, class, web file, package or tag library
// carries in the first 38 characters of its key.
inline std::string nodeElementId(const TreeNode& node) { return node.key.substr(0, 38); }
