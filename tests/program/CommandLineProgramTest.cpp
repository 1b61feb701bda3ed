// The command line as a terminal user and a script meet it: the real program of this build,
// its messages, exit codes, listings, JSON and password handling.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "platform/Spawn.h"
#include "support/ProgramRun.h"
#include "support/TestJdk.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::ProgramResult;
using testsupport::ProgramRunner;
using testsupport::readFile;
using testsupport::writeFile;

// Ends the messages about wrong usage. The test of the documented examples also searches for it,
// to find examples whose options the program rejects.
const char* const kHint = "Try 'j2eedeploy --help'.\n";
// Has to match the configured target name exactly, because --target and --list-properties look
// names up by their full spelling.
const char* const kSunRI = "Sun J2EE Reference Implementation (J2EE 1.3)";

std::string sample() { return testsupport::sourcePath("examples/shop/model.xml").string(); }

// Two targets with one property of each kind that a user types differently.
const char* const kSmallConfig = R"(<quaylo>
  <target><name>Weblogic 6.1</name><class>deploy.weblogic61</class>
    <prop><name>Password</name><value>built-in</value><type>Password</type></prop>
    <prop><name>Update Deployment</name><value>False</value><type>Boolean</type></prop>
    <prop><name>DB Vendor</name><value>ORACLE,DB2</value><type>Enum</type></prop>
    <prop><name>Host Name</name><value>localhost</value><type>String</type></prop>
  </target>
  <target><name>Web Server (J2EE 1.2)</name><class>deploy.tomcat32</class>
    <prop><name>Deployment Unit Name</name><value></value><type>String</type></prop>
  </target>
</quaylo>
)";

// A runner whose TEMP also holds the small configuration.
struct SmallConfigRun : testing::Test {
  // With KELM_MODEL set, the tests need not name a model on each command line.
  SmallConfigRun() {
    runner.environment["KELM_MODEL"] = sample();
    writeFile(config, kSmallConfig);
  }
  // Puts --config in front, so a test lists only the arguments it is about.
  ProgramResult run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--config", config.string()});
    return runner.run(arguments);
  }
  // Must stay above config, whose initializer asks the runner for its folder; members are
  // initialized in the order they are declared.
  ProgramRunner runner;
  fs::path config = runner.temp() / "targets.xml";
};

// Mistakes in the command line itself end with exit code 2 and two lines on standard error.
// Standard output stays empty, so a script that reads it never takes a message for a result.
TEST(CommandLineProgram, AWrongOptionIsOneLineAndTheHint) {
  ProgramRunner runner;
  // "--dryrun" is close enough to a real option to earn a suggestion, "--frobnicate" is not. The
  // option with an escape character must come back in escaped form, so that echoing it cannot
  // control the user's terminal.
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"--frobnicate"}, "j2eedeploy: unknown option '--frobnicate'\n"},
      {{"--batch", "--dryrun"}, "j2eedeploy: unknown option '--dryrun'; did you mean '--dry-run'?\n"},
      {{"--\x1b[2J"}, "j2eedeploy: unknown option '--\\x1b[2J'\n"},
      {{"--batch", "--module", "JAR"}, "j2eedeploy: --module must be EAR, EJB-JAR or WAR, not 'JAR'\n"},
      {{"--target", "Weblogic 6.1"}, "j2eedeploy: --target needs --batch\n"},
      {{"a.xml", "b.xml"}, "j2eedeploy: the model document is named twice: 'a.xml' and 'b.xml'\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const ProgramResult r = runner.run(c.arguments);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, c.err + kHint);
    EXPECT_EQ(r.out, "");
  }
}

