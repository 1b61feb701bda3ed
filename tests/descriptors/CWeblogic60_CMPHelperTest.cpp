// weblogic-cmp-rdbms.xml in the WebLogic 6.x forms: beans, field maps, relationships and
// the table-creation switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/CDeployTargetCfg.h"
#include "descriptors/CWeblogic60_CMPHelper.h"
#include "descriptors/ShopBeansFixture.h"
#include "modeldoc/DocJ2EEService.h"
#include "support/ModelFixture.h"
#include "support/XmlCheck.h"

namespace {

using descriptortest::crlf;
using descriptortest::kXmlDeclaration;

// Differs from kHeader11 just in the DOCTYPE, which names the persistence DTD for EJB 2.0 beans.
// It also opens the root element that the footer closes.
const std::string kHeader20 = kXmlDeclaration + R"(
<!DOCTYPE weblogic-rdbms-jar PUBLIC
 '-//BEA Systems, Inc.//DTD WebLogic 6.0.0 EJB RDBMS Persistence//EN'
 'http://www.bea.com/servers/wls600/dtd/weblogic-rdbms20-persistence-600.dtd'>
<weblogic-rdbms-jar>
)";

// The counterpart for EJB 1.1 persistence. The bean blocks that follow are the same text under
// either header, so the DOCTYPE is what tells the two files apart at the top.
const std::string kHeader11 = kXmlDeclaration + R"(
<!DOCTYPE weblogic-rdbms-jar PUBLIC
 '-//BEA Systems, Inc.//DTD WebLogic 6.0.0 EJB 1.1 RDBMS Persistence//EN'
 'http://www.bea.com/servers/wls600/dtd/weblogic-rdbms11-persistence-600.dtd'>
<weblogic-rdbms-jar>
)";

// Mapped beans take their columns from the mapping; unmapped ones are named after their
// remote (else local) interface with the field names as columns. A 2.0 bean takes its
// fields from its accessors, a 1.1 bean from its attributes.
const std::string kBeans = R"( <weblogic-rdbms-bean>
   <ejb-name>Account</ejb-name>
   <data-source-name>jdbc/R&amp;D</data-source-name>
   <table-name>ACCOUNTS</table-name>
   <field-map>
     <cmp-field>id</cmp-field>
     <dbms-column>ACC_ID</dbms-column>
   </field-map>
   <field-map>
     <cmp-field>balance</cmp-field>
     <dbms-column>ACC_BALANCE</dbms-column>
   </field-map>
 </weblogic-rdbms-bean>
 <weblogic-rdbms-bean>
   <ejb-name>Customer</ejb-name>
   <data-source-name>jdbc/R&amp;D</data-source-name>
   <table-name>CUSTOMERS</table-name>
   <field-map>
     <cmp-field>customerId</cmp-field>
     <dbms-column>CUST_ID</dbms-column>
   </field-map>
   <field-map>
     <cmp-field>name</cmp-field>
     <dbms-column>CUST_NAME</dbms-column>
   </field-map>
 </weblogic-rdbms-bean>
 <weblogic-rdbms-bean>
   <ejb-name>Order</ejb-name>
   <data-source-name>jdbc/R&amp;D</data-source-name>
   <table-name>ORDER</table-name>
   <field-map>
     <cmp-field>orderNo</cmp-field>
     <dbms-column>orderNo</dbms-column>
   </field-map>
   <field-map>
     <cmp-field>region</cmp-field>
     <dbms-column>region</dbms-column>
   </field-map>
 </weblogic-rdbms-bean>
 <weblogic-rdbms-bean>
   <ejb-name>Item</ejb-name>
   <data-source-name>jdbc/R&amp;D</data-source-name>
   <table-name>ITEMLOCAL</table-name>
   <field-map>
     <cmp-field>sku</cmp-field>
     <dbms-column>sku</dbms-column>
   </field-map>
 </weblogic-rdbms-bean>
 <weblogic-rdbms-bean>
   <ejb-name>Legacy</ejb-name>
   <data-source-name>jdbc/R&amp;D</data-source-name>
   <table-name>LEGACY</table-name>
   <field-map>
     <cmp-field>code</cmp-field>
     <dbms-column>code</dbms-column>
   </field-map>
   <field-map>
     <cmp-field>title</cmp-field>
     <dbms-column>title</dbms-column>
   </field-map>
 </weblogic-rdbms-bean>
)";

