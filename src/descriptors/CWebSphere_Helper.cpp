/*
 * Builds the text of the WebSphere extension and binding files that accompany ejb-jar.xml, web.xml
 * and application.xml. Bean and web methods first collect entries, in which references to other
 * descriptors are kept as links by name; the links are resolved to ids only when a file's text is
 * asked for. The ids come from the descriptor texts given to setEjbJarXml and setWebXml, so those
 * must be set before that, or ids made from the names are used instead. Counters number the
 * written elements and run on from bean to bean, so the order of the calls decides the numbers.
 */
#include "descriptors/CWebSphere_Helper.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "core/BeanProfile.h"
#include "core/CDeployVeskCommon.h"
#include "core/utils.h"
#include "descriptors/DescriptorIds.h"
#include "host/Host.h"
#include "platform/DeployError.h"
#include "platform/Text.h"
#include "tools/XmlText.h"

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

// Splitting <a,b>,<c,d> at > gives <a,b and ,<c,d and an empty rest, which is dropped. The results
// are the entries <a,b> with fields a and b, and <c,d> with c and d. Without removeOpeningBrackets
// the first field of the first entry stays <a, which a caller reading the second field does not
// notice.
std::vector<Entry> entries(const std::string& property, bool removeOpeningBrackets) {
  std::vector<Entry> result;
  auto pieces = split(property, '>');
  pieces.pop_back();
  for (auto& piece : pieces) {
    std::string rest = text::eraseAll(piece, ",<");
    if (removeOpeningBrackets) rest = text::eraseAll(rest, "<");
    // The text keeps its brackets and loses just the separating comma, as secondField quotes it in
    // its error message.
    std::string text = piece.starts_with(',') ? piece.substr(1) : piece;
    result.push_back({text + ">", split(rest, ',')});
  }
  return result;
}

// Refuses an entry without its second field: the binding would name nothing.
const std::string& secondField(const Entry& entry, const char* member, const char* property,
                               const BeanProfile& bean) {
  if (entry.fields.size() < 2)
    throw platform::DeployError(std::string("CWebSphere_Helper.") + member,
                                std::string(property) + " entry '" + entry.text + "' of bean '" + bean.name +
                                    "' has no second field");
  return entry.fields[1];
}

// The counter after its increment; past 32767 the file would carry negative ids.
std::int16_t next(std::int16_t& counter, const char* member) {
  // The test comes before the increment: 32767 is still handed out, and the call after it throws
  // with the counter unchanged.
  if (counter == std::numeric_limits<std::int16_t>::max())
    throw platform::DeployError(std::string("CWebSphere_Helper.") + member,
                                "more than 32767 ids of one kind in one descriptor");
  return ++counter;
}

std::string propertyOf(host::Element* element, const char* name) {
  return element->getPropertyValue("J2EE", name);
}

// The bean's name in ejb-jar.xml, which names the bean there by its model name when it has
// no "EJBNameInJar".
std::string ejbNameOf(const BeanProfile& bean) {
  return bean.ejbNameInJar.empty() ? bean.name : bean.ejbNameInJar;
}

// The id a file gives a name that no other element there shares.
std::string plainId(const std::string& name) { return name.empty() ? name : xmltext::xmlName(name); }

// The name of the bean's resource reference: the second field of the last "EJBResources"
// entry, or jdbc/ResRefName when there is none.
std::string resourceRefName(const BeanProfile& bean) {
  // Each entry overwrites the name, so the last one wins, yet an earlier entry without a second
  // field still throws. From <a,jdbc/A>,<b,jdbc/B> comes jdbc/B.
  std::string name;
  for (const auto& entry : entries(bean.resourceList, false))
    name = secondField(entry, "SetIbmEjbJarBnd", "EJBResources", bean);
  name = trimBlanks(text::eraseAll(name, "<"));
  return name.empty() ? kDefaultResourceRef : name;
}

}  // namespace

CDeployVeskCommon& CWebSphere_Helper::common() const {
  if (!common_) throw platform::DeployError("CWebSphere_Helper.setCommon", "no shared services object set");
  return *common_;
}

// The text is read here, not when a file is rendered. A second call replaces the ids, and entries
// collected earlier use the new ones from then on.
void CWebSphere_Helper::setEjbJarXml(const std::string& text) {
  ejbJarIds_ = std::make_shared<const DescriptorIds>(DescriptorIds::read(text));
}

