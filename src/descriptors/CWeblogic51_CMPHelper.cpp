#include "descriptors/CWeblogic51_CMPHelper.h"

#include "core/BeanProfile.h"
#include "core/CDeployVeskCommon.h"
#include "core/IController.h"
#include "descriptors/WeblogicText.h"
#include "host/Host.h"

using weblogictext::element;
using weblogictext::line;

void CWeblogic51_CMPHelper::getCMPForClass(IController* controller, host::Element* bean) {
  controller_ = controller;
  if (!controller || !bean) return;
  CDeployVeskCommon& common = controller->getCommon();
  const auto profile = common.getBeanProfile(bean);
  common.getBeanMapping(bean);
  std::string table = common.getTableName();
  if (table.empty()) {
    host::Element* face = profile->remote ? profile->remote : profile->local;
    if (face) table = weblogictext::upperAscii(face->getName());
  }
  body_ += element("  ", "table-name", table);
  body_ += getAttributeMap(bean);
  body_ += getFinderList(profile->home);
}

std::string CWeblogic51_CMPHelper::getAttributeMap(host::Element* bean) {
  std::string text = line("  <attribute-map>");
  CDeployVeskCommon* common = controller_ ? &controller_->getCommon() : nullptr;
  const std::string table = common ? common->getTableName() : std::string();
  const auto profile = BeanProfile::of(common, bean);
  for (const std::string& name : profile->attributeFields) {
    const std::string column = table.empty() ? name : common->getCmpFieldMapping(table, name);
    text += line("    <object-link>") + element("        ", "bean-field", name) +
            element("        ", "dbms-column", column) + line("    </object-link>");
  }
  return text + line("  </attribute-map>");
}

std::string CWeblogic51_CMPHelper::getFinderList(host::Element* homeInterface) const {
  auto* home = dynamic_cast<host::Classifier*>(homeInterface);
  if (!home) return {};
  std::string text = line(" <finder-list>");
  for (host::Operation* finder : home->getOperations()) {
    if (finder->getStereotype() != "EJBFinderMethod" || finder->getName() == "findByPrimaryKey") continue;
    text += line("  <finder>");
    text += element("    ", "method-name", weblogictext::trimBlanks(finder->getName()));
    std::vector<host::Parameter*> parameters = finder->getParameters();
    if (!parameters.empty()) {
      text += line("    <method-params>");
      // The list can also hold the return value, which must not appear as a method-param.
      for (host::Parameter* parameter : parameters)
        if (!parameter->isReturnParameter())
          text += element("      ", "method-param", parameter->getTypeName());
      text += line("    </method-params>");
    }
    // The condition is the constant 1 = 1 in prefix form, so no parameter of the finder enters it.
    text += line("    <finder-query><![CDATA[(= 1 1)]]></finder-query>");
    text += line("  </finder>");
  }
  return text + line(" </finder-list>");
}

std::string CWeblogic51_CMPHelper::getHeader() const {
  // The weblogic-rdbms-bean element stays open here; getFooter closes it after the body.
  return line("<!DOCTYPE weblogic-rdbms-bean PUBLIC") +
         line(" '-//BEA Systems, Inc.//DTD WebLogic 5.1.0 EJB RDBMS Persistence//EN'") +
         line(" 'http://www.bea.com/servers/wls510/dtd/weblogic-rdbms-persistence.dtd'>") +
         line("<weblogic-rdbms-bean>") + line("  <pool-name>$POOL_NAME</pool-name>");
}

std::string CWeblogic51_CMPHelper::getFooter() const {
  return line(" <options>") + line("   <use-quoted-names>false</use-quoted-names>") + line(" </options>") +
         line("</weblogic-rdbms-bean>");
}

std::string CWeblogic51_CMPHelper::getCMPString(CDeployVeskCommon& common) const {
  return common.getXMLHeader() + getHeader() + body_ + getFooter();
}
