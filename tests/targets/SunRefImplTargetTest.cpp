// The Reference Implementation target: the sample deployed through the real program and in
// process, against the stand-in RI home (bin/deploytool over standin.SunDeployTool).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "config/CDeployTargetCfg.h"
#include "platform/DeployError.h"
#include "platform/Paths.h"
#include "platform/Spawn.h"
#include "platform/UserInterface.h"
#include "support/ProgramRun.h"
#include "support/TestJdk.h"
#include "targets/TargetHarness.h"
#include "tools/BatchTemplate.h"

namespace fs = std::filesystem;
using targettest::sortedEntries;
using targettest::TargetHarness;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::Not;
using testsupport::expectInOrder;

namespace {

// The first constant must be spelled as in the configuration, which is searched by it. The others
// are paths of model elements, which the harness turns into identifiers.
const char* const kSunRI = "Sun J2EE Reference Implementation (J2EE 1.3)";
const char* const kCatalogEjb = "ShopModel::com::acme::shop::catalog::CatalogEJB";
const char* const kCatalogServlet = "ShopModel::com::acme::shop::web::CatalogServlet";
const char* const kIndexPage = "ShopWeb::index.jsp";

// Looks at the endings of the entry names, to show that neither module was packed with another
// archive inside it.
bool holdsArchive(const std::vector<std::string>& entries) {
  for (const std::string& e : entries)
    if (e.ends_with(".war") || e.ends_with(".jar") || e.ends_with(".ear")) return true;
  return false;
}

std::string toolCall(const std::vector<std::string>& args, const fs::path& cwd) {
  std::vector<std::string> argv = {"deploytool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return batchtemplate::commandLine(argv) + " | cwd " + cwd.string() + " | stdin 0 bytes";
}

// Follows the sample through a separate process from the command line to the recorded tool calls.
// The log is checked first, then the archives, then the calls, then the descriptors, each showing
// a later effect of the same run.
TEST(SunRefImplProgram, TheSampleEarDeploysThroughTheStandInTools) {
  testsupport::ProgramRunner runner;
  // The home lies inside the runner's scratch folder, so it is deleted along with it and its
  // recorded calls belong to this test alone.
  const fs::path home = targettest::copyStandInHome("sunri", runner.temp() / "j2sdkee");
  const std::string jdk = packagingtest::jdkHome();
  const testsupport::ProgramResult run =
      runner.run({"--model", testsupport::sourcePath("examples/shop/model.xml").string(), "--batch",
                  "--target", kSunRI, "--select", "all", "--set", "Sun J2EE Home Directory=" + home.string(),
                  "--set", "JDK Root Directory=" + jdk, "--set", "Deployment Unit Name=shop"});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const fs::path w = runner.workDir(), ear = w / "ear", web = w / "classes/webapp",
                 ejb = w / "classes/ejbClasses";
  // The sequence encodes what each step depends on: descriptors are written before the archives
  // that contain them, both modules are packed before the EAR, and the scripts run once the EAR
  // exists. Inserting a new log line between two pieces does not break the check, but swapping two
  // steps does.
  expectInOrder(
      run.log,
      {"---------------\nDeploying to Sun Reference Implementation 1.3...\n",
       "+++ Cleaning temporary folder...\n", "+++ Creating temporary folders and Gathering artifacts...\n",
       "Creating web.xml file...\n",
       "writing " + (web / "WEB-INF/web.xml").string() + " deployment descriptor...\n",
       "Create Web Archive File (WAR)...\n", "creating ejb-jar.xml file...\n",
       "writing " + (ejb / "META-INF/ejb-jar.xml").string(),
       "writing " + (ear / "META-INF/sun-j2ee-ri.xml").string(),
       "writing " + (ear / "META-INF/application.xml").string(),
       "Packaging the War...\n>>>exec: " + jdk + "/bin/jar --create --verbose --file=WebJar.war ",
       "Packaging the EJB Jar....\n>>>exec: " + jdk + "/bin/jar --create --verbose --file=EJBJar.jar ",
       ">>>exec: " + jdk + "/bin/jar --create --verbose --file=shop.ear ",
       "Deploying the app.....\n>>>exec: /bin/sh " + (w / "sun13_generateSQL.sh").string(),
       ">>>exec: /bin/sh " + (w / "sun13_deploy.sh").string()});
  // A separate look at the log is needed, since a deployment can go on past an error and merely
  // note it there, as the missing tool case below shows.
  EXPECT_EQ(run.log.find("!!!error"), std::string::npos) << run.log;

  // The archives: the EAR holds the two modules and the descriptors, nothing else.
  EXPECT_THAT(sortedEntries(ear / "shop.ear"),
              ElementsAre("EJBJar.jar", "META-INF/", "META-INF/MANIFEST.MF", "META-INF/application.xml",
                          "META-INF/sun-j2ee-ri.xml", "WebJar.war"));
  const auto war = sortedEntries(ear / "WebJar.war");
  // The match is for a superset, so further files may be added to the sample without touching the
  // test, whereas the EAR above is compared entry by entry.
  EXPECT_THAT(war, IsSupersetOf({"WEB-INF/web.xml", "WEB-INF/classes/com/acme/shop/web/CatalogServlet.class",
                                 "WEB-INF/classes/com/acme/shop/tags/PriceTag.class", "WEB-INF/format.tld",
                                 "WEB-INF/tlds/shop.tld", "index.jsp", "catalog/list.jsp", "cart/view.jsp",
                                 "styles/shop.css", "welcome.html"}));
  const auto jar = sortedEntries(ear / "EJBJar.jar");
  EXPECT_THAT(
      jar, IsSupersetOf({"META-INF/ejb-jar.xml", "com/acme/shop/catalog/CatalogBean.class",
                         "com/acme/shop/catalog/CatalogHome.class", "com/acme/shop/order/OrderKey.class"}));
  EXPECT_FALSE(holdsArchive(war));
  EXPECT_FALSE(holdsArchive(jar));

  // What the tools were called with, in the EAR folder; the client archive they produce.
  EXPECT_THAT(targettest::standInCalls(home),
              ElementsAre(toolCall({"-generateSQL", (ear / "shop.ear").string(), "localhost"}, ear),
                          toolCall({"-deploy", (ear / "shop.ear").string(), "localhost",
                                    (ear / "shopClient.jar").string()},
                                   ear)));
  EXPECT_THAT(sortedEntries(ear / "shopClient.jar"), Contains("com/acme/shop/catalog/CatalogHome.class"));

  // The runtime descriptor names the modules by the names the EAR gives them.
  const std::string runtime = testsupport::readFile(ear / "META-INF/sun-j2ee-ri.xml");
  EXPECT_NE(runtime.find("<module-name>WebJar.war</module-name>"), std::string::npos) << runtime;
  EXPECT_NE(runtime.find("<module-name>EJBJar.jar</module-name>"), std::string::npos) << runtime;
  EXPECT_NE(testsupport::readFile(web / "WEB-INF/web.xml").find("DTD Web Application 2.3"),
            std::string::npos);
  EXPECT_TRUE(
      targettest::descriptorsValid({web / "WEB-INF/web.xml", ejb / "META-INF/ejb-jar.xml",
                                    ear / "META-INF/application.xml", ear / "META-INF/sun-j2ee-ri.xml"}));
}

// ---- In process ----------------------------------------------------------------------------

struct ModuleCase {
  // The module is the name passed to the deployment, and the two flags say which halves it
  // contains: EAR has both, WAR and EJB-JAR one each. The expectations below are derived from
  // these flags.
  const char* module;
  bool web;
  bool ejb;
  // gtest prints the parameter of a failing case through this operator; without it the report
  // would show the raw bytes of the struct.
  friend std::ostream& operator<<(std::ostream& out, const ModuleCase& c) { return out << c.module; }
};

class SunRefImplModules : public ::testing::TestWithParam<ModuleCase> {};

// One body serves all three modules. Comparing a finding with the flag, and not just expecting it
// when the flag is set, also proves that the absent half leaves no files and no log lines.
TEST_P(SunRefImplModules, WritesPacksAndDeploysWhatTheModuleHolds) {
  const ModuleCase& c = GetParam();
  TargetHarness h(kSunRI);
  const fs::path home = h.standInHome("sunri");
  h.set("Sun J2EE Home Directory", home.string());
  h.set("Web Context Root", "shop");
  // The name holds an ampersand, angle brackets and a blank on purpose. It must reach the host
  // unchanged, while the descriptors written must still be valid XML at the end of the test.
  h.set("Data Source Name", "jdbc/Tea&Co <main>");
  // Switches on the editor step, whose call the recording user interface keeps for the checks
  // further down.
  h.cfg->bEditXML = true;
  // The trees are filled before they are ticked, as ticking works on the nodes that are there.
  h.fillTrees(c.module);
  h.tickAll();
  h.deploy(true, c.module);

  const fs::path w = h.workDir(), ear = w / "ear";
  const fs::path webXml = w / "classes/webapp/WEB-INF/web.xml",
                 ejbJarXml = w / "classes/ejbClasses/META-INF/ejb-jar.xml";
  EXPECT_EQ(fs::exists(webXml), c.web);
  EXPECT_EQ(fs::exists(ejbJarXml), c.ejb);
  // Both scripts are expected whichever module is deployed, so they do not depend on the flags.
  EXPECT_TRUE(fs::exists(w / "sun13_generateSQL.sh") && fs::exists(w / "sun13_deploy.sh"));
  std::string log;
  for (const std::string& entry : h.log()) log += entry + "\n";
  EXPECT_EQ(log.find("Create Web Archive File (WAR)...") != std::string::npos, c.web);
  EXPECT_EQ(log.find("Packaging the EJB Jar....") != std::string::npos, c.ejb);
  // The list grows in the order in which the deployment logs its steps: 13 pieces for WAR, 12 for
  // EJB-JAR and 15 for EAR. A new conditional step has to be added at its place in the sequence,
  // not at the end.
  std::vector<std::string> steps = {"Deploying to Sun Reference Implementation 1.3...\n",
                                    "+++ Cleaning temporary folder...\n",
                                    "+++ Creating temporary folders and Gathering artifacts...\n"};
  if (c.web) steps.insert(steps.end(), {"Creating web.xml file...\n", "Create Web Archive File (WAR)...\n"});
  if (c.ejb) steps.push_back("creating ejb-jar.xml file...\n");
  steps.insert(steps.end(),
               {"sun-j2ee-ri.xml deployment descriptor...\n", "application.xml deployment descriptor...\n",
                "launching XML deployment descriptor editor...\n"});
  if (c.web) steps.push_back("Packaging the War...\n");
  if (c.ejb) steps.push_back("Packaging the EJB Jar....\n");
  steps.insert(steps.end(), {"--file=KelmArchive.ear ", "Deploying the app.....\n", "sun13_generateSQL.sh\n",
                             "sun13_deploy.sh\n"});
  expectInOrder(log, steps);

  // The editor was offered every descriptor of the deployment, and the window repainted after it.
  ASSERT_EQ(h.ui.editorCalls.size(), 1u);
  std::vector<std::string> edited = h.ui.editorCalls[0];
  // Both lists are sorted, so the test fixes which descriptors are offered but not their order.
  std::sort(edited.begin(), edited.end());
  std::vector<std::string> descriptors = {(ear / "META-INF/application.xml").string(),
                                          (ear / "META-INF/sun-j2ee-ri.xml").string()};
  if (c.web) descriptors.push_back(webXml.string());
  if (c.ejb) descriptors.push_back(ejbJarXml.string());
  std::sort(descriptors.begin(), descriptors.end());
  EXPECT_EQ(edited, descriptors);
  EXPECT_EQ(h.form.refreshes, 1);

  std::vector<std::string> entries = {"META-INF/", "META-INF/MANIFEST.MF", "META-INF/application.xml",
                                      "META-INF/sun-j2ee-ri.xml"};
  // Adding the EJB module at the front and the web module at the back keeps the list sorted
  // without another sort, as "E" comes before "M" and "W" after it. The comparison below needs
  // that order.
  if (c.ejb) entries.insert(entries.begin(), "EJBJar.jar");
  if (c.web) entries.push_back("WebJar.war");
  // KelmArchive is the name the archive gets here, where the test sets no Deployment Unit Name.
  EXPECT_EQ(sortedEntries(ear / "KelmArchive.ear"), entries);
  const std::string application = testsupport::readFile(ear / "META-INF/application.xml");
  EXPECT_EQ(application.find("<web-uri>WebJar.war</web-uri>") != std::string::npos, c.web);
  EXPECT_EQ(application.find("<ejb>EJBJar.jar</ejb>") != std::string::npos, c.ejb);
  EXPECT_NE(application.find("DTD J2EE Application 1.3"), std::string::npos);
  // One call comes from each of the two scripts.
  EXPECT_EQ(targettest::standInCalls(home).size(), 2u);

  // The host gets the ticked beans, then servlets, then web files, each key's identifier and ";".
  const auto calls = h.callsOf("generateSunDeploymentDescriptor");
  ASSERT_EQ(calls.size(), 1u);
  const std::string& keys = calls[0][0];
  // The semicolon belongs to the search, so that an identifier does not match the beginning of a
  // longer one. An absent key gives npos, which the flags are then compared with.
  const auto at = [&](const char* name) { return keys.find(h.fx.id(name) + ";"); };
  EXPECT_EQ(at(kCatalogEjb) != std::string::npos, c.ejb) << keys;
  EXPECT_EQ(at(kCatalogServlet) != std::string::npos, c.web) << keys;
  EXPECT_EQ(at(kIndexPage) != std::string::npos, c.web) << keys;
  // The order can be checked just for EAR. In the other cases one position would be npos and the
  // comparison would say nothing about order.
  if (c.web && c.ejb) {
    EXPECT_LT(at(kCatalogEjb), at(kCatalogServlet));
    EXPECT_LT(at(kCatalogServlet), at(kIndexPage));
  }
  // The folder in the native form, as every target hands it.
  EXPECT_EQ(calls[0][1], (ear / "META-INF").string());
  EXPECT_EQ(calls[0][2], "jdbc/Tea&Co <main>");
  // The flag arrives as the text "True" or "False"; the test of the keys below shows the other
  // value.
  EXPECT_EQ(calls[0][3], "True");
  EXPECT_EQ(calls[0][4], "shop");

  // The values reported to the form are the same for all three modules, so a half that is left out
  // does not change the progress. They rise from step to step and end at 100.
  EXPECT_EQ(h.form.values, (std::vector<int>{3, 5, 10, 20, 50, 60, 65, 70, 75, 95, 100}));
  EXPECT_TRUE(targettest::descriptorsValid(std::vector<fs::path>(descriptors.begin(), descriptors.end())));
}

INSTANTIATE_TEST_SUITE_P(Modules, SunRefImplModules,
                         ::testing::Values(ModuleCase{"WAR", true, false}, ModuleCase{"EJB-JAR", false, true},
                                           ModuleCase{"EAR", true, true}),
                         [](const auto& info) {
                           // The suffixes come out as Web, Ejb and WebEjb. The module names
                           // themselves would not do, because gtest allows no hyphen in a test
                           // name and one of them is "EJB-JAR".
                           return std::string(info.param.web ? "Web" : "") + (info.param.ejb ? "Ejb" : "");
                         });

// Deploys twice with the same target object, to pin down both what a ticked folder contributes and
// what is left over from an earlier run.
TEST(SunRefImplKeys, ATickedFolderWithNothingTickedBelowItAddsNothingAndKeysAreNeverCleared) {
  TargetHarness h(kSunRI);
  h.set("Sun J2EE Home Directory", h.standInHome("sunri").string());
  h.set("Create Table On Deploy", "true");  // only "True" counts
  h.fillTrees("EJB-JAR");
  // Everything is unticked first, so that the two nodes ticked below are the whole selection.
  for (std::size_t i = 0; i < h.ejbTree.count(); ++i) h.ejbTree.at(i)->checked = false;
  // The catalog package, ticked with its bean unticked, and the cart's bean alone.
  TreeNode* catalog = nullptr;
  TreeNode* cart = nullptr;
  for (std::size_t i = 0; i < h.ejbTree.count(); ++i) {
    TreeNode* node = h.ejbTree.at(i);
    // Asking for a child makes sure that the node found is a folder with something below it, since
    // an empty one would not test the rule.
    if (node->text == "com.acme.shop.catalog" && node->firstChild()) catalog = node;
    // The key is compared by its beginning, as it may go on after the identifier.
    if (node->key.starts_with(h.fx.id("ShopModel::com::acme::shop::cart::CartEJB"))) cart = node;
  }
  // Both pointers are dereferenced next, so a sample that lacks either node has to end the test
  // here.
  ASSERT_TRUE(catalog && cart);
  catalog->checked = true;
  cart->checked = true;

  h.deploy(true, "EJB-JAR");
  h.deploy(true, "EJB-JAR");
  const auto calls = h.callsOf("generateSunDeploymentDescriptor");
  ASSERT_EQ(calls.size(), 2u);
  const std::string cartKey = h.fx.id("ShopModel::com::acme::shop::cart::CartEJB") + ";";
  EXPECT_EQ(calls[0][0], cartKey);
  // The keys pile up: the first deployment sends "cart;" and the second "cart;cart;", with cart
  // standing for the identifier. The ticked catalog folder adds nothing to either.
  EXPECT_EQ(calls[1][0], cartKey + cartKey);
  // The property was set to "true" in lower case, which does not count as "True" and therefore
  // reaches the host as "False".
  EXPECT_EQ(calls[0][3], "False");
}

// Asks for an EAR from a model that has a web page and no bean. The deployment has to cope with
// the missing EJB half and still produce an EAR, with the web module as its single archive.
TEST(SunRefImplKeys, AModelWithoutBeansWalksNoEjbRoot) {
  TargetHarness h(kSunRI, std::string(R"(<models>
    <model name="Site" stereotype="VirtualDirectory" kinds="Web" project="Site">
      <property set="Web" name="Source Root" value="web"/>
      <class name="welcome.html"><property set="Web" name="File Name" value="welcome.html"/></class>
    </model>
    <selection><element ref="Site::welcome.html"/></selection>
  </models>)"));
  h.set("Sun J2EE Home Directory", h.standInHome("sunri").string());
  h.set("Deployment Unit Name", " ");  // blanks name nothing
  h.fillTrees("EAR");
  h.deploy(true, "EAR");
  const auto calls = h.callsOf("generateSunDeploymentDescriptor");
  ASSERT_EQ(calls.size(), 1u);
  // The whole key string is compared, so the page's key has to be the only one in it.
  EXPECT_EQ(calls[0][0], h.fx.id("Site::welcome.html") + ";");
  EXPECT_EQ(sortedEntries(h.workDir() / "ear/KelmArchive.ear"),
            (std::vector<std::string>{"META-INF/", "META-INF/MANIFEST.MF", "META-INF/application.xml",
                                      "META-INF/sun-j2ee-ri.xml", "WebJar.war"}));
}

// Both scripts need the same tool, yet the question must not be repeated for each of them. Since
// the answer is Yes, the deployment goes on, and the log has to explain why each script was left
// out.
TEST(SunRefImplFailures, AMissingToolIsAskedAboutOnceAndItsScriptsAreNotRun) {
  TargetHarness h(kSunRI);
  const fs::path home = h.temp.path() / "no sdk here";
  fs::create_directories(home);
  h.set("Sun J2EE Home Directory", home.string());
  h.fillTrees("EJB-JAR");
  h.tickAll();
  h.deploy(true, "EJB-JAR");  // every question answered Yes

  // One cause, one question, naming the row to set.
  ASSERT_EQ(h.ui.prompts.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so the comparison with 0
  // means that the prompt begins with this text. Whatever follows it is left open.
  EXPECT_EQ(h.ui.prompts[0].text.rfind("ERROR: Server file: \"" + (home / "bin/deploytool").string() +
                                           "\" not found. Is 'Sun J2EE Home Directory' set correctly?",
                                       0),
            0u)
      << h.ui.prompts[0].text;
  std::string log;
  for (const std::string& entry : h.log()) log += entry + "\n";
  expectInOrder(
      log, {"!!!error: sun13_generateSQL.sh is not run: there is no " + (home / "bin/deploytool").string(),
            "!!!error: sun13_deploy.sh is not run: there is no " + (home / "bin/deploytool").string()});
  // The check of the log above would still pass if a script had been started as well, so the
  // absence of the command line is tested separately.
  EXPECT_EQ(log.find(">>>exec: /bin/sh"), std::string::npos) << log;
}

// The recording user interface throws ProcessEnded where the real program would exit, which lets
// the test look at the exit code and at the state left behind.
TEST(SunRefImplFailures, NoToTheToolQuestionEndsBeforeAnythingIsGathered) {
  TargetHarness h(kSunRI);
  h.set("Sun J2EE Home Directory", (h.temp.path() / "missing").string());
  h.fillTrees("EAR");
  h.ui.defaultAnswer = false;
  try {
    h.deploy(true, "EAR");
    FAIL() << "the deployment went on";
  } catch (const platform::ProcessEnded& ended) {
    EXPECT_EQ(ended.exitCode, 3);
  }
  // The missing work folder proves the order: the question comes before the temporary folders are
  // made, so a refusal leaves nothing to tidy up.
  EXPECT_FALSE(fs::exists(h.workDir()));
}

TEST(SunRefImplFailures, APropertyTheConfigurationLacksIsNamed) {
  TargetHarness h(kSunRI);
  // The property is removed from the loaded configuration, which gives the state of a
  // configuration file written without that row.
  h.cfg->getProperties().remove("Server Name");
  h.fillTrees("EAR");
  try {
    h.deploy(true, "EAR");
    FAIL() << "no error";
  } catch (const platform::DeployError& e) {
    EXPECT_EQ(e.source(), "CSunRefImpl20Target.doDeploy");
    // The message has to carry both the target and the property, so that a user can tell which
    // entry to add.
    EXPECT_EQ(e.description(), std::string("the target '") + kSunRI + "' has no property 'Server Name'");
  }
}

// ---- The stand-in deploytool refuses what the server would refuse ----------------------------

class StandInDeployTool : public ::testing::Test {
 protected:
  // Each test gets its own copy of the home, because the tool records its calls there and the last
  // check counts them.
  void SetUp() override { home = targettest::copyStandInHome("sunri", temp.path() / "home"); }

  // An archive packed by the jar tool from files (path, content).
  fs::path pack(const std::string& name, const std::map<std::string, std::string>& files) {
    targettest::packArchive(temp.path() / name, files);
    return temp.path() / name;
  }

  // An EAR of its own with one EJB module, whose runtime descriptor binds its bean A.
  fs::path ear(
      const std::string& ejbJar, const std::string& runtimeModule = "EJBJar.jar",
      const std::string& runtimeBeans = "<ejb><ejb-name>A</ejb-name><jndi-name>shop/A</jndi-name></ejb>") {
    // The table of cases builds its archives before the first one is deployed, so each needs a
    // file name of its own, such as EJBJar1.jar and app1.ear, or a later one would overwrite it.
    const std::string n = std::to_string(++made);
    const fs::path jar =
        pack("EJBJar" + n + ".jar", {{"META-INF/ejb-jar.xml", ejbJar}, {"a/Home.class", "x"}});
    // Inside the EAR the module keeps the fixed name EJBJar.jar, whatever number its file has.
    // That is the name the runtime descriptor must use, and passing another runtimeModule produces
    // the mismatch.
    return pack(
        "app" + n + ".ear",
        {{"META-INF/application.xml", "<application><module><ejb>EJBJar.jar</ejb></module></application>"},
         {"META-INF/sun-j2ee-ri.xml", "<j2ee-ri-specific-information><enterprise-beans><module-name>" +
                                          runtimeModule + "</module-name>" + runtimeBeans +
                                          "</enterprise-beans></j2ee-ri-specific-information>"},
         {"EJBJar.jar", testsupport::readFile(jar)}});
  }

  spawn::Outcome deploy(const fs::path& archive) {
    // The tool finds its home and the JDK through these two variables, which env sets for this one
    // process and not for the test program. The client archive has the same path in each call.
    return spawn::run({"env", "J2EE_HOME=" + home.string(), "JAVA_HOME=" + packagingtest::jdkHome(),
                       (home / "bin/deploytool").string(), "-deploy", archive.string(), "localhost",
                       (temp.path() / "client.jar").string()},
                      temp.str());
  }

  testsupport::ScopedTempDir temp;
  fs::path home;
  int made = 0;
};

TEST_F(StandInDeployTool, RefusesWhatTheServerRefusesInOneLine) {
  // The descriptor is correct and names a class that ear() packs, so the cases built on it fail
  // because of the runtime descriptor and not because of the module.
  const std::string good =
      "<ejb-jar><enterprise-beans><session><ejb-name>A</ejb-name><home>a.Home</home>"
      "</session></enterprise-beans></ejb-jar>";
  // Each case has a single flaw, and says is a part of the message that names it. With two flaws
  // in one archive, the result would depend on which the tool checks first.
  const struct {
    const char* name;
    fs::path archive;
    const char* says;
  } cases[] = {
      {"missing archive", temp.path() / "none.ear", "none.ear: no such archive"},
      {"malformed ejb-jar.xml", ear("<ejb-jar><enterprise-beans>"), "ejb-jar.xml is not well-formed"},
      {"class not in the archive",
       ear("<ejb-jar><enterprise-beans><session><ejb-class>a.Missing</ejb-class></session></enterprise-beans>"
           "</ejb-jar>"),
       "names ejb-class a.Missing, which the archive does not hold"},
      {"runtime descriptor names another module", ear(good, "Other.war"),
       "sun-j2ee-ri.xml describes the module Other.war"},
      // The server binds each bean under the name the runtime descriptor gives it.
      {"a bean without its runtime entry", ear(good, "EJBJar.jar", ""),
       "sun-j2ee-ri.xml gives the bean A no JNDI name"},
      {"a bean with an empty JNDI name",
       ear(good, "EJBJar.jar", "<ejb><ejb-name>A</ejb-name><jndi-name> </jndi-name></ejb>"),
       "sun-j2ee-ri.xml gives the bean A no JNDI name"},
      {"the JNDI name of another bean",
       ear(good, "EJBJar.jar", "<ejb><ejb-name>B</ejb-name><jndi-name>shop/B</jndi-name></ejb>"),
       "sun-j2ee-ri.xml gives the bean A no JNDI name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const spawn::Outcome outcome = deploy(c.archive);
    EXPECT_EQ(outcome.code, 1);
    EXPECT_NE(outcome.output.find(c.says), std::string::npos) << outcome.output;
    // Exactly one newline in the output means that the refusal is one line, without a stack trace
    // behind it.
    EXPECT_EQ(std::count(outcome.output.begin(), outcome.output.end(), '\n'), 1) << outcome.output;
    // Since the path is shared, this check works only while no deployment has succeeded. That is
    // why the accepted archive comes after the loop.
    EXPECT_FALSE(fs::exists(temp.path() / "client.jar"));
  }
  // This is the counterpart of the cases above: the same archive without a flaw goes through, so
  // the refusals are due to the flaws and not to the setup.
  const spawn::Outcome accepted = deploy(ear(good));
  EXPECT_TRUE(accepted.succeeded()) << accepted.output;
  EXPECT_THAT(sortedEntries(temp.path() / "client.jar"), ElementsAre("META-INF/MANIFEST.MF", "a/Home.class"));
  // Refused calls are recorded too, even the one for an archive that does not exist: seven cases
  // and the accepted one make eight.
  EXPECT_EQ(targettest::standInCalls(home).size(), std::size(cases) + 1);
}

}  // namespace
