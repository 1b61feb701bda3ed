/*
 * Derives a deployment's folder paths from one root, so that moving the root moves them together.
 */
#include "core/WorkingLayout.h"

#include "platform/Paths.h"

// Members initialise in declared order, so each must follow the folder it builds on.
WorkingLayout::WorkingLayout(const std::string& rootText)
    : root(platform::nativePath(rootText)),
      webApp(root / "classes" / "webapp"),
      webInf(webApp / "WEB-INF"),
      webLib(webInf / "lib"),
      webClasses(webInf / "classes"),
      ejbClasses(root / "classes" / "ejbClasses"),
      ear(root / "ear"),
      earMetaInf(ear / "META-INF") {}

std::string WorkingLayout::forTempDir(const std::string& tempDir) {
  return platform::nativePath(tempDir + "/DeployTemp");
}

std::vector<std::filesystem::path> WorkingLayout::folders() const {
  return {webApp, webInf, webLib, webClasses, ejbClasses, ear, earMetaInf};
}

// Joining an empty path adds a separator only if none is there.
std::string folderText(const std::filesystem::path& folder) { return (folder / "").string(); }
