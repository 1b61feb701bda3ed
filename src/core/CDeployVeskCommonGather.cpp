// Artefact gathering: the working-directory layout, class files, web files and tag-library
// descriptors of the ticked elements, and the WAR-valid and JAR-valid flags.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <iterator>

#include "config/CDeployTargetCfg.h"
#include "core/BeanProfile.h"
#include "core/CDeployVeskCommon.h"
#include "core/TickedLeaves.h"
#include "core/WebDescriptorSinks.h"
#include "core/utils.h"
#include "host/Tolerate.h"
#include "platform/DeployError.h"
#include "platform/Paths.h"
#include "platform/ResourceStrings.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "tools/CFileUtil.h"
#include "tools/PathGuard.h"

namespace {

namespace fs = std::filesystem;
using text::trimBlanks;

// The exit code when nothing was ticked that could be deployed.
constexpr int kNothingSelectedExitCode = 4;

std::string replaceChar(std::string text, char from, char to) {
  for (char& c : text)
    if (c == from) c = to;
  return text;
}

// A folder followed by a relative name, with one separator between them.
std::string joinPath(const std::string& folder, const std::string& relative) {
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder + relative;
  return folder + "/" + relative;
}

bool isServletStereotype(const std::string& stereotype) {
  return stereotype == "HttpServlet" || stereotype == "GenericServlet" || stereotype == "ServletFilter" ||
         stereotype == "ServletListener";
}

// A qualified-name segment that can stand as one folder or file name.
bool isPlainSegment(const std::string& segment) {
  return segment != "." && segment != ".." && segment.find_first_of("/\\") == std::string::npos;
}

// Whether every segment of the element's qualified name below the model is a plain name.
bool hasPlainQualifiedName(host::Element* element) {
  const std::vector<std::string> segments = text::split(element->getQualifiedName(), "::");
  return std::all_of(segments.begin() + 1, segments.end(), isPlainSegment);
}

// The folder of a web file below its virtual directory: each package on the way contributes
// its trimmed name and "/", outermost first; "" directly in the virtual directory.
std::string relativeWebFolder(host::Element* webFile) {
  std::string relative;
  for (host::Element* p = webFile->getOwner(); p && p->getStereotype() != "VirtualDirectory";
       p = p->getOwner())
    relative = trimBlanks(p->getName()) + "/" + relative;
  return relative;
}

// Whether a web file's folder or file name would lead outside the web application folder.
bool leadsOutside(const std::string& folder, const std::string& fileName) {
  return !pathguard::staysBelow(folder) || !pathguard::staysBelow(fileName);
}

// Whether CopyWebArtifact will refuse the web file. A failing host read is no refusal here:
// the copy reports it.
bool copyRefused(host::Element* webFile) {
  return host::tolerate(
      [&] { return leadsOutside(relativeWebFolder(webFile), webFile->getPropertyValue("Web", "File Name")); },
      false);
}

}  // namespace

std::string CDeployVeskCommon::getJavaArtifactDir() const { return folderText(layout().ejbClasses); }
std::string CDeployVeskCommon::getWebAppDir() const { return folderText(layout().webApp); }
std::string CDeployVeskCommon::getEarDir() const { return folderText(layout().ear); }

void CDeployVeskCommon::CreateWorkingDirectory() {
  std::string problem;
  if (!getFileUtil().CreatePrivateFolder(layout().root.string(), &problem))
    throw platform::DeployError("CDeployVeskCommon.CreateWorkingDirectory",
                                "the working directory " + problem + "; nothing is deployed");
}

