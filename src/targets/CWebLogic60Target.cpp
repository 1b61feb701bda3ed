/*
 * Carries out one WebLogic deployment, from the configured properties to the run of the deploy
 * script, with doDeploy calling the private steps in a fixed order. The steps pass data through
 * the settings in s_ and through the deployment values, layout and validity flags kept by common_,
 * so each relies on the ones before it. Descriptor text is built by helper objects that tree walks
 * feed with the ticked beans, and is written before anything is packed. The chosen mode decides
 * the descriptor form, the server JAR and the batch templates.
 */
#include "targets/CWebLogic60Target.h"

#include <set>

#include "config/CDeployTargetCfg.h"
#include "core/BeanProfile.h"
#include "core/CDeployVeskCommon.h"
#include "core/TickedLeaves.h"
#include "core/utils.h"
#include "descriptors/CWeblogic51_CMPHelper.h"
#include "descriptors/CWeblogic51_EJBJarHelper.h"
#include "descriptors/CWeblogic60_CMPHelper.h"
#include "descriptors/CWeblogic60_EJBJarHelper.h"
#include "descriptors/CWeblogic61_WebHelper.h"
#include "descriptors/WeblogicText.h"
#include "host/Host.h"
#include "platform/DeployError.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "targets/CDeployerTable.h"
#include "tools/CFileUtil.h"
#include "tools/IDeployForm.h"

namespace {

using text::replaceAll;

const char* const kEjbJar = "EJBJar.jar";
// This one name goes into the application descriptor and to Copy2Ear, so both have to keep using
// it for the EAR to hold the JAR that its descriptor names.
const char* const kDeployableJar = "DEPLOYABLE_EJBJar.jar";
const char* const kDefaultUnitName = "VeskJar";
const char* const kDemoPool = "examples-dataSource-demoPool";

// Both tests are exact string matches: a session bean, or an entity bean whose persistence type is
// anything but "Container", gets no RDBMS descriptor.
bool isContainerManagedEntity(host::Element* bean) {
  return bean->getStereotype() == "EJBEntityBean" &&
         bean->getPropertyValue("J2EE", "EJBPersistenceType") == "Container";
}

// The prefix starts the deploy template names. Mode None yields an empty prefix, which
// deployTemplate takes as having no script to offer.
const char* prefixOf(CWebLogic60Target::Mode mode) {
  switch (mode) {
    case CWebLogic60Target::Mode::Weblogic51:
      return "WLS51_";
    case CWebLogic60Target::Mode::Weblogic60:
      return "WLS60_";
    case CWebLogic60Target::Mode::Weblogic61:
      return "WLS61_";
    case CWebLogic60Target::Mode::None:
      break;
  }
  return "";
}

// A name for the bean's 5.1 RDBMS file that no other bean of this deployment uses: the
// usual one, else one with the bean's package, else that with a number.
std::string distinctCmpFileName(host::Element* bean, std::set<std::string>& used) {
  std::string name = CWeblogic51_EJBJarHelper::cmpFileName(bean);
  if (used.count(name)) {
    // Reached when an earlier bean holds the usual name. If the stem with ".xml" is taken too, the
    // loop tries "-2.xml", then "-3.xml", and stops at the first name not in the set.
    const std::string stem = "weblogic-cmp-rdbms-" + utils::getJavaName(bean);
    name = stem + ".xml";
    for (int n = 2; used.count(name); ++n) name = stem + "-" + std::to_string(n) + ".xml";
  }
  // Reserving the name here is what keeps the next bean off it, so one set has to serve the whole
  // walk; a fresh set per bean would let files overwrite each other.
  used.insert(name);
  return name;
}

}  // namespace

// The validity flags count only for an EAR; a WAR or EJB JAR module gets its template whatever
// they say. For example, Weblogic61 with an EAR module, a valid JAR and no valid WAR passes the
// first EAR test and gives "WLS61_deploy_jar_2_ear.bat".
std::string CWebLogic60Target::deployTemplate(Mode mode, const std::string& j2eeModule, bool jarValid,
                                              bool warValid) {
  const std::string prefix = prefixOf(mode);
  const std::optional<ModuleKind> module = parseModuleKind(j2eeModule);
  // A module text that does not parse ends in the same empty result as mode None, and deploy then
  // runs no script.
  if (prefix.empty() || !module) return {};
  if (module == ModuleKind::War) return prefix + "deploy_war.bat";
  if (module == ModuleKind::EjbJar) return prefix + "deploy_jar.bat";
  if (jarValid && warValid) return prefix + "deploy_ear.bat";
  if (jarValid) return prefix + "deploy_jar_2_ear.bat";
  if (warValid) return prefix + "deploy_war_2_ear.bat";
  return {};
}

