// The J2EE service's files for the bundled sample application, as a deployment asks for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "descriptors/CWebSphere_Helper.h"
#include "descriptors/CWeblogic60_CMPHelper.h"
#include "descriptors/CWeblogic60_EJBJarHelper.h"
#include "modeldoc/DocJ2EEService.h"
#include "support/BeanModel.h"
#include "support/ModelFixture.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using beanmodel::crlf;

// Feeds the sample's beans to the J2EE service and checks the files it writes: ejb-jar.xml and the
// runtime descriptor as exact text, then the names in the WebSphere and WebLogic helpers' output
// against ejb-jar.xml. The fixture loads the model and owns a temporary folder; deploy selects
// beans, runs the service and reads the file back. Small text builders supply the repeated XML
// blocks of the expected files. This prefix turns a short path such as cart::CartEJB into the full
// path that the fixture's lookups take.
const std::string kShop = "ShopModel::com::acme::shop::";
// Every bean of the sample, in model order.
const std::vector<std::string> kBeans = {"catalog::CatalogEJB",     "cart::CartEJB",
                                         "customer::CustomerEJB",   "order::PurchaseOrderEJB",
                                         "inventory::InventoryEJB", "processing::OrderProcessorEJB",
                                         "legacy::LegacyAccountEJB"};

// Builds one block per field in the order given, with plain newlines, because the callers pass the
// finished text through crlf. An empty list gives an empty string. The indentation is part of the
// exact comparison.
std::string cmpFields(const std::vector<std::string>& fields) {
  std::string text;
  for (const auto& field : fields)
    text += "      <cmp-field>\n        <field-name>" + field + "</field-name>\n      </cmp-field>\n";
  return text;
}

// Describes a finder with exactly one java.lang.String parameter, the one that ?1 refers to; a
// finder with other parameters needs a different method-params block. The query is inserted
// unescaped, so ql must already be valid XML text.
std::string query(const std::string& finder, const std::string& ql) {
  return "      <query>\n        <query-method>\n          <method-name>" + finder +
         "</method-name>\n          <method-params>\n            "
         "<method-param>java.lang.String</method-param>\n"
         "          </method-params>\n        </query-method>\n        <ejb-ql>" +
         ql + "</ejb-ql>\n      </query>\n";
}

// Puts the two fixed roles first, then one Required transaction entry per bean, with * as the
// method name to cover all its methods. The order of ejbNames has to be the bean order of the file
// being compared, and the names are ejb-name values such as ShoppingCart, not model names such as
// CartEJB.
std::string assembly(const std::vector<std::string>& ejbNames) {
  std::string text =
      "  <assembly-descriptor>\n    <security-role>\n      <role-name>customer</role-name>\n    "
      "</security-role>\n"
      "    <security-role>\n      <role-name>administrator</role-name>\n    </security-role>\n";
  for (const auto& name : ejbNames)
    text += "    <container-transaction>\n      <method>\n        <ejb-name>" + name +
            "</ejb-name>\n        <method-name>*</method-name>\n      </method>\n"
            "      <trans-attribute>Required</trans-attribute>\n    </container-transaction>\n";
  return text + "  </assembly-descriptor>\n";
}

class ShopDescriptorsTest : public ::testing::Test {
 protected:
  // Returns ejb-jar.xml as read from disk, so the location and name of the file are tested too.
  // The server name decides the form: Sun RI gives the 2.0 document, WebSphere the 1.1 document
  // with ids.
  std::string deploy(const std::vector<std::string>& beans, const std::string& server) {
    // Each bean is registered by its model id before deploy runs, and the beans are expected in
    // the file in the order of these calls.
    for (const auto& bean : beans) fx.j2ee().SetElement(fx.id(kShop + bean));
    // The folder goes in with backslashes and the file is read back through a slash path, so the
    // service has to resolve both to the same nested folder.
    fx.j2ee().deploy(temp.str() + "\\classes\\ejbClasses", server);
    return testsupport::readFile(temp.path() / "classes/ejbClasses/META-INF/ejb-jar.xml");
  }

