#pragma once

// Writes weblogic-ejb-jar.xml in the WebLogic 6.0 form: one weblogic-enterprise-bean per
// bean with fixed pool and cache settings, JNDI names and reference descriptions, then the
// security role assignments. "$DATASOURCE_NAME" stays in the text for the target to fill.
// Values from the model are escaped for XML; ordinary values are written as they stand.

#include <memory>
#include <string>
#include <vector>

class IController;
struct BeanProfile;
namespace host {
class Element;
}

class CWeblogic60_EJBJarHelper {
 public:
  // The controller may be absent: a bare XML declaration is written then.
  std::string getHeader(IController* controller) const;
  std::string getHeader_2_0(IController* controller) const;
  std::string getFooter() const;
  std::string startEJBSection() const { return {}; }
  std::string endEJBSection() const { return {}; }

  // "" for a class that is no bean.
  std::string getBean(IController* controller, host::Element* bean);
  std::string getStatefulSessionBean(host::Element* bean);
  std::string getStatelessSessionBean(host::Element* bean);
  std::string getMessageDrivenBean(host::Element* bean);
  // Holds "$TYPE", which getBean fills from the bean's versions.
  std::string getEntityBean_ContainerManaged(host::Element* bean);
  std::string getEntityBean_BeanManaged(host::Element* bean);

  // Every security role the J2EE service lists, each assigned to the principal of its own
  // name; "" without a controller or without roles.
  std::string addSecurityRoleVersion6(IController* controller) const;

  // Shared with the WebLogic 5.1 writer.
  //
  // The values of a list property such as "EJBReferences": "<" field "," field ">" entries
  // separated by commas; an entry's value is its second field, trimmed. An entry with one
  // field only gives that field.
  static std::vector<std::string> parseReferenceList(const std::string& text);
  // The res-ref-name of a bean-managed entity: the value of the last "EJBResources" entry,
  // "jdbc/demoPool" when there is none or it is empty. Not escaped.
  static std::string getResourceName(host::Element* bean);
  static std::string getResourceName(const BeanProfile& bean);
  // The ejb-reference-description elements of the bean's reference associations and of its
  // "EJBReferences" entries, then with withLocal its local ones. A profile read without a
  // services object has only the properties' entries.
  static std::string getReferenceDescriptions(const BeanProfile& bean, bool withLocal);

 private:
  // The bean's profile of this deployment; read afresh without a controller.
  std::shared_ptr<const BeanProfile> profileOf(host::Element* bean) const;
  std::string statefulSession(const BeanProfile& bean) const;
  std::string statelessSession(const BeanProfile& bean) const;
  std::string messageDriven(const BeanProfile& bean) const;
  std::string containerManagedEntity(const BeanProfile& bean) const;
  std::string beanManagedEntity(const BeanProfile& bean) const;
  std::string fill(std::string text, const BeanProfile& bean) const;
  // Lines 8 to 10 of the session and CMP entity templates: references and JNDI names.
  std::string referencesAndJndiNames(const BeanProfile& bean) const;

  IController* controller_ = nullptr;
};
