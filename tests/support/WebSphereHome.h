#pragma once

// The stand-in WebSphere 4.0 home of this build (tests/standins/websphere), copied for one test
// so that the calls its tools record (calls.txt) are that test's own.
//
//   webspheretest::Home home(temp.path() / "was");
//   if (!home.built()) GTEST_SKIP() << home.skipReason();
//   ... deploy with "WebSphere Home Directory" = home.path() ...
//   home.calls();   // each tool run: its name, working folder and arguments, in order

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace webspheretest {

struct ToolCall {
  std::string tool;  // "EJBDeploy.sh", "SEAppInstall.sh"
  std::string cwd;
  std::vector<std::string> args;
  bool operator==(const ToolCall&) const = default;
};

inline void PrintTo(const ToolCall& call, std::ostream* os) {
  *os << call.tool << " in " << call.cwd << ":";
  for (const auto& arg : call.args) *os << " [" << arg << "]";
}

class Home {
 public:
  explicit Home(std::filesystem::path where) : path_(std::move(where)) {
    const std::filesystem::path built = std::filesystem::path(DEPLOY_STANDINS_DIR) / "websphere" / "home";
    built_ = std::filesystem::is_regular_file(built / "lib" / "standin-websphere.jar");
    if (built_) std::filesystem::copy(built, path_, std::filesystem::copy_options::recursive);
  }

  bool built() const { return built_; }
  static const char* skipReason() {
    return "the stand-in WebSphere home is not built here (no javac or jar)";
  }
  const std::filesystem::path& path() const { return path_; }

  std::vector<ToolCall> calls() const {
    std::vector<ToolCall> calls;
    std::error_code ec;
    if (!std::filesystem::exists(path_ / "calls.txt", ec)) return calls;
    std::stringstream lines(testsupport::readFile(path_ / "calls.txt"));
    for (std::string line; std::getline(lines, line);) {
      const auto eq = line.find('=');
      const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
      if (key == "tool") calls.push_back({value, "", {}});
      if (calls.empty()) continue;
      if (key == "cwd") calls.back().cwd = value;
      if (key == "arg") calls.back().args.push_back(value);
    }
    return calls;
  }

 private:
  std::filesystem::path path_;
  bool built_ = false;
};

}  // namespace webspheretest
