#include "modeldoc/ModelDocument.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <unordered_set>

#include "modeldoc/BeanFacts.h"
#include "modeldoc/ModelElements.h"
#include "modeldoc/ModelVocabulary.h"
#include "modeldoc/QualifiedNameIndex.h"
#include "packaging/StrictXml.h"
#include "platform/DeployError.h"
#include "platform/InputFile.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace modeldoc {

std::string DatabaseTable::columnOf(const std::string& field) const {
  for (const auto& [f, column] : columns)
    if (f == field) return column;
  return {};
}

host::Element* DocModel::findElement(const std::string& id) const {
  if (!ids) return nullptr;
  auto it = ids->find(id);
  if (it == ids->end() || it->second->getModel() != this) return nullptr;
  return it->second;
}

std::string qualifiedName(const std::string& name, const host::Element* owner) {
  std::vector<std::string> owners;
  for (const host::Element* o = owner; o; o = o->getOwner()) owners.push_back(o->getName());
  std::string text;
  for (auto it = owners.rbegin(); it != owners.rend(); ++it) text += *it + "::";
  return text + name;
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

std::string idFrom(const IdHash& h) {
  const std::uint64_t a = mix(h.a);
  const std::uint64_t b = mix(h.b ^ a);
  static const char kHex[] = "0123456789ABCDEF";
  std::string id = "{00000000-0000-0000-0000-000000000000}";
  int bit = 64;
  std::uint64_t word = a;
  for (std::size_t i = 1; i < 37; ++i) {
    if (id[i] == '-') continue;
    if (bit == 0) {
      word = b;
      bit = 64;
    }
    bit -= 4;
    id[i] = kHex[(word >> bit) & 0xf];
  }
  return id;
}

bool isHostId(const std::string& text) {
  return text.size() == 38 && text.front() == '{' && text.back() == '}';
}

// Input echoed in a message.
std::string shown(std::string_view text) { return text::forMessage(text, 120); }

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
  return idFrom(feed(h, text));
}

// Builds a ModelDocument from a parsed XML tree: elements first, then the references
// between them, which may point forward and across models.
class Loader {
 public:
  Loader(ModelDocument& doc, const std::string& text, const std::string& baseDir)
      : doc_(doc), baseDir_(baseDir.empty() ? fs::current_path() : fs::absolute(baseDir)) {
    lineStarts_.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') lineStarts_.push_back(i + 1);
  }

  void reserve(std::size_t elements) {
    doc_.ids_.reserve(elements);
    doc_.names_->reserve(elements / 2);
    doc_.elements_.reserve(elements);
    data_.reserve(elements);
    pending_.reserve(elements / 2);
  }

  void load(const pugi::xml_document& xml, std::size_t parsedOffsetError, bool parsed,
            const std::string& parseError) {
    if (!parsed) fail(lineAt(parsedOffsetError), "not well-formed XML (" + parseError + ")");
    pugi::xml_node root = xml.document_element();
    if (std::string(root.name()) != "models")
      fail(line(root), "the document element must be <models>, not <" + shown(root.name()) + ">");
    checkAttributes(root, {"encoding"});
    if (auto enc = root.attribute("encoding")) {
      doc_.encoding_ = enc.value();
      if (doc_.encoding_.empty()) fail(line(root), "the encoding must not be empty");
    }
    for (pugi::xml_node child : root.children()) {
      if (child.type() != pugi::node_element) continue;
      const std::string name = child.name();
      if (name == "model")
        readModel(child);
      else if (name == "selection")
        readSelection(child);
      else if (name == "securityRoles")
        readSecurityRoles(child);
      else if (name == "database")
        readDatabase(child);
      else
        unknownChild(child, root);
    }
    resolveReferences();
    checkMappedFields();
  }

  // A fault found before the tree is walked.
  [[noreturn]] void refuse(int atLine, const std::string& what) const { fail(atLine, what); }

 private:
  using Kinds = std::initializer_list<int>;
  // What the loader keeps of an element beside the element itself.
  struct Known {
    ElementData* data;
    // Hash states of kind + "|" + the element's qualified name, per kind of element owned.
    std::vector<std::pair<int, IdHash>> prefixes;
  };
  struct PendingRef {
    std::string ref;
    host::Element* scope;  // where a relative name is looked up first
    int line;
    std::array<int, 3> preferred;  // kinds that win when a name fits several; 0 ends the list
    const char* what;              // "supplier", "class", ... for messages
    std::function<void(host::Element*)> assign;
  };

