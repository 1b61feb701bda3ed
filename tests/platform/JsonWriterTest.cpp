/*
 * Checks the JSON writer from two sides: arbitrary bytes are read back by the nlohmann parser, and
 * a nested document is compared with its exact text. Calls are chained, each key followed by its
 * value or container, and the writer sets the separators itself.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/JsonWriter.h"

namespace {

using nlohmann::json;

TEST(JsonWriter, AnyTextComesOutAsValidJson) {
  // Each byte that is not part of valid UTF-8 comes back as one U+FFFD: \xff\xc3 gives two, the
  // encoded surrogate \xed\xa0\x80 three.
  const struct {
    std::string in;
    std::string back;  // as a JSON parser reads it
  } cases[] = {
      {"plain", "plain"},
      {"quote \" backslash \\ slash /", "quote \" backslash \\ slash /"},
      {"line\nbreak\r\ttab\x01\x1b[2J\x7f", "line\nbreak\r\ttab\x01\x1b[2J\x7f"},
      {"Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x8d\xb5",
       "Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x8d\xb5"},
      {"bad \xff\xc3 end \xed\xa0\x80",
       "bad \xef\xbf\xbd\xef\xbf\xbd end \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
      {std::string("nul\0inside", 10), std::string("nul\0inside", 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    platform::JsonWriter w;
    // The same text serves as key and value, so both are checked for escaping.
    w.beginObject().key(c.in).value(c.in).endObject();
    const json parsed = json::parse(w.text());
    // begin() may be dereferenced below only if there is a member.
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed.begin().key(), c.back);
    EXPECT_EQ(parsed.begin().value(), c.back);
  }
}

TEST(JsonWriter, NestingAndSeparators) {
  platform::JsonWriter w;
  w.beginObject()
      .key("a")
      .beginArray()
      .endArray()
      .key("b")
      .beginObject()
      .endObject()
      .key("c")
      .values({"x", "y"})
      .key("d")
      .null()
      .key("e")
      .value(true)
      .key("f")
      .beginArray()
      .beginObject()
      .key("g")
      .value(false)
      .endObject()
      .beginObject()
      .endObject()
      .endArray()
      .endObject();
  EXPECT_EQ(w.text(), R"({"a":[],"b":{},"c":["x","y"],"d":null,"e":true,"f":[{"g":false},{}]})");
  EXPECT_NO_THROW(json::parse(w.text()));
}

}  // namespace
