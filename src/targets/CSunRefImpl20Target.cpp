/*
 * Carries out a deployment in one of two ways: to the web server when tomcat_ is set, otherwise to
 * the Reference Implementation. Both first read their properties, then empty the staging folder,
 * gather artifacts, write descriptors, let the user edit them and pack the archives. The web
 * server path ends by copying the WAR into the server's folder and polling a URL until the
 * application answers; the other builds an EAR and runs two batch templates on its folder. The
 * steps pass their results on through members and common_, so their order matters. Failures found
 * here are thrown as DeployError.
 */
#include "targets/CSunRefImpl20Target.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "config/CDeployTargetCfg.h"
#include "core/CDeployVeskCommon.h"
#include "core/SelectionTree.h"
#include "core/TickedLeaves.h"
#include "descriptors/CWeblogic61_WebHelper.h"
#include "platform/DeployError.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "targets/CDeployerTable.h"
#include "targets/HttpProbe.h"
#include "targets/WebServerFolder.h"
#include "tools/CFileUtil.h"
#include "tools/IDeployForm.h"
#include "tools/PathGuard.h"

namespace fs = std::filesystem;

namespace {

const char* const kSource = "CSunRefImpl20Target.doDeploy";
const char* const kEjbJar = "EJBJar.jar";
const char* const kDefaultUnitName = "KelmArchive";

// Optional properties of the web-server target: without a URL the target does not wait.
const char* const kWebServerUrl = "Web Server URL";
const char* const kWebServerWait = "Web Server Wait (seconds)";
constexpr int kDefaultWaitSeconds = 60;
constexpr auto kProbeInterval = std::chrono::milliseconds(200);
constexpr int kProbeTimeoutMs = 2000;
constexpr int kMaxRedirects = 5;

// The ticked leaves below a category root, each as its element identifier followed by ";".
void appendTickedKeys(TreeNode* root, std::string& keys) {
  // The roots of a sheet that was never built are null, and then there is nothing to add.
  if (!root) return;
  forEachTickedLeaf(root->firstChild(), [&keys](const TreeNode& leaf) { keys += nodeElementId(leaf) + ";"; });
}

// Whole seconds from 0 to 3600; -1 for anything else.
int waitSeconds(const std::string& value) {
  // At most four digits keep the sum far from overflow: "9999" reaches 9999 and is then refused by
  // the upper limit, while "0060" gives 60. Signs, blanks and an empty text give -1.
  if (value.empty() || value.size() > 4) return -1;
  int seconds = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return -1;
    seconds = seconds * 10 + (c - '0');
  }
  return seconds <= 3600 ? seconds : -1;
}

// Not yet: no answer, 404 (not deployed yet, or a context that failed to start) and a server
// error (503 while it starts, 500 from an application that cannot run).
bool serverAnswers(int status) { return status >= 100 && status < 500 && status != 404; }

// One question whether the application answers, following redirects within it; at is the URL
// that gave the answer.
httpprobe::Answer askApplication(const httpprobe::Url& application, std::string& at) {
  // A server may send the application's own root elsewhere within it ("/shop" to "/shop/"):
  // what counts is the page it sends there.
  auto within = [&application](const httpprobe::Url& url) {
    // The added "/" keeps neighbours out: for "/shop" the path "/shop/index.jsp" is within,
    // "/shop2" is not.
    return url.host == application.host && url.port == application.port &&
           (url.path == application.path || url.path.starts_with(application.path + "/"));
  };
  httpprobe::Url url = application;
  httpprobe::Answer answer;
  for (int hop = 0; hop <= kMaxRedirects; ++hop) {
    at = httpprobe::toString(url);
    answer = httpprobe::get(url, kProbeTimeoutMs);
    httpprobe::Url next;
    // A redirect that leads out of the application, or that cannot be resolved, is returned as the
    // answer itself; a status such as 302 then counts as answering for serverAnswers.
    if (!httpprobe::isRedirect(answer) || !httpprobe::resolveLocation(url, answer.location, next) ||
        !within(next))
      return answer;
    url = next;
  }
  // Status 0 makes serverAnswers refuse the chain, so the wait goes on, and the error text is
  // there for the final message.
  at = httpprobe::toString(application);
  answer.status = 0;
  answer.error = "it redirects more than " + std::to_string(kMaxRedirects) + " times within the application";
  return answer;
}

}  // namespace

