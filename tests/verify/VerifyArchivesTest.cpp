// `j2eedeploy --verify ARCHIVE...` on archives made by hand with the jar tool.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>

#include "platform/Spawn.h"
#include "platform/Text.h"
#include "support/ProgramRun.h"
#include "support/TestJdk.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

class VerifyArchivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(packagingtest::jdkHome().empty()) << "no JDK with a jar tool";
    runner.environment["XML_CATALOG_FILES"] = "";  // the same findings wherever the test runs
  }

  // Packs the files into an archive with the jar tool; answers its path.
  std::string pack(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
    const fs::path folder = temp.path() / ("content-" + name);
    for (const auto& [file, text] : files) testsupport::writeFile(folder / file, text);
    const fs::path archive = temp.path() / name;
    spawn::runProcess(
        {packagingtest::jdkHome() + "/bin/jar", "cf", archive.string(), "-C", folder.string(), "."}, "");
    return archive.string();
  }

  testsupport::ProgramResult verify(const std::vector<std::string>& archives, bool json = false) {
    std::vector<std::string> arguments = {"--verify"};
    arguments.insert(arguments.end(), archives.begin(), archives.end());
    if (json) arguments.push_back("--json");
    return runner.run(arguments);
  }

  testsupport::ScopedTempDir temp;
  testsupport::ProgramRunner runner;
};

const std::pair<std::string, std::string> kCartWebXml = {
    "WEB-INF/web.xml",
    "<web-app>\n  <servlet>\n    <servlet-name>cart</servlet-name>\n"
    "    <servlet-class>com.acme.CartServlet</servlet-class>\n  </servlet>\n  <servlet-mapping>\n"
    "    <servlet-name>cart</servlet-name>\n    <url-pattern>/cart</url-pattern>\n  </servlet-mapping>\n"
    "  <ejb-ref>\n    <ejb-ref-name>ejb/Cart</ejb-ref-name>\n    <home>com.acme.CartHome</home>\n"
    "    <remote>com.acme.Cart</remote>\n    <ejb-link>Cart</ejb-link>\n  </ejb-ref>\n</web-app>\n"};

const std::vector<std::pair<std::string, std::string>> kCartJar = {
    {"META-INF/ejb-jar.xml",
     "<ejb-jar>\n  <enterprise-beans>\n    <session>\n      <ejb-name>Cart</ejb-name>\n"
     "      <home>com.acme.CartHome</home>\n      <remote>com.acme.Cart</remote>\n"
     "      <ejb-class>com.acme.CartBean</ejb-class>\n    </session>\n  </enterprise-beans>\n</ejb-jar>\n"},
    {"com/acme/CartHome.class", "class"},
    {"com/acme/Cart.class", "class"},
    {"com/acme/CartBean.class", "class"}};

TEST_F(VerifyArchivesTest, ArchivesMadeByHandPassOrNameWhatIsWrong) {
  const std::string jar = pack("cart.jar", kCartJar);
  // The WAR holds the servlet; the bean's interfaces are in the EJB module of the EAR, so the
  // WAR alone can only warn of them.
  const std::string war =
      pack("cart.war", {kCartWebXml, {"WEB-INF/classes/com/acme/CartServlet.class", "c"}});
  auto run = verify({jar});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, jar + " (EJB-JAR): no findings\n");

  const std::string earFolder = (temp.path() / "content-shop.ear").string();
  fs::create_directories(earFolder);
  fs::copy_file(jar, earFolder + "/cart.jar");
  fs::copy_file(war, earFolder + "/cart.war");
  fs::copy_file(war, earFolder + "/admin.war");
  const std::string ear =
      pack("shop.ear",
           {{"META-INF/application.xml",
             "<application>\n  <display-name>Shop</display-name>\n"
             "  <module><web><web-uri>cart.war</web-uri><context-root>shop</context-root></web></module>\n"
             "  <module><web><web-uri>admin.war</web-uri><context-root>/shop/</context-root></web></module>\n"
             "  <module><ejb>cart.jar</ejb></module>\n  <module><ejb>stock.jar</ejb></module>\n"
             "</application>\n"}});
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