// Throws DeployError before touching any file when the configuration, the controller or the mode
// is missing. The compileSource argument is ignored.
void CWebLogic60Target::doDeploy(bool j2eeVersion, bool /*compileSource*/, const std::string& j2eeModule) {
  if (!cfg_ || !common_)
    throw platform::DeployError("CWebLogic60Target.doDeploy",
                                "the target has no configuration or controller");
  if (mode_ == Mode::None)
    throw platform::DeployError("CWebLogic60Target.doDeploy", "no WebLogic version chosen for the target");

  const std::optional<ModuleKind> module = parseModuleKind(j2eeModule);
  readSettings();
  progress(3);
  // Cleaning comes before SetInitialize and the gathering, since emptying the folder later would
  // delete what those steps put there.
  if (cfg_->bCleanBefore) {
    log("+++ Cleaning temporary folder...");
    fileUtil_->DeleteFolderContents(s_.workDir);
  }
  prepareServer();
  progress(5);
  // Needs both readSettings and prepareServer to have run: the first fills the folders, names and
  // command, the second the server home.
  common_->SetInitialize(s_.home, s_.workDir, s_.baseDir, s_.password, s_.jdkHome, s_.deployCommand,
                         s_.unitName, "", "", s_.hostName, "", "", "");

  progress(10);
  log("+++ Creating temporary folders and Gathering artifacts...");
  // The descriptor, compile and packing steps read s_.ejbDir after this call; readSettings leaves
  // it empty and no line of this class assigns it.
  common_->GatherArtifacts(s_.ejbDir);
  progress(20);
  const DeploymentValues& values = common_->deployment();
  common_->copyAdditionalJar2EjbJar(values.additionalJarsEjbJar);
  common_->copyAdditionalJar2Web(values.additionalJarsWar);
  common_->InsertMedia();

  // The flag is also handed to compileAndPack, so the WAR is packed exactly when its descriptors
  // were written in this run.
  const bool web = hasWebTier(module);
  if (web) writeWebDescriptors();
  progress(30);
  writeEjbDescriptors(j2eeVersion, module);
  progress(40);
  if (module == ModuleKind::Ear)
    common_->CreateApplicationDescriptor(kDeployableJar, values.warFileName,
                                         CDeployVeskCommon::setJ2EEVersion(j2eeVersion), "Weblogic");
  // Editing sits between writing and packing so that manual changes to the descriptors end up in
  // the archives.
  if (cfg_->bEditXML) editDescriptors();

  compileAndPack(module, web);
  progress(80);
  deploy(j2eeModule);
  progress(90);
  progress(100);
}

void CWebLogic60Target::readSettings() {
  // Starts from empty settings so that a second deployment through the same object inherits no
  // home, folder or name from the first.
  s_ = Settings{};
  s_.workDir = WorkingLayout::forTempDir(cfg_->tempDir);
  s_.baseDir = platform::nativePath(cfg_->baseDir);
  s_.password = property("Password");
  s_.jdkHome = property("JDK Root Directory");
  s_.hostName = property("Host Name");
  // Trimmed, so the EAR's name and the name the deploy script is given agree.
  s_.unitName = text::trimBlanks(property("Deployment Unit Name"));
  DeploymentValues& values = common_->deployment();
  values.additionalJarsWar = property("Additional Jars to deploy in 'War'");
  values.additionalJarsEjbJar = property("Additional Jars to deploy in 'Ejb-jar'");
  // The server name is passed on for 6.1 only and the context root for 6.0 and 6.1; a property
  // that is absent is passed as an empty string.
  if (mode_ == Mode::Weblogic61) common_->setServerName(property("Server Name"));
  if (mode_ != Mode::Weblogic51) common_->setRootContext(property("Web Context Root"));
  if (s_.unitName.empty()) s_.unitName = kDefaultUnitName;
  // Only the text "True" of an existing property deploys anew; without the property the
  // deployment updates.
  const CDeployProperty* update = cfg_->getProperties().find("Update Deployment");
  s_.deployCommand = !update || update->value == "True" ? "update" : "deploy";
  s_.dataSource = property("Data Source Name");
}

