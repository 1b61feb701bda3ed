#include "descriptors/CWeblogic51_EJBJarHelper.h"

#include "core/BeanProfile.h"
#include "core/CDeployVeskCommon.h"
#include "core/IController.h"
#include "descriptors/CWeblogic60_EJBJarHelper.h"
#include "descriptors/WeblogicText.h"
#include "host/Host.h"
#include "tools/XmlText.h"

using weblogictext::element;
using weblogictext::line;
using weblogictext::replaceAll;

namespace {

// The usual name of a container-managed bean's RDBMS file, from its model name.
std::string cmpFileNameFor(const std::string& modelName) {
  return "weblogic-cmp-rdbms-" + modelName + ".xml";
}

// Lines 1 to 7 of the stateless, entity and bean-managed templates.
std::string beanStartWithCache() {
  // Leaves weblogic-enterprise-bean open; each template that starts with this text must write the
  // closing tag itself.
  return line("<weblogic-enterprise-bean>") + line("  <ejb-name>$EJB_NAME</ejb-name>") +
         line("  <caching-descriptor>") + line("      <max-beans-in-free-pool>10</max-beans-in-free-pool>") +
         line("      <max-beans-in-cache>100</max-beans-in-cache>") +
         line("      <idle-timeout-seconds>10</idle-timeout-seconds>") + line("  </caching-descriptor>");
}

}  // namespace

std::string CWeblogic51_EJBJarHelper::getHeader(IController* controller) const {
  std::string declaration =
      controller ? controller->getCommon().getXMLHeader() : std::string("<?xml version='1.0'?>");
  // The root element opens at the end of the DOCTYPE line and is closed by getFooter, so the bean
  // entries have to go between the two.
  return line(declaration) +
         line(
             "<!DOCTYPE weblogic-ejb-jar PUBLIC '-//BEA Systems, Inc.//DTD WebLogic 5.1.0 EJB//EN' "
             "'http://www.bea.com/servers/wls510/dtd/weblogic-ejb-jar.dtd'><weblogic-ejb-jar>") +
         line("<weblogic-version>WLS 5.1</weblogic-version>");
}

std::string CWeblogic51_EJBJarHelper::getFooter() const { return line("</weblogic-ejb-jar>"); }

std::shared_ptr<const BeanProfile> CWeblogic51_EJBJarHelper::profileOf(host::Element* bean) const {
  return BeanProfile::of(controller_ ? &controller_->getCommon() : nullptr, bean);
}

std::string CWeblogic51_EJBJarHelper::fill(std::string text, const BeanProfile& bean) const {
  text = replaceAll(text, "$EJB_NAME", xmltext::escape(bean.ejbNameInJar));
  return replaceAll(text, "$EJB_JNDI", xmltext::escape(bean.jndiName));
}

std::string CWeblogic51_EJBJarHelper::references(const BeanProfile& bean) const {
  std::string descriptions = CWeblogic60_EJBJarHelper::getReferenceDescriptions(bean, false);
  if (descriptions.empty()) return {};
  return line("      <reference-descriptor>") + descriptions + line("      </reference-descriptor>");
}

std::string CWeblogic51_EJBJarHelper::getBean(IController* controller, host::Element* bean) {
  controller_ = controller;
  if (!bean) return {};
  const auto profile = profileOf(bean);
  if (profile->isSession())
    return profile->statefulHome ? statefulSession(*profile) : statelessSession(*profile);
  if (profile->isEntity())
    return profile->persistenceType == "Container" ? containerManagedEntity(*profile)
                                                   : beanManagedEntity(*profile);
  return {};
}

std::string CWeblogic51_EJBJarHelper::getStatefulSessionBean(host::Element* bean) {
  return statefulSession(*profileOf(bean));
}
std::string CWeblogic51_EJBJarHelper::getStatelessSessionBean(host::Element* bean) {
  return statelessSession(*profileOf(bean));
}
std::string CWeblogic51_EJBJarHelper::getEntityBean_ContainerManaged(host::Element* bean) {
  return containerManagedEntity(*profileOf(bean));
}
std::string CWeblogic51_EJBJarHelper::getEntityBean_BeanManaged(host::Element* bean) {
  return beanManagedEntity(*profileOf(bean));
}

std::string CWeblogic51_EJBJarHelper::statefulSession(const BeanProfile& bean) const {
  std::string text = line("    <weblogic-enterprise-bean>") + line("      <ejb-name>$EJB_NAME</ejb-name>") +
                     line("      <caching-descriptor>") +
                     line("        <max-beans-in-cache>100</max-beans-in-cache>") +
                     line("      </caching-descriptor>") + references(bean) +
                     line("      <jndi-name>$EJB_JNDI</jndi-name>") + line("    </weblogic-enterprise-bean>");
  return fill(text, bean);
}

std::string CWeblogic51_EJBJarHelper::statelessSession(const BeanProfile& bean) const {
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
  return cmpFileNameFor(bean ? bean->getName() : std::string());
}

std::string CWeblogic51_EJBJarHelper::containerManagedEntity(const BeanProfile& bean) const {
  auto given = cmpFileNames_.find(bean.bean);
  std::string storage =
      "META-INF/" + xmltext::escape(given != cmpFileNames_.end() ? given->second : cmpFileNameFor(bean.name));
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

std::string CWeblogic51_EJBJarHelper::beanManagedEntity(const BeanProfile& bean) const {
  std::string text =
      beanStartWithCache() + line("  <reference-descriptor>") + line("    <resource-description>") +
      element("      ", "res-ref-name", CWeblogic60_EJBJarHelper::getResourceName(bean)) +
      line("      <jndi-name>$DATASOURCE_NAME</jndi-name>") + line("    </resource-description>") +
      CWeblogic60_EJBJarHelper::getReferenceDescriptions(bean, false) + line("  </reference-descriptor>") +
      line("  <jndi-name>$EJB_JNDI</jndi-name>") + line("</weblogic-enterprise-bean>");
  return fill(text, bean);
}
