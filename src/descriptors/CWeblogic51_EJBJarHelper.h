#pragma once

// Writes weblogic-ejb-jar.xml in the WebLogic 5.1 form: caching, clustering and
// persistence descriptors with fixed values, JNDI names and remote reference descriptions.
// Message-driven beans and local references have no place in it. The security role
// assignments come from CWeblogic60_EJBJarHelper::addSecurityRoleVersion6;
// "$DATASOURCE_NAME" stays in the text for the target to fill.

#include <map>
#include <memory>
#include <string>

class IController;
struct BeanProfile;
namespace host {
class Element;
}

class CWeblogic51_EJBJarHelper {
 public:
  std::string getHeader(IController* controller) const;
  std::string getFooter() const;
  std::string startEJBSection() const { return {}; }
  std::string endEJBSection() const { return {}; }

  // "" unless the bean is a session or an entity bean.
  std::string getBean(IController* controller, host::Element* bean);
  std::string getStatefulSessionBean(host::Element* bean);
  std::string getStatelessSessionBean(host::Element* bean);
  std::string getEntityBean_ContainerManaged(host::Element* bean);
  std::string getEntityBean_BeanManaged(host::Element* bean);

  // The usual name of a container-managed bean's RDBMS file below META-INF:
  // "weblogic-cmp-rdbms-" + the bean's model name + ".xml". setCmpFileName has the bean's
  // entry name another (two beans of one name in different packages need two files).
  static std::string cmpFileName(host::Element* bean);
  void setCmpFileName(host::Element* bean, const std::string& fileName) { cmpFileNames_[bean] = fileName; }

 private:
  // The bean's profile of this deployment; read afresh without a controller.
  std::shared_ptr<const BeanProfile> profileOf(host::Element* bean) const;
  std::string statefulSession(const BeanProfile& bean) const;
  std::string statelessSession(const BeanProfile& bean) const;
  std::string containerManagedEntity(const BeanProfile& bean) const;
  std::string beanManagedEntity(const BeanProfile& bean) const;
  std::string fill(std::string text, const BeanProfile& bean) const;
  // The reference-descriptor element, or "" without references.
  std::string references(const BeanProfile& bean) const;

  IController* controller_ = nullptr;
  std::map<const host::Element*, std::string> cmpFileNames_;
};
