/*
 * Starts real child processes and checks what comes back: runProcess returns the output alone,
 * spawn::run also an Outcome that tells how the child ended. The output is caught in a file in
 * TEMP, so tests create a ScopedTempDir before the child starts; that gives them a TEMP of their
 * own in which leftover files can be counted. The shell scripts make the child report on itself,
 * for example on its output file, its arguments or its environment.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/DeployError.h"
#include "platform/ProcessValues.h"
#include "platform/Spawn.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using spawn::runProcess;

namespace {

std::vector<std::string> sh(const std::string& script) { return {"/bin/sh", "-c", script}; }

// Looks only at the folder itself, not below it, and counts names of the form OUT*.tmp.
int countOutputFiles(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (name.starts_with("OUT") && name.ends_with(".tmp")) ++n;
  }
  return n;
}

}  // namespace

TEST(SpawnTest, CapturesBothStreamsInOrderAndLeavesNoOutputFile) {
  testsupport::ScopedTempDir temp;
  // "two" goes to standard error and still lands between the others, so both streams share one
  // destination. Exit code 7 does not cost the caller the output.
  EXPECT_EQ(runProcess(sh("echo one; echo two >&2; echo three; exit 7"), ""), "one\ntwo\nthree\n");
  EXPECT_EQ(countOutputFiles(temp.path()), 0);
}

// Inside $(...) the shell's standard output is a pipe, but $$ still names the outer shell, so the
// link read is that of the file which catches the output.
TEST(SpawnTest, OutputFileIsCreatedInTempAndPrivateWhileTheChildRuns) {
  testsupport::ScopedTempDir temp;
  // The child looks at its own standard output: the file in TEMP, named OUT*.tmp, mode 600.
  std::string out = runProcess(sh("f=$(readlink /proc/$$/fd/1); echo \"$f\"; stat -c %a \"$f\""), "");
  // The first line is the file's path, the rest its mode.
  std::string name = out.substr(0, out.find('\n'));
  EXPECT_EQ(fs::path(name).parent_path(), temp.path()) << out;
  EXPECT_TRUE(fs::path(name).filename().string().starts_with("OUT")) << out;
  EXPECT_TRUE(name.ends_with(".tmp")) << out;
  EXPECT_EQ(out.substr(out.find('\n') + 1), "600\n");
  // By the time runProcess returns, the file has been removed.
  EXPECT_FALSE(fs::exists(name));
}

TEST(SpawnTest, ArgumentsArePassedLiterally) {
  testsupport::ScopedTempDir temp;
  // The "sh" after the script becomes $0, so "$@" starts at "a b". printf repeats its format for
  // each argument, which makes the empty last one visible as [].
  std::vector<std::string> argv = {
      "/bin/sh", "-c", "printf '[%s]\\n' \"$@\"", "sh", "a b", "x; rm -rf ~", "$HOME", "it's \"q\"", ""};
  EXPECT_EQ(runProcess(argv, ""), "[a b]\n[x; rm -rf ~]\n[$HOME]\n[it's \"q\"]\n[]\n");
}

// The folder's name has a space to show that it is not split. An empty directory argument means
// the caller's own current folder.
TEST(SpawnTest, RunsInTheRunDirectoryOrTheCurrentOne) {
  testsupport::ScopedTempDir temp;
  fs::create_directory(temp.path() / "run dir");
  EXPECT_EQ(runProcess({"pwd"}, (temp.path() / "run dir").string()),
            (temp.path() / "run dir").string() + "\n");
  EXPECT_EQ(runProcess({"pwd"}, ""), fs::current_path().string() + "\n");
}

TEST(SpawnTest, ChildHasNoStandardInput) {
  testsupport::ScopedTempDir temp;
  // Reading must hit end of file at once instead of waiting for a terminal.
  EXPECT_EQ(runProcess(sh("if read line; then echo got; else echo eof; fi; cat; echo done"), ""),
            "eof\ndone\n");
}

// runProcess has no way to tell these cases apart from a child that printed nothing; a caller who
// must know uses spawn::run.
TEST(SpawnTest, ChildThatCannotStartYieldsEmptyOutput) {
  testsupport::ScopedTempDir temp;
  const struct {
    const char* name;
    std::vector<std::string> argv;
    std::string dir;
  } cases[] = {
      {"missing program", {(temp.path() / "no-such-tool").string()}, ""},
      {"missing program on PATH", {"no-such-tool-on-path-xyz"}, ""},
      {"not executable", {(temp.path() / "plain.txt").string()}, ""},
      {"missing run directory", {"pwd"}, (temp.path() / "absent").string()},
      {"no argv", {}, ""},
  };
  // Written without execute permission, which is what the "not executable" case depends on. The
  // table above holds only its path, so creating it here is early enough.
  testsupport::writeFile(temp.path() / "plain.txt", "echo hi\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(runProcess(c.argv, c.dir), "");
  }
  EXPECT_EQ(countOutputFiles(temp.path()), 0);
}

TEST(SpawnTest, UnwritableTempIsReportedNamingTheFolder) {
  testsupport::ScopedTempDir temp;
  fs::path missing = temp.path() / "gone";
  setenv("TEMP", missing.c_str(), 1);
  // Unlike a child that cannot start, a missing TEMP folder is an exception, because there is no
  // place to catch any output.
  try {
    runProcess({"true"}, "");
    FAIL() << "no error";
  } catch (const platform::DeployError& e) {
    EXPECT_NE(e.description().find(missing.string()), std::string::npos) << e.description();
  }
}

// The lines add up to 188890 bytes, more than the 65536 that a Linux pipe holds by default, so
// reading only a first portion would show.
TEST(SpawnTest, LargeOutputIsReadWhole) {
  testsupport::ScopedTempDir temp;
  std::string out = runProcess(sh("i=0; while [ $i -lt 20000 ]; do echo line$i; i=$((i+1)); done"), "");
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 20000);
  EXPECT_TRUE(out.ends_with("line19999\n"));
}

// The meaning of code depends on ending: the exit code for Exited, the signal's number for
// Signalled, and 0 for NotStarted, where the reason appears in describe() instead. Only Exited
// with code 0 counts as success.
TEST(SpawnTest, TheOutcomeSaysHowTheChildEnded) {
  testsupport::ScopedTempDir temp;
  using Ending = spawn::Outcome::Ending;
  const struct {
    const char* name;
    std::vector<std::string> argv;
    std::string dir;
    Ending ending;
    int code;
    bool succeeded;
    std::string described;
  } cases[] = {
      {"success", sh("echo ok"), "", Ending::Exited, 0, true, "exited with code 0"},
      {"failure", sh("echo no >&2; exit 3"), "", Ending::Exited, 3, false, "exited with code 3"},
      {"killed", sh("kill -9 $$"), "", Ending::Signalled, 9, false, "was ended by signal 9"},
      {"missing program",
       {"/nonexistent/tool"},
       "",
       Ending::NotStarted,
       0,
       false,
       "could not be started: No such file or directory"},
      {"missing run directory",
       {"pwd"},
       (temp.path() / "absent").string(),
       Ending::NotStarted,
       0,
       false,
       "could not be started: No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const spawn::Outcome outcome = spawn::run(c.argv, c.dir);
    EXPECT_EQ(outcome.ending, c.ending);
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.succeeded(), c.succeeded);
    EXPECT_EQ(outcome.describe(), c.described);
  }
  // A failed child's output is kept, as it usually holds the reason.
  EXPECT_EQ(spawn::run(sh("echo no >&2; exit 3"), "").output, "no\n");
}

// Start-up names the local zone in TZ only so that the C library reads it once; a tool the
// program starts sees the environment the program was given.
TEST(SpawnTest, AChildDoesNotSeeTheZoneThatStartUpNamed) {
  // Takes TZ out of the environment first, since the start-up step under test is about a zone the
  // user did not name.
  const testsupport::ScopedVariable unset("TZ", nullptr);
  platform::nameLocalZoneOnce();
  ASSERT_TRUE(platform::localZoneNamedByUs());
  EXPECT_STREQ(std::getenv("TZ"), ":/etc/localtime");
  // ${TZ-unset} prints "unset" only when the variable does not exist; an empty TZ would print
  // nothing after the equals sign.
  EXPECT_EQ(runProcess(sh("echo \"TZ=${TZ-unset}\""), ""), "TZ=unset\n");
}