  testsupport::ScopedTempDir temp;
  // Declared after temp, so the model fixture is destroyed before the temporary folder.
  testsupport::ModelFixture fx{
      testsupport::ModelFixture::File{testsupport::sourcePath("examples/shop/model.xml")}};
};

// Covers both container-managed forms in one file: Customer and PurchaseOrder have cmp-version
// 2.x, a schema name and queries, while LegacyAccount has 1.x and neither of the other two.
// PurchaseOrder has a compound key class and so no primkey-field, whereas Customer names
// customerId.
TEST_F(ShopDescriptorsTest, EjbJarOfTheWholeApplication) {
  const std::string text = deploy(kBeans, "Sun RI");
  // The whole concatenation goes through crlf, builder output included; a piece appended outside
  // the call would not get the same line ends.
  const std::string expected =
      crlf(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE ejb-jar PUBLIC "-//Sun Microsystems, Inc.//DTD Enterprise JavaBeans 2.0//EN" "http://java.sun.com/dtd/ejb-jar_2_0.dtd">
<ejb-jar>
  <enterprise-beans>
    <session>
      <ejb-name>Catalog</ejb-name>
      <home>com.acme.shop.catalog.CatalogHome</home>
      <remote>com.acme.shop.catalog.Catalog</remote>
      <ejb-class>com.acme.shop.catalog.CatalogBean</ejb-class>
      <session-type>Stateless</session-type>
      <transaction-type>Container</transaction-type>
    </session>
    <session>
      <ejb-name>ShoppingCart</ejb-name>
      <home>com.acme.shop.cart.CartHome</home>
      <remote>com.acme.shop.cart.Cart</remote>
      <ejb-class>com.acme.shop.cart.CartBean</ejb-class>
      <session-type>Stateful</session-type>
      <transaction-type>Container</transaction-type>
      <ejb-ref>
        <ejb-ref-name>ejb/Catalog</ejb-ref-name>
        <ejb-ref-type>Session</ejb-ref-type>
        <home>com.acme.shop.catalog.CatalogHome</home>
        <remote>com.acme.shop.catalog.Catalog</remote>
        <ejb-link>Catalog</ejb-link>
      </ejb-ref>
      <ejb-ref>
        <ejb-ref-name>ejb/Inventory</ejb-ref-name>
        <ejb-ref-type>Entity</ejb-ref-type>
        <home>com.acme.shop.inventory.InventoryHome</home>
        <remote>com.acme.shop.inventory.Inventory</remote>
        <ejb-link>Inventory</ejb-link>
      </ejb-ref>
    </session>
    <entity>
      <ejb-name>Customer</ejb-name>
      <local-home>com.acme.shop.customer.CustomerLocalHome</local-home>
      <local>com.acme.shop.customer.CustomerLocal</local>
      <ejb-class>com.acme.shop.customer.CustomerBean</ejb-class>
      <persistence-type>Container</persistence-type>
      <prim-key-class>java.lang.String</prim-key-class>
      <reentrant>False</reentrant>
      <cmp-version>2.x</cmp-version>
      <abstract-schema-name>Customer</abstract-schema-name>
)" + cmpFields({"customerId", "name", "email"}) +
           R"(      <primkey-field>customerId</primkey-field>
)" + query("findByName", "SELECT OBJECT(c) FROM Customer c WHERE c.name = ?1") +
           R"(    </entity>
    <entity>
      <ejb-name>PurchaseOrder</ejb-name>
      <local-home>com.acme.shop.order.PurchaseOrderLocalHome</local-home>
      <local>com.acme.shop.order.PurchaseOrderLocal</local>
      <ejb-class>com.acme.shop.order.PurchaseOrderBean</ejb-class>
      <persistence-type>Container</persistence-type>
      <prim-key-class>com.acme.shop.order.OrderKey</prim-key-class>
      <reentrant>False</reentrant>
      <cmp-version>2.x</cmp-version>
      <abstract-schema-name>PurchaseOrder</abstract-schema-name>
)" + cmpFields({"orderId", "status", "total"}) +
           query("findByCustomer", "SELECT OBJECT(o) FROM PurchaseOrder o WHERE o.customer.customerId = ?1") +
           query("findByStatus", "SELECT OBJECT(o) FROM PurchaseOrder o WHERE o.status = ?1") +
           R"(    </entity>
    <entity>
      <ejb-name>Inventory</ejb-name>
      <home>com.acme.shop.inventory.InventoryHome</home>
      <remote>com.acme.shop.inventory.Inventory</remote>
      <ejb-class>com.acme.shop.inventory.InventoryBean</ejb-class>
      <persistence-type>Bean</persistence-type>
      <prim-key-class>java.lang.String</prim-key-class>
      <reentrant>False</reentrant>
      <resource-ref>
        <res-ref-name>jdbc/ShopDB</res-ref-name>
        <res-type>javax.sql.DataSource</res-type>
        <res-auth>Container</res-auth>
      </resource-ref>
    </entity>
    <message-driven>
      <ejb-name>OrderProcessor</ejb-name>
      <ejb-class>com.acme.shop.processing.OrderProcessorBean</ejb-class>
      <transaction-type>Container</transaction-type>
      <ejb-local-ref>
        <ejb-ref-name>ejb/PurchaseOrder</ejb-ref-name>
        <ejb-ref-type>Entity</ejb-ref-type>
        <local-home>com.acme.shop.order.PurchaseOrderLocalHome</local-home>
        <local>com.acme.shop.order.PurchaseOrderLocal</local>
        <ejb-link>PurchaseOrder</ejb-link>
      </ejb-local-ref>
    </message-driven>
    <entity>
      <ejb-name>LegacyAccount</ejb-name>
      <home>com.acme.shop.legacy.AccountHome</home>
      <remote>com.acme.shop.legacy.Account</remote>
      <ejb-class>com.acme.shop.legacy.AccountBean</ejb-class>
      <persistence-type>Container</persistence-type>
      <prim-key-class>java.lang.String</prim-key-class>
      <reentrant>False</reentrant>
      <cmp-version>1.x</cmp-version>
)" + cmpFields({"accountId", "owner", "balance"}) +
           R"(      <primkey-field>accountId</primkey-field>
    </entity>
  </enterprise-beans>
  <relationships>
    <ejb-relation>
      <ejb-relation-name>CustomerOrders</ejb-relation-name>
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
          <ejb-name>PurchaseOrder</ejb-name>
        </relationship-role-source>
        <cmr-field>
          <cmr-field-name>customer</cmr-field-name>
        </cmr-field>
      </ejb-relationship-role>
    </ejb-relation>
  </relationships>
)" +
           assembly({"Catalog", "ShoppingCart", "Customer", "PurchaseOrder", "Inventory", "OrderProcessor",
                     "LegacyAccount"}) +
           "</ejb-jar>\n");
  EXPECT_EQ(text, expected);
  pugi::xml_document doc;
  // Checks element order apart from the exact text; true goes with the 2.0 document, false in the
  // next test with the 1.1 document.
  beanmodel::expectWellFormedInOrder(text, beanmodel::ejbJarOrder(true), doc);
  // With position 0, rfind can match only at the start of the line, so an entry that mentions the
  // marker further on is accepted.
  for (const auto& line : fx.j2ee().logEntries())
    EXPECT_EQ(line.rfind("!!!error", 0), std::string::npos) << line;
}