  ModelDocument& doc_;
  fs::path baseDir_;
  std::vector<std::size_t> lineStarts_;
  std::unordered_map<const host::Element*, Known> data_;
  // The last sequence number taken by a group of same-named siblings ("#2", "#3", ...).
  std::unordered_map<SiblingKey, int, SiblingKeyHash> siblingNumbers_;
  // The property keys ("set\0name") of an element with too many to compare one by one.
  std::unordered_map<const ElementData*, std::unordered_set<std::string>> propertyKeys_;
  std::vector<PendingRef> pending_;
  std::vector<DocAssociation*> associations_;
  std::vector<std::vector<int>> columnLines_;  // per table, the line of each column

  // ---- messages ------------------------------------------------------------------------
  int lineAt(std::size_t offset) const {
    auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    return static_cast<int>(it - lineStarts_.begin());
  }
  int line(pugi::xml_node node) const {
    const std::ptrdiff_t offset = node.offset_debug();
    return offset < 0 ? 0 : lineAt(static_cast<std::size_t>(offset));
  }
  [[noreturn]] void fail(int atLine, const std::string& what) const {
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
  [[noreturn]] void unknownChild(pugi::xml_node child, pugi::xml_node parent) const {
    fail(line(child), "unknown element <" + shown(child.name()) + "> in <" + parent.name() + ">");
  }
  void checkAttributes(pugi::xml_node node, std::initializer_list<const char*> allowed) const {
    for (pugi::xml_attribute a : node.attributes()) {
      bool ok = false;
      for (const char* name : allowed) ok = ok || std::strcmp(name, a.name()) == 0;
      if (!ok) fail(line(node), "unknown attribute '" + shown(a.name()) + "' on <" + node.name() + ">");
    }
  }
  std::string required(pugi::xml_node node, const char* attribute) const {
    pugi::xml_attribute a = node.attribute(attribute);
    if (!a || !*a.value())
      fail(line(node), "<" + std::string(node.name()) + "> needs a non-empty '" + attribute + "' attribute");
    return a.value();
  }
  bool boolean(pugi::xml_node node, const char* attribute, bool fallback) const {
    pugi::xml_attribute a = node.attribute(attribute);
    if (!a) return fallback;
    const std::string v = a.value();
    if (v == "true") return true;
    if (v == "false") return false;
    fail(line(node), "'" + std::string(attribute) + "' must be true or false, not '" + shown(v) + "'");
  }
  const ElementData& dataOf(const host::Element* e) const { return *data_.at(e).data; }

  // ---- elements ------------------------------------------------------------------------
  template <class T>
  T* make(int kind, pugi::xml_node node, host::Element* owner, DocModel* model, const std::string& name) {
    // So that a qualified name splits into its names in one way only.
    if (name.find("::") != std::string::npos || name.front() == ':' || name.back() == ':')
      fail(line(node), "the name '" + shown(name) + "' must not contain '::' nor begin or end with ':'");
    auto made = std::make_unique<T>();
    T* e = made.get();
    ElementData& d = e->data;
    d.kind = kind;
    d.name = name;
    d.stereotype = node.attribute("stereotype").value();
    d.line = line(node);
    warn(d.line, vocabulary::stereotypeSlip(kind, d.stereotype));
    d.owner = owner;
    d.model = model;
    if (pugi::xml_attribute id = node.attribute("id")) {
      d.id = id.value();
      if (!isHostId(d.id))
        fail(d.line, "the id '" + shown(d.id) + "' is not 38 characters in braces ({8-4-4-4-12})");
    } else {
      d.id = derivedId(kind, d);
    }
    auto [it, fresh] = doc_.ids_.emplace(d.id, e);
    if (!fresh) {
      const ElementData& first = dataOf(it->second);
      fail(d.line, "the id " + d.id + " is used twice (first by '" +
                       shown(qualifiedName(first.name, first.owner)) + "' at line " +
                       std::to_string(first.line) + ")");
    }
    data_.emplace(e, Known{&d, {}});
    doc_.elements_.push_back(std::move(made));
    return e;
  }

  // deriveId of the kind, "|" and the qualified name; same-named siblings of one kind take
  // the next free id of the sequence "#2", "#3", ... The text is never built: its hash is
  // carried on from the owner's, and each group of siblings remembers where it got to.
  std::string derivedId(int kind, const ElementData& d) {
    IdHash key;
    if (d.owner)
      feed(key = prefixOf(kind, d.owner), "::");
    else
      feed(feed(key, std::to_string(kind)), "|");
    feed(key, d.name);
    std::string id = idFrom(key);
    if (!doc_.ids_.count(id)) return id;
    int& last = siblingNumbers_[SiblingKey{d.owner, kind, d.name}];
    for (int n = std::max(last, 1) + 1;; ++n) {
      IdHash numbered = key;
      id = idFrom(feed(feed(numbered, "#"), std::to_string(n)));
      if (!doc_.ids_.count(id)) {
        last = n;
        return id;
      }
    }
  }

  // The hash state of kind + "|" + the qualified name of e, kept per element and kind.
  IdHash prefixOf(int kind, const host::Element* e) {
    std::vector<const host::Element*> chain;  // e and its owners up to one that knows the state
    std::optional<IdHash> state;
    for (const host::Element* x = e; x && !state; x = data_.at(x).data->owner) {
      for (const auto& [k, h] : data_.at(x).prefixes)
        if (k == kind) state = h;
      if (!state) chain.push_back(x);
    }
    if (!state) {
      state.emplace();
      feed(feed(*state, std::to_string(kind)), "|");
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      Known& known = data_.at(*it);
      if (known.data->owner) feed(*state, "::");
      feed(*state, known.data->name);
      known.prefixes.emplace_back(kind, *state);
    }
    return *state;
  }

  void indexName(host::Element* e) {
    const ElementData& d = dataOf(e);
    doc_.names_->add(e, d.owner, d.name);
  }

  // A <property> child; false when the child is something else.
  bool readProperty(pugi::xml_node child, ElementData& d) {
    if (std::string(child.name()) != "property") return false;
    checkAttributes(child, {"set", "name", "value"});
    Property p{required(child, "set"), required(child, "name"), {}};
    if (pugi::xml_attribute v = child.attribute("value"))
      p.value = v.value();
    else
      p.value = child.text().get();
    if (isSet(d, p))
      fail(line(child), "the property " + shown(p.set) + "/" + shown(p.name) + " of '" +
                            shown(qualifiedName(d.name, d.owner)) + "' is set twice");
    warn(line(child), vocabulary::propertySlip(p.set, p.name, p.value));
    d.properties.push_back(std::move(p));
    return true;
  }

  // Whether the element has that property already. A few are compared one by one; past
  // that a set of their keys answers, so that many properties on one element stay linear.
  bool isSet(const ElementData& d, const Property& p) {
    constexpr std::size_t kCompared = 8;
    if (d.properties.size() < kCompared) {
      for (const auto& q : d.properties)
        if (q.set == p.set && q.name == p.name) return true;
      return false;
    }
    auto key = [](const Property& q) { return q.set + '\0' + q.name; };
    auto [keys, fresh] = propertyKeys_.try_emplace(&d);
    if (fresh)
      for (const auto& q : d.properties) keys->second.insert(key(q));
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
    const std::string name = required(node, "name");
    auto model = std::make_unique<DocModel>();
    DocModel* m = model.get();
    m->ids = &doc_.ids_;
    doc_.models_.push_back(std::move(model));
    doc_.openModels_.push_back(m);

    DocPackage* root = make<DocPackage>(host::kModelPackage, node, nullptr, m, name);
    root->kinds = node.attribute("kinds").value();
    m->root = root;
    indexName(root);
    m->path =
        node.attribute("path") ? std::string(node.attribute("path").value()) : doc_.sourceName_ + "#" + name;
    m->key = node.attribute("key") ? std::string(node.attribute("key").value()) : root->getId();
    m->projectName = node.attribute("project") ? std::string(node.attribute("project").value()) : name;
    m->projectRoot = path(node, "projectRoot", ".");
    m->outputLocation = path(node, "outputLocation", fs::path(m->projectRoot) / "classes") + "/";
    if (!doc_.modelsByPath_.emplace(m->path, m).second)
      fail(line(node), "two models have the path '" + shown(m->path) + "'");
    readPackageContent(node, root, m);
  }

  void readPackageContent(pugi::xml_node node, DocPackage* package, DocModel* m) {
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (readProperty(child, package->data)) continue;
      const std::string kind = child.name();
      if (kind == "package") {
        checkAttributes(child, {"name", "id", "stereotype"});
        DocPackage* p = make<DocPackage>(host::kPackage, child, package, m, required(child, "name"));
        indexName(p);
        package->owned.push_back(p);
        package->nested.push_back(p);
        readPackageContent(child, p, m);
      } else if (kind == "class" || kind == "component") {
        checkAttributes(child, {"name", "id", "stereotype"});
        const int code = kind == "class" ? host::kClass : host::kComponent;
        DocClassifier* c = make<DocClassifier>(code, child, package, m, required(child, "name"));
        indexName(c);
        package->owned.push_back(c);
        readClassifier(child, c, m);
      } else if (kind == "association") {
        package->owned.push_back(readAssociation(child, package, m));
      } else {
        unknownChild(child, node);
      }
    }
  }

