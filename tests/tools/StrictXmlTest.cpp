#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tools/StrictXml.h"

namespace {

std::string nested(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += "<a>";
  for (int i = 0; i < levels; ++i) text += "</a>";
  return text;
}

// What a conforming reader refuses, and what this one refuses beyond it, each at its line.
TEST(StrictXmlTest, RefusesWhatAConformingReaderRefusesAtItsLine) {
  const struct {
    const char* name;
    std::string text;
    int line;
    std::string message;  // the whole message
    bool notWellFormed;
  } cases[] = {
      {"invalid UTF-8", "<r>\n\xFF</r>", 2, "the text is not valid UTF-8 (Bytes: 0xFF 0x3C 0x2F 0x72)", true},
      {"a raw control character", "<r>\n\x01</r>", 2, "the character U+0001, which XML does not allow", true},
      {"a control character in an attribute", "<r\n a='\x1b'/>", 2,
       "a character in an attribute value that XML does not allow", true},
      {"a raw & in an attribute", "<r a='x & y'/>", 1,
       "a '&' that begins no entity or character reference (write '&amp;')", true},
      {"an undefined entity in an attribute", "<r a='&foo;'/>", 1,
       "Entity 'foo' not defined (XML defines only &amp; &lt; &gt; &quot; &apos;)", true},
      {"&#0;", "<r>\na&#0;b</r>", 2, "a character reference to U+0000, which XML does not allow", true},
      {"&#1;", "<r a='&#1;'/>", 1, "a character reference to U+0001, which XML does not allow", true},
      {"a surrogate", "<r>&#xD800;</r>", 1, "a character reference to U+D800, which XML does not allow",
       true},
      {"an undefined entity", "<r>\n&nbsp;</r>", 2,
       "Entity 'nbsp' not defined (XML defines only &amp; &lt; &gt; &quot; &apos;)", true},
      {"a raw &", "<r>\nFish & Chips</r>", 2,
       "a '&' that begins no entity or character reference (write '&amp;')", true},
      {"]]> in text", "<r>\na ]]> b</r>", 2, "Sequence ']]>' not allowed in content", true},
      {"a second byte-order mark", "\xEF\xBB\xBF\xEF\xBB\xBF<r/>", 1, "a second byte-order mark", true},
      {"a late XML declaration", "<!-- first -->\n<?xml version='1.0'?><r/>", 2,
       "XML declaration allowed only at the start of the document", true},
      {"a DOCTYPE", "<?xml version='1.0'?>\n<!DOCTYPE r [<!ENTITY e 'x'>]><r>&e;</r>", 2,
       "a DOCTYPE is not allowed: the file takes no DTD and no entities", false},
      {"an external DOCTYPE", "<!DOCTYPE r SYSTEM 'file:///etc/passwd'><r/>", 1,
       "a DOCTYPE is not allowed: the file takes no DTD and no entities", false},
      {"a DOCTYPE after the root", "<r/>\n<!DOCTYPE r>", 2, "a DOCTYPE after the root element", true},
      {"junk after the root", "<r/>\n\njunk", 3, "text after the root element", true},
      {"a second root", "<r/>\n<s a='1'/>", 2, "a second root element <s>", true},
      {"another encoding", "<?xml version='1.0' encoding='ISO-8859-1'?>\n\n<r>caf\xE9</r>", 1,
       "the XML declaration names the encoding 'ISO-8859-1'; the file must be UTF-8", false},
      {"another encoding on the declaration's second line",
       "<?xml version='1.0'\n encoding='ISO-8859-1'?>\n<!-- a -->\n<r>caf\xE9</r>", 2,
       "the XML declaration names the encoding 'ISO-8859-1'; the file must be UTF-8", false},
      {"UTF-16", std::string("\xFF\xFE<\0r\0/\0>\0", 10), 1,
       "the file is not UTF-8 (it looks like UTF-16 or UTF-32)", false},
      {"gzip", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10), 1,
       "the file is compressed with gzip, not XML text: unpack it first (gunzip)", false},
      {"bzip2", "BZh91AY&SY\x12\x34", 1,
       "the file is compressed with bzip2, not XML text: unpack it first (bunzip2)", false},
      {"xz", std::string("\xFD\x37zXZ\0\0", 7), 1,
       "the file is compressed with xz, not XML text: unpack it first (unxz)", false},
      {"empty", "", 1, "the file is empty", true},
      {"blank", "  \n ", 2, "Start tag expected, '<' not found", true},
      {"an attribute twice", "<r a='1'\n a='2'/>", 2, "Attribute a redefined", true},
      {"unclosed", "<r>\n<a>\n</r>", 3, "Opening and ending tag mismatch: a line 2 and r", true},
      {"too deep", nested(257), 1, "elements are nested deeper than 256 levels", false},
      {"far too deep", nested(100000), 1, "elements are nested deeper than 256 levels", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<strictxml::Fault> fault = strictxml::check(c.text);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->line, c.line);
    EXPECT_EQ(fault->message, c.message);
    EXPECT_EQ(fault->notWellFormed, c.notWellFormed);
  }
}

