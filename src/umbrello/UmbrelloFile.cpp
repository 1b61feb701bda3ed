#include "umbrello/UmbrelloFile.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/DeployError.h"
#include "platform/Text.h"
#include "tools/StrictXml.h"
#include "tools/XmlText.h"

namespace umbrello {

std::string sideFileOf(const std::string& xmiPath) {
  std::string base = xmiPath;
  const std::size_t slash = base.find_last_of('/');
  const std::size_t dot = base.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.erase(dot);
  return base + ".deploy.xml";
}

namespace {

using std::string_view;

// One model element of the file, whatever its dialect writes it as.
struct Node {
  pugi::xml_node xml;
  string_view kind;  // "Package", "Class", "Interface", "Component", "Artifact", "DataType", ...
  string_view id;
  string_view name;
  string_view stereotype;  // the id of its UML:Stereotype
  string_view comment;
  Node* owner = nullptr;
  std::vector<Node*> children;
  std::vector<pugi::xml_node> tags;  // its tagged values, in order
  bool tagList = false;              // it has a taggedValues element, maybe empty
  int line = 0;
};

struct TagDefinition {
  string_view name;
  string_view initialValue;
  bool hasInitialValue = false;
};

struct Stereotype {
  string_view name;
  std::vector<TagDefinition> definitions;
};

struct Property {
  std::string set, name, value;
  int line;
};

// Set:Name of a tag definition or a documentation line; no set means J2EE.
std::pair<std::string, std::string> splitKey(string_view key) {
  const std::size_t colon = key.find(':');
  if (colon == string_view::npos) return {"J2EE", std::string(text::trimBlanks(std::string(key)))};
  return {std::string(key.substr(0, colon)), text::trimBlanks(std::string(key.substr(colon + 1)))};
}

bool isPropertySet(string_view set) {
  const std::string upper = text::upperAscii(std::string(set));
  return upper == "J2EE" || upper == "WEB" || upper == "JAVA";
}

// The standard Java types Umbrello offers as datatypes that live in java.lang.
bool isJavaLang(string_view name) {
  static const char* const kNames[] = {"String", "Integer", "Character",     "Boolean", "Float",
                                       "Double", "Byte",    "Short",         "Long",    "StringBuffer",
                                       "Object", "Number",  "StringBuilder", "Void"};
  for (const char* n : kNames)
    if (name == n) return true;
  return false;
}

bool isMany(string_view multiplicity) { return multiplicity.find('*') != string_view::npos; }
bool isOne(string_view multiplicity) { return multiplicity == "1" || multiplicity == "0..1"; }

class Reader {
 public:
  Reader(std::string& xmi, const std::string& sourceName) : text_(xmi), sourceName_(sourceName) {
    lineStarts_.push_back(0);
    for (std::size_t i = 0; i < text_.size(); ++i)
      if (text_[i] == '\n') lineStarts_.push_back(i + 1);
  }

  Translation run(const std::optional<std::string>& side, const std::string& sideName) {
    if (std::optional<strictxml::Fault> fault = strictxml::check(text_))
      fail(fault->line,
           fault->notWellFormed ? "not well-formed XML (" + fault->message + ")" : fault->message);
    pugi::xml_parse_result parsed =
        tree_.load_buffer_inplace(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
      fail(lineAt(static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0))),
           std::string("not well-formed XML (") + parsed.description() + ")");
    readDocument();
    write(side, sideName);
    return std::move(out_);
  }

 private:
  // ---- messages --------------------------------------------------------------------------
  int lineAt(std::size_t offset) const {
    auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    return static_cast<int>(it - lineStarts_.begin());
  }
  int line(pugi::xml_node node) const {
    const std::ptrdiff_t offset = node.offset_debug();
    return offset < 0 ? 0 : lineAt(static_cast<std::size_t>(offset));
  }
  std::string where(int atLine) const {
    std::string place = text::forMessage(sourceName_, 1024);
    if (atLine > 0) place += ":" + std::to_string(atLine);
    return place;
  }
  [[noreturn]] void fail(int atLine, const std::string& what) const {
    throw platform::DeployError("UmbrelloFile.open", where(atLine) + ": " + what);
  }
  void warn(int atLine, const std::string& what) { out_.warnings.push_back({where(atLine), what}); }
  static std::string shown(string_view text) { return text::forMessage(text, 120); }
  std::string described(const Node& n) const { return "'" + shown(qualified(n)) + "'"; }
  std::string qualified(const Node& n) const {
    std::string name(n.name);
    for (const Node* o = n.owner; o && o->kind != "Model"; o = o->owner)
      name = std::string(o->name) + "::" + name;
    return name;
  }