// ---- Shared steps --------------------------------------------------------------------------

const std::string& CSunRefImpl20Target::property(const std::string& name) const {
  // For properties that must exist, even if blank; optional ones go through find directly, as in
  // waitForWebServer. The reference points into the configuration's own properties, so it holds
  // only while they stand unchanged.
  const CDeployProperty* found = cfg_->getProperties().find(name);
  if (!found)
    throw platform::DeployError(kSource,
                                "the target '" + cfg_->getName() + "' has no property '" + name + "'");
  return found->value;
}

void CSunRefImpl20Target::progress(int value) { common_->setJ2EEProgressBar(form_, value); }

void CSunRefImpl20Target::deriveFolders() {
  stagingFolder_ = WorkingLayout::forTempDir(cfg_->tempDir);
  baseFolder_ = cfg_->baseDir;
}

void CSunRefImpl20Target::cleanStep() {
  common_->WriteLog("+++ Cleaning temporary folder...");
  fileUtil_->DeleteFolderContents(stagingFolder_);
}

// Gathers the web files first and then the servlets into one writer, so both end up in a single
// web.xml. A module without a web tier gets none.
void CSunRefImpl20Target::webDescriptorStep(std::optional<ModuleKind> module) {
  if (!hasWebTier(module)) return;
  common_->WriteLog("Creating web.xml file...");
  CWeblogic61_WebHelper writer;
  if (TreeNode* webFiles = common_->getNodeWeb()) common_->GatherWebArtifacts(webFiles->firstChild(), writer);
  if (TreeNode* servlets = common_->getNodeServlets())
    common_->GatherWebArtifacts(servlets->firstChild(), writer);
  const std::string body = writer.getWebString(*common_);
  // The web server takes the 2.2 form unless the module needs 2.3 (its filters, listeners).
  const std::string header =
      tomcat_ ? writer.getWebStandardOldestHeader(*common_) : writer.getWebStandardHeader();
  common_->WriteDD((common_->layout().webInf / "web.xml").string(), "web",
                   header + body + writer.getWebStandardFooter());
  common_->WriteLog("Create Web Archive File (WAR)...");
}

void CSunRefImpl20Target::ejbDescriptorStep(std::optional<ModuleKind> module) {
  if (!hasEjbTier(module)) return;
  common_->WriteLog("creating ejb-jar.xml file...");
  common_->CreateEJBJAR("Sun RI");
}

void CSunRefImpl20Target::additionalJarStep() {
  common_->copyAdditionalJar2EjbJar(common_->deployment().additionalJarsEjbJar);
  common_->copyAdditionalJar2Web(common_->deployment().additionalJarsWar);
}

// Runs after the descriptors are written and before packing, in both paths, so that what the user
// changes goes into the archives.
void CSunRefImpl20Target::editStep() {
  if (!cfg_->bEditXML) return;
  common_->WriteLog("launching XML deployment descriptor editor...");
  common_->EditXML(ejbClassesFolder_, common_->layout().webInf.string());
  if (form_) form_->refresh();
}

// Packs each archive from its folder and then hands it to Copy2Ear, with an empty name for the one
// not meant. An archive that is not valid is passed over without an error.
void CSunRefImpl20Target::packagingStep() {
  const std::string war = common_->deployment().warFileName;
  if (common_->isWarValid()) {
    common_->WriteLog("Packaging the War...");
    common_->GenerateJar(war, common_->layout().webApp.string());
    common_->Copy2Ear(war, "");
  }
  if (common_->isJarValid()) {
    common_->WriteLog("Packaging the EJB Jar....");
    common_->GenerateJar(kEjbJar, ejbClassesFolder_);
    common_->Copy2Ear("", kEjbJar);
  }
}

// Checks the two pointers that the steps below use without checking. j2eeVersion matters only to
// the Reference Implementation; the web server path does not receive it.
void CSunRefImpl20Target::doDeploy(bool j2eeVersion, bool /*compileSource*/, const std::string& j2eeModule) {
  if (!cfg_ || !common_)
    throw platform::DeployError(kSource, "the target was given no configuration or no controller");
  const std::optional<ModuleKind> module = parseModuleKind(j2eeModule);
  if (tomcat_)
    deployToWebServer(module);
  else
    deployToReferenceImplementation(j2eeVersion, module);
}

