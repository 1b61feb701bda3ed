// The web-server target: the sample's WAR deployed by the real program onto a real Tomcat 10,
// and the copy step's edge cases in process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <pugixml.hpp>

#include "platform/DeployError.h"
#include "support/ProgramRun.h"
#include "support/TestJdk.h"
#include "targets/HttpProbe.h"
#include "targets/TargetHarness.h"
#include "targets/TomcatServer.h"

namespace fs = std::filesystem;
using targettest::TargetHarness;
using targettest::TomcatServer;
using testsupport::expectInOrder;

namespace {

// Has to match the literal in TargetHarness::fillTrees, which picks tomcat32 by this exact text.
const char* const kWebServer = "Web Server (J2EE 1.2)";

httpprobe::Answer fetch(const std::string& url) {
  httpprobe::Url parsed;
  // A bad URL becomes an answer with status 0 and an error text, so the caller's status check
  // reports it like a failed request.
  if (!httpprobe::parseUrl(url, parsed, nullptr)) return {0, "", "bad URL " + url};
  // The first request for a JSP also makes Tomcat compile the page, and the time limit has to
  // leave room for that.
  return httpprobe::get(parsed, 30000);
}

// servlet-name -> the URL patterns web.xml maps to it.
std::map<std::string, std::vector<std::string>> servletMappings(const fs::path& webXml) {
  pugi::xml_document doc;
  // The load result is not looked at: an unreadable file gives an empty map, which the caller's
  // size check turns into a failure.
  doc.load_file(webXml.c_str());
  std::map<std::string, std::vector<std::string>> mappings;
  // A servlet with two servlet-mapping elements ends up as one key with two patterns, in document
  // order.
  for (pugi::xml_node m : doc.child("web-app").children("servlet-mapping"))
    mappings[m.child_value("servlet-name")].push_back(m.child_value("url-pattern"));
  return mappings;
}

// A Tomcat 10 of the test's own, into whose folder for javax WARs the real program deploys;
// its log is shown under a test that failed.
class TomcatDeploy : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = TomcatServer::unavailable(); !why.empty()) {
      if (std::getenv("CI")) FAIL() << why;
      GTEST_SKIP() << why;
    }
    tomcat.emplace();
  }
  void TearDown() override {
    if (tomcat && HasFailure()) std::cerr << "Tomcat's log:\n" << tomcat->log();
  }

  // A J2EE 1.2 WAR of these elements of the sample keeps the javax namespace: it goes where
  // Tomcat converts it.
  testsupport::ProgramResult deploy(const std::vector<std::string>& selection) {
    const fs::path model = targettest::writeSampleModel(runner.temp(), selection);
    return runner.run({"--model", model.string(), "--batch", "--target", kWebServer, "--set",
                       "Deployment Unit Name=shop", "--set",
                       "Destination Directory=" + tomcat->legacyApps().string(), "--set",
                       "Web Server URL=" + tomcat->url(), "--set", "Web Server Wait (seconds)=20", "--set",
                       "JDK Root Directory=" + packagingtest::jdkHome()});
  }

  testsupport::ProgramRunner runner;
  std::optional<TomcatServer> tomcat;
};

TEST_F(TomcatDeploy, TheSampleWarAnswersOnEveryServletMappingOfItsWebXml) {
  const fs::path destination = tomcat->legacyApps();
  const testsupport::ProgramResult run = deploy(targettest::sampleWebTier());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  expectInOrder(
      run.log,
      {"---------------\nDeploying to Tomcat 3.2...\n", "+++ Cleaning temporary folder...\n",
       "Creating web.xml file...\n", "Create Web Archive File (WAR)...\n", "Packaging the War...\n",
       "Copying shop.war in " + destination.string() + "\n", "Successful deployment to J2EE Web Server...\n",
       "+++ Waiting up to 20 seconds for the web server to take shop.war at " + tomcat->url() + "/shop...\n",
       "shop.war is deployed and answering: " + tomcat->url() + "/shop gives HTTP "});

  const fs::path webXml = runner.workDir() / "classes/webapp/WEB-INF/web.xml";
  EXPECT_NE(testsupport::readFile(webXml).find("DTD Web Application 2.2"), std::string::npos);
  EXPECT_TRUE(targettest::descriptorsValid({webXml}));

  // Every mapping answers with its servlet's text; a mapping not listed here fails the test.
  const std::map<std::string, std::string> expected = {
      {"com.acme.shop.web.CatalogServlet", "TEA-01 4.50 EUR\nMUG-02 12.00 EUR\nPOT-03 34.90 EUR"},
      {"index.jsp", "Your cart holds 0 items."},
      {"catalog.list.jsp", "<tr><td>Mug</td><td>12.00 EUR</td></tr>"},
      {"cart.view.jsp", "Total: 0.00 EUR"},
  };
  const auto mappings = servletMappings(webXml);
  EXPECT_EQ(mappings.size(), expected.size());
  for (const auto& [servlet, patterns] : mappings) {
    ASSERT_TRUE(expected.count(servlet)) << "no expected text for " << servlet;
    for (std::string pattern : patterns) {
      SCOPED_TRACE(servlet + " at " + pattern);
      if (pattern.ends_with("/*")) pattern.replace(pattern.size() - 1, 1, "everything");
      const httpprobe::Answer answer = fetch(tomcat->url() + "/shop" + pattern);
      EXPECT_EQ(answer.status, 200) << answer.error << answer.body;
      EXPECT_NE(answer.body.find(expected.at(servlet)), std::string::npos) << answer.body;
    }
  }
  // The page itself, with its tag library, and a plain file.
  EXPECT_NE(fetch(tomcat->url() + "/shop/index.jsp").body.find("Your cart holds 0 items."),
            std::string::npos);
  EXPECT_NE(fetch(tomcat->url() + "/shop/welcome.html").body.find("Loose tea"), std::string::npos);

  tomcat->stop();
  EXPECT_EQ(tomcat->severeLines(), "");
}

