#pragma once

#include <string>

#include "host/Host.h"

class CDeployTargetCfg;
class IController;
class IDeployForm;
class ImageList;
class SelectionTree;

// How the controller drives a deployment to one kind of application server.
class IDeployTarget {
 public:
  virtual ~IDeployTarget() = default;
  virtual void setCfg(CDeployTargetCfg* aCfg) = 0;
  virtual void setModel(const host::OpenModels* aModel) = 0;
  // The tree that the next initialise operation fills.
  virtual void setView(SelectionTree* aView) = 0;
  virtual void setImage(const ImageList* images) = 0;
  virtual void initializeSelectionSheetForWebApp() = 0;
  virtual void initializeSelectionSheetForEJBApp() = 0;
  // The plain-text list of what will be deployed, for the summary.
  virtual std::string getDeployList() = 0;
  // j2eeVersion: true for J2EE 1.3. compileSource is always false. j2eeModule: the module
  // kind's text (config/ModuleKind.h). Returns when the deployment has ended.
  virtual void doDeploy(bool j2eeVersion, bool compileSource, const std::string& j2eeModule) = 0;
  virtual void setForm(IDeployForm* form) = 0;
  virtual void SetController(IController* controller) = 0;
};
