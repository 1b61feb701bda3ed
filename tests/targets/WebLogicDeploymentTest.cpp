// WebLogic deployments of the sample shop through the real program in batch mode, one run
// per version, module kind and J2EE version the wizard allows, against the stand-in WebLogic
// home: the working directory, the archives and their descriptors, what the stand-in tools
// were called with, the log, and where the password went.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Spawn.h"
#include "support/GrammarAgreement.h"
#include "support/ProgramRun.h"
#include "support/TestJdk.h"
#include "support/TestSupport.h"
#include "targets/WebLogicStandIn.h"
#include "tools/XmlValidation.h"

namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsSupersetOf;
using ::testing::Not;
using testsupport::expectInOrder;
using testsupport::readFile;
using weblogictest::ToolCall;

const std::string kPassword = "s3cret-Adm1n";

// The table at INSTANTIATE_TEST_SUITE_P fills this by position, so the order of the fields
// matters. The two flags come last and may be left out.
struct Case {
  std::string version;  // "5.1", "6.0", "6.1"
  std::string module;   // "WAR", "EJB-JAR", "EAR"
  std::string j2ee;     // "1.2", "1.3"
  // Empty lets the program use its own default, which the fixture expects to be VeskJar.
  std::string unitName;
  // Empty expects the demo pool in the descriptors. The other value in use contains an ampersand,
  // so that XML escaping is tested too.
  std::string dataSource;
  bool update = false;  // "Update Deployment" True
  bool editXml = false;
};

// GoogleTest allows only letters, digits and underscores here, so "WLS6.0_EJB-JAR_J2EE1.2" becomes
// "WLS6_0_EJB_JAR_J2EE1_2". The flags and names are not part of it, so two cases with the same
// version, module and J2EE version would clash.
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = "WLS" + info.param.version + "_" + info.param.module + "_J2EE" + info.param.j2ee;
  for (char& c : name)
    if (c == '.' || c == '-') c = '_';
  return name;
}

// Names the case in the test's output.
void PrintTo(const Case& c, std::ostream* os) { *os << c.version << " " << c.module << " J2EE " << c.j2ee; }

// "51", "60" or "61".
std::string digits(const std::string& version) { return version.substr(0, 1) + version.substr(2, 1); }

// What the deploy template of the module deploys: "war", "jar" or "ear".
std::string archiveKind(const std::string& module) {
  if (module == "WAR") return "war";
  return module == "EJB-JAR" ? "jar" : "ear";
}

// An EAR has both a web and an EJB part, so hasWeb and hasEjb are both true for it.
bool hasWeb(const Case& c) { return c.module != "EJB-JAR"; }
bool hasEjb(const Case& c) { return c.module != "WAR"; }

// Every file below a folder, by path relative to it.
std::vector<std::string> filesBelow(const fs::path& dir) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), dir).string());
  // The directory iterator gives no fixed order, and callers compare the result element by element
  // with sorted lists.
  std::sort(files.begin(), files.end());
  return files;
}

// Unpacks the archive into a new folder with the jar tool.
fs::path unpack(const fs::path& archive, const fs::path& into) {
  // The jar tool extracts into its working directory, so the folder has to exist before the tool
  // starts.
  fs::create_directories(into);
  spawn::runProcess({packagingtest::jdkHome() + "/bin/jar", "xf", archive.string()}, into.string());
  return into;
}

