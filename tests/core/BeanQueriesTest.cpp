// The bean-structure, naming, reference and mapping queries of the shared services object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CDeployVeskCommon.h"
#include "core/utils.h"
#include "modeldoc/DocJ2EEService.h"
#include "platform/DeployError.h"
#include "support/ModelFixture.h"

namespace {

using testsupport::ModelFixture;
using C = CDeployVeskCommon;

// OrderEJB carries the awkward cases: two implementation classes, two key dependencies on its
// home, an accessor modelled twice, and attributes whose fields differ from those of the
// accessors. Order11EJB and CustomerEJB reuse OrderBean, so their different field lists stem from
// the version properties on the component, not from the class. Helper has no stereotype on the
// class or on its residence, while Audit has one on the residence alone. The order of entries
// matters, since several tests expect the last match or the model's own order.
const std::string kBeans = "<models>\n" + testsupport::javaCodeModel("M", R"(
  <package name="com"><package name="acme">
    <class name="OrderHome" stereotype="EJBEntityHomeInterface">
      <operation name="create"/>
      <operation name="findByPrimaryKey"/>
      <operation name="findByCustomer"/>
      <operation name="findAll"/>
      <dependency stereotype="EJBPrimaryKey" supplier="jdk_java::java::lang::Integer"/>
      <dependency stereotype="EJBPrimaryKey" supplier="OrderKey"/>
    </class>
    <class name="OrderLocalHome" stereotype="EJBEntityLocalHomeInterface">
      <operation name="findLocally"/>
    </class>
    <class name="Order" stereotype="EJBRemoteInterface"/>
    <class name="OrderLocal" stereotype="EJBLocalInterface"/>
    <class name="OldOrderBean" stereotype="EJBImplementation"/>
    <class name="OrderBean" stereotype="EJBImplementation">
      <attribute name="orderId" stereotype="EJBPrimaryKeyField"/>
      <attribute name="legacy" stereotype="EJBCmpField"/>
      <attribute name="region" stereotype="EJBCmpField"/>
      <operation name="getOrderId" stereotype="EJBPrimaryKeyField"/>
      <operation name="getOrderId" stereotype="EJBCmpField"/>
      <operation name="getName" stereotype="EJBCmpField"/>
      <operation name="getName" stereotype="EJBCmpField"/>
      <operation name="getRegion" stereotype="EJBCmpField"/>
      <operation name="setRegion"/>
    </class>
    <class name="OrderKey" stereotype="EJBPrimaryKey">
      <attribute name="region"/>
      <attribute name="orderId"/>
      <attribute name="notAField"/>
    </class>
    <class name="Helper"/>
    <class name="Audit"/>
    <component name="OrderEJB" stereotype="EJBEntityBean">
      <property set="J2EE" name="EJBCmpVersion" value="2.x"/>
      <property set="J2EE" name="EJBVersion" value="2.0"/>
      <resides class="OrderHome"/> <resides class="OrderLocalHome"/>
      <resides class="Order"/> <resides class="OrderLocal"/>
      <resides class="OldOrderBean"/> <resides class="OrderBean"/>
      <resides class="OrderKey" stereotype="EJBPrimaryKey"/>
      <resides class="Helper"/>
      <resides class="Audit" stereotype="EJBPrimaryKey"/>
    </component>
    <component name="Order11EJB" stereotype="EJBEntityBean">
      <property set="J2EE" name="EJBCmpVersion" value="2.x"/>
      <property set="J2EE" name="EJBVersion" value="1.1"/>
      <resides class="OrderBean"/> <resides class="OrderHome"/>
    </component>
    <class name="CustomerHome" stereotype="EJBEntityHomeInterface">
      <dependency stereotype="EJBPrimaryKey" supplier="jdk_java::java::lang::String"/>
    </class>
    <component name="CustomerEJB" stereotype="EJBEntityBean">
      <property set="J2EE" name="EJBJNDIName" value="shop/Customer"/>
      <resides class="CustomerHome"/> <resides class="OrderBean"/>
    </component>
    <component name="LocalOnlyEJB" stereotype="EJBSessionBean">
      <resides class="OrderLocalHome"/> <resides class="OrderBean"/>
    </component>
    <component name="BareEJB" stereotype="EJBMessageDrivenBean">
      <resides class="OldOrderBean"/>
    </component>
    <component name="EmptyEJB" stereotype="EJBSessionBean"/>
  </package></package>)") +
                           R"(<model name="jdk_java" kinds="Java">
  <package name="java"><package name="lang"><class name="String"/><class name="Integer"/></package></package>
</model>
</models>)";

