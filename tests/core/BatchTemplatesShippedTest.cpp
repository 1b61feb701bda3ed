// The templates shipped in scripts/, filled and run against stand-in vendor tools that record
// how they were called.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "core/CDeployVeskCommon.h"
#include "core/FakeJ2EEService.h"
#include "platform/Paths.h"
#include "support/TestJdk.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using packagingtest::FakeJ2EEService;

namespace {

// Records its name, working directory, arguments and a line of standard input, if any.
const char* const kStandIn =
    "#!/bin/sh\n"
    "{ printf 'tool=%s\\n' \"${0##*/}\"; printf 'cwd=%s\\n' \"$PWD\"\n"
    "  for a in \"$@\"; do printf 'arg=%s\\n' \"$a\"; done\n"
    "  if IFS= read -r line; then printf 'stdin=%s\\n' \"$line\"; fi; } >>\"$STANDIN_LOG\"\n";

// As one argument this is a plain name; left unquoted in a script, the semicolon would end the
// command and start another.
const std::string kUnit = "x; rm -rf ~";
// The space, the quote and the $( ) must reach the tool's standard input unchanged, neither split
// nor expanded by the shell.
const std::string kPassword = "p w'd $(id)";

// Lays out a server home, a JDK and a working directory under a temporary directory, with a
// recording script in place of each vendor tool. A test calls initialize(), runs a template
// through common, then reads what the tool wrote to log or what the files became.
class ShippedTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The spaces here and the single quote in work make a template that quotes a path badly call
    // its tool with wrong arguments, or not at all.
    home = temp.path() / "server home";
    jdk = temp.path() / "j d k";
    work = temp.path() / "it's" / "DeployTemp";
    for (const char* tool : {"bin/EJBDeploy.sh", "bin/SEAppInstall.sh", "bin/deploytool"})
      standIn(home / tool);
    standIn(jdk / "bin" / "java");
    // The WebLogic scripts first check that the server's library is there.
    for (const char* library : {"lib/weblogic.jar", "lib/weblogicaux.jar"})
      testsupport::writeFile(home / library, "");
    // jar is the real one, because the mapping templates have to read and write real archives.
    fs::create_symlink(packagingtest::jdkHome() + "/bin/jar", jdk / "bin" / "jar");
    fs::create_directories(work);
    log = temp.path() / "standin.log";
    // The recording scripts find their log through the environment, which they inherit from this
    // process.
    setenv("STANDIN_LOG", log.c_str(), 1);
    common.setJ2EEService(&service);
  }
  void TearDown() override { unsetenv("STANDIN_LOG"); }

  void standIn(const fs::path& path) {
    testsupport::writeFile(path, kStandIn);
    fs::permissions(path, fs::perms::owner_all);
  }

  // Only the password varies between tests: with one, the filled scripts must be gone afterwards;
  // with an empty one they stay.
  void initialize(const std::string& password) {
    common.SetInitialize(home.string(), work.string(), "", password, jdk.string(), "update", kUnit, "", "",
                         "host1", "", "", "");
    common.setNodeName("node 1");
    common.setServerName("myserver");
    // Given with backslashes, while the expected arguments hold forward slashes, so the conversion
    // on the way is tested too.
    common.SetClasspathForCompilation(home.string() + "\\lib\\weblogic.jar");
    common.setDBVendor("DB2UDB_V72");
  }

  std::string ejb() const { return (work / "classes" / "ejbClasses").string(); }

  testsupport::ScopedTempDir temp;
  testsupport::RecordingUserInterface ui;
  // Declared before common, which is given its address, and so destroyed after it.
  FakeJ2EEService service;
  CDeployVeskCommon common;
  fs::path home, jdk, work, log;
};