TEST(CommandLineProgram, HelpVersionAndTheDocumentedOptions) {
  ProgramRunner runner;
  const ProgramResult help = runner.run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // rfind with position 0 can match only at the very start, so this is a "starts with" check.
  EXPECT_EQ(help.out.rfind("Usage: j2eedeploy [OPTIONS] [--model FILE | MODEL]\n", 0), 0u) << help.out;
  EXPECT_EQ(runner.run({"-h"}).out, help.out);

  const ProgramResult version = runner.run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // regex_match covers the whole output: a version of two or three numbers, one line break and
  // nothing more.
  EXPECT_TRUE(std::regex_match(version.out, std::regex("j2eedeploy [0-9]+\\.[0-9]+(\\.[0-9]+)?\n")))
      << version.out;

  // Every option the help names is described in the command line's documentation.
  const std::string docs = readFile(testsupport::sourcePath("docs/command-line.md"));
  // The first group asks for a line start, blank, comma, bracket or bar before the dash, so the
  // hyphen inside a word such as "dry-run" starts no option. The second group is the option's
  // name, which the loop reads: "[--model FILE" gives "--model".
  const std::regex option("(^|[ ,\\[|])(-[a-z]|--[a-z][a-z0-9-]*)");
  for (auto it = std::sregex_iterator(help.out.begin(), help.out.end(), option); it != std::sregex_iterator();
       ++it) {
    const std::string name = (*it)[2];
    // Only the opening backquote is part of the search, so an option documented together with its
    // argument is found too.
    EXPECT_NE(docs.find("`" + name), std::string::npos) << name << " is not in docs/command-line.md";
  }
}

TEST(CommandLineProgram, WithoutAModelItSaysHowToNameOne) {
  ProgramRunner runner;
  // An empty variable counts as no model.
  runner.environment["KELM_MODEL"] = "";
  const ProgramResult r = runner.run({"--batch", "--dry-run"});
  // Exit code 1, not 2: the options were well formed, but something the run needs is absent. No
  // hint follows for the same reason.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(
      r.err,
      "j2eedeploy: no model document: name it with --model FILE or the environment variable KELM_MODEL\n");

  // The model as the one operand, also after the end of the options.
  const ProgramResult operand = runner.run({"--batch", "-q", "--dry-run", "--", sample()});
  EXPECT_EQ(operand.exitCode, 0) << operand.err;
  EXPECT_EQ(operand.out.rfind("*** Deployment Summary ***\n", 0), 0u);
}

// Two kinds of mistake are told apart. An unknown target or property is followed by the list of
// valid names, a value that does not fit its property by the usage hint; both end with exit code
// 2.
TEST_F(SmallConfigRun, ANameThatIsNotThereListsWhatThereIs) {
  const std::string targets = "The targets are:\n  Weblogic 6.1\n  Web Server (J2EE 1.2)\n";
  const std::string properties =
      "Its properties are:\n  Password\n  Update Deployment\n  DB Vendor\n  Host Name\n";
  // Names are matched with their case, but suggestions ignore it: "weblogic 6.1" leads to
  // "Weblogic 6.1", and "web server" to the longer name it begins. "JBoss" resembles no target, so
  // only the list follows. The Password case must fail even though the property exists and the
  // value would fit.
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"--batch", "--target", "weblogic 6.1"},
       "j2eedeploy: --target: no target 'weblogic 6.1' in " + config.string() +
           "; did you mean 'Weblogic 6.1'?\n" + targets},
      {{"--batch", "--target", "JBoss"},
       "j2eedeploy: --target: no target 'JBoss' in " + config.string() + "\n" + targets},
      {{"--list-properties", "web server"},
       "j2eedeploy: --list-properties: no target 'web server' in " + config.string() +
           "; did you mean 'Web Server (J2EE 1.2)'?\n" + targets},
      {{"--batch", "--target", "Weblogic 6.1", "--set", "host name=h"},
       "j2eedeploy: --set: the target 'Weblogic 6.1' has no property 'host name'; did you mean 'Host "
       "Name'?\n" +
           properties},
      {{"--batch", "--target", "Weblogic 6.1", "--set", "Update Deployment=yes"},
       std::string("j2eedeploy: --set 'Update Deployment' takes True or False, not 'yes'\n") + kHint},
      {{"--batch", "--target", "Weblogic 6.1", "--set", "DB Vendor=oracle"},
       std::string("j2eedeploy: --set 'DB Vendor' takes one of 'ORACLE, DB2', not 'oracle'; did you mean "
                   "'ORACLE'?\n") +
           kHint},
      {{"--batch", "--target", "Weblogic 6.1", "--set", "Password=pw"},
       std::string("j2eedeploy: --set cannot give the Password property 'Password', where the process list "
                   "would show it; set DEPLOY_PASSWORD or give --password-file FILE instead\n") +
           kHint},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    std::vector<std::string> arguments = c.arguments;
    // Quiet keeps progress messages away, so standard error can be compared as a whole.
    arguments.push_back("-q");
    const ProgramResult r = run(arguments);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

