/*
 * Parses a deployment descriptor once and answers lookups of the id attributes found in it. read
 * fills one map for each kind of element, keyed by a scope and a name, and the lookup methods
 * build the same key and go through find. The scope is the ejb-name for references inside a bean
 * and empty for the rest, which lets the same code read web and EJB descriptors.
 */
#include "descriptors/DescriptorIds.h"

#include <pugixml.hpp>

namespace {

// The first element of that name with an id keeps it; ids are unique in a valid file.
void remember(std::map<std::pair<std::string, std::string>, std::string>& ids, const std::string& scope,
              const pugi::xml_node& element, const char* nameChild) {
  // pugixml gives an empty string for a missing attribute, not null, so testing the first
  // character is enough.
  const char* id = element.attribute("id").value();
  if (*id) ids.emplace(std::make_pair(scope, element.child(nameChild).text().get()), id);
}

}  // namespace

DescriptorIds DescriptorIds::read(const std::string& text) {
  DescriptorIds ids;
  pugi::xml_document doc;
  if (!doc.load_string(text.c_str())) return ids;
  // Reached only when the text was parsed; otherwise the object goes back with empty maps.
  ids.known_ = true;
  const pugi::xml_node root = doc.document_element();
  ids.root_ = root.attribute("id").value();
  auto entries = [&](const std::string& scope, const pugi::xml_node& parent) {
    for (const pugi::xml_node& reference : parent.children("ejb-ref"))
      remember(ids.references_, scope, reference, "ejb-ref-name");
    for (const pugi::xml_node& resource : parent.children("resource-ref"))
      remember(ids.resources_, scope, resource, "res-ref-name");
  };
  entries("", root);
  for (const pugi::xml_node& servlet : root.children("servlet"))
    remember(ids.servlets_, "", servlet, "servlet-name");
  // A web.xml has no enterprise-beans element. pugixml then gives a null node without children,
  // and the loop does not run. In an EJB descriptor the ejb-name as scope keeps two beans apart
  // that both use the name ejb/Cart.
  for (const pugi::xml_node& bean : root.child("enterprise-beans").children()) {
    const std::string ejbName = bean.child("ejb-name").text().get();
    remember(ids.beans_, "", bean, "ejb-name");
    entries(ejbName, bean);
  }
  return ids;
}

std::string DescriptorIds::find(const std::map<Key, std::string>& ids, const Key& key) {
  // An unknown name and an element without an id both give an empty string, so callers cannot tell
  // them apart.
  const auto found = ids.find(key);
  return found == ids.end() ? std::string() : found->second;
}

std::string DescriptorIds::bean(const std::string& ejbName) const { return find(beans_, {"", ejbName}); }
std::string DescriptorIds::reference(const std::string& ejbName, const std::string& refName) const {
  return find(references_, {ejbName, refName});
}
std::string DescriptorIds::resource(const std::string& ejbName, const std::string& resRefName) const {
  return find(resources_, {ejbName, resRefName});
}
std::string DescriptorIds::servlet(const std::string& servletName) const {
  return find(servlets_, {"", servletName});
}
