// Archives, the standard EJB descriptor, application.xml, and the tool and folder checks.
#include <algorithm>
#include <filesystem>

#include "config/CDeployTargetCfg.h"
#include "core/CDeployVeskCommon.h"
#include "core/IPackingCheck.h"
#include "core/TickedLeaves.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "tools/CFileUtil.h"
#include "tools/JarInputs.h"
#include "tools/PathGuard.h"
#include "tools/XmlText.h"

namespace fs = std::filesystem;

namespace {

using text::replaceAll;

const char* const kCrLf = "\r\n";

// The Linux name of a tool the system checks for under its Windows name.
std::string linuxToolName(std::string path) {
  path = platform::nativePath(std::move(path));
  if (path.ends_with(".bat")) return path.substr(0, path.size() - 4) + ".sh";
  if (path.ends_with(".exe")) return path.substr(0, path.size() - 4);
  return path;
}

bool isPlainArchiveName(const std::string& name) { return !name.empty() && pathguard::staysBelow(name); }

bool isAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The jar tool reads file names in the locale's character set: under the C locale (cron, a
// service, LC_ALL=C) a name that is not ASCII is not found. Such a run gets the C locale in
// UTF-8, the names' encoding on Linux; other locales are left as the user set them.
bool needsUtf8Locale(const std::vector<std::string>& names) {
  const std::string locale = platform::localeFromEnvironment({"LC_ALL", "LC_CTYPE", "LANG"});
  if (!locale.empty() && locale != "C" && locale != "POSIX") return false;
  return !std::all_of(names.begin(), names.end(), isAscii);
}

}  // namespace

void CDeployVeskCommon::checkBeforePacking() {
  if (!packingCheck_ || packingChecked_) return;
  packingChecked_ = true;
  packingCheck_->beforePacking(*this);
}

void CDeployVeskCommon::GenerateJar(const std::string& archiveName, const std::string& folder) {
  checkBeforePacking();
  if (!isPlainArchiveName(archiveName)) {
    pathguard::refuse(*this, "archive name '" + archiveName + "' would lead outside " +
                                 platform::nativePath(folder) + " - not packed");
    return;
  }
  if (archiveName.find_first_of("/\\") != std::string::npos) {
    // The unit name gives it: the jar tool would fail with a stack trace, or make a file the
    // steps after it, which read "\\" as a separator, do not find.
    pathguard::refuse(*this, "the archive name '" + text::forMessage(archiveName) +
                                 "' holds a folder separator, which no archive's file name can; give "
                                 "'Deployment Unit Name' without '/' and '\\' - not packed");
    return;
  }
  const std::string jar = platform::nativePath(jHome_) + "/bin/jar";
  if (!fs::is_regular_file(jar))
    reportError2User("ERROR: Java tool: \"" + text::forMessage(jar) +
                     "\" not found. Is 'JDK Root Directory' set correctly?");
  // The same folder gives the same bytes: entries in a fixed order, one time, one manifest.
  std::string problem;
  const std::string time = JarInputs::entryTime(problem);
  if (!problem.empty()) WriteLog("WARNING: " + problem);
  const JarInputs inputs(platform::nativePath(folder), archiveName);
  std::vector<std::string> names = JarInputs::entryOrder(platform::nativePath(folder), archiveName);
  names.insert(names.end(), {platform::nativePath(folder), archiveName, platform::tempDir()});
  std::vector<std::string> command;
  if (needsUtf8Locale(names)) command = {"/usr/bin/env", "LC_ALL=C.UTF-8"};
  command.insert(command.end(), {jar, "--create"});
  for (std::string& argument : inputs.arguments(archiveName, time)) command.push_back(std::move(argument));
  // The tool's own temporary files go to the run's TEMP, and it keeps no performance data in
  // /tmp: a deployment writes nothing but its working directory, TEMP and the destination.
  command.push_back("-J-Djava.io.tmpdir=" + platform::tempDir());
  command.push_back("-J-XX:-UsePerfData");
  const spawn::Outcome outcome = ShellEx(command, folder);
  if (outcome.succeeded()) return;
  // As a failing script is: the log says that the archive was not made, and the user decides.
  const std::string failure = "jar " + outcome.describe() + ": " + archiveName + " was not made in " +
                              text::forMessage(platform::nativePath(folder));
  WriteLog("!!!error: " + failure);
  reportError2User(failure);
}

void CDeployVeskCommon::CreateEARFile() {
  checkBeforePacking();
  if (packingCheck_) packingCheck_->beforePackingEar(*this);
  GenerateJar(replaceAll(name_ + ".ear", ".ear.ear", ".ear"), getEarDir());
}

