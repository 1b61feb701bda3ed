#include "app/CBatchDriver.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "app/CDeployController.h"
#include "app/CWindowlessView.h"
#include "config/CDeployTargetCfg.h"
#include "config/CQuayloCfg.h"
#include "platform/DeployError.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "verify/DeploymentCheck.h"

namespace {

// A wrong option found once the configuration is known.
struct UsageError {
  std::string text;
};

std::string unixLines(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// Types the value into the row's editor, as a user would.
void enterValue(CDeployController& controller, CWindowlessView& view, int row, const std::string& value) {
  CDeployProperty& property =
      controller.getTargetCfg()->getProperties().entryAt(static_cast<std::size_t>(row - 1)).value;
  view.setCurrentCell(row, 1);
  controller.propertySheet().enterCell();
  if (property.propType == kPropBoolean || property.propType == kPropEnum) {
    view.setListText(value);
    controller.propertySheet().listClicked();
  } else {
    view.setTextBoxText(value);
    controller.propertySheet().textBoxChanged();
  }
}

void setProperty(CDeployController& controller, CWindowlessView& view, const std::string& name,
                 const std::string& value) {
  CDeployTargetCfg& cfg = *controller.getTargetCfg();
  const PropertyMap& properties = cfg.getProperties();
  for (std::size_t i = 0; i < properties.size(); ++i) {
    const CDeployProperty& property = properties.entryAt(i).value;
    if (property.name != name) continue;
    if (property.propType == kPropPassword)
      throw UsageError{"--set cannot give the Password property '" + name +
                       "'; set the environment variable DEPLOY_PASSWORD instead"};
    if (property.propType == kPropBoolean && value != "True" && value != "False")
      throw UsageError{"--set '" + name + "' takes True or False, not '" + value + "'"};
    if (property.propType == kPropEnum) {
      auto choices = text::split(property.totalValue, ',');
      if (std::find(choices.begin(), choices.end(), value) == choices.end())
        throw UsageError{"--set '" + name + "' takes one of '" + property.totalValue + "', not '" + value +
                         "'"};
    }
    enterValue(controller, view, static_cast<int>(i) + 1, value);
    return;
  }
  throw UsageError{"--set: the target '" + cfg.getName() + "' has no property '" + name + "'"};
}

void selectAll(CDeployController& controller, SelectionTree& tree) {
  for (TreeNode* root : tree.roots()) {
    root->checked = true;
    controller.treeNodeChecked(root);
  }
}

}  // namespace

CBatchDriver::UserInterface::UserInterface(std::ostream& err, bool yes)
    : err_(err), yes_(yes), previous_(&platform::userInterface()) {
  platform::setUserInterface(this);
}

CBatchDriver::UserInterface::~UserInterface() { platform::setUserInterface(previous_); }

bool CBatchDriver::UserInterface::askYesNo(const std::string& text, const std::string&) {
  err_ << text << (yes_ ? "\n(answered Yes)\n" : "\n(answered No)\n");
  if (!yes_) answeredNo_ = true;
  return yes_;
}

void CBatchDriver::UserInterface::showMessage(const std::string& text, const std::string&,
                                              platform::MessageIcon) {
  err_ << text << "\n";
}

void CBatchDriver::UserInterface::endProcess(int exitCode) {
  throw platform::ProcessEnded{answeredNo_ ? kStopped : exitCode};
}

void CBatchDriver::UserInterface::editDescriptors(const std::vector<std::string>& files, IController*) {
  err_ << "No descriptor editor without a window; the descriptors are used as generated:\n";
  for (const std::string& file : files) err_ << "  " << file << "\n";
}

int CBatchDriver::run() {
  UserInterface ui(err_, options_.yes);
  try {
    return runSteps();
  } catch (const UsageError& e) {
    err_ << e.text << "\n\n" << CommandLine::usage();
    return kUsage;
  } catch (const platform::ProcessEnded& e) {
    return e.exitCode;
  } catch (const platform::DeployError& e) {
    err_ << e.description() << "\n";
    return kError;
  } catch (const std::exception& e) {
    err_ << e.what() << "\n";
    return kError;
  }
}

int CBatchDriver::runSteps() {
  CDeployController controller;
  CWindowlessView view;
  controller.setQuaylo(&quaylo_);
  controller.setForm(&view);
  if (options_.settings) controller.setSettingsPath(*options_.settings);
  controller.Execute();

  // Step 0's controls.
  if (options_.target) {
    const auto& names = view.targetNames();
    if (std::find(names.begin(), names.end(), *options_.target) == names.end())
      throw UsageError{"--target: quaylo.xml has no target '" + *options_.target + "'"};
    view.selectTarget(*options_.target);
  }
  if (options_.workdir) view.setWorkingDirectory(*options_.workdir);
  if (options_.editXml) view.setEditXmlChecked(true);
  if (options_.module) view.selectModule(*options_.module);
  if (options_.j2ee) {
    if (*options_.j2ee == "1.2")
      view.selectJ2ee12();
    else
      view.selectJ2ee13();
  }
  controller.GoToStep(1, CDeployController::kNext);

  // The target's restrictions win over the options.
  const std::string target = view.targetText();
  if (options_.module && view.moduleText() != *options_.module)
    err_ << "The target '" << target << "' deploys module " << view.moduleText() << ": using it instead of "
         << *options_.module << "\n";
  const std::string version = view.isJ2ee12Selected() ? "1.2" : "1.3";
  if (options_.j2ee && version != *options_.j2ee)
    err_ << "The target '" << target << "' deploys J2EE " << version << ": using it instead of "
         << *options_.j2ee << "\n";

  // Step 1's grid.
  for (const auto& [name, value] : options_.sets) setProperty(controller, view, name, value);
  if (const char* password = std::getenv("DEPLOY_PASSWORD")) {
    const PropertyMap& properties = controller.getTargetCfg()->getProperties();
    for (std::size_t i = 0; i < properties.size(); ++i)
      if (properties.entryAt(i).value.propType == kPropPassword)
        enterValue(controller, view, static_cast<int>(i) + 1, password);
  }

  // Steps 2 to 4; a WebLogic target without a password stays on step 1.
  for (int step = 2; controller.currentStep() < 4; step = controller.currentStep() + 1) {
    if (!controller.GoToStep(step, CDeployController::kNext)) return kStopped;
    if (options_.selectAll && controller.currentStep() == 2) selectAll(controller, view.webTree());
    if (options_.selectAll && controller.currentStep() == 3) selectAll(controller, view.ejbTree());
  }
  out_ << unixLines(view.summaryText());
  out_.flush();
  if (options_.dryRun) return kSuccess;
  if (options_.descriptorsOnly) controller.packingCheck().stopBeforePacking(&out_);
  controller.deploy();
  return kSuccess;
}
