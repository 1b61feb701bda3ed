#include "modeldoc/ModelDocument.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <unordered_set>

#include "containers/Arena.h"
#include "modeldoc/BeanFacts.h"
#include "modeldoc/IdIndex.h"
#include "modeldoc/ModelElements.h"
#include "modeldoc/ModelVocabulary.h"
#include "modeldoc/QualifiedNameIndex.h"
#include "platform/DeployError.h"
#include "platform/InputFile.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "tools/StrictXml.h"

namespace fs = std::filesystem;

namespace modeldoc {

// The document's text, which the elements' texts are views of, the arenas that hold the
// elements and their properties, and the indexes over them.
struct ModelDocument::Storage {
  explicit Storage(std::string document) : text(std::move(document)) {}
  std::string text;
  // What a package owns (packages, classes, components, associations), apart from the rest,
  // so that walks over a package's content, as the selection trees make, read it together.
  containers::Arena members;
  containers::Arena arena;
  // The associations with an end at an element, each once, the last in the document first.
  std::unordered_map<const ElementData*, const AssociationLink*> associations;
  IdIndex ids;
  QualifiedNameIndex names;
};

std::string DatabaseTable::columnOf(std::string_view field) const {
  for (const auto& [f, column] : columns)
    if (f == field) return std::string(column);
  return {};
}

host::Element* DocModel::findElement(const std::string& id) const {
  ElementData* found = ids ? ids->find(id) : nullptr;
  return found && found->model == this ? elementOf(found) : nullptr;
}

std::string qualifiedName(std::string_view name, const host::Element* owner) {
  std::vector<std::string> owners;
  for (const host::Element* o = owner; o; o = o->getOwner()) owners.push_back(o->getName());
  std::string text;
  for (auto it = owners.rbegin(); it != owners.rend(); ++it) {
    text += *it;
    text += "::";
  }
  text += name;
  return text;
}

namespace {

// FNV-1a over a text with two bases at once: the state from which an id is made.
struct IdHash {
  std::uint64_t a = 0xcbf29ce484222325ull;
  std::uint64_t b = 0x6c62272e07bb0142ull;
};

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

// Input echoed in a message.
std::string shown(std::string_view text) { return text::forMessage(text, 120); }

// Names of the document against the loader's own words: short, so compared inline.
bool same(const char* text, const char* word) {
  while (*text && *text == *word) ++text, ++word;
  return *text == *word;
}

bool named(pugi::xml_node node, const char* name) { return same(node.name(), name); }

const char* valueOf(pugi::xml_attribute a) { return a.value(); }

// Same-named siblings of one kind: the key of their shared derived id.
struct SiblingKey {
  const host::Element* owner;
  int kind;
  std::string_view name;
  bool operator==(const SiblingKey&) const = default;
};

struct SiblingKeyHash {
  std::size_t operator()(const SiblingKey& k) const {
    return std::hash<std::string_view>()(k.name) ^ (std::hash<const void*>()(k.owner) * 31u) ^
           static_cast<std::size_t>(k.kind);
  }
};

}  // namespace

std::string deriveId(const std::string& text) {
  IdHash h;
  std::string id(kIdLength, '\0');
  idFrom(feed(h, text), id.data());
  return id;
}

// Builds a ModelDocument from a parsed XML tree: elements first, then the references
// between them, which may point forward and across models.
class Loader {
 public:
  Loader(ModelDocument& doc, ModelDocument::Storage& storage, const std::string& baseDir)
      : doc_(doc), storage_(storage), baseDir_(baseDir.empty() ? fs::current_path() : fs::absolute(baseDir)) {
    const std::string& text = storage.text;
    lineStarts_.push_back(0);
    for (const char* p = text.data();
         (p = static_cast<const char*>(std::memchr(p, '\n', text.data() + text.size() - p)));) {
      ++p;
      lineStarts_.push_back(static_cast<std::size_t>(p - text.data()));
    }
  }

  void reserve(std::size_t elements) {
    storage_.ids.reserve(elements);
    storage_.names.reserve(elements / 2);
    pending_.reserve(elements / 2);
  }

