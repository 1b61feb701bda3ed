// The WebSphere target in process, over model fixtures: what it asks of the host, the tools it
// runs and the progress it reports. The tools are the stand-in WebSphere home's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <set>

#include "config/CDeployTargetCfg.h"
#include "core/SelectionTree.h"
#include "modeldoc/DocJ2EEService.h"
#include "support/ModelFixture.h"
#include "support/OddBankModel.h"
#include "support/ProgramRun.h"
#include "support/TestJdk.h"
#include "support/TestSupport.h"
#include "support/WebSphereHome.h"
#include "targets/CDeployerTable.h"
#include "targets/CWebSphere35Target.h"
#include "targets/TargetHarness.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Adds a newline to each entry, so the texts expected below can end in one to show where an entry
// ends. An entry that brings its own newline is followed by an empty line.
std::string joinedLog(modeldoc::DocJ2EEService& service) {
  std::string text;
  for (const std::string& entry : service.logEntries()) text += entry + "\n";
  return text;
}

// The target as the controller sets it up for "WebSphere 4.0", with the stand-in home and the
// JDK; the configuration holds only the properties a test adds.
class WebSphereTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!home.built()) GTEST_SKIP() << home.skipReason();
    if (packagingtest::jdkHome().empty()) GTEST_SKIP() << "no JDK with a jar tool here";
    cfg.setName("WebSphere 4.0");
    cfg.setClass("deploy.websphere4");
    // The target works in the folder DeployTemp below this one, which is where work() looks.
    cfg.tempDir = temp.str();
    addProperty("WebSphere Home Directory", home.path().string());
    addProperty("JDK Root Directory", packagingtest::jdkHome());
  }

  // The target looks properties up by name, so the name must be spelled as the target expects it,
  // as in "WebSphere Home Directory". Tests call this before deploy().
  void addProperty(const std::string& name, const std::string& value) {
    CDeployProperty property;
    property.name = name;
    property.value = value;
    cfg.addProperty(property);
  }

  // Fills the trees the module uses, ticks every node and deploys.
  void deploy(testsupport::ModelFixture& fx, const std::string& module) {
    // The wiring comes first, because filling the trees and deploying both work on the controller,
    // configuration, model and form set here. The target gets the addresses of the fixture's own
    // members, so a test can read the form and the trees afterwards.
    fx.common.setApplicationServer(deployers::kWebSphere4.facts);
    target.setWebsphereVersion("4.0");
    target.SetController(&fx);
    target.setCfg(&cfg);
    fx.common.setCfgOnCommon(&cfg);
    target.setModel(&fx.models());
    target.setForm(&form);
    // "EAR" passes both this test and the next one and so fills both trees; "EJB-JAR" fills just
    // the EJB tree and "WAR" just the web tree.
    if (module != "EJB-JAR") {
      // The sheet is filled into whichever view is set at that moment, so the view has to change
      // before each of the two fill calls.
      target.setView(&webTree);
      target.initializeSelectionSheetForWebApp();
    }
    if (module != "WAR") {
      target.setView(&ejbTree);
      target.initializeSelectionSheetForEJBApp();
    }
    // Runs after both fills, since ticking before would miss the nodes that they add.
    for (SelectionTree* tree : {&webTree, &ejbTree})
      for (std::size_t i = 0; i < tree->count(); ++i) tree->at(i)->checked = true;
    target.doDeploy(false, false, module);
  }

  fs::path work() const { return temp.path() / "DeployTemp"; }
  fs::path ejbClasses() const { return work() / "classes" / "ejbClasses"; }

  // Declared ahead of home, which is built from its path and lies inside it.
  testsupport::ScopedTempDir temp;
  // Records prompts and editor calls. The tests read an empty prompt list as a deployment that
  // reported no problem to the user.
  testsupport::RecordingUserInterface ui;
  webspheretest::Home home{temp.path() / "was"};
  CDeployTargetCfg cfg;
  CWebSphere35Target target;
  SelectionTree webTree, ejbTree;
  // Keeps the progress values and refreshes that the target reports, so a test can check their
  // order after the deployment is over.
  targettest::ProgressRecorder form;
};