TEST_F(VerifyArchivesTest, FindingsAsJson) {
  const std::string war = pack("a\"b.war", {{"WEB-INF/web.xml",
                                             "<web-app>\n<filter-mapping><filter-name>audit</filter-name>"
                                             "</filter-mapping>\n</web-app>\n"}});
  const auto run = verify({war}, true);
  EXPECT_EQ(run.exitCode, 1);
  const std::string file = text::replaceAll(war, "\"", "\\\"");
  EXPECT_EQ(run.out, "{\n  \"archives\": [\n    {\"archive\": \"" + file +
                         "\", \"kind\": \"WAR\", \"errors\": 1, \"warnings\": 0, \"findings\": [\n"
                         "      {\"severity\": \"error\", \"file\": \"" +
                         file +
                         "!/WEB-INF/web.xml\", \"line\": 2, \"message\": \"a filter-mapping names the filter "
                         "\\\"audit\\\", which web.xml does not declare\"}\n    ]}\n  ],\n"
                         "  \"errors\": 1,\n  \"warnings\": 0,\n  \"dtdValidation\": false\n}\n");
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

// Servlet 2.3 elements under the 2.2 DTD are a warning: a server that checks the DTD
// refuses them, one that does not runs them.
TEST_F(VerifyArchivesTest, NewerElementsUnderTheServlet22DtdAreAWarning) {
  const std::string war = pack(
      "old.war", {{"WEB-INF/web.xml",
                   "<?xml version=\"1.0\"?>\n"
                   "<!DOCTYPE web-app PUBLIC '-//Sun Microsystems, Inc.//DTD Web Application 2.2//EN' "
                   "'http://java.sun.com/j2ee/dtds/web-app_2_2.dtd'>\n<web-app>\n"
                   "  <listener><listener-class>com.acme.Counter</listener-class></listener>\n</web-app>\n"},
                  {"WEB-INF/classes/com/acme/Counter.class", "c"}});
  runner.environment.erase("XML_CATALOG_FILES");
  const auto run = verify({war});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_THAT(run.out,
              ::testing::StartsWith(war + " (WAR): 0 errors, 1 warning\n  warning: " + war +
                                    "!/WEB-INF/web.xml:4: web.xml declares the Servlet 2.2 DTD, which "
                                    "has no <listener>; a server that checks the file against it "
                                    "refuses it\n"));
}

// ---- Archives that lie about their entries ---------------------------------------------

std::uint32_t crc32(const std::string& data) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (unsigned char byte : data) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

template <typename T>
void put(std::string& out, T value) {
  for (std::size_t i = 0; i < sizeof(T); ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A ZIP archive of one entry, written byte by byte: its data as stored (method 0) or as one
// stored deflate block (method 8), and the uncompressed size it declares, in a ZIP64 extra
// field when asked.
std::string craftedArchive(const std::string& name, const std::string& data, std::uint16_t method,
                           std::uint64_t declared, bool zip64) {
  std::string stored = data;
  if (method == 8) {
    stored.clear();
    put<std::uint8_t>(stored, 1);  // the last block, not compressed
    put<std::uint16_t>(stored, static_cast<std::uint16_t>(data.size()));
    put<std::uint16_t>(stored, static_cast<std::uint16_t>(~data.size()));
    stored += data;
  }
  auto header = [&](bool central) {
    std::string h;
    put<std::uint32_t>(h, central ? 0x02014b50 : 0x04034b50);
    if (central) put<std::uint16_t>(h, 45);
    put<std::uint16_t>(h, 45);
    put<std::uint16_t>(h, 0);
    put<std::uint16_t>(h, method);
    put<std::uint32_t>(h, 0x00210000);  // 1980-01-01
    put<std::uint32_t>(h, crc32(data));
    put<std::uint32_t>(h, zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(stored.size()));
    put<std::uint32_t>(h, zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(declared));
    put<std::uint16_t>(h, static_cast<std::uint16_t>(name.size()));
    put<std::uint16_t>(h, zip64 ? 20 : 0);
    if (central) {
      for (int i = 0; i < 3; ++i) put<std::uint16_t>(h, 0);  // comment, disk, internal attributes
      put<std::uint32_t>(h, 0);                              // external attributes
      put<std::uint32_t>(h, 0);                              // the local header's offset
    }
    h += name;
    if (zip64) {
      put<std::uint16_t>(h, 1);
      put<std::uint16_t>(h, 16);
      put<std::uint64_t>(h, declared);
      put<std::uint64_t>(h, stored.size());
    }
    return h;
  };
  const std::string local = header(false) + stored, central = header(true);
  std::string end;
  put<std::uint32_t>(end, 0x06054b50);
  put<std::uint32_t>(end, 0);
  put<std::uint16_t>(end, 1);
  put<std::uint16_t>(end, 1);
  put<std::uint32_t>(end, static_cast<std::uint32_t>(central.size()));
  put<std::uint32_t>(end, static_cast<std::uint32_t>(local.size()));
  put<std::uint16_t>(end, 0);
  return local + central + end;
}

// The largest resident size of any child this test has waited for.
long childrenPeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss;
}

// What an entry declares is not believed: each archive is refused by the entry, exit code 1,
// with no more memory than a small archive takes.
TEST_F(VerifyArchivesTest, AnEntryThatLiesAboutItsSizeIsRefusedByName) {
  const std::string web = "<web-app/>\n";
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

TEST_F(VerifyArchivesTest, AnArchiveWithoutDescriptors) {
  const std::string jar = pack("util.jar", {{"com/acme/Util.class", "c"}});
  const auto run = verify({jar});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out,
            jar + ": 1 error, 0 warnings\n  error: " + jar +
                ": holds no deployment descriptor: neither META-INF/application.xml, WEB-INF/web.xml nor "
                "META-INF/ejb-jar.xml\n");
}

}  // namespace
