#include "descriptors/CWeblogic60_CMPHelper.h"

#include <exception>
#include <set>

#include "config/CDeployTargetCfg.h"
#include "core/BeanProfile.h"
#include "core/CDeployVeskCommon.h"
#include "core/IController.h"
#include "core/utils.h"
#include "descriptors/WeblogicText.h"
#include "host/Host.h"
#include "host/Tolerate.h"
#include "platform/Text.h"

using weblogictext::element;
using weblogictext::line;

namespace {

std::string idOf(host::Element* element) { return element ? element->getId() : std::string(); }

// Compares exact spellings. A multiplicity such as "0..5", or an empty one, is neither many nor
// one, and setRelationships then writes nothing for the association.
bool isMany(const std::string& multiplicity) {
  return multiplicity == "*" || multiplicity == "1..*" || multiplicity == "0..*";
}

bool isOne(const std::string& multiplicity) { return multiplicity == "1" || multiplicity == "0..1"; }

// Both arguments are strings, so swapping them would still compile: the foreign key column comes
// first, the key column it refers to second.
std::string columnMap(const std::string& foreignKeyColumn, const std::string& keyColumn) {
  return line("    <column-map>") + element("        ", "foreign-key-column", foreignKeyColumn) +
         element("        ", "key-column", keyColumn) + line("    </column-map>");
}

}  // namespace

CDeployVeskCommon* CWeblogic60_CMPHelper::common() const {
  // Null until getCMPForClass has received a controller, so callers test the result or rely on a
  // caller that did.
  return controller_ ? &controller_->getCommon() : nullptr;
}

std::shared_ptr<const BeanProfile> CWeblogic60_CMPHelper::profileOf(host::Element* bean) const {
  return BeanProfile::of(common(), bean);
}

std::string CWeblogic60_CMPHelper::getHeader11(CDeployVeskCommon& common) const {
  // The root element stays open until getFooter. The 2.0 header differs from this one only in the
  // DTD it names.
  return line(common.getXMLHeader()) + line("<!DOCTYPE weblogic-rdbms-jar PUBLIC") +
         line(" '-//BEA Systems, Inc.//DTD WebLogic 6.0.0 EJB 1.1 RDBMS Persistence//EN'") +
         line(" 'http://www.bea.com/servers/wls600/dtd/weblogic-rdbms11-persistence-600.dtd'>") +
         line("<weblogic-rdbms-jar>");
}

std::string CWeblogic60_CMPHelper::getHeader20(CDeployVeskCommon& common) const {
  return line(common.getXMLHeader()) + line("<!DOCTYPE weblogic-rdbms-jar PUBLIC") +
         line(" '-//BEA Systems, Inc.//DTD WebLogic 6.0.0 EJB RDBMS Persistence//EN'") +
         line(" 'http://www.bea.com/servers/wls600/dtd/weblogic-rdbms20-persistence-600.dtd'>") +
         line("<weblogic-rdbms-jar>");
}

std::string CWeblogic60_CMPHelper::newBean() const { return line(" <weblogic-rdbms-bean>"); }

std::string CWeblogic60_CMPHelper::endBean() const { return line(" </weblogic-rdbms-bean>"); }

std::string CWeblogic60_CMPHelper::fieldMaps(const std::vector<std::string>& fields, bool queryTransform,
                                             const std::string& tableName) {
  CDeployVeskCommon* services = common();
  std::string text;
  for (const std::string& field : fields) {
    std::string column = queryTransform && services ? services->getCmpFieldMapping(tableName, field) : field;
    text += line("   <field-map>") + element("     ", "cmp-field", field) +
            element("     ", "dbms-column", column) + line("   </field-map>");
  }
  return text;
}

std::string CWeblogic60_CMPHelper::getFieldMap_1_1(host::Element* bean, bool queryTransform,
                                                   const std::string& tableName) {
  return fieldMaps(profileOf(bean)->attributeFields, queryTransform, tableName);
}

std::string CWeblogic60_CMPHelper::getFieldMap_2_0(host::Element* bean, bool queryTransform,
                                                   const std::string& tableName) {
  return fieldMaps(profileOf(bean)->accessorFields, queryTransform, tableName);
}

void CWeblogic60_CMPHelper::getCMPForClass(IController* controller, host::Element* bean) {
  controller_ = controller;
  if (!controller || !bean) return;
  CDeployVeskCommon& services = controller->getCommon();
  const auto profile = profileOf(bean);
  services.getBeanMapping(bean);
  const std::string mappedTable = services.getTableName();

  std::string table = mappedTable;
  bool queryTransform = true;
  if (mappedTable.empty()) {
    if (profile->remote) {
      table = weblogictext::upperAscii(profile->remote->getName());
      queryTransform = false;
    } else if (profile->local) {
      table = weblogictext::upperAscii(profile->local->getName());
      queryTransform = false;
    }
  }

  beans_ += newBean();
  beans_ += element("   ", "ejb-name", profile->ejbNameInJar);
  beans_ += line("   <data-source-name>$DATASOURCE_NAME</data-source-name>");
  beans_ += element("   ", "table-name", table);
  beans_ += fieldMaps(profile->isCmp20() ? profile->accessorFields : profile->attributeFields, queryTransform,
                      table);
  beans_ += endBean();
}

