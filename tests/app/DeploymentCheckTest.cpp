// The check every deployment runs before it packs, over the sample's working directory with
// one fault planted each: the fault is refused with the file, the line and the model element
// it came from, and the deployment stops at the resume question.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/SampleWorkingDirectory.h"
#include "modeldoc/DocJ2EEService.h"
#include "platform/UserInterface.h"
#include "tools/XmlValidation.h"
#include "verify/DeploymentCheck.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The trailing slash matters here and in kEjb, because paths are formed by plain concatenation, as
// in kWeb + "WEB-INF/web.xml". Both are relative to the sample's working directory.
const std::string kWeb = "classes/webapp/";
const std::string kEjb = "classes/ejbClasses/";
const std::string kShop = "ShopModel::com::acme::shop::";

// Two session beans that draw no finding by themselves, as the clean run below shows, so a fault
// planted beside them stands alone.
const std::string kCatalogAndCart =
    "    <session>\n"
    "      <ejb-name>Catalog</ejb-name>\n"
    "      <ejb-class>com.acme.shop.catalog.CatalogBean</ejb-class>\n"
    "    </session>\n"
    "    <session>\n"
    "      <ejb-name>ShoppingCart</ejb-name>\n"
    "      <ejb-class>com.acme.shop.cart.CartBean</ejb-class>\n"
    "    </session>\n";

std::string ejbJar(const std::string& beans, const std::string& rest = "", const std::string& id = "") {
  return "<ejb-jar" + id + ">\n  <enterprise-beans>\n" + beans + "  </enterprise-beans>\n" + rest +
         "</ejb-jar>\n";
}

// One planted fault and the finding it must lead to. The files and removals are the input;
// expectedLine joins the file, line, message and element into the log line the check has to write.
struct Fault {
  const char* name;
  // More than one file is needed where the fault is a mismatch between them: the vendor descriptor
  // naming CatalogEJB is wrong because the ejb-jar.xml beside it declares Catalog.
  std::vector<std::pair<std::string, std::string>> files;  // written below the working directory
  // Deleted after the files are written. The missing servlet class is made this way, since the
  // sample brings that class file along.
  std::vector<std::string> removed;
  std::string file;  // of the finding
  int line;
  // The text after the position. "WORK/" in it stands for the working directory, whose path is not
  // known until a sample exists.
  std::string message;
  // The model's name can differ from the deployed one: the bean ShoppingCart leads back to
  // cart::CartEJB.
  std::string element;  // the model element's qualified name; "" for none
};

