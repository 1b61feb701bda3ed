#include "tools/CFileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unordered_set>

#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/UniqueFd.h"

namespace fs = std::filesystem;

namespace {

// Adds the owner's rights to a real folder; a link is left alone.
void grantOwnerAll(const fs::path& folder) {
  std::error_code ec;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ec);
  if (!ec) return;
  // Some systems cannot change rights without following; the entry was checked to be a folder.
  if (fs::is_directory(fs::symlink_status(folder, ec)))
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
}

// The folders made or found by CreateFolder in this process, so that gathering, which asks
// for a class's package folder before each copy, touches the disk once per folder. Every
// deletion forgets them all; a copy whose folder went away all the same makes it again.
std::unordered_set<std::string>& knownFolders() {
  static std::unordered_set<std::string> folders;
  return folders;
}

// The form a folder is remembered by: "a/b/" and "a//b" are "a/b".
std::string folderKey(const fs::path& folder) {
  fs::path normal = folder.lexically_normal();
  if (!normal.has_filename() && normal.has_parent_path()) normal = normal.parent_path();
  return normal.string();
}

int openTarget(const std::string& to) {
  return ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// Copies the whole content, in the kernel where it can.
bool copyContent(int from, int to) {
  for (;;) {
    const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
    if (n == 0) return true;
    if (n > 0) continue;
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
    break;  // no kernel copy between these files: read and write
  }
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(to, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return false;
      done += w;
    }
  }
}

}  // namespace

void CFileUtil::CreateFolder(const std::string& path) {
  std::string native = platform::nativePath(path);
  if (native.empty()) return;
  std::string key = folderKey(native);
  if (knownFolders().count(key)) return;
  std::error_code ec;
  fs::create_directories(native, ec);
  if (!ec) knownFolders().insert(std::move(key));
}

bool CFileUtil::CopyFile(const std::string& source, const std::string& destination) {
  const std::string from = platform::nativePath(source);
  std::string to = platform::nativePath(destination);
  // Nothing is tested before the copy: opening the source tells whether it is there.
  platform::UniqueFd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  const bool missing = in.get() < 0 ? (errno == ENOENT || errno == ENOTDIR)
                                    : (::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode));
  if (missing) {
    reportMissing(from);
    return false;
  }
  if (in.get() < 0) return false;
  if (!to.empty() && to.back() == '/') to += fs::path(from).filename().string();
  int fd = openTarget(to);
  const fs::path folder = fs::path(to).parent_path();
  if (fd < 0 && errno == ENOENT && knownFolders().count(folderKey(folder))) {
    // The folder went away after CreateFolder saw it: make it again.
    knownFolders().clear();
    std::error_code ec;
    fs::create_directories(folder, ec);
    fd = openTarget(to);
  }
  platform::UniqueFd out(fd);
  return out.get() >= 0 && copyContent(in.get(), out.get());
}

bool CFileUtil::CopyIntoPlace(const std::string& source, const std::string& folder, const std::string& name,
                              std::string* problem) {
  auto fail = [&](const std::string& why) {
    if (problem) *problem = why;
    return false;
  };
  platform::UniqueFd in(::open(platform::nativePath(source).c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return fail("cannot read " + platform::nativePath(source) + ": " + std::strerror(errno));
  const std::string dir = platform::nativePath(folder);
  // mkstemps opens with O_CREAT | O_EXCL: neither a file nor a link of that name is opened.
  std::string partial = dir + "/." + name + ".XXXXXX.part";
  platform::UniqueFd out(::mkostemps(partial.data(), 5, O_CLOEXEC));
  if (out.get() < 0) return fail(std::string("cannot create a file in it: ") + std::strerror(errno));
  auto discard = [&](const std::string& why) {
    ::unlink(partial.c_str());
    return fail(why);
  };
  // Readable by the server that serves the folder, as a copy of the user's would be.
  if (::fchmod(out.get(), 0644) != 0 || !copyContent(in.get(), out.get()) || ::fsync(out.get()) != 0)
    return discard(std::string("cannot write ") + partial + ": " + std::strerror(errno));
  if (::close(out.release()) != 0)
    return discard(std::string("cannot write ") + partial + ": " + std::strerror(errno));
  // rename replaces what stands at the name, a link included, and never follows it.
  if (::rename(partial.c_str(), (dir + "/" + name).c_str()) != 0)
    return discard(std::string("cannot rename ") + partial + ": " + std::strerror(errno));
  return true;
}

void CFileUtil::reportMissing(const std::string& file) {
  if (!common_) return;
  const std::string message = "ERROR - file: " + text::forMessage(file) + " not found";
  common_->WriteLog("");
  common_->WriteLog(message);
  common_->WriteLog("");
  common_->reportError2User(message);
}

bool CFileUtil::CreatePrivateFolder(const std::string& path, std::string* problem) {
  const std::string native = platform::nativePath(path);
  auto refuse = [&](const std::string& why) {
    if (problem) *problem = text::forMessage(native) + " " + why;
    return false;
  };
  if (native.empty()) return refuse("is no folder name");
  const fs::path folder = fs::path(native).lexically_normal();
  std::error_code ec;
  if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return refuse(std::string("cannot be created: ") + std::strerror(errno));
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0)
    return refuse(std::string("cannot be read: ") + std::strerror(errno));
  if (S_ISLNK(st.st_mode)) return refuse("is a symbolic link");
  if (!S_ISDIR(st.st_mode)) return refuse("is not a folder");
  if (st.st_uid != ::geteuid()) return refuse("belongs to another user");
  if ((st.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
    return refuse(std::string("cannot be made private: ") + std::strerror(errno));
  return true;
}

void CFileUtil::DeleteFolderContents(const std::string& path) {
  fs::path folder = platform::nativePath(path);
  std::error_code ec;
  fs::file_status status = fs::symlink_status(folder, ec);
  if (ec) return;
  if (fs::is_symlink(status)) {
    if (fs::is_directory(folder, ec)) fs::remove(folder, ec);
    return;
  }
  if (!fs::is_directory(status)) return;
  knownFolders().clear();

  // Read-only folders cannot be emptied: give the owner full rights on every real folder
  // first. The walk does not follow links, and each folder is opened after its rights are set.
  grantOwnerAll(folder);
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  for (fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
    std::error_code entryEc;
    if (it->is_directory(entryEc) && !it->is_symlink(entryEc)) grantOwnerAll(it->path());
  }
  fs::remove_all(folder, ec);
}
