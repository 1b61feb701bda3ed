#pragma once

// The stand-in WebLogic home the tests deploy to (tests/standins/weblogic): its folder, and
// the calls its tools recorded in the file DEPLOY_STANDIN_RECORD named.

#include <filesystem>
#include <string>
#include <vector>

namespace weblogictest {

struct ToolCall {
  std::string tool;  // "weblogic.ejbc", "weblogic.deploy"
  std::string cwd;
  std::vector<std::string> properties;  // system properties the tool looks at, "name=value"
  std::vector<std::string> args;
  std::string input;  // what it read on standard input, a password by its length only
};

// The home with lib/weblogic.jar and lib/weblogicaux.jar.
std::string standInHome();

// The calls in the order made; none when the file is missing.
std::vector<ToolCall> readCalls(const std::filesystem::path& record);

}  // namespace weblogictest
