#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The program's options. Without --batch the wizard window runs; --batch runs its steps
// without a window, as the Next button would, the options standing in for the controls.
struct CommandLine {
  // The host's model document; "" leaves it to KELM_MODEL.
  std::string model;
  bool help = false;
  bool batch = false;
  std::optional<std::string> settings;
  std::optional<std::string> target;
  std::optional<std::string> workdir;
  std::optional<std::string> module;  // "EAR", "EJB-JAR" or "WAR"
  std::optional<std::string> j2ee;    // "1.2" or "1.3"
  bool editXml = false;
  // Property name and value, in the order given.
  std::vector<std::pair<std::string, std::string>> sets;
  bool selectAll = false;
  bool dryRun = false;
  bool yes = false;
  // --descriptors-only: deploy up to the written and verified descriptors, list them and
  // stop before packing or running any script.
  bool descriptorsOnly = false;
  // --verify ARCHIVE...: check these archives on their own, as text or with --json as JSON.
  std::vector<std::string> verify;
  bool json = false;

  // The arguments after the program's name. Raises CommandLineError for a wrong option.
  static CommandLine parse(const std::vector<std::string>& args);
  static std::string usage();
};

class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
