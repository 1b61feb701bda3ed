/*
 * Answers the host's J2EE queries by looking up paths, beans, tables and relations in a model
 * document; most lookups that miss give an empty string, while getForeignKey raises. Some answers
 * depend on an earlier call: setForeignMapping picks the bean for getCmpFieldMappingInForeign,
 * setRelationshipObject picks the relation for getForeignKey, and getSecurityRoleForDeployment
 * steps through the roles. WriteLog passes each entry to the destinations in use and opens the log
 * file only when the first entry arrives. The two listeners are shared by the whole process, while
 * the other state belongs to one service object.
 */
#include "modeldoc/DocJ2EEService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "modeldoc/ModelDocument.h"
#include "modeldoc/ModelElements.h"
#include "platform/DeployError.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "tools/XmlText.h"

namespace fs = std::filesystem;

namespace modeldoc {
namespace {

// The function-local static is built on the first call, so a listener can be set at any time, even
// during the start-up of other static objects.
LogListener& logListener() {
  static LogListener listener;
  return listener;
}

HelpListener& helpListener() {
  static HelpListener listener;
  return listener;
}

// Takes a copy because it upper-cases the name in place, so "utf-8" and "Utf8" both match. A match
// lets printDescriptor write the text without converting it.
bool isUtf8(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name == "UTF-8" || name == "UTF8";
}

// Converts UTF-8 text into the named encoding; raises when a character has no form there.
std::string encode(const std::string& text, const std::string& encoding, const std::string& file) {
  text::Conversion conversion = text::convertEncoding(text, "UTF-8", encoding);
  if (conversion.fault == text::Conversion::Fault::kUnknownEncoding)
    throw platform::DeployError("J2EEService.printDescriptor",
                                "cannot write " + file + ": the encoding '" + encoding + "' is unknown");
  if (conversion.fault == text::Conversion::Fault::kNoForm)
    throw platform::DeployError("J2EEService.printDescriptor",
                                "cannot write " + file + " in " + encoding + ": the text at byte " +
                                    std::to_string(conversion.at) + " has no form in that encoding");
  // The move is needed because a member of a local object is not moved implicitly on return;
  // without it the converted text would be copied.
  return std::move(conversion.text);
}

const DocModel* modelAt(const ModelDocument& doc, const std::string& path) { return doc.modelByPath(path); }

// The log file opened for appending, or -1 with the reason in *why. Nothing at its place is
// followed or written unless it is a plain file of this user with one name.
int openLogFile(const std::string& path, std::string* why) {
  // O_NOFOLLOW makes a symbolic link fail with ELOOP. O_NONBLOCK keeps a FIFO that has no reader
  // from hanging the deployment: the open fails with ENXIO instead. O_APPEND puts each write at
  // the end of the file, even when another process logs to it too.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == ELOOP)
      *why = "it is a symbolic link";
    else if (errno == ENXIO || errno == EISDIR)
      *why = "it is not a regular file";
    else
      *why = std::strerror(errno);
    return -1;
  }
  struct stat st {};
  // The checks use the open descriptor, not the path, so they hold for the very file that will be
  // written even if the path is replaced meanwhile. A FIFO that does have a reader opens without
  // error and is turned away here.
  if (::fstat(fd, &st) != 0)
    *why = std::strerror(errno);
  else if (!S_ISREG(st.st_mode))
    *why = "it is not a regular file";
  else if (st.st_uid != ::geteuid())
    *why = "it belongs to another user";
  else if (st.st_nlink != 1)
    *why = "it has other names (hard links)";
  // An empty reason is the sign of success, so the caller must pass in an empty string; old text
  // in it would close a good file.
  if (why->empty()) return fd;
  ::close(fd);
  return -1;
}

void writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    // write may take only part of the text, so the loop goes on from where it stopped; a call
    // interrupted by a signal is simply repeated.
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a log that cannot be written does not stop the deployment
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

}  // namespace

