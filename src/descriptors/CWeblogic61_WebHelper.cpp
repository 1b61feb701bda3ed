#include "descriptors/CWeblogic61_WebHelper.h"

#include "core/BeanProfile.h"
#include "core/CDeployVeskCommon.h"
#include "core/SelectionTree.h"
#include "core/utils.h"
#include "descriptors/WeblogicText.h"
#include "host/Host.h"
#include "platform/Text.h"
#include "tools/XmlText.h"

namespace {

using weblogictext::element;
using weblogictext::replaceAll;
using weblogictext::trimBlanks;

// "<pattern>" entries separated by commas; the text after the last ">" is no entry.
std::vector<std::string> urlPatterns(host::Element* servletClass) {
  const std::string text = servletClass->getPropertyValue("J2EE", "ServletURLPattern");
  std::vector<std::string> patterns;
  for (std::string piece : text::splitTerminated(text, '>')) {
    piece = replaceAll(replaceAll(piece, "<", ""), ",", "");
    if (!piece.empty()) patterns.push_back(trimBlanks(piece));
  }
  return patterns;
}

// shop.cart.view.jsp lies in the folder shop/cart/. Gathering trims the blanks around each
// folder name, so the page lies where the trimmed names lead.
std::string jspFolder(const std::string& javaName) {
  // The piece after the last "." is the page's own name.
  std::string folder;
  for (const std::string& part : text::splitTerminated(replaceAll(javaName, ".jsp", ""), '.'))
    if (!trimBlanks(part).empty()) folder += trimBlanks(part) + "/";
  return folder;
}

}  // namespace

std::string CWeblogic61_WebHelper::eol(const std::string& text) { return weblogictext::line(text); }

std::string CWeblogic61_WebHelper::xmlDeclaration() {
  return common_ ? common_->getXMLHeader() : std::string("<?xml version='1.0'?>");
}

std::string CWeblogic61_WebHelper::getWebStandardHeader() {
  return eol(xmlDeclaration()) +
         eol("<!DOCTYPE web-app PUBLIC '-//Sun Microsystems, Inc.//DTD Web Application 2.3//EN' "
             "'http://java.sun.com/dtd/web-app_2_3.dtd'>") +
         eol("<web-app>");
}

std::string CWeblogic61_WebHelper::getWebStandard_1_2Header() {
  return eol(xmlDeclaration()) +
         eol("<!DOCTYPE web-app PUBLIC '-//Sun Microsystems, Inc.//DTD Web Application 2.2//EN' "
             "'http://java.sun.com/j2ee/dtds/web-app_2_2.dtd'>") +
         eol("<web-app>");
}

std::string CWeblogic61_WebHelper::getWebSphereStandardHeader(const std::string& applicationName) {
  auto root = rootIds_.find(applicationName);
  if (root == rootIds_.end())
    root = rootIds_.emplace(applicationName, xmltext::uniqueName(applicationName, ids_)).first;
  return eol(xmlDeclaration()) +
         eol("<!DOCTYPE web-app PUBLIC '-//Sun Microsystems, Inc.//DTD Web Application 2.2//EN' "
             "'http://java.sun.com/j2ee/dtds/web-app_2_2.dtd'>") +
         eol("<web-app id='" + root->second + "'>") + element("", "display-name", applicationName);
}

std::string CWeblogic61_WebHelper::getWebStandardFooter() const { return eol("</web-app>"); }

// Starts with the DOCTYPE and has no XML declaration, unlike the web.xml headers. XML 1.0 allows
// that.
std::string CWeblogic61_WebHelper::getWeblogicHeader() const {
  return eol("<!DOCTYPE weblogic-web-app PUBLIC '-//BEA Systems, Inc.//DTD Web Application 6.0//EN' "
             "'http://www.bea.com/servers/wls610/dtd/weblogic-web-jar.dtd'>") +
         eol("<weblogic-web-app>") + eol("  <description>WebLogic Descriptor</description>");
}

std::string CWeblogic61_WebHelper::getWeblogicFooter() const { return eol("</weblogic-web-app>"); }

std::string CWeblogic61_WebHelper::getWebStandardOldestHeader(CDeployVeskCommon& common) {
  common_ = &common;
  if (newerThan22_.empty()) return getWebStandard_1_2Header();
  std::string held;
  for (std::size_t i = 0; i < newerThan22_.size(); ++i)
    held += (i == 0                         ? ""
             : i + 1 == newerThan22_.size() ? " and "
                                            : ", ") +
            newerThan22_[i].first + " (" + newerThan22_[i].second + ")";
  common.WriteLog(
      "WARNING: web.xml declares Servlet 2.3, not 2.2: it holds the " + held +
      ", which the 2.2 DTD cannot declare, and every server that runs filters and listeners reads "
      "2.3");
  return getWebStandardHeader();
}

