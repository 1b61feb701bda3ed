#include "descriptors/CWeblogic60_EJBJarHelper.h"

#include "core/BeanProfile.h"
#include "core/CDeployVeskCommon.h"
#include "core/IController.h"
#include "descriptors/WeblogicText.h"
#include "host/Host.h"
#include "platform/Text.h"
#include "tools/XmlText.h"

using weblogictext::element;
using weblogictext::line;
using weblogictext::replaceAll;
using weblogictext::trimBlanks;

namespace {

// A null element gives an empty string, so callers take the same path for it as for an empty
// property.
std::string property(host::Element* element, const char* name) {
  return element ? element->getPropertyValue("J2EE", name) : std::string();
}

// The four lines of one reference description.
std::string description(const char* kind, const std::string& refName, const std::string& jndiName) {
  return line(std::string("        <") + kind + ">") + element("            ", "ejb-ref-name", refName) +
         element("            ", "jndi-name", jndiName) + line(std::string("        </") + kind + ">");
}

// The value of the last "EJBResources" entry, "jdbc/demoPool" when there is none or it is empty.
std::string resourceName(const std::string& resourceList) {
  std::vector<std::string> entries = CWeblogic60_EJBJarHelper::parseReferenceList(resourceList);
  std::string name = entries.empty() || entries.back().empty() ? "jdbc/demoPool" : entries.back();
  return trimBlanks(replaceAll(name, "<", ""));
}

}  // namespace

std::string CWeblogic60_EJBJarHelper::getHeader(IController* controller) const {
  std::string declaration =
      controller ? controller->getCommon().getXMLHeader() : std::string("<?xml version='1.0'?>");
  // The DOCTYPE and the opening root element share one line. getFooter writes the matching closing
  // tag, so the beans and role assignments have to go between the two for the file to be well
  // formed.
  return line(declaration) +
         line(
             "<!DOCTYPE weblogic-ejb-jar PUBLIC '-//BEA Systems, Inc.//DTD WebLogic 6.0.0 EJB//EN' "
             "'http://www.bea.com/servers/wls600/dtd/weblogic-ejb-jar.dtd'><weblogic-ejb-jar>");
}

std::string CWeblogic60_EJBJarHelper::getHeader_2_0(IController* controller) const {
  return getHeader(controller);
}

std::string CWeblogic60_EJBJarHelper::getFooter() const { return line("</weblogic-ejb-jar>"); }

std::vector<std::string> CWeblogic60_EJBJarHelper::parseReferenceList(const std::string& text) {
  std::vector<std::string> values;
  for (const std::string& piece : text::splitTerminated(text, '>')) {
    // "name,value,..." gives its value; an entry without a comma is its own value.
    const std::vector<std::string> fields =
        text::split(replaceAll(replaceAll(piece, ",<", ""), "<", ""), ',');
    values.push_back(trimBlanks(fields.size() > 1 ? fields[1] : fields[0]));
  }
  return values;
}

std::string CWeblogic60_EJBJarHelper::getResourceName(host::Element* bean) {
  return resourceName(property(bean, "EJBResources"));
}

std::string CWeblogic60_EJBJarHelper::getResourceName(const BeanProfile& bean) {
  return resourceName(bean.resourceList);
}

std::string CWeblogic60_EJBJarHelper::getReferenceDescriptions(const BeanProfile& bean, bool withLocal) {
  std::string text;
  for (const BeanReference& reference : bean.references)
    text += description("ejb-reference-description", reference.refName, reference.jndiName);
  for (const auto& value : parseReferenceList(bean.referenceList))
    text += description("ejb-reference-description", value, value);
  if (!withLocal) return text;
  for (const BeanReference& reference : bean.localReferences)
    text += description("ejb-local-reference-description", reference.refName, reference.jndiName);
  for (const auto& value : parseReferenceList(bean.localReferenceList))
    text += description("ejb-local-reference-description", value, value);
  return text;
}

