#pragma once

// What the model document's loader shares among its parts (ModelDocument*.cpp), one for each
// section of its work: messages and the line index (ModelDocumentMessages.cpp), the elements
// and their ids as the text gives them (ModelDocumentElements.cpp) or as DocumentBuilder's
// calls do (ModelDocumentCalls.cpp; both make them through ModelDocumentMaking.h), the
// sections beside the models (the selection, the security roles, the database mapping:
// ModelDocumentDatabase.cpp), the references between elements (ModelDocumentReferences.cpp);
// ModelDocument.cpp runs them in turn. What is asked for every element or reference read is
// defined here, inline wherever it is used; what only one part calls is defined inline in that
// part, so that the compiler weighs all of it as it did when the loader was one class in one
// file.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "containers/Arena.h"
#include "modeldoc/DocumentBuilder.h"
#include "modeldoc/IdIndex.h"
#include "modeldoc/ModelDocument.h"
#include "modeldoc/ModelElements.h"
#include "modeldoc/QualifiedNameIndex.h"
#include "platform/Text.h"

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
  // Texts that the document does not hold (DocumentBuilder::keep).
  containers::Arena texts;
  // The associations with an end at an element, each once, the last in the document first.
  std::unordered_map<const ElementData*, const AssociationLink*> associations;
  IdIndex ids;
  QualifiedNameIndex names;
};

// FNV-1a over a text with two bases at once: the state from which an id is made.
struct IdHash {
  std::uint64_t a = 0xcbf29ce484222325ull;
  std::uint64_t b = 0x6c62272e07bb0142ull;
};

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

// Input echoed in a message.
inline std::string shown(std::string_view text) { return text::forMessage(text, 120); }

// Names of the document against the loader's own words: short, so compared inline.
inline bool same(const char* text, const char* word) {
  while (*text && *text == *word) ++text, ++word;
  return *text == *word;
}

inline bool named(pugi::xml_node node, const char* name) { return same(node.name(), name); }

// Builds a ModelDocument from a parsed XML tree, or from DocumentBuilder's calls: elements
// first, then the references between them, which may point forward and across models.
class Loader {
 public:
  Loader(ModelDocument& doc, ModelDocument::Storage& storage, const std::string& baseDir);

  void reserve(std::size_t elements);
  // Where the lines of the text that the tree is parsed from start; line L of it is told as
  // line L + shift.
  void indexLines(std::string_view text, int shift);
  // Reads the elements from the tree, which may go once this returns.
  void read(const pugi::xml_document& xml, std::size_t parsedOffsetError, bool parsed,
            const std::string& parseError);
  // Links the elements read.
  void resolve();
  // The line of an offset in the text indexed last.
  int lineOf(std::size_t offset) const { return lineAt(offset) + lineShift_; }

  // A fault found before the tree is walked.
  [[noreturn]] void refuse(int atLine, const std::string& what) { fail(atLine, what); }

  // ---- the elements given by calls (DocumentBuilder; ModelDocumentCalls.cpp) -------------
  void setEncoding(const char* encoding, int atLine);
  void beginModel(const DocumentBuilder::Model& model, int atLine);
  void beginPackage(const char* name, const char* id, const char* stereotype, int atLine);
  void beginClassifier(bool component, const char* name, const char* id, const char* stereotype, int atLine);
  void beginAttribute(const char* name, const char* id, const char* stereotype, const char* type, int atLine);
  void beginOperation(const char* name, const char* id, const char* stereotype, int atLine);
  void beginParameter(const char* name, const char* id, const char* stereotype, const char* type,
                      bool isReturn, int atLine);
  void beginRelationship(int kind, const char* target, const char* id, const char* stereotype, int atLine);
  void beginAssociation(const char* name, const char* id, const char* stereotype, const char* orientationRole,
                        const char* orientationClassA, const char* orientationClassB, int atLine);
  void beginEnd(const char* name, const char* id, const char* stereotype, const char* supplier,
                const char* endClass, const char* multiplicity, bool navigable, int atLine);
  void property(const char* set, const char* name, const char* value, int atLine);
  void end();
  // The sections beside the models of a parsed tree whose lines are indexed.
  void readSections(pugi::xml_node root);
  bool building() const { return !open_.empty(); }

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
    explicit Properties(ElementData& owner) : data(&owner), tail(&owner.properties) {}
    ElementData* data;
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
  std::filesystem::path baseDir_;
  std::vector<std::size_t> lineStarts_{0};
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
  int lineShift_ = 0;

  // An element begun by a call and not yet ended, with the ends of the lists that what it owns
  // joins (a package's owned and nested elements; a classifier's attributes, operations and
  // relationships; an operation's parameters; an association's ends).
  struct Open {
    ElementData* element;
    DocModel* model;
    Properties properties;
    std::array<ElementData**, 3> lists{};
    DocPackage** nested = nullptr;
    Scope packageScope = nullptr;  // of an association, where its ends' names are looked up
    bool entered = false;          // it has a frame
  };
  std::vector<Open> open_;

