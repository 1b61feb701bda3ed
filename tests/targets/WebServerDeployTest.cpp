// The web-server target: the sample's WAR deployed by the real program onto a real Tomcat 10 and
// a real Jetty 9.4, and in process the copy into the destination, what the destination tells
// about its server, and the wait for the server to take the WAR against a scripted server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <pugixml.hpp>
#include <thread>

#include "platform/DeployError.h"
#include "support/ProgramRun.h"
#include "support/TestJdk.h"
#include "targets/HttpProbe.h"
#include "targets/TargetHarness.h"
#include "targets/WebServerFolder.h"
#include "targets/WebServers.h"

namespace fs = std::filesystem;
using targettest::JettyServer;
using targettest::TargetHarness;
using targettest::TomcatServer;
using targettest::WebServer;
using testsupport::expectInOrder;

namespace {

// Both routes into the target use this exact text: the program gets it as the value of --target,
// and the in-process tests hand it to TargetHarness.
const char* const kWebServer = "Web Server (J2EE 1.2)";

// Skips the test where the server cannot run, except in CI, where it must.
#define REQUIRE_SERVER(Server)                                       \
  if (const std::string why = Server::unavailable(); !why.empty()) { \
    if (std::getenv("CI")) FAIL() << why;                            \
    GTEST_SKIP() << why;                                             \
  }

// Shows the server's log under a test that failed.
struct ShowLogOnFailure {
  // Held by reference, so the guard has to be declared after its server. Locals are destroyed in
  // reverse order, and the log is then read while the server object still exists.
  const WebServer& server;
  ~ShowLogOnFailure() {
    // HasFailure counts both fatal and non-fatal failures recorded so far in the running test, so
    // a failed EXPECT is enough to print the log. A passing or skipped test prints nothing.
    if (::testing::Test::HasFailure()) std::cerr << "The server's log:\n" << server.log();
  }
};

// A URL that does not parse becomes an answer with status 0 and an error text rather than an
// exception. A caller's check for status 200 then fails and prints the reason.
httpprobe::Answer fetch(const std::string& url) {
  httpprobe::Url parsed;
  if (!httpprobe::parseUrl(url, parsed, nullptr)) return {0, "", "", "bad URL " + url};
  return httpprobe::get(parsed, 30000);
}

// Each entry is closed with a newline, the last one too. An expectation that ends in "\n"
// therefore proves that the log entry ends there, and one without it leaves room for more text.
std::string joined(const std::vector<std::string>& log) {
  std::string text;
  for (const std::string& entry : log) text += entry + "\n";
  return text;
}

// The sample's web tier (or the elements selected) deployed by the program as shop.war into
// destination, waiting for the server at url; extra arguments last.
testsupport::ProgramResult deployShop(
    testsupport::ProgramRunner& runner, const fs::path& destination, const std::string& url,
    const std::string& wait, std::vector<std::string> extra = {},
    const std::vector<std::string>& selection = targettest::sampleWebTier()) {
  // The model is written into the runner's own temporary folder, so the runner has to outlive the
  // program's run.
  const fs::path model = targettest::writeSampleModel(runner.temp(), selection);
  // Each property travels as two arguments, "--set" and then "Name=value". Names and values with
  // spaces need no quoting, because every string in the vector is one argument.
  std::vector<std::string> args = {"--model",
                                   model.string(),
                                   "--batch",
                                   "--target",
                                   kWebServer,
                                   "--set",
                                   "Deployment Unit Name=shop",
                                   "--set",
                                   "Destination Directory=" + destination.string(),
                                   "--set",
                                   "Web Server URL=" + url,
                                   "--set",
                                   "Web Server Wait (seconds)=" + wait,
                                   "--set",
                                   "JDK Root Directory=" + packagingtest::jdkHome()};
  args.insert(args.end(), extra.begin(), extra.end());
  return runner.run(args);
}

// Every servlet mapping of the WAR's web.xml answers with its servlet's text; a mapping not
// listed here fails the test. The page with its tag library and a plain file answer too.
void expectTheShopAnswers(const std::string& shop, const fs::path& webXml) {
  // Keyed by the servlet-name in web.xml, not by URL. One servlet may be mapped to several
  // patterns, and the same text is expected at each of them.
  const std::map<std::string, std::string> expected = {
      {"com.acme.shop.web.CatalogServlet", "TEA-01 4.50 EUR\nMUG-02 12.00 EUR\nPOT-03 34.90 EUR"},
      {"index.jsp", "Your cart holds 0 items."},
      {"catalog.list.jsp", "<tr><td>Mug</td><td>12.00 EUR</td></tr>"},
      {"cart.view.jsp", "Total: 0.00 EUR"},
  };
  pugi::xml_document doc;
  // The result of the load needs no check of its own: a missing or unreadable web.xml leaves the
  // document empty, no mapping is collected, and the size comparison below fails with 0 against 4.
  doc.load_file(webXml.c_str());
  std::map<std::string, std::vector<std::string>> mappings;
  for (pugi::xml_node m : doc.child("web-app").children("servlet-mapping"))
    mappings[m.child_value("servlet-name")].push_back(m.child_value("url-pattern"));
  // Catches a servlet that lost its mapping, which the loop would not notice because it visits
  // only what web.xml holds. Together with the lookup in the loop it makes the two sets of names
  // equal.
  EXPECT_EQ(mappings.size(), expected.size());
  for (const auto& [servlet, patterns] : mappings) {
    // Fatal, because expected.at below would throw for an unknown name. ASSERT leaves only this
    // helper, so the calling test carries on after it.
    ASSERT_TRUE(expected.count(servlet)) << "no expected text for " << servlet;
    for (std::string pattern : patterns) {
      SCOPED_TRACE(servlet + " at " + pattern);
      if (pattern.ends_with("/*")) pattern.replace(pattern.size() - 1, 1, "everything");
      const httpprobe::Answer answer = fetch(shop + pattern);
      EXPECT_EQ(answer.status, 200) << answer.error << answer.body;
      EXPECT_NE(answer.body.find(expected.at(servlet)), std::string::npos) << answer.body;
    }
  }
  const std::string index = fetch(shop + "/index.jsp").body;
  EXPECT_NE(index.find("Your cart holds 0 items."), std::string::npos);
  EXPECT_NE(fetch(shop + "/welcome.html").body.find("Loose tea"), std::string::npos);
  // The index page's link to the catalogue leads to the catalogue's page, not to the servlet.
  const std::string link = "<a href=\"";
  // The search for the closing quote starts behind the 9 characters of the opening text. With the
  // link at 100, the address starts at 109 and its length is end minus 109.
  const std::size_t at = index.find(link), end = index.find('"', at + link.size());
  ASSERT_NE(at, std::string::npos) << index;
  const std::string href = index.substr(at + link.size(), end - at - link.size());
  // The address came from the first link on the page. Finding it again directly before the link's
  // caption proves that this first link is the catalogue's and not some other one.
  EXPECT_NE(index.find(href + "\">Browse the catalogue</a>"), std::string::npos) << index;
  EXPECT_NE(fetch(shop + "/" + href).body.find("<tr><td>Mug</td><td>12.00 EUR</td></tr>"), std::string::npos)
      << href;
}

// What a deployment that the server took logs, in order.
void expectAnsweringLog(const std::string& log, const fs::path& destination, const std::string& url) {
  // The texts fix what a caller must have deployed: the unit name shop, a wait of 20 seconds, and
  // a server URL without a trailing slash. The line that reports the answer is matched without its
  // end, since a server that redirects "/shop" gets a longer sentence there.
  expectInOrder(log,
                {"---------------\nDeploying to Tomcat 3.2...\n", "+++ Cleaning temporary folder...\n",
                 "Creating web.xml file...\n", "Create Web Archive File (WAR)...\n", "Packaging the War...\n",
                 "Copying shop.war in " + destination.string() + "\n",
                 "+++ Waiting up to 20 seconds for the web server to take shop.war at " + url + "/shop...\n",
                 "shop.war is deployed and answering: " + url + "/shop",
                 "\nSuccessful deployment to J2EE Web Server...\n"});
}

// ---- Real servers ---------------------------------------------------------------------------

TEST(TomcatDeploy, TheSampleWarAnswersOnEveryServletMappingOfItsWebXml) {
  // Has to come before the server object is made: the macro returns from the test when the server
  // cannot run, and nothing has been started by then.
  REQUIRE_SERVER(TomcatServer);
  testsupport::ProgramRunner runner;
  TomcatServer tomcat;
  ShowLogOnFailure showLog{tomcat};

  // A J2EE 1.2 WAR keeps the javax namespace: it goes where Tomcat converts it.
  const testsupport::ProgramResult run = deployShop(runner, tomcat.legacyApps(), tomcat.url(), "20");
  // Fatal, since a failed deployment would make the checks of web.xml and of the pages fail one
  // after another and hide the first cause.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  expectAnsweringLog(run.log, tomcat.legacyApps(), tomcat.url());
  // The warning depends on the folder, not only on the WAR: the same javax classes bring it up
  // when the destination is the ordinary application folder.
  EXPECT_EQ(run.log.find("WARNING: shop.war uses javax.servlet"), std::string::npos) << run.log;

  // This is the descriptor the program generated in its work folder. It serves twice: its DOCTYPE
  // is checked, and its mappings decide which pages are requested.
  const fs::path webXml = runner.workDir() / "classes/webapp/WEB-INF/web.xml";
  EXPECT_NE(testsupport::readFile(webXml).find("DTD Web Application 2.2"), std::string::npos);
  EXPECT_TRUE(targettest::descriptorsValid({webXml}));
  expectTheShopAnswers(tomcat.url() + "/shop", webXml);
  // The server is stopped before its log is judged, so that severe lines written while the
  // application shuts down count as well.
  tomcat.stop();
  EXPECT_EQ(tomcat.severeLines(), "");
}

// The whole web tier, its filter and listener with it: web.xml takes the 2.3 DOCTYPE, which
// can declare them, and Tomcat, checking it against that DTD, runs the filter.
TEST(TomcatDeploy, TheSampleWithItsFilterAndListenerIsServlet23AndAnswers) {
  REQUIRE_SERVER(TomcatServer);
  testsupport::ProgramRunner runner;
  TomcatServer tomcat;
  ShowLogOnFailure showLog{tomcat};
  std::vector<std::string> selection = targettest::sampleWebTier();
  selection.insert(selection.end(), {"ShopModel::com::acme::shop::web::AuditFilter",
                                     "ShopModel::com::acme::shop::web::SessionCounter"});
  // The empty braces stand for "no extra arguments"; they are needed only to reach the selection,
  // which is the last parameter.
  const testsupport::ProgramResult run =
      deployShop(runner, tomcat.legacyApps(), tomcat.url(), "20", {}, selection);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The warning has to name each element that forced the newer DOCTYPE, the filter's mapping with
  // its pattern included, and it has to come before the server's answer.
  expectInOrder(run.log,
                {"WARNING: web.xml declares Servlet 2.3, not 2.2: it holds the filter "
                 "(com.acme.shop.web.AuditFilter), filter-mapping (com.acme.shop.web.AuditFilter, /*) and "
                 "listener (com.acme.shop.web.SessionCounter)",
                 "shop.war is deployed and answering: "});
  const fs::path webXml = runner.workDir() / "classes/webapp/WEB-INF/web.xml";
  EXPECT_NE(testsupport::readFile(webXml).find("DTD Web Application 2.3"), std::string::npos);
  EXPECT_TRUE(targettest::descriptorsValid({webXml}));
  // The same expectations hold as without the filter and listener, because only servlet-mapping
  // elements are collected and a filter-mapping is a different element.
  expectTheShopAnswers(tomcat.url() + "/shop", webXml);
  tomcat.stop();
  // The pages look the same with or without the filter, so the proof that it ran is its line in
  // the server's log for the index page requested just above.
  EXPECT_NE(tomcat.log().find("request /shop/index.jsp"), std::string::npos) << "the filter did not run";
  EXPECT_EQ(tomcat.severeLines(), "");
}

// The shipped default destination is a Tomcat 10 application folder, where a javax web tier
// is dead: said before it is copied, and again when the wait for it fails.
TEST(TomcatDeploy, AJavaxWarInTheJakartaFolderIsWarnedAboutAndItsFailedWaitSaysWhy) {
  REQUIRE_SERVER(TomcatServer);
  testsupport::ProgramRunner runner;
  TomcatServer tomcat;
  ShowLogOnFailure showLog{tomcat};

  // The wait is expected to run out, so it is short; the error text below repeats the 4.
  const testsupport::ProgramResult run = deployShop(runner, tomcat.apps(), tomcat.url(), "4");
  EXPECT_EQ(run.exitCode, 1) << run.err;
  // The advice appears twice in the log, once in the warning before the copy and once inside the
  // brackets of the final error. Built once here, it has to be word for word the same in both.
  const std::string wayOut =
      "give it to Tomcat through " + tomcat.legacyApps().string() +
      " instead, with Tomcat's migration tool in Tomcat's lib folder (Debian's "
      "tomcat-jakartaee-migration), which converts it as Tomcat deploys it, or deploy it to "
      "a javax server such as Jetty 9";
  expectInOrder(run.log,
                {"WARNING: shop.war uses javax.servlet classes, which Tomcat 10 and later do not run: in " +
                     tomcat.apps().string() + " it will not start; " + wayOut + "\n",
                 "Copying shop.war in " + tomcat.apps().string() + "\n",
                 "!!!error: the web server did not take shop.war within 4 seconds: " + tomcat.url() + "/shop",
                 // What it answers between: its pages fail on the javax classes Tomcat lacks.
                 " (the web server's log tells why; shop.war uses javax.servlet classes, which Tomcat 10 and "
                 "later do not run: " +
                     wayOut + ")\n"});
  // The copy itself succeeded, which is why the absence of the success line is checked separately
  // from the exit code.
  EXPECT_EQ(run.log.find("Successful deployment"), std::string::npos) << run.log;
}

TEST(JettyDeploy, TheSampleWarAnswersOnEveryServletMappingOfItsWebXml) {
  REQUIRE_SERVER(JettyServer);
  testsupport::ProgramRunner runner;
  JettyServer jetty;
  ShowLogOnFailure showLog{jetty};

  const testsupport::ProgramResult run = deployShop(runner, jetty.apps(), jetty.url(), "20");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Jetty sends the context's own name to its root first.
  expectAnsweringLog(run.log, jetty.apps(), jetty.url());
  // The redirect from "/shop" to "/shop/" is not taken as the answer. The log has to show that it
  // was followed and that the page behind it gave 200.
  EXPECT_NE(run.log.find("/shop leads to " + jetty.url() + "/shop/, which gives HTTP 200\n"),
            std::string::npos)
      << run.log;
  expectTheShopAnswers(jetty.url() + "/shop", runner.workDir() / "classes/webapp/WEB-INF/web.xml");
  jetty.stop();
  // Unlike Tomcat's severe lines, the bar here is any warning at all in Jetty's log, read after
  // the stop.
  EXPECT_EQ(jetty.linesWith(":WARN:"), "");
}

// Jetty sends "/shop" to "/shop/" also for a context that failed to start, where "/shop/" is
// then no page at all: no success.
TEST(JettyDeploy, AContextThatFailsToStartIsNoSuccess) {
  REQUIRE_SERVER(JettyServer);
  testsupport::ProgramRunner runner;
  JettyServer jetty;
  ShowLogOnFailure showLog{jetty};

  // A library in WEB-INF/lib that is no archive: Jetty refuses to start the context.
  const fs::path broken = runner.temp() / "broken.jar";
  // Plain text under a .jar name is enough: Jetty opens the libraries of WEB-INF/lib as archives
  // when it starts the context, and this one cannot be opened.
  testsupport::writeFile(broken, "no archive\n");
  const testsupport::ProgramResult run =
      deployShop(runner, jetty.apps(), jetty.url(), "3",
                 {"--set", "Additional Jars to deploy in 'War'=" + broken.string(), "--no-verify"});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  // The address in the message ends in a slash although the wait began at "/shop": it is the
  // address reached after the redirect, where the 404 was found.
  EXPECT_NE(run.log.find("!!!error: the web server did not take shop.war within 3 seconds: " + jetty.url() +
                         "/shop/: it answers HTTP 404 (the web server's log tells why)\n"),
            std::string::npos)
      << run.log;
  EXPECT_EQ(run.log.find("Successful deployment"), std::string::npos) << run.log;
  // Ties the 404 to its intended cause. Without this check a WAR that Jetty had simply not noticed
  // yet would pass the test as well.
  EXPECT_NE(jetty.linesWith("Failed startup of context"), "");
}

// ---- The copy, in process -------------------------------------------------------------------

TEST(WebServerCopy, TheWarNameAndWhetherItIsCopied) {
  // The rows cover how the file name is derived: the extension is added once ("shop" and
  // "shop.war" both give shop.war), surrounding blanks are dropped, and an empty unit name falls
  // back to KelmArchive. The last row leaves the destination unset.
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
    TargetHarness h(kWebServer);
    const fs::path destination = h.temp.path() / "webapps";
    // The folder is made even for the row that does not name it, so that the listing below can
    // show it stayed empty.
    fs::create_directories(destination);
    h.set("Deployment Unit Name", c.unit);
    h.set("Destination Directory", c.destination ? destination.string() : "");
    h.fillTrees("WAR");
    h.deploy(false, "WAR");

    std::vector<std::string> copied;
    for (const auto& entry : fs::directory_iterator(destination)) copied.push_back(entry.path().filename());
    // The whole listing is compared, not just the WAR's presence, so a temporary file left behind
    // by the copy fails the test too.
    EXPECT_EQ(copied, c.war[0] ? std::vector<std::string>{c.war} : std::vector<std::string>{});
    const std::string log = joined(h.log());
    EXPECT_EQ(log.find("Copying ") != std::string::npos, c.destination) << log;
    // Nothing asked the server whether it took the WAR: no success is claimed.
    EXPECT_EQ(log.find("Successful deployment"), std::string::npos) << log;
    if (c.destination) {
      expectInOrder(log, {std::string("Copying ") + c.war + " in " + destination.string() + "\n",
                          std::string("No 'Web Server URL' is set: ") + c.war +
                              " was copied, and nothing checked that the web server took it\n"});
    } else {
      // The WAR is made all the same: the log says where it stays.
      EXPECT_NE(log.find("No 'Destination Directory' is set: shop.war stays in " +
                         (h.workDir() / "ear").string() + "/ and was copied into no web server's folder\n"),
                std::string::npos)
          << log;
      EXPECT_TRUE(fs::is_regular_file(h.workDir() / "ear" / "shop.war"));
    }
    // The form has to receive the same seven values whether or not the WAR is copied, so skipping
    // the copy may not leave the series short of 100.
    EXPECT_EQ(h.form.values, (std::vector<int>{10, 20, 50, 60, 80, 95, 100}));
    EXPECT_TRUE(targettest::descriptorsValid({h.workDir() / "classes/webapp/WEB-INF/web.xml"}));
  }
}

