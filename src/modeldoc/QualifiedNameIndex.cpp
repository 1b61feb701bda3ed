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
  for (std::string_view text : {first, second}) {
    for (unsigned char c : text) {
      h.value = addMod(mulMod(h.value, base()), c + 1u);
      h.power = mulMod(h.power, base());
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
  std::vector<host::Element*> elements;
};

QualifiedNameIndex::QualifiedNameIndex() = default;
QualifiedNameIndex::~QualifiedNameIndex() = default;

void QualifiedNameIndex::reserve(std::size_t elements) {
  byHash_.reserve(elements);
  nodeOf_.reserve(elements);
}

void QualifiedNameIndex::add(host::Element* element, const host::Element* owner, std::string_view name) {
  const Node* parent = nullptr;
  if (owner) {
    auto it = nodeOf_.find(owner);
    if (it != nodeOf_.end()) parent = it->second;
  }
  const std::uint64_t hash = parent ? extend(parent->hash, hashOf("::", name)) : hashOf(name).value;
  Node*& first = byHash_[hash];
  Node* node = first;
  while (node && !(node->parent == parent && node->name == name)) node = node->nextSameHash;
  if (!node) {
    node = &nodes_.emplace_back(Node{parent, name, hash, first, {}});
    first = node;
  }
  node->elements.push_back(element);
  nodeOf_[element] = node;
}

// The node whose names are those below above, among the nodes of that hash.
const QualifiedNameIndex::Node* QualifiedNameIndex::findFrom(
    const Node* above, std::uint64_t hash, const std::vector<std::string_view>& parts) const {
  auto it = byHash_.find(hash);
  if (it == byHash_.end()) return nullptr;
  for (const Node* candidate = it->second; candidate; candidate = candidate->nextSameHash) {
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

const std::vector<host::Element*>* QualifiedNameIndex::find(std::string_view qualifiedName) const {
  const Node* node = findFrom(nullptr, hashOf(qualifiedName).value, names(qualifiedName));
  return node ? &node->elements : nullptr;
}

const std::vector<host::Element*>* QualifiedNameIndex::lookUp(std::string_view name,
                                                              const host::Element* scope) const {
  const std::vector<std::string_view> parts = names(name);
  const TextHash suffix = hashOf("::", name);
  auto it = scope ? nodeOf_.find(scope) : nodeOf_.end();
  for (const Node* s = it == nodeOf_.end() ? nullptr : it->second; s; s = s->parent)
    if (const Node* node = findFrom(s, extend(s->hash, suffix), parts)) return &node->elements;
  return find(name);
}

}  // namespace modeldoc
