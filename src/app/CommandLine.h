#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The program's options. Without --batch the wizard window runs; --batch runs its steps
// without a window, as the Next button would, the options standing in for the controls.
struct CommandLine {
  // The host's model document, by --model or as the one operand; "" leaves it to KELM_MODEL.
  std::string model;
  bool help = false;
  bool version = false;
  bool quiet = false;  // standard error keeps warnings and errors only
  // The target configuration to read instead of the one the program finds itself.
  std::optional<std::string> config;
  bool listTargets = false;
  std::optional<std::string> listProperties;  // the target whose properties to list

  bool batch = false;
  std::optional<std::string> settings;
  bool noSettings = false;
  std::optional<std::string> target;
  std::optional<std::string> workdir;
  std::optional<std::string> module;  // a module kind's text (config/ModuleKind.h)
  std::optional<std::string> j2ee;    // "1.2" or "1.3"
  bool editXml = false;
  // Property name and value, in the order given.
  std::vector<std::pair<std::string, std::string>> sets;
  std::optional<std::string> passwordFile;
  bool selectAll = false;
  bool json = false;
  bool dryRun = false;
  bool yes = false;
  // --descriptors-only: deploy up to the written and verified descriptors, list them and
  // stop before packing or running any script.
  bool descriptorsOnly = false;
  // --no-verify: pack without checking the descriptors first.
  bool noVerify = false;
  // --verify ARCHIVE...: check these archives on their own, as text or with --json as JSON.
  std::vector<std::string> verify;
  // The model document's warnings are errors.
  bool strict = false;
  // --print-model: write the model document the host reads from the model (for an Umbrello
  // file, the one it amounts to) and stop.
  bool printModel = false;

  // The arguments after the program's name. Raises CommandLineError for a wrong option.
  static CommandLine parse(const std::vector<std::string>& args);
  static std::string usage();
  // "j2eedeploy 0.1".
  static std::string versionText();
};

// A wrong option; what() is one line that names it.
class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
