// The test program's main: a test that passes prints nothing. Whatever a test writes to
// standard output or error (its own lines, a child's, the log's echo) is held back; it is
// shown when the test fails, and a passing test that wrote anything fails the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "platform/Paths.h"

namespace {

class QuietGuard : public testing::EmptyTestEventListener {
 public:
  bool noisy() const { return noisy_; }

  void OnTestStart(const testing::TestInfo&) override {
    flushAll();
    held_ = std::tmpfile();
    if (!held_) return;
    savedOut_ = dup(STDOUT_FILENO);
    savedErr_ = dup(STDERR_FILENO);
    dup2(fileno(held_), STDOUT_FILENO);
    dup2(fileno(held_), STDERR_FILENO);
  }

  void OnTestEnd(const testing::TestInfo& info) override {
    if (!held_) return;
    flushAll();
    dup2(savedOut_, STDOUT_FILENO);
    dup2(savedErr_, STDERR_FILENO);
    close(savedOut_);
    close(savedErr_);
    std::string text = readAll(held_);
    std::fclose(held_);
    held_ = nullptr;
    if (text.empty()) return;
    std::cout << text;
    if (info.result()->Passed()) {
      noisy_ = true;
      std::cout << "[  NOISY   ] " << info.test_suite_name() << "." << info.name()
                << " passed but printed the lines above\n";
    }
    std::cout.flush();
  }

 private:
  static void flushAll() {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
  }
  static std::string readAll(std::FILE* file) {
    std::rewind(file);
    std::ostringstream text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.write(buffer, n);
    return text.str();
  }

  std::FILE* held_ = nullptr;
  int savedOut_ = -1, savedErr_ = -1;
  bool noisy_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // No test reads this machine's own configuration, a user's or the administrator's; the
  // programs the tests run inherit the first.
  ::setenv("XDG_CONFIG_HOME", "/nonexistent/j2eedeploy-tests/config", 1);
  platform::setAdminConfigDirForTesting("/nonexistent/j2eedeploy-tests/etc");
  auto* guard = new QuietGuard;  // owned by the listener list
  testing::UnitTest::GetInstance()->listeners().Append(guard);
  const int result = RUN_ALL_TESTS();
  return result != 0 ? result : (guard->noisy() ? 1 : 0);
}