// The two rows are a destination that does not exist and one that is a plain file. Neither may be
// repaired by creating or replacing something; the message has to name the path and the reason.
TEST(WebServerCopy, ACopyThatFailsIsAnErrorAndNoSuccess) {
  const struct {
    const char* destination;
    bool file;  // a file stands where the folder is wanted
    const char* reason;
  } cases[] = {{"no such webapps", false, "there is no such folder"},
               {"webapps.txt", true, "it is no folder"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.destination);
    TargetHarness h(kWebServer);
    const fs::path destination = h.temp.path() / c.destination;
    if (c.file) testsupport::writeFile(destination, "mine\n");
    h.set("Deployment Unit Name", "shop");
    h.set("Destination Directory", destination.string());
    h.fillTrees("WAR");
    const std::string message =
        "the WAR shop.war was not copied into " + destination.string() + ": " + c.reason;
    // The failure has to come out twice with one wording: as the description of the exception, and
    // as a log line with "!!!error: " in front. An exception of another type is not caught and
    // fails the test.
    try {
      h.deploy(false, "WAR");
      ADD_FAILURE() << "the failed copy passed for a success";
    } catch (const platform::DeployError& e) {
      EXPECT_EQ(e.description(), message);
    }
    const std::string log = joined(h.log());
    EXPECT_NE(log.find("!!!error: " + message + "\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Successful deployment"), std::string::npos) << log;
    // The file that stood in the way belongs to someone else, so its content has to survive the
    // failed copy.
    if (c.file) {
      EXPECT_EQ(testsupport::readFile(destination), "mine\n");
    }
  }
}

