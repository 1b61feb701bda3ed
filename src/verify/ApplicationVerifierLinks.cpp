// WebSphere's XMI files point into the standard descriptors with hrefs, "file#id": the file
// must be in the module and carry an element of that id.
#include "verify/ApplicationVerifier.h"
#include "verify/ApplicationVerifierParts.h"

namespace verify {
namespace {

// Walks the children of the node but not the node itself, so a caller that wants the root
// element's id must pass the document. The set absorbs an id that occurs twice.
void collectIds(const pugi::xml_node& node, std::set<std::string>& ids) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    // Both spellings count, and an element that carries both contributes two entries.
    for (const char* name : {"id", "xmi:id"})
      if (pugi::xml_attribute id = child.attribute(name)) ids.insert(id.value());
    collectIds(child, ids);
  }
}

// Unlike collectIds, this tests the starting node too, so passing the root element covers the
// whole tree, in document order.
void collectLinks(const pugi::xml_node& node, std::vector<pugi::xml_node>& linking) {
  if (node.attribute("href")) linking.push_back(node);
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_element) collectLinks(child, linking);
}

}  // namespace

// Returns null when the module has no such descriptor or it did not parse, which callers must keep
// apart from an empty set. The ids are gathered on the first request and kept in ids_ under the
// descriptor's address.
const std::set<std::string>* ApplicationVerifier::idsOf(ModuleState* module, const std::string& name) {
  Descriptor* d = find(module, name);
  if (!d || !d->ok()) return nullptr;
  auto [at, fresh] = ids_.try_emplace(d);
  if (fresh) collectIds(d->xml->document(), at->second);
  return &at->second;
}

void ApplicationVerifier::checkHrefs(ModuleState* module, const Descriptor& d) {
  if (!d.ok()) return;
  const ModuleFiles& files = *d.files;
  std::vector<pugi::xml_node> linking;
  collectLinks(d.xml->root(), linking);
  for (const pugi::xml_node& node : linking) {
    pugi::xml_attribute href = node.attribute("href");
    const std::string value = href.value();
    const auto hash = value.find('#');
    const std::string file = value.substr(0, hash);
    // "META-INF/ejb-jar.xml#Session_1" splits into the file "META-INF/ejb-jar.xml" and the id
    // "Session_1". Without a '#', the whole value is the file and the id is empty.
    const std::string id = hash == std::string::npos ? "" : value.substr(hash + 1);
    const Subject subject = file == "META-INF/ejb-jar.xml" ? Subject{Subject::Kind::Bean, id}
                                                           : Subject{Subject::Kind::WebComponent, id};
    if (!files.contains(file)) {
      add(Severity::Error, d, node, "the href " + quoted(value) + " names a file the module does not hold",
          {subject});
      continue;
    }
    const std::set<std::string>* ids = idsOf(module, file);
    // With no parsed descriptor to search, or no id in the href, the file's presence is all that
    // is checked.
    if (!ids || id.empty() || ids->count(id)) continue;
    add(Severity::Error, d, node,
        "the href " + quoted(value) + " names the id " + quoted(id) + ", which " + file + " does not carry",
        {subject});
  }
}

// The JNDI names ibm-ejb-jar-bnd.xmi binds the beans under.
void ApplicationVerifier::checkWebSphereBindings(ModuleState& module, const Descriptor& d) {
  Descriptor* ejbJar = find(&module, "META-INF/ejb-jar.xml");
  if (!d.ok() || !ejbJar || !ejbJar->ok()) return;
  for (pugi::xml_node binding : d.xml->root().children("ejbBindings")) {
    const std::string href = binding.child("enterpriseBean").attribute("href").value();
    const auto hash = href.find('#');
    // A missing enterpriseBean or href reads as an empty string in pugixml, so it ends here too.
    if (hash == std::string::npos) continue;
    const std::string id = href.substr(hash + 1);
    // Depth-first search over the whole tree that yields the first element with this id, or a null
    // node if there is none.
    pugi::xml_node beanNode =
        ejbJar->xml->root().find_node([&id](pugi::xml_node n) { return id == n.attribute("id").value(); });
    // A message-driven bean's JNDI name is its destination, which beans may share.
    if (!beanNode || std::string(beanNode.name()) == "message-driven") continue;
    bindJndi("websphere", binding.attribute("jndiName").value(), d, binding,
             XmlDescriptor::childText(beanNode, "ejb-name"));
  }
}

}  // namespace verify
