// The elements of the models and their ids: each element as it is read, in the arena, its
// properties, its place in the lists and the name index; its id, given or derived from its
// kind and qualified name, entered in the id index a few at a time.
#include <cstring>
#include <optional>

#include "modeldoc/ModelDocumentParts.h"
#include "modeldoc/ModelVocabulary.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace modeldoc {
namespace {

IdHash& feed(IdHash& h, std::string_view text) {
  for (unsigned char c : text) {
    h.a = (h.a ^ c) * 0x100000001b3ull;
    h.b = (h.b ^ c) * 0x100000001b3ull;
  }
  return h;
}

std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

constexpr std::size_t kIdLength = ElementData::kIdLength;

// The id of that state into id, kIdLength characters.
void idFrom(const IdHash& h, char* id) {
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

bool isHostId(std::string_view text) {
  return text.size() == kIdLength && text.front() == '{' && text.back() == '}';
}

const char* valueOf(pugi::xml_attribute a) { return a.value(); }

// Takes a subtree read out of the tree, so that the tree's memory goes as the model's grows.
struct Forget {
  pugi::xml_node parent, child;
  ~Forget() { parent.remove_child(child); }
};

}  // namespace

std::string deriveId(const std::string& text) {
  IdHash h;
  std::string id(kIdLength, '\0');
  idFrom(feed(h, text), id.data());
  return id;
}

template <class T>
inline T* Loader::make(int kind, pugi::xml_node node, host::Element* owner, DocModel* model,
                       const char* nameText, pugi::xml_attribute id, pugi::xml_attribute stereotype) {
  // So that a qualified name splits into its names in one way only.
  const std::string_view name = nameText;
  if (name.find("::") != std::string_view::npos ||
      (!name.empty() && (name.front() == ':' || name.back() == ':')))
    fail(line(node), "the name '" + shown(name) + "' must not contain '::' nor begin or end with ':'");
  T* e = create<T>(kind);
  ElementData& d = *e;
  d.kind = kind;
  d.nameText = nameText;
  d.owner = owner;
  d.model = model;
  d.stereotypeText = valueOf(stereotype);
  d.line = line(node);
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
    const std::string_view given = id.value();
    if (!isHostId(given))
      fail(d.line, "the id '" + shown(given) + "' is not 38 characters in braces ({8-4-4-4-12})");
    std::memcpy(d.idText, given.data(), kIdLength);
  }
  u.hash = storage_.ids.prepare(d.id());
  if (++unplacedCount_ == unplaced_.size()) placeIds();
  ++doc_.elementCount_;
  return e;
}