// Googletest builds a new fixture object for each test, so classes registered in one test are not
// known in the next.
class BeanQueriesTest : public ::testing::Test {
 protected:
  ModelFixture fx{kBeans};
  // Works for classes as well as components: the tests pass "OrderHome" and "OrderEJB" alike, as
  // both sit in com::acme of model M.
  host::Element* bean(const std::string& name) { return fx.element("M::com::acme::" + name); }
  // Turns a null element into text, so that a query finding nothing shows as a failed comparison
  // and not as a crash.
  static std::string nameOf(host::Element* e) { return e ? e->getName() : "(none)"; }
};

// The stereotype of a resident class decides its role, and a later resident replaces an earlier
// one of the same role. Reordering the resides entries of a bean can therefore change which class
// is found.
TEST_F(BeanQueriesTest, BeanClassesAreTheLastOfTheirStereotypeInResidenceOrder) {
  host::Element* order = bean("OrderEJB");
  std::vector<std::string> ends;
  for (auto* c : C::getRelationshipEnd(order)) ends.push_back(c->getName());
  // The unfiltered list: Helper and Audit are in it too, though neither fills a role of the bean.
  EXPECT_EQ(ends, (std::vector<std::string>{"OrderHome", "OrderLocalHome", "Order", "OrderLocal",
                                            "OldOrderBean", "OrderBean", "OrderKey", "Helper", "Audit"}));
  // OldOrderBean and OrderBean both carry EJBImplementation; OrderBean resides later and wins.
  EXPECT_EQ(nameOf(C::getEJBImplementation(order)), "OrderBean");
  EXPECT_EQ(nameOf(C::getRemoteInterface(order)), "Order");
  EXPECT_EQ(nameOf(C::getLocalInterface(order)), "OrderLocal");
  EXPECT_EQ(nameOf(C::getHomeInterface(order)), "OrderHome");
  EXPECT_EQ(nameOf(C::getLocalHomeInterface(order)), "OrderLocalHome");
  // Nothing qualifies, or no bean at all: none.
  for (host::Element* b : {bean("EmptyEJB"), static_cast<host::Element*>(nullptr)}) {
    // A null bean and a component without residents give the same answers: null for a class, ""
    // for a name, an empty list otherwise.
    EXPECT_TRUE(C::getRelationshipEnd(b).empty());
    EXPECT_EQ(C::getHomeInterface(b), nullptr);
    EXPECT_EQ(C::getEJBImplementation(b), nullptr);
    EXPECT_EQ(C::getPrimaryKeyFromComponent(b), nullptr);
    EXPECT_TRUE(C::getCmpField(b).empty());
    EXPECT_EQ(C::getPrimaryKeyField(b), "");
    EXPECT_TRUE(C::getFinders(b).empty());
  }
}

// OrderHome depends first on java::lang::Integer and then on OrderKey, so the last key dependency
// is the model's own class. CustomerHome depends on String alone, which needs no key class, and
// the answer is null.
TEST_F(BeanQueriesTest, PrimaryKeyClassIsTheLastKeyDependencyUnlessAStandardType) {
  EXPECT_EQ(nameOf(C::getPrimaryKeyClass(bean("OrderHome"))), "OrderKey");
  EXPECT_EQ(C::getPrimaryKeyClass(bean("CustomerHome")), nullptr);  // java::lang::String
  EXPECT_EQ(C::getPrimaryKeyClass(nullptr), nullptr);
  // Audit resides after OrderKey and its residence has the key stereotype too, yet it is not taken
  // for the key class.
  EXPECT_EQ(nameOf(C::getPrimaryKeyFromComponent(bean("OrderEJB"))), "OrderKey");
  EXPECT_EQ(C::getPrimaryKeyFromComponent(bean("CustomerEJB")), nullptr);
  // With no key class there are no attributes to match against the bean's fields, so the list is
  // empty although the bean has CMP fields.
  EXPECT_TRUE(C::getCmpPrimaryKeysWhenPk(bean("CustomerEJB")).empty());
}

