/*
 * Turns a selection of model elements into the text of one runtime descriptor. getText first sorts
 * the selection into beans and web elements, then appends both modules to a single DescriptorLines
 * in the order in which they stand in the file. Each module collects its references by its own
 * rules, and both end in writeEjbRef. The encoding and the module names are read while the text is
 * built, so they have to be set before getText is called.
 */
#include "modeldoc/SunRiWriter.h"

#include <set>

#include "modeldoc/BeanFacts.h"
#include "modeldoc/DescriptorLines.h"
#include "modeldoc/ModelDocument.h"
#include "tools/XmlText.h"

namespace modeldoc {

using namespace beanfacts;

namespace {

const char* const kDoctype =
    "<!DOCTYPE j2ee-ri-specific-information PUBLIC \"-//Sun Microsystems Inc.//DTD J2EE Reference "
    "Implementation 1.3//EN\" \"http://localhost:8000/sun-j2ee-ri_1_3.dtd\">";

}  // namespace

// The document is kept by reference, so it must outlive the writer.
SunRiWriter::SunRiWriter(const ModelDocument& document, Log log)
    : document_(document), log_(std::move(log)) {}

namespace {

void writeEjbRef(DescriptorLines& out, const std::string& name, const std::string& jndiName) {
  out.open("ejb-ref");
  out.leaf("ejb-ref-name", name);
  out.leaf("jndi-name", jndiName);
  out.close("ejb-ref");
}

// A file of a web model (a page, an image) rather than a servlet of a code model.
bool isWebFile(const host::Element* element) {
  // An element without a model or a root package counts as no web file and so is gathered with the
  // servlets.
  const host::Model* model = element->getModel();
  const host::Package* root = model ? model->getRootPackage() : nullptr;
  return root && root->getStereotype() == "VirtualDirectory";
}

}  // namespace

void SunRiWriter::writeWebEjbRefs(DescriptorLines& out, const std::vector<host::Element*>& elements) {
  // web.xml holds one reference per name, the first that gathering meets: it walks the web
  // files before the servlets, and each element's remote references before its local ones.
  // A local reference is resolved by its link, so a name it holds is bound to nothing.
  std::vector<host::Element*> ordered;
  // Two passes over the same list put the web files first and keep the given order within each
  // group: servlet A, page B, servlet C becomes B, A, C.
  for (const bool webFiles : {true, false})
    for (host::Element* element : elements)
      if (isWebFile(element) == webFiles) ordered.push_back(element);
  // One set serves all web elements, because a name may occur only once in the whole module, not
  // once per element.
  std::set<std::string> names;
  for (host::Element* element : ordered) {
    for (const bool local : {false, true}) {
      for (host::AssociationEnd* end : references(document_, element, local)) {
        const std::string name = ejbRefName(end);
        // The insert has to come first: a local reference writes nothing but still takes its name.
        // If a page holds a local "ejb/Order" and a servlet a remote "ejb/Order", nothing is
        // written for either.
        if (!names.insert(name).second || local || name.empty()) continue;
        writeEjbRef(out, name, jndiName(end->getSupplier()));
      }
    }
  }
}

void SunRiWriter::writeBeanEjbRefs(DescriptorLines& out, host::Element* bean,
                                   const std::vector<host::Element*>& beans) {
  // The remote references that ejb-jar.xml declares (ejb-jar.xml logs what it leaves out).
  for (const Reference& reference :
       declaredReferences(document_, bean, beans, true, [](const std::string&) {}))
    if (!reference.local) writeEjbRef(out, reference.name, jndiName(reference.target));
}

std::string SunRiWriter::getText(const std::vector<host::Element*>& selected, const std::string& dataSource,
                                 bool createTable, const std::string& webContextRoot) {
  std::vector<host::Element*> beans, webElements;
  std::set<std::string> seen;
  for (host::Element* element : selected) {
    // Null entries are skipped, and an element selected twice counts once, at its first place.
    if (!element || !seen.insert(element->getId()).second) continue;
    if (!isBean(element)) {
      webElements.push_back(element);
    } else if (const std::string why = undescribable(element); !why.empty()) {
      // A bean refused here never enters beans, so the module is dropped entirely when every
      // selected bean is refused.
      log_("!!!error: the bean " + describe(element) + " " + why + "; sun-j2ee-ri.xml leaves it out");
    } else {
      beans.push_back(element);
    }
  }

  DescriptorLines out;
  // Escaping for the double quote keeps an odd encoding name from ending the attribute early.
  out.line("<?xml version=\"1.0\" encoding=\"" + xmltext::escapeAttribute(encoding_, '"') + "\"?>");
  out.line(kDoctype);
  out.open("j2ee-ri-specific-information");
  out.leaf("server-name", "");
  out.empty("rolemapping");
  if (!webElements.empty()) {
    out.open("web");
    out.leaf("module-name", warName_);
    out.leaf("context-root", webContextRoot);
    writeWebEjbRefs(out, webElements);
    out.close("web");
  }
  if (!beans.empty()) {
    // Set by the first container-managed bean and read after the loop, since the data source is
    // written once for the module and not per bean.
    bool anyCmp = false;
    out.open("enterprise-beans");
    out.leaf("module-name", ejbJarName_);
    out.leaf("unique-id", "0");
    for (host::Element* bean : beans) {
      // A message-driven bean is bound to the destination it listens to.
      std::string jndiName = isMessageDriven(bean) ? property(bean, "JMSDestinationJNDIName") : "";
      // A bean that is not message-driven, or one without a destination name, falls back to its
      // own JNDI name. The qualifier is needed because the local variable hides the function of
      // the same name.
      if (jndiName.empty()) jndiName = beanfacts::jndiName(bean);
      out.open("ejb");
      out.leaf("ejb-name", ejbName(bean));
      out.leaf("jndi-name", jndiName);
      writeBeanEjbRefs(out, bean, beans);
      // Made anew for each bean: two beans may declare the same resource name, but within one bean
      // the first declaration wins.
      std::set<std::string> names;
      for (const Resource& resource : declaredResources(bean, "Sun RI").declared) {
        if (!names.insert(resource.name).second) continue;
        out.open("resource-ref");
        out.leaf("res-ref-name", resource.name);
        // Only a javax.sql.DataSource is bound to the data source passed in; any other resource is
        // bound to its own name, so "mail/Session" gets the JNDI name "mail/Session".
        out.leaf("jndi-name", resource.type == "javax.sql.DataSource" ? dataSource : resource.name);
        out.close("resource-ref");
      }
      if (isContainerManaged(bean)) {
        anyCmp = true;
        const char* tag = isCmp2(bean) ? "ejb20-cmp" : "cmp";
        out.open(tag);
        out.leaf("create-table-deploy", createTable ? "true" : "false");
        // Fixed, whatever createTable says: tables made on deployment are not dropped on
        // undeployment.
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
