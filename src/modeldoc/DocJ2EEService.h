#pragma once

// The host's J2EE add-in service, answered from a model document.
//
// Log: every WriteLog entry goes to standard error (control characters escaped, so an entry
// cannot steer the terminal), is appended to the log file (by default TEMP/j2eedeploy.log,
// which outlives the deployment; each run starts with a "----" line) and is handed to the
// process-wide log listener, where an output window can show it. The log file sits in a
// shared folder under a fixed name, so it is opened without following a link and created
// owner-only; a link, anything but a regular file, a file of another user or one with other
// names (hard links) at its place is not written, which one line on standard error says.
//
// Writing operations: printDescriptor writes real files. SetElement, deploy,
// generateSunDeploymentDescriptor and modifyWebSphereMapforBean live in J2EEWriters.cpp:
// they are recorded (calls) and handed to J2EEDescriptors, which writes ejb-jar.xml and
// sun-j2ee-ri.xml.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/Host.h"

namespace modeldoc {

class ModelDocument;
class J2EEDescriptors;

using LogListener = std::function<void(const std::string& entry)>;
using HelpListener = std::function<void(const std::string& topic)>;
// Process-wide: the output window and the help viewer subscribe here; empty to unsubscribe.
void setLogListener(LogListener listener);
void setHelpListener(HelpListener listener);
// An entry for the log's listener alone: what the output window must show that is not the
// service's log (the model's warnings, read before any deployment).
void tellLogListener(const std::string& entry);
// The log file a service writes unless told otherwise.
std::string defaultLogFile();
// What is wrong with the encoding <models encoding> names, when no descriptor could be written
// in it; "" when it is known.
std::string unknownEncoding(const std::string& encoding);

class DocJ2EEService : public host::J2EEService {
 public:
  explicit DocJ2EEService(const ModelDocument& document);
  ~DocJ2EEService() override;
  DocJ2EEService(const DocJ2EEService&) = delete;
  DocJ2EEService& operator=(const DocJ2EEService&) = delete;

  // A call of one of the operations that only record what they were asked.
  struct Call {
    std::string operation;
    std::vector<std::string> arguments;
  };
  const std::vector<Call>& calls() const { return calls_; }

  // Log destinations. An empty path writes no log file.
  void setLogFile(const std::string& path);
  const std::string& logFile() const { return logFile_; }
  void setEchoToStderr(bool echo) { echo_ = echo; }
  // When on, every entry is also kept in logEntries().
  void setRecordLog(bool record) { recordLog_ = record; }
  const std::vector<std::string>& logEntries() const { return logEntries_; }

  // The WAR that sun-j2ee-ri.xml names the web module by: "WebJar.war", the wizard's name for
  // it, unless set. (Only a web-server deployment renames the WAR, and a run of the program
  // deploys once, so a runtime descriptor never follows a renaming there.)
  void setWarFileName(const std::string& name);

  std::string getKelmSelection() override;
  std::string getAssociationsForElement(const std::string& elementId) override;
  std::string getProjectRootDirectory(const std::string& modelPath) override;
  // The folder ends in "/", so a class's relative path can follow it directly.
  std::string findOutputLocationforCodeModel(const std::string& modelPath) override;
  std::string getJavaProjectName(const std::string& modelPath) override;
  std::string getXMLEncoding() override;
  // Raises platform::DeployError when the folder is missing, the file cannot be written or
  // the text cannot be written in the document's encoding.
  void printDescriptor(const std::string& descriptorName, const std::string& descriptorContent) override;

  void SetElement(const std::string& elementId) override;
  void deploy(const std::string& ejbClassesFolder, const std::string& applicationServer) override;
  void generateSunDeploymentDescriptor(const std::string& selectedKeys, const std::string& folder,
                                       const std::string& dataSource, bool createTable,
                                       const std::string& webContextRoot) override;
  void modifyWebSphereMapforBean(const std::string& beanList, const std::string& mappingFolder) override;

  // "" for a bean without a table.
  std::string getTableNameForBean(const std::string& beanId) override;
  // "" when the table does not map the field.
  std::string getCmpFieldMapping(const std::string& tableName, const std::string& fieldName) override;
  // The column of a field in the table of the bean chosen by setForeignMapping.
  std::string getCmpFieldMappingInForeign(const std::string& fieldName) override;
  // The column that refers to keyColumn in the relation chosen by setRelationshipObject;
  // raises platform::DeployError when that relation has no such foreign key.
  std::string getForeignKey(const std::string& keyColumn) override;
  void setForeignMapping(const std::string& beanId) override;
  // The relation's join table, "" when it has none.
  std::string getRelatedTableName(const std::string& associationId) override;
  void setRelationshipObject(const std::string& associationId) override;
  // The roles in document order, "" after the last; the call after that starts again.
  std::string getSecurityRoleForDeployment() override;

  void displayDeploymentHelp(const std::string& topic) override;
  void WriteLog(const std::string& text) override;

 private:
  void record(std::string operation, std::vector<std::string> arguments);
  J2EEDescriptors& descriptors();
  void appendToLogFile(const std::string& text);
  void closeLogFile();

  const ModelDocument& document_;
  std::vector<Call> calls_;
  std::string foreignBeanId_;
  std::string relationshipId_;
  std::size_t nextRole_ = 0;
  std::string logFile_;
  bool echo_ = true;
  bool recordLog_ = false;
  bool logStarted_ = false;  // the log file was opened, or refused, for this run
  int logFd_ = -1;
  std::vector<std::string> logEntries_;
  std::shared_ptr<J2EEDescriptors> descriptors_;  // made on first use (J2EEWriters.cpp)
};

}  // namespace modeldoc