// The component's properties choose the source of the fields: EJBCmpVersion "2.x" together with
// EJBVersion "2.0" means accessor operations, and other combinations here mean attributes. The two
// sources are not merged, which is why "legacy", modelled as an attribute alone, is missing from
// the fields of OrderEJB.
TEST_F(BeanQueriesTest, FieldsComeFromAccessorsOnlyForCmp2xBeansOfEjb20) {
  // Accessors: getName twice gives one field, setRegion is no field, model order is kept.
  EXPECT_EQ(C::getCmpField(bean("OrderEJB")), (std::vector<std::string>{"orderId", "name", "region"}));
  // The operation getOrderId is modelled twice, once as key field and once as CMP field, so
  // orderId is found by this query and by the one above.
  EXPECT_EQ(C::getPrimaryKeyField(bean("OrderEJB")), "orderId");
  // "2.x" with EJB 1.1, and no versions at all: attributes.
  EXPECT_EQ(C::getCmpField(bean("Order11EJB")), (std::vector<std::string>{"legacy", "region"}));
  // The attribute orderId has only the key stereotype, so it is not among the CMP fields when
  // attributes are the source.
  EXPECT_EQ(C::getCmpField(bean("CustomerEJB")), (std::vector<std::string>{"legacy", "region"}));
  // Here the name comes from the attribute orderId itself, not from the accessor getOrderId.
  EXPECT_EQ(C::getPrimaryKeyField(bean("Order11EJB")), "orderId");
  // Key class attributes that are fields, in attribute order.
  EXPECT_EQ(C::getCmpPrimaryKeysWhenPk(bean("OrderEJB")), (std::vector<std::string>{"region", "orderId"}));
}

// The home's operations "create" and "findByPrimaryKey" are left out, and the others keep their
// model order. The local home is a substitute, not an addition: findLocally does not appear for
// OrderEJB, which has a home as well.
TEST_F(BeanQueriesTest, FindersComeFromTheHomeElseTheLocalHome) {
  std::vector<std::string> names;
  for (auto* op : C::getFinders(bean("OrderEJB"))) names.push_back(op->getName());
  EXPECT_EQ(names, (std::vector<std::string>{"findByCustomer", "findAll"}));
  names.clear();
  // LocalOnlyEJB has no home among its residents, so the local home is asked.
  for (auto* op : C::getFinders(bean("LocalOnlyEJB"))) names.push_back(op->getName());
  EXPECT_EQ(names, (std::vector<std::string>{"findLocally"}));
}

// A class counts as resident when neither its own stereotype nor that of its residence gives it a
// part in the bean. Of the nine classes at OrderEJB only Helper is left, and the list holds
// element ids, not names.
TEST_F(BeanQueriesTest, ResidentClassesAreThoseThatAreNoPartOfTheBean) {
  EXPECT_EQ(C::getResideClassesFromComponent(bean("OrderEJB")),
            (std::vector<std::string>{fx.id("M::com::acme::Helper")}));
  // The query above just computes the list; isResident answers from what RegisterClasses has
  // recorded, so it is false until then.
  EXPECT_FALSE(fx.common.isResident(fx.id("M::com::acme::Helper")));
  fx.common.RegisterClasses(bean("OrderEJB"));
  // Registering a second bean adds to the record and does not replace it: Helper, which resides at
  // OrderEJB, is still known afterwards.
  fx.common.RegisterClasses(bean("CustomerEJB"));
  EXPECT_TRUE(fx.common.isResident(fx.id("M::com::acme::Helper")));
  // The class Audit has no stereotype; the one on its residence is enough to keep it out.
  EXPECT_FALSE(fx.common.isResident(fx.id("M::com::acme::Audit")));
  EXPECT_FALSE(fx.common.isResident(fx.id("M::com::acme::OrderBean")));
}

