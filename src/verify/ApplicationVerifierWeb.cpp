// The web module's descriptors: web.xml, the tag-library descriptors and weblogic.xml.
#include "verify/ApplicationVerifier.h"
#include "verify/ApplicationVerifierParts.h"

namespace verify {
namespace {

Subject component(const std::string& name) { return {Subject::Kind::WebComponent, name}; }

// A taglib-location or jsp-file as a path inside the WAR: "/x" from its root, "x" from WEB-INF.
std::string warPath(const std::string& location, bool fromWebInf) {
  // With fromWebInf set, "/WEB-INF/c.tld" and "c.tld" both give "WEB-INF/c.tld"; without it,
  // "c.tld" stays as it is. The leading slash goes because archive entries are looked up without
  // one. The empty test must come first, since front() on an empty string is undefined.
  if (!location.empty() && location.front() == '/') return location.substr(1);
  return fromWebInf ? "WEB-INF/" + location : location;
}

}  // namespace

// Besides reporting, this fills the module's filters, servlets and references. checkWeblogicXml
// reads the references, so this has to run before it.
void ApplicationVerifier::checkWebXml(ModuleState& module) {
  Descriptor* found = find(&module, "WEB-INF/web.xml");
  if (!found || !found->ok()) return;
  const Descriptor& d = *found;
  const pugi::xml_node root = d.xml->root();
  const ModuleFiles& files = *module.module->files;

  // The insert does two jobs: it records the name for the mapping checks below, and its false
  // result reveals a second declaration of the same name.
  auto declare = [&](std::set<std::string>& names, const pugi::xml_node& node, const char* what) {
    const std::string name = XmlDescriptor::text(node);
    if (!names.insert(name).second)
      add(Severity::Error, d, node,
          "web.xml declares the " + std::string(what) + " " + quoted(name) + " twice", {component(name)});
  };
  // All filters and servlets are recorded before any mapping is looked at, so a mapping that
  // stands ahead of its declaration in web.xml is not reported.
  for (pugi::xml_node filter : root.children("filter"))
    declare(module.filters, filter.child("filter-name"), "filter");
  for (pugi::xml_node servlet : root.children("servlet"))
    declare(module.servlets, servlet.child("servlet-name"), "servlet");

  for (pugi::xml_node filter : root.children("filter")) {
    const std::string name = XmlDescriptor::childText(filter, "filter-name");
    checkClass(module, d, filter.child("filter-class"), "filter-class", "the filter " + quoted(name),
               {component(name)});
  }
  for (pugi::xml_node listener : root.children("listener")) {
    // A listener has no name of its own in web.xml, so its class name identifies it in the
    // finding.
    const std::string name = XmlDescriptor::childText(listener, "listener-class");
    checkClass(module, d, listener.child("listener-class"), "listener-class", "a listener",
               {component(name)});
  }
  for (pugi::xml_node servlet : root.children("servlet")) {
    const std::string name = XmlDescriptor::childText(servlet, "servlet-name");
    // A servlet is backed by a class or by a JSP page; whichever element is present is checked,
    // and a servlet with neither passes without a finding here.
    if (pugi::xml_node cls = servlet.child("servlet-class"))
      checkClass(module, d, cls, "servlet-class", "the servlet " + quoted(name), {component(name)});
    if (pugi::xml_node page = servlet.child("jsp-file")) {
      // The path is not placed under WEB-INF: "/cart.jsp" is looked up as "cart.jsp" from the root
      // of the WAR.
      const std::string path = warPath(XmlDescriptor::text(page), false);
      if (!files.contains(path))
        add(Severity::Error, d, page,
            "the jsp-file " + quoted(XmlDescriptor::text(page)) + " of the servlet " + quoted(name) +
                " is not in the WAR",
            {component(name), {Subject::Kind::File, path}});
    }
  }
  auto mapped = [&](const pugi::xml_node& node, const std::set<std::string>& declared, const char* what,
                    const char* mapping) {
    // A filter-mapping may give a url-pattern instead of a servlet-name, so an absent element is
    // no error.
    if (!node) return;
    const std::string name = XmlDescriptor::text(node);
    if (declared.count(name)) return;
    add(Severity::Error, d, node,
        "a " + std::string(mapping) + " names the " + what + " " + quoted(name) +
            ", which web.xml does not declare",
        {component(name)});
  };
  for (pugi::xml_node m : root.children("servlet-mapping"))
    mapped(m.child("servlet-name"), module.servlets, "servlet", "servlet-mapping");
  // One filter-mapping can lead to two findings, as its filter and its servlet are looked up
  // independently.
  for (pugi::xml_node m : root.children("filter-mapping")) {
    mapped(m.child("filter-name"), module.filters, "filter", "filter-mapping");
    mapped(m.child("servlet-name"), module.servlets, "servlet", "filter-mapping");
  }

  for (pugi::xml_node taglib : root.children("taglib")) {
    pugi::xml_node location = taglib.child("taglib-location");
    // Here a relative location does count from WEB-INF, unlike the jsp-file above. The message
    // quotes the location as written, while the subject carries the resolved path.
    const std::string path = warPath(XmlDescriptor::text(location), true);
    if (files.contains(path)) continue;
    add(Severity::Error, d, location,
        "the tag library " + quoted(XmlDescriptor::childText(taglib, "taglib-uri")) + " is to be found at " +
            quoted(XmlDescriptor::text(location)) + ", which the WAR does not hold",
        {{Subject::Kind::File, path}});
  }

  // Remote and local references share one set, so checkWeblogicXml accepts a name declared as
  // either kind.
  for (const char* kind : {"ejb-ref", "ejb-local-ref"})
    for (pugi::xml_node ref : root.children(kind))
      module.references.insert(XmlDescriptor::childText(ref, "ejb-ref-name"));
  checkEjbReferences(module, d, root, "web.xml", {Subject::Kind::File, "WEB-INF/web.xml"});
}

void ApplicationVerifier::checkTagLibrary(ModuleState& module, const Descriptor& d) {
  if (!d.ok()) return;
  const pugi::xml_node root = d.xml->root();
  const std::vector<Subject> subjects = {{Subject::Kind::File, d.name}};
  for (pugi::xml_node tag : root.children("tag")) {
    const std::string name = XmlDescriptor::childText(tag, "name");
    // JSP 1.1 libraries write tagclass and teiclass, JSP 1.2 ones tag-class and tei-class. Trying
    // all four avoids having to find out the library's version, and the spelling found is the one
    // passed on to checkClass.
    for (const char* element : {"tag-class", "tagclass", "tei-class", "teiclass"})
      for (pugi::xml_node node : tag.children(element))
        checkClass(module, d, node, element, "the tag " + quoted(name), subjects);
  }
  // A library without a validator gives a null node, whose children are an empty range, so the
  // loop does nothing.
  for (pugi::xml_node node : root.child("validator").children("validator-class"))
    checkClass(module, d, node, "validator-class", "the tag library", subjects);
  for (pugi::xml_node listener : root.children("listener"))
    checkClass(module, d, listener.child("listener-class"), "listener-class", "the tag library", subjects);
}

// Compares weblogic.xml with the references checkWebXml collected. It also requires a parsed
// web.xml: without one that set would be empty and every reference description would be reported
// as undeclared.
void ApplicationVerifier::checkWeblogicXml(ModuleState& module) {
  Descriptor* d = find(&module, "WEB-INF/weblogic.xml");
  Descriptor* web = find(&module, "WEB-INF/web.xml");
  if (!d || !d->ok() || !web || !web->ok()) return;
  // If reference-descriptor is absent, the null node has no children and nothing is checked.
  for (pugi::xml_node description :
       d->xml->root().child("reference-descriptor").children("ejb-reference-description")) {
    pugi::xml_node ref = description.child("ejb-ref-name");
    const std::string name = XmlDescriptor::text(ref);
    if (module.references.count(name)) continue;
    add(Severity::Error, *d, ref,
        "weblogic.xml binds the reference " + quoted(name) + ", which web.xml does not declare",
        {{Subject::Kind::Reference, name}});
  }
}

}  // namespace verify
