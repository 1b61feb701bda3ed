#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Text.h"

namespace {

using ::testing::ElementsAre;

TEST(TextTest, SplitKeepsEmptyPiecesAndTheLastOne) {
  EXPECT_THAT(text::split("a;;b;", ';'), ElementsAre("a", "", "b", ""));
  EXPECT_THAT(text::split("", ';'), ElementsAre(""));
  EXPECT_THAT(text::split("M::com::A", "::"), ElementsAre("M", "com", "A"));
  EXPECT_THAT(text::split("abc", ""), ElementsAre("abc"));
  EXPECT_THAT(text::splitViews("M::com::", "::"), ElementsAre("M", "com", ""));
}

TEST(TextTest, TerminatedListsAndLines) {
  // Every entry ends with its separator; what follows the last one is no entry.
  EXPECT_THAT(text::splitTerminated("<a>,<b>rest", '>'), ElementsAre("<a", ",<b"));
  EXPECT_THAT(text::splitTerminated("a;;", ';'), ElementsAre("a", ""));
  EXPECT_THAT(text::splitTerminated("no separator", ';'), ElementsAre());
  // LF and CR LF end a line; a final line break starts none, an empty line stays.
  EXPECT_THAT(text::lines("a\r\nb\n\nc"), ElementsAre("a", "b", "", "c"));
  EXPECT_THAT(text::lines("a\n"), ElementsAre("a"));
  EXPECT_THAT(text::lines("\n"), ElementsAre(""));
  EXPECT_THAT(text::lines("\r\n\r"), ElementsAre("", ""));
  EXPECT_THAT(text::lines(""), ElementsAre());
}

TEST(TextTest, TrimReplaceErase) {
  EXPECT_EQ(text::trimBlanks(" \t a b \t"), "a b");
  EXPECT_EQ(text::trimBlanks("   "), "");
  EXPECT_EQ(text::replaceAll("a.b.c", ".", "/"), "a/b/c");
  EXPECT_EQ(text::replaceAll(".war.war", ".war.war", ".war"), ".war");
  EXPECT_EQ(text::replaceAll("aa", "a", "aa"), "aaaa");  // an inserted text is not searched again
  EXPECT_EQ(text::replaceAll("x", "", "y"), "x");
  EXPECT_EQ(text::eraseAll("<a,<b>", "<"), "a,b>");
  // Only ASCII letters change; the bytes of "ü" pass through.
  EXPECT_EQ(text::upperAscii("Account-ü"), "ACCOUNT-ü");
}

}  // namespace

TEST(TextTest, InputEchoedInAMessageIsEscapedAndCut) {
  const struct {
    const char* name;
    std::string input;
    // Counted in bytes of the input. A character that straddles the limit is kept whole: with
    // limit 3 the second "ü" ends at byte 4 and is still shown.
    std::size_t limit;
    std::string shown;
  } cases[] = {
      {"plain", "Weblogic 6.1", 200, "Weblogic 6.1"},
      {"letters beyond ASCII", "Zürich \xE2\x82\xAC", 200, "Zürich \xE2\x82\xAC"},
      {"line breaks and tabs", "a\r\nb\tc", 200, "a\\r\\nb\\tc"},
      {"a terminal escape", "\x1b[2Jgone", 200, "\\x1b[2Jgone"},
      {"delete and NUL", std::string("x\x7f\0y", 4), 200, "x\\x7f\\x00y"},
      {"no UTF-8", "a\xC3(b\xED\xA0\x80", 200, "a\\xc3(b\\xed\\xa0\\x80"},
      {"long", std::string(1000, 'x'), 10, "xxxxxxxxxx... (1000 bytes in all)"},
      {"cut at a character", "\xC3\xBC\xC3\xBC\xC3\xBC", 3, "\xC3\xBC\xC3\xBC... (6 bytes in all)"},
      {"a C1 control (CSI)",
       "a\xC2\x9B"
       "2Jb\xC2\xA0",
       200, "a\\u009b2Jb\xC2\xA0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text::forMessage(c.input, c.limit), c.shown);
  }
}

TEST(TextTest, TextForATerminalKeepsItsLinesAndEscapesTheRest) {
  // A carriage return stays only before a line feed; alone it would let later text overwrite the
  // line.
  EXPECT_EQ(text::forTerminal("out\r\n\tnext\nlast"), "out\r\n\tnext\nlast");
  EXPECT_EQ(text::forTerminal("over\rwrite \x1b]0;title\x07 \xC2\x9B\xFF"),
            "over\\rwrite \\x1b]0;title\\x07 \\u009b\\xff");
  EXPECT_EQ(text::forTerminal(std::string(5000, 'x')).size(), 5000u);  // never cut
}

// One conversion for every reader and writer of another encoding: a long text (past the first
// guess of the output's size), a character the target has no form for and a byte that is no
// text of the source (both with where), a cut-off character, a stateful encoding that must be
// ended, an unknown name.
TEST(TextTest, ConvertingBetweenEncodings) {
  using Fault = text::Conversion::Fault;
  const std::string longLatin1(5000, '\xE9');
  std::string longUtf8;
  for (int i = 0; i < 5000; ++i) longUtf8 += "\xC3\xA9";
  const struct {
    std::string input, from, to;
    Fault fault;
    std::string text;
    std::size_t at;
  } cases[] = {
      {"Caf\xE9", "windows-1252", "UTF-8", Fault::kNone, "Caf\xC3\xA9", 0},
      {longLatin1, "ISO-8859-1", "UTF-8", Fault::kNone, longUtf8, 0},
      {"ab\xE2\x82\xAC", "UTF-8", "ISO-8859-1", Fault::kNoForm, "", 2},
      {"ab\xFF", "UTF-8", "UTF-16LE", Fault::kNoForm, "", 2},
      {"ab\xC3", "UTF-8", "UTF-16LE", Fault::kNoForm, "", 2},
      {"\xE6\x97\xA5", "UTF-8", "ISO-2022-JP", Fault::kNone, "\x1B$BF|\x1B(B", 0},
      {"", "UTF-8", "no-such-encoding", Fault::kUnknownEncoding, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from + " -> " + c.to + ": " + text::forMessage(c.input, 20));
    const text::Conversion conversion = text::convertEncoding(c.input, c.from, c.to);
    EXPECT_EQ(conversion.fault, c.fault);
    EXPECT_EQ(conversion.text, c.text);
    if (c.fault == Fault::kNoForm) {
      EXPECT_EQ(conversion.at, c.at);
    }
  }
}