const Fault kFaults[] = {
    {"a missing servlet class",
     {{kWeb + "WEB-INF/web.xml",
       "<web-app>\n  <servlet>\n    <servlet-name>com.acme.shop.web.CatalogServlet</servlet-name>\n"
       "    <servlet-class>com.acme.shop.web.CatalogServlet</servlet-class>\n  </servlet>\n</web-app>\n"}},
     {kWeb + "WEB-INF/classes/com/acme/shop/web/CatalogServlet.class"},
     kWeb + "WEB-INF/web.xml",
     4,
     "the servlet-class \"com.acme.shop.web.CatalogServlet\" of the servlet "
     "\"com.acme.shop.web.CatalogServlet\" "
     "is in neither WEB-INF/classes nor a JAR in WEB-INF/lib",
     kShop + "web::CatalogServlet"},
    {"a mapping to an undeclared servlet",
     {{kWeb + "WEB-INF/web.xml",
       "<web-app>\n  <servlet-mapping>\n    <servlet-name>com.acme.shop.web.CatalogServlet</servlet-name>\n"
       "    <url-pattern>/catalog</url-pattern>\n  </servlet-mapping>\n</web-app>\n"}},
     {},
     kWeb + "WEB-INF/web.xml",
     3,
     "a servlet-mapping names the servlet \"com.acme.shop.web.CatalogServlet\", which web.xml does not "
     "declare",
     kShop + "web::CatalogServlet"},
    {"an ejb-link to no bean",
     {{kEjb + "META-INF/ejb-jar.xml",
       ejbJar("    <session>\n      <ejb-name>ShoppingCart</ejb-name>\n"
              "      <ejb-class>com.acme.shop.cart.CartBean</ejb-class>\n      <ejb-ref>\n"
              "        <ejb-ref-name>ejb/Catalog</ejb-ref-name>\n        <ejb-link>Catalogue</ejb-link>\n"
              "      </ejb-ref>\n    </session>\n")}},
     {},
     kEjb + "META-INF/ejb-jar.xml",
     8,
     "the reference \"ejb/Catalog\" of the bean \"ShoppingCart\" links to the bean \"Catalogue\", which no "
     "ejb-jar.xml of the application declares",
     kShop + "cart::CartToCatalog"},
    {"a relation joining on a column no CMP field maps",
     {{kEjb + "META-INF/ejb-jar.xml",
       ejbJar(
           "    <entity>\n      <ejb-name>Customer</ejb-name>\n"
           "      <ejb-class>com.acme.shop.customer.CustomerBean</ejb-class>\n"
           "      <cmp-field><field-name>customerId</field-name></cmp-field>\n    </entity>\n"
           "    <entity>\n      <ejb-name>PurchaseOrder</ejb-name>\n"
           "      <ejb-class>com.acme.shop.order.PurchaseOrderBean</ejb-class>\n    </entity>\n",
           "  <relationships>\n    <ejb-relation>\n      "
           "<ejb-relation-name>CustomerOrders</ejb-relation-name>\n"
           "      <ejb-relationship-role>\n        "
           "<ejb-relationship-role-name>customer</ejb-relationship-role-name>\n"
           "        <relationship-role-source><ejb-name>Customer</ejb-name></relationship-role-source>\n"
           "      </ejb-relationship-role>\n      <ejb-relationship-role>\n"
           "        <ejb-relationship-role-name>orders</ejb-relationship-role-name>\n"
           "        <relationship-role-source><ejb-name>PurchaseOrder</ejb-name></relationship-role-source>\n"
           "      </ejb-relationship-role>\n    </ejb-relation>\n  </relationships>\n")},
      {kEjb + "META-INF/weblogic-cmp-rdbms.xml",
       "<weblogic-rdbms-jar>\n  <weblogic-rdbms-bean>\n    <ejb-name>Customer</ejb-name>\n"
       "    <field-map><cmp-field>customerId</cmp-field><dbms-column>CUSTOMER_ID</dbms-column></field-map>\n"
       "  </weblogic-rdbms-bean>\n  <weblogic-rdbms-relation>\n    "
       "<relation-name>CustomerOrders</relation-name>\n"
       "    <weblogic-relationship-role>\n      <relationship-role-name>orders</relationship-role-name>\n"
       "      <column-map>\n        <foreign-key-column>CUSTOMER_FK</foreign-key-column>\n"
       "        <key-column>CUSTOMER_KEY</key-column>\n      </column-map>\n"
       "    </weblogic-relationship-role>\n  </weblogic-rdbms-relation>\n</weblogic-rdbms-jar>\n"}},
     {},
     kEjb + "META-INF/weblogic-cmp-rdbms.xml",
     12,
     "the relation \"CustomerOrders\" joins on the column \"CUSTOMER_KEY\", which no cmp-field of the bean "
     "\"Customer\" is mapped to",
     kShop + "customer::CustomerEJB"},
    {"a vendor descriptor naming an unknown bean",
     {{kEjb + "META-INF/ejb-jar.xml", ejbJar(kCatalogAndCart)},
      {kEjb + "META-INF/weblogic-ejb-jar.xml",
       "<weblogic-ejb-jar>\n  <weblogic-enterprise-bean>\n    <ejb-name>CatalogEJB</ejb-name>\n"
       "  </weblogic-enterprise-bean>\n</weblogic-ejb-jar>\n"}},
     {},
     kEjb + "META-INF/weblogic-ejb-jar.xml",
     3,
     "weblogic-ejb-jar.xml names the bean \"CatalogEJB\", which ejb-jar.xml does not declare",
     kShop + "catalog::CatalogEJB"},
    {"a duplicate JNDI name",
     {{kEjb + "META-INF/ejb-jar.xml", ejbJar(kCatalogAndCart)},
      {kEjb + "META-INF/weblogic-ejb-jar.xml",
       "<weblogic-ejb-jar>\n  <weblogic-enterprise-bean>\n    <ejb-name>Catalog</ejb-name>\n"
       "    <jndi-name>shop/Catalog</jndi-name>\n  </weblogic-enterprise-bean>\n  "
       "<weblogic-enterprise-bean>\n"
       "    <ejb-name>ShoppingCart</ejb-name>\n    <jndi-name>shop/Catalog</jndi-name>\n"
       "  </weblogic-enterprise-bean>\n</weblogic-ejb-jar>\n"}},
     {},
     kEjb + "META-INF/weblogic-ejb-jar.xml",
     8,
     "the JNDI name \"shop/Catalog\" of the bean \"ShoppingCart\" is already that of the bean \"Catalog\" "
     "(WORK/" +
         kEjb + "META-INF/weblogic-ejb-jar.xml:4)",
     kShop + "cart::CartEJB"},
    {"a dangling WebSphere href",
     {{kEjb + "META-INF/ejb-jar.xml",
       ejbJar("    <session id=\"Catalog\">\n      <ejb-name>Catalog</ejb-name>\n"
              "      <ejb-class>com.acme.shop.catalog.CatalogBean</ejb-class>\n    </session>\n",
              "", " id=\"ejb-jar_ID\"")},
      {kEjb + "META-INF/ibm-ejb-jar-bnd.xmi",
       "<ejbbnd:EJBJarBinding xmlns:ejbbnd=\"ejbbnd.xmi\" xmlns:xmi=\"http://www.omg.org/XMI\">\n"
       "  <ejbJar href=\"META-INF/ejb-jar.xml#ejb-jar_ID\"/>\n"
       "  <ejbBindings xmi:id=\"EnterpriseBeanBinding_1\" jndiName=\"shop/Cart\">\n"
       "    <enterpriseBean href=\"META-INF/ejb-jar.xml#ShoppingCart\"/>\n  </ejbBindings>\n"
       "</ejbbnd:EJBJarBinding>\n"}},
     {},
     kEjb + "META-INF/ibm-ejb-jar-bnd.xmi",
     4,
     "the href \"META-INF/ejb-jar.xml#ShoppingCart\" names the id \"ShoppingCart\", which "
     "META-INF/ejb-jar.xml "
     "does not carry",
     kShop + "cart::CartEJB"},
    {"two elements swapped against the grammar of the DOCTYPE",
     {{kWeb + "WEB-INF/web.xml",
       "<?xml version=\"1.0\"?>\n"
       "<!DOCTYPE web-app PUBLIC '-//Sun Microsystems, Inc.//DTD Web Application 2.3//EN' "
       "'http://java.sun.com/dtd/web-app_2_3.dtd'>\n<web-app>\n"
       "  <servlet>\n    <servlet-name>com.acme.shop.web.CatalogServlet</servlet-name>\n"
       "    <servlet-class>com.acme.shop.web.CatalogServlet</servlet-class>\n  </servlet>\n"
       "  <filter>\n    <filter-name>com.acme.shop.web.AuditFilter</filter-name>\n"
       "    <filter-class>com.acme.shop.web.AuditFilter</filter-class>\n  </filter>\n</web-app>\n"}},
     {},
     kWeb + "WEB-INF/web.xml",
     8,
     "<servlet> (line 4) before <filter>: web-app 2.3 wants <filter> before <servlet>",
     kShop + "web::AuditFilter"},
    {"an application.xml naming a missing module",
     {{"ear/META-INF/application.xml",
       "<application>\n  <display-name>Shop</display-name>\n  <module>\n    <web>\n"
       "      <web-uri>Shop.war</web-uri>\n      <context-root>shop</context-root>\n    </web>\n  </module>\n"
       "</application>\n"}},
     {},
     "ear/META-INF/application.xml",
     4,
     "application.xml names the module \"Shop.war\", which the EAR does not hold",
     ""},
};