// The sample with a second EJB 1.1 container-managed bean, and a table for each of the two.
std::string sampleWithTwoMappedBeans() {
  // Builds the model from the shop sample's text by inserting at two places found by search, so
  // the sample stays the single source for the rest of the model.
  std::string text = testsupport::readFile(testsupport::sourcePath("examples/shop/model.xml"));
  // The end of the existing legacy bean's component. The second bean goes in right behind it,
  // which puts it in the same package and after it in document order.
  const std::string legacyEnd = "<resides class=\"AccountBean\"/>\n            </component>\n";
  // Resides on the same three classes as the existing bean, so no further class files are needed;
  // the names in the jar and in JNDI differ.
  const std::string savings = R"(            <component name="SavingsAccountEJB" stereotype="EJBEntityBean">
              <property set="J2EE" name="EJBNameInJar" value="SavingsAccount"/>
              <property set="J2EE" name="EJBJNDIName" value="shop/SavingsAccount"/>
              <property set="J2EE" name="EJBVersion" value="1.1"/>
              <property set="J2EE" name="EJBCmpVersion" value="1.x"/>
              <property set="J2EE" name="EJBPersistenceType" value="Container"/>
              <resides class="Account"/>
              <resides class="AccountHome"/>
              <resides class="AccountBean"/>
            </component>
)";
  // Each table names its bean by the full path in the model, which is how the two beans become
  // mapped ones.
  const std::string tables = R"(
    <table name="ACCOUNTS" bean="ShopModel::com::acme::shop::legacy::LegacyAccountEJB">
      <column field="accountId" name="ACCOUNT_ID"/>
    </table>
    <table name="SAVINGS" bean="ShopModel::com::acme::shop::legacy::SavingsAccountEJB">
      <column field="accountId" name="ACCOUNT_ID"/>
    </table>)";
  const auto at = text.find(legacyEnd);
  const auto database = text.find("<database>");
  // Without this check a failed search would go on with npos. Adding the 10 characters of
  // "<database>" to it wraps round to 9, and the tables would land in the middle of the file's
  // first line.
  if (at == std::string::npos || database == std::string::npos)
    throw std::runtime_error("the sample changed");
  // The tables go in first because they belong further down the text: what is inserted there does
  // not move the position in "at". The other way round, the database position would be off by the
  // length of the savings text.
  text.insert(database + std::string("<database>").size(), tables);
  text.insert(at + legacyEnd.size(), savings);
  return text;
}