// Runs the program once for a Case and then checks what it left behind. deploy() turns the case
// into command line arguments, and each expect method works out from the same case what one kind
// of result must look like: log, working directory, archives, descriptors, tool calls. The
// expected values are built here from the case and not read from the program.
class WebLogicDeploymentTest : public ::testing::TestWithParam<Case> {
 protected:
  // Has to stay above ear, whose initializer asks the runner for its working directory; members
  // are initialized in the order they are declared.
  testsupport::ProgramRunner runner;

  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so missing build products show as
    // this message and not as a row of failed expectations.
    ASSERT_TRUE(
        fs::exists(testsupport::sourcePath("examples/shop/classes/com/acme/shop/cart/CartBean.class")))
        << "the sample's classes are built with the project (target shop_classes)";
    ASSERT_TRUE(fs::exists(home() + "/lib/weblogic.jar"))
        << "the stand-in WebLogic home is built with the tests";
    runner.environment["DEPLOY_PASSWORD"] = kPassword;
    runner.environment["DEPLOY_STANDIN_RECORD"] = record().string();
  }

  static std::string home() { return weblogictest::standInHome(); }
  fs::path record() const { return runner.temp() / "standin-calls.txt"; }
  fs::path work() const { return runner.workDir(); }
  fs::path ejb() const { return work() / "classes/ejbClasses"; }
  fs::path web() const { return work() / "classes/webapp"; }

  testsupport::ProgramResult deploy(const Case& c) {
    // Each --set takes "name=value" as one argument, so names and values with blanks need no
    // quoting. The password is not among the arguments; it travels in the environment.
    std::vector<std::string> args = {"--model",
                                     testsupport::sourcePath("examples/shop/model.xml").string(),
                                     "--batch",
                                     "--target",
                                     "Weblogic " + c.version,
                                     "--select",
                                     "all",
                                     "--module",
                                     c.module,
                                     "--j2ee",
                                     c.j2ee,
                                     "--set",
                                     "Weblogic " + c.version + " Home Directory=" + home(),
                                     "--set",
                                     "JDK Root Directory=" + packagingtest::jdkHome(),
                                     "--set",
                                     "Deployment Unit Name=" + c.unitName,
                                     "--set",
                                     "Data Source Name=" + c.dataSource,
                                     "--set",
                                     std::string("Update Deployment=") + (c.update ? "True" : "False")};
    if (c.editXml) args.push_back("--edit-xml");
    return runner.run(args);
  }

  // The case, and what follows from it.
  const Case& c = GetParam();
  // Names the deployment and the EAR file: an empty unit name gives ear/VeskJar.ear, "shop" gives
  // ear/shop.ear.
  const std::string unit = c.unitName.empty() ? "VeskJar" : c.unitName;
  // Most differences lie between 5.1 and the 6.x versions: compile script, class path, and the
  // name and content of the CMP descriptor. What is special to 6.1 is tested by version where it
  // matters.
  const bool form51 = c.version == "5.1";
  const std::string ear = (runner.workDir() / "ear" / (unit + ".ear")).string();

  // The log: every step in its order, the scripts that ran and what the tools answered.
  void expectSteps(const testsupport::ProgramResult& run) const {
    // Both 6.x versions share one compile script, while the deploy script is named per version: a
    // 6.1 EAR runs WLS60_compile.sh and then WLS61_deploy_ear.sh.
    const std::string compile = form51 ? "WLS51_compile.sh" : "WLS60_compile.sh";
    const std::string deployScript = "WLS" + digits(c.version) + "_deploy_" + archiveKind(c.module) + ".sh";
    // Built up in the order in which the program logs, so a new step has to be added at its own
    // place in the sequence.
    std::vector<std::string> steps = {"+++ Cleaning temporary folder...", "---------------",
                                      "Deploying to Weblogic " + c.version + "...",
                                      "+++ Creating temporary folders and Gathering artifacts..."};
    if (hasWeb(c))
      steps.insert(steps.end(),
                   {"Creating web.xml file...", "Creating weblogic.xml file...",
                    "writing " + (web() / "WEB-INF/web.xml").string() + " deployment descriptor...",
                    "writing " + (web() / "WEB-INF/weblogic.xml").string() + " deployment descriptor..."});
    if (hasEjb(c)) {
      steps.push_back("creating ejb-jar.xml file...");
      if (!form51) steps.push_back("creating weblogic-cmp-rdbms-jar.xml files...");
      // The same line is expected again further down: the bean is announced once with the CMP
      // descriptor and once with weblogic-ejb-jar.xml.
      steps.push_back("     >>> adding LegacyAccountEJB to weblogic-ejb-jar deployment descriptor...");
      steps.push_back(
          form51 ? "writing weblogic rdbms deployment descriptor: weblogic-cmp-rdbms-LegacyAccountEJB.xml"
                 : "writing weblogic rdbms deployment descriptor: weblogic-cmp-rdbms.xml");
      steps.insert(steps.end(),
                   {"creating weblogic-ejb-jar.xml file...",
                    "     >>> adding LegacyAccountEJB to weblogic-ejb-jar deployment descriptor...",
                    "writing weblogic-ejb-jar.xml deployment descriptor..."});
    }
    if (c.module == "EAR")
      steps.push_back("writing " + (work() / "ear/META-INF/application.xml").string() +
                      " deployment descriptor...");
    if (c.editXml) steps.push_back("launching XML deployment descriptor editor...");
    if (hasWeb(c))
      steps.insert(steps.end(),
                   {"Create Web Archive File (WAR)...", "jar --create --verbose --file=WebJar.war "});
    // Expected for a WAR too: the EJB JAR is built whatever the module, and only the ejbc step
    // depends on there being beans.
    steps.insert(steps.end(), {"building JAR...", "jar --create --verbose --file=EJBJar.jar "});
    if (hasEjb(c))
      steps.insert(steps.end(),
                   {"running ejbc compiler...", "     +++deployable JAR can be found in: EJBJar.jar",
                    ">>>exec: /bin/sh " + (work() / compile).string(), "ejbc: DEPLOYABLE_EJBJar.jar"});
    steps.insert(steps.end(), {"jar --create --verbose --file=" + unit + ".ear ", "deploying the JAR...",
                               ">>>exec: /bin/sh " + (work() / deployScript).string(),
                               "weblogic.deploy: " + std::string(c.update ? "update " : "deploy ") + unit});
    expectInOrder(run.log, steps);
    // The search is case-sensitive, so the EJBJar.jar step, which a WAR run logs as well, does not
    // match.
    if (!hasEjb(c)) {
      EXPECT_EQ(run.log.find("ejbc"), std::string::npos) << run.log;
    }
    // Looks for a web descriptor in the error output, so a case with editXml needs a web part. The
    // one such case is the 6.1 EAR with J2EE 1.3.
    if (c.editXml) {
      EXPECT_NE(run.err.find("  " + (web() / "WEB-INF/weblogic.xml").string()), std::string::npos) << run.err;
    }
  }

  // The working directory: the descriptors, each valid, the archives, and no filled script
  // left behind.
  void expectWorkingDirectory() const {
    std::vector<std::string> descriptors;
    if (hasWeb(c))
      descriptors.insert(descriptors.end(),
                         {"classes/webapp/WEB-INF/web.xml", "classes/webapp/WEB-INF/weblogic.xml"});
    if (hasEjb(c))
      descriptors.insert(
          descriptors.end(),
          {"classes/ejbClasses/META-INF/ejb-jar.xml", "classes/ejbClasses/META-INF/weblogic-ejb-jar.xml",
           form51 ? "classes/ejbClasses/META-INF/weblogic-cmp-rdbms-LegacyAccountEJB.xml"
                  : "classes/ejbClasses/META-INF/weblogic-cmp-rdbms.xml"});
    if (c.module == "EAR") descriptors.push_back("ear/META-INF/application.xml");
    std::vector<std::string> xmlFiles;
    // XML files among the web application's classes are left out, since they are content and not
    // deployment descriptors.
    for (const std::string& f : filesBelow(work()))
      if (f.ends_with(".xml") && f.find("/WEB-INF/classes/") == std::string::npos) xmlFiles.push_back(f);
    std::vector<std::string> sortedDescriptors = descriptors;
    std::sort(sortedDescriptors.begin(), sortedDescriptors.end());
    // An exact comparison, so a descriptor too many fails as well as one too few. xmlFiles is
    // already in order because filesBelow() sorts.
    EXPECT_THAT(xmlFiles, ElementsAreArray(sortedDescriptors));
    for (const std::string& f : descriptors) {
      SCOPED_TRACE(f);
      const std::string path = (work() / f).string();
      const xmlvalidation::Result check = testsupport::checkDescriptorFile(path);
      EXPECT_TRUE(check.ok()) << check.describe(path);
      // Asked for besides ok(), so that a descriptor passes only if the check also reports that it
      // validated the file.
      EXPECT_TRUE(check.validated) << path;
    }
    for (const std::string& f : filesBelow(work())) EXPECT_FALSE(f.ends_with(".sh")) << f;
    // Comparing with hasWeb tests both directions: the WAR must exist for a web module and must
    // not exist for an EJB JAR. The deployable JAR below is tested the same way.
    EXPECT_EQ(fs::exists(web() / "WebJar.war"), hasWeb(c));
    EXPECT_TRUE(fs::exists(ejb() / "EJBJar.jar"));
    EXPECT_EQ(fs::exists(ejb() / "DEPLOYABLE_EJBJar.jar"), hasEjb(c));
    ASSERT_TRUE(fs::exists(ear));
  }

  // The archives and the descriptors inside them.
  void expectArchives() const {
    // Lies below runner.temp(), so expectPasswordNowhere(), which runs later, also reads the
    // extracted entries. In the compressed archives a plain text search could miss the password.
    const fs::path unpacked = runner.temp() / "unpacked";
    if (hasWeb(c)) {
      const fs::path war = unpack(web() / "WebJar.war", unpacked / "war");
      // A superset, because the archive also holds entries not listed here, such as the manifest
      // the jar tool adds.
      EXPECT_THAT(filesBelow(war), IsSupersetOf({"WEB-INF/web.xml", "WEB-INF/weblogic.xml", "index.jsp",
                                                 "catalog/list.jsp", "styles/shop.css",
                                                 "WEB-INF/classes/com/acme/shop/web/CatalogServlet.class"}));
      // Equal text shows that the WAR was packed from the final descriptors and not from an
      // earlier state of them.
      for (const char* d : {"WEB-INF/web.xml", "WEB-INF/weblogic.xml"})
        EXPECT_EQ(readFile(war / d), readFile(web() / d)) << d;
      const std::string weblogicXml = readFile(war / "WEB-INF/weblogic.xml");
      EXPECT_NE(weblogicXml.find("<ejb-ref-name>ejb/Catalog</ejb-ref-name>"), std::string::npos)
          << weblogicXml;
    }
    if (hasEjb(c)) {
      const fs::path jar = unpack(ejb() / "EJBJar.jar", unpacked / "jar");
      const fs::path deployable = unpack(ejb() / "DEPLOYABLE_EJBJar.jar", unpacked / "deployable");
      const std::vector<std::string> jarFiles = filesBelow(jar);
      std::vector<std::string> expected = {
          "META-INF/ejb-jar.xml", "META-INF/weblogic-ejb-jar.xml", "com/acme/shop/legacy/AccountBean.class",
          "com/acme/shop/legacy/Account.class", "com/acme/shop/legacy/AccountHome.class"};
      expected.push_back(form51 ? "META-INF/weblogic-cmp-rdbms-LegacyAccountEJB.xml"
                                : "META-INF/weblogic-cmp-rdbms.xml");
      // For 5.1 only the legacy account bean's classes are required; the 6.x versions must also
      // carry classes of the order and cart beans.
      if (!form51)
        expected.insert(expected.end(),
                        {"com/acme/shop/order/OrderKey.class", "com/acme/shop/cart/CartBean.class"});
      EXPECT_THAT(jarFiles, IsSupersetOf(expected));
      for (const std::string& f : jarFiles) {
        // Limits the comparison to the descriptors. The manifest is written by the jar tool and
        // has no counterpart in the class folder.
        if (!f.starts_with("META-INF/") || !f.ends_with(".xml")) continue;
        EXPECT_EQ(readFile(jar / f), readFile(ejb() / f)) << f;
      }
      // The compiler's output: the archive's entries and the classes it generated.
      std::vector<std::string> compiled = jarFiles;
      compiled.push_back("com/acme/shop/legacy/AccountBean_WLImpl.class");
      EXPECT_THAT(filesBelow(deployable), IsSupersetOf(compiled));
    }
    const fs::path earFiles = unpack(ear, unpacked / "ear");
    // The EAR is built for each module kind, so its content is checked exactly. For a WAR it is
    // just the manifest and WebJar.war.
    std::vector<std::string> earExpected;
    if (c.module == "EAR") earExpected.push_back("META-INF/application.xml");
    if (hasEjb(c)) earExpected.push_back("DEPLOYABLE_EJBJar.jar");
    earExpected.push_back("META-INF/MANIFEST.MF");
    if (hasWeb(c)) earExpected.push_back("WebJar.war");
    // Sorted to match filesBelow(). Capitals sort before small letters, so an EAR module gives
    // DEPLOYABLE_EJBJar.jar, META-INF/MANIFEST.MF, META-INF/application.xml, WebJar.war.
    std::sort(earExpected.begin(), earExpected.end());
    EXPECT_THAT(filesBelow(earFiles), ElementsAreArray(earExpected));
    if (hasEjb(c)) {
      // The EAR must carry the compiled JAR unchanged, not the EJBJar.jar that went into the
      // compiler.
      EXPECT_EQ(readFile(earFiles / "DEPLOYABLE_EJBJar.jar"), readFile(ejb() / "DEPLOYABLE_EJBJar.jar"));
    }
    if (hasWeb(c)) {
      EXPECT_EQ(readFile(earFiles / "WebJar.war"), readFile(web() / "WebJar.war"));
    }
  }

  // What the descriptors say of the version, the J2EE version and the data source.
  void expectDescriptorContents() const {
    // The name as it stands in XML text, with the ampersand escaped. A non-empty data source is
    // taken to be "Shop & Co", so a case with another name needs this line changed too.
    const std::string dataSource = c.dataSource.empty() ? "examples-dataSource-demoPool" : "Shop &amp; Co";
    if (hasEjb(c)) {
      const std::string weblogicEjb = readFile(ejb() / "META-INF/weblogic-ejb-jar.xml");
      // The 6.0.0 DTD is expected for 6.1 as well.
      EXPECT_NE(weblogicEjb.find(form51 ? "DTD WebLogic 5.1.0 EJB//EN" : "DTD WebLogic 6.0.0 EJB//EN"),
                std::string::npos);
      EXPECT_NE(weblogicEjb.find("<principal-name>administrator</principal-name>"), std::string::npos);
      if (form51) {
        const std::string cmp = readFile(ejb() / "META-INF/weblogic-cmp-rdbms-LegacyAccountEJB.xml");
        // The pool of the CMP file is the one weblogic-ejb-jar.xml names, the demo pool by default.
        EXPECT_NE(cmp.find("<pool-name>" + dataSource + "</pool-name>"), std::string::npos) << cmp;
      } else {
        // In the 6.x versions the data source appears in two files, here and in the CMP descriptor
        // below, and both must give the same name.
        EXPECT_NE(weblogicEjb.find("<jndi-name>" + dataSource + "</jndi-name>"), std::string::npos)
            << weblogicEjb;
        const std::string cmp = readFile(ejb() / "META-INF/weblogic-cmp-rdbms.xml");
        EXPECT_NE(cmp.find("<data-source-name>" + dataSource + "</data-source-name>"), std::string::npos)
            << cmp;
        // J2EE 1.3 brings EJB 2.0, which has its own CMP grammar. With J2EE 1.2 the rdbms11 DTD is
        // expected, and the descriptor must hold no relations, which came with EJB 2.0.
        const bool ejb20 = c.j2ee == "1.3";
        EXPECT_NE(
            cmp.find(ejb20 ? "weblogic-rdbms20-persistence-600.dtd" : "weblogic-rdbms11-persistence-600.dtd"),
            std::string::npos);
        EXPECT_EQ(cmp.find("<weblogic-rdbms-relation>") != std::string::npos, ejb20) << cmp;
        // Must be there for 6.1 and must be missing for 6.0, whatever the J2EE version.
        EXPECT_EQ(cmp.find("<create-default-dbms-tables>False") != std::string::npos, c.version == "6.1");
      }
    }
    if (c.module == "EAR") {
      const std::string application = readFile(work() / "ear/META-INF/application.xml");
      EXPECT_NE(application.find("DTD J2EE Application " + c.j2ee + "//EN"), std::string::npos)
          << application;
      EXPECT_NE(application.find("<display-name>" + unit + "</display-name>"), std::string::npos);
      EXPECT_NE(application.find("<context-root>shop</context-root>"), std::string::npos);
    }
  }

  // The stand-in tools: the compiler (for EJB modules) and the deploy tool, with the
  // password on standard input only.
  void expectToolCalls(const std::vector<ToolCall>& calls) const {
    std::vector<std::string> tools;
    for (const ToolCall& call : calls) tools.push_back(call.tool);
    // ElementsAre fixes number and order: the compiler runs once, before the one deploy call, and
    // a WAR never reaches it.
    if (hasEjb(c))
      EXPECT_THAT(tools, ElementsAre("weblogic.ejbc", "weblogic.deploy"));
    else
      EXPECT_THAT(tools, ElementsAre("weblogic.deploy"));
    for (const ToolCall& call : calls) {
      if (call.tool == "weblogic.ejbc") {
        // The compiler runs in the EJB class folder, which is why its arguments are bare file
        // names. The deploy tool runs in the working directory and gets full paths.
        EXPECT_EQ(call.cwd, ejb().string());
        EXPECT_THAT(call.args, ElementsAre("-compiler", "javac", "EJBJar.jar", "DEPLOYABLE_EJBJar.jar"));
        // For 5.1 the class path also holds the server's classes folder and the EJB folder, the
        // latter with a trailing slash, and weblogic.home is set. The 6.x versions need just
        // weblogic.jar.
        if (form51)
          EXPECT_THAT(call.properties, ElementsAre("java.class.path=" + home() + "/lib/weblogicaux.jar:" +
                                                       home() + "/classes:" + ejb().string() + "/",
                                                   "weblogic.home=" + home()));
        else
          EXPECT_THAT(call.properties, ElementsAre("java.class.path=" + home() + "/lib/weblogic.jar"));
        continue;
      }
      EXPECT_EQ(call.cwd, work().string());
      EXPECT_THAT(call.properties, ElementsAre("java.class.path=" + home() +
                                               (form51 ? "/lib/weblogicaux.jar:" + home() + "/classes"
                                                       : "/lib/weblogic.jar")));
      std::vector<std::string> args = {"-host", "localhost", "-port", "7001"};
      // Only 6.1 is given the component and its target server, for example "shop:myserver". The
      // order matters, since the whole argument list is compared.
      if (c.version == "6.1") args.insert(args.end(), {"-component", unit + ":myserver"});
      // The archive handed over follows the module, although an EAR file exists in each case: the
      // WAR itself, the compiled EJB JAR, or the EAR.
      const std::string archive = c.module == "WAR"       ? (web() / "WebJar.war").string()
                                  : c.module == "EJB-JAR" ? (ejb() / "DEPLOYABLE_EJBJar.jar").string()
                                                          : ear;
      args.insert(args.end(), {c.update ? "update" : "deploy", unit, archive});
      EXPECT_EQ(call.args, args);
      EXPECT_EQ(call.input, "password " + std::to_string(kPassword.size()) + " characters");
    }
  }

  // The password is on no command line, in no log line and in no file left behind.
  void expectPasswordNowhere(const testsupport::ProgramResult& run,
                             const std::vector<ToolCall>& calls) const {
    // Looks inside each argument, so a password embedded in a longer one, such as "name=value", is
    // found as well.
    for (const ToolCall& call : calls) EXPECT_THAT(call.args, Not(Contains(::testing::HasSubstr(kPassword))));
    for (const std::string* text : {&run.log, &run.err, &run.out})
      EXPECT_EQ(text->find(kPassword), std::string::npos) << *text;
    // Covers the tool record and the archives that expectArchives() unpacked, which is why this
    // check comes last in the test.
    for (const auto& entry : fs::recursive_directory_iterator(runner.temp())) {
      if (!entry.is_regular_file()) continue;
      EXPECT_EQ(readFile(entry.path()).find(kPassword), std::string::npos) << entry.path();
    }
  }
};

