#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>

#include "app/modMain.h"
#include "modeldoc/DocJ2EEService.h"
#include "modeldoc/DocShellProvider.h"
#include "modeldoc/ModelDocument.h"
#include "platform/InputFile.h"
#include "platform/Text.h"
#include "ui/CWizardSession.h"
#include "umbrello/UmbrelloHost.h"

namespace {

bool g_quietLog = false;
std::function<void(const std::string&)> g_logged;
// The model file's name, which the wizard's title shows: "shop.xmi".
std::string g_modelName;

bool isErrorEntry(const std::string& entry) {
  return entry.rfind("!!!error: ", 0) == 0 || entry.rfind("ERROR", 0) == 0;
}

// Quiet, standard error shows the log's error lines only.
void echoErrorLine(const std::string& entry) {
  if (isErrorEntry(entry)) std::cerr << text::forTerminal(entry) << '\n';
}

// --print-model: an Umbrello file as the model document it amounts to, a model document as
// it is.
void printModel(const std::string& model, const modeldoc::DocumentOptions& options) {
  if (umbrello::isUmbrelloFile(model)) {
    umbrello::OpenedModel opened = umbrello::openUmbrelloFile(model, true);
    modeldoc::reportWarnings(opened.warnings, options);
    std::cout << opened.modelText;
    return;
  }
  std::unique_ptr<modeldoc::ModelDocument> document = modeldoc::ModelDocument::open(model);
  modeldoc::reportWarnings(document->warnings(), options);
  std::string text, why;
  platform::readInputFile(model, modeldoc::ModelDocument::kMaxFileSize, &text, &why);
  std::cout << text;
}

// The stand-in host over the model document, or over an Umbrello file (".xmi"). Quiet, its
// log still fills the log file, and standard error shows the log's error lines only.
void installHost(const std::string& model, const modMain::HostOptions& options) {
  g_quietLog = options.quietLog;
  g_logged = options.logged;
  g_modelName = text::forMessage(std::filesystem::path(model).filename().string(), 200);
  const modeldoc::DocumentOptions document{options.strict, !options.quietLog, options.warn};
  if (options.printModel) return printModel(model, document);
  if (umbrello::isUmbrelloFile(model))
    umbrello::installUmbrelloHost(model, document);
  else
    modeldoc::installModelDocumentHost(model, document);
  if (!options.quietLog && !g_logged) return;
  modeldoc::setLogListener([](const std::string& entry) {
    if (g_quietLog) echoErrorLine(entry);
    if (g_logged) g_logged(entry);
  });
}

// The wizard's window, titled with the model file's name, with the stand-in host's log and
// help shown in its windows.
int runWizard(CQuayloCfg& cfg) {
  return ui::runWizard(
      cfg,
      [](const ui::HostWindows& windows) {
        modeldoc::setHelpListener(windows.help);
        if (!windows.log) {
          modeldoc::setLogListener(g_quietLog ? modeldoc::LogListener(echoErrorLine)
                                              : modeldoc::LogListener());
          return;
        }
        modeldoc::setLogListener([log = windows.log](const std::string& entry) {
          if (g_quietLog) echoErrorLine(entry);
          log(entry);
        });
      },
      modeldoc::defaultLogFile(), g_modelName);
}

}  // namespace

int main(int argc, char** argv) { return modMain::run(argc, argv, installHost, runWizard); }