// Anyone who may write a shared application folder may plant a link where the copy goes; the
// copy is made under a name of its own and renamed into place, through no link.
TEST(WebServerCopy, WhatIsPlantedInTheDestinationIsNeverWrittenThrough) {
  // The first two rows occupy a predictable temporary name, which has to be left exactly as found.
  // The third puts a link where the WAR itself goes; there the rename replaces the link and does
  // not touch what it points to.
  const struct {
    const char* name;
    std::function<void(const fs::path& destination, const fs::path& victim)> plant;
    std::vector<std::string> left;  // what the destination holds afterwards besides shop.war
  } cases[] = {
      {"a link at the old fixed temporary name",
       [](const fs::path& d, const fs::path& v) { fs::create_symlink(v, d / ".shop.war.part"); },
       {".shop.war.part"}},
      {"a file at the old fixed temporary name",
       [](const fs::path& d, const fs::path&) { testsupport::writeFile(d / ".shop.war.part", "mine\n"); },
       {".shop.war.part"}},
      {"a link at the WAR's own name",
       [](const fs::path& d, const fs::path& v) { fs::create_symlink(v, d / "shop.war"); },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TargetHarness h(kWebServer);
    const fs::path destination = h.temp.path() / "webapps", victim = h.temp.path() / "victim";
    fs::create_directories(destination);
    // The victim lies outside the destination, so the only way a deployment could change its
    // content is by writing through one of the planted links.
    testsupport::writeFile(victim, "precious\n");
    c.plant(destination, victim);
    h.set("Deployment Unit Name", "shop");
    h.set("Destination Directory", destination.string());
    h.fillTrees("WAR");
    h.deploy(false, "WAR");

    EXPECT_EQ(testsupport::readFile(victim), "precious\n");
    const fs::path war = destination / "shop.war";
    // symlink_status looks at the entry itself. With plain status, a link that leads to a regular
    // file would pass here.
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(war)));
    EXPECT_EQ(testsupport::readFile(war), testsupport::readFile(h.workDir() / "ear" / "shop.war"));
    // The server often runs under another account than the deployer, so a WAR readable only by its
    // owner would be copied and still never start.
    EXPECT_EQ(fs::status(war).permissions() & fs::perms::others_read, fs::perms::others_read);
    // Shows both sides at once: what was planted under the temporary name is still there, and the
    // copy's own temporary name is gone. At most one entry is expected, so the listing's order
    // does not matter.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(destination))
      if (entry.path().filename() != "shop.war") left.push_back(entry.path().filename());
    EXPECT_EQ(left, c.left);
    // Holds only for the row that planted a file: in the link's row the entry is no regular file,
    // and in the last row it does not exist.
    if (fs::is_regular_file(fs::symlink_status(destination / ".shop.war.part"))) {
      EXPECT_EQ(testsupport::readFile(destination / ".shop.war.part"), "mine\n");
    }
  }
}