// Enters the waiting elements in the id table, in document order.
void Loader::placeIds() {
  const std::size_t count = std::exchange(unplacedCount_, 0);
  for (std::size_t i = 0; i < count; ++i) place(unplaced_[i]);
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

// A <property> child; false when the child is something else.
inline bool Loader::readProperty(pugi::xml_node child, Properties& properties) {
  if (!named(child, "property")) return false;
  const auto a = attributes(child, {"set", "name", "value"});
  Property* p = create<Property>();
  p->setText = required(child, a[0], "set");
  p->nameText = required(child, a[1], "name");
  if (a[2])
    p->valueText = a[2].value();
  else
    p->valueText = child.text().get();
  const ElementData& d = properties.data;
  if (isSet(properties, *p))
    fail(line(child), "the property " + shown(p->set()) + "/" + shown(p->name()) + " of '" +
                          shown(qualifiedName(d.name(), d.owner)) + "' is set twice");
  warn(line(child), vocabulary::propertySlip(p->set(), p->name(), p->value()));
  *properties.tail = p;
  properties.tail = &p->next;
  ++properties.count;
  return true;
}

// Whether the element has that property already. A few are compared one by one; past
// that a set of their keys answers, so that many properties on one element stay linear.
inline bool Loader::isSet(const Properties& properties, const Property& p) {
  constexpr std::size_t kCompared = 8;
  const ElementData& d = properties.data;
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

inline std::string Loader::path(pugi::xml_node node, const char* attribute, const fs::path& fallback) const {
  pugi::xml_attribute a = node.attribute(attribute);
  fs::path p = a ? fs::path(platform::nativePath(a.value())) : fallback;
  if (p.is_relative()) p = baseDir_ / p;
  std::string text = p.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

void Loader::readModel(pugi::xml_node node) {
  checkAttributes(
      node, {"name", "id", "stereotype", "path", "key", "project", "projectRoot", "outputLocation", "kinds"});
  const char* name = required(node, "name");
  auto model = std::make_unique<DocModel>();
  DocModel* m = model.get();
  m->ids = &storage_.ids;
  doc_.models_.push_back(std::move(model));
  doc_.openModels_.push_back(m);

  DocPackage* root = make<DocPackage>(host::kModelPackage, node, nullptr, m, name, node.attribute("id"),
                                      node.attribute("stereotype"));
  placeIds();  // the model's key may be the root's id
  root->kinds = valueOf(node.attribute("kinds"));
  m->root = root;
  const Scope scope = indexName(root);
  m->path = node.attribute("path") ? std::string(node.attribute("path").value())
                                   : doc_.sourceName_ + "#" + std::string(name);
  m->key = node.attribute("key") ? std::string(node.attribute("key").value()) : std::string(root->id());
  m->projectName =
      node.attribute("project") ? std::string(node.attribute("project").value()) : std::string(name);
  m->projectRoot = path(node, "projectRoot", ".");
  m->outputLocation = path(node, "outputLocation", fs::path(m->projectRoot) / "classes") + "/";
  if (!doc_.modelsByPath_.emplace(m->path, m).second)
    fail(line(node), "two models have the path '" + shown(m->path) + "'");
  enter(root, scope);
  readPackageContent(node, root, m);
  leave();
}

// The content of the package whose frame is the innermost.
inline void Loader::readPackageContent(pugi::xml_node node, DocPackage* package, DocModel* m) {
  Properties properties(*package);
  Chain<ElementData> owned(package->owned);
  Chain<DocPackage> nested(package->nested);
  for (pugi::xml_node child = node.first_child(), next; child; child = next) {
    next = child.next_sibling();
    if (child.type() != pugi::node_element) continue;
    if (readProperty(child, properties)) continue;
    Forget forget{node, child};
    const char* kind = child.name();
    if (same(kind, "package")) {
      const auto a = attributes(child, {"name", "id", "stereotype"});
      const std::uint64_t nameHash = storage_.names.prepare(scopeHere(), valueOf(a[kName]));
      DocPackage* p = make<DocPackage>(host::kPackage, child, package, m, required(child, a[kName], "name"),
                                       a[kId], a[kStereotype]);
      const Scope scope = indexName(p, nameHash);
      owned.append(p, p->next);
      nested.append(p, p->nextNested);
      enter(p, scope);
      readPackageContent(child, p, m);
      leave();
    } else if (same(kind, "class") || same(kind, "component")) {
      const auto a = attributes(child, {"name", "id", "stereotype"});
      const std::uint64_t nameHash = storage_.names.prepare(scopeHere(), valueOf(a[kName]));
      const int code = same(kind, "class") ? host::kClass : host::kComponent;
      DocClassifier* c = make<DocClassifier>(code, child, package, m, required(child, a[kName], "name"),
                                             a[kId], a[kStereotype]);
      const Scope scope = indexName(c, nameHash);
      owned.append(c, c->next);
      enter(c, scope);
      readClassifier(child, c, m);
      leave();
    } else if (same(kind, "association")) {
      DocAssociation* a = readAssociation(child, package, m);
      owned.append(a, a->next);
    } else {
      unknownChild(child, node);
    }
  }
}

// The content of the classifier whose frame is the innermost.
inline void Loader::readClassifier(pugi::xml_node node, DocClassifier* c, DocModel* m) {
  const bool component = c->kind == host::kComponent;
  Properties properties(*c);
  Chain<ElementData> attributeChain(c->attributes);
  Chain<ElementData> operations(c->operations);
  Chain<ElementData> relationships(c->relationships);
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (readProperty(child, properties)) continue;
    const char* kind = child.name();
    if (same(kind, "attribute")) {
      const auto given = attributes(child, {"name", "id", "stereotype", "type"});
      auto* a = make<DocAttribute>(host::kAttribute, child, c, m, required(child, given[kName], "name"),
                                   given[kId], given[kStereotype]);
      a->typeName = valueOf(given[3]);
      readPropertiesOnly(child, *a);
      attributeChain.append(a, a->next);
    } else if (same(kind, "operation")) {
      const auto a = attributes(child, {"name", "id", "stereotype"});
      auto* op = make<DocOperation>(host::kOperation, child, c, m, required(child, a[kName], "name"), a[kId],
                                    a[kStereotype]);
      enter(op, nullptr);
      readOperation(child, op, m);
      leave();
      operations.append(op, op->next);
    } else if (same(kind, "dependency")) {
      DocRelationship* r = readRelationship(child, c, m, host::kDependency, "supplier");
      relationships.append(r, r->next);
    } else if (same(kind, "resides") && component) {
      DocRelationship* r = readRelationship(child, c, m, host::kResidence, "class");
      relationships.append(r, r->next);
    } else {
      unknownChild(child, node);
    }
  }
}

inline void Loader::readPropertiesOnly(pugi::xml_node node, ElementData& d) {
  Properties properties(d);
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_element && !readProperty(child, properties)) unknownChild(child, node);
}

// The parameters of the operation whose frame is the innermost.
inline void Loader::readOperation(pugi::xml_node node, DocOperation* op, DocModel* m) {
  Properties properties(*op);
  Chain<ElementData> parameters(op->parameters);
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (readProperty(child, properties)) continue;
    if (!named(child, "parameter")) unknownChild(child, node);
    const auto a = attributes(child, {"name", "id", "stereotype", "type", "return"});
    auto* p = make<DocParameter>(host::kParameter, child, op, m, valueOf(a[kName]), a[kId], a[kStereotype]);
    p->typeName = valueOf(a[3]);
    p->isReturn = boolean(child, a[4], "return", false);
    readPropertiesOnly(child, *p);
    parameters.append(p, p->next);
  }
}

