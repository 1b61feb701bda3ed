/*
 * Feeds small descriptors, from files and from strings, to the XML check and compares its verdict,
 * the grammar it used, and the line and wording of what it reports. Well-formedness is judged for
 * each document, its grammar only where a DTD or a built-in table is found for the DOCTYPE. Which
 * of the two applies depends on XML_CATALOG_FILES, so a test allows for both, asks for the table
 * through Options, or sets the variable for its own scope. The tests on entities and catalogs use
 * FIFOs and watched files to show what the check opens.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>

#include "platform/Text.h"
#include "support/TestSupport.h"
#include "tools/XmlValidation.h"

namespace fs = std::filesystem;

namespace {

const std::string kDoctype23 =
    "<!DOCTYPE web-app PUBLIC \"-//Sun Microsystems, Inc.//DTD Web Application 2.3//EN\" "
    "\"http://java.sun.com/dtd/web-app_2_3.dtd\">\n";

// Each: a small web.xml and what the check must find. Its grammar is the DTD where the
// catalog resolves it, else the system's table of it; they agree on the verdict, not on
// the line (libxml2 names the line where the parent ends).
TEST(XmlValidationTest, WellFormednessAlwaysAndTheGrammarOfItsDoctype) {
  testsupport::ScopedTempDir temp;
  const struct {
    const char* name;
    std::string text;
    bool wellFormed;
    // Tells whether a grammar was applied at all. A document without a known one still counts as
    // valid, as the last two cases show: validated is false there and valid is true.
    bool validated;
    bool valid;
    int line, dtdLine;  // of the first problem; 0 for none
  } cases[] = {
      {"valid",
       "<?xml version=\"1.0\"?>\n" + kDoctype23 + "<web-app><display-name>a</display-name></web-app>\n", true,
       true, true, 0, 0},
      {"out of order",
       "<?xml version=\"1.0\"?>\n" + kDoctype23 +
           "<web-app>\n<servlet><servlet-name>s</servlet-name><servlet-class>S</servlet-class></servlet>\n"
           "<filter><filter-name>f</filter-name><filter-class>F</filter-class></filter>\n</web-app>\n",
       true, true, false, 5, 6},
      {"a public identifier over two lines, as XML reads it with its blanks made one",
       "<?xml version=\"1.0\"?>\n" + text::replaceAll(kDoctype23, "Web Application", "Web\n   Application") +
           "<web-app>\n<servlet><servlet-name>s</servlet-name><servlet-class>S</servlet-class></servlet>\n"
           "<filter><filter-name>f</filter-name><filter-class>F</filter-class></filter>\n</web-app>\n",
       true, true, false, 6, 7},
      {"not closed", "<?xml version=\"1.0\"?>\n<web-app>\n<display-name>a\n</web-app>\n", false, false, false,
       4, 4},
      {"no DOCTYPE", "<?xml version=\"1.0\"?>\n<anything/>\n", true, false, true, 0, 0},
      {"a DOCTYPE of no known grammar",
       "<!DOCTYPE j2ee-ri-specific-information PUBLIC \"-//Sun Microsystems Inc.//DTD J2EE Reference "
       "Implementation 1.3//EN\" "
       "\"http://localhost:8000/sun-j2ee-ri_1_3.dtd\">\n<j2ee-ri-specific-information/>\n",
       true, false, true, 0, 0},
  };
  const bool catalog = xmlvalidation::catalogConfigured();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case names double as file names, so a new one must not contain a slash.
    const std::string path = temp.str() + "/" + c.name + ".xml";
    testsupport::writeFile(path, c.text);
    const xmlvalidation::Result result = xmlvalidation::checkFile(path);
    EXPECT_EQ(result.wellFormed, c.wellFormed);
    EXPECT_EQ(result.validated, c.validated);
    // The two fields exclude each other: a validated document has either dtd set and an empty
    // grammar, or dtd unset and the table's name. One that was not validated has neither.
    EXPECT_EQ(result.dtd, c.validated && catalog);
    EXPECT_EQ(result.grammar, c.validated && !catalog ? "web-app 2.3" : "");
    EXPECT_EQ(result.ok(), c.valid) << result.describe(path);
    if (!c.valid) {
      ASSERT_FALSE(result.problems.empty());
      EXPECT_EQ(result.problems.front().line, catalog ? c.dtdLine : c.line) << result.describe(path);
    }
  }
}

// A document reaches a UTF-8 reader as the characters a conforming parser reads; one it
// cannot read in its encoding reaches it as it is, and the check names the fault.
TEST(XmlValidationTest, ADocumentIsReadInItsOwnEncoding) {
  auto declaring = [](const std::string& encoding, const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n<a>" + body + "</a>\n";
  };
  // Puts a zero byte after each character, which is UTF-16LE for ASCII input only. The byte order
  // mark is left to the caller. The brace form gives a string of exactly two characters, zero byte
  // included.
  auto utf16le = [](const std::string& ascii) {
    std::string out;
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
  };
  const struct {
    const char* name;
    // The declaration keeps its encoding name even where the bytes after it change: the ISO-8859-1
    // case still says so while E9 has become C3 A9. Byte 80 is the euro sign in windows-1252,
    // hence E2 82 AC. The last case adds a single byte to text made of two-byte units, so the
    // whole input has to come back as it was, mark included.
    std::string text, expected;
  } cases[] = {
      {"UTF-8", declaring("utf-8", "caf\xC3\xA9"), declaring("utf-8", "caf\xC3\xA9")},
      {"ISO-8859-1", declaring("ISO-8859-1", "caf\xE9"), declaring("ISO-8859-1", "caf\xC3\xA9")},
      {"windows-1252", declaring("windows-1252", "\x80"), declaring("windows-1252", "\xE2\x82\xAC")},
      {"UTF-16 with a mark", "\xFF\xFE" + utf16le(declaring("UTF-16", "x")), declaring("UTF-16", "x")},
      {"an encoding no one knows", declaring("X-NONE", "caf\xE9"), declaring("X-NONE", "caf\xE9")},
      {"a UTF-16 text cut in a character", "\xFF\xFE" + utf16le(declaring("UTF-16", "x")) + "<",
       "\xFF\xFE" + utf16le(declaring("UTF-16", "x")) + "<"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(xmlvalidation::asUtf8(c.text), c.expected);
  }
}

// What a caller sets aside is left out of the check against the grammar, by either.
TEST(XmlValidationTest, ElementsSetAsideAreLeftOutOfTheGrammarCheck) {
  // The filter is the one thing here that the 2.2 grammar does not allow; without it the document
  // is valid. That is why the same text fails first and passes once the element is set aside.
  const std::string text =
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE web-app PUBLIC \"-//Sun Microsystems, Inc.//DTD Web Application 2.2//EN\" "
      "\"http://java.sun.com/j2ee/dtds/web-app_2_2.dtd\">\n"
      "<web-app>\n<filter><filter-name>f</filter-name><filter-class>F</filter-class></filter>\n"
      "<servlet><servlet-name>s</servlet-name><servlet-class>S</servlet-class></servlet>\n</web-app>\n";
  for (const auto against : {xmlvalidation::Options::Against::Best, xmlvalidation::Options::Against::Table}) {
    xmlvalidation::Options options;
    options.against = against;
    const xmlvalidation::Result plain = xmlvalidation::checkText(text, "web.xml", options);
    EXPECT_TRUE(plain.validated);
    EXPECT_FALSE(plain.ok());
    options.setAside = {"filter"};
    const xmlvalidation::Result setAside = xmlvalidation::checkText(text, "web.xml", options);
    // Setting an element aside narrows the grammar check but does not switch it off. ok() alone
    // would not show this, since it also holds for a document that no grammar was applied to.
    EXPECT_TRUE(setAside.validated);
    EXPECT_TRUE(setAside.ok()) << setAside.describe("web.xml");
  }
  const xmlvalidation::Result broken =
      xmlvalidation::checkText("<web-app>\n<servlet>\n</web-app>\n", "web.xml");
  EXPECT_FALSE(broken.wellFormed);
  ASSERT_FALSE(broken.problems.empty());
  EXPECT_EQ(broken.problems.front().line, 3);
}

// Declarations of the document's own could change what its DTD allows, and are how it
// would name files to read: the table refuses them.
TEST(XmlValidationTest, TheTableRefusesADoctypeWithDeclarationsOfItsOwn) {
  xmlvalidation::Options options;
  options.against = xmlvalidation::Options::Against::Table;
  const std::string text =
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE web-app PUBLIC \"-//Sun Microsystems, Inc.//DTD Web Application 2.3//EN\" "
      "\"http://java.sun.com/dtd/web-app_2_3.dtd\" [\n<!ENTITY name \"Shop\">\n]>\n"
      "<web-app><display-name>&name;</display-name></web-app>\n";
  const xmlvalidation::Result result = xmlvalidation::checkText(text, "web.xml", options);
  ASSERT_EQ(result.problems.size(), 1u) << result.describe("web.xml");
  EXPECT_EQ(result.problems[0].line, 2);
  EXPECT_EQ(
      result.problems[0].message,
      "the DOCTYPE declares entities or elements of its own, which web-app 2.3 does not know and the check "
      "does not read; a descriptor needs none");
}

// What is said of the DOCTYPE names its line in a descriptor of any encoding.
TEST(XmlValidationTest, WhatIsSaidOfTheDoctypeNamesItsLineInAnyEncoding) {
  // The zero byte goes before the character in big-endian order and after it in little-endian. The
  // marks hold no zero byte, so plain literals do for them.
  auto utf16 = [](const std::string& ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
  };
  const std::string unknown =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE web-app PUBLIC \"-//Nobody//DTD Web Application 9//EN\" "
      "\"web.dtd\">\n<web-app/>\n";
  const std::string ownDeclarations = "<?xml version=\"1.0\"?>\n<!-- a -->\n" +
                                      text::replaceAll(kDoctype23, "web-app_2_3.dtd\">",
                                                       "web-app_2_3.dtd\" [\n"
                                                       "<!ENTITY e \"x\">]>") +
                                      "<web-app/>\n";
  xmlvalidation::Options table;
  // It is the table that refuses a document's own declarations, so it is asked for explicitly;
  // with a catalog set, the default check could use the DTD instead.
  table.against = xmlvalidation::Options::Against::Table;
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "UTF-16BE" : "UTF-16LE");
    const xmlvalidation::Result unchecked = xmlvalidation::checkText(utf16(unknown, bigEndian), "web.xml");
    // An unknown grammar is no problem of the document, so the remark about it is kept in an
    // optional of its own, which must hold a value before its line is read.
    ASSERT_TRUE(unchecked.unchecked.has_value()) << unchecked.describe("web.xml");
    EXPECT_EQ(unchecked.unchecked->line, 2);
    const xmlvalidation::Result declaring =
        xmlvalidation::checkText(utf16(ownDeclarations, bigEndian), "web.xml", table);
    ASSERT_FALSE(declaring.problems.empty());
    EXPECT_EQ(declaring.problems.front().line, 3) << declaring.describe("web.xml");
  }
}

// What libxml2 refuses to read at all is said once, in the system's words.
TEST(XmlValidationTest, WhatTheParserWillNotReadIsSaidOnceInItsOwnWords) {
  std::string deep = "<?xml version=\"1.0\"?>\n<web-app>\n";
  for (int i = 0; i < 300; ++i) deep += "<a>";
  for (int i = 0; i < 300; ++i) deep += "</a>";
  deep += "\n</web-app>\n";
  // Each level refers ten times to the one below, and l0 is three characters long, so l9 stands
  // for 3 * 10^9 characters in a text of less than a kilobyte. The check has to give up before it
  // has expanded them.
  std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE web-app [\n<!ENTITY l0 \"lol\">\n";
  for (int level = 1; level <= 9; ++level) {
    laughs += "<!ENTITY l" + std::to_string(level) + " \"";
    for (int i = 0; i < 10; ++i) laughs += "&l" + std::to_string(level - 1) + ";";
    laughs += "\">\n";
  }
  laughs += "]>\n<web-app><display-name>&l9;</display-name></web-app>\n";
  const std::string loop =
      "<?xml version=\"1.0\"?>\n<!-- a -->\n<!DOCTYPE web-app [\n<!ENTITY a \"&b;\">\n<!ENTITY b "
      "\"&a;\">\n]>\n"
      "<web-app>&a;</web-app>\n";
  // A loop and an excessive expansion share one message. Its line is that of the DOCTYPE, not of
  // the reference that sets the expansion off: 2 for the nested entities, 3 for the loop, which
  // has a comment line before it.
  const std::string expands =
      "the DOCTYPE's entities refer to each other in a loop or expand beyond what the check reads; a "
      "descriptor needs no entities of its own";
  const struct {
    const char* name;
    std::string text;
    int line;
    std::string message;
  } cases[] = {
      {"nested too deep", deep, 3,
       "elements are nested deeper than 256 levels, more than the check reads in a descriptor"},
      {"a billion laughs", laughs, 2, expands},
      {"an entity loop", loop, 3, expands},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const xmlvalidation::Result result = xmlvalidation::checkText(c.text, "web.xml");
    // Input that is refused counts as not well-formed, even the deep one, whose tags all match.
    EXPECT_FALSE(result.wellFormed);
    ASSERT_EQ(result.problems.size(), 1u) << result.describe("web.xml");
    EXPECT_EQ(result.problems[0].line, c.line);
    EXPECT_EQ(result.problems[0].message, c.message);
  }
}

// Watches files for being opened.
class OpenWatch {
 public:
  // IN_NONBLOCK lets anyOpened return at once when no event is queued; without it the read would
  // wait for one, and a test where nothing is opened would hang.
  OpenWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
  ~OpenWatch() { ::close(fd_); }
  // The file has to exist by now, and only what happens from this call on is noticed. So a test
  // writes its files first and then watches them.
  void watch(const std::string& path) { inotify_add_watch(fd_, path.c_str(), IN_OPEN | IN_ACCESS); }
  // Reading takes the events out of the queue, so a second call can answer false after a first one
  // answered true. Ask once, when the work being watched has ended.
  bool anyOpened() const {
    char buffer[4096];
    return ::read(fd_, buffer, sizeof buffer) > 0;
  }

 private:
  int fd_;
};

// With a catalog set, only the DTD it names by public identifier is read: an external
// entity naming a file, a FIFO, or a file beside the document by a relative SYSTEM id is
// refused with a problem that names it, and never opened (a FIFO opened would block).
TEST(XmlValidationTest, WithACatalogNoOtherEntityIsOpened) {
  testsupport::ScopedTempDir temp;
  testsupport::writeFile(temp.path() / "web-app.dtd",
                         "<!ELEMENT web-app ANY>\n<!ELEMENT display-name (#PCDATA)>\n");
  testsupport::writeFile(temp.path() / "catalog.xml",
                         "<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\">\n"
                         "  <public publicId=\"-//Sun Microsystems, Inc.//DTD Web Application 2.3//EN\" "
                         "uri=\"web-app.dtd\"/>\n</catalog>\n");
  const std::string secret = (temp.path() / "secret.txt").string();
  testsupport::writeFile(secret, "not for descriptors\n");
  const std::string fifo = (temp.path() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string beside = (temp.path() / "beside.dtd").string();
  testsupport::writeFile(beside, "<!ENTITY inside \"x\">\n");
  // Set once the catalog is written and before the check starts. The catalog gives the DTD by a
  // relative uri, which is resolved against the catalog's own place, so web-app.dtd has to lie
  // beside it.
  const testsupport::ScopedVariable catalog("XML_CATALOG_FILES", (temp.path() / "catalog.xml").c_str());
  OpenWatch watch;
  watch.watch(secret);
  watch.watch(beside);

  const std::string text =
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE web-app PUBLIC \"-//Sun Microsystems, Inc.//DTD Web Application 2.3//EN\" "
      "\"http://java.sun.com/dtd/web-app_2_3.dtd\" [\n"
      "<!ENTITY file SYSTEM \"" +
      secret +
      "\">\n"
      "<!ENTITY fifo SYSTEM \"file://" +
      fifo +
      "\">\n"
      "<!ENTITY % beside SYSTEM \"beside.dtd\">\n%beside;\n]>\n"
      "<web-app><display-name>&file;&fifo;</display-name></web-app>\n";
  // Runs on another thread so that a check stuck on the FIFO can be noticed. The launch policy is
  // needed: a deferred task would not start during wait_for, which would then never report it as
  // ready.
  auto checking = std::async(
      std::launch::async, [&] { return xmlvalidation::checkText(text, (temp.path() / "web.xml").string()); });
  if (checking.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    // It is stuck opening the FIFO: a writer lets it go on, and the test fails.
    const int writer = ::open(fifo.c_str(), O_WRONLY);
    ::close(writer);
    // Reported without leaving the test, as the future still has to be waited for: get() below
    // returns once the writer has released the check.
    ADD_FAILURE() << "the check opened the FIFO";
  }
  const xmlvalidation::Result result = checking.get();
  // Refusing the entities must not stop the check against the DTD from the catalog, so validated
  // is expected along with the problems.
  EXPECT_TRUE(result.validated);
  EXPECT_FALSE(result.ok());
  EXPECT_FALSE(watch.anyOpened()) << "the check opened a file an entity names";
  const std::string described = result.describe("web.xml");
  // The document says only beside.dtd, but the problem gives the full path, as a relative SYSTEM
  // id is resolved against the document's name, here web.xml in the temporary directory. The FIFO
  // is named by its file URL, as the document writes it.
  for (const std::string& name : {secret, "file://" + fifo, beside})
    EXPECT_NE(described.find("the external entity \"" + name + "\" is not read"), std::string::npos)
        << name << "\n"
        << described;
}

// The DTD a catalog names is read only when it is a regular file.
TEST(XmlValidationTest, ADtdTheCatalogNamesIsReadOnlyWhenItIsARegularFile) {
  testsupport::ScopedTempDir temp;
  const std::string fifo = (temp.path() / "web-app.dtd").string();
  // The FIFO lies where the catalog says the DTD is. This test has no time limit, so a check that
  // opened it would show as a hang and not as a failed expectation.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  testsupport::writeFile(temp.path() / "catalog.xml",
                         "<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\">\n"
                         "  <public publicId=\"-//Sun Microsystems, Inc.//DTD Web Application 2.3//EN\" "
                         "uri=\"web-app.dtd\"/>\n</catalog>\n");
  const testsupport::ScopedVariable catalog("XML_CATALOG_FILES", (temp.path() / "catalog.xml").c_str());
  const xmlvalidation::Result result =
      xmlvalidation::checkText("<?xml version=\"1.0\"?>\n" + kDoctype23 + "<web-app/>\n", "web.xml");
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.describe("web.xml").find("the DTD " + fifo +
                                            " that the catalog names is not read: it is not a "
                                            "regular file"),
            std::string::npos)
      << result.describe("web.xml");
}

// A catalog name that cannot even be looked at (a loop of links, a name too long for the
// system) names no catalog: the check goes on with the system's tables.
TEST(XmlValidationTest, ACatalogNameThatCannotBeLookedAtNamesNoCatalog) {
  testsupport::ScopedTempDir temp;
  fs::create_symlink(temp.path() / "b", temp.path() / "a");
  fs::create_symlink(temp.path() / "a", temp.path() / "b");
  // XML_CATALOG_FILES is a list parted by blanks, so this gives two names. The first leads through
  // the links a and b, which point at each other and never end; the second has 5001 characters,
  // more than the 4096 Linux takes for a path.
  const std::string names = (temp.path() / "a" / "catalog.xml").string() + " /" + std::string(5000, 'x');
  const testsupport::ScopedVariable catalog("XML_CATALOG_FILES", names.c_str());
  EXPECT_FALSE(xmlvalidation::catalogConfigured());
  const xmlvalidation::Result result = xmlvalidation::checkText(
      "<?xml version=\"1.0\"?>\n" + kDoctype23 + "<web-app><display-name>a</display-name></web-app>\n",
      "web.xml");
  EXPECT_TRUE(result.ok()) << result.describe("web.xml");
  // The table's name shows that a grammar was still applied. ok() by itself would also hold if the
  // check had found none.
  EXPECT_EQ(result.grammar, "web-app 2.3");
}

// Cannot fail: it makes the environment visible in the test report, passed with a catalog and
// skipped without one. The expectations for libxml2's line numbers in the first test are exercised
// only where this one passes.
TEST(XmlValidationTest, TheCatalogIsConfigured) {
  if (!xmlvalidation::catalogConfigured())
    GTEST_SKIP() << "XML_CATALOG_FILES names no catalog: descriptors are checked against the system's own "
                    "grammar of their DTDs";
  SUCCEED();
}

}  // namespace