void CWebSphere_Helper::setWebXml(const std::string& text) {
  webXmlIds_ = std::make_shared<const DescriptorIds>(DescriptorIds::read(text));
}

// Turns a link into the id that follows the # of an href. An empty result means there is nothing
// to point at, and render then leaves the entry out.
std::string CWebSphere_Helper::fragment(const Link& link) const {
  using To = Link::To;
  const bool intoWebXml = link.to == To::Servlet || link.to == To::WebReference;
  const DescriptorIds* ids = intoWebXml ? webXmlIds_.get() : ejbJarIds_.get();
  // With no descriptor read, or one whose ids are not known, the id is made from the name.
  // Reference and resource names first have slashes changed to dots, so jdbc/ResRefName enters
  // xmlName as jdbc.ResRefName; bean and servlet names go in as they are.
  if (!ids || !ids->known()) {
    const bool dotted = link.to == To::Reference || link.to == To::Resource || link.to == To::WebReference;
    return plainId(dotted ? slashesToDots(link.name) : link.name);
  }
  switch (link.to) {
    case To::Bean:
      return ids->bean(link.bean);
    case To::Reference:
      return ids->reference(link.bean, link.name);
    case To::Resource:
      return ids->resource(link.bean, link.name);
    case To::Servlet:
      return ids->servlet(link.name);
    case To::WebReference:
      return ids->reference("", link.name);
  }
  return {};
}

// Leaves out whole entries, not single pieces: an entry goes when its bean has no id or when one
// of its links finds none. That keeps half an element from being written.
std::string CWebSphere_Helper::render(const Body& body) const {
  std::string text;
  for (const Entry& entry : body) {
    // A bean's opening tag, finders and closing tag may be separate entries with the same bean
    // name; this test drops them together. Web entries have an empty bean name and skip it.
    if (!entry.bean.empty() && fragment({Link::To::Bean, entry.bean, entry.bean}).empty()) continue;
    std::string lines;
    bool complete = true;
    for (const Piece& piece : entry.pieces) {
      lines += piece.text;
      if (!piece.link) continue;
      const std::string id = fragment(*piece.link);
      complete = complete && !id.empty();
      // The quote kept with the piece must be the one its text opened the attribute with, or the
      // wrong character would be escaped.
      lines += xmltext::escapeAttribute(id, piece.quote);
    }
    if (complete) text += lines;
  }
  return text;
}

// ---- ibm-ejb-jar-ext.xmi ----------------------------------------------------------------