std::shared_ptr<const BeanProfile> CWeblogic60_EJBJarHelper::profileOf(host::Element* bean) const {
  return BeanProfile::of(controller_ ? &controller_->getCommon() : nullptr, bean);
}

std::string CWeblogic60_EJBJarHelper::fill(std::string text, const BeanProfile& bean) const {
  text = replaceAll(text, "$EJB_NAME", xmltext::escape(bean.ejbNameInJar));
  text = replaceAll(text, "$EJB_JNDI", xmltext::escape(bean.jndiName));
  text = replaceAll(text, "$EJB_LOCAL_JNDI", xmltext::escape(bean.localJndiName));
  return replaceAll(text, "$JMS_DESTINATION_JNDI", xmltext::escape(bean.jmsDestinationJndiName));
}

std::string CWeblogic60_EJBJarHelper::referencesAndJndiNames(const BeanProfile& bean) const {
  std::string text;
  std::string references = getReferenceDescriptions(bean, true);
  if (!references.empty())
    text += line("    <reference-descriptor>") + references + line("    </reference-descriptor>");
  if (bean.home) text += line("    <jndi-name>$EJB_JNDI</jndi-name>");
  if (bean.localHome) text += line("    <local-jndi-name>$EJB_LOCAL_JNDI</local-jndi-name>");
  return text;
}

std::string CWeblogic60_EJBJarHelper::getBean(IController* controller, host::Element* bean) {
  controller_ = controller;
  if (!bean) return {};
  const auto profile = profileOf(bean);
  if (profile->isSession())
    return profile->statefulHome ? statefulSession(*profile) : statelessSession(*profile);
  if (profile->isEntity()) {
    if (profile->persistenceType != "Container") return beanManagedEntity(*profile);
    return replaceAll(containerManagedEntity(*profile), "$TYPE", profile->isCmp20() ? "6.0" : "5.1.0");
  }
  if (profile->isMessageDriven()) return messageDriven(*profile);
  return {};
}

std::string CWeblogic60_EJBJarHelper::getStatefulSessionBean(host::Element* bean) {
  return statefulSession(*profileOf(bean));
}
std::string CWeblogic60_EJBJarHelper::getStatelessSessionBean(host::Element* bean) {
  return statelessSession(*profileOf(bean));
}
std::string CWeblogic60_EJBJarHelper::getMessageDrivenBean(host::Element* bean) {
  return messageDriven(*profileOf(bean));
}
std::string CWeblogic60_EJBJarHelper::getEntityBean_ContainerManaged(host::Element* bean) {
  return containerManagedEntity(*profileOf(bean));
}
std::string CWeblogic60_EJBJarHelper::getEntityBean_BeanManaged(host::Element* bean) {
  return beanManagedEntity(*profileOf(bean));
}

std::string CWeblogic60_EJBJarHelper::statefulSession(const BeanProfile& bean) const {
  std::string text = line("<weblogic-enterprise-bean>") + line("    <ejb-name>$EJB_NAME</ejb-name>") +
                     line("    <stateful-session-descriptor>") + line("      <stateful-session-cache>") +
                     line("        <max-beans-in-cache>100</max-beans-in-cache>") +
                     line("      </stateful-session-cache>") + line("    </stateful-session-descriptor>") +
                     referencesAndJndiNames(bean) + line("</weblogic-enterprise-bean>");
  return fill(text, bean);
}

std::string CWeblogic60_EJBJarHelper::statelessSession(const BeanProfile& bean) const {
  std::string text = line("<weblogic-enterprise-bean>") + line("<ejb-name>$EJB_NAME</ejb-name>") +
                     line("<stateless-session-descriptor>") + line("   <pool>") +
                     line("       <max-beans-in-free-pool>100</max-beans-in-free-pool>") +
                     line("   </pool>") + line("</stateless-session-descriptor>") +
                     referencesAndJndiNames(bean) + line("</weblogic-enterprise-bean>");
  return fill(text, bean);
}