void CDeployVeskCommon::Copy2Ear(const std::string& warName, const std::string& jarName) {
  auto copy = [this](const std::string& folder, const std::string& name) {
    if (name.empty()) return;
    if (!pathguard::staysBelow(name)) {
      pathguard::refuse(*this, "archive name '" + name + "' would lead outside " + folder + " - not copied");
      return;
    }
    getFileUtil().CopyFile(folder + name, getEarDir());
  };
  copy(getWebAppDir(), warName);
  copy(getJavaArtifactDir(), jarName);
}

void CDeployVeskCommon::CreateEJBJAR(const std::string& applicationServer) {
  host::J2EEService& service = connect_2_J2EE();
  if (nodeEJBs_) {
    forEachTickedLeaf(nodeEJBs_->firstChild(), [&](const TreeNode& leaf) {
      const std::string id = nodeElementId(leaf);
      host::Element* element = models_.findElementById(id);
      if (element && element->getKind() == host::kComponent) service.SetElement(id);
    });
  }
  service.deploy(getJavaArtifactDir(), applicationServer);
}

void CDeployVeskCommon::CreateApplicationDescriptor(const std::string& jarName, const std::string& warName,
                                                    const std::string& j2eeVersion,
                                                    const std::string& applicationServer) {
  if (!jarValid_ && !warValid_) return;
  CreateApplicationXml(warValid_ ? warName : "", jarValid_ ? jarName : "", j2eeVersion, applicationServer);
}

void CDeployVeskCommon::CreateApplicationXml(const std::string& webModule, const std::string& ejbModule,
                                             const std::string& j2eeVersion,
                                             const std::string& applicationServer) {
  const bool ws = applicationServer == "WebSphere";
  std::string text = getXMLHeader();
  text += kCrLf;
  if (j2eeVersion == "1.2")
    text +=
        "<!DOCTYPE application PUBLIC '-//Sun Microsystems, Inc.//DTD J2EE Application 1.2//EN' "
        "'http://java.sun.com/j2ee/dtds/application_1_2.dtd'>";
  else
    text +=
        "<!DOCTYPE application PUBLIC '-//Sun Microsystems, Inc.//DTD J2EE Application 1.3//EN' "
        "'http://java.sun.com/dtd/application_1_3.dtd'>";
  text += kCrLf;
  text += ws ? "<application id='Application_ID'>" : "<application>";
  text += kCrLf;
  text += "<display-name>" + xmltext::escape(name_) + "</display-name>" + kCrLf;
  if (!webModule.empty()) {
    text += ws ? "<module id='WebModule_1'>" : "<module>";
    text += kCrLf;
    text += std::string("   <web>") + kCrLf;
    text += "      <web-uri>" + xmltext::escape(webModule) + "</web-uri>" + kCrLf;
    text += "      <context-root>" + xmltext::escape(rootContext_) + "</context-root>" + kCrLf;
    text += std::string("   </web>") + kCrLf;
    text += std::string("</module>") + kCrLf;
  }
  if (!ejbModule.empty()) {
    text += ws ? "<module id='EjbModule_1'>" : "<module>";
    text += kCrLf;
    text += "    <ejb>" + xmltext::escape(ejbModule) + "</ejb>" + kCrLf;
    text += std::string("</module>") + kCrLf;
  }
  text += "</application>";
  WriteDD((layout().earMetaInf / "application.xml").string(), "application", text);
}

std::string CDeployVeskCommon::serverFilePath(const std::string& home, const ServerFile& server) {
  if (server.file.empty()) return platform::nativePath(home);
  return linuxToolName(home + "\\" + std::string(server.file));
}

bool CDeployVeskCommon::hasServerFile(const std::string& home, const ServerFile& server) {
  if (server.homeProperty.empty()) return true;
  const std::string path = serverFilePath(home, server);
  return server.file.empty() ? fs::is_directory(path) : fs::is_regular_file(path);
}

bool CDeployVeskCommon::isServerAvailable(const std::string& home, const ServerFile& server) {
  serverMissing_.clear();
  if (hasServerFile(home, server)) return true;
  serverMissing_ = serverFilePath(home, server);
  const std::string what = server.file.empty() ? "Directory" : "Server file";
  if (runsNoTool_) {
    // Nothing of the server is used: the question would only stop a review of the descriptors.
    WriteLog(what + " \"" + text::forMessage(serverMissing_) +
             "\" not found; this deployment runs no tool (descriptors only), so it goes on");
    return false;
  }
  // One question for the one cause: the vendor's tools that need the server are not run
  // after it (ExecBatchFileFromTemplate).
  reportError2User("ERROR: " + what + ": \"" + text::forMessage(serverMissing_) + "\" not found. Is '" +
                   std::string(server.homeProperty) + "' set correctly?");
  return false;
}
