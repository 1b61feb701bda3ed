#pragma once

#include <string>

#include "tools/CFileSystem.h"
#include "tools/IDeployReporter.h"

// Folder creation, file copy and folder deletion. Paths may use "/" or "\"; both become the
// native separator. Nothing here raises an error to its caller: only a missing copy source
// is reported, through the log and the resume prompt of its reporter.
class CFileUtil {
 public:
  // Where this object logs and prompts (the shared services object).
  void setCommon(IDeployReporter* common) { common_ = common; }
  // The file-system service, for callers that read or write text files themselves.
  CFileSystem& getFS() { return fs_; }

  // Makes sure the folder and all its parents exist; a failure leaves the rest missing.
  void CreateFolder(const std::string& path);
  // The same for a folder that only its owner may enter (a working directory in a shared
  // temporary folder): made with mode 0700, or an existing one of this user narrowed to it.
  // A symbolic link, something that is no folder, or a folder of another user at its place
  // is refused: false, with the reason in *problem.
  bool CreatePrivateFolder(const std::string& path, std::string* problem);
  // Copies, overwriting; a destination ending in a separator is a folder, which must exist.
  // A missing source logs an empty line, the error and an empty line, then prompts; No
  // ends the process. Answers whether the file was copied.
  bool CopyFile(const std::string& source, const std::string& destination);
  // Copies source into folder as name, for a folder others may write to (a web server's
  // application folder): the copy is made under a new hidden name of its own, created
  // exclusively and never through a link, and renamed into place once it is whole, so a
  // reader never sees half of it and nothing planted in the folder is written through. False,
  // with the reason in *problem, when it could not be done; nothing is left behind then.
  bool CopyIntoPlace(const std::string& source, const std::string& folder, const std::string& name,
                     std::string* problem);
  // Deletes the folder with everything in it, read-only entries included. Symbolic links
  // are removed, never followed: a link at the folder's own place is removed alone.
  void DeleteFolderContents(const std::string& path);

 private:
  void reportMissing(const std::string& file);

  IDeployReporter* common_ = nullptr;
  CFileSystem fs_;
};
