/*
 * Appends JSON to one string as the calls arrive, with a stack of flags, one for each open
 * container, deciding where commas go. Keys, values and opening brackets pass through beforeValue
 * first. The caller balances the brackets and gives a key before each member's value.
 */
#include "platform/JsonWriter.h"

#include "platform/Text.h"

namespace platform {

std::string JsonWriter::quoted(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  std::size_t at = 0;
  while (at < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    const std::size_t length = text::utf8CharLength(text.substr(at));
    // Only one byte is skipped, so valid text right after a bad byte is still kept.
    if (length == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD
      ++at;
      continue;
    }
    if (length > 1) {
      out.append(text.substr(at, length));
      at += length;
      continue;
    }
    ++at;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return out;
}

void JsonWriter::beforeValue() {
  // The key has already written any comma for its member. In {"a":null,"b":null} the key "a"
  // clears the flag, its value skips the comma, and the key "b" finds the flag false and writes
  // one.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (empty_.empty()) return;
  if (!empty_.back()) text_ += ',';
  empty_.back() = false;
}

JsonWriter& JsonWriter::open(char bracket) {
  beforeValue();
  text_ += bracket;
  // Pushed only after beforeValue, which must see and update the flag of the enclosing container.
  empty_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
  text_ += bracket;
  if (!empty_.empty()) empty_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  beforeValue();
  text_ += quoted(name);
  text_ += ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
  beforeValue();
  text_ += quoted(text);
  return *this;
}

JsonWriter& JsonWriter::value(bool b) {
  beforeValue();
  text_ += b ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::null() {
  beforeValue();
  text_ += "null";
  return *this;
}

JsonWriter& JsonWriter::values(const std::vector<std::string>& texts) {
  beginArray();
  for (const std::string& t : texts) value(t);
  return endArray();
}

}  // namespace platform
