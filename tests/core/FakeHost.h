/*
 * Builds models in memory and answers the host interfaces from plain public fields. A test adds
 * models, packages, classes, beans and dependencies through FakeWorld, which numbers the elements,
 * links them to owner and model and keeps them alive. It passes the world's models and its J2EE
 * service to the code under test. A read is made to fail by putting its name into an element's
 * failing set, or for a model's root package by setting failRoot; do this after building, since
 * building reads the elements too.
 */
#pragma once

// A small in-memory host for the tree tests: models, packages, classes, beans and
// dependencies built in code, any read of which can be made to fail with the system's
// error. The model-document host covers everything else; this one exists to show what a
// failing host read does.

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/Host.h"
#include "platform/DeployError.h"
#include "support/NullJ2EEService.h"

namespace fakehost {

// Shared implementation for the element interfaces, with Base as the one to implement. Most reads
// go through check first; hasPropertySet and getRelationshipsOfKind give fixed answers and cannot
// be made to fail.
template <class Base>
class FakeElementOf : public Base {
 public:
  std::string id, name, stereotype;
  int kind = 0;
  std::map<std::pair<std::string, std::string>, std::string> properties;
  host::Element* owner = nullptr;
  host::Model* model = nullptr;
  std::vector<host::Relationship*> relationships;
  // Entries must match the method name exactly, such as "getName"; a misspelt one is ignored and
  // nothing fails.
  std::set<std::string> failing;  // names of the reads that raise

  void check(const char* read) const {
    if (failing.count(read)) throw platform::DeployError(std::string("Fake.") + read, "read failed");
  }
  // The comma operator runs check first and then yields the field, so a failing read throws before
  // any value is returned. The getters below use the same form.
  std::string getId() const override { return check("getId"), id; }
  std::string getName() const override { return check("getName"), name; }
  int getKind() const override { return check("getKind"), kind; }
  std::string getStereotype() const override { return check("getStereotype"), stereotype; }
  std::string getPropertyValue(const std::string& set, const std::string& n) const override {
    check("getPropertyValue");
    auto it = properties.find({set, n});
    // A property that was not set reads as an empty string and not as an error.
    return it == properties.end() ? std::string() : it->second;
  }
  bool hasPropertySet(const std::string&) const override { return false; }
  std::string getQualifiedName() const override {
    check("getQualifiedName");
    // Built by recursion through the owners, so com in Shop gives "Shop::com". An owner set to
    // fail on this read makes it fail for the elements below it too.
    return owner ? owner->getQualifiedName() + "::" + name : name;
  }
  host::Element* getOwner() const override { return check("getOwner"), owner; }
  host::Model* getModel() const override { return check("getModel"), model; }
  std::vector<host::Relationship*> getRelationships() const override {
    return check("getRelationships"), relationships;
  }
  std::vector<host::Relationship*> getRelationshipsOfKind(int, int) const override { return {}; }
};

// Subpackages belong in both lists, as addPackage puts them; one that is only in owned would not
// be found by code that walks the nested packages.
class FakePackage : public FakeElementOf<host::Package> {
 public:
  std::vector<host::Element*> owned;
  std::vector<host::Package*> nested;
  std::string kinds;
  std::vector<host::Element*> getOwnedElements() const override { return check("getOwnedElements"), owned; }
  std::vector<host::Package*> getNestedPackages() const override {
    return check("getNestedPackages"), nested;
  }
  std::string getModelKinds() const override { return check("getModelKinds"), kinds; }
};

class FakeClass : public FakeElementOf<host::Classifier> {
 public:
  std::vector<host::Attribute*> getAttributes() const override { return {}; }
  std::vector<host::Operation*> getOperations() const override { return {}; }
};

class FakeDependency : public FakeElementOf<host::Relationship> {
 public:
  host::Element* client = nullptr;
  host::Element* supplier = nullptr;
  host::Element* getClient() const override { return client; }
  // Of the two ends only the supplier can be made to fail. getRelatedElements reads the field
  // directly and so ignores that setting.
  host::Element* getSupplier() const override { return check("getSupplier"), supplier; }
  std::vector<host::Element*> getRelatedElements() const override {
    return supplier ? std::vector<host::Element*>{supplier} : std::vector<host::Element*>{};
  }
};

// Not built on FakeElementOf, so it has no failing set; failRoot is its only switch.
class FakeModel : public host::Model {
 public:
  std::string path, key;
  FakePackage* root = nullptr;
  std::map<std::string, host::Element*> byId;
  bool failRoot = false;
  std::string getPath() const override { return path; }
  std::string getModelKey() const override { return key; }
  host::Package* getRootPackage() const override {
    if (failRoot) throw platform::DeployError("Fake.getRootPackage", "read failed");
    return root;
  }
  host::Element* findElement(const std::string& id) const override {
    auto it = byId.find(id);
    // An unknown identifier gives null and does not raise.
    return it == byId.end() ? nullptr : it->second;
  }
};

// The J2EE service's selection and project names; everything else answers "".
class FakeJ2EE : public testsupport::NullJ2EEService {
 public:
  std::string selection;
  std::map<std::string, std::string> projects;  // by model path
  std::string getKelmSelection() override { return selection; }
  // The lookup adds an empty entry for an unknown path, so an unknown model has an empty project
  // name.
  std::string getJavaProjectName(const std::string& path) override { return projects[path]; }
};

// Owns everything it builds; identifiers are numbered GUID texts in braces.
class FakeWorld {
 public:
  // Holds plain pointers, in the order the models were added. They stay valid only as long as this
  // world exists.
  host::OpenModels models;
  FakeJ2EE j2ee;