// ---- The Reference Implementation --------------------------------------------------------------

void CSunRefImpl20Target::setUpReferenceImplementation() {
  common_->WriteLog("---------------");
  common_->WriteLog("Deploying to Sun Reference Implementation 1.3...");
  common_->setApplicationServer(deployers::kSunRefImpl.facts);
  // The properties are read before cleanStep runs, so a missing one throws while the staging
  // folder still has its contents.
  contextRoot_ = property("Web Context Root");
  common_->setRootContext(contextRoot_);
  serverHome_ = property("Sun J2EE Home Directory");
  jdkHome_ = property("JDK Root Directory");
  serverName_ = property("Server Name");
  dataSource_ = property("Data Source Name");
  // Trimmed, as the scripts' DEPLOY_UNIT_NAME is, so the EAR they look for is the one packed.
  unitName_ = text::trimBlanks(property("Deployment Unit Name"));
  if (unitName_.empty()) unitName_ = kDefaultUnitName;
  common_->deployment().additionalJarsWar = property("Additional Jars to deploy in 'War'");
  common_->deployment().additionalJarsEjbJar = property("Additional Jars to deploy in 'Ejb-jar'");
  deriveFolders();
  common_->SetClasspathForCompilation(serverHome_ + "/lib/j2ee.jar");
}

void CSunRefImpl20Target::runtimeDescriptorStep() {
  // Appends the ticked EJBs, servlets and web files, in that order, as one text of the form
  // "id1;id2;"; the Java class categories are left out.
  appendTickedKeys(ejbsRoot_, selectedKeys_);
  appendTickedKeys(servletsRoot_, selectedKeys_);
  appendTickedKeys(webFilesRoot_, selectedKeys_);
  // Only the exact text "True" turns this on; "true" or "yes" counts as no.
  const bool createTable = property("Create Table On Deploy") == "True";
  common_->connect_2_J2EE().generateSunDeploymentDescriptor(
      selectedKeys_, common_->layout().earMetaInf.string(), property("Data Source Name"), createTable,
      contextRoot_);
}

void CSunRefImpl20Target::deployToReferenceImplementation(bool j2ee13, std::optional<ModuleKind> module) {
  setUpReferenceImplementation();
  progress(3);
  cleanStep();
  progress(5);
  // The SDK's deployment tool; on this platform it has no extension.
  common_->isServerAvailable(serverHome_, deployers::kSunRefImpl.facts.server);
  // The values go by position; the empty strings fill the places this target has no value for.
  common_->SetInitialize(serverHome_, stagingFolder_, baseFolder_, "", jdkHome_, "", unitName_, "", kEjbJar,
                         serverName_, "", dataSource_, "");
  progress(10);
  common_->WriteLog("+++ Creating temporary folders and Gathering artifacts...");
  common_->GatherArtifacts(ejbClassesFolder_);
  progress(20);
  common_->InsertMedia();
  webDescriptorStep(module);
  progress(50);
  ejbDescriptorStep(module);
  progress(60);
  runtimeDescriptorStep();
  progress(65);
  // The extra jars and the application descriptor must be in place before packagingStep and
  // CreateEARFile, or the archives would be made without them.
  additionalJarStep();
  common_->CreateApplicationDescriptor(kEjbJar, common_->deployment().warFileName,
                                       CDeployVeskCommon::setJ2EEVersion(j2ee13), "SunRI");
  editStep();
  progress(70);
  packagingStep();
  common_->CreateEARFile();
  progress(75);
  common_->WriteLog("Deploying the app.....");
  const std::string earFolder = folderText(common_->layout().ear);
  common_->ExecBatchFileFromTemplate("sun13_generateSQL.bat", earFolder);
  common_->ExecBatchFileFromTemplate("sun13_deploy.bat", earFolder);
  progress(95);
  progress(100);
}

// ---- The web server ------------------------------------------------------------------------