void CWebSphere_Helper::SetIbmEjbJarExt(host::Element* bean) {
  // The number is taken before the kind of bean is known, so a bean that gets no entry still uses
  // one up. The ids of one bean share it: with 3 come SessionExtension_3, BeanStructure_3,
  // BeanCache_3 and LocalTran_3.
  const std::string n = std::to_string(next(extCounter_, "SetIbmEjbJarExt"));
  const auto profile = BeanProfile::of(common_, bean);
  const std::string& stereotype = profile->stereotype;
  const std::string& persistence = profile->persistenceType;
  const std::string ejbName = ejbNameOf(*profile);
  const Link self{Link::To::Bean, ejbName, ejbName};
  Entry entry{ejbName, {}};
  auto& pieces = entry.pieces;
  if (stereotype == "EJBSessionBean") {
    pieces.push_back({"<ejbExtensions xmi:type=\"ejbext:SessionExtension\" xmi:id=\"SessionExtension_" + n +
                          "\" timeout=\"600\">" + kEol +
                          "<enterpriseBean xmi:type=\"ejb:Session\" href=\"META-INF/ejb-jar.xml#",
                      self, '"'});
    std::string text = std::string("\"/>") + kEol;
    text += "<structure xmi:id=\"BeanStructure_" + n + "\" inheritenceRoot=\"false\"/>" + kEol;
    text += "<beanCache xmi:id=\"BeanCache_" + n + "\" activateAt=\"ONCE\"/>" + kEol;
    text += "<internationalization xmi:id=\"BeanInternationalization_" + n +
            "\" invocationLocale=\"CALLER\"/>" + kEol;
    text += "<localTran xmi:id=\"LocalTran_" + n +
            "\" boundary=\"BEAN_METHOD\" unresolvedAction=\"ROLLBACK\"/>" + kEol;
    text += std::string("</ejbExtensions>") + kEol;
    pieces.push_back({text, {}, '"'});
    ejbExtBody_.push_back(std::move(entry));
  } else if (stereotype == "EJBEntityBean" && persistence == "Container") {
    pieces.push_back(
        {"<ejbExtensions xmi:type=\"ejbext:ContainerManagedEntityExtension\" "
         "xmi:id=\"ContainerManagedEntityExtension_" +
             n + "\">" + kEol +
             "<enterpriseBean xmi:type=\"ejb:ContainerManagedEntity\" href=\"META-INF/ejb-jar.xml#",
         self, '"'});
    std::string text = std::string("\"/>") + kEol;
    text += "<structure xmi:id=\"BeanStructure_" + n + "\" inheritenceRoot=\"false\"/>" + kEol;
    text += "<beanCache xmi:id=\"BeanCache_" + n + "\" activateAt=\"TRANSACTION\" loadAt=\"TRANSACTION\"/>" +
            kEol;
    text += "<internationalization xmi:id=\"BeanInternationalization_" + n +
            "\" invocationLocale=\"CALLER\"/>" + kEol;
    text += "<localTran xmi:id=\"LocalTran_" + n +
            "\" boundary=\"BEAN_METHOD\" unresolvedAction=\"ROLLBACK\"/>" + kEol;
    pieces.push_back({text, {}, '"'});
    // The element stays open here: the finders go inside it, and an entry of its own closes it
    // after them. The finder entries use the same bean name, so render keeps or drops the whole
    // run.
    ejbExtBody_.push_back(std::move(entry));
    for (host::Operation* finder : profile->finders) ejbExtBody_.push_back(finderDescriptor(finder, ejbName));
    ejbExtBody_.push_back({ejbName, {{std::string("</ejbExtensions>") + kEol, {}, '"'}}});
  } else if (stereotype == "EJBEntityBean" && persistence == "Bean") {
    // This kind is written with single quotes, so its link must carry one too.
    pieces.push_back({"<ejbExtensions xmi:type='ejbext:EntityExtension' xmi:id='EntityExtension_" + n + "'>" +
                          kEol + "<enterpriseBean xmi:type='ejb:Entity' href='META-INF/ejb-jar.xml#",
                      self, '\''});
    std::string text = std::string("'/>") + kEol;
    text += "<structure xmi:id='BeanStructure_" + n + "' inheritenceRoot='false'/>" + kEol;
    text += "<beanCache xmi:id='BeanCache_" + n + "' activateAt='TRANSACTION' loadAt='TRANSACTION'/>" + kEol;
    text += "<internationalization xmi:id='BeanInternationalization_" + n + "' invocationLocale='CALLER'/>" +
            kEol;
    text +=
        "<localTran xmi:id='LocalTran_" + n + "' boundary='BEAN_METHOD' unresolvedAction='ROLLBACK'/>" + kEol;
    text += std::string("</ejbExtensions>") + kEol;
    pieces.push_back({text, {}, '"'});
    ejbExtBody_.push_back(std::move(entry));
  }
}

CWebSphere_Helper::Entry CWebSphere_Helper::finderDescriptor(host::Operation* finder,
                                                             const std::string& ejbName) {
  const std::string f = std::to_string(next(finderCounter_, "SetIbmEjbJarExt"));
  // Type names are each followed by a blank, the last one too: a finder taking an int and a
  // java.lang.String gives "int java.lang.String ". The return parameter is passed over.
  std::string parms;
  for (host::Parameter* parameter : finder->getParameters())
    if (!parameter->isReturnParameter()) parms += parameter->getTypeName() + " ";
  std::string text;
  text += "<finderDescriptors xmi:type=\"ejbext:EjbqlFinderDescriptor\" xmi:id=\"EjbqlFinderDescriptor_" + f +
          "\" ejbqlQueryString=\"" + dq(propertyOf(finder, "EJBQueryLanguage")) + "\">" + kEol;
  text += "  <finderMethodElements xmi:id=\"MethodElement_" + f + "\" name=\"" + dq(finder->getName()) +
          "\" parms=\"" + dq(parms) + "\" type=\"Home\">" + kEol;
  text += "    <enterpriseBean xmi:type=\"ejb:ContainerManagedEntity\" href=\"META-INF/ejb-jar.xml#";
  std::string rest = std::string("\"/>") + kEol;
  rest += std::string("  </finderMethodElements>") + kEol;
  rest += std::string("</finderDescriptors>") + kEol;
  return {ejbName, {{text, Link{Link::To::Bean, ejbName, ejbName}, '"'}, {rest, {}, '"'}}};
}

