#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/Abandon.h"
#include "platform/Spawn.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// A tool that starts one of its own (as a vendor script starts java) and writes both pids,
// after an optional command of its own.
std::vector<std::string> toolWithAChild(const fs::path& pids, const std::string& first = "") {
  return {"/bin/sh", "-c", "sleep 300 & echo $$ $! >\"$1\"; " + first + "wait", "sh", pids.string()};
}

// SIGQUIT would leave a core file.
void runLeavingNoCore(const std::vector<std::string>& argv) {
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  spawn::run(argv, "");
}

}  // namespace

// The running tool and what it started go; the program's own group is untouched (this test
// goes on), and the tool's run says how it ended.
TEST(AbandonTest, EndsTheRunningToolAndWhatItStarted) {
  testsupport::ScopedTempDir temp;
  const fs::path pids = temp.path() / "pids";
  spawn::Outcome outcome;
  std::thread run([&] { outcome = spawn::run(toolWithAChild(pids), ""); });
  const std::vector<int> started = testsupport::waitForPids(pids);
  platform::abandonRunningWork();
  run.join();
  ASSERT_EQ(started.size(), 2u);
  EXPECT_TRUE(testsupport::processGone(started[0]));
  EXPECT_TRUE(testsupport::processGone(started[1]));
  EXPECT_EQ(outcome.describe(), "was ended by signal 15");

  // Once the tool has ended, nothing is left to end: a later call touches no one.
  platform::abandonRunningWork();
  EXPECT_EQ(spawn::runProcess({"/bin/sh", "-c", "echo ran"}, ""), "ran\n");
}

TEST(AbandonTest, TheToolLeadsAGroupOfItsOwn) {
  testsupport::ScopedTempDir temp;
  // Field 5 of /proc/PID/stat is the process group.
  const std::string out = spawn::runProcess({"/bin/sh", "-c", "echo $$; cut -d' ' -f5 /proc/$$/stat"}, "");
  const std::string pid = out.substr(0, out.find('\n'));
  EXPECT_EQ(out, pid + "\n" + pid + "\n");
  EXPECT_NE(std::stoi(pid), ::getpgrp());
}

TEST(AbandonTest, RemovesTheSecretFilesRegisteredAtThatMomentOnly) {
  testsupport::ScopedTempDir temp;
  const fs::path secret = temp.path() / "secret.sh", other = temp.path() / "other.sh",
                 earlier = temp.path() / "earlier.sh";
  for (const fs::path& file : {secret, other, earlier}) testsupport::writeFile(file, "PASSWORD=x\n");
  { const platform::RemovedWhenAbandoned ended(earlier.string()); }
  {
    const platform::RemovedWhenAbandoned registered(secret.string());
    // More than there are places for, and a path too long to keep: no harm, not registered.
    std::vector<std::unique_ptr<platform::RemovedWhenAbandoned>> many;
    for (int i = 0; i < 20; ++i)
      many.push_back(std::make_unique<platform::RemovedWhenAbandoned>((temp.path() / "absent").string()));
    const platform::RemovedWhenAbandoned tooLong(std::string(5000, 'x'));
    platform::abandonRunningWork();
  }
  EXPECT_FALSE(fs::exists(secret));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_TRUE(fs::exists(earlier));

  // Its place is free again for the next.
  testsupport::writeFile(secret, "PASSWORD=x\n");
  {
    const platform::RemovedWhenAbandoned again(secret.string());
    platform::abandonRunningWork();
  }
  EXPECT_FALSE(fs::exists(secret));
}

// Ctrl+C, a closed terminal, a kill or Ctrl+\ while a tool runs: the tool is in a group of its
// own and hears none of them from the terminal, so the program ends it and what it started
// before it ends as the signal says.
TEST(AbandonTest, ASignalWhileAToolRunsEndsTheToolsGroupAndThenTheProgram) {
  // Forked, so that the child sees this test's folder.
  ::testing::FLAGS_gtest_death_test_style = "fast";
  testsupport::ScopedTempDir temp;
  const fs::path pids = temp.path() / "pids";
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(::strsignal(signal));
    fs::remove(pids);
    const std::string kill = "kill -" + std::to_string(signal) + " $PPID; ";
    EXPECT_EXIT(runLeavingNoCore(toolWithAChild(pids, kill)), ::testing::KilledBySignal(signal), "");
    const std::vector<int> started = testsupport::waitForPids(pids);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_TRUE(testsupport::processGone(started[0]));
    EXPECT_TRUE(testsupport::processGone(started[1]));
    // Nor does the file that caught the tool's output stay in TEMP.
    for (const fs::directory_entry& entry : fs::directory_iterator(temp.path()))
      EXPECT_FALSE(entry.path().filename().string().starts_with("OUT")) << entry.path();
  }
}

// The program started with SIGTERM ignored (nohup-like) keeps ignoring it, and so does its
// tool; a handler someone else installed still runs after the tool's group was ended.
TEST(AbandonTest, AnIgnoredSignalStaysIgnoredAndAnEarlierHandlerRunsAfter) {
  ::testing::FLAGS_gtest_death_test_style = "fast";
  testsupport::ScopedTempDir temp;
  const fs::path pids = temp.path() / "pids";
  EXPECT_EXIT(
      {
        std::signal(SIGTERM, SIG_IGN);
        const spawn::Outcome outcome = spawn::run({"/bin/sh", "-c", "kill -TERM $PPID; echo done"}, "");
        std::_Exit(outcome.output == "done\n" && outcome.succeeded() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");

  static volatile std::sig_atomic_t heard = 0;
  EXPECT_EXIT(
      {
        std::signal(SIGTERM, [](int) { heard = 1; });
        const spawn::Outcome outcome = spawn::run(toolWithAChild(pids, "kill -TERM $PPID; "), "");
        std::_Exit(heard && outcome.describe() == "was ended by signal 15" ? 7 : 1);
      },
      ::testing::ExitedWithCode(7), "");
  const std::vector<int> started = testsupport::waitForPids(pids);
  ASSERT_EQ(started.size(), 2u);
  EXPECT_TRUE(testsupport::processGone(started[0]));
  EXPECT_TRUE(testsupport::processGone(started[1]));
}
