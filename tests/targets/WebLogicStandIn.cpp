#include "targets/WebLogicStandIn.h"

#include <fstream>

namespace weblogictest {

std::string standInHome() { return std::string(DEPLOY_STANDINS_DIR) + "/weblogic/home"; }

std::vector<ToolCall> readCalls(const std::filesystem::path& record) {
  std::vector<ToolCall> calls;
  std::ifstream in(record);
  for (std::string line; std::getline(in, line);) {
    const std::size_t blank = line.find(' ');
    const std::string word = line.substr(0, blank);
    const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
    // A tool line opens a call and later lines fill the newest one. An unknown word keeps the
    // whole line as input, such as "password 8 characters".
    if (word == "tool")
      calls.push_back({rest, "", {}, {}, ""});
    else if (calls.empty() || word == "end")
      continue;
    else if (word == "cwd")
      calls.back().cwd = rest;
    else if (word == "property")
      calls.back().properties.push_back(rest);
    else if (word == "arg")
      calls.back().args.push_back(rest);
    else
      calls.back().input = line;
  }
  return calls;
}

}  // namespace weblogictest
