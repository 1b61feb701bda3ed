#include "modeldoc/ModelDocument.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <pugixml.hpp>
#include <sstream>

#include "modeldoc/ModelElements.h"
#include "platform/DeployError.h"
#include "platform/Paths.h"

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

namespace {

std::uint64_t fnv1a(const std::string& text, std::uint64_t basis) {
  std::uint64_t h = basis;
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ull;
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

bool isHostId(const std::string& text) {
  return text.size() == 38 && text.front() == '{' && text.back() == '}';
}

}  // namespace

std::string deriveId(const std::string& text) {
  const std::uint64_t a = mix(fnv1a(text, 0xcbf29ce484222325ull));
  const std::uint64_t b = mix(fnv1a(text, 0x6c62272e07bb0142ull) ^ a);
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
    doc_.qualifiedNames_.reserve(elements / 2);
    doc_.elements_.reserve(elements);
    data_.reserve(elements);
    pending_.reserve(elements / 2);
  }

  void load(const pugi::xml_document& xml, std::size_t parsedOffsetError, bool parsed,
            const std::string& parseError) {
    if (!parsed) fail(lineAt(parsedOffsetError), "not well-formed XML (" + parseError + ")");
    pugi::xml_node root = xml.document_element();
    if (std::string(root.name()) != "models")
      fail(line(root), "the document element must be <models>, not <" + std::string(root.name()) + ">");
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
  }