TEST_P(WebLogicDeploymentTest, DeploysTheShop) {
  const testsupport::ProgramResult run = deploy(c);
  // Fatal, because a run that failed has not left the files and calls that the checks below read.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("Resume Deployment?"), std::string::npos) << run.err;
  EXPECT_EQ(run.log.find("!!!error: "), std::string::npos) << run.log;
  expectSteps(run);
  expectWorkingDirectory();
  expectArchives();
  expectDescriptorContents();
  const std::vector<ToolCall> calls = weblogictest::readCalls(record());
  expectToolCalls(calls);
  expectPasswordNowhere(run, calls);
}

// Thirteen cases: 5.1 with an EJB JAR and J2EE 1.2, and for 6.0 and 6.1 each of the three modules
// with both J2EE versions. Unit name, data source and the flags are spread over these cases and
// not crossed with them, which would multiply the program runs.
INSTANTIATE_TEST_SUITE_P(
    WebLogic, WebLogicDeploymentTest,
    ::testing::Values(Case{"5.1", "EJB-JAR", "1.2", "", "Shop & Co"}, Case{"6.0", "WAR", "1.2", "shop", ""},
                      Case{"6.0", "WAR", "1.3", "", "", true}, Case{"6.0", "EJB-JAR", "1.2", "", "Shop & Co"},
                      Case{"6.0", "EJB-JAR", "1.3", "shop", ""},
                      Case{"6.0", "EAR", "1.2", "shop", "Shop & Co", true}, Case{"6.0", "EAR", "1.3", "", ""},
                      Case{"6.1", "WAR", "1.2", "", "Shop & Co"}, Case{"6.1", "WAR", "1.3", "shop", "", true},
                      Case{"6.1", "EJB-JAR", "1.2", "shop", "", true},
                      Case{"6.1", "EJB-JAR", "1.3", "", "Shop & Co"}, Case{"6.1", "EAR", "1.2", "", ""},
                      Case{"6.1", "EAR", "1.3", "shop", "Shop & Co", false, true}),
    caseName);

