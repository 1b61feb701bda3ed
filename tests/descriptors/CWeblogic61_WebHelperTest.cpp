// web.xml in its three header forms and weblogic.xml.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/SelectionTree.h"
#include "core/utils.h"
#include "descriptors/CWeblogic61_WebHelper.h"
#include "descriptors/ShopBeansFixture.h"
#include "host/Host.h"
#include "modeldoc/DocJ2EEService.h"
#include "support/ModelFixture.h"
#include "support/TestSupport.h"
#include "support/XmlCheck.h"
#include "tools/XmlValidation.h"

namespace {

using descriptortest::crlf;
using descriptortest::kXmlDeclaration;

// Each class stands for one case. A URL pattern counts only inside angle brackets, so /status
// gives StatusServlet no mapping, while an empty field before /checkout is skipped. The reference
// name is set both on the association and on its end, and the association's must win. ToCatalog
// has no name at all and Customer no JNDI name, which forces the fallbacks. lost.jsp lacks a file
// name and so counts as not generated.
const std::string kWebModel = "<models>\n" + testsupport::javaCodeModel("Shop", R"(
  <package name="com"><package name="acme">
    <class name="AuthFilter" stereotype="ServletFilter">
      <property set="J2EE" name="ServletURLPattern" value="&lt;/*&gt;, &lt; /secure/* &gt;"/>
    </class>
    <class name="StartupListener" stereotype="ServletListener"/>
    <class name="CartServlet" stereotype="HttpServlet">
      <property set="J2EE" name="ServletURLPattern" value="&lt;/cart&gt;,&lt;,/checkout&gt;"/>
    </class>
    <class name="StatusServlet" stereotype="HttpServlet">
      <property set="J2EE" name="ServletURLPattern" value="/status"/>
    </class>
    <class name="PingServlet" stereotype="GenericServlet">
      <property set="J2EE" name="ServletURLPattern" value="&lt;/ping&gt;"/>
    </class>

    <class name="AccountHome" stereotype="EJBEntityHomeInterface"/>
    <class name="Account" stereotype="EJBRemoteInterface"/>
    <component name="AccountEJB" stereotype="EJBEntityBean">
      <property set="J2EE" name="EJBNameInJar" value="Account"/>
      <property set="J2EE" name="EJBJNDIName" value="shop/a&lt;b"/>
      <resides class="AccountHome"/> <resides class="Account"/>
    </component>
    <class name="CustomerLocalHome" stereotype="EJBEntityLocalHomeInterface"/>
    <class name="CustomerLocal" stereotype="EJBLocalInterface"/>
    <component name="CustomerEJB" stereotype="EJBEntityBean">
      <property set="J2EE" name="EJBNameInJar" value="Customer"/>
      <resides class="CustomerLocalHome"/> <resides class="CustomerLocal"/>
    </component>
    <class name="CatalogHome" stereotype="EJBSessionHomeInterface"/>
    <class name="Catalog" stereotype="EJBRemoteInterface"/>
    <component name="CatalogEJB" stereotype="EJBSessionBean">
      <property set="J2EE" name="EJBJNDIName" value="shop/Catalog"/>
      <resides class="CatalogHome"/> <resides class="Catalog"/>
    </component>

    <association name="ToAccount" stereotype="EJBReference">
      <property set="J2EE" name="EJBRefName" value="ejb/Account"/>
      <end supplier="CartServlet" navigable="false"/>
      <end supplier="AccountEJB"><property set="J2EE" name="EJBRefName" value="end"/></end>
    </association>
    <association name="ToCustomer" stereotype="EJBLocalReference">
      <property set="Web" name="EJBRefName" value="ejb/Customer"/>
      <end supplier="CartServlet" navigable="false"/>
      <end supplier="CustomerEJB"><property set="Web" name="EJBRefName" value="end"/></end>
    </association>
    <association name="ToAccountLocally" stereotype="EJBLocalReference">
      <property set="J2EE" name="EJBRefName" value="ejb/Account"/>
      <end supplier="CartServlet" navigable="false"/>
      <end supplier="AccountEJB"><property set="J2EE" name="EJBRefName" value="end"/></end>
    </association>
    <association name="ToCatalog" stereotype="EJBReference">
      <end supplier="CartServlet" navigable="false"/>
      <end supplier="CatalogEJB"/>
    </association>
  </package></package>)") + R"(
  <model name="web" stereotype="VirtualDirectory" kinds="Web">
    <class name="view.jsp" stereotype="JSP"><property set="Web" name="File Name" value="view.jsp"/></class>
    <class name="lost.jsp" stereotype="JSP"/>
    <class name="404.jsp" stereotype="JSP"><property set="Web" name="File Name" value="404.jsp"/></class>
    <class name="R&amp;D.jsp" stereotype="JSP"><property set="Web" name="File Name" value="R&amp;D.jsp"/></class>
  </model>
</models>)";

// Line ends are plain here, because the expected texts pass through crlf before they are compared.
// The root element is included, as it is the same in each 2.3 file.
const std::string kWebApp23 =
    "<!DOCTYPE web-app PUBLIC '-//Sun Microsystems, Inc.//DTD Web Application 2.3//EN' "
    "'http://java.sun.com/dtd/web-app_2_3.dtd'>\n<web-app>\n";
// Stops after the document type, unlike the 2.3 constant: the root that follows is either plain or
// carries an id and a display name, so each test adds its own.
const std::string kWebApp22 =
    "<!DOCTYPE web-app PUBLIC '-//Sun Microsystems, Inc.//DTD Web Application 2.2//EN' "
    "'http://java.sun.com/j2ee/dtds/web-app_2_2.dtd'>\n";
// Every web.xml in these tests contains this block, even that of an empty module.
const std::string kSessionConfig = R"(    <session-config>
        <session-timeout>30</session-timeout>
    </session-config>
)";
// Starts directly with the document type: unlike web.xml, this file has no XML declaration in
// front.
const std::string kWeblogicHeader =
    "<!DOCTYPE weblogic-web-app PUBLIC '-//BEA Systems, Inc.//DTD Web Application 6.0//EN' "
    "'http://www.bea.com/servers/wls610/dtd/weblogic-web-jar.dtd'>\n<weblogic-web-app>\n"
    "  <description>WebLogic Descriptor</description>\n";

