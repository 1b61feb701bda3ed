#pragma once

// The host's model elements as a model document holds them. The loader (ModelDocument)
// creates and links them; after loading they are read-only.

#include <string>
#include <unordered_map>
#include <vector>

#include "model/host/Host.h"

namespace modeldoc {

class DocModel;

struct Property {
  std::string set;
  std::string name;
  std::string value;
};

// What every element has, whatever its kind.
struct ElementData {
  std::string id;
  std::string name;
  std::string stereotype;
  int kind = 0;
  int line = 0;  // where the element is written in the document
  host::Element* owner = nullptr;
  DocModel* model = nullptr;
  std::vector<Property> properties;
  // Dependencies and residences of which the element is the client, in document order.
  std::vector<host::Relationship*> outgoing;
  // Dependencies and residences of which it is the supplier.
  std::vector<host::Relationship*> incoming;
};

// The owners' names from the model down, then the name, joined with "::".
std::string qualifiedName(const std::string& name, const host::Element* owner);

// The Element operations, shared by every kind through its host base class.
template <class Base>
class DocElement : public Base {
 public:
  ElementData data;

  std::string getId() const override { return data.id; }
  std::string getName() const override { return data.name; }
  int getKind() const override { return data.kind; }
  std::string getStereotype() const override { return data.stereotype; }
  std::string getPropertyValue(const std::string& propertySet, const std::string& name) const override {
    for (const auto& p : data.properties)
      if (p.set == propertySet && p.name == name) return p.value;
    return {};
  }
  bool hasPropertySet(const std::string& propertySet) const override {
    for (const auto& p : data.properties)
      if (p.set == propertySet) return true;
    return false;
  }
  // Built when asked from the owners' names; the document keeps no copy per element.
  std::string getQualifiedName() const override { return qualifiedName(data.name, data.owner); }
  host::Element* getOwner() const override { return data.owner; }
  host::Model* getModel() const override;
  std::vector<host::Relationship*> getRelationships() const override {
    return ofKind(data.outgoing, host::kDependency);
  }
  std::vector<host::Relationship*> getRelationshipsOfKind(int kind, int direction) const override {
    std::vector<host::Relationship*> result;
    if (direction == host::kOutgoing || direction == host::kBoth) result = ofKind(data.outgoing, kind);
    if (direction == host::kIncoming || direction == host::kBoth) {
      auto in = ofKind(data.incoming, kind);
      result.insert(result.end(), in.begin(), in.end());
    }
    return result;
  }

 private:
  static std::vector<host::Relationship*> ofKind(const std::vector<host::Relationship*>& all, int kind) {
    std::vector<host::Relationship*> result;
    for (auto* r : all)
      if (r->getKind() == kind) result.push_back(r);
    return result;
  }
};

class DocParameter : public DocElement<host::Parameter> {
 public:
  std::string typeName;
  bool isReturn = false;
  std::string getTypeName() const override { return typeName; }
  bool isReturnParameter() const override { return isReturn; }
};

class DocAttribute : public DocElement<host::Attribute> {
 public:
  std::string typeName;
  std::string getTypeName() const override { return typeName; }
};

class DocOperation : public DocElement<host::Operation> {
 public:
  std::vector<host::Parameter*> parameters;
  std::vector<host::Parameter*> getParameters() const override { return parameters; }
};

// A class (kClass) or a component (kComponent).
class DocClassifier : public DocElement<host::Classifier> {
 public:
  std::vector<host::Attribute*> attributes;
  std::vector<host::Operation*> operations;
  std::vector<host::Attribute*> getAttributes() const override { return attributes; }
  std::vector<host::Operation*> getOperations() const override { return operations; }
};

// A package (kPackage) or a model's root package (kModelPackage).
class DocPackage : public DocElement<host::Package> {
 public:
  std::vector<host::Element*> owned;
  std::vector<host::Package*> nested;
  std::string kinds;
  std::vector<host::Element*> getOwnedElements() const override { return owned; }
  std::vector<host::Package*> getNestedPackages() const override { return nested; }
  std::string getModelKinds() const override { return kinds; }
};

// A dependency (kDependency) or a residence (kResidence).
class DocRelationship : public DocElement<host::Relationship> {
 public:
  host::Element* client = nullptr;
  host::Element* supplier = nullptr;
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
  std::string multiplicity;
  bool navigable = true;
  host::Element* association = nullptr;
  host::Element* getSupplier() const override { return supplier; }
  host::Element* getEndClass() const override { return endClass; }
  std::string getMultiplicity() const override { return multiplicity; }
  bool isNavigable() const override { return navigable; }
  host::Element* getReferenceElement() const override { return association; }
};

class DocAssociation : public DocElement<host::Association> {
 public:
  std::vector<host::AssociationEnd*> ends;
  std::string orientationRole;
  std::string orientationClassA;
  std::string orientationClassB;
  std::vector<host::AssociationEnd*> getEnds() const override { return ends; }
  std::string getOrientationRole() const override { return orientationRole; }
  std::string getOrientationClassA() const override { return orientationClassA; }
  std::string getOrientationClassB() const override { return orientationClassB; }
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
  const std::unordered_map<std::string, host::Element*>* ids = nullptr;

  std::string getPath() const override { return path; }
  std::string getModelKey() const override { return key; }
  host::Package* getRootPackage() const override { return root; }
  host::Element* findElement(const std::string& id) const override;
};

template <class Base>
host::Model* DocElement<Base>::getModel() const {
  return data.model;
}

}  // namespace modeldoc