// An order bean whose key class lives in another model: ejb-jar.xml names it, but gathering
// takes the classes of the bean's own model only, so the EJB JAR lacks it. Only the bean is
// selected in the modelling tool.
const char* const kOrdersModel = R"(<models>
  <model name="Orders" kinds="Java" outputLocation="classes">
    <property set="Java" name="JavaModelType" value="Code"/>
    <package name="orders">
      <class name="Order" stereotype="EJBRemoteInterface"/>
      <class name="OrderHome" stereotype="EJBEntityHomeInterface">
        <dependency stereotype="EJBPrimaryKey" supplier="Keys::keys::OrderKey"/>
      </class>
      <class name="OrderBean" stereotype="EJBImplementation"/>
      <component name="OrderEJB" stereotype="EJBEntityBean">
        <property set="J2EE" name="EJBNameInJar" value="Order"/>
        <property set="J2EE" name="EJBVersion" value="2.0"/>
        <property set="J2EE" name="EJBPersistenceType" value="Bean"/>
        <resides class="Order"/><resides class="OrderHome"/><resides class="OrderBean"/>
      </component>
    </package>
  </model>
  <model name="Keys" kinds="Java" outputLocation="classes">
    <property set="Java" name="JavaModelType" value="Code"/>
    <package name="keys"><class name="OrderKey" stereotype="EJBPrimaryKey"/></package>
  </model>
  <selection><element ref="Orders::orders::OrderEJB"/></selection>
