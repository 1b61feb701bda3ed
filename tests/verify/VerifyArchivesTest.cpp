// `j2eedeploy --verify ARCHIVE...` on archives made by hand with the jar tool.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/Spawn.h"
#include "platform/Text.h"
#include "support/ProgramRun.h"
#include "support/TestJdk.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Archives are built in a scratch folder, handed to the program in a child process with --verify,
// and the exit code and printed text are compared with what is expected. The fixture's pack() uses
// the JDK's jar tool for honest archives, while zipOf() writes the bytes itself for archives the
// tool would not make, such as ones with false sizes or two entries of one name. Expected texts
// are built from the path of the archive, and the line numbers in them are lines of the descriptor
// literals, so moving a line break in a literal changes the expected finding. A test that needs
// another environment changes the runner's before it calls verify().
class VerifyArchivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps gtest from running the test body, so pack() is not reached
    // with an empty JDK path, which would make it start "/bin/jar".
    ASSERT_FALSE(packagingtest::jdkHome().empty()) << "no JDK with a jar tool";
    runner.environment["XML_CATALOG_FILES"] = "";  // the same findings wherever the test runs
  }

  // Packs the files into an archive with the jar tool; answers its path.
  std::string pack(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
    // The content folder is found by the archive's name alone: "shop.ear" is packed from
    // "content-shop.ear". A test may therefore put files there before it calls pack(), as the EAR
    // tests do with their modules, and they are packed along with the ones listed here.
    const fs::path folder = temp.path() / ("content-" + name);
    for (const auto& [file, text] : files) testsupport::writeFile(folder / file, text);
    const fs::path archive = temp.path() / name;
    // With -C the jar tool changes into the folder first and packs ".", so entries are named
    // "WEB-INF/web.xml" and not by their path in the scratch folder.
    spawn::runProcess(
        {packagingtest::jdkHome() + "/bin/jar", "cf", archive.string(), "-C", folder.string(), "."}, "");
    return archive.string();
  }

  // The archives keep their order on the command line, and the tests that pass several expect the
  // reports in that same order.
  testsupport::ProgramResult verify(const std::vector<std::string>& archives, bool json = false) {
    std::vector<std::string> arguments = {"--verify"};
    arguments.insert(arguments.end(), archives.begin(), archives.end());
    if (json) arguments.push_back("--json");
    return runner.run(arguments);
  }

  // Holds the content folders and the archives made from them.
  testsupport::ScopedTempDir temp;
  // gtest builds a new fixture object for each test, so a change to this runner's environment in
  // one test does not reach the next.
  testsupport::ProgramRunner runner;
};

const std::pair<std::string, std::string> kCartWebXml = {
    "WEB-INF/web.xml",
    "<web-app>\n  <servlet>\n    <servlet-name>cart</servlet-name>\n"
    "    <servlet-class>com.acme.CartServlet</servlet-class>\n  </servlet>\n  <servlet-mapping>\n"
    "    <servlet-name>cart</servlet-name>\n    <url-pattern>/cart</url-pattern>\n  </servlet-mapping>\n"
    "  <ejb-ref>\n    <ejb-ref-name>ejb/Cart</ejb-ref-name>\n    <home>com.acme.CartHome</home>\n"
    "    <remote>com.acme.Cart</remote>\n    <ejb-link>Cart</ejb-link>\n  </ejb-ref>\n</web-app>\n"};

// The .class entries hold plain text and no bytecode, yet the JAR is expected to pass with no
// findings: what counts here is that an entry of the right name exists for the home, the remote
// and the bean class.
const std::vector<std::pair<std::string, std::string>> kCartJar = {
    {"META-INF/ejb-jar.xml",
     "<ejb-jar>\n  <enterprise-beans>\n    <session>\n      <ejb-name>Cart</ejb-name>\n"
     "      <home>com.acme.CartHome</home>\n      <remote>com.acme.Cart</remote>\n"
     "      <ejb-class>com.acme.CartBean</ejb-class>\n    </session>\n  </enterprise-beans>\n</ejb-jar>\n"},
    {"com/acme/CartHome.class", "class"},
    {"com/acme/Cart.class", "class"},
    {"com/acme/CartBean.class", "class"}};

