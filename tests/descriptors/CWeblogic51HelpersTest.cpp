// The WebLogic 5.1 forms: weblogic-ejb-jar.xml and the RDBMS file of each CMP bean.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "descriptors/CWeblogic51_CMPHelper.h"
#include "descriptors/CWeblogic51_EJBJarHelper.h"
#include "descriptors/CWeblogic60_EJBJarHelper.h"
#include "descriptors/ShopBeansFixture.h"
#include "support/ModelFixture.h"
#include "support/XmlCheck.h"

namespace {

using descriptortest::crlf;
using descriptortest::kXmlDeclaration;

// Rescans from the start after each substitution until nothing is found. The placeholder must
// therefore not be empty and the value must not contain it, or the loop would not end. An empty
// value simply deletes the placeholder.
std::string replaced(std::string text, const std::string& placeholder, const std::string& value) {
  for (std::size_t at; (at = text.find(placeholder)) != std::string::npos;)
    text.replace(at, placeholder.size(), value);
  return text;
}

// Shared by Catalog, Legacy and Ledger. Cart is stateful and has its own shorter block with just
// the cache size. The text starts with its indent and ends with a line break, so the next
// descriptor can follow it directly in the concatenation.
const std::string kCaching = R"(  <caching-descriptor>
      <max-beans-in-free-pool>10</max-beans-in-free-pool>
      <max-beans-in-cache>100</max-beans-in-cache>
      <idle-timeout-seconds>10</idle-timeout-seconds>
  </caching-descriptor>
)";

// Cart: stateful, remote references only. Catalog: stateless. Legacy: CMP, its storage
// named after the bean's model name. Ledger: bean-managed. Notifier (message-driven) and
// Helper (no bean) leave nothing.
const std::string kJar = kXmlDeclaration + R"(
<!DOCTYPE weblogic-ejb-jar PUBLIC '-//BEA Systems, Inc.//DTD WebLogic 5.1.0 EJB//EN' 'http://www.bea.com/servers/wls510/dtd/weblogic-ejb-jar.dtd'><weblogic-ejb-jar>
<weblogic-version>WLS 5.1</weblogic-version>
    <weblogic-enterprise-bean>
      <ejb-name>Cart</ejb-name>
      <caching-descriptor>
        <max-beans-in-cache>100</max-beans-in-cache>
      </caching-descriptor>
      <reference-descriptor>
        <ejb-reference-description>
            <ejb-ref-name>ejb/Account</ejb-ref-name>
            <jndi-name>com/acme/AccountHome</jndi-name>
        </ejb-reference-description>
        <ejb-reference-description>
            <ejb-ref-name>ejb/LegacyAccount</ejb-ref-name>
            <jndi-name>ejb/LegacyAccount</jndi-name>
        </ejb-reference-description>
      </reference-descriptor>
      <jndi-name>com/acme/CartHome</jndi-name>
    </weblogic-enterprise-bean>
<weblogic-enterprise-bean>
  <ejb-name>Catalog</ejb-name>
)" + kCaching + R"(  <clustering-descriptor>
      <home-is-clusterable>False</home-is-clusterable>
      <home-load-algorithm>round-robin</home-load-algorithm>
      <stateless-bean-is-clusterable>False</stateless-bean-is-clusterable>
      <stateless-bean-load-algorithm>round-robin</stateless-bean-load-algorithm>
      <stateless-bean-methods-are-idempotent>False</stateless-bean-methods-are-idempotent>
  </clustering-descriptor>
  <jndi-name>shop/Catalog</jndi-name>
</weblogic-enterprise-bean>
<weblogic-enterprise-bean>
  <ejb-name>Legacy</ejb-name>
)" + kCaching + R"(  <persistence-descriptor>
      <delay-updates-until-end-of-tx>False</delay-updates-until-end-of-tx>
      <persistence-type>
          <type-identifier>WebLogic_CMP_RDBMS</type-identifier>
          <type-version>5.1.0</type-version>
          <type-storage>META-INF/weblogic-cmp-rdbms-LegacyEJB.xml</type-storage>
      </persistence-type>
      <db-is-shared>False</db-is-shared>
          <persistence-use>
              <type-identifier>WebLogic_CMP_RDBMS</type-identifier>
              <type-version>5.1.0</type-version>
          </persistence-use>
  </persistence-descriptor>
  <jndi-name>com/acme/LegacyHome</jndi-name>
</weblogic-enterprise-bean>
<weblogic-enterprise-bean>
  <ejb-name>Ledger</ejb-name>
)" + kCaching + R"(  <reference-descriptor>
    <resource-description>
      <res-ref-name>jdbc/R&amp;D</res-ref-name>
      <jndi-name>shopPool</jndi-name>
    </resource-description>
  </reference-descriptor>
  <jndi-name>com/acme/LedgerHome</jndi-name>
</weblogic-enterprise-bean>
<security-role-assignment>
    <role-name>admin</role-name>
    <principal-name>admin</principal-name>
</security-role-assignment>
<security-role-assignment>
    <role-name>R&amp;D</role-name>
    <principal-name>R&amp;D</principal-name>
</security-role-assignment>
</weblogic-ejb-jar>
)";

