#include "core/BeanProfile.h"

#include <set>

#include "core/CDeployVeskCommon.h"
#include "core/utils.h"
#include "host/Host.h"

namespace {

bool isCmpMember(const host::Element* member) {
  const std::string stereotype = member->getStereotype();
  return stereotype == "EJBPrimaryKeyField" || stereotype == "EJBCmpField";
}

std::vector<BeanReference> referencesOf(const std::vector<host::AssociationEnd*>& ends) {
  std::vector<BeanReference> references;
  for (host::AssociationEnd* end : ends)
    references.push_back({end, utils::getEjbRefName(end), utils::getJndiName(end->getSupplier())});
  return references;
}

}  // namespace

BeanProfile BeanProfile::read(host::Element* bean, CDeployVeskCommon* common) {
  BeanProfile p;
  if (!bean) return p;
  p.bean = bean;
  p.name = bean->getName();
  p.stereotype = bean->getStereotype();
  auto property = [bean](const char* name) { return bean->getPropertyValue("J2EE", name); };
  p.ejbNameInJar = property("EJBNameInJar");
  p.persistenceType = property("EJBPersistenceType");
  p.ejbVersion = property("EJBVersion");
  p.cmpVersion = property("EJBCmpVersion");
  p.jmsDestinationJndiName = property("JMSDestinationJNDIName");
  p.referenceList = property("EJBReferences");
  p.localReferenceList = property("EJBLocalReferences");
  p.resourceList = property("EJBResources");

  p.implementation = CDeployVeskCommon::getEJBImplementation(bean);
  p.remote = CDeployVeskCommon::getRemoteInterface(bean);
  p.home = CDeployVeskCommon::getHomeInterface(bean);
  p.local = CDeployVeskCommon::getLocalInterface(bean);
  p.localHome = CDeployVeskCommon::getLocalHomeInterface(bean);
  p.primaryKeyClass = CDeployVeskCommon::getPrimaryKeyFromComponent(bean);
  p.statefulHome = p.home && p.home->getPropertyValue("J2EE", "EJBSessionType") == "Stateful";

  p.jndiName = utils::getJndiName(bean);
  p.localJndiName = utils::getLocalJndiName(bean);
  if (common) {
    p.references = referencesOf(common->getEjbReferences(bean));
    p.localReferences = referencesOf(common->getEjbLocalReferences(bean));
  }

  if (auto* beanClass = dynamic_cast<host::Classifier*>(p.implementation)) {
    std::set<std::string> byAttribute, byAccessor;
    for (host::Attribute* attribute : beanClass->getAttributes()) {
      if (!isCmpMember(attribute)) continue;
      std::string field = attribute->getName();
      if (byAttribute.insert(field).second) p.attributeFields.push_back(field);
    }
    for (host::Operation* accessor : beanClass->getOperations()) {
      if (!isCmpMember(accessor)) continue;
      std::string field = utils::fieldFromAccessor(accessor->getName());
      if (!field.empty() && byAccessor.insert(field).second) p.accessorFields.push_back(field);
    }
  }
  const std::string keyField = CDeployVeskCommon::getPrimaryKeyField(bean);
  p.keyFields = keyField.empty() ? CDeployVeskCommon::getCmpPrimaryKeysWhenPk(bean)
                                 : std::vector<std::string>{keyField};
  p.finders = CDeployVeskCommon::getFinders(bean);
  return p;
}

std::shared_ptr<const BeanProfile> BeanProfile::of(CDeployVeskCommon* common, host::Element* bean) {
  if (common) return common->getBeanProfile(bean);
  return std::make_shared<const BeanProfile>(read(bean, nullptr));
}