// The spelling that the user typed is not kept: "tRuE" is stored as True and "FALSE" as False.
TEST_F(SmallConfigRun, ABooleanTakesAnyCaseAndIsStoredAsSpelled) {
  const ProgramResult r =
      run({"--batch", "-q", "--target", "Weblogic 6.1", "--set", "update deployment=x", "--dry-run"});
  ASSERT_EQ(r.exitCode, 2);  // the name must match; the value need not
  for (const char* typed : {"tRuE", "FALSE"}) {
    SCOPED_TRACE(typed);
    const ProgramResult set = run({"--batch", "-q", "--target", "Weblogic 6.1", "--set",
                                   std::string("Update Deployment=") + typed, "--dry-run"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    // The line breaks on both sides tie the match to a complete line. The first letter typed
    // decides which spelling is expected.
    EXPECT_NE(
        set.out.find(std::string("\nUpdate Deployment = ") + (typed[0] == 't' ? "True" : "False") + "\n"),
        std::string::npos)
        << set.out;
  }
}

// Shows what the listing derives from the configuration: a Boolean offers False and True although
// none are configured, and an Enum given as "ORACLE,DB2" takes its first choice, ORACLE, as the
// default.
TEST_F(SmallConfigRun, ListingsShowTheConfigurationGiven) {
  const ProgramResult targets = run({"--list-targets"});
  EXPECT_EQ(targets.exitCode, 0);
  EXPECT_EQ(targets.out, "Weblogic 6.1\nWeb Server (J2EE 1.2)\n");

  const ProgramResult properties = run({"--list-properties", "Weblogic 6.1"});
  EXPECT_EQ(properties.exitCode, 0) << properties.err;
  // The configured password is never shown.
  EXPECT_EQ(properties.out,
            "NAME               TYPE      DEFAULT    CHOICES\n"
            "Password           Password\n"
            "Update Deployment  Boolean   False      False, True\n"
            "DB Vendor          Enum      ORACLE     ORACLE, DB2\n"
            "Host Name          String    localhost\n");

  const json list = json::parse(run({"--list-properties", "Weblogic 6.1", "--json"}).out);
  ASSERT_EQ(list.size(), 4u);
  // In JSON the hidden password is null, not an empty string, so a reader can tell that no default
  // is given.
  EXPECT_EQ(list[0], json::parse(R"({"name":"Password","type":"Password","default":null,"choices":[]})"));
  EXPECT_EQ(list[2]["choices"], json::parse(R"(["ORACLE","DB2"])"));
  // The raw string needs the delimiter j because the target's name puts a closing parenthesis
  // right before a quote, which would end a plain raw string early.
  EXPECT_EQ(json::parse(run({"--list-targets", "--json"}).out),
            json::parse(R"j(["Weblogic 6.1","Web Server (J2EE 1.2)"])j"));

  // Calls the runner directly, since the fixture's run would add its own --config.
  const ProgramResult missing =
      runner.run({"--config", (runner.temp() / "none.xml").string(), "--list-targets"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("cannot read the configuration file " + (runner.temp() / "none.xml").string() +
                             ": No such file or directory"),
            std::string::npos)
      << missing.err;
}

// The same command without a password stops when it is a deployment and goes on when it is a dry
// run, where the absence is only mentioned.
TEST(CommandLineProgram, APasswordIsNeededForADeploymentOnly) {
  ProgramRunner runner;
  runner.environment["KELM_MODEL"] = sample();
  auto run = [&runner](const std::vector<std::string>& arguments) { return runner.run(arguments); };
  const ProgramResult without = run({"--batch", "-q", "--target", "Weblogic 6.1"});
  // Exit code 3 stands for a run that stopped at a question which batch mode cannot ask.
  EXPECT_EQ(without.exitCode, 3);
  // Both the question and the way to answer it are printed despite -q, since without them the exit
  // code would be hard to explain.
  EXPECT_EQ(without.err,
            "Please enter the password of the WebLogic server.\n"
            "j2eedeploy: the target 'Weblogic 6.1' needs a password: set DEPLOY_PASSWORD or give "
            "--password-file FILE\n");
  EXPECT_EQ(without.out, "");

  const ProgramResult dry = run({"--batch", "-q", "--target", "Weblogic 6.1", "--dry-run"});
  EXPECT_EQ(dry.exitCode, 0);
  EXPECT_EQ(
      dry.err,
      "No password given: the dry run goes on without one, but a deployment to 'Weblogic 6.1' needs it: "
      "set DEPLOY_PASSWORD or give --password-file FILE\n");
  // The stars appear although no password was given, so they do not reveal whether there is one.
  EXPECT_NE(dry.out.find("\nPassword = ********\n"), std::string::npos);
}

// Walks through a file that everyone can read, one that the group can write, one with an empty
// first line, and one that is accepted. In the accepted file the password is the first line
// without its CR LF, and later lines are ignored.
TEST_F(SmallConfigRun, APasswordFileOthersCanReadIsRefused) {
  const fs::path file = runner.temp() / "weblogic.pw";
  // The message doubles as the name of the case in SCOPED_TRACE and as the switch between the two
  // halves of the loop below.
  struct Case {
    std::string text;
    fs::perms mode;
    std::string err;  // "" when the file is taken
  } cases[] = {
      {"pw-from-file\n", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
       "the password file '" + file.string() +
           "' is refused: users other than its owner may read or change it (mode 0444); make it readable by "
           "its owner only: chmod 600 " +
           file.string() + "\n"},
      {"pw-from-file\n", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write,
       "the password file '" + file.string() +
           "' is refused: users other than its owner may read or change it (mode 0620); make it readable by "
           "its owner only: chmod 600 " +
           file.string() + "\n"},
      {"\nsecond line\n", fs::perms::owner_read,
       "the password file '" + file.string() + "' holds no password on its first line\n"},
      {"pw-from-file\r\nsecond line\n", fs::perms::owner_read, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    // The file of the case before may be read-only, and a normal user could not open it again for
    // writing.
    fs::remove(file);
    writeFile(file, c.text);
    // Comes after writing for the same reason: modes such as 0444 would block the write.
    fs::permissions(file, c.mode);
    // Set in each case on purpose. A refused password file has to end the run and must not be
    // replaced silently by the password from the environment.
    runner.environment["DEPLOY_PASSWORD"] = "pw-from-environment";
    const ProgramResult r = run({"--batch", "-q", "--target", "Weblogic 6.1", "--password-file",
                                 file.string(), "--set", "Host Name=h"});
    // A refusal ends with exit code 1 and this message alone; the checks below are for the
    // accepted file.
    if (!c.err.empty()) {
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_EQ(r.err, c.err);
      continue;
    }
    // Done, or stopped at a question where no server is installed.
    EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 3) << r.err;
    EXPECT_NE(r.out.find("\nPassword = ********\n"), std::string::npos);
    // The password reaches no output, no log and no file the run leaves.
    for (const std::string& text : {r.out, r.err, r.log})
      EXPECT_EQ(text.find("pw-from-"), std::string::npos) << text;
    // Searches for "pw-from-", the beginning shared by the file's password and the one in the
    // environment, so a leak of either is found.
    for (const auto& entry : fs::recursive_directory_iterator(runner.temp())) {
      // The password file itself holds the text and has to be left out.
      if (!entry.is_regular_file() || entry.path() == file) continue;
      EXPECT_EQ(readFile(entry.path()).find("pw-from-"), std::string::npos) << entry.path();
    }
    // The settings were really saved, so the search above had a file in which a password could
    // have been.
    EXPECT_NE(readFile(runner.temp() / "tessary.properties").find("\r\nHost Name=h\r\n"), std::string::npos);
  }
}

// Goes through three states of one settings file: it names an unknown target, it belongs to
// another user, and finally it is the user's own. In the first two the run still succeeds, with a
// message and the configuration's defaults.
TEST_F(SmallConfigRun, ASettingsFileThatCannotBeTrustedIsNotUsed) {
  const fs::path settings = runner.temp() / "tessary.properties";
  // Without usable settings the working directory is TEMP, so this line tells whether /elsewhere
  // was taken over.
  const std::string defaults = "Working Directory = " + runner.temp().string() + "\n";

  writeFile(settings, "name=Gone\r\ntempDir=/elsewhere\r\n");
  ProgramResult r = run({"--batch", "--target", "Web Server (J2EE 1.2)", "--dry-run"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "The settings file '" + settings.string() +
                       "' is not used: it names the target 'Gone', which the configuration does not have; "
                       "the configuration's defaults apply\n");

  // Planted by another user in the shared temporary folder.
  writeFile(settings, "name=Web Server (J2EE 1.2)\r\ntempDir=/elsewhere\r\n");
  // The first state has been checked by now, but the test is then reported as skipped as a whole.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const uid_t other = 65534;
  ASSERT_EQ(::chown(settings.c_str(), other, other), 0);
  // The uid may have no account on this system. getpwuid then returns null, and the message is
  // expected to show the number alone.
  const struct passwd* owner = ::getpwuid(other);
  const std::string ownerText = (owner ? std::string(owner->pw_name) + " (uid 65534)" : "uid 65534");
  r = run({"--batch", "--target", "Web Server (J2EE 1.2)", "--dry-run"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "The settings file '" + settings.string() + "' is not used: it belongs to another user, " +
                       ownerText + "; the configuration's defaults apply\n");
  EXPECT_NE(r.out.find("\n" + defaults), std::string::npos) << r.out;

  // Once it is the user's own, it is read.
  ASSERT_EQ(::chown(settings.c_str(), ::geteuid(), ::getegid()), 0);
  // No --target this time: the name has to come from the settings file.
  r = run({"--batch", "--dry-run"});
  EXPECT_EQ(r.err, "Settings read from '" + settings.string() + "' (target 'Web Server (J2EE 1.2)')\n");
  EXPECT_NE(r.out.find("\nWorking Directory = /elsewhere\n"), std::string::npos) << r.out;
}

// Pins the names and types of the fields that scripts rely on. The first run covers a full EAR,
// the second a target that forces another module, the third an archive name that brings its own
// ending.
TEST(CommandLineProgram, JsonSummaryFieldByField) {
  ProgramRunner runner;
  const ProgramResult r = runner.run({"--model", sample(), "--batch", "--target", kSunRI, "--select", "all",
                                      "--set", "Deployment Unit Name=shop", "--json", "--dry-run"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json summary = json::parse(r.out);  // the whole of standard output, one document
  EXPECT_EQ(summary["target"], kSunRI);
  EXPECT_EQ(summary["class"], "deploy.sunref20");
  EXPECT_EQ(summary["workingDirectory"], runner.temp().string());
  EXPECT_EQ(summary["module"], "EAR");
  EXPECT_EQ(summary["j2eeVersion"], "1.3");
  EXPECT_EQ(summary["dryRun"], true);
  // The unit name "shop" becomes the name of the EAR only; the two inner archives keep their own
  // names.
  EXPECT_EQ(summary["archives"],
            json::parse(R"({"war":"WebJar.war","ejbJar":"EJBJar.jar","ear":"shop.ear"})"));
  // The tiers as the text summary lists them.
  EXPECT_EQ(summary["web"]["webFiles"],
            json::parse(R"(["index.jsp","welcome.html","list.jsp","view.jsp","shop.css"])"));
  EXPECT_EQ(summary["web"]["taglibs"], json::parse(R"j(["(AcmeShop) ShopTags","(AcmeShop) FormatTags"])j"));
  EXPECT_EQ(summary["web"]["servlets"], json::parse(R"(["CatalogServlet","AuditFilter","SessionCounter"])"));
  // Only the number is checked here, so adding a class to the web tier of the sample model changes
  // this line.
  EXPECT_EQ(summary["web"]["javaClasses"].size(), 23u);
  EXPECT_EQ(summary["ejb"]["ejbs"], json::parse(R"(["CatalogEJB","CartEJB","CustomerEJB","PurchaseOrderEJB",
                                                    "InventoryEJB","OrderProcessorEJB","LegacyAccountEJB"])"));
  EXPECT_EQ(summary["ejb"]["javaClasses"], json::parse(R"(["PriceFormatter","PriceTag","CartSizeTag"])"));
  EXPECT_EQ(summary["warnings"], json::array());
  json unit;
  // Searched by name, so the order of the properties does not matter. If it is not found, unit
  // stays null and the comparison fails.
  for (const json& p : summary["properties"])
    if (p["name"] == "Deployment Unit Name") unit = p;
  EXPECT_EQ(unit, json::parse(R"({"name":"Deployment Unit Name","type":"String","value":"shop"})"));

  // A target that overrides the options says so among the warnings; an EJB-JAR has no web tier.
  runner.environment["DEPLOY_PASSWORD"] = "pw";
  const json forced = json::parse(runner
                                      .run({"--model", sample(), "--batch", "-q", "--target", "Weblogic 5.1",
                                            "--module", "WAR", "--json", "--dry-run"})
                                      .out);
  EXPECT_EQ(forced["module"], "EJB-JAR");
  EXPECT_EQ(forced["j2eeVersion"], "1.2");
  // The field is present with the value null, which a reader can tell from a web tier that is
  // empty.
  EXPECT_EQ(forced["web"], nullptr);
  EXPECT_EQ(forced["archives"]["ear"], "VeskJar.ear");
  EXPECT_EQ(forced["warnings"],
            json::parse(R"(["The target 'Weblogic 5.1' deploys module EJB-JAR: using it instead of WAR"])"));
  for (const json& p : forced["properties"]) {
    if (p["type"] == "Password") {
      // A password was given through the environment, and still the value is null.
      EXPECT_EQ(p["value"], nullptr);
    }
  }

  const json tomcat =
      json::parse(runner
                      .run({"--model", sample(), "--batch", "--target", "Web Server (J2EE 1.2)", "--set",
                            "Deployment Unit Name=shop.war", "--json", "--dry-run"})
                      .out);
  // The unit name already ends in .war, and the ending is not added twice.
  EXPECT_EQ(tomcat["archives"]["war"], "shop.war");
}

// The first run shows that this command normally does print messages; without it, the empty result
// under -q would prove nothing.
TEST(CommandLineProgram, QuietKeepsWarningsAndErrors) {
  ProgramRunner runner;
  runner.environment["KELM_MODEL"] = sample();
  EXPECT_NE(runner.run({"--batch", "--target", "Web Server (J2EE 1.2)", "--dry-run"}).err, "");
  EXPECT_EQ(runner.run({"--batch", "-q", "--target", "Web Server (J2EE 1.2)", "--dry-run"}).err, "");

  // A logged error stays, and the log file keeps it too.
  const std::string unwritable = (runner.temp() / "missing" / "s.properties").string();
  const ProgramResult r =
      runner.run({"--batch", "--quiet", "--target", "Web Server (J2EE 1.2)", "--settings", unwritable,
                  "--set", "Destination Directory="});  // no copy into a real web server's folder
  // The error must get past --quiet. The exit code is not looked at, only the two places where the
  // message belongs.
  EXPECT_NE(r.err.find("!!!error: the settings file " + unwritable + " was not written"), std::string::npos)
      << r.err;
  EXPECT_NE(r.log.find("!!!error: the settings file " + unwritable), std::string::npos) << r.log;
}

// One line; the reason where the system still knows it once the output has failed.
const char* const kOutputLost = "j2eedeploy: cannot write to standard output(: No space left on device)?\n";

// /dev/full can be opened, but each write to it fails for lack of space. The failure may therefore
// show only when buffered output is flushed, and the program must notice it even then.
TEST(CommandLineProgram, ASummaryThatCannotBeWrittenIsAFailure) {
  testsupport::ScopedTempDir temp(false);
  const std::string command =
      "env TEMP='" + temp.str() + "' '" DEPLOY_PROGRAM "' --batch -q --model '" + sample() +
      "' --target 'Web Server (J2EE 1.2)' --dry-run </dev/null >/dev/full 2>'" + temp.str() + "/err'";
  const int status = std::system(command.c_str());
  // WEXITSTATUS means something only when the shell ended normally, so this comes first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_THAT(readFile(temp.path() / "err"), testing::MatchesRegex(kOutputLost));
}

// Whatever a command prints on standard output, output that cannot be written is an error
// that names standard output; the same command exits 0 where it can write.
TEST(CommandLineProgram, OutputThatCannotBeWrittenIsAFailure) {
  // Two runners take the same commands: this one can write its output, the other one below cannot.
  ProgramRunner runner;
  const fs::path web = runner.temp() / "web";
  writeFile(web / "WEB-INF" / "web.xml", "<?xml version=\"1.0\"?>\n<web-app/>\n");
  const std::string war = (runner.temp() / "x.war").string();
  // Packs a minimal WAR for --verify. The -C option makes jar change into the folder first, so
  // WEB-INF lies at the root of the archive.
  spawn::runProcess({packagingtest::jdkHome() + "/bin/jar", "cf", war, "-C", web.string(), "WEB-INF"}, "");
  const std::vector<std::vector<std::string>> commands = {
      {"--verify", war},
      {"--verify", war, "--json"},
      {"--list-targets"},
      {"--list-properties", kSunRI},
      {"--help"},
      {"--version"},
      {"--print-model", "--model", sample()},
  };
  ProgramRunner full;
  full.program = full.temp() / "to-dev-full.sh";
  // The script redirects standard output only, so messages still arrive on standard error. exec
  // replaces the shell by the program, whose exit code the runner then gets, and "$@" hands the
  // arguments on unsplit.
  writeFile(full.program, "#!/bin/sh\nexec '" DEPLOY_PROGRAM "' \"$@\" >/dev/full\n");
  fs::permissions(full.program, fs::perms::owner_all);
  for (const auto& command : commands) {
    SCOPED_TRACE(testing::PrintToString(command));
    // Establishes that the command works and prints something; otherwise the failure below could
    // have another cause.
    const ProgramResult written = runner.run(command);
    EXPECT_EQ(written.exitCode, 0) << written.err;
    EXPECT_FALSE(written.out.empty());
    const ProgramResult lost = full.run(command);
    EXPECT_EQ(lost.exitCode, 1);
    EXPECT_THAT(lost.err, testing::MatchesRegex(kOutputLost));
  }
}

// The examples of docs/command-line.md run as they stand from the project's root.
TEST(CommandLineProgram, TheDocumentedExamplesRun) {
  std::istringstream docs(readFile(testsupport::sourcePath("docs/command-line.md")));
  std::vector<std::string> commands;
  std::string line, command;
  // Collects commands from lines indented by four blanks. A command starts at a line that names
  // build/j2eedeploy and goes on while its lines end in a backslash. Continuation lines are taken
  // without the name, because command is no longer empty by then.
  while (std::getline(docs, line)) {
    if (line.rfind("    ", 0) != 0) continue;
    line = line.substr(4);
    if (command.empty() && line.find("build/j2eedeploy") == std::string::npos) continue;
    if (!line.empty() && line.back() == '\\') {
      // Drops the backslash and adds the next line directly, so two lines of one command become
      // one.
      command += line.substr(0, line.size() - 1);
      continue;
    }
    commands.push_back(command + line);
    command.clear();
  }
  // Guards the reading above: if the layout of the document changed, the loop could find nothing
  // and the test would pass without running an example.
  ASSERT_GE(commands.size(), 5u);
  testsupport::ScopedTempDir temp(false);
  for (const std::string& example : commands) {
    SCOPED_TRACE(example);
    // First and last position agree only if the name occurs once, and the replacement below
    // changes just that one.
    ASSERT_EQ(example.find("build/j2eedeploy"), example.rfind("build/j2eedeploy"));
    std::string run = example;
    run.replace(run.find("build/j2eedeploy"), std::string("build/j2eedeploy").size(), "'" DEPLOY_PROGRAM "'");
    // The example runs in a shell of its own, so that TEMP applies to all of it, and from the
    // project's root, on which its relative paths depend. It is wrapped in single quotes, so each
    // quote inside is closed, escaped and opened again: ' becomes '\''.
    const std::string shell = "cd '" + testsupport::sourcePath("").string() + "' && env TEMP='" + temp.str() +
                              "' sh -c " + "'" + std::regex_replace(run, std::regex("'"), "'\\''") +
                              "' </dev/null >'" + temp.str() + "/out' 2>'" + temp.str() + "/err'";
    const int status = std::system(shell.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // Done, or stopped at a question because no server is installed here.
    EXPECT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3) << readFile(temp.path() / "err");
    // The hint would mean that the program did not accept the options which the document shows.
    EXPECT_EQ(readFile(temp.path() / "err").find(kHint), std::string::npos);
  }
}

}  // namespace
