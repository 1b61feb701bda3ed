#include <iostream>
#include <memory>

#include "app/modMain.h"
#include "modeldoc/DocJ2EEService.h"
#include "modeldoc/DocShellProvider.h"
#include "modeldoc/ModelDocument.h"

namespace {

bool isErrorEntry(const std::string& entry) {
  return entry.rfind("!!!error: ", 0) == 0 || entry.rfind("ERROR", 0) == 0;
}

// The stand-in host over the model document. Quiet, its log still fills the log file, and
// standard error shows the log's error lines only.
void installHost(const std::string& model, const modMain::HostOptions& options) {
  if (!options.quietLog) {
    modeldoc::installModelDocumentHost(model);
    return;
  }
  host::setShellProviderFactory([model](const std::string& progId) -> std::unique_ptr<host::ShellProvider> {
    if (progId != "VTShellProvider.ShellProvider") return nullptr;
    auto provider = std::make_unique<modeldoc::DocShellProvider>(modeldoc::ModelDocument::open(model));
    provider->j2ee().setEchoToStderr(false);
    return provider;
  });
  modeldoc::setLogListener([](const std::string& entry) {
    if (isErrorEntry(entry)) std::cerr << entry << '\n';
  });
}

}  // namespace

int main(int argc, char** argv) { return modMain::run(argc, argv, installHost); }
