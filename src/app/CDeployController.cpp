#include "app/CDeployController.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/HostConnection.h"
#include "app/IWizardView.h"
#include "config/CDeployTargetCfg.h"
#include "config/CQuayloCfg.h"
#include "config/ModuleKind.h"
#include "config/SettingsFile.h"
#include "core/CDeployVeskCommon.h"
#include "core/ImageList.h"
#include "core/SelectionTree.h"
#include "host/Tolerate.h"
#include "platform/DeployError.h"
#include "platform/Paths.h"
#include "platform/ProcessValues.h"
#include "platform/ResourceStrings.h"
#include "platform/Text.h"
#include "platform/UniqueFd.h"
#include "platform/UserInterface.h"
#include "targets/CDeployerTable.h"
#include "targets/IDeployTarget.h"
#include "verify/DeploymentCheck.h"

namespace {

using text::trimBlanks;

constexpr int kMissingPasswordText = 7;
constexpr int kTitle = 15;
namespace strings = platform::strings;

// Replaces one occurrence at most; a text without the searched part comes back unchanged.
std::string replaceFirst(std::string text, const std::string& what, const std::string& with) {
  auto at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

// The comparison is exact, including the blank at the end of each text; a node whose text differs
// in any way is treated as a real element.
bool isPlaceholderText(const std::string& text) {
  return text == "No 'EJBs' found in Kelm Model " || text == "No 'Servlets' found in Kelm Model " ||
         text == "No 'Java Model Elements' found in Kelm Model " ||
         text == "No 'Web Model Elements' found in Kelm Model ";
}

// Every descendant takes the node's ticked state, depth first; without recursion, so a deep
// model cannot exhaust the stack.
void checkSubtree(TreeNode* node) {
  // Children are pushed from last to first, so the first one lies on top. With children A and B, A
  // is popped first, then A's own children, and B after them.
  std::vector<TreeNode*> pending;
  for (TreeNode* child = node->lastChild(); child; child = child->previousSibling()) pending.push_back(child);
  while (!pending.empty()) {
    TreeNode* current = pending.back();
    pending.pop_back();
    current->checked = node->checked;
    for (TreeNode* child = current->lastChild(); child; child = child->previousSibling())
      pending.push_back(child);
  }
}

// Shows the wait pointer while it lives.
class WaitPointer {
 public:
  // The old pointer is saved before the body changes it, so nested instances restore it step by
  // step.
  explicit WaitPointer(IWizardView& view) : view_(view), previous_(view.mousePointer()) {
    view_.setMousePointer(IWizardView::kHourglass);
  }
  ~WaitPointer() { view_.setMousePointer(previous_); }
  WaitPointer(const WaitPointer&) = delete;
  WaitPointer& operator=(const WaitPointer&) = delete;

 private:
  IWizardView& view_;
  int previous_;
};

}  // namespace

// The packing check and the host connection are created first because common is then given a plain
// pointer to the one and attached to the other. The controller keeps ownership of both.
CDeployController::CDeployController()
    : host_(std::make_unique<HostConnection>()), packingCheck_(std::make_unique<verify::DeploymentCheck>()) {
  common = std::make_unique<CDeployVeskCommon>();
  common->setPackingCheck(packingCheck_.get());
  host_->attach(*common, this);
}

CDeployController::~CDeployController() = default;

host::Shell* CDeployController::GetShell() { return host_->GetShell(); }

void CDeployController::setForm(IWizardView* aForm) {
  form_ = aForm;
  sheet_.reset();
  if (!form_) return;
  sheet_.emplace(*form_, targetCfg_, *common);
  // A changed home folder may fix, or make, the server's note.
  sheet_->setValueChanged([this] { showServerNote(); });
  form_->SetController(this);
}

void CDeployController::StartReadAction() { host_->StartReadAction(); }
void CDeployController::CompleteReadAction() { host_->CompleteReadAction(); }

// Records how many exceptions are in flight, for the destructor to compare. If StartReadAction()
// throws, the object never exists and CompleteReadAction() is not called.
CDeployController::ReadAction::ReadAction(CDeployController& controller)
    : controller_(controller), unwinding_(std::uncaught_exceptions()) {
  controller_.StartReadAction();
}

CDeployController::ReadAction::~ReadAction() noexcept(false) {
  if (std::uncaught_exceptions() == unwinding_) {
    controller_.CompleteReadAction();
    return;
  }
  // The error on its way out is the one that counts.
  host::tolerate([&] { controller_.CompleteReadAction(); });
}
void CDeployController::CompleteAction() { host_->CompleteAction(); }

void CDeployController::Execute() {
  // Step 0 fills the page before the window is shown.
  GoToStep(0, kLoad);
  form_->showWindow();
}

// ---- The step machine -------------------------------------------------------------------

bool CDeployController::GoToStep(int step, int direction) {
  if (step < 0 || step > 4) return false;
  if (step == 1 && direction == kNext && !acceptWorkingDirectory()) return false;
  if (step == 2 || step == 3) finishEnabled_ = false;
  if (step == 4) finishEnabled_ = true;

  if (leavesNothingToDeploy(step, direction)) {
    platform::userInterface().showMessage(platform::resString(strings::kNothingToDeploy),
                                          platform::resString(kTitle), platform::MessageIcon::Information);
    return false;
  }
  bool password = true;
  const bool skip = SetStep(step, direction, password);
  if (!password) {
    // A configuration that types no property Password leaves the password nowhere to go.
    const std::string text =
        hasPasswordProperty()
            ? platform::resString(kMissingPasswordText)
            : replaceFirst(replaceFirst(platform::resString(strings::kNoPasswordProperty), "%1",
                                        text::forMessage(targetCfg_->getName())),
                           "%2", quaylo_ ? text::forMessage(quaylo_->path()) : std::string("quaylo.xml"));
    platform::userInterface().showMessage(text, platform::resString(kTitle), platform::MessageIcon::Error);
    if (form_->rowCount() > 3) {
      form_->setCurrentCell(3, form_->currentColumn());
      sheet_->enterCell();
    }
    return false;
  }
  if (skip) {
    bool ignored = true;
    if (direction == kNext) {
      ++step;
      SetStep(step, kNext, ignored);
      finishEnabled_ = true;
    } else {
      --step;
      SetStep(step, kBack, ignored);
    }
  }
  form_->showPage(step);
  currentStep_ = step;
  form_->setNavigation(step != 0, step != 4, finishEnabled_);
  return true;
}

std::optional<ModuleKind> CDeployController::module() const { return parseModuleKind(form_->moduleText()); }

bool CDeployController::leavesNothingToDeploy(int step, int direction) {
  if (!stopsWhereNothingIsTicked_) return false;
  const int lastTreePage = module() == ModuleKind::War ? 2 : 3;
  if (direction != kNext || currentStep_ != lastTreePage || step != lastTreePage + 1) return false;
  ReadAction read(*this);
  return !common->holdsDeployableSelection();
}

bool CDeployController::SetStep(int step, int direction, bool& password) {
  const std::optional<ModuleKind> kind = module();
  const bool skip = (kind == ModuleKind::EjbJar && step == 2) || (kind == ModuleKind::War && step == 3);
  password = true;
  switch (step) {
    case 0:
      if (!step0Initialized_) {
        initSelectionPage();
        step0Initialized_ = true;
      }
      common->getKelmSelection();
      break;
    case 1:
      if (direction == kNext) {
        storeSelectionPage();
        fillPropertySheet();
      }
      break;
    case 2:
      password = hasRealPassword();
      if (!needsPassword() || password || passwordWaived_) {
        if (direction == kNext) activateTarget();
        password = true;
      }
      break;
    case 3:
      if (direction == kNext) activateEjbSheet();
      break;
    case 4:
      Summarize();
      break;
    default:
      break;
  }
  return skip;
}

// ---- Step 0 ---------------------------------------------------------------------------

void CDeployController::initSelectionPage() {
  readSettings();
  std::vector<std::string> names;
  for (const auto& entry : quaylo_->getTargets()) names.push_back(entry.key);
  form_->setTargetNames(names);
  if (!targetCfg_ && !quaylo_->getTargets().empty()) targetCfg_ = &quaylo_->getTargets().entryAt(0).value;
  if (!targetCfg_) return;
  form_->selectTarget(targetCfg_->getName());
  // The system's usual "C:\Temp".
  if (targetCfg_->tempDir.empty()) targetCfg_->tempDir = platform::tempDir();
  form_->setWorkingDirectory(targetCfg_->tempDir);
  form_->setEditXmlChecked(targetCfg_->bEditXML);
  form_->setMediaChecked(targetCfg_->bMedia);
  form_->selectModule(moduleKindText(parseModuleKind(targetCfg_->bJ2EEModule).value_or(ModuleKind::Ear)));
  if (targetCfg_->bJ2EEVersion == "1.2")
    form_->selectJ2ee12();
  else
    form_->selectJ2ee13();
  sheet_->prepare();
}

bool CDeployController::acceptWorkingDirectory() {
  if (checkWorkingDirectory()) return true;
  form_->focusWorkingDirectory();
  return false;
}

bool CDeployController::checkWorkingDirectory() {
  platform::IUserInterface& ui = platform::userInterface();
  const std::string title = platform::resString(kTitle);
  const std::string dir = platform::absolutePath(trimBlanks(form_->workingDirectory()));
  if (dir.empty()) {
    ui.showMessage(
        replaceFirst(platform::resString(strings::kWorkingDirectoryEmpty), "%1", platform::tempDir()), title,
        platform::MessageIcon::Error);
    return false;
  }
  form_->setWorkingDirectory(dir);
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(dir, ec);
  if (std::filesystem::is_directory(status)) return true;
  if (std::filesystem::exists(status)) {
    ui.showMessage(
        replaceFirst(platform::resString(strings::kWorkingDirectoryNoFolder), "%1", text::forMessage(dir)),
        title, platform::MessageIcon::Error);
    return false;
  }
  // Batch mode creates it when the deployment starts, so a dry run leaves nothing behind.
  if (!askBeforeCreating_) return true;
  if (!ui.askYesNo(
          replaceFirst(platform::resString(strings::kWorkingDirectoryCreate), "%1", text::forMessage(dir)),
          title))
    return false;
  std::filesystem::create_directories(dir, ec);
  if (!ec) return true;
  ui.showMessage(replaceFirst(replaceFirst(platform::resString(strings::kWorkingDirectoryNotMade), "%1",
                                           text::forMessage(dir)),
                              "%2", ec.message()),
                 title, platform::MessageIcon::Error);
  return false;
}

void CDeployController::storeSelectionPage() {
  CDeployTargetCfg* cfg = quaylo_->getTargets().find(form_->targetText());
  if (!cfg)
    throw platform::DeployError("CDeployController.storeSelectionPage",
                                "no target named '" + form_->targetText() + "' in the configuration");
  const std::string dir = platform::absolutePath(trimBlanks(form_->workingDirectory()));
  if (dir.empty())
    throw platform::DeployError("CDeployController.storeSelectionPage",
                                "no working directory is named; nothing is deployed");
  cfg->tempDir = dir;
  cfg->bCleanBefore = true;
  cfg->bCleanAfter = false;
  cfg->bCompileSources = true;
  cfg->bStopOnError = true;
  cfg->bEditXML = form_->isEditXmlChecked();
  cfg->bMedia = form_->isMediaChecked();
  cfg->bJ2EEModule = form_->moduleText();
  cfg->bJ2EEVersion = form_->isJ2ee12Selected() ? "1.2" : "1.3";
  targetCfg_ = cfg;
}

// ---- Step 1 ---------------------------------------------------------------------------

void CDeployController::applyTargetRestrictions() {
  form_->setJ2ee12Enabled(true);
  form_->setJ2ee13Enabled(true);
  form_->setModuleEnabled(true);
  const TargetFacts& facts = targetFacts();
  if (facts.versions == J2eeVersions::Only12) {
    form_->setJ2ee13Enabled(false);
    form_->selectJ2ee12();
  } else if (facts.versions == J2eeVersions::Only13) {
    form_->selectJ2ee13();
    form_->setJ2ee12Enabled(false);
  }
  if (facts.onlyModule) {
    form_->selectModule(moduleKindText(*facts.onlyModule));
    form_->setModuleEnabled(false);
  }
  common->setApplicationServer(facts);
}

void CDeployController::fillPropertySheet() {
  // The grid is filled without the restrictions, and also when its read action cannot be
  // opened or completed.
  host::tolerate([&] { applyTargetRestrictions(); });
  host::tolerate([&] { StartReadAction(); });
  sheet_->fill();
  host::tolerate([&] { CompleteReadAction(); });
  showServerNote();
}

std::string CDeployController::serverNote() const {
  if (!targetCfg_) return {};
  const ServerFile& server = targetFacts().server;
  if (server.homeProperty.empty()) return {};
  const CDeployProperty* home = targetCfg_->getProperties().find(std::string(server.homeProperty));
  if (!home || CDeployVeskCommon::hasServerFile(home->value, server)) return {};
  const std::string folder = text::forMessage(platform::nativePath(home->value));
  const std::string property(server.homeProperty);
  if (server.file.empty())
    return replaceFirst(replaceFirst(platform::resString(strings::kServerFolderMissing), "%1", folder), "%2",
                        property);
  // The file as it is named below the folder.
  std::string file = CDeployVeskCommon::serverFilePath("", server);
  if (file.starts_with('/')) file.erase(0, 1);
  return replaceFirst(
      replaceFirst(replaceFirst(platform::resString(strings::kServerFileMissing), "%1", folder), "%2", file),
      "%3", property);
}

void CDeployController::showServerNote() { form_->setServerNote(serverNote()); }

// ---- Step 2 ---------------------------------------------------------------------------

const TargetFacts& CDeployController::targetFacts() const {
  return deployers::factsByDisplayName(targetCfg_ ? targetCfg_->getName() : std::string());
}

bool CDeployController::needsPassword() const { return targetCfg_ && targetFacts().needsPassword; }

bool CDeployController::hasPasswordProperty() const {
  if (!targetCfg_) return false;
  for (const auto& entry : targetCfg_->getProperties())
    if (entry.value.propType == kPropPassword) return true;
  return false;
}

bool CDeployController::hasRealPassword() {
  if (!targetCfg_) return false;
  bool real = false;
  for (const auto& entry : targetCfg_->getProperties()) {
    const CDeployProperty& property = entry.value;
    if (property.propType != kPropPassword) continue;
    if (!property.value.empty() && property.value != "********")
      real = true;
    else
      sheet_->clearPasswordCells();
  }
  return real;
}

void CDeployController::activateTarget() {
  target_ = targetCfg_->getDeployer();
  target_->SetController(this);
  target_->setCfg(targetCfg_);
  common->setCfgOnCommon(targetCfg_);
  loadTreeImages();
  target_->setImage(&form_->imageList());
  target_->setModel(&host_->getOpenModels());
  target_->setForm(form_);
  target_->setView(&form_->webTree());
  WaitPointer wait(*form_);
  // What an earlier module kind filled and this one passes over goes, before anything else
  // is filled: an EJB JAR has no web tier, a WAR no EJB tier.
  if (module() == ModuleKind::EjbJar) {
    common->dropWebTier(form_->webTree());
    return;
  }
  if (module() == ModuleKind::War) common->dropEjbTier(form_->ejbTree());
  ReadAction read(*this);
  target_->initializeSelectionSheetForWebApp();
}

void CDeployController::loadTreeImages() {
  static const struct {
    std::size_t position;  // 1-based, as the list counts
    const char* key;
    const char* file;
  } kImages[] = {
      {1, "Class", "class.bmp"},  {2, "Model", "model.bmp"}, {3, "Package", "package.bmp"},
      {4, "Top", "top_icon.bmp"}, {5, "EJB", "ejb.bmp"},     {5, "No", "syncStateDiscordant.gif"},
  };
  const std::string folder = platform::dataDir() + "/Icons/";
  ImageList& images = form_->imageList();
  for (const auto& image : kImages) {
    // The list is filled again at every activation: the first key already there ends it.
    if (!images.insert(image.position - 1, image.key, folder + image.file)) return;
  }
}

// ---- Step 3 ---------------------------------------------------------------------------

void CDeployController::activateEjbSheet() {
  if (!target_) return;
  target_->setView(&form_->ejbTree());
  WaitPointer wait(*form_);
  if (module() == ModuleKind::War) return;
  ReadAction read(*this);
  target_->initializeSelectionSheetForEJBApp();
}

// ---- Step 4 and Finish ------------------------------------------------------------------

void CDeployController::Summarize() {
  // Target and directory come from the view, the property values from the configuration. Lines end
  // with "\r\n"; the batch driver strips the '\r' before printing.
  std::string text = "*** Deployment Summary ***\r\n";
  text += "Deployment Target = " + form_->targetText() + "\r\n";
  text += "Working Directory = " + form_->workingDirectory() + "\r\n";
  if (targetCfg_) {
    for (const auto& entry : targetCfg_->getProperties()) {
      const CDeployProperty& property = entry.value;
      // A Password property is printed as the mask even when it is empty, so the summary does not
      // tell whether a password is set.
      text +=
          property.name + " = " + (property.propType == kPropPassword ? "********" : property.value) + "\r\n";
    }
  }
  text += "\r\n";
  // The deployer exists once step 2 has been activated; before that the summary has no list.
  if (target_) text += target_->getDeployList();
  if (common) text += common->getLeftOutNote(form_->targetText());
  form_->setSummaryText(text);
}

void CDeployController::deploy() {
  writeSettings();
  if (!target_)
    throw platform::DeployError("CDeployController.deploy", "no deployment target has been chosen");
  std::error_code ec;
  if (!std::filesystem::exists(targetCfg_->tempDir, ec)) {
    common->WriteLog("+++ Creating the working directory " + text::forMessage(targetCfg_->tempDir) +
                     ", which did not exist...");
    // Said here with its own reason: DeployTemp below it would fail later for none given.
    if (!std::filesystem::create_directories(targetCfg_->tempDir, ec) && ec)
      throw platform::DeployError("CDeployController.deploy",
                                  "the working directory " + text::forMessage(targetCfg_->tempDir) +
                                      " cannot be created: " + ec.message() + "; nothing is deployed");
  }
  // One deployment at a time in a working directory: another one would clean and fill the same
  // DeployTemp. The lock goes with this deployment (and is not handed to the tools it starts).
  const platform::UniqueFd inUse(::open(targetCfg_->tempDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (inUse.valid() && ::flock(inUse.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
    throw platform::DeployError("CDeployController.deploy",
                                "the working directory " + text::forMessage(targetCfg_->tempDir) +
                                    " is in use by another deployment; nothing is deployed");
  ReadAction read(*this);
  target_->doDeploy(form_->isJ2ee13Selected(), false, form_->moduleText());
  packingCheck_->deploymentEnded(*common);
}

// ---- The trees ---------------------------------------------------------------------------

void CDeployController::treeNodeChecked(TreeNode* node) {
  if (!node) return;
  // A node with children passes its state down; a childless one is tested for being a placeholder,
  // which brings up a message when it is ticked.
  if (node->childCount() > 0) {
    checkSubtree(node);
  } else if (node->checked && isPlaceholderText(node->text)) {
    // %1 becomes the target's name, or nothing without a configuration, and %2 the text of the
    // parent node.
    std::string text = replaceFirst(platform::noElementsTemplate(), "%1",
                                    common->getCfg() ? common->getCfg()->getName() : std::string());
    text = replaceFirst(text, "%2", node->parent() ? node->parent()->text : std::string());
    platform::userInterface().showMessage(text, platform::resString(kTitle),
                                          platform::MessageIcon::Information);
  }
  // The tree is recognized by its root's text. Ticking any node under "Web Files", the root
  // included, shows its tag libraries and unticking removes them.
  if (node->root()->text == "Web Files") {
    ReadAction read(*this);
    if (node->checked)
      common->displayTagLib(node);
    else
      common->removeTagLib(node);
  }
}

// ---- The settings file -------------------------------------------------------------------

std::string CDeployController::settingsPath() const {
  // An empty path stands for the default one. Reading and writing both ask here, so they use the
  // same file as long as the path is not changed in between.
  return settingsPath_.empty() ? settings::settingsFilePath() : settingsPath_;
}

void CDeployController::writeSettings() {
  storeSelectionPage();
  if (!useSettings_) return;
  // The deployment does not depend on the file: a failure is logged and the work goes on.
  std::string error;
  if (settings::writeSettings(*targetCfg_, settingsPath(), &error)) return;
  // Without a log the failure goes unreported; the deployment still goes on.
  host::tolerate([&] {
    common->WriteLog("!!!error: the settings file " + settingsPath() + " was not written: " + error);
  });
}

void CDeployController::readSettings() {
  if (!useSettings_) return;
  // The result replaces targetCfg_ even if it is null; initSelectionPage() then falls back to the
  // first target.
  targetCfg_ = settings::readSettings(*quaylo_, settingsPath(), &settingsReport_);
}
