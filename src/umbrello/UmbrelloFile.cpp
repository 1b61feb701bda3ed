#include "umbrello/UmbrelloFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <pugixml.hpp>
#include <span>
#include <string_view>
#include <unordered_map>

#include "containers/Arena.h"
#include "containers/HashSlots.h"
#include "modeldoc/DocJ2EEService.h"
#include "modeldoc/DocumentBuilder.h"
#include "platform/DeployError.h"
#include "platform/Text.h"
#include "tools/StrictXml.h"
#include "umbrello/DocumentOutput.h"

namespace umbrello {

namespace {

std::string_view fileName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string sideFileOf(const std::string& xmiPath) {
  std::string base = xmiPath;
  const std::size_t slash = base.find_last_of('/');
  const std::size_t dot = base.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.erase(dot);
  return base + ".deploy.xml";
}

namespace {

using std::string_view;
using Model = modeldoc::DocumentBuilder::Model;

// ---- the file's elements ---------------------------------------------------------------
enum class Kind : std::uint8_t {
  kOther,
  kModel,
  kPackage,
  kClass,
  kInterface,
  kComponent,
  kArtifact,
  kDataType,
  kEnumeration,
  kAssociation,
  kAssociationEnd,
  kDependency,
  kAbstraction,
  kStereotype,
  kAttribute,
  kOperation,
  kParameter,
  kTagDefinition
};

// The kind of that name, and the name as the reader keeps it (none for another kind).
std::pair<Kind, const char*> kindNamed(string_view name) {
  static const std::pair<string_view, Kind> kKinds[] = {{"Model", Kind::kModel},
                                                        {"Package", Kind::kPackage},
                                                        {"Class", Kind::kClass},
                                                        {"Interface", Kind::kInterface},
                                                        {"Component", Kind::kComponent},
                                                        {"Artifact", Kind::kArtifact},
                                                        {"DataType", Kind::kDataType},
                                                        {"Enumeration", Kind::kEnumeration},
                                                        {"Association", Kind::kAssociation},
                                                        {"AssociationEnd", Kind::kAssociationEnd},
                                                        {"Dependency", Kind::kDependency},
                                                        {"Abstraction", Kind::kAbstraction},
                                                        {"Stereotype", Kind::kStereotype},
                                                        {"Attribute", Kind::kAttribute},
                                                        {"Operation", Kind::kOperation},
                                                        {"Parameter", Kind::kParameter},
                                                        {"TagDefinition", Kind::kTagDefinition}};
  // Asked for every element of the file: the length and the first letter tell most apart.
  for (const auto& [text, kind] : kKinds)
    if (text.size() == name.size() && text[0] == name[0] && text == name) return {kind, text.data()};
  return {Kind::kOther, nullptr};
}

struct Stereotype;

// One model element of the file, whatever its dialect writes it as, with what is read of it.
struct alignas(64) Node {
  // What writing the document reads of every node, in its first two cache lines.
  Kind kind = Kind::kOther;
  bool tagList = false;  // it has a taggedValues element, maybe empty
  // The model document holds it where it stands in the file (not only merged into another).
  bool written = false;
  bool returned = false;                 // a parameter of the kind "return"
  bool navigable = true;                 // an association end not written isNavigable="false"
  mutable bool stereotypeKnown = false;  // stereo is looked up
  int line = 0;
  std::uint32_t firstTag = 0;  // its tagged values, by number (0: none)
  Node* first = nullptr;       // what it owns, in order
  Node* next = nullptr;        // the next of its owner's
  string_view id = "";
  string_view name = "";
  const char* stereotype = "";  // the id of its UML:Stereotype
  const char* comment = "";
  mutable const Stereotype* stereo = nullptr;
  mutable const char* derivedId = nullptr;  // the model document's id, once asked
  const Node* bean = nullptr;               // the component the class resides in (the first «reside»)
  const Node* alias = nullptr;              // the package of the Logical View it is merged into
  // By number in the reader's lists (0: none): a component's residents, a client's dependencies.
  std::uint32_t residents = 0, outgoing = 0;
  Node* owner = nullptr;
  // The rest.
  Node* last = nullptr;
  std::uint32_t lastTag = 0;
  const char* type = "";                   // of an attribute, a parameter or an association end
  const char* client = "";                 // of a dependency
  const char* supplier = "";               // of a dependency
  const char* multiplicity = "";           // of an association end
  mutable const char* javaName = nullptr;  // as a type, once asked
  const char* kindName = "";               // as the file writes it, for messages
};

struct TaggedValue {
  const char* tag;
  const char* value;
  int line;
  std::uint32_t next;  // of the same element, by number (0: none)
};

struct TagDefinition {
  string_view name = "";
  string_view initialValue = "";
  bool hasInitialValue = false;
  // Its name's set and name, once asked.
  mutable const char* set = nullptr;
  mutable const char* key = nullptr;
};

struct Stereotype {
  string_view name;
  std::vector<TagDefinition> definitions;
};

struct Property {
  const char* set;
  const char* name;
  const char* value;
  int line;
};

// The text between blanks, as text::trimBlanks cuts it.
string_view trimmed(string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Set:Name of a tag definition or a documentation line; no set means J2EE.
std::pair<string_view, string_view> splitKey(string_view key) {
  const std::size_t colon = key.find(':');
  if (colon == string_view::npos) return {"J2EE", trimmed(key)};
  return {key.substr(0, colon), trimmed(key.substr(colon + 1))};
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

bool isClassLike(Kind k) { return k == Kind::kClass || k == Kind::kInterface; }

constexpr std::size_t kIdLength = 38;  // of the model document's ids

// Whether a text has a tab or a line end in it: the only characters below a blank that XML
// allows.
bool hasControl(string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Reads the file as the strict check reads it, element by element, into nodes; then writes
// the model document they amount to to an output.
class Reader final : public strictxml::ElementSink {
 public:
  Reader(string_view xmi, const std::string& sourceName, DocumentOutput& out)
      : text_(xmi), sourceName_(sourceName), out_(&out) {
    nodes_.reserve(xmi.size() / 256);
    byId_.reserve(xmi.size() / 256);
  }

  void read() {
    if (std::optional<strictxml::Fault> fault = strictxml::check(text_, this))
      fail(fault->line,
           fault->notWellFormed ? "not well-formed XML (" + fault->message + ")" : fault->message);
    // What the reader refused while the check read, which a fault of XML goes before.
    if (fault_) throw platform::DeployError("UmbrelloFile.open", *fault_);
    if (!model_) fail(rootLine_, "the file holds no UML model (no <UML:Model> or <uml:Model>)");
    lineCount_ = lineAt(text_.size());
  }

  void write(const std::optional<std::string>& side, const std::string& sideName);

  // Lines of the Umbrello file: what a line of the side file is told after.
  int lineCount() const { return lineCount_; }
  std::vector<modeldoc::ModelWarning>& warnings() { return warnings_; }

 private:
  using Attributes = std::span<const Attribute>;

  // ---- messages --------------------------------------------------------------------------
  // The line of an offset of the file, which is asked for in the file's order.
  int lineAt(std::size_t offset) {
    if (offset < lineOffset_) {
      lineOffset_ = 0;
      lineNumber_ = 1;
    }
    const char* end = text_.data() + offset;
    for (const char* p = text_.data() + lineOffset_;
         (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))));)
      ++p, ++lineNumber_;
    lineOffset_ = offset;
    return lineNumber_;
  }
  std::string where(int atLine) const {
    std::string place = text::forMessage(sourceName_, 1024);
    if (atLine > 0) place += ":" + std::to_string(atLine);
    return place;
  }
  [[noreturn]] void fail(int atLine, const std::string& what) const {
    throw platform::DeployError("UmbrelloFile.open", where(atLine) + ": " + what);
  }
  // A fault found while the check reads: the first is raised once it has read the whole file.
  void refuse(int atLine, const std::string& what) {
    if (!fault_) fault_ = where(atLine) + ": " + what;
  }
  void warn(int atLine, const std::string& what) { warnings_.push_back({where(atLine), what}); }
  static std::string shown(string_view text) { return text::forMessage(text, 120); }
  // The element in a message; none for the document.
  std::string described(const Node* n) const { return n ? "'" + shown(qualified(*n)) + "'" : "the document"; }
  std::string qualified(const Node& n) const {
    std::string name(n.name);
    for (const Node* o = n.owner; o && o->kind != Kind::kModel; o = o->owner)
      name = std::string(o->name) + "::" + name;
    return name;
  }
  // Its kind as the file writes it: "Package", "Actor", ...
  static std::string kindText(const Node& n) { return n.kindName; }

  // ---- reading the file ------------------------------------------------------------------
  // What an element of the file is to the reader.
  enum class Frame : std::uint8_t {
    kSkip,            // neither it nor what it holds is read
    kTop,             // the root
    kContent,         // XMI.content (XMI 1.2)
    kExtensions,      // XMI.extensions (XMI 1.2), xmi:Extension (XMI 2.1)
    kCodegeneration,  // in the extensions
    kOwner,           // a model element, or a wrapper of what its owner holds: owner's
    kTags             // the taggedValues of owner
  };
  struct Open {
    Frame frame;
    Node* owner;
  };

  // A copy of a text of the file for the reader; handed out, Output::keep's.
  const char* own(string_view text) { return modeldoc::keepIn(texts_, text); }
  // The value of an attribute; "" when there is none.
  static string_view valueOf(Attributes attributes, string_view name) {
    for (const Attribute& a : attributes)
      if (a.name.is(name)) return a.value;
    return "";
  }

  void start(const Name& name, Attributes attributes, std::size_t offset) override {
    if (open_.empty()) return root(name, offset);
    const Open in = open_.back();
    if (fault_ || in.frame == Frame::kSkip) return enter(Frame::kSkip);
    switch (in.frame) {
      case Frame::kTop:
        if (!dialect21_ && name.is("XMI.content") && !contentSeen_) {
          contentSeen_ = true;
          return enter(Frame::kContent);
        }
        if (dialect21_ && name.is("uml:Model") && !model_) return beginModel(attributes, offset);
        if (name.is(dialect21_ ? "xmi:Extension" : "XMI.extensions") && !extensionsSeen_) {
          extensionsSeen_ = true;
          return enter(Frame::kExtensions);
        }
        break;
      case Frame::kContent:
        if (name.is("UML:Model") && !model_) return beginModel(attributes, offset);
        break;
      case Frame::kExtensions:
        if (name.is("docsettings") && !docsettingsSeen_) {
          docsettingsSeen_ = true;
          documentation_ = own(valueOf(attributes, "documentation"));
          documentationLine_ = lineAt(offset);
        } else if (name.is("codegeneration") && !codegenerationSeen_) {
          codegenerationSeen_ = true;
          return enter(Frame::kCodegeneration);
        }
        break;
      case Frame::kCodegeneration:
        if (name.is("codegenerator") && !languageSeen_) {
          languageSeen_ = true;
          language_ = own(valueOf(attributes, "language"));
        }
        break;
      case Frame::kTags:
        if (name.is("UML:TaggedValue")) addTag(in.owner, attributes, offset);
        break;
      case Frame::kOwner:
        return child(in.owner, name, attributes, offset);
      case Frame::kSkip:
        break;
    }
    enter(Frame::kSkip);
  }
  void end() override { open_.pop_back(); }
  void enter(Frame frame, Node* owner = nullptr) { open_.push_back({frame, owner}); }

  void root(const Name& name, std::size_t offset) {
    rootLine_ = lineAt(offset);
    if (name.is("XMI") || name.is("xmi:XMI")) {
      dialect21_ = !name.is("XMI");
      return enter(Frame::kTop);
    }
    refuse(rootLine_, "this is no file of Umbrello's: its root is <" + shown(name.text()) +
                          ">, not <XMI> (XMI 1.2) or <xmi:XMI> (XMI 2.1)");
    enter(Frame::kSkip);
  }

  void beginModel(Attributes attributes, std::size_t offset) {
    model_ = make(attributes, Kind::kModel, "Model", nullptr, offset);
    enter(Frame::kOwner, model_);
  }

  Node* make(Attributes attributes, Kind kind, const char* kindName, Node* owner, std::size_t offset) {
    Node* n = arena_.create<Node>();
    nodes_.push_back(n);
    n->kind = kind;
    n->kindName = kindName;
    n->owner = owner;
    for (const Attribute& a : attributes) {
      const string_view name = a.name.local;
      if (!a.name.prefix.empty()) {
        if (dialect21_ && a.name.prefix == "xmi" && name == "id") n->id = own(a.value);
        continue;
      }
      switch (name[0]) {
        case 'x':
          if (!dialect21_ && name == "xmi.id") n->id = own(a.value);
          break;
        case 'n':
          if (name == "name") n->name = out_->keep(a.value);
          break;
        case 's':
          if (name == "stereotype")
            n->stereotype = own(a.value);
          else if (name == "supplier")
            n->supplier = own(a.value);
          break;
        case 'c':
          if (name == "comment")
            n->comment = own(a.value);
          else if (name == "client")
            n->client = own(a.value);
          break;
        case 't':
          if (name == "type") n->type = own(a.value);
          break;
        case 'm':
          if (name == "multiplicity") n->multiplicity = out_->keep(a.value);
          break;
        case 'i':
          if (name == "isNavigable") n->navigable = a.value != "false";
          break;
        case 'k':
        case 'd':
          if (name == (dialect21_ ? "direction" : "kind")) n->returned = a.value == "return";
          break;
        default:
          break;
      }
    }
    n->line = lineAt(offset);
    return n;
  }
  static void link(Node* owner, Node* n) {
    (owner->last ? owner->last->next : owner->first) = n;
    owner->last = n;
  }

  // The kind of model element an element of the file is; "" for a wrapper (its children are
  // the owner's), "-" for what is not read.
  static string_view kindNameOf(const Name& name, Attributes attributes, const Node* owner) {
    if (name.prefix == "UML" || name.prefix == "uml") {
      if (name.local.find('.') == string_view::npos) return name.local;
      // UML:Namespace.ownedElement, UML:Classifier.feature, ...
      return name.is("UML:GeneralizableElement.generalization") ? "-" : "";
    }
    if (name.is("XMI.extension") || name.is("xmi:Extension")) return "-";
    if (name.local.find('.') != string_view::npos || name.prefix.find('.') != string_view::npos) return "";
    if (!name.prefix.empty()) return "-";
    const string_view local = name.local;
    if (local == "packagedElement" || local == "ownedMember" || local == "ownedEnd") {
      string_view type = valueOf(attributes, "xmi:type");
      if (type.starts_with("uml:")) type.remove_prefix(4);
      if (local == "ownedEnd" && type.empty()) return "AssociationEnd";
      return type;
    }
    if (local == "ownedAttribute")
      return owner && owner->kind == Kind::kStereotype ? "TagDefinition" : "Attribute";
    if (local == "ownedOperation") return "Operation";
    if (local == "ownedParameter") return "Parameter";
    return "-";
  }

  // An element in a model element or in one of its wrappers.
  void child(Node* owner, const Name& name, Attributes attributes, std::size_t offset) {
    if (name.is("UML:ModelElement.taggedValues")) {
      owner->tagList = true;
      anyTagList_ = true;
      return enter(Frame::kTags, owner);
    }
    const string_view kindName = kindNameOf(name, attributes, owner);
    if (kindName == "-") return enter(Frame::kSkip);
    if (kindName.empty()) return enter(Frame::kOwner, owner);
    const auto [kind, kept] = kindNamed(kindName);
    if ((kind == Kind::kAttribute && owner->kind == Kind::kStereotype) || kind == Kind::kTagDefinition) {
      stereotypeDefinition(owner, attributes);
      return enter(Frame::kSkip);
    }
    Node* n = make(attributes, kind, kept ? kept : otherKind(kindName), owner, offset);
    if (!n->id.empty()) {
      const auto number = static_cast<std::uint32_t>(nodes_.size());
      if (const std::uint32_t first =
              byId_.insert(n->id, containers::HashSlots::hashOf(n->id), number, keyOf())) {
        // Umbrello writes a dependency to a package once more on every save: the same element.
        if (kind != Kind::kDependency && kind != Kind::kAssociation) {
          const Node& earlier = *nodes_[first - 1];
          refuse(n->line, "the id '" + shown(n->id) + "' is used twice (first by " + described(&earlier) +
                              " at line " + std::to_string(earlier.line) + ")");
        }
        return enter(Frame::kSkip);
      }
    }
    link(owner, n);
    if (kind == Kind::kStereotype) stereotypes_[n->id].name = n->name;
    if (kind == Kind::kDependency || kind == Kind::kAbstraction) dependencies_.push_back(n);
    enter(Frame::kOwner, n);
  }

  // The text of a kind the reader does not read, kept once for messages.
  const char* otherKind(string_view kindName) {
    const char*& kept = otherKinds_[std::string(kindName)];
    if (!kept) kept = own(kindName);
    return kept;
  }

  void addTag(Node* owner, Attributes attributes, std::size_t offset) {
    tags_.push_back(
        {own(valueOf(attributes, "tag")), out_->keep(valueOf(attributes, "value")), lineAt(offset), 0});
    const auto number = static_cast<std::uint32_t>(tags_.size());
    if (owner->lastTag)
      tags_[owner->lastTag - 1].next = number;
    else
      owner->firstTag = number;
    owner->lastTag = number;
  }

  void stereotypeDefinition(Node* stereotype, Attributes attributes) {
    TagDefinition d;
    d.name = own(valueOf(attributes, "name"));
    for (const Attribute& a : attributes)
      if (a.name.is("initialValue")) {
        d.hasInitialValue = !a.value.empty();
        d.initialValue = out_->keep(a.value);
      }
    stereotypes_[stereotype->id].definitions.push_back(d);
    anyDefinition_ = true;
  }

  // Umbrello's first reload of an XMI 2.1 file drops the stereotypes' attributes and leaves
  // empty tag lists, which properties() tells at each element; the next save drops the lists
  // too, and then nothing shows which elements had values.
  void tellTagsGone() {
    if (!dialect21_ || anyTagList_ || anyDefinition_) return;
    const bool stereotyped = std::any_of(stereotypes_.begin(), stereotypes_.end(),
                                         [](const auto& s) { return !isBuiltIn(s.second.name); });
    if (stereotyped)
      warn(model_->line,
           "no element of this XMI 2.1 file has tagged values, and no stereotype has attributes: if "
           "elements had tagged values, Umbrello dropped them when it reopened the file, as it does on "
           "every reload of XMI 2.1 (documentation lines are kept); give the stereotypes their attributes "
           "and the elements their values again, then save with \"Enable UML2 support\" off (Settings > "
           "Configure Umbrello > General)");
  }

  // The id of a node by its number, as byId_ asks for it.
  struct KeyOf {
    const std::vector<Node*>* nodes;
    string_view operator()(std::uint32_t number) const { return (*nodes)[number - 1]->id; }
  };
  KeyOf keyOf() const { return {&nodes_}; }
  const Node* find(string_view id) const {
    const std::uint32_t n = byId_.find(id, containers::HashSlots::hashOf(id), keyOf());
    return n ? nodes_[n - 1] : nullptr;
  }
  const Stereotype* stereotypeOf(const Node& n) const {
    if (!n.stereotypeKnown) {
      n.stereotypeKnown = true;
      if (*n.stereotype) {
        auto it = stereotypes_.find(n.stereotype);
        if (it != stereotypes_.end()) n.stereo = &it->second;
      }
    }
    return n.stereo;
  }
  // Umbrello's own stereotypes say nothing to the wizard.
  string_view stereotypeName(const Node& n) const {
    const Stereotype* s = stereotypeOf(n);
    if (!s || isBuiltIn(s->name)) return {};
    return s->name;
  }
  static bool isBuiltIn(string_view stereotype) {
    return stereotype == "folder" || stereotype == "dataType" || stereotype == "interface" ||
           stereotype == "enum";
  }
  bool isFolder(const Node& n) const {
    const Stereotype* s = stereotypeOf(n);
    return s && s->name == "folder";
  }

  // ---- texts handed out ------------------------------------------------------------------
  // A text of the file as the model document's reader would have it from an attribute: a tab
  // or a line end (from a character reference) a blank, a CR LF one blank.
  const char* plain(const char* text) {
    for (const char* c = text; *c; ++c)
      if (static_cast<unsigned char>(*c) < 0x20) return blanked(text);
    return text;
  }
  const char* kept(string_view text) { return hasControl(text) ? blanked(text) : out_->keep(text); }
  const char* blanked(string_view text) {
    std::string blank;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      blank += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return out_->keep(blank);
  }
  const char* name(const Node& n) { return plain(n.name.data()); }

  // The model document's id of an element, whose text stays as long as the reader.
  const char* id(const Node& n) const {
    if (!n.derivedId) {
      scratch_.assign("umbrello:");
      scratch_ += n.id;
      char* made = static_cast<char*>(ids_.allocate(kIdLength + 1, 1));
      modeldoc::deriveId(scratch_, made);
      made[kIdLength] = '\0';
      n.derivedId = made;
    }
    return n.derivedId;
  }
  // The id to write for an element; none when the file gives it none.
  const char* idOf(const Node* n) const { return n && !n->id.empty() ? id(*n) : nullptr; }
  const char* stereotypeText(const Node& n) {
    const string_view s = stereotypeName(n);
    return s.empty() ? "" : plain(s.data());
  }

  // ---- properties ------------------------------------------------------------------------
  static bool has(const std::vector<Property>& found, string_view set, string_view name) {
    return std::any_of(found.begin(), found.end(),
                       [&](const Property& p) { return p.set == set && p.name == name; });
  }

  const TagDefinition& split(const TagDefinition& d) {
    if (!d.set) {
      const auto [set, key] = splitKey(d.name);
      d.set = kept(set);
      d.key = kept(key);
    }
    return d;
  }

  // Non-empty tagged values (paired with the stereotype's definitions by position, as Umbrello
  // pairs them), then documentation lines, then the definitions' initial values.
  std::vector<Property> properties(const Node& n) {
    std::vector<Property> found;
    const Stereotype* s = stereotypeOf(n);
    const std::size_t defined = s ? s->definitions.size() : 0;
    // Also in XMI 1.2: saved after the reload with "Enable UML2 support" off, the lists stay
    // empty; Umbrello writes no empty list otherwise.
    if (n.tagList && !n.firstTag && s && defined == 0 && !stereotypeName(n).empty())
      warn(n.line,
           "the tagged values of " + described(&n) +
               " are lost: Umbrello drops every tagged value, and the stereotypes' attributes, when it "
               "reopens a file saved in XMI 2.1; give the stereotype its attributes and the element its "
               "values "
               "again, then save with \"Enable UML2 support\" off (Settings > Configure Umbrello > General)");
    std::size_t i = 0;
    for (std::uint32_t t = n.firstTag; t; t = tags_[t - 1].next, ++i) {
      const TaggedValue& tagged = tags_[t - 1];
      const char* value = tagged.value;
      const string_view tag = tagged.tag;
      if (i >= defined) {
        warn(tagged.line,
             "the tagged value '" + shown(tag) + "' = '" + shown(value) + "' of " + described(&n) +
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
        warn(tagged.line,
             "the tagged value '" + shown(tag) + "' of " + described(&n) + " is read as '" + shown(d.name) +
                 "': Umbrello pairs tagged values with the stereotype's attributes "
                 "by position; reopen the element's properties in Umbrello and check the values");
      if (!*value) continue;
      split(d);
      if (!has(found, d.set, d.key)) found.push_back({d.set, d.key, plain(value), tagged.line});
    }
    documentationLines(n.comment, n.line, &n, found);
    for (std::size_t k = 0; k < defined; ++k) {
      const TagDefinition& d = s->definitions[k];
      if (!d.hasInitialValue) continue;
      split(d);
      if (!has(found, d.set, d.key)) found.push_back({d.set, d.key, plain(d.initialValue.data()), n.line});
    }
    return found;
  }

  void documentationLines(string_view comment, int at, const Node* of, std::vector<Property>& found) {
    for (std::size_t from = 0; from < comment.size();) {
      std::size_t stop = comment.find('\n', from);
      if (stop == string_view::npos) stop = comment.size();
      const string_view lineText = trimmed(comment.substr(from, stop - from));
      from = stop + 1;
      const std::size_t colon = lineText.find(':');
      const std::size_t equals = lineText.find('=');
      if (colon == string_view::npos || equals == string_view::npos || equals < colon) continue;
      const string_view set = lineText.substr(0, colon);
      if (!isPropertySet(set)) continue;
      const string_view name = trimmed(lineText.substr(colon + 1, equals - colon - 1));
      if (name.empty()) continue;
      if (has(found, set, name)) {
        warn(at, "the property " + shown(set) + ":" + shown(name) + " of " + described(of) +
                     " is given twice; the first counts");
        continue;
      }
      found.push_back({kept(set), kept(name), kept(trimmed(lineText.substr(equals + 1))), at});
    }
  }

  void writeProperties(const std::vector<Property>& list) {
    for (const Property& p : list) out_->property(p.set, p.name, p.value, p.line);
  }

  // ---- the model document ----------------------------------------------------------------
  // A package of a model made, with the elements it owns in order.
  struct Package {
    const Node* source = nullptr;       // none for a package the reader adds (jdk_java's java::lang)
    string_view name;                   // the file's text, or the reader's own
    std::vector<const Node*> elements;  // classes, components, associations, artifacts
    std::vector<Package*> packages;     // nested, in order
    std::vector<bool> order;            // per item, true for a package
  };

  Package* newPackage(const Node* source, string_view name) {
    Package& p = packages_.emplace_back();
    p.source = source;
    p.name = name;
    return &p;
  }
  // The package of that name in another, made when there is none: one folder may hold
  // thousands.
  Package* nested(Package* in, const Node* source, string_view name) {
    Package*& p = packageNamed_[{in, name}];
    if (p) {
      if (!p->source) p->source = source;
      if (source && p->source != source) const_cast<Node*>(source)->alias = p->source;
      return p;
    }
    p = newPackage(source, name);
    if (source) const_cast<Node*>(source)->written = true;
    in->packages.push_back(p);
    in->order.push_back(true);
    return p;
  }
  void addElement(Package* in, const Node* n) {
    const_cast<Node*>(n)->written = true;
    in->elements.push_back(n);
    in->order.push_back(false);
  }

  // The content of a Logical or Component View package into a package made, merged by name.
  void merge(const Node& from, Package* into) {
    for (const Node* c = from.first; c; c = c->next) {
      if (c->kind == Kind::kPackage || c->kind == Kind::kModel) {
        merge(*c, nested(into, c, c->name));
      } else if (isClassLike(c->kind) || c->kind == Kind::kComponent || c->kind == Kind::kAssociation ||
                 c->kind == Kind::kEnumeration) {
        addElement(into, c);
      }
    }
  }

  void webContent(const Node& from, Package* into) {
    for (const Node* c = from.first; c; c = c->next) {
      if (c->kind == Kind::kPackage)
        webContent(*c, nested(into, c, c->name));
      else if (c->kind == Kind::kArtifact || c->kind == Kind::kClass)
        addElement(into, c);
    }
  }

  const Node* view(string_view name) const {
    for (const Node* c = model_->first; c; c = c->next)
      if (c->kind == Kind::kModel && c->name == name) return c;
    return nullptr;
  }

  void addDatatype(Package* java, const Node* d) {
    if (isJavaLang(d->name))
      addElement(nested(nested(java, nullptr, "java"), nullptr, "lang"), d);
    else
      addElement(java, d);
  }

  // ---- relationships ---------------------------------------------------------------------
  std::vector<const Node*>& list(std::uint32_t& number) {
    if (!number) {
      lists_.emplace_back();
      number = static_cast<std::uint32_t>(lists_.size());
    }
    return lists_[number - 1];
  }

  void collectRelationships() {
    for (const Node* d : dependencies_) {
      const Node* client = find(d->client);
      const Node* supplier = find(d->supplier);
      if (d->kind != Kind::kDependency || !client) continue;
      if (!supplier) {
        warn(d->line, "the dependency of " + described(client) + " names the supplier '" +
                          shown(d->supplier) +
                          "', which the file does not hold; it is "
                          "left out");
        continue;
      }
      if (stereotypeName(*d) == "reside" && client->kind == Kind::kComponent) {
        std::vector<const Node*>& resident = list(const_cast<Node*>(client)->residents);
        if (supplier->kind == Kind::kPackage) {
          for (const Node* c = supplier->first; c; c = c->next)
            if (isClassLike(c->kind)) resident.push_back(c);
        } else if (isClassLike(supplier->kind)) {
          resident.push_back(supplier);
        } else {
          warn(d->line, "the «reside» dependency of " + described(client) + " names " + described(supplier) +
                            ", which is neither a class nor a package of classes; it is left out");
          continue;
        }
        for (const Node* c : resident)
          if (!c->bean) const_cast<Node*>(c)->bean = client;
        continue;
      }
      if (!isClassLike(client->kind) && client->kind != Kind::kComponent && client->kind != Kind::kArtifact) {
        warn(d->line, "the dependency of " + described(client) + " (a " + kindText(*client) +
                          ") is left out: only classes, interfaces, components and artifacts can have them");
        continue;
      }
      list(const_cast<Node*>(client)->outgoing).push_back(d);
    }
  }

  // ---- writing ---------------------------------------------------------------------------
  void writeModel(const Package& p, const char* kinds, const char* stereotype, bool code) {
    const Node& source = *p.source;
    Model model = project_;
    model.name = plain(p.name.data());
    model.stereotype = stereotype;
    model.kinds = kinds;
    model.id = idOf(&source);
    out_->beginModel(model, source.line);
    if (code && text::upperAscii(std::string(language_)) == "JAVA")
      out_->property("Java", "JavaModelType", "Code", source.line);
    if (!code) writeProperties(properties(source));
    writeContent(p);
    out_->end();
  }

  void writeLibrary(const Package& p) {
    Model model;
    model.name = p.name.data();
    model.kinds = "Java";
    out_->beginModel(model, 0);
    out_->property("Java", "JavaModelType", "Code", 0);
    writeContent(p);
    out_->end();
  }

  void writeContent(const Package& p) {
    std::size_t element = 0, package = 0;
    for (bool isPackage : p.order) {
      if (isPackage)
        writePackage(*p.packages[package++]);
      else
        writeElement(*p.elements[element++]);
    }
  }

  void writePackage(const Package& p) {
    if (p.source) {
      // A web module or a tag library is a top-level package of the Component View; one
      // moved into a folder in Umbrello's tree is a plain package.
      const string_view stereotype = stereotypeName(*p.source);
      if (stereotype == "VirtualDirectory" || stereotype == "JSPTaglib")
        warn(p.source->line, "the «" + std::string(stereotype) + "» package " + described(p.source) +
                                 " is not at the top of the Component View, so it is no " +
                                 (stereotype == "JSPTaglib" ? "tag library" : "web module") +
                                 ": move it there in Umbrello's tree view");
      out_->beginPackage(plain(p.name.data()), idOf(p.source), stereotypeText(*p.source), p.source->line);
      writeProperties(properties(*p.source));
    } else {
      out_->beginPackage(p.name.data(), nullptr, "", 0);
    }
    writeContent(p);
    out_->end();
  }

  void writeElement(const Node& n) {
    if (n.kind == Kind::kAssociation) return writeAssociation(n);
    const bool component = n.kind == Kind::kComponent;
    std::vector<Property> props = properties(n);
    if (n.kind == Kind::kArtifact && !has(props, "Web", "File Name"))
      props.push_back({"Web", "File Name", name(n), n.line});
    out_->beginClassifier(component, name(n), idOf(&n), stereotypeText(n), n.line);
    writeProperties(props);
    if (n.residents)
      for (const Node* c : lists_[n.residents - 1]) {
        out_->beginResidence(id(*c), c->line);
        out_->end();
      }
    for (const Node* c = n.first; c; c = c->next)
      if (c->kind == Kind::kAttribute) writeFeature(*c, false);
    for (const Node* c = n.first; c; c = c->next)
      if (c->kind == Kind::kOperation) writeFeature(*c, true);
    if (n.outgoing)
      for (const Node* d : lists_[n.outgoing - 1]) writeDependency(*d);
    out_->end();
  }

  // An accessor that is the key field and a container-managed field at once is drawn once
  // (Umbrello keeps one operation or attribute per name) with the documentation line
  // J2EE:EJBCmpField = true; the model document lists it twice, as each.
  void writeFeature(const Node& n, bool operation) {
    std::vector<Property> props = properties(n);
    bool alsoField = false;
    if (stereotypeName(n) == "EJBPrimaryKeyField")
      for (const Property& p : props)
        if (string_view(p.set) == "J2EE" && string_view(p.name) == "EJBCmpField") {
          alsoField = text::upperAscii(p.value) == "TRUE";
          break;
        }
    props.erase(std::remove_if(props.begin(), props.end(),
                               [](const Property& p) {
                                 return string_view(p.set) == "J2EE" && string_view(p.name) == "EJBCmpField";
                               }),
                props.end());
    char fieldId[kIdLength + 1];
    if (alsoField) {
      scratch_.assign("umbrello:");
      scratch_ += n.id;
      scratch_ += "#field";
      modeldoc::deriveId(scratch_, fieldId);
      fieldId[kIdLength] = '\0';
    }
    for (int copy = 0; copy < (alsoField ? 2 : 1); ++copy) {
      const char* stereotype = copy ? "EJBCmpField" : stereotypeText(n);
      const char* ident = copy ? fieldId : idOf(&n);
      if (operation) {
        out_->beginOperation(name(n), ident, stereotype, n.line);
        writeProperties(props);
        writeParameters(n, copy != 0);
      } else {
        out_->beginAttribute(name(n), ident, stereotype,
                             typeOf(n, "the type of the attribute " + described(&n), copy == 0), n.line);
        writeProperties(props);
      }
      out_->end();
    }
  }

  void writeParameters(const Node& op, bool copy) {
    const Node* returned = nullptr;
    for (const Node* p = op.first; p; p = p->next) {
      if (p->kind != Kind::kParameter) continue;
      if (p->returned) {
        returned = p;
        continue;
      }
      out_->beginParameter(
          name(*p), copy ? nullptr : idOf(p),
          typeOf(*p, "the type of the parameter '" + shown(p->name) + "' of " + described(&op), !copy), false,
          p->line);
      out_->end();
    }
    // The return parameter last, as the model document writes it.
    if (returned) {
      out_->beginParameter("", copy ? nullptr : idOf(returned),
                           typeOf(*returned, "the return type of " + described(&op), !copy), true,
                           returned->line);
      out_->end();
    }
  }

  // The type of an attribute or a parameter; tell warns of a type that is gone. Umbrello keeps
  // the id of a class deleted in its tree wherever it was a type, and from the next load on
  // shows such a type, or one the file gives by name, as its datatype "undef".
  const char* typeOf(const Node& n, const std::string& what, bool tell) {
    const char* type = typeName(n.type);
    if (!tell || !*n.type) return type;
    const Node* t = find(n.type);
    if (!t)
      warn(n.line, what + " is the id '" + shown(n.type) +
                       "', which the file does not hold: what it named was deleted, and Umbrello shows the "
                       "type as 'undef'; choose the type again in Umbrello");
    else if (t->kind == Kind::kDataType && t->name == "undef")
      warn(n.line, what +
                       " is 'undef', Umbrello's mark for a type that was deleted or that it could not find; "
                       "choose the type again in Umbrello");
    return type;
  }

  // The Java name of the type an id names: a class by its packages, a datatype of java.lang
  // with its package; a type given by name (older files) as it is.
  const char* typeName(const char* typeId) {
    const Node* t = find(typeId);
    if (!t) return kept(typeId);
    if (t->javaName) return t->javaName;
    std::string name(t->name);
    if (t->kind == Kind::kDataType) {
      string_view base = t->name;
      while (base.size() > 2 && base.substr(base.size() - 2) == "[]") base.remove_suffix(2);
      if (isJavaLang(base)) name = "java.lang." + name;
    } else {
      // A folder is a package here as in the class's own qualified name, which the
      // descriptors' class names and the class files' paths follow.
      for (const Node* o = t->owner; o && o->kind != Kind::kModel; o = o->owner)
        name = std::string(o->name) + "." + name;
    }
    t->javaName = kept(name);
    return t->javaName;
  }

  // The element a relationship or an association end names, as the model document holds it:
  // a class residing in a bean stands for the bean.
  const char* reference(const Node& n, bool asBean) const {
    if (asBean && n.bean) return id(*n.bean);
    return id(n.alias ? *n.alias : n);
  }

  void writeDependency(const Node& d) {
    const Node* supplier = find(d.supplier);
    if (!supplier->written) {
      warn(d.line, "the dependency of " + described(find(d.client)) + " names " + described(supplier) +
                       " (a " + kindText(*supplier) + "), which the wizard does not read; it is left out");
      return;
    }
    out_->beginDependency(reference(*supplier, false), idOf(&d), stereotypeText(d), d.line);
    writeProperties(properties(d));
    out_->end();
  }

  void writeAssociation(const Node& a) {
    std::vector<const Node*> ends;
    for (const Node* c = a.first; c; c = c->next)
      if (c->kind == Kind::kAssociationEnd) ends.push_back(c);
    if (ends.size() != 2) {
      warn(a.line, "the association " + described(&a) + " has " + std::to_string(ends.size()) +
                       " ends, not two; it is left out");
      return;
    }
    const Node* at[2];
    for (std::size_t i = 0; i < 2; ++i) {
      const Node& e = *ends[i];
      const Node* t = find(e.type);
      if (!t) {
        warn(e.line, "an end of the association " + described(&a) + " names '" + shown(e.type) +
                         "', which the file does not hold; the "
                         "association is left out");
        return;
      }
      if (!t->written && !t->bean) {
        warn(e.line, "an end of the association " + described(&a) + " is at " + described(t) + " (a " +
                         kindText(*t) + "), which the wizard does not read; the association is left out");
        return;
      }
      at[i] = t;
    }
    // The "one" end of a one-to-many relation first, which the wizard's relationship writer
    // takes for the key bean's side.
    if (isMany(ends[0]->multiplicity) && isOne(ends[1]->multiplicity)) {
      std::swap(ends[0], ends[1]);
      std::swap(at[0], at[1]);
    }
    const Node* firstBean = at[0]->bean ? at[0]->bean : at[0];
    // The wizard's orientation rule then takes the first end's bean for the key bean.
    out_->beginAssociation(name(a), idOf(&a), stereotypeText(a), name(*ends[0]), name(*firstBean), a.line);
    writeProperties(properties(a));
    for (std::size_t i = 0; i < 2; ++i) {
      const Node& e = *ends[i];
      out_->beginEnd(name(e), reference(*at[i], true), idOf(&e), plain(e.multiplicity), e.navigable, e.line);
      writeProperties(properties(e));
      out_->end();
    }
    out_->end();
  }

  void projectAttributes(const std::vector<Property>& document) {
    for (const Property& p : document) {
      const string_view name = p.name;
      const bool java = string_view(p.set) == "Java";
      if (java && name == "project")
        project_.project = p.value;
      else if (java && name == "projectRoot")
        project_.projectRoot = p.value;
      else if (java && name == "outputLocation")
        project_.outputLocation = p.value;
      else
        warn(p.line, "the documentation line '" + shown(p.set) + ":" + shown(p.name) +
                         "' of the document is not read: the document's own lines are Java:project, "
                         "Java:projectRoot and Java:outputLocation");
    }
  }

  // ---- the side file ---------------------------------------------------------------------
  // Checks the side file and finds the text of its sections; its encoding, UTF-8 unless named.
  std::string readSide(const std::string& side, const std::string& sideName) {
    auto sideFail = [&](int at, const std::string& what) {
      throw platform::DeployError("UmbrelloFile.open",
                                  text::forMessage(sideName, 1024) + ":" + std::to_string(at) + ": " + what);
    };
    if (std::optional<strictxml::Fault> fault = strictxml::check(side))
      sideFail(fault->line,
               fault->notWellFormed ? "not well-formed XML (" + fault->message + ")" : fault->message);
    pugi::xml_document tree;
    tree.load_buffer(side.data(), side.size(), pugi::parse_default, pugi::encoding_utf8);
    pugi::xml_node root = tree.document_element();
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
    // As in a model document: an encoding named is one iconv knows, and not an empty one.
    const pugi::xml_attribute named = root.attribute("encoding");
    if (!named) return "UTF-8";
    const std::string encoding = named.value();
    if (encoding.empty()) sideFail(sideLine(root), "the encoding must not be empty");
    if (const std::string fault = modeldoc::unknownEncoding(encoding); !fault.empty())
      sideFail(sideLine(root), fault);
    return encoding;
  }

  string_view text_;
  const std::string& sourceName_;
  DocumentOutput* out_;
  std::size_t lineOffset_ = 0;  // the last offset whose line was asked for
  int lineNumber_ = 1;          // its line
  int lineCount_ = 0;
  // Where the reading stands: the elements open, the first fault found.
  std::vector<Open> open_;
  std::optional<std::string> fault_;
  int rootLine_ = 0;
  bool dialect21_ = false;
  bool anyTagList_ = false, anyDefinition_ = false;  // in the whole file
  bool contentSeen_ = false, extensionsSeen_ = false, docsettingsSeen_ = false, codegenerationSeen_ = false,
       languageSeen_ = false;
  containers::Arena arena_;  // the nodes
  containers::Arena texts_;  // own()
  std::unordered_map<std::string, const char*> otherKinds_;
  std::vector<Node*> nodes_;
  // The nodes by their ids, by number in nodes_.
  containers::HashSlots byId_;
  Node* model_ = nullptr;
  std::vector<TaggedValue> tags_;
  std::unordered_map<string_view, Stereotype> stereotypes_;
  std::vector<const Node*> dependencies_;
  std::vector<std::vector<const Node*>> lists_;  // Node::residents and Node::outgoing
  mutable containers::Arena ids_;                // Node::derivedId
  std::deque<Package> packages_;
  struct PackageKey {
    const Package* in;
    string_view name;
    bool operator==(const PackageKey&) const = default;
  };
  struct PackageKeyHash {
    std::size_t operator()(const PackageKey& k) const {
      return std::hash<string_view>()(k.name) ^ (std::hash<const void*>()(k.in) * 31u);
    }
  };
  std::unordered_map<PackageKey, Package*, PackageKeyHash> packageNamed_;
  string_view documentation_;
  int documentationLine_ = 0;
  string_view language_;
  Model project_;  // the project's attributes, from the document's documentation
  std::size_t sideBegin_ = 0, sideEnd_ = 0;
  int sideFirstLine_ = 0;
  mutable std::string scratch_;
  std::vector<modeldoc::ModelWarning> warnings_;
};

void Reader::write(const std::optional<std::string>& side, const std::string& sideName) {
  DocumentOutput& out = *out_;
  // A drawing saved under another name has lost what only its side file kept.
  if (!side)
    warnings_.insert(
        warnings_.begin(),
        {text::forMessage(sideName, 1024),
         "there is no side file beside '" + shown(fileName(sourceName_)) +
             "': nothing starts ticked in the wizard's trees, there are no security roles and every "
             "bean is unmapped; write one (docs/modelling-in-umbrello.md), or an empty <models/> if "
             "the drawing needs none"});
  tellTagsGone();
  collectRelationships();
  const Node* logical = view("Logical View");
  const Node* components = view("Component View");
  Package* code = newPackage(model_, model_->name);
  model_->written = true;
  Package* java = newPackage(nullptr, "jdk_java");
  Package* javax = newPackage(nullptr, "jdk_javax");
  std::vector<const Node*> webModels, taglibs;
  if (logical)
    for (const Node* c = logical->first; c; c = c->next) {
      if (c->kind == Kind::kPackage && c->name == "Datatypes" && isFolder(*c)) {
        for (const Node* d = c->first; d; d = d->next)
          if (d->kind == Kind::kDataType) addDatatype(java, d);
      } else if (c->kind == Kind::kPackage && c->name == "java") {
        merge(*c, nested(java, c, "java"));
      } else if (c->kind == Kind::kPackage && c->name == "javax") {
        merge(*c, nested(javax, c, "javax"));
      } else if (c->kind == Kind::kPackage) {
        merge(*c, nested(code, c, c->name));
      } else if (isClassLike(c->kind) || c->kind == Kind::kAssociation) {
        addElement(code, c);
      }
    }
  if (components)
    for (const Node* c = components->first; c; c = c->next) {
      const string_view st = stereotypeName(*c);
      if (c->kind == Kind::kPackage && st == "VirtualDirectory")
        webModels.push_back(c);
      else if (c->kind == Kind::kPackage && st == "JSPTaglib")
        taglibs.push_back(c);
      else if (c->kind == Kind::kPackage)
        merge(*c, nested(code, c, c->name));
      else if (c->kind == Kind::kComponent || c->kind == Kind::kAssociation)
        addElement(code, c);
    }
  std::vector<Package*> web, tags;
  for (const Node* w : webModels) {
    web.push_back(newPackage(w, w->name));
    const_cast<Node*>(w)->written = true;
    webContent(*w, web.back());
  }
  for (const Node* t : taglibs) {
    tags.push_back(newPackage(t, t->name));
    const_cast<Node*>(t)->written = true;
  }

  const std::string encoding = side ? readSide(*side, sideName) : "UTF-8";
  out.start(encoding.c_str());
  std::vector<Property> documentProperties;
  documentationLines(documentation_, documentationLine_, nullptr, documentProperties);
  projectAttributes(documentProperties);
  writeModel(*code, "Java", "", true);
  for (Package* p : web) writeModel(*p, "Web", "VirtualDirectory", false);
  for (Package* p : tags) writeModel(*p, "", "JSPTaglib", false);
  writeLibrary(*java);
  if (!javax->packages.empty() || !javax->elements.empty()) writeLibrary(*javax);
  if (side) out.sections(*side, sideBegin_, sideEnd_, sideFirstLine_);
  out.finish();
}

// "shop.xmi:12" for a line of the Umbrello file, "shop.deploy.xml:3" for line 3 of the side
// file, which the document built tells as line 3 + lineShift of the Umbrello file.
std::string mapped(const std::string& place, const std::string& source, int lineShift,
                   const std::string& side) {
  const std::string prefix = text::forMessage(source, 1024) + ":";
  if (place.rfind(prefix, 0) != 0) return place;
  std::size_t end = prefix.size();
  while (end < place.size() && place[end] >= '0' && place[end] <= '9') ++end;
  if (end == prefix.size() || end - prefix.size() > 9) return place;
  const int line = std::stoi(place.substr(prefix.size(), end - prefix.size()));
  if (line <= lineShift) return place;
  return text::forMessage(side, 1024) + ":" + std::to_string(line - lineShift) + place.substr(end);
}

}  // namespace

OpenedModel load(std::string xmi, const std::string& sourceName, const std::optional<std::string>& sideFile,
                 const std::string& sideName, const std::string& baseDir, bool withText) {
  // About one element of the document for every 200 bytes of the file.
  modeldoc::DocumentBuilder builder(sourceName, baseDir, xmi.size() / 200);
  BuildOutput built(builder);
  Translation text;
  TextOutput written(text, withText ? xmi.size() * 2 / 3 : 0);
  BothOutputs both(built, written);
  Reader reader(xmi, sourceName, withText ? static_cast<DocumentOutput&>(both) : built);
  reader.read();
  built.setLineShift(reader.lineCount());
  OpenedModel opened;
  try {
    reader.write(sideFile, sideName);
    opened.document = builder.finish();
  } catch (const platform::DeployError& e) {
    throw platform::DeployError(e.source(),
                                mapped(e.description(), sourceName, reader.lineCount(), sideName));
  }
  opened.warnings = std::move(reader.warnings());
  for (const modeldoc::ModelWarning& w : opened.document->warnings())
    opened.warnings.push_back({mapped(w.place, sourceName, reader.lineCount(), sideName), w.text});
  opened.modelText = std::move(text.xml);
  return opened;
}

Translation translate(std::string xmi, const std::string& sourceName,
                      const std::optional<std::string>& sideFile, const std::string& sideName) {
  Translation t;
  TextOutput out(t, xmi.size() / 2);
  Reader reader(xmi, sourceName, out);
  reader.read();
  reader.write(sideFile, sideName);
  t.warnings = std::move(reader.warnings());
  return t;
}

}  // namespace umbrello
