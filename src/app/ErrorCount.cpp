#include "app/ErrorCount.h"

void ErrorCount::logged(const std::string& entry) {
  if (!entry.starts_with("!!!error: ")) return;
  ++count_;
  ++linesSinceQuestion_;
}

void ErrorCount::answeredYes() {
  // A question that follows its error lines is counted with them.
  if (linesSinceQuestion_ == 0) ++count_;
  linesSinceQuestion_ = 0;
}
