#pragma once

#include <cstdint>
#include <string>

// Property type codes, as the configuration file's type words give them; the numbers are
// fixed. A switch over a type names every one (no default), so the compiler finds the
// switches a new type must join.
enum PropertyType : std::int16_t {
  kPropUntyped = 0,
  kPropString = 1,
  kPropNumber = 2,
  kPropTrueFalse = 3,
  kPropFile = 4,
  kPropDir = 5,
  kPropBoolean = 6,
  kPropPassword = 7,
  kPropEnum = 8,
};

// One configurable property of a target.
class CDeployProperty {
 public:
  std::string name;
  // From the file: the value element's text up to its first ",".
  std::string value;
  // The whole text of the value element; for an Enum the comma-separated choices.
  std::string totalValue;
  PropertyType propType = kPropUntyped;
};
