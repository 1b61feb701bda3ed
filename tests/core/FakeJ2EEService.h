#pragma once

// A J2EE service that records what the system asks of it and writes descriptors to disk,
// as the host's service does.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/DeployError.h"
#include "support/NullJ2EEService.h"
#include "support/TestSupport.h"

namespace packagingtest {

class FakeJ2EEService : public testsupport::NullJ2EEService {
 public:
  std::vector<std::string> log;
  std::vector<std::string> printed;  // descriptor names, in order
  std::vector<std::string> elements;
  std::vector<std::pair<std::string, std::string>> deploys;
  std::vector<std::string> helpTopics;
  std::string encoding = "UTF-8";
  bool failLog = false;

  // The log lines joined with "\n", for messages.
  std::string logText() const {
    std::string out;
    for (const auto& l : log) out += l + "\n";
    return out;
  }

  std::string getXMLEncoding() override { return encoding; }
  void printDescriptor(const std::string& name, const std::string& content) override {
    printed.push_back(name);
    if (!std::filesystem::is_directory(std::filesystem::path(name).parent_path()))
      throw platform::DeployError("FakeJ2EEService.printDescriptor", "no folder for " + name);
    testsupport::writeFile(name, content);
  }
  void SetElement(const std::string& id) override { elements.push_back(id); }
  void deploy(const std::string& folder, const std::string& server) override {
    deploys.emplace_back(folder, server);
  }
  void displayDeploymentHelp(const std::string& topic) override { helpTopics.push_back(topic); }
  void WriteLog(const std::string& text) override {
    if (failLog) throw platform::DeployError("FakeJ2EEService.WriteLog", "output window gone");
    log.push_back(text);
  }
};

}  // namespace packagingtest