</models>)";

// The orders model deployed as an EJB JAR to WebLogic 6.1; its key class is outside the bean,
// so the JAR lacks it.
testsupport::ProgramResult deployOrders(testsupport::ProgramRunner& runner, std::vector<std::string> extra) {
  // No --select is passed: the model carries its own selection, which names the order bean.
  runner.environment["DEPLOY_PASSWORD"] = kPassword;
  runner.environment["DEPLOY_STANDIN_RECORD"] = (runner.temp() / "standin-calls.txt").string();
  const fs::path project = runner.temp() / "orders";
  testsupport::writeFile(project / "model.xml", kOrdersModel);
  // The key class is written too, so its absence from the JAR comes from what is gathered and not
  // from a missing file. The files are empty, as these tests depend on the classes' presence and
  // not on their content. The folder matches the outputLocation of both models.
  for (const char* c : {"orders/Order", "orders/OrderHome", "orders/OrderBean", "keys/OrderKey"})
    testsupport::writeFile(project / "classes" / (std::string(c) + ".class"), "");
  std::vector<std::string> arguments = {"--model",
                                        (project / "model.xml").string(),
                                        "--batch",
                                        "--target",
                                        "Weblogic 6.1",
                                        "--module",
                                        "EJB-JAR",
                                        "--set",
                                        "Weblogic 6.1 Home Directory=" + weblogictest::standInHome(),
                                        "--set",
                                        "JDK Root Directory=" + packagingtest::jdkHome()};
  // Lets each test add switches: none, --no-verify, or --no-verify with --yes.
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  return runner.run(arguments);
}

