#include "app/CommandLine.h"

#include <algorithm>
#include <string_view>

#include "app/NearestName.h"
#include "config/ModuleKind.h"
#include "platform/Text.h"

#ifndef DEPLOY_VERSION
// The build may define the version; without that, versionText answers "j2eedeploy unknown".
#define DEPLOY_VERSION "unknown"
#endif

namespace {

[[noreturn]] void fail(const std::string& text) { throw CommandLineError(text); }

std::string shown(const std::string& input) { return "'" + text::forMessage(input) + "'"; }

// What an option takes after its name: the next argument, or the text after "=".
enum class Takes {
  kNothing,  // a flag, which refuses "=value"
  kValue,
  kFileName,  // a value that may not be empty
  kArchives,  // every argument up to the next one that starts with "-"
};

// Where --help lists an option; a batch-only option is refused without --batch.
enum class Group { kGeneral, kBatch, kBatchOnly };

// Stores what the option says; a value it cannot take raises CommandLineError.
using Setter = void (*)(CommandLine&, const std::string& value);

struct Option {
  std::string_view name;   // "--workdir"
  char shortName;          // 'q' for -q; 0 for none
  std::string_view value;  // the value as --help shows it ("DIR"); "" for a flag
  Takes takes;
  Group group;
  std::string_view help;  // its lines in --help, "\n" between them
  Setter set;
};

template <bool CommandLine::*field>
void raise(CommandLine& c, const std::string&) {
  c.*field = true;
}

template <std::optional<std::string> CommandLine::*field>
void store(CommandLine& c, const std::string& value) {
  c.*field = value;
}

// Serves both --model and the bare argument, so giving the two together counts as naming it twice.
// An empty name is refused because an empty c.model means that none was given.
void setModel(CommandLine& c, const std::string& model) {
  if (model.empty()) fail("--model needs a file name");
  if (!c.model.empty()) fail("the model document is named twice: " + shown(c.model) + " and " + shown(model));
  c.model = model;
}

void setWorkdir(CommandLine& c, const std::string& dir) {
  if (dir.find_first_not_of(" \t") == std::string::npos)
    fail(
        "--workdir needs a folder: an empty working directory would put DeployTemp at the root of the "
        "file system");
  c.workdir = dir;
}

void setModule(CommandLine& c, const std::string& kind) {
  if (!parseModuleKind(kind))
    fail("--module must be " + std::string(kModuleKindChoices) + ", not " + shown(kind));
  c.module = kind;
}

void setJ2ee(CommandLine& c, const std::string& version) {
  if (version != "1.2" && version != "1.3") fail("--j2ee must be 1.2 or 1.3, not " + shown(version));
  c.j2ee = version;
}

void addSetting(CommandLine& c, const std::string& setting) {
  auto eq = setting.find('=');
  if (eq == std::string::npos || eq == 0) fail("--set needs \"Property Name=value\", not " + shown(setting));
  c.sets.emplace_back(setting.substr(0, eq), setting.substr(eq + 1));
}

void setSelection(CommandLine& c, const std::string& what) {
  if (what != "all") fail("--select knows only 'all', not " + shown(what));
  c.selectAll = true;
}

void addArchive(CommandLine& c, const std::string& archive) { c.verify.push_back(archive); }

// Every option, in the order --help lists them.
constexpr Option kOptions[] = {
    {"--model", 0, "FILE", Takes::kFileName, Group::kGeneral,
     "the modelling tool's model document (default: $KELM_MODEL);\n"
     "MODEL, the one argument that is no option, is the same",
     setModel},
    {"--config", 0, "FILE", Takes::kFileName, Group::kGeneral,
     "read the targets from FILE instead of the quaylo.xml that\n"
     "the program finds itself",
     store<&CommandLine::config>},
    {"--list-targets", 0, "", Takes::kNothing, Group::kGeneral, "print the name of every target, one a line",
     raise<&CommandLine::listTargets>},
    {"--list-properties", 0, "TARGET", Takes::kValue, Group::kGeneral,
     "print the target's properties: name, type, default, choices", store<&CommandLine::listProperties>},
    {"--quiet", 'q', "", Takes::kNothing, Group::kGeneral, "keep standard error to warnings and errors",
     raise<&CommandLine::quiet>},
    {"--strict", 0, "", Takes::kNothing, Group::kGeneral,
     "the model document's warnings are errors (exit code 1)", raise<&CommandLine::strict>},
    {"--print-model", 0, "", Takes::kNothing, Group::kGeneral,
     "print the model document the model amounts to", raise<&CommandLine::printModel>},
    {"--help", 'h', "", Takes::kNothing, Group::kGeneral, "print this text", raise<&CommandLine::help>},
    {"--version", 0, "", Takes::kNothing, Group::kGeneral, "print the program's version",
     raise<&CommandLine::version>},
    {"--verify", 0, "ARCHIVE...", Takes::kArchives, Group::kGeneral,
     "check WAR, EJB JAR and EAR files as a deployment checks\n"
     "its descriptors; with --json, the findings as JSON",
     addArchive},

    {"--batch", 0, "", Takes::kNothing, Group::kBatch,
     "run the wizard's steps without a window, as Next would", raise<&CommandLine::batch>},
    {"--settings", 0, "FILE", Takes::kFileName, Group::kBatchOnly,
     "read and write these wizard settings instead of\n"
     "tessary.properties in the temporary folder",
     store<&CommandLine::settings>},
    {"--no-settings", 0, "", Takes::kNothing, Group::kBatchOnly,
     "start from the configuration's defaults; write no settings", raise<&CommandLine::noSettings>},
    {"--target", 0, "NAME", Takes::kValue, Group::kBatchOnly, "the deployment target (see --list-targets)",
     store<&CommandLine::target>},
    {"--workdir", 0, "DIR", Takes::kValue, Group::kBatchOnly, "the working directory", setWorkdir},
    {"--module", 0, "KIND", Takes::kValue, Group::kBatchOnly, kModuleKindChoices, setModule},
    {"--j2ee", 0, "VERSION", Takes::kValue, Group::kBatchOnly, "1.2 or 1.3", setJ2ee},
    {"--edit-xml", 0, "", Takes::kNothing, Group::kBatchOnly,
     "ask for the XML descriptors to be edited before packaging", raise<&CommandLine::editXml>},
    {"--set", 0, "\"NAME=VALUE\"", Takes::kValue, Group::kBatchOnly,
     "set a target property (repeatable; see --list-properties)", addSetting},
    {"--password-file", 0, "FILE", Takes::kFileName, Group::kBatchOnly,
     "the password for every Password property: the first line\n"
     "of FILE, which only its owner may read (default:\n"
     "$DEPLOY_PASSWORD)",
     store<&CommandLine::passwordFile>},
    {"--select", 0, "all", Takes::kValue, Group::kBatchOnly,
     "tick every element of both trees, not only the host selection", setSelection},
    {"--json", 0, "", Takes::kNothing, Group::kBatch,
     "print the summary as one JSON document instead of text;\n"
     "with --list-targets or --list-properties, the list",
     raise<&CommandLine::json>},
    {"--dry-run", 0, "", Takes::kNothing, Group::kBatchOnly,
     "stop after printing the summary; needs no password", raise<&CommandLine::dryRun>},
    {"--yes", 0, "", Takes::kNothing, Group::kBatchOnly, "answer Yes to every question instead of No",
     raise<&CommandLine::yes>},
    {"--descriptors-only", 0, "", Takes::kNothing, Group::kBatchOnly,
     "write and verify the descriptors, list them and stop\n"
     "before packing or running any script",
     raise<&CommandLine::descriptorsOnly>},
    {"--no-verify", 0, "", Takes::kNothing, Group::kBatchOnly, "pack without verifying the descriptors first",
     raise<&CommandLine::noVerify>},
};

// "--quiet", or its short form "-q".
const Option* findOption(const std::string& name) {
  for (const Option& option : kOptions) {
    if (name == option.name) return &option;
    if (option.shortName && name.size() == 2 && name[0] == '-' && name[1] == option.shortName) return &option;
  }
  return nullptr;
}

[[noreturn]] void unknownOption(const std::string& option) {
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> names;
    for (const Option& o : kOptions) names.emplace_back(o.name);
    // Of names equally near, the first is suggested: alphabetical order decides.
    std::sort(names.begin(), names.end());
    return names;
  }();
  std::string text = "unknown option " + shown(option);
  if (auto near = nearestName(option, kNames)) text += "; did you mean '" + *near + "'?";
  fail(text);
}