// A JNDI name set on the component wins for both queries. Without it the name is the path of a
// class: home, then local home, then implementation for getJndiName, but the local home alone for
// getLocalJndiName. BareEJB shows the difference, with "com/acme/OldOrderBean" for the first and
// "" for the second.
TEST_F(BeanQueriesTest, JndiNamesFallBackThroughHomeLocalHomeAndImplementation) {
  struct Row {
    const char* bean;
    const char* jndi;
    const char* localJndi;
  } rows[] = {
      {"CustomerEJB", "shop/Customer", "shop/Customer"},
      {"OrderEJB", "com/acme/OrderHome", "com/acme/OrderLocalHome"},
      {"LocalOnlyEJB", "com/acme/OrderLocalHome", "com/acme/OrderLocalHome"},
      {"BareEJB", "com/acme/OldOrderBean", ""},
      {"EmptyEJB", "", ""},
  };
  for (const Row& r : rows) {
    // Names the bean in a failure message, since the rows share the same two expectations.
    SCOPED_TRACE(r.bean);
    EXPECT_EQ(utils::getJndiName(bean(r.bean)), r.jndi);
    EXPECT_EQ(utils::getLocalJndiName(bean(r.bean)), r.localJndi);
  }
  EXPECT_EQ(utils::getJndiName(nullptr), "");
}

// The id path "M::com::acme::OrderBean" loses "M" and gets dots for a Java name or slashes plus
// ".class" for a file path.
TEST_F(BeanQueriesTest, JavaNamesDropTheModelSegment) {
  EXPECT_EQ(utils::getJavaName(bean("OrderBean")), "com.acme.OrderBean");
  EXPECT_EQ(utils::getJavaPackageName(fx.element("M::com::acme")), "com.acme");
  EXPECT_EQ(utils::getClassFilePath(bean("OrderBean")), "com/acme/OrderBean.class");
  // The model itself has nothing after its own segment, so no name is left.
  EXPECT_EQ(utils::getJavaName(fx.element("M")), "");
  EXPECT_EQ(utils::getJavaName(nullptr), "");
  EXPECT_EQ(utils::getClassFilePath(nullptr), "");
}

// ---- references ---------------------------------------------------------------------------

const std::string kReferences = "<models>\n" + testsupport::javaCodeModel("M", R"(
  <class name="CatalogHome" stereotype="EJBSessionHomeInterface"/>
  <component name="Catalog" stereotype="EJBSessionBean"><resides class="CatalogHome"/></component>
  <component name="Stock" stereotype="EJBEntityBean">
    <property set="J2EE" name="EJBJNDIName" value="shop/Stock"/>
  </component>
  <component name="Queue" stereotype="EJBMessageDrivenBean"/>
  <class name="Servlet" stereotype="HttpServlet"/>
  <class name="Lonely"/>
  <association name="ToCatalog" stereotype="EJBReference">
    <property set="J2EE" name="EJBRefName" value="ejb/CatalogJ2EE"/>
    <property set="Web" name="EJBRefName" value="ejb/CatalogWeb"/>
    <end supplier="Servlet" navigable="false"/>
    <end supplier="Catalog"><property set="J2EE" name="Note" value=""/></end>
  </association>
  <association name="WebOnly" stereotype="EJBReference">
    <property set="Web" name="EJBRefName" value="ejb/StockWeb"/>
    <end supplier="Servlet" navigable="false"/>
    <end supplier="Stock"><property set="Web" name="Note" value=""/></end>
  </association>
  <association name="J2EESetOnly" stereotype="EJBReference">
    <property set="Web" name="EJBRefName" value="ejb/Unused"/>
    <end supplier="Servlet" navigable="false"/>
    <end supplier="Stock"><property set="J2EE" name="Note" value=""/></end>
  </association>
  <association name="NotNavigable" stereotype="EJBReference">
    <end supplier="Servlet"/>
    <end supplier="Catalog" navigable="false"/>
  </association>
  <association name="ToQueue" stereotype="EJBReference">
    <end supplier="Servlet"/> <end supplier="Queue"/>
  </association>
  <association name="Plain">
    <end supplier="Servlet"/> <end supplier="Catalog"/>
  </association>
  <association name="LocalToStock" stereotype="EJBLocalReference">
    <end supplier="Servlet"/> <end supplier="Stock" navigable="false"/>
  </association>)") + "</models>";

// Joins the association's name and the resolved reference name, as in "ToCatalog>ejb/CatalogJ2EE".
// One comparison thus checks which associations were kept, their order and how each was named.
std::vector<std::string> refNames(const std::vector<host::AssociationEnd*>& ends) {
  std::vector<std::string> names;
  for (auto* e : ends) names.push_back(e->getReferenceElement()->getName() + ">" + utils::getEjbRefName(e));
  return names;
}

