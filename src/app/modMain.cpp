#include "app/modMain.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>

#include "app/CBatchDriver.h"
#include "app/TargetListing.h"
#include "config/CQuayloCfg.h"
#include "platform/CodePage.h"
#include "platform/DeployError.h"
#include "platform/Paths.h"
#include "platform/ProcessValues.h"
#include "platform/ResourceLibrary.h"
#include "platform/ResourceStrings.h"
#include "platform/UserInterface.h"
#include "verify/ArchiveVerification.h"

namespace modMain {
namespace {

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

// A build without a window can still run --batch.
int noWizard() {
  std::cerr << "j2eedeploy: this build has no wizard window; --batch runs the wizard without one\n";
  return kExitUsage;
}

// --verify: each archive checked on its own; 1 when any holds an error.
int verifyArchives(const CommandLine& options) {
  std::vector<verify::ArchiveResult> results;
  bool errors = false;
  for (const std::string& archive : options.verify) {
    results.push_back(verify::verifyArchive(archive));
    errors = errors || results.back().report.errors() > 0;
  }
  std::cout << (options.json ? verify::resultsAsJson(results) : verify::describeResults(results));
  return errors ? kExitError : 0;
}

// --list-targets and --list-properties.
int printListing(const CommandLine& options, const CQuayloCfg& cfg) {
  if (options.listTargets) {
    listing::printTargets(cfg, std::cout, options.json);
    return 0;
  }
  const CDeployTargetCfg* target = cfg.getTargets().find(*options.listProperties);
  if (!target) {
    std::cerr << "j2eedeploy: --list-properties: " << listing::unknownTarget(cfg, *options.listProperties)
              << "\n";
    return kExitUsage;
  }
  listing::printProperties(*target, std::cout, options.json);
  return 0;
}

// The model named on the command line, else by KELM_MODEL.
std::string modelOf(const CommandLine& options) {
  if (!options.model.empty()) return options.model;
  const char* fromEnvironment = std::getenv("KELM_MODEL");
  return fromEnvironment ? fromEnvironment : "";
}

// --print-model: the host writes what it reads.
int printModel(const CommandLine& options, const HostInstaller& installHost) {
  const std::string model = modelOf(options);
  if (model.empty()) {
    std::cerr << "j2eedeploy: no model document: name it with --model FILE or the environment variable "
                 "KELM_MODEL\n";
    return kExitError;
  }
  HostOptions host{options.quiet, options.strict, nullptr, true, nullptr};
  if (installHost) installHost(model, host);
  return 0;
}

// What the run printed is lost when standard output cannot take it (a full disk): the run
// failed, whatever else it did. A failing run keeps its own code. Once a write has failed
// the reason may be gone; the message then names the stream alone.
int withOutputWritten(int exitCode) {
  errno = 0;
  std::cout.flush();
  const bool failed = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout);
  if (!failed) return exitCode;
  const int error = errno;
  std::cerr << "j2eedeploy: cannot write to standard output"
            << (error ? std::string(": ") + std::strerror(error) : std::string()) << "\n";
  return exitCode == 0 ? kExitError : exitCode;
}

}  // namespace

int Main(const CommandLine& options, const HostInstaller& installHost, const WizardRunner& runWizard) {
  // 1. The configuration object.
  auto cfg = std::make_shared<CQuayloCfg>();

  // 2. The code page and the font character set that follows from it.
  platform::setCodePage(platform::readAnsiCodePage());
  platform::setFontCharset(platform::charsetForCodePage(platform::codePage()));

  // 3. The string table of the data folder, in the locale's language.
  std::optional<platform::ResourceLibrary> library =
      platform::ResourceLibrary::open(platform::dataDir(), platform::userInterfaceLanguage());
  if (library) {
    for (const std::string& problem : library->problems()) std::cerr << "j2eedeploy: " << problem << "\n";
  }

  // 4. The localised strings; without a table every text is empty.
  platform::loadResourceStrings(library ? &*library : nullptr);

  // 5. The target configuration: --config names it, else the program finds its own.
  if (options.config)
    cfg->load(*options.config);
  else
    cfg->load();
  if (options.listTargets || options.listProperties) return printListing(options, *cfg);

  // 6. The controller and its wizard: the host is the model document named on the command
  // line, else by KELM_MODEL; without either it cannot be reached.
  const std::string model = modelOf(options);
  if (model.empty() && options.batch) {
    std::cerr << "j2eedeploy: no model document: name it with --model FILE or the environment variable "
                 "KELM_MODEL\n";
    return kExitError;
  }
  std::optional<CBatchDriver> batch;
  if (options.batch) batch.emplace(options, *cfg, std::cout, std::cerr);
  HostOptions host{options.quiet, options.strict, nullptr, false, nullptr};
  if (batch) {
    host.warn = [&batch](const std::string& text) { batch->warning(text); };
    host.logged = [&batch](const std::string& entry) { batch->logged(entry); };
  }
  if (!model.empty() && installHost) installHost(model, host);
  int exitCode = batch ? batch->run() : runWizard ? runWizard(*cfg) : noWizard();

  // 7. Main's own references go; every text was copied in step 4.
  cfg.reset();
  library.reset();
  return exitCode;
}

int run(int argc, char** argv, const HostInstaller& installHost, const WizardRunner& runWizard) {
  platform::nameLocalZoneOnce();
  CommandLine line;
  try {
    line = CommandLine::parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  } catch (const CommandLineError& error) {
    std::cerr << "j2eedeploy: " << error.what() << "\nTry 'j2eedeploy --help'.\n";
    return kExitUsage;
  }
  if (line.help) {
    std::cout << CommandLine::usage();
    return withOutputWritten(0);
  }
  if (line.version) {
    std::cout << CommandLine::versionText() << "\n";
    return withOutputWritten(0);
  }
  try {
    // --verify ends as every other command does when it fails, never by an abort.
    if (!line.verify.empty()) return withOutputWritten(verifyArchives(line));
    if (line.printModel) return withOutputWritten(printModel(line, installHost));
    return withOutputWritten(Main(line, installHost, runWizard));
  } catch (const platform::ProcessEnded& ended) {
    return ended.exitCode;
  } catch (const platform::DeployError& error) {
    platform::userInterface().showMessage(error.message(), platform::resString(15),
                                          platform::MessageIcon::Error);
  } catch (const std::exception& error) {
    platform::userInterface().showMessage(error.what(), platform::resString(15),
                                          platform::MessageIcon::Error);
  }
  return kExitError;
}

}  // namespace modMain