// One relation per association between two deployed beans with one-or-many ends, in the
// order the associations were first met; "Strange" (0..n), "Missing" (no multiplicity),
// "ToOutside" (a bean-managed bean), "Parts" (a bean with itself) and the EJB references
// leave nothing.
const std::string kRelations = R"(<weblogic-rdbms-relation>
<relation-name>Account.accounts-Customer.owner</relation-name>
<weblogic-relationship-role>
    <relationship-role-name>accounts</relationship-role-name>
    <column-map>
        <foreign-key-column>ACC_OWNER_ID</foreign-key-column>
        <key-column>CUST_ID</key-column>
    </column-map>
</weblogic-relationship-role>
</weblogic-rdbms-relation>
<weblogic-rdbms-relation>
<relation-name>Account-Customer</relation-name>
<weblogic-relationship-role>
    <relationship-role-name>Account</relationship-role-name>
    <column-map>
        <foreign-key-column>ACC_PROFILE_ID</foreign-key-column>
        <key-column>CUST_ID</key-column>
    </column-map>
</weblogic-relationship-role>
</weblogic-rdbms-relation>
<weblogic-rdbms-relation>
<relation-name>Account.orders-Order.accounts</relation-name>
<table-name>ACCOUNT_ORDER</table-name>
<weblogic-relationship-role>
    <relationship-role-name>accounts</relationship-role-name>
    <column-map>
        <foreign-key-column>orderNo</foreign-key-column>
        <key-column>orderNo</key-column>
    </column-map>
    <column-map>
        <foreign-key-column>region</foreign-key-column>
        <key-column>region</key-column>
    </column-map>
</weblogic-relationship-role>
<weblogic-relationship-role>
    <relationship-role-name>orders</relationship-role-name>
    <column-map>
        <foreign-key-column>AO_ACCOUNT_ID</foreign-key-column>
        <key-column>ACC_ID</key-column>
    </column-map>
</weblogic-relationship-role>
</weblogic-rdbms-relation>
<weblogic-rdbms-relation>
<relation-name>OrderItems</relation-name>
<weblogic-relationship-role>
    <relationship-role-name>Order</relationship-role-name>
    <column-map>
        <foreign-key-column>orderNo</foreign-key-column>
        <key-column>orderNo</key-column>
    </column-map>
    <column-map>
        <foreign-key-column>region</foreign-key-column>
        <key-column>region</key-column>
    </column-map>
</weblogic-relationship-role>
</weblogic-rdbms-relation>
<weblogic-rdbms-relation>
<relation-name>Tagging</relation-name>
<table-name>ItemEJB_OrderEJB</table-name>
<weblogic-relationship-role>
    <relationship-role-name>Order</relationship-role-name>
    <column-map>
        <foreign-key-column>orderNo</foreign-key-column>
        <key-column>orderNo</key-column>
    </column-map>
    <column-map>
        <foreign-key-column>region</foreign-key-column>
        <key-column>region</key-column>
    </column-map>
</weblogic-relationship-role>
<weblogic-relationship-role>
    <relationship-role-name>items</relationship-role-name>
    <column-map>
        <foreign-key-column>sku</foreign-key-column>
        <key-column>sku</key-column>
    </column-map>
</weblogic-relationship-role>
</weblogic-rdbms-relation>
)";

// The table switch comes last, after the relations. Either may be absent, as in the 1.1 file,
// which holds beans alone.
const std::vector<std::string> kJarOrder = {"weblogic-rdbms-bean", "weblogic-rdbms-relation",
                                            "create-default-dbms-tables"};
const std::vector<std::string> kBeanOrder = {"ejb-name", "data-source-name", "table-name", "field-map"};
// The table-name appears just in relations that need a join table, such as ACCOUNT_ORDER. A
// relation with one foreign key side goes straight from its name to its role.
const std::vector<std::string> kRelationOrder = {"relation-name", "table-name", "weblogic-relationship-role"};

// Supplies a target configuration along with the shop model, because the table switch is read from
// the configuration and not from the model.
class CWeblogic60_CMPHelperTest : public ::testing::Test {
 protected:
  // Runs after both members are built, so the configuration can be filled and attached to the
  // model's common object here. Tests start with the switch set to "True".
  CWeblogic60_CMPHelperTest() {
    CDeployProperty createTable;
    createTable.name = "Create Table On Deploy";
    createTable.value = "True";
    cfg.addProperty(createTable);
    // Passes a pointer, not a copy: a later change to cfg is seen by the helper, which the table
    // switch test depends on.
    fx.common.setCfgOnCommon(&cfg);
  }
  host::Element* bean(const std::string& name) { return fx.element("Shop::com::acme::" + name); }

