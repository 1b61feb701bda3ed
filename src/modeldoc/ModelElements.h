#pragma once

// The host's model elements as a model document holds them. The loader (ModelDocument)
// creates them in the document's arena and links them; after loading they are read-only.
// Their texts are the document's own, their lists chains through the elements themselves,
// so an element owns nothing and is never destroyed one by one: the arena goes as a whole.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/Host.h"

namespace modeldoc {

class DocModel;
class DocRelationship;
class IdIndex;

// The texts of elements and properties are the document's own, each ended by a NUL where
// the document was parsed.
struct Property {
  const char* setText = "";
  const char* nameText = "";
  const char* valueText = "";
  const Property* next = nullptr;
  std::string_view set() const { return setText; }
  std::string_view name() const { return nameText; }
  std::string_view value() const { return valueText; }
};

// One association with an end at an element; a chain of them is an element's.
struct AssociationLink {
  host::Association* association = nullptr;
  const AssociationLink* next = nullptr;
};

// What every element has, whatever its kind.
struct ElementData {
  static constexpr std::size_t kIdLength = 38;  // "{8-4-4-4-12}"

  host::Element* owner = nullptr;
  DocModel* model = nullptr;
  const Property* properties = nullptr;  // in document order
  // The next element of the owner's list that holds this one (its owned elements, its
  // attributes, operations, relationships, parameters or ends).
  ElementData* next = nullptr;
  // Dependencies and residences of which the element is the supplier, the last in the
  // document first.
  DocRelationship* incoming = nullptr;
  const char* nameText = "";
  const char* stereotypeText = "";
  int kind = 0;
  int line = 0;  // where the element is written in the document
  char idText[kIdLength] = {};

  std::string_view id() const { return {idText, kIdLength}; }
  std::string_view name() const { return nameText; }
  std::string_view stereotype() const { return stereotypeText; }
};

// The host element that holds the data.
host::Element* elementOf(ElementData* data);

// The owners' names from the model down, then the name, joined with "::".
std::string qualifiedName(std::string_view name, const host::Element* owner);

// The elements of a chain, as the host hands them out.
template <class T, class Out = T>
std::vector<Out*> listOf(ElementData* first) {
  std::vector<Out*> out;
  for (ElementData* d = first; d; d = d->next) out.push_back(static_cast<T*>(d));
  return out;
}

// The Element operations, shared by every kind through its host base class.
template <class Base>
class DocElement : public Base, public ElementData {
 public:
  std::string getId() const override { return std::string(id()); }
  std::string getName() const override { return nameText; }
  int getKind() const override { return kind; }
  std::string getStereotype() const override { return stereotypeText; }
  std::string getPropertyValue(const std::string& propertySet,
                               const std::string& propertyName) const override {
    for (const Property* p = properties; p; p = p->next)
      if (p->set() == propertySet && p->name() == propertyName) return p->valueText;
    return {};
  }
  bool hasPropertySet(const std::string& propertySet) const override {
    for (const Property* p = properties; p; p = p->next)
      if (p->set() == propertySet) return true;
    return false;
  }
  // Built when asked from the owners' names; the document keeps no copy per element.
  std::string getQualifiedName() const override { return qualifiedName(nameText, owner); }
  host::Element* getOwner() const override { return owner; }
  host::Model* getModel() const override;
  std::vector<host::Relationship*> getRelationships() const override;
  std::vector<host::Relationship*> getRelationshipsOfKind(int wanted, int direction) const override;

