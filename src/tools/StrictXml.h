#pragma once

// Reading an input file (the target configuration, the model document) as a conforming
// XML parser does, before the DOM reader walks it. Beyond well-formedness this refuses what
// the DOM reader would take differently from a conforming one: a DOCTYPE (its entities and
// default attributes would be ignored, its external parts must never be fetched) and any
// encoding but UTF-8. Comments and processing instructions are allowed anywhere XML allows
// them. Elements nested deeper than kMaxDepth are refused, so no reader recurses further.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace strictxml {

constexpr int kMaxDepth = 256;

struct Fault {
  int line = 0;    // 1-based
  int column = 0;  // 1-based, in characters
  std::string message;
  // False for the refusals of this reader that XML itself allows (a DOCTYPE, an encoding).
  bool notWellFormed = true;
};

// The first fault of the document, none when it may be read.
std::optional<Fault> check(std::string_view document);

}  // namespace strictxml