void setLogListener(LogListener listener) { logListener() = std::move(listener); }
void setHelpListener(HelpListener listener) { helpListener() = std::move(listener); }
void tellLogListener(const std::string& entry) {
  if (logListener()) logListener()(entry);
}

std::string unknownEncoding(const std::string& encoding) {
  // Converting an empty text can't fail on a character, so this tests the encoding's name alone.
  if (text::convertEncoding("", "UTF-8", encoding).fault == text::Conversion::Fault::kUnknownEncoding)
    return "the encoding '" + text::forMessage(encoding, 80) +
           "' of the descriptors is unknown: name one iconv knows (iconv -l), such as UTF-8 or ISO-8859-1";
  return "";
}

std::string defaultLogFile() { return platform::tempDir() + "/j2eedeploy.log"; }

// The service keeps a reference to the document, which must therefore outlive it. The log file is
// only named here, not opened.
DocJ2EEService::DocJ2EEService(const ModelDocument& document)
    : document_(document), logFile_(defaultLogFile()) {}

DocJ2EEService::~DocJ2EEService() { closeLogFile(); }

// Closing also clears logStarted_, so the next entry opens the new path and writes a fresh "----"
// line there. Setting the same path again has that effect too.
void DocJ2EEService::setLogFile(const std::string& path) {
  closeLogFile();
  logFile_ = path;
}

void DocJ2EEService::closeLogFile() {
  if (logFd_ >= 0) ::close(logFd_);
  logFd_ = -1;
  logStarted_ = false;
}

void DocJ2EEService::record(std::string operation, std::vector<std::string> arguments) {
  calls_.push_back({std::move(operation), std::move(arguments)});
}

std::string DocJ2EEService::getKelmSelection() {
  std::string text;
  // Each id is followed by ";", the last one included: ids A and B give "A;B;", and an empty
  // selection gives "".
  for (const auto& id : document_.selection()) text += id + ";";
  return text;
}

std::string DocJ2EEService::getAssociationsForElement(const std::string& elementId) {
  std::string text;
  for (const host::Association* a : document_.associationsOf(elementId)) text += a->getId() + ";";
  return text;
}

std::string DocJ2EEService::getProjectRootDirectory(const std::string& modelPath) {
  const DocModel* m = modelAt(document_, modelPath);
  return m ? m->projectRoot : std::string();
}

std::string DocJ2EEService::findOutputLocationforCodeModel(const std::string& modelPath) {
  const DocModel* m = modelAt(document_, modelPath);
  return m ? m->outputLocation : std::string();
}

std::string DocJ2EEService::getJavaProjectName(const std::string& modelPath) {
  const DocModel* m = modelAt(document_, modelPath);
  return m ? m->projectName : std::string();
}

std::string DocJ2EEService::getXMLEncoding() { return document_.encoding(); }

void DocJ2EEService::printDescriptor(const std::string& descriptorName,
                                     const std::string& descriptorContent) {
  const fs::path file = platform::nativePath(descriptorName);
  const fs::path folder = file.parent_path();
  // A bare file name has an empty parent path and goes to the current folder, so only a named
  // folder is checked.
  if (!folder.empty() && !fs::is_directory(folder))
    throw platform::DeployError(
        "J2EEService.printDescriptor",
        "cannot write " + file.string() + ": the folder " + folder.string() + " does not exist");
  // The encoding the text declares, which its reader follows; the model's for a text without
  // a declaration (the system's own descriptors declare the model's).
  std::string encoding = xmltext::declaredEncoding(descriptorContent);
  if (encoding.empty()) encoding = document_.encoding();
  // The conversion comes before the file is opened, because opening truncates it: a text that
  // can't be encoded raises here and leaves an existing descriptor as it was.
  const std::string bytes =
      isUtf8(encoding) ? descriptorContent : encode(descriptorContent, encoding, file.string());
  // Binary mode writes the bytes unchanged, which keeps the line ends and the encoded text intact.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out)
    throw platform::DeployError("J2EEService.printDescriptor",
                                "cannot write " + file.string() + " (" + std::strerror(errno) + ")");
}

