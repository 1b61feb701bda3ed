#pragma once

// What the configuration offers, for users who look before they deploy: the targets, a
// target's properties, and the messages for a name that is not there.

#include <iosfwd>
#include <string>

#include "config/CDeployProperty.h"

class CDeployTargetCfg;
class CQuayloCfg;

namespace listing {

// The type word of a property type code ("Dir", "Password"); "" for an untyped property.
std::string typeWord(PropertyType propType);

// One name a line, in the order of the configuration; as a JSON array with json.
void printTargets(const CQuayloCfg& cfg, std::ostream& out, bool json);
// Name, type, default and choices of each property, in order, under a heading line; as a
// JSON array of objects with json. A Password property shows no value.
void printProperties(const CDeployTargetCfg& target, std::ostream& out, bool json);

// "no target 'X' in FILE; did you mean 'Y'?" and the targets there are, one a line.
std::string unknownTarget(const CQuayloCfg& cfg, const std::string& name);
// "the target 'T' has no property 'X'; did you mean 'Y'?" and its properties, one a line.
std::string unknownProperty(const CDeployTargetCfg& target, const std::string& name);

}  // namespace listing