// Two mapped beans A then B: the host adjusts the mapping of "B;A;" between extracting it from
// the deployable JAR and putting it into the JAR that the mapping compile takes in.
TEST_F(WebSphereTargetTest, MappedBeansAreAdjustedByTheHostLastFirst) {
  if (!fs::exists(testsupport::sourcePath("examples/shop/classes")))
    GTEST_SKIP() << "the sample's classes are not built (target shop_classes)";
  testsupport::ModelFixture fx(sampleWithTwoMappedBeans(), testsupport::sourcePath("examples/shop"));
  // No "Selected Node": the node stays as it was.
  fx.common.setNodeName("node7");
  // Becomes the name of the enterprise archive, ear/bank.ear, checked in the install call below.
  addProperty("Deployment Unit Name", "bank");
  cfg.bEditXML = true;
  deploy(fx, "EJB-JAR");
  const std::string log = joinedLog(fx.j2ee());
  // The streamed text is evaluated only when the assertion fails, so front() is not called on an
  // empty list.
  ASSERT_TRUE(ui.prompts.empty()) << ui.prompts.front().text << log;

  const std::string legacy = fx.id("ShopModel::com::acme::shop::legacy::LegacyAccountEJB");
  const std::string savings = fx.id("ShopModel::com::acme::shop::legacy::SavingsAccountEJB");
  std::vector<std::vector<std::string>> mappingCalls;
  // The host records other operations as well, so the calls are filtered by name before their
  // number and arguments are compared.
  for (const auto& call : fx.j2ee().calls())
    if (call.operation == "modifyWebSphereMapforBean") mappingCalls.push_back(call.arguments);
  // The nested matcher asks for one call for both beans together, not one for each. The ids come
  // in reverse document order, savings before legacy, each with a semicolon behind it, and the
  // folder is the one the mapping is extracted to.
  EXPECT_THAT(mappingCalls,
              ElementsAre(ElementsAre(savings + ";" + legacy + ";", (ejbClasses() / "META-INF").string())));

  const std::string w = work().string() + "/";
  // The order carries the result. Code generation first produces a mapping, which is extracted,
  // changed by the host and put back into the input jar; the second EJBDeploy run then reports
  // "the mapping of the archive". Had the insertion not taken effect, that run would report a
  // top-down mapping again.
  testsupport::expectInOrder(
      log, {"running EJB Deploy...\n", ">>>exec: /bin/sh " + w + "ws40_codegen.sh\n",
            "wrote DEPLOYABLE_EJBJar.jar with a top-down mapping",
            ">>>exec: /bin/sh " + w + "ws40_extractMapping.sh\n",
            "modifyWebSphereMapforBean: the mapping of SavingsAccount, LegacyAccount",
            ">>>exec: /bin/sh " + w + "ws40_insertMapping.sh\n",
            ">>>exec: /bin/sh " + w + "ws40_compileMapping.sh\n",
            "wrote DEPLOYABLE_EJBJar.jar with the mapping of the archive", "deploying the JAR...\n"});
  // The closing ".sh" matters: ws40_compileMapping.sh does not contain this text, so the check
  // rules out the plain compile script alone.
  EXPECT_THAT(log, Not(HasSubstr("ws40_compile.sh")));
  EXPECT_THAT(log, Not(HasSubstr("!!!error")));
  const auto calls = home.calls();
  // Two EJBDeploy runs and one install. The extract and insert steps use the JDK's jar tool, which
  // the home does not record.
  ASSERT_EQ(calls.size(), 3u);
  // The first run generates the mapping and so ends in -codegen; the second must not, as it is to
  // compile the adjusted one.
  EXPECT_EQ(calls[0].args.back(), "-codegen");
  EXPECT_NE(calls[1].args.back(), "-codegen");
  // No server name is configured, yet the empty string still has to be passed as an argument of
  // its own. If it were dropped, -ejbdeploy would be taken for the server name.
  EXPECT_THAT(calls[2].args, ElementsAre("-install", work().string() + "/ear/bank.ear", "-nodeName", "node7",
                                         "-serverName", "", "-ejbdeploy", "false", "-interactive", "false"));
  // Looks at the input jar, not the deployable one: the insert step must have put the mapping and
  // the schema there.
  EXPECT_THAT(packagingtest::archiveEntries(ejbClasses() / "EJBJar.jar"),
              ::testing::IsSupersetOf({"META-INF/Map.mapxmi", "META-INF/Schema/Schema.dbxmi"}));

  // The full list in order, so an added, dropped or repeated progress step fails here.
  EXPECT_THAT(form.values, ElementsAre(3, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100));
  // The editor opens on the descriptors written so far, before anything is packed.
  const std::string meta = (ejbClasses() / "META-INF").string() + "/";
  // All four descriptors are opened by one call; their order in it does not matter.
  ASSERT_EQ(ui.editorCalls.size(), 1u);
  EXPECT_THAT(ui.editorCalls[0],
              ::testing::UnorderedElementsAre(meta + "ejb-jar.xml", meta + "ibm-ejb-jar-ext.xmi",
                                              meta + "ibm-ejb-jar-bnd.xmi",
                                              work().string() + "/ear/META-INF/application.xml"));
  EXPECT_EQ(form.refreshes, 1);
  // The line above shows which files were opened, this one when: changes made in the editor can
  // still get into the jar because packing starts later.
  testsupport::expectInOrder(log, {"launching XML deployment descriptor editor...\n", "building JAR...\n"});
}