  // ---- reading the file ------------------------------------------------------------------
  void readDocument() {
    pugi::xml_node root = tree_.document_element();
    const string_view rootName = root.name();
    pugi::xml_node model;
    if (rootName == "XMI") {
      dialect21_ = false;
      model = root.child("XMI.content").child("UML:Model");
    } else if (rootName == "xmi:XMI") {
      dialect21_ = true;
      model = root.child("uml:Model");
    } else {
      fail(line(root), "this is no file of Umbrello's: its root is <" + shown(rootName) +
                           ">, not <XMI> (XMI 1.2) or <xmi:XMI> (XMI 2.1)");
    }
    if (!model) fail(line(root), "the file holds no UML model (no <UML:Model> or <uml:Model>)");
    model_ = make(model, "Model", nullptr);
    readChildren(model, model_);
    pugi::xml_node extensions = dialect21_ ? root.child("xmi:Extension") : root.child("XMI.extensions");
    documentation_ = extensions.child("docsettings").attribute("documentation").value();
    documentationLine_ = line(extensions.child("docsettings"));
    language_ = extensions.child("codegeneration").child("codegenerator").attribute("language").value();
  }

  Node* make(pugi::xml_node xml, string_view kind, Node* owner) {
    Node& n = nodes_.emplace_back();
    n.xml = xml;
    n.kind = kind;
    n.owner = owner;
    n.id = (dialect21_ ? xml.attribute("xmi:id") : xml.attribute("xmi.id")).value();
    n.name = xml.attribute("name").value();
    n.stereotype = xml.attribute("stereotype").value();
    n.comment = xml.attribute("comment").value();
    n.line = line(xml);
    if (owner) owner->children.push_back(&n);
    return &n;
  }

  // The kind of model element an XML element is; "" for a wrapper (its children are the
  // owner's), "-" for what is not read.
  string_view kindOf(pugi::xml_node child, const Node* owner) const {
    const string_view name = child.name();
    if (name == "XMI.extension" || name == "xmi:Extension" ||
        name == "UML:GeneralizableElement.generalization")
      return "-";
    if (name.find('.') != string_view::npos)
      return "";  // UML:Namespace.ownedElement, UML:Classifier.feature, ...
    if (name.rfind("UML:", 0) == 0 || name.rfind("uml:", 0) == 0) return name.substr(4);
    if (name == "packagedElement" || name == "ownedMember" || name == "ownedEnd") {
      string_view type = child.attribute("xmi:type").value();
      if (type.rfind("uml:", 0) == 0) type.remove_prefix(4);
      if (name == "ownedEnd" && type.empty()) return "AssociationEnd";
      return type;
    }
    if (name == "ownedAttribute") return owner && owner->kind == "Stereotype" ? "TagDefinition" : "Attribute";
    if (name == "ownedOperation") return "Operation";
    if (name == "ownedParameter") return "Parameter";
    return "-";
  }

  void readChildren(pugi::xml_node xml, Node* owner) {
    for (pugi::xml_node child = xml.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      const string_view name = child.name();
      if (name == "UML:ModelElement.taggedValues") {
        owner->tagList = true;
        for (pugi::xml_node tv : child.children("UML:TaggedValue")) owner->tags.push_back(tv);
        continue;
      }
      const string_view kind = kindOf(child, owner);
      if (kind == "-") continue;
      if (kind.empty()) {
        readChildren(child, owner);
        continue;
      }
      if (kind == "Attribute" && owner->kind == "Stereotype") {
        stereotypeDefinition(owner, child);
        continue;
      }
      if (kind == "TagDefinition") {
        stereotypeDefinition(owner, child);
        continue;
      }
      Node* n = make(child, kind, owner);
      if (!n->id.empty()) {
        auto [it, fresh] = byId_.emplace(n->id, n);
        if (!fresh) {
          // Umbrello writes a dependency to a package once more on every save: the same element.
          if (n->kind == "Dependency" || n->kind == "Association") {
            owner->children.pop_back();
            continue;
          }
          fail(n->line, "the id '" + shown(n->id) + "' is used twice (first by " + described(*it->second) +
                            " at line " + std::to_string(it->second->line) + ")");
        }
      }
      if (kind == "Stereotype") stereotypes_[n->id].name = n->name;
      if (kind == "Dependency" || kind == "Abstraction") dependencies_.push_back(n);
      readChildren(child, n);
    }
  }

  void stereotypeDefinition(Node* stereotype, pugi::xml_node xml) {
    TagDefinition d;
    d.name = xml.attribute("name").value();
    pugi::xml_attribute initial = xml.attribute("initialValue");
    d.hasInitialValue = initial && *initial.value();
    d.initialValue = initial.value();
    stereotypes_[stereotype->id].definitions.push_back(d);
  }