// WebSphere 4.0 deploys only the EJB 1.1 beans: the 1.1 form, with the ids its files point at.
TEST_F(ShopDescriptorsTest, EjbJarOfTheEjb11BeansForWebSphere) {
  // Compared with the same bean in the test above, the result has the 1.1 DOCTYPE, id attributes
  // on ejb-jar and entity, and no cmp-version element.
  const std::string text = deploy({"legacy::LegacyAccountEJB"}, "WebSphere");
  const std::string expected = crlf(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE ejb-jar PUBLIC "-//Sun Microsystems, Inc.//DTD Enterprise JavaBeans 1.1//EN" "http://java.sun.com/j2ee/dtds/ejb-jar_1_1.dtd">
<ejb-jar id="ejb-jar_ID">
  <enterprise-beans>
    <entity id="LegacyAccount">
      <ejb-name>LegacyAccount</ejb-name>
      <home>com.acme.shop.legacy.AccountHome</home>
      <remote>com.acme.shop.legacy.Account</remote>
      <ejb-class>com.acme.shop.legacy.AccountBean</ejb-class>
      <persistence-type>Container</persistence-type>
      <prim-key-class>java.lang.String</prim-key-class>
      <reentrant>False</reentrant>
)" + cmpFields({"accountId", "owner", "balance"}) +
                                    R"(      <primkey-field>accountId</primkey-field>
    </entity>
  </enterprise-beans>
)" + assembly({"LegacyAccount"}) + "</ejb-jar>\n");
  EXPECT_EQ(text, expected);
  pugi::xml_document doc;
  // Also fills doc, which the id lookups below query.
  beanmodel::expectWellFormedInOrder(text, beanmodel::ejbJarOrder(false), doc);

  // Every fragment that WebSphere's extension and binding files point at is an id here.
  CWebSphere_Helper websphere;
  websphere.setCommon(fx.common);
  websphere.SetIbmEjbJarExt(fx.element(kShop + "legacy::LegacyAccountEJB"));
  websphere.SetIbmEjbJarBnd(fx.element(kShop + "legacy::LegacyAccountEJB"));
  const std::string xmi = websphere.getIbmEjbJarExt() + websphere.getIbmEjbJarBnd();
  const std::string href = "META-INF/ejb-jar.xml#";
  int pointers = 0;
  // Restarts one character after the last hit, so the search moves on, and counts the hits for the
  // check after the loop.
  for (auto at = xmi.find(href); at != std::string::npos; at = xmi.find(href, at + 1), ++pointers) {
    // Takes the text between the marker and the next quote of either kind. With href 21 characters
    // long, a match at 100 and the closing quote at 134, the length is 134 - 100 - 21 = 13, which
    // fits LegacyAccount. Without a closing quote the length would be huge and substr would stop
    // at the end of the string.
    const std::string fragment =
        xmi.substr(at + href.size(), xmi.find_first_of("'\"", at) - at - href.size());
    // The fragment stops before the first quote, so it cannot end the single-quoted XPath literal
    // early. An id that no element carries gives an empty result, which tests as false.
    EXPECT_TRUE(doc.select_node(("//*[@id='" + fragment + "']").c_str())) << fragment;
  }
  // Without this the test would pass if the helper wrote no pointers at all.
  EXPECT_GT(pointers, 0);
}

