#pragma once

// The WebSphere XMI descriptors: the EJB JAR's extension and binding files
// (ibm-ejb-jar-ext.xmi, ibm-ejb-jar-bnd.xmi), the web module's extension and binding files
// (ibm-web-ext.xmi, ibm-web-bnd.xmi) and the application extension (ibm-application-ext.xmi).
//
// One instance collects for one file family of one deployment: bodies are only appended to
// and counters never reset, so every new instance numbers its ids from 1. Names and values
// from the model are escaped for the attribute that holds them; ordinary ones go in
// unchanged. Fragments into web.xml use the same XML-name rule as web.xml's ids. A counter
// that would pass 32767 raises the system's error. Host errors propagate unchanged.

#include <cstdint>
#include <string>
#include <vector>

#include "model/WebDescriptorSinks.h"

class CDeployVeskCommon;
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
  CDeployVeskCommon& common() const;
  std::string finderDescriptor(host::Operation* finder, const std::string& beanName);
  std::string refBinding(const std::string& jndiName, const std::string& refName);

  CDeployVeskCommon* common_ = nullptr;
  std::string dataSource_;

  std::string ejbExtBody_;
  std::string ejbBndBody_;
  std::string applicationText_;
  std::string webExtBody_;
  std::string webBndBody_;

  std::int16_t extCounter_ = 0;
  std::int16_t beanBindingCounter_ = 0;
  std::int16_t resourceBindingCounter_ = 0;
  std::int16_t ejbJarRefCounter_ = 0;
  std::int16_t webRefCounter_ = 0;
  std::int16_t servletExtCounter_ = 0;
  std::int16_t finderCounter_ = 0;

  std::vector<host::Element*> mappedBeans_;
};
