#pragma once

// The model document's elements by qualified name ("Shop::com::acme::Order"), without ever
// building one: each distinct qualified name is a node under its owner's node, found by a
// hash of its text that is extended, not recomputed, from the owner's. A lookup costs the
// length of the name looked up plus the depth of the scope it is looked up from, whatever
// the model's depth, names or number of same-named elements.
//
// Names must not contain "::" nor begin or end with ':' (the loader refuses them), so a
// qualified name splits into its names in one way only.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace host {
class Element;
}

namespace modeldoc {

class QualifiedNameIndex {
 public:
  QualifiedNameIndex();
  ~QualifiedNameIndex();
  QualifiedNameIndex(const QualifiedNameIndex&) = delete;
  QualifiedNameIndex& operator=(const QualifiedNameIndex&) = delete;

  void reserve(std::size_t elements);
  // Adds an element under its owner, which was added before (none for a model's root). The
  // name must live as long as the index.
  void add(host::Element* element, const host::Element* owner, std::string_view name);

  // The elements of that qualified name, in the order added; none when there is none.
  const std::vector<host::Element*>* find(std::string_view qualifiedName) const;
  // A reference as code names it: scope's name + "::" + name for the innermost of scope and
  // its owners where that names something, else name from the top (model name first).
  const std::vector<host::Element*>* lookUp(std::string_view name, const host::Element* scope) const;

 private:
  struct Node;
  const Node* findFrom(const Node* above, std::uint64_t hash,
                       const std::vector<std::string_view>& names) const;

  std::deque<Node> nodes_;
  std::unordered_map<std::uint64_t, Node*> byHash_;  // the first node of each hash; others chain
  std::unordered_map<const host::Element*, Node*> nodeOf_;
};

}  // namespace modeldoc