// "  --workdir DIR         the working directory": the help's lines in a column of their
// own, starting below the option when the option leaves no room.
void describe(std::string& out, const std::string& option, std::string_view help) {
  constexpr std::size_t kColumn = 24;
  const std::string indent(kColumn, ' ');
  out += "  " + option;
  if (2 + option.size() + 2 <= kColumn)
    out.append(kColumn - 2 - option.size(), ' ');
  else
    out += "\n" + indent;
  out += text::replaceAll(std::string(help), "\n", "\n" + indent) + "\n";
}

void describe(std::string& out, const Option& o) {
  std::string option = o.shortName ? std::string{'-', o.shortName, ',', ' '} : std::string();
  option += o.name;
  if (!o.value.empty()) option += " " + std::string(o.value);
  describe(out, option, o.help);
}

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
  CommandLine c;
  std::string firstBatchOnly;
  bool optionsEnded = false;
  bool verifyNamed = false;
  std::vector<std::string> afterOptions;  // what follows "--"
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded) {
      afterOptions.push_back(arg);
      continue;
    }
    if (arg.size() <= 1 || arg[0] != '-') {
      setModel(c, arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // A long option may carry its value after "="; a short one never does.
    std::string name = arg;
    std::optional<std::string> inlineValue;
    if (name.rfind("--", 0) == 0) {
      if (auto eq = name.find('='); eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name.resize(eq);
      }
    }
    const Option* option = findOption(name);
    if (!option) unknownOption(name);
    name = option->name;
    if (option->group == Group::kBatchOnly && firstBatchOnly.empty()) firstBatchOnly = name;

    switch (option->takes) {
      case Takes::kNothing:
        if (inlineValue) fail(name + " takes no value");
        option->set(c, "");
        break;
      case Takes::kValue:
      case Takes::kFileName: {
        if (!inlineValue && i + 1 >= args.size()) fail(name + " needs a value");
        const std::string value = inlineValue ? *inlineValue : args[++i];
        if (option->takes == Takes::kFileName && value.empty()) fail(name + " needs a file name");
        option->set(c, value);
        break;
      }
      case Takes::kArchives:
        if (inlineValue) option->set(c, *inlineValue);
        while (i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0) option->set(c, args[++i]);
        verifyNamed = true;
        if (c.verify.empty() && (i + 1 >= args.size() || args[i + 1] != "--"))
          fail(name + " needs at least one archive");
        break;
    }
  }
  // After "--", the archives to verify, else the model document.
  for (const std::string& operand : afterOptions) (verifyNamed ? addArchive : setModel)(c, operand);
  if (verifyNamed && c.verify.empty()) fail("--verify needs at least one archive");

  const bool verifying = !c.verify.empty();
  if (!firstBatchOnly.empty() && !c.batch && !c.help && !c.version) fail(firstBatchOnly + " needs --batch");
  if (c.json && !c.batch && !c.listTargets && !c.listProperties && !c.help && !c.version && !verifying)
    fail("--json needs --batch, --list-targets, --list-properties or --verify");
  if (verifying && (c.batch || !c.model.empty() || c.listTargets || c.listProperties))
    fail("--verify checks archives on its own, without --batch, a model or a list");
  if (c.descriptorsOnly && c.dryRun) fail("--descriptors-only and --dry-run exclude each other");
  if (c.descriptorsOnly && c.noVerify) fail("--descriptors-only and --no-verify exclude each other");
  if (c.settings && c.noSettings) fail("--settings and --no-settings exclude each other");
  if (c.listTargets && c.listProperties) fail("--list-targets and --list-properties exclude each other");
  return c;
}

std::string CommandLine::versionText() { return std::string("j2eedeploy ") + DEPLOY_VERSION; }

std::string CommandLine::usage() {
  std::string text =
      "Usage: j2eedeploy [OPTIONS] [--model FILE | MODEL]\n"
      "       j2eedeploy --batch [BATCH OPTIONS] [--model FILE | MODEL]\n"
      "       j2eedeploy --list-targets | --list-properties TARGET\n"
      "       j2eedeploy --verify ARCHIVE... [--json]\n"
      "\n"
      "Without --batch the deployment wizard opens in its window.\n"
      "\n";
  for (const Option& option : kOptions)
    if (option.group == Group::kGeneral) describe(text, option);
  describe(text, "--",
           "end of the options: what follows is the model document,\nor with --verify the archives");
  text += "\nBatch options:\n";
  for (const Option& option : kOptions)
    if (option.group != Group::kGeneral) describe(text, option);
  text +=
      "\n"
      "Exit codes: 0 done, 1 error (with --verify or --descriptors-only: a descriptor\n"
      "error found), 2 wrong options, 3 stopped (a question answered No, or a WebLogic\n"
      "target without a password), 4 nothing deployable was ticked.\n";
  return text;
}