// The whole web tier, its filter and listener with it: web.xml takes the 2.3 DOCTYPE, which
// can declare them, and Tomcat, checking it against that DTD, runs the filter.
TEST_F(TomcatDeploy, TheSampleWithItsFilterAndListenerIsServlet23AndAnswers) {
  std::vector<std::string> selection = targettest::sampleWebTier();
  selection.insert(selection.end(), {"ShopModel::com::acme::shop::web::AuditFilter",
                                     "ShopModel::com::acme::shop::web::SessionCounter"});
  const testsupport::ProgramResult run = deploy(selection);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  expectInOrder(run.log,
                {"WARNING: web.xml declares Servlet 2.3, not 2.2: it holds the filter "
                 "(com.acme.shop.web.AuditFilter), filter-mapping (com.acme.shop.web.AuditFilter, /*) and "
                 "listener (com.acme.shop.web.SessionCounter)",
                 "shop.war is deployed and answering: "});
  const fs::path webXml = runner.workDir() / "classes/webapp/WEB-INF/web.xml";
  EXPECT_NE(testsupport::readFile(webXml).find("DTD Web Application 2.3"), std::string::npos);
  EXPECT_TRUE(targettest::descriptorsValid({webXml}));

  const httpprobe::Answer catalog = fetch(tomcat->url() + "/shop/catalog");
  EXPECT_EQ(catalog.status, 200) << catalog.error << catalog.body;
  tomcat->stop();
  EXPECT_NE(tomcat->log().find("request /shop/catalog"), std::string::npos) << "the filter did not run";
  EXPECT_EQ(tomcat->severeLines(), "");
}

// ---- The copy step, in process -----------------------------------------------------------

std::string joined(const std::vector<std::string>& log) {
  // Each entry ends in a newline, so a search text that ends in one also checks where the entry
  // ends.
  std::string text;
  for (const std::string& entry : log) text += entry + "\n";
  return text;
}

TEST(WebServerCopy, TheWarNameAndWhetherItIsCopied) {
  // A missing .war is added, an existing one is not doubled, blanks around the name are dropped
  // and an empty name falls back to KelmArchive.war.
  const struct {
    const char* unit;
    bool destination;
    const char* war;  // the WAR in the destination, "" for none
  } cases[] = {
      {"shop", true, "shop.war"},    {"shop.war", true, "shop.war"},
      {"", true, "KelmArchive.war"}, {"  shop  ", true, "shop.war"},
      {"shop", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("unit '") + c.unit + "'" + (c.destination ? "" : ", no destination"));
    // A new harness for each case: its destructor restores the process-wide WAR name, so no case
    // sees the name of the one before.
    TargetHarness h(kWebServer);
    const fs::path destination = h.temp.path() / "webapps";
    // Created even for the case without a destination, so that the listing below can show that
    // nothing was put there.
    fs::create_directories(destination);
    h.set("Deployment Unit Name", c.unit);
    h.set("Destination Directory", c.destination ? destination.string() : "");
    h.fillTrees("WAR");
    h.deploy(false, "WAR");

    std::vector<std::string> copied;
    for (const auto& entry : fs::directory_iterator(destination)) copied.push_back(entry.path().filename());
    // An empty war text has a zero first character and stands for an empty folder. The comparison
    // covers the whole listing, so a stray extra file fails as well.
    EXPECT_EQ(copied, c.war[0] ? std::vector<std::string>{c.war} : std::vector<std::string>{});
    const std::string log = joined(h.log());
    // Without a destination neither the copy nor the success line may appear.
    EXPECT_EQ(log.find("Copying ") != std::string::npos, c.destination) << log;
    EXPECT_EQ(log.find("Successful deployment to J2EE Web Server...") != std::string::npos, c.destination);
    if (c.destination) {
      expectInOrder(
          log, {std::string("Copying ") + c.war + " in " + destination.string() + "\n",
                "Successful deployment to J2EE Web Server...\n",
                std::string("No 'Web Server URL' is set: not waiting for the web server to take ") + c.war});
    }
    // The progress steps are the same whether or not the WAR is copied.
    EXPECT_EQ(h.form.values, (std::vector<int>{10, 20, 50, 60, 80, 95, 100}));
    EXPECT_TRUE(targettest::descriptorsValid({h.workDir() / "classes/webapp/WEB-INF/web.xml"}));
  }
}

