#include "descriptors/CWeblogic51_EJBJarHelper.h"

#include "core/CDeployVeskCommon.h"
#include "core/IController.h"
#include "core/utils.h"
#include "descriptors/CWeblogic60_EJBJarHelper.h"
#include "descriptors/WeblogicText.h"
#include "host/Host.h"
#include "tools/XmlText.h"

using weblogictext::element;
using weblogictext::line;
using weblogictext::replaceAll;

namespace {

std::string property(host::Element* element, const char* name) {
  return element ? element->getPropertyValue("J2EE", name) : std::string();
}

// Lines 1 to 7 of the stateless, entity and bean-managed templates.
std::string beanStartWithCache() {
  return line("<weblogic-enterprise-bean>") + line("  <ejb-name>$EJB_NAME</ejb-name>") +
         line("  <caching-descriptor>") + line("      <max-beans-in-free-pool>10</max-beans-in-free-pool>") +
         line("      <max-beans-in-cache>100</max-beans-in-cache>") +
         line("      <idle-timeout-seconds>10</idle-timeout-seconds>") + line("  </caching-descriptor>");
}

}  // namespace

std::string CWeblogic51_EJBJarHelper::getHeader(IController* controller) const {
  std::string declaration =
      controller ? controller->getCommon().getXMLHeader() : std::string("<?xml version='1.0'?>");
  return line(declaration) +
         line(
             "<!DOCTYPE weblogic-ejb-jar PUBLIC '-//BEA Systems, Inc.//DTD WebLogic 5.1.0 EJB//EN' "
             "'http://www.bea.com/servers/wls510/dtd/weblogic-ejb-jar.dtd'><weblogic-ejb-jar>") +
         line("<weblogic-version>WLS 5.1</weblogic-version>");
}

std::string CWeblogic51_EJBJarHelper::getFooter() const { return line("</weblogic-ejb-jar>"); }

std::string CWeblogic51_EJBJarHelper::fill(std::string text, host::Element* bean) const {
  text = replaceAll(text, "$EJB_NAME", xmltext::escape(property(bean, "EJBNameInJar")));
  return replaceAll(text, "$EJB_JNDI", xmltext::escape(utils::getJndiName(bean)));
}

std::string CWeblogic51_EJBJarHelper::references(host::Element* bean) const {
  std::string descriptions = CWeblogic60_EJBJarHelper::getReferenceDescriptions(
      controller_ ? &controller_->getCommon() : nullptr, bean, false);
  if (descriptions.empty()) return {};
  return line("      <reference-descriptor>") + descriptions + line("      </reference-descriptor>");
}

std::string CWeblogic51_EJBJarHelper::getBean(IController* controller, host::Element* bean) {
  controller_ = controller;
  if (!bean) return {};
  const std::string stereotype = bean->getStereotype();
  if (stereotype == "EJBSessionBean") {
    host::Element* home = CDeployVeskCommon::getHomeInterface(bean);
    bool stateful = home && home->getPropertyValue("J2EE", "EJBSessionType") == "Stateful";
    return stateful ? getStatefulSessionBean(bean) : getStatelessSessionBean(bean);
  }
  if (stereotype == "EJBEntityBean")
    return property(bean, "EJBPersistenceType") == "Container" ? getEntityBean_ContainerManaged(bean)
                                                               : getEntityBean_BeanManaged(bean);
  return {};
}

std::string CWeblogic51_EJBJarHelper::getStatefulSessionBean(host::Element* bean) {
  std::string text = line("    <weblogic-enterprise-bean>") + line("      <ejb-name>$EJB_NAME</ejb-name>") +
                     line("      <caching-descriptor>") +
                     line("        <max-beans-in-cache>100</max-beans-in-cache>") +
                     line("      </caching-descriptor>") + references(bean) +
                     line("      <jndi-name>$EJB_JNDI</jndi-name>") + line("    </weblogic-enterprise-bean>");
  return fill(text, bean);
}

std::string CWeblogic51_EJBJarHelper::getStatelessSessionBean(host::Element* bean) {
  std::string text =
      beanStartWithCache() + line("  <clustering-descriptor>") +
      line("      <home-is-clusterable>False</home-is-clusterable>") +
      line("      <home-load-algorithm>round-robin</home-load-algorithm>") +
      line("      <stateless-bean-is-clusterable>False</stateless-bean-is-clusterable>") +
      line("      <stateless-bean-load-algorithm>round-robin</stateless-bean-load-algorithm>") +
      line("      <stateless-bean-methods-are-idempotent>False</stateless-bean-methods-are-idempotent>") +
      line("  </clustering-descriptor>") + references(bean) + line("  <jndi-name>$EJB_JNDI</jndi-name>") +
      line("</weblogic-enterprise-bean>");
  return fill(text, bean);
}

std::string CWeblogic51_EJBJarHelper::cmpFileName(host::Element* bean) {
  return "weblogic-cmp-rdbms-" + (bean ? bean->getName() : std::string()) + ".xml";
}

std::string CWeblogic51_EJBJarHelper::getEntityBean_ContainerManaged(host::Element* bean) {
  auto given = cmpFileNames_.find(bean);
  std::string storage =
      "META-INF/" + xmltext::escape(given != cmpFileNames_.end() ? given->second : cmpFileName(bean));
  std::string text =
      beanStartWithCache() + line("  <persistence-descriptor>") +
      line("      <delay-updates-until-end-of-tx>False</delay-updates-until-end-of-tx>") +
      line("      <persistence-type>") +
      line("          <type-identifier>WebLogic_CMP_RDBMS</type-identifier>") +
      line("          <type-version>5.1.0</type-version>") +
      line("          <type-storage>" + storage + "</type-storage>") + line("      </persistence-type>") +
      line("      <db-is-shared>False</db-is-shared>") + line("          <persistence-use>") +
      line("              <type-identifier>WebLogic_CMP_RDBMS</type-identifier>") +
      line("              <type-version>5.1.0</type-version>") + line("          </persistence-use>") +
      line("  </persistence-descriptor>") + references(bean) + line("  <jndi-name>$EJB_JNDI</jndi-name>") +
      line("</weblogic-enterprise-bean>");
  return fill(text, bean);
}

std::string CWeblogic51_EJBJarHelper::getEntityBean_BeanManaged(host::Element* bean) {
  std::string text =
      beanStartWithCache() + line("  <reference-descriptor>") + line("    <resource-description>") +
      element("      ", "res-ref-name", CWeblogic60_EJBJarHelper::getResourceName(bean)) +
      line("      <jndi-name>$DATASOURCE_NAME</jndi-name>") + line("    </resource-description>") +
      CWeblogic60_EJBJarHelper::getReferenceDescriptions(controller_ ? &controller_->getCommon() : nullptr,
                                                         bean, false) +
      line("  </reference-descriptor>") + line("  <jndi-name>$EJB_JNDI</jndi-name>") +
      line("</weblogic-enterprise-bean>");
  return fill(text, bean);
}
