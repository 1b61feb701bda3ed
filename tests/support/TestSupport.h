#pragma once

// Shared test helpers: a scratch folder that TEMP points to, a user interface that records
// what the system asked and answers as told, and small file helpers.

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/UserInterface.h"

namespace testsupport {

// A fresh folder below the system's temporary folder, removed with everything in it when
// the object goes. With setTemp, TEMP points to it meanwhile.
class ScopedTempDir {
 public:
  explicit ScopedTempDir(bool setTemp = true);
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
  bool setTemp_;
  bool hadTemp_ = false;
  std::string oldTemp_;
};

// Sets an environment variable, or unsets it (value none), while it lives.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value);
  ~ScopedVariable();
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  std::string name_;
  bool had_ = false;
  std::string old_;
};

// Installs itself as the process-wide user interface while it lives.
class RecordingUserInterface : public platform::IUserInterface {
 public:
  struct Prompt {
    std::string text;
    std::string title;
    bool defaultNo = false;  // asked with No as the answer Enter gives
  };
  struct Message {
    std::string text;
    std::string title;
    platform::MessageIcon icon;
  };

  RecordingUserInterface();
  ~RecordingUserInterface() override;

  // Answers given in order; once they run out, defaultAnswer.
  std::deque<bool> answers;
  bool defaultAnswer = true;

  std::vector<Prompt> prompts;
  std::vector<Message> messages;
  std::vector<std::vector<std::string>> editorCalls;

  bool askYesNo(const std::string& text, const std::string& title) override;
  bool askYesNoDefaultNo(const std::string& text, const std::string& title) override;
  void showMessage(const std::string& text, const std::string& title, platform::MessageIcon icon) override;
  [[noreturn]] void endProcess(int exitCode) override;  // throws platform::ProcessEnded
  void editDescriptors(const std::vector<std::string>& files, IController* controller) override;

 private:
  bool answer();
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& content);

// Processes a test started through a tool: the numbers a script wrote to a file, one a line
// ("echo $$ $! >pids"), once the file has a whole line (none after a minute); and whether a
// process is gone (ended and reaped, or a zombie), asked again for up to a minute, so that a
// process being ended has its moment.
std::vector<int> waitForPids(const std::filesystem::path& file);
bool processGone(int pid);

// The source tree's fixture folder (tests/fixtures) and the project root.
std::filesystem::path fixturePath(const std::string& relative);
std::filesystem::path sourcePath(const std::string& relative);

}  // namespace testsupport
