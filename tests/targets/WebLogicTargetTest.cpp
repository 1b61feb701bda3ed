// The WebLogic target on small models of its own, driven as the controller drives it, against
// the stand-in WebLogic home: the three modes, the switch of WebLogic 6.0 to the 5.1
// descriptors, 5.1 beans of one name, a model without beans, missing server files, and the
// choice of deploy template.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/CDeployTargetCfg.h"
#include "core/ImageList.h"
#include "core/SelectionTree.h"
#include "modeldoc/DocJ2EEService.h"
#include "support/GrammarAgreement.h"
#include "support/ModelFixture.h"
#include "support/ProgramRun.h"
#include "support/TestJdk.h"
#include "support/TestSupport.h"
#include "targets/CDeployerTable.h"
#include "targets/CWebLogic60Target.h"
#include "targets/TargetHarness.h"
#include "targets/WebLogicStandIn.h"
#include "tools/XmlValidation.h"

namespace {

namespace fs = std::filesystem;
using Mode = CWebLogic60Target::Mode;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using testsupport::readFile;

// A container-managed EJB 1.1 entity bean "<Bean>EJB" in its own package, its classes named
// after the package's Account, with one CMP field besides the key.
std::string legacyEntity(const std::string& package, const std::string& ejbName, const std::string& field) {
  // The component is called AccountEJB whatever the arguments, so calling this for two packages
  // gives two beans that differ in package and EJB name but share the component name. The key
  // refers to jdk_java, so a document using this text must include kJdkModel as well.
  return R"(<package name=")" + package + R"(">
      <class name="Account" stereotype="EJBRemoteInterface"/>
      <class name="AccountHome" stereotype="EJBEntityHomeInterface">
        <dependency stereotype="EJBPrimaryKey" supplier="jdk_java::java::lang::String"/>
      </class>
      <class name="AccountBean" stereotype="EJBImplementation">
        <attribute name="id" type="java.lang.String" stereotype="EJBPrimaryKeyField"/>
        <attribute name=")" +
         field + R"(" type="long" stereotype="EJBCmpField"/>
      </class>
      <component name="AccountEJB" stereotype="EJBEntityBean">
        <property set="J2EE" name="EJBNameInJar" value=")" +
         ejbName + R"("/>
        <property set="J2EE" name="EJBVersion" value="1.1"/>
        <property set="J2EE" name="EJBCmpVersion" value="1.x"/>
        <property set="J2EE" name="EJBPersistenceType" value="Container"/>
        <resides class="Account"/><resides class="AccountHome"/><resides class="AccountBean"/>
      </component>
    </package>)";
}

// Resolves the supplier path jdk_java::java::lang::String step by step: the model, its two nested
// packages and the class. Without it the beans' primary key type would point at nothing.
const char* const kJdkModel = R"(
  <model name="jdk_java" kinds="Java">
    <property set="Java" name="JavaModelType" value="Code"/>
    <package name="java"><package name="lang"><class name="String"/></package></package>
  </model>)";

// A stateless teller, then an EJB 1.1 account (CMP 1.x), then an EJB 2.0 order (CMP 2.x).
std::string bankModel() {
  // The order of the packages matters. 6.0 goes by the first entity bean when it picks its
  // descriptor form, so moving the orders package above the legacy one would change what the 6.0
  // row expects.
  return R"(<models>
  <model name="Bank" kinds="Java" project="Bank" outputLocation="classes">
    <property set="Java" name="JavaModelType" value="Code"/>
    <package name="teller">
      <class name="Teller" stereotype="EJBRemoteInterface"/>
      <class name="TellerHome" stereotype="EJBSessionHomeInterface">
        <property set="J2EE" name="EJBSessionType" value="Stateless"/>
      </class>
      <class name="TellerBean" stereotype="EJBImplementation"/>
      <component name="TellerEJB" stereotype="EJBSessionBean">
        <property set="J2EE" name="EJBNameInJar" value="Teller"/>
        <property set="J2EE" name="EJBVersion" value="1.1"/>
        <resides class="Teller"/><resides class="TellerHome"/><resides class="TellerBean"/>
      </component>
    </package>
    )" + legacyEntity("legacy", "Legacy", "owner") +
         R"(
    <package name="orders">
      <class name="Order" stereotype="EJBRemoteInterface"/>
      <class name="OrderHome" stereotype="EJBEntityHomeInterface">
        <dependency stereotype="EJBPrimaryKey" supplier="jdk_java::java::lang::String"/>
      </class>
      <class name="OrderBean" stereotype="EJBImplementation">
        <operation name="getId" stereotype="EJBPrimaryKeyField"/>
        <operation name="getTotal" stereotype="EJBCmpField"/>
      </class>
      <component name="OrderEJB" stereotype="EJBEntityBean">
        <property set="J2EE" name="EJBNameInJar" value="Order"/>
        <property set="J2EE" name="EJBVersion" value="2.0"/>
        <property set="J2EE" name="EJBCmpVersion" value="2.x"/>
        <property set="J2EE" name="EJBPersistenceType" value="Container"/>
        <resides class="Order"/><resides class="OrderHome"/><resides class="OrderBean"/>
      </component>
    </package>
  </model>)" +
         kJdkModel + "\n</models>";
}

