/*
 * Reads the deployment facts of a bean out of the model without changing it. A bean's classes are
 * found through its residences by stereotype, and the fields, finders, key class and fallback
 * names are read off those classes. List properties such as "EJBResources" are cut into entries by
 * listEntries, on which the resource and reference functions build. The declared... functions sit
 * on top: they merge these sources, drop what a descriptor cannot hold and tell the caller what
 * was dropped. A null element is answered with "", null, false or an empty list by the basic
 * queries, so calls can be nested without tests.
 */
#include "modeldoc/BeanFacts.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <unordered_set>

#include "modeldoc/ModelDocument.h"
#include "platform/Text.h"

namespace modeldoc::beanfacts {

namespace {

using text::split;
using text::trimBlanks;

// Tells a type such as javax.sql.DataSource from a plain word: a dot is required, and not at
// either end. Empty text fails the first test, before front() and back() are reached.
bool isJavaTypeName(const std::string& text) {
  if (text.find('.') == std::string::npos || text.front() == '.' || text.back() == '.') return false;
  // The unsigned type matters: isalnum is undefined for negative values, which a plain char may
  // hold.
  for (const unsigned char c : text)
    if (!std::isalnum(c) && c != '.' && c != '_' && c != '$') return false;
  return true;
}

}  // namespace

std::string describe(const host::Element* element) {
  return element ? "\"" + element->getName() + "\"" : std::string("(none)");
}

std::string property(const host::Element* element, const std::string& name) {
  return element ? element->getPropertyValue("J2EE", name) : std::string();
}

bool isSession(const host::Element* element) {
  return element && element->getKind() == host::kComponent && element->getStereotype() == "EJBSessionBean";
}
bool isEntity(const host::Element* element) {
  return element && element->getKind() == host::kComponent && element->getStereotype() == "EJBEntityBean";
}
bool isMessageDriven(const host::Element* element) {
  return element && element->getKind() == host::kComponent &&
         element->getStereotype() == "EJBMessageDrivenBean";
}
bool isBean(const host::Element* element) {
  return isSession(element) || isEntity(element) || isMessageDriven(element);
}

bool isContainerManaged(const host::Element* bean) {
  return isEntity(bean) && property(bean, "EJBPersistenceType") == "Container";
}

bool isCmp2(const host::Element* bean) {
  return isContainerManaged(bean) && property(bean, "EJBCmpVersion") == "2.x" &&
         property(bean, "EJBVersion") == "2.0";
}

std::string ejbName(const host::Element* bean) {
  const std::string name = property(bean, "EJBNameInJar");
  // A null bean ends here with the "" that property gave.
  return name.empty() && bean ? bean->getName() : name;
}

namespace {

// Depth-first over the packages, so that "model order" is the order a person reads them in.
void collectBeans(const host::Package* package, std::vector<host::Element*>& beans) {
  for (host::Element* element : package->getOwnedElements()) {
    if (isBean(element)) beans.push_back(element);
    // The beans of a nested package take the place the package has among its siblings, not a place
    // after them.
    if (auto* nested = dynamic_cast<const host::Package*>(element)) collectBeans(nested, beans);
  }
}

}  // namespace

host::Element* findBean(const ModelDocument& document, const std::string& name) {
  // An empty name would otherwise match the first bean whose "EJBNameInJar" is unset.
  if (name.empty()) return nullptr;
  std::vector<host::Element*> beans;
  for (const host::Model* model : document.openModels())
    if (model && model->getRootPackage()) collectBeans(model->getRootPackage(), beans);
  // Two full passes, so that a match by "EJBNameInJar" anywhere wins over an earlier bean that
  // merely has this model name.
  for (host::Element* bean : beans)
    if (property(bean, "EJBNameInJar") == name) return bean;
  for (host::Element* bean : beans)
    if (bean->getName() == name) return bean;
  return nullptr;
}

namespace {

// The last class residing with the bean whose stereotype is one of these.
host::Element* lastWithStereotype(const host::Element* bean, std::initializer_list<const char*> stereotypes) {
  host::Element* found = nullptr;
  if (!bean) return found;
  for (host::Relationship* residence : bean->getRelationshipsOfKind(host::kResidence, host::kBoth))
    for (host::Element* c : residence->getRelatedElements()) {
      if (!c || c->getKind() != host::kClass) continue;
      const std::string s = c->getStereotype();
      for (const char* wanted : stereotypes)
        if (s == wanted) found = c;
    }
  return found;
}

// The key class a home interface depends on, or null when it has none or a standard one.
host::Element* keyClassOf(const host::Element* home) {
  if (!home) return nullptr;
  host::Element* key = nullptr;
  for (host::Relationship* dependency : home->getRelationships())
    if (dependency->getStereotype() == "EJBPrimaryKey") key = dependency->getSupplier();
  // The test is applied to the last dependency alone. If that leads to java::lang::String the
  // answer is null, even when an earlier one led to a class of the model.
  if (key && key->getQualifiedName().find("java::lang") != std::string::npos) return nullptr;
  return key;
}

const host::Classifier* implementationClassifier(const host::Element* bean) {
  return dynamic_cast<const host::Classifier*>(implementation(bean));
}

// Decides where the fields are read from. Unlike isCmp2 it does not ask whether the bean is
// container-managed.
bool usesAccessorFields(const host::Element* bean) {
  return property(bean, "EJBCmpVersion") == "2.x" && property(bean, "EJBVersion") == "2.0";
}

// Drops a three-letter prefix without looking at it, then lowers the first letter: setTotal gives
// total. Names under four letters leave no field.
std::string fieldOfAccessor(const std::string& operationName) {
  if (operationName.size() < 4) return {};
  std::string field = operationName.substr(3);
  field[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(field[0])));
  return field;
}

// The names of the implementation's members of that stereotype, in model order.
std::vector<std::string> fieldsWithStereotype(const host::Element* bean, const std::string& stereotype) {
  std::vector<std::string> fields;
  const host::Classifier* implementation = implementationClassifier(bean);
  if (!implementation) return fields;
  // When getTotal and setTotal both carry the stereotype, total is listed twice; callers that need
  // each field once must filter.
  if (usesAccessorFields(bean)) {
    for (host::Operation* op : implementation->getOperations())
      if (op->getStereotype() == stereotype) fields.push_back(fieldOfAccessor(op->getName()));
  } else {
    for (host::Attribute* a : implementation->getAttributes())
      if (a->getStereotype() == stereotype) fields.push_back(a->getName());
  }
  return fields;
}

std::string slashed(std::string name) {
  std::replace(name.begin(), name.end(), '.', '/');
  return name;
}

}  // namespace

