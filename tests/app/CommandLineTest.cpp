/*
 * Pins how a list of arguments becomes the fields of a CommandLine and which lists parse refuses
 * with CommandLineError. The cases turn on the mode, which is --batch, --verify, or neither for
 * the window: an option can be accepted in one mode and refused in another. They also settle where
 * an option's values end and the operands begin.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLine, BatchOptionsInBothForms) {
  CommandLine c = CommandLine::parse({"--model",      "shop.xml",      "--batch",   "--settings=s.properties",
                                      "--target",     "Weblogic 6.1",  "--workdir", "/tmp/w",
                                      "--module=WAR", "--j2ee",        "1.2",       "--edit-xml",
                                      "--set",        "Host Name=a=b", "--set",     "Empty=",
                                      "--select",     "all",           "--dry-run", "--yes"});
  EXPECT_EQ(c.model, "shop.xml");
  EXPECT_TRUE(c.batch);
  EXPECT_EQ(c.settings, "s.properties");
  EXPECT_EQ(c.target, "Weblogic 6.1");
  EXPECT_EQ(c.workdir, "/tmp/w");
  EXPECT_EQ(c.module, "WAR");
  EXPECT_EQ(c.j2ee, "1.2");
  EXPECT_TRUE(c.editXml && c.selectAll && c.dryRun && c.yes);
  ASSERT_EQ(c.sets.size(), 2u);
  // A value keeps every "=" after the first.
  EXPECT_EQ(c.sets[0], (std::pair<std::string, std::string>{"Host Name", "a=b"}));
  // An empty value is accepted, while a missing "=" or an empty name is refused, as the wrong
  // options below show.
  EXPECT_EQ(c.sets[1], (std::pair<std::string, std::string>{"Empty", ""}));
}

TEST(CommandLine, NothingOrOnlyTheModelMeansTheWindow) {
  EXPECT_FALSE(CommandLine::parse({}).batch);
  CommandLine c = CommandLine::parse({"--model", "m.xml"});
  EXPECT_FALSE(c.batch);
  EXPECT_EQ(c.model, "m.xml");
  EXPECT_TRUE(CommandLine::parse({"--help"}).help);
  EXPECT_TRUE(CommandLine::parse({"-h"}).help);
}

TEST(CommandLine, TheModelAsOperandAndAfterTheEndOfOptions) {
  EXPECT_EQ(CommandLine::parse({"--batch", "shop.xml", "--dry-run"}).model, "shop.xml");
  // Past "--" an argument is an operand whatever it looks like, so --dry-run becomes the model and
  // its flag stays off.
  CommandLine c = CommandLine::parse({"--batch", "-q", "--", "--dry-run"});
  EXPECT_EQ(c.model, "--dry-run");
  EXPECT_TRUE(c.quiet);
  EXPECT_FALSE(c.dryRun);
}

TEST(CommandLine, VerifyTakesTheArchivesUpToTheNextOption) {
  CommandLine c = CommandLine::parse({"--verify", "a.war", "b c.ear", "--json"});
  EXPECT_EQ(c.verify, (std::vector<std::string>{"a.war", "b c.ear"}));
  EXPECT_TRUE(c.json);
  // The "=" form gives the first archive, and the list still goes on with the operand behind it.
  EXPECT_EQ(CommandLine::parse({"--verify=a.war", "b.jar"}).verify,
            (std::vector<std::string>{"a.war", "b.jar"}));
  EXPECT_TRUE(CommandLine::parse({"--batch", "--descriptors-only"}).descriptorsOnly);
}

// After "--" the operands are the archives --verify checks, even one named "-x.war".
TEST(CommandLine, VerifyTakesTheArchivesAfterTheEndOfOptions) {
  // The same word changes its meaning at "--": in the second case --json stands behind it and is
  // an archive, while in the third --json stands before it and is an option, and "-" still joins
  // the archives.
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> archives;
  } cases[] = {
      {{"--verify", "--", "-x.war"}, {"-x.war"}},
      {{"--verify", "a.war", "--", "-x.war", "--json"}, {"a.war", "-x.war", "--json"}},
      {{"--json", "--verify", "a.war", "--json", "--", "-"}, {"a.war", "-"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(CommandLine::parse(c.args).verify, c.archives);
  }
  EXPECT_THROW(CommandLine::parse({"--verify", "--"}), CommandLineError);
  // --json ended the list of archives, so b.war belongs to nothing; an operand cannot reopen the
  // list without "--".
  EXPECT_THROW(CommandLine::parse({"--verify", "a.war", "--json", "b.war"}), CommandLineError);
}

TEST(CommandLine, WrongOptionsAreRefused) {
  // Covers unknown options, a second model, missing, empty or unlisted values, a value given to a
  // plain flag, and options without the mode they need or beside one that excludes them.
  const std::vector<std::vector<std::string>> wrong = {
      {"--bogus"},
      {"-x"},
      {"a.xml", "b.xml"},
      {"--model", "a.xml", "b.xml"},
      {"--json"},
      {"--batch", "--settings", "s", "--no-settings"},
      {"--batch", "--password-file="},
      {"--batch", "--module", "JAR"},
      {"--batch", "--j2ee", "1.4"},
      {"--batch", "--select", "some"},
      {"--batch", "--set", "NoEquals"},
      {"--batch", "--set", "=value"},
      {"--batch", "--target"},
      {"--batch", "--dry-run=yes"},
      {"--model"},
      {"--model="},
      {"--target", "Weblogic 6.1"},  // needs --batch
      {"--dry-run"},
      {"--verify"},
      {"--verify", "--json"},
      {"--json"},
      {"--verify", "a.war", "--batch"},
      {"--model", "m.xml", "--verify", "a.war"},
      {"--descriptors-only"},  // needs --batch
      {"--batch", "--descriptors-only", "--dry-run"},
      {"--batch", "--descriptors-only=yes"},
      {"--batch", "--workdir", ""},  // DeployTemp would land at the root of the file system
      {"--batch", "--workdir=  "},
  };
  for (const auto& args : wrong) {
    // The lists share one exception type, so the trace is what tells which of them was accepted.
    SCOPED_TRACE(testing::PrintToString(args));
    EXPECT_THROW(CommandLine::parse(args), CommandLineError);
  }
}

}  // namespace
