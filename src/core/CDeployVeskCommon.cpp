// Connection, configuration, bean structure, references and the database mapping.
#include "core/CDeployVeskCommon.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "core/BeanProfile.h"
#include "core/IController.h"
#include "core/utils.h"
#include "host/Tolerate.h"
#include "platform/DeployError.h"
#include "platform/Text.h"
#include "tools/CFileUtil.h"

namespace {

const char* const kJ2EEServiceGuid = "{F791F4E1-6944-4025-B4A5-61043AEC2ADD}";

// The stereotypes of a bean's own classes: such a class never counts as merely resident.
const char* const kBeanClassStereotypes[] = {"EJBRemoteInterface",
                                             "EJBLocalInterface",
                                             "EJBSessionHomeInterface",
                                             "EJBEntityHomeInterface",
                                             "EJBSessionLocalHomeInterface",
                                             "EJBEntityLocalHomeInterface",
                                             "EJBImplementation",
                                             "EJBPrimaryKey"};

bool isBeanClassStereotype(const std::string& stereotype) {
  return std::any_of(std::begin(kBeanClassStereotypes), std::end(kBeanClassStereotypes),
                     [&](const char* s) { return stereotype == s; });
}

// The last class of the bean whose stereotype is one of these.
host::Element* lastWithStereotype(host::Element* bean, std::initializer_list<const char*> stereotypes) {
  host::Element* found = nullptr;
  for (host::Element* c : CDeployVeskCommon::getRelationshipEnd(bean)) {
    const std::string s = c->getStereotype();
    for (const char* wanted : stereotypes)
      if (s == wanted) found = c;
  }
  return found;
}

host::Classifier* asClassifier(host::Element* e) { return dynamic_cast<host::Classifier*>(e); }

bool usesAccessorFields(host::Element* bean) {
  return bean->getPropertyValue("J2EE", "EJBCmpVersion") == "2.x" &&
         bean->getPropertyValue("J2EE", "EJBVersion") == "2.0";
}

std::vector<std::string> nonEmptyPieces(const std::string& text) {
  std::vector<std::string> pieces = text::split(text, ';');
  std::erase(pieces, std::string());
  return pieces;
}

}  // namespace

CDeployVeskCommon::CDeployVeskCommon() = default;
CDeployVeskCommon::~CDeployVeskCommon() = default;

// ---- Connection and configuration -------------------------------------------------------

void CDeployVeskCommon::SetController(IController* controller) {
  controller_ = controller;
  getFileUtil();
}

void CDeployVeskCommon::InitializeJ2EE(IController* controller) {
  controller_ = controller;
  if (!controller) return;
  host::Shell* shell = controller->GetShell();
  if (!shell) return;
  j2ee_ = dynamic_cast<host::J2EEService*>(shell->QueryService(shell->VTGuid(kJ2EEServiceGuid)));
}

host::J2EEService& CDeployVeskCommon::connect_2_J2EE() {
  if (!j2ee_) InitializeJ2EE(controller_);
  if (!j2ee_)
    throw platform::DeployError("CDeployVeskCommon.connect_2_J2EE",
                                "the modelling tool offers no J2EE service");
  return *j2ee_;
}

CFileUtil& CDeployVeskCommon::getFileUtil() {
  if (!fileUtil_) {
    fileUtil_ = std::make_unique<CFileUtil>();
    fileUtil_->setCommon(this);
  }
  return *fileUtil_;
}

// ---- Bean structure ---------------------------------------------------------------------

std::vector<host::Element*> CDeployVeskCommon::getRelationshipEnd(host::Element* bean) {
  std::vector<host::Element*> classes;
  if (!bean) return classes;
  for (host::Relationship* residence : bean->getRelationshipsOfKind(host::kResidence, host::kBoth))
    for (host::Element* e : residence->getRelatedElements())
      if (e && e->getKind() == host::kClass) classes.push_back(e);
  return classes;
}

host::Element* CDeployVeskCommon::getRemoteInterface(host::Element* bean) {
  return lastWithStereotype(bean, {"EJBRemoteInterface"});
}

host::Element* CDeployVeskCommon::getLocalInterface(host::Element* bean) {
  return lastWithStereotype(bean, {"EJBLocalInterface"});
}

host::Element* CDeployVeskCommon::getEJBImplementation(host::Element* bean) {
  return lastWithStereotype(bean, {"EJBImplementation"});
}

