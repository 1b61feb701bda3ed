/*
 * Turns a finding into its one-line message and counts a report's findings by severity.
 */
#include "verify/Finding.h"

#include <algorithm>

#include "platform/Text.h"

namespace verify {

std::string Finding::describe() const {
  std::string text = file;
  if (line > 0) text += ":" + std::to_string(line);
  text += ": " + message;
  if (element) text += " (model element \"" + text::forMessage(element->name) + "\" " + element->id + ")";
  return text;
}

int Report::count(Severity severity) const {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                        [severity](const Finding& f) { return f.severity == severity; }));
}

}  // namespace verify