// Paths below classes/ without the extension, which open() adds. They must follow the packages of
// bankModel, three classes to a bean.
const std::vector<std::string> kBankClasses = {"teller/Teller",  "teller/TellerHome",  "teller/TellerBean",
                                               "legacy/Account", "legacy/AccountHome", "legacy/AccountBean",
                                               "orders/Order",   "orders/OrderHome",   "orders/OrderBean"};

class WebLogicTargetTest : public ::testing::Test {
 protected:
  // Opens the model with an (empty) class file for each listed class below classes/.
  void open(const std::string& model, const std::vector<std::string>& classes) {
    // The class files are put in place before the fixture is built over the same folder.
    for (const std::string& c : classes) testsupport::writeFile(temp.path() / "classes" / (c + ".class"), "");
    fx = std::make_unique<testsupport::ModelFixture>(model, temp.path());
  }

  void configure(Mode mode, const std::string& home) {
    // Starts from a fresh configuration. What isn't set below, such as the unit name, the data
    // source and "Update Deployment", stays unset, and the tests rely on that to see the defaults.
    cfg = CDeployTargetCfg();
    // The name of the home property contains the version, so version and mode have to match.
    // Anything but the first two modes counts as 6.1.
    const std::string version = mode == Mode::Weblogic51 ? "5.1" : mode == Mode::Weblogic60 ? "6.0" : "6.1";
    cfg.setName("Weblogic " + version);
    property("Weblogic " + version + " Home Directory", home);
    property("JDK Root Directory", packagingtest::jdkHome());
    property("Password", "weblogic");
    property("Host Name", "localhost");
    property("Server Name", "myserver");
    property("Web Context Root", "bank");
    // The target works in the folder DeployTemp below this one, which is what work() returns.
    cfg.tempDir = temp.str();
    // Makes the deployment empty its folder first; the mode test plants a file there to see it go.
    cfg.bCleanBefore = true;
  }
  void property(const std::string& name, const std::string& value) {
    CDeployProperty p;
    p.name = name;
    // Both fields get the same text, so it makes no difference which of them the target reads.
    p.value = p.totalValue = value;
    cfg.getProperties().add(name, p);
  }

  // As the controller does: the target set up, the trees it fills ticked whole, then Finish.
  void deploy(Mode mode, const std::string& module, bool j2ee13, TreeNode** ghost = nullptr) {
    if (mode == Mode::Weblogic51) target.setWeblogic51();
    if (mode == Mode::Weblogic60) target.setWeblogic60();
    if (mode == Mode::Weblogic61) target.setWeblogic61();
    fx->common.setApplicationServer(mode == Mode::Weblogic51 ? deployers::kWeblogic51.facts : TargetFacts{});
    target.SetController(fx.get());
    target.setCfg(&cfg);
    fx->common.setCfgOnCommon(&cfg);
    target.setImage(&images);
    target.setModel(&fx->models());
    target.setForm(&form);
    if (module != "EJB-JAR") fill(webTree, [this] { target.initializeSelectionSheetForWebApp(); });
    if (module != "WAR") fill(ejbTree, [this] { target.initializeSelectionSheetForEJBApp(); });
    if (ghost && ejbTree.firstRoot())
      *ghost = ejbTree.add(ejbTree.firstRoot(), "{00000000-0000-0000-0000-000000000000}ghost", "Ghost");
    for (std::size_t i = 0; i < ejbTree.count(); ++i) ejbTree.at(i)->checked = true;
    target.doDeploy(j2ee13, false, module);
  }
  template <typename Fill>
  void fill(SelectionTree& tree, Fill fillTree) {
    target.setView(&tree);
    fillTree();
    for (std::size_t i = 0; i < tree.count(); ++i) tree.at(i)->checked = true;
  }

