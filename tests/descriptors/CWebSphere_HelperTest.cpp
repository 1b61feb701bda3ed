#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "descriptors/CWebSphere_Helper.h"
#include "model/CDeployVeskCommon.h"
#include "platform/DeployError.h"
#include "support/XmlCheck.h"

namespace {

const std::string kHeader = "<?xml version='1.0'  encoding='UTF-8'?>\r\n";

// The declaration, then each line with its CR LF, then the closing line without one.
std::string file(std::initializer_list<std::string> lines, const std::string& last) {
  std::string text = kHeader;
  for (const auto& line : lines) text += line + "\r\n";
  return text + last;
}

void expectWellFormed(const std::string& text) {
  pugi::xml_document doc;
  EXPECT_TRUE(testsupport::parsesAsXml(text, doc));
}

const std::string kEjbExtRoot =
    R"(<ejbext:EJBJarExtension xmi:version="2.0" xmlns:xmi="http://www.omg.org/XMI" xmlns:ejbext="ejbext.xmi" xmlns:ejb="ejb.xmi" xmi:id="ejb-jar_ID_Ext">)";
const std::string kEjbBndRoot =
    R"(<ejbbnd:EJBJarBinding xmi:version="2.0" xmlns:xmi="http://www.omg.org/XMI" xmlns:ejbbnd="ejbbnd.xmi" xmlns:ejb="ejb.xmi" xmi:id="ejb-jar_ID_Bnd">)";
const std::string kEjbJarLine = R"(  <ejbJar href="META-INF/ejb-jar.xml#ejb-jar_ID"/>)";
const std::string kEjbExtEnd = "</ejbext:EJBJarExtension>";
const std::string kEjbBndEnd = "</ejbbnd:EJBJarBinding>";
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

class WebSphereHelperTest : public ::testing::Test {
 protected:
  WebSphereHelperTest() { helper.setCommon(common); }

  CDeployVeskCommon common;
  CWebSphere_Helper helper;
};

TEST_F(WebSphereHelperTest, FilesWithoutEntriesHoldOnlyTheirFrame) {
  const std::string ejbExt = file({kEjbExtRoot, kEjbJarLine}, kEjbExtEnd);
  const std::string ejbBnd = file({kEjbBndRoot, kEjbJarLine}, kEjbBndEnd);
  const std::string webBnd = file({kWebBndRoot, "<webapp href='WEB-INF/web.xml#Shop'/>"}, kWebBndEnd);
  const std::string webExt = file({kWebExtRoot, "<webApp href='WEB-INF/web.xml#Shop'/>"}, kWebExtEnd);
  EXPECT_EQ(helper.getIbmEjbJarExt(), ejbExt);
  EXPECT_EQ(helper.getIbmEjbJarBnd(), ejbBnd);
  EXPECT_EQ(helper.getIbmWebBnd("Shop"), webBnd);
  EXPECT_EQ(helper.getIbmWebExt("Shop"), webExt);
  EXPECT_EQ(helper.getWebExtString("Shop") + helper.getWebExtFooter(), webExt.substr(kHeader.size()));
  for (const auto* text : {&ejbExt, &ejbBnd, &webBnd, &webExt}) expectWellFormed(*text);
  EXPECT_TRUE(helper.getEJB().empty());
}

TEST_F(WebSphereHelperTest, ApplicationExtensionIsFixedAndNeedsCreating) {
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
  EXPECT_EQ(helper.getIbmWebBnd("Shop App"),
            file({kWebBndRoot, "<webapp href='WEB-INF/web.xml#Shop_App'/>"}, kWebBndEnd));
}

TEST_F(WebSphereHelperTest, ACounterRefusesToPass32767) {
  for (int i = 0; i < 32767; ++i) helper.addServletExtension("p.jsp");
  try {
    helper.addServletExtension("p.jsp");
    FAIL() << "no error past 32767";
  } catch (const platform::DeployError& e) {
    EXPECT_EQ(e.source(), "CWebSphere_Helper.addServletExtension");
  }
  const std::string text = helper.getIbmWebExt("Shop");
  const std::string tail =
      "<extendedServlets xmi:id='ServletExtension_32767'>\r\n"
      "<extendedServlet href='WEB-INF/web.xml#p.jsp'/>\r\n</extendedServlets>\r\n" +
      kWebExtEnd;
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_EQ(text.find("ServletExtension_-"), std::string::npos);
  expectWellFormed(text);
}

}  // namespace