TEST(StrictXmlTest, AcceptsCommentsInstructionsEscapesAndAByteOrderMark) {
  const std::string accepted[] = {
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- a comment -->\n<?tool hint?>\n"
      "<r a=\"&amp;&lt;&#233;&#x20AC;\"><!-- inside --><?pi?>Caf\xC3\xA9 &quot;<![CDATA[<&]]>\"</r>\n"
      "<!-- after -->\n",
      nested(256),
      "<p:r xmlns:p=\"urn:x\"/>",
  };
  for (const std::string& text : accepted) {
    std::optional<strictxml::Fault> fault = strictxml::check(text);
    EXPECT_FALSE(fault) << text.substr(0, 60) << ": " << fault->message;
  }
}

}  // namespace

// XMI 2.1 as Umbrello writes it uses the prefix "UML:" without declaring it: well-formed XML,
// which Namespaces in XML would refuse. The check reads XML 1.0 and keeps refusing its faults.
TEST(StrictXmlTest, TakesUndeclaredPrefixesButNotWhatXmlRefuses) {
  const std::string undeclared =
      "<xmi:XMI xmlns:xmi='http://www.omg.org/XMI'>\n"
      "<UML:ModelElement.taggedValues stereotype='s'><UML:TaggedValue tag='t' value='v'/>"
      "</UML:ModelElement.taggedValues>\n<a:b:c/><x xmlns:e=''/></xmi:XMI>";
  EXPECT_FALSE(strictxml::check(undeclared).has_value());
  std::optional<strictxml::Fault> fault = strictxml::check("<UML:a>\n<UML:b></UML:c></UML:a>");
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->line, 2);
  EXPECT_TRUE(fault->notWellFormed);
}

namespace {

// The elements as the sink is handed them, one line each: the offset of the start tag, the
// name's prefix and the rest, the attributes; "end" for an end.
class Recorder : public strictxml::ElementSink {
 public:
  std::string seen;
  std::string throwAt;  // a name that throws
  void start(const Name& name, std::span<const Attribute> attributes, std::size_t offset) override {
    if (name.is(throwAt)) throw std::runtime_error("from the sink");
    seen += std::to_string(offset) + " [" + std::string(name.prefix) + "|" + std::string(name.local) + "]";
    for (const Attribute& a : attributes) seen += " " + a.name.text() + "=(" + std::string(a.value) + ")";
    seen += "\n";
  }
  void end() override { seen += "end\n"; }
};

}  // namespace

// A reader that takes the elements from the check reads each as XML gives it: references
// replaced, blanks, tabs and line ends in values one blank each (a reference to one kept),
// prefixes as written whether declared or not, and where its start tag begins.
TEST(StrictXmlTest, HandsTheSinkEachElementAsXmlReadsIt) {
  const std::string text =
      "<?xml version=\"1.0\"?>\n<xmi:XMI xmlns:xmi=\"urn:x\">\n"
      "  <UML:Class name=\"a&amp;b &lt;c&gt; &#233;\" comment=\"one&#10;two&#9;three\"\n"
      "      xmi:id=\"c1\" note=\"tab\there\r\nline\">\n"
      "    <!-- skipped --><x/>\n"
      "  </UML:Class>\n</xmi:XMI>\n";
  Recorder sink;
  EXPECT_FALSE(strictxml::check(text, &sink).has_value());
  const auto at = [&](const char* tag) { return std::to_string(text.find(tag)); };
  EXPECT_EQ(sink.seen, at("<xmi:XMI") + " [xmi|XMI]\n" + at("<UML:Class") +
                           " [UML|Class] name=(a&b <c> \xC3\xA9) comment=(one\ntwo\tthree) xmi:id=(c1)"
                           " note=(tab here line)\n" +
                           at("<x/>") + " [|x]\nend\nend\nend\n");
}

// A fault after elements were handed over is still the check's answer; what the sink throws
// ends the check and comes out of it.
TEST(StrictXmlTest, TheSinkStopsAtAFaultAndItsOwnException) {
  Recorder sink;
  std::optional<strictxml::Fault> fault = strictxml::check("<r>\n<a/>\n<b></c>\n</r>", &sink);
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->line, 3);
  EXPECT_EQ(sink.seen, "0 [|r]\n4 [|a]\nend\n9 [|b]\n");

  Recorder throwing;
  throwing.throwAt = "b";
  EXPECT_THROW(strictxml::check("<r><a/><b/><c/></r>", &throwing), std::runtime_error);
  EXPECT_EQ(throwing.seen, "0 [|r]\n3 [|a]\nend\n");
}