// A DTD fixes the sequence of the children of web-app, so correct elements in the wrong order are
// still invalid. The list serves childrenInOrder as the reference for 2.3.
const std::vector<std::string> kWebApp23Order = {"icon",
                                                 "display-name",
                                                 "description",
                                                 "distributable",
                                                 "context-param",
                                                 "filter",
                                                 "filter-mapping",
                                                 "listener",
                                                 "servlet",
                                                 "servlet-mapping",
                                                 "session-config",
                                                 "mime-mapping",
                                                 "welcome-file-list",
                                                 "error-page",
                                                 "taglib",
                                                 "resource-env-ref",
                                                 "resource-ref",
                                                 "security-constraint",
                                                 "login-config",
                                                 "security-role",
                                                 "env-entry",
                                                 "ejb-ref",
                                                 "ejb-local-ref"};
// The 2.2 sequence is the 2.3 one without filter, filter-mapping, listener, resource-env-ref and
// ejb-local-ref. The tests on what is left out or forces the newer header rest on that difference.
const std::vector<std::string> kWebApp22Order = {
    "icon",          "display-name",    "description",    "distributable",       "context-param",
    "servlet",       "servlet-mapping", "session-config", "mime-mapping",        "welcome-file-list",
    "error-page",    "taglib",          "resource-ref",   "security-constraint", "login-config",
    "security-role", "env-entry",       "ejb-ref"};

// Tests share a model and its log through fx but create their own helpers. The log only grows
// within a test, so a test that runs several cases has to remember where each one began.
class CWeblogic61_WebHelperTest : public ::testing::Test {
 protected:
  host::Element* element(const std::string& name) { return fx.element(name); }
  host::Element* shop(const std::string& name) { return fx.element("Shop::com::acme::" + name); }
  // Each association in kWebModel lists the servlet's end first and the bean's end second, so
  // index 1 is the end to pass to AddEjbRef. The at call throws if an association has fewer ends.
  host::AssociationEnd* referenceEnd(const std::string& association) {
    return fx.as<host::Association>("Shop::com::acme::" + association)->getEnds().at(1);
  }

