#include "app/CommandLine.h"

#include "app/NearestName.h"
#include "config/ModuleKind.h"
#include "platform/Text.h"

#ifndef DEPLOY_VERSION
#define DEPLOY_VERSION "unknown"
#endif

namespace {

[[noreturn]] void fail(const std::string& text) { throw CommandLineError(text); }

std::string shown(const std::string& input) { return "'" + text::forMessage(input) + "'"; }

const std::vector<std::string>& longOptions() {
  static const std::vector<std::string> kOptions = {
      "--batch",       "--config",    "--descriptors-only", "--dry-run",      "--edit-xml", "--help",
      "--j2ee",        "--json",      "--list-properties",  "--list-targets", "--model",    "--module",
      "--no-settings", "--no-verify", "--password-file",    "--quiet",        "--select",   "--set",
      "--settings",    "--strict",    "--target",           "--verify",       "--version",  "--workdir",
      "--yes"};
  return kOptions;
}

[[noreturn]] void unknownOption(const std::string& option) {
  std::string text = "unknown option " + shown(option);
  if (auto near = nearestName(option, longOptions())) text += "; did you mean '" + *near + "'?";
  fail(text);
}

void setModel(CommandLine& c, const std::string& model) {
  if (model.empty()) fail("--model needs a file name");
  if (!c.model.empty()) fail("the model document is named twice: " + shown(c.model) + " and " + shown(model));
  c.model = model;
}

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
  CommandLine c;
  bool batchOnly = false;
  bool verifying = false;
  std::string firstBatchOnly;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string option = args[i];
    const bool isOption = !optionsEnded && option.size() > 1 && option[0] == '-';
    if (!isOption) {
      setModel(c, option);
      continue;
    }
    if (option == "--") {
      optionsEnded = true;
      continue;
    }
    if (option == "-h") option = "--help";
    if (option == "-q") option = "--quiet";
    std::optional<std::string> inlineValue;
    if (option.rfind("--", 0) == 0) {
      auto eq = option.find('=');
      if (eq != std::string::npos) {
        inlineValue = option.substr(eq + 1);
        option.resize(eq);
      }
    }
    auto value = [&]() -> std::string {
      if (inlineValue) return *inlineValue;
      if (i + 1 >= args.size()) fail(option + " needs a value");
      return args[++i];
    };
    auto flag = [&] {
      if (inlineValue) fail(option + " takes no value");
    };
    auto needsBatch = [&] {
      if (!batchOnly) firstBatchOnly = option;
      batchOnly = true;
    };
    auto fileName = [&]() -> std::string {
      std::string file = value();
      if (file.empty()) fail(option + " needs a file name");
      return file;
    };

