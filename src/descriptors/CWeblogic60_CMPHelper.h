#pragma once

// Writes weblogic-cmp-rdbms.xml in the WebLogic 6.x forms: one weblogic-rdbms-bean per
// container-managed entity bean with its data source, table and field-to-column maps,
// then (EJB 2.0 form) the container-managed relationships between the deployed beans,
// then the table-creation switch of WebLogic 6.1. "$DATASOURCE_NAME" stays in the text for
// the target to fill. Values from the model are escaped for XML.
//
// Relationships: storeRelationships records every CMP bean and its associations while the
// beans are written; setRelationships, run once after the last bean, classifies each
// association by the multiplicities of its two ends and writes the relations.

#include <memory>
#include <string>
#include <vector>

#include "containers/OrderedMap.h"

class CDeployVeskCommon;
class IController;
struct BeanProfile;
namespace host {
class Element;
class Association;
class AssociationEnd;
}  // namespace host

class CWeblogic60_CMPHelper {
 public:
  std::string getHeader11(CDeployVeskCommon& common) const;
  std::string getHeader20(CDeployVeskCommon& common) const;
  std::string newBean() const;
  std::string endBean() const;

  // Field maps of the bean class's attributes (1.1) or of its accessor operations (2.0),
  // each field once. With queryTransform the columns are asked of the database mapping for
  // tableName; otherwise each column is the field's name. An accessor of fewer than four
  // characters names no field and is left out.
  std::string getFieldMap_1_1(host::Element* bean, bool queryTransform, const std::string& tableName);
  std::string getFieldMap_2_0(host::Element* bean, bool queryTransform, const std::string& tableName);

  // Appends the bean's weblogic-rdbms-bean element to the beans text.
  void getCMPForClass(IController* controller, host::Element* bean);
  const std::string& getCMPString() const { return beans_; }
  const std::string& getRelationship() const { return relations_; }
  // The create-default-dbms-tables line for WebLogic 6.1 from the target's "Create Table On
  // Deploy" property; "" for 6.0 or before the first bean.
  std::string createTable(bool isWeblogic61) const;
  std::string getFooter(bool isWeblogic61) const;

  // Records the bean and its associations; every failing step is skipped.
  void storeRelationships(host::Element* bean);
  // Writes every recorded association between two deployed beans whose multiplicities are
  // one or many at both ends.
  void setRelationships();
  std::string getRelationshipHeader() const;
  std::string getRelationshipFooter() const;
  void makeOne2OneRelationship(host::Association* association, host::AssociationEnd* primaryEnd,
                               host::AssociationEnd* secondaryEnd, const std::string& roleName);
  void makeOne2ManyRelationship(host::Association* association, host::AssociationEnd* primaryEnd,
                                host::AssociationEnd* secondaryEnd, const std::string& roleName);
  void makeMany2ManyRelationship(host::Association* association, host::AssociationEnd* primaryEnd,
                                 host::AssociationEnd* secondaryEnd);

 private:
  CDeployVeskCommon* common() const;
  // The bean's profile of this deployment; read afresh before the first bean.
  std::shared_ptr<const BeanProfile> profileOf(host::Element* bean) const;
  std::string fieldMaps(const std::vector<std::string>& fields, bool queryTransform,
                        const std::string& tableName);
  // Unnamed associations are named from the two beans' names and roles.
  std::string relationName(host::Association* association, host::AssociationEnd* primaryEnd,
                           host::AssociationEnd* secondaryEnd) const;
  // One column map per primary-key field of keyBean; the columns come from the foreign
  // mapping of keyBean unless mappedBean is unmapped.
  std::string columnMaps(host::Element* keyBean, host::Element* mappedBean);
  void makeSingleRoleRelationship(host::Association* association, host::AssociationEnd* primaryEnd,
                                  host::AssociationEnd* secondaryEnd, const std::string& roleName);

  IController* controller_ = nullptr;
  std::string beans_;
  std::string relations_;

  std::vector<host::Element*> relationshipBeans_;
  containers::OrderedMap<std::string, host::Element*> associations_;
  host::Element* keyBean_ = nullptr;
  host::Element* otherBean_ = nullptr;
};
