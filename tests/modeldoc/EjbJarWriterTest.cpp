/*
 * Checks the text that modeldoc::EjbJarWriter returns for chosen beans, and the lines it logs on
 * the way. The fixture tests work on the shared store model through write(), and the free-standing
 * ones on a document of their own choice through writeFor(). Both helpers build a new writer, set
 * the server, look the beans up by name and call getText() once. The result is then compared whole
 * with a literal, or parsed with pugixml and queried by XPath. Log lines come back through a
 * callback and are mostly compared as complete lists, so an unexpected extra line fails the test
 * too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "modeldoc/EjbJarWriter.h"
#include "modeldoc/ModelDocument.h"
#include "support/BeanModel.h"
#include "support/DocumentFixture.h"
#include "support/GrammarAgreement.h"
#include "support/OddBankModel.h"
#include "support/TestSupport.h"
#include "tools/XmlValidation.h"

namespace {

using beanmodel::crlf;

// Raw strings hold plain line feeds, so expected text goes through crlf before it is compared with
// the writer's output. The trailing newline is part of the header, and the body literal can follow
// it directly.
const std::string kHeader11 = crlf(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE ejb-jar PUBLIC "-//Sun Microsystems, Inc.//DTD Enterprise JavaBeans 1.1//EN" "http://java.sun.com/j2ee/dtds/ejb-jar_1_1.dtd">
)");
// Differs from the 1.1 header in the public identifier and in the folder of the DTD address. That
// difference lets expectValid tell the two forms apart by the beginning of the text alone.
const std::string kHeader20 = crlf(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE ejb-jar PUBLIC "-//Sun Microsystems, Inc.//DTD Enterprise JavaBeans 2.0//EN" "http://java.sun.com/dtd/ejb-jar_2_0.dtd">
)");

// Kept with plain line feeds, because the tests splice it into a body that passes through crlf as
// a whole. The second role holds an ampersand, which the descriptor must carry as an entity.
const std::string kRoles = R"(    <security-role>
      <role-name>customer</role-name>
    </security-role>
    <security-role>
      <role-name>sales &amp; marketing</role-name>
    </security-role>
)";

// Builds the block expected once per written bean, in the order of the beans, with "*" standing
// for all methods. The name is inserted as it is, so one with XML special characters would have to
// be passed already escaped. Like kRoles, the result gets its line ends from the caller's crlf.
std::string transaction(const std::string& ejbName) {
  return "    <container-transaction>\n      <method>\n        <ejb-name>" + ejbName +
         "</ejb-name>\n        <method-name>*</method-name>\n      </method>\n"
         "      <trans-attribute>Required</trans-attribute>\n    </container-transaction>\n";
}

// GoogleTest makes a new fixture object for each TEST_F, so the model and the log start fresh in
// each test. Within one test the log is not cleared between calls of write(), so an exact
// comparison of it has to come before any further call that may log.
class EjbJarWriterTest : public ::testing::Test {
 protected:
  // Takes bean names relative to Store::shop and hands the elements over in the order given,
  // repeats included. The expected texts list their beans in that same order.
  std::string write(const std::vector<std::string>& beans, const std::string& server = "Sun RI") {
    // The callback appends to the fixture's log through this, which outlives the local writer.
    modeldoc::EjbJarWriter writer(fx.document(), [this](const std::string& line) { log.push_back(line); });
    writer.setApplicationServer(server);
    // The roles are handed over separately from the beans; the kRoles block in the expected texts
    // corresponds to this call.
    writer.setSecurityRoles(fx.document().securityRoles());
    std::vector<host::Element*> elements;
    for (const auto& name : beans) elements.push_back(fx.element("Store::shop::" + name));
    return writer.getText(elements);
  }
  // Well-formed, in its DTD's order, and in the 2.0 form exactly when ejb20.
  void expectValid(const std::string& text, bool ejb20) {
    pugi::xml_document doc;
    beanmodel::expectWellFormedInOrder(text, beanmodel::ejbJarOrder(ejb20), doc);
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // a prefix. Finding the header further on would give npos or fail in the same way.
    EXPECT_EQ(text.rfind(ejb20 ? kHeader20 : kHeader11, 0), 0u);
  }

  // Holds the model that the host elements passed to the writer belong to, so it has to live as
  // long as they are in use.
  testsupport::DocumentFixture fx{beanmodel::document()};
  std::vector<std::string> log;
};

// Cart refers to Catalog, Pricing and Shipping, but only Catalog is written along with it. Its
// ejb-ref therefore ends in an ejb-link, while the other two keep their names and interfaces
// without one. Catalog shows both of its resources because the default server here is "Sun RI";
// for the other servers a session bean's resources are not declared, as a later test checks.
TEST_F(EjbJarWriterTest, SessionBeansInThe11FormLinkOnlyReferencesInsideTheJar) {
  const std::string text = write({"CartEJB", "CatalogEJB"});
  // The closing parenthesis of crlf stands after the last literal, so the roles and transactions
  // in the middle are converted together with the rest, exactly once.
  const std::string expected = kHeader11 + crlf(R"(<ejb-jar>
  <enterprise-beans>
    <session>
      <ejb-name>Cart</ejb-name>
      <home>shop.CartHome</home>
      <remote>shop.Cart</remote>
      <ejb-class>shop.CartBean</ejb-class>
      <session-type>Stateful</session-type>
      <transaction-type>Container</transaction-type>
      <ejb-ref>
        <ejb-ref-name>ejb/Catalog</ejb-ref-name>
        <ejb-ref-type>Session</ejb-ref-type>
        <home>shop.CatalogHome</home>
        <remote>shop.Catalog</remote>
        <ejb-link>Catalog</ejb-link>
      </ejb-ref>
      <ejb-ref>
        <ejb-ref-name>shop/PricingHome</ejb-ref-name>
        <ejb-ref-type>Session</ejb-ref-type>
        <home>shop.PricingHome</home>
        <remote>shop.Pricing</remote>
      </ejb-ref>
      <ejb-ref>
        <ejb-ref-name>ejb/Shipping</ejb-ref-name>
        <ejb-ref-type>Session</ejb-ref-type>
        <home>shop.ShippingHome</home>
        <remote>shop.Shipping</remote>
      </ejb-ref>
    </session>
    <session>
      <ejb-name>Catalog</ejb-name>
      <home>shop.CatalogHome</home>
      <remote>shop.Catalog</remote>
      <ejb-class>shop.CatalogBean</ejb-class>
      <session-type>Stateless</session-type>
      <transaction-type>Container</transaction-type>
      <resource-ref>
        <res-ref-name>jdbc/CatalogDB</res-ref-name>
        <res-type>javax.sql.DataSource</res-type>
        <res-auth>Container</res-auth>
      </resource-ref>
      <resource-ref>
        <res-ref-name>mail/Orders</res-ref-name>
        <res-type>javax.mail.Session</res-type>
        <res-auth>Container</res-auth>
      </resource-ref>
    </session>
  </enterprise-beans>
  <assembly-descriptor>
)" + kRoles + transaction("Cart") + transaction("Catalog") +
                                                R"(  </assembly-descriptor>
</ejb-jar>
)");
  // Comparing the whole text also fixes indentation, line ends and the order of elements.
  EXPECT_EQ(text, expected);
  // Guards the literal as well as the writer: a mistake made equally in both would pass the
  // comparison above but break the element order of the DTD.
  expectValid(text, false);
  // A bad entry costs only itself. The reference to Nobody and the resource "lonely" are dropped
  // with one line each, while the good entries of the same beans stay in the text above.
  EXPECT_EQ(log,
            (std::vector<std::string>{
                "!!!error: the \"EJBReferences\" entry <Nobody,ejb/Nobody> of the bean \"CartEJB\" names no "
                "enterprise bean and reference; ejb-jar.xml leaves it out",
                "!!!error: the \"EJBResources\" entry <lonely> of the bean \"CatalogEJB\" names no resource; "
                "ejb-jar.xml leaves it out"}));
}

// Covers both kinds of persistence. Account is bean-managed, so it lists no cmp-field but receives
// a resource-ref, here the default one for Weblogic. Legacy is container-managed and lists its
// fields and its key field instead.
TEST_F(EjbJarWriterTest, EntitiesInThe11FormTakeTheirFieldsFromAttributes) {
  // Legacy's "EJBCmpVersion" is "2.x" but its "EJBVersion" "1.1": its fields are attributes.
  const std::string text = write({"AccountEJB", "LegacyEJB"}, "Weblogic");
  // Neither entity has a cmp-version here, since the 1.1 DTD has no such element. The same Legacy
  // bean does get one, "1.x", when it is written in the 2.0 form in the next test.
  const std::string expected = kHeader11 + crlf(R"(<ejb-jar>
  <enterprise-beans>
    <entity>
      <ejb-name>Account</ejb-name>
      <home>shop.AccountHome</home>
      <remote>shop.Account</remote>
      <ejb-class>shop.AccountBean</ejb-class>
      <persistence-type>Bean</persistence-type>
      <prim-key-class>java.lang.String</prim-key-class>
      <reentrant>False</reentrant>
      <resource-ref>
        <res-ref-name>jdbc/demoPool</res-ref-name>
        <res-type>javax.sql.DataSource</res-type>
        <res-auth>Container</res-auth>
      </resource-ref>
    </entity>
    <entity>
      <ejb-name>Legacy</ejb-name>
      <home>shop.LegacyHome</home>
      <remote>shop.Legacy</remote>
      <ejb-class>shop.LegacyBean</ejb-class>
      <persistence-type>Container</persistence-type>
      <prim-key-class>java.lang.Integer</prim-key-class>
      <reentrant>False</reentrant>
      <cmp-field>
        <field-name>id</field-name>
      </cmp-field>
      <cmp-field>
        <field-name>title</field-name>
      </cmp-field>
      <primkey-field>id</primkey-field>
    </entity>
  </enterprise-beans>
  <assembly-descriptor>
)" + kRoles + transaction("Account") + transaction("Legacy") +
                                                R"(  </assembly-descriptor>
</ejb-jar>
)");
  EXPECT_EQ(text, expected);
  expectValid(text, false);
  // A default resource that the writer fills in by itself is not worth a log line, and neither are
  // the two differing version properties of Legacy.
  EXPECT_TRUE(log.empty());
}

// One bean of each shape shares the file. Shipping has remote and local interfaces, Customer,
// Order and Product only local ones, and Legacy only remote ones. Audit has none at all and
// reaches Customer and Product through ejb-local-ref, linked because both are in the same JAR.
TEST_F(EjbJarWriterTest, The20FormHoldsLocalInterfacesQueriesMessageDrivenBeansAndRelationships) {
  const std::string text =
      write({"ShippingEJB", "CustomerEJB", "OrderEJB", "ProductEJB", "LegacyEJB", "AuditMDB"});
  // Details that are easy to break: Order has a key class of its own and therefore no
  // primkey-field, and Legacy has cmp-version 1.x and therefore no abstract-schema-name. A finder
  // without parameters still has an empty method-params, and the "<" in a query is escaped. A
  // cmr-field has the type java.util.Collection when the opposite role is Many: Customer's
  // "orders" has it, Order's "customer" does not. Product's role has no cmr-field at all.
  const std::string expected = kHeader20 + crlf(R"(<ejb-jar>
  <enterprise-beans>
    <session>
      <ejb-name>Shipping</ejb-name>
      <home>shop.ShippingHome</home>
      <remote>shop.Shipping</remote>
      <local-home>shop.ShippingLocalHome</local-home>
      <local>shop.ShippingLocal</local>
      <ejb-class>shop.ShippingBean</ejb-class>
      <session-type>Stateless</session-type>
      <transaction-type>Container</transaction-type>
    </session>
    <entity>
      <ejb-name>Customer</ejb-name>
      <local-home>shop.CustomerLocalHome</local-home>
      <local>shop.CustomerLocal</local>
      <ejb-class>shop.CustomerBean</ejb-class>
      <persistence-type>Container</persistence-type>
      <prim-key-class>java.lang.String</prim-key-class>
      <reentrant>False</reentrant>
      <cmp-version>2.x</cmp-version>
      <abstract-schema-name>Customer</abstract-schema-name>
      <cmp-field>
        <field-name>customerId</field-name>
      </cmp-field>
      <cmp-field>
        <field-name>name</field-name>
      </cmp-field>
      <primkey-field>customerId</primkey-field>
      <query>
        <query-method>
          <method-name>findByName</method-name>
          <method-params>
            <method-param>java.lang.String</method-param>
            <method-param>int</method-param>
          </method-params>
        </query-method>
        <ejb-ql>SELECT OBJECT(c) FROM Customer c WHERE c.name = ?1 AND c.rating &lt; ?2</ejb-ql>
      </query>
      <query>
        <query-method>
          <method-name>findAll</method-name>
          <method-params/>
        </query-method>
        <ejb-ql>SELECT OBJECT(c) FROM Customer c</ejb-ql>
      </query>
    </entity>
    <entity>
      <ejb-name>Order</ejb-name>
      <local-home>shop.OrderLocalHome</local-home>
      <local>shop.OrderLocal</local>
      <ejb-class>shop.OrderBean</ejb-class>
      <persistence-type>Container</persistence-type>
      <prim-key-class>shop.OrderKey</prim-key-class>
      <reentrant>False</reentrant>
      <cmp-version>2.x</cmp-version>
      <abstract-schema-name>Order</abstract-schema-name>
      <cmp-field>
        <field-name>orderId</field-name>
      </cmp-field>
      <cmp-field>
        <field-name>line</field-name>
      </cmp-field>
      <cmp-field>
        <field-name>quantity</field-name>
      </cmp-field>
    </entity>
    <entity>
      <ejb-name>Product</ejb-name>
      <local-home>shop.ProductLocalHome</local-home>
      <local>shop.ProductLocal</local>
      <ejb-class>shop.ProductBean</ejb-class>
      <persistence-type>Container</persistence-type>
      <prim-key-class>java.lang.Integer</prim-key-class>
      <reentrant>False</reentrant>
      <cmp-version>2.x</cmp-version>
      <abstract-schema-name>Product</abstract-schema-name>
      <cmp-field>
        <field-name>productId</field-name>
      </cmp-field>
      <primkey-field>productId</primkey-field>
    </entity>
    <entity>
      <ejb-name>Legacy</ejb-name>
      <home>shop.LegacyHome</home>
      <remote>shop.Legacy</remote>
      <ejb-class>shop.LegacyBean</ejb-class>
      <persistence-type>Container</persistence-type>
      <prim-key-class>java.lang.Integer</prim-key-class>
      <reentrant>False</reentrant>
      <cmp-version>1.x</cmp-version>
      <cmp-field>
        <field-name>id</field-name>
      </cmp-field>
      <cmp-field>
        <field-name>title</field-name>
      </cmp-field>
      <primkey-field>id</primkey-field>
    </entity>
    <message-driven>
      <ejb-name>Audit</ejb-name>
      <ejb-class>shop.AuditBean</ejb-class>
      <transaction-type>Container</transaction-type>
      <message-driven-destination>
        <destination-type>javax.jms.Queue</destination-type>
      </message-driven-destination>
      <ejb-local-ref>
        <ejb-ref-name>ejb/Customer</ejb-ref-name>
        <ejb-ref-type>Entity</ejb-ref-type>
        <local-home>shop.CustomerLocalHome</local-home>
        <local>shop.CustomerLocal</local>
        <ejb-link>Customer</ejb-link>
      </ejb-local-ref>
      <ejb-local-ref>
        <ejb-ref-name>ejb/Product</ejb-ref-name>
        <ejb-ref-type>Entity</ejb-ref-type>
        <local-home>shop.ProductLocalHome</local-home>
        <local>shop.ProductLocal</local>
        <ejb-link>Product</ejb-link>
      </ejb-local-ref>
    </message-driven>
  </enterprise-beans>
  <relationships>
    <ejb-relation>
      <ejb-relation-name>Customer.customer-Order.orders</ejb-relation-name>
      <ejb-relationship-role>
        <ejb-relationship-role-name>customer</ejb-relationship-role-name>
        <multiplicity>One</multiplicity>
        <relationship-role-source>
          <ejb-name>Customer</ejb-name>
        </relationship-role-source>
        <cmr-field>
          <cmr-field-name>orders</cmr-field-name>
          <cmr-field-type>java.util.Collection</cmr-field-type>
        </cmr-field>
      </ejb-relationship-role>
      <ejb-relationship-role>
        <ejb-relationship-role-name>orders</ejb-relationship-role-name>
        <multiplicity>Many</multiplicity>
        <relationship-role-source>
          <ejb-name>Order</ejb-name>
        </relationship-role-source>
        <cmr-field>
          <cmr-field-name>customer</cmr-field-name>
        </cmr-field>
      </ejb-relationship-role>
    </ejb-relation>
    <ejb-relation>
      <ejb-relation-name>Order-Product</ejb-relation-name>
      <ejb-relationship-role>
        <ejb-relationship-role-name>orders</ejb-relationship-role-name>
        <multiplicity>Many</multiplicity>
        <relationship-role-source>
          <ejb-name>Order</ejb-name>
        </relationship-role-source>
        <cmr-field>
          <cmr-field-name>products</cmr-field-name>
          <cmr-field-type>java.util.Collection</cmr-field-type>
        </cmr-field>
      </ejb-relationship-role>
      <ejb-relationship-role>
        <ejb-relationship-role-name>products</ejb-relationship-role-name>
        <multiplicity>Many</multiplicity>
        <relationship-role-source>
          <ejb-name>Product</ejb-name>
        </relationship-role-source>
      </ejb-relationship-role>
    </ejb-relation>
  </relationships>
  <assembly-descriptor>
)" + kRoles + transaction("Shipping") + transaction("Customer") +
                                                transaction("Order") + transaction("Product") +
                                                transaction("Legacy") + transaction("Audit") +
                                                R"(  </assembly-descriptor>
</ejb-jar>
)");
  EXPECT_EQ(text, expected);
  // The order of elements differs between the two DTDs, so the flag selects the matching order as
  // well as the header.
  expectValid(text, true);
  // Customer - Supplier leads out of the JAR and is left out silently.
  EXPECT_EQ(log,
            std::vector<std::string>{
                "!!!error: the association \"Favourites\" between \"CustomerEJB\" and \"ProductEJB\" has the "
                "multiplicities \"0..n\" and \"*\"; ejb-jar.xml writes no relationship for it"});
}

TEST_F(EjbJarWriterTest, TheFormFollowsTheBeans) {
  const struct {
    std::vector<std::string> beans;
    // True when the file must start with kHeader20 and follow the 2.0 element order.
    bool ejb20;
  } cases[] = {
      {{"CartEJB"}, false},
      {{"AccountEJB", "LegacyEJB"}, false},  // "EJBVersion" "1.1" is no reason
      {{"CartEJB", "PricingEJB"}, true},     // "EJBVersion" "2.0"
      {{"CartEJB", "ShippingEJB"}, true},    // local interfaces
      {{"CartEJB", "AuditMDB"}, true},       // message-driven
  };
  for (const auto& c : cases) {
    // The last bean is the one that decides the form and differs in each case, so its name is
    // enough to identify a failure.
    SCOPED_TRACE(c.beans.back());
    expectValid(write(c.beans), c.ejb20);
  }
}

// Of four elements given, one bean is written. Broken and the servlet are refused with a line
// each, and the repeated Shipping is written once without any line.
TEST_F(EjbJarWriterTest, BeansThatCannotBeDescribedAreLeftOutWithALogLine) {
  const std::string text = write({"BrokenEJB", "CheckoutServlet", "ShippingEJB", "ShippingEJB"});
  pugi::xml_document doc;
  // Checked against the 2.0 order because Shipping, the only bean left, has local interfaces.
  beanmodel::expectWellFormedInOrder(text, beanmodel::ejbJarOrder(true), doc);
  // The wildcard step matches session, entity and message-driven alike, so a refused bean would be
  // counted whatever element it was written as.
  const auto beans = doc.select_nodes("/ejb-jar/enterprise-beans/*/ejb-name");
  // Stops the test here if the count is wrong, because the next line reads the first node.
  ASSERT_EQ(beans.size(), 1u);
  EXPECT_STREQ(beans.first().node().text().get(), "Shipping");
  // Has to stand before the second write() below, which would add another line about BrokenEJB to
  // the same log.
  EXPECT_EQ(log, (std::vector<std::string>{
                     "!!!error: the bean \"BrokenEJB\" has no implementation class (a class with stereotype "
                     "\"EJBImplementation\"); ejb-jar.xml leaves it out",
                     "!!!error: \"CheckoutServlet\" is no enterprise bean; ejb-jar.xml leaves it out"}));

  // With no bean left to describe, the result is an empty string and not a descriptor with an
  // empty enterprise-beans, which the DTD does not allow. A caller can use this to tell that there
  // is nothing to save.
  EXPECT_EQ(write({"BrokenEJB"}), "");
}

