#pragma once

// The ids that a descriptor gives the elements other files point at, read from its text:
// ejb-jar.xml (each bean by its ejb-name, and a bean's ejb-ref and resource-ref entries by
// their names) or web.xml (the root, servlets by servlet-name, ejb-ref entries by name).
// An element without an id, and a local reference, is not known; "" answers for it.

#include <map>
#include <string>
#include <utility>

class DescriptorIds {
 public:
  // Nothing is known of a text that is no XML.
  static DescriptorIds read(const std::string& text);

  bool known() const { return known_; }
  std::string root() const { return root_; }
  std::string bean(const std::string& ejbName) const;
  // A bean's entry, or with ejbName "" one of web.xml.
  std::string reference(const std::string& ejbName, const std::string& refName) const;
  std::string resource(const std::string& ejbName, const std::string& resRefName) const;
  std::string servlet(const std::string& servletName) const;

 private:
  using Key = std::pair<std::string, std::string>;  // the bean's ejb-name ("" in web.xml), the name
  static std::string find(const std::map<Key, std::string>& ids, const Key& key);

  bool known_ = false;
  std::string root_;
  std::map<Key, std::string> beans_, references_, resources_, servlets_;
};
