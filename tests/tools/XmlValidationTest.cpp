#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "tools/XmlValidation.h"

namespace {

// Each: a small web.xml and what the check must find. The DTD order is checked only where
// XML_CATALOG_FILES names a catalog that resolves it.
TEST(XmlValidationTest, WellFormednessAlwaysAndTheDtdWhereTheCatalogResolvesIt) {
  testsupport::ScopedTempDir temp;
  const std::string doctype =
      "<!DOCTYPE web-app PUBLIC \"-//Sun Microsystems, Inc.//DTD Web Application 2.3//EN\" "
      "\"http://java.sun.com/dtd/web-app_2_3.dtd\">\n";
  const struct {
    const char* name;
    std::string text;
    bool wellFormed;
    bool validWithCatalog;
    int line;  // of the first problem; 0 for none
  } cases[] = {
      {"valid", "<?xml version=\"1.0\"?>\n" + doctype + "<web-app><display-name>a</display-name></web-app>\n",
       true, true, 0},
      {"out of order",
       "<?xml version=\"1.0\"?>\n" + doctype +
           "<web-app>\n<servlet><servlet-name>s</servlet-name><servlet-class>S</servlet-class></servlet>\n"
           "<filter><filter-name>f</filter-name><filter-class>F</filter-class></filter>\n</web-app>\n",
       true, false, 6},  // libxml2 names the line where web-app ends
      {"not closed", "<?xml version=\"1.0\"?>\n<web-app>\n<display-name>a\n</web-app>\n", false, false, 4},
      {"no DTD of the catalog's", "<?xml version=\"1.0\"?>\n<anything/>\n", true, true, 0},
  };
  const bool catalog = xmlvalidation::catalogConfigured();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = temp.str() + "/" + c.name + ".xml";
    testsupport::writeFile(path, c.text);
    const xmlvalidation::Result result = xmlvalidation::checkFile(path);
    EXPECT_EQ(result.wellFormed, c.wellFormed);
    const bool expectOk = c.wellFormed && (!catalog || c.validWithCatalog);
    EXPECT_EQ(result.ok(), expectOk) << result.describe(path);
    if (!expectOk) {
      ASSERT_FALSE(result.problems.empty());
      EXPECT_EQ(result.problems.front().line, c.line) << result.describe(path);
    }
  }
}

// What a caller sets aside is left out of the DTD check only; a text in memory is checked
// as a file is.
TEST(XmlValidationTest, ElementsSetAsideAreLeftOutOfTheDtdCheck) {
  if (!xmlvalidation::catalogConfigured())
    GTEST_SKIP() << "XML_CATALOG_FILES names no catalog: descriptors are checked for well-formedness only";
  const std::string text =
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE web-app PUBLIC \"-//Sun Microsystems, Inc.//DTD Web Application 2.2//EN\" "
      "\"http://java.sun.com/j2ee/dtds/web-app_2_2.dtd\">\n"
      "<web-app>\n<filter><filter-name>f</filter-name><filter-class>F</filter-class></filter>\n"
      "<servlet><servlet-name>s</servlet-name><servlet-class>S</servlet-class></servlet>\n</web-app>\n";
  const xmlvalidation::Result plain = xmlvalidation::checkText(text, "web.xml");
  EXPECT_TRUE(plain.validated);
  EXPECT_FALSE(plain.ok());
  const xmlvalidation::Result setAside = xmlvalidation::checkText(text, "web.xml", {{"filter"}});
  EXPECT_TRUE(setAside.validated);
  EXPECT_TRUE(setAside.ok()) << setAside.describe("web.xml");
  const xmlvalidation::Result broken =
      xmlvalidation::checkText("<web-app>\n<servlet>\n</web-app>\n", "web.xml");
  EXPECT_FALSE(broken.wellFormed);
  ASSERT_FALSE(broken.problems.empty());
  EXPECT_EQ(broken.problems.front().line, 3);
}

TEST(XmlValidationTest, TheCatalogIsConfigured) {
  if (!xmlvalidation::catalogConfigured())
    GTEST_SKIP() << "XML_CATALOG_FILES names no catalog: descriptors are checked for well-formedness only";
  SUCCEED();
}

}  // namespace