std::string CWeblogic60_CMPHelper::createTable(bool isWeblogic61) const {
  if (!controller_ || !isWeblogic61) return {};
  const CDeployTargetCfg* cfg = controller_->getCommon().getCfg();
  // A target without configuration, without the property, or with a value other than exactly
  // "True" gets "False", so tables are created only on an explicit setting.
  const CDeployProperty* createOnDeploy = cfg ? cfg->getProperties().find("Create Table On Deploy") : nullptr;
  const bool create = createOnDeploy && createOnDeploy->value == "True";
  return line(std::string(" <create-default-dbms-tables>") + (create ? "True" : "False") +
              "</create-default-dbms-tables>");
}

std::string CWeblogic60_CMPHelper::getFooter(bool isWeblogic61) const {
  // The switch has to stand inside the root element, hence before the closing tag. For 6.0 it is
  // empty and only the tag remains.
  return createTable(isWeblogic61) + line("</weblogic-rdbms-jar>");
}

// ---- Relationships ---------------------------------------------------------------------

void CWeblogic60_CMPHelper::storeRelationships(host::Element* bean) {
  if (!bean) return;
  relationshipBeans_.push_back(bean);
  CDeployVeskCommon* services = common();
  if (!services) return;
  // A list or an association that cannot be read is left out.
  const std::string ids =
      host::tolerate([&] { return services->connect_2_J2EE().getAssociationsForElement(bean->getId()); });
  for (const std::string& id : text::split(ids, ';')) {
    if (id.empty() || associations_.contains(id)) continue;
    host::tolerate([&] {
      if (host::Element* association = services->models().findElementById(id))
        associations_.add(id, association);
    });
  }
}

void CWeblogic60_CMPHelper::setRelationships() {
  CDeployVeskCommon* services = common();
  if (!services) return;
  for (const auto& entry : associations_) {
    auto* association = dynamic_cast<host::Association*>(entry.value);
    if (!association) continue;
    std::vector<host::AssociationEnd*> ends = association->getEnds();
    if (ends.size() != 2 || !ends[0] || !ends[1]) continue;
    host::AssociationEnd* first = ends[0];
    host::AssociationEnd* second = ends[1];
    host::Element* firstClass = first->getEndClass();
    host::Element* secondClass = second->getEndClass();
    if (!firstClass || !secondClass) continue;

    bool firstIsKey;
    if (first->getName() != association->getOrientationRole())
      firstIsKey = firstClass->getName() != association->getOrientationClassA();
    else
      firstIsKey = firstClass->getName() == association->getOrientationClassB();
    keyBean_ = firstIsKey ? firstClass : secondClass;
    otherBean_ = firstIsKey ? secondClass : firstClass;

    // Both ends must be deployed beans, and two different ones. A bean recorded twice
    // still counts once.
    std::set<std::string> deployed;
    for (host::Element* bean : relationshipBeans_) {
      std::string id = bean->getId();
      if (id == firstClass->getId() || id == secondClass->getId()) deployed.insert(id);
    }
    if (deployed.size() != 2) continue;

    services->setRelationshipObject(association);
    const std::string m1 = first->getMultiplicity();
    const std::string m2 = second->getMultiplicity();
    if (isMany(m2) && isOne(m1)) {
      std::string role = second->getName();
      makeOne2ManyRelationship(association, second, first,
                               role.empty() ? profileOf(otherBean_)->ejbNameInJar : role);
    } else if (isMany(m1) && isOne(m2)) {
      std::swap(keyBean_, otherBean_);
      std::string role = first->getName();
      makeOne2ManyRelationship(association, first, second,
                               role.empty() ? profileOf(keyBean_)->ejbNameInJar : role);
    } else if (isOne(m2) && isOne(m1)) {
      std::string role = second->getName();
      makeOne2OneRelationship(association, second, first,
                              role.empty() ? profileOf(otherBean_)->ejbNameInJar : role);
    } else if (isMany(m2) && isMany(m1)) {
      makeMany2ManyRelationship(association, second, first);
    }
  }
}

std::string CWeblogic60_CMPHelper::getRelationshipHeader() const { return line("<weblogic-rdbms-relation>"); }

std::string CWeblogic60_CMPHelper::getRelationshipFooter() const {
  return line("</weblogic-rdbms-relation>");
}