  // Reads the elements from the tree, which may go once this returns.
  void read(const pugi::xml_document& xml, std::size_t parsedOffsetError, bool parsed,
            const std::string& parseError) {
    if (!parsed) fail(lineAt(parsedOffsetError), "not well-formed XML (" + parseError + ")");
    pugi::xml_node root = xml.document_element();
    if (!named(root, "models"))
      fail(line(root), "the document element must be <models>, not <" + shown(root.name()) + ">");
    checkAttributes(root, {"encoding"});
    if (auto enc = root.attribute("encoding")) {
      doc_.encoding_ = enc.value();
      if (doc_.encoding_.empty()) fail(line(root), "the encoding must not be empty");
    }
    for (pugi::xml_node child : root.children()) {
      if (child.type() != pugi::node_element) continue;
      if (named(child, "model"))
        readModel(child);
      else if (named(child, "selection"))
        readSelection(child);
      else if (named(child, "securityRoles"))
        readSecurityRoles(child);
      else if (named(child, "database"))
        readDatabase(child);
      else
        unknownChild(child, root);
    }
    placeIds();
  }

  // Links the elements read.
  void resolve() {
    resolveReferences();
    checkMappedFields();
  }

  // A fault found before the tree is walked.
  [[noreturn]] void refuse(int atLine, const std::string& what) { fail(atLine, what); }

 private:
  using Scope = QualifiedNameIndex::Scope;

  // An element whose children are being read: where its names are looked up, and the hash
  // states of kind + "|" + its qualified name, per kind of element it owns, from which the
  // ids of those below it are derived.
  struct Frame {
    ElementData* element = nullptr;
    Scope scope = nullptr;
    std::vector<std::pair<int, IdHash>> prefixes;
  };

  // A list being filled at its end.
  template <class T>
  struct Chain {
    explicit Chain(T*& first) : tail(&first) {}
    T** tail;
    void append(T* e, T*& next) {
      *tail = e;
      tail = &next;
    }
  };

  // The properties of one element being read.
  struct Properties {
    explicit Properties(ElementData& owner) : data(owner), tail(&owner.properties) {}
    ElementData& data;
    const Property** tail;
    std::size_t count = 0;
  };

  // What a reference sets once the element it names is known.
  enum class Assign : std::uint8_t {
    kSupplier,            // of a dependency
    kResident,            // of a residence
    kEndSupplier,         // of an association end without a class of its own
    kEndSupplierOnly,     // of one with a class of its own
    kEndClass,            // that class
    kSelection,           // an entry of the host selection
    kTableBean,           // the bean of a table
    kRelationAssociation  // the association of a relation
  };
  struct PendingRef {
    std::string_view ref;
    Scope scope;  // where a relative name is looked up first
    ElementData* element;
    std::size_t slot;
    int line;
    Assign assign;
    ElementData* found = nullptr;
  };

  ModelDocument& doc_;
  ModelDocument::Storage& storage_;
  fs::path baseDir_;
  std::vector<std::size_t> lineStarts_;
  mutable std::size_t lineCursor_ = 0;
  std::vector<Frame> frames_;
  std::size_t depth_ = 0;
  // The last sequence number taken by a group of same-named siblings ("#2", "#3", ...).
  std::unordered_map<SiblingKey, int, SiblingKeyHash> siblingNumbers_;
  // Elements made whose ids wait to enter the id table, a few at a time, so that the table is
  // read from memory for all of them at once. They enter in document order, and a fault
  // found meanwhile is told only once they have (fail() places them first).
  struct Unplaced {
    ElementData* element;
    std::uint32_t hash;
    bool derived;
    IdHash key;  // of a derived id, for the sequence of same-named siblings
  };
  std::array<Unplaced, 16> unplaced_;
  std::size_t unplacedCount_ = 0;
  // The property keys ("set\0name") of an element with too many to compare one by one.
  std::unordered_map<const ElementData*, std::unordered_set<std::string>> propertyKeys_;
  std::vector<PendingRef> pending_;
  std::vector<std::vector<int>> columnLines_;  // per table, the line of each column
  std::vector<ElementData*> tableBeans_;       // per table, its bean