// Sets s_.home from the property of the chosen version, so it must follow readSettings, which
// clears the settings.
void CWebLogic60Target::prepareServer() {
  log("---------------");
  std::string serverJar = "/lib/weblogic.jar";
  switch (mode_) {
    case Mode::Weblogic61:
      log("Deploying to Weblogic 6.1...");
      s_.home = property("Weblogic 6.1 Home Directory");
      common_->isServerAvailable(s_.home, deployers::kWeblogic61.facts.server);
      break;
    case Mode::Weblogic51:
      log("Deploying to Weblogic 5.1...");
      common_->setApplicationServer(deployers::kWeblogic51.facts);
      s_.home = property("Weblogic 5.1 Home Directory");
      serverJar = "/lib/weblogicaux.jar";
      common_->isServerAvailable(s_.home, deployers::kWeblogic51.facts.server);
      break;
    case Mode::Weblogic60:
      log("Deploying to Weblogic 6.0...");
      s_.home = property("Weblogic 6.0 Home Directory");
      common_->isServerAvailable(s_.home, deployers::kWeblogic60.facts.server);
      break;
    case Mode::None:
      break;
  }
  // The JAR path is appended to the home as it stands: a home of "/opt/wl" in 6.x mode gives
  // "/opt/wl/lib/weblogic.jar".
  common_->SetClasspathForCompilation(s_.home + serverJar);
}

void CWebLogic60Target::writeWebDescriptors() {
  log("Creating web.xml file...");
  log("Creating weblogic.xml file...");
  // One writer collects from both trees, so web files and servlets share a single web.xml and
  // weblogic.xml. A tree that is not set is skipped.
  CWeblogic61_WebHelper writer;
  if (webFilesRoot_) common_->GatherWebArtifacts(webFilesRoot_->firstChild(), writer);
  if (servletsRoot_) common_->GatherWebArtifacts(servletsRoot_->firstChild(), writer);
  // In this order: the header is asked for before the body, as the file reads.
  std::string webXml = writer.getWebStandardHeader();
  // Appending in separate statements fixes the call order; C++ leaves the order open when such
  // calls are operands of one chain of plus signs.
  webXml += writer.getWebString(*common_);
  webXml += writer.getWebStandardFooter();
  const std::filesystem::path& webInf = common_->layout().webInf;
  common_->WriteDD((webInf / "web.xml").string(), "web", webXml);
  const std::string weblogicXml =
      writer.getWeblogicHeader() + writer.getWeblogicString() + writer.getWeblogicFooter();
  common_->WriteDD((webInf / "weblogic.xml").string(), "weblogic", weblogicXml);
}

void CWebLogic60Target::writeEjbDescriptors(bool j2ee13, std::optional<ModuleKind> module) {
  // A 6.0 deployment with CMP 1.x beans falls through to the 5.1 form, while 6.1 takes the 6.x
  // form regardless. The check for an EJB tier applies to the 6.x form only.
  const bool form6x = mode_ == Mode::Weblogic61 || (mode_ == Mode::Weblogic60 && !common_->isCmp11());
  if (!form6x) {
    write51Descriptors();
    return;
  }
  if (hasEjbTier(module)) write6xDescriptors(j2ee13);
}

