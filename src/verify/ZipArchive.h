#pragma once

// A ZIP archive (a JAR, WAR or EAR) read in process with libzip: its entry names and their
// contents. Nothing is extracted to disk.

#include <memory>
#include <string>
#include <vector>

struct zip;

namespace verify {

class ZipArchive {
 public:
  // Raise platform::DeployError naming the archive when it is missing or no ZIP file.
  static std::unique_ptr<ZipArchive> open(const std::string& path);
  // An archive held in memory (one inside another); name stands for it in messages.
  static std::unique_ptr<ZipArchive> fromBytes(std::string bytes, const std::string& name);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // The names of the entries that are files (not folders), in archive order.
  const std::vector<std::string>& fileNames() const { return names_; }
  // The entry's content; raises platform::DeployError when it cannot be read.
  std::string read(const std::string& name) const;

 private:
  ZipArchive(std::string bytes, std::string name);
  void listFiles();

  zip* archive_ = nullptr;
  std::string bytes_;  // what an archive in memory is read from; outlives archive_
  std::string name_;
  std::vector<std::string> names_;
};

}  // namespace verify