  // ---- messages ------------------------------------------------------------------------
  // Lines are asked for mostly in document order: a few steps on from the last one asked.
  int lineAt(std::size_t offset) const {
    std::size_t& at = lineCursor_;
    if (offset < lineStarts_[at]) at = 0;
    for (int step = 0; step < 8; ++step) {
      if (at + 1 == lineStarts_.size() || lineStarts_[at + 1] > offset) return static_cast<int>(at + 1);
      ++at;
    }
    auto it =
        std::upper_bound(lineStarts_.begin() + static_cast<std::ptrdiff_t>(at), lineStarts_.end(), offset);
    at = static_cast<std::size_t>(it - lineStarts_.begin()) - 1;
    return static_cast<int>(at + 1);
  }
  int line(pugi::xml_node node) const {
    const std::ptrdiff_t offset = node.offset_debug();
    return offset < 0 ? 0 : lineAt(static_cast<std::size_t>(offset));
  }
  [[noreturn]] void fail(int atLine, const std::string& what) {
    placeIds();  // a fault before this one is told first
    std::string where = text::forMessage(doc_.sourceName_, 1024);
    if (atLine > 0) where += ":" + std::to_string(atLine);
    throw platform::DeployError("ModelDocument.open", where + ": " + what);
  }
  void warn(int atLine, const std::string& text) {
    if (text.empty()) return;
    std::string where = text::forMessage(doc_.sourceName_, 1024);
    if (atLine > 0) where += ":" + std::to_string(atLine);
    doc_.warnings_.push_back({where, text});
  }
  [[noreturn]] void unknownChild(pugi::xml_node child, pugi::xml_node parent) {
    fail(line(child), "unknown element <" + shown(child.name()) + "> in <" + parent.name() + ">");
  }
  void checkAttributes(pugi::xml_node node, std::initializer_list<const char*> allowed) {
    for (pugi::xml_attribute a : node.attributes()) {
      bool ok = false;
      for (const char* name : allowed) ok = ok || same(a.name(), name);
      if (!ok) fail(line(node), "unknown attribute '" + shown(a.name()) + "' on <" + node.name() + ">");
    }
  }
  // The attributes of a node by the names allowed, each at its place in the list (an element's
  // list starts with kName, kId, kStereotype); an attribute of another name is refused.
  template <std::size_t N>
  std::array<pugi::xml_attribute, N> attributes(pugi::xml_node node, const char* const (&allowed)[N]) {
    std::array<pugi::xml_attribute, N> found;
    for (pugi::xml_attribute a : node.attributes()) {
      std::size_t i = 0;
      while (i < N && !same(a.name(), allowed[i])) ++i;
      if (i == N) fail(line(node), "unknown attribute '" + shown(a.name()) + "' on <" + node.name() + ">");
      found[i] = a;
    }
    return found;
  }
  static constexpr std::size_t kName = 0, kId = 1, kStereotype = 2;

  const char* required(pugi::xml_node node, const char* attribute) {
    return required(node, node.attribute(attribute), attribute);
  }
  const char* required(pugi::xml_node node, pugi::xml_attribute a, const char* attribute) {
    if (!a || !*a.value())
      fail(line(node), "<" + std::string(node.name()) + "> needs a non-empty '" + attribute + "' attribute");
    return a.value();
  }
  bool boolean(pugi::xml_node node, pugi::xml_attribute a, const char* attribute, bool fallback) {
    if (!a) return fallback;
    const std::string_view v = a.value();
    if (v == "true") return true;
    if (v == "false") return false;
    fail(line(node), "'" + std::string(attribute) + "' must be true or false, not '" + shown(v) + "'");
  }

  // ---- the arena -----------------------------------------------------------------------
  static bool isMember(int kind) {
    return kind == host::kClass || kind == host::kComponent || kind == host::kPackage ||
           kind == host::kModelPackage || kind == host::kAssociation;
  }
  template <class T>
  T* create(int kind = 0) {
    return (isMember(kind) ? storage_.members : storage_.arena).create<T>();
  }

  // ---- the elements being read ---------------------------------------------------------
  void enter(ElementData* element, Scope scope) {
    if (depth_ == frames_.size()) frames_.emplace_back();
    Frame& f = frames_[depth_++];
    f.element = element;
    f.scope = scope;
    f.prefixes.clear();
  }
  void leave() { --depth_; }
  Scope scopeHere() const { return depth_ ? frames_[depth_ - 1].scope : nullptr; }