// Account is bean-managed, so what it gets as its resource-ref depends on the server, and only
// WebSphere has id attributes added.
TEST_F(EjbJarWriterTest, TheServerDecidesIdsAndTheDefaultResourceOfBeanManagedEntities) {
  const struct {
    const char* server;
    const char* resource;  // "" for none
    bool ids;
  } cases[] = {
      {"Weblogic", "jdbc/demoPool", false},
      {"WebSphere", "jdbc/ResRefName", true},
      {"Sun RI", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.server);
    pugi::xml_document doc;
    beanmodel::expectWellFormedInOrder(write({"CartEJB", "AccountEJB"}, c.server),
                                       beanmodel::ejbJarOrder(false), doc);
    // When there is no such node, pugixml gives an empty text instead of failing, so the "" of the
    // "Sun RI" case stands for a missing resource-ref.
    EXPECT_STREQ(doc.select_node("//entity/resource-ref/res-ref-name").node().text().get(), c.resource);
    // Selects elements of any name that carry an id, so the servers without ids are checked over
    // the whole document.
    const auto withIds = doc.select_nodes("//*[@id]");
    if (!c.ids) {
      EXPECT_TRUE(withIds.empty());
      continue;
    }
    // The ids follow the names, with "/" turned into "." because a slash is not allowed in an XML
    // name: the reference "ejb/Catalog" has the id "ejb.Catalog", and the resource
    // "jdbc/ResRefName" has "jdbc.ResRefName". The root element has a fixed id.
    std::vector<std::string> ids;
    for (const auto& node : withIds) ids.push_back(node.node().attribute("id").value());
    // The fragments WebSphere's binding files point at.
    EXPECT_EQ(ids, (std::vector<std::string>{"ejb-jar_ID", "Cart", "ejb.Catalog", "shop.PricingHome",
                                             "ejb.Shipping", "Account", "jdbc.ResRefName"}));
  }
}

