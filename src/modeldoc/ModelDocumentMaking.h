#pragma once

// What the loader's two ways in share: the reading of the text (ModelDocumentElements.cpp) and
// DocumentBuilder's calls (ModelDocumentCalls.cpp) make an element, its id, its properties and
// its place in the lists the same way. Inline here, so that both inline them as the one file
// they came from did.

#include <cstring>
#include <optional>

#include "modeldoc/ModelDocumentParts.h"
#include "modeldoc/ModelVocabulary.h"
#include "platform/Paths.h"

namespace modeldoc {

// The hash state of a derived id, and the id it gives.
inline IdHash& feed(IdHash& h, std::string_view text) {
  for (unsigned char c : text) {
    h.a = (h.a ^ c) * 0x100000001b3ull;
    h.b = (h.b ^ c) * 0x100000001b3ull;
  }
  return h;
}

inline std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

constexpr std::size_t kIdLength = ElementData::kIdLength;

// The id of that state into id, kIdLength characters.
inline void idFrom(const IdHash& h, char* id) {
  const std::uint64_t a = mix(h.a);
  const std::uint64_t b = mix(h.b ^ a);
  static const char kHex[] = "0123456789ABCDEF";
  static const char kPattern[] = "{00000000-0000-0000-0000-000000000000}";
  std::memcpy(id, kPattern, kIdLength);
  int bit = 64;
  std::uint64_t word = a;
  for (std::size_t i = 1; i < kIdLength - 1; ++i) {
    if (id[i] == '-') continue;
    if (bit == 0) {
      word = b;
      bit = 64;
    }
    bit -= 4;
    id[i] = kHex[(word >> bit) & 0xf];
  }
}

inline bool isHostId(std::string_view text) {
  return text.size() == kIdLength && text.front() == '{' && text.back() == '}';
}

template <class T>
inline T* Loader::make(int kind, int atLine, host::Element* owner, DocModel* model, const char* nameText,
                       const char* id, const char* stereotype) {
  // So that a qualified name splits into its names in one way only.
  const std::string_view name = nameText;
  if (name.find("::") != std::string_view::npos ||
      (!name.empty() && (name.front() == ':' || name.back() == ':')))
    fail(atLine, "the name '" + shown(name) + "' must not contain '::' nor begin or end with ':'");
  T* e = create<T>(kind);
  ElementData& d = *e;
  d.kind = kind;
  d.nameText = nameText;
  d.owner = owner;
  d.model = model;
  d.stereotypeText = stereotype;
  d.line = atLine;
  // A stereotype of the vocabulary is the vocabulary's own text, which the tree fill reads
  // without going back to the document's.
  if (const char* own = vocabulary::ownStereotype(kind, d.stereotype()))
    d.stereotypeText = own;
  else
    warn(d.line, vocabulary::stereotypeSlip(kind, d.stereotype()));
  Unplaced& u = unplaced_[unplacedCount_];
  u.element = &d;
  u.derived = !id;
  if (u.derived) {
    u.key = derivedKey(d);
    idFrom(u.key, d.idText);
  } else {
    const std::string_view given = id;
    if (!isHostId(given))
      fail(d.line, "the id '" + shown(given) + "' is not 38 characters in braces ({8-4-4-4-12})");
    std::memcpy(d.idText, given.data(), kIdLength);
  }
  u.hash = storage_.ids.prepare(d.id());
  if (++unplacedCount_ == unplaced_.size()) placeIds();
  ++doc_.elementCount_;
  return e;
}

inline void Loader::place(Unplaced& u) {
  ElementData& d = *u.element;
  if (!u.derived) {
    if (const ElementData* first = storage_.ids.insert(&d, u.hash))
      fail(d.line, "the id " + std::string(d.id()) + " is used twice (first by '" +
                       shown(qualifiedName(first->name(), first->owner)) + "' at line " +
                       std::to_string(first->line) + ")");
    return;
  }
  // Same-named siblings of one kind take the next free id of the sequence "#2", "#3", ...,
  // each group remembering where it got to.
  if (!storage_.ids.insert(&d, u.hash)) return;
  int& last = siblingNumbers_[SiblingKey{d.owner, d.kind, d.name()}];
  for (int n = std::max(last, 1) + 1;; ++n) {
    IdHash numbered = u.key;
    idFrom(feed(feed(numbered, "#"), std::to_string(n)), d.idText);
    if (!storage_.ids.insert(&d)) {
      last = n;
      return;
    }
  }
}

// deriveId of the kind, "|" and the qualified name. The text is never built: its hash is
// carried on from the owner's.
inline IdHash Loader::derivedKey(const ElementData& d) {
  IdHash key;
  if (d.owner)
    feed(key = prefixOf(d.kind), "::");
  else
    feed(feed(key, std::to_string(d.kind)), "|");
  return feed(key, d.name());
}

// The hash state of kind + "|" + the qualified name of the element whose children are
// being read, kept per element and kind while they are.
inline IdHash Loader::prefixOf(int kind) {
  std::size_t known = depth_;  // the innermost frame that knows the state, depth_ for none
  std::optional<IdHash> state;
  for (std::size_t i = depth_; i-- > 0 && !state;) {
    for (const auto& [k, h] : frames_[i].prefixes)
      if (k == kind) state = h;
    if (state) known = i;
  }
  if (!state) {
    state.emplace();
    feed(feed(*state, std::to_string(kind)), "|");
  }
  for (std::size_t i = known == depth_ ? 0 : known + 1; i < depth_; ++i) {
    const ElementData& e = *frames_[i].element;
    if (e.owner) feed(*state, "::");
    feed(*state, e.name());
    frames_[i].prefixes.emplace_back(kind, *state);
  }
  return *state;
}

template <class T>
inline T* Loader::makeNamed(int kind, const char* tag, DocPackage* owner, DocModel* m, const char* name,
                            const char* id, const char* stereotype, int atLine) {
  required(tag, name, "name", atLine);
  const std::uint64_t nameHash = storage_.names.prepare(scopeHere(), name);
  T* e = make<T>(kind, atLine, owner, m, name, id, stereotype);
  enter(e, indexName(e, nameHash));
  return e;
}

inline bool Loader::addProperty(Properties& properties, const char* set, const char* name, const char* value,
                                int atLine) {
  Property* p = create<Property>();
  p->setText = required("property", set, "set", atLine);
  p->nameText = required("property", name, "name", atLine);
  p->valueText = value;
  const ElementData& d = *properties.data;
  if (isSet(properties, *p))
    fail(atLine, "the property " + shown(p->set()) + "/" + shown(p->name()) + " of '" +
                     shown(qualifiedName(d.name(), d.owner)) + "' is set twice");
  warn(atLine, vocabulary::propertySlip(p->set(), p->name(), p->value()));
  *properties.tail = p;
  properties.tail = &p->next;
  ++properties.count;
  return true;
}

// Whether the element has that property already. A few are compared one by one; past
// that a set of their keys answers, so that many properties on one element stay linear.
inline bool Loader::isSet(const Properties& properties, const Property& p) {
  constexpr std::size_t kCompared = 8;
  const ElementData& d = *properties.data;
  if (properties.count < kCompared) {
    for (const Property* q = d.properties; q; q = q->next)
      if (q->set() == p.set() && q->name() == p.name()) return true;
    return false;
  }
  auto key = [](const Property& q) {
    std::string k(q.set());
    k += '\0';
    k += q.name();
    return k;
  };
  auto [keys, fresh] = propertyKeys_.try_emplace(&d);
  if (fresh)
    for (const Property* q = d.properties; q; q = q->next) keys->second.insert(key(*q));
  return !keys->second.insert(key(p)).second;
}

inline std::string Loader::path(const char* value, const std::filesystem::path& fallback) const {
  std::filesystem::path p = value ? std::filesystem::path(platform::nativePath(value)) : fallback;
  if (p.is_relative()) p = baseDir_ / p;
  std::string text = p.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// An operation of the classifier whose frame is the innermost; its own frame entered.
inline DocOperation* Loader::makeOperation(DocClassifier* c, DocModel* m, const char* name, const char* id,
                                           const char* stereotype, int atLine) {
  auto* op = make<DocOperation>(host::kOperation, atLine, c, m, required("operation", name, "name", atLine),
                                id, stereotype);
  enter(op, nullptr);
  return op;
}

// An association of the package whose frame is the innermost; its own frame entered.
inline DocAssociation* Loader::makeAssociation(DocPackage* package, DocModel* m, const char* name,
                                               const char* id, const char* stereotype, int atLine) {
  auto* a = make<DocAssociation>(host::kAssociation, atLine, package, m, name, id, stereotype);
  if (*a->nameText) indexName(a);
  enter(a, nullptr);
  return a;
}

inline DocAssociationEnd* Loader::makeEnd(DocAssociation* a, DocModel* m, const char* name, const char* id,
                                          const char* stereotype, const char* multiplicity, bool navigable,
                                          int atLine) {
  auto* end = make<DocAssociationEnd>(host::kAssociationEnd, atLine, a, m, name, id, stereotype);
  end->association = a;
  end->multiplicity = multiplicity;
  end->navigable = navigable;
  return end;
}

// What an end names, resolved once every element is read.
inline void Loader::referToEnd(DocAssociationEnd* end, Scope packageScope, const char* supplier,
                               const char* endClass) {
  pending_.push_back({required("end", supplier, "supplier", end->line), packageScope, end, 0, end->line,
                      endClass ? Assign::kEndSupplierOnly : Assign::kEndSupplier});
  if (endClass)
    pending_.push_back(
        {required("end", endClass, "class", end->line), packageScope, end, 0, end->line, Assign::kEndClass});
}

}  // namespace modeldoc
