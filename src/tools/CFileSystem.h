#pragma once

#include <string>
#include <vector>

// The file-system service that CFileUtil hands out to callers that read or write text files
// themselves. Paths may use "/" or "\"; both become the native separator. Nothing here
// raises: a failure is an answer of false or an empty result.
class CFileSystem {
 public:
  bool FileExists(const std::string& path) const;
  bool FolderExists(const std::string& path) const;
  // The whole file as it is stored; false when it cannot be read.
  bool ReadTextFile(const std::string& path, std::string& text) const;
  // Creates or truncates the file and writes the text as it is; false on any failure.
  bool WriteTextFile(const std::string& path, const std::string& text) const;
  // The full paths of the plain files directly in the folder, in the order the file system
  // lists them; empty for a missing folder.
  std::vector<std::string> ListFiles(const std::string& folder) const;
};
