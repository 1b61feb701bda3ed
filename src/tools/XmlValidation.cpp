/*
 * Checks an XML descriptor with libxml2, first for well-formedness and then against a grammar.
 * checkText() reads the document once to learn its public identifier; it then either reads it
 * again with the DTD the catalog resolves, or walks the tree against a built-in table, or notes
 * why a DOCTYPE went unchecked. What the parser, the entity loader and the walk find goes into the
 * one problem list of the result. The entity loader and refusedEntities belong to the whole
 * process while a check runs, so two checks must not overlap.
 */
#include "tools/XmlValidation.h"

#include <libxml/catalog.h>
#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/uri.h>
#include <libxml/valid.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string_view>

#include "platform/InputFile.h"
#include "platform/Text.h"
#include "tools/DescriptorGrammar.h"
#include "tools/XmlText.h"

namespace xmlvalidation {
namespace {

// A DTD is small; one larger than this is no DTD of a descriptor.
constexpr std::size_t kMaxDtdBytes = 4u << 20;

// libxml2's words where they give advice a user cannot follow.
std::string describe(std::string message) {
  // "Excessive depth in document: 256 use XML_PARSE_HUGE option": the parser's own bound.
  if (message.rfind("Excessive depth in document: ", 0) == 0) {
    // The number begins after the 29 characters of the prefix and runs to the next blank; without
    // one, the rest of the message is taken.
    const std::string levels = message.substr(29, message.find(' ', 29) - 29);
    return "elements are nested deeper than " + levels + " levels, more than the check reads in a descriptor";
  }
  return message;
}

// libxml2 calls this for each error, with the list checkText() registered as data. Line breaks
// inside or at the end of a message become blanks, so that Result::describe() can give each
// problem one line.
void collect(void* data, xmlErrorPtr error) {
  if (!error) return;
  auto* problems = static_cast<std::vector<Problem>*>(data);
  problems->push_back({error->line, describe(text::trimBlanks(
                                        text::replaceAll(error->message ? error->message : "", "\n", " ")))});
}

// libxml2 uses null for an absent text, from which a std::string must not be built.
std::string asText(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

// ---- The catalog -----------------------------------------------------------------------

// The catalog files XML_CATALOG_FILES names (separated by blanks) that are regular files.
std::vector<std::string> catalogFiles(const std::string& variable) {
  std::vector<std::string> files;
  // Repeated blanks give empty pieces, which are skipped as silently as names of missing files. A
  // variable that names nothing but missing files therefore counts as no catalog in
  // catalogConfigured().
  for (std::string& file : text::split(variable, ' ')) {
    std::error_code ec;
    if (!file.empty() && std::filesystem::is_regular_file(file, ec)) files.push_back(std::move(file));
  }
  return files;
}

std::string catalogVariable() {
  const char* variable = std::getenv("XML_CATALOG_FILES");
  return variable ? variable : "";
}

// The catalogs XML_CATALOG_FILES names, loaded anew whenever the variable changes.
class Catalogs {
 public:
  ~Catalogs() { release(); }

  // The local file the catalogs name for the public identifier, "" for none.
  std::string resolvePublic(const std::string& publicId) {
    refresh();
    for (xmlCatalogPtr catalog : loaded_) {
      // The catalogs are asked in the order the variable lists them and the first answer wins. The
      // text found belongs to the caller, hence the copy and the xmlFree().
      xmlChar* found = xmlACatalogResolvePublic(catalog, reinterpret_cast<const xmlChar*>(publicId.c_str()));
      if (!found) continue;
      std::string path = asText(found);
      xmlFree(found);
      if (path.rfind("file://", 0) == 0) {
        char* plain = xmlURIUnescapeString(path.c_str() + 7, 0, nullptr);
        path = plain ? plain : "";
        xmlFree(plain);
      }
      return path;
    }
    return {};
  }

 private:
  void refresh() {
    const std::string value = catalogVariable();
    // loadedFor_ starts empty, which equals an unset variable, so nothing is loaded then. Only the
    // text of the variable is compared, not the content of the catalog files.
    if (value == loadedFor_) return;
    release();
    loadedFor_ = value;
    for (const std::string& file : catalogFiles(value))
      if (xmlCatalogPtr catalog = xmlLoadACatalog(file.c_str())) loaded_.push_back(catalog);
  }
  void release() {
    for (xmlCatalogPtr catalog : loaded_) xmlFreeCatalog(catalog);
    // The pointers were just freed; leaving them in the list would free them again at the next
    // change of the variable or in the destructor.
    loaded_.clear();
  }

  std::string loadedFor_;
  std::vector<xmlCatalogPtr> loaded_;
};

// The instance is made at the first lookup and keeps its loaded catalogs from one check to the
// next.
Catalogs& catalogs() {
  static Catalogs instance;
  return instance;
}

// ---- What a descriptor may have read ---------------------------------------------------

// Where the parse under way keeps what the loader refused.
std::vector<Problem>* refusedEntities = nullptr;

// Every external entity libxml2 would read goes through here: only the DTD the catalog
// names by public identifier is read, and only when it is a regular file.
xmlParserInputPtr loadEntity(const char* url, const char* publicId, xmlParserCtxtPtr context) {
  std::string refusal;
  if (publicId) {
    const std::string path = catalogs().resolvePublic(publicId);
    std::string text, why;
    // An unresolved identifier and an unreadable file both fall through to the refusal below; why
    // is filled for the second case, which gets a message of its own.
    if (!path.empty() && platform::readInputFile(path, kMaxDtdBytes, &text, &why)) {
      // The buffer takes a copy of the text, so the local string may go when the function returns.
      xmlParserInputBufferPtr buffer =
          xmlParserInputBufferCreateMem(text.data(), static_cast<int>(text.size()), XML_CHAR_ENCODING_NONE);
      xmlParserInputPtr input =
          buffer ? xmlNewIOInputStream(context, buffer, XML_CHAR_ENCODING_NONE) : nullptr;
      // Once the stream exists it owns the buffer. It has to be freed here only when the stream
      // could not be made.
      if (!input) {
        if (buffer) xmlFreeParserInputBuffer(buffer);
        return nullptr;
      }
      // The parser frees the file name together with the input, so it needs a copy from libxml2's
      // own allocator.
      input->filename = reinterpret_cast<char*>(xmlStrdup(reinterpret_cast<const xmlChar*>(path.c_str())));
      return input;
    }
    if (!path.empty())
      refusal = "the DTD " + text::forMessage(path) + " that the catalog names is not read: " + why;
  }
  if (refusal.empty())
    refusal = "the external entity " +
              (publicId ? "\"" + text::forMessage(publicId) + "\" " : std::string()) + "\"" +
              text::forMessage(url ? url : "") +
              "\" is not read: a descriptor may name only the DTD the XML catalog resolves by its public "
              "identifier";
  // The line is that of the input being read when the entity was asked for, or 0 when there is
  // none.
  if (refusedEntities)
    refusedEntities->push_back({context && context->input ? context->input->line : 0, refusal});
  return nullptr;
}

// Installs the loader while a parse runs.
class LoaderInstalled {
 public:
  // libxml2 has one loader for the whole process. The initialiser reads the old one before the
  // body sets the new one, and the destructor puts it back on every way out of the check.
  explicit LoaderInstalled(std::vector<Problem>& problems) : previous_(xmlGetExternalEntityLoader()) {
    refusedEntities = &problems;
    xmlSetExternalEntityLoader(&loadEntity);
  }
  ~LoaderInstalled() {
    xmlSetExternalEntityLoader(previous_);
    refusedEntities = nullptr;
  }
  // The destructor of a copy would put the old loader back while the parse still needs this one.
  LoaderInstalled(const LoaderInstalled&) = delete;
  LoaderInstalled& operator=(const LoaderInstalled&) = delete;

 private:
  xmlExternalEntityLoader previous_;
};

// ---- The system's own grammar ----------------------------------------------------------

std::string qualifiedName(const xmlChar* name, xmlNsPtr ns) {
  // A DTD knows names as they are written, prefix included, so the prefix is kept and the
  // namespace URI plays no part.
  return ns && ns->prefix ? asText(ns->prefix) + ":" + asText(name) : asText(name);
}

std::string tag(const std::string& name) { return "<" + name + ">"; }

// A tokenised attribute value: blanks at either end dropped, runs of them made one.
std::string collapsed(const std::string& value) {
  std::string result;
  for (char c : value) {
    // "  a  b " gives "a b": leading blanks find the result empty, the second inner blank finds
    // one before it, and the last is popped below. Only ' ' counts, so tabs and line breaks must
    // have become blanks before.
    if (c == ' ' && (result.empty() || result.back() == ' ')) continue;
    result += c;
  }
  if (!result.empty() && result.back() == ' ') result.pop_back();
  return result;
}

bool isBlank(const xmlChar* text) {
  for (; text && *text; ++text)
    if (!IS_BLANK_CH(*text)) return false;
  return true;
}

// One document checked against the grammar its DOCTYPE names.
class GrammarWalk {
 public:
  // The walk keeps references to all three, which must outlive it. Each document needs a walk of
  // its own, because ids_ gathers the ids of one document.
  GrammarWalk(const grammar::Grammar& grammar, const Options& options, std::vector<Problem>& problems)
      : grammar_(grammar), options_(options), problems_(problems) {}

  void document(xmlDocPtr doc, int doctypeLine) {
    xmlDtdPtr dtd = xmlGetIntSubset(doc);
    // Declarations inside the DOCTYPE are reported but do not stop the walk; the elements are
    // still checked against the table.
    if (dtd && dtd->children)
      problems_.push_back(
          {doctypeLine, "the DOCTYPE declares entities or elements of its own, which " + grammar_.title() +
                            " does not know and the check does not read; a descriptor needs none"});
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (!root) return;
    const std::string name = qualifiedName(root->name, root->ns);
    if (dtd && name != asText(dtd->name))
      add(line(root), {},
          "the root element is " + tag(name) + ", but the DOCTYPE names " + tag(asText(dtd->name)));
    // The path holds, from the root down, each element's position among the element children of
    // its parent, counted from 0. The root has an empty path; {2, 0} is the first child element of
    // the root's third.
    std::vector<int> path;
    element(root, name, path);
  }

 private:
  // Checks an element's attributes, then its content in one pass, then the order of its children,
  // and only then descends, so its own problems come before those of the elements below it. An
  // unknown element ends the descent, as the grammar says nothing about what it holds. The depth
  // of the recursion follows the document's nesting, which the parser bounds because
  // XML_PARSE_HUGE is not set.
  void element(xmlNodePtr node, const std::string& name, std::vector<int>& path) {
    if (!grammar_.declares(name)) {
      add(line(node), path, grammar_.title() + " has no element " + tag(name));
      return;
    }
    attributes(node, name, path);
    std::vector<grammar::Child> children;
    std::vector<std::string> childNames;
    std::vector<std::pair<xmlNodePtr, int>> elements;  // the element children and their positions
    const grammar::Grammar::Content content = grammar_.content(name);
    bool reported = false;
    // An element with ten stray texts gives one problem about its content, not ten. Problems of
    // attributes, entities and the order of children are added apart from this.
    auto once = [&](const std::string& message) {
      if (!reported) add(line(node), path, message);
      reported = true;
    };
    int position = 0;
    for (xmlNodePtr child = node->children; child; child = child->next) {
      // Comments and blank text count here as well, since XML lets an element declared EMPTY hold
      // nothing at all. Child elements get their own wording below.
      if (content == grammar::Grammar::Content::Empty && child->type != XML_ELEMENT_NODE)
        once(tag(name) + " holds something: " + grammar_.title() + " wants it empty");
      switch (child->type) {
        case XML_ELEMENT_NODE: {
          // The position is counted before anything is set aside, so that paths fit the document
          // as it stands: with a, x and b as children and x set aside, b has index 1 in elements
          // but position 2.
          const int at = position++;
          const std::string childName = qualifiedName(child->name, child->ns);
          // What is set aside is neither given to the grammar nor descended into.
          if (setAside(childName)) break;
          if (content == grammar::Grammar::Content::Text)
            once(tag(name) + " holds " + tag(childName) + ": " + grammar_.title() + " wants only text in it");
          else if (content == grammar::Grammar::Content::Empty)
            once(tag(name) + " holds " + tag(childName) + ": " + grammar_.title() + " wants it empty");
          childNames.push_back(childName);
          elements.emplace_back(child, at);
          break;
        }
        case XML_TEXT_NODE:
          // Blank text between child elements is mere layout and passes.
          if (content == grammar::Grammar::Content::Children && !isBlank(child->content))
            once(tag(name) + " holds the text \"" +
                 text::forMessage(text::trimBlanks(asText(child->content)), 40) + "\": " + grammar_.title() +
                 " wants only elements in it");
          break;
        case XML_CDATA_SECTION_NODE:
          // Even a blank section is reported, because XML accepts only plain white space between
          // child elements.
          if (content == grammar::Grammar::Content::Children)
            once(tag(name) + " holds a CDATA section: " + grammar_.title() + " wants only elements in it");
          break;
        case XML_ENTITY_REF_NODE:
          // One the DOCTYPE declares is reported with the DOCTYPE.
          if (!xmlGetDocEntity(node->doc, child->name))
            add(line(node), path,
                "&" + asText(child->name) + "; names an entity " + grammar_.title() + " does not declare");
          break;
        default:  // comments and processing instructions may stand anywhere
          break;
      }
    }
    for (std::size_t i = 0; i < elements.size(); ++i)
      children.push_back({childNames[i], line(elements[i].first)});
    if (content == grammar::Grammar::Content::Children) {
      if (auto misfit = grammar_.checkChildren(name, children)) {
        // An index past the last child points at no element, so the problem is reported at the
        // parent. Otherwise the child's position joins the path for that one report.
        if (misfit->at < elements.size()) {
          path.push_back(elements[misfit->at].second);
          add(children[misfit->at].line, path, misfit->message);
          path.pop_back();
        } else {
          add(line(node), path, misfit->message);
        }
      }
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
      path.push_back(elements[i].second);
      element(elements[i].first, childNames[i], path);
      // Each push is matched by a pop, so the caller finds the path as it left it.
      path.pop_back();
    }
  }

  void attributes(xmlNodePtr node, const std::string& name, const std::vector<int>& path) {
    std::vector<std::string> present;
    // libxml2 keeps namespace declarations in nsDef, apart from the attributes, while a DTD
    // declares them like any attribute. They are therefore checked under the names "xmlns" and
    // "xmlns:PREFIX".
    for (xmlNsPtr ns = node->nsDef; ns; ns = ns->next)
      attribute(node, name, ns->prefix ? "xmlns:" + asText(ns->prefix) : "xmlns", asText(ns->href), path,
                present);
    for (xmlAttrPtr a = node->properties; a; a = a->next) {
      // The value is put together from its text and entity nodes into a new string, which has to
      // be freed; asText() has copied it by then. An empty value may come as null, which asText()
      // turns into "".
      xmlChar* value = xmlNodeListGetString(node->doc, a->children, 1);
      attribute(node, name, qualifiedName(a->name, a->ns), asText(value), path, present);
      xmlFree(value);
    }
    // This has to follow both loops, when present holds every name the element carries.
    for (const grammar::Grammar::Attribute& declared : grammar_.attributes(name))
      if (declared.required && std::find(present.begin(), present.end(), declared.name) == present.end())
        add(line(node), path,
            tag(name) + " lacks the attribute " + declared.name + ", which " + grammar_.title() +
                " requires");
  }

  void attribute(xmlNodePtr node, const std::string& element, const std::string& name,
                 const std::string& value, const std::vector<int>& path, std::vector<std::string>& present) {
    // Recorded before any test, so that an attribute with a wrong value is not also reported as
    // missing.
    present.push_back(name);
    const grammar::Grammar::Attribute* declared = grammar_.attribute(element, name);
    const int at = line(node);
    if (!declared)
      return add(at, path,
                 tag(element) + " carries the attribute " + name + ", which " + grammar_.title() +
                     " does not declare for it");
    if (declared->fixed && value != *declared->fixed)
      return add(at, path,
                 tag(element) + " has " + name + "=\"" + text::forMessage(value, 80) + "\", where " +
                     grammar_.title() + " fixes it to \"" + *declared->fixed + "\"");
    if (!declared->id) return;
    // Ids are compared without outer blanks, so " a " and "a" are the same id. An empty one fails
    // the name test that follows.
    const std::string id = collapsed(value);
    if (xmlValidateNameValue(reinterpret_cast<const xmlChar*>(id.c_str())) != 1)
      return add(
          at, path,
          "the id \"" + text::forMessage(value, 80) + "\" of " + tag(element) +
              " is no XML name (a letter or \"_\" first, then letters, digits, \".\", \"-\" and \"_\")");
    // emplace() leaves an id already there untouched, so a third use still points to the line of
    // the first.
    auto [earlier, fresh] = ids_.emplace(id, at);
    if (!fresh)
      add(at, path,
          "the id \"" + text::forMessage(id, 80) + "\" of " + tag(element) + " is given at line " +
              std::to_string(earlier->second) + " already; an id names one element of the document");
  }

  bool setAside(const std::string& name) const {
    return std::find(options_.setAside.begin(), options_.setAside.end(), name) != options_.setAside.end();
  }
  static int line(xmlNodePtr node) { return static_cast<int>(xmlGetLineNo(node)); }
  void add(int line, const std::vector<int>& path, std::string message) {
    problems_.push_back({line, std::move(message), path});
  }

  const grammar::Grammar& grammar_;
  const Options& options_;
  std::vector<Problem>& problems_;
  std::map<std::string, int> ids_;  // each id given, with the line of its element
};

// ---- The check -------------------------------------------------------------------------

// As XML compares public identifiers: runs of blanks and line breaks made one blank, none
// at either end.
std::string publicIdOf(xmlDocPtr doc) {
  xmlDtdPtr dtd = xmlGetIntSubset(doc);
  // libxml2 keeps the public identifier in ExternalID; the system identifier is a separate field
  // and is not looked at. Without a DOCTYPE or a public identifier the result is "".
  std::string id = dtd ? asText(dtd->ExternalID) : std::string();
  std::replace_if(
      id.begin(), id.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  // collapsed() knows blanks only, which is why the other white space was replaced first.
  return collapsed(id);
}

// The line of the first "what" in the document, counted in its characters as the parser
// reads them (a UTF-16 descriptor's bytes hold no '<' or line break of its own).
int lineOf(const std::string& document, const std::string& what) {
  const std::string text = asUtf8(document);
  const auto at = text.find(what);
  return at == std::string::npos ? 0
                                 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

// libxml2 refuses an entity that expands too far once for every entity it was inside of, at
// lines of the entities' texts: that is one finding, about the DOCTYPE that declares them.
void sayEntityRefusalOnce(std::vector<Problem>& problems, const std::string& text) {
  // The whole message is compared, so this relies on libxml2's exact wording as collect() stores
  // it, trimmed of its line break.
  auto isLoop = [](const Problem& p) { return p.message == "Detected an entity reference loop"; };
  const auto first = std::find_if(problems.begin(), problems.end(), isLoop);
  if (first == problems.end()) return;
  *first =
      Problem(lineOf(text, "<!DOCTYPE"),
              "the DOCTYPE's entities refer to each other in a loop or expand beyond what the check reads; "
              "a descriptor needs no entities of its own");
  // The first of these problems has been rewritten in its place; the later ones go, and the order
  // of all others stays.
  problems.erase(std::remove_if(first + 1, problems.end(), isLoop), problems.end());
}

void removeElements(xmlNodePtr node, const std::vector<std::string>& names) {
  for (xmlNodePtr child = node->children; child;) {
    // The next sibling is read first, because the child may be freed below and its links with it.
    xmlNodePtr next = child->next;
    if (child->type == XML_ELEMENT_NODE) {
      const std::string name = asText(child->name);
      if (std::find(names.begin(), names.end(), name) != names.end()) {
        // xmlFreeNode() does not mend the links of the neighbours, so the node has to leave the
        // tree first. Its whole subtree goes with it.
        xmlUnlinkNode(child);
        xmlFreeNode(child);
      } else {
        removeElements(child, names);
      }
    }
    child = next;
  }
}

// Why a document with a DOCTYPE was not checked, when its root element has a grammar that
// another public identifier names.
std::optional<Problem> uncheckedDoctype(xmlDocPtr doc, const std::string& publicId, int line) {
  const xmlNodePtr root = xmlDocGetRootElement(doc);
  // Without a DOCTYPE no grammar was asked for, so there is nothing to explain; the same holds
  // below for a root element that no known grammar has.
  if (!root || !xmlGetIntSubset(doc)) return std::nullopt;
  const std::string name = qualifiedName(root->name, root->ns);
  std::string identifiers;
  // Gathers every identifier whose grammar has this root, as in "A", "B", so that the message can
  // show the user what would have been recognised.
  for (const auto& [identifier, grammar] : grammar::known())
    if (grammar->root() == name) identifiers += (identifiers.empty() ? "\"" : ", \"") + identifier + "\"";
  if (identifiers.empty()) return std::nullopt;
  const std::string what =
      publicId.empty() ? "the DOCTYPE names no public identifier, which is how " + tag(name) + " is known"
                       : "the DOCTYPE names the public identifier \"" + text::forMessage(publicId, 120) +
                             "\", which is none that " + tag(name) + " is known by";
  return Problem(line, what + " (" + identifiers + "): its grammar is not checked");
}

bool validAgainstDtd(xmlDocPtr doc) {
  xmlValidCtxtPtr validation = xmlNewValidCtxt();
  if (!validation) return false;
  // The validation context has no error handler of its own, so the findings reach collect()
  // through the handler checkText() has installed.
  const bool valid = xmlValidateDocument(validation, doc) == 1;
  xmlFreeValidCtxt(validation);
  return valid;
}

// ---- Encodings -------------------------------------------------------------------------

bool isUtf8(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  // An empty name means that no encoding was declared, for which XML's default is UTF-8.
  return name.empty() || name == "UTF-8" || name == "UTF8";
}

std::string converted(const std::string& text, std::size_t from, const std::string& encoding) {
  text::Conversion conversion = text::convertEncoding(std::string_view(text).substr(from), encoding, "UTF-8");
  // A failed conversion gives back the whole input, with any byte-order mark, and not the part
  // converted so far.
  return conversion.fault == text::Conversion::Fault::kNone ? std::move(conversion.text) : text;
}

}  // namespace

// Looks at the first bytes before the declaration, since a declaration can be read only where
// ASCII characters are single bytes. The result may still carry a declaration that names the old
// encoding.
std::string asUtf8(const std::string& text) {
  auto startsWith = [&](std::string_view bytes) { return std::string_view(text).starts_with(bytes); };
  using namespace std::string_view_literals;
  if (startsWith("\xFE\xFF"sv)) return converted(text, 2, "UTF-16BE");
  if (startsWith("\xFF\xFE"sv)) return converted(text, 2, "UTF-16LE");
  // Without a byte-order mark, the zero bytes around "<?" show UTF-16 and its byte order. The sv
  // suffix matters: as a plain C string this literal would end at its first zero byte.
  if (startsWith("\0<\0?"sv)) return converted(text, 0, "UTF-16BE");
  if (startsWith("<\0?\0"sv)) return converted(text, 0, "UTF-16LE");
  if (startsWith("\xEF\xBB\xBF"sv)) return text;
  const std::string encoding = xmltext::declaredEncoding(text);
  return isUtf8(encoding) ? text : converted(text, 0, encoding);
}

std::string Result::describe(const std::string& file) const {
  std::string text;
  for (const Problem& p : problems) text += file + ":" + std::to_string(p.line) + ": " + p.message + "\n";
  return text;
}

bool catalogConfigured() { return !catalogFiles(catalogVariable()).empty(); }

Result checkText(const std::string& text, const std::string& name, const Options& options) {
  Result result;
  xmlInitParser();
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  if (!context) {
    result.problems.push_back({0, "out of memory"});
    return result;
  }
  // From here on every return puts the previous loader back, as the guard is a local object.
  const LoaderInstalled loader(result.problems);
  // The handler is given the address of this call's list, so it has to be cleared again before the
  // function returns.
  xmlSetStructuredErrorFunc(&result.problems, &collect);
  auto read = [&](int parseOptions) {
    // xmlCtxtReadMemory() resets the context first, so one context serves both reads.
    return xmlCtxtReadMemory(context, text.data(), static_cast<int>(text.size()), name.c_str(), nullptr,
                             parseOptions);
  };
  // First well-formedness alone, then the grammar: the DTD when the catalog resolves it,
  // else the system's own table.
  const int quiet = XML_PARSE_NONET | XML_PARSE_NOWARNING;
  xmlDocPtr doc = read(quiet);
  // Without XML_PARSE_RECOVER libxml2 gives no tree for a malformed document, so doc is null then
  // and none of the branches below runs.
  result.wellFormed = doc != nullptr && context->wellFormed;
  const std::string publicId = doc ? publicIdOf(doc) : std::string();
  result.publicId = publicId;
  const bool dtdResolves =
      !publicId.empty() && catalogConfigured() && !catalogs().resolvePublic(publicId).empty();
  const grammar::Grammar* table = publicId.empty() ? nullptr : grammar::forPublicId(publicId);
  using Against = Options::Against;
  // A DTD that resolves goes before the table unless the options ask for the table. With
  // Against::Dtd and only a table at hand, no branch runs and nothing is marked as validated.
  if (doc && result.wellFormed && dtdResolves && options.against != Against::Table) {
    xmlFreeDoc(doc);
    // Validating while parsing names the line where an element ends; what is set aside has
    // to go first, so that document is validated once it is read.
    const bool setAside = !options.setAside.empty();
    // With elements to set aside, the DTD is loaded but not yet applied, or each of them would be
    // reported during the read.
    doc = read(quiet | XML_PARSE_DTDLOAD | (setAside ? 0 : XML_PARSE_DTDVALID));
    result.validated = result.dtd = doc != nullptr;
    bool valid = doc && context->valid;
    if (doc && setAside) {
      removeElements(reinterpret_cast<xmlNodePtr>(doc), options.setAside);
      valid = validAgainstDtd(doc);
    }
    // Keeps an invalid document from coming back with an empty list when libxml2 gave no message.
    if (doc && !valid && result.problems.empty()) result.problems.push_back({0, "not valid against its DTD"});
  } else if (doc && result.wellFormed && table && options.against != Against::Dtd) {
    result.validated = true;
    result.grammar = table->title();
    // The line of the DOCTYPE is looked up in the text and handed to the walk.
    GrammarWalk(*table, options, result.problems).document(doc, lineOf(text, "<!DOCTYPE"));
  } else if (doc && result.wellFormed && !dtdResolves && !table) {
    result.unchecked = uncheckedDoctype(doc, publicId, lineOf(text, "<!DOCTYPE"));
  }
  if (doc) xmlFreeDoc(doc);
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  // Runs after the last read, when the list holds all that libxml2 had to say about the entities.
  sayEntityRefusalOnce(result.problems, text);
  xmlFreeParserCtxt(context);
  // A document that is not well-formed so always has at least one problem to show.
  if (!result.wellFormed && result.problems.empty()) result.problems.push_back({0, "not well-formed"});
  return result;
}

Result checkFile(const std::string& path, const Options& options) {
  std::string text, why;
  // 64u << 20 is 67108864 bytes, well within the int to which checkText() casts the size. A file
  // that cannot be read is a problem in the result, not an exception.
  if (!platform::readInputFile(path, 64u << 20, &text, &why)) {
    Result result;
    result.problems.push_back({0, "cannot be read: " + why});
    return result;
  }
  return checkText(text, path, options);
}

}  // namespace xmlvalidation
