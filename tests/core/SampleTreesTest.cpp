// The bundled sample's trees as a user sees them for each application-server label, printed
// for a person to read and compared in full.
#include <gtest/gtest.h>

#include <string>

#include "TreeDump.h"
#include "core/CDeployVeskCommon.h"
#include "core/SelectionTree.h"
#include "support/ModelFixture.h"
#include "support/ServerFacts.h"
#include "support/TestSupport.h"

namespace {

// The web tree; the selected page and tag handler are ticked, the tag-library models are not
// shown.
const char* const kWebTree =
    "Web Files [Top + b]\n"
    "  (AcmeShop) ShopWeb [Model +]\n"
    "    index.jsp [Class x]\n"
    "    welcome.html [Class]\n"
    "    catalog [Package]\n"
    "      list.jsp [Class]\n"
    "    cart [Package]\n"
    "      view.jsp [Class]\n"
    "    styles [Package]\n"
    "      shop.css [Class]\n"
    "Servlets [Top b]\n"
    "  (AcmeShop) ShopModel [Model]\n"
    "    com.acme.shop.web [Package]\n"
    "      CatalogServlet [Class]\n"
    "      AuditFilter [Class]\n"
    "      SessionCounter [Class]\n"
    "Java Classes [Top + b]\n"
    "  (AcmeShop) ShopModel [Model +]\n"
    "    com.acme.shop.util [Package]\n"
    "      PriceFormatter [Class]\n"
    "    com.acme.shop.catalog [Package]\n"
    "      Catalog [Class]\n"
    "      CatalogHome [Class]\n"
    "      CatalogBean [Class]\n"
    "    com.acme.shop.cart [Package]\n"
    "      Cart [Class]\n"
    "      CartHome [Class]\n"
    "      CartBean [Class]\n"
    "    com.acme.shop.customer [Package]\n"
    "      CustomerLocal [Class]\n"
    "      CustomerLocalHome [Class]\n"
    "      CustomerBean [Class]\n"
    "    com.acme.shop.order [Package]\n"
    "      OrderKey [Class]\n"
    "      PurchaseOrderLocal [Class]\n"
    "      PurchaseOrderLocalHome [Class]\n"
    "      PurchaseOrderBean [Class]\n"
    "    com.acme.shop.inventory [Package]\n"
    "      Inventory [Class]\n"
    "      InventoryHome [Class]\n"
    "      InventoryBean [Class]\n"
    "    com.acme.shop.processing [Package]\n"
    "      OrderProcessorBean [Class]\n"
    "    com.acme.shop.legacy [Package]\n"
    "      Account [Class]\n"
    "      AccountHome [Class]\n"
    "      AccountBean [Class]\n"
    "    com.acme.shop.tags [Package +]\n"
    "      PriceTag [Class]\n"
    "      CartSizeTag [Class x]\n";

// Added for "tomcat32" and "SunRI" by the selected page.
const char* const kTaglibs =
    "Taglibs [Top + b]\n"
    "  (AcmeShop) ShopTags [Model x +]\n";

// The selected beans tick the helper that resides in one; bean classes stay with their beans.
const char* const kEjbTreeAllBeans =
    "EJBs [Top + b]\n"
    "  (AcmeShop) ShopModel [Model +]\n"
    "    com.acme.shop.catalog [Package +]\n"
    "      CatalogEJB [EJB x]\n"
    "    com.acme.shop.cart [Package]\n"
    "      CartEJB [EJB]\n"
    "    com.acme.shop.customer [Package]\n"
    "      CustomerEJB [EJB]\n"
    "    com.acme.shop.order [Package]\n"
    "      PurchaseOrderEJB [EJB]\n"
    "    com.acme.shop.inventory [Package]\n"
    "      InventoryEJB [EJB]\n"
    "    com.acme.shop.processing [Package]\n"
    "      OrderProcessorEJB [EJB]\n"
    "    com.acme.shop.legacy [Package +]\n"
    "      LegacyAccountEJB [EJB x]\n"
    "Java Classes [Top + b]\n"
    "  (AcmeShop) ShopModel [Model +]\n"
    "    com.acme.shop.util [Package +]\n"
    "      PriceFormatter [Class x]\n"
    "    com.acme.shop.tags [Package +]\n"
    "      PriceTag [Class]\n"
    "      CartSizeTag [Class x]\n";

// "Weblogic 5.1" and "WebSphere" refuse EJB 2.0 and message-driven beans, the selected
// CatalogEJB too; the selected EJB 1.1 bean stays.
const char* const kEjbTreeOldBeans =
    "EJBs [Top + b]\n"
    "  (AcmeShop) ShopModel [Model +]\n"
    "    com.acme.shop.legacy [Package +]\n"
    "      LegacyAccountEJB [EJB x]\n"
    "Java Classes [Top + b]\n"
    "  (AcmeShop) ShopModel [Model +]\n"
    "    com.acme.shop.util [Package]\n"
    "      PriceFormatter [Class]\n"
    "    com.acme.shop.tags [Package +]\n"
    "      PriceTag [Class]\n"
    "      CartSizeTag [Class x]\n";

// The expected deploy list is joined from these fragments in order: kWebTier, kWebTierTaglibs for
// labels that show tag libraries, kWebTierRest, then one of the two EJB endings. Its lines end in
// "\r\n", unlike those of the tree dumps, which end in "\n".
const char* const kWebTier =
    "--- Web Tier Deployment ---\r\n"
    "Web Files to deploy:\r\n"
    "     index.jsp\r\n";
// Begins with the blank line that closes the web files and leaves the next one to kWebTierRest, so
// the sections stay one blank line apart whether or not this fragment is put in.
const char* const kWebTierTaglibs =
    "\r\n"
    "Taglibs to deploy:\r\n"
    "     (AcmeShop) ShopTags\r\n";
// No servlet is ticked in kWebTree, so a blank line follows that heading at once. The fragment
// stops after the EJB heading because the bean rows below it depend on the label.
const char* const kWebTierRest =
    "\r\n"
    "Servlets to deploy:\r\n"
    "\r\n"
    "Additional Java classes to deploy:\r\n"
    "     CartSizeTag\r\n"
    "\r\n"
    "--- EJB Tier Deployment ---\r\n"
    "EJBs to deploy:\r\n";
// These are the rows marked "x" in kEjbTreeAllBeans, in tree order. CartSizeTag is ticked in the
// web tree as well, so it is printed once for each tier.
const char* const kEjbTierTicked =
    "     CatalogEJB\r\n"
    "     LegacyAccountEJB\r\n"
    "\r\n"
    "Additional Java classes to deploy:\r\n"
    "     PriceFormatter\r\n"
    "     CartSizeTag\r\n"
    "\r\n";
// Without CatalogEJB its helper PriceFormatter loses its tick too: kEjbTreeOldBeans still shows
// the class, but the deploy list leaves it out.
const char* const kEjbTierOldBeans =
    "     LegacyAccountEJB\r\n"
    "\r\n"
    "Additional Java classes to deploy:\r\n"
    "     CartSizeTag\r\n"
    "\r\n";

// A label settles two separate questions: whether the web tree gains the Taglibs branch, and
// whether the EJB tree shows all beans or only the EJB 1.1 one. The rest of the web tree is the
// same for every row, so bean classes stay listed there as plain Java classes even where the bean
// itself is refused.
TEST(SampleTreesTest, BothTreesForEveryLabel) {
  struct Row {
    std::string label;
    bool taglibs, allBeans;
  };
  // The empty label shows that the two answers are independent: it gets all the beans but no tag
  // libraries.
  const Row rows[] = {{"Weblogic 5.1", false, false},
                      {"WebSphere", false, false},
                      {"SunRI", true, true},
                      {"tomcat32", true, true},
                      {"", false, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    // Each label starts from a new fixture, so no ticks or nodes kept in common carry over from
    // the row before. File marks the string as a path to load; SyntheticModelTest passes the
    // document's text itself.
    testsupport::ModelFixture fx(
        testsupport::ModelFixture::File{testsupport::sourcePath("examples/shop/model.xml")});
    CDeployVeskCommon& common = fx.common;
    // The server and the selection are both in place before a tree is populated: the first decides
    // which beans and tag libraries are shown, the second which rows are ticked.
    common.setApplicationServer(testsupport::serverFacts(r.label));
    common.getKelmSelection();

    SelectionTree web, ejb;
    // The top rows are made here, because PopulateWEB is handed only the tree to find them in.
    // Taglibs is not among them: where a label calls for it, the code under test adds it, after
    // Java Classes.
    TreeNode* webFiles = web.add(nullptr, "Web Files", "Web Files");
    TreeNode* servlets = web.add(nullptr, "Servlets", "Servlets");
    TreeNode* webJava = web.add(nullptr, "Java Classes", "Java Classes");
    common.PopulateWEB(web, fx.models());
    // The arguments run Java classes, servlets, web files, the reverse of the order the rows were
    // added in. All three have the same type, so swapped arguments would still compile.
    common.SetInitializeNodesForWEB(webJava, servlets, webFiles);
    TreeNode* ejbs = ejb.add(nullptr, "EJBs", "EJBs");
    TreeNode* ejbJava = ejb.add(nullptr, "Java Classes", "Java Classes");
    common.PopulateEJB(ejb, fx.models());
    common.SetInitializeNodesForEJB(ejbs, ejbJava);

    const std::string webDump = testsupport::dumpTree(web), ejbDump = testsupport::dumpTree(ejb);
    // The std::string on the left is what makes "+" join text; two const char pointers cannot be
    // added.
    EXPECT_EQ(webDump, std::string(kWebTree) + (r.taglibs ? kTaglibs : ""));
    EXPECT_EQ(ejbDump, r.allBeans ? kEjbTreeAllBeans : kEjbTreeOldBeans);
    // The selected bean is ticked only where it is shown.
    EXPECT_EQ(common.getDeployList(), std::string(kWebTier) + (r.taglibs ? kWebTierTaglibs : "") +
                                          kWebTierRest + (r.allBeans ? kEjbTierTicked : kEjbTierOldBeans));
  }
}

}  // namespace