std::string CWeblogic61_WebHelper::openingTag(const std::string& elementName,
                                              const std::string& applicationServer,
                                              const std::string& identifier) {
  // Each id drawn takes up a name in ids_, so call this once for each element that is really
  // written. A spare call would change the id of a later element with the same name.
  if (applicationServer == "WebSphere")
    return eol("    <" + elementName + " id='" + xmltext::uniqueName(identifier, ids_) + "'>");
  return eol("    <" + elementName + ">");
}

void CWeblogic61_WebHelper::addJSPFile(const std::string& jspJavaName, const std::string& applicationServer,
                                       host::Element* jsp, CDeployVeskCommon& common) {
  std::string fileName = jsp ? jsp->getPropertyValue("Web", "File Name") : std::string();
  // A null jsp takes this path too. The JSP is reported in the log, and neither a servlet nor a
  // mapping is written for it.
  if (fileName.empty()) {
    common.WriteLog("");
    common.WriteLog("ERROR: JSP " + jspJavaName + " not found on disk. Did you 'Generate Code'?");
    common.WriteLog("");
    return;
  }
  servlets_ += openingTag("servlet", applicationServer, jspJavaName);
  servlets_ += element("        ", "servlet-name", jspJavaName);
  servlets_ += element("        ", "jsp-file", "/" + jspFolder(jspJavaName) + fileName);
  servlets_ += eol("    </servlet>");

  // The page is served without its extension: shop.cart.view.jsp is mapped to /shop/cart/view,
  // while with the file name view.jsp the jsp-file above is /shop/cart/view.jsp.
  std::string pattern = "/" + replaceAll(replaceAll(jspJavaName, ".jsp", ""), ".", "/");
  servletMappings_ += eol("    <servlet-mapping>");
  servletMappings_ += element("        ", "servlet-name", jspJavaName);
  servletMappings_ += element("        ", "url-pattern", pattern);
  servletMappings_ += eol("    </servlet-mapping>");
}

void CWeblogic61_WebHelper::addServletFile(host::Element* servletClass,
                                           const std::string& applicationServer) {
  if (!servletClass) return;
  const std::string stereotype = servletClass->getStereotype();
  const std::string name = utils::getJavaName(servletClass);
  // The Java name serves as filter name and class alike. The mappings refer to the filter by that
  // name, so both have to use the same text.
  if (stereotype == "ServletFilter") {
    filters_ += openingTag("filter", applicationServer, name);
    filters_ += element("        ", "filter-name", name);
    filters_ += element("        ", "filter-class", name);
    filters_ += eol("    </filter>");
    newerThan22_.emplace_back("filter", name);
    // A servlet container applies filters matched by URL in the order of their filter-mapping
    // elements, so the order of calls to this method decides the order of the filter chain.
    for (const auto& pattern : urlPatterns(servletClass)) {
      filterMappings_ += eol("    <filter-mapping>");
      filterMappings_ += element("        ", "filter-name", name);
      filterMappings_ += element("        ", "url-pattern", pattern);
      filterMappings_ += eol("    </filter-mapping>");
      newerThan22_.emplace_back("filter-mapping", name + ", " + pattern);
    }
  } else if (stereotype == "ServletListener") {
    listeners_ += openingTag("listener", applicationServer, name);
    listeners_ += element("        ", "listener-class", name);
    listeners_ += eol("    </listener>");
    newerThan22_.emplace_back("listener", name);
  } else if (stereotype == "HttpServlet") {
    // Servlets and their mappings are part of Servlet 2.2, so nothing is added to newerThan22_
    // here. A servlet without patterns is still declared but gets no mapping.
    servlets_ += openingTag("servlet", applicationServer, name);
    servlets_ += element("        ", "servlet-name", name);
    servlets_ += element("        ", "servlet-class", name);
    servlets_ += eol("    </servlet>");
    for (const auto& pattern : urlPatterns(servletClass)) {
      servletMappings_ += eol("    <servlet-mapping>");
      servletMappings_ += element("        ", "servlet-name", name);
      servletMappings_ += element("        ", "url-pattern", pattern);
      servletMappings_ += eol("    </servlet-mapping>");
    }
  }
}