std::string expectedLine(verifytest::SampleWorkingDirectory& sample, const Fault& fault) {
  std::string message = fault.message;
  // The duplicate JNDI name is the one entry with this mark; its 5 characters give way to the real
  // path and a slash.
  if (auto at = message.find("WORK/"); at != std::string::npos)
    message.replace(at, 5, sample.work.string() + "/");
  // A finding without an element, such as the module missing from the EAR, ends after the message.
  return "!!!error: " + sample.path(fault.file) + ":" + std::to_string(fault.line) + ": " + message +
         (fault.element.empty() ? "" : sample.element(fault.element));
}

// With no catalog: the system's own grammar of each DTD is the check.
TEST(DeploymentCheck, EachFaultIsRefusedWithItsFileLineAndModelElement) {
  // Holds for the length of the test. With a catalog, as the last test shows, the same swap of
  // servlet and filter is worded differently and placed on the closing tag, which the table does
  // not expect.
  const testsupport::ScopedVariable noCatalog("XML_CATALOG_FILES", "");
  for (const Fault& fault : kFaults) {
    SCOPED_TRACE(fault.name);
    // A new sample for each fault keeps the planted files and log lines of one from reaching the
    // next.
    verifytest::SampleWorkingDirectory sample;
    for (const auto& [file, text] : fault.files) sample.write(file, text);
    for (const std::string& file : fault.removed) sample.remove(file);
    verify::DeploymentCheck check;
    check.beforePacking(sample.fx.common);
    // ElementsAre with a single line also demands that no other error was logged, so a fault that
    // sets off a follow-up finding fails here.
    EXPECT_THAT(sample.logLines("!!!error: "), ElementsAre(expectedLine(sample, fault)));
    EXPECT_THAT(sample.logLines("WARNING: "), IsEmpty());
    // ASSERT, because prompts[0] is read next. No answer was set beforehand and the call still
    // returned, so the question is seen from what the sample's interface recorded.
    ASSERT_EQ(sample.ui.prompts.size(), 1u);
    EXPECT_THAT(sample.ui.prompts[0].text,
                StartsWith("The deployment descriptors hold 1 error (each logged with \"!!!error: \")"));
  }
}