 private:
  using Kinds = std::initializer_list<int>;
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
  std::unordered_map<const host::Element*, ElementData*> data_;
  std::vector<PendingRef> pending_;
  std::vector<DocAssociation*> associations_;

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
    std::string where = doc_.sourceName_;
    if (atLine > 0) where += ":" + std::to_string(atLine);
    throw platform::DeployError("ModelDocument.open", where + ": " + what);
  }
  [[noreturn]] void unknownChild(pugi::xml_node child, pugi::xml_node parent) const {
    fail(line(child), "unknown element <" + std::string(child.name()) + "> in <" + parent.name() + ">");
  }
  void checkAttributes(pugi::xml_node node, std::initializer_list<const char*> allowed) const {
    for (pugi::xml_attribute a : node.attributes()) {
      bool ok = false;
      for (const char* name : allowed) ok = ok || std::strcmp(name, a.name()) == 0;
      if (!ok) fail(line(node), "unknown attribute '" + std::string(a.name()) + "' on <" + node.name() + ">");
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
    fail(line(node), "'" + std::string(attribute) + "' must be true or false, not '" + v + "'");
  }

  // ---- elements ------------------------------------------------------------------------
  template <class T>
  T* make(int kind, pugi::xml_node node, host::Element* owner, DocModel* model, const std::string& name) {
    if (name.find("::") != std::string::npos)
      fail(line(node), "the name '" + name + "' must not contain '::'");
    auto made = std::make_unique<T>();
    T* e = made.get();
    ElementData& d = e->data;
    d.kind = kind;
    d.name = name;
    d.stereotype = node.attribute("stereotype").value();
    d.line = line(node);
    d.owner = owner;
    d.model = model;
    d.qualifiedName = owner ? owner->getQualifiedName() + "::" + name : name;
    if (pugi::xml_attribute id = node.attribute("id")) {
      d.id = id.value();
      if (!isHostId(d.id))
        fail(d.line, "the id '" + d.id + "' is not 38 characters in braces ({8-4-4-4-12})");
    } else {
      // Same-named siblings of one kind take the next free id of the sequence.
      const std::string key = std::to_string(kind) + "|" + d.qualifiedName;
      d.id = deriveId(key);
      for (int n = 2; doc_.ids_.count(d.id); ++n) d.id = deriveId(key + "#" + std::to_string(n));
    }
    auto [it, fresh] = doc_.ids_.emplace(d.id, e);
    if (!fresh) {
      const ElementData* first = data_.at(it->second);
      fail(d.line, "the id " + d.id + " is used twice (first by '" + first->qualifiedName + "' at line " +
                       std::to_string(first->line) + ")");
    }
    data_[e] = &d;
    doc_.elements_.push_back(std::move(made));
    return e;
  }

  void indexName(host::Element* e) { doc_.qualifiedNames_[e->getQualifiedName()].push_back(e); }

  // A <property> child; false when the child is something else.
  bool readProperty(pugi::xml_node child, ElementData& d) {
    if (std::string(child.name()) != "property") return false;
    checkAttributes(child, {"set", "name", "value"});
    Property p{required(child, "set"), required(child, "name"), {}};
    if (pugi::xml_attribute v = child.attribute("value"))
      p.value = v.value();
    else
      p.value = child.text().get();
    for (const auto& q : d.properties)
      if (q.set == p.set && q.name == p.name)
        fail(line(child),
             "the property " + p.set + "/" + p.name + " of '" + d.qualifiedName + "' is set twice");
    d.properties.push_back(std::move(p));
    return true;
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
    for (const auto& other : doc_.models_)
      if (other.get() != m && other->path == m->path)
        fail(line(node), "two models have the path '" + m->path + "'");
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
                            fail(r->data.line, "the residence of '" + client->getQualifiedName() +
                                                   "' names '" + e->getQualifiedName() +
                                                   "', which is not a class");
                          r->supplier = e;
                          data_.at(e)->incoming.push_back(r);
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
      fail(line(node), "the table '" + t.name + "' is mapped twice");
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (std::string(child.name()) != "column") unknownChild(child, node);
      checkAttributes(child, {"field", "name"});
      t.columns.emplace_back(required(child, "field"), required(child, "name"));
    }
    const int at = line(node);
    pending_.push_back({required(node, "bean"),
                        nullptr,
                        at,
                        {host::kComponent, 0, 0},
                        "bean",
                        [this, slot, at](host::Element* e) {
                          if (e->getKind() != host::kComponent)
                            fail(at, "the table's bean '" + e->getQualifiedName() + "' is not a component");
                          if (!doc_.tableByBean_.emplace(e->getId(), slot).second)
                            fail(at, "the bean '" + e->getQualifiedName() + "' is mapped to two tables");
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
                            fail(at, "the relation's association '" + e->getQualifiedName() +
                                         "' is not an association");
                          if (!doc_.relationByAssociation_.emplace(e->getId(), slot).second)
                            fail(at, "the association '" + e->getQualifiedName() + "' is mapped twice");
                          doc_.relations_[slot].associationId = e->getId();
                        }});
  }

  // ---- references ------------------------------------------------------------------------
  std::vector<host::Element*> candidates(const std::string& ref, host::Element* scope) const {
    if (ref.front() == '{') {
      auto it = doc_.ids_.find(ref);
      if (it == doc_.ids_.end()) return {};
      return {it->second};
    }
    // Innermost scope first, as names are looked up in code: Package::Ref, Owner::Ref, ..., Ref.
    for (host::Element* s = scope; s; s = s->getOwner()) {
      auto it = doc_.qualifiedNames_.find(s->getQualifiedName() + "::" + ref);
      if (it != doc_.qualifiedNames_.end()) return it->second;
    }
    auto it = doc_.qualifiedNames_.find(ref);
    if (it != doc_.qualifiedNames_.end()) return it->second;
    return {};
  }

  void resolveReferences() {
    for (const PendingRef& p : pending_) {
      std::vector<host::Element*> found = candidates(p.ref, p.scope);
      if (found.empty()) fail(p.line, "the " + std::string(p.what) + " '" + p.ref + "' names no element");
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
        fail(p.line, "the " + std::string(p.what) + " '" + p.ref + "' is ambiguous: " +
                         std::to_string(found.size()) + " elements have that name; use an id");
      p.assign(found.front());
    }
    for (DocAssociation* a : associations_) {
      std::vector<std::string> seen;
      for (host::AssociationEnd* end : a->ends) {
        for (host::Element* e : {end->getSupplier(), end->getEndClass()}) {
          if (std::find(seen.begin(), seen.end(), e->getId()) != seen.end()) continue;
          seen.push_back(e->getId());
          doc_.associationsByEnd_[e->getId()].push_back(a);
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
  pugi::xml_document tree;
  pugi::xml_parse_result result = tree.load_buffer(xml.data(), xml.size(), pugi::parse_default);
  Loader loader(*doc, xml, baseDir);
  loader.reserve(countElements(tree));
  loader.load(tree, static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0)), bool(result),
              result.description());
  return doc;
}

std::unique_ptr<ModelDocument> ModelDocument::open(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in || fs::is_directory(path)) {
    const std::string reason = fs::is_directory(path) ? "it is a folder" : std::strerror(errno);
    throw platform::DeployError("ModelDocument.open",
                                path + ": cannot read the model document (" + reason + ")");
  }
  std::ostringstream text;
  text << in.rdbuf();
  fs::path folder = fs::absolute(path).parent_path();
  return parse(text.str(), path, folder.string());
}

host::Element* ModelDocument::findById(const std::string& id) const {
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second;
}

host::Element* ModelDocument::findByQualifiedName(const std::string& qualifiedName) const {
  auto it = qualifiedNames_.find(qualifiedName);
  if (it == qualifiedNames_.end() || it->second.size() != 1) return nullptr;
  return it->second.front();
}

DocModel* ModelDocument::modelByPath(const std::string& path) const {
  for (const auto& m : models_)
    if (m->path == path) return m.get();
  return nullptr;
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