host::Element* CDeployVeskCommon::getHomeInterface(host::Element* bean) {
  return lastWithStereotype(bean, {"EJBSessionHomeInterface", "EJBEntityHomeInterface"});
}

host::Element* CDeployVeskCommon::getLocalHomeInterface(host::Element* bean) {
  return lastWithStereotype(bean, {"EJBSessionLocalHomeInterface", "EJBEntityLocalHomeInterface"});
}

host::Element* CDeployVeskCommon::getPrimaryKeyClass(host::Element* homeInterface) {
  if (!homeInterface) return nullptr;
  host::Element* key = nullptr;
  for (host::Relationship* dependency : homeInterface->getRelationships())
    if (dependency->getStereotype() == "EJBPrimaryKey") key = dependency->getSupplier();
  // A key of a standard type has no key class of its own.
  if (key && key->getQualifiedName().find("java::lang") != std::string::npos) return nullptr;
  return key;
}

host::Element* CDeployVeskCommon::getPrimaryKeyFromComponent(host::Element* bean) {
  if (host::Element* key = getPrimaryKeyClass(getHomeInterface(bean))) return key;
  return getPrimaryKeyClass(getLocalHomeInterface(bean));
}

std::vector<std::string> CDeployVeskCommon::getCmpField(host::Element* bean) {
  std::vector<std::string> fields;
  auto* implementation = asClassifier(getEJBImplementation(bean));
  if (!implementation) return fields;
  auto add = [&fields](const std::string& field) {
    if (!field.empty() && std::find(fields.begin(), fields.end(), field) == fields.end())
      fields.push_back(field);
  };
  if (usesAccessorFields(bean)) {
    for (host::Operation* op : implementation->getOperations())
      if (op->getStereotype() == "EJBCmpField") add(utils::fieldFromAccessor(op->getName()));
  } else {
    for (host::Attribute* a : implementation->getAttributes())
      if (a->getStereotype() == "EJBCmpField") add(a->getName());
  }
  return fields;
}

std::string CDeployVeskCommon::getPrimaryKeyField(host::Element* bean) {
  std::string field;
  auto* implementation = asClassifier(getEJBImplementation(bean));
  if (!implementation) return field;
  if (usesAccessorFields(bean)) {
    for (host::Operation* op : implementation->getOperations())
      if (op->getStereotype() == "EJBPrimaryKeyField") field = utils::fieldFromAccessor(op->getName());
  } else {
    for (host::Attribute* a : implementation->getAttributes())
      if (a->getStereotype() == "EJBPrimaryKeyField") field = a->getName();
  }
  return field;
}

std::vector<std::string> CDeployVeskCommon::getCmpPrimaryKeysWhenPk(host::Element* bean) {
  std::vector<std::string> keys;
  auto* keyClass = asClassifier(getPrimaryKeyFromComponent(bean));
  if (!keyClass) return keys;
  const std::vector<std::string> fields = getCmpField(bean);
  for (host::Attribute* a : keyClass->getAttributes())
    if (std::find(fields.begin(), fields.end(), a->getName()) != fields.end()) keys.push_back(a->getName());
  return keys;
}

std::vector<host::Operation*> CDeployVeskCommon::getFinders(host::Element* bean) {
  std::vector<host::Operation*> finders;
  host::Element* home = getHomeInterface(bean);
  if (!home) home = getLocalHomeInterface(bean);
  auto* classifier = asClassifier(home);
  if (!classifier) return finders;
  for (host::Operation* op : classifier->getOperations()) {
    const std::string name = op->getName();
    if (name.rfind("find", 0) == 0 && name != "findByPrimaryKey") finders.push_back(op);
  }
  return finders;
}

std::vector<std::string> CDeployVeskCommon::getResideClassesFromComponent(host::Element* bean) {
  std::vector<std::string> ids;
  if (!bean) return ids;
  for (host::Relationship* residence : bean->getRelationshipsOfKind(host::kResidence, host::kBoth)) {
    host::Element* c = residence->getSupplier();
    if (!c || c->getKind() != host::kClass) continue;
    if (residence->getStereotype() == "EJBPrimaryKey" || isBeanClassStereotype(c->getStereotype())) continue;
    ids.push_back(c->getId());
  }
  return ids;
}

