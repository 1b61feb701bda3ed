#pragma once

#include <memory>

#include "targets/IDeployTarget.h"

class CDeployVeskCommon;
class CFileUtil;
struct TreeNode;

// What the three targets do alike: keep what the controller hands over, build the two
// selection sheets and give the summary.
class CDeployTargetBase : public IDeployTarget {
 public:
  CDeployTargetBase();
  ~CDeployTargetBase() override;

  void setCfg(CDeployTargetCfg* aCfg) override { cfg_ = aCfg; }
  void setModel(const host::OpenModels* aModel) override { models_ = aModel; }
  void setView(SelectionTree* aView) override { view_ = aView; }
  void setImage(const ImageList* images) override { images_ = images; }
  void setForm(IDeployForm* form) override { form_ = form; }
  void SetController(IController* controller) override;
  void initializeSelectionSheetForWebApp() override;
  void initializeSelectionSheetForEJBApp() override;
  std::string getDeployList() override;

 protected:
  IController* controller_ = nullptr;
  CDeployVeskCommon* common_ = nullptr;
  CDeployTargetCfg* cfg_ = nullptr;
  const host::OpenModels* models_ = nullptr;
  SelectionTree* view_ = nullptr;
  const ImageList* images_ = nullptr;
  IDeployForm* form_ = nullptr;
  std::unique_ptr<CFileUtil> fileUtil_;

  // The category nodes of the sheets last built; none when empty.
  TreeNode* webFilesRoot_ = nullptr;
  TreeNode* servletsRoot_ = nullptr;
  TreeNode* webJavaRoot_ = nullptr;
  TreeNode* ejbsRoot_ = nullptr;
  TreeNode* ejbJavaRoot_ = nullptr;
};