// Reads the collected entries without using them up, so a later call gives them again together
// with those of beans added since.
std::string CWebSphere_Helper::getIbmEjbJarExt() const {
  std::string text = common().getXMLHeader();
  text += "<ejbext:EJBJarExtension xmi:version=\"2.0\" xmlns:xmi=\"" + std::string(kXmi) +
          "\" xmlns:ejbext=\"ejbext.xmi\" xmlns:ejb=\"ejb.xmi\" xmi:id=\"ejb-jar_ID_Ext\">" + kEol;
  text += std::string("  <ejbJar href=\"META-INF/ejb-jar.xml#ejb-jar_ID\"/>") + kEol;
  text += render(ejbExtBody_);
  text += "</ejbext:EJBJarExtension>";
  return text;
}

// ---- ibm-ejb-jar-bnd.xmi ----------------------------------------------------------------

void CWebSphere_Helper::SetIbmEjbJarBnd(host::Element* bean) {
  const std::string b = std::to_string(next(beanBindingCounter_, "SetIbmEjbJarBnd"));
  const auto profile = common().getBeanProfile(bean);
  const std::string ejbName = ejbNameOf(*profile);
  const Link self{Link::To::Bean, ejbName, ejbName};
  // The bean's binding is built aside and joined to the file's body at the end, so an exception on
  // the way, such as for a reference entry without a second field, leaves no open ejbBindings
  // element behind. Numbers already taken are not given back.
  Body binding;
  binding.push_back({ejbName,
                     {{"<ejbBindings xmi:id=\"EnterpriseBeanBinding_" + b + "\" jndiName=\"" +
                           dq(profile->jndiName) + "\">" + kEol,
                       {},
                       '"'}}});
  for (Entry& reference : ejbJarRefs(*profile)) binding.push_back(std::move(reference));
  const std::string& stereotype = profile->stereotype;
  const std::string& persistence = profile->persistenceType;
  if (stereotype == "EJBSessionBean") {
    binding.push_back(
        {ejbName,
         {{"  <enterpriseBean xmi:type=\"ejb:Session\" href=\"META-INF/ejb-jar.xml#", self, '"'},
          {std::string("\"/>") + kEol, {}, '"'}}});
  } else if (stereotype == "EJBEntityBean" && persistence == "Container") {
    common().getBeanMapping(bean);
    // The table name is read from the shared object right after getBeanMapping was called for this
    // bean. A bean without one is not added to mappedBeans_, though its binding is still written.
    if (!common().getTableName().empty()) mappedBeans_.push_back(bean);
    // Datasource elements and the resource references of other entity beans share one counter
    // because their ids have the same prefix; separate counters would repeat ids such as
    // ResourceRefBinding_1.
    const std::string r = std::to_string(next(resourceBindingCounter_, "SetIbmEjbJarBnd"));
    // The data source name is copied into the text now, so it has to be set before the beans are
    // bound. The default data source, in contrast, reads it at rendering.
    binding.push_back({ejbName,
                       {{"  <datasource xmi:id=\"ResourceRefBinding_" + r + "\" jndiName=\"" +
                             dq(dataSource_) + "\"/>" + kEol +
                             "  <enterpriseBean xmi:type=\"ejb:ContainerManagedEntity\" "
                             "href=\"META-INF/ejb-jar.xml#",
                         self, '"'},
                        {std::string("\"/>") + kEol, {}, '"'}}});
  } else if (stereotype == "EJBEntityBean") {
    // An entity bean with a persistence type other than Container comes here, whatever the value
    // is.
    const Link resource{Link::To::Resource, ejbName, resourceRefName(*profile)};
    const std::string r = std::to_string(next(resourceBindingCounter_, "SetIbmEjbJarBnd"));
    binding.push_back(
        {ejbName,
         {{"  <resRefBindings xmi:id=\"ResourceRefBinding_" + r + "\" jndiName=\"" + dq(dataSource_) + "\">" +
               kEol + "    <bindingResourceRef href=\"META-INF/ejb-jar.xml#",
           resource, '"'},
          {std::string("\"/>") + kEol + "  </resRefBindings>" + kEol, {}, '"'}}});
    // Kept apart from the resource entry, so that this element is still written when the resource
    // has no id and render drops that entry.
    binding.push_back({ejbName,
                       {{"  <enterpriseBean xmi:type='ejb:Entity' href='META-INF/ejb-jar.xml#", self, '\''},
                        {std::string("'/>") + kEol, {}, '"'}}});
  }
  binding.push_back({ejbName, {{std::string("</ejbBindings>") + kEol, {}, '"'}}});
  for (Entry& entry : binding) ejbBndBody_.push_back(std::move(entry));
}

