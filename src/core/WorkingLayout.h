#pragma once

// The working directory of a deployment and its folders, laid out like the archives packed
// from them:
//
//   <root>/classes/webapp/        the WAR: the web files, WEB-INF/ with lib/ and classes/
//   <root>/classes/ejbClasses/    the EJB JAR: the bean classes, META-INF/
//   <root>/ear/                   the EAR: the archives and META-INF/
//
// Built once per deployment from the working directory given to SetInitialize, which the
// targets make from their configured temporary folder (forTempDir).

#include <filesystem>
#include <string>
#include <vector>

struct WorkingLayout {
  WorkingLayout() = default;
  // The layout below root, a path with "/" or "\" separators.
  explicit WorkingLayout(const std::string& root);

  // The working directory of a target whose temporary folder is tempDir: its DeployTemp.
  static std::string forTempDir(const std::string& tempDir);

  std::filesystem::path root;
  std::filesystem::path webApp;
  std::filesystem::path webInf;
  std::filesystem::path webLib;
  std::filesystem::path webClasses;
  std::filesystem::path ejbClasses;
  std::filesystem::path ear;
  std::filesystem::path earMetaInf;

  // Every folder below the root, each after the folder it lies in.
  std::vector<std::filesystem::path> folders() const;
};

// A folder as a batch variable or a log line names it: with a separator at its end.
std::string folderText(const std::filesystem::path& folder);