// Two runs: the EJB JAR alone, which is expected to pass, then an EAR with two faults followed by
// the WAR by itself. The comparison covers the whole output, so an additional finding fails the
// test as much as a lost one.
TEST_F(VerifyArchivesTest, ArchivesMadeByHandPassOrNameWhatIsWrong) {
  const std::string jar = pack("cart.jar", kCartJar);
  // The WAR holds the servlet; the bean's interfaces are in the EJB module of the EAR, so the
  // WAR alone can only warn of them.
  const std::string war =
      pack("cart.war", {kCartWebXml, {"WEB-INF/classes/com/acme/CartServlet.class", "c"}});
  auto run = verify({jar});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, jar + " (EJB-JAR): no findings\n");

  // The nested archives are binary files made by earlier calls of pack(), so they are copied into
  // the folder that pack("shop.ear", ...) will use. This has to come before that call, and the
  // folder has to be created here because pack() has not made it yet.
  const std::string earFolder = (temp.path() / "content-shop.ear").string();
  fs::create_directories(earFolder);
  fs::copy_file(jar, earFolder + "/cart.jar");
  fs::copy_file(war, earFolder + "/cart.war");
  // The same WAR under a second name gives the EAR two web modules. Their context roots are
  // written "shop" and "/shop/" in application.xml, and both are expected to be taken as "/shop",
  // so they collide.
  fs::copy_file(war, earFolder + "/admin.war");
  const std::string ear =
      pack("shop.ear",
           {{"META-INF/application.xml",
             "<application>\n  <display-name>Shop</display-name>\n"
             "  <module><web><web-uri>cart.war</web-uri><context-root>shop</context-root></web></module>\n"
             "  <module><web><web-uri>admin.war</web-uri><context-root>/shop/</context-root></web></module>\n"
             "  <module><ejb>cart.jar</ejb></module>\n  <module><ejb>stock.jar</ejb></module>\n"
             "</application>\n"}});
  // The same WAR is judged twice. Inside the EAR its reference to the bean brings no finding,
  // since cart.jar is a module there; alone it brings three warnings. The exit code 1 comes from
  // the EAR's two errors.
  run = verify({ear, war});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.out,
            ear + " (EAR): 2 errors, 0 warnings\n" + "  error: " + ear +
                "!/META-INF/application.xml:4: the web modules \"cart.war\" and \"admin.war\" "
                "share the context root \"/shop\" (line 3)\n" +
                "  error: " + ear +
                "!/META-INF/application.xml:6: application.xml names the module \"stock.jar\", "
                "which the EAR does not hold\n" +
                war + " (WAR): 0 errors, 3 warnings\n" + "  warning: " + war +
                "!/WEB-INF/web.xml:12: the home \"com.acme.CartHome\" of the reference \"ejb/Cart\" "
                "of web.xml is in neither WEB-INF/classes nor a JAR in WEB-INF/lib; the server has to "
                "provide it\n" +
                "  warning: " + war +
                "!/WEB-INF/web.xml:13: the remote \"com.acme.Cart\" of the reference \"ejb/Cart\" "
                "of web.xml is in neither WEB-INF/classes nor a JAR in WEB-INF/lib; the server has to "
                "provide it\n" +
                "  warning: " + war +
                "!/WEB-INF/web.xml:14: the reference \"ejb/Cart\" of web.xml links to the bean "
                "\"Cart\", and the application has no EJB module to hold it\n");
}

