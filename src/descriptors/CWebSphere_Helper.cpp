#include "descriptors/CWebSphere_Helper.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "model/CDeployVeskCommon.h"
#include "model/host/Host.h"
#include "model/utils.h"
#include "packaging/XmlText.h"
#include "platform/DeployError.h"
#include "platform/Text.h"

namespace {

using text::split;
using text::trimBlanks;

constexpr const char* kEol = "\r\n";
constexpr const char* kXmi = "http://www.omg.org/XMI";
constexpr const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kDefaultResourceRef = "jdbc/ResRefName";

// For attribute values between double and single quotes.
std::string dq(std::string_view text) { return xmltext::escapeAttribute(text, '"'); }
std::string sq(std::string_view text) { return xmltext::escapeAttribute(text, '\''); }

// The id of a web.xml entry, as web.xml itself names it.
std::string webXmlId(std::string_view name) { return xmltext::xmlName(name); }

std::string slashesToDots(std::string text) {
  std::replace(text.begin(), text.end(), '/', '.');
  return text;
}

// One entry of "<first,second>,<first,second>...": the text as written, and its fields once
// the "<" and separating ",<" are removed. The second field is the one the bindings use.
struct Entry {
  std::string text;
  std::vector<std::string> fields;
};

std::vector<Entry> entries(const std::string& property, bool removeOpeningBrackets) {
  std::vector<Entry> result;
  auto pieces = split(property, '>');
  pieces.pop_back();
  for (auto& piece : pieces) {
    std::string rest = text::eraseAll(piece, ",<");
    if (removeOpeningBrackets) rest = text::eraseAll(rest, "<");
    std::string text = piece.starts_with(',') ? piece.substr(1) : piece;
    result.push_back({text + ">", split(rest, ',')});
  }
  return result;
}

// Refuses an entry without its second field: the binding would name nothing.
const std::string& secondField(const Entry& entry, const char* member, const char* property,
                               host::Element* bean) {
  if (entry.fields.size() < 2)
    throw platform::DeployError(std::string("CWebSphere_Helper.") + member,
                                std::string(property) + " entry '" + entry.text + "' of bean '" +
                                    bean->getName() + "' has no second field");
  return entry.fields[1];
}

// The counter after its increment; past 32767 the file would carry negative ids.
std::int16_t next(std::int16_t& counter, const char* member) {
  if (counter == std::numeric_limits<std::int16_t>::max())
    throw platform::DeployError(std::string("CWebSphere_Helper.") + member,
                                "more than 32767 ids of one kind in one descriptor");
  return ++counter;
}

std::string propertyOf(host::Element* element, const char* name) {
  return element->getPropertyValue("J2EE", name);
}

// The name of the bean's resource reference: the second field of the last "EJBResources"
// entry, or jdbc/ResRefName when there is none.
std::string resourceRefName(host::Element* bean) {
  std::string name;
  for (const auto& entry : entries(propertyOf(bean, "EJBResources"), false))
    name = secondField(entry, "SetIbmEjbJarBnd", "EJBResources", bean);
  name = trimBlanks(text::eraseAll(name, "<"));
  return name.empty() ? kDefaultResourceRef : name;
}

}  // namespace

CDeployVeskCommon& CWebSphere_Helper::common() const {
  if (!common_) throw platform::DeployError("CWebSphere_Helper.setCommon", "no shared services object set");
  return *common_;
}

// ---- ibm-ejb-jar-ext.xmi ----------------------------------------------------------------

