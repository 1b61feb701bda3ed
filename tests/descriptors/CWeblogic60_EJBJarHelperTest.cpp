// weblogic-ejb-jar.xml in the WebLogic 6.0 form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "descriptors/CWeblogic60_EJBJarHelper.h"
#include "descriptors/ShopBeansFixture.h"
#include "support/ModelFixture.h"
#include "support/XmlCheck.h"

namespace {

using descriptortest::crlf;
using descriptortest::kXmlDeclaration;

// Ends with the start tag of the root, so the header opens the element that getFooter closes. The
// beans follow directly after the line break.
const std::string kDoctype =
    "<!DOCTYPE weblogic-ejb-jar PUBLIC '-//BEA Systems, Inc.//DTD WebLogic 6.0.0 EJB//EN' "
    "'http://www.bea.com/servers/wls600/dtd/weblogic-ejb-jar.dtd'><weblogic-ejb-jar>\n";

// Cart: stateful (its home says so), references from associations and both list
// properties. Catalog and Quote: stateful only on the bean, not on a home, so stateless;
// Catalog has both JNDI names from its property, Quote without any home none. Account: CMP 2.0.
// Item: only a local home. Legacy: CMP 2.x on EJB 1.1, so 5.1.0. Ledger and Audit:
// bean-managed, with the last resource and the default pool. Notifier: message-driven.
const std::string kBeans = R"(<weblogic-enterprise-bean>
    <ejb-name>Cart</ejb-name>
    <stateful-session-descriptor>
      <stateful-session-cache>
        <max-beans-in-cache>100</max-beans-in-cache>
      </stateful-session-cache>
    </stateful-session-descriptor>
    <reference-descriptor>
        <ejb-reference-description>
            <ejb-ref-name>ejb/Account</ejb-ref-name>
            <jndi-name>com/acme/AccountHome</jndi-name>
        </ejb-reference-description>
        <ejb-reference-description>
            <ejb-ref-name>ejb/LegacyAccount</ejb-ref-name>
            <jndi-name>ejb/LegacyAccount</jndi-name>
        </ejb-reference-description>
        <ejb-local-reference-description>
            <ejb-ref-name>ejb/Customer</ejb-ref-name>
            <jndi-name>com/acme/CustomerLocalHome</jndi-name>
        </ejb-local-reference-description>
        <ejb-local-reference-description>
            <ejb-ref-name>ejb/LegacyItem</ejb-ref-name>
            <jndi-name>ejb/LegacyItem</jndi-name>
        </ejb-local-reference-description>
    </reference-descriptor>
    <jndi-name>com/acme/CartHome</jndi-name>
</weblogic-enterprise-bean>
<weblogic-enterprise-bean>
<ejb-name>Catalog</ejb-name>
<stateless-session-descriptor>
   <pool>
       <max-beans-in-free-pool>100</max-beans-in-free-pool>
   </pool>
</stateless-session-descriptor>
    <jndi-name>shop/Catalog</jndi-name>
    <local-jndi-name>shop/Catalog</local-jndi-name>
</weblogic-enterprise-bean>
<weblogic-enterprise-bean>
<ejb-name>Quote</ejb-name>
<stateless-session-descriptor>
   <pool>
       <max-beans-in-free-pool>100</max-beans-in-free-pool>
   </pool>
</stateless-session-descriptor>
</weblogic-enterprise-bean>
<weblogic-enterprise-bean>
<ejb-name>Account</ejb-name>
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
    <jndi-name>com/acme/AccountHome</jndi-name>
</weblogic-enterprise-bean>
<weblogic-enterprise-bean>
<ejb-name>Item</ejb-name>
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
    <local-jndi-name>com/acme/ItemLocalHome</local-jndi-name>
</weblogic-enterprise-bean>
<weblogic-enterprise-bean>
<ejb-name>Legacy</ejb-name>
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
    <jndi-name>com/acme/LegacyHome</jndi-name>
</weblogic-enterprise-bean>
<weblogic-enterprise-bean>
<ejb-name>Ledger</ejb-name>
<entity-descriptor>
   <entity-cache>
       <max-beans-in-cache>1000</max-beans-in-cache>
   </entity-cache>
</entity-descriptor>
<reference-descriptor>
    <resource-description>
       <res-ref-name>jdbc/R&amp;D</res-ref-name>
       <jndi-name>shopPool</jndi-name>
    </resource-description>
</reference-descriptor>
    <jndi-name>com/acme/LedgerHome</jndi-name>
</weblogic-enterprise-bean>
<weblogic-enterprise-bean>
<ejb-name>Audit</ejb-name>
<entity-descriptor>
   <entity-cache>
       <max-beans-in-cache>1000</max-beans-in-cache>
   </entity-cache>
</entity-descriptor>
<reference-descriptor>
    <resource-description>
       <res-ref-name>jdbc/demoPool</res-ref-name>
       <jndi-name>shopPool</jndi-name>
    </resource-description>
</reference-descriptor>
    <jndi-name>shop/Audit&amp;Trail</jndi-name>
</weblogic-enterprise-bean>
    <weblogic-enterprise-bean>
        <ejb-name>Notifier</ejb-name>
        <message-driven-descriptor>
            <pool>
                <max-beans-in-free-pool>200</max-beans-in-free-pool>
                <initial-beans-in-free-pool>20</initial-beans-in-free-pool>
            </pool>
            <destination-jndi-name>jms/orders</destination-jndi-name>
        </message-driven-descriptor>
    <reference-descriptor>
        <ejb-reference-description>
            <ejb-ref-name>shop/Catalog</ejb-ref-name>
            <jndi-name>shop/Catalog</jndi-name>
        </ejb-reference-description>
    </reference-descriptor>
        <jndi-name>com/acme/NotifierBean</jndi-name>
    </weblogic-enterprise-bean>
)";

