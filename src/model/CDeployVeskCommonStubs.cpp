// Members of the shared services object whose work has not landed yet. Each area's real
// implementation replaces its block here.
#include <stdexcept>

#include "model/CDeployVeskCommon.h"
#include "model/SelectionTree.h"
#include "model/utils.h"
#include "packaging/CFileUtil.h"
#include "platform/ResourceStrings.h"
#include "platform/UserInterface.h"

namespace {
[[noreturn]] void notYet(const char* what) { throw std::logic_error(std::string(what) + ": not built yet"); }
}  // namespace

// ---- connection, configuration, queries (model/CDeployVeskCommon.cpp) ----
CDeployVeskCommon::CDeployVeskCommon() = default;
CDeployVeskCommon::~CDeployVeskCommon() = default;
void CDeployVeskCommon::SetController(IController* c) {
  controller_ = c;
  getFileUtil();
}
void CDeployVeskCommon::InitializeJ2EE(IController* c) { controller_ = c; }
host::J2EEService& CDeployVeskCommon::connect_2_J2EE() {
  if (!j2ee_) notYet("connect_2_J2EE");
  return *j2ee_;
}
CFileUtil& CDeployVeskCommon::getFileUtil() {
  if (!fileUtil_) {
    fileUtil_ = std::make_unique<CFileUtil>();
    fileUtil_->setCommon(this);
  }
  return *fileUtil_;
}
std::vector<host::Element*> CDeployVeskCommon::getRelationshipEnd(host::Element*) { return {}; }
host::Element* CDeployVeskCommon::getRemoteInterface(host::Element*) { return nullptr; }
host::Element* CDeployVeskCommon::getLocalInterface(host::Element*) { return nullptr; }
host::Element* CDeployVeskCommon::getEJBImplementation(host::Element*) { return nullptr; }
host::Element* CDeployVeskCommon::getHomeInterface(host::Element*) { return nullptr; }
host::Element* CDeployVeskCommon::getLocalHomeInterface(host::Element*) { return nullptr; }
host::Element* CDeployVeskCommon::getPrimaryKeyClass(host::Element*) { return nullptr; }
host::Element* CDeployVeskCommon::getPrimaryKeyFromComponent(host::Element*) { return nullptr; }
std::vector<std::string> CDeployVeskCommon::getCmpField(host::Element*) { return {}; }
std::string CDeployVeskCommon::getPrimaryKeyField(host::Element*) { return {}; }
std::vector<std::string> CDeployVeskCommon::getCmpPrimaryKeysWhenPk(host::Element*) { return {}; }
std::vector<host::Operation*> CDeployVeskCommon::getFinders(host::Element*) { return {}; }
std::vector<std::string> CDeployVeskCommon::getResideClassesFromComponent(host::Element*) { return {}; }
void CDeployVeskCommon::RegisterClasses(host::Element*) {}
bool CDeployVeskCommon::isResident(const std::string&) const { return false; }
std::vector<host::AssociationEnd*> CDeployVeskCommon::getEjbReferences(host::Element*) { return {}; }
std::vector<host::AssociationEnd*> CDeployVeskCommon::getEjbLocalReferences(host::Element*) { return {}; }
void CDeployVeskCommon::getBeanMapping(host::Element*) { tableName_.clear(); }
std::string CDeployVeskCommon::getCmpFieldMapping(const std::string&, const std::string&) { return {}; }
std::string CDeployVeskCommon::getCmpFieldMappingInForeign(const std::string&) { return {}; }
std::string CDeployVeskCommon::getSecurityRole() { return {}; }
std::string CDeployVeskCommon::getRelatedTableName(host::Element*) { return {}; }
void CDeployVeskCommon::setForeignMapping(host::Element*) {}
void CDeployVeskCommon::setRelationshipObject(host::Element*) {}
std::string CDeployVeskCommon::getForeignKey(const std::string&) { return {}; }
std::string CDeployVeskCommon::getWebContextModel() { return {}; }

// ---- utils (model/utils.cpp) ----
namespace utils {
namespace {
const host::OpenModels* g_models = nullptr;
}
void setOpenModels(const host::OpenModels* models) { g_models = models; }
const host::OpenModels& getOpenModels() {
  static const host::OpenModels kNone;
  return g_models ? *g_models : kNone;
}
host::Element* findElementById(const std::string&) { return nullptr; }
bool isJavaModelElement(host::Element*) { return false; }
void resetJavaModelCache() {}
std::string getWebContext(host::Package*) { return {}; }
std::string getJavaName(host::Element*) { return {}; }
std::string getJavaPackageName(host::Element*) { return {}; }
std::string getClassFilePath(host::Element*) { return {}; }
std::string getJndiNameProperty(host::Element*) { return {}; }
std::string getJndiName(host::Element*) { return {}; }
std::string getLocalJndiName(host::Element*) { return {}; }
std::string getEjbRefName(host::AssociationEnd*) { return {}; }
}  // namespace utils

// ---- trees (model/CDeployVeskCommonTrees.cpp) ----
void CDeployVeskCommon::PopulateWEB(SelectionTree&, const host::OpenModels&) {}
void CDeployVeskCommon::PopulateEJB(SelectionTree&, const host::OpenModels&) {}
void CDeployVeskCommon::PopulateEJBNodes(SelectionTree&, host::Package*, const std::string&, const std::string&) {}
void CDeployVeskCommon::AddEJBs(SelectionTree&, host::Package*, const std::string&, const std::string&) {}
void CDeployVeskCommon::AddJavaClasses(SelectionTree&, host::Package*, const std::string&, const std::string&) {}
void CDeployVeskCommon::SetInitializeNodesForEJB(TreeNode*&, TreeNode*&) {}
void CDeployVeskCommon::SetInitializeNodesForWEB(TreeNode*&, TreeNode*&, TreeNode*&) {}
void CDeployVeskCommon::getKelmSelection() {}
void CDeployVeskCommon::displayTagLib(TreeNode*) {}
void CDeployVeskCommon::removeTagLib(TreeNode*) {}
std::string CDeployVeskCommon::getDeployList() const { return {}; }
std::string CDeployVeskCommon::getJarDeployList() const { return {}; }
std::string CDeployVeskCommon::getWarDeployList() const { return {}; }