void CWebSphere_Helper::SetIbmEjbJarExt(host::Element* bean) {
  const std::string n = std::to_string(next(extCounter_, "SetIbmEjbJarExt"));
  const std::string stereotype = bean->getStereotype();
  const std::string persistence = propertyOf(bean, "EJBPersistenceType");
  const std::string name = propertyOf(bean, "EJBNameInJar");
  std::string text;
  if (stereotype == "EJBSessionBean") {
    text += "<ejbExtensions xmi:type=\"ejbext:SessionExtension\" xmi:id=\"SessionExtension_" + n +
            "\" timeout=\"600\">" + kEol;
    text +=
        "<enterpriseBean xmi:type=\"ejb:Session\" href=\"META-INF/ejb-jar.xml#" + dq(name) + "\"/>" + kEol;
    text += "<structure xmi:id=\"BeanStructure_" + n + "\" inheritenceRoot=\"false\"/>" + kEol;
    text += "<beanCache xmi:id=\"BeanCache_" + n + "\" activateAt=\"ONCE\"/>" + kEol;
    text += "<internationalization xmi:id=\"BeanInternationalization_" + n +
            "\" invocationLocale=\"CALLER\"/>" + kEol;
    text += "<localTran xmi:id=\"LocalTran_" + n +
            "\" boundary=\"BEAN_METHOD\" unresolvedAction=\"ROLLBACK\"/>" + kEol;
    text += std::string("</ejbExtensions>") + kEol;
  } else if (stereotype == "EJBEntityBean" && persistence == "Container") {
    text +=
        "<ejbExtensions xmi:type=\"ejbext:ContainerManagedEntityExtension\" "
        "xmi:id=\"ContainerManagedEntityExtension_" +
        n + "\">" + kEol;
    text += "<enterpriseBean xmi:type=\"ejb:ContainerManagedEntity\" href=\"META-INF/ejb-jar.xml#" +
            dq(name) + "\"/>" + kEol;
    text += "<structure xmi:id=\"BeanStructure_" + n + "\" inheritenceRoot=\"false\"/>" + kEol;
    text += "<beanCache xmi:id=\"BeanCache_" + n + "\" activateAt=\"TRANSACTION\" loadAt=\"TRANSACTION\"/>" +
            kEol;
    text += "<internationalization xmi:id=\"BeanInternationalization_" + n +
            "\" invocationLocale=\"CALLER\"/>" + kEol;
    text += "<localTran xmi:id=\"LocalTran_" + n +
            "\" boundary=\"BEAN_METHOD\" unresolvedAction=\"ROLLBACK\"/>" + kEol;
    for (host::Operation* finder : CDeployVeskCommon::getFinders(bean))
      text += finderDescriptor(finder, name);
    text += std::string("</ejbExtensions>") + kEol;
  } else if (stereotype == "EJBEntityBean" && persistence == "Bean") {
    text += "<ejbExtensions xmi:type='ejbext:EntityExtension' xmi:id='EntityExtension_" + n + "'>" + kEol;
    text += "<enterpriseBean xmi:type='ejb:Entity' href='META-INF/ejb-jar.xml#" + sq(name) + "'/>" + kEol;
    text += "<structure xmi:id='BeanStructure_" + n + "' inheritenceRoot='false'/>" + kEol;
    text += "<beanCache xmi:id='BeanCache_" + n + "' activateAt='TRANSACTION' loadAt='TRANSACTION'/>" + kEol;
    text += "<internationalization xmi:id='BeanInternationalization_" + n + "' invocationLocale='CALLER'/>" +
            kEol;
    text +=
        "<localTran xmi:id='LocalTran_" + n + "' boundary='BEAN_METHOD' unresolvedAction='ROLLBACK'/>" + kEol;
    text += std::string("</ejbExtensions>") + kEol;
  }
  ejbExtBody_ += text;
}

std::string CWebSphere_Helper::finderDescriptor(host::Operation* finder, const std::string& beanName) {
  const std::string f = std::to_string(next(finderCounter_, "SetIbmEjbJarExt"));
  std::string parms;
  for (host::Parameter* parameter : finder->getParameters())
    if (!parameter->isReturnParameter()) parms += parameter->getTypeName() + " ";
  std::string text;
  text += "<finderDescriptors xmi:type=\"ejbext:EjbqlFinderDescriptor\" xmi:id=\"EjbqlFinderDescriptor_" + f +
          "\" ejbqlQueryString=\"" + dq(propertyOf(finder, "EJBQueryLanguage")) + "\">" + kEol;
  text += "  <finderMethodElements xmi:id=\"MethodElement_" + f + "\" name=\"" + dq(finder->getName()) +
          "\" parms=\"" + dq(parms) + "\" type=\"Home\">" + kEol;
  text += "    <enterpriseBean xmi:type=\"ejb:ContainerManagedEntity\" href=\"META-INF/ejb-jar.xml#" +
          dq(beanName) + "\"/>" + kEol;
  text += std::string("  </finderMethodElements>") + kEol;
  text += std::string("</finderDescriptors>") + kEol;
  return text;
}

std::string CWebSphere_Helper::getIbmEjbJarExt() const {
  std::string text = common().getXMLHeader();
  text += "<ejbext:EJBJarExtension xmi:version=\"2.0\" xmlns:xmi=\"" + std::string(kXmi) +
          "\" xmlns:ejbext=\"ejbext.xmi\" xmlns:ejb=\"ejb.xmi\" xmi:id=\"ejb-jar_ID_Ext\">" + kEol;
  text += std::string("  <ejbJar href=\"META-INF/ejb-jar.xml#ejb-jar_ID\"/>") + kEol;
  text += ejbExtBody_;
  text += "</ejbext:EJBJarExtension>";
  return text;
}