  void readClassifier(pugi::xml_node node, DocClassifier* c, DocModel* m) {
    const bool component = c->getKind() == host::kComponent;
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (readProperty(child, c->data)) continue;
      const std::string kind = child.name();
      if (kind == "attribute") {
        checkAttributes(child, {"name", "id", "stereotype", "type"});
        auto* a = make<DocAttribute>(host::kAttribute, child, c, m, required(child, "name"));
        a->typeName = child.attribute("type").value();
        readPropertiesOnly(child, a->data);
        c->attributes.push_back(a);
      } else if (kind == "operation") {
        checkAttributes(child, {"name", "id", "stereotype"});
        auto* op = make<DocOperation>(host::kOperation, child, c, m, required(child, "name"));
        readOperation(child, op, m);
        c->operations.push_back(op);
      } else if (kind == "dependency") {
        readRelationship(child, c, m, host::kDependency, "supplier");
      } else if (kind == "resides" && component) {
        readRelationship(child, c, m, host::kResidence, "class");
      } else {
        unknownChild(child, node);
      }
    }
  }

  void readPropertiesOnly(pugi::xml_node node, ElementData& d) {
    for (pugi::xml_node child : node.children())
      if (child.type() == pugi::node_element && !readProperty(child, d)) unknownChild(child, node);
  }

  void readOperation(pugi::xml_node node, DocOperation* op, DocModel* m) {
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (readProperty(child, op->data)) continue;
      if (std::string(child.name()) != "parameter") unknownChild(child, node);
      checkAttributes(child, {"name", "id", "stereotype", "type", "return"});
      auto* p = make<DocParameter>(host::kParameter, child, op, m, child.attribute("name").value());
      p->typeName = child.attribute("type").value();
      p->isReturn = boolean(child, "return", false);
      readPropertiesOnly(child, p->data);
      op->parameters.push_back(p);
    }
  }

  void readRelationship(pugi::xml_node node, DocClassifier* client, DocModel* m, int kind,
                        const char* target) {
    checkAttributes(node, {"name", "id", "stereotype", target});
    auto* r = make<DocRelationship>(kind, node, client, m, node.attribute("name").value());
    r->client = client;
    client->data.outgoing.push_back(r);
    readPropertiesOnly(node, r->data);
    const bool residence = kind == host::kResidence;
    const std::array<int, 3> preferred =
        residence ? std::array<int, 3>{host::kClass, 0, 0}
                  : std::array<int, 3>{host::kClass, host::kModelPackage, host::kPackage};
    pending_.push_back({required(node, target), client, r->data.line, preferred, target,
                        [this, r, residence, client](host::Element* e) {
                          if (residence && e->getKind() != host::kClass)
                            fail(r->data.line, "the residence of '" + shown(client->getQualifiedName()) +
                                                   "' names '" + shown(e->getQualifiedName()) +
                                                   "', which is not a class");
                          r->supplier = e;
                          data_.at(e).data->incoming.push_back(r);
                        }});
  }

  DocAssociation* readAssociation(pugi::xml_node node, DocPackage* package, DocModel* m) {
    checkAttributes(
        node, {"name", "id", "stereotype", "orientationRole", "orientationClassA", "orientationClassB"});
    auto* a = make<DocAssociation>(host::kAssociation, node, package, m, node.attribute("name").value());
    if (!a->getName().empty()) indexName(a);
    associations_.push_back(a);
    a->orientationRole = node.attribute("orientationRole").value();
    a->orientationClassA = node.attribute("orientationClassA").value();
    a->orientationClassB = node.attribute("orientationClassB").value();
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (readProperty(child, a->data)) continue;
      if (std::string(child.name()) != "end") unknownChild(child, node);
      checkAttributes(child, {"name", "id", "stereotype", "supplier", "class", "multiplicity", "navigable"});
      auto* end =
          make<DocAssociationEnd>(host::kAssociationEnd, child, a, m, child.attribute("name").value());
      end->association = a;
      end->multiplicity = child.attribute("multiplicity").value();
      end->navigable = boolean(child, "navigable", true);
      readPropertiesOnly(child, end->data);
      a->ends.push_back(end);
      const std::array<int, 3> preferred{host::kComponent, host::kClass, 0};
      const bool ownClass = static_cast<bool>(child.attribute("class"));
      pending_.push_back({required(child, "supplier"), package, end->data.line, preferred, "supplier",
                          [end, ownClass](host::Element* e) {
                            end->supplier = e;
                            if (!ownClass) end->endClass = e;
                          }});
      if (ownClass)
        pending_.push_back({required(child, "class"), package, end->data.line, preferred, "class",
                            [end](host::Element* e) { end->endClass = e; }});
    }
    return a;
  }

  // ---- the host's other data -------------------------------------------------------------
  void readSelection(pugi::xml_node node) {
    checkAttributes(node, {});
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (std::string(child.name()) != "element") unknownChild(child, node);
      checkAttributes(child, {"ref"});
      const std::size_t slot = doc_.selection_.size();
      doc_.selection_.emplace_back();
      pending_.push_back(
          {required(child, "ref"), nullptr, line(child), {0, 0, 0}, "ref", [this, slot](host::Element* e) {
             doc_.selection_[slot] = e->getId();
           }});
    }
  }

  void readSecurityRoles(pugi::xml_node node) {
    checkAttributes(node, {});
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (std::string(child.name()) != "role") unknownChild(child, node);
      checkAttributes(child, {"name"});
      doc_.securityRoles_.push_back(required(child, "name"));
    }
  }

  void readDatabase(pugi::xml_node node) {
    checkAttributes(node, {});
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      const std::string kind = child.name();
      if (kind == "table")
        readTable(child);
      else if (kind == "relation")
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
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (std::string(child.name()) != "column") unknownChild(child, node);
      checkAttributes(child, {"field", "name"});
      t.columns.emplace_back(required(child, "field"), required(child, "name"));
      lines.push_back(line(child));
    }
    const int at = line(node);
    pending_.push_back(
        {required(node, "bean"),
         nullptr,
         at,
         {host::kComponent, 0, 0},
         "bean",
         [this, slot, at](host::Element* e) {
           if (e->getKind() != host::kComponent)
             fail(at, "the table's bean '" + shown(e->getQualifiedName()) + "' is not a component");
           if (!doc_.tableByBean_.emplace(e->getId(), slot).second)
             fail(at, "the bean '" + shown(e->getQualifiedName()) + "' is mapped to two tables");
           doc_.tables_[slot].beanId = e->getId();
         }});
  }

  void readRelation(pugi::xml_node node) {
    checkAttributes(node, {"association", "joinTable"});
    const std::size_t slot = doc_.relations_.size();
    DatabaseRelation& r = doc_.relations_.emplace_back();
    r.joinTable = node.attribute("joinTable").value();
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (std::string(child.name()) != "foreignKey") unknownChild(child, node);
      checkAttributes(child, {"keyColumn", "column"});
      r.foreignKeys.push_back({required(child, "keyColumn"), required(child, "column")});
    }
    const int at = line(node);
    pending_.push_back({required(node, "association"),
                        nullptr,
                        at,
                        {host::kAssociation},
                        "association",
                        [this, slot, at](host::Element* e) {
                          if (e->getKind() != host::kAssociation)
                            fail(at, "the relation's association '" + shown(e->getQualifiedName()) +
                                         "' is not an association");
                          if (!doc_.relationByAssociation_.emplace(e->getId(), slot).second)
                            fail(at,
                                 "the association '" + shown(e->getQualifiedName()) + "' is mapped twice");
                          doc_.relations_[slot].associationId = e->getId();
                        }});
  }

  // A column of a container-managed bean's table for a field the bean does not have maps
  // nothing: the descriptors never ask for it.
  void checkMappedFields() {
    for (std::size_t slot = 0; slot < doc_.tables_.size(); ++slot) {
      const DatabaseTable& table = doc_.tables_[slot];
      host::Element* bean = doc_.findById(table.beanId);
      if (!bean || !beanfacts::isContainerManaged(bean)) continue;
      const std::vector<std::string> fields = beanfacts::cmpFields(bean);
      std::unordered_set<std::string> known(fields.begin(), fields.end());
      known.insert(beanfacts::primaryKeyField(bean));
      for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const std::string& field = table.columns[i].first;
        if (known.count(field)) continue;
        warn(columnLines_[slot][i], "the table '" + shown(table.name) + "' maps the field '" + shown(field) +
                                        "', which the bean '" + shown(bean->getQualifiedName()) +
                                        "' does not have");
      }
    }
  }

  // ---- references ------------------------------------------------------------------------
  std::vector<host::Element*> candidates(const std::string& ref, host::Element* scope) const {
    if (ref.front() == '{') {
      auto it = doc_.ids_.find(ref);
      if (it == doc_.ids_.end()) return {};
      return {it->second};
    }
    // Innermost scope first, as names are looked up in code: Package::Ref, Owner::Ref, ..., Ref.
    const std::vector<host::Element*>* found = doc_.names_->lookUp(ref, scope);
    return found ? *found : std::vector<host::Element*>();
  }

  void resolveReferences() {
    for (const PendingRef& p : pending_) {
      std::vector<host::Element*> found = candidates(p.ref, p.scope);
      if (found.empty())
        fail(p.line, "the " + std::string(p.what) + " '" + shown(p.ref) + "' names no element");
      if (found.size() > 1) {
        for (int kind : p.preferred) {
          if (kind == 0) break;
          std::vector<host::Element*> ofKind;
          for (auto* e : found)
            if (e->getKind() == kind) ofKind.push_back(e);
          if (!ofKind.empty()) {
            found = ofKind;
            break;
          }
        }
      }
      if (found.size() > 1)
        fail(p.line, "the " + std::string(p.what) + " '" + shown(p.ref) + "' is ambiguous: " +
                         std::to_string(found.size()) + " elements have that name; use an id");
      p.assign(found.front());
    }
    for (DocAssociation* a : associations_) {
      for (host::AssociationEnd* end : a->ends) {
        for (host::Element* e : {end->getSupplier(), end->getEndClass()}) {
          // Once per association, however many of its ends the element is at.
          std::vector<host::Association*>& of = doc_.associationsByEnd_[e->getId()];
          if (of.empty() || of.back() != a) of.push_back(a);
        }
      }
    }
  }
};