// The DOCTYPE follows the XML declaration without a line break here, unlike in kJar, and the
// comparison is exact. $POOL_NAME stays in the expected text because the helper leaves that
// placeholder for its caller to fill.
const std::string kRdbmsHeader = kXmlDeclaration + R"(<!DOCTYPE weblogic-rdbms-bean PUBLIC
 '-//BEA Systems, Inc.//DTD WebLogic 5.1.0 EJB RDBMS Persistence//EN'
 'http://www.bea.com/servers/wls510/dtd/weblogic-rdbms-persistence.dtd'>
<weblogic-rdbms-bean>
  <pool-name>$POOL_NAME</pool-name>
)";

// Holds the tail common to the three expected RDBMS files: the options block and the end tag of
// the root that kRdbmsHeader opens.
const std::string kRdbmsFooter = R"( <options>
   <use-quoted-names>false</use-quoted-names>
 </options>
</weblogic-rdbms-bean>
)";

// Lists the permitted sequence, not the required content. No expected file here has a schema-name,
// and the one for Item has no finder-list either, yet they must pass.
const std::vector<std::string> kRdbmsOrder = {"pool-name",     "schema-name", "table-name",
                                              "attribute-map", "finder-list", "options"};

// GoogleTest builds a new fixture object for each test, so every test starts from a freshly loaded
// shop model.
class CWeblogic51HelpersTest : public ::testing::Test {
 protected:
  // Takes the name in the model, such as LegacyEJB, not the ejb-name Legacy that ends up in the
  // descriptor.
  host::Element* bean(const std::string& name) { return fx.element("Shop::com::acme::" + name); }
  // Works in two steps: getCMPForClass gathers the text inside the helper, then getCMPString hands
  // it out. The result still contains $POOL_NAME.
  std::string rdbmsFile(const std::string& name) {
    CWeblogic51_CMPHelper helper;  // one per bean, as the target makes them
    helper.getCMPForClass(&fx, bean(name));
    return helper.getCMPString(fx.common);
  }
  testsupport::ModelFixture fx{descriptortest::shopBeans()};
};

// Assembles the file from the helper's pieces and compares the whole text, then checks the element
// order separately, so that a change to kJar that breaks the sequence is noticed too.
TEST_F(CWeblogic51HelpersTest, EjbJarHoldsSessionAndEntityBeansAndTheSecurityRoles) {
  CWeblogic51_EJBJarHelper helper;
  std::string file = helper.getHeader(&fx) + helper.startEJBSection();
  // The order of the names is the order of the beans in kJar. NotifierEJB and Helper must return
  // empty text, since the comparison would show anything they added.
  for (const char* name : {"CartEJB", "CatalogEJB", "LegacyEJB", "LedgerEJB", "NotifierEJB", "Helper"})
    file += helper.getBean(&fx, bean(name));
  // The role assignments come from the 6.0 helper, whose role block has the form expected here as
  // well. They belong after the last bean and before the footer closes the root.
  file +=
      helper.endEJBSection() + CWeblogic60_EJBJarHelper().addSecurityRoleVersion6(&fx) + helper.getFooter();
  // Must run before the comparison, because kJar holds the final pool name. It shows up in the
  // resource-description of Ledger.
  file = replaced(file, "$DATASOURCE_NAME", "shopPool");
  EXPECT_EQ(file, crlf(kJar));

  pugi::xml_document doc;
  // An ASSERT, because the checks below walk the parsed document and would say nothing useful
  // without it.
  ASSERT_TRUE(testsupport::parsesAsXml(file, doc));
  pugi::xml_node jar = doc.child("weblogic-ejb-jar");
  EXPECT_TRUE(testsupport::childrenInOrder(
      jar, {"weblogic-version", "weblogic-enterprise-bean", "security-role-assignment"}));
  // The list is the union over the bean kinds. Cart, for example, has neither a
  // persistence-descriptor nor a clustering-descriptor and still has to match.
  for (pugi::xml_node b : jar.children("weblogic-enterprise-bean"))
    EXPECT_TRUE(
        testsupport::childrenInOrder(b, {"ejb-name", "caching-descriptor", "persistence-descriptor",
                                         "clustering-descriptor", "reference-descriptor", "jndi-name"}));
}

