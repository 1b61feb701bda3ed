// The elements of the models as the text gives them: each model, package, classifier, feature,
// relationship and association read from the tree, and the ids entered in the id index a few
// at a time. Making an element is shared with DocumentBuilder's calls (ModelDocumentMaking.h).
#include "modeldoc/ModelDocumentMaking.h"

namespace fs = std::filesystem;

namespace modeldoc {
namespace {

// pugixml gives an empty string for a missing attribute, so a left-out attribute and an empty one
// look the same here.
const char* valueOf(pugi::xml_attribute a) { return a.value(); }
// The value of an attribute that may be left out: none when it is.
const char* ifGiven(pugi::xml_attribute a) { return a ? a.value() : nullptr; }

// Takes a subtree read out of the tree, so that the tree's memory goes as the model's grows.
struct Forget {
  pugi::xml_node parent, child;
  // Runs at the end of each pass of the loop, also when reading the child throws. The child handle
  // must not be used after that.
  ~Forget() { parent.remove_child(child); }
};

}  // namespace

std::string deriveId(const std::string& text) {
  std::string id(kIdLength, '\0');
  deriveId(text, id.data());
  return id;
}

// Writes exactly kIdLength characters and no terminator. Because the hash takes one character
// after another, feeding a text in pieces gives the same id as feeding it whole, which is how
// derivedKey() carries on from the owner's state.
void deriveId(std::string_view text, char* id) {
  IdHash h;
  idFrom(feed(h, text), id);
}

// Enters the waiting elements in the id table, in document order.
void Loader::placeIds() {
  // The count is zeroed before any id is placed: place() may call fail(), which calls placeIds()
  // again, and that inner call must find nothing waiting.
  const std::size_t count = std::exchange(unplacedCount_, 0);
  for (std::size_t i = 0; i < count; ++i) place(unplaced_[i]);
}

// A <property> child; false when the child is something else.
inline bool Loader::readProperty(pugi::xml_node child, Properties& properties) {
  if (!named(child, "property")) return false;
  const auto a = attributes(child, {"set", "name", "value"});
  // A value attribute wins over the element's text even when it is empty; the text is taken only
  // when the attribute is absent.
  return addProperty(properties, valueOf(a[0]), valueOf(a[1]), a[2] ? a[2].value() : child.text().get(),
                     line(child));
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
  // make() only queues the id, and place() may still change it: the root of a second model with
  // the same name and no id gets its "#2" id here. The key below copies the id, so it has to be
  // final by then.
  placeIds();  // the model's key may be the root's id
  root->kinds = given.kinds;
  m->root = root;
  // The name is added before enter(), so that it lands in the surrounding scope and not in the
  // root's own.
  const Scope scope = indexName(root);
  m->path = given.path ? std::string(given.path) : doc_.sourceName_ + "#" + std::string(name);
  m->key = given.key ? std::string(given.key) : std::string(root->id());
  m->projectName = given.project ? std::string(given.project) : std::string(name);
  m->projectRoot = path(given.projectRoot, ".");
  // A given location that is relative is resolved against the base directory, not the project
  // root. With base directory /w and neither attribute given, the project root is /w and this
  // becomes /w/classes/. path() drops trailing slashes, hence the one added.
  m->outputLocation = path(given.outputLocation, fs::path(m->projectRoot) / "classes") + "/";
  // Paths must be unique in the document. The default path is made of the source and model names,
  // so two models of one name clash unless one of them gives a path.
  if (!doc_.modelsByPath_.emplace(m->path, m).second)
    fail(atLine, "two models have the path '" + shown(m->path) + "'");
  enter(root, scope);
  return m;
}

void Loader::readModel(pugi::xml_node node) {
  // The positions in this list are the indexes used below, so a new name belongs at the end or the
  // numbers must change with it.
  const auto a = attributes(
      node, {"name", "id", "stereotype", "path", "key", "project", "projectRoot", "outputLocation", "kinds"});
  DocumentBuilder::Model given;
  given.name = valueOf(a[kName]);
  // Absent means a derived id, while id="" counts as given and is refused for its length. The
  // optional attributes below keep the same distinction, so that makeModel() applies its defaults
  // only to absent ones.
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
  // Takes off the frame that makeModel() entered. It must stay until the content is read, since
  // names and derived ids below the root depend on it.
  leave();
}

// The content of the package whose frame is the innermost.
inline void Loader::readPackageContent(pugi::xml_node node, DocPackage* package, DocModel* m) {
  Properties properties(*package);
  Chain<ElementData> owned(package->owned);
  Chain<DocPackage> nested(package->nested);
  for (pugi::xml_node child = node.first_child(), next; child; child = next) {
    // Taken before the body runs, because Forget removes the child from the tree when the pass
    // ends.
    next = child.next_sibling();
    if (child.type() != pugi::node_element) continue;
    if (readProperty(child, properties)) continue;
    Forget forget{node, child};
    const char* kind = child.name();
    if (same(kind, "package")) {
      const auto a = attributes(child, {"name", "id", "stereotype"});
      // makeNamed() leaves the new element's frame innermost, so the content is read directly
      // after it and leave() follows. A missed leave() would put later siblings in the wrong scope
      // and give them ids derived from the wrong owner.
      auto* p = makeNamed<DocPackage>(host::kPackage, kind, package, m, valueOf(a[kName]), ifGiven(a[kId]),
                                      valueOf(a[kStereotype]), line(child));
      owned.append(p, p->next);
      // A package joins two lists through separate links: all that its owner owns, and the
      // packages alone.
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
  // Only a component may have <resides>; in a class it falls through to the unknown element fault.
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
      // An attribute gets no frame, as it can hold only properties and no id is derived from its
      // name.
      auto* a =
          make<DocAttribute>(host::kAttribute, at, c, m, required(kind, valueOf(given[kName]), "name", at),
                             ifGiven(given[kId]), valueOf(given[kStereotype]));
      a->typeName = valueOf(given[3]);
      readPropertiesOnly(child, *a);
      attributeChain.append(a, a->next);
    } else if (same(kind, "operation")) {
      const auto a = attributes(child, {"name", "id", "stereotype"});
      // The operation's frame is entered here so that its parameters' ids are derived from its
      // qualified name.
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
    // unknownChild() throws, so whatever passes this line is a parameter.
    if (!named(child, "parameter")) unknownChild(child, node);
    const auto a = attributes(child, {"name", "id", "stereotype", "type", "return"});
    // The name may be empty. Two unnamed parameters of one operation without ids derive the same
    // id, and place() gives the second the "#2" one.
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
  // The target's attribute name is part of the allowed list, so "class" on a dependency or
  // "supplier" on a residence is refused as unknown.
  const auto a = attributes(node, {"name", "id", "stereotype", target});
  auto* r = make<DocRelationship>(kind, line(node), client, m, valueOf(a[kName]), ifGiven(a[kId]),
                                  valueOf(a[kStereotype]));
  r->client = client;
  readPropertiesOnly(node, *r);
  const Assign assign = kind == host::kResidence ? Assign::kResident : Assign::kSupplier;
  // Only noted here, since the named element may come later or in another model. The scope is
  // taken now, while the classifier's frame is innermost, because frames are reused once left.
  pending_.push_back({required(node, a[3], target), scopeHere(), r, 0, r->line, assign});
  return r;
}

// An association of the package whose frame is the innermost.
inline DocAssociation* Loader::readAssociation(pugi::xml_node node, DocPackage* package, DocModel* m) {
  const auto given = attributes(
      node, {"name", "id", "stereotype", "orientationRole", "orientationClassA", "orientationClassB"});
  // Must be read before makeAssociation(), which enters a frame with no scope; after it
  // scopeHere() would give nullptr and the ends' relative names would lose the package as their
  // starting point.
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
    // An end is navigable unless it says "false", whereas a parameter is a return only if it says
    // "true".
    DocAssociationEnd* end = makeEnd(a, m, valueOf(e[kName]), ifGiven(e[kId]), valueOf(e[kStereotype]),
                                     valueOf(e[5]), boolean(child, e[6], "navigable", true), line(child));
    readPropertiesOnly(child, *end);
    ends.append(end, end->next);
    // An absent class queues one reference, for the supplier alone; a given one queues a second
    // for the class. An empty class is refused, as is a missing or empty supplier.
    referToEnd(end, packageScope, valueOf(e[3]), ifGiven(e[4]));
  }
  leave();
  return a;
}

// The sections of a tree whose root is <models> and holds no models.
void Loader::readSections(pugi::xml_node root) {
  checkRoot(root);
  // Text and comment nodes are passed over; an element for which readSection() returns false stops
  // the loading.
  for (pugi::xml_node child : root.children())
    if (child.type() == pugi::node_element && !readSection(child)) unknownChild(child, root);
}

}  // namespace modeldoc