// A dependency or residence of the classifier whose frame is the innermost.
inline DocRelationship* Loader::readRelationship(pugi::xml_node node, DocClassifier* client, DocModel* m,
                                                 int kind, const char* target) {
  const auto a = attributes(node, {"name", "id", "stereotype", target});
  auto* r = make<DocRelationship>(kind, node, client, m, valueOf(a[kName]), a[kId], a[kStereotype]);
  r->client = client;
  readPropertiesOnly(node, *r);
  const Assign assign = kind == host::kResidence ? Assign::kResident : Assign::kSupplier;
  pending_.push_back({required(node, a[3], target), scopeHere(), r, 0, r->line, assign});
  return r;
}

// An association of the package whose frame is the innermost.
inline DocAssociation* Loader::readAssociation(pugi::xml_node node, DocPackage* package, DocModel* m) {
  const auto given = attributes(
      node, {"name", "id", "stereotype", "orientationRole", "orientationClassA", "orientationClassB"});
  auto* a = make<DocAssociation>(host::kAssociation, node, package, m, valueOf(given[kName]), given[kId],
                                 given[kStereotype]);
  const Scope packageScope = scopeHere();
  if (*a->nameText) indexName(a);
  a->orientationRole = valueOf(given[3]);
  a->orientationClassA = valueOf(given[4]);
  a->orientationClassB = valueOf(given[5]);
  Properties properties(*a);
  Chain<ElementData> ends(a->ends);
  enter(a, nullptr);
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (readProperty(child, properties)) continue;
    if (!named(child, "end")) unknownChild(child, node);
    const auto e =
        attributes(child, {"name", "id", "stereotype", "supplier", "class", "multiplicity", "navigable"});
    auto* end = make<DocAssociationEnd>(host::kAssociationEnd, child, a, m, valueOf(e[kName]), e[kId],
                                        e[kStereotype]);
    end->association = a;
    end->multiplicity = valueOf(e[5]);
    end->navigable = boolean(child, e[6], "navigable", true);
    readPropertiesOnly(child, *end);
    ends.append(end, end->next);
    const bool ownClass = static_cast<bool>(e[4]);
    pending_.push_back({required(child, e[3], "supplier"), packageScope, end, 0, end->line,
                        ownClass ? Assign::kEndSupplierOnly : Assign::kEndSupplier});
    if (ownClass)
      pending_.push_back(
          {required(child, e[4], "class"), packageScope, end, 0, end->line, Assign::kEndClass});
  }
  leave();
  return a;
}

}  // namespace modeldoc