// Calls the stateful template directly instead of going through getBean, so the choice of bean
// kind plays no part. Without references the reference-descriptor is left out altogether.
TEST_F(CWeblogic51HelpersTest, StatefulTemplateAlwaysNamesAJndiName) {
  // Quote has no home, so its JNDI name comes from its bean class.
  EXPECT_EQ(CWeblogic51_EJBJarHelper().getStatefulSessionBean(bean("QuoteEJB")),
            crlf(R"(    <weblogic-enterprise-bean>
      <ejb-name>Quote</ejb-name>
      <caching-descriptor>
        <max-beans-in-cache>100</max-beans-in-cache>
      </caching-descriptor>
      <jndi-name>com/acme/QuoteBean</jndi-name>
    </weblogic-enterprise-bean>
)"));
}

TEST_F(CWeblogic51HelpersTest, RdbmsFileOfAnUnmappedBeanListsItsFindersWithFixedQueries) {
  // With no mapping, the table is the interface name in capitals, Legacy giving LEGACY, and the
  // columns repeat the field names. The finders differ in their parameters: findByTitle lists two
  // types, findAll has an empty method-params and findAny has none.
  const std::string file = rdbmsFile("LegacyEJB");
  EXPECT_EQ(file, crlf(kRdbmsHeader + R"(  <table-name>LEGACY</table-name>
  <attribute-map>
    <object-link>
        <bean-field>code</bean-field>
        <dbms-column>code</dbms-column>
    </object-link>
    <object-link>
        <bean-field>title</bean-field>
        <dbms-column>title</dbms-column>
    </object-link>
  </attribute-map>
 <finder-list>
  <finder>
    <method-name>findByTitle</method-name>
    <method-params>
      <method-param>java.lang.String</method-param>
      <method-param>int</method-param>
    </method-params>
    <finder-query><![CDATA[(= 1 1)]]></finder-query>
  </finder>
  <finder>
    <method-name>findAll</method-name>
    <method-params>
    </method-params>
    <finder-query><![CDATA[(= 1 1)]]></finder-query>
  </finder>
  <finder>
    <method-name>findAny</method-name>
    <finder-query><![CDATA[(= 1 1)]]></finder-query>
  </finder>
 </finder-list>
)" + kRdbmsFooter));

  // As the target stores it, with the data source as pool name.
  pugi::xml_document doc;
  ASSERT_TRUE(testsupport::parsesAsXml(replaced(file, "$POOL_NAME", "shopPool"), doc));
  pugi::xml_node root = doc.child("weblogic-rdbms-bean");
  EXPECT_TRUE(testsupport::childrenInOrder(root, kRdbmsOrder));
  // findAny has no method-params, so that element has to be optional in this sequence.
  for (pugi::xml_node finder : root.child("finder-list").children("finder"))
    EXPECT_TRUE(testsupport::childrenInOrder(finder, {"method-name", "method-params", "finder-query"}));
}

// Here the mapping wins over the names: the table is ACCOUNTS rather than ACCOUNT, and field id
// goes to column ACC_ID.
TEST_F(CWeblogic51HelpersTest, RdbmsFileOfAMappedBeanTakesItsColumnsFromTheMapping) {
  // A home without finders still has its finder list.
  EXPECT_EQ(rdbmsFile("AccountEJB"), crlf(kRdbmsHeader + R"(  <table-name>ACCOUNTS</table-name>
  <attribute-map>
    <object-link>
        <bean-field>id</bean-field>
        <dbms-column>ACC_ID</dbms-column>
    </object-link>
    <object-link>
        <bean-field>balance</bean-field>
        <dbms-column>ACC_BALANCE</dbms-column>
    </object-link>
  </attribute-map>
 <finder-list>
 </finder-list>
)" + kRdbmsFooter));
}

// The local interface supplies the table name, ITEMLOCAL. With no home to read, finder-list is
// missing entirely, while a home without finders gives an empty one. The attribute-map is written
// even though it has no entries.
TEST_F(CWeblogic51HelpersTest, RdbmsFileOfABeanWithoutRemoteInterfaceOrHomeNamesItsLocalInterface) {
  const std::string file = rdbmsFile("ItemEJB");
  EXPECT_EQ(file, crlf(kRdbmsHeader +
                       "  <table-name>ITEMLOCAL</table-name>\n  <attribute-map>\n  </attribute-map>\n" +
                       kRdbmsFooter));
  // An empty data source leaves the pool name empty; the file stays well-formed.
  pugi::xml_document doc;
  ASSERT_TRUE(testsupport::parsesAsXml(replaced(file, "$POOL_NAME", ""), doc));
  EXPECT_TRUE(testsupport::childrenInOrder(doc.child("weblogic-rdbms-bean"), kRdbmsOrder));
}

}  // namespace
