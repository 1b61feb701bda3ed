#pragma once

// The files of one module (a WAR, an EJB JAR, an EAR), in a folder of the working directory
// or in an archive, under their "/"-separated paths inside the module.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace verify {

class ZipArchive;

class ModuleFiles {
 public:
  virtual ~ModuleFiles() = default;

  // Every file's path inside the module, sorted, each once.
  const std::vector<std::string>& names() const { return names_; }
  // The paths that an archive holds more than one entry of, with how many it holds.
  const std::vector<std::pair<std::string, int>>& heldMoreThanOnce() const { return repeated_; }
  bool contains(std::string_view name) const { return set_.count(name) != 0; }
  // Raises platform::DeployError when the file cannot be read.
  virtual std::string read(const std::string& name) const = 0;
  // How a finding names the file: a full path, or "Shop.ear!/WebJar.war!/WEB-INF/web.xml".
  virtual std::string where(const std::string& name) const = 0;
  // A JAR, WAR or EAR the module holds; raises platform::DeployError when it is no ZIP file.
  virtual std::unique_ptr<ModuleFiles> openArchive(const std::string& name) const = 0;

 protected:
  void setNames(std::vector<std::string> names);

 private:
  std::vector<std::string> names_;
  std::vector<std::pair<std::string, int>> repeated_;
  std::unordered_set<std::string_view> set_;  // views of names_
};

// A folder and everything below it; "" names none (a module that is not there).
class FolderFiles : public ModuleFiles {
 public:
  explicit FolderFiles(std::string folder);
  std::string read(const std::string& name) const override;
  std::string where(const std::string& name) const override;
  std::unique_ptr<ModuleFiles> openArchive(const std::string& name) const override;

 private:
  std::string folder_;
};

class ArchiveFiles : public ModuleFiles {
 public:
  // shownAs is how findings name the archive itself.
  ArchiveFiles(std::unique_ptr<ZipArchive> archive, std::string shownAs);
  ~ArchiveFiles() override;
  std::string read(const std::string& name) const override;
  std::string where(const std::string& name) const override;
  std::unique_ptr<ModuleFiles> openArchive(const std::string& name) const override;

 private:
  std::unique_ptr<ZipArchive> archive_;
  std::string shownAs_;
};

}  // namespace verify
