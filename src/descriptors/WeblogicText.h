#pragma once

// Line helpers of the web and WebLogic descriptor writers.

#include <string>
#include <utility>

#include "platform/Text.h"
#include "tools/XmlText.h"

namespace weblogictext {

using text::replaceAll;
using text::trimBlanks;
using text::upperAscii;

// The text and CR LF.
inline std::string line(const std::string& text) { return text + "\r\n"; }

// The text with every placeholder that a target fills ("$DATASOURCE_NAME", "$POOL_NAME")
// replaced by the value, escaped as every other value: the placeholders stand in element
// content, so a data source named jdbc/R&D keeps the file well-formed.
inline std::string fillPlaceholder(std::string text, const std::string& placeholder,
                                   const std::string& value) {
  return replaceAll(std::move(text), placeholder, xmltext::escape(value));
}

// indent "<name>" value "</name>" CR LF, the value escaped for element content.
inline std::string element(const std::string& indent, const std::string& name, const std::string& value) {
  return line(indent + "<" + name + ">" + xmltext::escape(value) + "</" + name + ">");
}

}  // namespace weblogictext