namespace {
std::size_t countElements(const pugi::xml_document& tree) {
  std::size_t n = 0;
  std::vector<pugi::xml_node> stack{tree.document_element()};
  while (!stack.empty()) {
    pugi::xml_node node = stack.back();
    stack.pop_back();
    if (!node) continue;
    ++n;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
      if (child.type() == pugi::node_element) stack.push_back(child);
  }
  return n;
}
}  // namespace

ModelDocument::ModelDocument() = default;
ModelDocument::~ModelDocument() = default;

std::unique_ptr<ModelDocument> ModelDocument::parse(const std::string& xml, const std::string& sourceName,
                                                    const std::string& baseDir) {
  std::unique_ptr<ModelDocument> doc(new ModelDocument());
  doc->sourceName_ = sourceName;
  doc->names_ = std::make_unique<QualifiedNameIndex>();
  Loader loader(*doc, xml, baseDir);
  if (std::optional<strictxml::Fault> fault = strictxml::check(xml))
    loader.refuse(fault->line,
                  fault->notWellFormed ? "not well-formed XML (" + fault->message + ")" : fault->message);
  pugi::xml_document tree;
  pugi::xml_parse_result result =
      tree.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  loader.reserve(countElements(tree));
  loader.load(tree, static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0)), bool(result),
              result.description());
  return doc;
}

std::unique_ptr<ModelDocument> ModelDocument::open(const std::string& path) {
  std::string text, why;
  if (!platform::readInputFile(path, kMaxFileSize, &text, &why))
    throw platform::DeployError("ModelDocument.open", text::forMessage(path, 1024) +
                                                          ": cannot read the model document (" + why + ")");
  fs::path folder = fs::absolute(path).parent_path();
  return parse(text, path, folder.string());
}

host::Element* ModelDocument::findById(const std::string& id) const {
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second;
}

host::Element* ModelDocument::findByQualifiedName(const std::string& qualifiedName) const {
  const std::vector<host::Element*>* found = names_->find(qualifiedName);
  if (!found || found->size() != 1) return nullptr;
  return found->front();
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

const std::vector<host::Association*>& ModelDocument::associationsOf(const std::string& elementId) const {
  static const std::vector<host::Association*> kNone;
  auto it = associationsByEnd_.find(elementId);
  return it == associationsByEnd_.end() ? kNone : it->second;
}

}  // namespace modeldoc