std::string DocJ2EEService::getTableNameForBean(const std::string& beanId) {
  const DatabaseTable* t = document_.tableForBean(beanId);
  return t ? std::string(t->name) : std::string();
}

std::string DocJ2EEService::getCmpFieldMapping(const std::string& tableName, const std::string& fieldName) {
  const DatabaseTable* t = document_.tableNamed(tableName);
  return t ? t->columnOf(fieldName) : std::string();
}

std::string DocJ2EEService::getCmpFieldMappingInForeign(const std::string& fieldName) {
  // Uses the bean from the latest setForeignMapping call, which stays in force until the next one.
  const DatabaseTable* t = document_.tableForBean(foreignBeanId_);
  return t ? t->columnOf(fieldName) : std::string();
}

// Searches the relation chosen by setRelationshipObject and returns the column of the first
// foreign key that refers to keyColumn. An unknown relation and a relation without such a key end
// in the same error.
std::string DocJ2EEService::getForeignKey(const std::string& keyColumn) {
  const DatabaseRelation* r = document_.relationFor(relationshipId_);
  if (r)
    for (const auto& fk : r->foreignKeys)
      if (fk.keyColumn == keyColumn) return fk.column;
  throw platform::DeployError("J2EEService.getForeignKey", "no foreign key refers to the column '" +
                                                               keyColumn + "' in the chosen relation");
}

void DocJ2EEService::setForeignMapping(const std::string& beanId) { foreignBeanId_ = beanId; }

std::string DocJ2EEService::getRelatedTableName(const std::string& associationId) {
  const DatabaseRelation* r = document_.relationFor(associationId);
  return r ? r->joinTable : std::string();
}

void DocJ2EEService::setRelationshipObject(const std::string& associationId) {
  relationshipId_ = associationId;
}

std::string DocJ2EEService::getSecurityRoleForDeployment() {
  const auto& roles = document_.securityRoles();
  // With roles A and B, successive calls give A, B, "" and then A again. A caller that stops
  // before the "" leaves the position in the middle, and the next caller goes on from there.
  if (nextRole_ < roles.size()) return roles[nextRole_++];
  nextRole_ = 0;
  return {};
}

void DocJ2EEService::displayDeploymentHelp(const std::string& topic) {
  record("displayDeploymentHelp", {topic});
  if (helpListener()) helpListener()(topic);
}

// The four destinations are independent of each other. Only the terminal gets the escaped form;
// the kept entries, the file and the listener receive the text as it came.
void DocJ2EEService::WriteLog(const std::string& text) {
  if (recordLog_) logEntries_.push_back(text);
  if (echo_) std::cerr << text::forTerminal(text) << '\n';
  if (!logFile_.empty()) appendToLogFile(text);
  if (logListener()) logListener()(text);
}

void DocJ2EEService::appendToLogFile(const std::string& text) {
  if (!logStarted_) {
    // Set before the attempt, so a refused file is reported once and not tried again for every
    // entry; only closeLogFile allows another attempt.
    logStarted_ = true;
    std::string why;
    logFd_ = openLogFile(logFile_, &why);
    if (logFd_ < 0) {
      std::cerr << "j2eedeploy: the log file " << text::forMessage(logFile_, 1024)
                << " is not written: " << why << "\n";
      return;
    }
    const std::time_t now = std::time(nullptr);
    char stamp[32] = "";
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    // Separates the runs in a file that is only ever appended to, naming the time and the source
    // document.
    writeAll(logFd_, std::string("---- ") + stamp + " " + document_.sourceName() + "\n");
  }
  // After a refusal the descriptor stays -1, so later entries skip the file silently.
  if (logFd_ >= 0) writeAll(logFd_, text + "\n");
}

}  // namespace modeldoc
