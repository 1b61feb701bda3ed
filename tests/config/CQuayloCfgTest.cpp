/*
 * Checks how CQuayloCfg turns a configuration file into targets and properties, and which error
 * each kind of fault gives. Most tests pass XML text to the fixture's load, which writes it to a
 * scratch file and loads that, then look at cfg_ after success or at error_ after failure.
 * Expected messages are built from path_, because the file lies in a different scratch folder on
 * each run. Tests that load several texts in a row replace cfg_ between them where a former result
 * could matter.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "config/CQuayloCfg.h"
#include "platform/DeployError.h"
#include "support/TestSupport.h"

namespace {

using testsupport::ScopedTempDir;

// Gives each test its own folder and configuration. Just DeployError counts as a refused file;
// another exception passes through load and fails the test.
class QuayloTest : public ::testing::Test {
 protected:
  // Loads the text as a configuration file; the error, if any, lands in error_.
  bool load(const std::string& text) {
    // Kept in a member since the expected messages begin with this path, also when loading fails.
    path_ = (dir_.path() / "quaylo.xml").string();
    testsupport::writeFile(path_, text);
    try {
      cfg_.load(path_);
      return true;
    } catch (const platform::DeployError& e) {
      // A successful load does not clear error_, so it tells something about the last load only
      // when that returned false.
      error_ = e;
      return false;
    }
  }

  ScopedTempDir dir_;
  std::string path_;
  CQuayloCfg cfg_;
  platform::DeployError error_{"", ""};
};

TEST_F(QuayloTest, ReadsTargetsAndPropertiesInFileOrder) {
  ASSERT_TRUE(load(R"(<?xml version="1.0"?>
<!-- the root's and the targets' element names are free -->
<servers>
  <server>
    <name>Weblogic 6.1</name>
    <class>deploy.weblogic61</class>
    <prop><name>JDK Root Directory</name><value>/usr/lib/jvm</value><type>Dir</type></prop>
    <prop><type>Enum</type><value>ORACLE,DB2, SYBASE</value><name>DB Vendor</name></prop>
    <prop><name>Empty</name><value></value><type>String</type></prop>
    <prop><name>Untyped</name><value>x</value></prop>
  </server>
  <anything><class>deploy.tomcat32</class><name>Alpha</name></anything>
  <t><class>deploy.weblogic61</class></t>
</servers>)"));
  // Entries can be reached by position, which follows the file, or by key, which is the target's
  // name.
  TargetMap& targets = cfg_.getTargets();
  ASSERT_EQ(targets.size(), 3u);
  EXPECT_EQ(targets.entryAt(0).key, "Weblogic 6.1");
  EXPECT_EQ(targets.entryAt(1).key, "Alpha");  // file order, not sorted
  EXPECT_EQ(targets.entryAt(2).key, "");       // no name element
  EXPECT_EQ(targets.entryAt(2).value.getClass(), "deploy.weblogic61");

  PropertyMap& props = targets.at("Weblogic 6.1").getProperties();
  ASSERT_EQ(props.size(), 4u);
  // For a list, value gets the text before the first comma and totalValue the whole text:
  // "ORACLE,DB2, SYBASE" gives "ORACLE", and the space before SYBASE stays in totalValue. This
  // prop also has its type and value before its name, so the order of the children is free.
  const CDeployProperty& vendor = props.at("DB Vendor");
  EXPECT_EQ(vendor.value, "ORACLE");
  EXPECT_EQ(vendor.totalValue, "ORACLE,DB2, SYBASE");
  EXPECT_EQ(vendor.propType, kPropEnum);
  EXPECT_EQ(props.entryAt(0).value.propType, kPropDir);
  EXPECT_EQ(props.at("Empty").value, "");
  EXPECT_EQ(props.at("Empty").totalValue, "");
  // A prop without a type element is accepted and gets a code of its own, while an unknown type
  // word stops the load.
  EXPECT_EQ(props.at("Untyped").propType, kPropUntyped);
  EXPECT_EQ(props.entryAt(3).key, "Untyped");
}

TEST_F(QuayloTest, ElementTextIsTrimmedJoinedAndUnescaped_LaterDuplicateWins) {
  ASSERT_TRUE(
      load("<r><t><name>first</name><name>\n   A &amp; <![CDATA[<B>]]>\n </name>"
           "<prop><name>p</name><value>1</value><value>a,b,c</value><type>Number</type></prop></t></r>"));
  // The second name replaces "first". Its pieces "\n   A & " and "<B>" and the closing white space
  // are joined before trimming, so the space inside "A & <B>" survives while the outer ones go.
  const CDeployTargetCfg& t = cfg_.getTargets().entryAt(0).value;
  EXPECT_EQ(t.getName(), "A & <B>");
  // The later value "a,b,c" replaces "1" and is then cut at its first comma. The type here is
  // Number, so the cut is not limited to Enum.
  EXPECT_EQ(t.getProperties().at("p").value, "a");
  EXPECT_EQ(t.getProperties().at("p").totalValue, "a,b,c");
}

// Users write comments in a configuration file; they and processing instructions are
// skipped wherever they stand, while any other stray node still stops loading.
TEST_F(QuayloTest, CommentsAndInstructionsAreSkippedEverywhere) {
  ASSERT_TRUE(load(
      "<?xml version='1.0'?><?editor hint?><!-- top --><r><!-- a --><t><!-- b --><?pi?><name>A</name>"
      "<prop><!-- c --><name>p</name><?pi?><value>v<!-- inside -->w</value></prop></t></r><!-- end -->"));
  const CDeployTargetCfg& t = cfg_.getTargets().at("A");
  // The comment splits the text in two, and the pieces "v" and "w" are joined with nothing between
  // them.
  EXPECT_EQ(t.getProperties().at("p").value, "vw");
}

TEST_F(QuayloTest, TypeWordsMapToCodesAndAreCaseSensitive) {
  const std::pair<const char*, int> kWords[] = {{"String", 1}, {"Number", 2},  {"TrueFalse", 3}, {"File", 4},
                                                {"Dir", 5},    {"Boolean", 6}, {"Password", 7},  {"Enum", 8}};
  for (auto [word, code] : kWords) EXPECT_EQ(CQuayloCfg::getPropertyType(word), code) << word;
  // The word must match exactly: "Enum " fails for its trailing space, so this function does not
  // trim, and an empty word is refused like an unknown one.
  for (const char* bad : {"string", "", "STRING", "Enum "}) {
    try {
      CQuayloCfg::getPropertyType(bad);
      // Reached when no error was thrown; unlike FAIL it does not leave the test, so the remaining
      // words are still tried.
      ADD_FAILURE() << bad;
    } catch (const platform::DeployError& e) {
      EXPECT_EQ(e.source(), "CQuayloCfg.getPropertyType");
      EXPECT_EQ(e.description(), "invalid XML file");
      EXPECT_EQ(e.signedNumber(), -2147220992);
    }
  }
}

// Faults whose source and description the system fixes; the message adds the place and what
// is there.
TEST_F(QuayloTest, FixedErrorsStopLoad) {
  struct Case {
    const char* xml;
    const char* source;
    const char* description;
    std::string message;  // after the path
  } kCases[] = {
      {"<r><t><name>a</name><port>1</port></t></r>", "Quaylo.parseTarget", "invalid XML config file",
       ":1:21: invalid XML config file: the element <port> in a target, which holds only <name>, <class> and "
       "<prop>"},
      {"<r><t>\n<prop><name>a</name><default>1</default></prop></t></r>", "Quaylo.parseProperty",
       "invalid XML config file",
       ":2:21: invalid XML config file: the element <default> in a prop, which holds only <name>, <value> "
       "and "
       "<type>"},
      {"<r><t><prop><type>string</type></prop></t></r>", "CQuayloCfg.getPropertyType", "invalid XML file",
       ":1:13: invalid XML file: the type word \"string\"; the types are String, Number, TrueFalse, File, "
       "Dir, "
       "Boolean, Password and Enum"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.xml);
    // A new object for each case, so that targets from an earlier one cannot influence this
    // result.
    cfg_ = CQuayloCfg();
    ASSERT_FALSE(load(c.xml));
    EXPECT_EQ(error_.source(), c.source);
    EXPECT_EQ(error_.description(), c.description);
    // The message carries path, line and column, which the fixed description leaves out. In the
    // first case 20 characters stand before <port>, hence 1:21.
    EXPECT_EQ(error_.message(), path_ + c.message);
  }
}

// Faults the system leaves open: the description names the file, the position where the
// parser knows it, and what is wrong.
TEST_F(QuayloTest, OtherFaultsNameFilePositionAndProblem) {
  struct Case {
    std::string xml;
    std::string expected;  // part of the description after the path
  } kCases[] = {
      {"<r><t><name>a</name></t><t><name>a</name></t></r>", ":1:25: a second target named \"a\""},
      {"<r><t><prop><name>p</name></prop>\n<prop><name>p</name></prop></t></r>",
       ":2:1: a second property named \"p\" in one target"},
      {"<r>loose text<t/></r>", ":1:4: text \"loose text\" in the root element"},
      {"<r><t>x<name>a</name></t></r>", ":1:7: text \"x\" in a target"},
      {"<r><t><prop><![CDATA[x]]><name>a</name></prop></t></r>", ":1:22: text \"x\" in a prop"},
      {"<r><t><name>a</name>\n  <class>b</t></r>",
       ":2:15 is not well-formed XML: Opening and ending tag mismatch: class line 2 and t"},
      {"<r/><s/>", ":1:5 is not well-formed XML: a second root element <s>"},
      {"", ":1:1 is not well-formed XML: the file is empty"},
      {"<r><t><name>a", ":1:14 is not well-formed XML"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.xml);
    cfg_ = CQuayloCfg();
    ASSERT_FALSE(load(c.xml));
    // Searched for rather than compared, because the description has words before the path and,
    // for some cases, more text from the parser after the expected part. For the repeated target,
    // 24 characters precede the second <t>, which gives 1:25.
    EXPECT_NE(error_.description().find(path_ + c.expected), std::string::npos) << error_.description();
  }
}

TEST_F(QuayloTest, MissingFileNamesTheFile) {
  try {
    cfg_.load((dir_.path() / "nope.xml").string());
    FAIL();
  } catch (const platform::DeployError& e) {
    EXPECT_EQ(e.source(), "CQuayloCfg.load");
    EXPECT_NE(e.description().find("nope.xml"), std::string::npos);
    EXPECT_NE(e.description().find("No such file"), std::string::npos);
  }
}

TEST_F(QuayloTest, HostileFilesGiveErrorsNotCrashes) {
  std::string binary;
  // As 7919 is odd, each run of 256 steps yields all 256 byte values once, zero bytes included,
  // and the content is the same on every run.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) & 0xff);
  EXPECT_FALSE(load(binary));
  // The length is passed because the text holds zero bytes; without it the string would end after
  // "<".
  EXPECT_FALSE(load(std::string("\xff\xfe<\0r\0>\0", 8)));  // truncated UTF-16

  // Nesting inside a value: its text is still found; nesting deeper than any reader goes is
  // refused at its place instead of overflowing the stack.
  auto nested = [](int levels) {
    // Puts the value's text inside the given number of nested <v> elements, which themselves lie
    // in r, t, prop and value, so the total depth is levels + 4.
    std::string deep = "<r><t><prop><name>p</name><value>";
    for (int i = 0; i < levels; ++i) deep += "<v>";
    deep += "x";
    for (int i = 0; i < levels; ++i) deep += "</v>";
    return deep + "</value></prop></t></r>";
  };
  cfg_ = CQuayloCfg();
  // 204 levels in all, below the limit of 256.
  ASSERT_TRUE(load(nested(200)));
  EXPECT_EQ(cfg_.getTargets().entryAt(0).value.getProperties().at("p").value, "x");
  cfg_ = CQuayloCfg();
  ASSERT_FALSE(load(nested(200000)));
  // The element at level 257 is the 253rd <v>. With 33 characters before the first one and 3 for
  // each tag, its last character is at 33 + 253 * 3 = 792.
  EXPECT_EQ(error_.description(), "the configuration file " + path_ +
                                      ":1:792 is refused: elements are nested deeper than 256 levels");

  // A file beyond the size limit is refused before it is parsed.
  path_ = (dir_.path() / "huge.xml").string();
  {
    // The enclosing block ends the stream's life, so the file is flushed and closed before load
    // opens it.
    std::ofstream out(path_, std::ios::binary);
    std::string block(1 << 20, ' ');
    out << "<r>";
    // Because of <=, one block of 1 MiB more is written than fit whole into the limit, so the file
    // is too large whatever the limit's value.
    for (std::size_t i = 0; i <= (CQuayloCfg::kMaxFileSize >> 20); ++i) out << block;
  }
  try {
    cfg_.load(path_);
    FAIL();
  } catch (const platform::DeployError& e) {
    EXPECT_NE(e.description().find("larger than"), std::string::npos);
  }
}

// Duplicates are refused on this path as well as in load, by name. Names are set before adding,
// since the name becomes the key.
TEST_F(QuayloTest, AddTargetAndAddPropertyRefuseDuplicates) {
  CDeployTargetCfg a;
  a.setName("A");
  CDeployProperty p;
  p.name = "p";
  a.addProperty(p);
  EXPECT_THROW(a.addProperty(p), platform::DeployError);
  cfg_.addTarget(std::move(a));
  CDeployTargetCfg again;
  again.setName("A");
  EXPECT_THROW(cfg_.addTarget(std::move(again)), platform::DeployError);
  // The refused target left no second entry behind.
  EXPECT_EQ(cfg_.getTargets().size(), 1u);
}

}  // namespace
