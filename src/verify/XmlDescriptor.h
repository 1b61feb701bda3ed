#pragma once

// A descriptor read for its links: the parsed document and the line of each element.

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace verify {

class XmlDescriptor {
 public:
  // An unparsable text gives an empty document; its well-formedness is reported elsewhere.
  explicit XmlDescriptor(const std::string& text);

  const pugi::xml_document& document() const { return doc_; }
  pugi::xml_node root() const { return doc_.document_element(); }
  // The line an element starts on, 0 when unknown.
  int line(const pugi::xml_node& node) const;

  // The element's text without surrounding white space.
  static std::string text(const pugi::xml_node& node);
  // The trimmed text of the first child element of that name, "" when there is none.
  static std::string childText(const pugi::xml_node& node, const char* name);

 private:
  pugi::xml_document doc_;
  std::vector<std::ptrdiff_t> lineStarts_;
};

}  // namespace verify
