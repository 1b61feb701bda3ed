// Gathering the bundled sample application with everything ticked, as the Tomcat and Sun RI
// targets do: every class file, web file and tag-library descriptor lands in its place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/CDeployVeskCommon.h"
#include "core/SelectionTree.h"
#include "descriptors/CWeblogic61_WebHelper.h"
#include "modeldoc/DocJ2EEService.h"
#include "platform/UserInterface.h"
#include "support/ModelFixture.h"
#include "support/ServerFacts.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using ::testing::UnorderedElementsAreArray;

namespace {

// Loads the sample's model, fills one selection tree for EJBs and one for web content through the
// same CDeployVeskCommon, ticks the nodes and gathers both into a temporary DeployTemp folder. The
// order matters: each tree gets its top folders, is populated, has its nodes registered and is
// ticked before gathering starts. The result is judged on disk, by comparing the relative paths
// that this helper collects with the expected names, and file contents with the sample's own.
// Directory iteration has no fixed order, so the lists are compared without regard to order.
std::vector<std::string> filesBelow(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) out.push_back(fs::relative(e.path(), dir).string());
  return out;
}

// Reaches only the nodes present at the time of the call, so it has to run after the Populate
// call; a node added later keeps its own checked state.
void tickAll(SelectionTree& tree) {
  for (std::size_t i = 0; i < tree.count(); ++i) tree.at(i)->checked = true;
}

TEST(GatherSampleTest, EverythingTickedLaysOutTheWorkingDirectory) {
  const fs::path sample = testsupport::sourcePath("examples/shop");
  // Stops the test if the compiled classes are absent, since the expected web list and the content
  // comparisons read that folder, and iterating over a missing directory throws.
  ASSERT_TRUE(fs::exists(sample / "classes/com/acme/shop/cart/CartBean.class"))
      << "the sample's classes are built with the project (target shop_classes)";
  testsupport::ScopedTempDir temp;
  testsupport::RecordingUserInterface ui;
  testsupport::ModelFixture fx(testsupport::ModelFixture::File{sample / "model.xml"});
  CDeployVeskCommon& common = fx.common;
  const fs::path work = temp.path() / "DeployTemp";
  common.SetInitialize("", work.string(), "", "", "", "", "Shop", "", "", "", "", "", "");
  common.setApplicationServer(testsupport::serverFacts("tomcat32"));

  SelectionTree ejb, web;
  TreeNode* ejbs = ejb.add(nullptr, "EJBs", "EJBs");
  TreeNode* ejbJava = ejb.add(nullptr, "Java Classes", "Java Classes");
  common.PopulateEJB(ejb, fx.models());
  common.SetInitializeNodesForEJB(ejbs, ejbJava);
  tickAll(ejb);
  TreeNode* webFiles = web.add(nullptr, "Web Files", "Web Files");
  TreeNode* servlets = web.add(nullptr, "Servlets", "Servlets");
  TreeNode* webJava = web.add(nullptr, "Java Classes", "Java Classes");
  common.PopulateWEB(web, fx.models());
  common.SetInitializeNodesForWEB(webJava, servlets, webFiles);
  tickAll(web);
  // Runs after tickAll, so any node it adds keeps the checked state it is given there; the two
  // .tld files expected below still have to be gathered.
  common.displayTagLib(webFiles);

  std::string ejbFolder;
  common.GatherArtifacts(ejbFolder);
  CWeblogic61_WebHelper writer;
  // Gathering is handed a folder's first child, not the folder itself. The web tree's Java Classes
  // folder is not passed here, yet its classes are expected under WEB-INF/classes.
  common.GatherWebArtifacts(webFiles->firstChild(), writer);
  common.GatherWebArtifacts(servlets->firstChild(), writer);

  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(ui.prompts.empty()) << ui.prompts.front().text;
  EXPECT_TRUE(common.isJarValid());
  EXPECT_TRUE(common.isWarValid());
  // The bean parts and the compound key class in the EJB JAR, then the EJB tree's plain classes.
  const std::string p = "com/acme/shop/";
  std::vector<std::string> ejbExpected;
  for (const char* c : {"catalog/CatalogBean",
                        "catalog/Catalog",
                        "catalog/CatalogHome",
                        "cart/CartBean",
                        "cart/Cart",
                        "cart/CartHome",
                        "customer/CustomerBean",
                        "customer/CustomerLocal",
                        "customer/CustomerLocalHome",
                        "order/PurchaseOrderBean",
                        "order/PurchaseOrderLocal",
                        "order/PurchaseOrderLocalHome",
                        "order/OrderKey",
                        "inventory/InventoryBean",
                        "inventory/Inventory",
                        "inventory/InventoryHome",
                        "processing/OrderProcessorBean",
                        "legacy/AccountBean",
                        "legacy/Account",
                        "legacy/AccountHome",
                        "util/PriceFormatter",
                        "tags/PriceTag",
                        "tags/CartSizeTag"})
    ejbExpected.push_back(p + c + ".class");
  EXPECT_THAT(filesBelow(work / "classes/ejbClasses"), UnorderedElementsAreArray(ejbExpected));
  // Matching names alone would also accept empty or truncated files, so the contents are compared
  // as well.
  for (const std::string& f : ejbExpected)
    EXPECT_EQ(testsupport::readFile(work / "classes/ejbClasses" / f),
              testsupport::readFile(sample / "classes" / f));

  // The web files in their folders, the two tag-library descriptors (one at its URI, one in
  // WEB-INF), and every class of the web tree, which lists all classes of the Java model.
  std::vector<std::string> webExpected = {"index.jsp",         "welcome.html",    "catalog/list.jsp",
                                          "cart/view.jsp",     "styles/shop.css", "WEB-INF/tlds/shop.tld",
                                          "WEB-INF/format.tld"};
  // Derived from the sample folder, so a class added there is expected here at once, while the
  // list of EJB classes above is kept by hand. For example com/acme/shop/cart/CartBean.class
  // becomes WEB-INF/classes/com/acme/shop/cart/CartBean.class.
  for (const std::string& f : filesBelow(sample / "classes")) webExpected.push_back("WEB-INF/classes/" + f);
  EXPECT_THAT(filesBelow(work / "classes/webapp"), UnorderedElementsAreArray(webExpected));
  for (const char* f : {"index.jsp", "catalog/list.jsp", "styles/shop.css"})
    EXPECT_EQ(testsupport::readFile(work / "classes/webapp" / f), testsupport::readFile(sample / "web" / f));
  EXPECT_EQ(testsupport::readFile(work / "classes/webapp/WEB-INF/tlds/shop.tld"),
            testsupport::readFile(sample / "tld/shop.tld"));
  EXPECT_EQ(testsupport::readFile(work / "classes/webapp/WEB-INF/format.tld"),
            testsupport::readFile(sample / "tld/format.tld"));
}

}  // namespace
