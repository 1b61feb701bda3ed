#include "platform/Paths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

// Where the data folder of an installed program is, seen from its executable.
#ifndef DEPLOY_DATA_FROM_BIN
#define DEPLOY_DATA_FROM_BIN "../share/j2eedeploy"
#endif

namespace platform {
namespace {
std::string& exeDirOverride() {
  static std::string dir;
  return dir;
}
std::string& adminConfigDir() {
  static std::string dir;
  return dir;
}
const char* const kAdminConfigDir = "/etc/j2eedeploy";
}  // namespace

std::string exeDir() {
  if (!exeDirOverride().empty()) return exeDirOverride();
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read, the current directory stands in for the executable's folder.
  if (ec) return ".";
  return exe.parent_path().string();
}

void setExeDirForTesting(const std::string& dir) { exeDirOverride() = dir; }

std::string dataDir() {
  const std::string exe = exeDir();
  if (!exeDirOverride().empty()) return exe;
  // With the default setting, "/usr/bin" gives "/usr/share/j2eedeploy"; the ".." is resolved in
  // the text alone, without following links.
  const std::filesystem::path installed =
      (std::filesystem::path(exe) / DEPLOY_DATA_FROM_BIN).lexically_normal();
  std::error_code ec;
  return std::filesystem::is_directory(installed, ec) ? installed.string() : exe;
}

std::vector<std::string> configFolders() {
  std::vector<std::string> folders;
  // The XDG base directory rules count only an absolute XDG_CONFIG_HOME.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // A relative or empty XDG_CONFIG_HOME falls back to HOME. With neither usable, the list has no
  // user folder and starts with the administrator's.
  if (config && config[0] == '/')
    folders.push_back(std::string(config) + "/j2eedeploy");
  else if (home && *home)
    folders.push_back(std::string(home) + "/.config/j2eedeploy");
  folders.push_back(adminConfigDir().empty() ? std::string(kAdminConfigDir) : adminConfigDir());
  folders.push_back(dataDir());
  return folders;
}

std::string findConfigFile(const std::string& relative) {
  std::error_code ec;
  for (const std::string& folder : configFolders()) {
    const std::string path = folder + "/" + relative;
    // With ec passed, a missing or unreachable folder counts as not holding the file instead of
    // throwing, and the search goes on.
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return dataDir() + "/" + relative;
}

void setAdminConfigDirForTesting(const std::string& dir) { adminConfigDir() = dir; }

std::string tempDir() {
  for (const char* var : {"TEMP", "TMPDIR"}) {
    const char* v = std::getenv(var);
    // A relative one would name another folder in each process that runs in another folder.
    if (v && *v) return absolutePath(v);
  }
  return "/tmp";
}

std::string absolutePath(const std::string& path) {
  if (path.find_first_not_of(" \t") == std::string::npos) return {};
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(nativePath(path), ec);
  if (ec) absolute = std::filesystem::path(nativePath(path));
  absolute = absolute.lexically_normal();
  std::string text = absolute.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

std::string nativePath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace platform