    if (option == "--help") {
      flag();
      c.help = true;
    } else if (option == "--version") {
      flag();
      c.version = true;
    } else if (option == "--quiet") {
      flag();
      c.quiet = true;
    } else if (option == "--model") {
      setModel(c, value());
    } else if (option == "--config") {
      c.config = fileName();
    } else if (option == "--list-targets") {
      flag();
      c.listTargets = true;
    } else if (option == "--list-properties") {
      c.listProperties = value();
    } else if (option == "--batch") {
      flag();
      c.batch = true;
    } else if (option == "--settings") {
      needsBatch();
      c.settings = fileName();
    } else if (option == "--no-settings") {
      needsBatch();
      flag();
      c.noSettings = true;
    } else if (option == "--target") {
      needsBatch();
      c.target = value();
    } else if (option == "--workdir") {
      needsBatch();
      c.workdir = value();
    } else if (option == "--module") {
      needsBatch();
      c.module = value();
      if (!parseModuleKind(*c.module))
        fail("--module must be " + moduleTextChoices() + ", not " + shown(*c.module));
    } else if (option == "--j2ee") {
      needsBatch();
      c.j2ee = value();
      if (*c.j2ee != "1.2" && *c.j2ee != "1.3") fail("--j2ee must be 1.2 or 1.3, not " + shown(*c.j2ee));
    } else if (option == "--edit-xml") {
      needsBatch();
      flag();
      c.editXml = true;
    } else if (option == "--set") {
      needsBatch();
      std::string setting = value();
      auto eq = setting.find('=');
      if (eq == std::string::npos || eq == 0)
        fail("--set needs \"Property Name=value\", not " + shown(setting));
      c.sets.emplace_back(setting.substr(0, eq), setting.substr(eq + 1));
    } else if (option == "--password-file") {
      needsBatch();
      c.passwordFile = fileName();
    } else if (option == "--select") {
      needsBatch();
      std::string what = value();
      if (what != "all") fail("--select knows only 'all', not " + shown(what));
      c.selectAll = true;
    } else if (option == "--json") {
      flag();
      c.json = true;
    } else if (option == "--dry-run") {
      needsBatch();
      flag();
      c.dryRun = true;
    } else if (option == "--yes") {
      needsBatch();
      flag();
      c.yes = true;
    } else if (option == "--descriptors-only") {
      needsBatch();
      flag();
      c.descriptorsOnly = true;
    } else if (option == "--no-verify") {
      needsBatch();
      flag();
      c.noVerify = true;
    } else if (option == "--verify") {
      verifying = true;
      if (inlineValue) c.verify.push_back(*inlineValue);
      while (i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0) c.verify.push_back(args[++i]);
      if (c.verify.empty()) fail("--verify needs at least one archive");
    } else if (option == "--strict") {
      flag();
      c.strict = true;
    } else {
      unknownOption(option);
    }
  }
  if (batchOnly && !c.batch && !c.help && !c.version) fail(firstBatchOnly + " needs --batch");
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
  return "Usage: j2eedeploy [OPTIONS] [--model FILE | MODEL]\n"
         "       j2eedeploy --batch [BATCH OPTIONS] [--model FILE | MODEL]\n"
         "       j2eedeploy --list-targets | --list-properties TARGET\n"
         "       j2eedeploy --verify ARCHIVE... [--json]\n"
         "\n"
         "Without --batch the deployment wizard opens in its window.\n"
         "\n"
         "  --model FILE          the modelling tool's model document (default: $KELM_MODEL);\n"
         "                        MODEL, the one argument that is no option, is the same\n"
         "  --config FILE         read the targets from FILE instead of the quaylo.xml that\n"
         "                        the program finds itself\n"
         "  --list-targets        print the name of every target, one a line\n"
         "  --list-properties TARGET\n"
         "                        print the target's properties: name, type, default, choices\n"
         "  -q, --quiet           keep standard error to warnings and errors\n"
         "  --strict              the model document's warnings are errors (exit code 1)\n"
         "  -h, --help            print this text\n"
         "  --version             print the program's version\n"
         "  --verify ARCHIVE...   check WAR, EJB JAR and EAR files as a deployment checks\n"
         "                        its descriptors; with --json, the findings as JSON\n"
         "  --                    end of the options: what follows is the model document\n"
         "\n"
         "Batch options:\n"
         "  --batch               run the wizard's steps without a window, as Next would\n"
         "  --settings FILE       read and write these wizard settings instead of\n"
         "                        tessary.properties in the temporary folder\n"
         "  --no-settings         start from the configuration's defaults; write no settings\n"
         "  --target NAME         the deployment target (see --list-targets)\n"
         "  --workdir DIR         the working directory\n"
         "  --module KIND         " +
         moduleTextChoices() +
         "\n"
         "  --j2ee VERSION        1.2 or 1.3\n"
         "  --edit-xml            ask for the XML descriptors to be edited before packaging\n"
         "  --set \"NAME=VALUE\"    set a target property (repeatable; see --list-properties)\n"
         "  --password-file FILE  the password for every Password property: the first line\n"
         "                        of FILE, which only its owner may read (default:\n"
         "                        $DEPLOY_PASSWORD)\n"
         "  --select all          tick every element of both trees, not only the host selection\n"
         "  --json                print the summary as one JSON document instead of text;\n"
         "                        with --list-targets or --list-properties, the list\n"
         "  --dry-run             stop after printing the summary; needs no password\n"
         "  --yes                 answer Yes to every question instead of No\n"
         "  --descriptors-only    write and verify the descriptors, list them and stop\n"
         "                        before packing or running any script\n"
         "  --no-verify           pack without verifying the descriptors first\n"
         "\n"
         "Exit codes: 0 done, 1 error (with --verify or --descriptors-only: a descriptor\n"
         "error found), 2 wrong options, 3 stopped (a question answered No, or a WebLogic\n"
         "target without a password), 4 nothing deployable was ticked.\n";
}
