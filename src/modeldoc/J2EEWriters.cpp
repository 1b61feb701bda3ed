// The J2EE service's descriptor-writing operations. For now they only record their calls
// (DocJ2EEService::calls), so a deployment can be checked for what it asked of the host.
#include "modeldoc/DocJ2EEService.h"

namespace modeldoc {

void DocJ2EEService::SetElement(const std::string& elementId) { record("SetElement", {elementId}); }

void DocJ2EEService::deploy(const std::string& ejbClassesFolder, const std::string& applicationServer) {
  record("deploy", {ejbClassesFolder, applicationServer});
}

void DocJ2EEService::generateSunDeploymentDescriptor(const std::string& selectedKeys,
                                                     const std::string& folder, const std::string& dataSource,
                                                     bool createTable, const std::string& webContextRoot) {
  record("generateSunDeploymentDescriptor",
         {selectedKeys, folder, dataSource, createTable ? "True" : "False", webContextRoot});
}

void DocJ2EEService::modifyWebSphereMapforBean(const std::string& beanList,
                                               const std::string& mappingFolder) {
  record("modifyWebSphereMapforBean", {beanList, mappingFolder});
}

}  // namespace modeldoc
