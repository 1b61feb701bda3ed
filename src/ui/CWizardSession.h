#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

class CDeployController;
class CHelpViewer;
class COutputWindow;
class CQtUserInterface;
class CQuayloCfg;
class QTranslator;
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
//
// When the wizard ends after a deployment, or after an error's OK, the output window stays
// with a last line that says how it ended and where the log file is; the program ends when
// that window is closed. A wizard closed before any deployment ends the program at once.
class CWizardSession : public QObject {
  Q_OBJECT

 public:
  // logFile: where the host's log is, for the last line; "" to name none. modelName: the
  // model file's name for the title; "" for the title alone.
  CWizardSession(CQuayloCfg& cfg, HostWiring wire, std::string logFile = {},
                 const std::string& modelName = {});
  ~CWizardSession() override;
  CWizardSession(const CWizardSession&) = delete;
  CWizardSession& operator=(const CWizardSession&) = delete;

  frmWizard& wizard() const { return *wizard_; }
  COutputWindow& output() const { return *output_; }
  CHelpViewer& help() const { return *help_; }
  CDeployController& controller() const { return *controller_; }
  // The message boxes' answers reach the output window: a Yes counts as an error the
  // deployment went past, and what a deployment asked or said stays there with its answer.
  void listenTo(CQtUserInterface& boxes);

 signals:
  // The program is to end with this exit code.
  void programEnded(int exitCode);

 private:
  void wizardEnded(int exitCode);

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
  std::string logFile_;
  std::unique_ptr<frmWizard> wizard_;
  std::unique_ptr<CDeployController> controller_;
  int exitCode_ = 0;
};

// Qt's own texts (the buttons of message boxes, the file dialog) in the language of the
// string table, from Debian's Qt translations; none where it has no catalogue for it.
// Installed in the application while the translator lives.
std::unique_ptr<QTranslator> installQtTranslations();
// The application's style, with check boxes and option buttons as large as the font needs:
// the style sizes them by the screen's resolution only, so an 18-point font got tiny ones.
void installFontScaledStyle();

// The program's window mode: the application, message boxes for the user interface, and the
// session, until the program ends. Without a display it says so. Answers the exit code.
int runWizard(CQuayloCfg& cfg, const HostWiring& wire, const std::string& logFile = {},
              const std::string& modelName = {});

}  // namespace ui
