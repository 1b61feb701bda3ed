#include "app/modMain.h"
#include "modeldoc/DocJ2EEService.h"
#include "modeldoc/DocShellProvider.h"
#include "ui/CWizardSession.h"

namespace {

// The wizard's window, with the stand-in host's log and help shown in its windows.
int runWizard(CQuayloCfg& cfg) {
  return ui::runWizard(cfg, [](const ui::HostWindows& windows) {
    modeldoc::setLogListener(windows.log);
    modeldoc::setHelpListener(windows.help);
  });
}

}  // namespace

int main(int argc, char** argv) {
  return modMain::run(argc, argv, modeldoc::installModelDocumentHost, runWizard);
}