void CDeployVeskCommon::GatherArtifacts(std::string& ejbClassesFolder) {
  ejbClassesFolder = getJavaArtifactDir();
  CreateWorkingDirectory();
  CFileUtil& files = getFileUtil();
  for (const fs::path& folder : layout().folders()) files.CreateFolder(folder.string());

  if (nodeEJBs_) {
    forEachTickedLeaf(nodeEJBs_->firstChild(), [this](const TreeNode& leaf) {
      host::Element* bean = models_.findElementById(nodeElementId(leaf));
      if (bean && bean->getKind() == host::kComponent) gatherBean(bean);
    });
  }
  if (nodeServlets_) gatherJavaClasses(nodeServlets_->firstChild(), true);
  if (nodeWebJava_) gatherJavaClasses(nodeWebJava_->firstChild(), true);
  if (nodeWebFiles_)
    forEachTickedLeaf(nodeWebFiles_->firstChild(), [this](const TreeNode&) { warValid_ = true; });
  if (nodeEjbJava_) gatherJavaClasses(nodeEjbJava_->firstChild(), false);

  if (!warValid_ && !jarValid_) {
    platform::IUserInterface& ui = platform::userInterface();
    ui.showMessage(platform::resString(6), platform::resString(15), platform::MessageIcon::Error);
    ui.endProcess(kNothingSelectedExitCode);
  }
}

bool CDeployVeskCommon::holdsDeployableSelection() {
  bool found = false;
  auto element = [this](const TreeNode& leaf) { return models_.findElementById(nodeElementId(leaf)); };
  for (TreeNode* category : {nodeWebFiles_, nodeServlets_, nodeWebJava_}) {
    if (category && !found)
      forEachTickedLeaf(category->firstChild(),
                        [&](const TreeNode& leaf) { found = found || element(leaf); });
  }
  if (nodeEJBs_ && !found) {
    forEachTickedLeaf(nodeEJBs_->firstChild(), [&](const TreeNode& leaf) {
      const host::Element* bean = found ? nullptr : element(leaf);
      found = found || (bean && bean->getKind() == host::kComponent);
    });
  }
  return found;
}

void CDeployVeskCommon::gatherJavaClasses(TreeNode* first, bool web) {
  const std::string destination = web ? layout().webClasses.string() : getJavaArtifactDir();
  forEachTickedLeaf(first, [&](const TreeNode& leaf) {
    host::Element* javaClass = models_.findElementById(nodeElementId(leaf));
    if (!javaClass) return;
    if (web) warValid_ = true;
    copyClassFile(javaClass, destination);
  });
}

void CDeployVeskCommon::gatherBean(host::Element* element) {
  const BeanProfile& bean = *getBeanProfile(element);
  // A bean-managed entity has no CMP version: it neither sets nor breaks the run's version.
  // Every container-managed one is compared, also one that leaves its version unset.
  if (bean.isContainerManaged()) {
    if (cmpVersion_.empty())
      cmpVersion_ = bean.cmpVersion;
    else if (bean.cmpVersion != cmpVersion_)
      WriteLog(platform::resString(1));
  }
  jarValid_ = true;

  const std::string malformed = "Bean '" + bean.name + "' is malformed - ";
  const std::string advice = " - Deployment will likely be unsuccessful - Did you run 'Validate'?";
  if (!bean.implementation) reportError2User(malformed + "Implementation Class not found" + advice);
  if (!bean.isMessageDriven()) {
    const bool remotePair = bean.remote && bean.home, localPair = bean.local && bean.localHome;
    const bool halfRemote = (bean.remote != nullptr) != (bean.home != nullptr);
    const bool halfLocal = (bean.local != nullptr) != (bean.localHome != nullptr);
    if ((!remotePair && !localPair) || halfRemote || halfLocal)
      reportError2User(malformed + "Home or Component Interfaces not found" + advice);
  }

  host::Element* const classes[] = {bean.implementation, bean.remote, bean.home, bean.local, bean.localHome};
  for (host::Element* c : classes) {
    if (!c) continue;
    beanClassFiles_ += ':';
    beanClassFiles_ += utils::getClassFilePath(c);
  }
  for (host::Element* c : classes)
    if (c) copyClassFile(c, getJavaArtifactDir());

  // A compound key class belongs in the archive too, but the trees never list key classes.
  // Keys of standard types live in library models and have no class file of their own here.
  host::Element* key = bean.primaryKeyClass;
  if (key && key->getModel() == element->getModel() &&
      std::find(std::begin(classes), std::end(classes), key) == std::end(classes))
    copyClassFile(key, getJavaArtifactDir());
}