// The ejb-jar.xml of the given beans of a model, with its log, for one server.
struct Written {
  // Empty when none of the beans could be described.
  std::string text;
  // Holds the lines of one writer run only, unlike the log of the fixture above, which collects
  // over a whole test.
  std::vector<std::string> log;
};
// Differs from write() in three ways: the names are full paths, so that any model can be used, the
// server must be given, and no security roles are set.
Written writeFor(const testsupport::DocumentFixture& fx, const std::vector<std::string>& beans,
                 const std::string& server) {
  Written written;
  // Captures the local result by reference, so the lines are collected while getText() runs below
  // and are complete when the function returns.
  modeldoc::EjbJarWriter writer(fx.document(), [&](const std::string& line) { written.log.push_back(line); });
  writer.setApplicationServer(server);
  std::vector<host::Element*> elements;
  for (const auto& name : beans) elements.push_back(fx.element(name));
  written.text = writer.getText(elements);
  return written;
}

// An id must be a valid XML name and unique in the whole document, so names have to be both
// cleaned and told apart.
TEST(EjbJarWriterIdsTest, EveryElementWebSphereBindsCarriesItsOwnId) {
  // Names that are no XML names, two that the rule makes equal, and one name on two beans.
  testsupport::DocumentFixture fx(descriptortest::oddBankDocument());
  const Written written =
      writeFor(fx, {"Bank::bank::TellerEJB", "Bank::bank::VaultEJB", "Bank::bank::LedgerEJB"}, "WebSphere");
  pugi::xml_document doc;
  beanmodel::expectWellFormedInOrder(written.text, beanmodel::ejbJarOrder(false), doc);
  std::vector<std::string> ids;
  for (const auto& node : doc.select_nodes("//*[@id]")) ids.push_back(node.node().attribute("id").value());
  // Characters that do not fit become "_", while a letter such as "ü" stays: the resource
  // "jdbc/Ledger&Main" becomes "jdbc.Ledger_Main". When a result is already taken, a number is
  // added, counted over the whole file and not per bean. So "ejb.Vault_Co" and "ejb.Vault_Co_2"
  // belong to the first bean and the second bean continues with "ejb.Vault_Co_3".
  EXPECT_EQ(ids, (std::vector<std::string>{"ejb-jar_ID", "Kasse_Zürich", "ejb.Vault_Co", "ejb.Vault_Co_2",
                                           "ejb.Ledger_Book", "Vault_Safe", "ejb.Vault_Co_3", "Ledger",
                                           "jdbc.Ledger_Main"}));
  // The list above shows which ids exist, but not that an element was passed over. This loop looks
  // at each element of the four kinds and fails on one without an id.
  for (const char* path : {"//session", "//entity", "//ejb-ref", "//resource-ref"})
    for (const auto& node : doc.select_nodes(path)) EXPECT_TRUE(node.node().attribute("id")) << path;
}

