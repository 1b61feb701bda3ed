#pragma once

// The model document's elements by qualified name ("Shop::com::acme::Order"), without ever
// building one: each distinct qualified name is a node under its owner's node, found by a
// hash of its names that is extended, not recomputed, from the owner's. A lookup costs the
// length of the name looked up plus the depth of the scope it is looked up from, whatever
// the model's depth, names or number of same-named elements.
//
// Names must not contain "::" nor begin or end with ':' (the loader refuses them), so a
// qualified name splits into its names in one way only.

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace modeldoc {

struct ElementData;

class QualifiedNameIndex {
 public:
  struct Node;
  // Where a name is looked up from: the node of an element added before; none for the top.
  using Scope = const Node*;
  using Elements = std::span<ElementData* const>;

  QualifiedNameIndex();
  ~QualifiedNameIndex();
  QualifiedNameIndex(const QualifiedNameIndex&) = delete;
  QualifiedNameIndex& operator=(const QualifiedNameIndex&) = delete;

  void reserve(std::size_t names);
  // Adds an element under its owner's node (none for a model's root) and answers the
  // element's own. The name must live as long as the index.
  Scope add(ElementData* element, Scope owner, std::string_view name) {
    return add(element, owner, name, hashUnder(owner, name));
  }
  // The same in two steps, for a caller with other work to do while the table is read from
  // memory: the hash of the name under its owner, which starts the reading, then the adding.
  std::uint64_t prepare(Scope owner, std::string_view name) const;
  Scope add(ElementData* element, Scope owner, std::string_view name, std::uint64_t hash);

  // The elements of that qualified name, in the order added; empty when there is none.
  Elements find(std::string_view qualifiedName) const;
  // A reference as code names it: scope's name + "::" + name for the innermost of scope and
  // its owners where that names something, else name from the top (model name first).
  Elements lookUp(std::string_view name, Scope scope) const { return lookUp(query(name), scope); }
  // The same in two steps: the name hashed, then looked up; in between, prefetch starts
  // reading from memory what the first place looked in needs.
  struct Query {
    std::string_view name;
    std::uint64_t suffix = 0;  // the hash of its names from the top
    std::uint64_t power = 1;   // the point to the number of its names
  };
  Query query(std::string_view name) const;
  void prefetch(const Query& q, Scope scope) const;
  Elements lookUp(const Query& q, Scope scope) const;

 private:
  const Node* findFrom(const Node* above, std::uint64_t hash,
                       const std::vector<std::string_view>& names) const;
  std::size_t home(std::uint64_t hash) const;
  std::size_t slotOf(std::uint64_t hash) const;
  static std::uint64_t hashUnder(Scope owner, std::string_view name);
  static std::uint64_t hashBelow(const Node* above, const Query& q);
  void grow(std::size_t capacity);

  std::deque<Node> nodes_;
  // The first node of each hash (others of the same hash chain from it), in an open table of
  // a power of two of slots, at most half in use.
  std::vector<Node*> slots_;
  std::size_t used_ = 0;
};

}  // namespace modeldoc