  // ---- messages and the line index (the faults: ModelDocumentMessages.cpp) ----------------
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
    return offset < 0 ? 0 : lineAt(static_cast<std::size_t>(offset)) + lineShift_;
  }
  [[noreturn]] void fail(int atLine, const std::string& what);
  // Refuses an encoding of <models> that no descriptor could be written in.
  void checkEncoding(int atLine);
  void warn(int atLine, const std::string& text) {
    if (text.empty()) return;
    std::string where = text::forMessage(doc_.sourceName_, 1024);
    if (atLine > 0) where += ":" + std::to_string(atLine);
    doc_.warnings_.push_back({where, text});
  }
  [[noreturn]] void unknownChild(pugi::xml_node child, pugi::xml_node parent);
  void checkAttributes(pugi::xml_node node, std::initializer_list<const char*> allowed);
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
    if (!a || !*a.value()) missing(node.name(), attribute, line(node));
    return a.value();
  }
  // The same for a value given by a call (none: nullptr).
  const char* required(const char* tag, const char* value, const char* attribute, int atLine) {
    if (!value || !*value) missing(tag, attribute, atLine);
    return value;
  }
  [[noreturn]] void missing(const char* tag, const char* attribute, int atLine) {
    fail(atLine, "<" + std::string(tag) + "> needs a non-empty '" + attribute + "' attribute");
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

  // ---- elements and ids (ModelDocumentElements.cpp) ------------------------------------
  // id nullptr: derived.
  template <class T>
  T* make(int kind, int atLine, host::Element* owner, DocModel* model, const char* nameText, const char* id,
          const char* stereotype);
  // What a package, class or component is made with, however it is given: its name checked,
  // indexed in its owner's scope, its frame entered.
  template <class T>
  T* makeNamed(int kind, const char* tag, DocPackage* owner, DocModel* m, const char* name, const char* id,
               const char* stereotype, int atLine);
  DocModel* makeModel(const DocumentBuilder::Model& given, int atLine);
  DocOperation* makeOperation(DocClassifier* c, DocModel* m, const char* name, const char* id,
                              const char* stereotype, int atLine);
  DocAssociation* makeAssociation(DocPackage* package, DocModel* m, const char* name, const char* id,
                                  const char* stereotype, int atLine);
  DocAssociationEnd* makeEnd(DocAssociation* a, DocModel* m, const char* name, const char* id,
                             const char* stereotype, const char* multiplicity, bool navigable, int atLine);
  void referToEnd(DocAssociationEnd* end, Scope packageScope, const char* supplier, const char* endClass);
  bool addProperty(Properties& properties, const char* set, const char* name, const char* value, int atLine);
  Open* openFor(int kind, const char* tag, int atLine);
  void placeIds();
  void place(Unplaced& u);
  IdHash derivedKey(const ElementData& d);
  IdHash prefixOf(int kind);
  Scope indexName(ElementData* e) { return storage_.names.add(e, scopeHere(), e->name()); }
  // The same with the hash prepared for it.
  Scope indexName(ElementData* e, std::uint64_t hash) {
    return storage_.names.add(e, scopeHere(), e->name(), hash);
  }
  bool readProperty(pugi::xml_node child, Properties& properties);
  bool isSet(const Properties& properties, const Property& p);
  // value nullptr: fallback.
  std::string path(const char* value, const std::filesystem::path& fallback) const;
  void readModel(pugi::xml_node node);
  void readPackageContent(pugi::xml_node node, DocPackage* package, DocModel* m);
  void readClassifier(pugi::xml_node node, DocClassifier* c, DocModel* m);
  void readPropertiesOnly(pugi::xml_node node, ElementData& d);
  void readOperation(pugi::xml_node node, DocOperation* op, DocModel* m);
  DocRelationship* readRelationship(pugi::xml_node node, DocClassifier* client, DocModel* m, int kind,
                                    const char* target);
  DocAssociation* readAssociation(pugi::xml_node node, DocPackage* package, DocModel* m);

  // ---- the root, the selection, the security roles, the database (ModelDocumentDatabase.cpp)
  void checkRoot(pugi::xml_node root);
  bool readSection(pugi::xml_node node);
  void readSelection(pugi::xml_node node);
  void readSecurityRoles(pugi::xml_node node);
  void readDatabase(pugi::xml_node node);
  void readTable(pugi::xml_node node);
  void readRelation(pugi::xml_node node);
  void checkMappedFields();

  // ---- references (ModelDocumentReferences.cpp) ----------------------------------------
  static const char* what(Assign assign);
  static std::array<int, 3> preferred(Assign assign);
  ElementData* target(const PendingRef& p, const QualifiedNameIndex::Query& query);
  void assign(const PendingRef& p);
  void resolveReferences();
  void link(const PendingRef& p);
};

}  // namespace modeldoc
