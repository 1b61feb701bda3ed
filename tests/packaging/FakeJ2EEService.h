/*
 * Implements the host's service interface for tests: the calls a test wants to see are appended to
 * public vectors, and the remaining ones return empty strings or do nothing. The vectors grow in
 * call order and nothing here clears them, so a test that reuses one object sees the calls of its
 * earlier steps too. Only printDescriptor touches the disk, and failLog makes WriteLog fail on
 * demand.
 */
#pragma once

// A J2EE service that records what the system asks of it and writes descriptors to disk,
// as the host's service does.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/host/Host.h"
#include "support/TestSupport.h"

namespace packagingtest {

class FakeJ2EEService : public host::J2EEService {
 public:
  std::vector<std::string> log;
  std::vector<std::string> printed;  // descriptor names, in order
  std::vector<std::string> elements;
  // Folder first, server second, one pair for each deploy call.
  std::vector<std::pair<std::string, std::string>> deploys;
  std::vector<std::string> helpTopics;
  std::string encoding = "UTF-8";
  bool failLog = false;

  // The log lines joined with "\n", for messages.
  std::string logText() const {
    // Every entry gets its own line break, the last one included: a and b give "a\nb\n", an empty
    // log gives "".
    std::string out;
    for (const auto& l : log) out += l + "\n";
    return out;
  }

  std::string getKelmSelection() override { return {}; }
  std::string getAssociationsForElement(const std::string&) override { return {}; }
  std::string getProjectRootDirectory(const std::string&) override { return {}; }
  std::string findOutputLocationforCodeModel(const std::string&) override { return {}; }
  std::string getJavaProjectName(const std::string&) override { return {}; }
  std::string getXMLEncoding() override { return encoding; }
  void printDescriptor(const std::string& name, const std::string& content) override {
    // Recorded before the folder is checked, so a descriptor that could not be written is listed
    // as well.
    printed.push_back(name);
    // The folder must exist already; none is created here. A bare file name has an empty parent
    // path, which is no directory, so it throws too.
    if (!std::filesystem::is_directory(std::filesystem::path(name).parent_path()))
      throw std::runtime_error("no folder for " + name);
    testsupport::writeFile(name, content);
  }
  void SetElement(const std::string& id) override { elements.push_back(id); }
  void deploy(const std::string& folder, const std::string& server) override {
    deploys.emplace_back(folder, server);
  }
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
  void displayDeploymentHelp(const std::string& topic) override { helpTopics.push_back(topic); }
  void WriteLog(const std::string& text) override {
    // Thrown before the line is stored, so a failed call leaves no trace in the log.
    if (failLog) throw std::runtime_error("output window gone");
    log.push_back(text);
  }
};

}  // namespace packagingtest