std::string CWeblogic60_CMPHelper::relationName(host::Association* association,
                                                host::AssociationEnd* primaryEnd,
                                                host::AssociationEnd* secondaryEnd) const {
  std::string name = association->getName();
  if (!name.empty()) return name;
  const bool primaryWithKey = idOf(primaryEnd->getEndClass()) == idOf(keyBean_);
  std::string keyRole = primaryWithKey ? primaryEnd->getName() : secondaryEnd->getName();
  std::string otherRole = primaryWithKey ? secondaryEnd->getName() : primaryEnd->getName();
  std::string keyName = profileOf(keyBean_)->ejbNameInJar;
  std::string otherName = profileOf(otherBean_)->ejbNameInJar;
  if (keyName.empty() || otherName.empty()) return {};
  auto part = [](const std::string& bean, const std::string& role) {
    return role.empty() ? bean : bean + "." + role;
  };
  if (otherName < keyName) return part(otherName, otherRole) + "-" + part(keyName, keyRole);
  return part(keyName, keyRole) + "-" + part(otherName, otherRole);
}

std::string CWeblogic60_CMPHelper::columnMaps(host::Element* keyBean, host::Element* mappedBean) {
  CDeployVeskCommon& services = *common();
  const auto profile = profileOf(keyBean);
  std::string text;
  for (const std::string& field : profile->keyFields) {
    services.getBeanMapping(mappedBean);
    if (services.getTableName().empty()) {
      text += columnMap(field, field);
      continue;
    }
    services.setForeignMapping(keyBean);
    std::string keyColumn = services.getCmpFieldMappingInForeign(field);
    text += columnMap(services.getForeignKey(keyColumn), keyColumn);
  }
  return text;
}

void CWeblogic60_CMPHelper::makeSingleRoleRelationship(host::Association* association,
                                                       host::AssociationEnd* primaryEnd,
                                                       host::AssociationEnd* secondaryEnd,
                                                       const std::string& roleName) {
  if (!common() || !association || !primaryEnd || !secondaryEnd) return;
  relations_ += getRelationshipHeader();
  relations_ += element("", "relation-name", relationName(association, primaryEnd, secondaryEnd));
  relations_ += line("<weblogic-relationship-role>");
  relations_ += element("    ", "relationship-role-name", roleName);
  // The columns follow keyBean_ and otherBean_ as setRelationships left them, not the two ends
  // passed in, so a swap there changes this output.
  relations_ += columnMaps(keyBean_, otherBean_);
  relations_ += line("</weblogic-relationship-role>");
  relations_ += getRelationshipFooter();
}

void CWeblogic60_CMPHelper::makeOne2OneRelationship(host::Association* association,
                                                    host::AssociationEnd* primaryEnd,
                                                    host::AssociationEnd* secondaryEnd,
                                                    const std::string& roleName) {
  // One-to-one and one-to-many relations have the same XML form, a single role with its column
  // maps; only the arguments chosen by setRelationships differ.
  makeSingleRoleRelationship(association, primaryEnd, secondaryEnd, roleName);
}

void CWeblogic60_CMPHelper::makeOne2ManyRelationship(host::Association* association,
                                                     host::AssociationEnd* primaryEnd,
                                                     host::AssociationEnd* secondaryEnd,
                                                     const std::string& roleName) {
  makeSingleRoleRelationship(association, primaryEnd, secondaryEnd, roleName);
}

void CWeblogic60_CMPHelper::makeMany2ManyRelationship(host::Association* association,
                                                      host::AssociationEnd* primaryEnd,
                                                      host::AssociationEnd* secondaryEnd) {
  CDeployVeskCommon* services = common();
  if (!services || !association || !primaryEnd || !secondaryEnd) return;
  services->getBeanMapping(keyBean_);
  std::string joinTable = services->getTableName().empty()
                              ? profileOf(keyBean_)->name + "_" + profileOf(otherBean_)->name
                              : services->getRelatedTableName(association);
  std::string primaryRole = primaryEnd->getName();
  std::string secondaryRole = secondaryEnd->getName();

  relations_ += getRelationshipHeader();
  relations_ += element("", "relation-name", relationName(association, primaryEnd, secondaryEnd));
  relations_ += element("", "table-name", joinTable);
  relations_ += line("<weblogic-relationship-role>");
  relations_ += element("    ", "relationship-role-name",
                        primaryRole.empty() ? profileOf(otherBean_)->ejbNameInJar : primaryRole);
  relations_ += columnMaps(otherBean_, otherBean_);
  relations_ += line("</weblogic-relationship-role>");
  relations_ += line("<weblogic-relationship-role>");
  relations_ += element("    ", "relationship-role-name",
                        secondaryRole.empty() ? profileOf(keyBean_)->ejbNameInJar : secondaryRole);
  relations_ += columnMaps(keyBean_, keyBean_);
  relations_ += line("</weblogic-relationship-role>");
  relations_ += getRelationshipFooter();
}
