/*
 * Creates folders, copies files and deletes folder trees, turning each path into its native form
 * before using it. The std::filesystem calls take an error code, so their failures do not throw.
 * CreateFolder, CopyFile and DeleteFolderContents drop that code, and a caller who must know the
 * outcome has to look at the disk. CreatePrivateFolder instead returns false and gives the reason.
 */
#include "packaging/CFileUtil.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace {

// Adds the owner's rights to a real folder; a link is left alone.
void grantOwnerAll(const fs::path& folder) {
  // Adding rights leaves those of group and others as they are: 0550 becomes 0750.
  std::error_code ec;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ec);
  if (!ec) return;
  // Some systems cannot change rights without following; the entry was checked to be a folder.
  if (fs::is_directory(fs::symlink_status(folder, ec)))
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
}

}  // namespace

void CFileUtil::CreateFolder(const std::string& path) {
  std::string native = platform::nativePath(path);
  if (native.empty()) return;
  std::error_code ec;
  fs::create_directories(native, ec);
}

void CFileUtil::CopyFile(const std::string& source, const std::string& destination) {
  std::string from = platform::nativePath(source);
  std::string to = platform::nativePath(destination);
  if (!fs_.FileExists(from)) {
    if (!common_) return;
    std::string message = "ERROR - file: " + from + " not found";
    common_->WriteLog("");
    common_->WriteLog(message);
    common_->WriteLog("");
    common_->reportError2User(message);
    return;
  }
  // A trailing separator means "into this folder": "out/" with the source "conf/web.xml" becomes
  // "out/web.xml". The folder itself is not created here.
  if (!to.empty() && to.back() == '/') to += fs::path(from).filename().string();
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
}

// Returns true only once the folder exists, belongs to the effective user and has mode 0700. The
// problem pointer may be null.
bool CFileUtil::CreatePrivateFolder(const std::string& path, std::string* problem) {
  const std::string native = platform::nativePath(path);
  auto refuse = [&](const std::string& why) {
    if (problem) *problem = native + " " + why;
    return false;
  };
  if (native.empty()) return refuse("is no folder name");
  const fs::path folder = fs::path(native).lexically_normal();
  std::error_code ec;
  // The error code is not looked at: if a parent is still missing, mkdir below fails and supplies
  // the reason.
  if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
  // An existing entry is no failure yet; the checks that follow decide whether it can be used.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return refuse(std::string("cannot be created: ") + std::strerror(errno));
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0)
    return refuse(std::string("cannot be read: ") + std::strerror(errno));
  if (S_ISLNK(st.st_mode)) return refuse("is a symbolic link");
  if (!S_ISDIR(st.st_mode)) return refuse("is not a folder");
  if (st.st_uid != ::geteuid()) return refuse("belongs to another user");
  // Reached only for a folder of the user's own, so an existing one with mode 0755 is narrowed to
  // 0700 and not refused.
  if ((st.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
    return refuse(std::string("cannot be made private: ") + std::strerror(errno));
  return true;
}

// Removes the folder itself as well as what is in it.
void CFileUtil::DeleteFolderContents(const std::string& path) {
  fs::path folder = platform::nativePath(path);
  std::error_code ec;
  fs::file_status status = fs::symlink_status(folder, ec);
  if (ec) return;
  if (fs::is_symlink(status)) {
    // For a link to a folder only the link goes and its target stays; any other link is left in
    // place.
    if (fs::is_directory(folder, ec)) fs::remove(folder, ec);
    return;
  }
  if (!fs::is_directory(status)) return;

  // Read-only folders cannot be emptied: give the owner full rights on every real folder
  // first. The walk does not follow links, and each folder is opened after its rights are set.
  grantOwnerAll(folder);
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  for (fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
    std::error_code entryEc;
    if (it->is_directory(entryEc) && !it->is_symlink(entryEc)) grantOwnerAll(it->path());
  }
  // Runs even if the walk stopped early on an error, and so deletes as much as it can.
  fs::remove_all(folder, ec);
}
