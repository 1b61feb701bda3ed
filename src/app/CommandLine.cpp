#include "app/CommandLine.h"

namespace {

[[noreturn]] void fail(const std::string& text) { throw CommandLineError(text); }

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
  CommandLine c;
  bool batchOnly = false;
  bool verifying = false;
  std::string firstBatchOnly;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string option = args[i];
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

    if (option == "--help") {
      flag();
      c.help = true;
    } else if (option == "--model") {
      c.model = value();
      if (c.model.empty()) fail("--model needs a file name");
    } else if (option == "--batch") {
      flag();
      c.batch = true;
    } else if (option == "--settings") {
      needsBatch();
      c.settings = value();
      if (c.settings->empty()) fail("--settings needs a file name");
    } else if (option == "--target") {
      needsBatch();
      c.target = value();
    } else if (option == "--workdir") {
      needsBatch();
      c.workdir = value();
    } else if (option == "--module") {
      needsBatch();
      c.module = value();
      if (*c.module != "EAR" && *c.module != "EJB-JAR" && *c.module != "WAR")
        fail("--module must be EAR, EJB-JAR or WAR, not '" + *c.module + "'");
    } else if (option == "--j2ee") {
      needsBatch();
      c.j2ee = value();
      if (*c.j2ee != "1.2" && *c.j2ee != "1.3") fail("--j2ee must be 1.2 or 1.3, not '" + *c.j2ee + "'");
    } else if (option == "--edit-xml") {
      needsBatch();
      flag();
      c.editXml = true;
    } else if (option == "--set") {
      needsBatch();
      std::string setting = value();
      auto eq = setting.find('=');
      if (eq == std::string::npos || eq == 0)
        fail("--set needs \"Property Name=value\", not '" + setting + "'");
      c.sets.emplace_back(setting.substr(0, eq), setting.substr(eq + 1));
    } else if (option == "--select") {
      needsBatch();
      std::string what = value();
      if (what != "all") fail("--select knows only 'all', not '" + what + "'");
      c.selectAll = true;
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
    } else if (option == "--verify") {
      verifying = true;
      if (inlineValue) c.verify.push_back(*inlineValue);
      while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) c.verify.push_back(args[++i]);
      if (c.verify.empty()) fail("--verify needs at least one archive");
    } else if (option == "--json") {
      flag();
      c.json = true;
    } else {
      fail("unknown argument '" + args[i] + "'");
    }
  }
  if (batchOnly && !c.batch && !c.help) fail(firstBatchOnly + " needs --batch");
  if (verifying && (c.batch || !c.model.empty()))
    fail("--verify checks archives on its own, without --batch or --model");
  if (c.json && !verifying) fail("--json needs --verify");
  if (c.descriptorsOnly && c.dryRun) fail("--descriptors-only and --dry-run exclude each other");
  return c;
}

std::string CommandLine::usage() {
  return "Usage: j2eedeploy [--model FILE] [--batch [OPTIONS]]\n"
         "       j2eedeploy --verify ARCHIVE... [--json]\n"
         "\n"
         "Without --batch the deployment wizard opens in its window.\n"
         "\n"
         "  --model FILE        the modelling tool's model document (default: $KELM_MODEL)\n"
         "  --batch             run the wizard's steps without a window, as Next would\n"
         "  --settings FILE     read and write these wizard settings instead of\n"
         "                      tessary.properties in the temporary folder\n"
         "  --target NAME       the deployment target, as quaylo.xml names it\n"
         "  --workdir DIR       the working directory\n"
         "  --module KIND       EAR, EJB-JAR or WAR\n"
         "  --j2ee VERSION      1.2 or 1.3\n"
         "  --edit-xml          open the XML descriptors for editing before packaging\n"
         "  --set \"NAME=VALUE\"  set a target property (repeatable); a Password property\n"
         "                      is taken from $DEPLOY_PASSWORD instead\n"
         "  --select all        tick every element of both trees, not only the host selection\n"
         "  --dry-run           stop after printing the summary\n"
         "  --yes               answer Yes to every question instead of No\n"
         "  --descriptors-only  write and verify the descriptors, list them and stop\n"
         "                      before packing or running any script\n"
         "  --verify ARCHIVE... check WAR, EJB JAR and EAR files as a deployment checks\n"
         "                      its descriptors, and end with 0 when nothing is wrong\n"
         "  --json              with --verify: print the findings as one JSON document\n"
         "  --help              print this text\n"
         "\n"
         "Exit codes: 0 done, 1 error (or, with --verify and --descriptors-only, a\n"
         "descriptor error found), 2 wrong options, 3 stopped (a question answered No, or\n"
         "a WebLogic target without a password).\n";
}