TEST(DeploymentCheck, NoAnswerEndsTheDeployment) {
  verifytest::SampleWorkingDirectory sample;
  sample.write(kWeb + "WEB-INF/web.xml",
               "<web-app>\n  <taglib>\n    <taglib-uri>x</taglib-uri>\n"
               "    <taglib-location>/WEB-INF/none.tld</taglib-location>\n"
               "  </taglib>\n</web-app>\n");
  sample.ui.answers = {false};
  verify::DeploymentCheck check;
  // Turning the question down leaves beforePacking by an exception, so a caller that does not
  // catch it never gets to the packing.
  EXPECT_THROW(check.beforePacking(sample.fx.common), platform::ProcessEnded);
}

TEST(DeploymentCheck, ACleanWorkingDirectoryLeavesTheLogAsItWas) {
  verifytest::SampleWorkingDirectory sample;
  sample.write(kEjb + "META-INF/ejb-jar.xml", ejbJar(kCatalogAndCart));
  // The filter comes before the servlet, the order web-app 2.3 wants, so the text passes with a
  // catalog set as well as without.
  sample.write(kWeb + "WEB-INF/web.xml",
               "<?xml version=\"1.0\"?>\n"
               "<!DOCTYPE web-app PUBLIC '-//Sun Microsystems, Inc.//DTD Web Application 2.3//EN' "
               "'http://java.sun.com/dtd/web-app_2_3.dtd'>\n<web-app>\n"
               "  <filter>\n    <filter-name>f</filter-name>\n"
               "    <filter-class>com.acme.shop.web.AuditFilter</filter-class>\n  </filter>\n"
               "  <servlet>\n    <servlet-name>index.jsp</servlet-name>\n"
               "    <jsp-file>/index.jsp</jsp-file>\n  </servlet>\n</web-app>\n");
  // Counting the entries is stricter than looking for a prefix: a mere note in the log would fail
  // the test too.
  const std::size_t before = sample.fx.j2ee().logEntries().size();
  verify::DeploymentCheck check;
  check.beforePacking(sample.fx.common);
  EXPECT_EQ(sample.fx.j2ee().logEntries().size(), before);
  EXPECT_TRUE(sample.ui.prompts.empty());
}