TEST(WebServerCopy, AReferenceImplementationDeploymentAfterItUsesTheWarNameItSet) {
  TargetHarness web(kWebServer);
  web.set("Deployment Unit Name", "shop");
  web.set("Destination Directory", "");
  web.fillTrees("WAR");
  web.deploy(false, "WAR");
  // This shared value is what the first deployment leaves for the second. It is fatal here, as the
  // checks of the EAR below would otherwise fail without showing where the name was lost.
  ASSERT_EQ(web.fx.common.deployment().warFileName, "shop.war");

  // In the same run, through the same services.
  TargetHarness& ri = web;
  // A reference to the same harness, not a second one: a new harness would start with fresh
  // services and could not show that the name carries over.
  ri.chooseTarget("Sun J2EE Reference Implementation (J2EE 1.3)");
  ri.set("Sun J2EE Home Directory", ri.standInHome("sunri").string());
  ri.fillTrees("EAR");
  ri.deploy(true, "EAR");
  const fs::path ear = ri.workDir() / "ear";
  // The name has to agree in three places: the entry inside the EAR, the web-uri of
  // application.xml and the module-name of sun-j2ee-ri.xml. The default name in any of them would
  // leave the descriptors pointing at a module the EAR lacks.
  EXPECT_THAT(targettest::sortedEntries(ear / "KelmArchive.ear"), ::testing::Contains("shop.war"));
  EXPECT_NE(testsupport::readFile(ear / "META-INF/application.xml").find("<web-uri>shop.war</web-uri>"),
            std::string::npos);
  EXPECT_NE(
      testsupport::readFile(ear / "META-INF/sun-j2ee-ri.xml").find("<module-name>shop.war</module-name>"),
      std::string::npos);
  EXPECT_EQ(targettest::standInCalls(ri.temp.path() / "sunri").size(), 2u) << joined(ri.log());
}