host::Element* homeInterface(const host::Element* bean) {
  return lastWithStereotype(bean, {"EJBSessionHomeInterface", "EJBEntityHomeInterface"});
}
host::Element* remoteInterface(const host::Element* bean) {
  return lastWithStereotype(bean, {"EJBRemoteInterface"});
}
host::Element* localHomeInterface(const host::Element* bean) {
  return lastWithStereotype(bean, {"EJBSessionLocalHomeInterface", "EJBEntityLocalHomeInterface"});
}
host::Element* localInterface(const host::Element* bean) {
  return lastWithStereotype(bean, {"EJBLocalInterface"});
}
host::Element* implementation(const host::Element* bean) {
  return lastWithStereotype(bean, {"EJBImplementation"});
}

host::Element* primaryKeyClass(const host::Element* bean) {
  // A standard key type on the home also gives null here, so the local home is asked in that case
  // too.
  if (host::Element* key = keyClassOf(homeInterface(bean))) return key;
  return keyClassOf(localHomeInterface(bean));
}

std::vector<std::string> cmpFields(const host::Element* bean) {
  std::vector<std::string> fields;
  std::unordered_set<std::string> seen;
  for (std::string& field : fieldsWithStereotype(bean, "EJBCmpField"))
    if (!field.empty() && seen.insert(field).second) fields.push_back(std::move(field));
  return fields;
}

std::string primaryKeyField(const host::Element* bean) {
  std::vector<std::string> fields = fieldsWithStereotype(bean, "EJBPrimaryKeyField");
  // Where several members carry the stereotype the last one counts; a getter and a setter of one
  // field give the same name anyway.
  return fields.empty() ? std::string() : fields.back();
}

std::vector<host::Operation*> finders(const host::Element* bean) {
  std::vector<host::Operation*> found;
  host::Element* home = homeInterface(bean);
  // The local home stands in for a missing home, not for one without finders.
  if (!home) home = localHomeInterface(bean);
  // The cast of a null home is null, so a bean without either interface ends with the empty list.
  auto* classifier = dynamic_cast<host::Classifier*>(home);
  if (!classifier) return found;
  for (host::Operation* op : classifier->getOperations()) {
    const std::string name = op->getName();
    // rfind from position 0 is a test for the prefix: findByCustomer passes, refindAll does not.
    if (name.rfind("find", 0) == 0 && name != "findByPrimaryKey") found.push_back(op);
  }
  return found;
}

std::string javaName(const host::Element* element) {
  if (!element) return {};
  std::vector<std::string> segments = split(element->getQualifiedName(), "::");
  std::string name;
  // Counting from 1 leaves out the model's segment: "Model::shop::Order" gives shop.Order, and a
  // name of one segment gives "".
  for (std::size_t i = 1; i < segments.size(); ++i) name += (i > 1 ? "." : "") + segments[i];
  return name;
}

