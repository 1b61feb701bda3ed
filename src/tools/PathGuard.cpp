/*
 * Judges names and paths by their text alone, so symbolic links are not resolved, and passes a
 * refusal on to the deployment's reporter.
 */
#include "tools/PathGuard.h"

#include <filesystem>

#include "platform/Text.h"
#include "tools/IDeployReporter.h"

namespace fs = std::filesystem;

namespace pathguard {

bool staysBelow(std::string_view relative) {
  if (!relative.empty() && (relative.front() == '/' || relative.front() == '\\')) return false;
  for (const std::string& segment : text::split(text::replaceAll(std::string(relative), "\\", "/"), '/'))
    if (segment == "..") return false;
  return true;
}

bool isInside(const std::string& path, const std::string& folder) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec).lexically_normal();
  fs::path f = fs::absolute(folder, ec).lexically_normal();
  auto pi = p.begin();
  // Whole components are compared, not characters, so /work/appendix does not count as inside
  // /work/app. A path that runs out first lies above the folder.
  for (auto fi = f.begin(); fi != f.end(); ++fi) {
    if (fi->empty()) continue;  // the trailing separator of a folder
    if (pi == p.end() || *pi != *fi) return false;
    ++pi;
  }
  return true;
}

void refuse(IDeployReporter& common, const std::string& message) {
  common.WriteLog("!!!error: " + message);
  common.reportError2User(message);
}

}  // namespace pathguard
