/*
 * Produces the J2EE descriptor files from model elements that callers name by id. SetElement
 * gathers ids until deploy uses them up for ejb-jar.xml, while the other two operations take their
 * ids in one string. Each finds its elements through elementsOf, and the two that write a file
 * pass the text to store, which hands it to the service. Problems found on the way go to the
 * service's log.
 */
#include "modeldoc/J2EEDescriptors.h"

#include <filesystem>
#include <system_error>

#include "modeldoc/BeanFacts.h"
#include "modeldoc/EjbJarWriter.h"
#include "modeldoc/ModelDocument.h"
#include "modeldoc/SunRiWriter.h"
#include "platform/DeployError.h"
#include "platform/Paths.h"

namespace modeldoc {

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

J2EEDescriptors::J2EEDescriptors(host::J2EEService& service, const ModelDocument& document)
    : service_(service), document_(document) {}

J2EEDescriptors::~J2EEDescriptors() = default;

void J2EEDescriptors::log(const std::string& text) { service_.WriteLog(text); }

// Keeps the order and any repetitions of the ids. An unknown id is logged and skipped, so the
// result may be shorter than the list, or empty. The operation serves only to name the caller in
// the message.
std::vector<host::Element*> J2EEDescriptors::elementsOf(const std::vector<std::string>& ids,
                                                        const std::string& operation) {
  std::vector<host::Element*> elements;
  for (const std::string& id : ids) {
    host::Element* element = document_.findById(id);
    if (element)
      elements.push_back(element);
    else
      log("!!!error: " + operation + ": no open model holds the element " + quoted(id) + "; it is left out");
  }
  return elements;
}

// Answers false once the reason is logged; a DeployError from the service ends here and does not
// reach the caller.
bool J2EEDescriptors::store(const std::string& folder, const std::string& fileName, const std::string& text,
                            const std::string& operation) {
  if (folder.empty()) {
    log("!!!error: " + operation + " was given no folder; " + fileName + " is not written");
    return false;
  }
  const std::filesystem::path directory =
      std::filesystem::path(platform::nativePath(folder)).lexically_normal();
  std::error_code error;
  // A folder that exists already is no error. With the error code passed, a failure of the file
  // system comes back as a value to be logged and not as an exception.
  std::filesystem::create_directories(directory, error);
  if (error) {
    log("!!!error: " + operation + " cannot create the folder " + quoted(directory.string()) + ": " +
        error.message() + "; " + fileName + " is not written");
    return false;
  }
  const std::string path = (directory / fileName).string();
  try {
    service_.printDescriptor(path, text);
  } catch (const platform::DeployError& e) {
    log("!!!error: " + operation + " cannot write " + quoted(path) + ": " + e.description());
    return false;
  }
  log("writing " + path + " deployment descriptor...");
  return true;
}

// Just remembers the id. Whether it names an element, and whether it was given twice, is settled
// during deploy.
void J2EEDescriptors::SetElement(const std::string& elementId) { registered_.push_back(elementId); }

void J2EEDescriptors::deploy(const std::string& ejbClassesFolder, const std::string& applicationServer) {
  // The ids are taken before any of the returns below, so the next deploy starts from an empty
  // list whatever happens in this one. The clear is needed because a moved-from vector has no
  // guaranteed content.
  const std::vector<std::string> ids = std::move(registered_);
  registered_.clear();
  EjbJarWriter writer(document_, [this](const std::string& line) { log(line); });
  writer.setEncoding(service_.getXMLEncoding());
  writer.setApplicationServer(applicationServer);
  writer.setSecurityRoles(roles_);
  // A web-only application registers no bean: nothing is wrong there.
  if (ids.empty()) {
    log("deploy: no enterprise bean is ticked; no ejb-jar.xml is written");
    return;
  }
  const std::string text = writer.getText(elementsOf(ids, "deploy"));
  // Ids were registered, yet none led to a bean that can be described. This is an error, unlike
  // the empty registration above.
  if (text.empty()) {
    log("!!!error: deploy: no enterprise bean to describe; ejb-jar.xml is not written");
    return;
  }
  // An empty folder is passed on as empty so that store refuses it. With the suffix added it would
  // become /META-INF, at the root of the file system.
  store(ejbClassesFolder.empty() ? "" : ejbClassesFolder + "/META-INF", "ejb-jar.xml", text, "deploy");
}

void J2EEDescriptors::generateSunDeploymentDescriptor(const std::string& selectedKeys,
                                                      const std::string& folder,
                                                      const std::string& dataSource, bool createTable,
                                                      const std::string& webContextRoot) {
  SunRiWriter writer(document_, [this](const std::string& line) { log(line); });
  writer.setEncoding(service_.getXMLEncoding());
  writer.setModuleNames("EJBJar.jar", warFileName_);
  const std::string text =
      writer.getText(elementsOf(beanfacts::splitIds(selectedKeys), "generateSunDeploymentDescriptor"),
                     dataSource, createTable, webContextRoot);
  store(folder, "sun-j2ee-ri.xml", text, "generateSunDeploymentDescriptor");
}

// Changes no mapping: it checks the beans and the folder and reports to the log. A bean that is
// not container-managed is reported and still named in the closing line.
void J2EEDescriptors::modifyWebSphereMapforBean(const std::string& beanList,
                                                const std::string& mappingFolder) {
  std::string names;
  for (host::Element* bean : elementsOf(beanfacts::splitIds(beanList), "modifyWebSphereMapforBean")) {
    if (!beanfacts::isContainerManaged(bean))
      log("!!!error: modifyWebSphereMapforBean: " + quoted(bean->getName()) +
          " is no container-managed entity bean");
    names += (names.empty() ? "" : ", ") + beanfacts::ejbName(bean);
  }
  const std::string folder = platform::nativePath(mappingFolder);
  std::error_code error;
  // With the error code passed, a folder that cannot be examined gives false and is reported like
  // one that does not exist.
  if (mappingFolder.empty() || !std::filesystem::is_directory(folder, error))
    log("!!!error: modifyWebSphereMapforBean: the mapping folder " + quoted(folder) + " does not exist");
  log("modifyWebSphereMapforBean: the mapping of " + (names.empty() ? std::string("no bean") : names) +
      " in " + quoted(folder) + " is left as it is");
}

}  // namespace modeldoc
