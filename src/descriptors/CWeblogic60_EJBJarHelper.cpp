#include "descriptors/CWeblogic60_EJBJarHelper.h"

#include "core/CDeployVeskCommon.h"
#include "core/IController.h"
#include "core/utils.h"
#include "descriptors/WeblogicText.h"
#include "host/Host.h"
#include "platform/Text.h"
#include "tools/XmlText.h"

using weblogictext::element;
using weblogictext::line;
using weblogictext::replaceAll;
using weblogictext::trimBlanks;

namespace {

std::string property(host::Element* element, const char* name) {
  return element ? element->getPropertyValue("J2EE", name) : std::string();
}

// The four lines of one reference description.
std::string description(const char* kind, const std::string& refName, const std::string& jndiName) {
  return line(std::string("        <") + kind + ">") + element("            ", "ejb-ref-name", refName) +
         element("            ", "jndi-name", jndiName) + line(std::string("        </") + kind + ">");
}

bool isStateful(host::Element* bean) {
  host::Element* home = CDeployVeskCommon::getHomeInterface(bean);
  return home && home->getPropertyValue("J2EE", "EJBSessionType") == "Stateful";
}

}  // namespace

std::string CWeblogic60_EJBJarHelper::getHeader(IController* controller) const {
  std::string declaration =
      controller ? controller->getCommon().getXMLHeader() : std::string("<?xml version='1.0'?>");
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
  std::vector<std::string> entries = parseReferenceList(property(bean, "EJBResources"));
  std::string name = entries.empty() || entries.back().empty() ? "jdbc/demoPool" : entries.back();
  return trimBlanks(replaceAll(name, "<", ""));
}

std::string CWeblogic60_EJBJarHelper::getReferenceDescriptions(CDeployVeskCommon* common, host::Element* bean,
                                                               bool withLocal) {
  std::string text;
  if (common)
    for (host::AssociationEnd* end : common->getEjbReferences(bean))
      text += description("ejb-reference-description", utils::getEjbRefName(end),
                          utils::getJndiName(end->getSupplier()));
  for (const auto& value : parseReferenceList(property(bean, "EJBReferences")))
    text += description("ejb-reference-description", value, value);
  if (!withLocal) return text;
  if (common)
    for (host::AssociationEnd* end : common->getEjbLocalReferences(bean))
      text += description("ejb-local-reference-description", utils::getEjbRefName(end),
                          utils::getJndiName(end->getSupplier()));
  for (const auto& value : parseReferenceList(property(bean, "EJBLocalReferences")))
    text += description("ejb-local-reference-description", value, value);
  return text;
}

std::string CWeblogic60_EJBJarHelper::fill(std::string text, host::Element* bean) const {
  text = replaceAll(text, "$EJB_NAME", xmltext::escape(property(bean, "EJBNameInJar")));
  text = replaceAll(text, "$EJB_JNDI", xmltext::escape(utils::getJndiName(bean)));
  text = replaceAll(text, "$EJB_LOCAL_JNDI", xmltext::escape(utils::getLocalJndiName(bean)));
  return replaceAll(text, "$JMS_DESTINATION_JNDI", xmltext::escape(property(bean, "JMSDestinationJNDIName")));
}

std::string CWeblogic60_EJBJarHelper::referencesAndJndiNames(host::Element* bean) const {
  std::string text;
  std::string references =
      getReferenceDescriptions(controller_ ? &controller_->getCommon() : nullptr, bean, true);
  if (!references.empty())
    text += line("    <reference-descriptor>") + references + line("    </reference-descriptor>");
  if (CDeployVeskCommon::getHomeInterface(bean)) text += line("    <jndi-name>$EJB_JNDI</jndi-name>");
  if (CDeployVeskCommon::getLocalHomeInterface(bean))
    text += line("    <local-jndi-name>$EJB_LOCAL_JNDI</local-jndi-name>");
  return text;
}

std::string CWeblogic60_EJBJarHelper::getBean(IController* controller, host::Element* bean) {
  controller_ = controller;
  if (!bean) return {};
  const std::string stereotype = bean->getStereotype();
  if (stereotype == "EJBSessionBean")
    return isStateful(bean) ? getStatefulSessionBean(bean) : getStatelessSessionBean(bean);
  if (stereotype == "EJBEntityBean") {
    if (property(bean, "EJBPersistenceType") != "Container") return getEntityBean_BeanManaged(bean);
    const bool cmp20 = property(bean, "EJBCmpVersion") == "2.x" && property(bean, "EJBVersion") == "2.0";
    return replaceAll(getEntityBean_ContainerManaged(bean), "$TYPE", cmp20 ? "6.0" : "5.1.0");
  }
  if (stereotype == "EJBMessageDrivenBean") return getMessageDrivenBean(bean);
  return {};
}

