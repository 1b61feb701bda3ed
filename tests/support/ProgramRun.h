#pragma once

// The real program of this build, run as a user runs it from a terminal, for end-to-end
// tests: each run gets a TEMP folder of its own, so its settings file, its log
// (j2eedeploy.log) and its working directory (DeployTemp) are its own.
//
//   testsupport::ProgramRunner runner;
//   runner.environment["DEPLOY_PASSWORD"] = "weblogic";
//   auto run = runner.run({"--model", model, "--batch", "--target", "Weblogic 6.1", "--select", "all",
//                          "--set", "Server Root Directory=" + home});
//   EXPECT_EQ(run.exitCode, 0) << run.err;
//   testsupport::expectInOrder(run.log, {"+++ Cleaning temporary folder...", ...});

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct ProgramResult {
  int exitCode = -1;  // -1 when it did not exit normally
  std::string out;    // standard output
  std::string err;    // standard error
  std::string log;    // this run's part of TEMP/j2eedeploy.log
};

class ProgramRunner {
 public:
  ProgramRunner();
  ~ProgramRunner();
  ProgramRunner(const ProgramRunner&) = delete;
  ProgramRunner& operator=(const ProgramRunner&) = delete;

  // The run's TEMP; the working directory is workDir().
  const std::filesystem::path& temp() const { return temp_; }
  std::filesystem::path workDir() const { return temp_ / "DeployTemp"; }

  // Set for the program besides TEMP (and LC_ALL=C unless given): DEPLOY_PASSWORD, PATH, ...
  std::map<std::string, std::string> environment;
  // The program run: this build's j2eedeploy, unless a test sets a copy of it that has other
  // files (a quaylo.xml of its own) beside it.
  std::filesystem::path program;

  // Runs the program with these arguments, no standard input, in the current folder.
  ProgramResult run(const std::vector<std::string>& arguments) const;

 private:
  std::filesystem::path temp_;
};

// Fails the test unless every piece occurs in text, each after the one before.
void expectInOrder(const std::string& text, const std::vector<std::string>& pieces);

}  // namespace testsupport