  Node* find(string_view id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
  }
  const Stereotype* stereotypeOf(const Node& n) const {
    if (n.stereotype.empty()) return nullptr;
    auto it = stereotypes_.find(n.stereotype);
    return it == stereotypes_.end() ? nullptr : &it->second;
  }
  // Umbrello's own stereotypes say nothing to the wizard.
  string_view stereotypeName(const Node& n) const {
    const Stereotype* s = stereotypeOf(n);
    if (!s) return {};
    if (s->name == "folder" || s->name == "dataType" || s->name == "interface" || s->name == "enum")
      return {};
    return s->name;
  }
  bool isFolder(const Node& n) const {
    const Stereotype* s = stereotypeOf(n);
    return s && s->name == "folder";
  }

  // ---- properties ------------------------------------------------------------------------
  // Non-empty tagged values (paired with the stereotype's definitions by position, as Umbrello
  // pairs them), then documentation lines, then the definitions' initial values.
  std::vector<Property> properties(const Node& n) {
    std::vector<Property> found;
    auto has = [&found](const std::string& set, const std::string& name) {
      return std::any_of(found.begin(), found.end(),
                         [&](const Property& p) { return p.set == set && p.name == name; });
    };
    const Stereotype* s = stereotypeOf(n);
    const std::size_t defined = s ? s->definitions.size() : 0;
    if (dialect21_ && n.tagList && n.tags.empty() && s && defined == 0 && !stereotypeName(n).empty())
      warn(n.line,
           "the tagged values of " + described(n) +
               " are lost: Umbrello drops every tagged value when it "
               "reopens a file saved in XMI 2.1; set them again, then save with \"Enable UML2 support\" off "
               "(Settings > Configure Umbrello > General)");
    for (std::size_t i = 0; i < n.tags.size(); ++i) {
      pugi::xml_node tv = n.tags[i];
      const string_view value = tv.attribute("value").value();
      const string_view tag = tv.attribute("tag").value();
      if (i >= defined) {
        warn(line(tv), "the tagged value '" + shown(tag) + "' = '" + shown(value) + "' of " + described(n) +
                           " has no definition in its stereotype, and Umbrello drops it on the next save; " +
                           (defined == 0 && dialect21_
                                ? "this file was saved in XMI 2.1, which loses the definitions: save with "
                                  "\"Enable UML2 support\" off"
                                : "give the stereotype that attribute, or write the value as a documentation "
                                  "line 'Set:Name = value'"));
        continue;
      }
      const TagDefinition& d = s->definitions[i];
      if (!tag.empty() && tag != d.name)
        warn(line(tv), "the tagged value '" + shown(tag) + "' of " + described(n) + " is read as '" +
                           shown(d.name) +
                           "': Umbrello pairs tagged values with the stereotype's attributes "
                           "by position; reopen the element's properties in Umbrello and check the values");
      if (value.empty()) continue;
      auto [set, name] = splitKey(d.name);
      if (!has(set, name)) found.push_back({set, name, std::string(value), line(tv)});
    }
    documentationLines(n.comment, n.line, described(n), found, has);
    for (std::size_t i = 0; i < defined; ++i) {
      const TagDefinition& d = s->definitions[i];
      if (!d.hasInitialValue) continue;
      auto [set, name] = splitKey(d.name);
      if (!has(set, name)) found.push_back({set, name, std::string(d.initialValue), n.line});
    }
    return found;
  }

  template <class Has>
  void documentationLines(string_view comment, int at, const std::string& of, std::vector<Property>& found,
                          const Has& has) {
    if (comment.empty()) return;
    for (const std::string& raw : text::split(comment, '\n')) {
      const std::string lineText = text::trimBlanks(raw);
      const std::size_t colon = lineText.find(':');
      const std::size_t equals = lineText.find('=');
      if (colon == std::string::npos || equals == std::string::npos || equals < colon) continue;
      const std::string set = lineText.substr(0, colon);
      if (!isPropertySet(set)) continue;
      const std::string name = text::trimBlanks(lineText.substr(colon + 1, equals - colon - 1));
      if (name.empty()) continue;
      if (has(set, name)) {
        warn(at, "the property " + shown(set) + ":" + shown(name) + " of " + of +
                     " is given twice; the first counts");
        continue;
      }
      found.push_back({set, name, text::trimBlanks(lineText.substr(equals + 1)), at});
    }
  }

  // ---- the model document ----------------------------------------------------------------
  // A package of a model made, with the elements it owns in order.
  struct Package {
    const Node* source = nullptr;  // none for a package the reader adds (jdk_java's java::lang)
    std::string name;
    std::vector<const Node*> elements;  // classes, components, associations, artifacts
    std::vector<Package*> packages;     // nested, in order
    std::vector<bool> order;            // per item, true for a package
  };

