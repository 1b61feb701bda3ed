#pragma once

#include <string>

class CDeployVeskCommon;

// Folder creation, file copy and folder deletion. Paths may use "/" or "\"; both become the
// native separator. Nothing here raises an error to its caller: only a missing copy source
// is reported, through the log and the resume prompt of the services object.
class CFileUtil {
 public:
  // The services object through which this object logs and prompts.
  void setCommon(CDeployVeskCommon* common) { common_ = common; }

  // Makes sure the folder and all its parents exist.
  void CreateFolder(const std::string& path);
  // Copies, overwriting; a destination ending in a separator is a folder.
  void CopyFile(const std::string& source, const std::string& destination);
  // Deletes the folder with everything in it, never following a symbolic link out of it.
  void DeleteFolderContents(const std::string& path);

 private:
  CDeployVeskCommon* common_ = nullptr;
};