  // Dependencies and residences of which the element is the client, in document order.
  virtual ElementData* outgoing() const { return nullptr; }
};

class DocParameter : public DocElement<host::Parameter> {
 public:
  std::string_view typeName;
  bool isReturn = false;
  std::string getTypeName() const override { return std::string(typeName); }
  bool isReturnParameter() const override { return isReturn; }
};

class DocAttribute : public DocElement<host::Attribute> {
 public:
  std::string_view typeName;
  std::string getTypeName() const override { return std::string(typeName); }
};

class DocOperation : public DocElement<host::Operation> {
 public:
  ElementData* parameters = nullptr;
  std::vector<host::Parameter*> getParameters() const override {
    return listOf<DocParameter, host::Parameter>(parameters);
  }
};

// A class (kClass) or a component (kComponent).
class DocClassifier : public DocElement<host::Classifier> {
 public:
  ElementData* attributes = nullptr;
  ElementData* operations = nullptr;
  ElementData* relationships = nullptr;
  std::vector<host::Attribute*> getAttributes() const override {
    return listOf<DocAttribute, host::Attribute>(attributes);
  }
  std::vector<host::Operation*> getOperations() const override {
    return listOf<DocOperation, host::Operation>(operations);
  }
  ElementData* outgoing() const override { return relationships; }
};

// A package (kPackage) or a model's root package (kModelPackage).
class DocPackage : public DocElement<host::Package> {
 public:
  ElementData* owned = nullptr;
  DocPackage* nested = nullptr;      // the first nested package
  DocPackage* nextNested = nullptr;  // the next package nested in the same owner
  std::string_view kinds;
  std::vector<host::Element*> getOwnedElements() const override {
    std::vector<host::Element*> out;
    for (ElementData* d = owned; d; d = d->next) {
      __builtin_prefetch(d->nameText);  // read next, by whoever asked
      out.push_back(elementOf(d));
    }
    return out;
  }
  std::vector<host::Package*> getNestedPackages() const override {
    std::vector<host::Package*> out;
    for (DocPackage* p = nested; p; p = p->nextNested) out.push_back(p);
    return out;
  }
  std::string getModelKinds() const override { return std::string(kinds); }
};

// A dependency (kDependency) or a residence (kResidence).
class DocRelationship : public DocElement<host::Relationship> {
 public:
  host::Element* client = nullptr;
  host::Element* supplier = nullptr;
  DocRelationship* nextIncoming = nullptr;  // the next with the same supplier
  host::Element* getClient() const override { return client; }
  host::Element* getSupplier() const override { return supplier; }
  std::vector<host::Element*> getRelatedElements() const override {
    if (!supplier) return {};
    return {supplier};
  }
};

class DocAssociationEnd : public DocElement<host::AssociationEnd> {
 public:
  host::Element* supplier = nullptr;
  host::Element* endClass = nullptr;
  std::string_view multiplicity;
  bool navigable = true;
  host::Element* association = nullptr;
  host::Element* getSupplier() const override { return supplier; }
  host::Element* getEndClass() const override { return endClass; }
  std::string getMultiplicity() const override { return std::string(multiplicity); }
  bool isNavigable() const override { return navigable; }
  host::Element* getReferenceElement() const override { return association; }
};

class DocAssociation : public DocElement<host::Association> {
 public:
  ElementData* ends = nullptr;
  std::string_view orientationRole;
  std::string_view orientationClassA;
  std::string_view orientationClassB;
  std::vector<host::AssociationEnd*> getEnds() const override {
    return listOf<DocAssociationEnd, host::AssociationEnd>(ends);
  }
  std::string getOrientationRole() const override { return std::string(orientationRole); }
  std::string getOrientationClassA() const override { return std::string(orientationClassA); }
  std::string getOrientationClassB() const override { return std::string(orientationClassB); }
};

// One open model: its root package and where its project lives on disk.
class DocModel : public host::Model {
 public:
  std::string path;
  std::string key;
  std::string projectName;
  std::string projectRoot;     // absolute
  std::string outputLocation;  // absolute, ending in "/"
  DocPackage* root = nullptr;
  // The document's id index; findElement answers only for this model's elements.
  const IdIndex* ids = nullptr;

  std::string getPath() const override { return path; }
  std::string getModelKey() const override { return key; }
  host::Package* getRootPackage() const override { return root; }
  host::Element* findElement(const std::string& id) const override;
};

template <class Base>
host::Model* DocElement<Base>::getModel() const {
  return model;
}

template <class Base>
std::vector<host::Relationship*> DocElement<Base>::getRelationships() const {
  std::vector<host::Relationship*> result;
  for (ElementData* d = outgoing(); d; d = d->next)
    if (d->kind == host::kDependency) result.push_back(static_cast<DocRelationship*>(d));
  return result;
}

template <class Base>
std::vector<host::Relationship*> DocElement<Base>::getRelationshipsOfKind(int wanted, int direction) const {
  std::vector<host::Relationship*> result;
  if (direction == host::kOutgoing || direction == host::kBoth)
    for (ElementData* d = outgoing(); d; d = d->next)
      if (d->kind == wanted) result.push_back(static_cast<DocRelationship*>(d));
  if (direction == host::kIncoming || direction == host::kBoth) {
    const std::size_t outgoing = result.size();
    for (DocRelationship* r = incoming; r; r = r->nextIncoming)
      if (r->kind == wanted) result.push_back(r);
    std::reverse(result.begin() + static_cast<std::ptrdiff_t>(outgoing), result.end());
  }
  return result;
}

inline host::Element* elementOf(ElementData* data) {
  if (!data) return nullptr;
  switch (data->kind) {
    case host::kParameter:
      return static_cast<DocParameter*>(data);
    case host::kAttribute:
      return static_cast<DocAttribute*>(data);
    case host::kOperation:
      return static_cast<DocOperation*>(data);
    case host::kClass:
    case host::kComponent:
      return static_cast<DocClassifier*>(data);
    case host::kPackage:
    case host::kModelPackage:
      return static_cast<DocPackage*>(data);
    case host::kDependency:
    case host::kResidence:
      return static_cast<DocRelationship*>(data);
    case host::kAssociationEnd:
      return static_cast<DocAssociationEnd*>(data);
    case host::kAssociation:
      return static_cast<DocAssociation*>(data);
    default:
      return nullptr;
  }
}

}  // namespace modeldoc