void CWeblogic61_WebHelper::addTagLibSupport(host::Element* jsp, const std::string&, TreeNode* taglibRoot,
                                             CDeployVeskCommon& common) {
  // Kept before the early return, so even a call without a tag library tree makes the services
  // object known to the header methods.
  common_ = &common;
  if (!taglibRoot || !jsp) return;
  for (host::Relationship* use : jsp->getRelationships()) {
    if (!use || use->getStereotype() != "JSPUseTaglib") continue;
    host::Element* tagLibrary = use->getSupplier();
    if (!tagLibrary) continue;
    const std::string id = tagLibrary->getId();
    bool ticked = false;
    // Only the direct children of the root are compared, and the search ends at the first one that
    // has the library's id and is checked.
    for (TreeNode* node = taglibRoot->firstChild(); node && !ticked; node = node->nextSibling())
      ticked = node->key == id && node->checked;
    if (!ticked) continue;

    const std::string uri = use->getPropertyValue("Web", "uri");
    const std::string fileName = tagLibrary->getPropertyValue("Web", "File Name");
    if (fileName.empty()) {
      common.WriteLog("ERROR: Tag Library " + tagLibrary->getName() +
                      " not found on disk. Did you 'Generate Code'?");
      continue;
    }
    // Comes after the file name test, so a library without a file does not claim the URI and a
    // later use can still be written. The set spans all JSPs of the module, so the first library
    // to claim a URI keeps it.
    if (!tagLibUris_.insert(uri).second) continue;
    // A URI ending in .tld is itself the path of the library descriptor, so the file is copied
    // there and web.xml needs no entry. For other URIs the taglib element below ties the URI to
    // the copy in WEB-INF.
    if (uri.ends_with(".tld")) {
      common.copyTLD2URILocation(tagLibrary, uri, fileName);
      continue;
    }
    tagLibs_ += eol("    <taglib>");
    tagLibs_ += element("        ", "taglib-uri", uri);
    tagLibs_ += element("        ", "taglib-location", "/WEB-INF/" + fileName);
    tagLibs_ += eol("    </taglib>");
    common.copyTLD2WebInf(tagLibrary, fileName);
  }
}

void CWeblogic61_WebHelper::AddEjbRef(CDeployVeskCommon& common, host::AssociationEnd* reference,
                                      host::Element* bean, host::Element* componentInterface,
                                      host::Element* homeInterface, const std::string& applicationServer) {
  if (!reference || !bean) return;
  const auto profile = common.getBeanProfile(bean);
  const std::string type = profile->isSession() ? "Session" : profile->isEntity() ? "Entity" : "";
  const std::string refName = utils::getEjbRefName(reference);
  host::Element* referenceElement = reference->getReferenceElement();
  const bool local = referenceElement && referenceElement->getStereotype() == "EJBLocalReference";

  if (ejbRefNames_.insert(refName).second) {
    const std::string identifier = replaceAll(refName, "/", ".");
    if (!local) {
      ejbRefs_ += openingTag("ejb-ref", applicationServer, identifier);
      ejbRefs_ += element("        ", "ejb-ref-name", refName);
      ejbRefs_ += element("        ", "ejb-ref-type", type);
      ejbRefs_ += element("        ", "home", utils::getJavaName(homeInterface));
      ejbRefs_ += element("        ", "remote", utils::getJavaName(componentInterface));
      ejbRefs_ += eol("    </ejb-ref>");
    } else {
      ejbLocalRefs_ += openingTag("ejb-local-ref", applicationServer, identifier);
      ejbLocalRefs_ += element("        ", "ejb-ref-name", refName);
      ejbLocalRefs_ += element("        ", "ejb-ref-type", type);
      ejbLocalRefs_ += element("        ", "local-home", utils::getJavaName(homeInterface));
      ejbLocalRefs_ += element("        ", "local", utils::getJavaName(componentInterface));
      if (!profile->ejbNameInJar.empty())
        ejbLocalRefs_ += element("        ", "ejb-link", profile->ejbNameInJar);
      ejbLocalRefs_ += eol("    </ejb-local-ref>");
      newerThan22_.emplace_back("ejb-local-ref", refName);
    }
  }

  // A name means one bean: a description binding it to another is left out.
  const std::string& jndiName = profile->jndiName;
  if (const auto [at, fresh] = describedJndi_.emplace(refName, jndiName); !fresh && at->second != jndiName)
    return;
  referenceDescriptions_ += eol("         <ejb-reference-description>");
  referenceDescriptions_ += element("             ", "ejb-ref-name", refName);
  referenceDescriptions_ += element("             ", "jndi-name", jndiName);
  referenceDescriptions_ += eol("         </ejb-reference-description>");
}

std::string CWeblogic61_WebHelper::getWebString(CDeployVeskCommon& common) {
  common_ = &common;
  sessionConfig_ = eol("    <session-config>") + eol("        <session-timeout>30</session-timeout>") +
                   eol("    </session-config>");
  return filters_ + filterMappings_ + listeners_ + servlets_ + servletMappings_ + sessionConfig_ + tagLibs_ +
         ejbRefs_ + ejbLocalRefs_;
}

std::string CWeblogic61_WebHelper::getWebString_2_2(CDeployVeskCommon& common) {
  getWebString(common);
  for (const auto& [kind, name] : newerThan22_)
    common.WriteLog("WARNING: web.xml leaves out the " + kind + " (" + name +
                    "): the server runs Servlet 2.2, which has no " + kind);
  return servlets_ + servletMappings_ + sessionConfig_ + tagLibs_ + ejbRefs_;
}

std::string CWeblogic61_WebHelper::getWeblogicString() const {
  if (referenceDescriptions_.empty()) return {};
  return eol("    <reference-descriptor>") + referenceDescriptions_ + eol("    </reference-descriptor>");
}
