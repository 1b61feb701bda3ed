#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Builds one compact JSON document, members and elements in the order given. Texts come out
// as valid JSON whatever they hold: quotes, backslashes and control characters escaped, and
// each byte that begins no UTF-8 character written as U+FFFD.
//
//   JsonWriter json;
//   json.beginObject().key("target").value("Shop server").key("web").null().endObject();
class JsonWriter {
 public:
  JsonWriter& beginObject() { return open('{'); }
  JsonWriter& endObject() { return close('}'); }
  JsonWriter& beginArray() { return open('['); }
  JsonWriter& endArray() { return close(']'); }
  // The name of the next member of the open object.
  JsonWriter& key(std::string_view name);
  JsonWriter& value(std::string_view text);
  JsonWriter& value(const char* text) { return value(std::string_view(text)); }
  JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
  JsonWriter& value(bool b);
  JsonWriter& null();
  // A whole array of texts.
  JsonWriter& values(const std::vector<std::string>& texts);

  const std::string& text() const { return text_; }

  // The text as a JSON string, quotes included.
  static std::string quoted(std::string_view text);

 private:
  JsonWriter& open(char bracket);
  JsonWriter& close(char bracket);
  // Writes the comma before a value or a key where one is due.
  void beforeValue();

  std::string text_;
  std::vector<bool> empty_;  // for each open container: nothing in it yet
  bool afterKey_ = false;
};

}  // namespace platform
