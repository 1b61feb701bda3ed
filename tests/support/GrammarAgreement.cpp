/*
 * Checks a descriptor twice, against the built-in grammar table and against its DTD, and compares
 * the two outcomes. referenceCatalogs() finds the DTDs, adding those unpacked from a Tomcat jar
 * when it can; verdicts() puts the catalogs in the environment for the length of both checks, and
 * grammarVerdictsAgree() turns the pair into a test result.
 */
#include "support/GrammarAgreement.h"

#include <filesystem>
#include <memory>

#include "platform/Spawn.h"
#include "support/TestJdk.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace testsupport {
namespace {

fs::path sharedDtd() { return fs::path(DEPLOY_SOURCE_DIR) / ".." / "shared" / "dtd"; }

// The tag library DTDs, taken out of Tomcat's servlet API jar into a folder of their own
// with a catalog of their public identifiers; "" when there is no such jar.
std::string tagLibraryCatalog() {
  // Initialised once per process, so the jar is unpacked at most once and a failure is remembered
  // too. The folder stays until the program ends, which keeps the returned path usable.
  static const std::unique_ptr<ScopedTempDir> folder = [] {
    auto made = std::make_unique<ScopedTempDir>(false);
    for (const char* jar :
         {"/usr/share/java/tomcat10-servlet-api.jar", "/usr/share/java/tomcat9-servlet-api.jar"}) {
      if (!fs::exists(jar) || packagingtest::jdkHome().empty()) continue;
      // For example, the tomcat10 jar gives "jakarta/servlet/resources/", the tomcat9 jar
      // "javax/servlet/resources/".
      const std::string prefix = std::string(jar).find("tomcat10") != std::string::npos ? "jakarta" : "javax";
      const std::string dtds = prefix + "/servlet/resources/";
      spawn::runProcess({packagingtest::jdkHome() + "/bin/jar", "xf", jar, dtds + "web-jsptaglibrary_1_1.dtd",
                         dtds + "web-jsptaglibrary_1_2.dtd"},
                        made->str());
      // The presence of the unpacked 1.2 DTD decides, not the exit status of the jar tool; without
      // it the next jar is tried.
      if (!fs::exists(made->path() / dtds / "web-jsptaglibrary_1_2.dtd")) continue;
      // The uri values are relative and resolve against the folder of catalog.xml, which is also
      // where the jar was unpacked.
      writeFile(made->path() / "catalog.xml",
                "<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\">\n"
                "  <public publicId=\"-//Sun Microsystems, Inc.//DTD JSP Tag Library 1.1//EN\" uri=\"" +
                    dtds +
                    "web-jsptaglibrary_1_1.dtd\"/>\n"
                    "  <public publicId=\"-//Sun Microsystems, Inc.//DTD JSP Tag Library 1.2//EN\" uri=\"" +
                    dtds + "web-jsptaglibrary_1_2.dtd\"/>\n</catalog>\n");
      return made;
    }
    return std::unique_ptr<ScopedTempDir>();
  }();
  return folder ? (folder->path() / "catalog.xml").string() : std::string();
}

}  // namespace

std::string referenceCatalogs() {
  const fs::path catalog = sharedDtd() / "catalog.xml";
  if (!fs::exists(catalog)) return {};
  const std::string tags = tagLibraryCatalog();
  return fs::canonical(catalog).string() + (tags.empty() ? "" : " " + tags);
}

std::string noReferenceReason() {
  // lexically_normal only rewrites the path text; fs::canonical, used above, would throw for a
  // folder that does not exist.
  return sharedDtd().lexically_normal().string() +
         " (the published DTDs with their catalog and samples) is not beside the project, so the "
         "grammar tables cannot be held against the DTDs here";
}

Verdicts verdicts(const std::string& text, const std::string& name) {
  const std::string catalogs = referenceCatalogs();
  // Must stay in scope until both checks in the return statement have run, as they depend on the
  // variable.
  const ScopedVariable catalog("XML_CATALOG_FILES", catalogs.c_str());
  xmlvalidation::Options table, dtd;
  table.against = xmlvalidation::Options::Against::Table;
  dtd.against = xmlvalidation::Options::Against::Dtd;
  return {xmlvalidation::checkText(text, name, table), xmlvalidation::checkText(text, name, dtd)};
}

::testing::AssertionResult grammarVerdictsAgree(const std::string& text, const std::string& name) {
  if (referenceCatalogs().empty() || text.find("<!DOCTYPE") == std::string::npos)
    return ::testing::AssertionSuccess();
  const Verdicts v = verdicts(text, name);
  // Only valid or invalid is compared, not the messages: two invalid verdicts agree even if their
  // reasons differ. The comparison is also skipped when either side did not really validate.
  if (!v.dtd.dtd || !v.table.validated || v.table.ok() == v.dtd.ok()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << name << ": the grammar table " << v.table.grammar << " finds it "
                                       << (v.table.ok() ? "valid" : "invalid") << ", its DTD "
                                       << (v.dtd.ok() ? "valid" : "invalid") << "\ntable:\n"
                                       << v.table.describe(name) << "DTD:\n"
                                       << v.dtd.describe(name) << "the document:\n"
                                       << text;
}

xmlvalidation::Result checkDescriptorFile(const std::string& path) {
  // EXPECT_TRUE is not fatal, so a disagreement fails the test but the caller still gets the
  // result.
  EXPECT_TRUE(grammarVerdictsAgree(readFile(path), path));
  return xmlvalidation::checkFile(path);
}

}  // namespace testsupport