CWebSphere_Helper::Entry CWebSphere_Helper::refBinding(const std::string& ejbName,
                                                       const std::string& jndiName,
                                                       const std::string& refName) {
  const std::string e = std::to_string(next(ejbJarRefCounter_, "AddEjbJarRef"));
  return {ejbName,
          {{"<ejbRefBindings xmi:id='EjbRefBinding_" + e + "' jndiName='" + sq(jndiName) + "'>" + kEol +
                "    <bindingEjbRef href='META-INF/ejb-jar.xml#",
            Link{Link::To::Reference, ejbName, refName}, '\''},
           {std::string("'/>") + kEol + "</ejbRefBindings>" + kEol, {}, '"'}}};
}

// The profile's references come before those of the EJBReferences property, so on a clash over a
// reference name the former win.
CWebSphere_Helper::Body CWebSphere_Helper::ejbJarRefs(const BeanProfile& bean) {
  const std::string ejbName = ejbNameOf(bean);
  Body body;
  std::map<std::string, std::string> bound;  // reference name -> JNDI name
  auto bind = [&](const std::string& jndiName, const std::string& refName) {
    // A reference name keeps the JNDI name it was first bound to: once ejb/Order is bound to
    // com/acme/OrderHome, a property entry <x,ejb/Order> would bind it to itself and is passed
    // over. A repeat with the same JNDI name is written again under a new number.
    if (const auto [at, fresh] = bound.emplace(refName, jndiName); !fresh && at->second != jndiName) return;
    body.push_back(refBinding(ejbName, jndiName, refName));
  };
  for (const BeanReference& reference : bean.references) bind(reference.jndiName, reference.refName);
  // The trimmed value serves both: a blank in an href fragment could name no id.
  for (const auto& entry : entries(bean.referenceList, true)) {
    const std::string value = trimBlanks(secondField(entry, "AddEjbJarRef", "EJBReferences", bean));
    bind(value, value);
  }
  return body;
}

// Returns the text without adding it to the bindings file, but the reference numbers it takes are
// used up, so bindings made later count on from there.
std::string CWebSphere_Helper::AddEjbJarRef(host::Element* bean) {
  return render(ejbJarRefs(*common().getBeanProfile(bean)));
}

std::string CWebSphere_Helper::getIbmEjbJarBnd() const {
  std::string text = common().getXMLHeader();
  text += "<ejbbnd:EJBJarBinding xmi:version=\"2.0\" xmlns:xmi=\"" + std::string(kXmi) +
          "\" xmlns:ejbbnd=\"ejbbnd.xmi\" xmlns:ejb=\"ejb.xmi\" xmi:id=\"ejb-jar_ID_Bnd\">" + kEol;
  text += std::string("  <ejbJar href=\"META-INF/ejb-jar.xml#ejb-jar_ID\"/>") + kEol;
  text += render(ejbBndBody_);
  if (resourceBindingCounter_ != 0) {
    std::int16_t borrowed = resourceBindingCounter_;  // the file's own counter stays as it is
    // With two resource bindings the default gets ResourceRefBinding_3, and 3 again on the next
    // call. After a third binding, which itself takes 3, the default moves to 4. A counter already
    // at 32767 makes this throw.
    const std::string r = std::to_string(next(borrowed, "getIbmEjbJarBnd"));
    text += "<defaultDatasource xmi:id=\"ResourceRefBinding_" + r + "\" jndiName=\"" + dq(dataSource_) +
            "\"/>" + kEol;
  }
  text += "</ejbbnd:EJBJarBinding>";
  return text;
}

// ---- ibm-web-ext.xmi and ibm-web-bnd.xmi ------------------------------------------------

namespace {

// The web application as web.xml's root names it.
std::string webAppId(const DescriptorIds* ids, const std::string& unitName) {
  // The href has to match the id on web.xml's root, so the id read from there goes before one made
  // from the unit name.
  if (ids && ids->known()) return ids->root();
  return xmltext::xmlName(unitName);
}

}  // namespace