// ---- What the destination tells -------------------------------------------------------------

TEST(WebServerFolder, ATomcatTellsWhetherItRunsJavaxApplicationsInTheFolder) {
  const char* const kJakartaWebXml =
      "<web-app xmlns=\"https://jakarta.ee/xml/ns/jakartaee\" version=\"6.0\"/>";
  const char* const kJavaxWebXml = "<web-app xmlns=\"http://xmlns.jcp.org/xml/ns/javaee\" version=\"4.0\"/>";
  // The rows also fix which evidence wins. Tomcat 9 has a javax conf/web.xml and a jakarta library
  // in the server home, and is not refused, so web.xml outranks the home. Jetty's base has that
  // same home library but no conf/server.xml, so it counts as no Tomcat and refuses nothing.
  const struct {
    const char* name;
    std::map<std::string, std::string> files;  // below the server's base
    const char* destination;                   // below the base
    bool home;                                 // the server home's lib/servlet-api.jar is jakarta's
    bool refuses;
    const char* legacy;  // the legacy folder below the base, "" when no Tomcat
  } cases[] = {
      {"no Tomcat (Jetty's base)", {{"start.ini", ""}}, "webapps", true, false, ""},
      {"Tomcat 10's webapps",
       {{"conf/server.xml", "<Server/>"}, {"conf/web.xml", kJakartaWebXml}},
       "webapps",
       false,
       true,
       "webapps-javaee"},
      {"Tomcat 10's legacy folder",
       {{"conf/server.xml", "<Server/>"}, {"conf/web.xml", kJakartaWebXml}},
       "webapps-javaee/",
       false,
       false,
       "webapps-javaee"},
      {"a legacy folder of server.xml's own",
       {{"conf/server.xml", "<Host appBase=\"apps\" legacyAppBase='old apps'/>"},
        {"conf/web.xml", kJakartaWebXml}},
       "old apps",
       false,
       false,
       "old apps"},
      {"Tomcat 9",
       {{"conf/server.xml", "<Server/>"}, {"conf/web.xml", kJavaxWebXml}},
       "webapps",
       true,
       false,
       "webapps-javaee"},
      {"the base's servlet API",
       {{"conf/server.xml", "<Server/>"}, {"lib/servlet-api.jar", "PK..jakarta/servlet/Servlet.class"}},
       "webapps",
       false,
       true,
       "webapps-javaee"},
      {"the server home's servlet API",
       {{"conf/server.xml", "<Server/>"}},
       "webapps",
       true,
       true,
       "webapps-javaee"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ScopedTempDir temp;
    const fs::path base = temp.path() / "base", home = temp.path() / "home";
    for (const auto& [file, text] : c.files) testsupport::writeFile(base / file, text);
    // The library is plain text holding just a class path. The check therefore has to recognise
    // the name in the file's bytes, without needing a readable archive.
    testsupport::writeFile(home / "lib/servlet-api.jar",
                           c.home ? "jakarta/servlet/Servlet" : "javax/servlet/Servlet");
    fs::create_directories(base / c.destination);
    // The base is not passed in: it has to be worked out from the destination, also when that ends
    // in a slash, as in the row for the legacy folder.
    const webserver::TomcatFolder folder =
        webserver::describeTomcatFolder(base / c.destination, home.string());
    // Refusal is about the folder as well as the version: the same Tomcat 10 refuses javax in
    // webapps and accepts it in its legacy folder, whether that has the default name or one set by
    // legacyAppBase.
    EXPECT_EQ(folder.refusesJavax(), c.refuses);
    EXPECT_EQ(folder.isTomcat, c.legacy[0] != 0);
    if (folder.isTomcat) {
      EXPECT_EQ(folder.legacyFolder, base / c.legacy);
    }
  }

  // The sample's servlet and tag handlers are javax classes; its price formatter is none.
  const fs::path classes = testsupport::sourcePath("examples/shop/classes/com/acme/shop");
  // The folder given is the root of the sample's classes, and the servlets lie in packages below
  // it, so the search has to go down into subfolders.
  EXPECT_TRUE(webserver::usesJavaxServlet(classes));
  EXPECT_FALSE(webserver::usesJavaxServlet(classes / "util"));
}

// ---- The wait, against a scripted server ----------------------------------------------------

// An HTTP server on 127.0.0.1 answering each request from a script: path and how often it was
// asked before, to the status line's code and a Location ("" for none).
class ScriptedServer {
 public:
  using Script = std::function<std::pair<int, std::string>(const std::string& path, int asked)>;
  // The socket is listening before the constructor returns, so a client may connect at once; its
  // connection queues until the thread accepts it. The thread is started last, when the socket and
  // all members it uses are ready.
  explicit ScriptedServer(Script script) : script_(std::move(script)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    // The port stays 0 from the zeroed structure, which lets the system choose a free one.
    // getsockname then reads back the number chosen, so parallel runs do not collide.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 16);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~ScriptedServer() {
    // The order matters: the flag ends the loop, the join waits for it, and only then is the
    // socket closed, because the thread polls and accepts on it until it ends.
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The paths asked, in order.
  std::vector<std::string> asked() {
    std::lock_guard<std::mutex> lock(mutex_);
    return asked_;
  }

 private:
  // Serves one connection at a time and one request on each, so the requests are counted in the
  // order they came.
  void serve() {
    while (!stop_) {
      pollfd entry{fd_, POLLIN, 0};
      // The 50 millisecond limit lets the loop look at the stop flag again when nobody connects;
      // without it the destructor's join could wait forever. Zero is the timeout and a negative
      // value an error, and both just go round again.
      if (::poll(&entry, 1, 50) <= 0) continue;
      const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      char buffer[4096];
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      const std::string request(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
      // Cuts the path out of the request line, counting on "GET " in front. In "GET /KelmArchive
      // HTTP/1.1" the path starts at 4 and the next blank is at 16, so 12 characters are taken.
      const std::string path = request.substr(4, request.find(' ', 4) - 4);
      // Counted before the present request is added, so a script sees 0 the first time a path is
      // asked, 1 the second time. Other paths do not affect the number.
      int before = 0;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const std::string& p : asked_) before += p == path;
        asked_.push_back(path);
      }
      // Called after the lock is released, so a script may take its time without holding up a
      // reader of the list.
      const auto [status, location] = script_(path, before);
      std::string answer = "HTTP/1.1 " + std::to_string(status) + " X\r\n";
      if (!location.empty()) answer += "Location: " + location + "\r\n";
      // The empty body is announced and the connection closed after each answer, so the client
      // neither waits for content nor tries to send a second request on it.
      answer += "Content-Length: 0\r\nConnection: close\r\n\r\n";
      ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
      ::close(client);
    }
  }

  Script script_;
  int fd_ = -1;
  int port_ = 0;
  // Atomic because the destructor sets it in the test's thread while the serving thread reads it.
  std::atomic<bool> stop_{false};
  std::thread thread_;
  // Guards asked_, the one member that the serving thread changes while the test may read it.
  std::mutex mutex_;
  std::vector<std::string> asked_;
};

// One deployment of the sample's own selection whose wait asks the server at url.
struct WaitRun {
  std::vector<std::string> log;
  // Set when the deployment threw a DeployError. The log is kept in that case too, as the error's
  // wording is what the tests compare.
  bool failed = false;
};

// No unit name is set, so the WAR is called KelmArchive.war and the application is asked for at
// /KelmArchive. The destination exists, which leaves the wait as the part that decides the
// outcome.
WaitRun deployAndWait(const std::string& url, const std::string& seconds) {
  TargetHarness h(kWebServer);
  fs::create_directories(h.temp.path() / "webapps");
  h.set("Destination Directory", (h.temp.path() / "webapps").string());
  h.set("Web Server URL", url);
  h.set("Web Server Wait (seconds)", seconds);
  h.fillTrees("WAR");
  WaitRun run;
  try {
    h.deploy(false, "WAR");
  } catch (const platform::DeployError&) {
    run.failed = true;
  }
  // Read after the try block so that it is filled on both paths, and copied out before the harness
  // goes away with this function.
  run.log = h.log();
  return run;
}

// An error line and a failed deployment are two things here. A URL that cannot be asked is logged
// as an error, yet the deployment passes because the copy was made; a server that refuses the
// connection until the time is up makes it fail.
TEST(WebServerWait, ItSaysWhatItDidAndClaimsSuccessOnlyAfterAnAnswer) {
  const struct {
    const char* url;
    const char* line;
    bool fails;
  } cases[] = {
      {"",
       "No 'Web Server URL' is set: KelmArchive.war was copied, and nothing checked that the web server took "
       "it",
       false},
      {"https://localhost:8443",
       "!!!error: 'Web Server URL' https://localhost:8443 is no URL the wizard can ask (only http:// URLs "
       "are "
       "understood): KelmArchive.war was copied, and nothing checked that the web server took it",
       false},
      {"http://127.0.0.1:1",
       "!!!error: the web server did not take KelmArchive.war within 1 seconds: "
       "http://127.0.0.1:1/KelmArchive: "
       "cannot connect to 127.0.0.1:1: Connection refused (the web server's log tells why)",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const WaitRun run = deployAndWait(c.url, "1");
    EXPECT_EQ(run.failed, c.fails);
    // Compares the final entry as a whole, so nothing may be logged after it, a success line least
    // of all.
    EXPECT_EQ(run.log.back(), c.line);
    EXPECT_EQ(joined(run.log).find("Successful deployment"), std::string::npos);
  }
}

// 404 and 503 are "not yet"; a redirect within the application is followed and its page
// counts; one out of it is the application's own answer.
TEST(WebServerWait, RedirectsWithinTheApplicationAreFollowedAndNotYetIsWaitedFor) {
  // The application's path is the WAR's name without its extension.
  const std::string app = "/KelmArchive";
  const struct {
    const char* name;
    ScriptedServer::Script script;
    bool answers;
    std::string last;  // the log's last line but one when it answers, else its last; "URL" is the server's
  } cases[] = {
      {"the root redirected, not yet twice",
       [&](const std::string& path, int asked) -> std::pair<int, std::string> {
         // The root redirects every time, and the page behind it gives 503, 503 and then 200. Each
         // round starts at the root again, so three rounds have to fit into the one-second wait.
         if (path == app) return {302, app + "/"};
         return {asked < 2 ? 503 : 200, ""};
       },
       true,
       "KelmArchive.war is deployed and answering: URL/KelmArchive leads to URL/KelmArchive/, which gives "
       "HTTP 200"},
      {"a context that failed: the root redirected, then 404",
       [&](const std::string& path, int) -> std::pair<int, std::string> {
         // Here the Location is a full URL, whereas the other scripts send a bare path, so both
         // forms have to be recognised as lying within the application.
         return path == app ? std::pair<int, std::string>{302, "URL" + app + "/"}
                            : std::pair<int, std::string>{404, ""};
       },
       false,
       "!!!error: the web server did not take KelmArchive.war within 1 seconds: URL/KelmArchive/: it answers "
       "HTTP "
       "404 (the web server's log tells why)"},
      {"a redirect in a loop",
       [&](const std::string& path, int) -> std::pair<int, std::string> {
         // The two paths send the client back and forth without end. The limit on redirects has to
         // stop each round, or the wait would never reach its own deadline.
         return {302, path == app ? app + "/a" : app};
       },
       false,
       "!!!error: the web server did not take KelmArchive.war within 1 seconds: URL/KelmArchive: it "
       "redirects more "
       "than 5 times within the application (the web server's log tells why)"},
      {"a redirect out of the application, to its login",
       [&](const std::string&, int) -> std::pair<int, std::string> {
         // The application's path occurs only in the query. The target has to be judged by its
         // path, /login, which lies outside, so the 302 itself counts as the answer.
         return {302, "/login?back=" + app};
       },
       true, "KelmArchive.war is deployed and answering: URL/KelmArchive, which gives HTTP 302"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the server because the script refers to it, and so it outlives the serving
    // thread. It is still empty when the server starts, since the port is known only afterwards.
    std::string serverUrl;
    ScriptedServer server([&](const std::string& path, int asked) {
      auto answer = c.script(path, asked);
      // Replaces the 3 characters of the placeholder with the real address, which the table could
      // not contain because the port changes from run to run.
      if (answer.second.starts_with("URL")) answer.second.replace(0, 3, serverUrl);
      return answer;
    });
    // Has to be set before the deployment sends its first request, as the script reads it from the
    // serving thread.
    serverUrl = server.url();
    const WaitRun run = deployAndWait(server.url(), "1");
    std::string expected = c.last;
    // Replaces every placeholder, of which the first row has two. The loop ends because the
    // address put in does not contain the capitals it searches for.
    for (std::size_t at; (at = expected.find("URL")) != std::string::npos;)
      expected.replace(at, 3, server.url());
    EXPECT_EQ(run.failed, !c.answers);
    // Fatal, because with fewer than two entries the index of the last but one would wrap around
    // and read outside the vector.
    ASSERT_GE(run.log.size(), 2u);
    if (c.answers) {
      // On success the answer's line is followed by the closing success line, so it stands one
      // before the end; on failure the error itself is last.
      EXPECT_EQ(run.log[run.log.size() - 2], expected) << joined(run.log);
      EXPECT_EQ(run.log.back(), "Successful deployment to J2EE Web Server...");
    } else {
      EXPECT_EQ(run.log.back(), expected);
    }
  }
}

// A web tier of javax classes copied into a Tomcat 10 application folder: said before it is
// copied, in the words of that Tomcat's own folders.
TEST(WebServerCopy, AJavaxWarForATomcatThatRunsJakartaIsWarnedAboutBeforeItIsCopied) {
  const testsupport::ScopedTempDir project(false);
  // Builds the harness on the sample's web tier instead of its default model, because the warning
  // needs a WAR that really holds javax servlet classes.
  TargetHarness h(kWebServer, targettest::writeSampleModel(project.path(), targettest::sampleWebTier()));
  const fs::path base = h.temp.path() / "tomcat10";
  // No server runs here. These two files are all that marks the folder as a Tomcat, and the
  // namespace in web.xml is what tells that it runs jakarta applications.
  testsupport::writeFile(base / "conf/server.xml", "<Server/>");
  testsupport::writeFile(base / "conf/web.xml", "<web-app xmlns=\"https://jakarta.ee/xml/ns/jakartaee\"/>");
  fs::create_directories(base / "webapps");
  h.set("Deployment Unit Name", "shop");
  h.set("Destination Directory", (base / "webapps").string());
  h.fillTrees("WAR");
  h.deploy(false, "WAR");
  // The advice names webapps-javaee although this test never creates it: server.xml sets no legacy
  // folder, so the default name beside webapps is used.
  expectInOrder(joined(h.log()),
                {"Packaging the War...\n",
                 "WARNING: shop.war uses javax.servlet classes, which Tomcat 10 and later do not run: in " +
                     (base / "webapps").string() + " it will not start; give it to Tomcat through " +
                     (base / "webapps-javaee").string() + " instead,",
                 "Copying shop.war in " + (base / "webapps").string() + "\n"});
  // The warning does not hold the deployment back: the WAR is copied into the folder that was
  // asked for.
  EXPECT_TRUE(fs::exists(base / "webapps/shop.war"));
}

}  // namespace