// Web files and no Java code model: the EJB tree has no "EJBs" root, and the EJB step walks
// nothing; no unit name is configured, so the unit is VeskJar.
TEST_F(WebSphereTargetTest, AModelWithoutBeansDeploysItsWebModule) {
  // The file has to lie where the model says: the project folder, then the source root "web", then
  // the file name.
  testsupport::writeFile(temp.path() / "site" / "web" / "index.html", "<html/>");
  testsupport::ModelFixture fx(R"(<models>
  <model name="Site" stereotype="VirtualDirectory" kinds="Web" project="Site">
    <property set="Web" name="Source Root" value="web"/>
    <class name="index.html"><property set="Web" name="File Name" value="index.html"/></class>
  </model>
</models>)",
                               temp.path() / "site");
  // "EAR" is used so that the EJB steps do run and have to cope with finding no beans.
  deploy(fx, "EAR");
  EXPECT_EQ(fx.common.getNodeEJBs(), nullptr);
  const std::string log = joinedLog(fx.j2ee());
  EXPECT_TRUE(ui.prompts.empty()) << log;

  // The binding descriptor is still written for a model without beans, while the EJBDeploy step is
  // left out.
  testsupport::expectInOrder(
      log, {"creating Websphere XMI Descriptors...\n",
            "writing ibm-ejb-jar-bnd.xmi deployment descriptor...\n", "deploying the EAR...\n"});
  EXPECT_THAT(log, Not(HasSubstr("running EJB Deploy...")));
  const std::string bnd = testsupport::readFile(ejbClasses() / "META-INF" / "ibm-ejb-jar-bnd.xmi");
  // The opening bracket is part of the search, so just a real binding element would match, not
  // some other mention of the name.
  EXPECT_THAT(bnd, Not(HasSubstr("<ejbBindings")));
  const auto calls = home.calls();
  // The single call is the installation, so EJBDeploy was not started behind the log's back
  // either.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].tool, "SEAppInstall.sh");
  EXPECT_THAT(packagingtest::archiveEntries(work() / "ear" / "VeskJar.ear"),
              ::testing::IsSupersetOf({"WebJar.war", "META-INF/application.xml"}));
}

// Names that the XML-name rule makes equal and reference names shared between beans: every href
// of the XMI files the target writes names an id that its file carries.
TEST_F(WebSphereTargetTest, EveryHrefOfTheXmiFilesNamesAnIdItsFileCarries) {
  testsupport::ModelFixture fx(descriptortest::oddBankDocument(), temp.path() / "bank");
  deploy(fx, "EAR");
  const fs::path web = work() / "classes" / "webapp";
  // For each module: its folder, the descriptor that the hrefs point into, and the XMI files whose
  // hrefs are checked. An XMI file added to the target's output needs an entry here to be covered.
  const struct {
    fs::path root;
    const char* into;
    std::vector<const char*> xmi;
  } modules[] = {{web, "WEB-INF/web.xml", {"WEB-INF/ibm-web-bnd.xmi", "WEB-INF/ibm-web-ext.xmi"}},
                 {ejbClasses(),
                  "META-INF/ejb-jar.xml",
                  {"META-INF/ibm-ejb-jar-bnd.xmi", "META-INF/ibm-ejb-jar-ext.xmi"}}};
  for (const auto& m : modules) {
    pugi::xml_document target;
    ASSERT_TRUE(target.load_file((m.root / m.into).c_str())) << m.into;
    std::set<std::string> ids;
    // Collects ids from any element, because the hrefs may point at the root, at a bean or at a
    // reference inside one.
    for (const auto& hit : target.select_nodes("//*[@id]")) ids.insert(hit.node().attribute("id").value());
    for (const char* file : m.xmi) {
      SCOPED_TRACE(file);
      pugi::xml_document xmi;
      ASSERT_TRUE(xmi.load_file((m.root / file).c_str()));
      std::size_t hrefs = 0;
      for (const auto& hit : xmi.select_nodes("//*[@href]")) {
        const std::string href = hit.node().attribute("href").value();
        // rfind with position 0 is a test for a prefix. Hrefs into other files are passed over, as
        // this descriptor's ids say nothing about them.
        if (href.rfind(std::string(m.into) + "#", 0) != 0) continue;
        ++hrefs;
        // Compares the part behind the "#": META-INF/ejb-jar.xml#Account is looked up as Account.
        EXPECT_TRUE(ids.count(href.substr(href.find('#') + 1))) << href << " names no id of " << m.into;
      }
      // Keeps the loop from passing on nothing. A file without hrefs, or with hrefs spelled so
      // that the prefix does not match, would otherwise raise no failure.
      EXPECT_GT(hrefs, 0u);
    }
  }
  // A reference name two beans share is bound, for each bean, to that bean's own ejb-ref.
  pugi::xml_document ejbJar, bnd;
  ASSERT_TRUE(ejbJar.load_file((ejbClasses() / "META-INF/ejb-jar.xml").c_str()));
  ASSERT_TRUE(bnd.load_file((ejbClasses() / "META-INF/ibm-ejb-jar-bnd.xmi").c_str()));
  // Returns the text behind the "#". An href without one comes back whole, since npos + 1 is 0.
  auto fragment = [](const pugi::xml_node& node) {
    const std::string href = node.attribute("href").value();
    return href.substr(href.find('#') + 1);
  };
  // The loop above accepts any id of the file, so it would not notice a reference bound to another
  // bean's ejb-ref. This one ties each reference to the bean of its own binding.
  for (const auto& hit : bnd.select_nodes("//ejbBindings")) {
    const std::string beanId = fragment(hit.node().child("enterpriseBean"));
    // Searches the whole document by id, so it does not matter which kind of bean element carries
    // it. A null node comes back when none does.
    const pugi::xml_node bean =
        ejbJar.find_node([&](const pugi::xml_node& n) { return beanId == n.attribute("id").value(); });
    ASSERT_TRUE(bean) << beanId;
    for (const auto& ref : hit.node().select_nodes("ejbRefBindings/bindingEjbRef")) {
      const std::string refId = fragment(ref.node());
      // Looks among the bean's direct children only. An ejb-ref with this id under a different
      // bean is therefore not found, and that is the mix-up being tested for.
      EXPECT_TRUE(bean.find_child_by_attribute("ejb-ref", "id", refId.c_str()))
          << refId << " is no ejb-ref of the bean " << beanId;
    }
  }
}

