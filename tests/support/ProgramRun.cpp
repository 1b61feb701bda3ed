/*
 * Runs the real program as a child of the shell and gathers its exit code, its two output streams
 * and the log text that this one run added. The constructor makes a scratch folder, run() hands it
 * to the child as TEMP, and the destructor deletes it. Runs of one object share the folder, so the
 * log may already hold text when a run begins. expectInOrder is the usual check on the log that
 * comes back.
 */
#include "support/ProgramRun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/TestSupport.h"
#include "tools/BatchTemplate.h"

namespace testsupport {

namespace fs = std::filesystem;

ProgramRunner::ProgramRunner() : program(DEPLOY_PROGRAM) {
  std::string pattern = (fs::temp_directory_path() / "deployrun-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  temp_ = pattern;
}

ProgramRunner::~ProgramRunner() {
  std::error_code ec;
  fs::remove_all(temp_, ec);
}

ProgramResult ProgramRunner::run(const std::vector<std::string>& arguments) const {
  const fs::path out = temp_ / "program.out", err = temp_ / "program.err", log = temp_ / "j2eedeploy.log";
  std::error_code ec;
  // The size before the run is the cut point: a log that grows from 500 to 800 bytes yields its
  // last 300. This holds as long as the log is appended to.
  const auto logBefore = fs::exists(log) ? fs::file_size(log, ec) : 0;

  std::vector<std::string> command = {"env", "TEMP=" + temp_.string()};
  if (!environment.count("LC_ALL")) command.push_back("LC_ALL=C");
  for (const auto& [name, value] : environment) command.push_back(name + "=" + value);
  command.push_back(program.string());
  command.insert(command.end(), arguments.begin(), arguments.end());
  const std::string line = batchtemplate::commandLine(command) + " </dev/null >" +
                           batchtemplate::commandLine({out.string()}) + " 2>" +
                           batchtemplate::commandLine({err.string()});
  const int status = std::system(line.c_str());

  ProgramResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = readFile(out);
  result.err = readFile(err);
  if (fs::exists(log)) result.log = readFile(log).substr(logBefore);
  fs::remove(out, ec);
  fs::remove(err, ec);
  return result;
}

void expectInOrder(const std::string& text, const std::vector<std::string>& pieces) {
  std::size_t at = 0;
  for (const std::string& piece : pieces) {
    // The search resumes behind the previous match, so pieces cannot overlap: "ab" then "bc" fails
    // on "abc".
    const std::size_t found = text.find(piece, at);
    if (found == std::string::npos) {
      ADD_FAILURE() << "\"" << piece << "\" is missing"
                    << (text.find(piece) != std::string::npos ? " after the pieces before it" : "")
                    << "; the text:\n"
                    << text;
      return;
    }
    at = found + piece.size();
  }
}

}  // namespace testsupport