void CDeployVeskCommon::copyClassFile(host::Element* javaClass, const std::string& destinationFolder) {
  const std::string classPath = replaceChar(utils::getJavaName(javaClass), '.', '/') + ".class";
  const std::string packagePath = replaceChar(utils::getJavaPackageName(javaClass->getOwner()), '.', '/');
  if (!hasPlainQualifiedName(javaClass) || !pathguard::staysBelow(classPath) ||
      !pathguard::staysBelow(packagePath)) {
    pathguard::refuse(*this, "class " + javaClass->getQualifiedName() + " would lead outside " +
                                 platform::nativePath(destinationFolder) + " - not copied");
    return;
  }
  const std::string source =
      joinPath(connect_2_J2EE().findOutputLocationforCodeModel(javaClass->getModel()->getPath()), classPath);
  const std::string target = joinPath(destinationFolder, packagePath);
  CFileUtil& files = getFileUtil();
  files.CreateFolder(target);
  files.CopyFile(source, joinPath(target, ""));
}

void CDeployVeskCommon::GatherWebArtifacts(TreeNode* firstNode, IWebDescriptorSink& webWriter) {
  const std::string label = getApplicationServer();
  IWebSphereWebSink* websphere = label == "WebSphere" ? websphereHelper_ : nullptr;
  forEachTickedLeaf(firstNode, [&](const TreeNode& leaf) {
    host::Element* webClass = models_.findElementById(nodeElementId(leaf));
    if (!webClass) return;
    const std::string stereotype = webClass->getStereotype();
    const bool servlet = isServletStereotype(stereotype);
    if (servlet) webWriter.addServletFile(webClass, label);
    // A page whose copy is refused stays out of web.xml, which would name a file the WAR
    // lacks; CopyWebArtifact reports it below.
    if (stereotype == "ServerPage" && !copyRefused(webClass)) {
      webWriter.addJSPFile(utils::getJavaName(webClass), label, webClass, *this);
      if (server_.takesTagLibraries && nodeTaglibs_)
        webWriter.addTagLibSupport(webClass, label, nodeTaglibs_, *this);
      // The extension points at the page's servlet entry in web.xml, which is named by the
      // page's Java name; a page without a file has none.
      if (websphere && !webClass->getPropertyValue("Web", "File Name").empty())
        websphere->addServletExtension(utils::getJavaName(webClass));
    }
    for (host::AssociationEnd* end : getEjbReferences(webClass)) {
      host::Element* bean = end->getSupplier();
      const auto profile = getBeanProfile(bean);
      webWriter.AddEjbRef(*this, end, bean, profile->remote, profile->home, label);
      if (websphere) websphere->AddEjbRef(end);
    }
    for (host::AssociationEnd* end : getEjbLocalReferences(webClass)) {
      host::Element* bean = end->getSupplier();
      const auto profile = getBeanProfile(bean);
      webWriter.AddEjbRef(*this, end, bean, profile->local, profile->localHome, label);
    }
    if (!servlet) CopyWebArtifact(webClass);
  });
}