// A newline at the end adds no empty last line: "a\nb\n" gives a and b.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Runs each template in its directory and compares the whole log, so a missing, extra, split or
// reordered argument fails the test.
TEST_F(ShippedTemplatesTest, EachTemplateCallsItsToolWithTheFilledValues) {
  const std::string h = home.string(), w = work.string(), e = w + "/ear/" + kUnit + ".ear";
  const std::string cp = h + "/lib/weblogic.jar", web = w + "/classes/webapp";
  // The versions differ in two places: 51 adds the server's classes directory to the classpath,
  // and 61 names a component and its server before the update command.
  auto weblogicDeploy = [&](const std::string& version, const std::string& archive) {
    std::vector<std::string> a = {"-classpath",
                                  version == "51" ? cp + ":" + h + "/classes" : cp,
                                  "weblogic.deploy",
                                  "-host",
                                  "host1",
                                  "-port",
                                  "7001"};
    if (version == "61") a.insert(a.end(), {"-component", kUnit + ":myserver"});
    a.insert(a.end(), {"update", kUnit, archive});
    return a;
  };
  const std::vector<std::string> ejbdeploy = {
      "EJBJar.jar", w + "/ejbdeploy", "DEPLOYABLE_EJBJar.jar", "-dbvendor", "DB2UDB_V72", "-cp", cp};
  // runDir is the directory handed to the template run, and cwd the one the tool must report
  // having been started in.
  struct Case {
    std::string name, tool, runDir, cwd;
    std::vector<std::string> args;
    bool passwordOnStdin;
  };
  std::vector<Case> cases = {
      {"WLS60_compile.bat",
       "java",
       ejb(),
       ejb(),
       {"-classpath", cp, "weblogic.ejbc", "-compiler", "javac", "EJBJar.jar", "DEPLOYABLE_EJBJar.jar"},
       false},
      {"WLS51_compile.bat",
       "java",
       ejb(),
       ejb(),
       {"-classpath", cp + ":" + h + "/classes:" + ejb() + "/", "-Dweblogic.home=" + h, "weblogic.ejbc",
        "-compiler", "javac", "EJBJar.jar", "DEPLOYABLE_EJBJar.jar"},
       false},
      {"ws40_compile.bat", "EJBDeploy.sh", ejb(), ejb(), ejbdeploy, false},
      {"ws40_compileMapping.bat", "EJBDeploy.sh", ejb(), ejb(), ejbdeploy, false},
      {"ws40_codegen.bat", "EJBDeploy.sh", ejb(), ejb(), ejbdeploy, false},
      {"ws40_deploy_ear.bat",
       "SEAppInstall.sh",
       w,
       w,
       {"-install", e, "-nodeName", "node 1", "-serverName", "host1", "-ejbdeploy", "false", "-interactive",
        "false"},
       false},
      {"sun13_generateSQL.bat", "deploytool", w + "/ear", w + "/ear", {"-generateSQL", e, "host1"}, false},
      {"sun13_deploy.bat",
       "deploytool",
       w + "/ear",
       w + "/ear",
       {"-deploy", e, "host1", w + "/ear/" + kUnit + "Client.jar"},
       false},
  };
  // Index 4 is ws40_codegen.bat, which takes the shared ejbdeploy arguments and one more. A row
  // put in before it would move the flag to another template.
  cases[4].args.push_back("-codegen");
  // Adds five templates for each of three versions to the eight above, 23 cases in all. The three
  // kinds in the inner loop all deploy the same ear.
  for (const std::string v : {"51", "60", "61"}) {
    cases.push_back(
        {"WLS" + v + "_deploy_war.bat", "java", w, w, weblogicDeploy(v, web + "/WebJar.war"), true});
    cases.push_back({"WLS" + v + "_deploy_jar.bat", "java", w, w,
                     weblogicDeploy(v, ejb() + "/DEPLOYABLE_EJBJar.jar"), true});
    for (const char* kind : {"ear", "jar_2_ear", "war_2_ear"})
      cases.push_back({"WLS" + v + "_deploy_" + kind + ".bat", "java", w, w, weblogicDeploy(v, e), true});
  }
  fs::create_directories(ejb());
  fs::create_directories(w + "/ear");
  testsupport::writeFile(e, "");  // the installer's template looks for the archive first
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    initialize(kPassword);
    // The tools append to the log, so it is removed before each run; that it exists afterwards
    // shows that this case's tool was called. Removing a file that is not there is no error.
    fs::remove(log);
    service.log.clear();
    common.ExecBatchFileFromTemplate(c.name, c.runDir);
    ASSERT_TRUE(fs::exists(log)) << service.logText();
    // The order is the one in which kStandIn prints: tool, directory, arguments, then standard
    // input. That last line appears only if a full line could be read, so a password sent to a
    // tool that should get none fails the comparison.
    std::vector<std::string> expected = {"tool=" + c.tool, "cwd=" + c.cwd};
    for (const auto& a : c.args) expected.push_back("arg=" + a);
    if (c.passwordOnStdin) expected.push_back("stdin=" + kPassword);
    EXPECT_EQ(lines(testsupport::readFile(log)), expected);
    EXPECT_EQ(service.log.size(), 2u) << service.logText();
    // Looks for the password's first three characters only, so it is also noticed where its quote
    // was escaped.
    EXPECT_EQ(service.logText().find("p w"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(temp.path() / "it's" / "DeployTemp" / "pwned"));
  // Every script held the password, so none is left behind.
  for (const auto& entry : fs::directory_iterator(work))
    EXPECT_NE(entry.path().extension(), ".sh") << entry.path();
}

// Follows a mapping there and back: out of the deployable jar into the class directory, changed
// there, then into the other jar.
TEST_F(ShippedTemplatesTest, MappingIsExtractedFromTheDeployableJarAndInsertedIntoTheJar) {
  initialize("");
  const fs::path staging = temp.path() / "staging";
  testsupport::writeFile(staging / "META-INF" / "Map.mapxmi", "generated map");
  testsupport::writeFile(staging / "META-INF" / "Schema" / "Schema.dbxmi", "schema");
  fs::create_directories(ejb());
  spawn::runProcess(
      {packagingtest::jdkHome() + "/bin/jar", "cf", ejb() + "/DEPLOYABLE_EJBJar.jar", "META-INF"},
      staging.string());
  testsupport::writeFile(ejb() + "/Bean.class", "class");
  // This jar starts without any mapping, so the mapping entries found in it later were put there
  // by the insert template.
  spawn::runProcess({packagingtest::jdkHome() + "/bin/jar", "cf", "EJBJar.jar", "Bean.class"}, ejb());

  common.ExecBatchFileFromTemplate("ws40_extractMapping.bat", ejb());
  EXPECT_EQ(testsupport::readFile(ejb() + "/META-INF/Map.mapxmi"), "generated map") << service.logText();
  EXPECT_EQ(testsupport::readFile(ejb() + "/META-INF/Schema/Schema.dbxmi"), "schema");

  // The changed text tells the file inserted from the directory apart from the one extracted
  // before.
  testsupport::writeFile(ejb() + "/META-INF/Map.mapxmi", "adjusted map");
  common.ExecBatchFileFromTemplate("ws40_insertMapping.bat", ejb());
  // A superset, because jar adds entries of its own, such as the manifest.
  EXPECT_THAT(packagingtest::archiveEntries(ejb() + "/EJBJar.jar"),
              ::testing::IsSupersetOf({"Bean.class", "META-INF/Map.mapxmi", "META-INF/Schema/Schema.dbxmi"}));
  // staging still holds the first Map.mapxmi; emptied, it can only get the file from the jar
  // extracted next.
  fs::remove_all(staging);
  fs::create_directories(staging);
  spawn::runProcess(
      {packagingtest::jdkHome() + "/bin/jar", "xf", ejb() + "/EJBJar.jar", "META-INF/Map.mapxmi"},
      staging.string());
  EXPECT_EQ(testsupport::readFile(staging / "META-INF" / "Map.mapxmi"), "adjusted map");
  // Without a password the filled scripts stay in the working directory.
  EXPECT_TRUE(fs::exists(work / "ws40_insertMapping.sh"));
}

}  // namespace
