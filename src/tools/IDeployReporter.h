#pragma once

#include <string>

// What the file utilities and the path guard need of a deployment: a log line and the
// Yes/No question ending in "Resume Deployment?". The shared services object implements it.
class IDeployReporter {
 public:
  virtual ~IDeployReporter() = default;
  virtual void WriteLog(const std::string& text) = 0;
  // No ends the process.
  virtual void reportError2User(const std::string& message) = 0;
};
