/*
 * Runs one deployment as a fixed pipeline: doDeploy reads the settings, empties the staging
 * folder, lets the shared services gather the artifacts, writes the descriptors, packs the
 * archives and runs the batch templates. The steps hand data on through files in the services'
 * layout, through their DeploymentValues and through members; ejbStep, for one, fills
 * mappedBeans_, from which ejbDeployStep builds the bean list for the mapping. The order therefore
 * matters: a descriptor has to be on disk before its archive is packed, and the JAR and WAR have
 * to exist before earStep copies them.
 */
#include "targets/CWebSphere35Target.h"

#include "config/CDeployTargetCfg.h"
#include "core/CDeployVeskCommon.h"
#include "core/SelectionTree.h"
#include "core/TickedLeaves.h"
#include "descriptors/CWebSphere_Helper.h"
#include "descriptors/CWeblogic61_WebHelper.h"
#include "platform/DeployError.h"
#include "platform/Text.h"
#include "targets/CDeployerTable.h"
#include "tools/CFileUtil.h"
#include "tools/IDeployForm.h"

namespace {

// GenerateJar packs kEjbJar, while the application descriptor and the EAR name kDeployableJar, so
// the two names must not be swapped.
const char* const kEjbJar = "EJBJar.jar";
const char* const kDeployableJar = "DEPLOYABLE_EJBJar.jar";
const char* const kDefaultUnitName = "VeskJar";
const char* const kServerText = "WebSphere";

// The value of the named property, or none when the configuration has no such property.
const std::string* propertyValue(const CDeployTargetCfg& cfg, const char* name) {
  const CDeployProperty* property = cfg.getProperties().find(name);
  return property ? &property->value : nullptr;
}

// The services keep the web writer only while web gathering feeds it.
class WebSphereWebSinkRegistration {
 public:
  WebSphereWebSinkRegistration(CDeployVeskCommon& common, IWebSphereWebSink& sink) : common_(common) {
    common_.setWebsphereHelper(&sink);
  }
  // Runs when gathering throws as well, so the services are not left pointing at a writer that has
  // gone out of scope.
  ~WebSphereWebSinkRegistration() { common_.setWebsphereHelper(nullptr); }
  // A copy's destructor would clear the helper while the first registration still needs it.
  WebSphereWebSinkRegistration(const WebSphereWebSinkRegistration&) = delete;
  WebSphereWebSinkRegistration& operator=(const WebSphereWebSinkRegistration&) = delete;

 private:
  CDeployVeskCommon& common_;
};

}  // namespace

void CWebSphere35Target::progress(int value) { common_->setJ2EEProgressBar(form_, value); }

void CWebSphere35Target::readSettings() {
  const CDeployTargetCfg& cfg = *cfg_;
  // Calls use only for a property that exists; one that exists with an empty value is still passed
  // on and overwrites the setting.
  auto read = [&cfg](const char* name, auto&& use) {
    if (const std::string* value = propertyValue(cfg, name)) use(*value);
  };
  auto into = [](std::string& setting) { return [&setting](const std::string& value) { setting = value; }; };

  read("Selected Node", [this](const std::string& v) { common_->setNodeName(v); });
  read("Web Context Root", [this](const std::string& v) { common_->setRootContext(v); });
  read("WebSphere Home Directory", into(home_));
  // Unlike the settings taken through read, these two are assigned on every run, so they keep
  // nothing from an earlier deployment.
  staging_ = WorkingLayout::forTempDir(cfg.tempDir);
  base_ = cfg.baseDir;
  read("Selected Server", into(server_));
  read("Data Source Name", into(dataSource_));
  read("DB Vendor", into(dbVendor_));
  read("JDK Root Directory", into(jdk_));
  // Trimmed here, so that the EAR, the ids that point into web.xml and the deploy script all
  // name the unit alike.
  read("Deployment Unit Name", [this](const std::string& v) {
    unitName_ = text::trimBlanks(v);
    // A name of blanks only trims to "" and becomes VeskJar as well.
    if (unitName_.empty()) unitName_ = kDefaultUnitName;
  });
  // Covers a configuration without the property on a target that has no name yet; a name left by
  // an earlier run is kept.
  if (unitName_.empty()) unitName_ = kDefaultUnitName;
  // A reference into the services' own state: doDeploy reads both jar lists from there once
  // gathering is done.
  DeploymentValues& values = common_->deployment();
  read("Additional Jars to deploy in 'War'", into(values.additionalJarsWar));
  read("Additional Jars to deploy in 'Ejb-jar'", into(values.additionalJarsEjbJar));
}