std::string CWeblogic60_EJBJarHelper::messageDriven(const BeanProfile& bean) const {
  std::string text =
      line("    <weblogic-enterprise-bean>") + line("        <ejb-name>$EJB_NAME</ejb-name>") +
      line("        <message-driven-descriptor>") + line("            <pool>") +
      line("                <max-beans-in-free-pool>200</max-beans-in-free-pool>") +
      line("                <initial-beans-in-free-pool>20</initial-beans-in-free-pool>") +
      line("            </pool>") +
      line("            <destination-jndi-name>$JMS_DESTINATION_JNDI</destination-jndi-name>") +
      line("        </message-driven-descriptor>");
  std::string references = getReferenceDescriptions(bean, true);
  if (!references.empty())
    text += line("    <reference-descriptor>") + references + line("    </reference-descriptor>");
  text += line("        <jndi-name>$EJB_JNDI</jndi-name>") + line("    </weblogic-enterprise-bean>");
  return fill(text, bean);
}

std::string CWeblogic60_EJBJarHelper::containerManagedEntity(const BeanProfile& bean) const {
  std::string text =
      line("<weblogic-enterprise-bean>") + line("<ejb-name>$EJB_NAME</ejb-name>") +
      line("<entity-descriptor>") + line("   <entity-cache>") +
      line("       <max-beans-in-cache>1000</max-beans-in-cache>") + line("   </entity-cache>") +
      line("   <persistence>") + line("       <persistence-type>") +
      line("           <type-identifier>WebLogic_CMP_RDBMS</type-identifier>") +
      line("           <type-version>$TYPE</type-version>") +
      line("           <type-storage>META-INF/weblogic-cmp-rdbms.xml</type-storage>") +
      line("       </persistence-type>") + line("       <persistence-use>") +
      line("           <type-identifier>WebLogic_CMP_RDBMS</type-identifier>") +
      line("           <type-version>$TYPE</type-version>") + line("       </persistence-use>") +
      line("   </persistence>") + line("</entity-descriptor>") + referencesAndJndiNames(bean) +
      line("</weblogic-enterprise-bean>");
  return fill(text, bean);
}

std::string CWeblogic60_EJBJarHelper::beanManagedEntity(const BeanProfile& bean) const {
  std::string text =
      line("<weblogic-enterprise-bean>") + line("<ejb-name>$EJB_NAME</ejb-name>") +
      line("<entity-descriptor>") + line("   <entity-cache>") +
      line("       <max-beans-in-cache>1000</max-beans-in-cache>") + line("   </entity-cache>") +
      line("</entity-descriptor>") + line("<reference-descriptor>") + line("    <resource-description>") +
      element("       ", "res-ref-name", getResourceName(bean)) +
      line("       <jndi-name>$DATASOURCE_NAME</jndi-name>") + line("    </resource-description>") +
      getReferenceDescriptions(bean, true) + line("</reference-descriptor>");
  if (bean.home) text += line("    <jndi-name>$EJB_JNDI</jndi-name>");
  if (bean.localHome) text += line("    <local-jndi-name>$EJB_LOCAL_JNDI</local-jndi-name>");
  text += line("</weblogic-enterprise-bean>");
  return fill(text, bean);
}

std::string CWeblogic60_EJBJarHelper::addSecurityRoleVersion6(IController* controller) const {
  if (!controller) return {};
  CDeployVeskCommon& common = controller->getCommon();
  std::string text;
  // The loop relies on getSecurityRole handing over the next role at each call and an empty string
  // after the last. An extra call in the body would lose a role.
  for (std::string role = common.getSecurityRole(); !role.empty(); role = common.getSecurityRole())
    text += line("<security-role-assignment>") + element("    ", "role-name", role) +
            element("    ", "principal-name", role) + line("</security-role-assignment>");
  return text;
}
