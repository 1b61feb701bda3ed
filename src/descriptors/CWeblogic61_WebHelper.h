#pragma once

// Writes web.xml (the 2.3 form, the 2.2 form and the WebSphere 2.2 form with ids) and the
// WebLogic web descriptor weblogic.xml. Web gathering feeds every JSP, servlet, filter,
// listener, tag library use and EJB reference; each becomes a ready-made fragment in one
// of the sections below. One instance serves one web module: sections are never cleared.
//
// Values from the model are escaped for XML; a value without "&", "<" or ">" is written as
// it stands. With the "WebSphere" label the root and the opening tags of servlets, filters,
// listeners and references carry ids by xmltext::uniqueName, the rule the WebSphere XMI
// files use to point at them: a name's XML name, made distinct where two would share one.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/WebDescriptorSinks.h"

class CWeblogic61_WebHelper : public IWebDescriptorSink {
 public:
  // Headers: the XML declaration of the services object last given (a bare declaration
  // before that), an empty line, the DOCTYPE and the opening element.
  std::string getWebStandardHeader();
  std::string getWebStandard_1_2Header();
  std::string getWebSphereStandardHeader(const std::string& applicationName);
  // After gathering: the 2.2 header, unless the module holds what the 2.2 DTD cannot declare
  // (a filter, its mapping, a listener, a local reference); then the 2.3 header, with a
  // warning that says why: every server that runs filters reads 2.3.
  std::string getWebStandardOldestHeader(CDeployVeskCommon& common);
  std::string getWebStandardFooter() const;
  std::string getWeblogicHeader() const;
  std::string getWeblogicFooter() const;

  void addJSPFile(const std::string& jspJavaName, const std::string& applicationServer, host::Element* jsp,
                  CDeployVeskCommon& common) override;
  void addServletFile(host::Element* servletClass, const std::string& applicationServer) override;
  void addTagLibSupport(host::Element* jsp, const std::string& applicationServer, TreeNode* taglibRoot,
                        CDeployVeskCommon& common) override;
  void AddEjbRef(CDeployVeskCommon& common, host::AssociationEnd* reference, host::Element* bean,
                 host::Element* componentInterface, host::Element* homeInterface,
                 const std::string& applicationServer) override;

  // The web.xml body; may be called more than once and returns the same text each time.
  std::string getWebString(CDeployVeskCommon& common);
  // The body for a Servlet 2.2 server, which has no filters, listeners or local references:
  // those are left out, each with a warning.
  std::string getWebString_2_2(CDeployVeskCommon& common);
  // The weblogic.xml body: the reference descriptor, or "" without references. A later
  // description of a name with another JNDI name than its first is left out: web.xml holds
  // the first reference of a name.
  std::string getWeblogicString() const;

  static std::string eol(const std::string& text);

 private:
  std::string xmlDeclaration();
  std::string openingTag(const std::string& element, const std::string& applicationServer,
                         const std::string& identifier);

  CDeployVeskCommon* common_ = nullptr;

  std::string filters_;
  std::string filterMappings_;
  std::string listeners_;
  std::string servlets_;
  std::string servletMappings_;
  std::string sessionConfig_;
  std::string tagLibs_;
  // Remote references come before local ones: the 2.3 DTD puts every ejb-ref first.
  std::string ejbRefs_;
  std::string ejbLocalRefs_;
  std::string referenceDescriptions_;

  std::set<std::string> tagLibUris_;
  // Shared by both kinds of reference: a name is written once.
  std::set<std::string> ejbRefNames_;
  // Elements the Servlet 2.2 DTD cannot declare, in the order written: element and name.
  std::vector<std::pair<std::string, std::string>> newerThan22_;
  // The ids given so far, and the root's for each application name asked.
  std::set<std::string> ids_;
  std::map<std::string, std::string> rootIds_;
  // The JNDI name each reference name is described with.
  std::map<std::string, std::string> describedJndi_;
};
