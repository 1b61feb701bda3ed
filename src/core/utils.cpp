/*
 * Turns model elements into the names that descriptors and class files go by. Qualified names are
 * cut into segments, lose the model's and are joined again with the separator wanted. The JNDI and
 * reference names build on that as chains of fallbacks, in which an empty string means not found
 * and passes the search on to the next source.
 */
#include "core/utils.h"

#include <algorithm>

#include "core/CDeployVeskCommon.h"
#include "host/Tolerate.h"
#include "platform/Text.h"

namespace utils {
namespace {

using text::split;

// The qualified name's segments without the model's.
std::vector<std::string> javaSegments(host::Element* element) {
  std::vector<std::string> segments = split(element->getQualifiedName(), "::");
  // A name Model::com::acme::Order leaves com, acme and Order; the erase needs at least one
  // segment to be there.
  segments.erase(segments.begin());
  return segments;
}

std::string join(const std::vector<std::string>& parts, const std::string& separator) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) text += separator;
    text += parts[i];
  }
  return text;
}

std::string slashed(std::string javaName) {
  std::replace(javaName.begin(), javaName.end(), '.', '/');
  return javaName;
}

}  // namespace

std::string getWebContext(host::Package* rootPackage) {
  if (!rootPackage) return {};
  // A root whose kinds cannot be read gives no context.
  return host::tolerate([&] {
    // Entries are compared after trimming, so "EJB, Web" counts as a web root.
    for (const std::string& entry : split(rootPackage->getModelKinds(), ","))
      if (text::trimBlanks(entry) == "Web") return rootPackage->getPropertyValue("Web", "Context");
    return std::string();
  });
}

std::string getJavaName(host::Element* element) {
  if (!element) return {};
  return join(javaSegments(element), ".");
}

std::string getJavaPackageName(host::Element* package) { return getJavaName(package); }

std::string getClassFilePath(host::Element* javaClass) {
  if (!javaClass) return {};
  return join(javaSegments(javaClass), "/") + ".class";
}

std::string getJndiNameProperty(host::Element* bean) {
  if (!bean) return {};
  return bean->getPropertyValue("J2EE", "EJBJNDIName");
}

std::string getJndiName(host::Element* bean) {
  if (!bean) return {};
  std::string name = getJndiNameProperty(bean);
  if (name.empty()) name = slashed(getJavaName(CDeployVeskCommon::getHomeInterface(bean)));
  // The property is already known to be empty here, so this step can add only the local home
  // interface's name.
  if (name.empty()) name = getLocalJndiName(bean);
  if (name.empty()) name = slashed(getJavaName(CDeployVeskCommon::getEJBImplementation(bean)));
  return name;
}

std::string getLocalJndiName(host::Element* bean) {
  if (!bean) return {};
  std::string name = getJndiNameProperty(bean);
  if (name.empty()) name = slashed(getJavaName(CDeployVeskCommon::getLocalHomeInterface(bean)));
  return name;
}

std::string getEjbRefName(host::AssociationEnd* end) {
  if (!end) return {};
  host::Element* reference = end->getReferenceElement();
  if (reference) {
    // The set is looked for on the end, but the value is read from its reference element; J2EE
    // comes before Web.
    for (const char* set : {"J2EE", "Web"}) {
      if (!end->hasPropertySet(set)) continue;
      std::string name = reference->getPropertyValue(set, "EJBRefName");
      if (!name.empty()) return name;
    }
  }
  return getJndiName(end->getSupplier());
}

std::string fieldFromAccessor(const std::string& operationName) {
  if (operationName.size() < 4) return {};
  // Three characters go whatever they are, so getId and setId both give id.
  std::string field = operationName.substr(3);
  if (field[0] >= 'A' && field[0] <= 'Z') field[0] = static_cast<char>(field[0] - 'A' + 'a');
  return field;
}

}  // namespace utils
