#pragma once

// The host modelling tool as the deployment wizard sees it: its automation objects, the
// UML model they expose and the J2EE add-in service. Nothing above this layer knows how
// the model is stored. Objects are owned by the host; the pointers handed out stay valid
// for as long as the host connection (the Shell) lives. A read that cannot be answered
// raises platform::DeployError; callers that must tolerate failing reads catch it.
//
// Collections are std::vector, so positions are 0-based where the host's are 1-based.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

// Element kind codes (getKind).
enum Kind : int {
  kClass = 28,
  kComponent = 34,  // an enterprise bean, when it carries a bean stereotype
  kPackage = 100,
  kModelPackage = 112,  // the root package of a model
  kAttribute = 120,
  kOperation = 121,
  kParameter = 122,
  kAssociation = 130,
  kAssociationEnd = 131,
  kDependency = 140,
  kResidence = 57,  // a component's residence: supplier is the resident class
};

// Directions for getRelationshipsOfKind.
enum Direction : int {
  kOutgoing = 1,  // the element is the client
  kIncoming = 2,  // the element is the supplier
  kBoth = 3,
};

class Model;
class Relationship;

class Element {
 public:
  virtual ~Element() = default;

  // 38 characters: a GUID in braces, unique over the open models.
  virtual std::string getId() const = 0;
  virtual std::string getName() const = 0;
  virtual int getKind() const = 0;
  virtual std::string getStereotype() const = 0;
  // "" when the property is unset.
  virtual std::string getPropertyValue(const std::string& propertySet, const std::string& name) const = 0;
  virtual bool hasPropertySet(const std::string& propertySet) const = 0;
  // "::"-separated, the model name first ("Shop::com::acme::OrderBean").
  virtual std::string getQualifiedName() const = 0;
  // None for a model's root package.
  virtual Element* getOwner() const = 0;
  virtual Model* getModel() const = 0;
  // The dependencies of which this element is the client, in model order.
  virtual std::vector<Relationship*> getRelationships() const = 0;
  // With (kResidence, kBoth) on a component: its residences.
  virtual std::vector<Relationship*> getRelationshipsOfKind(int kind, int direction) const = 0;
};

class Parameter : public Element {
 public:
  virtual std::string getTypeName() const = 0;
  virtual bool isReturnParameter() const = 0;
};

class Attribute : public Element {
 public:
  virtual std::string getTypeName() const = 0;
};

class Operation : public Element {
 public:
  // The return parameter too, when the operation has one.
  virtual std::vector<Parameter*> getParameters() const = 0;
};

// Classes and components.
class Classifier : public Element {
 public:
  virtual std::vector<Attribute*> getAttributes() const = 0;
  virtual std::vector<Operation*> getOperations() const = 0;
};

class Package : public Element {
 public:
  // Every element the package owns directly (classes, components, associations,
  // nested packages), in model order.
  virtual std::vector<Element*> getOwnedElements() const = 0;
  virtual std::vector<Package*> getNestedPackages() const = 0;
  // Comma-separated, on a model's root package ("Java", "Web", "Java, Web").
  virtual std::string getModelKinds() const = 0;
};

// A dependency (kDependency) or a residence (kResidence).
class Relationship : public Element {
 public:
  virtual Element* getClient() const = 0;
  virtual Element* getSupplier() const = 0;
  // The elements at the far side from the client.
  virtual std::vector<Element*> getRelatedElements() const = 0;
};

class Association;

class AssociationEnd : public Element {
 public:
  // getName of an end is its role name.
  virtual Element* getSupplier() const = 0;
  virtual Element* getEndClass() const = 0;
  virtual std::string getMultiplicity() const = 0;
  virtual bool isNavigable() const = 0;
  // The association that carries the reference's stereotype and properties.
  virtual Element* getReferenceElement() const = 0;
};

class Association : public Element {
 public:
  virtual std::vector<AssociationEnd*> getEnds() const = 0;
  virtual std::string getOrientationRole() const = 0;
  virtual std::string getOrientationClassA() const = 0;
  virtual std::string getOrientationClassB() const = 0;
};

// One open model document.
class Model {
 public:
  virtual ~Model() = default;
  virtual std::string getPath() const = 0;
  virtual std::string getModelKey() const = 0;
  virtual Package* getRootPackage() const = 0;
  // None when no element of the model has that identifier.
  virtual Element* findElement(const std::string& id) const = 0;
};

using OpenModels = std::vector<Model*>;

// Read and write actions.
enum ActionKind : int { kReadAction = 1, kWriteAction = 2 };

