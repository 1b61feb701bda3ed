// The sample shop's descriptors for WebLogic: web.xml and weblogic.xml, then
// weblogic-ejb-jar.xml and weblogic-cmp-rdbms.xml as WebLogic 6.1 gets them, and the
// WebLogic 5.1 RDBMS file of the EJB 1.1 account bean.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/CDeployTargetCfg.h"
#include "core/CDeployVeskCommon.h"
#include "core/utils.h"
#include "descriptors/CWeblogic51_CMPHelper.h"
#include "descriptors/CWeblogic60_CMPHelper.h"
#include "descriptors/CWeblogic60_EJBJarHelper.h"
#include "descriptors/CWeblogic61_WebHelper.h"
#include "descriptors/ShopBeansFixture.h"
#include "descriptors/WeblogicText.h"
#include "support/ModelFixture.h"
#include "support/TestSupport.h"
#include "support/XmlCheck.h"

namespace {

using descriptortest::crlf;
using descriptortest::kXmlDeclaration;

// Drives the WebLogic descriptor writers over the sample model and compares the assembled text
// with complete expected files. A writer is fed one element at a time, and the tests join its
// output with header and footer where these come separately, then fill the data source
// placeholder. Relationships take an extra step: storeRelationships for each bean, then
// setRelationships once, before getRelationship is read. The last test fills the placeholders with
// awkward characters and reads them back through a parser. This prefix is the package path that
// shop() puts before short bean names.
const std::string kShop = "ShopModel::com::acme::shop::";

// Does the filling that a deployment target does later. The writers leave a placeholder in their
// text, and its name depends on the file: $DATASOURCE_NAME for the 6.x files, $POOL_NAME for the
// 5.1 file.
std::string withDataSource(const std::string& text, const std::string& placeholder) {
  return weblogictext::fillPlaceholder(text, placeholder, "ShopDataSource");
}

class WeblogicSampleTest : public ::testing::Test {
 protected:
  // Both members are already constructed when this body runs. The property is added to cfg before
  // fx.common receives the pointer, so the tests start with a complete configuration.
  WeblogicSampleTest() {
    CDeployProperty createTable;
    createTable.name = "Create Table On Deploy";
    createTable.value = "True";
    cfg.addProperty(createTable);
    fx.common.setCfgOnCommon(&cfg);
  }
  host::Element* shop(const std::string& name) { return fx.element(kShop + name); }

  // What web gathering hands the writer for one ticked leaf of the web trees.
  void feed(CWeblogic61_WebHelper& web, host::Element* leaf) {
    // Only the ServerPage stereotype takes the page path; servlets, filters and listeners go in
    // through addServletFile and the writer tells them apart. AuditFilter, for example, is added
    // as a servlet file and comes out as a filter element.
    if (leaf->getStereotype() == "ServerPage")
      web.addJSPFile(utils::getJavaName(leaf), "", leaf, fx.common);
    else
      web.addServletFile(leaf, "");
    // A leaf may refer to several beans or to none. The supplier of the association end is the
    // bean, whose remote and home interfaces end up in the ejb-ref element.
    for (host::AssociationEnd* end : fx.common.getEjbReferences(leaf)) {
      host::Element* bean = end->getSupplier();
      web.AddEjbRef(fx.common, end, bean, CDeployVeskCommon::getRemoteInterface(bean),
                    CDeployVeskCommon::getHomeInterface(bean), "");
    }
  }