// The check before packing finds the fault in the words of the descriptor and the model, and
// the compiler never runs.
TEST(WebLogicRefusedDeploymentTest, ExplainsTheFaultBeforeTheCompiler) {
  testsupport::ProgramRunner runner;
  const testsupport::ProgramResult run = deployOrders(runner, {});
  // The exit code of a run that stops at the resume question, which is answered No here because
  // --yes was not given.
  EXPECT_EQ(run.exitCode, 3) << run.err;
  const std::string ejbJar = (runner.workDir() / "classes/ejbClasses/META-INF/ejb-jar.xml").string();
  // The 11 is a line number in the generated ejb-jar.xml, so a change in that file's layout
  // changes this text. The expectation ends at the opening brace, which leaves the element's id
  // open.
  expectInOrder(run.log,
                {"building JAR...\n", "!!!error: " + ejbJar +
                                          ":11: the prim-key-class \"keys.OrderKey\" of the bean \"Order\" "
                                          "is neither in the EJB JAR nor in a JAR it carries (model "
                                          "element \"OrderKey\" {"});
  expectInOrder(run.err, {"The deployment descriptors hold 1 error", "Resume Deployment?", "(answered No)"});
  // No recorded call means that neither the compiler nor the deploy tool was started; the missing
  // EJBJar.jar shows that the check came before packing.
  EXPECT_TRUE(weblogictest::readCalls(runner.temp() / "standin-calls.txt").empty());
  EXPECT_FALSE(fs::exists(runner.workDir() / "classes/ejbClasses/EJBJar.jar"));
}

