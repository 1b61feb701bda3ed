/*
 * Tests the batch driver at three levels: whole runs inside the test process against a small
 * model, the driver's user interface alone, and the built program started through a shell. The
 * fixture installs the model and the configuration, and its run method turns arguments into an
 * exit code and two captured streams. Most cases use --dry-run, so that the summary can be checked
 * without a deployment. Across the tests, exit code 1 stands for a run that could not go on, 2 for
 * wrong options and 3 for a question answered No or a password not given. DEPLOY_PASSWORD is state
 * of the whole process, so it is changed through a scoped object.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "WizardHarness.h"
#include "app/CBatchDriver.h"
#include "config/CQuayloCfg.h"
#include "host/Host.h"
#include "modeldoc/DocShellProvider.h"
#include "platform/Paths.h"
#include "platform/ResourceStrings.h"
#include "support/TestSupport.h"

namespace {

// The target's key as quaylo.xml has it; the summary and the settings file must repeat it letter
// for letter.
const char* const kSunRI = "Sun J2EE Reference Implementation (J2EE 1.3)";

// What one run left behind. The deployment's own log is not part of err: run captures it apart and
// drops it.
struct BatchRun {
  int code;
  std::string out;
  std::string err;
};

// Sets DEPLOY_PASSWORD, or clears it, while it lives.
class ScopedPassword {
 public:
  explicit ScopedPassword(const char* value) {
    // The old value is copied before the variable changes, because the pointer getenv returns may
    // not outlive setenv or unsetenv.
    if (const char* old = std::getenv("DEPLOY_PASSWORD")) old_ = old;
    if (value)
      setenv("DEPLOY_PASSWORD", value, 1);
    else
      unsetenv("DEPLOY_PASSWORD");
  }
  // An empty old_ stands for a variable that was not set. Nested objects end in reverse order, so
  // each one puts back what it found.
  ~ScopedPassword() {
    if (old_.empty())
      unsetenv("DEPLOY_PASSWORD");
    else
      setenv("DEPLOY_PASSWORD", old_.c_str(), 1);
  }

 private:
  std::string old_;
};

// Every test gets its own folder, model host and configuration, so settings written by one test
// are not found by the next.
struct BatchModeTest : testing::Test {
  void SetUp() override {
    const std::string model = (temp.path() / "model.xml").string();
    testsupport::writeFile(model, apptest::kShopModel);
    modeldoc::installModelDocumentHost(model);
    // The configuration is read from beside the test executable, so quaylo.xml has to be there
    // when the tests run.
    quaylo.load(platform::exeDir() + "/quaylo.xml");
    // The password test expects this text as the first line of standard error.
    platform::setResString(7, "A password is needed for WebLogic.");
  }

  // Runs the driver in this process. --batch is put in front here, so the tests list only the
  // options they are about.
  BatchRun run(std::vector<std::string> args) {
    args.insert(args.begin(), "--batch");
    CommandLine options = CommandLine::parse(args);
    std::ostringstream out, err, log;
    // A deployment's log goes to standard error, as the stand-in host writes it.
    std::streambuf* stderrBuffer = std::cerr.rdbuf(log.rdbuf());
    // std::cerr writes into the local log during the run and gets its own buffer back right after,
    // before log goes out of scope.
    int code = CBatchDriver(options, quaylo, out, err).run();
    std::cerr.rdbuf(stderrBuffer);
    return {code, out.str(), err.str()};
  }

  testsupport::ScopedTempDir temp;
  CQuayloCfg quaylo;
  // Clears the password for the whole test, so one set in the developer's shell cannot change a
  // result. A test that needs one sets its own on top.
  ScopedPassword noPassword{nullptr};
};

TEST_F(BatchModeTest, DryRunPrintsTheSummaryAndWritesNothing) {
  BatchRun r = run({"--target", kSunRI, "--workdir", "/srv/w", "--set", "Deployment Unit Name=shop",
                    "--select", "all", "--dry-run"});
  ASSERT_EQ(r.code, 0) << r.err;
  // rfind with position 0 can match only at the start, so a result of 0 means that the summary
  // begins with this text.
  EXPECT_EQ(r.out.rfind(std::string("*** Deployment Summary ***\nDeployment Target = ") + kSunRI +
                            "\nWorking Directory = /srv/w\n",
                        0),
            0u)
      << r.out;
  EXPECT_NE(r.out.find("\nDeployment Unit Name = shop\n"), std::string::npos);
  // The summary has plain LF line ends, unlike the settings file, whose lines end in CR LF.
  EXPECT_EQ(r.out.find('\r'), std::string::npos);
  // Compared whole, so any further line on standard error fails the test. Without --settings the
  // file is looked for in the folder that also holds the model.
  EXPECT_EQ(r.err, "Settings: no file '" + (temp.path() / "tessary.properties").string() +
                       "'; the configuration's defaults apply\n");
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "tessary.properties"));
}

TEST_F(BatchModeTest, FinishWritesTheSettingsFileNamed) {
  const std::string settings = (temp.path() / "mine.properties").string();
  BatchRun r = run({"--settings", settings, "--target", kSunRI, "--module", "WAR", "--edit-xml"});
  // No server is installed here: the deployment may stop at its first problem, answered No.
  // The settings are written before it starts.
  ASSERT_TRUE(r.code == 0 || r.code == 3) << r.err;
  const std::string text = testsupport::readFile(settings);
  // The target's name has to be the first line of the file. The two checks after it start with the
  // line end before the key, so they match whole lines and not the tail of a longer one.
  EXPECT_EQ(text.rfind(std::string("name=") + kSunRI + "\r\n", 0), 0u);
  EXPECT_NE(text.find("\r\neditXML=True\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nj2eeModule=WAR\r\n"), std::string::npos);
  // With --settings the default file must stay unwritten.
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "tessary.properties"));

  // The next run starts from them, and says so.
  BatchRun again = run({"--settings", settings, "--dry-run"});
  // This run names no target, so the one in its summary can only come from the file written above.
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_NE(again.out.find(std::string("Deployment Target = ") + kSunRI), std::string::npos);
  EXPECT_EQ(again.err, "Settings read from '" + settings + "' (target '" + kSunRI + "')\n");

  // Without settings: the defaults, and nothing is written at Finish.
  std::filesystem::remove(settings);
  // The file was removed first, so its absence afterwards shows that this run did not write it.
  BatchRun none = run({"--no-settings", "--target", kSunRI, "--module", "WAR"});
  ASSERT_TRUE(none.code == 0 || none.code == 3) << none.err;
  EXPECT_FALSE(std::filesystem::exists(settings));
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "tessary.properties"));
}

TEST_F(BatchModeTest, TheTargetsRestrictionWinsAndSaysSo) {
  ScopedPassword password("pw");
  BatchRun r = run({"-q", "--target", "Weblogic 5.1", "--module", "WAR", "--j2ee", "1.3", "--dry-run"});
  ASSERT_EQ(r.code, 0) << r.err;
  // -q drops the line about the settings, which leaves just the two notices, and these still
  // appear. The requested WAR and 1.3 give way to what the target allows, and the run goes on with
  // code 0.
  EXPECT_EQ(r.err,
            "The target 'Weblogic 5.1' deploys module EJB-JAR: using it instead of WAR\n"
            "The target 'Weblogic 5.1' deploys J2EE 1.2: using it instead of 1.3\n");
  // A restriction the options agree with says nothing.
  ScopedPassword again("pw");
  // The password is set a second time above because a run takes it out of the environment.
  BatchRun agreed =
      run({"-q", "--target", "Weblogic 5.1", "--module", "EJB-JAR", "--j2ee", "1.2", "--dry-run"});
  EXPECT_EQ(agreed.err, "");
}

TEST_F(BatchModeTest, WeblogicPasswordComesFromTheEnvironmentOnly) {
  BatchRun without = run({"-q", "--target", "Weblogic 6.1"});
  // Not a dry run, so the missing password ends it with 3, the code of a question answered No, and
  // no summary is printed.
  EXPECT_EQ(without.code, 3);
  EXPECT_EQ(without.err,
            "A password is needed for WebLogic.\n"
            "j2eedeploy: the target 'Weblogic 6.1' needs a password: set DEPLOY_PASSWORD or give "
            "--password-file FILE\n");
  EXPECT_EQ(without.out, "");

  // A dry run needs none.
  BatchRun dry = run({"-q", "--target", "Weblogic 6.1", "--dry-run"});
  EXPECT_EQ(dry.code, 0) << dry.err;
  // The mask is printed even though no password is set, so the summary does not tell whether there
  // is one.
  EXPECT_NE(dry.out.find("\nPassword = ********\n"), std::string::npos);

  ScopedPassword password("s3cret");
  BatchRun with = run({"-q", "--target", "Weblogic 6.1", "--dry-run"});
  ASSERT_EQ(with.code, 0) << with.err;
  EXPECT_EQ(with.err, "");
  EXPECT_NE(with.out.find("\nPassword = ********\n"), std::string::npos);
  // The password must not show up anywhere in the output, not just on its own line.
  EXPECT_EQ(with.out.find("s3cret"), std::string::npos);
  // Taken out of the environment, so no tool the deployment starts inherits it.
  EXPECT_EQ(std::getenv("DEPLOY_PASSWORD"), nullptr);
}

// A password file given for a target that takes no password is said to be unused: the user
// may have picked the wrong target.
TEST_F(BatchModeTest, APasswordFileForATargetWithoutPasswordIsToldUnused) {
  ScopedPassword none(nullptr);
  const std::string file = (temp.path() / "pw").string();
  testsupport::writeFile(file, "s3cret\n");
  std::filesystem::permissions(file,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  BatchRun r = run({"-q", "--target", kSunRI, "--password-file", file, "--dry-run"});
  EXPECT_EQ(r.code, 0) << r.err;
  // The notice has to come through even with -q.
  EXPECT_NE(
      r.err.find("The target '" + std::string(kSunRI) + "' takes no password: --password-file is not used"),
      std::string::npos)
      << r.err;
  EXPECT_EQ(r.out.find("s3cret"), std::string::npos);
}

// The summary goes to a terminal: a working directory or a model name holding a terminal's
// control sequence is shown escaped, and does not retitle or recolour the user's terminal.
TEST_F(BatchModeTest, TheSummaryShowsControlCharactersEscaped) {
  // ESC ] 0 ; starts the terminal sequence that sets the window title, and BEL (0x07) ends it. The
  // C++ escapes stop at the first character that is no hex digit, here the bracket and the end of
  // the literal.
  const std::string odd = (temp.path() / "w\x1b]0;owned\x07").string();
  BatchRun r = run({"-q", "--target", kSunRI, "--workdir", odd, "--dry-run"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
  // Each control byte becomes four visible characters, such as a backslash, x, 1 and b, while the
  // rest of the sequence is printed as it is.
  EXPECT_NE(r.out.find("Working Directory = " + temp.path().string() + "/w\\x1b]0;owned\\x07\n"),
            std::string::npos)
      << r.out;
}

TEST_F(BatchModeTest, WrongOptionsFoundAgainstTheConfiguration) {
  ScopedPassword password("pw");
  // In order: an unknown target, a password given through --set, an unknown property, a value the
  // property does not take, and a value missing from the property's list. ORACLE fails there,
  // while ORACLE_V8 passes in the next test.
  const std::vector<std::vector<std::string>> wrong = {
      {"--target", "Nowhere"},
      {"--target", "Weblogic 6.1", "--set", "Password=pw"},
      {"--target", "Weblogic 6.1", "--set", "No Such Property=1"},
      {"--target", "Weblogic 6.1", "--set", "Update Deployment=yes"},
      {"--target", "WebSphere 4.0", "--set", "DB Vendor=ORACLE"},
  };
  for (const auto& args : wrong) {
    SCOPED_TRACE(testing::PrintToString(args));
    BatchRun r = run(args);
    EXPECT_EQ(r.code, 2);
    // The message has to begin with the option at fault. The usage text is left out, and standard
    // output stays empty.
    EXPECT_NE(r.err.find("j2eedeploy: --"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Usage:"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(BatchModeTest, ListAndTextPropertiesAreSetThroughTheGrid) {
  BatchRun r = run({"--target", "WebSphere 4.0", "--set", "DB Vendor=ORACLE_V8", "--set", "Selected Node=a=b",
                    "--dry-run"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("\nDB Vendor = ORACLE_V8\n"), std::string::npos);
  // The argument is split at its first equals sign: Selected Node=a=b gives the property Selected
  // Node and the value a=b.
  EXPECT_NE(r.out.find("\nSelected Node = a=b\n"), std::string::npos);
}

// The working directory that cannot be made is named with its own reason, not as a DeployTemp
// that is missing for no reason given.
TEST_F(BatchModeTest, AWorkingDirectoryThatCannotBeMadeIsNamedWithTheReason) {
  namespace fs = std::filesystem;
  // A plain file as the parent makes creating the folder fail with "Not a directory".
  const fs::path file = temp.path() / "a file";
  testsupport::writeFile(file, "");
  const fs::path readOnly = temp.path() / "read-only";
  fs::create_directories(readOnly);
  // Read and execute without write lets the folder be entered, but nothing can be created in it,
  // which gives the second reason.
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
  const struct {
    fs::path dir;
    const char* reason;
  } cases[] = {{file / "work", "Not a directory"}, {readOnly / "work", "Permission denied"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dir.string());
    if (c.dir.parent_path() == readOnly && ::geteuid() == 0) continue;  // root writes into it
    BatchRun r = run({"--no-settings", "--target", kSunRI, "--workdir", c.dir.string(), "--yes"});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("the working directory " + c.dir.string() + " cannot be created: " + c.reason +
                         "; nothing is deployed\n"),
              std::string::npos)
        << r.err;
    // A failed attempt must leave nothing behind.
    EXPECT_FALSE(fs::exists(c.dir));
  }
  fs::permissions(readOnly, fs::perms::owner_all);
}

// The vendors' scripts run in the EAR folder or the working directory, not where the program
// was started: a server's folder given relative must reach them absolute.
TEST_F(BatchModeTest, AFolderPropertyGivenRelativeIsUsedAbsolute) {
  const std::string here = std::filesystem::current_path().string();
  // A relative path is joined to the current folder and normalised: ./a/../sunri/ loses the dot,
  // the a/.. pair and the last slash. An absolute path stays, spaces around the name go, and an
  // empty value stays empty instead of becoming the current folder.
  const struct {
    const char* given;
    std::string used;
  } cases[] = {{"sunri", here + "/sunri"},
               {"./a/../sunri/", here + "/sunri"},
               {"/opt/sdk", "/opt/sdk"},
               {" sunri ", here + "/sunri"},
               {"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    BatchRun r = run({"--no-settings", "--target", kSunRI, "--set",
                      std::string("Sun J2EE Home Directory=") + c.given, "--dry-run"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\nSun J2EE Home Directory = " + c.used + "\n"), std::string::npos) << r.out;
  }
}

// Two deployments in one working directory clean and fill the same DeployTemp: the second one
// must not start while the first runs, nor pack what the first wrote.
TEST_F(BatchModeTest, AWorkingDirectoryInUseByAnotherDeploymentIsRefused) {
  namespace fs = std::filesystem;
  const fs::path dir = temp.path() / "shared";
  fs::create_directories(dir / "DeployTemp");
  // A marker for the other deployment's files: still there after a refused run, gone after one
  // that started.
  testsupport::writeFile(dir / "DeployTemp" / "theirs.txt", "the other deployment's\n");
  const std::vector<std::string> args = {"--no-settings", "--target",   kSunRI,
                                         "--workdir",     dir.string(), "--yes"};
  {
    // flock locks belong to the open file description, so this second open conflicts with the
    // driver's own even though both are in one process.
    const int other = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);  // as the other run holds it
    ASSERT_GE(other, 0);
    // LOCK_NB makes the call fail at once instead of waiting if the lock is already taken.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    BatchRun r = run(args);
    ::close(other);
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("the working directory " + dir.string() +
                         " is in use by another deployment; nothing is deployed\n"),
              std::string::npos)
        << r.err;
    // The refusal has to come before DeployTemp is cleaned.
    EXPECT_TRUE(fs::exists(dir / "DeployTemp" / "theirs.txt"));
  }
  // Once it is free, a deployment starts there again.
  BatchRun r = run(args);
  // The exit code is not checked, since the deployment may stop later for want of a server. The
  // vanished marker shows that it got as far as cleaning.
  EXPECT_EQ(r.err.find("is in use"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir / "DeployTemp" / "theirs.txt"));
}

TEST_F(BatchModeTest, UnreachableHostIsAnError) {
  // Takes away the factory that SetUp installed. Even a dry run needs the model, so it ends with
  // 1; the next test's SetUp installs a host again.
  host::setShellProviderFactory({});
  BatchRun r = run({"--dry-run"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("cannot create 'VTShellProvider.ShellProvider'"), std::string::npos);
}

// Each UserInterface answers platform::userInterface() while it lives, and the blocks keep the two
// lifetimes apart. endProcess ends the run by throwing ProcessEnded, which carries the exit code.
TEST(BatchUserInterface, NoEndsWithCodeThreeYesGoesOn) {
  std::ostringstream err;
  {
    CBatchDriver::UserInterface ui(err, false);
    EXPECT_FALSE(platform::userInterface().askYesNo("Resume Deployment?", "t"));
    try {
      platform::userInterface().endProcess(0);
    } catch (const platform::ProcessEnded& e) {
      // After a No, the 0 passed to endProcess becomes 3, so a script can tell a stopped
      // deployment from a finished one.
      EXPECT_EQ(e.exitCode, 3);
    }
  }
  {
    CBatchDriver::UserInterface ui(err, true);
    EXPECT_TRUE(platform::userInterface().askYesNo("Resume Deployment?", "t"));
    platform::userInterface().showMessage("nothing selected", "t", platform::MessageIcon::Information);
    try {
      platform::userInterface().endProcess(0);
    } catch (const platform::ProcessEnded& e) {
      // After a Yes the code stays as given.
      EXPECT_EQ(e.exitCode, 0);
    }
  }
  // Both objects wrote to the same stream, so the order is checked too. The title "t" is not
  // printed.
  EXPECT_EQ(err.str(),
            "Resume Deployment?\n(answered No)\nResume Deployment?\n(answered Yes)\nnothing selected\n");
}

}  // namespace

namespace {

// The real program, as a script runs it: exit codes and the two streams.
TEST(BatchProgram, ExitCodesAndStreams) {
  testsupport::ScopedTempDir dir;
  const std::string model = (dir.path() / "model.xml").string();
  testsupport::writeFile(model, apptest::kShopModel);
  // environment holds assignments for env, and inOut and inErr are texts the two streams must
  // contain. An empty one is found in any text, so it leaves that stream unchecked.
  struct Case {
    std::string environment, arguments;
    int code;
    std::string inOut, inErr;
  } cases[] = {
      {"", "--batch --model '" + model + "'", 3, "", "Please enter the password"},
      {"DEPLOY_PASSWORD=pw", "--batch --model '" + model + "' --dry-run", 0,
       "*** Deployment Summary ***\nDeployment Target = Weblogic 5.1\n", ""},
      {"KELM_MODEL='" + model + "' DEPLOY_PASSWORD=pw", "--batch --target 'Web Server (J2EE 1.2)' --dry-run",
       0, "Deployment Target = Web Server (J2EE 1.2)\n", ""},
      {"", "--batch --dry-run", 1, "", "no model document"},
      {"", "--target 'Weblogic 6.1'", 2, "", "--target needs --batch"},
      {"", "--batch --module JAR", 2, "", "Try 'j2eedeploy --help'."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment + " " + c.arguments);
    const std::string out = (dir.path() / "out").string(), err = (dir.path() / "err").string();
    // env first removes both variables and then applies the case's own, so the caller's shell has
    // no influence. LC_ALL=C fixes the language of system messages, and standard input from
    // /dev/null means that no question can wait for an answer.
    const std::string command = "env -u DEPLOY_PASSWORD -u KELM_MODEL LC_ALL=C " + c.environment +
                                " '" DEPLOY_PROGRAM "' " + c.arguments + " </dev/null >'" + out + "' 2>'" +
                                err + "'";
    const int status = std::system(command.c_str());
    // WEXITSTATUS means something only for a process that exited by itself, not for one ended by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.code);
    const std::string outText = testsupport::readFile(out), errText = testsupport::readFile(err);
    EXPECT_NE(outText.find(c.inOut), std::string::npos) << outText;
    EXPECT_NE(errText.find(c.inErr), std::string::npos) << errText;
  }
}

}  // namespace

namespace {

// The bundled sample application, every element ticked, for each target of quaylo.xml.
TEST(BatchSample, DryRunSummarisesEveryTarget) {
  testsupport::ScopedTempDir temp;
  modeldoc::installModelDocumentHost(testsupport::sourcePath("examples/shop/model.xml").string());
  CQuayloCfg quaylo;
  quaylo.load(platform::exeDir() + "/quaylo.xml");
  // Guards the loop below: with an empty configuration it would pass without checking anything.
  // The number has to follow the targets in quaylo.xml.
  ASSERT_EQ(quaylo.getTargets().size(), 6u);
  for (const auto& target : quaylo.getTargets()) {
    SCOPED_TRACE(target.key);
    // Set anew for each target, because the run before has taken it out of the environment.
    ScopedPassword password("pw");
    CommandLine options =
        CommandLine::parse({"--batch", "-q", "--target", target.key, "--select", "all", "--dry-run"});
    std::ostringstream out, err;
    ASSERT_EQ(CBatchDriver(options, quaylo, out, err).run(), 0) << err.str();
    EXPECT_EQ(err.str(), "");

    // The start of the summary is put together from the configuration: three fixed lines, then the
    // target's properties in their own order as name = value, with passwords masked. A property
    // added to quaylo.xml is thus covered without a change here.
    std::string expected = "*** Deployment Summary ***\nDeployment Target = " + target.key +
                           "\nWorking Directory = " + platform::tempDir() + "\n";
    for (const auto& property : target.value.getProperties()) {
      const CDeployProperty& p = property.value;
      expected += p.name + " = " + (p.propType == kPropPassword ? "********" : p.value) + "\n";
    }
    const std::string summary = out.str();
    // Only the beginning is compared, as the sections for the two tiers follow it.
    EXPECT_EQ(summary.substr(0, expected.size()), expected);
    // The sample's web context becomes the Web Context Root.
    if (target.value.getProperties().contains("Web Context Root")) {
      EXPECT_NE(summary.find("\nWeb Context Root = shop\n"), std::string::npos);
    }

    // Weblogic 5.1 takes EJB JARs only and the plain web server has no EJB tier; the other targets
    // get both sections. Comparing with these flags also checks that a section is absent where it
    // does not belong.
    const bool web = target.key != "Weblogic 5.1";
    const bool ejb = target.key != "Web Server (J2EE 1.2)";
    EXPECT_EQ(summary.find("--- Web Tier Deployment ---\nWeb Files to deploy:\n     index.jsp\n") !=
                  std::string::npos,
              web);
    EXPECT_EQ(summary.find("--- EJB Tier Deployment ---\nEJBs to deploy:\n") != std::string::npos, ejb);
    if (web) {
      EXPECT_NE(summary.find("Servlets to deploy:\n     CatalogServlet\n"), std::string::npos);
    }
  }
}

}  // namespace