std::string CWeblogic60_EJBJarHelper::getStatefulSessionBean(host::Element* bean) {
  std::string text = line("<weblogic-enterprise-bean>") + line("    <ejb-name>$EJB_NAME</ejb-name>") +
                     line("    <stateful-session-descriptor>") + line("      <stateful-session-cache>") +
                     line("        <max-beans-in-cache>100</max-beans-in-cache>") +
                     line("      </stateful-session-cache>") + line("    </stateful-session-descriptor>") +
                     referencesAndJndiNames(bean) + line("</weblogic-enterprise-bean>");
  return fill(text, bean);
}

std::string CWeblogic60_EJBJarHelper::getStatelessSessionBean(host::Element* bean) {
  std::string text = line("<weblogic-enterprise-bean>") + line("<ejb-name>$EJB_NAME</ejb-name>") +
                     line("<stateless-session-descriptor>") + line("   <pool>") +
                     line("       <max-beans-in-free-pool>100</max-beans-in-free-pool>") +
                     line("   </pool>") + line("</stateless-session-descriptor>") +
                     referencesAndJndiNames(bean) + line("</weblogic-enterprise-bean>");
  return fill(text, bean);
}

std::string CWeblogic60_EJBJarHelper::getMessageDrivenBean(host::Element* bean) {
  std::string text =
      line("    <weblogic-enterprise-bean>") + line("        <ejb-name>$EJB_NAME</ejb-name>") +
      line("        <message-driven-descriptor>") + line("            <pool>") +
      line("                <max-beans-in-free-pool>200</max-beans-in-free-pool>") +
      line("                <initial-beans-in-free-pool>20</initial-beans-in-free-pool>") +
      line("            </pool>") +
      line("            <destination-jndi-name>$JMS_DESTINATION_JNDI</destination-jndi-name>") +
      line("        </message-driven-descriptor>");
  std::string references =
      getReferenceDescriptions(controller_ ? &controller_->getCommon() : nullptr, bean, true);
  if (!references.empty())
    text += line("    <reference-descriptor>") + references + line("    </reference-descriptor>");
  text += line("        <jndi-name>$EJB_JNDI</jndi-name>") + line("    </weblogic-enterprise-bean>");
  return fill(text, bean);
}

std::string CWeblogic60_EJBJarHelper::getEntityBean_ContainerManaged(host::Element* bean) {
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

std::string CWeblogic60_EJBJarHelper::getEntityBean_BeanManaged(host::Element* bean) {
  std::string text =
      line("<weblogic-enterprise-bean>") + line("<ejb-name>$EJB_NAME</ejb-name>") +
      line("<entity-descriptor>") + line("   <entity-cache>") +
      line("       <max-beans-in-cache>1000</max-beans-in-cache>") + line("   </entity-cache>") +
      line("</entity-descriptor>") + line("<reference-descriptor>") + line("    <resource-description>") +
      element("       ", "res-ref-name", getResourceName(bean)) +
      line("       <jndi-name>$DATASOURCE_NAME</jndi-name>") + line("    </resource-description>") +
      getReferenceDescriptions(controller_ ? &controller_->getCommon() : nullptr, bean, true) +
      line("</reference-descriptor>");
  if (CDeployVeskCommon::getHomeInterface(bean)) text += line("    <jndi-name>$EJB_JNDI</jndi-name>");
  if (CDeployVeskCommon::getLocalHomeInterface(bean))
    text += line("    <local-jndi-name>$EJB_LOCAL_JNDI</local-jndi-name>");
  text += line("</weblogic-enterprise-bean>");
  return fill(text, bean);
}

std::string CWeblogic60_EJBJarHelper::addSecurityRoleVersion6(IController* controller) const {
  if (!controller) return {};
  CDeployVeskCommon& common = controller->getCommon();
  std::string text;
  for (std::string role = common.getSecurityRole(); !role.empty(); role = common.getSecurityRole())
    text += line("<security-role-assignment>") + element("    ", "role-name", role) +
            element("    ", "principal-name", role) + line("</security-role-assignment>");
  return text;
}