// A role is assigned to a principal of the same name, and the ampersand must be escaped in both
// places. The block equals the one at the end of the 5.1 file, which is written by the same
// method.
const std::string kRoles = R"(<security-role-assignment>
    <role-name>admin</role-name>
    <principal-name>admin</principal-name>
</security-role-assignment>
<security-role-assignment>
    <role-name>R&amp;D</role-name>
    <principal-name>R&amp;D</principal-name>
</security-role-assignment>
)";

// The union of what the bean kinds use. A bean in kBeans has one of the four kind descriptors, and
// the trailing elements are optional: Quote has no JNDI name, Item has just the local one, and
// Catalog has both.
const std::vector<std::string> kBeanOrder = {"ejb-name",
                                             "entity-descriptor",
                                             "stateless-session-descriptor",
                                             "stateful-session-descriptor",
                                             "message-driven-descriptor",
                                             "reference-descriptor",
                                             "jndi-name",
                                             "local-jndi-name"};

// Fills in the pool name that the helper leaves open; it appears in the resource-description of
// Ledger and Audit.
std::string withDataSource(std::string text) {
  // The 16 is the length of $DATASOURCE_NAME and has to match the text searched for. "shopPool"
  // does not contain the placeholder, so the search runs out.
  for (std::size_t at; (at = text.find("$DATASOURCE_NAME")) != std::string::npos;)
    text.replace(at, 16, "shopPool");
  return text;
}

// Uses one helper for all bean kinds, so getBean has to pick the right template for each element
// without carrying anything over from the bean before.
TEST(CWeblogic60_EJBJarHelperTest, FileHoldsEveryBeanKindAndTheSecurityRoles) {
  testsupport::ModelFixture fx(descriptortest::shopBeans());
  CWeblogic60_EJBJarHelper helper;
  // As the WebLogic target assembles it.
  std::string file = helper.getHeader_2_0(&fx) + helper.startEJBSection();
  // Same order as in kBeans, because getBean returns the text of one bean and the test just
  // appends it. Helper is not a bean and must add nothing, which the comparison below would
  // reveal.
  for (const char* name : {"CartEJB", "CatalogEJB", "QuoteEJB", "AccountEJB", "ItemEJB", "LegacyEJB",
                           "LedgerEJB", "AuditEJB", "NotifierEJB", "Helper"})
    file += helper.getBean(&fx, fx.element(std::string("Shop::com::acme::") + name));
  // The roles follow the last bean, as the element order checked further down requires, and the
  // footer then closes the root.
  file += helper.endEJBSection() + helper.addSecurityRoleVersion6(&fx) + helper.getFooter();
  // Comes before the comparison because kBeans contains the final pool name and not the
  // placeholder.
  file = withDataSource(file);
  // An exact match of the whole text, line ends included: crlf converts the expected literals,
  // which are written with plain line feeds.
  EXPECT_EQ(file, crlf(kXmlDeclaration + "\n" + kDoctype + kBeans + kRoles + "</weblogic-ejb-jar>\n"));

  pugi::xml_document doc;
  // A failure here ends the test, because the order checks below need a parsed document.
  ASSERT_TRUE(testsupport::parsesAsXml(file, doc));
  pugi::xml_node jar = doc.child("weblogic-ejb-jar");
  EXPECT_TRUE(testsupport::childrenInOrder(jar, {"weblogic-enterprise-bean", "security-role-assignment"}));
  for (pugi::xml_node bean : jar.children("weblogic-enterprise-bean")) {
    EXPECT_TRUE(testsupport::childrenInOrder(bean, kBeanOrder));
    // Some beans, Quote for instance, have no reference-descriptor. pugixml then returns a null
    // node without children, which passes the check, so no separate test for its presence is
    // needed.
    EXPECT_TRUE(testsupport::childrenInOrder(
        bean.child("reference-descriptor"),
        {"resource-description", "ejb-reference-description", "ejb-local-reference-description"}));
  }
}

