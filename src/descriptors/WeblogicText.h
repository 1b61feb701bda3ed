#pragma once

// Line helpers of the web and WebLogic descriptor writers.

#include <cctype>
#include <string>

#include "packaging/XmlText.h"

namespace weblogictext {

// The text and CR LF.
inline std::string line(const std::string& text) { return text + "\r\n"; }

// indent "<name>" value "</name>" CR LF, the value escaped for element content.
inline std::string element(const std::string& indent, const std::string& name, const std::string& value) {
  return line(indent + "<" + name + ">" + xmltext::escape(value) + "</" + name + ">");
}

// Every occurrence, left to right; the replacement is not searched again.
inline std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
    text.replace(pos, from.size(), to);
  return text;
}

// Without leading and trailing spaces and tabs.
inline std::string trimBlanks(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// ASCII letters in upper case; other bytes unchanged.
inline std::string upperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The field an accessor stands for: getOrderId gives orderId; "" for fewer than four
// characters.
inline std::string fieldFromAccessor(const std::string& accessor) {
  if (accessor.size() < 4) return {};
  char first = accessor[3];
  if (first >= 'A' && first <= 'Z') first = static_cast<char>(first - 'A' + 'a');
  return first + accessor.substr(4);
}

}  // namespace weblogictext