void CWebLogic60Target::write6xDescriptors(bool j2ee13) {
  const bool weblogic61 = mode_ == Mode::Weblogic61;
  log("creating ejb-jar.xml file...");
  common_->CreateEJBJAR("Weblogic");

  log("creating weblogic-cmp-rdbms-jar.xml files...");
  // A single helper gathers all container-managed beans, because the 6.x form puts them into one
  // RDBMS file.
  CWeblogic60_CMPHelper cmp;
  walkEjbs6x([&](host::Element* bean) {
    if (!isContainerManagedEntity(bean)) return;
    cmp.getCMPForClass(controller_, bean);
    cmp.storeRelationships(bean);
  });
  std::string rdbms;
  // CMP 1.x beans or a deployment below J2EE 1.3 get the 1.1 header and no relationship section,
  // although the walk has stored the relationships.
  if (common_->isCmp11() || !j2ee13) {
    rdbms = cmp.getHeader11(*common_) + cmp.getCMPString() + cmp.getFooter(weblogic61);
  } else {
    // Has to wait until the walk is over, because a relationship can join two beans and both must
    // have been stored first.
    cmp.setRelationships();
    rdbms =
        cmp.getHeader20(*common_) + cmp.getCMPString() + cmp.getRelationship() + cmp.getFooter(weblogic61);
  }
  // The test looks at the bean part alone, since the header and footer would make rdbms non-empty
  // even without a container-managed bean.
  if (!cmp.getCMPString().empty()) {
    log("writing weblogic rdbms deployment descriptor: weblogic-cmp-rdbms.xml");
    storeEjbDescriptor("weblogic-cmp-rdbms.xml", withDataSource(rdbms));
  }

  log("creating weblogic-ejb-jar.xml file...");
  CWeblogic60_EJBJarHelper writer;
  std::string text = writer.getHeader_2_0(controller_) + writer.startEJBSection();
  // This second walk announces the leaves again, so the log shows a line for each ticked leaf once
  // per descriptor.
  walkEjbs6x([&](host::Element* bean) { text += writer.getBean(controller_, bean); });
  text += writer.addSecurityRoleVersion6(controller_) + writer.endEJBSection() + writer.getFooter();
  log("writing weblogic-ejb-jar.xml deployment descriptor...");
  storeEjbDescriptor("weblogic-ejb-jar.xml", withDataSource(text));
}

void CWebLogic60Target::write51Descriptors() {
  log("creating ejb-jar.xml file...");
  common_->CreateEJBJAR("Weblogic");

  CWeblogic51_EJBJarHelper writer;
  std::set<std::string> usedNames;
  walkEjbs51([&](host::Element* bean) {
    if (!isContainerManagedEntity(bean)) return;
    // A fresh helper per bean keeps the text of one bean out of the next one's file, unlike the
    // shared helper of the 6.x form.
    CWeblogic51_CMPHelper cmp;
    cmp.getCMPForClass(controller_, bean);
    const std::string text =
        weblogictext::fillPlaceholder(cmp.getCMPString(*common_), "$POOL_NAME", dataSourceOrDefault());
    const std::string fileName = distinctCmpFileName(bean, usedNames);
    // The writer must learn the file name before the second walk calls getBean, so that
    // weblogic-ejb-jar.xml can refer to the file actually stored, even when a clash changed its
    // name.
    writer.setCmpFileName(bean, fileName);
    log("writing weblogic rdbms deployment descriptor: " + fileName);
    storeEjbDescriptor(fileName, text);
  });

  log("creating weblogic-ejb-jar.xml file...");
  std::string text = writer.getHeader(controller_) + writer.startEJBSection();
  walkEjbs51([&](host::Element* bean) { text += writer.getBean(controller_, bean); });
  // The security roles come from the 6.0 helper, while the rest of this descriptor is the 5.1
  // writer's.
  text += CWeblogic60_EJBJarHelper().addSecurityRoleVersion6(controller_) + writer.endEJBSection() +
          writer.getFooter();
  log("writing weblogic-ejb-jar.xml deployment descriptor...");
  storeEjbDescriptor("weblogic-ejb-jar.xml", withDataSource(text));
}

void CWebLogic60Target::editDescriptors() {
  log("launching XML deployment descriptor editor...");
  common_->EditXML(s_.ejbDir, common_->layout().webInf.string());
  // The form is optional here: without one the edited descriptors are used and nothing is
  // refreshed.
  if (form_) form_->refresh();
}

