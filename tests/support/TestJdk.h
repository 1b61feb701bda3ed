#pragma once

// The JDK that the tests pack with: JAVA_HOME when it holds bin/jar, else the one whose jar
// tool is on PATH.
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Spawn.h"

namespace packagingtest {

inline std::string jdkHome() {
  namespace fs = std::filesystem;
  if (const char* home = std::getenv("JAVA_HOME");
      home && fs::is_regular_file(fs::path(home) / "bin" / "jar"))
    return home;
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  std::stringstream dirs(path);
  for (std::string dir; std::getline(dirs, dir, ':');) {
    std::error_code ec;
    fs::path jar = fs::canonical(fs::path(dir) / "jar", ec);
    if (!ec && fs::is_regular_file(jar)) return jar.parent_path().parent_path().string();
  }
  return {};
}

// The entries of an archive, as the jar tool lists them.
inline std::vector<std::string> archiveEntries(const std::string& archive) {
  std::vector<std::string> entries;
  std::stringstream listing(spawn::runProcess({jdkHome() + "/bin/jar", "tf", archive}, ""));
  for (std::string line; std::getline(listing, line);) entries.push_back(line);
  return entries;
}

}  // namespace packagingtest
