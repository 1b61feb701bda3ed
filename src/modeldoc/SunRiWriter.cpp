#include "modeldoc/SunRiWriter.h"

#include <set>

#include "modeldoc/BeanFacts.h"
#include "modeldoc/DescriptorLines.h"
#include "modeldoc/ModelDocument.h"
#include "packaging/XmlText.h"

namespace modeldoc {

using namespace beanfacts;

namespace {

const char* const kDoctype =
    "<!DOCTYPE j2ee-ri-specific-information PUBLIC \"-//Sun Microsystems Inc.//DTD J2EE Reference "
    "Implementation 1.3//EN\" \"http://localhost:8000/sun-j2ee-ri_1_3.dtd\">";

}  // namespace

SunRiWriter::SunRiWriter(const ModelDocument& document, Log log)
    : document_(document), log_(std::move(log)) {}

void SunRiWriter::writeEjbRefs(DescriptorLines& out, const std::vector<host::Element*>& elements) {
  std::set<std::string> names;
  auto write = [&](const std::string& name, const std::string& jndiName) {
    if (name.empty() || !names.insert(name).second) return;
    out.open("ejb-ref");
    out.leaf("ejb-ref-name", name);
    out.leaf("jndi-name", jndiName);
    out.close("ejb-ref");
  };
  for (host::Element* element : elements) {
    for (host::AssociationEnd* end : references(document_, element, false))
      write(ejbRefName(end), jndiName(end->getSupplier()));
    // Entries <bean name,reference name>: bound to that bean, else to the reference's own name.
    for (const auto& fields : listEntries(property(element, "EJBReferences"))) {
      if (fields.size() < 2) continue;
      host::Element* target = findBean(document_, fields[0]);
      write(fields[1], target ? jndiName(target) : fields[1]);
    }
  }
}

std::string SunRiWriter::getText(const std::vector<host::Element*>& selected, const std::string& dataSource,
                                 bool createTable, const std::string& webContextRoot) {
  std::vector<host::Element*> beans, webElements;
  std::set<std::string> seen;
  for (host::Element* element : selected) {
    if (!element || !seen.insert(element->getId()).second) continue;
    if (!isBean(element)) {
      webElements.push_back(element);
    } else if (!implementation(element)) {
      log_("!!!error: the bean \"" + element->getName() +
           "\" has no implementation class (a class with stereotype \"EJBImplementation\"); sun-j2ee-ri.xml "
           "leaves it out");
    } else {
      beans.push_back(element);
    }
  }

  DescriptorLines out;
  out.line("<?xml version=\"1.0\" encoding=\"" + xmltext::escapeAttribute(encoding_, '"') + "\"?>");
  out.line(kDoctype);
  out.open("j2ee-ri-specific-information");
  out.leaf("server-name", "");
  out.empty("rolemapping");
  if (!webElements.empty()) {
    out.open("web");
    out.leaf("module-name", warName_);
    out.leaf("context-root", webContextRoot);
    writeEjbRefs(out, webElements);
    out.close("web");
  }
  if (!beans.empty()) {
    bool anyCmp = false;
    out.open("enterprise-beans");
    out.leaf("module-name", ejbJarName_);
    out.leaf("unique-id", "0");
    for (host::Element* bean : beans) {
      // A message-driven bean is bound to the destination it listens to.
      std::string jndiName = isMessageDriven(bean) ? property(bean, "JMSDestinationJNDIName") : "";
      if (jndiName.empty()) jndiName = beanfacts::jndiName(bean);
      out.open("ejb");
      out.leaf("ejb-name", ejbName(bean));
      out.leaf("jndi-name", jndiName);
      writeEjbRefs(out, {bean});
      std::set<std::string> names;
      for (const Resource& resource : resources(bean)) {
        if (!names.insert(resource.name).second) continue;
        out.open("resource-ref");
        out.leaf("res-ref-name", resource.name);
        out.leaf("jndi-name", resource.type == "javax.sql.DataSource" ? dataSource : resource.name);
        out.close("resource-ref");
      }
      if (isContainerManaged(bean)) {
        anyCmp = true;
        const char* tag = isCmp2(bean) ? "ejb20-cmp" : "cmp";
        out.open(tag);
        out.leaf("create-table-deploy", createTable ? "true" : "false");
        out.leaf("delete-table-undeploy", "false");
        out.close(tag);
      }
      out.close("ejb");
    }
    if (anyCmp) {
      out.open("cmpresource");
      out.leaf("ds-jndi-name", dataSource);
      out.close("cmpresource");
    }
    out.close("enterprise-beans");
  }
  out.close("j2ee-ri-specific-information");
  return out.text();
}

}  // namespace modeldoc
