// The EJB module's descriptors: ejb-jar.xml, the WebLogic EJB and CMP descriptors and the
// Reference Implementation's runtime descriptor; the JNDI names the beans are bound under.
#include <algorithm>

#include "verify/ApplicationVerifier.h"
#include "verify/ApplicationVerifierParts.h"

namespace verify {
namespace {

// The children of <enterprise-beans> that readBeans takes for beans. The element name is kept as
// Bean::kind, which later checks compare with "entity" and "message-driven", so the spelling has
// to stay that of the descriptor.
const char* const kBeanKinds[] = {"session", "entity", "message-driven"};
const char* const kBeanClasses[] = {"ejb-class", "home", "remote", "local-home", "local", "prim-key-class"};

Subject bean(const std::string& name) { return {Subject::Kind::Bean, name}; }

std::string theBean(const std::string& name) { return "the bean " + quoted(name); }

// "../other.jar#Cart" links to the bean Cart of that JAR.
std::string linkedBean(const std::string& link) {
  const auto hash = link.rfind('#');
  // The JAR in front of the hash is dropped, and the caller looks the bean up by its name alone in
  // all modules. A link without a hash is the bean's name as it stands.
  return hash == std::string::npos ? link : link.substr(hash + 1);
}

}  // namespace

const ApplicationVerifier::Bean* ApplicationVerifier::beanIn(const ModuleState& module,
                                                             const std::string& name) const {
  auto at = module.beans.find(name);
  return at == module.beans.end() ? nullptr : &at->second;
}

// Searches the modules in the application's order and answers the first match, or null. Only EJB
// modules have beans read into them, so web modules never match. Use beanIn where the name has to
// belong to one given module.
const ApplicationVerifier::Bean* ApplicationVerifier::beanNamed(const std::string& name) const {
  for (const auto& module : modules_)
    if (const Bean* found = beanIn(*module, name)) return found;
  return nullptr;
}

// Gathers what the later checks ask about a bean: its kind, its cmp-fields and the names of its
// references. Without a readable ejb-jar.xml the module simply has no beans, and lookups in it
// answer null.
void ApplicationVerifier::readBeans(ModuleState& module) {
  Descriptor* d = find(&module, "META-INF/ejb-jar.xml");
  if (!d || !d->ok()) return;
  for (pugi::xml_node kind : d->xml->root().child("enterprise-beans").children()) {
    if (std::find(std::begin(kBeanKinds), std::end(kBeanKinds), std::string(kind.name())) ==
        std::end(kBeanKinds))
      continue;
    Bean b;
    b.name = XmlDescriptor::childText(kind, "ejb-name");
    b.kind = kind.name();
    b.where = d->where;
    b.line = d->xml->line(kind);
    for (pugi::xml_node field : kind.children("cmp-field"))
      b.cmpFields.insert(XmlDescriptor::childText(field, "field-name"));
    // Both kinds of reference go into one set, because the WebLogic check looks a name up without
    // asking whether the reference is local.
    for (const char* ref : {"ejb-ref", "ejb-local-ref"})
      for (pugi::xml_node r : kind.children(ref))
        b.references.insert(XmlDescriptor::childText(r, "ejb-ref-name"));
    for (pugi::xml_node r : kind.children("resource-ref"))
      b.resourceReferences.insert(XmlDescriptor::childText(r, "res-ref-name"));
    // Tested before the emplace, which would drop a second bean of the same name silently. The
    // first declaration is kept, and its line is given in the message.
    if (const Bean* earlier = beanIn(module, b.name)) {
      add(Severity::Error, *d, kind,
          "ejb-jar.xml declares " + theBean(b.name) + " twice (first at line " +
              std::to_string(earlier->line) + ")",
          {bean(b.name)});
      continue;
    }
    module.beans.emplace(b.name, std::move(b));
  }
}

// Walks the same elements as readBeans again, since the findings need the nodes for their lines.
// By now the beans of all modules are known, so links between modules can be resolved.
void ApplicationVerifier::checkEjbJar(ModuleState& module) {
  Descriptor* d = find(&module, "META-INF/ejb-jar.xml");
  if (!d || !d->ok()) return;
  for (pugi::xml_node kind : d->xml->root().child("enterprise-beans").children()) {
    const std::string name = XmlDescriptor::childText(kind, "ejb-name");
    for (const char* element : kBeanClasses)
      for (pugi::xml_node node : kind.children(element))
        checkClass(module, *d, node, element, theBean(name), {bean(name)});
    const Bean* self = beanIn(module, name);
    // An entity bean whose key is a single field names it here, and it has to be one of the
    // cmp-fields: with the fields id and name, a primkey-field of "key" is an error.
    if (self && kind.child("primkey-field") &&
        !self->cmpFields.count(XmlDescriptor::childText(kind, "primkey-field")))
      add(Severity::Error, *d, kind.child("primkey-field"),
          "the primkey-field " + quoted(XmlDescriptor::childText(kind, "primkey-field")) + " of " +
              theBean(name) + " is none of its cmp-fields",
          {bean(name)});
    checkEjbReferences(module, *d, kind, theBean(name), bean(name));
  }
  // Fills module.relations as well as checking it; checkWeblogicCmp relies on the result.
  checkRelationships(module, *d);
  checkAssembly(module, *d);
}

// Checks the references below holder; owner is the phrase for the holder in the messages, and
// ownerSubject is attached to the findings. The interfaces may come from any EJB module of the
// application, hence the true passed to checkClass. A reference without an ejb-link is left
// unresolved and gives no finding.
void ApplicationVerifier::checkEjbReferences(ModuleState& module, const Descriptor& d,
                                             const pugi::xml_node& holder, const std::string& owner,
                                             const Subject& ownerSubject) {
  for (const char* kind : {"ejb-ref", "ejb-local-ref"}) {
    for (pugi::xml_node ref : holder.children(kind)) {
      const std::string refName = XmlDescriptor::childText(ref, "ejb-ref-name");
      const std::vector<Subject> subjects = {{Subject::Kind::Reference, refName}, ownerSubject};
      const std::string what = "the reference " + quoted(refName) + " of " + owner;
      for (const char* element : {"home", "remote", "local-home", "local"})
        for (pugi::xml_node node : ref.children(element))
          checkClass(module, d, node, element, what, subjects, true);
      pugi::xml_node link = ref.child("ejb-link");
      if (!link) continue;
      const std::string target = linkedBean(XmlDescriptor::text(link));
      if (beanNamed(target)) continue;
      // A lone web module may link to a bean the server already has; an application may not.
      if (hasEjbModules())
        add(Severity::Error, d, link,
            what + " links to " + theBean(target) + ", which no ejb-jar.xml of the application declares",
            subjects);
      else
        add(Severity::Warning, d, link,
            what + " links to " + theBean(target) + ", and the application has no EJB module to hold it",
            subjects);
    }
  }
}

void ApplicationVerifier::checkRelationships(ModuleState& module, const Descriptor& d) {
  for (pugi::xml_node relation : d.xml->root().child("relationships").children("ejb-relation")) {
    const std::string name = XmlDescriptor::childText(relation, "ejb-relation-name");
    // The subscript creates the relation on first sight, so it is on record even if its roles turn
    // out to be faulty, and the WebLogic check does not report it as undeclared on top.
    Relation& r = module.relations[name];
    for (pugi::xml_node role : relation.children("ejb-relationship-role")) {
      const std::string roleName = XmlDescriptor::childText(role, "ejb-relationship-role-name");
      pugi::xml_node source = role.child("relationship-role-source").child("ejb-name");
      const std::string beanName = XmlDescriptor::text(source);
      // Recorded before the bean is checked, for the same reason: a role with an unknown bean is
      // reported here once and can still be found by its name later.
      r.roles.emplace_back(roleName, beanName);
      const std::vector<Subject> subjects = {{Subject::Kind::Relation, name}, bean(beanName)};
      const Bean* b = beanIn(module, beanName);
      if (!b || b->kind != "entity") {
        add(Severity::Error, d, source,
            "the relation " + quoted(name) + " names " + theBean(beanName) +
                (b ? ", which is no entity bean" : ", which ejb-jar.xml does not declare"),
            subjects);
        continue;
      }
      const std::string field = XmlDescriptor::childText(role.child("cmr-field"), "cmr-field-name");
      // The field is optional, as one side of a relation need not navigate to the other; an empty
      // name has nothing to clash with.
      if (!field.empty() && b->cmpFields.count(field))
        add(Severity::Error, d, role.child("cmr-field"),
            "the relation " + quoted(name) + " gives " + theBean(beanName) + " the relationship field " +
                quoted(field) + ", which is also one of its cmp-fields",
            subjects);
    }
  }
}

void ApplicationVerifier::checkAssembly(ModuleState& module, const Descriptor& d) {
  pugi::xml_node assembly = d.xml->root().child("assembly-descriptor");
  for (pugi::xml_node part : assembly.children()) {
    // Parts such as method-permission and container-transaction hold <method> elements. One that
    // has none, such as security-role, passes through without a step of this loop.
    for (pugi::xml_node method : part.children("method")) {
      const std::string name = XmlDescriptor::childText(method, "ejb-name");
      if (beanIn(module, name)) continue;
      add(Severity::Error, d, method.child("ejb-name"),
          "the <" + std::string(part.name()) + "> names " + theBean(name) +
              ", which ejb-jar.xml does not declare",
          {bean(name)});
    }
  }
}

// ---- WebLogic ----------------------------------------------------------------------------

void ApplicationVerifier::checkWeblogicEjbJar(ModuleState& module) {
  Descriptor* d = find(&module, "META-INF/weblogic-ejb-jar.xml");
  std::set<std::string> storedFor;  // the CMP files a bean names
  // Without a readable weblogic-ejb-jar.xml, storedFor stays empty and the loop at the end still
  // looks at the module's CMP files.
  if (d && d->ok()) {
    for (pugi::xml_node entry : d->xml->root().children("weblogic-enterprise-bean")) {
      pugi::xml_node nameNode = entry.child("ejb-name");
      const std::string name = XmlDescriptor::text(nameNode);
      const Bean* b = beanIn(module, name);
      if (!b) {
        add(Severity::Error, *d, nameNode,
            "weblogic-ejb-jar.xml names " + theBean(name) + ", which ejb-jar.xml does not declare",
            {bean(name)});
        continue;
      }
      // Remote and local names are bound in the same family, so the local name of one bean may not
      // equal the remote name of another.
      for (const char* jndi : {"jndi-name", "local-jndi-name"})
        for (pugi::xml_node node : entry.children(jndi))
          bindJndi("weblogic", XmlDescriptor::text(node), *d, node, name);
      for (pugi::xml_node description : entry.child("reference-descriptor").children()) {
        const bool resource = std::string(description.name()) == "resource-description";
        const char* element = resource ? "res-ref-name" : "ejb-ref-name";
        const std::string ref = XmlDescriptor::childText(description, element);
        // The declared names were collected by readBeans. A <resource-description> is looked up
        // among the bean's resource-refs, and any other description among its ejb-refs and
        // ejb-local-refs, so a name declared as the wrong sort counts as undeclared.
        const auto& declared = resource ? b->resourceReferences : b->references;
        if (declared.count(ref)) continue;
        add(Severity::Error, *d, description.child(element),
            "weblogic-ejb-jar.xml binds the " + std::string(resource ? "resource reference " : "reference ") +
                quoted(ref) + " of " + theBean(name) + ", which ejb-jar.xml does not declare for it",
            {{Subject::Kind::Reference, ref}, bean(name)});
      }
      for (const pugi::xpath_node& hit : entry.select_nodes(".//type-storage")) {
        pugi::xml_node storage = hit.node();
        const std::string file = XmlDescriptor::text(storage);
        // Asks the module's files and not its descriptors, because a file may be there without
        // having been collected as a descriptor. Such a file is no error; find() answers null for
        // it below and it is skipped.
        if (!module.module->files->contains(file)) {
          add(Severity::Error, *d, storage,
              theBean(name) + " keeps its persistence in " + quoted(file) +
                  ", which the EJB JAR does not hold",
              {bean(name)});
          continue;
        }
        Descriptor* cmp = find(&module, file);
        if (!cmp || !cmp->ok()) continue;
        const bool perBean = std::string(cmp->xml->root().name()) == "weblogic-rdbms-bean";
        // A file for one bean is checked for each bean that names it, as the result depends on the
        // bean. A shared file lists its beans itself and is checked once: if Cart and Item both
        // name it, the insert succeeds for Cart and fails for Item, which keeps findings from
        // appearing twice.
        if (perBean || storedFor.insert(file).second) checkWeblogicCmp(module, *cmp, perBean ? b : nullptr);
      }
    }
  }
  // A CMP file no bean names is still read by nobody; check it anyway, it is the user's to see.
  for (auto& cmp : module.descriptors)
    if (cmp->name.rfind("META-INF/weblogic-cmp-rdbms", 0) == 0 && cmp->ok() && !storedFor.count(cmp->name) &&
        std::string(cmp->xml->root().name()) == "weblogic-rdbms-jar")
      checkWeblogicCmp(module, *cmp, nullptr);
}

// The 6.x form names its beans; the 5.1 form is one bean's, named by weblogic-ejb-jar.xml.
void ApplicationVerifier::checkWeblogicCmp(ModuleState& module, const Descriptor& d, const Bean* only) {
  std::map<std::string, std::set<std::string>> columns;  // per bean
  auto fieldMaps = [&](const Bean& b, const pugi::xml_node& holder, const char* mapName,
                       const char* fieldName) {
    for (pugi::xml_node map : holder.children(mapName)) {
      pugi::xml_node field = map.child(fieldName);
      const std::string f = XmlDescriptor::text(field);
      // The column is recorded even if the field is unknown, so one misspelt field does not also
      // make the relations that join on its column look wrong.
      columns[b.name].insert(XmlDescriptor::childText(map, "dbms-column"));
      if (b.cmpFields.count(f)) continue;
      add(Severity::Error, d, field,
          "the field " + quoted(f) + " is no cmp-field of " + theBean(b.name) + " in ejb-jar.xml",
          {bean(b.name)});
    }
  };
  pugi::xml_node root = d.xml->root();
  // The file for one bean has its field maps directly under the root and no bean names to look up,
  // so nothing further down applies to it.
  if (only) {
    fieldMaps(*only, root.child("attribute-map"), "object-link", "bean-field");
    return;
  }
  for (pugi::xml_node entry : root.children("weblogic-rdbms-bean")) {
    pugi::xml_node nameNode = entry.child("ejb-name");
    const std::string name = XmlDescriptor::text(nameNode);
    const Bean* b = beanIn(module, name);
    if (!b) {
      add(Severity::Error, d, nameNode,
          quoted(d.name.substr(9)) + " names " + theBean(name) + ", which ejb-jar.xml does not declare",
          {bean(name)});
      continue;
    }
    fieldMaps(*b, entry, "field-map", "cmp-field");
  }
  // Has to follow the loop over the beans, which fills columns; the key columns are checked
  // against it.
  for (pugi::xml_node relation : root.children("weblogic-rdbms-relation")) {
    pugi::xml_node nameNode = relation.child("relation-name");
    const std::string name = XmlDescriptor::text(nameNode);
    auto declared = module.relations.find(name);
    if (declared == module.relations.end()) {
      add(Severity::Error, d, nameNode, "the relation " + quoted(name) + " is none of ejb-jar.xml's",
          {{Subject::Kind::Relation, name}});
      continue;
    }
    for (pugi::xml_node role : relation.children("weblogic-relationship-role")) {
      pugi::xml_node roleNode = role.child("relationship-role-name");
      const std::string roleName = XmlDescriptor::text(roleNode);
      const auto& roles = declared->second.roles;
      auto self =
          std::find_if(roles.begin(), roles.end(), [&](const auto& r) { return r.first == roleName; });
      const std::vector<Subject> subjects = {{Subject::Kind::Relation, name}};
      if (self == roles.end()) {
        add(Severity::Error, d, roleNode,
            "the relation " + quoted(name) + " has no role " + quoted(roleName) + " in ejb-jar.xml",
            subjects);
        continue;
      }
      // The key columns are the other side's: its primary key's columns.
      auto other =
          std::find_if(roles.begin(), roles.end(), [&](const auto& r) { return r.first != roleName; });
      // Say the role "Line-in-Order" belongs to LineBean and "Order-has-Lines" to OrderBean. For
      // "Line-in-Order" the other role is "Order-has-Lines", so a key-column ORDER_ID has to be
      // among the columns mapped for OrderBean. If no role has a different name, the bean's own
      // columns are used.
      const std::string keyBean = other == roles.end() ? self->second : other->second;
      for (pugi::xml_node map : role.children("column-map")) {
        pugi::xml_node key = map.child("key-column");
        const std::string column = XmlDescriptor::text(key);
        // For a bean without field maps in this file the subscript yields an empty set, so each
        // key-column that refers to it is reported. A column-map without a key-column is skipped.
        if (!key || columns[keyBean].count(column)) continue;
        add(Severity::Error, d, key,
            "the relation " + quoted(name) + " joins on the column " + quoted(column) +
                ", which no cmp-field of " + theBean(keyBean) + " is mapped to",
            {{Subject::Kind::Relation, name}, bean(keyBean)});
      }
    }
  }
}

// ---- The Reference Implementation's runtime descriptor ----------------------------------

void ApplicationVerifier::checkSunRi(const Descriptor& d) {
  if (!d.ok()) return;
  for (pugi::xml_node beans : d.xml->root().children("enterprise-beans")) {
    for (pugi::xml_node entry : beans.children("ejb")) {
      pugi::xml_node nameNode = entry.child("ejb-name");
      const std::string name = XmlDescriptor::text(nameNode);
      // Looked up across all modules, because the file may lie in the EAR and describe beans of
      // several EJB JARs.
      const Bean* b = beanNamed(name);
      if (!b) {
        add(Severity::Error, d, nameNode,
            "sun-j2ee-ri.xml names " + theBean(name) + ", which no ejb-jar.xml of the application declares",
            {bean(name)});
        continue;
      }
      // A message-driven bean's JNDI name is its destination, which beans may share.
      if (b->kind != "message-driven")
        bindJndi("sunri", XmlDescriptor::childText(entry, "jndi-name"), d, entry.child("jndi-name"), name);
    }
  }
  // The module names can be compared only with an application.xml, so for a lone module the check
  // ends with the beans.
  if (!application_.ear) return;
  Descriptor* application = findInEar("META-INF/application.xml");
  if (!application || !application->ok()) return;
  std::set<std::string> modules;
  for (pugi::xml_node module : application->xml->root().children("module")) {
    modules.insert(XmlDescriptor::childText(module.child("web"), "web-uri"));
    modules.insert(XmlDescriptor::childText(module, "ejb"));
  }
  for (const char* part : {"web", "enterprise-beans"}) {
    for (pugi::xml_node section : d.xml->root().children(part)) {
      pugi::xml_node moduleName = section.child("module-name");
      // A section without a module-name makes no claim about a module and is passed over.
      if (!moduleName || modules.count(XmlDescriptor::text(moduleName))) continue;
      add(Severity::Error, d, moduleName,
          "sun-j2ee-ri.xml describes the module " + quoted(XmlDescriptor::text(moduleName)) +
              ", which application.xml does not name");
    }
  }
}

void ApplicationVerifier::bindJndi(const std::string& family, const std::string& name, const Descriptor& d,
                                   const pugi::xml_node& node, const std::string& beanName) {
  if (name.empty()) return;
  const int line = d.xml ? d.xml->line(node) : 0;
  // The key joins family and name, so a name used for both WebLogic and the Reference
  // Implementation does not clash with itself. The map spans all modules, and the first binding
  // stays: if Cart holds "ejb/Shop" and Item asks for it in the same family, Item gets the error,
  // with Cart's file and line in the text. The same bean binding a name again is accepted.
  auto [at, fresh] = jndiNames_.emplace(family + "\n" + name, Binding{d.where, line, beanName});
  if (fresh || at->second.bean == beanName) return;
  add(Severity::Error, d.where, line,
      "the JNDI name " + quoted(name) + " of " + theBean(beanName) + " is already that of " +
          theBean(at->second.bean) + " (" + at->second.where + ":" + std::to_string(at->second.line) + ")",
      {bean(beanName)});
}

}  // namespace verify
