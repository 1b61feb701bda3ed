/*
 * Keeps the pointers a controller hands over and builds the selection sheets from them for the
 * target classes derived from it. SetController, which sets common_, and setView must come before
 * a sheet is built; without either, the sheet methods return and change nothing. Each build clears
 * the shared view, adds the category nodes, has common_ populate the view and then hands it those
 * nodes.
 */
#include "targets/CDeployTargetBase.h"

#include "core/CDeployVeskCommon.h"
#include "core/IController.h"
#include "core/SelectionTree.h"
#include "tools/CFileUtil.h"

// Constructor and destructor stand here because the header only forward-declares CFileUtil, and
// unique_ptr needs the whole type to delete one.
CDeployTargetBase::CDeployTargetBase() : fileUtil_(std::make_unique<CFileUtil>()) {}
CDeployTargetBase::~CDeployTargetBase() = default;

void CDeployTargetBase::SetController(IController* controller) {
  controller_ = controller;
  common_ = controller ? &controller->getCommon() : nullptr;
  if (common_) common_->SetController(controller);
  fileUtil_->setCommon(common_);
}

void CDeployTargetBase::initializeSelectionSheetForWebApp() {
  if (!view_ || !common_) return;
  view_->clear();
  view_->setImageList(images_);
  webFilesRoot_ = view_->add(nullptr, "Web Files", "Web Files");
  servletsRoot_ = view_->add(nullptr, "Servlets", "Servlets");
  webJavaRoot_ = view_->add(nullptr, "Java Classes", "Java Classes");
  static const host::OpenModels kNone;
  common_->PopulateWEB(*view_, models_ ? *models_ : kNone);
  common_->SetInitializeNodesForWEB(webJavaRoot_, servletsRoot_, webFilesRoot_);
}

void CDeployTargetBase::initializeSelectionSheetForEJBApp() {
  if (!view_ || !common_) return;
  view_->clear();
  view_->setImageList(images_);
  ejbsRoot_ = view_->add(nullptr, "EJBs", "EJBs");
  ejbJavaRoot_ = view_->add(nullptr, "Java Classes", "Java Classes");
  static const host::OpenModels kNone;
  common_->PopulateEJB(*view_, models_ ? *models_ : kNone);
  common_->SetInitializeNodesForEJB(ejbsRoot_, ejbJavaRoot_);
}

std::string CDeployTargetBase::getDeployList() { return common_ ? common_->getDeployList() : std::string(); }
