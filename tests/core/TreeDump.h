#pragma once

// The selection tree as a user sees it, one node a line: indentation by depth, the text,
// then the image key and the flags (ticked "x", expanded "+", bold "b").

#include <string>

#include "core/SelectionTree.h"

namespace testsupport {

inline std::string dumpTree(const SelectionTree& tree) {
  std::string out;
  for (const TreeNode* top = tree.firstRoot(); top; top = top->nextSibling()) {
    const TreeNode* n = top;
    int depth = 0;
    while (n) {
      out += std::string(2 * depth, ' ') + n->text + " [" + n->image;
      if (n->checked) out += " x";
      if (n->expanded) out += " +";
      if (n->bold) out += " b";
      out += "]\n";
      if (n->firstChild()) {
        n = n->firstChild();
        ++depth;
        continue;
      }
      while (n != top && !n->nextSibling()) {
        n = n->parent();
        --depth;
      }
      n = n == top ? nullptr : n->nextSibling();
    }
  }
  return out;
}

}  // namespace testsupport
