#include "app/CBatchDriver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "app/CDeployController.h"
#include "app/CWindowlessView.h"
#include "app/NearestName.h"
#include "app/SummaryJson.h"
#include "app/TargetListing.h"
#include "config/CDeployTargetCfg.h"
#include "config/CQuayloCfg.h"
#include "config/SettingsFile.h"
#include "core/CDeployVeskCommon.h"
#include "platform/DeployError.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "verify/DeploymentCheck.h"

namespace {

// A wrong option found once the configuration is known: one line, then the hint, or a
// message that lists what there is instead.
struct UsageError {
  std::string text;
  bool tryHelp = true;
};

// What a dry run puts into a Password property that has no value, so that the wizard moves
// on; it never leaves the process, as a dry run deploys nothing.
constexpr const char* kDryRunPassword = "(dry run)";
constexpr const char* kPasswordHint = "set DEPLOY_PASSWORD or give --password-file FILE";

std::string shown(const std::string& input) { return "'" + text::forMessage(input) + "'"; }

// The controller's summary ends its lines with "\r\n"; dropping every '\r' turns "a\r\nb" into
// "a\nb".
std::string unixLines(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// Eight asterisks count as no password. CDeployController::hasRealPassword() applies the same
// test, and the two must agree: otherwise a dry run could leave a value in place that step 2 still
// refuses.
bool isRealPassword(const std::string& value) { return !value.empty() && value != "********"; }

// Where a target that needs a password has no property to take it.
std::string noPasswordProperty(const CDeployController& controller) {
  const std::string file =
      controller.quaylo() ? text::forMessage(controller.quaylo()->path()) : "its configuration";
  return file + " gives none of its properties the type Password";
}

// Types the value into the row's editor, as a user would.
void enterValue(CDeployController& controller, CWindowlessView& view, int row, const std::string& value) {
  // Grid rows count from 1 here and the property map from 0, so row 1 is entry 0. Row 0 must not
  // be passed: the subtraction would give -1 and the cast a huge index.
  CDeployProperty& property =
      controller.getTargetCfg()->getProperties().entryAt(static_cast<std::size_t>(row - 1)).value;
  // The cell is made current before enterCell(), and the editor is filled before the change
  // handler runs, so each handler finds the view in the state it is told about.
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

// Every Password property whose value passes the test takes the password.
template <typename Test>
void enterPasswords(CDeployController& controller, CWindowlessView& view, const std::string& password,
                    Test&& test) {
  const PropertyMap& properties = controller.getTargetCfg()->getProperties();
  for (std::size_t i = 0; i < properties.size(); ++i) {
    const CDeployProperty& p = properties.entryAt(i).value;
    // The test sees the value as it stands before enterValue() changes it. A target with two
    // Password properties gets the same password in both.
    if (p.propType == kPropPassword && test(p.value))
      enterValue(controller, view, static_cast<int>(i) + 1, password);
  }
}

// The value as the property stores it, or what is wrong with it.
std::string checkedValue(const CDeployProperty& property, const std::string& value) {
  const std::string name = shown(property.name);
  if (property.propType == kPropPassword)
    throw UsageError{"--set cannot give the Password property " + name +
                     ", where the process list would show it; " + kPasswordHint + " instead"};
  if (property.propType == kPropBoolean) {
    const std::string word = text::upperAscii(value);
    if (word == "TRUE") return "True";
    if (word == "FALSE") return "False";
    throw UsageError{"--set " + name + " takes True or False, not " + shown(value)};
  }
  // The scripts run in other folders than this process: a folder taken from the current one
  // is handed on absolute, as the working directory is.
  if (property.propType == kPropDir) {
    const std::string folder = text::trimBlanks(value);
    if (!folder.empty() && !folder.starts_with('/') && !folder.starts_with('~'))
      return platform::absolutePath(folder);
  }
  if (property.propType == kPropEnum) {
    const std::vector<std::string> choices = text::split(property.totalValue, ',');
    if (std::find(choices.begin(), choices.end(), value) != choices.end()) return value;
    std::string text = "--set " + name + " takes one of " +
                       shown(text::replaceAll(property.totalValue, ",", ", ")) + ", not " + shown(value);
    if (auto near = nearestName(value, choices)) text += "; did you mean " + shown(*near) + "?";
    throw UsageError{text};
  }
  return value;
}

void selectAll(CDeployController& controller, SelectionTree& tree) {
  for (TreeNode* root : tree.roots()) {
    // Ticked before the call, because treeNodeChecked() copies the root's present state to its
    // descendants; the other order would spread the old state.
    root->checked = true;
    controller.treeNodeChecked(root);
  }
}

// The first line of an owner-only file.
std::string readPasswordFile(const std::string& path) {
  const char* kSource = "CBatchDriver.readPasswordFile";
  const std::string file = "the password file " + shown(path);
  // O_NONBLOCK keeps open() from waiting for a writer when the path is a named pipe, which the
  // file type test then refuses. O_CLOEXEC closes the descriptor in programs started by exec.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw platform::DeployError(kSource, "cannot read " + file + ": " + std::strerror(errno));
  struct stat st {};
  std::string problem;
  // The open descriptor is examined, not the path, so the file tested is the one that is read even
  // if the path is replaced meanwhile. Problems found from here on are noted in a string and
  // thrown after close().
  if (::fstat(fd, &st) != 0) {
    problem = "cannot read " + file + ": " + std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    problem = file + " is not a plain file";
  } else if ((st.st_mode & 077) != 0) {
    // The mask 077 covers the group's and others' bits: 0600 and 0400 pass, while 0640 leaves 040
    // and is refused. Masking with 07777 drops the file type, so 0100640 is shown as "0640".
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    problem = file + " is refused: users other than its owner may read or change it (mode " + mode +
              "); make it readable by its owner only: chmod 600 " + text::forMessage(path);
  }
  std::string text;
  char chunk[4096];
  constexpr std::size_t kEnough = 64 * 1024;  // a password is a line, not a file's worth
  // The size is tested before each read, so the last chunk can take the text past kEnough, by less
  // than one chunk.
  while (problem.empty() && text.size() < kEnough && text.find('\n') == std::string::npos) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // A signal arrived before any byte was read; that is no failure, so the read is tried again.
    if (n < 0 && errno == EINTR) continue;
    // Zero means end of file, so a last line without a newline is accepted. A negative count
    // leaves the loop as well, with the problem noted.
    if (n < 0) problem = "cannot read " + file + ": " + std::strerror(errno);
    if (n <= 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!problem.empty()) throw platform::DeployError(kSource, problem);
  // Without a newline find() returns npos, the largest size, and min() keeps the whole text.
  // "secret\r\nnote" is cut to "secret\r" here and to "secret" by the next line; blanks stay part
  // of the password.
  text.resize(std::min(text.find('\n'), text.size()));
  if (!text.empty() && text.back() == '\r') text.pop_back();
  if (text.empty()) throw platform::DeployError(kSource, file + " holds no password on its first line");
  return text;
}

}  // namespace

CBatchDriver::UserInterface::UserInterface(std::ostream& err, bool yes, bool quiet, ErrorCount* errors)
    : err_(err), yes_(yes), quiet_(quiet), errors_(errors), previous_(&platform::userInterface()) {
  platform::setUserInterface(this);
}

CBatchDriver::UserInterface::~UserInterface() { platform::setUserInterface(previous_); }

bool CBatchDriver::UserInterface::askYesNo(const std::string& text, const std::string&) {
  releaseMessages();
  err_ << text::forTerminal(text) << (yes_ ? "\n(answered Yes)\n" : "\n(answered No)\n");
  if (!yes_) answeredNo_ = true;
  if (yes_ && errors_) errors_->answeredYes();
  return yes_;
}

void CBatchDriver::UserInterface::showMessage(const std::string& text, const std::string&,
                                              platform::MessageIcon) {
  if (holding_) {
    held_.push_back(text);
    return;
  }
  err_ << text::forTerminal(text) << "\n";
}

// Ends the holding as well. With nothing held it prints nothing, so endProcess() and the guard in
// fillTrees() can call it without a test.
void CBatchDriver::UserInterface::releaseMessages() {
  holding_ = false;
  for (const std::string& text : held_) err_ << text::forTerminal(text) << "\n";
  held_.clear();
}

void CBatchDriver::UserInterface::dropMessages() {
  holding_ = false;
  held_.clear();
}

void CBatchDriver::UserInterface::endProcess(int exitCode) {
  releaseMessages();
  // Thrown instead of ending the process here, so the stack unwinds, destructors run, and run()
  // picks the exit code.
  throw platform::ProcessEnded{answeredNo_ ? kStopped : exitCode};
}

void CBatchDriver::UserInterface::editDescriptors(const std::vector<std::string>& files, IController*) {
  if (quiet_) return;
  err_ << "No descriptor editor without a window; the descriptors are used as generated:\n";
  for (const std::string& file : files) err_ << "  " << file << "\n";
}

void CBatchDriver::info(const std::string& text) {
  if (!options_.quiet) err_ << text << "\n";
}

void CBatchDriver::warning(const std::string& text) {
  err_ << text << "\n";
  // printSummary() hands this list to the JSON, so a warning raised after it reaches standard
  // error alone.
  warnings_.push_back(text);
}

std::optional<std::string> CBatchDriver::takePassword() const {
  std::optional<std::string> fromEnvironment;
  // Copied before unsetenv(), which may invalidate the pointer from getenv(). A variable that is
  // set but empty counts as not given.
  if (const char* value = std::getenv("DEPLOY_PASSWORD"); value && *value) fromEnvironment = value;
  ::unsetenv("DEPLOY_PASSWORD");
  // The file wins over the variable. It is read last, so the variable is already gone even when
  // reading the file throws.
  if (options_.passwordFile) return readPasswordFile(*options_.passwordFile);
  return fromEnvironment;
}

int CBatchDriver::finished(int code) {
  if (code != kSuccess || errors_.count() == 0) return code;
  const int n = errors_.count();
  err_ << "j2eedeploy: finished after errors: the deployment went on past " << n
       << (n == 1 ? " error" : " errors") << " (the !!!error: lines and the questions above)\n";
  return kFinishedAfterErrors;
}

int CBatchDriver::run() {
  UserInterface ui(err_, options_.yes, options_.quiet, &errors_);
  try {
    return runSteps(ui);
  } catch (const UsageError& e) {
    err_ << "j2eedeploy: " << e.text << "\n";
    if (e.tryHelp) err_ << "Try 'j2eedeploy --help'.\n";
    return kUsage;
  } catch (const platform::ProcessEnded& e) {
    // Ended before the deployment's end: never a success.
    return e.exitCode == kSuccess ? kStopped : e.exitCode;
  } catch (const verify::StoppedBeforePacking& e) {
    // --descriptors-only: the end that was asked for.
    return finished(e.exitCode);
  } catch (const platform::DeployError& e) {
    err_ << text::forTerminal(e.message()) << "\n";
    return kError;
  } catch (const std::exception& e) {
    err_ << text::forTerminal(e.what()) << "\n";
    return kError;
  }
}

int CBatchDriver::runSteps(UserInterface& ui) {
  const std::optional<std::string> password = takePassword();
  CDeployController controller;
  CWindowlessView view;
  controller.setQuaylo(&quaylo_);
  controller.setForm(&view);
  if (options_.settings) controller.setSettingsPath(*options_.settings);
  controller.setUseSettings(!options_.noSettings);
  controller.setAskBeforeCreatingWorkingDirectory(false);
  controller.Execute();
  reportSettings(controller.settingsReport());

  // Step 0's controls.
  chooseTarget(view);
  if (options_.workdir) view.setWorkingDirectory(*options_.workdir);
  if (options_.editXml) view.setEditXmlChecked(true);
  if (options_.module) view.selectModule(*options_.module);
  if (options_.j2ee) {
    if (*options_.j2ee == "1.2")
      view.selectJ2ee12();
    else
      view.selectJ2ee13();
  }
  // A working directory that names no folder is a wrong option; the message said why.
  if (!controller.GoToStep(1, CDeployController::kNext)) return kUsage;

  // The target's restrictions win over the options.
  const std::string target = shown(view.targetText());
  if (options_.module && view.moduleText() != *options_.module)
    warning("The target " + target + " deploys module " + view.moduleText() + ": using it instead of " +
            *options_.module);
  const std::string version = view.isJ2ee12Selected() ? "1.2" : "1.3";
  if (options_.j2ee && version != *options_.j2ee)
    warning("The target " + target + " deploys J2EE " + version + ": using it instead of " + *options_.j2ee);

  // Step 1's grid.
  setProperties(controller, view);
  if (password) enterPasswords(controller, view, *password, [](const std::string&) { return true; });
  if (options_.passwordFile && !controller.needsPassword() && !controller.hasPasswordProperty())
    warning("The target " + target + " takes no password: --password-file is not used");

  if (!fillTrees(controller, view, ui)) return kStopped;
  printSummary(controller, view);
  if (options_.dryRun) return kSuccess;
  // Standard output holds the JSON summary alone when it is asked for.
  if (options_.descriptorsOnly) {
    controller.packingCheck().stopBeforePacking(options_.json ? &err_ : &out_);
    controller.getCommon().setRunsNoTool(true);
  }
  if (options_.noVerify) controller.packingCheck().disable();
  controller.deploy();
  return finished(kSuccess);
}

void CBatchDriver::chooseTarget(CWindowlessView& view) {
  if (!options_.target) return;
  const auto& names = view.targetNames();
  // Needs the names that step 0 put into the view. Testing here makes an unknown target a usage
  // error, exit code 2; storeSelectionPage() would report it as a DeployError, exit code 1.
  if (std::find(names.begin(), names.end(), *options_.target) == names.end())
    throw UsageError{"--target: " + listing::unknownTarget(quaylo_, *options_.target), false};
  view.selectTarget(*options_.target);
}

void CBatchDriver::reportSettings(const settings::ReadReport& report) {
  const std::string file = shown(report.path);
  // Tested first because the controller then skips the reading and leaves the report unfilled.
  if (options_.noSettings) {
    info("Settings: none read (--no-settings); the configuration's defaults apply and none are written");
    return;
  }
  switch (report.outcome) {
    case settings::ReadReport::kRead:
      info("Settings read from " + file + " (target " + shown(report.target) + ")");
      break;
    case settings::ReadReport::kNoFile:
      info("Settings: no file " + file + "; the configuration's defaults apply");
      break;
    case settings::ReadReport::kNotUsed:
      warning("The settings file " + file + " is not used: " + report.reason +
              "; the configuration's defaults apply");
      break;
    case settings::ReadReport::kStopped:
      warning("The settings file " + file + " is not used from line " + std::to_string(report.line) +
              " on: " + report.reason + "; the first target is chosen");
      break;
  }
}

void CBatchDriver::setProperties(CDeployController& controller, CWindowlessView& view) {
  const CDeployTargetCfg& cfg = *controller.getTargetCfg();
  const PropertyMap& properties = cfg.getProperties();
  for (const auto& [name, value] : options_.sets) {
    // The row counts from 0 while searching and is raised by 1 for the grid. When a name occurs
    // twice, the later value overwrites the earlier one.
    std::size_t row = 0;
    while (row < properties.size() && properties.entryAt(row).value.name != name) ++row;
    if (row == properties.size()) throw UsageError{"--set: " + listing::unknownProperty(cfg, name), false};
    const std::string stored = checkedValue(properties.entryAt(row).value, value);
    enterValue(controller, view, static_cast<int>(row) + 1, stored);
  }
}

bool CBatchDriver::fillTrees(CDeployController& controller, CWindowlessView& view, UserInterface& ui) {
  auto tick = [&] {
    if (options_.selectAll && controller.currentStep() == 2) selectAll(controller, view.webTree());
    if (options_.selectAll && controller.currentStep() == 3) selectAll(controller, view.ejbTree());
  };
  // A WebLogic target without a password stays on step 1; a dry run goes on without one.
  // Its message waits until it is known to matter, and is never lost to an error.
  struct Release {
    UserInterface& ui;
    ~Release() { ui.releaseMessages(); }
  } release{ui};
  const std::string target = shown(view.targetText());
  // A configuration whose target needs a password but types none of its properties Password
  // leaves the password nowhere to go: say that, not that it was not given.
  const bool nowhere = controller.needsPassword() && !controller.hasPasswordProperty();
  if (nowhere && options_.dryRun) {
    warning("The target " + target + " needs a password, but " + noPasswordProperty(controller) +
            ": the dry run goes on, but a deployment cannot");
    controller.waivePassword();
  }
  // A review of the descriptors starts no tool, so the server's password is not needed.
  if (options_.descriptorsOnly) controller.waivePassword();
  ui.holdMessages();
  if (!controller.GoToStep(2, CDeployController::kNext)) {
    if (!options_.dryRun) {
      // The window's message says the same as the line below when the password has nowhere to go.
      if (nowhere)
        ui.dropMessages();
      else
        ui.releaseMessages();
      const std::string why = nowhere ? ", but " + noPasswordProperty(controller) +
                                            ", so DEPLOY_PASSWORD and --password-file have nowhere to go: "
                                            "write <type>Password</type> in its password property"
                                      : std::string(": ") + kPasswordHint;
      err_ << "j2eedeploy: the target " << target << " needs a password" << why << "\n";
      return false;
    }
    ui.dropMessages();
    warning("No password given: the dry run goes on without one, but a deployment to " + target +
            " needs it: " + kPasswordHint);
    enterPasswords(controller, view, kDryRunPassword,
                   [](const std::string& v) { return !isRealPassword(v); });
    ui.holdMessages();
    if (!controller.GoToStep(2, CDeployController::kNext)) {
      ui.releaseMessages();
      return false;
    }
  }
  ui.releaseMessages();
  tick();
  while (controller.currentStep() < 4) {
    if (!controller.GoToStep(controller.currentStep() + 1, CDeployController::kNext)) return false;
    tick();
  }
  return true;
}

void CBatchDriver::printSummary(CDeployController& controller, const CWindowlessView& view) {
  if (options_.json)
    out_ << summaryJson(controller, view, warnings_, options_.dryRun) << "\n";
  else
    // For a terminal: a name's control characters shown escaped, not obeyed.
    out_ << text::forTerminal(unixLines(view.summaryText()));
  // A summary that was not written is not deployed; the program names the stream that failed.
  out_.flush();
  if (!out_) throw platform::ProcessEnded{kError};
}