  std::string log() const {
    std::string text;
    for (const std::string& entry : fx->j2ee().logEntries()) text += entry + "\n";
    return text;
  }
  fs::path work() const { return temp.path() / "DeployTemp"; }
  fs::path metaInf() const { return work() / "classes/ejbClasses/META-INF"; }
  std::vector<std::string> metaInfFiles() const {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(metaInf()))
      files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
  }
  std::vector<std::string> prompts() const {
    std::vector<std::string> texts;
    for (const auto& p : ui.prompts) texts.push_back(p.text);
    return texts;
  }
  void expectValid(const fs::path& file) const {
    const xmlvalidation::Result check = testsupport::checkDescriptorFile(file.string());
    EXPECT_TRUE(check.ok()) << check.describe(file.string());
  }

  // Members are destroyed in reverse order, so the folder declared first outlives all that works
  // in it. The target stands last and goes first, before the configuration, trees, images and form
  // whose addresses it was given.
  testsupport::ScopedTempDir temp;
  testsupport::RecordingUserInterface ui;
  std::unique_ptr<testsupport::ModelFixture> fx;
  CDeployTargetCfg cfg;
  SelectionTree webTree, ejbTree;
  ImageList images;
  targettest::ProgressRecorder form;
  CWebLogic60Target target;
};

// What one mode is expected to produce. The fields are separate because they don't go hand in
// hand: 6.0 has form51 set and yet runs its own scripts.
struct ModeRow {
  Mode mode;
  std::string version, compile, deployScript;
  bool form51;
  // The complete content of META-INF in sorted order, since it is compared for equality with
  // metaInfFiles().
  std::vector<std::string> descriptors;
};

void PrintTo(const ModeRow& row, std::ostream* os) { *os << "Weblogic " << row.version; }

// The shared fixture is a plain one, so the parameter comes in through the interface class, and
// the same fixture also serves the tests without parameters.
class WebLogicModeTest : public WebLogicTargetTest, public ::testing::WithParamInterface<ModeRow> {};

TEST_P(WebLogicModeTest, DeploysTheBankInItsForm) {
  const ModeRow& row = GetParam();
  const std::string home = weblogictest::standInHome();
  open(bankModel(), kBankClasses);
  configure(row.mode, home);
  const fs::path record = temp.path() / "calls.txt";
  setenv("DEPLOY_STANDIN_RECORD", record.c_str(), 1);
  testsupport::writeFile(work() / "stale.txt", "from the last deployment");
  TreeNode* ghost = nullptr;
  deploy(row.mode, "EJB-JAR", row.mode != Mode::Weblogic51, &ghost);
  unsetenv("DEPLOY_STANDIN_RECORD");

  EXPECT_THAT(prompts(), ElementsAre()) << log();
  EXPECT_THAT(form.values, ElementsAre(3, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100));
  EXPECT_FALSE(fs::exists(work() / "stale.txt"));
  EXPECT_EQ(metaInfFiles(), row.descriptors);
  for (const std::string& d : row.descriptors) expectValid(metaInf() / d);
  const std::string weblogicEjb = readFile(metaInf() / "weblogic-ejb-jar.xml");
  EXPECT_THAT(weblogicEjb, HasSubstr(row.form51 ? "WebLogic 5.1.0 EJB//EN" : "WebLogic 6.0.0 EJB//EN"));
  if (row.form51) {
    EXPECT_THAT(weblogicEjb,
                HasSubstr("<type-storage>META-INF/weblogic-cmp-rdbms-AccountEJB.xml</type-storage>"));
    // An empty "Data Source Name" is the demo pool, which weblogic-ejb-jar.xml names too.
    EXPECT_THAT(readFile(metaInf() / "weblogic-cmp-rdbms-AccountEJB.xml"),
                HasSubstr("<pool-name>examples-dataSource-demoPool</pool-name>"));
  } else {
    EXPECT_THAT(readFile(metaInf() / "weblogic-cmp-rdbms.xml"),
                HasSubstr("<data-source-name>examples-dataSource-demoPool</data-source-name>"));
  }
  // Without "Update Deployment" the deployment updates; an empty unit name is VeskJar.
  testsupport::expectInOrder(
      log(), {"---------------", "Deploying to Weblogic " + row.version + "...",
              ">>>exec: /bin/sh " + (work() / row.compile).string(),
              ">>>exec: /bin/sh " + (work() / row.deployScript).string(), "weblogic.deploy: update VeskJar"});
  // Only the 6.x walks announce a ticked node without an element, once in each pass.
  const std::string ghostLine = "     >>> adding Ghost to weblogic-ejb-jar deployment descriptor...";
  const std::string text = log();
  std::size_t count = 0;
  for (std::size_t at = text.find(ghostLine); at != std::string::npos; at = text.find(ghostLine, at + 1))
    ++count;
  EXPECT_EQ(count, row.form51 ? 0u : 2u);
  EXPECT_EQ(fx->common.getRootContext(), row.mode == Mode::Weblogic51 ? "" : "bank");

  const std::vector<weblogictest::ToolCall> calls = weblogictest::readCalls(record);
  ASSERT_EQ(calls.size(), 2u) << log();
  const std::string lib =
      home + (row.mode == Mode::Weblogic51 ? "/lib/weblogicaux.jar" : "/lib/weblogic.jar");
  EXPECT_THAT(calls[0].properties.front(), HasSubstr("java.class.path=" + lib));
  EXPECT_THAT(calls[1].args, IsSupersetOf({"update", "VeskJar"}));
}

