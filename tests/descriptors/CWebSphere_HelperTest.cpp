/*
 * Pins, byte for byte, the binding and extension files that CWebSphere_Helper writes for an EJB
 * jar, a web module and an application. A test feeds beans, references or pages through the
 * helper's set and add calls, then asks a getter for the whole text and compares it with lines
 * written out here. The helper keeps counters between calls, so the order of feeding decides the
 * numbers in the ids. The expected texts are also parsed as XML, and later tests hand the helper
 * an ejb-jar.xml and a web.xml whose ids the output has to follow.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/CDeployVeskCommon.h"
#include "core/utils.h"
#include "descriptors/CWebSphere_Helper.h"
#include "descriptors/CWeblogic61_WebHelper.h"
#include "host/Host.h"
#include "platform/DeployError.h"
#include "support/ModelFixture.h"
#include "support/OddBankModel.h"
#include "support/XmlCheck.h"

namespace {

// The two blanks before encoding and the CR LF belong to the expected text. This line alone is
// what getIbmApplication returns before anything has been created.
const std::string kHeader = "<?xml version='1.0'  encoding='UTF-8'?>\r\n";

// The declaration, then each line with its CR LF, then the closing line without one.
std::string file(std::initializer_list<std::string> lines, const std::string& last) {
  std::string text = kHeader;
  // Callers list their lines without line ends, since CR LF is added here. With an empty closing
  // line the text stops right after the last CR LF, which lets the final test append its own
  // entries behind the frame.
  for (const auto& line : lines) text += line + "\r\n";
  return text + last;
}

// A string comparison passes even if the same XML mistake sits in both the helper and the expected
// text; parsing catches that. EXPECT is used rather than ASSERT, so a test goes on with its other
// texts after a failure.
void expectWellFormed(const std::string& text) {
  pugi::xml_document doc;
  EXPECT_TRUE(testsupport::parsesAsXml(text, doc));
}

// The EJB roots are written with double quotes and the web roots further down with single quotes.
// XML treats both alike, but these tests compare bytes, so changing the quoting in the helper
// breaks them.
const std::string kEjbExtRoot =
    R"(<ejbext:EJBJarExtension xmi:version="2.0" xmlns:xmi="http://www.omg.org/XMI" xmlns:ejbext="ejbext.xmi" xmlns:ejb="ejb.xmi" xmi:id="ejb-jar_ID_Ext">)";
const std::string kEjbBndRoot =
    R"(<ejbbnd:EJBJarBinding xmi:version="2.0" xmlns:xmi="http://www.omg.org/XMI" xmlns:ejbbnd="ejbbnd.xmi" xmlns:ejb="ejb.xmi" xmi:id="ejb-jar_ID_Bnd">)";
// The two leading blanks count in the comparison. The fragment ejb-jar_ID is the same in every EJB
// file expected here, whatever beans it lists.
const std::string kEjbJarLine = R"(  <ejbJar href="META-INF/ejb-jar.xml#ejb-jar_ID"/>)";
const std::string kEjbExtEnd = "</ejbext:EJBJarExtension>";
const std::string kEjbBndEnd = "</ejbbnd:EJBJarBinding>";
// The id WebApp_1_Bnd is fixed: the unit name passed to getIbmWebBnd shows up only in the href of
// the line after this root, as Shop or Shop_App.
const std::string kWebBndRoot =
    "<webappbnd:WebAppBinding xmi:version='2.0' xmlns:xmi='http://www.omg.org/XMI' "
    "xmlns:webappbnd='webappbnd.xmi' xmlns:webapplication='webapplication.xmi' "
    "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xmi:id='WebApp_1_Bnd' "
    "virtualHostName='default_host'>";
const std::string kWebBndEnd = "</webappbnd:WebAppBinding>";
const std::string kWebExtRoot =
    "<webappext:WebAppExtension xmi:version='2.0' xmlns:xmi='http://www.omg.org/XMI' "
    "xmlns:webappext='webappext.xmi' xmlns:webapplication='webapplication.xmi' xmi:id='WebApp_1_Ext'>";
const std::string kWebExtEnd = "</webappext:WebAppExtension>";

// Serves the tests that need no model: the common object is set up without one, so only calls that
// take plain names are used here. It is declared before the helper, hence built first and
// destroyed last, and it outlives the helper that was given it.
class WebSphereHelperTest : public ::testing::Test {
 protected:
  WebSphereHelperTest() { helper.setCommon(common); }

  CDeployVeskCommon common;
  CWebSphere_Helper helper;
};

// No entry has been fed, so every getter must come down to declaration, root, one reference line
// and closing tag. No empty sections and no default data source may slip in.
TEST_F(WebSphereHelperTest, FilesWithoutEntriesHoldOnlyTheirFrame) {
  const std::string ejbExt = file({kEjbExtRoot, kEjbJarLine}, kEjbExtEnd);
  const std::string ejbBnd = file({kEjbBndRoot, kEjbJarLine}, kEjbBndEnd);
  // The element is webapp in the binding file but webApp in the extension file. XML names are case
  // sensitive, so the two spellings must not be unified.
  const std::string webBnd = file({kWebBndRoot, "<webapp href='WEB-INF/web.xml#Shop'/>"}, kWebBndEnd);
  const std::string webExt = file({kWebExtRoot, "<webApp href='WEB-INF/web.xml#Shop'/>"}, kWebExtEnd);
  EXPECT_EQ(helper.getIbmEjbJarExt(), ejbExt);
  EXPECT_EQ(helper.getIbmEjbJarBnd(), ejbBnd);
  EXPECT_EQ(helper.getIbmWebBnd("Shop"), webBnd);
  EXPECT_EQ(helper.getIbmWebExt("Shop"), webExt);
  // The web extension can also be fetched in pieces. The body and footer together equal the full
  // file without its declaration, so cutting off kHeader's length gives the same text.
  EXPECT_EQ(helper.getWebExtString("Shop") + helper.getWebExtFooter(), webExt.substr(kHeader.size()));
  for (const auto* text : {&ejbExt, &ejbBnd, &webBnd, &webExt}) expectWellFormed(*text);
  EXPECT_TRUE(helper.getEJB().empty());
}

TEST_F(WebSphereHelperTest, ApplicationExtensionIsFixedAndNeedsCreating) {
  // Before CreateApplicationXMI runs, the result is the bare declaration. That has no root element
  // and would not parse, which is why only the later text goes through expectWellFormed.
  EXPECT_EQ(helper.getIbmApplication(common), kHeader);
  const std::string expected = file(
      {R"(<applicationext:ApplicationExtension xmi:version="2.0" xmlns:xmi="http://www.omg.org/XMI" xmlns:applicationext="applicationext.xmi" xmlns:application="application.xmi" xmi:id="Application_ID_Ext">)",
       R"(<application href="META-INF/application.xml#Application_ID"/>)",
       R"(<authorizationTable xmi:id="AuthorizationTable_1"/>)"},
      "</applicationext:ApplicationExtension>");
  helper.CreateApplicationXMI();
  helper.CreateApplicationXMI();  // replaces, never appends
  EXPECT_EQ(helper.getIbmApplication(common), expected);
  expectWellFormed(expected);
}

TEST_F(WebSphereHelperTest, ServerPagesAreNumberedAndNamedAsWebXmlNamesThem) {
  // The call reports an empty string; the entry itself only becomes visible through getIbmWebExt.
  EXPECT_EQ(helper.addServletExtension("index.jsp"), "");
  helper.addServletExtension("404.jsp");
  const std::string expected =
      file({kWebExtRoot, "<webApp href='WEB-INF/web.xml#Shop_App'/>",
            "<extendedServlets xmi:id='ServletExtension_1'>",
            "<extendedServlet href='WEB-INF/web.xml#index.jsp'/>", "</extendedServlets>",
            "<extendedServlets xmi:id='ServletExtension_2'>",
            "<extendedServlet href='WEB-INF/web.xml#_404.jsp'/>", "</extendedServlets>"},
           kWebExtEnd);
  EXPECT_EQ(helper.getIbmWebExt("Shop App"), expected);
  expectWellFormed(expected);
  // Servlet extensions leave the binding file alone: it still holds only its frame, with the same
  // converted unit name in the href.
  EXPECT_EQ(helper.getIbmWebBnd("Shop App"),
            file({kWebBndRoot, "<webapp href='WEB-INF/web.xml#Shop_App'/>"}, kWebBndEnd));
}

// Checks the upper end of the numbering. The value 32767 is the largest a signed 16-bit integer
// can hold, and one step further would wrap to a negative number there; the helper has to raise an
// error instead.
TEST_F(WebSphereHelperTest, ACounterRefusesToPass32767) {
  // Uses up the numbers 1 to 32767, one for each call, so the next call is the first that has none
  // left. The same page may be added repeatedly; every call makes a new entry.
  for (int i = 0; i < 32767; ++i) helper.addServletExtension("p.jsp");
  try {
    helper.addServletExtension("p.jsp");
    // Reached only if the call above did not throw. FAIL leaves the test function at once, so the
    // checks on the text are skipped in that case.
    FAIL() << "no error past 32767";
  } catch (const platform::DeployError& e) {
    // The source names class and method, so whoever reads the error can tell which counter ran
    // out.
    EXPECT_EQ(e.source(), "CWebSphere_Helper.addServletExtension");
  }
  // The refused call must leave no trace: the text still ends with entry 32767 followed directly
  // by the closing tag.
  const std::string text = helper.getIbmWebExt("Shop");
  // Only the end of the text is compared. Building all 32767 entries as an expected string would
  // add nothing, since the last number already shows that none was skipped or repeated.
  const std::string tail =
      "<extendedServlets xmi:id='ServletExtension_32767'>\r\n"
      "<extendedServlet href='WEB-INF/web.xml#p.jsp'/>\r\n</extendedServlets>\r\n" +
      kWebExtEnd;
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  // A wrapped counter would print a minus sign after the underscore, so this search finds a
  // negative id anywhere in the text and not just at its end.
  EXPECT_EQ(text.find("ServletExtension_-"), std::string::npos);
  expectWellFormed(text);
}

// Beans of each kind with the references, finders and resources the files bind, and a
// servlet with two EJB references.
const char* const kShop = R"(
<models>
  <model name="Shop" kinds="Java">
    <property set="Java" name="JavaModelType" value="Code"/>
    <package name="acme">
      <component name="CartEJB" stereotype="EJBSessionBean">
        <property set="J2EE" name="EJBNameInJar" value="Cart"/>
        <property set="J2EE" name="EJBJNDIName" value="shop/Cart"/>
        <property set="J2EE" name="EJBReferences" value="&lt;Stock,legacy/Stock&gt;"/>
      </component>
      <component name="MailerEJB" stereotype="EJBMessageDrivenBean">
        <property set="J2EE" name="EJBNameInJar" value="Mailer"/>
        <property set="J2EE" name="EJBJNDIName" value="shop/Mailer"/>
        <property set="J2EE" name="EJBReferences" value="&lt;Cart, shop/Cart &gt;"/>
      </component>
      <component name="CatalogEJB" stereotype="EJBSessionBean">
        <property set="J2EE" name="EJBNameInJar" value="Catalog"/>
        <property set="J2EE" name="EJBJNDIName" value="shop/Catalog"/>
      </component>

      <class name="OrderHome" stereotype="EJBEntityHomeInterface">
        <operation name="findByPrimaryKey">
          <parameter name="key" type="java.lang.String"/>
        </operation>
        <operation name="create"/>
        <operation name="findByCustomer">
          <property set="J2EE" name="EJBQueryLanguage">SELECT OBJECT(o) FROM Order o WHERE o.total &gt;= ?1 AND o.total &lt; 100 AND o.name &lt;&gt; "R&amp;D"</property>
          <parameter name="id" type="int"/>
          <parameter type="java.util.Collection" return="true"/>
          <parameter name="name" type="java.lang.String"/>
        </operation>
        <operation name="findAll">
          <parameter type="java.util.Collection" return="true"/>
        </operation>
      </class>
      <component name="OrderEJB" stereotype="EJBEntityBean">
        <property set="J2EE" name="EJBNameInJar" value="Order"/>
        <property set="J2EE" name="EJBJNDIName" value="shop/Order"/>
        <property set="J2EE" name="EJBPersistenceType" value="Container"/>
        <resides class="OrderHome"/>
      </component>
      <class name="CustomerHome" stereotype="EJBEntityHomeInterface">
        <operation name="findByName">
          <property set="J2EE" name="EJBQueryLanguage" value="SELECT OBJECT(c) FROM Customer c WHERE c.name = ?1"/>
          <parameter name="name" type="java.lang.String"/>
        </operation>
      </class>
      <component name="CustomerEJB" stereotype="EJBEntityBean">
        <property set="J2EE" name="EJBNameInJar" value="Customer"/>
        <property set="J2EE" name="EJBPersistenceType" value="Container"/>
        <resides class="CustomerHome"/>
      </component>

      <component name="StockEJB" stereotype="EJBEntityBean">
        <property set="J2EE" name="EJBNameInJar" value="Stock"/>
        <property set="J2EE" name="EJBJNDIName" value="shop/Stock"/>
        <property set="J2EE" name="EJBPersistenceType" value="Bean"/>
        <property set="J2EE" name="EJBResources" value=""/>
      </component>
      <component name="LedgerEJB" stereotype="EJBEntityBean">
        <property set="J2EE" name="EJBNameInJar" value="Ledger"/>
        <property set="J2EE" name="EJBJNDIName" value="shop/Ledger"/>
        <property set="J2EE" name="EJBResources"
                  value="&lt;javax.sql.DataSource,jdbc/First&gt;,&lt;javax.sql.DataSource, jdbc/Ledger &gt;"/>
      </component>

      <component name="NoJndiRefEJB" stereotype="EJBSessionBean">
        <property set="J2EE" name="EJBNameInJar" value="NoJndiRef"/>
        <property set="J2EE" name="EJBReferences" value="&lt;Cart&gt;"/>
      </component>
      <component name="NoResRefEJB" stereotype="EJBEntityBean">
        <property set="J2EE" name="EJBNameInJar" value="NoResRef"/>
        <property set="J2EE" name="EJBPersistenceType" value="Bean"/>
        <property set="J2EE" name="EJBResources" value="&lt;javax.sql.DataSource&gt;"/>
      </component>

      <class name="CatalogServlet" stereotype="HttpServlet"/>

      <association name="CartToOrder" stereotype="EJBReference">
        <property set="J2EE" name="EJBRefName" value="ejb/Order"/>
        <end name="cart" supplier="CartEJB" navigable="false"/>
        <end name="order" supplier="OrderEJB">
          <property set="J2EE" name="Role" value=""/>
        </end>
      </association>
      <association name="ServletToCatalog" stereotype="EJBReference">
        <property set="Web" name="EJBRefName" value="ejb/Account"/>
        <end name="servlet" supplier="CatalogServlet" navigable="false"/>
        <end name="catalog" supplier="CatalogEJB">
          <property set="Web" name="Role" value=""/>
        </end>
      </association>
      <association name="ServletToCart" stereotype="EJBReference">
        <property set="Web" name="EJBRefName" value="ejb/Shopping Cart"/>
        <end name="servlet" supplier="CatalogServlet" navigable="false"/>
        <end name="cart" supplier="CartEJB">
          <property set="Web" name="Role" value=""/>
        </end>
      </association>
    </package>
  </model>
  <database>
    <table name="ORDERS" bean="Shop::acme::OrderEJB"/>
  </database>
</models>)";

// Runs the helper on the beans of kShop. GoogleTest builds a new fixture object for each test, so
// the counters start at 1 every time and one test's beans cannot shift another test's numbers.
class WebSphereModelTest : public ::testing::Test {
 protected:
  WebSphereModelTest() { helper.setCommon(fx.common); }

  // Takes the short name of a component or class and adds the path of the one package in which
  // kShop keeps them all.
  host::Element* element(const std::string& name) const { return fx.element("Shop::acme::" + name); }

  // Members are initialized in the order they are declared. The fixture has to come first because
  // common is a reference into it, and the constructor body then hands that object to the helper.
  testsupport::ModelFixture fx{kShop};
  CDeployVeskCommon& common = fx.common;
  CWebSphere_Helper helper;
};

// Shows which counters a bean moves. Mailer is message driven and gets no extension, yet it uses
// up number 2, so Catalog's extension is number 3. Reference bindings have a counter of their own
// that runs on across beans: Cart takes 1 and 2, Mailer takes 3.
TEST_F(WebSphereModelTest, ExtensionsAndBindingsNumberedAcrossBeansAndReferenceLists) {
  // The extension and binding calls are made for the same beans in the same order. Since ids come
  // from counters, swapping two beans here changes the expected numbers below.
  for (const char* bean : {"CartEJB", "MailerEJB", "CatalogEJB"}) {
    helper.SetIbmEjbJarExt(element(bean));
    helper.SetIbmEjbJarBnd(element(bean));
  }
  const std::string ext =
      file({kEjbExtRoot, kEjbJarLine,
            R"(<ejbExtensions xmi:type="ejbext:SessionExtension" xmi:id="SessionExtension_1" timeout="600">)",
            R"(<enterpriseBean xmi:type="ejb:Session" href="META-INF/ejb-jar.xml#Cart"/>)",
            R"(<structure xmi:id="BeanStructure_1" inheritenceRoot="false"/>)",
            R"(<beanCache xmi:id="BeanCache_1" activateAt="ONCE"/>)",
            R"(<internationalization xmi:id="BeanInternationalization_1" invocationLocale="CALLER"/>)",
            R"(<localTran xmi:id="LocalTran_1" boundary="BEAN_METHOD" unresolvedAction="ROLLBACK"/>)",
            "</ejbExtensions>",
            R"(<ejbExtensions xmi:type="ejbext:SessionExtension" xmi:id="SessionExtension_3" timeout="600">)",
            R"(<enterpriseBean xmi:type="ejb:Session" href="META-INF/ejb-jar.xml#Catalog"/>)",
            R"(<structure xmi:id="BeanStructure_3" inheritenceRoot="false"/>)",
            R"(<beanCache xmi:id="BeanCache_3" activateAt="ONCE"/>)",
            R"(<internationalization xmi:id="BeanInternationalization_3" invocationLocale="CALLER"/>)",
            R"(<localTran xmi:id="LocalTran_3" boundary="BEAN_METHOD" unresolvedAction="ROLLBACK"/>)",
            "</ejbExtensions>"},
           kEjbExtEnd);
  // Cart's first reference comes from the association: ejb/Order becomes the fragment ejb.Order,
  // and the JNDI name is the one of the Order bean. The second comes from the EJBReferences text,
  // whose second field, legacy/Stock, supplies both JNDI name and fragment. Mailer's field is
  // written with blanks around it, which are trimmed. Mailer's binding also has no enterpriseBean
  // line.
  const std::string bnd = file(
      {kEjbBndRoot, kEjbJarLine, R"(<ejbBindings xmi:id="EnterpriseBeanBinding_1" jndiName="shop/Cart">)",
       "<ejbRefBindings xmi:id='EjbRefBinding_1' jndiName='shop/Order'>",
       "    <bindingEjbRef href='META-INF/ejb-jar.xml#ejb.Order'/>", "</ejbRefBindings>",
       "<ejbRefBindings xmi:id='EjbRefBinding_2' jndiName='legacy/Stock'>",
       "    <bindingEjbRef href='META-INF/ejb-jar.xml#legacy.Stock'/>", "</ejbRefBindings>",
       R"(  <enterpriseBean xmi:type="ejb:Session" href="META-INF/ejb-jar.xml#Cart"/>)", "</ejbBindings>",
       R"(<ejbBindings xmi:id="EnterpriseBeanBinding_2" jndiName="shop/Mailer">)",
       "<ejbRefBindings xmi:id='EjbRefBinding_3' jndiName='shop/Cart'>",
       "    <bindingEjbRef href='META-INF/ejb-jar.xml#shop.Cart'/>", "</ejbRefBindings>", "</ejbBindings>",
       R"(<ejbBindings xmi:id="EnterpriseBeanBinding_3" jndiName="shop/Catalog">)",
       R"(  <enterpriseBean xmi:type="ejb:Session" href="META-INF/ejb-jar.xml#Catalog"/>)", "</ejbBindings>"},
      kEjbBndEnd);
  EXPECT_EQ(helper.getIbmEjbJarExt(), ext);
  EXPECT_EQ(helper.getIbmEjbJarBnd(), bnd);
  expectWellFormed(ext);
  expectWellFormed(bnd);
}

// Covers what container-managed beans add: finder descriptors built from the home interface, a
// data source on each binding, and a default data source at the end of the file.
TEST_F(WebSphereModelTest, ContainerManagedBeansGetFindersDataSourcesAndTheDefault) {
  // The ampersand is deliberate. The name goes into XML attributes, so it must come out as R&amp;D
  // in each data source line.
  helper.setDataSourceName("jdbc/R&D");
  for (const char* bean : {"OrderEJB", "CustomerEJB"}) {
    helper.SetIbmEjbJarExt(element(bean));
    helper.SetIbmEjbJarBnd(element(bean));
  }
  // Of Order's home operations only findByCustomer and findAll become finders; create and
  // findByPrimaryKey are left out. In parms each type is followed by a blank and the return
  // parameter is skipped, though it stands between the two others: int and java.lang.String give
  // "int java.lang.String ". A finder without a query keeps an empty ejbqlQueryString, and finder
  // numbers run on, so Customer's is 3.
  const std::string ext = file(
      {kEjbExtRoot,
       kEjbJarLine,
       R"(<ejbExtensions xmi:type="ejbext:ContainerManagedEntityExtension" xmi:id="ContainerManagedEntityExtension_1">)",
       R"(<enterpriseBean xmi:type="ejb:ContainerManagedEntity" href="META-INF/ejb-jar.xml#Order"/>)",
       R"(<structure xmi:id="BeanStructure_1" inheritenceRoot="false"/>)",
       R"(<beanCache xmi:id="BeanCache_1" activateAt="TRANSACTION" loadAt="TRANSACTION"/>)",
       R"(<internationalization xmi:id="BeanInternationalization_1" invocationLocale="CALLER"/>)",
       R"(<localTran xmi:id="LocalTran_1" boundary="BEAN_METHOD" unresolvedAction="ROLLBACK"/>)",
       R"(<finderDescriptors xmi:type="ejbext:EjbqlFinderDescriptor" xmi:id="EjbqlFinderDescriptor_1" ejbqlQueryString="SELECT OBJECT(o) FROM Order o WHERE o.total &gt;= ?1 AND o.total &lt; 100 AND o.name &lt;&gt; &quot;R&amp;D&quot;">)",
       R"(  <finderMethodElements xmi:id="MethodElement_1" name="findByCustomer" parms="int java.lang.String " type="Home">)",
       R"(    <enterpriseBean xmi:type="ejb:ContainerManagedEntity" href="META-INF/ejb-jar.xml#Order"/>)",
       "  </finderMethodElements>",
       "</finderDescriptors>",
       R"(<finderDescriptors xmi:type="ejbext:EjbqlFinderDescriptor" xmi:id="EjbqlFinderDescriptor_2" ejbqlQueryString="">)",
       R"(  <finderMethodElements xmi:id="MethodElement_2" name="findAll" parms="" type="Home">)",
       R"(    <enterpriseBean xmi:type="ejb:ContainerManagedEntity" href="META-INF/ejb-jar.xml#Order"/>)",
       "  </finderMethodElements>",
       "</finderDescriptors>",
       "</ejbExtensions>",
       R"(<ejbExtensions xmi:type="ejbext:ContainerManagedEntityExtension" xmi:id="ContainerManagedEntityExtension_2">)",
       R"(<enterpriseBean xmi:type="ejb:ContainerManagedEntity" href="META-INF/ejb-jar.xml#Customer"/>)",
       R"(<structure xmi:id="BeanStructure_2" inheritenceRoot="false"/>)",
       R"(<beanCache xmi:id="BeanCache_2" activateAt="TRANSACTION" loadAt="TRANSACTION"/>)",
       R"(<internationalization xmi:id="BeanInternationalization_2" invocationLocale="CALLER"/>)",
       R"(<localTran xmi:id="LocalTran_2" boundary="BEAN_METHOD" unresolvedAction="ROLLBACK"/>)",
       R"(<finderDescriptors xmi:type="ejbext:EjbqlFinderDescriptor" xmi:id="EjbqlFinderDescriptor_3" ejbqlQueryString="SELECT OBJECT(c) FROM Customer c WHERE c.name = ?1">)",
       R"(  <finderMethodElements xmi:id="MethodElement_3" name="findByName" parms="java.lang.String " type="Home">)",
       R"(    <enterpriseBean xmi:type="ejb:ContainerManagedEntity" href="META-INF/ejb-jar.xml#Customer"/>)",
       "  </finderMethodElements>",
       "</finderDescriptors>",
       "</ejbExtensions>"},
      kEjbExtEnd);
  // Customer has no JNDI name in the model, so the path of its home interface stands in:
  // acme/CustomerHome. The two beans take resource numbers 1 and 2, and the default data source is
  // written with 3, the next free one, without using it up. A second call therefore shows 3 again
  // and not 4.
  const std::string bnd = file(
      {kEjbBndRoot, kEjbJarLine, R"(<ejbBindings xmi:id="EnterpriseBeanBinding_1" jndiName="shop/Order">)",
       R"(  <datasource xmi:id="ResourceRefBinding_1" jndiName="jdbc/R&amp;D"/>)",
       R"(  <enterpriseBean xmi:type="ejb:ContainerManagedEntity" href="META-INF/ejb-jar.xml#Order"/>)",
       "</ejbBindings>", R"(<ejbBindings xmi:id="EnterpriseBeanBinding_2" jndiName="acme/CustomerHome">)",
       R"(  <datasource xmi:id="ResourceRefBinding_2" jndiName="jdbc/R&amp;D"/>)",
       R"(  <enterpriseBean xmi:type="ejb:ContainerManagedEntity" href="META-INF/ejb-jar.xml#Customer"/>)",
       "</ejbBindings>", R"(<defaultDatasource xmi:id="ResourceRefBinding_3" jndiName="jdbc/R&amp;D"/>)"},
      kEjbBndEnd);
  EXPECT_EQ(helper.getIbmEjbJarExt(), ext);
  EXPECT_EQ(helper.getIbmEjbJarBnd(), bnd);
  EXPECT_EQ(helper.getIbmEjbJarBnd(), bnd);  // the default data source borrows its number
  expectWellFormed(ext);
  expectWellFormed(bnd);
  pugi::xml_document doc;
  // ASSERT stops here on a parse failure, because the query below would then have no document to
  // search.
  ASSERT_TRUE(testsupport::parsesAsXml(ext, doc));
  // Closes the circle on escaping: after parsing, the attribute must read exactly like the query
  // in the model, with its comparison signs, ampersand and quotes. The first descriptor in the
  // document is the one of findByCustomer.
  EXPECT_STREQ(doc.select_node("//finderDescriptors").node().attribute("ejbqlQueryString").value(),
               R"(SELECT OBJECT(o) FROM Order o WHERE o.total >= ?1 AND o.total < 100 AND o.name <> "R&D")");
  // Only the bean with a table is mapped.
  EXPECT_EQ(helper.getEJB(), std::vector<host::Element*>{element("OrderEJB")});
}

// Entity beans whose persistence is not marked as Container bind a resource reference instead of a
// bare data source, and they get no finder descriptors.
TEST_F(WebSphereModelTest, OtherEntityBeansBindTheirResourceReference) {
  // This name becomes the JNDI name of both resource bindings and of the default data source. The
  // names in the EJBResources property only decide which reference the binding points at.
  helper.setDataSourceName("jdbc/Shop");
  for (const char* bean : {"StockEJB", "LedgerEJB"}) {
    helper.SetIbmEjbJarExt(element(bean));
    helper.SetIbmEjbJarBnd(element(bean));
  }
  // Ledger has no persistence type: no extension, but a resource binding.
  const std::string ext =
      file({kEjbExtRoot, kEjbJarLine,
            "<ejbExtensions xmi:type='ejbext:EntityExtension' xmi:id='EntityExtension_1'>",
            "<enterpriseBean xmi:type='ejb:Entity' href='META-INF/ejb-jar.xml#Stock'/>",
            "<structure xmi:id='BeanStructure_1' inheritenceRoot='false'/>",
            "<beanCache xmi:id='BeanCache_1' activateAt='TRANSACTION' loadAt='TRANSACTION'/>",
            "<internationalization xmi:id='BeanInternationalization_1' invocationLocale='CALLER'/>",
            "<localTran xmi:id='LocalTran_1' boundary='BEAN_METHOD' unresolvedAction='ROLLBACK'/>",
            "</ejbExtensions>"},
           kEjbExtEnd);
  // Stock's resource list is empty, so the fragment falls back to jdbc.ResRefName. Ledger lists
  // two entries, jdbc/First and jdbc/Ledger; a single binding is written, for the last one, with
  // the blanks around its name trimmed.
  const std::string bnd = file(
      {kEjbBndRoot, kEjbJarLine, R"(<ejbBindings xmi:id="EnterpriseBeanBinding_1" jndiName="shop/Stock">)",
       R"(  <resRefBindings xmi:id="ResourceRefBinding_1" jndiName="jdbc/Shop">)",
       R"(    <bindingResourceRef href="META-INF/ejb-jar.xml#jdbc.ResRefName"/>)", "  </resRefBindings>",
       "  <enterpriseBean xmi:type='ejb:Entity' href='META-INF/ejb-jar.xml#Stock'/>", "</ejbBindings>",
       R"(<ejbBindings xmi:id="EnterpriseBeanBinding_2" jndiName="shop/Ledger">)",
       R"(  <resRefBindings xmi:id="ResourceRefBinding_2" jndiName="jdbc/Shop">)",
       R"(    <bindingResourceRef href="META-INF/ejb-jar.xml#jdbc.Ledger"/>)", "  </resRefBindings>",
       "  <enterpriseBean xmi:type='ejb:Entity' href='META-INF/ejb-jar.xml#Ledger'/>", "</ejbBindings>",
       R"(<defaultDatasource xmi:id="ResourceRefBinding_3" jndiName="jdbc/Shop"/>)"},
      kEjbBndEnd);
  EXPECT_EQ(helper.getIbmEjbJarExt(), ext);
  EXPECT_EQ(helper.getIbmEjbJarBnd(), bnd);
  expectWellFormed(ext);
  expectWellFormed(bnd);
  // Neither bean has a table in the model's database section, so none is reported as mapped.
  // Order, the only bean named there, is not fed in this test.
  EXPECT_TRUE(helper.getEJB().empty());
}

// Feeds the same references to the binding writer and to the web.xml writer, then checks that the
// two agree. Both have to turn a reference name into an id in the same way, or the bindings would
// point at nothing.
TEST_F(WebSphereModelTest, WebReferencesPointAtWebXmlIds) {
  CWeblogic61_WebHelper webXml;
  for (host::AssociationEnd* reference : common.getEjbReferences(element("CatalogServlet"))) {
    helper.AddEjbRef(reference);
    // The two null arguments take the place of the bean's interfaces, which do not matter for this
    // check. The server name does: with WebSphere the entries carry the id attributes that are
    // looked up below.
    webXml.AddEjbRef(common, reference, reference->getSupplier(), nullptr, nullptr, "WebSphere");
  }
  // In a fragment the slash becomes a dot and the blank an underscore, so ejb/Shopping Cart turns
  // into ejb.Shopping_Cart. The JNDI names come from the beans and are written unchanged.
  const std::string expected =
      file({kWebBndRoot, "<webapp href='WEB-INF/web.xml#Shop_App'/>",
            "<ejbRefBindings xmi:id='EjbRef_1' jndiName='shop/Catalog'>",
            "    <bindingEjbRef href='WEB-INF/web.xml#ejb.Account'/>", "</ejbRefBindings>",
            "<ejbRefBindings xmi:id='EjbRef_2' jndiName='shop/Cart'>",
            "    <bindingEjbRef href='WEB-INF/web.xml#ejb.Shopping_Cart'/>", "</ejbRefBindings>"},
           kWebBndEnd);
  EXPECT_EQ(helper.getIbmWebBnd("Shop App"), expected);

  // Every fragment names an id that web.xml, written for the same unit, really carries.
  const std::string body = webXml.getWebString(common);
  pugi::xml_document webDoc, bndDoc;
  ASSERT_TRUE(testsupport::parsesAsXml(
      webXml.getWebSphereStandardHeader("Shop App") + body + webXml.getWebStandardFooter(), webDoc));
  ASSERT_TRUE(testsupport::parsesAsXml(expected, bndDoc));
  std::set<std::string> ids;
  // Collects ids from every element, whatever its name, so the unit's own id on the root is in the
  // set along with those of the references.
  for (const auto& hit : webDoc.select_nodes("//*[@id]")) ids.insert(hit.node().attribute("id").value());
  for (const auto& hit : bndDoc.select_nodes("//*[@href]")) {
    // Takes what follows the number sign, so WEB-INF/web.xml#ejb.Account gives ejb.Account.
    // Without such a sign find returns npos, adding 1 wraps to 0, and the whole href is looked up,
    // which then fails the check instead of passing unnoticed.
    std::string href = hit.node().attribute("href").value();
    // The ids are held in a set, so the count is 0 or 1. This shows that the id exists, not that
    // web.xml uses it only once.
    EXPECT_EQ(ids.count(href.substr(href.find('#') + 1)), 1u) << href;
  }
}

// An entry in angle brackets needs a second field: the JNDI name for a reference, the reference
// name for a resource. With one field missing, the helper has to raise an error rather than write
// a binding without a target.
TEST_F(WebSphereModelTest, EntriesWithoutASecondFieldAreRefused) {
  // Each case names the bean, the method expected as the error's source and a piece of the
  // description. Both errors are provoked through SetIbmEjbJarBnd, but the one on references
  // carries the name of AddEjbJarRef, where it arises.
  const struct {
    const char* bean;
    const char* source;
    const char* property;
  } cases[] = {
      {"NoJndiRefEJB", "CWebSphere_Helper.AddEjbJarRef", "EJBReferences entry '<Cart>'"},
      {"NoResRefEJB", "CWebSphere_Helper.SetIbmEjbJarBnd", "EJBResources entry '<javax.sql.DataSource>'"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bean);
    // A helper of its own for each case keeps the numbers and entries of one refusal out of the
    // next.
    CWebSphere_Helper fresh;
    fresh.setCommon(common);
    try {
      fresh.SetIbmEjbJarBnd(element(c.bean));
      // ADD_FAILURE records the failure without leaving the function, unlike FAIL, so the
      // remaining checks and the next case still run.
      ADD_FAILURE() << "accepted";
    } catch (const platform::DeployError& e) {
      EXPECT_EQ(e.source(), c.source);
      EXPECT_NE(e.description().find(c.property), std::string::npos) << e.description();
      // The bean is searched for by its component name, such as NoJndiRefEJB, which is longer than
      // its name in the jar. That is the name under which a user finds it in the model.
      EXPECT_NE(e.description().find(c.bean), std::string::npos) << e.description();
    }
    // After the error the file must be back to its bare frame, with no binding opened and left
    // unfinished.
    EXPECT_EQ(fresh.getIbmEjbJarBnd(), file({kEjbBndRoot, kEjbJarLine}, kEjbBndEnd));
  }
}

// Once the helper knows the descriptors, it takes ids from them instead of deriving them from
// names, and drops entries the descriptors do not describe. Numbers handed out earlier stay as
// they are, so the output has gaps.
TEST_F(WebSphereModelTest, GivenTheDescriptorsTheFilesPointAtTheirIdsAndBindNothingElse) {
  // ejb-jar.xml describes Cart, with ejb/Order only, and Stock; web.xml holds ejb/Account
  // as a local reference and one page. Both come after the entries: any order will do.
  helper.setDataSourceName("jdbc/Shop");
  // Binding numbers 1, 2 and 3 go to Cart, Catalog and Stock. Catalog is missing from ejb-jar.xml
  // and disappears from both files, and Stock keeps number 3.
  for (const char* bean : {"CartEJB", "CatalogEJB", "StockEJB"}) {
    helper.SetIbmEjbJarExt(element(bean));
    helper.SetIbmEjbJarBnd(element(bean));
  }
  helper.addServletExtension("index.jsp");
  // This page has no servlet in web.xml, so no extension may be written for it.
  helper.addServletExtension("gone.jsp");
  for (host::AssociationEnd* reference : common.getEjbReferences(element("CatalogServlet")))
    helper.AddEjbRef(reference);
  // Most ids differ on purpose from what the names would give: Cart_1 for Cart, ejb.Order_7 for
  // ejb/Order, res_1 for jdbc/ResRefName. A helper that went on deriving ids from names would
  // fail. Cart's legacy/Stock reference is not listed here, so its binding goes.
  helper.setEjbJarXml(R"(<ejb-jar id="ejb-jar_ID"><enterprise-beans>
      <session id="Cart_1"><ejb-name>Cart</ejb-name>
        <ejb-ref id="ejb.Order_7"><ejb-ref-name>ejb/Order</ejb-ref-name></ejb-ref></session>
      <entity id="Stock"><ejb-name>Stock</ejb-name>
        <resource-ref id="res_1"><res-ref-name>jdbc/ResRefName</res-ref-name></resource-ref></entity>
    </enterprise-beans></ejb-jar>)");
  // ejb/Account exists only as a local reference, so it gets no binding and the remaining one
  // keeps the id EjbRef_2. The root's id App_9 replaces the one derived from the unit name.
  helper.setWebXml(R"(<web-app id="App_9">
      <servlet id="s_1"><servlet-name>index.jsp</servlet-name></servlet>
      <ejb-local-ref id="ejb.Account"><ejb-ref-name>ejb/Account</ejb-ref-name></ejb-local-ref>
      <ejb-ref id="cart_2"><ejb-ref-name>ejb/Shopping Cart</ejb-ref-name></ejb-ref></web-app>)");

  const std::string bnd = helper.getIbmEjbJarBnd();
  // The default data source gets number 2 here: the session beans take no resource number, so only
  // Stock has used one.
  EXPECT_EQ(
      bnd,
      file(
          {kEjbBndRoot, kEjbJarLine, R"(<ejbBindings xmi:id="EnterpriseBeanBinding_1" jndiName="shop/Cart">)",
           "<ejbRefBindings xmi:id='EjbRefBinding_1' jndiName='shop/Order'>",
           "    <bindingEjbRef href='META-INF/ejb-jar.xml#ejb.Order_7'/>", "</ejbRefBindings>",
           R"(  <enterpriseBean xmi:type="ejb:Session" href="META-INF/ejb-jar.xml#Cart_1"/>)",
           "</ejbBindings>", R"(<ejbBindings xmi:id="EnterpriseBeanBinding_3" jndiName="shop/Stock">)",
           R"(  <resRefBindings xmi:id="ResourceRefBinding_1" jndiName="jdbc/Shop">)",
           R"(    <bindingResourceRef href="META-INF/ejb-jar.xml#res_1"/>)", "  </resRefBindings>",
           "  <enterpriseBean xmi:type='ejb:Entity' href='META-INF/ejb-jar.xml#Stock'/>", "</ejbBindings>",
           R"(<defaultDatasource xmi:id="ResourceRefBinding_2" jndiName="jdbc/Shop"/>)"},
          kEjbBndEnd));
  const std::string ext = helper.getIbmEjbJarExt();
  EXPECT_NE(ext.find("href=\"META-INF/ejb-jar.xml#Cart_1\""), std::string::npos);
  // Searching for the bare name covers all places where the dropped bean could still appear, its
  // enterpriseBean line as well as anything around it.
  EXPECT_EQ(ext.find("Catalog"), std::string::npos);
  EXPECT_EQ(helper.getIbmWebExt("Shop"),
            file({kWebExtRoot, "<webApp href='WEB-INF/web.xml#App_9'/>",
                  "<extendedServlets xmi:id='ServletExtension_1'>",
                  "<extendedServlet href='WEB-INF/web.xml#s_1'/>", "</extendedServlets>"},
                 kWebExtEnd));
  EXPECT_EQ(helper.getIbmWebBnd("Shop"),
            file({kWebBndRoot, "<webapp href='WEB-INF/web.xml#App_9'/>",
                  "<ejbRefBindings xmi:id='EjbRef_2' jndiName='shop/Cart'>",
                  "    <bindingEjbRef href='WEB-INF/web.xml#cart_2'/>", "</ejbRefBindings>"},
                 kWebBndEnd));
}

TEST(WebSphereBindingTest, AReferenceNameIsBoundToOneBean) {
  // The page's ejb/Kasse leads to Teller, the servlet's to Vault: web.xml holds the first.
  testsupport::ModelFixture fx(descriptortest::oddBankDocument());
  CWebSphere_Helper helper;
  helper.setCommon(fx.common);
  // The at call throws if the page has no reference, so a change in the shared model shows up here
  // and not as a puzzling mismatch further down.
  host::AssociationEnd* page =
      fx.common.getEjbReferences(fx.element("BankWeb::Zahlung ::überweisen.jsp")).at(0);
  host::AssociationEnd* servlet =
      fx.common.getEjbReferences(fx.element("Bank::bank::web::KasseServlet")).at(0);
  // The premise of the test: with different names there would be no clash and the comparison below
  // would prove nothing, so the test stops if this fails.
  ASSERT_EQ(utils::getEjbRefName(page), utils::getEjbRefName(servlet));
  // Three calls leave two entries, numbered 1 and 2 without a gap, and both carry the same JNDI
  // name.
  for (host::AssociationEnd* reference : {page, servlet, page}) helper.AddEjbRef(reference);
  // Begins with the quote that closes the id, because the number is put in front when the expected
  // text is assembled. The blank and the umlaut of the JNDI name pass through unchanged; only the
  // fragment is converted.
  const std::string binding =
      "' jndiName='bank/Kasse Zürich'>\r\n    <bindingEjbRef href='WEB-INF/web.xml#ejb.Kasse'/>\r\n"
      "</ejbRefBindings>\r\n";
  EXPECT_EQ(helper.getIbmWebBnd("Bank"), file({kWebBndRoot, "<webapp href='WEB-INF/web.xml#Bank'/>"}, "") +
                                             "<ejbRefBindings xmi:id='EjbRef_1" + binding +
                                             "<ejbRefBindings xmi:id='EjbRef_2" + binding + kWebBndEnd);
}

}  // namespace
