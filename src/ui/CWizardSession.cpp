#include "ui/CWizardSession.h"

#include <QApplication>
#include <QScreen>
#include <cstdlib>
#include <iostream>

#include "app/CDeployController.h"
#include "platform/DeployError.h"
#include "platform/ResourceStrings.h"
#include "platform/UserInterface.h"
#include "ui/CHelpViewer.h"
#include "ui/COutputWindow.h"
#include "ui/CQtUserInterface.h"
#include "ui/Twips.h"
#include "ui/WindowUtils.h"
#include "ui/frmWizard.h"

namespace ui {
namespace {

bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

}  // namespace

CWizardSession::CWizardSession(CQuayloCfg& cfg, HostWiring wire, const std::string& modelName)
    : output_(std::make_unique<COutputWindow>()),
      help_(std::make_unique<CHelpViewer>()),
      wiring_{std::move(wire)},
      wizard_(std::make_unique<frmWizard>()) {
  // The separator is the port's own text, as the output window's " - Output" is.
  if (!modelName.empty())
    wizard_->setWindowTitle(wizard_->windowTitle() + " - " + QString::fromStdString(modelName));
  if (wiring_.wire) {
    wiring_.wire({[output = output_.get()](const std::string& entry) { output->appendEntry(entry); },
                  [help = help_.get()](const std::string& topic) { help->showTopic(topic); }});
  }
  controller_ = std::make_unique<CDeployController>();
  controller_->setQuaylo(&cfg);
  controller_->setForm(wizard_.get());
  controller_->Execute();
  // The wizard and the output window side by side, the pair centred where the screen has room.
  const QScreen* screen = wizard_->screen();
  const int pair = wizard_->frameGeometry().width() + output_->frameGeometry().width();
  if (screen && pair <= screen->availableGeometry().width())
    ui::centerForm(wizard_.get(), -ui::toTwips(output_->frameGeometry().width() / 2), 0);
  output_->show();
  output_->placeBeside(wizard_.get());
  wizard_->raise();
  wizard_->activateWindow();
}

CWizardSession::~CWizardSession() {
  // The wizard goes before the controller it forwards to.
  wizard_.reset();
  controller_.reset();
}

int runWizard(CQuayloCfg& cfg, const HostWiring& wire, const std::string& modelName) {
  if (!isSet("QT_QPA_PLATFORM") && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
    std::cerr << "j2eedeploy: there is no display to show the wizard on (DISPLAY is not set); "
                 "--batch runs it without a window\n";
    return 1;
  }
  static int argc = 1;
  static char name[] = "j2eedeploy";
  static char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  application.setQuitOnLastWindowClosed(false);
  CQtUserInterface userInterface;
  std::unique_ptr<CWizardSession> session;
  try {
    session = std::make_unique<CWizardSession>(cfg, wire, modelName);
  } catch (const platform::DeployError& error) {
    std::cerr << error.description() << "\n";
    platform::userInterface().showMessage(error.description(), platform::resString(15),
                                          platform::MessageIcon::Error);
    return 1;
  }
  return application.exec();
}

}  // namespace ui