// 5.1 lists only EJB 1.1 beans; 6.0 switches to the 5.1 form, its first entity bean being CMP
// 1.x, but keeps its own scripts; 6.1 keeps the 6.x form.
INSTANTIATE_TEST_SUITE_P(
    Modes, WebLogicModeTest,
    ::testing::Values(ModeRow{Mode::Weblogic51,
                              "5.1",
                              "WLS51_compile.sh",
                              "WLS51_deploy_jar.sh",
                              true,
                              {"ejb-jar.xml", "weblogic-cmp-rdbms-AccountEJB.xml", "weblogic-ejb-jar.xml"}},
                      ModeRow{Mode::Weblogic60,
                              "6.0",
                              "WLS60_compile.sh",
                              "WLS60_deploy_jar.sh",
                              true,
                              {"ejb-jar.xml", "weblogic-cmp-rdbms-AccountEJB.xml",
                               "weblogic-cmp-rdbms-OrderEJB.xml", "weblogic-ejb-jar.xml"}},
                      ModeRow{Mode::Weblogic61,
                              "6.1",
                              "WLS60_compile.sh",
                              "WLS61_deploy_jar.sh",
                              false,
                              {"ejb-jar.xml", "weblogic-cmp-rdbms.xml", "weblogic-ejb-jar.xml"}}),
    [](const ::testing::TestParamInfo<ModeRow>& info) {
      // Drops the dot, which GoogleTest doesn't accept in a name: "6.1" becomes WLS61.
      return "WLS" + info.param.version.substr(0, 1) + info.param.version.substr(2);
    });

TEST_F(WebLogicTargetTest, BeansOfOneNameInTwoPackagesGetAFileEachFor51) {
  // Both beans have the component name AccountEJB. The differing field names, owner and holder,
  // tell later which bean a file describes.
  const std::string model = R"(<models>
  <model name="Bank" kinds="Java" outputLocation="classes">
    <property set="Java" name="JavaModelType" value="Code"/>
    )" + legacyEntity("a", "AccountA", "owner") +
                            legacyEntity("b", "AccountB", "holder") + "</model>" + kJdkModel + "</models>";
  open(model, {"a/Account", "a/AccountHome", "a/AccountBean", "b/Account", "b/AccountHome", "b/AccountBean"});
  configure(Mode::Weblogic51, weblogictest::standInHome());
  deploy(Mode::Weblogic51, "EJB-JAR", false);

  EXPECT_THAT(prompts(), ElementsAre()) << log();
  // The first bean keeps the plain file name, and the second gets its package in front,
  // b.AccountEJB, so that it doesn't overwrite the first.
  EXPECT_EQ(metaInfFiles(),
            (std::vector<std::string>{"ejb-jar.xml", "weblogic-cmp-rdbms-AccountEJB.xml",
                                      "weblogic-cmp-rdbms-b.AccountEJB.xml", "weblogic-ejb-jar.xml"}));
  // Two files with the right names could still hold the same bean, so each is checked for the
  // field that only its own bean has.
  EXPECT_THAT(readFile(metaInf() / "weblogic-cmp-rdbms-AccountEJB.xml"),
              HasSubstr("<bean-field>owner</bean-field>"));
  EXPECT_THAT(readFile(metaInf() / "weblogic-cmp-rdbms-b.AccountEJB.xml"),
              HasSubstr("<bean-field>holder</bean-field>"));
  const std::string weblogicEjb = readFile(metaInf() / "weblogic-ejb-jar.xml");
  // The alternating order ties each EJB name to its own storage file; swapped references would
  // fail.
  testsupport::expectInOrder(weblogicEjb,
                             {"<ejb-name>AccountA</ejb-name>",
                              "<type-storage>META-INF/weblogic-cmp-rdbms-AccountEJB.xml</type-storage>",
                              "<ejb-name>AccountB</ejb-name>",
                              "<type-storage>META-INF/weblogic-cmp-rdbms-b.AccountEJB.xml</type-storage>"});
  testsupport::expectInOrder(
      log(), {"writing weblogic rdbms deployment descriptor: weblogic-cmp-rdbms-AccountEJB.xml",
              "writing weblogic rdbms deployment descriptor: weblogic-cmp-rdbms-b.AccountEJB.xml",
              "weblogic.deploy: update VeskJar"});
  for (const std::string& d : metaInfFiles()) expectValid(metaInf() / d);
}

