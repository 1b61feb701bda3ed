#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "config/CDeployTargetCfg.h"
#include "containers/OrderedMap.h"

namespace pugi {
class xml_node;
}

using TargetMap = containers::OrderedMap<std::string, CDeployTargetCfg>;

// The target registry: every target of "quaylo.xml", keyed by name, in file order.
class CQuayloCfg {
 public:
  // Reads the configuration the program finds itself: the first "quaylo.xml" of the user's,
  // the administrator's and the shipped one (platform::findConfigFile).
  void load();
  // Reads exactly that file, wherever the program would look otherwise (--config). A
  // missing, unreadable, oversized or malformed file (as a conforming XML reader finds it, a
  // DOCTYPE and any encoding but UTF-8 included), an unexpected node, an unknown type word or
  // a duplicate name raises the system's error, whose message names the file, the line and
  // column, and the element or word; targets read before the fault stay registered. Comments
  // and processing instructions are skipped wherever they stand.
  void load(const std::string& path);
  // The file the registry was read from; "" before load.
  const std::string& path() const { return path_; }

  // The same map, not a copy.
  TargetMap& getTargets() { return targets_; }
  const TargetMap& getTargets() const { return targets_; }
  // Raises the system's error when a target of that name is already there.
  void addTarget(CDeployTargetCfg aTarget);

  // The code of a type word, compared exactly; an unknown word raises "invalid XML file".
  static PropertyType getPropertyType(const std::string& typeWord);
  // The same, none for an unknown word.
  static std::optional<PropertyType> typeCode(const std::string& typeWord);
  CDeployTargetCfg parseTarget(const pugi::xml_node& target);
  CDeployProperty parseProperty(const pugi::xml_node& prop);

  // Files beyond this size are refused rather than read into memory.
  static constexpr std::size_t kMaxFileSize = 64u << 20;

 private:
  // "file:line:column" of a node of the document being loaded; the file alone outside load.
  std::string where(const pugi::xml_node& node) const;
  std::string whereOffset(std::ptrdiff_t offset) const;
  void checkOnlyElements(const pugi::xml_node& parent, const char* source, const char* parentKind) const;

  TargetMap targets_;
  std::string path_;                     // the file being loaded
  std::string shownPath_;                // the same as messages show it
  std::vector<std::size_t> lineStarts_;  // offsets of its line starts
};