class ActionContext {
 public:
  virtual ~ActionContext() = default;
  virtual void beginAction(int kind, const std::string& name, int flags) = 0;
  virtual void endAction() = 0;
  virtual bool isActionActive(int kind) const = 0;
  virtual bool isContextOpen() const = 0;
  virtual void closeContext() = 0;
};

class ActionManager {
 public:
  virtual ~ActionManager() = default;
  virtual ActionContext* createActionContext(const std::string& name, const std::string& description,
                                             const std::string& extra, int flags) = 0;
  virtual bool isManagerActionActive(int kind) const = 0;
};

class ModelServer {
 public:
  virtual ~ModelServer() = default;
  virtual const OpenModels& getOpenModels() const = 0;
  virtual ActionManager* getActionManager() = 0;
};

// A service object handed out by QueryService.
class Service {
 public:
  virtual ~Service() = default;
};

class Application : public Service {
 public:
  virtual ModelServer* getModelServer() = 0;
};

class HostPackage {
 public:
  virtual ~HostPackage() = default;
  virtual std::string PackageProvider() const = 0;
};

class PackageCollection {
 public:
  virtual ~PackageCollection() = default;
  // Raises the system's error when no package has that name.
  virtual HostPackage* Find(const std::string& name) = 0;
};

class PackageService : public Service {
 public:
  virtual PackageCollection* getPackages() = 0;
};

// The host's J2EE add-in service, called by name.
class J2EEService : public Service {
 public:
  // The element identifiers of the host's current selection, each followed by ";".
  virtual std::string getKelmSelection() = 0;
  // Association identifiers, each followed by ";".
  virtual std::string getAssociationsForElement(const std::string& elementId) = 0;
  virtual std::string getProjectRootDirectory(const std::string& modelPath) = 0;
  virtual std::string findOutputLocationforCodeModel(const std::string& modelPath) = 0;
  virtual std::string getJavaProjectName(const std::string& modelPath) = 0;
  virtual std::string getXMLEncoding() = 0;
  // Writes the file in the encoding of getXMLEncoding; the folder must exist.
  virtual void printDescriptor(const std::string& descriptorName, const std::string& descriptorContent) = 0;

  // The standard ejb-jar.xml: register beans, then write it below the EJB classes folder.
  virtual void SetElement(const std::string& elementId) = 0;
  virtual void deploy(const std::string& ejbClassesFolder, const std::string& applicationServer) = 0;
  virtual void generateSunDeploymentDescriptor(const std::string& selectedKeys, const std::string& folder,
                                               const std::string& dataSource, bool createTable,
                                               const std::string& webContextRoot) = 0;
  virtual void modifyWebSphereMapforBean(const std::string& beanList, const std::string& mappingFolder) = 0;

  // The database mapping.
  virtual std::string getTableNameForBean(const std::string& beanId) = 0;
  virtual std::string getCmpFieldMapping(const std::string& tableName, const std::string& fieldName) = 0;
  virtual std::string getCmpFieldMappingInForeign(const std::string& fieldName) = 0;
  virtual std::string getForeignKey(const std::string& keyColumn) = 0;
  virtual void setForeignMapping(const std::string& beanId) = 0;
  virtual std::string getRelatedTableName(const std::string& associationId) = 0;
  virtual void setRelationshipObject(const std::string& associationId) = 0;
  // The next security role at each call, "" after the last.
  virtual std::string getSecurityRoleForDeployment() = 0;

  virtual void displayDeploymentHelp(const std::string& topic) = 0;
  // One entry of the host's output window.
  virtual void WriteLog(const std::string& text) = 0;
};

// A service key made from a GUID text.
struct Guid {
  std::string text;
  bool operator==(const Guid&) const = default;
};

class Shell {
 public:
  virtual ~Shell() = default;
  virtual Guid VTGuid(const std::string& guidText) const = 0;
  // None when the host offers no service under that key.
  virtual Service* QueryService(const Guid& key) = 0;
};

class ShellProvider {
 public:
  virtual ~ShellProvider() = default;
  virtual Shell* getShell() = 0;
};

// Creates an automation object by its programmatic name ("VTShellProvider.ShellProvider").
// Raises the system's error when the host cannot be reached.
std::unique_ptr<ShellProvider> createShellProvider(const std::string& progId);

// The process decides, at start-up, which host serves createShellProvider.
using ShellProviderFactory = std::function<std::unique_ptr<ShellProvider>(const std::string& progId)>;
void setShellProviderFactory(ShellProviderFactory factory);

}  // namespace host
