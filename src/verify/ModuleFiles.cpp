/*
 * Lists the files of a module and reads them by those names, whether the module is a folder or an
 * archive. Both constructors pass their names to setNames, which sorts them, notes repeats and
 * builds the lookup set. openArchive wraps a nested archive in another such object, and where
 * lengthens the shown path at each level.
 */
#include "verify/ModuleFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/DeployError.h"
#include "platform/Text.h"
#include "verify/ZipArchive.h"

namespace fs = std::filesystem;

namespace verify {

void ModuleFiles::setNames(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  repeated_.clear();
  // Sorting has put equal names side by side, so the length of a run is its count: a, a, b gives
  // (a, 2) and no entry for b.
  for (auto at = names.begin(); at != names.end();) {
    const auto next = std::find_if(at, names.end(), [&](const std::string& name) { return name != *at; });
    if (next - at > 1) repeated_.emplace_back(*at, static_cast<int>(next - at));
    at = next;
  }
  names.erase(std::unique(names.begin(), names.end()), names.end());
  names_ = std::move(names);
  // The views point into the strings of names_, so the set is built after names_ has its final
  // content.
  set_ = std::unordered_set<std::string_view>(names_.begin(), names_.end());
}

// where adds the slash itself, so /w/war/ is kept as /w/war, while a lone / stays.
FolderFiles::FolderFiles(std::string folder)
    : folder_(folder.empty() ? folder : fs::path(folder).lexically_normal().generic_string()) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
  std::vector<std::string> names;
  std::error_code ec;
  if (folder_.empty() || !fs::is_directory(folder_, ec)) return;
  const fs::path root(folder_);
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) names.push_back(it->path().lexically_relative(root).generic_string());
  }
  setNames(std::move(names));
}

std::string FolderFiles::read(const std::string& name) const {
  std::ifstream in(fs::path(folder_) / name, std::ios::binary);
  if (!in) throw platform::DeployError("FolderFiles.read", "cannot be read");
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string FolderFiles::where(const std::string& name) const { return folder_ + "/" + name; }

std::unique_ptr<ModuleFiles> FolderFiles::openArchive(const std::string& name) const {
  return std::make_unique<ArchiveFiles>(ZipArchive::open(where(name)), where(name));
}

ArchiveFiles::ArchiveFiles(std::unique_ptr<ZipArchive> archive, std::string shownAs)
    : archive_(std::move(archive)), shownAs_(std::move(shownAs)) {
  setNames(archive_->fileNames());
}

// Defined here because unique_ptr needs the complete ZipArchive type to delete it.
ArchiveFiles::~ArchiveFiles() = default;

std::string ArchiveFiles::read(const std::string& name) const { return archive_->read(name); }

std::unique_ptr<ModuleFiles> ArchiveFiles::openArchive(const std::string& name) const {
  return std::make_unique<ArchiveFiles>(archive_->openInner(name), where(name));
}

// Only the shown path goes through forMessage; read and openInner get the name unchanged.
std::string ArchiveFiles::where(const std::string& name) const {
  return shownAs_ + "!/" + text::forMessage(name);
}

}  // namespace verify