// ---- ibm-ejb-jar-bnd.xmi ----------------------------------------------------------------

void CWebSphere_Helper::SetIbmEjbJarBnd(host::Element* bean) {
  const std::string b = std::to_string(next(beanBindingCounter_, "SetIbmEjbJarBnd"));
  std::string text = "<ejbBindings xmi:id=\"EnterpriseBeanBinding_" + b + "\" jndiName=\"" +
                     dq(utils::getJndiName(bean)) + "\">" + kEol;
  text += AddEjbJarRef(bean);
  const std::string stereotype = bean->getStereotype();
  const std::string persistence = propertyOf(bean, "EJBPersistenceType");
  const std::string name = propertyOf(bean, "EJBNameInJar");
  if (stereotype == "EJBSessionBean") {
    text +=
        "  <enterpriseBean xmi:type=\"ejb:Session\" href=\"META-INF/ejb-jar.xml#" + dq(name) + "\"/>" + kEol;
  } else if (stereotype == "EJBEntityBean" && persistence == "Container") {
    common().getBeanMapping(bean);
    if (!common().getTableName().empty()) mappedBeans_.push_back(bean);
    const std::string r = std::to_string(next(resourceBindingCounter_, "SetIbmEjbJarBnd"));
    text +=
        "  <datasource xmi:id=\"ResourceRefBinding_" + r + "\" jndiName=\"" + dq(dataSource_) + "\"/>" + kEol;
    text += "  <enterpriseBean xmi:type=\"ejb:ContainerManagedEntity\" href=\"META-INF/ejb-jar.xml#" +
            dq(name) + "\"/>" + kEol;
  } else if (stereotype == "EJBEntityBean") {
    const std::string resRef = slashesToDots(resourceRefName(bean));
    const std::string r = std::to_string(next(resourceBindingCounter_, "SetIbmEjbJarBnd"));
    text += "  <resRefBindings xmi:id=\"ResourceRefBinding_" + r + "\" jndiName=\"" + dq(dataSource_) +
            "\">" + kEol;
    text += "    <bindingResourceRef href=\"META-INF/ejb-jar.xml#" + dq(resRef) + "\"/>" + kEol;
    text += std::string("  </resRefBindings>") + kEol;
    text += "  <enterpriseBean xmi:type='ejb:Entity' href='META-INF/ejb-jar.xml#" + sq(name) + "'/>" + kEol;
  }
  text += std::string("</ejbBindings>") + kEol;
  ejbBndBody_ += text;
}

std::string CWebSphere_Helper::refBinding(const std::string& jndiName, const std::string& refName) {
  const std::string e = std::to_string(next(ejbJarRefCounter_, "AddEjbJarRef"));
  std::string text =
      "<ejbRefBindings xmi:id='EjbRefBinding_" + e + "' jndiName='" + sq(jndiName) + "'>" + kEol;
  text += "    <bindingEjbRef href='META-INF/ejb-jar.xml#" + sq(refName) + "'/>" + kEol;
  text += std::string("</ejbRefBindings>") + kEol;
  return text;
}

std::string CWebSphere_Helper::AddEjbJarRef(host::Element* bean) {
  std::string text;
  for (host::AssociationEnd* reference : common().getEjbReferences(bean))
    text += refBinding(utils::getJndiName(reference->getSupplier()),
                       slashesToDots(utils::getEjbRefName(reference)));
  // The trimmed value serves both: a blank in an href fragment could name no id.
  for (const auto& entry : entries(propertyOf(bean, "EJBReferences"), true)) {
    const std::string value = trimBlanks(secondField(entry, "AddEjbJarRef", "EJBReferences", bean));
    text += refBinding(value, slashesToDots(value));
  }
  return text;
}