  Package* newPackage(const Node* source, std::string name) {
    Package& p = packages_.emplace_back();
    p.source = source;
    p.name = std::move(name);
    return &p;
  }
  Package* nested(Package* in, const Node* source, string_view name) {
    for (Package* p : in->packages)
      if (p->name == name) {
        if (!p->source) p->source = source;
        if (source && p->source != source) alias_[source] = p->source;
        return p;
      }
    Package* p = newPackage(source, std::string(name));
    if (source) written_.insert(source);
    in->packages.push_back(p);
    in->order.push_back(true);
    return p;
  }
  void addElement(Package* in, const Node* n) {
    written_.insert(n);
    in->elements.push_back(n);
    in->order.push_back(false);
  }

  // The content of a Logical or Component View package into a package made, merged by name.
  void merge(const Node& from, Package* into) {
    for (const Node* c : from.children) {
      if (c->kind == "Package" || c->kind == "Model") {
        merge(*c, nested(into, c, c->name));
      } else if (c->kind == "Class" || c->kind == "Interface" || c->kind == "Component" ||
                 c->kind == "Association" || c->kind == "Enumeration") {
        addElement(into, c);
      }
    }
  }

  void webContent(const Node& from, Package* into) {
    for (const Node* c : from.children) {
      if (c->kind == "Package")
        webContent(*c, nested(into, c, c->name));
      else if (c->kind == "Artifact" || c->kind == "Class")
        addElement(into, c);
    }
  }

  const Node* view(string_view name) const {
    for (const Node* c : model_->children)
      if (c->kind == "Model" && c->name == name) return c;
    return nullptr;
  }

