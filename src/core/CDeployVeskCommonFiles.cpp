// Descriptor files and the descriptor editor.
#include <filesystem>
#include <stdexcept>

#include "core/CDeployVeskCommon.h"
#include "host/Tolerate.h"
#include "platform/Paths.h"
#include "platform/UserInterface.h"
#include "tools/CFileUtil.h"
#include "tools/PathGuard.h"

namespace fs = std::filesystem;

namespace {

// The files of a folder in the order the file system lists them; none when it is missing.
std::vector<std::string> filesIn(const std::string& folder, bool withTagLibraries) {
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::directory_iterator it(fs::path(folder).lexically_normal(), ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string path = it->path().string();
    if (!withTagLibraries && path.ends_with(".tld")) continue;
    files.push_back(std::move(path));
  }
  return files;
}

}  // namespace

std::string CDeployVeskCommon::getXMLHeader() {
  // Descriptors are UTF-8 unless the service says otherwise; writers also run without one.
  // No service: the default below.
  std::string encoding = host::tolerate([&] { return connect_2_J2EE().getXMLEncoding(); });
  if (encoding.empty()) encoding = "UTF-8";
  return "<?xml version='1.0'  encoding='" + encoding + "'?>\r\n";
}

void CDeployVeskCommon::printDescriptor(const std::string& descriptorName,
                                        const std::string& descriptorContent) {
  const std::string path = platform::nativePath(descriptorName);
  const std::string root = layout().root.string();
  if (!root.empty() && !pathguard::isInside(path, root)) {
    pathguard::refuse(
        *this, "descriptor " + path + " lies outside the working directory " + root + " - not written");
    return;
  }
  connect_2_J2EE().printDescriptor(path, descriptorContent);
}

void CDeployVeskCommon::WriteDD(const std::string& filePath, const std::string& /*descriptorKind*/,
                                const std::string& text) {
  WriteLog("writing " + platform::nativePath(filePath) + " deployment descriptor...");
  printDescriptor(filePath, text);
}

void CDeployVeskCommon::WriteDescriptor(const std::string& text, const std::string& folder,
                                        const std::string& fileName) {
  WriteLog("writing " + fileName + " deployment descriptor...");
  getFileUtil().CreateFolder(folder);
  printDescriptor(folder + "\\" + fileName, text);
}

void CDeployVeskCommon::EditXML(const std::string& EJBMetadir, const std::string& WebMetaDir) {
  std::vector<std::string> files;
  auto add = [&files](std::vector<std::string> more) { files.insert(files.end(), more.begin(), more.end()); };
  if (jarValid_) add(filesIn(platform::nativePath(EJBMetadir + "/META-INF"), true));
  if (warValid_) add(filesIn(platform::nativePath(WebMetaDir), false));
  add(filesIn(layout().earMetaInf.string(), true));
  platform::userInterface().editDescriptors(files, controller_);
}
