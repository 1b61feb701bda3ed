#pragma once

#include <string_view>

// A log entry that reports a failure: a step's "!!!error: " or a tool's "ERROR".
inline bool isErrorEntry(std::string_view entry) {
  return entry.starts_with("!!!error: ") || entry.starts_with("ERROR");
}