  void write(const std::optional<std::string>& side, const std::string& sideName) {
    collectRelationships();
    const Node* logical = view("Logical View");
    const Node* components = view("Component View");
    Package* code = newPackage(model_, std::string(model_->name));
    written_.insert(model_);
    Package* java = newPackage(nullptr, "jdk_java");
    Package* javax = newPackage(nullptr, "jdk_javax");
    std::vector<const Node*> webModels, taglibs;
    if (logical)
      for (const Node* c : logical->children) {
        if (c->kind == "Package" && c->name == "Datatypes" && isFolder(*c)) {
          for (const Node* d : c->children)
            if (d->kind == "DataType") addDatatype(java, d);
        } else if (c->kind == "Package" && c->name == "java") {
          merge(*c, nested(java, c, "java"));
        } else if (c->kind == "Package" && c->name == "javax") {
          merge(*c, nested(javax, c, "javax"));
        } else if (c->kind == "Package") {
          merge(*c, nested(code, c, c->name));
        } else if (c->kind == "Class" || c->kind == "Interface" || c->kind == "Association") {
          addElement(code, c);
        }
      }
    if (components)
      for (const Node* c : components->children) {
        const string_view st = stereotypeName(*c);
        if (c->kind == "Package" && st == "VirtualDirectory")
          webModels.push_back(c);
        else if (c->kind == "Package" && st == "JSPTaglib")
          taglibs.push_back(c);
        else if (c->kind == "Package")
          merge(*c, nested(code, c, c->name));
        else if (c->kind == "Component" || c->kind == "Association")
          addElement(code, c);
      }
    std::vector<Package*> web, tags;
    for (const Node* w : webModels) {
      web.push_back(newPackage(w, std::string(w->name)));
      written_.insert(w);
      webContent(*w, web.back());
    }
    for (const Node* t : taglibs) {
      tags.push_back(newPackage(t, std::string(t->name)));
      written_.insert(t);
    }

    std::string& xml = out_.xml;
    xml.reserve(text_.size() / 2);
    out_.lines.push_back({});
    std::string encoding = "UTF-8";
    std::optional<pugi::xml_document> sideTree;
    if (side) encoding = readSide(*side, sideName, sideTree);
    emit("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0);
    emit("<models encoding=\"" + attr(encoding) + "\">", 0);
    std::vector<Property> documentProperties;
    documentationLines(documentation_, documentationLine_, "the document", documentProperties,
                       [&](const std::string& set, const std::string& name) {
                         return std::any_of(
                             documentProperties.begin(), documentProperties.end(),
                             [&](const Property& q) { return q.set == set && q.name == name; });
                       });
    projectAttributes(documentProperties);
    writeModel(*code, "Java", "", true);
    for (Package* p : web) writeModel(*p, "Web", "VirtualDirectory", false);
    for (Package* p : tags) writeModel(*p, "", "JSPTaglib", false);
    writeLibrary(*java);
    if (!javax->packages.empty() || !javax->elements.empty()) writeLibrary(*javax);
    if (side) spliceSide(*side);
    emit("</models>", 0);
  }

  void addDatatype(Package* java, const Node* d) {
    string_view base = d->name;
    while (base.size() > 2 && base.substr(base.size() - 2) == "[]") base.remove_suffix(2);
    if (isJavaLang(d->name))
      addElement(nested(nested(java, nullptr, "java"), nullptr, "lang"), d);
    else
      addElement(java, d);
  }

  // ---- relationships ---------------------------------------------------------------------
  void collectRelationships() {
    for (const Node* d : dependencies_) {
      const Node* client = find(d->xml.attribute("client").value());
      const Node* supplier = find(d->xml.attribute("supplier").value());
      if (d->kind != "Dependency" || !client) continue;
      if (!supplier) {
        warn(d->line, "the dependency of " + described(*client) + " names the supplier '" +
                          shown(d->xml.attribute("supplier").value()) +
                          "', which the file does not hold; it is "
                          "left out");
        continue;
      }
      if (stereotypeName(*d) == "reside" && client->kind == "Component") {
        std::vector<const Node*>& resident = residences_[client];
        if (supplier->kind == "Package") {
          for (const Node* c : supplier->children)
            if (c->kind == "Class" || c->kind == "Interface") resident.push_back(c);
        } else if (supplier->kind == "Class" || supplier->kind == "Interface") {
          resident.push_back(supplier);
        } else {
          warn(d->line, "the «reside» dependency of " + described(*client) + " names " +
                            described(*supplier) +
                            ", which is neither a class nor a package of classes; it is left out");
          continue;
        }
        for (const Node* c : resident) beanOf_.emplace(c, client);
        continue;
      }
      if (client->kind != "Class" && client->kind != "Interface" && client->kind != "Component" &&
          client->kind != "Artifact") {
        warn(d->line, "the dependency of " + described(*client) + " (a " + std::string(client->kind) +
                          ") is left out: only classes, interfaces, components and artifacts can have them");
        continue;
      }
      outgoing_[client].push_back(d);
    }
  }

  // ---- writing ---------------------------------------------------------------------------
  void emit(const std::string& lineText, int sourceLine, int file = 0) {
    out_.xml += lineText;
    out_.xml += '\n';
    out_.lines.push_back({file, sourceLine});
  }
  static std::string attr(string_view value) { return xmltext::escapeAttribute(value, '"'); }
  static std::string id(const Node& n) { return modeldoc::deriveId("umbrello:" + std::string(n.id)); }
  std::string idAttribute(const Node* n) const {
    if (!n || n->id.empty()) return {};
    return " id=\"" + id(*n) + "\"";
  }
  std::string stereotypeAttribute(const Node& n) const {
    const string_view s = stereotypeName(n);
    return s.empty() ? std::string() : " stereotype=\"" + attr(s) + "\"";
  }
  void writeProperties(const std::vector<Property>& list, int indent) {
    const std::string pad(static_cast<std::size_t>(indent), ' ');
    for (const Property& p : list)
      emit(pad + "<property set=\"" + attr(p.set) + "\" name=\"" + attr(p.name) + "\" value=\"" +
               attr(p.value) + "\"/>",
           p.line);
  }

  void projectAttributes(const std::vector<Property>& document) {
    for (const Property& p : document) {
      if (p.set != "Java") continue;
      if (p.name == "project") project_ = " project=\"" + attr(p.value) + "\"";
      if (p.name == "projectRoot") project_ += " projectRoot=\"" + attr(p.value) + "\"";
      if (p.name == "outputLocation") project_ += " outputLocation=\"" + attr(p.value) + "\"";
    }
  }

  void writeModel(const Package& p, const char* kinds, const char* stereotype, bool code) {
    const Node& source = *p.source;
    std::string open = "  <model name=\"" + attr(p.name) + "\"";
    if (*stereotype) open += std::string(" stereotype=\"") + stereotype + "\"";
    if (*kinds) open += std::string(" kinds=\"") + kinds + "\"";
    emit(open + project_ + idAttribute(&source) + ">", source.line);
    if (code && text::upperAscii(std::string(language_)) == "JAVA")
      emit("    <property set=\"Java\" name=\"JavaModelType\" value=\"Code\"/>", source.line);
    if (!code) writeProperties(properties(source), 4);
    writeContent(p, 4);
    emit("  </model>", source.line);
  }

  void writeLibrary(const Package& p) {
    emit("  <model name=\"" + p.name + "\" kinds=\"Java\">", 0);
    emit("    <property set=\"Java\" name=\"JavaModelType\" value=\"Code\"/>", 0);
    writeContent(p, 4);
    emit("  </model>", 0);
  }

  void writeContent(const Package& p, int indent) {
    std::size_t element = 0, package = 0;
    for (bool isPackage : p.order) {
      if (isPackage)
        writePackage(*p.packages[package++], indent);
      else
        writeElement(*p.elements[element++], indent);
    }
  }

  void writePackage(const Package& p, int indent) {
    const std::string pad(static_cast<std::size_t>(indent), ' ');
    const int at = p.source ? p.source->line : 0;
    emit(pad + "<package name=\"" + attr(p.name) + "\"" + (p.source ? stereotypeAttribute(*p.source) : "") +
             idAttribute(p.source) + ">",
         at);
    if (p.source) writeProperties(properties(*p.source), indent + 2);
    writeContent(p, indent + 2);
    emit(pad + "</package>", at);
  }

  void writeElement(const Node& n, int indent) {
    if (n.kind == "Association") return writeAssociation(n, indent);
    const std::string pad(static_cast<std::size_t>(indent), ' ');
    const bool component = n.kind == "Component";
    const char* word = component ? "component" : "class";
    std::vector<Property> props = properties(n);
    if (n.kind == "Artifact" && std::none_of(props.begin(), props.end(), [](const Property& p) {
          return p.set == "Web" && p.name == "File Name";
        }))
      props.push_back({"Web", "File Name", std::string(n.name), n.line});
    emit(pad + "<" + word + " name=\"" + attr(n.name) + "\"" + stereotypeAttribute(n) + idAttribute(&n) + ">",
         n.line);
    writeProperties(props, indent + 2);
    const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
    if (component) {
      auto it = residences_.find(&n);
      if (it != residences_.end())
        for (const Node* c : it->second) emit(inner + "<resides class=\"" + id(*c) + "\"/>", c->line);
    }
    for (const Node* c : n.children) {
      if (c->kind == "Attribute") writeFeature(*c, "attribute", inner);
    }
    for (const Node* c : n.children)
      if (c->kind == "Operation") writeOperation(*c, inner);
    auto deps = outgoing_.find(&n);
    if (deps != outgoing_.end())
      for (const Node* d : deps->second) writeDependency(*d, inner);
    emit(pad + "</" + word + ">", n.line);
  }

  // An accessor that is the key field and a container-managed field at once is drawn once
  // (Umbrello keeps one operation or attribute per name) with the documentation line
  // J2EE:EJBCmpField = true; the model document lists it twice, as each.
  bool alsoField(const Node& n) {
    if (stereotypeName(n) != "EJBPrimaryKeyField") return false;
    for (const Property& p : properties(n))
      if (p.set == "J2EE" && p.name == "EJBCmpField") return text::upperAscii(p.value) == "TRUE";
    return false;
  }
  std::vector<Property> featureProperties(const Node& n) {
    std::vector<Property> props = properties(n);
    props.erase(std::remove_if(props.begin(), props.end(),
                               [](const Property& p) { return p.set == "J2EE" && p.name == "EJBCmpField"; }),
                props.end());
    return props;
  }

  void writeFeature(const Node& n, const char* word, const std::string& pad) {
    for (int copy = 0; copy < (alsoField(n) ? 2 : 1); ++copy) {
      const std::string st = copy ? " stereotype=\"EJBCmpField\"" : stereotypeAttribute(n);
      const std::string ident =
          copy ? " id=\"" + modeldoc::deriveId("umbrello:" + std::string(n.id) + "#field") + "\""
               : idAttribute(&n);
      const std::vector<Property> props = featureProperties(n);
      const std::string head = pad + "<" + word + " name=\"" + attr(n.name) + "\"" + st + ident + " type=\"" +
                               attr(typeName(n.xml.attribute("type").value())) + "\"";
      if (props.empty()) {
        emit(head + "/>", n.line);
        continue;
      }
      emit(head + ">", n.line);
      writeProperties(props, static_cast<int>(pad.size()) + 2);
      emit(pad + "</" + word + ">", n.line);
    }
  }

  void writeOperation(const Node& n, const std::string& pad) {
    for (int copy = 0; copy < (alsoField(n) ? 2 : 1); ++copy) {
      const std::string st = copy ? " stereotype=\"EJBCmpField\"" : stereotypeAttribute(n);
      const std::string ident =
          copy ? " id=\"" + modeldoc::deriveId("umbrello:" + std::string(n.id) + "#field") + "\""
               : idAttribute(&n);
      emit(pad + "<operation name=\"" + attr(n.name) + "\"" + st + ident + ">", n.line);
      writeProperties(featureProperties(n), static_cast<int>(pad.size()) + 2);
      const std::string inner = pad + "  ";
      const Node* returned = nullptr;
      for (const Node* p : n.children) {
        if (p->kind != "Parameter") continue;
        const string_view kind =
            dialect21_ ? p->xml.attribute("direction").value() : p->xml.attribute("kind").value();
        if (kind == "return") {
          returned = p;
          continue;
        }
        emit(inner + "<parameter name=\"" + attr(p->name) + "\" type=\"" +
                 attr(typeName(p->xml.attribute("type").value())) + "\"" +
                 (copy ? std::string() : idAttribute(p)) + "/>",
             p->line);
      }
      // The return parameter last, as the model document writes it.
      if (returned)
        emit(inner + "<parameter type=\"" + attr(typeName(returned->xml.attribute("type").value())) +
                 "\" return=\"true\"" + (copy ? std::string() : idAttribute(returned)) + "/>",
             returned->line);
      emit(pad + "</operation>", n.line);
    }
  }

  // The Java name of the type an id names: a class by its packages, a datatype of java.lang
  // with its package; a type given by name (older files) as it is.
  std::string typeName(string_view typeId) const {
    const Node* t = find(typeId);
    if (!t) return std::string(typeId);
    if (t->kind == "DataType") {
      string_view base = t->name;
      while (base.size() > 2 && base.substr(base.size() - 2) == "[]") base.remove_suffix(2);
      return isJavaLang(base) ? "java.lang." + std::string(t->name) : std::string(t->name);
    }
    std::string name(t->name);
    for (const Node* o = t->owner; o && o->kind != "Model"; o = o->owner)
      if (!isFolder(*o)) name = std::string(o->name) + "." + name;
    return name;
  }

  // The element a relationship or an association end names, as the model document holds it:
  // a class residing in a bean stands for the bean.
  std::string reference(const Node& n, bool asBean) const {
    if (asBean) {
      auto it = beanOf_.find(&n);
      if (it != beanOf_.end()) return id(*it->second);
    }
    auto merged = alias_.find(&n);
    return id(merged == alias_.end() ? n : *merged->second);
  }
  bool isWritten(const Node& n) const { return written_.count(&n) != 0; }

  void writeDependency(const Node& d, const std::string& pad) {
    const Node* supplier = find(d.xml.attribute("supplier").value());
    if (!isWritten(*supplier)) {
      warn(d.line, "the dependency of " + described(*find(d.xml.attribute("client").value())) + " names " +
                       described(*supplier) + " (a " + std::string(supplier->kind) +
                       "), which the wizard does not read; it is left out");
      return;
    }
    emit(pad + "<dependency supplier=\"" + reference(*supplier, false) + "\"" + stereotypeAttribute(d) +
             idAttribute(&d) + ">",
         d.line);
    writeProperties(properties(d), static_cast<int>(pad.size()) + 2);
    emit(pad + "</dependency>", d.line);
  }

  void writeAssociation(const Node& a, int indent) {
    std::vector<const Node*> ends;
    for (const Node* c : a.children)
      if (c->kind == "AssociationEnd") ends.push_back(c);
    if (ends.size() != 2) {
      warn(a.line, "the association " + described(a) + " has " + std::to_string(ends.size()) +
                       " ends, not two; it is left out");
      return;
    }
    std::vector<const Node*> at;
    for (const Node* e : ends) {
      const Node* t = find(e->xml.attribute("type").value());
      if (!t) {
        warn(e->line, "an end of the association " + described(a) + " names '" +
                          shown(e->xml.attribute("type").value()) +
                          "', which the file does not hold; the "
                          "association is left out");
        return;
      }
      if (!isWritten(*t) && !beanOf_.count(t)) {
        warn(e->line, "an end of the association " + described(a) + " is at " + described(*t) + " (a " +
                          std::string(t->kind) +
                          "), which the wizard does not read; the association is left out");
        return;
      }
      at.push_back(t);
    }
    // The "one" end of a one-to-many relation first, which the wizard's relationship writer
    // takes for the key bean's side.
    const string_view m0 = ends[0]->xml.attribute("multiplicity").value();
    const string_view m1 = ends[1]->xml.attribute("multiplicity").value();
    if (isMany(m0) && isOne(m1)) {
      std::swap(ends[0], ends[1]);
      std::swap(at[0], at[1]);
    }
    const std::string pad(static_cast<std::size_t>(indent), ' ');
    const Node* firstBean = at[0];
    if (auto it = beanOf_.find(at[0]); it != beanOf_.end()) firstBean = it->second;
    // The wizard's orientation rule then takes the first end's bean for the key bean.
    emit(pad + "<association name=\"" + attr(a.name) + "\"" + stereotypeAttribute(a) + idAttribute(&a) +
             " orientationRole=\"" + attr(ends[0]->name) + "\" orientationClassB=\"" + attr(firstBean->name) +
             "\">",
         a.line);
    writeProperties(properties(a), indent + 2);
    for (std::size_t i = 0; i < 2; ++i) {
      const Node& e = *ends[i];
      const string_view multiplicity = e.xml.attribute("multiplicity").value();
      const bool navigable = std::string_view(e.xml.attribute("isNavigable").value()) != "false";
      std::string head = pad + "  <end name=\"" + attr(e.name) + "\" supplier=\"" + reference(*at[i], true) +
                         "\"" + idAttribute(&e);
      if (!multiplicity.empty()) head += " multiplicity=\"" + attr(multiplicity) + "\"";
      if (!navigable) head += " navigable=\"false\"";
      const std::vector<Property> props = properties(e);
      if (props.empty()) {
        emit(head + "/>", e.line);
        continue;
      }
      emit(head + ">", e.line);
      writeProperties(props, indent + 4);
      emit(pad + "  </end>", e.line);
    }
    emit(pad + "</association>", a.line);
  }

  // ---- the side file ---------------------------------------------------------------------
  std::string readSide(const std::string& side, const std::string& sideName,
                       std::optional<pugi::xml_document>& tree) {
    sideName_ = sideName;
    auto sideFail = [&](int at, const std::string& what) {
      throw platform::DeployError("UmbrelloFile.open",
                                  text::forMessage(sideName, 1024) + ":" + std::to_string(at) + ": " + what);
    };
    if (std::optional<strictxml::Fault> fault = strictxml::check(side))
      sideFail(fault->line,
               fault->notWellFormed ? "not well-formed XML (" + fault->message + ")" : fault->message);
    tree.emplace();
    tree->load_buffer(side.data(), side.size(), pugi::parse_default, pugi::encoding_utf8);
    pugi::xml_node root = tree->document_element();
    auto sideLine = [&](pugi::xml_node node) {
      const std::ptrdiff_t offset = node.offset_debug();
      return 1 + static_cast<int>(
                     std::count(side.begin(), side.begin() + std::max<std::ptrdiff_t>(offset, 0), '\n'));
    };
    if (string_view(root.name()) != "models")
      sideFail(sideLine(root), "the side file's root must be <models>, not <" + shown(root.name()) + ">");
    for (pugi::xml_attribute a : root.attributes())
      if (string_view(a.name()) != "encoding")
        sideFail(sideLine(root), "unknown attribute '" + shown(a.name()) + "' on <models>");
    for (pugi::xml_node child : root.children()) {
      if (child.type() != pugi::node_element) continue;
      const string_view name = child.name();
      if (name != "selection" && name != "securityRoles" && name != "database")
        sideFail(sideLine(child),
                 "the side file holds <selection>, <securityRoles> and <database> only, not <" + shown(name) +
                     ">: the model is the Umbrello file");
    }
    // The inner text of <models>: after its start tag, up to its end tag.
    const std::size_t start = static_cast<std::size_t>(std::max<std::ptrdiff_t>(root.offset_debug(), 0));
    char quote = 0;
    std::size_t i = start;
    for (; i < side.size(); ++i) {
      const char c = side[i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        break;
      }
    }
    const bool empty = i > 0 && side[i - 1] == '/';
    sideBegin_ = i + 1;
    sideEnd_ = empty ? sideBegin_ : side.rfind("</models");
    sideFirstLine_ =
        1 + static_cast<int>(std::count(side.begin(), side.begin() + static_cast<std::ptrdiff_t>(i), '\n'));
    const char* encoding = root.attribute("encoding").value();
    return *encoding ? encoding : "UTF-8";
  }

  void spliceSide(const std::string& side) {
    if (sideEnd_ <= sideBegin_) return;
    int at = sideFirstLine_;
    std::size_t from = sideBegin_;
    while (from < sideEnd_) {
      std::size_t end = side.find('\n', from);
      if (end == std::string::npos || end > sideEnd_) end = sideEnd_;
      emit(side.substr(from, end - from), at++, 1);
      from = end + 1;
    }
  }

  std::string& text_;
  const std::string& sourceName_;
  std::string sideName_;
  std::vector<std::size_t> lineStarts_;
  pugi::xml_document tree_;
  bool dialect21_ = false;
  std::deque<Node> nodes_;
  Node* model_ = nullptr;
  std::unordered_map<string_view, Node*> byId_;
  std::unordered_map<string_view, Stereotype> stereotypes_;
  std::vector<const Node*> dependencies_;
  std::unordered_map<const Node*, std::vector<const Node*>> residences_;
  std::unordered_map<const Node*, const Node*> beanOf_;
  std::unordered_map<const Node*, std::vector<const Node*>> outgoing_;
  std::deque<Package> packages_;
  string_view documentation_;
  int documentationLine_ = 0;
  // Component View packages merged into the Logical View's of the same path.
  std::unordered_map<const Node*, const Node*> alias_;
  std::unordered_set<const Node*> written_;
  string_view language_;
  std::string project_;
  std::size_t sideBegin_ = 0, sideEnd_ = 0;
  int sideFirstLine_ = 0;
  Translation out_;
};

}  // namespace

Translation translate(std::string xmi, const std::string& sourceName,
                      const std::optional<std::string>& sideFile, const std::string& sideName) {
  Reader reader(xmi, sourceName);
  return reader.run(sideFile, sideName);
}

}  // namespace umbrello
