/*
 * Answers questions about plain files and folders and carries whole texts between disk and memory;
 * each path goes through platform::nativePath first, and no state is kept between calls.
 */
#include "tools/CFileSystem.h"

#include <filesystem>
#include <fstream>

#include "platform/Paths.h"

namespace fs = std::filesystem;

bool CFileSystem::FileExists(const std::string& path) const {
  std::error_code ec;
  return fs::is_regular_file(platform::nativePath(path), ec);
}

bool CFileSystem::FolderExists(const std::string& path) const {
  std::error_code ec;
  return fs::is_directory(platform::nativePath(path), ec);
}

bool CFileSystem::ReadTextFile(const std::string& path, std::string& text) const {
  if (!FileExists(path)) return false;
  std::ifstream in(platform::nativePath(path), std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool CFileSystem::WriteTextFile(const std::string& path, const std::string& text) const {
  std::ofstream out(platform::nativePath(path), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << text;
  // Closing flushes the buffer, so a write that fails only now still shows in fail().
  out.close();
  return !out.fail();
}

std::vector<std::string> CFileSystem::ListFiles(const std::string& folder) const {
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::directory_iterator it(platform::nativePath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    // An entry whose type cannot be read is skipped; an error in ec ends the walk with the files
    // found so far.
    if (it->is_regular_file(typeEc)) files.push_back(it->path().string());
  }
  return files;
}
