// The J2EE service's descriptor-writing operations. Each call is recorded (calls), so a
// deployment can be checked for what it asked of the host, and then carried out by
// J2EEDescriptors over this document.
#include "modeldoc/DocJ2EEService.h"
#include "modeldoc/J2EEDescriptors.h"
#include "modeldoc/ModelDocument.h"

namespace modeldoc {

J2EEDescriptors& DocJ2EEService::descriptors() {
  if (!descriptors_) {
    descriptors_ = std::make_shared<J2EEDescriptors>(*this, document_);
    descriptors_->setSecurityRoles(document_.securityRoles());
  }
  return *descriptors_;
}

void DocJ2EEService::setWarFileName(const std::string& name) { descriptors().setWarFileName(name); }

void DocJ2EEService::SetElement(const std::string& elementId) {
  record("SetElement", {elementId});
  descriptors().SetElement(elementId);
}

void DocJ2EEService::deploy(const std::string& ejbClassesFolder, const std::string& applicationServer) {
  record("deploy", {ejbClassesFolder, applicationServer});
  descriptors().deploy(ejbClassesFolder, applicationServer);
}

void DocJ2EEService::generateSunDeploymentDescriptor(const std::string& selectedKeys,
                                                     const std::string& folder, const std::string& dataSource,
                                                     bool createTable, const std::string& webContextRoot) {
  record("generateSunDeploymentDescriptor",
         {selectedKeys, folder, dataSource, createTable ? "True" : "False", webContextRoot});
  descriptors().generateSunDeploymentDescriptor(selectedKeys, folder, dataSource, createTable,
                                                webContextRoot);
}

void DocJ2EEService::modifyWebSphereMapforBean(const std::string& beanList,
                                               const std::string& mappingFolder) {
  record("modifyWebSphereMapforBean", {beanList, mappingFolder});
  descriptors().modifyWebSphereMapforBean(beanList, mappingFolder);
}

}  // namespace modeldoc