// Three paths in one run show that a file that cannot be read does not stop the check of those
// after it. No kind such as "(WAR)" follows the path, although the names end in .war, .ear and
// .jar.
TEST_F(VerifyArchivesTest, AFileThatIsNoZipArchiveIsAClearError) {
  const fs::path notes = temp.path() / "notes.war";
  testsupport::writeFile(notes, "these are notes, not an archive\n");
  const fs::path missing = temp.path() / "missing.ear";
  const fs::path empty = temp.path() / "empty.jar";
  testsupport::writeFile(empty, "");
  const auto run = verify({notes.string(), missing.string(), empty.string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, notes.string() + ": 1 error, 0 warnings\n  error: " + notes.string() +
                         ": is not a ZIP archive (Not a zip archive)\n" + missing.string() +
                         ": 1 error, 0 warnings\n  error: " + missing.string() +
                         ": does not exist (No such file)\n" + empty.string() +
                         ": 1 error, 0 warnings\n  error: " + empty.string() +
                         ": is not a ZIP archive (Not a zip archive)\n");
}

// What a user hands --verify by mistake is named for what it is: an unpacked module, a
// pipe, a copy cut short; a name that would break the line or colour the terminal is shown
// escaped.
TEST_F(VerifyArchivesTest, WhatIsNoArchiveFileIsNamedForWhatItIs) {
  const fs::path folder = temp.path() / "exploded.war";
  fs::create_directories(folder / "WEB-INF");
  testsupport::writeFile(folder / "WEB-INF/web.xml", "<web-app/>\n");
  const fs::path pipe = temp.path() / "pipe.war";
  // Nothing ever opens this pipe for writing, so an ordinary blocking open for reading would wait
  // without end. The program has to look at the type of the file before it opens it, or this test
  // hangs.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string whole = pack("whole.war", {{"WEB-INF/web.xml", "<web-app/>\n"}});
  std::string bytes = testsupport::readFile(whole);
  const fs::path cut = temp.path() / "cut.war";
  // The first half keeps the signature of a local header at the start but loses the central
  // directory, which a ZIP holds at its end. That is what sets this case apart from a file that
  // was never an archive.
  testsupport::writeFile(cut, bytes.substr(0, bytes.size() / 2));
  // The name holds a real line feed and a real escape character. The hex escape ends at "[", which
  // is no hex digit, so it stands for the single byte 1B.
  const fs::path odd = temp.path() / "new\nline\x1b[31m.war";
  testsupport::writeFile(odd, "no archive");
  // Here the backslashes are doubled, so the expected text holds the visible characters \n and
  // \x1b in place of the bytes themselves. Just the file's own name is written this way, and the
  // folder before it is taken as it is.
  const std::string oddShown = temp.str() + "/new\\nline\\x1b[31m.war";
  const auto run = verify({folder.string(), pipe.string(), cut.string(), odd.string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, folder.string() + ": 1 error, 0 warnings\n  error: " + folder.string() +
                         ": is a folder; --verify reads WAR, EJB JAR and EAR files\n" + pipe.string() +
                         ": 1 error, 0 warnings\n  error: " + pipe.string() +
                         ": is no regular file; --verify reads an archive from a file, not from a pipe or "
                         "a device\n" +
                         cut.string() + ": 1 error, 0 warnings\n  error: " + cut.string() +
                         ": is cut short: it begins as a ZIP archive, but the list of its entries at its "
                         "end is missing\n" +
                         oddShown + ": 1 error, 0 warnings\n  error: " + oddShown +
                         ": is not a ZIP archive (Not a zip archive)\n");
}

// An executable archive begins with the script that starts it; the JDK reads the archive
// after it, where the offsets of its entries count from.
TEST_F(VerifyArchivesTest, AnArchiveAfterALaunchScriptIsRead) {
  const std::string war = pack("app.war", {{"WEB-INF/web.xml",
                                            "<web-app>\n<servlet-mapping><servlet-name>gone</servlet-name>"
                                            "<url-pattern>/</url-pattern></servlet-mapping>\n</web-app>\n"}});
  const fs::path launched = temp.path() / "launched.war";
  // The script is put in front without touching the archive's offsets. It is 35 bytes long, so the
  // entry whose offset is recorded as 0 now begins at byte 35 of the file, and a reader has to add
  // that difference to each offset.
  testsupport::writeFile(launched, "#!/bin/sh\nexec java -jar \"$0\" \"$@\"\n" + testsupport::readFile(war));
  const auto run = verify({launched.string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, launched.string() + " (WAR): 1 error, 0 warnings\n  error: " + launched.string() +
                         "!/WEB-INF/web.xml:2: a servlet-mapping names the servlet \"gone\", which web.xml "
                         "does not declare\n");
}

// The quote in the archive's name and the quotes around "audit" in the message both have to come
// out escaped for the output to be valid JSON. The exit code is 1 for an error, as it is in the
// text form.
TEST_F(VerifyArchivesTest, FindingsAsJson) {
  const std::string war = pack("a\"b.war", {{"WEB-INF/web.xml",
                                             "<web-app>\n<filter-mapping><filter-name>audit</filter-name>"
                                             "</filter-mapping>\n</web-app>\n"}});
  const auto run = verify({war}, true);
  EXPECT_EQ(run.exitCode, 1);
  // Turns each quote into a backslash and a quote, which gives the path as it has to stand inside
  // a JSON string.
  const std::string file = text::replaceAll(war, "\"", "\\\"");
  EXPECT_EQ(run.out, "{\n  \"archives\": [\n    {\"archive\": \"" + file +
                         "\", \"kind\": \"WAR\", \"errors\": 1, \"warnings\": 0, \"findings\": [\n"
                         "      {\"severity\": \"error\", \"file\": \"" +
                         file +
                         "!/WEB-INF/web.xml\", \"line\": 2, \"message\": \"a filter-mapping names the filter "
                         "\\\"audit\\\", which web.xml does not declare\"}\n    ]}\n  ],\n"
                         "  \"errors\": 1,\n  \"warnings\": 0,\n  \"dtdValidation\": false\n}\n");
}

// A catalog of other documents' DTDs (the system's own, say) leaves the descriptors to the
// system's grammar: the JSON says that DTDs were not the check.
TEST_F(VerifyArchivesTest, ACatalogThatResolvesNoDescriptorIsNoDtdValidation) {
  // A well-formed catalog with no entries, so it can be loaded but resolves no DTD. The descriptor
  // below declares a DTD by its public identifier, yet "dtdValidation" has to stay false.
  const fs::path catalog = temp.path() / "catalog.xml";
  testsupport::writeFile(catalog, "<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\"/>\n");
  runner.environment["XML_CATALOG_FILES"] = catalog.string();
  const std::string war = pack(
      "checked.war", {{"WEB-INF/web.xml",
                       "<!DOCTYPE web-app PUBLIC '-//Sun Microsystems, Inc.//DTD Web Application 2.3//EN' "
                       "'http://java.sun.com/dtd/web-app_2_3.dtd'>\n<web-app/>\n"}});
  const auto run = verify({war}, true);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_THAT(run.out, ::testing::EndsWith("\"dtdValidation\": false\n}\n"));
}

// With no catalog the system's own grammar of each DTD is the check: an element out of its
// place is an error that names it, what stands before it and what the grammar wants.
TEST_F(VerifyArchivesTest, ADescriptorOutOfItsGrammarIsAnErrorWithoutACatalog) {
  const std::string war = pack(
      "order.war",
      {{"WEB-INF/web.xml",
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE web-app PUBLIC '-//Sun Microsystems, Inc.//DTD Web Application 2.3//EN' "
        "'http://java.sun.com/dtd/web-app_2_3.dtd'>\n<web-app>\n"
        "  <servlet-mapping>\n    <servlet-name>cart</servlet-name>\n    <url-pattern>/cart</url-pattern>\n"
        "  </servlet-mapping>\n  <servlet>\n    <servlet-name>cart</servlet-name>\n"
        "    <servlet-class>com.acme.CartServlet</servlet-class>\n  </servlet>\n</web-app>\n"},
       {"WEB-INF/classes/com/acme/CartServlet.class", "c"}});
  const auto run = verify({war});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.out,
            war + " (WAR): 1 error, 0 warnings\n  error: " + war +
                "!/WEB-INF/web.xml:8: <servlet-mapping> (line 4) before <servlet>: web-app 2.3 wants "
                "<servlet> before <servlet-mapping>\n");
}

// UTF-16 with a byte order mark (little- and big-endian) or without, as "<?" begins.
std::string utf16(const std::string& ascii, bool bigEndian, bool mark) {
  // The mark is the character U+FEFF in the chosen byte order: FE FF for big-endian, FF FE for
  // little-endian.
  std::string out = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
  // Each ASCII character becomes two bytes, one of them zero: "<" is 3C 00 in little-endian and 00
  // 3C in big-endian. The braces build a string of two characters, so the zero byte is kept and
  // does not end the string.
  for (char c : ascii) out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return out;
}

// Servlet 2.3 elements under the 2.2 DTD are a warning: a server that checks the DTD
// refuses them, one that does not runs them.
TEST_F(VerifyArchivesTest, NewerElementsUnderTheServlet22DtdAreAWarning) {
  auto webXml = [](const std::string& web) {
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE web-app PUBLIC '-//Sun Microsystems, Inc.//DTD " + web +
           " 2.2//EN' 'http://java.sun.com/j2ee/dtds/web-app_2_2.dtd'>\n<web-app>\n"
           "  <listener><listener-class>com.acme.Counter</listener-class></listener>\n</web-app>\n";
  };
  // The third identifier is broken over two lines on purpose. XML reduces each run of white space
  // in a public identifier to one space before comparing, so it is still the Servlet 2.2 DTD and
  // has to give the same warning.
  const struct {
    const char* archive;
    std::string text;
    int line;
  } cases[] = {
      {"old.war", webXml("Web Application"), 4},
      {"old16.war", utf16(webXml("Web Application"), false, true), 4},
      {"broken.war", webXml("Web\n  Application"), 5},
  };
  // Takes out the entry that SetUp made, so these cases run without a catalog setting from the
  // fixture.
  runner.environment.erase("XML_CATALOG_FILES");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.archive);
    // The listener's class is packed so that its absence does not add a finding to the one warning
    // expected.
    const std::string war =
        pack(c.archive, {{"WEB-INF/web.xml", c.text}, {"WEB-INF/classes/com/acme/Counter.class", "c"}});
    const auto run = verify({war});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // The start of the output fixes the count and the first warning; what may follow that warning
    // is left open.
    EXPECT_THAT(run.out,
                ::testing::StartsWith(war + " (WAR): 0 errors, 1 warning\n  warning: " + war +
                                      "!/WEB-INF/web.xml:" + std::to_string(c.line) +
                                      ": web.xml declares the Servlet 2.2 DTD, which has no <listener>; a "
                                      "server that checks the file against it refuses it\n"));
  }
}

