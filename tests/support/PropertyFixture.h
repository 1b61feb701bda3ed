#pragma once

#include <string>

#include "config/CDeployProperty.h"

namespace testsupport {

// A property as quaylo.xml gives it: an Enum's value is its first choice, totalValue all.
inline CDeployProperty makeProperty(const std::string& name, const std::string& value, int type) {
  CDeployProperty p;
  p.name = name;
  p.totalValue = value;
  p.value = value.substr(0, value.find(','));
  p.propType = static_cast<PropertyType>(type);
  return p;
}

}  // namespace testsupport
