/*
 * Runs script templates through CDeployVeskCommon with a real shell and checks the filled scripts,
 * the log, the prompts and the files left behind. A test puts a .sh template below the
 * executable's folder, hands the values over through initialize and asks for the template by its
 * .bat name. The filled copy is written to the working directory and run there or in a given run
 * directory. What happened is read back from the log of the fake service, where a run leaves its
 * command line first, then its output, then an error if it failed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <filesystem>

#include "core/CDeployVeskCommon.h"
#include "core/FakeJ2EEService.h"
#include "platform/DeployError.h"
#include "platform/Paths.h"
#include "platform/ResourceStrings.h"
#include "support/TestSupport.h"
#include "tools/IDeployForm.h"

namespace fs = std::filesystem;
using packagingtest::FakeJ2EEService;

namespace {

// Prints every variable of the template, one per line, so the filled values can be read
// back from the log exactly as the shell saw them.
const char* const kEchoTemplate =
    "wls60=\nwls51=\nWAS_HOME=\nJAVA_HOME=\nJ2EE_HOME=\nJAVA_ARTIFACT_DIR=\nWEBAPP_DIR=\nTEMP_DIR=\n"
    "EAR_DIR=\nPASSWORD=\nDEPLOY_CMD=\nDEPLOY_UNIT_NAME=\nJ2EE20=\nJAR=\nSERVER=\nHOST_NAME=\nNODE_NAME=\n"
    "JARHOME=\nSERVER_NAME=\nCLASSPATH=\nJARLIST=\nDB_VENDOR=\n"
    "for v in wls60 wls51 WAS_HOME JAVA_HOME J2EE_HOME JAVA_ARTIFACT_DIR WEBAPP_DIR TEMP_DIR EAR_DIR "
    "DEPLOY_CMD \\\n"
    "  DEPLOY_UNIT_NAME J2EE20 JAR SERVER HOST_NAME NODE_NAME JARHOME SERVER_NAME CLASSPATH JARLIST "
    "DB_VENDOR; do\n"
    "  eval \"printf '%s=[%s]\\n' $v \\\"\\$$v\\\"\"\n"
    "done\n";

// The temporary folder is declared first and so destroyed last, after the objects that use paths
// in it. The recording user interface is never handed to common; a test only fills its answers and
// reads its prompts.
class BatchTest : public ::testing::Test {
 protected:
  // The working directory has to exist before a template is run, since a missing one makes the run
  // throw. The executable's folder is process-wide state, which is why TearDown sets it back.
  void SetUp() override {
    exe = temp.path() / "exe";
    work = temp.path() / "work" / "DeployTemp";
    fs::create_directories(exe / "scripts");
    fs::create_directories(work);
    platform::setExeDirForTesting(exe.string());
    common.setJ2EEService(&service);
  }
  void TearDown() override { platform::setExeDirForTesting(""); }

  // The server home contains a space, so a value that loses its quotes on the way to the shell
  // shows up at once. An empty password also decides that the filled script stays on disk after
  // the run.
  void initialize(const std::string& password, const std::string& unitName = "Shop") {
    common.SetInitialize("/opt/server home", work.string(), "/base", password, "/opt/jdk", "update", unitName,
                         "app", "app.jar", "host1", "jdbc/r", "jdbc/j", "conn");
  }

  void writeTemplate(const std::string& name, const std::string& text) {
    testsupport::writeFile(exe / "scripts" / name, text);
  }

  testsupport::ScopedTempDir temp;
  testsupport::RecordingUserInterface ui;
  FakeJ2EEService service;
  CDeployVeskCommon common;
  fs::path exe, work;
};

// An administrator adapts a template in /etc/j2eedeploy/scripts, a user in their own
// configuration folder; the shipped one stays as it is.
TEST_F(BatchTest, TheUsersTemplateThenTheAdministratorsThenTheShippedOne) {
  const fs::path admin = temp.path() / "etc", config = temp.path() / "config";
  const testsupport::ScopedVariable user("XDG_CONFIG_HOME", config.c_str());
  platform::setAdminConfigDirForTesting(admin.string());
  initialize("");
  writeTemplate("hello.sh", "echo shipped\n");
  // Nothing is cached between the three calls: the same name is looked up afresh, so a template
  // added in a folder with precedence takes effect on the next run. Two log entries per run put
  // the outputs at 1, 3 and 5.
  common.ExecBatchFileFromTemplate("hello.bat", work.string());
  testsupport::writeFile(admin / "scripts" / "hello.sh", "echo administrator\n");
  common.ExecBatchFileFromTemplate("hello.bat", work.string());
  testsupport::writeFile(config / "j2eedeploy" / "scripts" / "hello.sh", "echo user\n");
  common.ExecBatchFileFromTemplate("hello.bat", work.string());
  // Set back before the first ASSERT, because a failed ASSERT leaves the function and later tests
  // would then look for templates in this test's folder.
  platform::setAdminConfigDirForTesting("/nonexistent/j2eedeploy-tests/etc");
  ASSERT_EQ(service.log.size(), 6u) << service.logText();
  EXPECT_EQ(service.log[1], "shipped\n");
  EXPECT_EQ(service.log[3], "administrator\n");
  EXPECT_EQ(service.log[5], "user\n");
}

TEST_F(BatchTest, FillsEveryKeyInOrderWritesTheScriptAndLogsItsRun) {
  writeTemplate("echo.sh", kEchoTemplate);
  // The blanks around the unit name must be trimmed while the one inside stays: the script has to
  // see "My Shop".
  initialize("", "  My Shop  ");
  common.setNodeName("node1");
  common.setServerName("myserver");
  // Backslashes in the class path become slashes, so the shell is expected to print /opt/server
  // home/lib/weblogic.jar.
  common.SetClasspathForCompilation("/opt/server home\\lib\\weblogic.jar");
  common.setDBVendor("DB2UDB_V72");
  common.ExecBatchFileFromTemplate("echo.bat", work.string());

  const std::string script = (work / "echo.sh").string();
  ASSERT_EQ(service.log.size(), 2u) << service.logText();
  EXPECT_EQ(service.log[0], ">>>exec: /bin/sh " + script);
  const std::string w = work.string();
  // PASSWORD is set in the template but left out of its printing loop, so it has no line here.
  // JARLIST was given no value and must come out empty, not missing.
  EXPECT_EQ(service.log[1],
            "wls60=[/opt/server home]\nwls51=[/opt/server home]\nWAS_HOME=[/opt/server home]\n"
            "JAVA_HOME=[/opt/jdk]\nJ2EE_HOME=[/opt/server home]\n"
            "JAVA_ARTIFACT_DIR=[" +
                w +
                "/classes/ejbClasses/]\n"
                "WEBAPP_DIR=[" +
                w + "/classes/webapp/]\nTEMP_DIR=[" + w +
                "]\n"
                "EAR_DIR=[" +
                w +
                "/ear/]\nDEPLOY_CMD=[update]\nDEPLOY_UNIT_NAME=[My Shop]\n"
                "J2EE20=[/opt/server home]\nJAR=[app.jar]\nSERVER=[host1]\nHOST_NAME=[host1]\n"
                "NODE_NAME=[node1]\nJARHOME=[./]\nSERVER_NAME=[myserver]\n"
                "CLASSPATH=[/opt/server home/lib/weblogic.jar]\nJARLIST=[]\nDB_VENDOR=[DB2UDB_V72]\n");
  // Without a password the filled script stays for the user to read.
  std::string text = testsupport::readFile(script);
  // A value of plain characters is written without quotes, one with a blank in single quotes. The
  // JAR line is expected with a leading blank, which the shell ignores before an assignment.
  EXPECT_NE(text.find("\n JAR=app.jar\n"), std::string::npos);
  EXPECT_NE(text.find("\nDEPLOY_UNIT_NAME='My Shop'\n"), std::string::npos);
}

TEST_F(BatchTest, ShellSyntaxInValuesReachesTheScriptAsOneLiteralValue) {
  writeTemplate("echo.sh", kEchoTemplate);
  // The values cover command separators, both forms of command substitution, both kinds of quotes,
  // a line break and a wildcard. "JAR=evil" looks like a key of the template itself and must not
  // be filled in a second time.
  const std::string hostile[] = {
      "x; rm -rf ~", "$(touch pwned)", "`touch pwned`", "it's \"quoted\"", "a\nb", "JAR=evil", "*"};
  for (const std::string& value : hostile) {
    SCOPED_TRACE(value);
    service.log.clear();
    // One value goes into several parameters at once, so a single run checks it under the five
    // keys listed below.
    common.SetInitialize("/r", work.string(), "", "", "/j", value, value, "", value, value, "", "", "");
    common.setNodeName(value);
    common.ExecBatchFileFromTemplate("echo.bat", work.string());
    ASSERT_EQ(service.log.size(), 2u);
    for (const char* key : {"DEPLOY_CMD", "DEPLOY_UNIT_NAME", "JAR", "SERVER", "NODE_NAME"})
      EXPECT_NE(service.log[1].find(std::string(key) + "=[" + value + "]\n"), std::string::npos)
          << key << "\n"
          << service.log[1];
  }
  // The working directory is also the run directory here, so a touch that was really executed
  // would have left its file in this place.
  EXPECT_FALSE(fs::exists(work / "pwned"));
}

TEST_F(BatchTest, PasswordScriptIsPrivateDeletedAfterTheRunAndNeverLogged) {
  // Holds a quote, blanks, the key "JAR=" and a command substitution, 18 characters in all. The
  // script counts them with a line break added, so 19 proves that nothing was expanded, cut or
  // replaced.
  const std::string password = "s3cr'et JAR= $(id)";
  // The script reports its own mode and whether the password is in its command line.
  writeTemplate(
      "pw.sh",
      "PASSWORD=\nstat -c %a \"$0\"\n"
      "if tr '\\0' ' ' </proc/$$/cmdline | grep -qF \"$PASSWORD\"; then echo listed; else echo hidden; fi\n"
      "[ \"$PASSWORD\" = \"$1\" ] || printf '%s\\n' \"$PASSWORD\" | wc -c\n");
  initialize(password);
  common.ExecBatchFileFromTemplate("pw.bat", "");
  ASSERT_EQ(service.log.size(), 2u);
  // The first 11 characters are the mode line, 4 with its line break, and "hidden", 7 with its
  // own. The mode 700 gives access to the owner alone.
  EXPECT_EQ(service.log[1].substr(0, 11), "700\nhidden\n");
  EXPECT_EQ(service.log[1].substr(11),
            std::to_string(password.size() + 1) + "\n");  // reached the script whole
  EXPECT_FALSE(fs::exists(work / "pw.sh"));
  EXPECT_EQ(service.logText().find("s3cr"), std::string::npos);
}

// Ctrl+C, a closed terminal or a kill while the vendor's tool runs ends the program before the
// script holding the password is removed as usual: it must not stay on disk, and the tool and
// what it started (java, say) must not go on without it.
TEST_F(BatchTest, ASignalDuringTheToolsRunEndsItsWholeGroupAndRemovesThePasswordScript) {
  // Forked, so that the child sees this test's folders.
  ::testing::FLAGS_gtest_death_test_style = "fast";
  const fs::path pids = temp.path() / "pids";
  // The script's parent is this process.
  auto tool = [&](int signal, const std::string& first) {
    // The script starts a child in the background, notes its own process number and the child's,
    // then signals its parent and waits. Both would live on for minutes if only the parent ended,
    // which makes survivors easy to detect.
    return first + "sleep 300 &\necho $$ $! >'" + pids.string() + "'\nkill -" + std::to_string(signal) +
           " $PPID\nwait\n";
  };
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    // Process numbers left by the previous signal would otherwise be read as those of this round.
    fs::remove(pids);
    writeTemplate("pw.sh", tool(signal, "PASSWORD=\n"));
    initialize("s3cret");
    // The run takes place in a forked child, which must die by the very signal it received, not by
    // a normal exit. The parent then inspects the files and processes it left; log entries made in
    // the child are not visible here.
    EXPECT_EXIT(common.ExecBatchFileFromTemplate("pw.bat", ""), ::testing::KilledBySignal(signal), "");
    EXPECT_FALSE(fs::exists(work / "pw.sh"));
    const std::vector<int> started = testsupport::waitForPids(pids);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_TRUE(testsupport::processGone(started[0]));
    EXPECT_TRUE(testsupport::processGone(started[1]));
  }
  // Without a password the script stays, signal or not.
  writeTemplate("plain.sh", tool(SIGTERM, ""));
  initialize("");
  EXPECT_EXIT(common.ExecBatchFileFromTemplate("plain.bat", ""), ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_TRUE(fs::exists(work / "plain.sh"));
}

TEST_F(BatchTest, AScriptThatFailsIsReportedAndAskedAboutAfterItsPasswordFileIsGone) {
  // The field resume is the answer given to the prompt. With true the call returns to its caller,
  // with false it ends the process, which the test sees as a ProcessEnded exception with code 3,
  // whatever code the script had.
  const struct {
    const char* name;
    std::string script;
    bool resume;
    std::string error;
  } cases[] = {
      {"exit code", "PASSWORD=\necho refused >&2\nexit 3\n", true, "fail.sh exited with code 3"},
      {"signal", "PASSWORD=\nkill -9 $$\n", true, "fail.sh was ended by signal 9"},
      {"No ends the process", "PASSWORD=\nexit 1\n", false, "fail.sh exited with code 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeTemplate("fail.sh", c.script);
    initialize("secret");
    service.log.clear();
    ui.prompts.clear();
    ui.answers = {c.resume};
    bool ended = false;
    try {
      common.ExecBatchFileFromTemplate("fail.bat", "");
    } catch (const platform::ProcessEnded& e) {
      ended = true;
      EXPECT_EQ(e.exitCode, 3);
    }
    EXPECT_EQ(ended, !c.resume);
    ASSERT_EQ(service.log.size(), 3u);
    EXPECT_EQ(service.log[2], "!!!error: " + c.error);
    ASSERT_EQ(ui.prompts.size(), 1u);
    EXPECT_EQ(ui.prompts[0].text, c.error + "\r\n\r\n\r\nResume Deployment?\r\n\r\n");
    // Holds for both answers, so the password file is also gone when No ends the process and no
    // later step could remove it.
    EXPECT_FALSE(fs::exists(work / "fail.sh"));
  }
  // A script that exits with 0 asks nothing.
  writeTemplate("ok.sh", "true\n");
  ui.prompts.clear();
  common.ExecBatchFileFromTemplate("ok.bat", "");
  EXPECT_TRUE(ui.prompts.empty());
}

// The removal must not depend on the run returning normally: here it throws, and the script with
// the password still has to be gone.
TEST_F(BatchTest, PasswordScriptIsDeletedWhenTheRunFails) {
  writeTemplate("pw.sh", "PASSWORD=\necho ran\n");
  initialize("secret");
  setenv("TEMP", (temp.path() / "missing").c_str(), 1);  // the runner cannot capture the output
  EXPECT_THROW(common.ExecBatchFileFromTemplate("pw.bat", ""), platform::DeployError);
  EXPECT_FALSE(fs::exists(work / "pw.sh"));
}

TEST_F(BatchTest, ReplacesAnExistingScriptAndRunsInTheRunDirectory) {
  writeTemplate("where.sh", "pwd\n");
  // A script of the same name from an earlier run is overwritten. "echo stale" would print
  // something other than the run directory if it were executed.
  testsupport::writeFile(work / "where.sh", "echo stale\n");
  fs::create_directories(temp.path() / "run");
  initialize("");
  common.ExecBatchFileFromTemplate("where.bat", (temp.path() / "run").string());
  EXPECT_EQ(service.log.at(1), (temp.path() / "run").string() + "\n");
  EXPECT_EQ(testsupport::readFile(work / "where.sh"), "pwd\n");
}

TEST_F(BatchTest, MissingTemplateAndUnwritableWorkingDirectoryGoBackToTheCaller) {
  initialize("");
  try {
    common.ExecBatchFileFromTemplate("absent.bat", "");
    FAIL();
  } catch (const platform::DeployError& e) {
    EXPECT_NE(e.description().find((exe / "scripts" / "absent.sh").string()), std::string::npos);
  }
  writeTemplate("t.sh", "echo\n");
  // The template is found this time, but the working directory does not exist, so writing the
  // filled script fails. The log stays empty because the command line is logged only once there is
  // a script to run.
  common.SetInitialize("", (temp.path() / "no" / "such").string(), "", "", "", "", "", "", "", "", "", "",
                       "");
  EXPECT_THROW(common.ExecBatchFileFromTemplate("t.bat", ""), platform::DeployError);
  EXPECT_TRUE(service.log.empty());
}

// The logged command quotes an argument only where it needs it. Silent output still gets an entry,
// which keeps the count at two entries per successful run, as other tests rely on.
TEST_F(BatchTest, ShellExLogsTheCommandAndAnEmptyEntryForSilentOutput) {
  common.ShellEx({"true", "an arg"}, "");
  EXPECT_EQ(service.log, (std::vector<std::string>{">>>exec: true 'an arg'", ""}));
}

TEST_F(BatchTest, WriteLogIgnoresAFailingService) {
  service.failLog = true;
  EXPECT_NO_THROW(common.WriteLog("x"));
  // An object that was never given a service must accept log lines too, since the log is no reason
  // to stop a deployment.
  CDeployVeskCommon unconnected;
  EXPECT_NO_THROW(unconnected.WriteLog("x"));
}

TEST_F(BatchTest, ResumePromptTextTitleAndAnswers) {
  platform::setResString(15, "Deployment Wizard");
  // The answers are used up in order: the first prompt returns to the caller, the second ends the
  // process with code 3.
  ui.answers = {true, false};
  common.reportError2User("ERROR - file: a not found");
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(ui.prompts[0].text, "ERROR - file: a not found\r\n\r\n\r\nResume Deployment?\r\n\r\n");
  EXPECT_EQ(ui.prompts[0].title, "Deployment Wizard");
  try {
    common.reportError2User("again");
    FAIL() << "No did not end the process";
  } catch (const platform::ProcessEnded& e) {
    EXPECT_EQ(e.exitCode, 3);
  }
}

TEST_F(BatchTest, HelpTopicsByStep) {
  // Eight steps from -1 to 6 leave six entries, so a step without a topic must be passed over
  // quietly. The first entry names two topics in one string, joined by a semicolon.
  for (int step = -1; step <= 6; ++step) common.displayHelp(step);
  EXPECT_EQ(service.helpTopics,
            (std::vector<std::string>{"jee_app_deploy_wiz_dlg;jee_sel_app_server_dlg", "jee_edit_props_dlg",
                                      "jee_sel_mod_elem_web_dlg", "jee_sel_mod_elem_ejb_dlg",
                                      "jee_deploy_summary_dlg", "jee_xml_deploy_desc_dlg"}));
}

TEST_F(BatchTest, ProgressBarAndVersionText) {
  struct Form : IDeployForm {
    std::vector<int> shown;
    void showProgress(int percent) override { shown.push_back(percent); }
    void refresh() override {}
  } form;
  common.setJ2EEProgressBar(&form, 40);
  // Without a form the call does nothing, so only the 40 of the call before is recorded.
  common.setJ2EEProgressBar(nullptr, 50);
  EXPECT_EQ(form.shown, std::vector<int>{40});
  EXPECT_EQ(CDeployVeskCommon::setJ2EEVersion(true), "1.3");
  EXPECT_EQ(CDeployVeskCommon::setJ2EEVersion(false), "1.2");
}

}  // namespace