void CWebSphere35Target::doDeploy(bool j2eeVersion, bool /*compileSource*/, const std::string& j2eeModule) {
  // Checked before anything is logged or deleted, so a target that is not set up leaves the disk
  // untouched.
  if (!cfg_ || !common_)
    throw platform::DeployError("CWebSphere35Target.doDeploy",
                                "the target has no configuration or no controller to deploy with");
  const std::optional<ModuleKind> module = parseModuleKind(j2eeModule);
  const bool web = hasWebTier(module);
  const bool ejb = hasEjbTier(module);

  readSettings();
  progress(3);

  common_->WriteLog("+++ Cleaning temporary folder...");
  // Needs staging_ from readSettings and has to precede gathering, otherwise files of an earlier
  // run could end up in the new archives.
  fileUtil_->DeleteFolderContents(staging_);

  common_->WriteLog("---------------");
  common_->WriteLog("Deploying to Websphere 4.0...");
  common_->SetClasspathForCompilation(home_ + "/lib/j2ee.jar");
  progress(5);

  common_->isServerAvailable(home_, deployers::kWebSphere4.facts.server);
  common_->SetInitialize(home_, staging_, base_, "", jdk_, "", unitName_, "", "", server_, "", "", "");
  common_->setDBVendor(dbVendor_);
  progress(10);

  common_->WriteLog("+++ Creating temporary folders and Gathering artifacts...");
  // Sets ejbClasses_, which the XML editor, the JAR packing and the EJB batches below all rely on.
  common_->GatherArtifacts(ejbClasses_);
  progress(20);

  const DeploymentValues& values = common_->deployment();
  common_->copyAdditionalJar2EjbJar(values.additionalJarsEjbJar);
  common_->copyAdditionalJar2Web(values.additionalJarsWar);
  common_->InsertMedia();

  if (web) webStep();
  progress(30);
  if (ejb) ejbStep();
  progress(40);

  // Refers to the archives by name only, since neither is built yet at this point.
  common_->CreateApplicationDescriptor(kDeployableJar, values.warFileName,
                                       CDeployVeskCommon::setJ2EEVersion(j2eeVersion), kServerText);
  // Sits after the web and EJB descriptors are written and before they are packed, so that what
  // the user edits reaches the WAR and the JAR.
  if (cfg_->bEditXML) {
    common_->WriteLog("launching XML deployment descriptor editor...");
    common_->EditXML(ejbClasses_, common_->layout().webInf.string());
    if (form_) form_->refresh();
  }
  progress(50);

  if (web) CreateWebArchive();
  common_->WriteLog("building JAR...");
  // Runs for every module kind, unlike the WAR step; isJarValid decides later whether the JAR is
  // processed and copied.
  common_->GenerateJar(kEjbJar, ejbClasses_);
  progress(60);

  // The same ejb flag guards ejbStep, so mappedBeans_ always comes from this run when the step is
  // reached, not from an earlier deployment.
  if (ejb && version_ == "4.0" && common_->isJarValid()) ejbDeployStep();
  progress(70);

  earStep();
  progress(80);

  // Only the log text depends on the module: the same batch installs the EAR in all three cases,
  // and a module text that could not be parsed gets the EAR wording too.
  if (module == ModuleKind::War)
    common_->WriteLog("deploying the WAR...");
  else if (module == ModuleKind::EjbJar)
    common_->WriteLog("deploying the JAR...");
  else
    common_->WriteLog("deploying the EAR...");
  common_->ExecBatchFileFromTemplate("ws40_deploy_ear.bat", staging_);
  progress(90);
  progress(100);
}

// Feeds two writers in one pass: webXml is handed to GatherWebArtifacts, while websphere is
// reached through the helper registered with the services. Once both are filled, the web.xml text
// is composed first, because the bindings depend on its ids.
void CWebSphere35Target::webStep() {
  common_->WriteLog("Creating web.xml file...");
  common_->WriteLog("Creating WebSphere XMI Web Descriptor files...");
  CWebSphere_Helper websphere;
  CWeblogic61_WebHelper webXml;
  {
    // The inner block ends the registration as soon as gathering is over; websphere is declared
    // outside it because its texts are still needed afterwards.
    WebSphereWebSinkRegistration registration(*common_, websphere);
    websphere.setCommon(*common_);
    if (TreeNode* webFiles = common_->getNodeWeb())
      common_->GatherWebArtifacts(webFiles->firstChild(), webXml);
    if (TreeNode* servlets = common_->getNodeServlets())
      common_->GatherWebArtifacts(servlets->firstChild(), webXml);
  }
  // WebSphere 4.0 runs Servlet 2.2: what it has not (filters, listeners, local references)
  // stays out of web.xml.
  const std::string body = webXml.getWebString_2_2(*common_);
  // Kept as one string because the file and setWebXml must see exactly the same text.
  const std::string text =
      webXml.getWebSphereStandardHeader(unitName_) + body + webXml.getWebStandardFooter();
  const std::string webInf = common_->layout().webInf.string();
  common_->WriteDD(webInf + "/web.xml", "web", text);
  // The bindings point at the ids web.xml really carries.
  websphere.setWebXml(text);
  common_->WriteDescriptor(websphere.getIbmWebBnd(unitName_), webInf, "ibm-web-bnd.xmi");
  common_->WriteDescriptor(websphere.getIbmWebExt(unitName_), webInf, "ibm-web-ext.xmi");
}