// A session and a CMP entity without their home interfaces: ejb-jar.xml leaves them out, so the
// WebLogic files leave them out too, and the compiler takes the JAR with the beans that are whole.
class WebLogicLeftOutTest : public WebLogicTargetTest, public ::testing::WithParamInterface<Mode> {};

TEST_P(WebLogicLeftOutTest, BeansThatEjbJarXmlLeavesOutAreLeftOutOfTheWebLogicFiles) {
  const Mode mode = GetParam();
  const std::string model = R"(<models>
  <model name="Bank" kinds="Java" outputLocation="classes">
    <property set="Java" name="JavaModelType" value="Code"/>
    )" + legacyEntity("legacy", "Legacy", "owner") +
                            R"(
    <package name="half">
      <class name="Half" stereotype="EJBRemoteInterface"/>
      <class name="HalfBean" stereotype="EJBImplementation"/>
      <component name="HalfEJB" stereotype="EJBSessionBean">
        <property set="J2EE" name="EJBNameInJar" value="Half"/>
        <property set="J2EE" name="EJBVersion" value="1.1"/>
        <resides class="Half"/><resides class="HalfBean"/>
      </component>
    </package>
    <package name="loose">
      <class name="Account" stereotype="EJBRemoteInterface"/>
      <class name="AccountBean" stereotype="EJBImplementation">
        <attribute name="id" type="java.lang.String" stereotype="EJBPrimaryKeyField"/>
        <attribute name="owner" type="long" stereotype="EJBCmpField"/>
      </class>
      <component name="LooseEJB" stereotype="EJBEntityBean">
        <property set="J2EE" name="EJBNameInJar" value="Loose"/>
        <property set="J2EE" name="EJBVersion" value="1.1"/>
        <property set="J2EE" name="EJBCmpVersion" value="1.x"/>
        <property set="J2EE" name="EJBPersistenceType" value="Container"/>
        <resides class="Account"/><resides class="AccountBean"/>
      </component>
    </package>
  </model>)" + kJdkModel + "</models>";
  open(model, {"legacy/Account", "legacy/AccountHome", "legacy/AccountBean", "half/Half", "half/HalfBean",
               "loose/Account", "loose/AccountBean"});
  configure(mode, weblogictest::standInHome());
  deploy(mode, "EJB-JAR", false);

  // Gathering asked about each, and ejb-jar.xml said it leaves them out.
  EXPECT_EQ(prompts().size(), 2u) << log();
  for (const char* bean : {"HalfEJB", "LooseEJB"}) {
    const std::string line = std::string("!!!error: the bean \"") + bean + "\"";
    EXPECT_NE(log().find(line), std::string::npos) << log();
    EXPECT_NE(log().find(std::string("     >>> leaving ") + bean +
                         " out of the WebLogic deployment descriptors, as ejb-jar.xml does...\n"),
              std::string::npos)
        << log();
  }
  const std::string weblogicEjb = readFile(metaInf() / "weblogic-ejb-jar.xml");
  EXPECT_THAT(weblogicEjb, HasSubstr("<ejb-name>Legacy</ejb-name>"));
  EXPECT_THAT(weblogicEjb, ::testing::Not(HasSubstr("Half")));
  EXPECT_THAT(weblogicEjb, ::testing::Not(HasSubstr("Loose")));
  for (const std::string& file : metaInfFiles()) {
    EXPECT_THAT(file, ::testing::Not(HasSubstr("Loose")));
    EXPECT_THAT(readFile(metaInf() / file), ::testing::Not(HasSubstr("<ejb-name>Loose</ejb-name>"))) << file;
  }
  // The compiler takes the JAR, and the deployer the compiled one.
  EXPECT_THAT(log(), HasSubstr("ejbc: DEPLOYABLE_EJBJar.jar written with 1 compiled beans"));
  EXPECT_THAT(log(), ::testing::Not(HasSubstr("_compile.sh exited")));
  EXPECT_THAT(log(), HasSubstr("weblogic.deploy: update VeskJar"));
}

