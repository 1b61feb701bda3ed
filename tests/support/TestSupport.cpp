/*
 * Gives tests a controlled surrounding: scratch folders, environment variables, recorded user
 * prompts, files and waits on processes. The scoped classes change process-wide state in their
 * constructor and put it back in their destructor, so nested objects must end in the reverse order
 * of their creation. The waits poll, because the processes they watch run on their own time.
 */
#include "support/TestSupport.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace testsupport {

ScopedTempDir::ScopedTempDir(bool setTemp) : setTemp_(setTemp) {
  std::string pattern = (fs::temp_directory_path() / "deploytest-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  if (setTemp_) {
    // The old value is copied before setenv, which may invalidate the pointer from getenv.
    // hadTemp_ tells a TEMP that was set but empty from one that was unset, so the destructor
    // restores either.
    if (const char* old = std::getenv("TEMP")) {
      hadTemp_ = true;
      oldTemp_ = old;
    }
    setenv("TEMP", path_.c_str(), 1);
  }
}

ScopedTempDir::~ScopedTempDir() {
  if (setTemp_) {
    if (hadTemp_)
      setenv("TEMP", oldTemp_.c_str(), 1);
    else
      unsetenv("TEMP");
  }
  std::error_code ec;
  fs::remove_all(path_, ec);
}

RecordingUserInterface::RecordingUserInterface() { platform::setUserInterface(this); }
RecordingUserInterface::~RecordingUserInterface() { platform::setUserInterface(nullptr); }

bool RecordingUserInterface::askYesNo(const std::string& text, const std::string& title) {
  prompts.push_back({text, title, false});
  return answer();
}

bool RecordingUserInterface::askYesNoDefaultNo(const std::string& text, const std::string& title) {
  prompts.push_back({text, title, true});
  return answer();
}

// With answers {false, true} and defaultAnswer true, three questions get false, true, true.
bool RecordingUserInterface::answer() {
  if (answers.empty()) return defaultAnswer;
  bool a = answers.front();
  answers.pop_front();
  return a;
}

void RecordingUserInterface::showMessage(const std::string& text, const std::string& title,
                                         platform::MessageIcon icon) {
  messages.push_back({text, title, icon});
}

// The exception takes control back to the test, since a function marked noreturn may not return.
void RecordingUserInterface::endProcess(int exitCode) { throw platform::ProcessEnded{exitCode}; }

void RecordingUserInterface::editDescriptors(const std::vector<std::string>& files, IController*) {
  editorCalls.push_back(files);
}

std::vector<int> waitForPids(const fs::path& file) {
  // 6000 tries, 10 ms apart, make up the minute.
  for (int i = 0; i < 6000; ++i) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A last line without its newline may still be growing: "123" could become "1234". The file is
    // read afresh on each try.
    if (text.ends_with('\n')) {
      std::istringstream numbers(text);
      std::vector<int> pids;
      for (int pid; numbers >> pid;) pids.push_back(pid);
      return pids;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {};
}

bool processGone(int pid) {
  for (int i = 0; i < 6000; ++i) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // "pid (name) S ...": the state follows the name's closing parenthesis.
    const std::size_t close = text.rfind(") ");
    // In "1234 (sh) Z 1" the letter two places after the last ") " is Z. The search runs from the
    // end because a process name may itself hold ") ".
    if (!stat || close == std::string::npos || text.compare(close + 2, 1, "Z") == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const fs::path& path, const std::string& content) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

fs::path fixturePath(const std::string& relative) { return fs::path(DEPLOY_FIXTURES_DIR) / relative; }
fs::path sourcePath(const std::string& relative) { return fs::path(DEPLOY_SOURCE_DIR) / relative; }

ScopedVariable::ScopedVariable(const char* name, const char* value) : name_(name) {
  // The old value is copied first, and had_ keeps an empty variable apart from an unset one.
  if (const char* old = std::getenv(name)) {
    had_ = true;
    old_ = old;
  }
  if (value)
    ::setenv(name, value, 1);
  else
    ::unsetenv(name);
}

ScopedVariable::~ScopedVariable() {
  if (had_)
    ::setenv(name_.c_str(), old_.c_str(), 1);
  else
    ::unsetenv(name_.c_str());
}

}  // namespace testsupport
