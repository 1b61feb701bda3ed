#pragma once

// The writing half of the stand-in host's J2EE service: it registers the beans of the
// standard EJB descriptor and writes ejb-jar.xml and sun-j2ee-ri.xml, and answers the
// WebSphere mapping call. The service object forwards its SetElement, deploy,
// generateSunDeploymentDescriptor and modifyWebSphereMapforBean here.
//
// Problems with the model or the arguments are logged through the service and lose
// nothing else; nothing here ends the deployment.

#include <memory>
#include <string>
#include <vector>

#include "host/Host.h"

namespace modeldoc {

class ModelDocument;

class J2EEDescriptors {
 public:
  // service: logs, the encoding and printDescriptor, which stores the files. document: the
  // elements, their associations and the beans that the descriptors name.
  J2EEDescriptors(host::J2EEService& service, const ModelDocument& document);
  ~J2EEDescriptors();
  J2EEDescriptors(const J2EEDescriptors&) = delete;
  J2EEDescriptors& operator=(const J2EEDescriptors&) = delete;

  // The host's security roles, declared in ejb-jar.xml.
  void setSecurityRoles(const std::vector<std::string>& roles) { roles_ = roles; }

  void SetElement(const std::string& elementId);
  // Writes META-INF/ejb-jar.xml below the folder for the registered beans, in registration
  // order, then forgets them.
  void deploy(const std::string& ejbClassesFolder, const std::string& applicationServer);
  // The name of the WAR that sun-j2ee-ri.xml matches the web module by.
  void setWarFileName(const std::string& name) { warFileName_ = name; }
  // Writes sun-j2ee-ri.xml into the folder for the selected keys (identifiers each
  // followed by ";").
  void generateSunDeploymentDescriptor(const std::string& selectedKeys, const std::string& folder,
                                       const std::string& dataSource, bool createTable,
                                       const std::string& webContextRoot);
  // Checks the bean list (identifiers each followed by ";") and the folder and logs what was
  // asked; the mapping files stay as they are.
  void modifyWebSphereMapforBean(const std::string& beanList, const std::string& mappingFolder);

 private:
  std::vector<host::Element*> elementsOf(const std::vector<std::string>& ids, const std::string& operation);
  // Creates the folder and stores the text as the file in it; false when that failed (logged).
  bool store(const std::string& folder, const std::string& fileName, const std::string& text,
             const std::string& operation);
  void log(const std::string& text);

  host::J2EEService& service_;
  const ModelDocument& document_;
  std::vector<std::string> roles_;
  std::vector<std::string> registered_;
  std::string warFileName_ = "WebJar.war";
};

}  // namespace modeldoc