// A descriptor is known by its root element: another root is an error, the right one under a
// namespace prefix a warning, as the check reads no prefixed element.
TEST_F(VerifyArchivesTest, ADescriptorWithAnotherRootIsAnError) {
  // In the findings, {} stands for the archive's path, which is known only after packing. The
  // prefixed descriptor names a class that the archive does not hold, and still just the warning
  // about the prefix is expected, which shows that the elements under it were not read.
  const struct {
    const char* archive;
    std::pair<std::string, std::string> descriptor;
    std::string findings;
  } cases[] = {
      {"page.war",
       {"WEB-INF/web.xml", "<html>\n<body/>\n</html>\n"},
       "1 error, 0 warnings\n  error: {}!/WEB-INF/web.xml:1: the root element is <html>; a web.xml holds "
       "<web-app>\n"},
      {"beans.jar",
       {"META-INF/ejb-jar.xml", "<beans/>\n"},
       "1 error, 0 warnings\n  error: {}!/META-INF/ejb-jar.xml:1: the root element is <beans>; an "
       "ejb-jar.xml holds <ejb-jar>\n"},
      {"app.ear",
       {"META-INF/application.xml", "<?xml version=\"1.0\"?>\n<web-app/>\n"},
       "1 error, 0 warnings\n  error: {}!/META-INF/application.xml:2: the root element is <web-app>; an "
       "application.xml holds <application>\n"},
      {"prefixed.war",
       {"WEB-INF/web.xml",
        "<j:web-app xmlns:j=\"http://java.sun.com/xml/ns/j2ee\" version=\"2.4\">\n  <j:servlet>\n"
        "    <j:servlet-name>a</j:servlet-name>\n    <j:servlet-class>com.acme.Gone</j:servlet-class>\n"
        "  </j:servlet>\n</j:web-app>\n"},
       "0 errors, 1 warning\n  warning: {}!/WEB-INF/web.xml:1: its elements carry the namespace prefix "
       "\"j:\", which the check does not read: what they name is not checked\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.archive);
    const std::string archive = pack(c.archive, {c.descriptor});
    const auto run = verify({archive});
    // The expected exit code is derived from the expected text: a case that begins "0 errors" has
    // to end with 0, the others with 1. A new case therefore needs its summary written in this
    // form.
    const bool warningOnly = c.findings.starts_with("0 errors");
    EXPECT_EQ(run.exitCode, warningOnly ? 0 : 1) << run.err;
    // The kind in brackets differs from case to case and is not part of the table, so the
    // comparison begins at the bracket that closes it.
    EXPECT_THAT(run.out, ::testing::EndsWith("): " + text::replaceAll(c.findings, "{}", archive)));
  }
}

// A descriptor in any encoding XML allows is read as a server reads it: its names as the
// characters they are, each finding on the line a text editor shows.
TEST_F(VerifyArchivesTest, DescriptorsInOtherEncodingsAreReadAsTheyAre) {
  auto webXml = [](const std::string& encoding, const std::string& lineEnd) {
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>" + lineEnd + "<web-app>" + lineEnd +
           "  <servlet>" + lineEnd + "    <servlet-name>a</servlet-name>" + lineEnd +
           "    <servlet-class>com.acme.Gone</servlet-class>" + lineEnd + "  </servlet>" + lineEnd +
           "</web-app>" + lineEnd;
  };
  const std::string gone =
      "!/WEB-INF/web.xml:5: the servlet-class \"com.acme.Gone\" of the servlet \"a\" is in "
      "neither WEB-INF/classes nor a JAR in WEB-INF/lib\n";
  // The cases cover both byte orders with a mark, little-endian without one, and the three line
  // ends LF, CR LF and CR. The encoding declared in the text agrees with the bytes in each case.
  const struct {
    const char* archive;
    std::string text;
  } cases[] = {
      {"utf16le.war", utf16(webXml("UTF-16", "\n"), false, true)},
      {"utf16be.war", utf16(webXml("UTF-16", "\r\n"), true, true)},
      {"utf16-unmarked.war", utf16(webXml("UTF-16", "\n"), false, false)},
      {"mac.war", webXml("UTF-8", "\r")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.archive);
    const std::string war = pack(c.archive, {{"WEB-INF/web.xml", c.text}});
    const auto run = verify({war});
    // The expected finding is the same for each case, since neither the encoding nor the line ends
    // may change the names or the line.
    EXPECT_EQ(run.out, war + " (WAR): 1 error, 0 warnings\n  error: " + war + gone);
  }
  // windows-1252 names "Café" as its byte E9; the class file's name is UTF-8.
  const std::string war = pack(
      "cp1252.war",
      {{"WEB-INF/web.xml",
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<web-app>\n  <servlet>\n    "
        "<servlet-name>caf\xE9</servlet-name>\n    <servlet-class>com.acme.Caf\xE9</servlet-class>\n"
        "  </servlet>\n  <servlet-mapping>\n    <servlet-name>caf\xE9</servlet-name>\n"
        "    <url-pattern>/caf\xE9</url-pattern>\n  </servlet-mapping>\n  <servlet-mapping>\n"
        "    <servlet-name>th\xE9</servlet-name>\n    <url-pattern>/</url-pattern>\n  </servlet-mapping>\n"
        "</web-app>\n"},
       {"WEB-INF/classes/com/acme/Caf\xC3\xA9.class", "c"}});
  const auto run = verify({war});
  EXPECT_EQ(run.out, war + " (WAR): 1 error, 0 warnings\n  error: " + war +
                         "!/WEB-INF/web.xml:12: a servlet-mapping names the servlet \"th\xC3\xA9\", which "
                         "web.xml does not declare\n");
}

// A DOCTYPE by which no grammar is known leaves the descriptor unchecked: that is said,
// with the identifiers its root element's grammars are known by.
TEST_F(VerifyArchivesTest, ADoctypeOfNoKnownGrammarIsAWarning) {
  // The mapping stands before the servlet, an order that the 2.3 grammar refuses with an error. As
  // the cases expect one warning and no error, they show that no grammar was applied.
  const std::string body =
      "<web-app>\n  <servlet-mapping>\n    <servlet-name>a</servlet-name>\n    <url-pattern>/</url-pattern>\n"
      "  </servlet-mapping>\n  <servlet>\n    <servlet-name>a</servlet-name>\n"
      "    <jsp-file>/a.jsp</jsp-file>\n  </servlet>\n</web-app>\n";
  // Both messages end with the same list of identifiers, so it is kept in one place.
  const std::string known =
      " (\"-//Sun Microsystems, Inc.//DTD Web Application 2.2//EN\", \"-//Sun Microsystems, Inc.//DTD Web "
      "Application 2.3//EN\"): its grammar is not checked\n";
  // The first identifier lacks the comma after "Microsystems" and so matches no known one,
  // although its system identifier is the usual address. The second case has that address alone,
  // which is not enough to know the grammar by.
  const struct {
    const char* archive;
    std::string doctype, finding;
  } cases[] = {
      {"typo.war",
       "<!DOCTYPE web-app PUBLIC '-//Sun Microsystems Inc.//DTD Web Application 2.3//EN' "
       "'http://java.sun.com/dtd/web-app_2_3.dtd'>\n",
       "the DOCTYPE names the public identifier \"-//Sun Microsystems Inc.//DTD Web Application 2.3//EN\", "
       "which is none that <web-app> is known by" +
           known},
      {"system.war", "<!DOCTYPE web-app SYSTEM 'http://java.sun.com/dtd/web-app_2_3.dtd'>\n",
       "the DOCTYPE names no public identifier, which is how <web-app> is known" + known},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.archive);
    // The page a.jsp is packed because the servlet names it; a missing page must not add to the
    // one expected warning.
    const std::string war = pack(c.archive, {{"WEB-INF/web.xml", c.doctype + body}, {"a.jsp", "a"}});
    const auto run = verify({war});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out,
              war + " (WAR): 0 errors, 1 warning\n  warning: " + war + "!/WEB-INF/web.xml:1: " + c.finding);
  }
}

