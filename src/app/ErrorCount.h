#pragma once

#include <string>

// The errors a deployment went past: each "!!!error: " line of its log, and each question
// answered Yes that no such line came before (a missing tool, a missing file). The batch
// driver's exit code 5 and the output window's last line both say it.
class ErrorCount {
 public:
  // Every entry of the deployment log, as it is written.
  void logged(const std::string& entry);
  void answeredYes();
  int count() const { return count_; }

 private:
  int count_ = 0;
  int linesSinceQuestion_ = 0;
};