void CSunRefImpl20Target::setUpWebServer() {
  common_->WriteLog("---------------");
  common_->WriteLog("Deploying to Tomcat 3.2...");
  deriveFolders();
  serverHome_ = property("Web Server Home Directory");
  jdkHome_ = property("JDK Root Directory");
  unitName_ = text::trimBlanks(property("Deployment Unit Name"));
  // May be blank, which makes copyStep leave the WAR where it is, but the property itself has to
  // exist.
  destination_ = property("Destination Directory");
  // An empty unit name would make ".war", a hidden file no web server deploys.
  if (unitName_.empty()) unitName_ = kDefaultUnitName;
  // A unit name that already ends in ".war" does not keep a second one: "shop" gives "shop.war",
  // and "shop.war" becomes "shop.war.war" and then "shop.war" again.
  common_->deployment().warFileName = text::replaceAll(unitName_ + ".war", ".war.war", ".war");
  common_->deployment().additionalJarsWar = property("Additional Jars to deploy in 'War'");
  common_->SetClasspathForCompilation(serverHome_ + "/lib/servlet.jar");
}

// Unlike the other path it makes no application descriptor and no EAR file. packagingStep has to
// come before copyStep, which takes the packed WAR from the EAR folder.
void CSunRefImpl20Target::deployToWebServer(std::optional<ModuleKind> module) {
  setUpWebServer();
  progress(10);
  cleanStep();
  progress(20);
  common_->isServerAvailable(serverHome_, deployers::kTomcat.facts.server);
  common_->SetInitialize(serverHome_, stagingFolder_, baseFolder_, "", jdkHome_, "", unitName_, "", "", "",
                         "", "", "");
  common_->WriteLog("+++ Creating temporary folders and Gathering artifacts...");
  common_->GatherArtifacts(ejbClassesFolder_);
  additionalJarStep();
  common_->InsertMedia();
  webDescriptorStep(module);
  progress(50);
  ejbDescriptorStep(module);
  progress(60);
  editStep();
  progress(80);
  packagingStep();
  copyStep();
  progress(95);
  progress(100);
}

void CSunRefImpl20Target::copyStep() {
  const std::string war = common_->deployment().warFileName;
  const std::string source = folderText(common_->layout().ear) + war;
  if (destination_.empty()) {
    // Not silent: the user may have meant to deploy and only cleared the folder by mistake.
    if (fs::is_regular_file(source))
      common_->WriteLog("No 'Destination Directory' is set: " + war + " stays in " +
                        folderText(common_->layout().ear) + " and was copied into no web server's folder");
    return;
  }
  const std::string folder = platform::nativePath(destination_);
  const std::string target = folder + "/" + war;
  // Logs and throws, so the checks below need no return: each line can rely on those before it
  // having passed.
  auto fail = [&](const std::string& reason) {
    const std::string message = "the WAR " + war + " was not copied into " + folder + ": " + reason;
    common_->WriteLog("!!!error: " + message);
    throw platform::DeployError(kSource, message);
  };
  // The name comes from the Deployment Unit Name, which may hold path parts such as "../", so it
  // is checked before a file is copied.
  if (!pathguard::staysBelow(war)) fail("its name would lead outside that folder");
  if (!fs::is_regular_file(source)) {
    // Reports the missing WAR and asks whether to go on, as every copy does.
    fileUtil_->CopyFile(source, target);
    // Reached when CopyFile returns, even if the user chose to go on: without a WAR there is
    // nothing for the server to take.
    fail("there is no " + source);
  }
  std::error_code ec;
  // With ec these queries give false on a file system error instead of throwing, so such an error
  // also ends in fail and its message.
  if (!fs::is_directory(folder, ec))
    fail(fs::exists(folder, ec) ? "it is no folder" : "there is no such folder");
  // A javax web tier in a Tomcat that runs jakarta.servlet is a dead application: said before
  // it is copied, and again when the wait for it fails.
  javaxHint_.clear();
  const webserver::TomcatFolder tomcat = webserver::describeTomcatFolder(folder, serverHome_);
  if (tomcat.refusesJavax() && webserver::usesJavaxServlet(common_->layout().webClasses)) {
    const std::string why = war + " uses javax.servlet classes, which Tomcat 10 and later do not run: ";
    const std::string wayOut = webserver::javaxWayOut(tomcat);
    javaxHint_ = why + wayOut;
    common_->WriteLog("WARNING: " + why + "in " + folder + " it will not start; " + wayOut);
  }
  // The server never sees half a WAR, and nothing planted in its folder is written through.
  std::string problem;
  if (!fileUtil_->CopyIntoPlace(source, folder, war, &problem)) fail(problem);
  common_->WriteLog("Copying " + war + " in " + destination_);
  waitForWebServer(war);
}