std::shared_ptr<const BeanProfile> CDeployVeskCommon::getBeanProfile(host::Element* bean) {
  std::shared_ptr<const BeanProfile>& profile = beanProfiles_[bean];
  if (!profile) profile = std::make_shared<const BeanProfile>(BeanProfile::read(bean, this));
  return profile;
}

// ---- Resident classes -------------------------------------------------------------------

void CDeployVeskCommon::RegisterClasses(host::Element* bean) {
  for (const std::string& id : getResideClassesFromComponent(bean)) residentClasses_.insert(id);
}

// Asked for every class while the trees are filled, so looked up by hash.
bool CDeployVeskCommon::isResident(const std::string& id) const { return residentClasses_.contains(id); }

// ---- References -------------------------------------------------------------------------

namespace {

std::vector<host::AssociationEnd*> referenceEnds(host::J2EEService& service, const ModelLookup& models,
                                                 host::Element* element, const std::string& stereotype,
                                                 bool mustBeNavigable) {
  std::vector<host::AssociationEnd*> ends;
  if (!element) return ends;
  for (const std::string& id :
       text::splitTerminated(service.getAssociationsForElement(element->getId()), ';')) {
    auto* association = dynamic_cast<host::Association*>(models.findElementById(id));
    if (!association || association->getStereotype() != stereotype) continue;
    for (host::AssociationEnd* end : association->getEnds()) {
      host::Element* bean = end ? end->getSupplier() : nullptr;
      if (!bean || bean == element || bean->getId() == element->getId()) continue;
      if (mustBeNavigable && !end->isNavigable()) continue;
      const std::string s = bean->getStereotype();
      if (s == "EJBSessionBean" || s == "EJBEntityBean") ends.push_back(end);
    }
  }
  return ends;
}

}  // namespace

std::vector<host::AssociationEnd*> CDeployVeskCommon::getEjbReferences(host::Element* element) {
  return referenceEnds(connect_2_J2EE(), models_, element, "EJBReference", true);
}

std::vector<host::AssociationEnd*> CDeployVeskCommon::getEjbLocalReferences(host::Element* element) {
  return referenceEnds(connect_2_J2EE(), models_, element, "EJBLocalReference", false);
}

// ---- Database mapping ---------------------------------------------------------------------

void CDeployVeskCommon::getBeanMapping(host::Element* bean) {
  tableName_ = bean ? connect_2_J2EE().getTableNameForBean(bean->getId()) : std::string();
}

std::string CDeployVeskCommon::getCmpFieldMapping(const std::string& tableName,
                                                  const std::string& fieldName) {
  return connect_2_J2EE().getCmpFieldMapping(tableName, fieldName);
}

std::string CDeployVeskCommon::getCmpFieldMappingInForeign(const std::string& fieldName) {
  return connect_2_J2EE().getCmpFieldMappingInForeign(fieldName);
}

std::string CDeployVeskCommon::getSecurityRole() { return connect_2_J2EE().getSecurityRoleForDeployment(); }

std::string CDeployVeskCommon::getRelatedTableName(host::Element* association) {
  if (!association) return {};
  return connect_2_J2EE().getRelatedTableName(association->getId());
}

void CDeployVeskCommon::setForeignMapping(host::Element* entityBean) {
  if (entityBean) connect_2_J2EE().setForeignMapping(entityBean->getId());
}

void CDeployVeskCommon::setRelationshipObject(host::Element* association) {
  if (association) connect_2_J2EE().setRelationshipObject(association->getId());
}

std::string CDeployVeskCommon::getForeignKey(const std::string& primaryKeyFieldName) {
  try {
    return connect_2_J2EE().getForeignKey(primaryKeyFieldName);
  } catch (const platform::DeployError&) {
    WriteLog("Foreign Keys not resolved correctly");
    return {};
  }
}

// ---- Web context --------------------------------------------------------------------------

std::string CDeployVeskCommon::getWebContextModel() {
  for (const std::string& id : nonEmptyPieces(connect_2_J2EE().getKelmSelection())) {
    host::Element* element = models_.findElementById(id);
    if (!element) continue;  // a selection the open models do not hold gives no context
    // A model whose kinds cannot be read gives no context.
    const std::string context =
        host::tolerate([&] { return utils::getWebContext(element->getModel()->getRootPackage()); });
    if (!context.empty()) return context;
  }
  return {};
}