// ---- Archives that lie about their entries ---------------------------------------------

std::uint32_t crc32(const std::string& data) {
  // The register starts with all bits set and is inverted at the end, as the CRC-32 of ZIP
  // requires. For empty data the two steps cancel out and the result is 0.
  std::uint32_t crc = 0xFFFFFFFF;
  for (unsigned char byte : data) {
    crc ^= byte;
    // Handles one bit, lowest first. 0 - (crc & 1) wraps to all ones when the low bit is set and
    // is 0 otherwise, so the polynomial is mixed in just for a set bit, without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

// Appends the value with its lowest byte first, as ZIP stores numbers, whatever the byte order of
// the machine. The callers name the type because it sets the width of the field:
// put<std::uint16_t>(out, 45) appends 2D 00, while a plain int would usually take four bytes and
// shift all that follows.
template <typename T>
void put(std::string& out, T value) {
  for (std::size_t i = 0; i < sizeof(T); ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// An entry of an archive written byte by byte: its data as stored (method 0) or as one
// stored deflate block (method 8), and the uncompressed size it declares, in a ZIP64 extra
// field when asked.
struct Entry {
  // Entries are made with positional braces, so the order of these fields is part of their use:
  // name, data, method, declared size, ZIP64, flags.
  std::string name, data;
  std::uint16_t method = 0;
  // Not derived from the data: an honest entry has to be given its real size here, and a lying one
  // gets whatever the test wants.
  std::uint64_t declared = 0;
  bool zip64 = false;
  std::uint16_t flags = 0;  // 1: encrypted
};

// One pass collects the local headers with their data and, apart from them, the central directory;
// the end record is written last because it needs the size and place of both. The signature values
// are the fixed ones of the ZIP format. The number of entries goes into 16 bits and the offsets
// into 32, so an archive has to stay within 65535 entries and 4 GB.
std::string zipOf(const std::vector<Entry>& entries) {
  std::string locals, centrals;
  for (const Entry& e : entries) {
    std::string stored = e.data;
    if (e.method == 8) {
      stored.clear();
      put<std::uint8_t>(stored, 1);  // the last block, not compressed
      // A stored block gives its length and then the complement of it, for example 0B 00 F4 FF for
      // 11 bytes. With the byte before them this adds 5 bytes, so 11 bytes of data become 16. The
      // length has 16 bits, which limits the data of such an entry to 65535 bytes.
      put<std::uint16_t>(stored, static_cast<std::uint16_t>(e.data.size()));
      put<std::uint16_t>(stored, static_cast<std::uint16_t>(~e.data.size()));
      stored += e.data;
    }
    // Taken before this entry is appended, so that it is the position at which the entry's local
    // header will begin.
    const auto offset = static_cast<std::uint32_t>(locals.size());
    // Builds both headers of an entry, since they share most fields in the same order; the central
    // one has a few more. Using one function keeps the two in agreement, so a false size is the
    // same in both and a reader cannot find it out by comparing them.
    auto header = [&](bool central) {
      std::string h;
      put<std::uint32_t>(h, central ? 0x02014b50 : 0x04034b50);
      if (central) put<std::uint16_t>(h, 45);
      put<std::uint16_t>(h, 45);
      put<std::uint16_t>(h, e.flags);
      put<std::uint16_t>(h, e.method);
      put<std::uint32_t>(h, 0x00210000);  // 1980-01-01
      put<std::uint32_t>(h, crc32(e.data));
      // For a ZIP64 entry both 32-bit sizes are filled with ones, which tells a reader to take the
      // real values from the extra field.
      put<std::uint32_t>(h, e.zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(stored.size()));
      // A declared size of 0xFFFFFFFE is the largest that still counts as a plain size here, one
      // below the ZIP64 marker. The test that declares 4 GB without ZIP64 relies on that.
      put<std::uint32_t>(h, e.zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(e.declared));
      put<std::uint16_t>(h, static_cast<std::uint16_t>(e.name.size()));
      // The length of the extra field: 2 bytes for its id, 2 for its length and 16 for two sizes
      // of 8 bytes, 20 in all.
      put<std::uint16_t>(h, e.zip64 ? 20 : 0);
      if (central) {
        for (int i = 0; i < 3; ++i) put<std::uint16_t>(h, 0);  // comment, disk, internal attributes
        put<std::uint32_t>(h, 0);                              // external attributes
        put<std::uint32_t>(h, offset);                         // of the local header
      }
      h += e.name;
      if (e.zip64) {
        // Id 1 marks the ZIP64 field. The uncompressed size comes first and the compressed one
        // second, the reverse of their order in the header above.
        put<std::uint16_t>(h, 1);
        put<std::uint16_t>(h, 16);
        put<std::uint64_t>(h, e.declared);
        put<std::uint64_t>(h, stored.size());
      }
      return h;
    };
    locals += header(false) + stored;
    centrals += header(true);
  }
  std::string end;
  put<std::uint32_t>(end, 0x06054b50);
  // Two 16-bit disk numbers written as one 32-bit zero, as the archive is a single file.
  put<std::uint32_t>(end, 0);
  // The count is written twice: the entries on this disk and the entries in all, which are the
  // same in an archive of one file.
  put<std::uint16_t>(end, static_cast<std::uint16_t>(entries.size()));
  put<std::uint16_t>(end, static_cast<std::uint16_t>(entries.size()));
  put<std::uint32_t>(end, static_cast<std::uint32_t>(centrals.size()));
  // The directory follows directly after the local part, so the length of that part is the offset
  // at which it begins.
  put<std::uint32_t>(end, static_cast<std::uint32_t>(locals.size()));
  put<std::uint16_t>(end, 0);
  return locals + centrals + end;
}

// An archive of one entry. Its data and checksum are real, so what can be false is the declared
// size alone.
std::string craftedArchive(const std::string& name, const std::string& data, std::uint16_t method,
                           std::uint64_t declared, bool zip64) {
  return zipOf({{name, data, method, declared, zip64}});
}

// The largest resident size of any child this test has waited for.
long childrenPeakKilobytes() {
  // Linux gives this value in kilobytes, and for children it is the peak of the largest one, not a
  // sum. It never falls, so it can be compared with a limit but does not tell which child reached
  // it.
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss;
}

// What an entry declares is not believed: each archive is refused by the entry, exit code 1,
// with no more memory than a small archive takes.
TEST_F(VerifyArchivesTest, AnEntryThatLiesAboutItsSizeIsRefusedByName) {
  // This text has 11 bytes and becomes 16 when wrapped in a stored deflate block, which are the
  // numbers in the messages below.
  const std::string web = "<web-app/>\n";
  // The cases pass through different checks. 2^62 and 0xFFFFFFFE are over the limit of 8 MB. 2u <<
  // 20 is 2 MB and under it, but from 16 bytes it would be a ratio of 131072 to 1, where deflate
  // reaches about 1000 to 1. The last two have believable sizes, so the lie shows only when the
  // data is read: 22 bytes where 11 are declared, and 11 where 100 are.
  const struct {
    const char* name;
    std::string archive;
    std::string message;
  } cases[] = {
      {"ZIP64 declaring 2^62 bytes", craftedArchive("WEB-INF/web.xml", web, 8, 1ull << 62, true),
       "declares 4 EB, more than the 8 MB allowed for a descriptor"},
      {"declaring 4 GB", craftedArchive("WEB-INF/web.xml", web, 8, 0xFFFFFFFE, false),
       "declares 4.0 GB, more than the 8 MB allowed for a descriptor"},
      {"a ratio no deflate reaches", craftedArchive("WEB-INF/web.xml", web, 8, 2u << 20, false),
       "declares 2 MB compressed into 16 bytes, a ratio no real archive has"},
      {"holding more than declared", craftedArchive("WEB-INF/web.xml", web + web, 0, web.size(), false),
       "holds more than the 11 bytes it declares"},
      {"holding less than declared", craftedArchive("WEB-INF/web.xml", web, 8, 100, false),
       "holds 11 bytes, less than the 100 bytes it declares"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One path serves all the cases, and the file is written anew for each of them.
    const fs::path war = temp.path() / "lying.war";
    testsupport::writeFile(war, c.archive);
    const auto run = verify({war.string()});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, war.string() + " (WAR): 1 error, 0 warnings\n  error: " + war.string() +
                           "!/WEB-INF/web.xml: " + c.message + "\n");
    EXPECT_EQ(run.err, "");
  }
  // The sanitizer's build takes some 60 MB for any archive; 4 GB is what believing costs.
  EXPECT_LT(childrenPeakKilobytes(), 200 * 1024);
}

// Two entries of one name: this check would read the first, the JDK reads the last, so what
// the server gets is not what was checked.
TEST_F(VerifyArchivesTest, AnEntryHeldTwiceIsAnError) {
  const std::string clean = "<web-app/>\n";
  const std::string faulty =
      "<web-app><servlet-mapping><servlet-name>gone</servlet-name><url-pattern>/</url-pattern>"
      "</servlet-mapping></web-app>\n";
  const fs::path war = temp.path() / "twice.war";
  // The clean descriptor comes first and the faulty one last. The expected report holds the
  // duplicate alone and not the undeclared servlet of the second, so neither copy is judged as if
  // it were the one that counts.
  testsupport::writeFile(war, zipOf({{"WEB-INF/web.xml", clean, 0, clean.size()},
                                     {"WEB-INF/web.xml", faulty, 0, faulty.size()}}));
  const auto run = verify({war.string()});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.out, war.string() + " (WAR): 1 error, 0 warnings\n  error: " + war.string() +
                         "!/WEB-INF/web.xml: the archive holds 2 entries of this name; tools differ on "
                         "which one they read (the JDK reads the last), so the check cannot tell what "
                         "the server gets\n");
}

// An entry sealed with a password: libzip says only "No password provided".
TEST_F(VerifyArchivesTest, AnEncryptedEntryIsNamedSo) {
  const std::string web = "<web-app/>\n";
  const fs::path war = temp.path() / "sealed.war";
  // The last value sets the encryption flag. The data itself is left readable, so it is the flag
  // by which the entry has to be recognised.
  testsupport::writeFile(war, zipOf({{"WEB-INF/web.xml", web, 0, web.size(), false, 1}}));
  const auto run = verify({war.string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, war.string() + " (WAR): 1 error, 0 warnings\n  error: " + war.string() +
                         "!/WEB-INF/web.xml: is encrypted, and no server reads it without the password\n");
}

// The system calls of a run of the program under ptrace, or none where tracing is refused.
std::optional<long> systemCallsOf(const std::vector<std::string>& arguments, const fs::path& temp) {
  // This is the child's whole environment, as execve() replaces the old one with it. Both runs
  // compared below therefore start from the same settings.
  std::vector<std::string> environment = {"TEMP=" + temp.string(), "XML_CATALOG_FILES=", "LC_ALL=C",
                                          "ASAN_OPTIONS=detect_leaks=0"};  // LeakSanitizer would trace too
  if (const char* path = std::getenv("PATH")) environment.push_back(std::string("PATH=") + path);
  // These arrays hold pointers into the strings of the two vectors, which must not change or go
  // away before execve(). They are filled before the fork so that the child has only system calls
  // left to make.
  std::vector<char*> argv, envp;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  // execve() finds the end of each list by a null pointer.
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int devnull = ::open("/dev/null", O_RDWR);
    dup2(devnull, 0), dup2(devnull, 1), dup2(devnull, 2);
    // Where tracing is refused, the child exits here and never stops. The parent sees an exit in
    // place of a stop and answers nothing, which the test turns into a skip.
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(126);
    // Stops the child until the parent has set its tracing options, so that counting starts before
    // the program is loaded.
    raise(SIGSTOP);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFSTOPPED(status)) return std::nullopt;
  // The first option marks stops at system calls with the bit 0x80, which tells them apart from a
  // real SIGTRAP. The second has the kernel kill the child if the test ends first, so no stopped
  // process is left behind.
  ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  long calls = 0;
  // The signal to hand on when the child is resumed. It starts at 0, so the SIGSTOP by which the
  // child stopped itself is dropped and does not stop it again.
  int deliver = 0;
  for (;;) {
    // Lets the child run to its next stop: the start or the end of a system call, or a signal. The
    // loop ends when the child has exited or was killed.
    if (ptrace(PTRACE_SYSCALL, child, nullptr, deliver) != 0) break;
    deliver = 0;
    if (waitpid(child, &status, 0) < 0 || WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (!WIFSTOPPED(status)) continue;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      // A plain SIGTRAP comes from the tracing itself, as after execve(), and is swallowed, since
      // handing it on would kill the program. Other signals are passed on with the next resume, so
      // the program behaves as it would untraced.
      deliver = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
      continue;
    }
    __ptrace_syscall_info info{};
    // Each call stops the child twice, on entry and on return; counting the entries alone gives
    // one for each call.
    if (ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) > 0 &&
        info.op == PTRACE_SYSCALL_INFO_ENTRY)
      ++calls;
  }
  return calls;
}

// The central directory is read once and the zone once: what --verify asks of the system
// does not grow with the entries of an archive (it was three calls an entry: the zone
// file looked at twice, the entry's local header sought once).
TEST_F(VerifyArchivesTest, WhatVerifyAsksOfTheSystemDoesNotGrowWithTheEntries) {
  // Makes a WAR with the given number of one-byte classes. The sizes 11 and 1 are the true lengths
  // of the data, so these entries are honest. zipOf() writes them all in memory, with no file on
  // disk for each class.
  auto war = [&](int classes) {
    std::vector<Entry> entries = {{"WEB-INF/web.xml", "<web-app/>\n", 0, 11}};
    for (int i = 0; i < classes; ++i)
      entries.push_back({"WEB-INF/classes/C" + std::to_string(i) + ".class", "c", 0, 1});
    const fs::path file = temp.path() / ("classes-" + std::to_string(classes) + ".war");
    testsupport::writeFile(file, zipOf(entries));
    return file.string();
  };
  // The small archive goes first: where tracing is refused, the test is skipped before the large
  // archive is written.
  const auto few = systemCallsOf({runner.program.string(), "--verify", war(10)}, temp.path());
  if (!few) GTEST_SKIP() << "the test cannot trace a child's system calls here";
  const auto many = systemCallsOf({runner.program.string(), "--verify", war(20000)}, temp.path());
  // Has to be fatal, because the next line reads the value, and an empty optional has none.
  ASSERT_TRUE(many);
  // The calls for loading the program are in both counts and cancel out. The archives differ by
  // 19990 entries, so a single call for each would exceed the limit of 2000 about ten times, while
  // small differences between runs stay well below it.
  EXPECT_LT(*many - *few, 20000 / 10) << *few << " system calls for 10 classes, " << *many << " for 20 000";
}

// With no descriptor there is nothing to tell the kind of the archive by, so the report shows the
// path without a kind in brackets, although the name ends in .jar.
TEST_F(VerifyArchivesTest, AnArchiveWithoutDescriptors) {
  const std::string jar = pack("util.jar", {{"com/acme/Util.class", "c"}});
  const auto run = verify({jar});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out,
            jar + ": 1 error, 0 warnings\n  error: " + jar +
                ": holds no deployment descriptor: neither META-INF/application.xml, WEB-INF/web.xml nor "
                "META-INF/ejb-jar.xml\n");
}

// An application.xml that names no module gives a server nothing to deploy.
TEST_F(VerifyArchivesTest, AnEarOfNoModuleIsAnError) {
  const std::string ear = pack(
      "void.ear",
      {{"META-INF/application.xml", "<application>\n  <display-name>Void</display-name>\n</application>\n"}});
  const auto run = verify({ear});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, ear + " (EAR): 1 error, 0 warnings\n  error: " + ear +
                         "!/META-INF/application.xml:1: application.xml names no module, so a server has "
                         "nothing of the EAR to deploy\n");
}