// With --no-verify the compiler is the one to see it.
TEST(WebLogicRefusedDeploymentTest, ACompilerThatRefusesTheJarStopsAtTheResumeQuestion) {
  testsupport::ProgramRunner runner;
  const testsupport::ProgramResult run = deployOrders(runner, {"--no-verify"});

  EXPECT_EQ(run.exitCode, 3) << run.err;
  // The 6.1 target compiles with the script named for 6.0, which both versions share.
  const std::string script = "WLS60_compile.sh";
  expectInOrder(
      run.log, {">>>exec: /bin/sh " + (runner.workDir() / script).string(),
                "EJBJar.jar: ejb-jar.xml names prim-key-class keys.OrderKey, which the archive does not hold",
                "!!!error: " + script + " exited with code 1"});
  expectInOrder(run.err, {script + " exited with code 1", "Resume Deployment?", "(answered No)"});
  // The log must end before the deploy step, and the single recorded call below confirms it from
  // the side of the tools.
  EXPECT_EQ(run.log.find("deploying the JAR..."), std::string::npos) << run.log;
  const std::vector<ToolCall> calls = weblogictest::readCalls(runner.temp() / "standin-calls.txt");
  // Fatal, since the next line reads calls[0], which does not exist in an empty list.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].tool, "weblogic.ejbc");
  EXPECT_FALSE(fs::exists(runner.workDir() / "classes/ejbClasses/DEPLOYABLE_EJBJar.jar"));
  // The filled-in script is removed after a failed compile too, not just after a successful run.
  EXPECT_FALSE(fs::exists(runner.workDir() / script));
}

