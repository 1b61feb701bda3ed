#pragma once

// The wizard run without a window over a small model document: the shipped quaylo.xml, the
// stand-in host, the controller and its window-less view, TEMP and the settings file in a
// scratch folder, and a user interface that records what it was shown.

#include <memory>
#include <string>

#include "app/CDeployController.h"
#include "app/CWindowlessView.h"
#include "config/CDeployTargetCfg.h"
#include "config/CQuayloCfg.h"
#include "support/TestSupport.h"

namespace apptest {

// A Java code model with a servlet, a class and a session bean, and a web model whose
// context is "shopctx"; the host selection is the servlet.
extern const char* const kShopModel;

class WizardHarness {
 public:
  explicit WizardHarness(const std::string& modelXml = kShopModel);
  ~WizardHarness();

  // Loads the window: step 0 with the settings file read.
  void load();
  // Next and Back as the buttons call them; true when the page changed.
  bool next() { return controller->GoToStep(controller->currentStep() + 1, CDeployController::kNext); }
  bool back() { return controller->GoToStep(controller->currentStep() - 1, CDeployController::kBack); }
  // From step 0 to step 1 with this target, module and version.
  void toStep1(const std::string& target, const std::string& module = "EAR", bool j2ee13 = true);

  // A row's property of the current target; row 1 is the first.
  CDeployProperty& property(int row);
  int rowOf(const std::string& propertyName);
  // Makes the row current and types text into the text box, as a user would.
  void type(int row, const std::string& text);

  // An extra target at the end of the registry, deployed by the reference implementation.
  CDeployTargetCfg& addTarget(const std::string& name, std::initializer_list<CDeployProperty> properties);

  testsupport::ScopedTempDir temp;
  testsupport::RecordingUserInterface ui;
  CQuayloCfg quaylo;
  CWindowlessView view;
  std::unique_ptr<CDeployController> controller;
  std::string settingsPath;
};

CDeployProperty prop(const std::string& name, const std::string& value, int type);

}  // namespace apptest
