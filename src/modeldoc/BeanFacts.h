#pragma once

// What the J2EE service's own descriptors read off a bean: its kind, its classes and fields,
// its names, its references and the entries of its list properties. The service answers
// from its own document, as the host does, never through the wizard's services.

#include <functional>
#include <string>
#include <vector>

#include "host/Host.h"

namespace modeldoc {
class ModelDocument;
}

namespace modeldoc::beanfacts {

// The element's model name in double quotes, for messages; "(none)" for none.
std::string describe(const host::Element* element);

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

// The first bean of the document's models, in model order, whose "EJBNameInJar" or,
// failing that, whose model name is the name; none when there is none.
host::Element* findBean(const ModelDocument& document, const std::string& name);

// The bean's classes by stereotype, through its residences; where several qualify the last
// one counts. None when there is none.
host::Element* homeInterface(const host::Element* bean);  // session or entity home
host::Element* remoteInterface(const host::Element* bean);
host::Element* localHomeInterface(const host::Element* bean);
host::Element* localInterface(const host::Element* bean);
host::Element* implementation(const host::Element* bean);
// The class of the last "EJBPrimaryKey" dependency of the home interface, else of the local
// home interface; none for a standard type (java::lang).
host::Element* primaryKeyClass(const host::Element* bean);
// The implementation's container-managed fields, each once: from its "EJBCmpField"
// accessors (getOrderId gives orderId) for a 2.x bean of EJB 2.0, else from its attributes.
std::vector<std::string> cmpFields(const host::Element* bean);
// The same for the one "EJBPrimaryKeyField"; "" when there is none.
std::string primaryKeyField(const host::Element* bean);
// The finders of the home (else local home) interface, findByPrimaryKey left out.
std::vector<host::Operation*> finders(const host::Element* bean);

// The qualified name without the model segment, joined with "."; "" for none.
std::string javaName(const host::Element* element);
// "EJBJNDIName", else the home's, the local home's or the implementation's Java name with
// "/" for ".".
std::string jndiName(const host::Element* bean);
// The reference association's "EJBRefName", else the JNDI name of the bean referred to.
std::string ejbRefName(const host::AssociationEnd* end);
// The ends of the element's "EJBReference" (navigable ones only) or "EJBLocalReference"
// associations that lead to another session or entity bean, in document order.
std::vector<host::AssociationEnd*> references(const ModelDocument& document, const host::Element* element,
                                              bool local);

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

// Why the descriptors cannot describe the bean ("has no implementation class ..."), or ""
// when they can: it needs its implementation class and, unless it is message-driven, a
// home with a remote interface or a local home with a local interface.
std::string undescribable(const host::Element* bean);

// The resource references that ejb-jar.xml declares for the bean and the vendor
// descriptors of the server ("Weblogic", "WebSphere", "Sun RI") bind. A bean-managed entity
// has one, its last "EJBResources" entry; where that names none, WebLogic and WebSphere
// bind a default name of their own. Other beans declare every entry, except for WebLogic
// and WebSphere, which bind resources of bean-managed entities only.
struct DeclaredResources {
  std::vector<Resource> declared;
  std::vector<std::string> malformed;  // entries without a name, as written
  bool unbound = false;                // entries left out because the server binds none of them
};
DeclaredResources declaredResources(const host::Element* bean, const std::string& server);

// One EJB reference that ejb-jar.xml declares.
struct Reference {
  std::string name;
  host::Element* target;  // the bean referred to
  bool local;
};
// The references ejb-jar.xml declares for the bean, each name once: its reference
// associations, then its "EJBReferences" entries (<bean name,reference name>), then the
// local ones the same way; where a name repeats, the first counts. An entry's bean is the
// bean of the JAR of that name in `jar`, else findBean. A reference without a name, to no
// bean or to a bean without the interfaces it needs, or a local one where `locals` is
// false, is left out and described through `report` ("!!!error: ..." lines).
std::vector<Reference> declaredReferences(const ModelDocument& document, const host::Element* bean,
                                          const std::vector<host::Element*>& jar, bool locals,
                                          const std::function<void(const std::string&)>& report);

}  // namespace modeldoc::beanfacts
