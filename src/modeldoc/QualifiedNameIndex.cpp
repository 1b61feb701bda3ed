#include "modeldoc/QualifiedNameIndex.h"

#include <random>

namespace modeldoc {
namespace {

// Polynomial hashes modulo the prime 2^61 - 1: the hash of a text followed by another is the
// first one's hash times base^length of the second plus the second's hash.
constexpr std::uint64_t kPrime = (std::uint64_t{1} << 61) - 1;
__extension__ typedef unsigned __int128 Wide;

std::uint64_t mulMod(std::uint64_t a, std::uint64_t b) {
  const Wide product = static_cast<Wide>(a) * b;
  std::uint64_t r = static_cast<std::uint64_t>(product & kPrime) + static_cast<std::uint64_t>(product >> 61);
  r = (r & kPrime) + (r >> 61);
  return r >= kPrime ? r - kPrime : r;
}

std::uint64_t addMod(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t r = a + b;
  return r >= kPrime ? r - kPrime : r;
}

// Drawn once per process, so that no document can be written to make its names collide.
std::uint64_t base() {
  static const std::uint64_t value = [] {
    std::random_device random;
    const std::uint64_t drawn = (std::uint64_t{random()} << 32) ^ random();
    return drawn % (kPrime - 1024) + 512;
  }();
  return value;
}

struct TextHash {
  std::uint64_t value = 0;
  std::uint64_t power = 1;  // base^length
};

TextHash hashOf(std::string_view first, std::string_view second = {}) {
  TextHash h;
  const std::uint64_t b = base();
  for (std::string_view text : {first, second}) {
    for (unsigned char c : text) {
      h.value = addMod(mulMod(h.value, b), c + 1u);
      h.power = mulMod(h.power, b);
    }
  }
  return h;
}

std::uint64_t extend(std::uint64_t prefix, const TextHash& suffix) {
  return addMod(mulMod(prefix, suffix.power), suffix.value);
}

std::vector<std::string_view> names(std::string_view qualifiedName) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = qualifiedName.find("::", start)) != std::string_view::npos; start = at + 2)
    parts.push_back(qualifiedName.substr(start, at - start));
  parts.push_back(qualifiedName.substr(start));
  return parts;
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

// The slot of the first node of that hash, or the free slot where it would go.
std::size_t QualifiedNameIndex::slotOf(std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = home(hash);; i = (i + 1) & mask)
    if (!slots_[i] || slots_[i]->hash == hash) return i;
}

std::uint64_t QualifiedNameIndex::hashUnder(Scope owner, std::string_view name) {
  return owner ? extend(owner->hash, hashOf("::", name)) : hashOf(name).value;
}

// The slot where a search for that hash starts.
std::size_t QualifiedNameIndex::home(std::uint64_t hash) const {
  // The hash is uniform over its 61 bits; its high ones spread the slots of near names.
  return (hash ^ (hash >> 32)) & (slots_.size() - 1);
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

QualifiedNameIndex::Elements QualifiedNameIndex::find(std::string_view qualifiedName) const {
  const Node* node = findFrom(nullptr, hashOf(qualifiedName).value, names(qualifiedName));
  return node ? node->elements() : Elements();
}

QualifiedNameIndex::Query QualifiedNameIndex::query(std::string_view name) const {
  const TextHash h = hashOf("::", name);
  return {name, h.value, h.power};
}

namespace {
// The innermost of scope and its owners that something is named under.
template <class Node>
const Node* owningFrom(const Node* scope) {
  while (scope && !scope->owns) scope = scope->parent;
  return scope;
}
}  // namespace

void QualifiedNameIndex::prefetch(const Query& q, Scope scope) const {
  if (slots_.empty()) return;
  const Node* s = owningFrom(scope);
  const std::uint64_t hash = s ? extend(s->hash, {q.suffix, q.power}) : hashOf(q.name).value;
  __builtin_prefetch(&slots_[home(hash)]);
}

QualifiedNameIndex::Elements QualifiedNameIndex::lookUp(const Query& q, Scope scope) const {
  const std::vector<std::string_view> parts = names(q.name);
  for (const Node* s = owningFrom(scope); s; s = owningFrom(s->parent))
    if (const Node* node = findFrom(s, extend(s->hash, {q.suffix, q.power}), parts)) return node->elements();
  return find(q.name);
}

}  // namespace modeldoc
