/*
 * Checks the text that SunRiWriter::getText produces for the model elements a user selects. One
 * test compares a whole descriptor character by character; the others parse the text into a pugi
 * document and query single nodes by XPath. The fixture builds a new writer for each call and
 * collects its messages in a log, so a test can also state what was reported along the way. The
 * last test works on another model and sets up its own writer, because its elements lie outside
 * the package that the fixture's helper puts before each name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeldoc/SunRiWriter.h"
#include "support/BeanModel.h"
#include "support/DocumentFixture.h"
#include "support/OddBankModel.h"

namespace {

using beanmodel::crlf;

class SunRiWriterTest : public ::testing::Test {
 protected:
  // Names are relative to one package: "CartEJB" is looked up as "Store::shop::CartEJB". The data
  // source and the last argument are fixed, which is why the expected texts contain jdbc/Shop and
  // names that begin with shop/. An empty list is allowed and reaches the writer as an empty
  // selection.
  std::string write(const std::vector<std::string>& names, bool createTable) {
    // The callback holds this, which is fine because the writer is a local that ends before the
    // fixture does.
    modeldoc::SunRiWriter writer(fx.document(), [this](const std::string& line) { log.push_back(line); });
    std::vector<host::Element*> elements;
    for (const auto& name : names) elements.push_back(fx.element("Store::shop::" + name));
    return writer.getText(elements, "jdbc/Shop", createTable, "shop");
  }

  testsupport::DocumentFixture fx{beanmodel::document()};
  std::vector<std::string> log;
};

// The comparison is exact, so indentation, the empty server-name element and the order of the
// beans all count. The servlet brings in the web block, the beans the enterprise-beans block.
// Passing true for createTable shows up in both the ejb20-cmp and the cmp form, while
// delete-table-undeploy stays false.
TEST_F(SunRiWriterTest, BindsTheWebReferencesTheBeansAndTheirDataSource) {
  const std::string text =
      write({"CheckoutServlet", "CatalogEJB", "CustomerEJB", "LegacyEJB", "AuditMDB", "BrokenEJB"}, true);
  const std::string expected = crlf(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE j2ee-ri-specific-information PUBLIC "-//Sun Microsystems Inc.//DTD J2EE Reference Implementation 1.3//EN" "http://localhost:8000/sun-j2ee-ri_1_3.dtd">
<j2ee-ri-specific-information>
  <server-name></server-name>
  <rolemapping/>
  <web>
    <module-name>WebJar.war</module-name>
    <context-root>shop</context-root>
    <ejb-ref>
      <ejb-ref-name>ejb/Catalog</ejb-ref-name>
      <jndi-name>shop/CatalogHome</jndi-name>
    </ejb-ref>
  </web>
  <enterprise-beans>
    <module-name>EJBJar.jar</module-name>
    <unique-id>0</unique-id>
    <ejb>
      <ejb-name>Catalog</ejb-name>
      <jndi-name>shop/CatalogHome</jndi-name>
      <resource-ref>
        <res-ref-name>jdbc/CatalogDB</res-ref-name>
        <jndi-name>jdbc/Shop</jndi-name>
      </resource-ref>
      <resource-ref>
        <res-ref-name>mail/Orders</res-ref-name>
        <jndi-name>mail/Orders</jndi-name>
      </resource-ref>
    </ejb>
    <ejb>
      <ejb-name>Customer</ejb-name>
      <jndi-name>shop/CustomerLocalHome</jndi-name>
      <ejb20-cmp>
        <create-table-deploy>true</create-table-deploy>
        <delete-table-undeploy>false</delete-table-undeploy>
      </ejb20-cmp>
    </ejb>
    <ejb>
      <ejb-name>Legacy</ejb-name>
      <jndi-name>shop/LegacyHome</jndi-name>
      <cmp>
        <create-table-deploy>true</create-table-deploy>
        <delete-table-undeploy>false</delete-table-undeploy>
      </cmp>
    </ejb>
    <ejb>
      <ejb-name>Audit</ejb-name>
      <jndi-name>jms/AuditQueue</jndi-name>
    </ejb>
    <cmpresource>
      <ds-jndi-name>jdbc/Shop</ds-jndi-name>
    </cmpresource>
  </enterprise-beans>
</j2ee-ri-specific-information>
)");
  EXPECT_EQ(text, expected);
  pugi::xml_document doc;
  beanmodel::expectWellFormedInOrder(text, beanmodel::sunRiOrder(), doc);
  // Comparing the whole vector shows two things at once: the bean without an implementation class
  // is reported, and nothing else is.
  EXPECT_EQ(
      log, std::vector<std::string>{"!!!error: the bean \"BrokenEJB\" has no implementation class (a class "
                                    "with stereotype \"EJBImplementation\"); sun-j2ee-ri.xml leaves it out"});
}

// Covers the parts that appear or vanish with the selection: beans without a servlet, then nothing
// at all.
TEST_F(SunRiWriterTest, OnlyModulesWithSelectedElementsAreWritten) {
  pugi::xml_document beansOnly, nothing;
  beanmodel::expectWellFormedInOrder(write({"CartEJB", "CustomerEJB"}, false), beanmodel::sunRiOrder(),
                                     beansOnly);
  EXPECT_FALSE(beansOnly.select_node("//web"));
  // With createTable false the element is still written, with the text false, and not left out.
  EXPECT_STREQ(beansOnly.select_node("//create-table-deploy").node().text().get(), "false");
  // A reference to a bean, here Catalog, is bound whether or not that bean is selected.
  EXPECT_STREQ(beansOnly.select_node("//ejb[ejb-name='Cart']/ejb-ref[1]/jndi-name").node().text().get(),
               "shop/CatalogHome");

  // Even an empty selection must give a document that parses; it just holds neither module.
  beanmodel::expectWellFormedInOrder(write({}, false), beanmodel::sunRiOrder(), nothing);
  EXPECT_FALSE(nothing.select_node("//web | //enterprise-beans"));
}

// Three beans and a servlet are selected next to the page, yet only one web reference may come
// out: the one whose name and target web.xml really holds.
TEST(SunRiWriterLinksTest, BindsWhatWebXmlAndEjbJarXmlDeclare) {
  // The page refers to Teller as ejb/Kasse and, locally, to Rates as ejb/Shared; the servlet
  // uses both names for Vault. Gathering meets the page first, so web.xml holds the page's.
  // The target lists the servlets before the web files.
  testsupport::DocumentFixture fx(descriptortest::oddBankDocument());
  modeldoc::SunRiWriter writer(fx.document(), [](const std::string&) {});
  std::vector<host::Element*> selected;
  for (const char* name : {"Bank::bank::TellerEJB", "Bank::bank::VaultEJB", "Bank::bank::LedgerEJB",
                           "Bank::bank::web::KasseServlet", "BankWeb::Zahlung ::überweisen.jsp"})
    selected.push_back(fx.element(name));
  pugi::xml_document doc;
  beanmodel::expectWellFormedInOrder(writer.getText(selected, "jdbc/Bank", false, "bank"),
                                     beanmodel::sunRiOrder(), doc);
  const auto web = doc.select_nodes("//web/ejb-ref");
  // An assertion, not an expectation, since the lines below read the first node of this set.
  ASSERT_EQ(web.size(), 1u);
  EXPECT_STREQ(web.first().node().child_value("ejb-ref-name"), "ejb/Kasse");
  EXPECT_STREQ(web.first().node().child_value("jndi-name"), "bank/Kasse Zürich");
  // A bean-managed entity's last resource is the one it declares.
  const auto resources = doc.select_nodes("//ejb[ejb-name='Ledger']/resource-ref/res-ref-name");
  ASSERT_EQ(resources.size(), 1u);
  // The value is read after parsing, so the ampersand stands here in plain form and not as the
  // entity that an XML file carries.
  EXPECT_STREQ(resources.first().node().text().get(), "jdbc/Ledger&Main");
}

}  // namespace