// Each WebSphere template checks for the tool it calls and says in one line what is missing.
TEST(WebSphereTemplates, EachReportsItsMissingTool) {
  // Stands outside the fixture and needs neither a WebSphere home nor a JDK, since the tools are
  // meant to be absent.
  testsupport::ScopedTempDir temp;
  testsupport::RecordingUserInterface ui;
  testsupport::ModelFixture fx("<models/>");
  // This folder is not created. Every tool path the templates check starts with it, so none of
  // them can be found.
  const std::string nowhere = (temp.path() / "nowhere").string(),
                    work = (temp.path() / "DeployTemp").string();
  fx.common.SetInitialize(nowhere, work, "", "", nowhere, "", "u", "", "", "", "", "", "");
  fs::create_directories(work);
  // The tool path and the property name must match the template's message word for word: the jar
  // templates point to the JDK property, the others to the WebSphere one.
  const struct {
    const char* name;
    std::string tool, property;
  } cases[] = {
      {"ws40_compile", "/bin/EJBDeploy.sh", "WebSphere Home Directory"},
      {"ws40_codegen", "/bin/EJBDeploy.sh", "WebSphere Home Directory"},
      {"ws40_compileMapping", "/bin/EJBDeploy.sh", "WebSphere Home Directory"},
      {"ws40_extractMapping", "/bin/jar", "JDK Root Directory"},
      {"ws40_insertMapping", "/bin/jar", "JDK Root Directory"},
      {"ws40_deploy_ear", "/bin/SEAppInstall.sh", "WebSphere Home Directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The log grows from case to case, so its length is noted first and only the entries added by
    // this template are compared.
    const std::size_t before = fx.j2ee().logEntries().size();
    fx.common.ExecBatchFileFromTemplate(std::string(c.name) + ".bat", work);
    const std::vector<std::string> entries(fx.j2ee().logEntries().begin() + static_cast<long>(before),
                                           fx.j2ee().logEntries().end());
    // Exactly three entries: one that mentions the template, the script's own line, and the host's
    // error with the exit code. Asked for as .bat, the template is reported as .sh. A further
    // line, such as a shell error from going on to call the tool, would fail the match.
    EXPECT_THAT(entries, ElementsAre(HasSubstr(c.name),
                                     std::string(c.name) + ": " + nowhere + c.tool + " not found; is '" +
                                         c.property + "' set correctly?\n",
                                     "!!!error: " + std::string(c.name) + ".sh exited with code 1"));
  }
  // One prompt for each failing template, counted over all cases.
  EXPECT_EQ(ui.prompts.size(), std::size(cases));
}

}  // namespace
