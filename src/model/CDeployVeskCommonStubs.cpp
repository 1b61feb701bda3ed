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

// ---- gathering (model/CDeployVeskCommonGather.cpp) ----
void CDeployVeskCommon::GatherArtifacts(std::string&) { notYet("GatherArtifacts"); }
void CDeployVeskCommon::GatherWebArtifacts(TreeNode*, IWebDescriptorSink&) { notYet("GatherWebArtifacts"); }
void CDeployVeskCommon::CopyWebArtifact(host::Element*) { notYet("CopyWebArtifact"); }
std::string CDeployVeskCommon::getJavaArtifactDir() const { return {}; }
std::string CDeployVeskCommon::getWebAppDir() const { return {}; }
std::string CDeployVeskCommon::getEarDir() const { return {}; }
void CDeployVeskCommon::InsertMedia() {}
void CDeployVeskCommon::copyAdditionalJar2Web(const std::string&) {}
void CDeployVeskCommon::copyAdditionalJar2EjbJar(const std::string&) {}
void CDeployVeskCommon::copyTLD2WebInf(host::Element*, const std::string&) { notYet("copyTLD2WebInf"); }
void CDeployVeskCommon::copyTLD2URILocation(host::Element*, const std::string&, const std::string&) {
  notYet("copyTLD2URILocation");
}
std::string CDeployVeskCommon::getProjectRootDirectory(host::Model*) { return {}; }
std::string CDeployVeskCommon::getWebModelSourceRoot(host::Element*) { return {}; }

// ---- batch, log, prompts (packaging/CDeployVeskCommonBatch.cpp) ----
void CDeployVeskCommon::SetInitialize(const std::string& root, const std::string& dir, const std::string& base,
                                      const std::string& sswd, const std::string& j_home,
                                      const std::string& deploy, const std::string& name, const std::string&,
                                      const std::string& j_name, const std::string& j2_name, const std::string&,
                                      const std::string&, const std::string&) {
  root_ = root, dir_ = dir, base_ = base, sswd_ = sswd, jHome_ = j_home, deploy_ = deploy, name_ = name;
  jName_ = j_name, j2Name_ = j2_name;
}
void CDeployVeskCommon::ExecBatchFileFromTemplate(const std::string&, const std::string&) {
  notYet("ExecBatchFileFromTemplate");
}
void CDeployVeskCommon::ShellEx(const std::vector<std::string>&, const std::string&) { notYet("ShellEx"); }
void CDeployVeskCommon::WriteLog(const std::string& text) {
  try {
    connect_2_J2EE().WriteLog(text);
  } catch (...) {
  }
}
void CDeployVeskCommon::reportError2User(const std::string& message) {
  auto& ui = platform::userInterface();
  if (!ui.askYesNo(message + "\r\n\r\n\r\nResume Deployment?\r\n\r\n", platform::resString(15))) ui.endProcess(3);
}
void CDeployVeskCommon::setJ2EEProgressBar(IDeployForm*, int) {}
void CDeployVeskCommon::displayHelp(int) {}
std::string CDeployVeskCommon::setJ2EEVersion(bool j2ee13) { return j2ee13 ? "1.3" : "1.2"; }

// ---- archives (packaging/CDeployVeskCommonArchive.cpp) ----
void CDeployVeskCommon::GenerateJar(const std::string&, const std::string&) { notYet("GenerateJar"); }
void CDeployVeskCommon::CreateEJBJAR(const std::string&) { notYet("CreateEJBJAR"); }
void CDeployVeskCommon::CreateEARFile() { notYet("CreateEARFile"); }
void CDeployVeskCommon::Copy2Ear(const std::string&, const std::string&) { notYet("Copy2Ear"); }
void CDeployVeskCommon::CreateApplicationDescriptor(const std::string&, const std::string&, const std::string&,
                                                    const std::string&) {
  notYet("CreateApplicationDescriptor");
}
void CDeployVeskCommon::CreateApplicationXml(const std::string&, const std::string&, const std::string&,
                                             const std::string&) {
  notYet("CreateApplicationXml");
}
bool CDeployVeskCommon::isToolAvailable(const std::string&) { return true; }
bool CDeployVeskCommon::isFolderAvailable(const std::string&) { return true; }

// ---- descriptor files (packaging/CDeployVeskCommonFiles.cpp) ----
std::string CDeployVeskCommon::getXMLHeader() { return "<?xml version='1.0'  encoding='UTF-8'?>\r\n"; }
void CDeployVeskCommon::printDescriptor(const std::string&, const std::string&) { notYet("printDescriptor"); }
void CDeployVeskCommon::WriteDD(const std::string&, const std::string&, const std::string&) { notYet("WriteDD"); }
void CDeployVeskCommon::WriteDescriptor(const std::string&, const std::string&, const std::string&) {
  notYet("WriteDescriptor");
}
void CDeployVeskCommon::EditXML(const std::string&, const std::string&) {}

// ---- CFileUtil (packaging/CFileUtil.cpp) ----
void CFileUtil::CreateFolder(const std::string&) { notYet("CreateFolder"); }
void CFileUtil::CopyFile(const std::string&, const std::string&) { notYet("CopyFile"); }
void CFileUtil::DeleteFolderContents(const std::string&) { notYet("DeleteFolderContents"); }