TEST(EjbJarWriterResourcesTest, TheResourcesTheVendorDescriptorsBind) {
  // Ledger is bean-managed with two entries, the last counts; Catalog is a session bean with
  // two, which only the Reference Implementation binds.
  testsupport::DocumentFixture bank(descriptortest::oddBankDocument());
  // Both fixtures are made before the table, because its rows hold pointers to them.
  testsupport::DocumentFixture store(beanmodel::document());
  const struct {
    const testsupport::DocumentFixture* fx;
    const char* bean;
    const char* server;
    // The expected res-ref-name values in document order, written unescaped, since pugixml has
    // already turned the entities back into characters.
    std::vector<std::string> declared;
    // Expected to be true where a session bean's resources are dropped, so that they do not vanish
    // without notice.
    bool warned;
  } cases[] = {
      {&bank, "Bank::bank::LedgerEJB", "Weblogic", {"jdbc/Ledger&Main"}, false},
      {&bank, "Bank::bank::LedgerEJB", "WebSphere", {"jdbc/Ledger&Main"}, false},
      {&bank, "Bank::bank::LedgerEJB", "Sun RI", {"jdbc/Ledger&Main"}, false},
      {&store, "Store::shop::CatalogEJB", "Sun RI", {"jdbc/CatalogDB", "mail/Orders"}, false},
      {&store, "Store::shop::CatalogEJB", "Weblogic", {}, true},
      {&store, "Store::shop::CatalogEJB", "WebSphere", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bean) + " for " + c.server);
    const Written written = writeFor(*c.fx, {c.bean}, c.server);
    pugi::xml_document doc;
    // Without a parsed document the query below would find nothing, and a case that expects no
    // resources would pass for the wrong reason.
    ASSERT_TRUE(doc.load_string(written.text.c_str()));
    std::vector<std::string> declared;
    for (const auto& node : doc.select_nodes("//resource-ref/res-ref-name"))
      declared.push_back(node.node().text().get());
    EXPECT_EQ(declared, c.declared);
    // Only the beginning of the line is compared, which leaves the rest of the wording free to
    // change.
    const bool warned = std::any_of(written.log.begin(), written.log.end(), [](const std::string& line) {
      return line.rfind("WARNING: the \"EJBResources\" of the bean", 0) == 0;
    });
    EXPECT_EQ(warned, c.warned);
  }
}

