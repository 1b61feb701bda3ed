/*
 * Checks how the program's texts are cut to size, read from a table file, chosen by language and
 * loaded. The first three tests need only values and small files in a temporary folder, while the
 * last one reads the tables that lie beside the program. loadResourceStrings fills state that the
 * whole process shares and resString reads, so that test has to empty it again at its end.
 */
#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "platform/ProcessValues.h"
#include "platform/ResourceLibrary.h"
#include "platform/ResourceStrings.h"
#include "support/TestSupport.h"

namespace {

using platform::ResourceLibrary;
using testsupport::ScopedTempDir;
using testsupport::writeFile;

// Width counts bytes and one of them is held back: 50 leaves 49, and 1 leaves none. 48 letters and
// the two bytes of "ä" make 50, so that character goes as a whole; 46 letters and the three bytes
// of "€" make exactly 49 and stay.
TEST(ResourceStrings, TextsAreCutToWidthMinusOneAtACharacterBoundary) {
  const struct {
    std::string text;
    std::size_t width;
    std::string expected;
  } kCases[] = {
      {std::string(60, 'a'), 50, std::string(49, 'a')},
      {std::string(49, 'a'), 50, std::string(49, 'a')},
      {std::string(48, 'a') + "\xC3\xA4", 50, std::string(48, 'a')},            // "ä" would need bytes 49-50
      {std::string(47, 'a') + "\xE2\x82\xAC" + "b", 50, std::string(47, 'a')},  // so would "€"
      {std::string(46, 'a') + "\xE2\x82\xAC" + "b", 50, std::string(46, 'a') + "\xE2\x82\xAC"},
      {"abc", 1, ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(platform::cutToWidth(c.text, c.width), c.expected) << c.text;
}

TEST(ResourceStrings, LibraryLinesAndProblems) {
  ScopedTempDir dir;
  // Mixes a byte order mark, a comment, CR LF and LF, a blank line, escapes and three lines that
  // are no entries. The mark must not hide the comment sign behind it.
  writeFile(dir.path() / "t.txt",
            "\xEF\xBB\xBF# comment\r\n15=Title\r\n\n16=Two\\nlines \\\\ and\\ttab\n"
            "junk line\n=no id\n7x=bad id\n20=a=b\n");
  auto library = ResourceLibrary::openFile((dir.path() / "t.txt").string());
  ASSERT_TRUE(library);
  EXPECT_EQ(library->loadString(15, 50), "Title");
  EXPECT_EQ(library->loadString(16, 50), "Two\nlines \\ and\ttab");
  // Only the first equals sign separates the id from its text.
  EXPECT_EQ(library->loadString(20, 50), "a=b");
  EXPECT_EQ(library->loadString(99, 50), "");
  ASSERT_EQ(library->problems().size(), 3u);
  // Comments and blank lines count towards the line number, so the first bad line is number 5.
  EXPECT_NE(library->problems()[0].find("t.txt:5:"), std::string::npos) << library->problems()[0];

  std::string withNul = "21=before";
  // Added as a single character, because a literal taken as a C string would end at the NUL and
  // lose the rest.
  withNul += '\0';
  withNul += "after\n";
  writeFile(dir.path() / "nul.txt", withNul);
  // The text stops at the NUL, as it would in a C string.
  EXPECT_EQ(ResourceLibrary::openFile((dir.path() / "nul.txt").string())->loadString(21, 50), "before");
}

// No file exists for "fr", so English answers. When the English file is absent as well, open
// returns no library.
TEST(ResourceStrings, TheLanguagePicksItsFileWithEnglishAsFallback) {
  ScopedTempDir dir;
  writeFile(dir.path() / ResourceLibrary::fileName("en"), "15=Wizard\n");
  writeFile(dir.path() / ResourceLibrary::fileName("de"), "15=Assistent\n");
  EXPECT_EQ(ResourceLibrary::open(dir.str(), "de")->loadString(15, 50), "Assistent");
  EXPECT_EQ(ResourceLibrary::open(dir.str(), "fr")->loadString(15, 50), "Wizard");
  EXPECT_EQ(ResourceLibrary::open(dir.str(), "en")->loadString(15, 50), "Wizard");
  ScopedTempDir empty;
  EXPECT_FALSE(ResourceLibrary::open(empty.str(), "de"));
}

TEST(ResourceStrings, LoadFillsEveryIdAndTheLiterals) {
  auto library = ResourceLibrary::open(platform::exeDir(), "de");  // the shipped tables
  ASSERT_TRUE(library);
  EXPECT_TRUE(library->problems().empty());
  // The library is passed by address and asked again further down, so it has to outlive this call.
  platform::loadResourceStrings(&*library);
  EXPECT_EQ(platform::resString(15), "J2EE-Verteilungsassistent");
  for (const auto& entry : platform::resourceStringIds()) {
    EXPECT_FALSE(platform::resString(entry.id).empty()) << entry.id;
    // Strictly less, since a text keeps at most its width minus one byte.
    EXPECT_LT(platform::resString(entry.id).size(), entry.width) << entry.id;
  }
  EXPECT_EQ(platform::noElementsTemplate(),
            "No supported 'Model Elements' were found for the targeted application server: '%1', in the Kelm "
            "Model: '%2'");

  // A missing library leaves every text empty.
  platform::loadResourceStrings(nullptr);
  // The German texts were loaded just before, so this also shows that null clears old texts and
  // does not merely skip the loading.
  for (const auto& entry : platform::resourceStringIds())
    EXPECT_EQ(platform::resString(entry.id), "") << entry.id;
  auto english = ResourceLibrary::open(platform::exeDir(), "en");
  ASSERT_TRUE(english);
  platform::loadResourceStrings(&*english);
  EXPECT_EQ(platform::resString(15), "J2EE Deployment Wizard");
  EXPECT_TRUE(english->problems().empty());
  for (const auto& entry : platform::resourceStringIds()) {
    EXPECT_FALSE(platform::resString(entry.id).empty()) << entry.id;
    EXPECT_LT(platform::resString(entry.id).size(), entry.width) << entry.id;
  }
  // Each table names its language, which Qt's own texts and the help pages follow.
  EXPECT_EQ(platform::resString(platform::strings::kLanguage), "en");
  // Asks the German library directly, since the shared texts are the English ones by now.
  EXPECT_EQ(library->loadString(platform::strings::kLanguage, 8), "de");
  platform::loadResourceStrings(nullptr);  // as other tests expect
}

}  // namespace