INSTANTIATE_TEST_SUITE_P(Modes, WebLogicLeftOutTest, ::testing::Values(Mode::Weblogic51, Mode::Weblogic61),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                           return info.param == Mode::Weblogic51 ? "WLS51" : "WLS61";
                         });

TEST_F(WebLogicTargetTest, AnEarOfWebFilesOnlyWalksNoBeansAndDeploysTheWebModule) {
  // open() writes class files alone, so the page is created here, below the source root that the
  // model names.
  testsupport::writeFile(temp.path() / "web/index.jsp", "<html/>");
  open(R"(<models>
  <model name="Site" stereotype="VirtualDirectory" kinds="Web">
    <property set="Web" name="Source Root" value="web"/>
    <class name="index.jsp"><property set="Web" name="File Name" value="index.jsp"/></class>
  </model>
</models>)",
       {});
  configure(Mode::Weblogic61, weblogictest::standInHome());
  // An EAR fills the bean tree too, but this model has no beans to put in it.
  deploy(Mode::Weblogic61, "EAR", true);

  EXPECT_THAT(prompts(), ElementsAre()) << log();
  const std::string text = log();
  EXPECT_EQ(text.find(">>> adding"), std::string::npos) << text;
  EXPECT_EQ(text.find("running ejbc compiler..."), std::string::npos) << text;
  // The step for weblogic-ejb-jar.xml is still announced without beans. With a WAR as the sole
  // content the script for a WAR inside an EAR is chosen, WLS61_deploy_war_2_ear.sh.
  testsupport::expectInOrder(text, {"creating weblogic-ejb-jar.xml file...",
                                    ">>>exec: /bin/sh " + (work() / "WLS61_deploy_war_2_ear.sh").string(),
                                    "weblogic.deploy: update VeskJar"});
  EXPECT_EQ(text.find("writing weblogic rdbms deployment descriptor"), std::string::npos) << text;
  const std::string application = readFile(work() / "ear/META-INF/application.xml");
  EXPECT_THAT(application, HasSubstr("<web-uri>WebJar.war</web-uri>"));
  // An ejb module listed here would point at a JAR that the EAR doesn't carry.
  EXPECT_EQ(application.find("<ejb>"), std::string::npos) << application;
  EXPECT_THAT(packagingtest::archiveEntries((work() / "ear/VeskJar.ear").string()),
              IsSupersetOf({"META-INF/application.xml", "WebJar.war"}));
}

struct MissingLibraryRow {
  Mode mode;
  // The script names come without .sh, because the scripts begin their own messages with the bare
  // name while the program reports the file name with its extension.
  std::string version, library, compile, deployScript;
  bool wizardChecks;  // 6.0 makes no check of its own
};

void PrintTo(const MissingLibraryRow& row, std::ostream* os) { *os << "Weblogic " << row.version; }

class WebLogicMissingLibraryTest : public WebLogicTargetTest,
                                   public ::testing::WithParamInterface<MissingLibraryRow> {};

