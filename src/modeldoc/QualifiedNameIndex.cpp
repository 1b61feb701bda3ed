#include "modeldoc/QualifiedNameIndex.h"

#include "containers/SeededHash.h"
#include "platform/Text.h"

namespace modeldoc {
namespace {

// The hash of a qualified name is a polynomial in the seeded hash's field over the hashes of
// its names: that of a name under a node is the node's times the field's point plus the
// name's own, and that of k names under a node is the node's times the point^k plus that of
// the k names from the top.
namespace field = containers::field;

std::uint64_t under(std::uint64_t above, std::string_view name) {
  return field::add(field::mul(above, field::point()), containers::seededHash(name) % field::kPrime);
}

// The names of a qualified name, split at each "::" from the left.
std::vector<std::string_view> names(std::string_view qualifiedName) {
  return text::splitViews(qualifiedName, "::");
}

}  // namespace

struct QualifiedNameIndex::Node {
  const Node* parent;
  std::string_view name;
  std::uint64_t hash;
  Node* nextSameHash;
  ElementData* first;
  // The elements after the first, for the few names that several elements share.
  std::unique_ptr<std::vector<ElementData*>> all;
  // Whether a name is below this one: a lookup from a class, which owns none, starts above.
  bool owns = false;

  Elements elements() const { return all ? Elements(*all) : Elements(&first, 1); }
};

namespace {
// The innermost of scope and its owners that something is named under.
template <class Node>
const Node* owningFrom(const Node* scope) {
  while (scope && !scope->owns) scope = scope->parent;
  return scope;
}
}  // namespace

QualifiedNameIndex::QualifiedNameIndex() = default;
QualifiedNameIndex::~QualifiedNameIndex() = default;

void QualifiedNameIndex::reserve(std::size_t names) {
  std::size_t capacity = 16;
  while (capacity < 2 * names) capacity *= 2;
  if (capacity > slots_.size()) grow(capacity);
}

void QualifiedNameIndex::grow(std::size_t capacity) {
  std::vector<Node*> old(capacity, nullptr);
  old.swap(slots_);
  for (Node* n : old)
    if (n) slots_[slotOf(n->hash)] = n;
}

// The slot where a search for that hash starts.
std::size_t QualifiedNameIndex::home(std::uint64_t hash) const {
  // The hash is uniform over its 61 bits; its high ones spread the slots of near names.
  return (hash ^ (hash >> 32)) & (slots_.size() - 1);
}

// The slot of the first node of that hash, or the free slot where it would go.
std::size_t QualifiedNameIndex::slotOf(std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = home(hash);; i = (i + 1) & mask)
    if (!slots_[i] || slots_[i]->hash == hash) return i;
}

std::uint64_t QualifiedNameIndex::hashUnder(Scope owner, std::string_view name) {
  return under(owner ? owner->hash : 0, name);
}

std::uint64_t QualifiedNameIndex::prepare(Scope owner, std::string_view name) const {
  const std::uint64_t hash = hashUnder(owner, name);
  if (!slots_.empty()) __builtin_prefetch(&slots_[home(hash)]);
  return hash;
}

QualifiedNameIndex::Scope QualifiedNameIndex::add(ElementData* element, Scope owner, std::string_view name,
                                                  std::uint64_t hash) {
  if (2 * (used_ + 1) > slots_.size()) grow(slots_.empty() ? 16 : 2 * slots_.size());
  Node*& first = slots_[slotOf(hash)];
  Node* node = first;
  while (node && !(node->parent == owner && node->name == name)) node = node->nextSameHash;
  if (node) {
    if (!node->all) node->all = std::make_unique<std::vector<ElementData*>>(1, node->first);
    node->all->push_back(element);
    return node;
  }
  if (!first) ++used_;
  node = &nodes_.emplace_back(Node{owner, name, hash, first, element, nullptr});
  first = node;
  if (owner) const_cast<Node*>(owner)->owns = true;  // the index's own node
  return node;
}

// The node whose names are those below above, among the nodes of that hash.
const QualifiedNameIndex::Node* QualifiedNameIndex::findFrom(
    const Node* above, std::uint64_t hash, const std::vector<std::string_view>& parts) const {
  if (slots_.empty()) return nullptr;
  for (const Node* candidate = slots_[slotOf(hash)]; candidate; candidate = candidate->nextSameHash) {
    const Node* node = candidate;
    bool matched = true;
    for (auto part = parts.rbegin(); matched && part != parts.rend(); ++part) {
      matched = node && node->name == *part;
      if (matched) node = node->parent;
    }
    if (matched && node == above) return candidate;
  }
  return nullptr;
}

QualifiedNameIndex::Query QualifiedNameIndex::query(std::string_view name) const {
  Query q{name, 0, 1};
  for (std::string_view part : names(name)) {
    q.suffix = under(q.suffix, part);
    q.power = field::mul(q.power, field::point());
  }
  return q;
}

// The hash of the query's names under the node; from the top for none.
std::uint64_t QualifiedNameIndex::hashBelow(const Node* above, const Query& q) {
  return above ? field::add(field::mul(above->hash, q.power), q.suffix) : q.suffix;
}

QualifiedNameIndex::Elements QualifiedNameIndex::find(std::string_view qualifiedName) const {
  const Node* node = findFrom(nullptr, query(qualifiedName).suffix, names(qualifiedName));
  return node ? node->elements() : Elements();
}

void QualifiedNameIndex::prefetch(const Query& q, Scope scope) const {
  if (!slots_.empty()) __builtin_prefetch(&slots_[home(hashBelow(owningFrom(scope), q))]);
}

QualifiedNameIndex::Elements QualifiedNameIndex::lookUp(const Query& q, Scope scope) const {
  const std::vector<std::string_view> parts = names(q.name);
  for (const Node* s = owningFrom(scope); s; s = owningFrom(s->parent))
    if (const Node* node = findFrom(s, hashBelow(s, q), parts)) return node->elements();
  const Node* node = findFrom(nullptr, q.suffix, parts);
  return node ? node->elements() : Elements();
}

}  // namespace modeldoc
