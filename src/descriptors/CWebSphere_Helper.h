#pragma once

// The WebSphere XMI descriptors: the EJB JAR's extension and binding files
// (ibm-ejb-jar-ext.xmi, ibm-ejb-jar-bnd.xmi), the web module's extension and binding files
// (ibm-web-ext.xmi, ibm-web-bnd.xmi) and the application extension (ibm-application-ext.xmi).
//
// One instance collects for one file family of one deployment: bodies are only appended to
// and counters never reset, so every new instance numbers its ids from 1. Names and values
// from the model are escaped for the attribute that holds them; ordinary ones go in
// unchanged. A counter that would pass 32767 raises the system's error. Host errors
// propagate unchanged.
//
// Every href names an element of ejb-jar.xml or web.xml by its id. Given the text of that
// file (setEjbJarXml, setWebXml, at any time before the XMI text is asked for), the href
// takes the id the file really gives the element, and what the file does not carry (a bean
// it leaves out, a reference it does not declare or declares as local) is not bound. Without
// it, the id is the name's XML name (xmltext::xmlName, "/" in a reference name read as "."),
// which is what those files give a name that no other element there shares. A reference
// name is bound to one JNDI name: a later binding of it to another is left out, as web.xml
// and ejb-jar.xml keep the first reference of a name.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/WebDescriptorSinks.h"

class DescriptorIds;

class CDeployVeskCommon;
struct BeanProfile;
namespace host {
class Element;
class AssociationEnd;
class Operation;
}  // namespace host

class CWebSphere_Helper : public IWebSphereWebSink {
 public:
  // The container-managed entity beans bound so far that have a table mapping.
  const std::vector<host::Element*>& getEJB() const { return mappedBeans_; }
  void setCommon(CDeployVeskCommon& common) { common_ = &common; }
  void setDataSourceName(const std::string& dataSourceName) { dataSource_ = dataSourceName; }
  // The texts of META-INF/ejb-jar.xml (as the J2EE service wrote it) and WEB-INF/web.xml
  // that the files point into.
  void setEjbJarXml(const std::string& text);
  void setWebXml(const std::string& text);

  // ---- ibm-ejb-jar-ext.xmi and ibm-ejb-jar-bnd.xmi --------------------------------------
  // Appends the bean's extension; a bean of no known kind writes nothing but still uses up
  // its number.
  void SetIbmEjbJarExt(host::Element* bean);
  // Appends the bean's binding; container-managed beans are offered to getEJB's collection.
  void SetIbmEjbJarBnd(host::Element* bean);
  // Both only read the state: calling them again gives the same text.
  std::string getIbmEjbJarExt() const;
  std::string getIbmEjbJarBnd() const;

  // ---- ibm-web-ext.xmi and ibm-web-bnd.xmi ------------------------------------------------
  std::string getIbmWebExt(const std::string& unitName) const;
  std::string getIbmWebBnd(const std::string& unitName) const;
  // The extension's root and its webApp line, each with its line end.
  std::string getWebExtString(const std::string& unitName) const;
  std::string getWebExtFooter() const;
  // One servlet extension for the server page; answers "".
  std::string addServletExtension(const std::string& serverPageName) override;
  // One web reference binding for the EJB reference.
  void AddEjbRef(host::AssociationEnd* reference) override;

  // The bean's reference bindings: its EJB references, then its "EJBReferences" entries.
  std::string AddEjbJarRef(host::Element* bean);

  // ---- ibm-application-ext.xmi ------------------------------------------------------------
  // Sets the (fixed) application extension, replacing any earlier one.
  void CreateApplicationXMI();
  // The declaration of the given services object, then the text CreateApplicationXMI set.
  std::string getIbmApplication(CDeployVeskCommon& common) const;

 private:
  // An href fragment, resolved when the text is asked for.
  struct Link {
    enum class To { Bean, Reference, Resource, Servlet, WebReference };
    To to;
    std::string bean;  // the bean's ejb-name for Bean, Reference and Resource
    std::string name;  // the reference, resource or servlet name
  };
  // Text, then the fragment of its link (escaped for the quote that encloses it).
  struct Piece {
    std::string text;
    std::optional<Link> link;
    char quote = '"';
  };
  // Lines that stand or go together: left out when a link names nothing the file carries,
  // or when the bean they belong to (its ejb-name, "" for none) is not in ejb-jar.xml.
  struct Entry {
    std::string bean;
    std::vector<Piece> pieces;
  };
  using Body = std::vector<Entry>;

  CDeployVeskCommon& common() const;
  Entry finderDescriptor(host::Operation* finder, const std::string& ejbName);
  Body ejbJarRefs(const BeanProfile& bean);
  Entry refBinding(const std::string& ejbName, const std::string& jndiName, const std::string& refName);
  std::string render(const Body& body) const;
  // "" when a given file does not carry the element.
  std::string fragment(const Link& link) const;

  CDeployVeskCommon* common_ = nullptr;
  std::string dataSource_;
  std::shared_ptr<const DescriptorIds> ejbJarIds_, webXmlIds_;

  Body ejbExtBody_;
  Body ejbBndBody_;
  std::string applicationText_;
  Body webExtBody_;
  Body webBndBody_;
  // The JNDI name each web reference name is bound to.
  std::map<std::string, std::string> webRefJndi_;

  std::int16_t extCounter_ = 0;
  std::int16_t beanBindingCounter_ = 0;
  std::int16_t resourceBindingCounter_ = 0;
  std::int16_t ejbJarRefCounter_ = 0;
  std::int16_t webRefCounter_ = 0;
  std::int16_t servletExtCounter_ = 0;
  std::int16_t finderCounter_ = 0;

  std::vector<host::Element*> mappedBeans_;
};