std::string jndiName(const host::Element* bean) {
  if (!bean) return {};
  std::string name = property(bean, "EJBJNDIName");
  // Each fallback is tried while the name is still empty; a missing class gives "" and so passes
  // the question on.
  if (name.empty()) name = slashed(javaName(homeInterface(bean)));
  if (name.empty()) name = slashed(javaName(localHomeInterface(bean)));
  if (name.empty()) name = slashed(javaName(implementation(bean)));
  return name;
}

std::string ejbRefName(const host::AssociationEnd* end) {
  if (!end) return {};
  if (const host::Element* reference = end->getReferenceElement()) {
    for (const char* set : {"J2EE", "Web"}) {
      // The set is looked for on the end, the value is read from the reference element. "J2EE" is
      // asked before "Web", and an empty name moves on to the next set.
      if (!end->hasPropertySet(set)) continue;
      std::string name = reference->getPropertyValue(set, "EJBRefName");
      if (!name.empty()) return name;
    }
  }
  return jndiName(end->getSupplier());
}

std::vector<host::AssociationEnd*> references(const ModelDocument& document, const host::Element* element,
                                              bool local) {
  std::vector<host::AssociationEnd*> ends;
  if (!element) return ends;
  const char* stereotype = local ? "EJBLocalReference" : "EJBReference";
  for (host::Association* association : document.associationsOf(element->getId())) {
    if (association->getStereotype() != stereotype) continue;
    for (host::AssociationEnd* end : association->getEnds()) {
      host::Element* bean = end ? end->getSupplier() : nullptr;
      // The end that leads back to the element itself is skipped, compared by pointer and by
      // identifier. An association of a bean with itself therefore adds nothing.
      if (!bean || bean == element || bean->getId() == element->getId()) continue;
      // Navigability counts for remote references; local ones are taken whichever way they point.
      if (!local && !end->isNavigable()) continue;
      if (isSession(bean) || isEntity(bean)) ends.push_back(end);
    }
  }
  return ends;
}

std::vector<std::string> splitIds(const std::string& text) {
  std::vector<std::string> ids;
  // The closing ";" of such a list leaves an empty piece, which is dropped here.
  for (std::string& piece : split(text, ';'))
    if (!piece.empty()) ids.push_back(std::move(piece));
  return ids;
}

// "<a,b>,<c,d>" is split at ">" into "<a,b", ",<c,d" and "". The last piece goes, and the others
// become the fields a, b and c, d.
std::vector<std::vector<std::string>> listEntries(const std::string& text) {
  std::vector<std::vector<std::string>> entries;
  std::vector<std::string> pieces = split(text, '>');
  pieces.pop_back();  // what follows the last ">" is no entry
  for (std::string& piece : pieces) {
    // The comma between entries must go together with its "<". Erasing "<" first would leave
    // ",c,d", whose first field is empty.
    piece = text::eraseAll(piece, ",<");
    piece = text::eraseAll(piece, "<");
    std::vector<std::string> fields = split(piece, ',');
    for (std::string& field : fields) field = trimBlanks(field);
    entries.push_back(std::move(fields));
  }
  return entries;
}

std::vector<Resource> resources(const host::Element* bean, std::vector<std::string>* malformed) {
  std::vector<Resource> found;
  for (const auto& fields : listEntries(property(bean, "EJBResources"))) {
    // The first field is the type and the second the name, so an entry with one field has no name.
    if (fields.size() < 2 || fields[1].empty()) {
      if (malformed) {
        std::string entry;
        for (const auto& field : fields) entry += (entry.empty() ? "" : ",") + field;
        malformed->push_back("<" + entry + ">");
      }
      continue;
    }
    // "<Pool,jdbc/shop>" keeps the name jdbc/shop but gets the default type, because Pool has no
    // dot.
    found.push_back({fields[1], isJavaTypeName(fields[0]) ? fields[0] : "javax.sql.DataSource"});
  }
  return found;
}

std::string undescribable(const host::Element* bean) {
  if (!implementation(bean))
    return "has no implementation class (a class with stereotype \"EJBImplementation\")";
  // A message-driven bean has no client interfaces, so its implementation class is enough.
  if (isMessageDriven(bean)) return {};
  // The two halves must belong together: a home with a local interface describes neither view.
  const bool remote = homeInterface(bean) && remoteInterface(bean);
  const bool local = localHomeInterface(bean) && localInterface(bean);
  if (!remote && !local)
    return "has neither a home and a remote interface nor a local home and a local interface";
  return {};
}

