// Members of the shared services object whose work has not landed yet. Each area's real
// implementation replaces its block here.
#include "model/CDeployVeskCommon.h"
#include "model/SelectionTree.h"
#include "model/utils.h"
#include "packaging/CFileUtil.h"
#include "platform/ResourceStrings.h"
#include "platform/UserInterface.h"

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