std::string CWebSphere_Helper::getIbmEjbJarBnd() const {
  std::string text = common().getXMLHeader();
  text += "<ejbbnd:EJBJarBinding xmi:version=\"2.0\" xmlns:xmi=\"" + std::string(kXmi) +
          "\" xmlns:ejbbnd=\"ejbbnd.xmi\" xmlns:ejb=\"ejb.xmi\" xmi:id=\"ejb-jar_ID_Bnd\">" + kEol;
  text += std::string("  <ejbJar href=\"META-INF/ejb-jar.xml#ejb-jar_ID\"/>") + kEol;
  text += ejbBndBody_;
  if (resourceBindingCounter_ != 0) {
    std::int16_t borrowed = resourceBindingCounter_;  // the file's own counter stays as it is
    const std::string r = std::to_string(next(borrowed, "getIbmEjbJarBnd"));
    text += "<defaultDatasource xmi:id=\"ResourceRefBinding_" + r + "\" jndiName=\"" + dq(dataSource_) +
            "\"/>" + kEol;
  }
  text += "</ejbbnd:EJBJarBinding>";
  return text;
}

// ---- ibm-web-ext.xmi and ibm-web-bnd.xmi ------------------------------------------------

std::string CWebSphere_Helper::getIbmWebExt(const std::string& unitName) const {
  return common().getXMLHeader() + getWebExtString(unitName) + webExtBody_ + getWebExtFooter();
}

std::string CWebSphere_Helper::getIbmWebBnd(const std::string& unitName) const {
  std::string text = common().getXMLHeader();
  text += "<webappbnd:WebAppBinding xmi:version='2.0' xmlns:xmi='" + std::string(kXmi) +
          "' xmlns:webappbnd='webappbnd.xmi' xmlns:webapplication='webapplication.xmi' xmlns:xsi='" + kXsi +
          "' xmi:id='WebApp_1_Bnd' virtualHostName='default_host'>" + kEol;
  text += "<webapp href='WEB-INF/web.xml#" + webXmlId(unitName) + "'/>" + kEol;
  text += webBndBody_;
  text += "</webappbnd:WebAppBinding>";
  return text;
}

std::string CWebSphere_Helper::getWebExtString(const std::string& unitName) const {
  std::string text = "<webappext:WebAppExtension xmi:version='2.0' xmlns:xmi='" + std::string(kXmi) +
                     "' xmlns:webappext='webappext.xmi' xmlns:webapplication='webapplication.xmi' "
                     "xmi:id='WebApp_1_Ext'>" +
                     kEol;
  text += "<webApp href='WEB-INF/web.xml#" + webXmlId(unitName) + "'/>" + kEol;
  return text;
}

std::string CWebSphere_Helper::getWebExtFooter() const { return "</webappext:WebAppExtension>"; }

std::string CWebSphere_Helper::addServletExtension(const std::string& serverPageName) {
  const std::string s = std::to_string(next(servletExtCounter_, "addServletExtension"));
  webExtBody_ += "<extendedServlets xmi:id='ServletExtension_" + s + "'>" + kEol;
  webExtBody_ += "<extendedServlet href='WEB-INF/web.xml#" + webXmlId(serverPageName) + "'/>" + kEol;
  webExtBody_ += std::string("</extendedServlets>") + kEol;
  return "";
}

void CWebSphere_Helper::AddEjbRef(host::AssociationEnd* reference) {
  const std::string jndiName = utils::getJndiName(reference->getSupplier());
  const std::string refName = webXmlId(slashesToDots(utils::getEjbRefName(reference)));
  const std::string w = std::to_string(next(webRefCounter_, "AddEjbRef"));
  webBndBody_ += "<ejbRefBindings xmi:id='EjbRef_" + w + "' jndiName='" + sq(jndiName) + "'>" + kEol;
  webBndBody_ += "    <bindingEjbRef href='WEB-INF/web.xml#" + refName + "'/>" + kEol;
  webBndBody_ += std::string("</ejbRefBindings>") + kEol;
}

// ---- ibm-application-ext.xmi ------------------------------------------------------------

void CWebSphere_Helper::CreateApplicationXMI() {
  applicationText_ = "<applicationext:ApplicationExtension xmi:version=\"2.0\" xmlns:xmi=\"" +
                     std::string(kXmi) +
                     "\" xmlns:applicationext=\"applicationext.xmi\" xmlns:application=\"application.xmi\" "
                     "xmi:id=\"Application_ID_Ext\">" +
                     kEol;
  applicationText_ += std::string("<application href=\"META-INF/application.xml#Application_ID\"/>") + kEol;
  applicationText_ += std::string("<authorizationTable xmi:id=\"AuthorizationTable_1\"/>") + kEol;
  applicationText_ += "</applicationext:ApplicationExtension>";
}

std::string CWebSphere_Helper::getIbmApplication(CDeployVeskCommon& common) const {
  return common.getXMLHeader() + applicationText_;
}
