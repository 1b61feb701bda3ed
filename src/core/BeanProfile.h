#pragma once

// What a deployment knows of one bean: its kind and "J2EE" properties, its classes, its JNDI
// names, its EJB references and its container-managed and key fields, read from the host
// once per bean and deployment and then only read. The descriptor writers and the gathering
// render from it instead of climbing the bean's residences for every line they write.
//
// Reading a profile reports nothing: a malformed bean (no implementation, half an interface
// pair, a list entry without its second field) is reported by whoever renders it, where it
// always was. The stand-in host keeps its own bean facts (modeldoc/BeanFacts.h); it never
// reads these.

#include <memory>
#include <string>
#include <vector>

class CDeployVeskCommon;
namespace host {
class AssociationEnd;
class Element;
class Operation;
}  // namespace host

// One EJB reference of a bean, as the J2EE service lists it (CDeployVeskCommon::getEjbReferences).
struct BeanReference {
  host::AssociationEnd* end = nullptr;  // the far end: its supplier is the bean referred to
  std::string refName;                  // utils::getEjbRefName of the end
  std::string jndiName;                 // utils::getJndiName of the bean referred to
};

struct BeanProfile {
  host::Element* bean = nullptr;
  std::string name;  // the model name
  std::string stereotype;

  // "J2EE" properties of the bean; the list properties ("<a,b>,<c,d>") as the model holds
  // them, since each descriptor family reads their entries by its own rule.
  std::string ejbNameInJar;
  std::string persistenceType;
  std::string ejbVersion;
  std::string cmpVersion;
  std::string jmsDestinationJndiName;
  std::string referenceList;       // "EJBReferences"
  std::string localReferenceList;  // "EJBLocalReferences"
  std::string resourceList;        // "EJBResources"

  // The bean's classes (CDeployVeskCommon's bean structure queries); none where it has none.
  host::Element* implementation = nullptr;
  host::Element* remote = nullptr;
  host::Element* home = nullptr;
  host::Element* local = nullptr;
  host::Element* localHome = nullptr;
  host::Element* primaryKeyClass = nullptr;  // none for a key of a standard type
  // Its home interface says "EJBSessionType" "Stateful".
  bool statefulHome = false;

  std::string jndiName;       // utils::getJndiName
  std::string localJndiName;  // utils::getLocalJndiName

  // Its "EJBReference" and "EJBLocalReference" ends; empty when read without a services object.
  std::vector<BeanReference> references;
  std::vector<BeanReference> localReferences;

  // The bean class's members stereotyped "EJBCmpField" or "EJBPrimaryKeyField", each name
  // once, in model order: its attributes by name, and its accessor operations by the field
  // each stands for (getOrderId gives orderId; a name too short for an accessor is left out).
  std::vector<std::string> attributeFields;
  std::vector<std::string> accessorFields;
  // Its primary-key fields in key order: its single key field, else those of its compound key.
  std::vector<std::string> keyFields;
  // CDeployVeskCommon::getFinders.
  std::vector<host::Operation*> finders;

  bool isSession() const { return stereotype == "EJBSessionBean"; }
  bool isEntity() const { return stereotype == "EJBEntityBean"; }
  bool isMessageDriven() const { return stereotype == "EJBMessageDrivenBean"; }
  bool isContainerManaged() const { return isEntity() && persistenceType == "Container"; }
  // "EJBCmpVersion" "2.x" with "EJBVersion" "2.0": the fields are accessor operations.
  bool isCmp20() const { return cmpVersion == "2.x" && ejbVersion == "2.0"; }
  // Whether the standard descriptor describes the bean, as the host's J2EE service writes it:
  // with its implementation and, unless it is message-driven, a home and its remote interface
  // or a local home and its local interface. A vendor descriptor that names a bean ejb-jar.xml
  // left out is refused by the vendor's tools, so the vendor writers leave it out too.
  bool isDescribable() const {
    return implementation && (isMessageDriven() || (home && remote) || (localHome && local));
  }

  // Reads the profile from the host; the references only with a services object, whose
  // J2EE service lists them. An empty profile for none.
  static BeanProfile read(host::Element* bean, CDeployVeskCommon* common);
  // The profile of this deployment from the services object, or without one a profile read
  // afresh (without references).
  static std::shared_ptr<const BeanProfile> of(CDeployVeskCommon* common, host::Element* bean);
};
