// The elements of the models and their ids: each element as it is read from the text or given
// by DocumentBuilder's calls, in the arena, its properties, its place in the lists and the name
// index; its id, given or derived from its kind and qualified name, entered in the id index a
// few at a time.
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
// The value of an attribute that may be left out: none when it is.
const char* ifGiven(pugi::xml_attribute a) { return a ? a.value() : nullptr; }

// Takes a subtree read out of the tree, so that the tree's memory goes as the model's grows.
struct Forget {
  pugi::xml_node parent, child;
  ~Forget() { parent.remove_child(child); }
};

}  // namespace

std::string deriveId(const std::string& text) {
  std::string id(kIdLength, '\0');
  deriveId(text, id.data());
  return id;
}

void deriveId(std::string_view text, char* id) {
  IdHash h;
  idFrom(feed(h, text), id);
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

template <class T>
inline T* Loader::makeNamed(int kind, const char* tag, DocPackage* owner, DocModel* m, const char* name,
                            const char* id, const char* stereotype, int atLine) {
  required(tag, name, "name", atLine);
  const std::uint64_t nameHash = storage_.names.prepare(scopeHere(), name);
  T* e = make<T>(kind, atLine, owner, m, name, id, stereotype);
  enter(e, indexName(e, nameHash));
  return e;
}

// A <property> child; false when the child is something else.
inline bool Loader::readProperty(pugi::xml_node child, Properties& properties) {
  if (!named(child, "property")) return false;
  const auto a = attributes(child, {"set", "name", "value"});
  return addProperty(properties, valueOf(a[0]), valueOf(a[1]), a[2] ? a[2].value() : child.text().get(),
                     line(child));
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

inline std::string Loader::path(const char* value, const fs::path& fallback) const {
  fs::path p = value ? fs::path(platform::nativePath(value)) : fallback;
  if (p.is_relative()) p = baseDir_ / p;
  std::string text = p.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// A model and its root package, whose frame is entered.
DocModel* Loader::makeModel(const DocumentBuilder::Model& given, int atLine) {
  const char* name = required("model", given.name, "name", atLine);
  auto model = std::make_unique<DocModel>();
  DocModel* m = model.get();
  m->ids = &storage_.ids;
  doc_.models_.push_back(std::move(model));
  doc_.openModels_.push_back(m);

  DocPackage* root =
      make<DocPackage>(host::kModelPackage, atLine, nullptr, m, name, given.id, given.stereotype);
  placeIds();  // the model's key may be the root's id
  root->kinds = given.kinds;
  m->root = root;
  const Scope scope = indexName(root);
  m->path = given.path ? std::string(given.path) : doc_.sourceName_ + "#" + std::string(name);
  m->key = given.key ? std::string(given.key) : std::string(root->id());
  m->projectName = given.project ? std::string(given.project) : std::string(name);
  m->projectRoot = path(given.projectRoot, ".");
  m->outputLocation = path(given.outputLocation, fs::path(m->projectRoot) / "classes") + "/";
  if (!doc_.modelsByPath_.emplace(m->path, m).second)
    fail(atLine, "two models have the path '" + shown(m->path) + "'");
  enter(root, scope);
  return m;
}

void Loader::readModel(pugi::xml_node node) {
  const auto a = attributes(
      node, {"name", "id", "stereotype", "path", "key", "project", "projectRoot", "outputLocation", "kinds"});
  DocumentBuilder::Model given;
  given.name = valueOf(a[kName]);
  given.id = ifGiven(a[kId]);
  given.stereotype = valueOf(a[kStereotype]);
  given.path = ifGiven(a[3]);
  given.key = ifGiven(a[4]);
  given.project = ifGiven(a[5]);
  given.projectRoot = ifGiven(a[6]);
  given.outputLocation = ifGiven(a[7]);
  given.kinds = valueOf(a[8]);
  DocModel* m = makeModel(given, line(node));
  readPackageContent(node, m->root, m);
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
      auto* p = makeNamed<DocPackage>(host::kPackage, kind, package, m, valueOf(a[kName]), ifGiven(a[kId]),
                                      valueOf(a[kStereotype]), line(child));
      owned.append(p, p->next);
      nested.append(p, p->nextNested);
      readPackageContent(child, p, m);
      leave();
    } else if (same(kind, "class") || same(kind, "component")) {
      const auto a = attributes(child, {"name", "id", "stereotype"});
      const int code = same(kind, "class") ? host::kClass : host::kComponent;
      auto* c = makeNamed<DocClassifier>(code, kind, package, m, valueOf(a[kName]), ifGiven(a[kId]),
                                         valueOf(a[kStereotype]), line(child));
      owned.append(c, c->next);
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
      const int at = line(child);
      auto* a =
          make<DocAttribute>(host::kAttribute, at, c, m, required(kind, valueOf(given[kName]), "name", at),
                             ifGiven(given[kId]), valueOf(given[kStereotype]));
      a->typeName = valueOf(given[3]);
      readPropertiesOnly(child, *a);
      attributeChain.append(a, a->next);
    } else if (same(kind, "operation")) {
      const auto a = attributes(child, {"name", "id", "stereotype"});
      DocOperation* op =
          makeOperation(c, m, valueOf(a[kName]), ifGiven(a[kId]), valueOf(a[kStereotype]), line(child));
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

// An operation of the classifier whose frame is the innermost; its own frame entered.
inline DocOperation* Loader::makeOperation(DocClassifier* c, DocModel* m, const char* name, const char* id,
                                           const char* stereotype, int atLine) {
  auto* op = make<DocOperation>(host::kOperation, atLine, c, m, required("operation", name, "name", atLine),
                                id, stereotype);
  enter(op, nullptr);
  return op;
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
    auto* p = make<DocParameter>(host::kParameter, line(child), op, m, valueOf(a[kName]), ifGiven(a[kId]),
                                 valueOf(a[kStereotype]));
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
  auto* r = make<DocRelationship>(kind, line(node), client, m, valueOf(a[kName]), ifGiven(a[kId]),
                                  valueOf(a[kStereotype]));
  r->client = client;
  readPropertiesOnly(node, *r);
  const Assign assign = kind == host::kResidence ? Assign::kResident : Assign::kSupplier;
  pending_.push_back({required(node, a[3], target), scopeHere(), r, 0, r->line, assign});
  return r;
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

// An association of the package whose frame is the innermost.
inline DocAssociation* Loader::readAssociation(pugi::xml_node node, DocPackage* package, DocModel* m) {
  const auto given = attributes(
      node, {"name", "id", "stereotype", "orientationRole", "orientationClassA", "orientationClassB"});
  const Scope packageScope = scopeHere();
  DocAssociation* a = makeAssociation(package, m, valueOf(given[kName]), ifGiven(given[kId]),
                                      valueOf(given[kStereotype]), line(node));
  a->orientationRole = valueOf(given[3]);
  a->orientationClassA = valueOf(given[4]);
  a->orientationClassB = valueOf(given[5]);
  Properties properties(*a);
  Chain<ElementData> ends(a->ends);
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (readProperty(child, properties)) continue;
    if (!named(child, "end")) unknownChild(child, node);
    const auto e =
        attributes(child, {"name", "id", "stereotype", "supplier", "class", "multiplicity", "navigable"});
    DocAssociationEnd* end = makeEnd(a, m, valueOf(e[kName]), ifGiven(e[kId]), valueOf(e[kStereotype]),
                                     valueOf(e[5]), boolean(child, e[6], "navigable", true), line(child));
    readPropertiesOnly(child, *end);
    ends.append(end, end->next);
    referToEnd(end, packageScope, valueOf(e[3]), ifGiven(e[4]));
  }
  leave();
  return a;
}

// ---- the elements given by calls (DocumentBuilder) ---------------------------------------
namespace {

// Whether an element of that kind may stand in one of the kind of owner, as the text's
// reading allows (0 for the top, under <models>).
bool mayOwn(int owner, int kind) {
  switch (kind) {
    case host::kModelPackage:
      return owner == 0;
    case host::kPackage:
    case host::kClass:
    case host::kComponent:
    case host::kAssociation:
      return owner == host::kPackage || owner == host::kModelPackage;
    case host::kAttribute:
    case host::kOperation:
    case host::kDependency:
      return owner == host::kClass || owner == host::kComponent;
    case host::kResidence:
      return owner == host::kComponent;
    case host::kParameter:
      return owner == host::kOperation;
    case host::kAssociationEnd:
      return owner == host::kAssociation;
    default:
      return false;
  }
}

}  // namespace

// The element begun last, which the new one of that kind goes in (none at the top); refused
// as the text's reading refuses an unknown child.
inline Loader::Open* Loader::openFor(int kind, const char* tag, int atLine) {
  Open* owner = open_.empty() ? nullptr : &open_.back();
  const int ownerKind = owner ? owner->element->kind : 0;
  if (!mayOwn(ownerKind, kind))
    fail(atLine, "unknown element <" + std::string(tag) + "> in <" +
                     (ownerKind ? vocabulary::elementWord(ownerKind) : "models") + ">");
  return owner;
}

void Loader::setEncoding(const char* encoding, int atLine) {
  if (!encoding || !*encoding) fail(atLine, "the encoding must not be empty");
  doc_.encoding_ = encoding;
}

void Loader::beginModel(const DocumentBuilder::Model& model, int atLine) {
  openFor(host::kModelPackage, "model", atLine);
  DocModel* m = makeModel(model, atLine);
  Open& o = open_.emplace_back(Open{m->root, m, Properties(*m->root)});
  o.lists[0] = &m->root->owned;
  o.nested = &m->root->nested;
  o.entered = true;
}

void Loader::beginPackage(const char* name, const char* id, const char* stereotype, int atLine) {
  Open& owner = *openFor(host::kPackage, "package", atLine);
  auto* package = static_cast<DocPackage*>(owner.element);
  auto* p =
      makeNamed<DocPackage>(host::kPackage, "package", package, owner.model, name, id, stereotype, atLine);
  *owner.lists[0] = p;
  owner.lists[0] = &p->next;
  *owner.nested = p;
  owner.nested = &p->nextNested;
  Open& o = open_.emplace_back(Open{p, owner.model, Properties(*p)});
  o.lists[0] = &p->owned;
  o.nested = &p->nested;
  o.entered = true;
}

void Loader::beginClassifier(bool component, const char* name, const char* id, const char* stereotype,
                             int atLine) {
  const int kind = component ? host::kComponent : host::kClass;
  const char* tag = vocabulary::elementWord(kind);
  Open& owner = *openFor(kind, tag, atLine);
  auto* c = makeNamed<DocClassifier>(kind, tag, static_cast<DocPackage*>(owner.element), owner.model, name,
                                     id, stereotype, atLine);
  *owner.lists[0] = c;
  owner.lists[0] = &c->next;
  Open& o = open_.emplace_back(Open{c, owner.model, Properties(*c)});
  o.lists = {&c->attributes, &c->operations, &c->relationships};
  o.entered = true;
}

void Loader::beginAttribute(const char* name, const char* id, const char* stereotype, const char* type,
                            int atLine) {
  Open& owner = *openFor(host::kAttribute, "attribute", atLine);
  auto* a = make<DocAttribute>(host::kAttribute, atLine, static_cast<DocClassifier*>(owner.element),
                               owner.model, required("attribute", name, "name", atLine), id, stereotype);
  a->typeName = type;
  *owner.lists[0] = a;
  owner.lists[0] = &a->next;
  open_.push_back(Open{a, owner.model, Properties(*a)});
}

void Loader::beginOperation(const char* name, const char* id, const char* stereotype, int atLine) {
  Open& owner = *openFor(host::kOperation, "operation", atLine);
  DocOperation* op =
      makeOperation(static_cast<DocClassifier*>(owner.element), owner.model, name, id, stereotype, atLine);
  *owner.lists[1] = op;
  owner.lists[1] = &op->next;
  Open& o = open_.emplace_back(Open{op, owner.model, Properties(*op)});
  o.lists[0] = &op->parameters;
  o.entered = true;
}

void Loader::beginParameter(const char* name, const char* id, const char* stereotype, const char* type,
                            bool isReturn, int atLine) {
  Open& owner = *openFor(host::kParameter, "parameter", atLine);
  auto* p = make<DocParameter>(host::kParameter, atLine, static_cast<DocOperation*>(owner.element),
                               owner.model, name, id, stereotype);
  p->typeName = type;
  p->isReturn = isReturn;
  *owner.lists[0] = p;
  owner.lists[0] = &p->next;
  open_.push_back(Open{p, owner.model, Properties(*p)});
}

void Loader::beginRelationship(int kind, const char* target, const char* id, const char* stereotype,
                               int atLine) {
  const bool residence = kind == host::kResidence;
  Open& owner = *openFor(kind, vocabulary::elementWord(kind), atLine);
  auto* client = static_cast<DocClassifier*>(owner.element);
  auto* r = make<DocRelationship>(kind, atLine, client, owner.model, "", id, stereotype);
  r->client = client;
  pending_.push_back(
      {required(vocabulary::elementWord(kind), target, residence ? "class" : "supplier", atLine), scopeHere(),
       r, 0, atLine, residence ? Assign::kResident : Assign::kSupplier});
  *owner.lists[2] = r;
  owner.lists[2] = &r->next;
  open_.push_back(Open{r, owner.model, Properties(*r)});
}

void Loader::beginAssociation(const char* name, const char* id, const char* stereotype,
                              const char* orientationRole, const char* orientationClassA,
                              const char* orientationClassB, int atLine) {
  Open& owner = *openFor(host::kAssociation, "association", atLine);
  const Scope packageScope = scopeHere();
  DocAssociation* a =
      makeAssociation(static_cast<DocPackage*>(owner.element), owner.model, name, id, stereotype, atLine);
  a->orientationRole = orientationRole;
  a->orientationClassA = orientationClassA;
  a->orientationClassB = orientationClassB;
  *owner.lists[0] = a;
  owner.lists[0] = &a->next;
  Open& o = open_.emplace_back(Open{a, owner.model, Properties(*a)});
  o.lists[0] = &a->ends;
  o.packageScope = packageScope;
  o.entered = true;
}

void Loader::beginEnd(const char* name, const char* id, const char* stereotype, const char* supplier,
                      const char* endClass, const char* multiplicity, bool navigable, int atLine) {
  Open& owner = *openFor(host::kAssociationEnd, "end", atLine);
  DocAssociationEnd* end = makeEnd(static_cast<DocAssociation*>(owner.element), owner.model, name, id,
                                   stereotype, multiplicity, navigable, atLine);
  referToEnd(end, owner.packageScope, supplier, endClass);
  *owner.lists[0] = end;
  owner.lists[0] = &end->next;
  open_.push_back(Open{end, owner.model, Properties(*end)});
}

void Loader::property(const char* set, const char* name, const char* value, int atLine) {
  if (open_.empty()) fail(atLine, "unknown element <property> in <models>");
  addProperty(open_.back().properties, set, name, value, atLine);
}

void Loader::end() {
  if (open_.back().entered) leave();
  open_.pop_back();
}

// The sections of a tree whose root is <models> and holds no models.
void Loader::readSections(pugi::xml_node root) {
  checkRoot(root);
  for (pugi::xml_node child : root.children())
    if (child.type() == pugi::node_element && !readSection(child)) unknownChild(child, root);
}

}  // namespace modeldoc