// Some Windows tools write "\" between the folders of an entry's name, which ZIP and the
// JDK read as a character of the name.
TEST_F(VerifyArchivesTest, ADescriptorNamedWithBackslashesIsPointedOut) {
  const std::string web = "<web-app/>\n";
  const fs::path war = temp.path() / "windows.war";
  // zipOf() takes the name byte for byte, so the backslash arrives in the archive as it is written
  // here; the C++ literal needs two for one.
  testsupport::writeFile(war, zipOf({{"WEB-INF\\web.xml", web, 0, web.size()}}));
  const auto run = verify({war.string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out,
            war.string() + ": 1 error, 0 warnings\n  error: " + war.string() +
                ": holds no deployment descriptor: neither META-INF/application.xml, WEB-INF/web.xml "
                "nor META-INF/ejb-jar.xml; it holds \"WEB-INF\\web.xml\", whose \"\\\" a server reads as a "
                "character of the name, not as \"/\" between folders\n");
}

// A module of an EAR without its descriptor: a J2EE server before Java EE 5 refuses it,
// and the check has nothing in it to read; one of Java EE 5 or later may do without.
TEST_F(VerifyArchivesTest, AModuleOfAnEarWithoutItsDescriptorIsNamed) {
  const std::string war = pack("page.war", {{"index.html", "hi"}});
  const std::string jar = pack("util.jar", {{"com/acme/Util.class", "c"}});
  const std::string folder = (temp.path() / "modules").string();
  fs::create_directories(folder);
  fs::copy_file(war, folder + "/page.war");
  fs::copy_file(jar, folder + "/util.jar");
  // Copies both modules into the folder that pack() will use for this name, then packs them with
  // the application.xml. fs::copy() without options takes just the files directly in the folder,
  // which is enough as the modules lie side by side. The attributes need a leading space, since
  // they are put right behind "<application".
  auto ear = [&](const std::string& name, const std::string& rootAttributes) {
    const fs::path content = temp.path() / ("content-" + name);
    fs::create_directories(content);
    fs::copy(folder, content);
    return pack(name, {{"META-INF/application.xml",
                        "<application" + rootAttributes +
                            ">\n  <display-name>Shop</display-name>\n"
                            "  <module><web><web-uri>page.war</web-uri><context-root>p</context-root></web>"
                            "</module>\n  <module><ejb>util.jar</ejb></module>\n</application>\n"}});
  };
  // The two EARs differ only in the version attribute of the root element. Without it the missing
  // descriptors are errors, with version 5 they are warnings.
  const std::string j2ee = ear("old.ear", ""), javaEe = ear("new.ear", " version=\"5\"");
  // Both are checked in one run, so the exit code 1 comes from the first EAR; the second has
  // warnings alone.
  const auto run = verify({j2ee, javaEe});
  EXPECT_EQ(run.exitCode, 1);
  const std::string web = "!/page.war: the web module holds no WEB-INF/web.xml; ";
  const std::string ejb = "!/util.jar: the EJB module holds no META-INF/ejb-jar.xml; ";
  const std::string refused = "a J2EE server before Java EE 5 refuses it, and nothing in it is checked\n";
  const std::string unchecked = "what its classes declare is not checked\n";
  EXPECT_EQ(run.out, j2ee + " (EAR): 2 errors, 0 warnings\n  error: " + j2ee + web + refused +
                         "  error: " + j2ee + ejb + refused + javaEe +
                         " (EAR): 0 errors, 2 warnings\n  warning: " + javaEe + web + unchecked +
                         "  warning: " + javaEe + ejb + unchecked);
}

}  // namespace