// The failure spreads by one step. HalfEJB is left out, and WholeEJB then loses its reference as
// well, because an ejb-ref needs a home and a remote interface. This is unlike a reference to a
// complete bean outside the JAR, which stays and only lacks its ejb-link.
TEST(EjbJarWriterMalformedTest, ABeanWithoutAClientViewIsLeftOutAndTheFileStaysValid) {
  // Answered Yes at the malformed-bean question: a session bean with a remote interface but
  // no home, which the EJB 1.1 DTD refuses, and a bean that refers to it.
  testsupport::DocumentFixture fx("<models>" + testsupport::javaCodeModel("M", R"(
    <class name="Half" stereotype="EJBRemoteInterface"/> <class name="HalfBean" stereotype="EJBImplementation"/>
    <component name="HalfEJB" stereotype="EJBSessionBean">
      <property set="J2EE" name="EJBNameInJar" value="Half"/>
      <resides class="Half"/> <resides class="HalfBean"/>
    </component>
    <class name="WholeHome" stereotype="EJBSessionHomeInterface"/> <class name="Whole" stereotype="EJBRemoteInterface"/>
    <class name="WholeBean" stereotype="EJBImplementation"/>
    <component name="WholeEJB" stereotype="EJBSessionBean">
      <property set="J2EE" name="EJBNameInJar" value="Whole"/>
      <resides class="WholeHome"/> <resides class="Whole"/> <resides class="WholeBean"/>
    </component>
    <association stereotype="EJBReference"><property set="J2EE" name="EJBRefName" value="ejb/Half"/>
      <end supplier="WholeEJB" navigable="false"/>
      <end supplier="HalfEJB"><property set="J2EE" name="EJBRefName" value="ejb/Half"/></end></association>)") +
                                  "</models>");
  const Written written = writeFor(fx, {"M::HalfEJB", "M::WholeEJB"}, "WebSphere");
  EXPECT_EQ(
      written.log,
      (std::vector<std::string>{
          "!!!error: the bean \"HalfEJB\" has neither a home and a remote interface nor a local home and a "
          "local interface; ejb-jar.xml leaves it out",
          "!!!error: the reference \"ejb/Half\" of the bean \"WholeEJB\" names the bean \"HalfEJB\", which "
          "has "
          "no home and remote interface; ejb-jar.xml leaves it out"}));
  testsupport::ScopedTempDir temp(false);
  // The checker reads from a path, so the text is first saved in a temporary folder.
  const std::string path = (temp.path() / "ejb-jar.xml").string();
  testsupport::writeFile(path, written.text);
  const xmlvalidation::Result result = testsupport::checkDescriptorFile(path);
  EXPECT_TRUE(result.ok()) << result.describe(path);
  // Asserted apart from ok(), so that a result without errors does not count when no validation
  // took place.
  EXPECT_TRUE(result.validated);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(written.text.c_str()));
  // Only WholeEJB remains, which shows that losing a reference does not cost a bean its place.
  EXPECT_EQ(doc.select_nodes("//session").size(), 1u);
}

}  // namespace
