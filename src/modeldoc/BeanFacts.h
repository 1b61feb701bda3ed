#pragma once

// What the J2EE service's own descriptors read off a bean, beyond the shared bean queries:
// its kind, its name in the JAR and the entries of its list properties.

#include <string>
#include <vector>

#include "model/host/Host.h"

namespace modeldoc::beanfacts {

// A "J2EE" property of the element; "" when unset.
std::string property(const host::Element* element, const std::string& name);

bool isSession(const host::Element* element);
bool isEntity(const host::Element* element);
bool isMessageDriven(const host::Element* element);
// A component with one of the three bean stereotypes.
bool isBean(const host::Element* element);
// An entity bean whose "EJBPersistenceType" is "Container".
bool isContainerManaged(const host::Element* bean);
// Container-managed with "EJBCmpVersion" "2.x" and "EJBVersion" "2.0".
bool isCmp2(const host::Element* bean);

// "EJBNameInJar", or the bean's model name when that property is empty.
std::string ejbName(const host::Element* bean);

// The first bean of the open models, in model order, whose "EJBNameInJar" or, failing
// that, whose model name is the name; none when there is none.
host::Element* findBean(const std::string& name);

// The non-empty pieces of an identifier list ("{...};{...};").
std::vector<std::string> splitIds(const std::string& text);

// The entries of a list property such as "EJBResources" ("<a,b>,<c,d>"): each entry's
// comma-separated fields, trimmed of blanks.
std::vector<std::vector<std::string>> listEntries(const std::string& text);

struct Resource {
  std::string name;  // the entry's second field
  std::string type;  // its first field when that is a Java type name, else javax.sql.DataSource
};
// The bean's "EJBResources" entries that name a resource, in property order; an entry
// without a name is reported through `malformed` (with the entry's text) and left out.
std::vector<Resource> resources(const host::Element* bean, std::vector<std::string>* malformed = nullptr);

}  // namespace modeldoc::beanfacts