// Covers the two ways of having nothing to write: no controller at all, given as nullptr, and a
// controller whose model contains no elements.
TEST(CWeblogic60_EJBJarHelperTest, WithoutControllerOrRolesTheHeaderIsBareAndNoRoleIsWritten) {
  testsupport::ModelFixture fx("<models>\n" + testsupport::javaCodeModel("M", "") + "</models>");
  CWeblogic60_EJBJarHelper helper;
  // Without a controller the declaration is the short form with the version alone, instead of
  // kXmlDeclaration as in the full file. The DOCTYPE and the root start tag are unchanged.
  EXPECT_EQ(helper.getHeader(nullptr), crlf("<?xml version='1.0'?>\n" + kDoctype));
  // For this model the two header methods give the same text, so the 2.0 variant adds nothing of
  // its own here.
  EXPECT_EQ(helper.getHeader_2_0(&fx), helper.getHeader(&fx));
  EXPECT_EQ(helper.addSecurityRoleVersion6(nullptr), "");
  // A model without roles gives empty text rather than an empty security-role-assignment element.
  EXPECT_EQ(helper.addSecurityRoleVersion6(&fx), "");
  // Does not depend on a model or on earlier calls: the end tag and its line break are returned
  // even though no bean was written.
  EXPECT_EQ(helper.getFooter(), "</weblogic-ejb-jar>\r\n");
}

TEST(CWeblogic60_EJBJarHelperTest, ReferenceListsGiveTheSecondFieldOfEachEntry) {
  // An entry is the text between angle brackets, split at commas, and its second field counts with
  // surrounding blanks removed: "<a,b>,<c, d >" gives b and d. A third field is ignored, as is
  // text outside the brackets. An empty second field still yields an entry, so "<a,>" gives one
  // empty string and not an empty list.
  const struct {
    const char* text;
    std::vector<std::string> values;
  } cases[] = {
      {"", {}},
      {"no brackets", {}},
      {"<Account,ejb/Account>", {"ejb/Account"}},
      {"<a,b>,<c, d >", {"b", "d"}},
      {"<a,b,c>", {"b"}},
      {"<a,b>left over", {"b"}},
      {"<a,>", {""}},
      {"<solo>", {"solo"}},  // one field only: that field
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Called on the class, so the result depends on the text alone and the cases cannot influence
    // one another.
    EXPECT_EQ(CWeblogic60_EJBJarHelper::parseReferenceList(c.text), c.values);
  }
}

// The name found here is what appears as res-ref-name in the file, for example jdbc/demoPool for
// Audit, which relies on the default.
TEST(CWeblogic60_EJBJarHelperTest, ResourceNameIsTheLastEntryOrTheDemoPool) {
  // The brackets are written as entities because they sit in an XML attribute. After parsing, the
  // property of Several reads <a,jdbc/one>,<b,jdbc/two>.
  testsupport::ModelFixture fx("<models>\n" + testsupport::javaCodeModel("M", R"(
    <component name="None" stereotype="EJBEntityBean"/>
    <component name="Several" stereotype="EJBEntityBean">
      <property set="J2EE" name="EJBResources" value="&lt;a,jdbc/one&gt;,&lt;b,jdbc/two&gt;"/></component>
    <component name="LastEmpty" stereotype="EJBEntityBean">
      <property set="J2EE" name="EJBResources" value="&lt;a,jdbc/one&gt;,&lt;b, &gt;"/></component>)") +
                               "</models>");
  // No EJBResources property at all leads to the default pool.
  EXPECT_EQ(CWeblogic60_EJBJarHelper::getResourceName(fx.element("M::None")), "jdbc/demoPool");
  // With two entries the later one wins, so the order in the property matters.
  EXPECT_EQ(CWeblogic60_EJBJarHelper::getResourceName(fx.element("M::Several")), "jdbc/two");
  // The last entry decides even when it is blank: its second field is trimmed to nothing, and the
  // result is the default pool, not a step back to jdbc/one.
  EXPECT_EQ(CWeblogic60_EJBJarHelper::getResourceName(fx.element("M::LastEmpty")), "jdbc/demoPool");
}

}  // namespace