TEST_P(WebLogicMissingLibraryTest, IsAskedAboutOnceWhereTheWizardLooksForIt) {
  const MissingLibraryRow& row = GetParam();
  const fs::path home = temp.path() / "empty home";
  fs::create_directories(home);
  const std::string library = (home / "lib" / row.library).string();
  open(bankModel(), kBankClasses);
  configure(row.mode, home.string());
  deploy(row.mode, "EJB-JAR", false);

  const std::vector<std::string> asked = prompts();
  if (row.wizardChecks) {
    // One question for the one cause, naming the row to set; the server's tools are then not
    // run, and the EAR goes without the compiler's archive, each said once in the log.
    ASSERT_EQ(asked.size(), 1u) << log();
    EXPECT_THAT(asked[0],
                ::testing::StartsWith("ERROR: Server file: \"" + library + "\" not found. Is 'Weblogic " +
                                      row.version + " Home Directory' set correctly?"));
    testsupport::expectInOrder(
        log(), {"!!!error: " + row.compile + ".sh is not run: there is no " + library,
                "!!!error: the EAR holds no DEPLOYABLE_EJBJar.jar: the EJB compiler was not run",
                "!!!error: " + row.deployScript + ".sh is not run: there is no " + library});
    return;
  }
  // 6.0 looks for nothing: the compiler and deploy scripts each say in one line what is
  // missing and fail, and each failure asks whether to resume; the EAR misses the
  // compiler's archive.
  const std::vector<std::string> expected = {
      row.compile + ".sh exited with code 127",
      "ERROR - file: " + (work() / "classes/ejbClasses/DEPLOYABLE_EJBJar.jar").string() + " not found",
      row.deployScript + ".sh exited with code 127"};
  ASSERT_EQ(asked.size(), expected.size()) << log();
  for (std::size_t i = 0; i < asked.size(); ++i) EXPECT_THAT(asked[i], ::testing::StartsWith(expected[i]));
  testsupport::expectInOrder(log(), {row.compile + ": " + library + " not found - is ",
                                     "!!!error: " + row.compile + ".sh exited with code 127",
                                     row.deployScript + ": " + library + " not found - is ",
                                     "!!!error: " + row.deployScript + ".sh exited with code 127"});
}

// 6.1 is paired with the compile script of 6.0 but a deploy script of its own. 5.1 looks for
// weblogicaux.jar, the other two for weblogic.jar.
INSTANTIATE_TEST_SUITE_P(Modes, WebLogicMissingLibraryTest,
                         ::testing::Values(MissingLibraryRow{Mode::Weblogic51, "5.1", "weblogicaux.jar",
                                                             "WLS51_compile", "WLS51_deploy_jar", true},
                                           MissingLibraryRow{Mode::Weblogic60, "6.0", "weblogic.jar",
                                                             "WLS60_compile", "WLS60_deploy_jar", false},
                                           MissingLibraryRow{Mode::Weblogic61, "6.1", "weblogic.jar",
                                                             "WLS60_compile", "WLS61_deploy_jar", true}),
                         [](const ::testing::TestParamInfo<MissingLibraryRow>& info) {
                           return "WLS" + info.param.version.substr(0, 1) + info.param.version.substr(2);
                         });

TEST(WebLogicDeployTemplateTest, ByModeModuleAndWhatWasGathered) {
  struct Row {
    Mode mode;
    std::string module;
    // Whether an EJB JAR and a WAR were gathered. The rows show them making a difference for an
    // EAR.
    bool jar, war;
    std::string expected;
  };
  // An EAR with both parts takes the ear script, and one with a single part takes a script named
  // after that part, jar_2_ear or war_2_ear. An EJB-JAR stays with the jar script even when a WAR
  // was gathered too. An EAR with nothing in it, or no mode at all, gives an empty name.
  const Row rows[] = {
      {Mode::Weblogic61, "WAR", false, true, "WLS61_deploy_war.bat"},
      {Mode::Weblogic60, "EJB-JAR", true, false, "WLS60_deploy_jar.bat"},
      {Mode::Weblogic51, "EJB-JAR", true, true, "WLS51_deploy_jar.bat"},
      {Mode::Weblogic61, "EAR", true, true, "WLS61_deploy_ear.bat"},
      {Mode::Weblogic60, "EAR", true, false, "WLS60_deploy_jar_2_ear.bat"},
      {Mode::Weblogic51, "EAR", false, true, "WLS51_deploy_war_2_ear.bat"},
      {Mode::Weblogic61, "EAR", false, false, ""},
      {Mode::None, "WAR", false, true, ""},
  };
  for (const Row& row : rows) {
    // The rows run within one test, so the trace tells which of them failed.
    SCOPED_TRACE(row.module + " " + row.expected);
    EXPECT_EQ(CWebLogic60Target::deployTemplate(row.mode, row.module, row.jar, row.war), row.expected);
  }
}

}  // namespace
