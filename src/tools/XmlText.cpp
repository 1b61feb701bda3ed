/*
 * Turns text into pieces that fit into an XML document, and reads the encoding a declaration
 * names. Escaping goes byte by byte, which UTF-8 allows because no byte of a longer sequence
 * equals an ASCII character; names are decoded into code points first. The functions share no
 * state: uniqueName() builds on xmlName(), and its caller keeps one set of taken names for each
 * document.
 */
#include "tools/XmlText.h"

#include <cstdint>

namespace xmltext {
namespace {

void appendEscaped(std::string& out, char c) {
  switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    default:
      out += c;
  }
}

// Decodes one UTF-8 sequence at text[i]; an invalid byte reads as U+FFFD and takes one byte.
char32_t decode(std::string_view text, std::size_t& i) {
  auto b = static_cast<unsigned char>(text[i]);
  // The leading bits give the length: 0xC3 >> 5 is 6, so two bytes. A continuation byte such as
  // 0xA9 matches no pattern and gives 0.
  int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + static_cast<std::size_t>(len) > text.size()) {
    ++i;
    return 0xFFFD;
  }
  // For C3 A9 the first byte leaves 3, and (3 << 6) | 0x29 gives 0xE9.
  char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
    if ((c & 0xC0) != 0x80) {
      // Stepping over one byte lets the byte that broke the sequence be decoded afresh, as it may
      // begin a character itself.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += static_cast<std::size_t>(len);
  return cp;
}

bool isNameStart(char32_t c) {
  return (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xD6) ||
         (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
         (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
         (c >= 0xFDF0 && c <= 0xFFFD && c != 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c) {
  return isNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

}  // namespace

std::string escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) appendEscaped(out, c);
  return out;
}

std::string escapeAttribute(std::string_view text, char quote) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // The other kind of quote stays as it is, since it cannot end the value.
    if (c == quote && c == '"')
      out += "&quot;";
    else if (c == quote && c == '\'')
      out += "&apos;";
    else
      appendEscaped(out, c);
  }
  return out;
}

std::string xmlName(std::string_view text) {
  // Replace what may not stand in a name, then make sure the first character may start one.
  std::string out;
  out.reserve(text.size() + 1);
  bool firstStarts = false;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t start = i;
    char32_t c = decode(text, i);
    bool ok = c != 0xFFFD && isNameChar(c);
    if (start == 0) firstStarts = !ok || isNameStart(c);  // a replaced character becomes "_"
    if (ok)
      out.append(text.substr(start, i - start));
    else
      out += '_';
  }
  // Empty text arrives here with firstStarts still false and so becomes "_". " x" needs nothing in
  // front, as its blank has already become "_".
  if (!firstStarts) out.insert(out.begin(), '_');
  return out;
}

std::string uniqueName(std::string_view text, std::set<std::string>& taken) {
  const std::string name = xmlName(text);
  std::string id = name;
  // Trying each candidate against the set also covers a text that was itself "Shop_2": the next
  // "Shop" then gets "Shop_3".
  for (int n = 2; !taken.insert(id).second; ++n) id = name + "_" + std::to_string(n);
  return id;
}

std::string declaredEncoding(std::string_view text) {
  if (!text.starts_with("<?xml")) return {};
  const std::string_view declaration = text.substr(0, text.find("?>"));
  std::size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return {};
  // 8 is the length of "encoding"; blanks may stand on both sides of the "=".
  at = declaration.find_first_not_of(" \t\r\n", at + 8);
  if (at == std::string_view::npos || declaration[at] != '=') return {};
  at = declaration.find_first_not_of(" \t\r\n", at + 1);
  if (at == std::string_view::npos || (declaration[at] != '"' && declaration[at] != '\'')) return {};
  // The value ends at the same kind of quote that opened it.
  const std::size_t end = declaration.find(declaration[at], at + 1);
  return end == std::string_view::npos ? std::string()
                                       : std::string(declaration.substr(at + 1, end - at - 1));
}

}  // namespace xmltext