std::string CWebSphere_Helper::getIbmWebExt(const std::string& unitName) const {
  return common().getXMLHeader() + getWebExtString(unitName) + render(webExtBody_) + getWebExtFooter();
}

std::string CWebSphere_Helper::getIbmWebBnd(const std::string& unitName) const {
  std::string text = common().getXMLHeader();
  text += "<webappbnd:WebAppBinding xmi:version='2.0' xmlns:xmi='" + std::string(kXmi) +
          "' xmlns:webappbnd='webappbnd.xmi' xmlns:webapplication='webapplication.xmi' xmlns:xsi='" + kXsi +
          "' xmi:id='WebApp_1_Bnd' virtualHostName='default_host'>" + kEol;
  text += "<webapp href='WEB-INF/web.xml#" + sq(webAppId(webXmlIds_.get(), unitName)) + "'/>" + kEol;
  text += render(webBndBody_);
  text += "</webappbnd:WebAppBinding>";
  return text;
}

std::string CWebSphere_Helper::getWebExtString(const std::string& unitName) const {
  std::string text = "<webappext:WebAppExtension xmi:version='2.0' xmlns:xmi='" + std::string(kXmi) +
                     "' xmlns:webappext='webappext.xmi' xmlns:webapplication='webapplication.xmi' "
                     "xmi:id='WebApp_1_Ext'>" +
                     kEol;
  text += "<webApp href='WEB-INF/web.xml#" + sq(webAppId(webXmlIds_.get(), unitName)) + "'/>" + kEol;
  return text;
}

std::string CWebSphere_Helper::getWebExtFooter() const { return "</webappext:WebAppExtension>"; }

std::string CWebSphere_Helper::addServletExtension(const std::string& serverPageName) {
  const std::string s = std::to_string(next(servletExtCounter_, "addServletExtension"));
  // The entry has no bean name, so render judges it by the servlet link alone.
  webExtBody_.push_back({"",
                         {{"<extendedServlets xmi:id='ServletExtension_" + s + "'>" + kEol +
                               "<extendedServlet href='WEB-INF/web.xml#",
                           Link{Link::To::Servlet, "", serverPageName}, '\''},
                          {std::string("'/>") + kEol + "</extendedServlets>" + kEol, {}, '"'}}});
  // The extension is in the body by now; the returned string is always empty.
  return "";
}

void CWebSphere_Helper::AddEjbRef(host::AssociationEnd* reference) {
  const std::string jndiName = BeanProfile::of(common_, reference->getSupplier())->jndiName;
  const std::string refName = utils::getEjbRefName(reference);
  // The map outlives the call, so unlike in ejbJarRefs the first JNDI name of a reference holds
  // across calls. A refused reference takes no number, as this test comes first.
  if (const auto [at, fresh] = webRefJndi_.emplace(refName, jndiName); !fresh && at->second != jndiName)
    return;
  const std::string w = std::to_string(next(webRefCounter_, "AddEjbRef"));
  webBndBody_.push_back({"",
                         {{"<ejbRefBindings xmi:id='EjbRef_" + w + "' jndiName='" + sq(jndiName) + "'>" +
                               kEol + "    <bindingEjbRef href='WEB-INF/web.xml#",
                           Link{Link::To::WebReference, "", refName}, '\''},
                          {std::string("'/>") + kEol + "</ejbRefBindings>" + kEol, {}, '"'}}});
}

// ---- ibm-application-ext.xmi ------------------------------------------------------------

void CWebSphere_Helper::CreateApplicationXMI() {
  // The assignment replaces earlier text, so a repeated call does not double the document.
  applicationText_ = "<applicationext:ApplicationExtension xmi:version=\"2.0\" xmlns:xmi=\"" +
                     std::string(kXmi) +
                     "\" xmlns:applicationext=\"applicationext.xmi\" xmlns:application=\"application.xmi\" "
                     "xmi:id=\"Application_ID_Ext\">" +
                     kEol;
  applicationText_ += std::string("<application href=\"META-INF/application.xml#Application_ID\"/>") + kEol;
  applicationText_ += std::string("<authorizationTable xmi:id=\"AuthorizationTable_1\"/>") + kEol;
  applicationText_ += "</applicationext:ApplicationExtension>";
}

// The header is added here, not stored, and comes from the object passed in, so this file does not
// depend on setCommon.
std::string CWebSphere_Helper::getIbmApplication(CDeployVeskCommon& common) const {
  return common.getXMLHeader() + applicationText_;
}
