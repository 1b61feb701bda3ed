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

// ---- gathering (model/CDeployVeskCommonGather.cpp) ----
void CDeployVeskCommon::GatherArtifacts(std::string&) { notYet("GatherArtifacts"); }
void CDeployVeskCommon::GatherWebArtifacts(TreeNode*, IWebDescriptorSink&) { notYet("GatherWebArtifacts"); }
void CDeployVeskCommon::CopyWebArtifact(host::Element*) { notYet("CopyWebArtifact"); }
void CDeployVeskCommon::InsertMedia() {}
void CDeployVeskCommon::copyAdditionalJar2Web(const std::string&) {}
void CDeployVeskCommon::copyAdditionalJar2EjbJar(const std::string&) {}
void CDeployVeskCommon::copyTLD2WebInf(host::Element*, const std::string&) { notYet("copyTLD2WebInf"); }
void CDeployVeskCommon::copyTLD2URILocation(host::Element*, const std::string&, const std::string&) {
  notYet("copyTLD2URILocation");
}
std::string CDeployVeskCommon::getProjectRootDirectory(host::Model*) { return {}; }
std::string CDeployVeskCommon::getWebModelSourceRoot(host::Element*) { return {}; }

