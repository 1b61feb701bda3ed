// Batch templates, the process runner, the log, the resume prompt, help and progress.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "core/CDeployVeskCommon.h"
#include "host/Tolerate.h"
#include "platform/Abandon.h"
#include "platform/DeployError.h"
#include "platform/Paths.h"
#include "platform/ResourceStrings.h"
#include "platform/Spawn.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "tools/BatchTemplate.h"
#include "tools/IDeployForm.h"

namespace {

using text::trimBlanks;

const char* const kExecSource = "CDeployVeskCommon.ExecBatchFileFromTemplate";

// "X.bat" is the shell script "X.sh" here.
std::string scriptFileName(const std::string& templateName) {
  if (templateName.ends_with(".bat")) return templateName.substr(0, templateName.size() - 4) + ".sh";
  return templateName;
}

std::string readTemplate(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw platform::DeployError(kExecSource, "batch template not found: " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A filled script that holds a password is readable by its owner only and goes away with
// this object, whether its run succeeded or not, or with the deployment when the user
// abandons it (Ctrl+C, a kill, the window closed) while the tool runs.
class ScriptFile {
 public:
  ScriptFile(std::string path, bool holdsPassword) : path_(std::move(path)), temporary_(holdsPassword) {
    if (temporary_) abandoned_.emplace(path_);
  }
  ~ScriptFile() {
    if (temporary_) ::unlink(path_.c_str());
  }
  ScriptFile(const ScriptFile&) = delete;
  ScriptFile& operator=(const ScriptFile&) = delete;

  void write(const std::string& text) {
    // A fresh file, never through a link someone left in its place.
    ::unlink(path_.c_str());
    int fd =
        ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, temporary_ ? 0700 : 0755);
    if (fd < 0) fail();
    std::size_t done = 0;
    while (done < text.size()) {
      ssize_t n = ::write(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        int saved = errno;
        ::close(fd);
        errno = saved;
        fail();
      }
      done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) fail();
  }

 private:
  [[noreturn]] void fail() const {
    throw platform::DeployError(kExecSource, "cannot write " + path_ + ": " + std::strerror(errno));
  }

  std::string path_;
  bool temporary_;
  std::optional<platform::RemovedWhenAbandoned> abandoned_;
};

}  // namespace

void CDeployVeskCommon::SetInitialize(const std::string& root, const std::string& dir,
                                      const std::string& base, const std::string& sswd,
                                      const std::string& j_home, const std::string& deploy,
                                      const std::string& name, const std::string& /*application_n*/,
                                      const std::string& j_name, const std::string& j2_name,
                                      const std::string& /*jdbc_r*/, const std::string& /*jdbc_j*/,
                                      const std::string& /*ejb_connection*/) {
  packingChecked_ = false;
  beanProfiles_.clear();  // a new deployment reads its beans anew
  root_ = root;
  deployment_.layout = WorkingLayout(dir);
  base_ = base;
  sswd_ = sswd;
  jHome_ = j_home;
  deploy_ = deploy;
  name_ = name;
  jName_ = j_name;
  j2Name_ = j2_name;
}

void CDeployVeskCommon::ExecBatchFileFromTemplate(const std::string& templateName,
                                                  const std::string& runDirectory) {
  checkBeforePacking();
  const std::string scriptName = scriptFileName(templateName);
  // The server's tools cannot run without it: the user was asked once already.
  if (!serverMissing_.empty()) {
    WriteLog("!!!error: " + scriptName + " is not run: there is no " + text::forMessage(serverMissing_));
    return;
  }
  const std::string text = readTemplate(platform::findConfigFile("scripts/" + scriptName));

  const std::string home = platform::nativePath(root_);
  const std::vector<batchtemplate::Replacement> replacements = {
      {"wls60=", home, ""},
      {"wls51=", home, ""},
      {"WAS_HOME=", home, ""},
      {"JAVA_HOME=", platform::nativePath(jHome_), ""},
      {"J2EE_HOME=", home, ""},
      {"JAVA_ARTIFACT_DIR=", getJavaArtifactDir(), ""},
      {"WEBAPP_DIR=", getWebAppDir(), ""},
      {"TEMP_DIR=", layout().root.string(), ""},
      {"EAR_DIR=", getEarDir(), ""},
      {"PASSWORD=", sswd_, ""},
      {"DEPLOY_CMD=", deploy_, ""},
      {"DEPLOY_UNIT_NAME=", trimBlanks(name_), ""},
      {"J2EE20=", home, ""},
      {"JAR=", jName_, " "},
      {"SERVER=", j2Name_, ""},
      {"HOST_NAME=", j2Name_, ""},
      {"NODE_NAME=", nodeName_, ""},
      {"JARHOME=", "./", ""},
      {"SERVER_NAME=", serverName_, ""},
      {"CLASSPATH=", platform::nativePath(classpath_), ""},
      {"JARLIST=", platform::nativePath(beanClassFiles_), ""},
      {"DB_VENDOR=", dbVendor_, ""},
  };
  const std::string filled = batchtemplate::fill(text, replacements);

  if (layout().root.empty())
    throw platform::DeployError(kExecSource, "no working directory for " + scriptName);
  const std::string scriptPath = (layout().root / scriptName).string();
  spawn::Outcome outcome;
  {
    ScriptFile script(scriptPath, !sswd_.empty());
    script.write(filled);
    outcome = ShellEx({"/bin/sh", scriptPath}, runDirectory);
  }
  // A tool that refused its work is no success; the script holding a password is gone by now.
  if (outcome.succeeded()) return;
  const std::string failure = scriptName + " " + outcome.describe();
  WriteLog("!!!error: " + failure);
  reportError2User(failure);
}

spawn::Outcome CDeployVeskCommon::ShellEx(const std::vector<std::string>& argv,
                                          const std::string& runDirectory) {
  WriteLog(">>>exec: " + batchtemplate::commandLine(argv));
  spawn::Outcome outcome = spawn::run(argv, platform::nativePath(runDirectory));
  WriteLog(outcome.output);
  return outcome;
}

void CDeployVeskCommon::WriteLog(const std::string& text) {
  // The log never fails its caller.
  host::tolerate([&] { connect_2_J2EE().WriteLog(text); });
}

void CDeployVeskCommon::reportError2User(const std::string& message) {
  platform::IUserInterface& ui = platform::userInterface();
  if (!ui.askYesNo(message + "\r\n\r\n\r\nResume Deployment?\r\n\r\n", platform::resString(15)))
    ui.endProcess(3);
}

void CDeployVeskCommon::setJ2EEProgressBar(IDeployForm* form, int value) {
  if (form) form->showProgress(value);
}

void CDeployVeskCommon::displayHelp(int wizardStep) {
  static const char* const kTopics[] = {
      "jee_app_deploy_wiz_dlg;jee_sel_app_server_dlg",
      "jee_edit_props_dlg",
      "jee_sel_mod_elem_web_dlg",
      "jee_sel_mod_elem_ejb_dlg",
      "jee_deploy_summary_dlg",
      "jee_xml_deploy_desc_dlg",
  };
  if (wizardStep < 0 || wizardStep >= static_cast<int>(std::size(kTopics))) return;
  connect_2_J2EE().displayDeploymentHelp(kTopics[wizardStep]);
}

std::string CDeployVeskCommon::setJ2EEVersion(bool j2ee13) { return j2ee13 ? "1.3" : "1.2"; }
