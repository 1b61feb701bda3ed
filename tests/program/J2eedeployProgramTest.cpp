// The real program, started as a user starts it: from its folder, with the files beside it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "support/ProgramRun.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::ScopedTempDir;

// What one run left behind: its exit code, or -1 when it did not end by exiting, and the whole
// text of its two output streams.
struct ProgramRun {
  int exitCode;
  std::string out;
  std::string err;
};

// Runs the program with the environment settings given before it ("LANG=de_DE.UTF-8").
ProgramRun runProgram(const fs::path& program, const std::string& environment = "",
                      const std::string& arguments = "") {
  // Both streams go to files in this folder. The return statement reads them into strings while
  // capture is still in scope, so the result does not depend on the folder afterwards.
  ScopedTempDir capture(false);
  fs::path out = capture.path() / "out", err = capture.path() / "err";
  // The shell splits the environment and the arguments into words, so one string can hold several
  // settings, and a caller must quote an argument that contains spaces. Standard input is
  // /dev/null, so a program that tries to read gets end of file instead of hanging the test.
  std::string command = "env " + environment + " '" + program.string() + "' " + arguments + " </dev/null >'" +
                        out.string() + "' 2>'" + err.string() + "'";
  int status = std::system(command.c_str());
  // std::system returns a wait status, not an exit code, so it has to be unpacked with the wait
  // macros before it is compared.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(err)};
}

// A copy of the program in a folder of its own, with the given quaylo.xml beside it.
fs::path programBeside(const ScopedTempDir& dir, const std::string* quaylo) {
  // Working on a copy lets a test break or remove the neighbouring files without touching the
  // built program's own folder.
  fs::path copy = dir.path() / "j2eedeploy";
  fs::copy_file(DEPLOY_PROGRAM, copy);
  for (const char* table : {"KorvexJ2eeAddinUI.en.txt", "KorvexJ2eeAddinUI.de.txt"})
    fs::copy_file(fs::path(DEPLOY_PROGRAM).parent_path() / table, dir.path() / table);
  // A null pointer means that no quaylo.xml is written, which is how a test sets up the missing
  // file.
  if (quaylo) testsupport::writeFile(dir.path() / "quaylo.xml", *quaylo);
  return copy;
}

TEST(J2eedeployProgram, WithoutADisplayTheWizardSaysSoAndEnds) {
  ProgramRun run =
      runProgram(DEPLOY_PROGRAM, "LC_ALL=C DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM=",
                 "--model '" + testsupport::sourcePath("examples/shop/model.xml").string() + "'");
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("there is no display to show the wizard on"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--batch"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST(J2eedeployProgram, ABrokenConfigurationShowsItsDescriptionAndFails) {
  ScopedTempDir dir(false);
  const std::string broken = "<quaylo><target><name>A</name><port/></target></quaylo>";
  fs::path program = programBeside(dir, &broken);

  ProgramRun run = runProgram(program, "LC_ALL=C");
  EXPECT_EQ(run.exitCode, 1);
  const std::string place = (dir.path() / "quaylo.xml").string() + ":1:31: ";
  const std::string what = ": the element <port> in a target, which holds only <name>, <class> and <prop>\n";
  EXPECT_EQ(run.err, "J2EE Deployment Wizard: " + place + "invalid XML config file" + what);
  EXPECT_EQ(run.out, "");

  // The locale picks the string table, so the message box's title is German.
  run = runProgram(program, "LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8");
  EXPECT_EQ(run.err, "J2EE-Verteilungsassistent: " + place + "invalid XML config file" + what);

  // Here the text ends with two elements still open. Only the line is checked, not the column.
  testsupport::writeFile(dir.path() / "quaylo.xml", "<quaylo><target><name>A</name>");
  run = runProgram(program, "LC_ALL=C");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find((dir.path() / "quaylo.xml").string() + ":1:"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("not well-formed"), std::string::npos) << run.err;
}

TEST(J2eedeployProgram, MissingFilesBesideIt) {
  ScopedTempDir dir(false);
  fs::path program = programBeside(dir, nullptr);
  fs::remove(dir.path() / "KorvexJ2eeAddinUI.en.txt");
  fs::remove(dir.path() / "KorvexJ2eeAddinUI.de.txt");
  ProgramRun run = runProgram(program, "LC_ALL=C");
  // rfind with position 0 can match only at the very start, so a title printed before the message
  // would fail the check.
  EXPECT_EQ(run.exitCode, 1);
  // No string table: the title is empty, the description still names the missing file.
  EXPECT_EQ(run.err.rfind("cannot read the configuration file " + (dir.path() / "quaylo.xml").string(), 0),
            0u)
      << run.err;
}

TEST(J2eedeployProgram, CommandLine) {
  ProgramRun help = runProgram(DEPLOY_PROGRAM, "", "--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("Usage: j2eedeploy"), std::string::npos);
  ProgramRun bad = runProgram(DEPLOY_PROGRAM, "", "--frobnicate");
  // A wrong option ends with 2, while the failures to start in the tests above end with 1.
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_EQ(bad.err, "j2eedeploy: unknown option '--frobnicate'\nTry 'j2eedeploy --help'.\n");
}

}  // namespace

namespace {

TEST(J2eedeployProgram, ADryRunOfTheSampleSummarisesAndDeploysNothing) {
  testsupport::ProgramRunner runner;
  const testsupport::ProgramResult run = runner.run(
      {"--model", testsupport::sourcePath("examples/shop/model.xml").string(), "--batch", "--target",
       "Sun J2EE Reference Implementation (J2EE 1.3)", "--select", "all", "--dry-run"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  testsupport::expectInOrder(run.out, {"*** Deployment Summary ***\n",
                                       "Deployment Target = Sun J2EE Reference Implementation (J2EE 1.3)\n"});
  // A dry run must not even create its working folder.
  EXPECT_FALSE(fs::exists(runner.workDir()));
}

}  // namespace
