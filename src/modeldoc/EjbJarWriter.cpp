/*
 * Turns a list of beans into the text of ejb-jar.xml. getText first sifts the beans into beans_
 * and chooses one EJB form for the whole file, then has the beans, the relationships and the
 * assembly descriptor written in that order to one DescriptorLines. The write methods read beans_,
 * ejb20_ and usedIds_, which hold for a single getText call, so they make sense only after the
 * sifting. The encoding, server and roles must be set before getText. A bean that cannot be
 * described is logged and left out, and the rest of the file is still written.
 */
#include "modeldoc/EjbJarWriter.h"

#include <algorithm>

#include "modeldoc/BeanFacts.h"
#include "modeldoc/DescriptorLines.h"
#include "modeldoc/ModelDocument.h"
#include "platform/Text.h"
#include "tools/XmlText.h"

namespace modeldoc {

using namespace beanfacts;

namespace {

using text::replaceAll;

// The form chosen in getText decides between the two document types. Elements that the 1.1 type
// does not know, such as local interfaces, cmp-version and relationships, must stay behind a test
// of ejb20_ or of a 2.x bean.
const char* const kDoctype20 =
    "<!DOCTYPE ejb-jar PUBLIC \"-//Sun Microsystems, Inc.//DTD Enterprise JavaBeans 2.0//EN\" "
    "\"http://java.sun.com/dtd/ejb-jar_2_0.dtd\">";
const char* const kDoctype11 =
    "<!DOCTYPE ejb-jar PUBLIC \"-//Sun Microsystems, Inc.//DTD Enterprise JavaBeans 1.1//EN\" "
    "\"http://java.sun.com/j2ee/dtds/ejb-jar_1_1.dtd\">";

// Compares the exact text. A multiplicity such as "0..n", "1..1" or an empty one is neither many
// nor one, and relations() then writes no relationship for its association.
bool isMany(const std::string& multiplicity) {
  return multiplicity == "*" || multiplicity == "1..*" || multiplicity == "0..*";
}
bool isOne(const std::string& multiplicity) { return multiplicity == "1" || multiplicity == "0..1"; }

// The Java name of a standard type (java::lang::String gives java.lang.String), else the
// class's own Java name.
std::string keyTypeName(host::Element* keyClass) {
  // Whatever stands before java::lang is cut off, so "Model::java::lang::Integer" gives
  // "java.lang.Integer".
  const std::string qualified = keyClass->getQualifiedName();
  const auto at = qualified.find("java::lang");
  if (at == std::string::npos) return javaName(keyClass);
  return replaceAll(qualified.substr(at), "::", ".");
}

// The supplier of the last "EJBPrimaryKey" dependency of the interface, or none.
host::Element* keyDependencySupplier(host::Element* home) {
  // The loop does not stop at the first match, so a later dependency replaces an earlier one. A
  // null home gives none, which lets primaryKeyType pass an interface that the bean lacks.
  host::Element* supplier = nullptr;
  if (!home) return nullptr;
  for (host::Relationship* dependency : home->getRelationships())
    if (dependency && dependency->getStereotype() == "EJBPrimaryKey" && dependency->getSupplier())
      supplier = dependency->getSupplier();
  return supplier;
}

}  // namespace

// Only a reference to the document is kept, so the document must outlive the writer.
EjbJarWriter::EjbJarWriter(const ModelDocument& document, Log log)
    : document_(document), log_(std::move(log)) {}

std::string EjbJarWriter::getText(const std::vector<host::Element*>& beans) {
  // Cleared so that one writer can make several files: beans and ids left from an earlier call
  // would otherwise show up in this one.
  beans_.clear();
  usedIds_.clear();
  // Two different kinds of repetition: ids catches the same element listed twice, names catches
  // two elements that would share an ejb-name.
  std::set<std::string> ids, names;
  for (host::Element* bean : beans) {
    if (!bean) continue;
    if (!isBean(bean)) {
      log_("!!!error: " + describe(bean) + " is no enterprise bean; ejb-jar.xml leaves it out");
      continue;
    }
    if (!ids.insert(bean->getId()).second) continue;  // registered twice: described once
    // Tested after the id is noted, so a bean listed twice is reported once, and before the name
    // is noted, so a bean left out here does not take its name away from a later one.
    if (const std::string why = undescribable(bean); !why.empty()) {
      log_("!!!error: the bean " + describe(bean) + " " + why + "; ejb-jar.xml leaves it out");
      continue;
    }
    // The links, relationship roles and transactions below refer to a bean by its ejb-name alone,
    // so two beans must not share one. The first in the list keeps it.
    if (!names.insert(ejbName(bean)).second) {
      log_("!!!error: the bean " + describe(bean) + " has the name \"" + ejbName(bean) +
           "\" in the JAR, which an earlier bean already has; ejb-jar.xml leaves it out");
      continue;
    }
    beans_.push_back(bean);
  }
  if (beans_.empty()) return {};

  // One such bean is enough to change the form for all. If a message-driven bean joins a JAR of
  // 1.x entity beans, the file takes the 2.0 form and the container-managed entities are marked
  // with cmp-version 1.x.
  ejb20_ = std::any_of(beans_.begin(), beans_.end(), [](host::Element* bean) {
    return property(bean, "EJBVersion") == "2.0" || isMessageDriven(bean) || localInterface(bean) ||
           localHomeInterface(bean);
  });

  DescriptorLines out;
  // The declaration just names the encoding; the text is not converted here, so whoever stores it
  // has to use the same one.
  out.line("<?xml version=\"1.0\" encoding=\"" + xmltext::escapeAttribute(encoding_, '"') + "\"?>");
  out.line(ejb20_ ? kDoctype20 : kDoctype11);
  // The root asks for its id before the beans do, so a bean of the same name cannot take it first.
  out.open("ejb-jar", idAttribute("ejb-jar_ID"));
  out.open("enterprise-beans");
  // What passed isBean and is neither a session nor an entity bean is written as message-driven.
  for (host::Element* bean : beans_) {
    if (isSession(bean))
      writeSession(out, bean);
    else if (isEntity(bean))
      writeEntity(out, bean);
    else
      writeMessageDriven(out, bean);
  }
  out.close("enterprise-beans");
  if (ejb20_) writeRelationships(out);
  writeAssemblyDescriptor(out);
  out.close("ejb-jar");
  return out.text();
}

// Compares ids and not pointers. A null bean is in no JAR, so callers need not test for it.
bool EjbJarWriter::inJar(const host::Element* bean) const {
  return bean && std::any_of(beans_.begin(), beans_.end(),
                             [&](host::Element* b) { return b->getId() == bean->getId(); });
}

// Each call with WebSphere uses up a name in usedIds_, so call it once for each element written; a
// second call for the same name would give a different id.
std::string EjbJarWriter::idAttribute(const std::string& name) {
  if (server_ != "WebSphere") return {};
  return "id=\"" + xmltext::uniqueName(name, usedIds_) + "\"";
}

void EjbJarWriter::writeInterfaces(DescriptorLines& out, host::Element* bean) {
  if (host::Element* home = homeInterface(bean)) out.leaf("home", javaName(home));
  if (host::Element* remote = remoteInterface(bean)) out.leaf("remote", javaName(remote));
  // No interface is lost by returning here: a bean with a local or local home interface would have
  // made ejb20_ true in getText.
  if (!ejb20_) return;
  if (host::Element* localHome = localHomeInterface(bean)) out.leaf("local-home", javaName(localHome));
  if (host::Element* local = localInterface(bean)) out.leaf("local", javaName(local));
}

void EjbJarWriter::writeSession(DescriptorLines& out, host::Element* bean) {
  // Stateful only as the home interface says, as the vendor descriptors decide it.
  host::Element* home = homeInterface(bean);
  // A bean without a home interface, or with any other value in the property, counts as stateless.
  const bool stateful = home && property(home, "EJBSessionType") == "Stateful";
  out.open("session", idAttribute(ejbName(bean)));
  out.leaf("ejb-name", ejbName(bean));
  writeInterfaces(out, bean);
  out.leaf("ejb-class", javaName(implementation(bean)));
  out.leaf("session-type", stateful ? "Stateful" : "Stateless");
  out.leaf("transaction-type", "Container");
  writeReferences(out, bean);
  writeResources(out, bean);
  out.close("session");
}

void EjbJarWriter::writeEntity(DescriptorLines& out, host::Element* bean) {
  // The two differ for a 1.x container-managed bean: it has cmp-fields and perhaps a
  // primkey-field, but neither a schema name nor queries, which need cmp2.
  const bool cmp = isContainerManaged(bean);
  const bool cmp2 = isCmp2(bean);
  out.open("entity", idAttribute(ejbName(bean)));
  out.leaf("ejb-name", ejbName(bean));
  writeInterfaces(out, bean);
  out.leaf("ejb-class", javaName(implementation(bean)));
  out.leaf("persistence-type", cmp ? "Container" : "Bean");
  out.leaf("prim-key-class", primaryKeyType(bean));
  out.leaf("reentrant", "False");
  if (cmp) {
    if (ejb20_) out.leaf("cmp-version", cmp2 ? "2.x" : "1.x");
    // EJB QL addresses the bean by its schema name. Using the ejb-name for it keeps it unique in
    // the file, as getText admits each name once.
    if (cmp2) out.leaf("abstract-schema-name", ejbName(bean));
    std::vector<std::string> fields = cmpFields(bean);
    // A single key field stands for the key only when there is no key class; it is a
    // container-managed field even when the model marks it only as the key field.
    std::string keyField;
    if (!primaryKeyClass(bean)) keyField = primaryKeyField(bean);
    // With the fields name and price, the key field id and no key class, the cmp-fields are id,
    // name and price, and primkey-field is id. A key field already in the list keeps its place and
    // is not written twice.
    if (!keyField.empty() && std::find(fields.begin(), fields.end(), keyField) == fields.end())
      fields.insert(fields.begin(), keyField);
    for (const std::string& field : fields) {
      out.open("cmp-field");
      out.leaf("field-name", field);
      out.close("cmp-field");
    }
    if (!keyField.empty()) out.leaf("primkey-field", keyField);
  }
  writeReferences(out, bean);
  writeResources(out, bean);
  if (cmp2) writeQueries(out, bean);
  out.close("entity");
}

// A message-driven bean has no home or component interface, so none are written. The destination
// element must contain a type, and it is left out as a whole when the model gives none.
void EjbJarWriter::writeMessageDriven(DescriptorLines& out, host::Element* bean) {
  out.open("message-driven", idAttribute(ejbName(bean)));
  out.leaf("ejb-name", ejbName(bean));
  out.leaf("ejb-class", javaName(implementation(bean)));
  out.leaf("transaction-type", "Container");
  const std::string destinationType = property(bean, "JMSDestinationType");
  if (!destinationType.empty()) {
    out.open("message-driven-destination");
    out.leaf("destination-type", destinationType);
    out.close("message-driven-destination");
  }
  writeReferences(out, bean);
  writeResources(out, bean);
  out.close("message-driven");
}

// Tries the key class first, then the key dependency of the home interface, then that of the local
// home interface. The DTD requires prim-key-class in an entity, so when nothing is found the bean
// is still described, with java.lang.Object and an error in the log.
std::string EjbJarWriter::primaryKeyType(host::Element* bean) {
  if (host::Element* key = primaryKeyClass(bean)) return javaName(key);
  for (host::Element* home : {homeInterface(bean), localHomeInterface(bean)})
    if (host::Element* supplier = keyDependencySupplier(home)) return keyTypeName(supplier);
  log_("!!!error: the entity bean " + describe(bean) +
       " names no primary key (an \"EJBPrimaryKey\" dependency of its home interface); ejb-jar.xml gives it "
       "the key class java.lang.Object");
  return "java.lang.Object";
}

void EjbJarWriter::writeReferences(DescriptorLines& out, host::Element* bean) {
  const std::vector<Reference> declared = declaredReferences(document_, bean, beans_, ejb20_, log_);
  // Two passes over the same list, because the DTD wants the ejb-ref elements before the
  // ejb-local-ref elements, however the model mixes them.
  for (const bool local : {false, true}) {
    const char* tag = local ? "ejb-local-ref" : "ejb-ref";
    for (const Reference& reference : declared) {
      if (reference.local != local) continue;
      host::Element* target = reference.target;
      // A slash is not allowed in an XML id, so the reference ejb/Account asks for the id
      // ejb.Account while its ejb-ref-name keeps the slash.
      out.open(tag, idAttribute(replaceAll(reference.name, "/", ".")));
      out.leaf("ejb-ref-name", reference.name);
      out.leaf("ejb-ref-type", isSession(target) ? "Session" : "Entity");
      out.leaf(local ? "local-home" : "home",
               javaName(local ? localHomeInterface(target) : homeInterface(target)));
      out.leaf(local ? "local" : "remote",
               javaName(local ? localInterface(target) : remoteInterface(target)));
      // A link can name only a bean that this file describes. For a target elsewhere, or one that
      // getText left out, the reference is written without it.
      if (inJar(target)) out.leaf("ejb-link", ejbName(target));
      out.close(tag);
    }
  }
}

void EjbJarWriter::writeResources(DescriptorLines& out, host::Element* bean) {
  const DeclaredResources found = declaredResources(bean, server_);
  for (const std::string& entry : found.malformed)
    log_("!!!error: the \"EJBResources\" entry " + entry + " of the bean " + describe(bean) +
         " names no resource; ejb-jar.xml leaves it out");
  if (found.unbound)
    log_("WARNING: the \"EJBResources\" of the bean " + describe(bean) + " are bound by no " + server_ +
         " descriptor, which binds resources of bean-managed entities only; ejb-jar.xml leaves them out");
  // The first resource of a name wins, even if a later one has another type. The set belongs to
  // this call, so two beans may each declare the same resource name.
  std::set<std::string> names;
  for (const Resource& resource : found.declared) {
    if (!names.insert(resource.name).second) continue;
    out.open("resource-ref", idAttribute(replaceAll(resource.name, "/", ".")));
    out.leaf("res-ref-name", resource.name);
    out.leaf("res-type", resource.type);
    out.leaf("res-auth", "Container");
    out.close("resource-ref");
  }
}

void EjbJarWriter::writeQueries(DescriptorLines& out, host::Element* bean) {
  for (host::Operation* finder : finders(bean)) {
    const std::string ql = property(finder, "EJBQueryLanguage");
    // A finder without query text gets no query element, and no log line either.
    if (ql.empty()) continue;
    out.open("query");
    out.open("query-method");
    out.leaf("method-name", finder->getName());
    std::vector<std::string> types;
    // The model lists the return value among the parameters, and it must not count as an argument.
    // findByOwner with a String argument and a return value gives one method-param, java type
    // names being written as the model has them.
    for (host::Parameter* parameter : finder->getParameters())
      if (!parameter->isReturnParameter()) types.push_back(parameter->getTypeName());
    if (types.empty()) {
      // The DTD requires method-params in a query-method, so a finder without arguments gets the
      // empty element.
      out.empty("method-params");
    } else {
      out.open("method-params");
      for (const std::string& type : types) out.leaf("method-param", type);
      out.close("method-params");
    }
    out.close("query-method");
    out.leaf("ejb-ql", ql);
    out.close("query");
  }
}

std::vector<host::Association*> EjbJarWriter::relationshipCandidates() {
  std::vector<host::Association*> found;
  std::set<std::string> seen;
  for (host::Element* bean : beans_) {
    if (!isCmp2(bean)) continue;
    for (host::Association* association : document_.associationsOf(bean->getId())) {
      // An association between two beans of the JAR is met once from each of them; the id keeps
      // the second meeting from adding it again. The order therefore follows beans_.
      if (!seen.insert(association->getId()).second) continue;
      // References between beans are ejb-refs, never relationships.
      const std::string stereotype = association->getStereotype();
      if (stereotype == "EJBReference" || stereotype == "EJBLocalReference") continue;
      found.push_back(association);
    }
  }
  return found;
}

std::vector<EjbJarWriter::Relation> EjbJarWriter::relations() {
  auto isCmp2InJar = [&](const host::Element* c) { return c && isCmp2(c) && inJar(c); };
  auto known = [](const std::string& m) { return isOne(m) || isMany(m); };
  std::vector<Relation> found;
  for (host::Association* association : relationshipCandidates()) {
    const std::vector<host::AssociationEnd*> ends = association->getEnds();
    if (ends.size() != 2 || !ends[0] || !ends[1]) continue;
    // The ends and the beans share their index: beans[i] is the class at ends[i].
    // writeRelationships relies on this.
    Relation relation{association, {ends[0], ends[1]}, {ends[0]->getEndClass(), ends[1]->getEndClass()}, {}};
    host::Element* const* beans = relation.beans;
    // Associations with anything but another 2.x container-managed bean of this JAR are passed
    // over without a log line, and so are those of a bean with itself.
    if (!isCmp2InJar(beans[0]) || !isCmp2InJar(beans[1]) || beans[0]->getId() == beans[1]->getId()) continue;
    const std::string m0 = ends[0]->getMultiplicity(), m1 = ends[1]->getMultiplicity();
    // Here both ends are beans that could be related, so an unusable multiplicity is reported.
    // Past this test each end is either one or many.
    if (!known(m0) || !known(m1)) {
      log_("!!!error: the association " + describe(association) + " between " + describe(beans[0]) + " and " +
           describe(beans[1]) + " has the multiplicities \"" + m0 + "\" and \"" + m1 +
           "\"; ejb-jar.xml writes no relationship for it");
      continue;
    }
    // Named as the WebLogic relation of the same association: its own name, else both
    // beans with their roles, in the order of their names.
    relation.name = association->getName();
    const std::string jarNames[2] = {property(beans[0], "EJBNameInJar"), property(beans[1], "EJBNameInJar")};
    if (relation.name.empty() && !jarNames[0].empty() && !jarNames[1].empty()) {
      auto part = [&](int i) {
        const std::string role = ends[i]->getName();
        return jarNames[i] + (role.empty() ? "" : "." + role);
      };
      // Sorting makes the name independent of which end the model lists first. With Order in the
      // role items and Customer without a role, either order of the ends gives
      // "Customer-Order.items". If one of the two lacks EJBNameInJar, the name stays empty.
      const int first = jarNames[1] < jarNames[0] ? 1 : 0;
      relation.name = part(first) + "-" + part(1 - first);
    }
    found.push_back(relation);
  }
  return found;
}

void EjbJarWriter::writeRelationships(DescriptorLines& out) {
  const std::vector<Relation> found = relations();
  // The relationships element must hold at least one relation, so it is not opened for none.
  if (found.empty()) return;
  out.open("relationships");
  for (const Relation& relation : found) {
    out.open("ejb-relation");
    if (!relation.name.empty()) out.leaf("ejb-relation-name", relation.name);
    // Each pass writes one side. Take Order at an end named orders with "0..*" and Customer at an
    // end named customer with "1", both navigable. Order's role is Many with the cmr-field
    // customer; Customer's role is One with the cmr-field orders, typed java.util.Collection.
    for (int i = 0; i < 2; ++i) {
      host::AssociationEnd* own = relation.ends[i];
      host::AssociationEnd* far = relation.ends[1 - i];
      out.open("ejb-relationship-role");
      out.leaf("ejb-relationship-role-name",
               own->getName().empty() ? ejbName(relation.beans[i]) : own->getName());
      out.leaf("multiplicity", isMany(own->getMultiplicity()) ? "Many" : "One");
      out.open("relationship-role-source");
      out.leaf("ejb-name", ejbName(relation.beans[i]));
      out.close("relationship-role-source");
      // The bean reaches the other through the far end, under that end's name.
      if (far->isNavigable() && !far->getName().empty()) {
        out.open("cmr-field");
        out.leaf("cmr-field-name", far->getName());
        // A type is stated only for a field that holds many; a field to a single bean has the type
        // of that bean's interface.
        if (isMany(far->getMultiplicity())) out.leaf("cmr-field-type", "java.util.Collection");
        out.close("cmr-field");
      }
      out.close("ejb-relationship-role");
    }
    out.close("ejb-relation");
  }
  out.close("relationships");
}

void EjbJarWriter::writeAssemblyDescriptor(DescriptorLines& out) {
  out.open("assembly-descriptor");
  std::set<std::string> seen;
  for (const std::string& role : roles_) {
    // Empty and repeated role names are dropped, so each role is declared once, in the order
    // given.
    if (role.empty() || !seen.insert(role).second) continue;
    out.open("security-role");
    out.leaf("role-name", role);
    out.close("security-role");
  }
  // The beans are written with container transactions, so each needs an attribute; the method name
  // "*" gives Required to all methods of the bean.
  for (host::Element* bean : beans_) {
    out.open("container-transaction");
    out.open("method");
    out.leaf("ejb-name", ejbName(bean));
    out.leaf("method-name", "*");
    out.close("method");
    out.leaf("trans-attribute", "Required");
    out.close("container-transaction");
  }
  out.close("assembly-descriptor");
}

}  // namespace modeldoc