  // As the WebLogic target drives it: each CMP bean in tree order, then the relations.
  void addCmpBeans(CWeblogic60_CMPHelper& helper, bool relations) {
    // This order fixes the order of the bean blocks in the file and also the order in which
    // associations are first met, hence the order of the relations.
    for (const char* name : {"AccountEJB", "CustomerEJB", "OrderEJB", "ItemEJB", "LegacyEJB"}) {
      // The two calls gather different things: this one adds the bean's block to the text, the
      // next records the bean and its associations for later.
      helper.getCMPForClass(&fx, bean(name));
      helper.storeRelationships(bean(name));
    }
    // Has to wait until the last bean is recorded, since a relation is written just when both of
    // its beans are among the recorded ones. With false the associations stay collected and no
    // relation text arises.
    if (relations) helper.setRelationships();
  }

  // Stands in for the step that puts the real data source into the finished text. The value is
  // inserted as it is, so its ampersand is already escaped.
  static std::string withDataSource(std::string text) {
    // The 16 below is the length of $DATASOURCE_NAME, dollar sign included, and must change with
    // it. The loop ends because the inserted value does not contain the placeholder.
    for (std::size_t at; (at = text.find("$DATASOURCE_NAME")) != std::string::npos;)
      text.replace(at, 16, "jdbc/R&amp;D");
    return text;
  }

  // Declared before fx, so it is destroyed after it and the pointer held by fx.common stays valid
  // for the life of the model.
  CDeployTargetCfg cfg;
  testsupport::ModelFixture fx{descriptortest::shopBeans()};
};

// Covers the full 2.0 file. Passing true to getFooter puts the switch line in front of the end
// tag, and its value comes from the configuration set in the constructor.
TEST_F(CWeblogic60_CMPHelperTest, Ejb20FileHoldsBeansRelationsAndTableSwitch) {
  CWeblogic60_CMPHelper helper;
  addCmpBeans(helper, true);
  const std::string file = withDataSource(helper.getHeader20(fx.common) + helper.getCMPString() +
                                          helper.getRelationship() + helper.getFooter(true));
  // In the relations, a side with a single foreign key gives one role: accounts holds
  // ACC_OWNER_ID, which points to CUST_ID of Customer. Many-to-many gives a table-name and two
  // roles. Order has two key fields, orderNo and region, so a role that refers to it has two
  // column-maps. An unnamed association is called after its beans and, where present, their roles,
  // as in Account.accounts-Customer.owner. The unmapped Tagging gets a table built from the model
  // names, ItemEJB_OrderEJB.
  EXPECT_EQ(file,
            crlf(kHeader20 + kBeans + kRelations +
                 " <create-default-dbms-tables>True</create-default-dbms-tables>\n</weblogic-rdbms-jar>\n"));

  pugi::xml_document doc;
  // Stops the test on malformed text, since the loops below would otherwise run over an empty
  // document and pass without checking anything.
  ASSERT_TRUE(testsupport::parsesAsXml(file, doc));
  pugi::xml_node jar = doc.child("weblogic-rdbms-jar");
  EXPECT_TRUE(testsupport::childrenInOrder(jar, kJarOrder));
  for (pugi::xml_node bean : jar.children("weblogic-rdbms-bean"))
    EXPECT_TRUE(testsupport::childrenInOrder(bean, kBeanOrder));
  // Checks the nested levels too: the children of each relation, then those of each role inside
  // it.
  for (pugi::xml_node relation : jar.children("weblogic-rdbms-relation")) {
    EXPECT_TRUE(testsupport::childrenInOrder(relation, kRelationOrder));
    for (pugi::xml_node role : relation.children("weblogic-relationship-role"))
      EXPECT_TRUE(testsupport::childrenInOrder(role, {"relationship-role-name", "column-map"}));
  }
}

// The configuration still says "True" here, so the missing switch line is due to the false passed
// to getFooter and not to the setting.
TEST_F(CWeblogic60_CMPHelperTest, Ejb11FileOfWebLogic60HasNoRelationsAndNoTableSwitch) {
  CWeblogic60_CMPHelper helper;
  addCmpBeans(helper, false);
  const std::string file =
      withDataSource(helper.getHeader11(fx.common) + helper.getCMPString() + helper.getFooter(false));
  EXPECT_EQ(file, crlf(kHeader11 + kBeans + "</weblogic-rdbms-jar>\n"));
  EXPECT_EQ(helper.getRelationship(), "");  // collected, never written

  pugi::xml_document doc;
  ASSERT_TRUE(testsupport::parsesAsXml(file, doc));
  EXPECT_TRUE(testsupport::childrenInOrder(doc.child("weblogic-rdbms-jar"), {"weblogic-rdbms-bean"}));
}