  // Declared before fx and so destroyed after it, because fx.common is given a pointer to this
  // object.
  CDeployTargetCfg cfg;
  testsupport::ModelFixture fx{
      testsupport::ModelFixture::File{testsupport::sourcePath("examples/shop/model.xml")}};
};

TEST_F(WeblogicSampleTest, WebDescriptors) {
  CWeblogic61_WebHelper web;
  // Feeding order is not output order: the servlet goes in first, yet the expected file has the
  // filter, then the listener, then the servlets, with the servlet mappings after them.
  for (const char* servlet : {"web::CatalogServlet", "web::AuditFilter", "web::SessionCounter"})
    feed(web, shop(servlet));
  // Pages lie outside the shop package, so they are looked up by full path. Their names appear
  // dotted in the result: catalog.list.jsp gives the file /catalog/list.jsp, keeping the dot
  // before the extension, and the URL pattern /catalog/list without the extension.
  for (const char* page : {"ShopWeb::index.jsp", "ShopWeb::catalog::list.jsp", "ShopWeb::cart::view.jsp"})
    feed(web, fx.element(page));
  // Held in a variable, the body is built before the header and footer are asked for; the operands
  // of + have no fixed order of evaluation.
  const std::string body = web.getWebString(fx.common);
  const std::string webXml = web.getWebStandardHeader() + body + web.getWebStandardFooter();
  EXPECT_EQ(webXml, crlf(kXmlDeclaration + R"(
<!DOCTYPE web-app PUBLIC '-//Sun Microsystems, Inc.//DTD Web Application 2.3//EN' 'http://java.sun.com/dtd/web-app_2_3.dtd'>
<web-app>
    <filter>
        <filter-name>com.acme.shop.web.AuditFilter</filter-name>
        <filter-class>com.acme.shop.web.AuditFilter</filter-class>
    </filter>
    <filter-mapping>
        <filter-name>com.acme.shop.web.AuditFilter</filter-name>
        <url-pattern>/*</url-pattern>
    </filter-mapping>
    <listener>
        <listener-class>com.acme.shop.web.SessionCounter</listener-class>
    </listener>
    <servlet>
        <servlet-name>com.acme.shop.web.CatalogServlet</servlet-name>
        <servlet-class>com.acme.shop.web.CatalogServlet</servlet-class>
    </servlet>
    <servlet>
        <servlet-name>index.jsp</servlet-name>
        <jsp-file>/index.jsp</jsp-file>
    </servlet>
    <servlet>
        <servlet-name>catalog.list.jsp</servlet-name>
        <jsp-file>/catalog/list.jsp</jsp-file>
    </servlet>
    <servlet>
        <servlet-name>cart.view.jsp</servlet-name>
        <jsp-file>/cart/view.jsp</jsp-file>
    </servlet>
    <servlet-mapping>
        <servlet-name>com.acme.shop.web.CatalogServlet</servlet-name>
        <url-pattern>/catalog</url-pattern>
    </servlet-mapping>
    <servlet-mapping>
        <servlet-name>com.acme.shop.web.CatalogServlet</servlet-name>
        <url-pattern>/prices/*</url-pattern>
    </servlet-mapping>
    <servlet-mapping>
        <servlet-name>index.jsp</servlet-name>
        <url-pattern>/index</url-pattern>
    </servlet-mapping>
    <servlet-mapping>
        <servlet-name>catalog.list.jsp</servlet-name>
        <url-pattern>/catalog/list</url-pattern>
    </servlet-mapping>
    <servlet-mapping>
        <servlet-name>cart.view.jsp</servlet-name>
        <url-pattern>/cart/view</url-pattern>
    </servlet-mapping>
    <session-config>
        <session-timeout>30</session-timeout>
    </session-config>
    <ejb-ref>
        <ejb-ref-name>ejb/Catalog</ejb-ref-name>
        <ejb-ref-type>Session</ejb-ref-type>
        <home>com.acme.shop.catalog.CatalogHome</home>
        <remote>com.acme.shop.catalog.Catalog</remote>
    </ejb-ref>
</web-app>
)"));

  // The same writer serves both files, so a reference passed to AddEjbRef shows up twice: in
  // web.xml with its interfaces, and here with the JNDI name shop/Catalog.
  const std::string weblogicXml = web.getWeblogicHeader() + web.getWeblogicString() + web.getWeblogicFooter();
  EXPECT_EQ(
      weblogicXml,
      crlf(
          R"(<!DOCTYPE weblogic-web-app PUBLIC '-//BEA Systems, Inc.//DTD Web Application 6.0//EN' 'http://www.bea.com/servers/wls610/dtd/weblogic-web-jar.dtd'>
<weblogic-web-app>
  <description>WebLogic Descriptor</description>
    <reference-descriptor>
         <ejb-reference-description>
             <ejb-ref-name>ejb/Catalog</ejb-ref-name>
             <jndi-name>shop/Catalog</jndi-name>
         </ejb-reference-description>
    </reference-descriptor>
</weblogic-web-app>
)"));
  // Each file gets a fresh document, and a parse failure in the first does not keep the second
  // from being checked.
  for (const std::string* file : {&webXml, &weblogicXml}) {
    pugi::xml_document doc;
    EXPECT_TRUE(testsupport::parsesAsXml(*file, doc));
  }
}

TEST_F(WeblogicSampleTest, EjbDescriptorsOfWebLogic61) {
  // This order is also the order of the beans in both expected files.
  const char* const beans[] = {"catalog::CatalogEJB",     "cart::CartEJB",
                               "customer::CustomerEJB",   "order::PurchaseOrderEJB",
                               "inventory::InventoryEJB", "processing::OrderProcessorEJB",
                               "legacy::LegacyAccountEJB"};
  CWeblogic60_EJBJarHelper jar;
  CWeblogic60_CMPHelper cmp;
  // The jar text is collected here because getBean returns each bean's part, whereas cmp keeps its
  // beans until getCMPString is called after the loop.
  std::string jarXml = jar.getHeader_2_0(&fx);
  for (const char* name : beans) {
    host::Element* bean = shop(name);
    jarXml += jar.getBean(&fx, bean);
    // Tests the model property, not generated XML. Customer, PurchaseOrder and LegacyAccount pass;
    // Inventory does not, and its entity-descriptor has no persistence block.
    if (bean->getPropertyValue("J2EE", "EJBPersistenceType") == "Container") {
      cmp.getCMPForClass(&fx, bean);
      cmp.storeRelationships(bean);
    }
  }
  // Filled once the parts are joined, so it does not matter which bean left the placeholder; here
  // the value lands in the resource-description of Inventory.
  jarXml = withDataSource(jarXml + jar.addSecurityRoleVersion6(&fx) + jar.getFooter(), "$DATASOURCE_NAME");
  // Has to follow the loop, because CustomerOrders joins two beans stored in separate passes, and
  // has to come before getRelationship is read.
  cmp.setRelationships();
  const std::string cmpXml = withDataSource(
      cmp.getHeader20(fx.common) + cmp.getCMPString() + cmp.getRelationship() + cmp.getFooter(true),
      "$DATASOURCE_NAME");

  // Customer and PurchaseOrder have type-version 6.0 and a local-jndi-name, while LegacyAccount,
  // an EJB 1.1 bean, has 5.1.0 and a plain jndi-name. Indentation varies from bean to bean and is
  // compared exactly, so tidying this text would break the test.
  EXPECT_EQ(jarXml, crlf(kXmlDeclaration + R"(
<!DOCTYPE weblogic-ejb-jar PUBLIC '-//BEA Systems, Inc.//DTD WebLogic 6.0.0 EJB//EN' 'http://www.bea.com/servers/wls600/dtd/weblogic-ejb-jar.dtd'><weblogic-ejb-jar>
<weblogic-enterprise-bean>
<ejb-name>Catalog</ejb-name>
<stateless-session-descriptor>
   <pool>
       <max-beans-in-free-pool>100</max-beans-in-free-pool>
   </pool>
</stateless-session-descriptor>
    <jndi-name>shop/Catalog</jndi-name>
</weblogic-enterprise-bean>
<weblogic-enterprise-bean>
    <ejb-name>ShoppingCart</ejb-name>
    <stateful-session-descriptor>
      <stateful-session-cache>
        <max-beans-in-cache>100</max-beans-in-cache>
      </stateful-session-cache>
    </stateful-session-descriptor>
    <reference-descriptor>
        <ejb-reference-description>
            <ejb-ref-name>ejb/Catalog</ejb-ref-name>
            <jndi-name>shop/Catalog</jndi-name>
        </ejb-reference-description>
        <ejb-reference-description>
            <ejb-ref-name>ejb/Inventory</ejb-ref-name>
            <jndi-name>ejb/Inventory</jndi-name>
        </ejb-reference-description>
    </reference-descriptor>
    <jndi-name>com/acme/shop/cart/CartHome</jndi-name>
</weblogic-enterprise-bean>
<weblogic-enterprise-bean>
<ejb-name>Customer</ejb-name>
<entity-descriptor>
   <entity-cache>
       <max-beans-in-cache>1000</max-beans-in-cache>
   </entity-cache>
   <persistence>
       <persistence-type>
           <type-identifier>WebLogic_CMP_RDBMS</type-identifier>
           <type-version>6.0</type-version>
           <type-storage>META-INF/weblogic-cmp-rdbms.xml</type-storage>
       </persistence-type>
       <persistence-use>
           <type-identifier>WebLogic_CMP_RDBMS</type-identifier>
           <type-version>6.0</type-version>
       </persistence-use>
   </persistence>
</entity-descriptor>
    <local-jndi-name>com/acme/shop/customer/CustomerLocalHome</local-jndi-name>
</weblogic-enterprise-bean>
<weblogic-enterprise-bean>
<ejb-name>PurchaseOrder</ejb-name>
<entity-descriptor>
   <entity-cache>
       <max-beans-in-cache>1000</max-beans-in-cache>
   </entity-cache>
   <persistence>
       <persistence-type>
           <type-identifier>WebLogic_CMP_RDBMS</type-identifier>
           <type-version>6.0</type-version>
           <type-storage>META-INF/weblogic-cmp-rdbms.xml</type-storage>
       </persistence-type>
       <persistence-use>
           <type-identifier>WebLogic_CMP_RDBMS</type-identifier>
           <type-version>6.0</type-version>
       </persistence-use>
   </persistence>
</entity-descriptor>
    <local-jndi-name>com/acme/shop/order/PurchaseOrderLocalHome</local-jndi-name>
</weblogic-enterprise-bean>
<weblogic-enterprise-bean>
<ejb-name>Inventory</ejb-name>
<entity-descriptor>
   <entity-cache>
       <max-beans-in-cache>1000</max-beans-in-cache>
   </entity-cache>
</entity-descriptor>
<reference-descriptor>
    <resource-description>
       <res-ref-name>jdbc/ShopDB</res-ref-name>
       <jndi-name>ShopDataSource</jndi-name>
    </resource-description>
</reference-descriptor>
    <jndi-name>ejb/Inventory</jndi-name>
</weblogic-enterprise-bean>
    <weblogic-enterprise-bean>
        <ejb-name>OrderProcessor</ejb-name>
        <message-driven-descriptor>
            <pool>
                <max-beans-in-free-pool>200</max-beans-in-free-pool>
                <initial-beans-in-free-pool>20</initial-beans-in-free-pool>
            </pool>
            <destination-jndi-name>jms/OrderQueue</destination-jndi-name>
        </message-driven-descriptor>
    <reference-descriptor>
        <ejb-local-reference-description>
            <ejb-ref-name>ejb/PurchaseOrder</ejb-ref-name>
            <jndi-name>com/acme/shop/order/PurchaseOrderLocalHome</jndi-name>
        </ejb-local-reference-description>
    </reference-descriptor>
        <jndi-name>com/acme/shop/processing/OrderProcessorBean</jndi-name>
    </weblogic-enterprise-bean>
<weblogic-enterprise-bean>
<ejb-name>LegacyAccount</ejb-name>
<entity-descriptor>
   <entity-cache>
       <max-beans-in-cache>1000</max-beans-in-cache>
   </entity-cache>
   <persistence>
       <persistence-type>
           <type-identifier>WebLogic_CMP_RDBMS</type-identifier>
           <type-version>5.1.0</type-version>
           <type-storage>META-INF/weblogic-cmp-rdbms.xml</type-storage>
       </persistence-type>
       <persistence-use>
           <type-identifier>WebLogic_CMP_RDBMS</type-identifier>
           <type-version>5.1.0</type-version>
       </persistence-use>
   </persistence>
</entity-descriptor>
    <jndi-name>shop/LegacyAccount</jndi-name>
</weblogic-enterprise-bean>
<security-role-assignment>
    <role-name>customer</role-name>
    <principal-name>customer</principal-name>
</security-role-assignment>
<security-role-assignment>
    <role-name>administrator</role-name>
    <principal-name>administrator</principal-name>
</security-role-assignment>
</weblogic-ejb-jar>
)"));

  // Customer and PurchaseOrder map to separately named columns, such as customerId to CUSTOMER_ID,
  // while the columns of LegacyAccount equal its field names. The relation lists only the orders
  // role, the Many side, whose foreign key CUSTOMER_FK refers to CUSTOMER_ID. The
  // create-default-dbms-tables line carries True, the same value that the fixture gives its table
  // property.
  EXPECT_EQ(cmpXml, crlf(kXmlDeclaration + R"(
<!DOCTYPE weblogic-rdbms-jar PUBLIC
 '-//BEA Systems, Inc.//DTD WebLogic 6.0.0 EJB RDBMS Persistence//EN'
 'http://www.bea.com/servers/wls600/dtd/weblogic-rdbms20-persistence-600.dtd'>
<weblogic-rdbms-jar>
 <weblogic-rdbms-bean>
   <ejb-name>Customer</ejb-name>
   <data-source-name>ShopDataSource</data-source-name>
   <table-name>CUSTOMERS</table-name>
   <field-map>
     <cmp-field>customerId</cmp-field>
     <dbms-column>CUSTOMER_ID</dbms-column>
   </field-map>
   <field-map>
     <cmp-field>name</cmp-field>
     <dbms-column>NAME</dbms-column>
   </field-map>
   <field-map>
     <cmp-field>email</cmp-field>
     <dbms-column>EMAIL</dbms-column>
   </field-map>
 </weblogic-rdbms-bean>
 <weblogic-rdbms-bean>
   <ejb-name>PurchaseOrder</ejb-name>
   <data-source-name>ShopDataSource</data-source-name>
   <table-name>PURCHASE_ORDERS</table-name>
   <field-map>
     <cmp-field>orderId</cmp-field>
     <dbms-column>ORDER_ID</dbms-column>
   </field-map>
   <field-map>
     <cmp-field>status</cmp-field>
     <dbms-column>STATUS</dbms-column>
   </field-map>
   <field-map>
     <cmp-field>total</cmp-field>
     <dbms-column>TOTAL</dbms-column>
   </field-map>
 </weblogic-rdbms-bean>
 <weblogic-rdbms-bean>
   <ejb-name>LegacyAccount</ejb-name>
   <data-source-name>ShopDataSource</data-source-name>
   <table-name>ACCOUNT</table-name>
   <field-map>
     <cmp-field>accountId</cmp-field>
     <dbms-column>accountId</dbms-column>
   </field-map>
   <field-map>
     <cmp-field>owner</cmp-field>
     <dbms-column>owner</dbms-column>
   </field-map>
   <field-map>
     <cmp-field>balance</cmp-field>
     <dbms-column>balance</dbms-column>
   </field-map>
 </weblogic-rdbms-bean>
<weblogic-rdbms-relation>
<relation-name>CustomerOrders</relation-name>
<weblogic-relationship-role>
    <relationship-role-name>orders</relationship-role-name>
    <column-map>
        <foreign-key-column>CUSTOMER_FK</foreign-key-column>
        <key-column>CUSTOMER_ID</key-column>
    </column-map>
</weblogic-relationship-role>
</weblogic-rdbms-relation>
 <create-default-dbms-tables>True</create-default-dbms-tables>
</weblogic-rdbms-jar>
)"));
  for (const std::string* file : std::initializer_list<const std::string*>{&jarXml, &cmpXml}) {
    pugi::xml_document doc;
    EXPECT_TRUE(testsupport::parsesAsXml(*file, doc));
  }
}

TEST_F(WeblogicSampleTest, RdbmsFileOfTheEjb11AccountForWebLogic51) {
  CWeblogic51_CMPHelper helper;
  // The 5.1 file has weblogic-rdbms-bean as its root, not a jar element around several beans.
  // getCMPString returns the complete file, so no header or footer is joined to it.
  helper.getCMPForClass(&fx, shop("legacy::LegacyAccountEJB"));
  // Passing $DATASOURCE_NAME here would leave pool-name unfilled and the comparison would fail.
  const std::string file = withDataSource(helper.getCMPString(fx.common), "$POOL_NAME");
  // Fields appear as object-link pairs instead of field-map entries. The finder query stands in a
  // CDATA section, where an operator such as < needs no escaping.
  EXPECT_EQ(file, crlf(kXmlDeclaration + R"(<!DOCTYPE weblogic-rdbms-bean PUBLIC
 '-//BEA Systems, Inc.//DTD WebLogic 5.1.0 EJB RDBMS Persistence//EN'
 'http://www.bea.com/servers/wls510/dtd/weblogic-rdbms-persistence.dtd'>
<weblogic-rdbms-bean>
  <pool-name>ShopDataSource</pool-name>
  <table-name>ACCOUNT</table-name>
  <attribute-map>
    <object-link>
        <bean-field>accountId</bean-field>
        <dbms-column>accountId</dbms-column>
    </object-link>
    <object-link>
        <bean-field>owner</bean-field>
        <dbms-column>owner</dbms-column>
    </object-link>
    <object-link>
        <bean-field>balance</bean-field>
        <dbms-column>balance</dbms-column>
    </object-link>
  </attribute-map>
 <finder-list>
  <finder>
    <method-name>findByOwner</method-name>
    <method-params>
      <method-param>java.lang.String</method-param>
    </method-params>
    <finder-query><![CDATA[(= 1 1)]]></finder-query>
  </finder>
 </finder-list>
 <options>
   <use-quoted-names>false</use-quoted-names>
 </options>
</weblogic-rdbms-bean>
)"));
  pugi::xml_document doc;
  EXPECT_TRUE(testsupport::parsesAsXml(file, doc));
}

// Every placeholder a target fills stands where an escaped value keeps the file well-formed.
TEST_F(WeblogicSampleTest, FilledPlaceholdersHoldTheValueEscaped) {
  // Holds characters that have a meaning in XML, an ampersand and angle brackets, together with a
  // non-ASCII letter that has to come through unchanged.
  const std::string value = "jdbc/Zürich&Co <main>";
  CWeblogic60_EJBJarHelper jar;
  CWeblogic60_CMPHelper cmp;
  // Each CMP writer gets a single bean, so the path in its row has one element to find.
  cmp.getCMPForClass(&fx, shop("customer::CustomerEJB"));
  CWeblogic51_CMPHelper cmp51;
  cmp51.getCMPForClass(&fx, shop("legacy::LegacyAccountEJB"));
  // One row per file: the text with its placeholder still in place, the placeholder, and the path
  // of the element that should hold the value afterwards. Inventory serves for the jar file
  // because its resource reference is what carries the placeholder. The file name only labels
  // failures.
  const struct {
    const char* file;
    std::string text;
    const char* placeholder;
    const char* path;
  } cases[] = {
      {"weblogic-ejb-jar.xml",
       jar.getHeader_2_0(&fx) + jar.getBean(&fx, shop("inventory::InventoryEJB")) + jar.getFooter(),
       "$DATASOURCE_NAME", "//resource-description/jndi-name"},
      {"weblogic-cmp-rdbms.xml", cmp.getHeader20(fx.common) + cmp.getCMPString() + cmp.getFooter(true),
       "$DATASOURCE_NAME", "//data-source-name"},
      {"weblogic-cmp-rdbms-LegacyAccountEJB.xml", cmp51.getCMPString(fx.common), "$POOL_NAME", "//pool-name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Checked before filling, so that a text without the placeholder is reported as such and not
    // as a puzzling value mismatch.
    ASSERT_NE(c.text.find(c.placeholder), std::string::npos);
    pugi::xml_document doc;
    // A raw <main> would open an element that is not closed, so an unescaped value already fails
    // here, before the comparison.
    ASSERT_TRUE(testsupport::parsesAsXml(weblogictext::fillPlaceholder(c.text, c.placeholder, value), doc));
    // The parser turns entities back into characters, so the value must have been escaped just
    // once: &amp;Co reads as &Co, whereas &amp;amp;Co would read as &amp;Co and fail.
    EXPECT_EQ(doc.select_node(c.path).node().text().get(), value);
  }
}

}  // namespace
