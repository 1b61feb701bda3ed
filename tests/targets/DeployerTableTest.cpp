// The deployer table: the target object that each class string of the configuration makes,
// and the class strings it does not know.
#include <gtest/gtest.h>

#include "config/CQuayloCfg.h"
#include "platform/DeployError.h"
#include "support/TestSupport.h"
#include "targets/CDeployerTable.h"
#include "targets/CSunRefImpl20Target.h"
#include "targets/CWebLogic60Target.h"
#include "targets/CWebSphere35Target.h"

namespace {

// Turns a piece of XML text into a loaded configuration by way of a file, because the errors under
// test quote the file's path and position. The scratch folder is the first member, so it is
// destroyed last and the file lives as long as the configuration read from it.
class DeployerTableTest : public ::testing::Test {
 protected:
  // Loads the text as a configuration file.
  bool load(const std::string& text) {
    path_ = (dir_.path() / "quaylo.xml").string();
    testsupport::writeFile(path_, text);
    cfg_.load(path_);
    // The result is a constant. A file that cannot be written shows up as the exception from
    // writeFile instead.
    return true;
  }

  testsupport::ScopedTempDir dir_;
  std::string path_;
  CQuayloCfg cfg_;
};

TEST_F(DeployerTableTest, AnUnknownDeployerNamesTheClassItsTargetAndWhereItWasRead) {
  ASSERT_TRUE(load("<r>\n<t><name>Mine</name>\n  <class>deploy.&#x9b;2Jnothing</class></t></r>"));
  try {
    cfg_.getTargets().at("Mine").getDeployer();
    FAIL();
  } catch (const platform::DeployError& e) {
    EXPECT_EQ(e.description(), "unknown deployer");
    EXPECT_EQ(e.message(),
              path_ + ":3:3: unknown deployer: the class \"deploy.\\u009b2Jnothing\" of the target \"Mine\"");
  }
}

TEST(DeployerTable, EachClassStringMakesItsTargetInItsMode) {
  auto make = [](const std::string& cls) {
    CDeployTargetCfg cfg;
    cfg.setClass(cls);
    // The configuration is local to the lambda, so the deployer returned is examined after the
    // configuration it came from is gone.
    return cfg.getDeployer();
  };
  using WL = CWebLogic60Target::Mode;
  const std::pair<const char*, WL> kWebLogic[] = {{"deploy.weblogic51", WL::Weblogic51},
                                                  {"deploy.weblogic60", WL::Weblogic60},
                                                  {"deploy.weblogic61", WL::Weblogic61}};
  // The three class strings share one C++ class and differ just in the mode, so the cast alone
  // would not tell them apart.
  for (auto [cls, mode] : kWebLogic) {
    auto t = make(cls);
    auto* wl = dynamic_cast<CWebLogic60Target*>(t.get());
    ASSERT_NE(wl, nullptr) << cls;
    EXPECT_EQ(wl->mode(), mode) << cls;
  }
  auto ws35 = make("deploy.websphere35");
  auto ws4 = make("deploy.websphere4");
  ASSERT_NE(dynamic_cast<CWebSphere35Target*>(ws35.get()), nullptr);
  // These two also share a class. An empty version stands for deploy.websphere35, and "4.0" for
  // deploy.websphere4.
  EXPECT_EQ(dynamic_cast<CWebSphere35Target*>(ws35.get())->version(), "");
  EXPECT_EQ(dynamic_cast<CWebSphere35Target*>(ws4.get())->version(), "4.0");
  auto sun = make("deploy.sunref20");
  auto tomcat = make("deploy.tomcat32");
  ASSERT_NE(dynamic_cast<CSunRefImpl20Target*>(sun.get()), nullptr);
  EXPECT_FALSE(dynamic_cast<CSunRefImpl20Target*>(sun.get())->isTomcat());
  EXPECT_TRUE(dynamic_cast<CSunRefImpl20Target*>(tomcat.get())->isTomcat());
  // The first object is still alive here, so a different address proves a second object and cannot
  // be the result of reused memory.
  EXPECT_NE(make("deploy.tomcat32").get(), tomcat.get());  // a new object each time

  // Class strings match exactly: an empty one, another letter case, an extra digit and a trailing
  // blank are each refused.
  for (const char* unknown : {"", "deploy.WebLogic61", "deploy.websphere40", "deploy.tomcat32 "}) {
    try {
      make(unknown);
      // This records a failure without leaving the test, so the remaining strings are still tried.
      ADD_FAILURE() << unknown;
    } catch (const platform::DeployError& e) {
      EXPECT_EQ(e.source(), "CDeployTargetCfg.getDeployer");
      EXPECT_EQ(e.description(), "unknown deployer");
    }
  }
}

TEST(ShippedQuaylo, ListsTheSixTargetsWithTheirProperties) {
  CQuayloCfg cfg;
  cfg.load();  // the copy beside the test executable
  const char* kNames[] = {"Weblogic 5.1",
                          "Weblogic 6.0",
                          "Weblogic 6.1",
                          "WebSphere 4.0",
                          "Sun J2EE Reference Implementation (J2EE 1.3)",
                          "Web Server (J2EE 1.2)"};
  const char* kClasses[] = {"deploy.weblogic51", "deploy.weblogic60", "deploy.weblogic61",
                            "deploy.websphere4", "deploy.sunref20",   "deploy.tomcat32"};
  TargetMap& targets = cfg.getTargets();
  // A wrong count ends the test here, because the loop below reads six entries by position.
  ASSERT_EQ(targets.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    // The position matters as well as the content: entry i has to carry both the i-th name and the
    // i-th class.
    CDeployTargetCfg& t = targets.entryAt(i).value;
    SCOPED_TRACE(kNames[i]);
    EXPECT_EQ(t.getName(), kNames[i]);
    EXPECT_EQ(t.getClass(), kClasses[i]);
    EXPECT_NO_THROW(t.getDeployer());
    const CDeployProperty& jdk = t.getProperties().at("JDK Root Directory");
    EXPECT_EQ(jdk.propType, kPropDir);
    EXPECT_EQ(jdk.value, "/usr/lib/jvm/java-17-openjdk-amd64");
    EXPECT_EQ(t.getProperties().at("Additional Jars to deploy in 'War'").propType, kPropFile);
  }
  // The wizard puts the WebLogic password on the third grid row.
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(targets.entryAt(i).value.getProperties().entryAt(2).value.propType, kPropPassword);
  const CDeployProperty& vendor = targets.at("WebSphere 4.0").getProperties().at("DB Vendor");
  EXPECT_EQ(vendor.propType, kPropEnum);
  // A comma in totalValue shows that the property offers more than one choice.
  EXPECT_NE(vendor.totalValue.find(','), std::string::npos);
  EXPECT_EQ(targets.at("Weblogic 6.1").getProperties().at("Update Deployment").propType, kPropBoolean);
}

// The rules that go by a target's name find the row of that name: each shipped target's is the
// row of its class.
TEST(ShippedQuaylo, EachTargetsNameFindsTheRowOfItsClass) {
  CQuayloCfg cfg;
  cfg.load();
  for (const auto& entry : cfg.getTargets()) {
    SCOPED_TRACE(entry.key);
    const TargetFacts* row = nullptr;
    for (const DeployerRow* r : deployers::rows())
      if (r->classString == entry.value.getClass()) row = &r->facts;
    ASSERT_NE(row, nullptr);
    // The addresses are compared, so a different row that happens to hold equal facts would fail.
    EXPECT_EQ(&deployers::factsByDisplayName(entry.key), row);
  }
}

// Names are matched exactly, so a lower-case first letter or a trailing blank already makes a name
// unknown. The lookup then returns usable defaults and does not throw.
TEST(DeployerTable, ANameNoRowHasGetsTheFactsOfAnyOtherTarget) {
  // "" too: the row known by no name does not claim a target configured without one.
  for (const char* name : {"", "Custom", "weblogic 5.1", "Weblogic 5.1 "}) {
    SCOPED_TRACE(name);
    const TargetFacts& facts = deployers::factsByDisplayName(name);
    EXPECT_EQ(facts.serverLabel, "");
    EXPECT_EQ(facts.versions, J2eeVersions::Both);
    EXPECT_EQ(facts.onlyModule, std::nullopt);
    EXPECT_FALSE(facts.needsPassword || facts.takesTagLibraries || facts.refusesEjb20AndMessageDriven);
    // The defaults are an object of their own and not the facts of some row that look alike.
    for (const DeployerRow* row : deployers::rows()) EXPECT_NE(&facts, &row->facts);
  }
}

}  // namespace