TEST(WebServerCopy, ACopyThatFailsIsAnErrorAndNoSuccess) {
  TargetHarness h(kWebServer);
  // This folder is deliberately not created; its absence is what makes the copy fail.
  const fs::path destination = h.temp.path() / "no such webapps";
  h.set("Deployment Unit Name", "shop");
  h.set("Destination Directory", destination.string());
  h.fillTrees("WAR");
  const std::string message =
      "the WAR shop.war was not copied into " + destination.string() + ": there is no such folder";
  try {
    h.deploy(false, "WAR");
    FAIL() << "the failed copy passed for a success";
  } catch (const platform::DeployError& e) {
    // The exception carries the bare message, while the log shows the same text after "!!!error:
    // ".
    EXPECT_EQ(e.description(), message);
  }
  const std::string log = joined(h.log());
  EXPECT_NE(log.find("!!!error: " + message + "\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("Successful deployment"), std::string::npos) << log;
}

TEST(WebServerCopy, TheWaitForTheServerSaysWhatItDid) {
  const struct {
    const char* url;
    const char* line;
    bool fails;
  } cases[] = {
      {"", "No 'Web Server URL' is set: not waiting for the web server to take KelmArchive.war", false},
      {"https://localhost:8443",
       "!!!error: 'Web Server URL' https://localhost:8443 is no URL the wizard can ask (only http:// URLs "
       "are "
       "understood): not waiting for the web server to take KelmArchive.war",
       false},
      {"http://127.0.0.1:1",
       "!!!error: the web server did not take KelmArchive.war within 1 seconds: "
       "http://127.0.0.1:1/KelmArchive: "
       "cannot connect to 127.0.0.1:1: Connection refused (the web server's log tells why)",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    TargetHarness h(kWebServer);
    fs::create_directories(h.temp.path() / "webapps");
    h.set("Destination Directory", (h.temp.path() / "webapps").string());
    h.set("Web Server URL", c.url);
    // Keeps the refused connection short; the number also appears in the expected message as
    // "within 1 seconds".
    h.set("Web Server Wait (seconds)", "1");
    h.fillTrees("WAR");
    // The exception is turned into a flag because the log is checked after both outcomes.
    bool failed = false;
    try {
      h.deploy(false, "WAR");
    } catch (const platform::DeployError&) {
      failed = true;
    }
    EXPECT_EQ(failed, c.fails);
    // The line has to be the last entry, so nothing may be logged after it, even when the
    // deployment throws.
    EXPECT_EQ(h.log().back(), c.line);
  }
}

TEST(WebServerCopy, AReferenceImplementationDeploymentAfterItUsesTheWarNameItSet) {
  TargetHarness web(kWebServer);
  web.set("Deployment Unit Name", "shop");
  web.set("Destination Directory", "");
  web.fillTrees("WAR");
  web.deploy(false, "WAR");
  ASSERT_EQ(web.fx.common.deployment().warFileName, "shop.war");

  // In the same run, through the same services.
  TargetHarness& ri = web;
  ri.chooseTarget("Sun J2EE Reference Implementation (J2EE 1.3)");
  ri.set("Sun J2EE Home Directory", ri.standInHome("sunri").string());
  ri.fillTrees("EAR");
  ri.deploy(true, "EAR");
  const fs::path ear = ri.workDir() / "ear";
  EXPECT_THAT(targettest::sortedEntries(ear / "KelmArchive.ear"), ::testing::Contains("shop.war"));
  EXPECT_NE(testsupport::readFile(ear / "META-INF/application.xml").find("<web-uri>shop.war</web-uri>"),
            std::string::npos);
  EXPECT_NE(
      testsupport::readFile(ear / "META-INF/sun-j2ee-ri.xml").find("<module-name>shop.war</module-name>"),
      std::string::npos);
  EXPECT_EQ(targettest::standInCalls(ri.temp.path() / "sunri").size(), 2u) << joined(ri.log());
}

}  // namespace
