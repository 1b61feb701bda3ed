#include "platform/Paths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {
std::string& exeDirOverride() {
  static std::string dir;
  return dir;
}
}  // namespace

std::string exeDir() {
  if (!exeDirOverride().empty()) return exeDirOverride();
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return exe.parent_path().string();
}

void setExeDirForTesting(const std::string& dir) { exeDirOverride() = dir; }

std::string tempDir() {
  for (const char* var : {"TEMP", "TMPDIR"}) {
    const char* v = std::getenv(var);
    if (v && *v) return v;
  }
  return "/tmp";
}

std::string nativePath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace platform