  // A model whose root package has that name, kinds list and stereotype; a Java code model
  // unless javaCode is false.
  FakePackage* addModel(const std::string& name, const std::string& kinds, const std::string& stereotype = {},
                        bool javaCode = true) {
    auto m = std::make_unique<FakeModel>();
    m->path = "/models/" + name + ".mdx";
    m->key = "key-" + name;
    j2ee.projects[m->path] = name + "Project";
    // The root gets no owner, which ends the recursion for qualified names. It takes the model
    // directly, as there is no parent to ask.
    auto* root = make<FakePackage>(m.get(), nullptr, name, host::kModelPackage, stereotype);
    root->kinds = kinds;
    if (javaCode) root->properties[{"Java", "JavaModelType"}] = "Code";
    m->root = root;
    // The raw pointer has to be taken before the next line moves the model away.
    models.push_back(m.get());
    models_.push_back(std::move(m));
    return root;
  }
  FakePackage* addPackage(FakePackage* parent, const std::string& name) {
    auto* p = make<FakePackage>(modelOf(parent), parent, name, host::kPackage, {});
    parent->nested.push_back(p);
    parent->owned.push_back(p);
    return p;
  }
  FakeClass* addClass(FakePackage* parent, const std::string& name, const std::string& stereotype = {},
                      int kind = host::kClass) {
    // Goes into owned only, since a class is not a nested package.
    auto* c = make<FakeClass>(modelOf(parent), parent, name, kind, stereotype);
    parent->owned.push_back(c);
    return c;
  }
  // A bean is the same fake as a class and differs only in its component kind and its stereotype.
  FakeClass* addBean(FakePackage* parent, const std::string& name,
                     const std::string& stereotype = "EJBSessionBean") {
    return addClass(parent, name, stereotype, host::kComponent);
  }
  // A dependency of client on supplier with that stereotype.
  void addDependency(host::Element* client, host::Element* supplier, const std::string& stereotype) {
    // Made without make, so a dependency has no identifier, owner or model, and findElement cannot
    // find it.
    auto d = std::make_unique<FakeDependency>();
    d->kind = host::kDependency;
    d->stereotype = stereotype;
    d->client = client;
    d->supplier = supplier;
    // The client must come from addClass or addBean. For a package the cast gives null and the
    // call would crash.
    dynamic_cast<FakeElementOf<host::Classifier>*>(client)->relationships.push_back(d.get());
    owned_.push_back(std::move(d));
  }

 private:
  // Reads the model through getModel, so adding to a parent whose getModel is set to fail throws.
  static FakeModel* modelOf(host::Element* e) { return static_cast<FakeModel*>(e->getModel()); }

  // Creates an element, registers it under its identifier in the model and takes ownership. The
  // caller still has to add it to its parent's lists.
  template <class T>
  T* make(FakeModel* model, host::Element* owner, const std::string& name, int kind,
          const std::string& stereotype) {
    auto e = std::make_unique<T>();
    char id[40];
    // The first element gets "{00000000-0000-0000-0000-000000000001}". That is 38 characters,
    // which fits the buffer with its terminator. The counter runs across all models of this world,
    // so identifiers do not repeat between them.
    std::snprintf(id, sizeof id, "{00000000-0000-0000-0000-%012d}", ++next_);
    e->id = id;
    e->name = name;
    e->kind = kind;
    e->stereotype = stereotype;
    e->owner = owner;
    e->model = model;
    model->byId[e->id] = e.get();
    T* raw = e.get();
    owned_.push_back(std::move(e));
    return raw;
  }

  int next_ = 0;
  // The objects are held by pointer, so their addresses stay the same while these vectors grow.
  std::vector<std::unique_ptr<FakeModel>> models_;
  std::vector<std::unique_ptr<host::Element>> owned_;
};

}  // namespace fakehost