// A warning is one log line and no question.
TEST(DeploymentCheck, AWarningIsOneLineAndAsksNothing) {
  verifytest::SampleWorkingDirectory sample;
  // No ejb-jar.xml is written, so the application has no EJB module and the link gives a warning.
  // With a module present, an ejb-link to an undeclared bean is an error, as in the fault table.
  sample.write(kWeb + "WEB-INF/web.xml",
               "<web-app>\n  <ejb-local-ref>\n    <ejb-ref-name>ejb/PurchaseOrder</ejb-ref-name>\n"
               "    <ejb-link>PurchaseOrder</ejb-link>\n  </ejb-local-ref>\n</web-app>\n");
  verify::DeploymentCheck check;
  check.beforePacking(sample.fx.common);
  EXPECT_THAT(
      sample.logLines("WARNING: "),
      ElementsAre("WARNING: " + sample.path(kWeb + "WEB-INF/web.xml") +
                  ":4: the reference \"ejb/PurchaseOrder\" of web.xml links to the bean \"PurchaseOrder\", "
                  "and the application has no EJB module to hold it" +
                  sample.element(kShop + "processing::ProcessorToOrders")));
  EXPECT_TRUE(sample.ui.prompts.empty());
}

TEST(DeploymentCheck, ADescriptorOutOfItsDtdOrderIsRefusedWithTheCatalogSet) {
  // Without a catalog there is no DTD to hold the text against, so the test counts as skipped
  // rather than passed; GTEST_SKIP returns from it at once.
  if (!xmlvalidation::catalogConfigured())
    GTEST_SKIP() << "XML_CATALOG_FILES names no catalog: descriptors are checked for well-formedness only";
  verifytest::SampleWorkingDirectory sample;
  sample.write(kWeb + "WEB-INF/web.xml",
               "<?xml version=\"1.0\"?>\n"
               "<!DOCTYPE web-app PUBLIC '-//Sun Microsystems, Inc.//DTD Web Application 2.3//EN' "
               "'http://java.sun.com/dtd/web-app_2_3.dtd'>\n<web-app>\n"
               "  <servlet>\n    <servlet-name>s</servlet-name>\n"
               "    <servlet-class>com.acme.shop.web.CatalogServlet</servlet-class>\n  </servlet>\n"
               "  <filter>\n    <filter-name>f</filter-name>\n"
               "    <filter-class>com.acme.shop.web.AuditFilter</filter-class>\n  </filter>\n</web-app>\n");
  verify::DeploymentCheck check;
  check.beforePacking(sample.fx.common);
  // The DTD check judges the content of web-app as a whole, so the line is 12, that of the closing
  // tag, and not 8, where the filter starts. StartsWith leaves open how the message goes on.
  EXPECT_THAT(sample.logLines("!!!error: "),
              ElementsAre(StartsWith(
                  "!!!error: " + sample.path(kWeb + "WEB-INF/web.xml") +
                  ":12: not valid against its DTD: Element web-app content does not follow the DTD")));
  EXPECT_EQ(sample.ui.prompts.size(), 1u);
}

}  // namespace