// Without a usable URL it logs that nothing was checked and returns, since the copy itself
// succeeded. With one, it returns only after the application answers and throws once the time is
// up.
void CSunRefImpl20Target::waitForWebServer(const std::string& war) {
  const CDeployProperty* urlProperty = cfg_->getProperties().find(kWebServerUrl);
  const std::string urlText = urlProperty ? text::trimBlanks(urlProperty->value) : std::string();
  const std::string unchecked = war + " was copied, and nothing checked that the web server took it";
  if (urlText.empty()) {
    common_->WriteLog(std::string("No '") + kWebServerUrl + "' is set: " + unchecked);
    return;
  }
  httpprobe::Url url;
  std::string problem;
  if (!httpprobe::parseUrl(urlText, url, &problem)) {
    common_->WriteLog(std::string("!!!error: '") + kWebServerUrl + "' " + text::forMessage(urlText) +
                      " is no URL the wizard can ask (" + problem + "): " + unchecked);
    return;
  }

  int seconds = kDefaultWaitSeconds;
  if (const CDeployProperty* wait = cfg_->getProperties().find(kWebServerWait)) {
    const std::string value = text::trimBlanks(wait->value);
    // 0 is a valid wait, which is why failure is -1. A blank value keeps the default silently, a
    // wrong one keeps it with an error in the log.
    if (const int parsed = waitSeconds(value); parsed >= 0)
      seconds = parsed;
    else if (!value.empty())
      common_->WriteLog(std::string("!!!error: '") + kWebServerWait + "' " + text::forMessage(value) +
                        " is no number of seconds from 0 to 3600: waiting " + std::to_string(seconds) +
                        " seconds");
  }

  // The application is looked for under the WAR's name: "shop.war" gives "shop", and a URL with
  // the path "/apps" becomes "/apps/shop".
  const std::string context = war.ends_with(".war") ? war.substr(0, war.size() - 4) : war;
  if (!url.path.ends_with("/")) url.path += "/";
  url.path += httpprobe::pathSegment(context);
  const std::string address = httpprobe::toString(url);
  common_->WriteLog("+++ Waiting up to " + std::to_string(seconds) + " seconds for the web server to take " +
                    war + " at " + address + "...");

  // The steady clock does not follow changes to the system time, so they can neither cut the wait
  // short nor stretch it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  httpprobe::Answer answer;
  std::string at;
  for (;;) {
    // Asked before the deadline is looked at, so even a wait of 0 seconds makes one attempt.
    answer = askApplication(url, at);
    if (serverAnswers(answer.status)) {
      common_->WriteLog(
          war + " is deployed and answering: " + (at == address ? address : address + " leads to " + at) +
          ", which gives HTTP " + std::to_string(answer.status));
      // Only now is it true.
      common_->WriteLog("Successful deployment to J2EE Web Server...");
      return;
    }
    // Stops when the pause would reach the deadline, rather than sleeping first and giving up
    // afterwards. A question begun just in time may still end after it.
    if (std::chrono::steady_clock::now() + kProbeInterval >= deadline) break;
    std::this_thread::sleep_for(kProbeInterval);
  }
  // With status 0 there is no HTTP code to report, so the error text stands in, as it does for a
  // chain of too many redirects.
  const std::string last = answer.status ? "it answers HTTP " + std::to_string(answer.status) : answer.error;
  const std::string message = "the web server did not take " + war + " within " + std::to_string(seconds) +
                              " seconds: " + at + ": " + last + " (the web server's log tells why" +
                              (javaxHint_.empty() ? "" : "; " + javaxHint_) + ")";
  common_->WriteLog("!!!error: " + message);
  // The WAR stays in the server's folder: nothing here takes it back.
  throw platform::DeployError(kSource, message);
}
