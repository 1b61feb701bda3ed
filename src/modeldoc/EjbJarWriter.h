#pragma once

// The text of META-INF/ejb-jar.xml for the beans registered with the J2EE service. The form
// follows the beans: the EJB 2.0 form when any of them has "EJBVersion" "2.0", is
// message-driven or has local interfaces, the EJB 1.1 form otherwise. Every element stands
// where its DTD puts it and every value is escaped.
//
// Writes no file: the service stores the text.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/Host.h"

namespace modeldoc {

class DescriptorLines;
class ModelDocument;

class EjbJarWriter {
 public:
  using Log = std::function<void(const std::string&)>;

  // The references, relationships and beans named by list entries come from the document.
  // Problems with single beans go to log.
  EjbJarWriter(const ModelDocument& document, Log log);

  void setEncoding(const std::string& encoding) { encoding_ = encoding; }
  // "Weblogic", "WebSphere" or "Sun RI". WebSphere's files point into this one by id, so
  // with "WebSphere" the root, the beans, the references and the resources carry ids, each
  // its own (xmltext::uniqueName). The resources declared are the ones the server's own
  // descriptors bind (beanfacts::declaredResources).
  void setApplicationServer(const std::string& server) { server_ = server; }
  void setSecurityRoles(const std::vector<std::string>& roles) { roles_ = roles; }

  // The whole file for these beans, in this order. A bean the descriptors cannot describe
  // (beanfacts::undescribable), an element that is no bean and a repeated bean are left out
  // with a log line; "" when no bean is left.
  std::string getText(const std::vector<host::Element*>& beans);

 private:
  struct Relation {
    host::Association* association;
    host::AssociationEnd* ends[2];
    host::Element* beans[2];  // the end classes
    std::string name;         // "" when it has none
  };

  void writeSession(DescriptorLines& out, host::Element* bean);
  void writeEntity(DescriptorLines& out, host::Element* bean);
  void writeMessageDriven(DescriptorLines& out, host::Element* bean);
  void writeInterfaces(DescriptorLines& out, host::Element* bean);
  void writeReferences(DescriptorLines& out, host::Element* bean);
  void writeResources(DescriptorLines& out, host::Element* bean);
  void writeQueries(DescriptorLines& out, host::Element* bean);
  void writeRelationships(DescriptorLines& out);
  void writeAssemblyDescriptor(DescriptorLines& out);
  std::string primaryKeyType(host::Element* bean);
  std::vector<host::Association*> relationshipCandidates();
  // The associations between two container-managed 2.x entity beans of the JAR, each once.
  std::vector<Relation> relations();
  // With "WebSphere", `id="..."` with the name's id (xmltext::uniqueName, unique in the
  // file, as WebSphere's binding files expect it); "" otherwise.
  std::string idAttribute(const std::string& name);
  bool inJar(const host::Element* bean) const;

  const ModelDocument& document_;
  Log log_;
  std::string encoding_ = "UTF-8";
  std::string server_;
  std::vector<std::string> roles_;

  // For one getText call.
  std::vector<host::Element*> beans_;
  bool ejb20_ = false;
  std::set<std::string> usedIds_;
};

}  // namespace modeldoc