// Three things must agree before the switch line appears: a bean has been written, the argument is
// true, and then the configured value decides between True and False.
TEST_F(CWeblogic60_CMPHelperTest, TableSwitchOnlyForWebLogic61AndOnlyTrueForTheTextTrue) {
  CWeblogic60_CMPHelper helper;
  EXPECT_EQ(helper.createTable(true), "");  // no bean written yet
  EXPECT_EQ(helper.getCMPString(), "");
  // One bean is enough to get past the empty result seen above. From here on the helper keeps that
  // state, so the remaining cases need no further bean.
  helper.getCMPForClass(&fx, bean("AccountEJB"));
  // The argument alone suppresses the line, although a bean is present and the property is "True".
  EXPECT_EQ(helper.createTable(false), "");
  // The comparison with "True" is exact, so lower-case "true" counts as False, as does an empty
  // value. The expected lines spell out the carriage return because they do not go through crlf.
  const struct {
    const char* value;
    const char* line;
  } cases[] = {{"True", " <create-default-dbms-tables>True</create-default-dbms-tables>\r\n"},
               {"true", " <create-default-dbms-tables>False</create-default-dbms-tables>\r\n"},
               {"False", " <create-default-dbms-tables>False</create-default-dbms-tables>\r\n"},
               {"", " <create-default-dbms-tables>False</create-default-dbms-tables>\r\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Edits the property that the constructor added, so the name must be spelled the same in both
    // places.
    cfg.getProperties().at("Create Table On Deploy").value = c.value;
    EXPECT_EQ(helper.createTable(true), c.line);
  }
  // Without a configuration the line is still written, with False, rather than being dropped or
  // failing.
  fx.common.setCfgOnCommon(nullptr);
  EXPECT_EQ(helper.createTable(true), " <create-default-dbms-tables>False</create-default-dbms-tables>\r\n");
}

// Customer comes before Account here, the reverse of the other tests, yet the relation names still
// start with Account. The name therefore does not depend on which bean is visited first.
TEST_F(CWeblogic60_CMPHelperTest, AssociationMetThroughBothBeansIsWrittenOnceAndRerunAppendsAgain) {
  CWeblogic60_CMPHelper helper;
  // Item twice: a bean recorded twice still counts as one bean, so its association with
  // itself and those with the undeployed Order stay out.
  for (const char* name : {"CustomerEJB", "AccountEJB", "ItemEJB", "ItemEJB"}) {
    helper.getCMPForClass(&fx, bean(name));
    helper.storeRelationships(bean(name));
  }
  helper.setRelationships();
  const std::string once = helper.getRelationship();
  // The expected text is kRelations cut off where its third relation starts. That leaves the two
  // between Account and Customer; the later ones involve Order, which is not recorded in this
  // test.
  EXPECT_EQ(once, crlf(kRelations.substr(
                      0, kRelations.find("<weblogic-rdbms-relation>\n<relation-name>Account.orders"))));
  // setRelationships adds to the existing text and does not clear it. A caller that wants one copy
  // must call it once per helper.
  helper.setRelationships();
  EXPECT_EQ(helper.getRelationship(), once + once);
}

// A CMP 2.0 entity bean with a single key field behind the accessor, and its bean class.
std::string entity20(const std::string& name, const std::string& ejbName, const std::string& keyAccessor) {
  // An empty ejbName leaves the property out completely, which is how a test gets a bean without a
  // name in the jar.
  std::string jarName =
      ejbName.empty() ? "" : "<property set='J2EE' name='EJBNameInJar' value='" + ejbName + "'/>";
  // The component refers to its class through resides, and the class carries the key accessor. An
  // accessor getZid yields the key field zid. The arguments go into the XML unescaped, so they
  // must not contain markup characters or quotes.
  return "<class name='" + name + "Bean' stereotype='EJBImplementation'><operation name='" + keyAccessor +
         "' stereotype='EJBPrimaryKeyField'/></class>\n<component name='" + name +
         "' stereotype='EJBEntityBean'><property set='J2EE' name='EJBCmpVersion' value='2.x'/>"
         "<property set='J2EE' name='EJBVersion' value='2.0'/>" +
         jarName + "<resides class='" + name + "Bean'/></component>\n";
}

// In the first association Alpha is the many side and holds the foreign key, so the role written
// is Alpha's. Its end has no name, so the jar name Zulu is used, and the column is Zeta's key zid.
TEST(CWeblogic60_CMPHelperRelations, RelationNameNeedsBothBeanNamesAndOrdersThemByCharacterCode) {
  // Unnamed associations between beans whose names in the jar are missing or sort the
  // other way round; roles follow their beans.
  testsupport::ModelFixture fx("<models>\n" +
                               testsupport::javaCodeModel("M", entity20("Zeta", "zeta", "getZid") +
                                                                   entity20("Alpha", "Zulu", "getAid") +
                                                                   entity20("Nameless", "", "getAid") + R"(
    <association>
      <end name="a" supplier="Zeta" multiplicity="1"/>
      <end supplier="Alpha" multiplicity="*"/>
    </association>
    <association>
      <end name="n" supplier="Nameless" multiplicity="1"/>
      <end name="z" supplier="Zeta" multiplicity="1"/>
    </association>)") + "</models>");
  CWeblogic60_CMPHelper helper;
  // The lookup uses the model names, while the output uses the jar names. That is why Alpha turns
  // up as Zulu in the expected text.
  for (const char* name : {"M::Zeta", "M::Alpha", "M::Nameless"}) {
    helper.getCMPForClass(&fx, fx.element(name));
    helper.storeRelationships(fx.element(name));
  }
  // "Z" has code 90 and "z" has code 122, so Zulu goes first; an order that ignored case would put
  // zeta first. For Nameless only the relation name is lost: the relation is still written, with
  // role z and key column aid.
  helper.setRelationships();
  // "Zulu" sorts before "zeta"; the key bean Zeta keeps its role "a". Without a name in the
  // jar for one of the beans the relation name is empty.
  EXPECT_EQ(helper.getRelationship(), crlf(R"(<weblogic-rdbms-relation>
<relation-name>Zulu-zeta.a</relation-name>
<weblogic-relationship-role>
    <relationship-role-name>Zulu</relationship-role-name>
    <column-map>
        <foreign-key-column>zid</foreign-key-column>
        <key-column>zid</key-column>
    </column-map>
</weblogic-relationship-role>
</weblogic-rdbms-relation>
<weblogic-rdbms-relation>
<relation-name></relation-name>
<weblogic-relationship-role>
    <relationship-role-name>z</relationship-role-name>
    <column-map>
        <foreign-key-column>aid</foreign-key-column>
        <key-column>aid</key-column>
    </column-map>
</weblogic-relationship-role>
</weblogic-rdbms-relation>
)"));
}

// Contrast with unmapped beans, where the key field's name serves as the foreign key column. Here
// B is mapped to TB, which has just B_ID, so the column for the reference to A cannot be found and
// is not made up.
TEST(CWeblogic60_CMPHelperRelations, UnresolvedForeignKeyGivesEmptyColumnAndALogLine) {
  // The other bean is mapped, but the mapping names no foreign key for this association.
  testsupport::ModelFixture fx("<models>\n" +
                               testsupport::javaCodeModel(
                                   "M", entity20("A", "A", "getAid") + entity20("B", "B", "getBid") + R"(
    <association name="AB">
      <end name="one" supplier="A" multiplicity="1"/>
      <end name="many" supplier="B" multiplicity="*"/>
    </association>)") + R"(
    <database>
      <table name="TA" bean="M::A"><column field="aid" name="A_ID"/></table>
      <table name="TB" bean="M::B"><column field="bid" name="B_ID"/></table>
    </database></models>)");
  CWeblogic60_CMPHelper helper;
  for (const char* name : {"M::A", "M::B"}) {
    helper.getCMPForClass(&fx, fx.element(name));
    helper.storeRelationships(fx.element(name));
  }
  helper.setRelationships();
  // The key column is still resolved, to A_ID from table TA. Searching for both lines together
  // ensures that the empty column belongs to the same column-map.
  EXPECT_NE(helper.getRelationship().find("        <foreign-key-column></foreign-key-column>\r\n"
                                          "        <key-column>A_ID</key-column>\r\n"),
            std::string::npos);
  // Comparing the whole list shows that the message is logged exactly once and that nothing else
  // is logged on the way.
  EXPECT_EQ(fx.j2ee().logEntries(), std::vector<std::string>{"Foreign Keys not resolved correctly"});
}

}  // namespace