// Reads ejb-jar.xml back after CreateEJBJAR, lets the helper collect an extension and a binding
// for each ticked bean, and only then fetches the two finished texts.
void CWebSphere35Target::ejbStep() {
  common_->WriteLog("creating ejb-jar.xml file...");
  common_->CreateEJBJAR(kServerText);
  common_->WriteLog("creating Websphere XMI Descriptors...");
  CWebSphere_Helper websphere;
  websphere.setCommon(*common_);
  // The bindings point at the ids ejb-jar.xml really carries.
  const std::filesystem::path metaInf = common_->layout().ejbClasses / "META-INF";
  std::string ejbJarXml;
  if (common_->getFileUtil().getFS().ReadTextFile((metaInf / "ejb-jar.xml").string(), ejbJarXml))
    websphere.setEjbJarXml(ejbJarXml);
  websphere.setDataSourceName(dataSource_);
  if (TreeNode* ejbs = common_->getNodeEJBs()) {
    forEachTickedLeaf(ejbs->firstChild(), [&](const TreeNode& leaf) {
      host::Element* bean = common_->models().findElementById(nodeElementId(leaf));
      // Skips a leaf whose id finds no element or finds something other than a component; the
      // return leaves only the lambda, so the walk goes on.
      if (!bean || bean->getKind() != host::kComponent) return;
      websphere.SetIbmEjbJarExt(bean);
      websphere.SetIbmEjbJarBnd(bean);
    });
  }
  common_->WriteDescriptor(websphere.getIbmEjbJarExt(), metaInf.string(), "ibm-ejb-jar-ext.xmi");
  common_->WriteDescriptor(websphere.getIbmEjbJarBnd(), metaInf.string(), "ibm-ejb-jar-bnd.xmi");
  // Replaces the list of the previous run. The pointers belong to the host's models, so they are
  // good only as long as those elements exist.
  mappedBeans_ = websphere.getEJB();
}

// Without mapped beans a single batch does the whole job. Otherwise the mapping is extracted,
// adjusted by the host and inserted again before compiling, so the host call has to stay between
// the extract and insert batches.
void CWebSphere35Target::ejbDeployStep() {
  common_->WriteLog("running EJB Deploy...");
  common_->WriteLog(std::string("     +++deployable JAR can be found in: ") + kEjbJar);
  if (mappedBeans_.empty()) {
    common_->ExecBatchFileFromTemplate("ws40_compile.bat", ejbClasses_);
    return;
  }
  common_->ExecBatchFileFromTemplate("ws40_codegen.bat", ejbClasses_);
  common_->ExecBatchFileFromTemplate("ws40_extractMapping.bat", ejbClasses_);
  // The bean bound last comes first.
  std::string beanList;
  // Beans with the ids A, B and C give "A;", then "B;A;", then "C;B;A;", so the list ends in a
  // semicolon.
  for (host::Element* bean : mappedBeans_) beanList = bean->getId() + ";" + beanList;
  common_->connect_2_J2EE().modifyWebSphereMapforBean(beanList,
                                                      (common_->layout().ejbClasses / "META-INF").string());
  common_->ExecBatchFileFromTemplate("ws40_insertMapping.bat", ejbClasses_);
  common_->ExecBatchFileFromTemplate("ws40_compileMapping.bat", ejbClasses_);
}

void CWebSphere35Target::earStep() {
  common_->WriteLog("creating Websphere XMI Application Descriptor...");
  CWebSphere_Helper websphere;
  websphere.CreateApplicationXMI();
  // Written into the EAR's META-INF folder before CreateEARFile, so that it gets packed.
  common_->WriteDescriptor(websphere.getIbmApplication(*common_), common_->layout().earMetaInf.string(),
                           "ibm-application-ext.xmi");
  // Each call names one archive and passes "" for the other, so an EAR can hold the JAR, the WAR
  // or both.
  if (common_->isJarValid()) common_->Copy2Ear("", kDeployableJar);
  if (common_->isWarValid()) common_->Copy2Ear(common_->deployment().warFileName, "");
  common_->CreateEARFile();
}

void CWebSphere35Target::CreateWebArchive() {
  // The method is public and may be called before a controller is set; then nothing is logged or
  // packed.
  if (!common_) return;
  common_->WriteLog("Create Web Archive File (WAR)...");
  common_->GenerateJar(common_->deployment().warFileName, common_->layout().webApp.string());
}