TEST_F(ShopDescriptorsTest, RuntimeDescriptorOfTheWholeApplication) {
  // As the RI target gathers the keys: the beans, then the servlets, then the web files.
  std::string keys;
  // A semicolon follows each id, the last one included. The bean order here is also the order of
  // the ejb elements expected below.
  for (const auto& bean : kBeans) keys += fx.id(kShop + bean) + ";";
  for (const char* name : {"web::CatalogServlet", "web::AuditFilter", "web::SessionCounter"})
    keys += fx.id(kShop + name) + ";";
  for (const char* name : {"ShopWeb::index.jsp", "ShopWeb::welcome.html", "ShopWeb::catalog::list.jsp",
                           "ShopWeb::cart::view.jsp", "ShopWeb::styles::shop.css"})
    keys += fx.id(name) + ";";
  // Called directly rather than through deploy, so the selection travels in the keys string and
  // not through SetElement. The text expects jdbc/ShopDB in cmpresource and shop as the
  // context-root. The folder mixes both separators and still has to lead to ear/META-INF.
  fx.j2ee().generateSunDeploymentDescriptor(keys, temp.str() + "\\ear\\/META-INF", "jdbc/ShopDB", true,
                                            "shop");
  const std::string text = testsupport::readFile(temp.path() / "ear/META-INF/sun-j2ee-ri.xml");

  // Shared by the three beans with container-managed persistence; only the enclosing element
  // differs, ejb20-cmp for Customer and PurchaseOrder and cmp for LegacyAccount.
  const std::string cmp = R"(        <create-table-deploy>true</create-table-deploy>
        <delete-table-undeploy>false</delete-table-undeploy>
)";
  // JNDI names take two forms here: a short one such as shop/Catalog, or the home interface as a
  // path, as in com/acme/shop/cart/CartHome for ShoppingCart. A reference repeats the name of the
  // bean it leads to, so both ejb/Catalog references show shop/Catalog.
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
      <jndi-name>shop/Catalog</jndi-name>
    </ejb-ref>
  </web>
  <enterprise-beans>
    <module-name>EJBJar.jar</module-name>
    <unique-id>0</unique-id>
    <ejb>
      <ejb-name>Catalog</ejb-name>
      <jndi-name>shop/Catalog</jndi-name>
    </ejb>
    <ejb>
      <ejb-name>ShoppingCart</ejb-name>
      <jndi-name>com/acme/shop/cart/CartHome</jndi-name>
      <ejb-ref>
        <ejb-ref-name>ejb/Catalog</ejb-ref-name>
        <jndi-name>shop/Catalog</jndi-name>
      </ejb-ref>
      <ejb-ref>
        <ejb-ref-name>ejb/Inventory</ejb-ref-name>
        <jndi-name>ejb/Inventory</jndi-name>
      </ejb-ref>
    </ejb>
    <ejb>
      <ejb-name>Customer</ejb-name>
      <jndi-name>com/acme/shop/customer/CustomerLocalHome</jndi-name>
      <ejb20-cmp>
)" + cmp + R"(      </ejb20-cmp>
    </ejb>
    <ejb>
      <ejb-name>PurchaseOrder</ejb-name>
      <jndi-name>com/acme/shop/order/PurchaseOrderLocalHome</jndi-name>
      <ejb20-cmp>
)" + cmp + R"(      </ejb20-cmp>
    </ejb>
    <ejb>
      <ejb-name>Inventory</ejb-name>
      <jndi-name>ejb/Inventory</jndi-name>
      <resource-ref>
        <res-ref-name>jdbc/ShopDB</res-ref-name>
        <jndi-name>jdbc/ShopDB</jndi-name>
      </resource-ref>
    </ejb>
    <ejb>
      <ejb-name>OrderProcessor</ejb-name>
      <jndi-name>jms/OrderQueue</jndi-name>
    </ejb>
    <ejb>
      <ejb-name>LegacyAccount</ejb-name>
      <jndi-name>shop/LegacyAccount</jndi-name>
      <cmp>
)" + cmp + R"(      </cmp>
    </ejb>
    <cmpresource>
      <ds-jndi-name>jdbc/ShopDB</ds-jndi-name>
    </cmpresource>
  </enterprise-beans>
</j2ee-ri-specific-information>
)");
  EXPECT_EQ(text, expected);
  pugi::xml_document doc;
  beanmodel::expectWellFormedInOrder(text, beanmodel::sunRiOrder(), doc);
}