void CDeployVeskCommon::CopyWebArtifact(host::Element* webFile) {
  warValid_ = true;
  // A step that fails logs its error and the next one runs, with what the failed step would
  // have given left empty: a source that cannot be named still reaches the copy, whose
  // missing file asks the resume question.
  auto step = [this](auto&& work) {
    try {
      work();
    } catch (const platform::DeployError& e) {
      WriteLog("!!!error: " + e.description());
    }
  };
  std::string relative, source;
  bool refused = false;
  step([&] {
    const std::string folder = relativeWebFolder(webFile);
    const std::string fileName = webFile->getPropertyValue("Web", "File Name");
    if (leadsOutside(folder, fileName)) {
      refused = true;
      pathguard::refuse(*this, "web file '" + folder + fileName + "' of " + webFile->getQualifiedName() +
                                   " would lead outside " + getWebAppDir() + " - not copied");
      return;
    }
    host::Model* model = webFile->getModel();
    source = platform::nativePath(getProjectRootDirectory(model) + "/" +
                                  getWebModelSourceRoot(model->getRootPackage()) + "/" + folder + fileName);
    relative = folder;
  });
  if (refused) return;
  const std::string target = getWebAppDir() + relative;
  step([&] { WriteLog("     >>>getting " + source); });
  CFileUtil& files = getFileUtil();
  step([&] { files.CreateFolder(target); });
  step([&] {
    if (files.CopyFile(source, target)) return;  // the target ends in a separator: a folder
    // The file utility reports a missing source itself; a copy that did not land is said here.
    std::error_code ec;
    if (fs::is_regular_file(source, ec))
      throw platform::DeployError("CDeployVeskCommon.CopyWebArtifact",
                                  "cannot copy " + source + " into " + platform::nativePath(target));
  });
}

void CDeployVeskCommon::InsertMedia() {
  if (!cfg_ || !cfg_->bMedia) return;
  reportError2User("Insert additional files in Working Directory:  \"" +
                   text::forMessage(layout().root.string()) + "\"   ");
}

void CDeployVeskCommon::copyAdditionalJars(const std::string& list, const std::string& destination) {
  for (const std::string& piece : text::split(list, ';')) {
    // "a.jar; b.jar" as a user types it names b.jar, not " b.jar".
    const std::string path = trimBlanks(piece);
    if (!path.empty()) getFileUtil().CopyFile(path, destination);
  }
}

void CDeployVeskCommon::copyAdditionalJar2Web(const std::string& list) {
  copyAdditionalJars(list, folderText(layout().webLib));
}

void CDeployVeskCommon::copyAdditionalJar2EjbJar(const std::string& list) {
  copyAdditionalJars(list, getJavaArtifactDir());
}

std::string CDeployVeskCommon::tagLibrarySource(host::Element* tagLibrary, const std::string& fileName) {
  return platform::nativePath(getProjectRootDirectory(tagLibrary->getModel()) + "/" +
                              getWebModelSourceRoot(tagLibrary) + "/" + fileName);
}

void CDeployVeskCommon::copyTLD2WebInf(host::Element* tagLibrary, const std::string& fileName) {
  if (!pathguard::staysBelow(fileName)) {
    pathguard::refuse(*this,
                      "tag library file '" + fileName + "' would lead outside its source root - not copied");
    return;
  }
  getFileUtil().CopyFile(tagLibrarySource(tagLibrary, fileName), folderText(layout().webInf));
}

void CDeployVeskCommon::copyTLD2URILocation(host::Element* tagLibrary, const std::string& tagUri,
                                            const std::string& fileName) {
  // The pieces between the first and the last "/"-separated piece name the folder.
  std::string path;
  const std::vector<std::string> pieces = text::split(tagUri, '/');
  for (std::size_t i = 1; i + 1 < pieces.size(); ++i) path += "/" + pieces[i];
  // The folder always follows a separator, so only ".." pieces could lead outside.
  const std::size_t named = path.find_first_not_of('/');
  if (!pathguard::staysBelow(fileName) ||
      !pathguard::staysBelow(named == std::string::npos ? "" : path.substr(named))) {
    pathguard::refuse(*this, "tag library URI '" + tagUri + "' or file '" + fileName +
                                 "' would lead outside " + getWebAppDir() + " - not copied");
    return;
  }
  CFileUtil& files = getFileUtil();
  if (!path.empty()) files.CreateFolder(getWebAppDir() + path);
  files.CopyFile(tagLibrarySource(tagLibrary, fileName), getWebAppDir() + path + "/");
}

std::string CDeployVeskCommon::getProjectRootDirectory(host::Model* model) {
  return connect_2_J2EE().getProjectRootDirectory(model->getPath());
}

std::string CDeployVeskCommon::getWebModelSourceRoot(host::Element* element) {
  return element->getPropertyValue("Web", "Source Root");
}