namespace {

bool bindsOnlyBeanManaged(const std::string& server) { return server == "Weblogic" || server == "WebSphere"; }

// An empty name means that the server has no default, and declaredResources then declares nothing.
std::string defaultResourceName(const std::string& server) {
  if (server == "Weblogic") return "jdbc/demoPool";
  if (server == "WebSphere") return "jdbc/ResRefName";
  return {};
}

}  // namespace

DeclaredResources declaredResources(const host::Element* bean, const std::string& server) {
  DeclaredResources result;
  std::vector<Resource> found = resources(bean, &result.malformed);
  // Takes the session and message-driven beans and the container-managed entities; what goes on
  // below is a bean-managed entity.
  if (!isEntity(bean) || isContainerManaged(bean)) {
    // Set when there was something to leave out, so a bean without resources is not flagged.
    result.unbound = bindsOnlyBeanManaged(server) && !found.empty();
    if (!result.unbound) result.declared = std::move(found);
    return result;
  }
  // The last entry counts, also when it names nothing.
  const auto entries = listEntries(property(bean, "EJBResources"));
  const bool lastNamed = !entries.empty() && entries.back().size() > 1 && !entries.back()[1].empty();
  if (lastNamed) {
    // The last entry has a name, so resources() kept it and it is the last of `found`, which
    // cannot be empty here.
    result.declared.push_back(found.back());
  } else if (const std::string name = defaultResourceName(server); !name.empty()) {
    result.declared.push_back({name, "javax.sql.DataSource"});
  }
  return result;
}

// Works in two stages: first every candidate is collected with a text that says where it came
// from, then the candidates are filtered in order. `report` is called without a test, so it must
// hold a function.
std::vector<Reference> declaredReferences(const ModelDocument& document, const host::Element* bean,
                                          const std::vector<host::Element*>& jar, bool locals,
                                          const std::function<void(const std::string&)>& report) {
  // The beans of the JAR come first, so a bean of the same name elsewhere in the models does not
  // take the reference.
  auto beanNamed = [&](const std::string& name) -> host::Element* {
    for (host::Element* b : jar)
      if (ejbName(b) == name) return b;
    return findBean(document, name);
  };
  struct Wanted {
    host::Element* target;
    std::string name;
    std::string origin;  // for messages
  };
  std::vector<Wanted> wanted[2];  // remote, local
  // The index doubles as the flag: 0 collects remote references, 1 local ones.
  for (int local = 0; local < 2; ++local) {
    for (host::AssociationEnd* end : references(document, bean, local)) {
      const std::string name = ejbRefName(end);
      wanted[local].push_back({end->getSupplier(), name, "the reference \"" + name + "\""});
    }
    const char* list = local ? "EJBLocalReferences" : "EJBReferences";
    for (const auto& fields : listEntries(property(bean, list))) {
      const std::string entry = "the \"" + std::string(list) + "\" entry <" +
                                (fields.empty() ? "" : fields[0]) +
                                (fields.size() > 1 ? "," + fields[1] : "") + ">";
      host::Element* target = fields.empty() ? nullptr : beanNamed(fields[0]);
      // This test also guards the fields[1] read below.
      if (!target || fields.size() < 2) {
        report("!!!error: " + entry + " of the bean " + describe(bean) +
               " names no enterprise bean and reference; ejb-jar.xml leaves it out");
        continue;
      }
      wanted[local].push_back({target, fields[1], entry});
    }
  }

  // Shared by both rounds, so a local reference is dropped when a remote one already has its name.
  std::vector<std::string> names;
  std::vector<Reference> declared;
  for (int local = 0; local < 2; ++local) {
    for (const Wanted& w : wanted[local]) {
      const std::string what = w.origin + " of the bean " + describe(bean);
      if (local && !locals) {
        report("!!!error: " + what +
               " is local, which the EJB 1.1 form of ejb-jar.xml cannot hold; it is left out");
        continue;
      }
      if (w.name.empty()) {
        report("!!!error: a reference of the bean " + describe(bean) + " to " + describe(w.target) +
               " has no name; ejb-jar.xml leaves it out");
        continue;
      }
      if (std::find(names.begin(), names.end(), w.name) != names.end()) continue;  // one entry per name
      // The name is taken before the interfaces are checked: a later reference of the same name
      // stays out even if this one is rejected just below.
      names.push_back(w.name);
      const bool complete = local ? localHomeInterface(w.target) && localInterface(w.target)
                                  : homeInterface(w.target) && remoteInterface(w.target);
      if (!complete) {
        report("!!!error: " + what + " names the bean " + describe(w.target) + ", which has no " +
               (local ? "local home and local" : "home and remote") +
               " interface; ejb-jar.xml leaves it out");
        continue;
      }
      declared.push_back({w.name, w.target, local != 0});
    }
  }
  return declared;
}

}  // namespace modeldoc::beanfacts
