#pragma once

#include <string>

class CDeployVeskCommon;
struct TreeNode;
namespace host {
class Element;
class AssociationEnd;
}  // namespace host

// What web gathering feeds while it walks the ticked web nodes: the web.xml writer
// (CWeblogic61_WebHelper) ...
class IWebDescriptorSink {
 public:
  virtual ~IWebDescriptorSink() = default;
  virtual void addServletFile(host::Element* servletClass, const std::string& applicationServer) = 0;
  virtual void addJSPFile(const std::string& jspJavaName, const std::string& applicationServer,
                          host::Element* jsp, CDeployVeskCommon& common) = 0;
  virtual void addTagLibSupport(host::Element* jsp, const std::string& applicationServer,
                                TreeNode* taglibRoot, CDeployVeskCommon& common) = 0;
  virtual void AddEjbRef(CDeployVeskCommon& common, host::AssociationEnd* reference, host::Element* bean,
                         host::Element* componentInterface, host::Element* homeInterface,
                         const std::string& applicationServer) = 0;
};

// ... and, with the "WebSphere" label, the WebSphere web descriptor writer (CWebSphere_Helper).
class IWebSphereWebSink {
 public:
  virtual ~IWebSphereWebSink() = default;
  virtual std::string addServletExtension(const std::string& serverPageName) = 0;
  virtual void AddEjbRef(host::AssociationEnd* reference) = 0;
};