  // What web gathering feeds, in this order: a filter, a listener, JSPs and servlets, then
  // the references, a local one first, one twice, and a local one under a name already used.
  void feed(CWeblogic61_WebHelper& helper, const std::string& server) {
    helper.addServletFile(shop("AuthFilter"), server);
    helper.addServletFile(shop("StartupListener"), server);
    // The dotted name is turned into a path, with the last dot kept for the extension:
    // shop.cart.view.jsp is served from /shop/cart/view.jsp and mapped to /shop/cart/view.
    helper.addJSPFile("shop.cart.view.jsp", server, element("web::view.jsp"), fx.common);
    helper.addServletFile(shop("CartServlet"), server);
    helper.addServletFile(shop("StatusServlet"), server);
    // PingServlet is a GenericServlet and not an HttpServlet. Nothing of it may appear in web.xml,
    // although it has a well-formed URL pattern.
    helper.addServletFile(shop("PingServlet"), server);
    // Without a file name in the model the page counts as missing on disk. It is left out of
    // web.xml and leads to the one error in the log, which has an empty entry before and after it.
    helper.addJSPFile("lost.jsp", server, element("web::lost.jsp"), fx.common);
    helper.addJSPFile("404.jsp", server, element("web::404.jsp"), fx.common);
    helper.addJSPFile("R&D.jsp", server, element("web::R&D.jsp"), fx.common);
    // The local reference is fed first although the DTD puts it last. This shows that web.xml is
    // ordered by section, whereas weblogic.xml keeps the order of the calls.
    helper.AddEjbRef(fx.common, referenceEnd("ToCustomer"), shop("CustomerEJB"), shop("CustomerLocal"),
                     shop("CustomerLocalHome"), server);
    for (int i = 0; i < 2; ++i)
      helper.AddEjbRef(fx.common, referenceEnd("ToAccount"), shop("AccountEJB"), shop("Account"),
                       shop("AccountHome"), server);
    // A local reference under the name of an existing remote one. Its name is already taken in
    // web.xml, so no ejb-local-ref is written for it, but weblogic.xml still gets its description.
    helper.AddEjbRef(fx.common, referenceEnd("ToAccountLocally"), shop("AccountEJB"), shop("Account"),
                     shop("AccountHome"), server);
    helper.AddEjbRef(fx.common, referenceEnd("ToCatalog"), shop("CatalogEJB"), shop("Catalog"),
                     shop("CatalogHome"), server);
  }

  testsupport::ModelFixture fx{kWebModel};
};

