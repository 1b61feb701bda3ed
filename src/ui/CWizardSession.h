#pragma once

#include <functional>
#include <memory>
#include <string>

class CDeployController;
class CHelpViewer;
class COutputWindow;
class CQuayloCfg;
class frmWizard;

namespace ui {

// What the windows offer the host: the output window's log and the help viewer.
struct HostWindows {
  std::function<void(const std::string& entry)> log;
  std::function<void(const std::string& topic)> help;
};
// Connects the host's log and help to the windows; called again with empty functions when
// the windows go.
using HostWiring = std::function<void(const HostWindows& windows)>;

// One run of the wizard inside a running application: the output window and the help viewer
// connected to the host, the controller (which connects to the host: a host that cannot be
// reached raises the system's error) and the wizard, shown at step 0 with the output window
// beside it, its title naming the model file when it is given ("shop.xmi"). Questions and
// messages go through the process's user interface.
class CWizardSession {
 public:
  CWizardSession(CQuayloCfg& cfg, HostWiring wire, const std::string& modelName = {});
  ~CWizardSession();
  CWizardSession(const CWizardSession&) = delete;
  CWizardSession& operator=(const CWizardSession&) = delete;

  frmWizard& wizard() const { return *wizard_; }
  COutputWindow& output() const { return *output_; }
  CHelpViewer& help() const { return *help_; }
  CDeployController& controller() const { return *controller_; }

 private:
  // Unwires the host when it goes, also when the session could not be made.
  struct Wiring {
    HostWiring wire;
    ~Wiring() {
      if (wire) wire({});
    }
  };

  std::unique_ptr<COutputWindow> output_;
  std::unique_ptr<CHelpViewer> help_;
  Wiring wiring_;
  std::unique_ptr<frmWizard> wizard_;
  std::unique_ptr<CDeployController> controller_;
};

// The program's window mode: the application, message boxes for the user interface, and the
// session, until the process ends. Without a display it says so. Answers the exit code.
int runWizard(CQuayloCfg& cfg, const HostWiring& wire, const std::string& modelName = {});

}  // namespace ui
