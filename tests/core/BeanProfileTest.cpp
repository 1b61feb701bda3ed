// A bean's profile: what the descriptor writers render from, read once per deployment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BeanProfile.h"
#include "core/CDeployVeskCommon.h"
#include "host/Host.h"
#include "modeldoc/DocJ2EEService.h"
#include "support/ModelFixture.h"
#include "support/TestSupport.h"

namespace {

using testsupport::ModelFixture;
using Names = std::vector<std::string>;

// Cart: stateful by its home, remote, references Catalog and locally Stock. Stock: CMP 2.x
// of EJB 2.0 with local interfaces, a compound key and accessors; its attributes say other
// fields than its accessors. Broken: no classes, a resource entry without a second field.
const std::string kShop = "<models>\n" + testsupport::javaCodeModel("M", R"(
  <class name="CartHome" stereotype="EJBSessionHomeInterface">
    <property set="J2EE" name="EJBSessionType" value="Stateful"/>
  </class>
  <class name="Cart" stereotype="EJBRemoteInterface"/>
  <class name="CartBean" stereotype="EJBImplementation"/>
  <component name="CartEJB" stereotype="EJBSessionBean">
    <property set="J2EE" name="EJBNameInJar" value="Cart"/>
    <property set="J2EE" name="EJBReferences" value="&lt;Pricing,ejb/Pricing&gt;"/>
    <resides class="CartHome"/> <resides class="Cart"/> <resides class="CartBean"/>
  </component>
  <class name="CatalogHome" stereotype="EJBSessionHomeInterface"/>
  <component name="CatalogEJB" stereotype="EJBSessionBean">
    <property set="J2EE" name="EJBJNDIName" value="shop/Catalog"/>
    <resides class="CatalogHome"/>
  </component>
  <class name="StockKey" stereotype="EJBPrimaryKey">
    <attribute name="code"/> <attribute name="note"/> <attribute name="site"/>
  </class>
  <class name="StockLocalHome" stereotype="EJBEntityLocalHomeInterface">
    <operation name="findByPrimaryKey"/> <operation name="findBySite"/> <operation name="create"/>
    <dependency stereotype="EJBPrimaryKey" supplier="StockKey"/>
  </class>
  <class name="StockLocal" stereotype="EJBLocalInterface"/>
  <class name="StockBean" stereotype="EJBImplementation">
    <attribute name="legacy" stereotype="EJBCmpField"/>
    <attribute name="legacy" stereotype="EJBPrimaryKeyField"/>
    <attribute name="plain"/>
    <operation name="getSite" stereotype="EJBCmpField"/>
    <operation name="setSite" stereotype="EJBCmpField"/>
    <operation name="get" stereotype="EJBCmpField"/>
    <operation name="getCode" stereotype="EJBCmpField"/>
    <operation name="getTotal"/>
  </class>
  <component name="StockEJB" stereotype="EJBEntityBean">
    <property set="J2EE" name="EJBNameInJar" value="Stock"/>
    <property set="J2EE" name="EJBPersistenceType" value="Container"/>
    <property set="J2EE" name="EJBCmpVersion" value="2.x"/>
    <property set="J2EE" name="EJBVersion" value="2.0"/>
    <resides class="StockLocalHome"/> <resides class="StockLocal"/> <resides class="StockBean"/>
  </component>
  <component name="BrokenEJB" stereotype="EJBEntityBean">
    <property set="J2EE" name="EJBResources" value="&lt;javax.sql.DataSource&gt;"/>
  </component>
  <association name="CartToCatalog" stereotype="EJBReference">
    <property set="J2EE" name="EJBRefName" value="ejb/Catalog"/>
    <end supplier="CartEJB" navigable="false"/>
    <end supplier="CatalogEJB"><property set="J2EE" name="Note" value=""/></end>
  </association>
  <association name="CartToStock" stereotype="EJBLocalReference">
    <end supplier="CartEJB"/> <end supplier="StockEJB" navigable="false"/>
  </association>)") + "</models>";

std::string nameOf(const host::Element* element) { return element ? element->getName() : "(none)"; }

Names referencesOf(const std::vector<BeanReference>& references) {
  Names texts;
  for (const BeanReference& r : references) texts.push_back(r.refName + " -> " + r.jndiName);
  return texts;
}

TEST(BeanProfileTest, HoldsWhatTheWritersAskOfTheBean) {
  ModelFixture fx(kShop);
  const BeanProfile cart = *fx.common.getBeanProfile(fx.element("M::CartEJB"));
  EXPECT_EQ(cart.name, "CartEJB");
  EXPECT_TRUE(cart.isSession());
  EXPECT_EQ(cart.ejbNameInJar, "Cart");
  EXPECT_EQ(cart.referenceList, "<Pricing,ejb/Pricing>");
  EXPECT_EQ(nameOf(cart.home), "CartHome");
  EXPECT_EQ(nameOf(cart.remote), "Cart");
  EXPECT_EQ(nameOf(cart.implementation), "CartBean");
  EXPECT_EQ(cart.local, nullptr);
  EXPECT_TRUE(cart.statefulHome);
  EXPECT_EQ(cart.jndiName, "CartHome");
  EXPECT_EQ(cart.localJndiName, "");
  EXPECT_EQ(referencesOf(cart.references), Names{"ejb/Catalog -> shop/Catalog"});
  EXPECT_EQ(referencesOf(cart.localReferences), Names{"StockLocalHome -> StockLocalHome"});

  const BeanProfile stock = *fx.common.getBeanProfile(fx.element("M::StockEJB"));
  EXPECT_TRUE(stock.isContainerManaged());
  EXPECT_TRUE(stock.isCmp20());
  EXPECT_FALSE(stock.statefulHome);
  EXPECT_EQ(nameOf(stock.localHome), "StockLocalHome");
  EXPECT_EQ(nameOf(stock.primaryKeyClass), "StockKey");
  // Each field once, in member order; "get" stands for no field, getTotal is no CMP member.
  EXPECT_EQ(stock.attributeFields, (Names{"legacy"}));
  EXPECT_EQ(stock.accessorFields, (Names{"site", "code"}));
  // No single key field of its accessors: the key class's attributes that are fields.
  EXPECT_EQ(stock.keyFields, (Names{"code", "site"}));
  Names finders;
  for (host::Operation* finder : stock.finders) finders.push_back(finder->getName());
  EXPECT_EQ(finders, Names{"findBySite"});
}

TEST(BeanProfileTest, IsReadOncePerDeploymentAndReportsNothing) {
  testsupport::RecordingUserInterface ui;
  ModelFixture fx(kShop);
  host::Element* cart = fx.element("M::CartEJB");
  const auto first = fx.common.getBeanProfile(cart);
  EXPECT_EQ(fx.common.getBeanProfile(cart), first);
  EXPECT_EQ(BeanProfile::of(&fx.common, cart), first);
  // A new deployment reads the bean anew; the old profile stays whole for whoever holds it.
  fx.common.SetInitialize("", "", "", "", "", "", "", "", "", "", "", "", "");
  const auto second = fx.common.getBeanProfile(cart);
  EXPECT_NE(second, first);
  EXPECT_EQ(referencesOf(second->references), referencesOf(first->references));

  // Without a services object nothing is kept, and no references are asked for.
  const auto alone = BeanProfile::of(nullptr, cart);
  EXPECT_NE(alone, BeanProfile::of(nullptr, cart));
  EXPECT_EQ(alone->jndiName, "CartHome");
  EXPECT_TRUE(alone->references.empty());
  EXPECT_EQ(fx.common.getBeanProfile(nullptr)->bean, nullptr);

  // A malformed bean is the business of whoever renders it.
  const auto broken = fx.common.getBeanProfile(fx.element("M::BrokenEJB"));
  EXPECT_EQ(broken->implementation, nullptr);
  EXPECT_EQ(broken->resourceList, "<javax.sql.DataSource>");
  EXPECT_TRUE(ui.prompts.empty());
  EXPECT_TRUE(fx.j2ee().logEntries().empty());
}

}  // namespace
