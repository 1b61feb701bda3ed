// The bundled sample application: its model document loads, its beans are well formed,
// and every file the model points at is on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/CDeployVeskCommon.h"
#include "core/utils.h"
#include "modeldoc/DocJ2EEService.h"
#include "support/ModelFixture.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using C = CDeployVeskCommon;

// Each test gets its own freshly loaded copy of the sample, so mappings set in common by one test
// cannot reach another.
class ShopSampleTest : public ::testing::Test {
 protected:
  testsupport::ModelFixture fx{
      testsupport::ModelFixture::File{testsupport::sourcePath("examples/shop/model.xml")}};
  // Takes a path below the shop package: "cart::CartEJB" is looked up as
  // "ShopModel::com::acme::shop::cart::CartEJB".
  host::Element* shop(const std::string& name) { return fx.element("ShopModel::com::acme::shop::" + name); }
  // A missing interface reads as "-", so the table can state its absence like any other expected
  // name.
  static std::string nameOf(host::Element* e) { return e ? e->getName() : "-"; }

  // Every class below the package, depth first.
  static void classes(host::Package* p, std::vector<host::Element*>& out) {
    // Only appends, so a caller that reuses the vector has to clear it first.
    for (host::Element* e : p->getOwnedElements())
      if (e->getKind() == host::kClass) out.push_back(e);
    for (host::Package* n : p->getNestedPackages()) classes(n, out);
  }
};

// The rows cover the three shapes a bean can have here: a remote pair, a local pair, or neither
// for the message-driven OrderProcessorEJB. The accessors must return null for the interfaces a
// bean lacks.
TEST_F(ShopSampleTest, EveryBeanHasTheClassesOfItsKind) {
  struct Row {
    const char* bean;
    const char* remote;
    const char* home;
    const char* local;
    const char* localHome;
    const char* implementation;
    // Either a short name such as "shop/Catalog" or a class name written with slashes. The latter
    // is the home's for CartEJB, the local home's for the beans with local interfaces, and the
    // bean class's for OrderProcessorEJB.
    const char* jndi;
  } rows[] = {
      {"catalog::CatalogEJB", "Catalog", "CatalogHome", "-", "-", "CatalogBean", "shop/Catalog"},
      {"cart::CartEJB", "Cart", "CartHome", "-", "-", "CartBean", "com/acme/shop/cart/CartHome"},
      {"customer::CustomerEJB", "-", "-", "CustomerLocal", "CustomerLocalHome", "CustomerBean",
       "com/acme/shop/customer/CustomerLocalHome"},
      {"order::PurchaseOrderEJB", "-", "-", "PurchaseOrderLocal", "PurchaseOrderLocalHome",
       "PurchaseOrderBean", "com/acme/shop/order/PurchaseOrderLocalHome"},
      {"inventory::InventoryEJB", "Inventory", "InventoryHome", "-", "-", "InventoryBean", "ejb/Inventory"},
      {"processing::OrderProcessorEJB", "-", "-", "-", "-", "OrderProcessorBean",
       "com/acme/shop/processing/OrderProcessorBean"},
      {"legacy::LegacyAccountEJB", "Account", "AccountHome", "-", "-", "AccountBean", "shop/LegacyAccount"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.bean);
    host::Element* b = shop(r.bean);
    EXPECT_EQ(nameOf(C::getRemoteInterface(b)), r.remote);
    EXPECT_EQ(nameOf(C::getHomeInterface(b)), r.home);
    EXPECT_EQ(nameOf(C::getLocalInterface(b)), r.local);
    EXPECT_EQ(nameOf(C::getLocalHomeInterface(b)), r.localHome);
    EXPECT_EQ(nameOf(C::getEJBImplementation(b)), r.implementation);
    EXPECT_EQ(utils::getJndiName(b), r.jndi);
  }
  EXPECT_EQ(C::getCmpField(shop("order::PurchaseOrderEJB")),
            (std::vector<std::string>{"orderId", "status", "total"}));
  EXPECT_EQ(C::getCmpPrimaryKeysWhenPk(shop("order::PurchaseOrderEJB")),
            (std::vector<std::string>{"orderId"}));
  EXPECT_EQ(C::getPrimaryKeyField(shop("customer::CustomerEJB")), "customerId");
  EXPECT_EQ(C::getCmpField(shop("legacy::LegacyAccountEJB")), (std::vector<std::string>{"owner", "balance"}));
  // The classes come back as element ids, not names, so the expected value is looked up through
  // the fixture.
  EXPECT_EQ(C::getResideClassesFromComponent(shop("catalog::CatalogEJB")),
            (std::vector<std::string>{fx.id("ShopModel::com::acme::shop::util::PriceFormatter")}));
  EXPECT_EQ(fx.common.getWebContextModel(), "shop");
}