// --yes goes on past the compiler and the deployer that refuse; the run's end says so and is
// no success a script could mistake.
TEST(WebLogicRefusedDeploymentTest, WithYesItGoesOnAndEndsWithTheCodeOfAFinishAfterErrors) {
  testsupport::ProgramRunner runner;
  const testsupport::ProgramResult run = deployOrders(runner, {"--no-verify", "--yes"});
  // Differs from 0 for success and from 3 for a run that stopped, so a calling script can tell the
  // three apart.
  EXPECT_EQ(run.exitCode, 5) << run.err;
  // The compiler's failure, the deployable JAR the EAR lacks (a question without an
  // "!!!error: " line) and the deployer's failure.
  expectInOrder(run.log,
                {"!!!error: WLS60_compile.sh exited with code 1\n",
                 "ERROR - file: " + (runner.workDir() / "classes/ejbClasses/DEPLOYABLE_EJBJar.jar").string() +
                     " not found\n",
                 "deploying the JAR...\n", "!!!error: WLS61_deploy_jar.sh exited with code 1\n"});
  // The count includes the question that has no "!!!error: " line: two such lines and the missing
  // JAR make 3. ends_with also requires this summary to be the last thing on the error output.
  EXPECT_TRUE(
      run.err.ends_with("(answered Yes)\nj2eedeploy: finished after errors: the deployment went on past 3 "
                        "errors (the !!!error: lines and the questions above)\n"))
      << run.err;
}

}  // namespace
