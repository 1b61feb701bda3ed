/*
 * Compares fill, shellQuote and commandLine with exact expected strings. fill writes values behind
 * their keys in a template and quotes them where the shell would read them as syntax, while
 * commandLine joins arguments into one line, quoted likewise. Each test hands its input straight
 * to the function and shares no state, so rows can be added or moved freely.
 */
#include <gtest/gtest.h>

#include "tools/BatchTemplate.h"

using batchtemplate::commandLine;
using batchtemplate::fill;
using batchtemplate::Replacement;
using batchtemplate::shellQuote;

TEST(BatchTemplateTest, FillCases) {
  const struct {
    const char* name;
    std::string text;
    // Each entry is key, value, prefix. With {"JAR=", "app.jar", " "} the text "set JAR=" gains a
    // second blank, one from the text and one from the prefix.
    std::vector<Replacement> replacements;
    std::string expected;
  } cases[] = {
      {"text after a key stays behind the value",
       "set JAVA_HOME=\nx JAVA_HOME= tail\n",
       {{"JAVA_HOME=", "/opt/jdk", ""}},
       "set JAVA_HOME=/opt/jdk\nx JAVA_HOME=/opt/jdk tail\n"},
      {"prefix goes before the key", "set JAR=\n", {{"JAR=", "app.jar", " "}}, "set  JAR=app.jar\n"},
      {"absent key changes nothing", "echo hi\n", {{"PASSWORD=", "x", ""}}, "echo hi\n"},
      {"exact case only", "server=\n", {{"SERVER=", "h", ""}}, "server=\n"},
      {"a key that is not a part of a longer one",
       "SERVER_NAME=\nSERVER=\n",
       {{"SERVER=", "host", ""}, {"SERVER_NAME=", "srv", ""}},
       "SERVER_NAME=srv\nSERVER=host\n"},
      {"value holding a later key is not scanned again",
       "PASSWORD=\nJAR=\n",
       {{"PASSWORD=", "JAR=x", ""}, {"JAR=", "a.jar", " "}},
       "PASSWORD=JAR=x\n JAR=a.jar\n"},
      {"value holding its own key is inserted once",
       "CLASSPATH=\n",
       {{"CLASSPATH=", "CLASSPATH=a", ""}},
       "CLASSPATH=CLASSPATH=a\n"},
      {"shell syntax is quoted",
       "DEPLOY_UNIT_NAME=\n",
       {{"DEPLOY_UNIT_NAME=", "x; rm -rf ~", ""}},
       "DEPLOY_UNIT_NAME='x; rm -rf ~'\n"},
      {"empty value", "PASSWORD=\n", {{"PASSWORD=", "", ""}}, "PASSWORD=\n"},
      {"CR LF line ends stay", "A=\r\nB=\r\n", {{"A=", "1", ""}, {"B=", "2", ""}}, "A=1\r\nB=2\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fill(c.text, c.replacements), c.expected);
  }
}

// A single quote cannot stand inside single quotes, so for it's the quoting closes, adds an
// escaped quote and opens again: 'it'\''s'.
TEST(BatchTemplateTest, ShellQuoting) {
  const struct {
    std::string value, expected;
  } cases[] = {
      {"", ""},
      {"/opt/bea/wls6.1", "/opt/bea/wls6.1"},
      {"a_b@c%d+e=f:g,h.i/j-k", "a_b@c%d+e=f:g,h.i/j-k"},
      {"with blank", "'with blank'"},
      {"it's", "'it'\\''s'"},
      {"$(id)`id`\"", "'$(id)`id`\"'"},
      {"line\nbreak", "'line\nbreak'"},
      {"caf\xc3\xa9", "'caf\xc3\xa9'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(shellQuote(c.value), c.expected);
  }
}

TEST(BatchTemplateTest, CommandLineQuotesEachArgument) {
  EXPECT_EQ(commandLine({"/opt/jdk/bin/jar", "cvf", "Shop App.ear", "."}),
            "/opt/jdk/bin/jar cvf 'Shop App.ear' .");
  // shellQuote gives nothing for an empty value, but an empty argument must come out as '' or the
  // shell would drop it.
  EXPECT_EQ(commandLine({"tool", ""}), "tool ''");
}