// Compares the complete 2.3 file, so a section that is lost, doubled or moved shows up even if the
// result would still be valid XML.
TEST_F(CWeblogic61_WebHelperTest, WebLogicWebXmlHoldsEverySectionInDtdOrder) {
  CWeblogic61_WebHelper helper;
  feed(helper, "");
  const std::string body = helper.getWebString(fx.common);
  const std::string file = helper.getWebStandardHeader() + body + helper.getWebStandardFooter();
  EXPECT_EQ(file, crlf(kXmlDeclaration + "\n" + kWebApp23 + R"(    <filter>
        <filter-name>com.acme.AuthFilter</filter-name>
        <filter-class>com.acme.AuthFilter</filter-class>
    </filter>
    <filter-mapping>
        <filter-name>com.acme.AuthFilter</filter-name>
        <url-pattern>/*</url-pattern>
    </filter-mapping>
    <filter-mapping>
        <filter-name>com.acme.AuthFilter</filter-name>
        <url-pattern>/secure/*</url-pattern>
    </filter-mapping>
    <listener>
        <listener-class>com.acme.StartupListener</listener-class>
    </listener>
    <servlet>
        <servlet-name>shop.cart.view.jsp</servlet-name>
        <jsp-file>/shop/cart/view.jsp</jsp-file>
    </servlet>
    <servlet>
        <servlet-name>com.acme.CartServlet</servlet-name>
        <servlet-class>com.acme.CartServlet</servlet-class>
    </servlet>
    <servlet>
        <servlet-name>com.acme.StatusServlet</servlet-name>
        <servlet-class>com.acme.StatusServlet</servlet-class>
    </servlet>
    <servlet>
        <servlet-name>404.jsp</servlet-name>
        <jsp-file>/404.jsp</jsp-file>
    </servlet>
    <servlet>
        <servlet-name>R&amp;D.jsp</servlet-name>
        <jsp-file>/R&amp;D.jsp</jsp-file>
    </servlet>
    <servlet-mapping>
        <servlet-name>shop.cart.view.jsp</servlet-name>
        <url-pattern>/shop/cart/view</url-pattern>
    </servlet-mapping>
    <servlet-mapping>
        <servlet-name>com.acme.CartServlet</servlet-name>
        <url-pattern>/cart</url-pattern>
    </servlet-mapping>
    <servlet-mapping>
        <servlet-name>com.acme.CartServlet</servlet-name>
        <url-pattern>/checkout</url-pattern>
    </servlet-mapping>
    <servlet-mapping>
        <servlet-name>404.jsp</servlet-name>
        <url-pattern>/404</url-pattern>
    </servlet-mapping>
    <servlet-mapping>
        <servlet-name>R&amp;D.jsp</servlet-name>
        <url-pattern>/R&amp;D</url-pattern>
    </servlet-mapping>
)" + kSessionConfig + R"(    <ejb-ref>
        <ejb-ref-name>ejb/Account</ejb-ref-name>
        <ejb-ref-type>Entity</ejb-ref-type>
        <home>com.acme.AccountHome</home>
        <remote>com.acme.Account</remote>
    </ejb-ref>
    <ejb-ref>
        <ejb-ref-name>shop/Catalog</ejb-ref-name>
        <ejb-ref-type>Session</ejb-ref-type>
        <home>com.acme.CatalogHome</home>
        <remote>com.acme.Catalog</remote>
    </ejb-ref>
    <ejb-local-ref>
        <ejb-ref-name>ejb/Customer</ejb-ref-name>
        <ejb-ref-type>Entity</ejb-ref-type>
        <local-home>com.acme.CustomerLocalHome</local-home>
        <local>com.acme.CustomerLocal</local>
        <ejb-link>Customer</ejb-link>
    </ejb-local-ref>
</web-app>
)"));
  // The missing JSP is reported, and the body does not change when asked again.
  EXPECT_EQ(
      fx.j2ee().logEntries(),
      (std::vector<std::string>{"", "ERROR: JSP lost.jsp not found on disk. Did you 'Generate Code'?", ""}));
  EXPECT_EQ(helper.getWebString(fx.common), body);

  pugi::xml_document doc;
  ASSERT_TRUE(testsupport::parsesAsXml(file, doc));
  // The text comparison above fixes what is written; this check ties the sequence to the DTD, so
  // an expected text adjusted to a wrong order would still fail.
  EXPECT_TRUE(testsupport::childrenInOrder(doc.child("web-app"), kWebApp23Order));
}

// Counts descriptions per call and not per name, unlike web.xml. Both files come from the same
// feed, which makes the difference visible.
TEST_F(CWeblogic61_WebHelperTest, WeblogicXmlDescribesEveryReferenceCall) {
  CWeblogic61_WebHelper helper;
  feed(helper, "");
  const std::string file =
      helper.getWeblogicHeader() + helper.getWeblogicString() + helper.getWeblogicFooter();
  // Used three times in the expected text: twice for the repeated ToAccount call and once for
  // ToAccountLocally. The JNDI name contains a less-than sign, which must be escaped.
  const std::string account = R"(         <ejb-reference-description>
             <ejb-ref-name>ejb/Account</ejb-ref-name>
             <jndi-name>shop/a&lt;b</jndi-name>
         </ejb-reference-description>
)";
  // Customer has no JNDI name, so the path of its local home is used: com/acme/CustomerLocalHome.
  // It stands first because it was fed first.
  EXPECT_EQ(file, crlf(kWeblogicHeader + R"(    <reference-descriptor>
         <ejb-reference-description>
             <ejb-ref-name>ejb/Customer</ejb-ref-name>
             <jndi-name>com/acme/CustomerLocalHome</jndi-name>
         </ejb-reference-description>
)" + account + account +
                       account +
                       R"(         <ejb-reference-description>
             <ejb-ref-name>shop/Catalog</ejb-ref-name>
             <jndi-name>shop/Catalog</jndi-name>
         </ejb-reference-description>
    </reference-descriptor>
</weblogic-web-app>
)"));
  pugi::xml_document doc;
  ASSERT_TRUE(testsupport::parsesAsXml(file, doc));
  // The description belongs to the header and the descriptors to the body, so this also checks
  // that the separately fetched pieces fit together.
  EXPECT_TRUE(
      testsupport::childrenInOrder(doc.child("weblogic-web-app"), {"description", "reference-descriptor"}));
}

// The WebSphere form is Servlet 2.2's: what 2.2 has not stays out, each with a warning.
TEST_F(CWeblogic61_WebHelperTest, WebSphereFormCarriesXmlNameIdsAndLeavesOutWhatServlet22HasNot) {
  CWeblogic61_WebHelper helper;
  // The server name is given with every call because the entries then receive an id attribute,
  // which binding files refer to. The other tests that pass an empty name expect no ids.
  helper.addServletFile(shop("AuthFilter"), "WebSphere");
  helper.addServletFile(shop("StartupListener"), "WebSphere");
  helper.addJSPFile("404.jsp", "WebSphere", element("web::404.jsp"), fx.common);
  helper.addJSPFile("R&D.jsp", "WebSphere", element("web::R&D.jsp"), fx.common);
  helper.AddEjbRef(fx.common, referenceEnd("ToAccount"), shop("AccountEJB"), shop("Account"),
                   shop("AccountHome"), "WebSphere");
  helper.AddEjbRef(fx.common, referenceEnd("ToCustomer"), shop("CustomerEJB"), shop("CustomerLocal"),
                   shop("CustomerLocalHome"), "WebSphere");
  // The 2.2 body drops what that version does not know and logs a warning for each thing dropped.
  // getWebString would write all of it and log none of these.
  const std::string body = helper.getWebString_2_2(fx.common);
  // The name given to the header appears twice in different forms. As an id it has to be an XML
  // name, so the ampersand and the blank each become an underscore, giving R_D_Shop; as display
  // name it is only escaped.
  const std::string file =
      helper.getWebSphereStandardHeader("R&D Shop") + body + helper.getWebStandardFooter();
  EXPECT_EQ(file, crlf(kXmlDeclaration + "\n" + kWebApp22 + R"(<web-app id='R_D_Shop'>
<display-name>R&amp;D Shop</display-name>
    <servlet id='_404.jsp'>
        <servlet-name>404.jsp</servlet-name>
        <jsp-file>/404.jsp</jsp-file>
    </servlet>
    <servlet id='R_D.jsp'>
        <servlet-name>R&amp;D.jsp</servlet-name>
        <jsp-file>/R&amp;D.jsp</jsp-file>
    </servlet>
    <servlet-mapping>
        <servlet-name>404.jsp</servlet-name>
        <url-pattern>/404</url-pattern>
    </servlet-mapping>
    <servlet-mapping>
        <servlet-name>R&amp;D.jsp</servlet-name>
        <url-pattern>/R&amp;D</url-pattern>
    </servlet-mapping>
)" + kSessionConfig + R"(    <ejb-ref id='ejb.Account'>
        <ejb-ref-name>ejb/Account</ejb-ref-name>
        <ejb-ref-type>Entity</ejb-ref-type>
        <home>com.acme.AccountHome</home>
        <remote>com.acme.Account</remote>
    </ejb-ref>
</web-app>
)"));
  // The middle part shared by the expected warnings. An entry reads as element and name, then this
  // text, then the element again; a filter-mapping names its pattern too, so AuthFilter causes
  // three warnings: one for the filter and two for its mappings.
  const std::string why = "): the server runs Servlet 2.2, which has no ";
  EXPECT_EQ(
      fx.j2ee().logEntries(),
      (std::vector<std::string>{
          "WARNING: web.xml leaves out the filter (com.acme.AuthFilter" + why + "filter",
          "WARNING: web.xml leaves out the filter-mapping (com.acme.AuthFilter, /*" + why + "filter-mapping",
          "WARNING: web.xml leaves out the filter-mapping (com.acme.AuthFilter, /secure/*" + why +
              "filter-mapping",
          "WARNING: web.xml leaves out the listener (com.acme.StartupListener" + why + "listener",
          "WARNING: web.xml leaves out the ejb-local-ref (ejb/Customer" + why + "ejb-local-ref"}));

  pugi::xml_document doc;
  ASSERT_TRUE(testsupport::parsesAsXml(file, doc));
  const xmlvalidation::Result valid = xmlvalidation::checkText(file, "web.xml");
  // Both flags are required: ok alone would not tell that a validation took place. The description
  // is printed only if the check fails.
  EXPECT_TRUE(valid.validated && valid.ok()) << valid.describe("web.xml");
}

// The web server's web.xml is 2.2's as long as 2.2 can declare what the module holds; a
// filter, a listener or a local reference makes it 2.3's, with one warning that says why.
TEST_F(CWeblogic61_WebHelperTest, TheOldestHeaderIs22UnlessTheModuleHoldsWhat22CannotDeclare) {
  // Each case fills a new helper, says which version the header must declare and gives the warning
  // expected in the log.
  const struct {
    const char* name;
    // The lambdas use the fixture's model through their captures, so they are called while the
    // test is still running. Taking the helper as a parameter gives every case its own.
    std::function<void(CWeblogic61_WebHelper&)> fill;
    bool servlet23;
    // A null pointer means that nothing may be logged. Otherwise there is one warning for the
    // whole module, listing each cause: the last case joins a filter, its two mappings and a local
    // reference with commas and a final "and".
    const char* warning;
  } cases[] = {
      {"a servlet", [&](auto& h) { h.addServletFile(shop("CartServlet"), ""); }, false, nullptr},
      {"a listener", [&](auto& h) { h.addServletFile(shop("StartupListener"), ""); }, true,
       "WARNING: web.xml declares Servlet 2.3, not 2.2: it holds the listener (com.acme.StartupListener), "
       "which the 2.2 DTD cannot declare, and every server that runs filters and listeners reads 2.3"},
      {"a filter and a local reference",
       [&](auto& h) {
         h.addServletFile(shop("AuthFilter"), "");
         h.AddEjbRef(fx.common, referenceEnd("ToCustomer"), shop("CustomerEJB"), shop("CustomerLocal"),
                     shop("CustomerLocalHome"), "");
       },
       true,
       "WARNING: web.xml declares Servlet 2.3, not 2.2: it holds the filter (com.acme.AuthFilter), "
       "filter-mapping (com.acme.AuthFilter, /*), filter-mapping (com.acme.AuthFilter, /secure/*) and "
       "ejb-local-ref (ejb/Customer), which the 2.2 DTD cannot declare, and every server that runs filters "
       "and "
       "listeners reads 2.3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases write to the same log. Remembering its size lets the check below look at the
    // entries of this case alone.
    const std::size_t before = fx.j2ee().logEntries().size();
    CWeblogic61_WebHelper helper;
    c.fill(helper);
    // The body is fetched before the header, and its text has to suit whichever header is then
    // chosen, as the validation at the end confirms.
    const std::string body = helper.getWebString(fx.common);
    // The choice depends on what the helper holds at this moment, so it has to be asked after
    // everything has been added. Asked earlier, it could declare 2.2 for a module that gets a
    // filter later.
    const std::string header = helper.getWebStandardOldestHeader(fx.common);
    EXPECT_EQ(header, c.servlet23 ? helper.getWebStandardHeader() : helper.getWebStandard_1_2Header());
    // Copies the entries added since the case began. Both iterators must belong to the same
    // container, so this relies on logEntries handing out the same one at each call. The cast
    // gives the signed offset that iterator arithmetic expects.
    const std::vector<std::string> logged(fx.j2ee().logEntries().begin() + static_cast<long>(before),
                                          fx.j2ee().logEntries().end());
    // Comparing the complete list also rules out a second warning, for instance one per element as
    // in the WebSphere form.
    EXPECT_EQ(logged, c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
    const std::string file = header + body + helper.getWebStandardFooter();
    // The text names its own document type, so each case is checked against the version its header
    // declares. A 2.2 header above a filter would fail here.
    const xmlvalidation::Result valid = xmlvalidation::checkText(file, "web.xml");
    EXPECT_TRUE(valid.validated && valid.ok()) << valid.describe("web.xml");
  }
}

// Runs the three headers over the same empty body. Only the declaration, document type and root
// may differ between the cases.
TEST_F(CWeblogic61_WebHelperTest, EmptyModuleHoldsOnlyTheSessionConfigurationUnderEachHeader) {
  const struct {
    const char* name;
    // The lambdas capture nothing and therefore convert to plain function pointers. One signature
    // hides that the WebSphere header takes a name and the two others do not.
    std::string (*header)(CWeblogic61_WebHelper&);
    std::string expected;
    // Points to one of the shared lists, so that each header is checked against the sequence of
    // its own version.
    const std::vector<std::string>* order;
  } cases[] = {
      {"2.3", [](CWeblogic61_WebHelper& h) { return h.getWebStandardHeader(); },
       kXmlDeclaration + "\n" + kWebApp23, &kWebApp23Order},
      {"2.2", [](CWeblogic61_WebHelper& h) { return h.getWebStandard_1_2Header(); },
       kXmlDeclaration + "\n" + kWebApp22 + "<web-app>\n", &kWebApp22Order},
      {"WebSphere", [](CWeblogic61_WebHelper& h) { return h.getWebSphereStandardHeader("Shop"); },
       kXmlDeclaration + "\n" + kWebApp22 + "<web-app id='Shop'>\n<display-name>Shop</display-name>\n",
       &kWebApp22Order},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CWeblogic61_WebHelper helper;
    // getWebString serves all three headers here. That is possible because an empty module has
    // nothing that 2.2 lacks.
    const std::string body = helper.getWebString(fx.common);
    const std::string file = c.header(helper) + body + helper.getWebStandardFooter();
    EXPECT_EQ(file, crlf(c.expected + kSessionConfig + "</web-app>\n"));
    pugi::xml_document doc;
    ASSERT_TRUE(testsupport::parsesAsXml(file, doc));
    EXPECT_TRUE(testsupport::childrenInOrder(doc.child("web-app"), *c.order));
    // Without references there is not even an empty reference-descriptor element, only an empty
    // string between header and footer.
    EXPECT_EQ(helper.getWeblogicString(), "");
  }
  EXPECT_TRUE(fx.j2ee().logEntries().empty());  // nothing a 2.2 server would miss

  // Before any services object the declaration is the bare one.
  EXPECT_EQ(CWeblogic61_WebHelper().getWebStandardHeader(), crlf("<?xml version='1.0'?>\n" + kWebApp23));
  // Line ends are added by this static helper: CR LF on each platform, which is why the expected
  // texts go through crlf first.
  EXPECT_EQ(CWeblogic61_WebHelper::eol("x"), "x\r\n");
}

// Tag libraries reach web.xml only for Tomcat and the Reference Implementation.
TEST(CWeblogic61_WebHelperTagLibs, OneEntryPerUriAndTldUrisCopiedToTheirLocation) {
  // Tag library files are really copied in this test, so it works in a temporary directory. The
  // copied files are compared with their sources at the end.
  testsupport::ScopedTempDir work;
  // Stands in for the user interface and records each question, so the test can show at the end
  // that none was asked.
  testsupport::RecordingUserInterface ui;
  testsupport::ModelFixture fx{
      testsupport::ModelFixture::File{testsupport::sourcePath("examples/shop/model.xml")}};
  // Only the work directory is set; the remaining settings stay empty. The libraries are expected
  // below its classes/webapp/WEB-INF, which is created before the helper copies anything.
  fx.common.SetInitialize("", work.str(), "", "", "", "", "", "", "", "", "", "", "");
  const std::filesystem::path webInf = work.path() / "classes/webapp/WEB-INF";
  std::filesystem::create_directories(webInf);
  SelectionTree tree;
  // The helper takes the selected libraries from the children of this node. A child refers to its
  // library by the model id and counts only when it is checked.
  TreeNode* taglibs = tree.add(nullptr, "Taglibs", "Taglibs", "Top");
  for (const char* library : {"ShopTags", "FormatTags"})
    tree.add(taglibs, fx.id(library), library)->checked = true;

  // index uses shop.tld; list uses it again and the format library; view the format one.
  CWeblogic61_WebHelper helper;
  for (const char* name : {"ShopWeb::index.jsp", "ShopWeb::catalog::list.jsp", "ShopWeb::cart::view.jsp"}) {
    host::Element* page = fx.element(name);
    // The page is registered before its tag libraries, once per page. The helper collects both
    // over all pages and writes them when the body is asked for, with the taglib section after the
    // session configuration.
    helper.addJSPFile(utils::getJavaName(page), "tomcat32", page, fx.common);
    helper.addTagLibSupport(page, "tomcat32", taglibs, fx.common);
  }
  const std::string file =
      helper.getWebStandardHeader() + helper.getWebString(fx.common) + helper.getWebStandardFooter();
  // Two pages use the format library, yet there is one taglib entry, because entries are made per
  // URI. The shop library has none: its pages name the location of the tld file itself as URI, so
  // copying the file there is enough.
  EXPECT_EQ(file, crlf(kXmlDeclaration + "\n" + kWebApp23 + R"(    <servlet>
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
)" + kSessionConfig + R"(    <taglib>
        <taglib-uri>http://acme.com/shop/format</taglib-uri>
        <taglib-location>/WEB-INF/format.tld</taglib-location>
    </taglib>
</web-app>
)"));
  // The copy lands exactly where taglib-location says, directly under WEB-INF.
  EXPECT_EQ(testsupport::readFile(webInf / "format.tld"),
            testsupport::readFile(testsupport::sourcePath("examples/shop/tld/format.tld")));
  // For the shop library the location comes from the URI the pages use, so the file goes into the
  // tlds folder below WEB-INF.
  EXPECT_EQ(testsupport::readFile(webInf / "tlds/shop.tld"),
            testsupport::readFile(testsupport::sourcePath("examples/shop/tld/shop.tld")));
  // A file at this place would mean that the library had been copied by its name as well as to the
  // location in its URI.
  EXPECT_FALSE(std::filesystem::exists(webInf / "shop.tld"));
  // Both libraries are used by two pages, and handling the same file again must not lead to a
  // question about overwriting it.
  EXPECT_TRUE(ui.prompts.empty());

  pugi::xml_document doc;
  ASSERT_TRUE(testsupport::parsesAsXml(file, doc));
  EXPECT_TRUE(testsupport::childrenInOrder(doc.child("web-app"), kWebApp23Order));
}

// Gives three reasons why a dependency adds no library: it was never generated, it is not ticked,
// or it is not a use of a tag library. Only the first one is worth an error.
TEST(CWeblogic61_WebHelperTagLibs, UntickedUngeneratedAndOtherUsesAddNothing) {
  testsupport::RecordingUserInterface ui;
  // Each library lacks just one condition. Ungenerated is ticked but has no file name, Unticked
  // has a file name but no tick, and Ticked has both but is reached through JSPImport instead of
  // JSPUseTaglib.
  testsupport::ModelFixture fx(R"(<models>
  <model name="web" stereotype="VirtualDirectory" kinds="Web">
    <class name="page.jsp" stereotype="ServerPage">
      <property set="Web" name="File Name" value="page.jsp"/>
      <dependency stereotype="JSPUseTaglib" supplier="Ungenerated">
        <property set="Web" name="uri" value="http://acme.com/a"/></dependency>
      <dependency stereotype="JSPUseTaglib" supplier="Unticked">
        <property set="Web" name="uri" value="http://acme.com/b"/></dependency>
      <dependency stereotype="JSPImport" supplier="Ticked">
        <property set="Web" name="uri" value="http://acme.com/c"/></dependency>
    </class>
  </model>
  <model name="Ungenerated" stereotype="JSPTaglib"/>
  <model name="Unticked" stereotype="JSPTaglib"><property set="Web" name="File Name" value="b.tld"/></model>
  <model name="Ticked" stereotype="JSPTaglib"><property set="Web" name="File Name" value="c.tld"/></model>
</models>)");
  SelectionTree tree;
  TreeNode* taglibs = tree.add(nullptr, "Taglibs", "Taglibs", "Top");
  tree.add(taglibs, fx.id("Ungenerated"), "Ungenerated")->checked = true;
  // Left unchecked, while its two neighbours are ticked. It must be passed over silently, since
  // leaving it out was the user's choice.
  tree.add(taglibs, fx.id("Unticked"), "Unticked");
  tree.add(taglibs, fx.id("Ticked"), "Ticked")->checked = true;

  CWeblogic61_WebHelper helper;
  host::Element* page = fx.element("web::page.jsp");
  // A null tree means that there is no selection to look at. The call must return without touching
  // the log, even though the page uses a library that would otherwise cause an error.
  helper.addTagLibSupport(page, "SunRI", nullptr, fx.common);  // no tag library tree
  EXPECT_TRUE(fx.j2ee().logEntries().empty());
  helper.addTagLibSupport(page, "SunRI", taglibs, fx.common);
  // The body is that of an empty module: the page was never added with addJSPFile, and none of the
  // three dependencies led to a taglib entry.
  EXPECT_EQ(helper.getWebString(fx.common), crlf(kSessionConfig));
  EXPECT_EQ(
      fx.j2ee().logEntries(),
      std::vector<std::string>{"ERROR: Tag Library Ungenerated not found on disk. Did you 'Generate Code'?"});
  // A missing library is reported in the log alone and must not stop the run with a question.
  EXPECT_TRUE(ui.prompts.empty());
}

}  // namespace