// An end counts when its association has the reference stereotype, the end is navigable and its
// supplier is a session or entity bean. NotNavigable, ToQueue and Plain each miss one of these
// conditions and stay out.
TEST(ReferencesTest, RemoteReferencesAreNavigableEndsAtSessionOrEntityBeans) {
  ModelFixture fx(kReferences);
  // The property set present on the end decides where EJBRefName is read. ToCatalog has the name
  // in both sets but J2EE on its end, so the J2EE value is taken; WebOnly has Web on its end.
  // J2EESetOnly asks the J2EE set, which holds no name, and falls back to the JNDI name of Stock,
  // not to "ejb/Unused".
  EXPECT_EQ(refNames(fx.common.getEjbReferences(fx.element("M::Servlet"))),
            (std::vector<std::string>{"ToCatalog>ejb/CatalogJ2EE", "WebOnly>ejb/StockWeb",
                                      "J2EESetOnly>shop/Stock"}));
  // The Stock end of this association is marked as not navigable and is still returned:
  // navigability filters remote references, not local ones.
  EXPECT_EQ(refNames(fx.common.getEjbLocalReferences(fx.element("M::Servlet"))),
            (std::vector<std::string>{"LocalToStock>shop/Stock"}));
  // The bean's own end is never a reference of the bean: getAssociationsForElement lists
  // the association, but the other end is a servlet.
  EXPECT_TRUE(fx.common.getEjbReferences(fx.element("M::Catalog")).empty());
  // No associations at all: the service answers "".
  EXPECT_EQ(fx.j2ee().getAssociationsForElement(fx.id("M::Lonely")), "");
  // The empty association list has to lead to an empty result, and a null element in the next line
  // is treated the same way.
  EXPECT_TRUE(fx.common.getEjbReferences(fx.element("M::Lonely")).empty());
  EXPECT_TRUE(fx.common.getEjbReferences(nullptr).empty());
}

TEST(ReferencesTest, RefNameWithoutPropertiesIsTheSuppliersJndiName) {
  ModelFixture fx(kReferences);
  auto* plain = fx.as<host::Association>("M::Plain");
  // The second end has Catalog as its supplier. Catalog has no JNDI name of its own, so its home
  // supplies one, without a folder because the class lies directly in the model.
  EXPECT_EQ(utils::getEjbRefName(plain->getEnds()[1]), "CatalogHome");
  EXPECT_EQ(utils::getEjbRefName(nullptr), "");
}

// ---- model tests and lookups ---------------------------------------------------------------

TEST(ModelLookupTest, FindsElementsInWhicheverOpenModelHoldsThem) {
  // One element in each of two models, so a search that stopped at the first model would miss Y.
  ModelFixture fx(
      R"(<models><model name="A"><class name="X"/></model><model name="B"><class name="Y"/></model></models>)");
  const ModelLookup& models = fx.common.models();
  EXPECT_EQ(models.findElementById(fx.id("B::Y")), fx.element("B::Y"));
  EXPECT_EQ(models.findElementById(fx.id("A::X")), fx.element("A::X"));
  EXPECT_EQ(models.findElementById("{00000000-0000-0000-0000-000000000000}"), nullptr);
  EXPECT_EQ(models.findElementById(""), nullptr);
}

// Stands for an open model that cannot be read. The other overrides give just what the interface
// demands; the exception from findElement is what the test needs.
class ThrowingModel : public host::Model {
 public:
  std::string getPath() const override { return "broken"; }
  std::string getModelKey() const override { return "broken"; }
  host::Package* getRootPackage() const override { return nullptr; }
  host::Element* findElement(const std::string&) const override {
    throw platform::DeployError("ThrowingModel.findElement", "lookup failed");
  }
};

// The exception of one model must not end the search through the others.
TEST(ModelLookupTest, AFailingModelCountsAsNotHoldingTheElement) {
  ModelFixture fx(R"(<models><model name="A"><class name="X"/></model></models>)");
  ThrowingModel broken;
  // The failing model comes first, so the lookup has to get past its exception to reach X in model
  // A.
  host::OpenModels models{&broken, fx.models()[0]};
  fx.common.models().setOpenModels(&models);
  EXPECT_EQ(fx.common.models().findElementById(fx.id("A::X")), fx.element("A::X"));
}

