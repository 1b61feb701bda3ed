#pragma once

// Start-up of the process: the command line, then Main's steps in the system's order.

#include <functional>
#include <string>

#include "app/CommandLine.h"

class CQuayloCfg;

namespace modMain {

// How the host serves this run.
struct HostOptions {
  // The log's copy on standard error keeps its error lines only (-q).
  bool quietLog = false;
  // The model document's warnings are errors (--strict).
  bool strict = false;
  // Where the model document's warnings go; standard error when empty.
  std::function<void(const std::string&)> warn;
  // --print-model: the installer writes the model document the host would serve on standard
  // output instead of installing it.
  bool printModel = false;
  // Handed every entry of the deployment log as it is written, when set.
  std::function<void(const std::string&)> logged;
};

// Makes the host reachable through the model document at that path. The program installs
// the stand-in host here, so the application itself links no host implementation.
using HostInstaller = std::function<void(const std::string& modelPath, const HostOptions& options)>;

// Runs the wizard in its window over the configuration until the process ends; answers the
// exit code. The program gives the window here, so the application itself links no window.
using WizardRunner = std::function<int(CQuayloCfg& cfg)>;

// Main's steps: the configuration object, the code page and font character set, the
// string table beside the executable, the localised strings, quaylo.xml (or --config),
// then the wizard in its window, or with --batch its steps without a window;
// --list-targets and --list-properties print what the configuration offers instead. An
// error reading the configuration leaves it. Answers the process's exit code.
int Main(const CommandLine& options, const HostInstaller& installHost, const WizardRunner& runWizard = {});

// The program: reads the command line, runs Main, and shows the description of an error
// no procedure handled before ending with a non-zero code.
int run(int argc, char** argv, const HostInstaller& installHost, const WizardRunner& runWizard = {});

}  // namespace modMain