void CWebLogic60Target::compileAndPack(std::optional<ModuleKind> module, bool webWritten) {
  progress(50);
  const std::string warName = common_->deployment().warFileName;
  if (webWritten) {
    log("Create Web Archive File (WAR)...");
    common_->GenerateJar(warName, common_->layout().webApp.string());
  }
  log("building JAR...");
  // The EJB JAR must be built before the compile script runs on the same folder, and after the
  // descriptors are in it.
  common_->GenerateJar(kEjbJar, s_.ejbDir);

  progress(60);
  // An EAR of web content only has no bean to compile: the compiler refuses an empty JAR.
  if (hasEjbTier(module) && common_->isJarValid()) {
    log("running ejbc compiler...");
    log(std::string("     +++deployable JAR can be found in: ") + kEjbJar);
    // 6.0 and 6.1 share one compile template; only 5.1 has its own. This differs from the deploy
    // templates, which are separate for each version.
    common_->ExecBatchFileFromTemplate(mode_ == Mode::Weblogic51 ? "WLS51_compile.bat" : "WLS60_compile.bat",
                                       s_.ejbDir);
  }

  progress(70);
  // Without the server the compiler made no deployable JAR: that was asked about already.
  if (common_->isJarValid() && !common_->serverMissing().empty() && hasEjbTier(module))
    log(std::string("!!!error: the EAR holds no ") + kDeployableJar + ": the EJB compiler was not run");
  else if (common_->isJarValid())
    common_->Copy2Ear("", kDeployableJar);
  // Copy2Ear takes the WAR name first and the JAR name second; an empty string stands for the one
  // not being copied. Both copies have to precede CreateEARFile.
  if (common_->isWarValid()) common_->Copy2Ear(warName, "");
  common_->CreateEARFile();
}

void CWebLogic60Target::deploy(const std::string& j2eeModule) {
  log("deploying the JAR...");
  const std::string script = deployTemplate(mode_, j2eeModule, common_->isJarValid(), common_->isWarValid());
  if (!script.empty()) common_->ExecBatchFileFromTemplate(script, s_.workDir);
}

void CWebLogic60Target::walkEjbs6x(const std::function<void(host::Element*)>& visit) {
  if (!ejbsRoot_) return;
  forEachTickedLeaf(ejbsRoot_->firstChild(), [&](const TreeNode& leaf) {
    host::Element* element = common_->models().findElementById(nodeElementId(leaf));
    // The announcement comes before the null check, so a leaf whose element is not found still
    // gets its "adding" line but is not visited.
    if (!announce(leaf.text, element)) return;
    if (element) visit(element);
  });
}

void CWebLogic60Target::walkEjbs51(const std::function<void(host::Element*)>& visit) {
  if (!ejbsRoot_) return;
  forEachTickedLeaf(ejbsRoot_->firstChild(), [&](const TreeNode& leaf) {
    host::Element* element = common_->models().findElementById(nodeElementId(leaf));
    // Filtering before announcing keeps leaves that are no components, or have no element, out of
    // the log as well as out of the descriptors.
    if (!element || element->getKind() != host::kComponent) return;
    if (announce(leaf.text, element)) visit(element);
  });
}

bool CWebLogic60Target::announce(const std::string& nodeText, host::Element* element) {
  // The standard descriptor's error line said why; the compiler refuses a JAR whose vendor
  // descriptors name a bean that ejb-jar.xml does not declare.
  if (element && element->getKind() == host::kComponent &&
      !BeanProfile::of(common_, element)->isDescribable()) {
    log("     >>> leaving " + nodeText +
        " out of the WebLogic deployment descriptors, as ejb-jar.xml does...");
    return false;
  }
  log("     >>> adding " + nodeText + " to weblogic-ejb-jar deployment descriptor...");
  return true;
}

// A missing property and an empty one look the same to callers; code that must tell them apart has
// to use find itself.
std::string CWebLogic60Target::property(const std::string& name) const {
  const CDeployProperty* found = cfg_->getProperties().find(name);
  return found ? found->value : std::string();
}

// The pool the beans use: weblogic-ejb-jar.xml and every CMP file name the same one.
std::string CWebLogic60Target::dataSourceOrDefault() const {
  return s_.dataSource.empty() ? kDemoPool : s_.dataSource;
}

std::string CWebLogic60Target::withDataSource(const std::string& text) const {
  return weblogictext::fillPlaceholder(text, "$DATASOURCE_NAME", dataSourceOrDefault());
}

void CWebLogic60Target::storeEjbDescriptor(const std::string& fileName, const std::string& text) {
  // The folder name is joined without a separator, so s_.ejbDir must end in one: "work/ejb/" gives
  // "work/ejb/META-INF", but "work/ejb" would give "work/ejbMETA-INF".
  const std::string metaInf = s_.ejbDir + "META-INF";
  fileUtil_->CreateFolder(metaInf);
  common_->printDescriptor(metaInf + "/" + fileName, text);
}

void CWebLogic60Target::progress(int percent) { common_->setJ2EEProgressBar(form_, percent); }

void CWebLogic60Target::log(const std::string& text) { common_->WriteLog(text); }