// The kinds text is split at commas and one leading blank of an entry is dropped; what remains
// must be "Java" or "java". So "Web, Java" passes, while two blanks, a trailing blank or "JAVA" do
// not.
TEST(ModelLookupTest, JavaModelsAreThoseListingJavaExactlyOrAfterOneBlank) {
  struct Row {
    const char* kinds;
    bool java;
  } rows[] = {{"Java", true},        {"Web, Java", true}, {"Web,java", true},
              {"Web, java", true},   {"Java ", false},    {"JAVA", false},
              {"Web,  Java", false}, {"", false},         {"JavaScript", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kinds);
    // A new fixture per row also means a new lookup: each model is called M, and an answer cached
    // for an earlier row must not serve a later one.
    ModelFixture fx(std::string("<models><model name='M' kinds='") + r.kinds +
                    "'><class name='X'/></model></models>");
    EXPECT_EQ(fx.common.models().isJavaModelElement(fx.element("M::X")), r.java);
  }
  // A lookup without open models accepts a null element and says no.
  EXPECT_FALSE(ModelLookup().isJavaModelElement(nullptr));
}

// The cache keeps the answer for the model key asked last, so the order of the four questions
// below is the test.
TEST(ModelLookupTest, JavaModelAnswerIsCachedUnderTheModelKey) {
  // Two models that share a key: the second is answered from the first's entry.
  ModelFixture fx(R"(<models>
    <model name="J" key="K" kinds="Java"><class name="X"/></model>
    <model name="W" key="K" kinds="Web"><class name="Y"/></model>
    <model name="V" kinds="Web"><class name="Z"/></model></models>)");
  ModelLookup& models = fx.common.models();
  EXPECT_TRUE(models.isJavaModelElement(fx.element("J::X")));
  // Model W is a Web model, but its key K was just answered for J, and that answer is given again.
  EXPECT_TRUE(models.isJavaModelElement(fx.element("W::Y")));
  EXPECT_FALSE(models.isJavaModelElement(fx.element("V::Z")));
  // The question about V replaced the entry for K, so W is now read from its own kinds and the
  // answer changes to false.
  EXPECT_FALSE(models.isJavaModelElement(fx.element("W::Y")));
}

// A context set on a model that is not a Web model is ignored, as J shows. The kinds of W are
// "Java , Web ", so blanks around "Web" do no harm here, unlike in the Java test.
TEST(ModelLookupTest, WebContextComesFromWebModelsAndTheFirstSelectedOneThatHasIt) {
  ModelFixture fx(R"(<models>
    <model name="J" kinds="Java"><property set="Web" name="Context" value="ignored"/><class name="X"/></model>
    <model name="W" kinds="Java , Web "><property set="Web" name="Context" value="shop"/><class name="P"/></model>
    <model name="V" kinds="Web"><property set="Web" name="Context" value="other"/></model>
    <selection><element ref="J::X"/><element ref="W::P"/><element ref="V"/></selection></models>)");
  EXPECT_EQ(utils::getWebContext(fx.models()[0]->getRootPackage()), "");
  EXPECT_EQ(utils::getWebContext(fx.models()[1]->getRootPackage()), "shop");
  EXPECT_EQ(utils::getWebContext(nullptr), "");
  // The selection is walked in order: J yields nothing, W yields "shop", and the "other" of V is
  // not reached.
  EXPECT_EQ(fx.common.getWebContextModel(), "shop");
}

TEST(ModelLookupTest, WebContextModelIsEmptyWithoutASelectedWebModel) {
  ModelFixture fx(R"(<models><model name="J" kinds="Java"><class name="X"/></model>
    <selection><element ref="J::X"/></selection></models>)");
  // A selection without a Web model is no error; the context is simply empty.
  EXPECT_EQ(fx.common.getWebContextModel(), "");
}

// ---- connection and mapping -----------------------------------------------------------------

