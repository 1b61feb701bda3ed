#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/CPropertySheet.h"
#include "config/ModuleKind.h"
#include "config/SettingsFile.h"
#include "core/IController.h"

class CDeployTargetCfg;
class CDeployVeskCommon;
class CQuayloCfg;
class HostConnection;
struct TargetFacts;
class IDeployTarget;
class IWizardView;
class SelectionTree;
struct TreeNode;
namespace verify {
class DeploymentCheck;
}

// The one controller of the process: it holds the host connection, the chosen target
// configuration and the deployment target made from it, and runs the wizard's steps.
// Creating it connects to the host; a host that cannot be reached raises the system's error.
class CDeployController : public IController {
 public:
  // Directions passed with a step.
  enum Direction { kLoad = 0, kBack = 1, kNext = 2 };

  CDeployController();
  ~CDeployController() override;
  CDeployController(const CDeployController&) = delete;
  CDeployController& operator=(const CDeployController&) = delete;

  host::Shell* GetShell() override;
  CDeployVeskCommon& getCommon() override { return *common; }

  // Also gives the window this controller and makes it the process's wizard window.
  void setForm(IWizardView* aForm);
  IWizardView* getForm() const { return form_; }
  void setQuaylo(CQuayloCfg* aQuaylo) { quaylo_ = aQuaylo; }
  CQuayloCfg* quaylo() const { return quaylo_; }

  // A read action opens only when no action is open; completing closes whatever is open.
  void StartReadAction();
  void CompleteReadAction();
  void CompleteAction();

  // StartReadAction for its lifetime: the action is completed also when the reads inside
  // throw. A failure to complete it then is dropped, so the first error is the one seen.
  class ReadAction {
   public:
    explicit ReadAction(CDeployController& controller);
    ~ReadAction() noexcept(false);
    ReadAction(const ReadAction&) = delete;
    ReadAction& operator=(const ReadAction&) = delete;

   private:
    CDeployController& controller_;
    int unwinding_;
  };

  // Finish: writes the settings file and runs the deployment.
  void deploy();
  void PositionTextBox() { sheet_->positionTextBox(); }
  CDeployTargetCfg* getTargetCfg() const { return targetCfg_; }
  // Whether the current target must have a password before step 2 (a WebLogic target), and
  // whether its configuration gives it a property of type Password to take one: without
  // one it cannot leave step 1.
  bool needsPassword() const;
  bool hasPasswordProperty() const;
  // Lets step 2 be entered without the password: a dry run deploys nothing.
  void waivePassword() { passwordWaived_ = true; }
  std::string RegisterProperty(int PropertyRow) { return sheet_->registerProperty(PropertyRow); }
  // What entering a step does. password turns False when a target that needs a password
  // has no real one, and the wizard must stay where it is. Answers whether the module kind passes
  // over the step.
  bool SetStep(int step, int direction, bool& password);
  void Summarize();
  // Enters step 0 as the window's first display and shows the window.
  void Execute();

  // ---- The wizard's navigation, shared by the windows that serve the controller ----------
  // The only way to change page: Back calls it with (current - 1, kBack), Next with
  // (current + 1, kNext). Answers False when the wizard stayed on its page: a target that
  // needs a password has none, or (when asked for, below) Next leaves the last tree page of
  // the module kind while no tree holds anything deployable; both say so in a message.
  bool GoToStep(int step, int direction);
  // On: Next from the last tree page with nothing deployable ticked stays there, where the
  // user can tick something. Off (the batch mode): the deployment says so itself and ends.
  void setStopsWhereNothingIsTicked(bool stops) { stopsWhereNothingIsTicked_ = stops; }
  int currentStep() const { return currentStep_; }
  bool isFinishEnabled() const { return finishEnabled_; }
  // The grid's handlers, for the window to forward its events to.
  CPropertySheet& propertySheet() { return *sheet_; }
  void propertySheet_EnterCell() { sheet_->enterCell(); }
  // The tree's check handling after the user ticked or unticked a node: the node's subtree
  // follows it, a ticked placeholder shows the no-elements message, and web files add or
  // remove their tag libraries.
  void treeNodeChecked(TreeNode* node);

  // The line beside the grid about the current target's server: its home folder lacks the
  // file its deployment looks for (targets/CDeployerTable.h); "" when nothing is missing.
  std::string serverNote() const;

  // The deployment target of the last step-2 entry; none before.
  IDeployTarget* getTarget() const { return target_.get(); }
  // The settings file read at step 0 and written at Finish; "" for the usual one in TEMP.
  void setSettingsPath(const std::string& path) { settingsPath_ = path; }
  // Off: step 0 starts from the configuration's defaults and Finish writes no settings.
  void setUseSettings(bool use) { useSettings_ = use; }
  // On (the window): a working directory that does not exist is created at step 0's Next
  // after a question. Off (batch): it is created when the deployment starts, with a log line.
  void setAskBeforeCreatingWorkingDirectory(bool ask) { askBeforeCreating_ = ask; }
  // What step 0 found in the settings file.
  const settings::ReadReport& settingsReport() const { return settingsReport_; }

  // The verification every deployment runs before it packs (verify/DeploymentCheck.h).
  verify::DeploymentCheck& packingCheck() { return *packingCheck_; }

  // The shared services object, created with the controller.
  std::unique_ptr<CDeployVeskCommon> common;

 private:
  void initSelectionPage();
  // Step 0's Next: the working directory box must name a folder; it is made absolute here.
  // False, after a message, when the wizard must stay on step 0, with the keyboard in the box.
  bool acceptWorkingDirectory();
  bool checkWorkingDirectory();
  void storeSelectionPage();
  void applyTargetRestrictions();
  // The module list's kind; none for a text that names none.
  std::optional<ModuleKind> module() const;
  // The facts of the current target by its name (targets/CDeployerTable.h).
  const TargetFacts& targetFacts() const;
  bool hasRealPassword();
  void activateTarget();
  void activateEjbSheet();
  // Next from the last tree page of the module kind with nothing deployable ticked.
  bool leavesNothingToDeploy(int step, int direction);
  void showServerNote();
  void loadTreeImages();
  void fillPropertySheet();
  void writeSettings();
  void readSettings();
  std::string settingsPath() const;

  IWizardView* form_ = nullptr;
  CQuayloCfg* quaylo_ = nullptr;
  bool passwordWaived_ = false;
  CDeployTargetCfg* targetCfg_ = nullptr;
  std::unique_ptr<IDeployTarget> target_;
  std::unique_ptr<HostConnection> host_;
  std::unique_ptr<verify::DeploymentCheck> packingCheck_;
  std::optional<CPropertySheet> sheet_;  // on the form, from setForm on
  bool step0Initialized_ = false;
  std::string settingsPath_;
  bool useSettings_ = true;
  bool stopsWhereNothingIsTicked_ = false;
  bool askBeforeCreating_ = true;
  settings::ReadReport settingsReport_;

  // The wizard's own two values.
  int currentStep_ = 0;
  bool finishEnabled_ = false;
};
