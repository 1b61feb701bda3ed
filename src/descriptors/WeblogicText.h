#pragma once

// Line helpers of the web and WebLogic descriptor writers.

#include <string>

#include "model/utils.h"
#include "packaging/XmlText.h"
#include "platform/Text.h"

namespace weblogictext {

using text::replaceAll;
using text::trimBlanks;
using text::upperAscii;
using utils::fieldFromAccessor;

// The text and CR LF.
inline std::string line(const std::string& text) { return text + "\r\n"; }

// indent "<name>" value "</name>" CR LF, the value escaped for element content.
inline std::string element(const std::string& indent, const std::string& name, const std::string& value) {
  return line(indent + "<" + name + ">" + xmltext::escape(value) + "</" + name + ">");
}

}  // namespace weblogictext
