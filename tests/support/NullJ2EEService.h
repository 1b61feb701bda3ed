/*
 * Gives J2EE service calls a do-nothing body, so a fake derived from it overrides just the calls
 * its test cares about. No state is kept between calls: setForeignMapping does not influence a
 * later getForeignKey, and SetElement leaves getKelmSelection empty.
 */
#pragma once

// A J2EE service that answers "" and does nothing; test fakes override what they need.
#include <string>

#include "host/Host.h"

namespace testsupport {

class NullJ2EEService : public host::J2EEService {
 public:
  std::string getKelmSelection() override { return {}; }
  std::string getAssociationsForElement(const std::string&) override { return {}; }
  std::string getProjectRootDirectory(const std::string&) override { return {}; }
  std::string findOutputLocationforCodeModel(const std::string&) override { return {}; }
  std::string getJavaProjectName(const std::string&) override { return {}; }
  // The one answer that is not empty, so code that writes the encoding into an XML declaration
  // still gets a valid name.
  std::string getXMLEncoding() override { return "UTF-8"; }
  void printDescriptor(const std::string&, const std::string&) override {}
  void SetElement(const std::string&) override {}
  void deploy(const std::string&, const std::string&) override {}
  void generateSunDeploymentDescriptor(const std::string&, const std::string&, const std::string&, bool,
                                       const std::string&) override {}
  void modifyWebSphereMapforBean(const std::string&, const std::string&) override {}
  std::string getTableNameForBean(const std::string&) override { return {}; }
  std::string getCmpFieldMapping(const std::string&, const std::string&) override { return {}; }
  std::string getCmpFieldMappingInForeign(const std::string&) override { return {}; }
  std::string getForeignKey(const std::string&) override { return {}; }
  void setForeignMapping(const std::string&) override {}
  std::string getRelatedTableName(const std::string&) override { return {}; }
  void setRelationshipObject(const std::string&) override {}
  std::string getSecurityRoleForDeployment() override { return {}; }
  void displayDeploymentHelp(const std::string&) override {}
  // The entry is dropped, so a test that wants to look at the log has to override this.
  void WriteLog(const std::string&) override {}
};

}  // namespace testsupport