// Collects the text of the nodes that the XPath matches, relative to node unless the path starts
// with //, which searches the whole document. Duplicates collapse, and no match gives an empty
// set.
std::set<std::string> texts(const pugi::xml_node& node, const char* path) {
  std::set<std::string> found;
  for (const auto& hit : node.select_nodes(path)) found.insert(hit.node().text().get());
  return found;
}

// Tests whether some is a subset of all. std::includes needs sorted ranges, which std::set
// provides. An empty some passes, as for a bean without references; {orders} passes against
// {customer, orders}, but not the other way round.
bool contains(const std::set<std::string>& all, const std::set<std::string>& some) {
  return std::includes(all.begin(), all.end(), some.begin(), some.end());
}

// WebLogic fails a JAR whose vendor descriptors name a reference, resource, field, relation or
// role that ejb-jar.xml does not declare.
TEST_F(ShopDescriptorsTest, TheWebLogicDescriptorsNameOnlyWhatEjbJarDeclares) {
  pugi::xml_document ejbJar;
  // Has to stay loaded for the whole test, because the declared nodes below are handles into this
  // document.
  ASSERT_TRUE(ejbJar.load_string(deploy(kBeans, "Weblogic").c_str()));
  CWeblogic60_EJBJarHelper beans;
  CWeblogic60_CMPHelper cmp;
  for (const auto& name : kBeans) {
    SCOPED_TRACE(name);
    host::Element* bean = fx.element(kShop + name);
    pugi::xml_document weblogic;
    // getBean returns a fragment, so the wrapper element gives the parser a single root.
    ASSERT_TRUE(weblogic.load_string(("<x>" + beans.getBean(&fx, bean) + "</x>").c_str()));
    const std::string ejbName = weblogic.select_node("//ejb-name").node().text().get();
    // Looks the bean up by the ejb-name in the WebLogic text, whether it is a session, entity or
    // message-driven element. If the names disagree the node is null and the next assertion ends
    // the test.
    const pugi::xml_node declared =
        ejbJar.select_node(("//enterprise-beans/*[ejb-name='" + ejbName + "']").c_str()).node();
    ASSERT_TRUE(declared);
    // The star covers both ejb-reference-description and ejb-local-reference-description. The
    // check runs one way: a reference declared in ejb-jar.xml but absent from the WebLogic text is
    // not reported.
    EXPECT_TRUE(contains(texts(declared, "ejb-ref/ejb-ref-name | ejb-local-ref/ejb-ref-name"),
                         texts(weblogic, "//reference-descriptor/*/ejb-ref-name")));
    EXPECT_TRUE(contains(texts(declared, "resource-ref/res-ref-name"), texts(weblogic, "//res-ref-name")));
    // A missing element reads as an empty string, so session and message-driven beans are skipped,
    // as is Inventory with its Bean persistence.
    if (std::string(declared.child_value("persistence-type")) == "Container") {
      cmp.getCMPForClass(&fx, bean);
      cmp.storeRelationships(bean);
      pugi::xml_document rdbms;
      ASSERT_TRUE(rdbms.load_string(("<x>" + cmp.getCMPString() + "</x>").c_str()));
      // The text also holds the beans of earlier passes, so the path filters by ejb-name;
      // otherwise Customer's email field would be looked for in PurchaseOrder and fail.
      EXPECT_TRUE(
          contains(texts(declared, "cmp-field/field-name"),
                   texts(rdbms, ("//weblogic-rdbms-bean[ejb-name='" + ejbName + "']//cmp-field").c_str())));
    }
  }
  // Runs once after the loop, when both ends of CustomerOrders, Customer and PurchaseOrder, have
  // been stored in their separate passes.
  cmp.setRelationships();
  pugi::xml_document relations;
  ASSERT_TRUE(relations.load_string(("<x>" + cmp.getRelationship() + "</x>").c_str()));
  // Keeps the loop below from passing on an empty list.
  ASSERT_FALSE(relations.select_nodes("//weblogic-rdbms-relation").empty());
  for (const auto& relation : relations.select_nodes("//weblogic-rdbms-relation")) {
    const std::string name = relation.node().child_value("relation-name");
    SCOPED_TRACE(name);
    const pugi::xml_node declared =
        ejbJar.select_node(("//ejb-relation[ejb-relation-name='" + name + "']").c_str()).node();
    ASSERT_TRUE(declared);
    // WebLogic may name fewer roles than are declared: for CustomerOrders the single role orders
    // is enough against customer and orders.
    EXPECT_TRUE(contains(texts(declared, "ejb-relationship-role/ejb-relationship-role-name"),
                         texts(relation.node(), "weblogic-relationship-role/relationship-role-name")));
  }
}

}  // namespace
