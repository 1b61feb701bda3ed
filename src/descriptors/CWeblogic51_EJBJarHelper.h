#pragma once

// Writes weblogic-ejb-jar.xml in the WebLogic 5.1 form: caching, clustering and
// persistence descriptors with fixed values, JNDI names and remote reference descriptions.
// Message-driven beans and local references have no place in it. The security role
// assignments come from CWeblogic60_EJBJarHelper::addSecurityRoleVersion6;
// "$DATASOURCE_NAME" stays in the text for the target to fill.

#include <string>

class IController;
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

 private:
  std::string fill(std::string text, host::Element* bean) const;
  // The reference-descriptor element, or "" without references.
  std::string references(host::Element* bean) const;

  IController* controller_ = nullptr;
};