TEST(ConnectionTest, TheServiceIsFoundThroughTheControllersShell) {
  ModelFixture fx("<models/>");
  // A separate object, because the one inside the fixture is already connected to its service.
  CDeployVeskCommon common;
  EXPECT_THROW(common.connect_2_J2EE(), platform::DeployError);
  // Without a controller there is no shell to ask, so the service remains unknown and connecting
  // still throws.
  common.InitializeJ2EE(nullptr);
  EXPECT_THROW(common.connect_2_J2EE(), platform::DeployError);
  common.SetController(&fx);  // connect_2_J2EE looks it up with the remembered controller
  // Addresses are compared: the caller must get the shell's own service object, not another one.
  EXPECT_EQ(&common.connect_2_J2EE(), &fx.j2ee());
}

// Orders is one-to-many and mapped by a foreign key, Tags is many-to-many and mapped by a join
// table, and Unmapped has no table at all.
const std::string kMapping = "<models>\n" + testsupport::javaCodeModel("M", R"(
  <component name="Customer" stereotype="EJBEntityBean"/>
  <component name="Order" stereotype="EJBEntityBean"/>
  <component name="Unmapped" stereotype="EJBEntityBean"/>
  <association name="Orders"><end supplier="Customer" multiplicity="1"/><end supplier="Order" multiplicity="*"/></association>
  <association name="Tags"><end supplier="Order" multiplicity="*"/><end supplier="Customer" multiplicity="*"/></association>)") +
                             R"(<database>
    <table name="CUSTOMERS" bean="M::Customer"><column field="id" name="CUST_ID"/></table>
    <table name="ORDERS" bean="M::Order"><column field="id" name="ORDER_ID"/></table>
    <relation association="M::Orders"><foreignKey keyColumn="CUST_ID" column="ORDER_CUST_ID"/></relation>
    <relation association="M::Tags" joinTable="ORDER_TAGS"/>
  </database>
  <securityRoles><role name="buyer"/><role name="admin"/></securityRoles>
</models>)";

// Several calls first select a bean or an association, and the questions after them refer to that
// selection. The order of the lines therefore matters.
TEST(MappingTest, PassesTheMappingQuestionsToTheService) {
  ModelFixture fx(kMapping);
  CDeployVeskCommon& c = fx.common;
  c.getBeanMapping(fx.element("M::Order"));
  EXPECT_EQ(c.getTableName(), "ORDERS");
  EXPECT_EQ(c.getCmpFieldMapping("ORDERS", "id"), "ORDER_ID");
  // Selecting a bean without a table has to clear the earlier choice; otherwise getTableName would
  // still say "ORDERS".
  c.getBeanMapping(fx.element("M::Unmapped"));
  EXPECT_EQ(c.getTableName(), "");
  // The foreign bean is selected apart from the bean itself, and its fields are looked up without
  // naming a table.
  c.setForeignMapping(fx.element("M::Customer"));
  EXPECT_EQ(c.getCmpFieldMappingInForeign("id"), "CUST_ID");
  c.setRelationshipObject(fx.element("M::Orders"));
  EXPECT_EQ(c.getForeignKey("CUST_ID"), "ORDER_CUST_ID");
  // The association is passed in here, so the answer does not depend on Orders being the selected
  // one.
  EXPECT_EQ(c.getRelatedTableName(fx.element("M::Tags")), "ORDER_TAGS");
  EXPECT_EQ(c.getRelatedTableName(fx.element("M::Orders")), "");
  // Each call hands out the next role, and "" marks the end of the list, so a caller can loop
  // until it is empty.
  EXPECT_EQ(c.getSecurityRole(), "buyer");
  EXPECT_EQ(c.getSecurityRole(), "admin");
  EXPECT_EQ(c.getSecurityRole(), "");
  EXPECT_EQ(c.getSecurityRole(), "buyer");  // a later pass starts again
  // An unmapped bean and an association without a join table are ordinary cases and leave no log
  // entry.
  EXPECT_TRUE(fx.j2ee().logEntries().empty());
}

// Tags is mapped through a join table and has no foreign key, so the question about CUST_ID cannot
// be answered. Unlike a missing table this is logged, while the caller just gets "".
TEST(MappingTest, AnUnresolvedForeignKeyIsLoggedAndEmpty) {
  ModelFixture fx(kMapping);
  fx.common.setRelationshipObject(fx.element("M::Tags"));
  EXPECT_EQ(fx.common.getForeignKey("CUST_ID"), "");
  EXPECT_EQ(fx.j2ee().logEntries(), (std::vector<std::string>{"Foreign Keys not resolved correctly"}));
}

}  // namespace