TEST_F(ShopSampleTest, ReferencesAndTheMappingAreComplete) {
  auto refs = fx.common.getEjbReferences(shop("web::CatalogServlet"));
  // ASSERT leaves the test on a wrong size, so refs[0] is never read from an empty list.
  ASSERT_EQ(refs.size(), 1u);
  EXPECT_EQ(utils::getEjbRefName(refs[0]), "ejb/Catalog");
  refs = fx.common.getEjbReferences(shop("cart::CartEJB"));
  ASSERT_EQ(refs.size(), 1u);
  EXPECT_EQ(utils::getEjbRefName(refs[0]), "ejb/Catalog");
  auto local = fx.common.getEjbLocalReferences(shop("processing::OrderProcessorEJB"));
  ASSERT_EQ(local.size(), 1u);
  EXPECT_EQ(utils::getEjbRefName(local[0]), "ejb/PurchaseOrder");

  // The mapping is kept inside common and getTableName reads it from there, so this call has to
  // come first.
  fx.common.getBeanMapping(shop("order::PurchaseOrderEJB"));
  EXPECT_EQ(fx.common.getTableName(), "PURCHASE_ORDERS");
  // The foreign key needs both sides set beforehand: the customer bean whose field is looked up,
  // and the relationship that joins it to the orders.
  fx.common.setForeignMapping(shop("customer::CustomerEJB"));
  fx.common.setRelationshipObject(shop("order::CustomerOrders"));
  EXPECT_EQ(fx.common.getForeignKey(fx.common.getCmpFieldMappingInForeign("customerId")), "CUSTOMER_FK");
  // This bean has no table, and the empty name also shows that PURCHASE_ORDERS does not linger
  // from the earlier mapping.
  fx.common.getBeanMapping(shop("legacy::LegacyAccountEJB"));
  EXPECT_EQ(fx.common.getTableName(), "");
  EXPECT_TRUE(fx.j2ee().logEntries().empty());
}

TEST_F(ShopSampleTest, EveryFileTheModelNamesIsOnDisk) {
  auto& j2ee = fx.j2ee();
  // Models are taken by their place in the document: the code model is first and the web model
  // second.
  host::Model* code = fx.models().at(0);
  const std::string output = j2ee.findOutputLocationforCodeModel(code->getPath());
  // The class files exist only after the sample has been compiled. Skipping ends the whole test,
  // so the web files and tag libraries below are not checked then either.
  if (!fs::is_directory(output)) GTEST_SKIP() << "the sample's classes are not built (javac missing?)";
  std::vector<host::Element*> all;
  classes(code->getRootPackage(), all);
  // Keeps the loop from passing on an empty or nearly empty list.
  ASSERT_GE(all.size(), 20u);
  // The two strings are simply joined, so the separator between them must come from one of them.
  for (host::Element* c : all)
    EXPECT_TRUE(fs::is_regular_file(output + utils::getClassFilePath(c))) << c->getQualifiedName();

  host::Model* web = fx.models().at(1);
  const fs::path webRoot = fs::path(j2ee.getProjectRootDirectory(web->getPath())) /
                           web->getRootPackage()->getPropertyValue("Web", "Source Root");
  all.clear();
  classes(web->getRootPackage(), all);
  // The five are the pages and the style sheet listed under Web Files in kWebTree.
  EXPECT_EQ(all.size(), 5u);
  for (host::Element* c : all) {
    // A file owned by the model's root package lies directly in the web root; any other lies in a
    // folder named after its own package, as in "catalog/list.jsp". Only one level is followed, so
    // a deeper package would need its parents' names too.
    const std::string folder =
        c->getOwner()->getKind() == host::kModelPackage ? "" : c->getOwner()->getName();
    EXPECT_TRUE(fs::is_regular_file(webRoot / folder / c->getPropertyValue("Web", "File Name")))
        << c->getQualifiedName();
  }
  for (const char* taglib : {"ShopTags", "FormatTags"}) {
    host::Element* t = fx.element(taglib);
    const fs::path tld = fs::path(j2ee.getProjectRootDirectory(t->getModel()->getPath())) /
                         t->getPropertyValue("Web", "Source Root") / t->getPropertyValue("Web", "File Name");
    EXPECT_TRUE(fs::is_regular_file(tld)) << tld;
  }
}

}  // namespace