  // ---- elements ------------------------------------------------------------------------
  template <class T>
  T* make(int kind, pugi::xml_node node, host::Element* owner, DocModel* model, const char* nameText,
          pugi::xml_attribute id, pugi::xml_attribute stereotype) {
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
  void placeIds() {
    const std::size_t count = std::exchange(unplacedCount_, 0);
    for (std::size_t i = 0; i < count; ++i) place(unplaced_[i]);
  }

  void place(Unplaced& u) {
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
  IdHash derivedKey(const ElementData& d) {
    IdHash key;
    if (d.owner)
      feed(key = prefixOf(d.kind), "::");
    else
      feed(feed(key, std::to_string(d.kind)), "|");
    return feed(key, d.name());
  }

  // The hash state of kind + "|" + the qualified name of the element whose children are
  // being read, kept per element and kind while they are.
  IdHash prefixOf(int kind) {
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

  Scope indexName(ElementData* e) { return storage_.names.add(e, scopeHere(), e->name()); }
  // The same with the hash prepared for it.
  Scope indexName(ElementData* e, std::uint64_t hash) {
    return storage_.names.add(e, scopeHere(), e->name(), hash);
  }

  // A <property> child; false when the child is something else.
  bool readProperty(pugi::xml_node child, Properties& properties) {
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
  bool isSet(const Properties& properties, const Property& p) {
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

  std::string path(pugi::xml_node node, const char* attribute, const fs::path& fallback) const {
    pugi::xml_attribute a = node.attribute(attribute);
    fs::path p = a ? fs::path(platform::nativePath(a.value())) : fallback;
    if (p.is_relative()) p = baseDir_ / p;
    std::string text = p.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
  }

  void readModel(pugi::xml_node node) {
    checkAttributes(node, {"name", "id", "stereotype", "path", "key", "project", "projectRoot",
                           "outputLocation", "kinds"});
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

  // Takes a subtree read out of the tree, so that the tree's memory goes as the model's grows.
  struct Forget {
    pugi::xml_node parent, child;
    ~Forget() { parent.remove_child(child); }
  };

  // The content of the package whose frame is the innermost.
  void readPackageContent(pugi::xml_node node, DocPackage* package, DocModel* m) {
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
  void readClassifier(pugi::xml_node node, DocClassifier* c, DocModel* m) {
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
        auto* op = make<DocOperation>(host::kOperation, child, c, m, required(child, a[kName], "name"),
                                      a[kId], a[kStereotype]);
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

  void readPropertiesOnly(pugi::xml_node node, ElementData& d) {
    Properties properties(d);
    for (pugi::xml_node child : node.children())
      if (child.type() == pugi::node_element && !readProperty(child, properties)) unknownChild(child, node);
  }

  // The parameters of the operation whose frame is the innermost.
  void readOperation(pugi::xml_node node, DocOperation* op, DocModel* m) {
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
  DocRelationship* readRelationship(pugi::xml_node node, DocClassifier* client, DocModel* m, int kind,
                                    const char* target) {
    const auto a = attributes(node, {"name", "id", "stereotype", target});
    auto* r = make<DocRelationship>(kind, node, client, m, valueOf(a[kName]), a[kId], a[kStereotype]);
    r->client = client;
    readPropertiesOnly(node, *r);
    const Assign assign = kind == host::kResidence ? Assign::kResident : Assign::kSupplier;
    pending_.push_back({required(node, a[3], target), scopeHere(), r, 0, r->line, assign});
    return r;
  }

  // An association of the package whose frame is the innermost.
  DocAssociation* readAssociation(pugi::xml_node node, DocPackage* package, DocModel* m) {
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

  // ---- the host's other data -------------------------------------------------------------
  void readSelection(pugi::xml_node node) {
    checkAttributes(node, {});
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (!named(child, "element")) unknownChild(child, node);
      checkAttributes(child, {"ref"});
      const std::size_t slot = doc_.selection_.size();
      doc_.selection_.emplace_back();
      pending_.push_back({required(child, "ref"), nullptr, nullptr, slot, line(child), Assign::kSelection});
    }
  }

  void readSecurityRoles(pugi::xml_node node) {
    checkAttributes(node, {});
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (!named(child, "role")) unknownChild(child, node);
      checkAttributes(child, {"name"});
      doc_.securityRoles_.emplace_back(required(child, "name"));
    }
  }

  void readDatabase(pugi::xml_node node) {
    checkAttributes(node, {});
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (named(child, "table"))
        readTable(child);
      else if (named(child, "relation"))
        readRelation(child);
      else
        unknownChild(child, node);
    }
  }

  void readTable(pugi::xml_node node) {
    checkAttributes(node, {"name", "bean"});
    const std::size_t slot = doc_.tables_.size();
    DatabaseTable& t = doc_.tables_.emplace_back();
    t.name = required(node, "name");
    if (!doc_.tableByName_.emplace(t.name, slot).second)
      fail(line(node), "the table '" + shown(t.name) + "' is mapped twice");
    std::vector<int>& lines = columnLines_.emplace_back();
    tableBeans_.push_back(nullptr);
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (!named(child, "column")) unknownChild(child, node);
      const auto a = attributes(child, {"field", "name"});
      // The name first: a column without either has always been told of its name.
      const std::string_view column = required(child, a[1], "name");
      t.columns.emplace_back(required(child, a[0], "field"), column);
      lines.push_back(line(child));
    }
    const int at = line(node);
    pending_.push_back({required(node, "bean"), nullptr, nullptr, slot, at, Assign::kTableBean});
  }

  void readRelation(pugi::xml_node node) {
    checkAttributes(node, {"association", "joinTable"});
    const std::size_t slot = doc_.relations_.size();
    DatabaseRelation& r = doc_.relations_.emplace_back();
    r.joinTable = node.attribute("joinTable").value();
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (!named(child, "foreignKey")) unknownChild(child, node);
      checkAttributes(child, {"keyColumn", "column"});
      ForeignKey& key = r.foreignKeys.emplace_back();
      key.keyColumn = required(child, "keyColumn");
      key.column = required(child, "column");
    }
    const int at = line(node);
    pending_.push_back(
        {required(node, "association"), nullptr, nullptr, slot, at, Assign::kRelationAssociation});
  }

  // A column of a container-managed bean's table for a field the bean does not have maps
  // nothing: the descriptors never ask for it.
  void checkMappedFields() {
    for (std::size_t slot = 0; slot < doc_.tables_.size(); ++slot) {
      const DatabaseTable& table = doc_.tables_[slot];
      host::Element* bean = elementOf(tableBeans_[slot]);
      if (!bean || !beanfacts::isContainerManaged(bean)) continue;
      std::vector<std::string> known = beanfacts::cmpFields(bean);
      known.push_back(beanfacts::primaryKeyField(bean));
      // A bean has a few fields; a hand-written one may have many.
      std::unordered_set<std::string_view> many;
      if (known.size() > 16) many.insert(known.begin(), known.end());
      for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const std::string_view field = table.columns[i].first;
        if (many.empty() ? std::find(known.begin(), known.end(), field) != known.end()
                         : many.count(field) != 0)
          continue;
        warn(columnLines_[slot][i], "the table '" + shown(table.name) + "' maps the field '" + shown(field) +
                                        "', which the bean '" + shown(bean->getQualifiedName()) +
                                        "' does not have");
      }
    }
  }

  // ---- references ------------------------------------------------------------------------
  static const char* what(Assign assign) {
    switch (assign) {
      case Assign::kSupplier:
      case Assign::kEndSupplier:
      case Assign::kEndSupplierOnly:
        return "supplier";
      case Assign::kResident:
      case Assign::kEndClass:
        return "class";
      case Assign::kSelection:
        return "ref";
      case Assign::kTableBean:
        return "bean";
      case Assign::kRelationAssociation:
        return "association";
    }
    return "";
  }

  // The kinds that win when a name fits several, in order.
  static std::array<int, 3> preferred(Assign assign) {
    switch (assign) {
      case Assign::kSupplier:
        return {host::kClass, host::kModelPackage, host::kPackage};
      case Assign::kResident:
        return {host::kClass, 0, 0};
      case Assign::kEndSupplier:
      case Assign::kEndSupplierOnly:
      case Assign::kEndClass:
        return {host::kComponent, host::kClass, 0};
      case Assign::kTableBean:
        return {host::kComponent, 0, 0};
      case Assign::kRelationAssociation:
        return {host::kAssociation, 0, 0};
      case Assign::kSelection:
        break;
    }
    return {0, 0, 0};
  }

  // The one element the reference names.
  // The element a reference names, with its name hashed when it was read ahead.
  ElementData* target(const PendingRef& p, const QualifiedNameIndex::Query& query) {
    QualifiedNameIndex::Elements found;
    ElementData* byId = nullptr;
    if (p.ref.front() == '{') {
      byId = storage_.ids.find(p.ref);
      if (byId) found = QualifiedNameIndex::Elements(&byId, 1);
    } else {
      // Innermost scope first, as names are looked up in code: Package::Ref, Owner::Ref, ..., Ref.
      found = storage_.names.lookUp(query, p.scope);
    }
    if (found.empty())
      fail(p.line, "the " + std::string(what(p.assign)) + " '" + shown(p.ref) + "' names no element");
    if (found.size() == 1) return found.front();
    std::size_t count = found.size();
    for (int kind : preferred(p.assign)) {
      if (kind == 0) break;
      const std::size_t ofKind =
          std::count_if(found.begin(), found.end(), [kind](const ElementData* e) { return e->kind == kind; });
      if (ofKind == 1)
        return *std::find_if(found.begin(), found.end(),
                             [kind](const ElementData* e) { return e->kind == kind; });
      if (ofKind > 1) {
        count = ofKind;
        break;
      }
    }
    fail(p.line, "the " + std::string(what(p.assign)) + " '" + shown(p.ref) +
                     "' is ambiguous: " + std::to_string(count) + " elements have that name; use an id");
  }

  void assign(const PendingRef& p) {
    ElementData* found = p.found;
    host::Element* e = elementOf(found);
    switch (p.assign) {
      case Assign::kResident:
        if (found->kind != host::kClass) {
          auto* r = static_cast<DocRelationship*>(p.element);
          fail(r->line, "the residence of '" + shown(r->client->getQualifiedName()) + "' names '" +
                            shown(e->getQualifiedName()) + "', which is not a class");
        }
        [[fallthrough]];
      case Assign::kSupplier:
        static_cast<DocRelationship*>(p.element)->supplier = e;
        break;
      case Assign::kEndSupplier:
        static_cast<DocAssociationEnd*>(p.element)->endClass = e;
        [[fallthrough]];
      case Assign::kEndSupplierOnly:
        static_cast<DocAssociationEnd*>(p.element)->supplier = e;
        break;
      case Assign::kEndClass:
        static_cast<DocAssociationEnd*>(p.element)->endClass = e;
        break;
      case Assign::kSelection:
        doc_.selection_[p.slot] = std::string(found->id());
        break;
      case Assign::kTableBean:
        if (found->kind != host::kComponent)
          fail(p.line, "the table's bean '" + shown(e->getQualifiedName()) + "' is not a component");
        if (!doc_.tableByBean_.emplace(found->id(), p.slot).second)
          fail(p.line, "the bean '" + shown(e->getQualifiedName()) + "' is mapped to two tables");
        doc_.tables_[p.slot].beanId = found->id();
        tableBeans_[p.slot] = found;
        break;
      case Assign::kRelationAssociation:
        if (found->kind != host::kAssociation)
          fail(p.line,
               "the relation's association '" + shown(e->getQualifiedName()) + "' is not an association");
        if (!doc_.relationByAssociation_.emplace(found->id(), p.slot).second)
          fail(p.line, "the association '" + shown(e->getQualifiedName()) + "' is mapped twice");
        doc_.relations_[p.slot].associationId = std::string(found->id());
        break;
    }
  }

  // In document order, each reference's first lookup read from memory a few references ahead.
  void resolveReferences() {
    constexpr std::size_t kAhead = 8;
    std::array<QualifiedNameIndex::Query, kAhead> queries;
    auto readAhead = [&](std::size_t i) {
      if (i >= pending_.size()) return;
      const PendingRef& p = pending_[i];
      if (p.ref.front() == '{') {
        storage_.ids.prepare(p.ref);
        return;
      }
      queries[i % kAhead] = storage_.names.query(p.ref);
      storage_.names.prefetch(queries[i % kAhead], p.scope);
    };
    for (std::size_t i = 0; i < kAhead; ++i) readAhead(i);
    for (std::size_t i = 0; i < pending_.size(); ++i) {
      PendingRef& p = pending_[i];
      p.found = target(p, queries[i % kAhead]);
      readAhead(i + kAhead);
      assign(p);
      link(p);
    }
  }

  // The lists at the element named, newest first.
  void link(const PendingRef& p) {
    switch (p.assign) {
      case Assign::kSupplier:
      case Assign::kResident: {
        auto* r = static_cast<DocRelationship*>(p.element);
        r->nextIncoming = p.found->incoming;
        p.found->incoming = r;
        break;
      }
      case Assign::kEndSupplier:
      case Assign::kEndSupplierOnly:
      case Assign::kEndClass: {
        // Once per association, however many of its ends the element is at.
        auto* a = static_cast<DocAssociation*>(static_cast<DocAssociationEnd*>(p.element)->association);
        const AssociationLink*& last = storage_.associations[p.found];
        if (last && last->association == a) break;
        AssociationLink* link = create<AssociationLink>();
        link->association = a;
        link->next = last;
        last = link;
        break;
      }
      default:
        break;
    }
  }
};

ModelDocument::ModelDocument() = default;
ModelDocument::~ModelDocument() = default;

std::unique_ptr<ModelDocument> ModelDocument::parse(std::string xml, const std::string& sourceName,
                                                    const std::string& baseDir) {
  std::unique_ptr<ModelDocument> doc(new ModelDocument());
  doc->sourceName_ = sourceName;
  doc->storage_ = std::make_unique<Storage>(std::move(xml));
  std::string& text = doc->storage_->text;
  Loader loader(*doc, *doc->storage_, baseDir);
  // A guess that spares the tables most of their growth: an element takes 60 to 100 bytes
  // of a typical document.
  loader.reserve(text.size() / 128);
  if (std::optional<strictxml::Fault> fault = strictxml::check(text))
    loader.refuse(fault->line,
                  fault->notWellFormed ? "not well-formed XML (" + fault->message + ")" : fault->message);
  {
    // In place: the names and values stay in the text, which the elements keep viewing
    // once the tree is gone.
    pugi::xml_document tree;
    pugi::xml_parse_result result =
        tree.load_buffer_inplace(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    loader.read(tree, static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0)), bool(result),
                result.description());
  }
  loader.resolve();
  return doc;
}

std::unique_ptr<ModelDocument> ModelDocument::open(const std::string& path) {
  std::string text, why;
  if (!platform::readInputFile(path, kMaxFileSize, &text, &why))
    throw platform::DeployError("ModelDocument.open", text::forMessage(path, 1024) +
                                                          ": cannot read the model document (" + why + ")");
  fs::path folder = fs::absolute(path).parent_path();
  return parse(std::move(text), path, folder.string());
}

host::Element* ModelDocument::findById(const std::string& id) const {
  return elementOf(storage_->ids.find(id));
}

host::Element* ModelDocument::findByQualifiedName(const std::string& qualifiedName) const {
  const QualifiedNameIndex::Elements found = storage_->names.find(qualifiedName);
  return found.size() == 1 ? elementOf(found.front()) : nullptr;
}

DocModel* ModelDocument::modelByPath(const std::string& path) const {
  auto it = modelsByPath_.find(path);
  return it == modelsByPath_.end() ? nullptr : it->second;
}

const DatabaseTable* ModelDocument::tableForBean(const std::string& beanId) const {
  auto it = tableByBean_.find(beanId);
  return it == tableByBean_.end() ? nullptr : &tables_[it->second];
}

const DatabaseTable* ModelDocument::tableNamed(const std::string& name) const {
  auto it = tableByName_.find(name);
  return it == tableByName_.end() ? nullptr : &tables_[it->second];
}

const DatabaseRelation* ModelDocument::relationFor(const std::string& associationId) const {
  auto it = relationByAssociation_.find(associationId);
  return it == relationByAssociation_.end() ? nullptr : &relations_[it->second];
}

std::vector<host::Association*> ModelDocument::associationsOf(const std::string& elementId) const {
  std::vector<host::Association*> out;
  auto it = storage_->associations.find(storage_->ids.find(elementId));
  if (it != storage_->associations.end())
    for (const AssociationLink* l = it->second; l; l = l->next) out.push_back(l->association);
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace modeldoc
