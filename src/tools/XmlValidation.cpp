#include "tools/XmlValidation.h"

#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/Text.h"

namespace xmlvalidation {
namespace {

void collect(void* data, xmlErrorPtr error) {
  if (!error) return;
  auto* problems = static_cast<std::vector<Problem>*>(data);
  problems->push_back(
      {error->line, text::trimBlanks(text::replaceAll(error->message ? error->message : "", "\n", " "))});
}

// The public and system identifiers of the document's DOCTYPE resolve through the catalog.
bool dtdResolves(xmlDocPtr doc) {
  xmlDtdPtr dtd = xmlGetIntSubset(doc);
  if (!dtd) return false;
  xmlChar* resolved = xmlCatalogResolve(dtd->ExternalID, dtd->SystemID);
  if (!resolved) return false;
  xmlFree(resolved);
  return true;
}

void removeElements(xmlNodePtr node, const std::vector<std::string>& names) {
  for (xmlNodePtr child = node->children; child;) {
    xmlNodePtr next = child->next;
    if (child->type == XML_ELEMENT_NODE) {
      const std::string name = reinterpret_cast<const char*>(child->name);
      if (std::find(names.begin(), names.end(), name) != names.end()) {
        xmlUnlinkNode(child);
        xmlFreeNode(child);
      } else {
        removeElements(child, names);
      }
    }
    child = next;
  }
}

bool validAgainstDtd(xmlDocPtr doc) {
  xmlValidCtxtPtr validation = xmlNewValidCtxt();
  if (!validation) return false;
  const bool valid = xmlValidateDocument(validation, doc) == 1;
  xmlFreeValidCtxt(validation);
  return valid;
}

// read parses the document with the given libxml2 options.
using Reader = std::function<xmlDocPtr(xmlParserCtxtPtr, int)>;

Result check(const Reader& read, const Options& options) {
  Result result;
  xmlInitParser();
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  if (!context) {
    result.problems.push_back({0, "out of memory"});
    return result;
  }
  xmlSetStructuredErrorFunc(&result.problems, &collect);
  // First well-formedness alone, then, when the catalog knows the DTD, validity.
  const int quiet = XML_PARSE_NONET | XML_PARSE_NOWARNING;
  xmlDocPtr doc = read(context, quiet);
  result.wellFormed = doc != nullptr && context->wellFormed;
  if (doc && result.wellFormed && catalogConfigured() && dtdResolves(doc)) {
    xmlFreeDoc(doc);
    // Validating while parsing names the line where an element ends; what is set aside has
    // to go first, so that document is validated once it is read.
    const bool setAside = !options.setAside.empty();
    doc = read(context, quiet | XML_PARSE_DTDLOAD | (setAside ? 0 : XML_PARSE_DTDVALID));
    result.validated = doc != nullptr;
    bool valid = doc && context->valid;
    if (doc && setAside) {
      removeElements(reinterpret_cast<xmlNodePtr>(doc), options.setAside);
      valid = validAgainstDtd(doc);
    }
    if (doc && !valid && result.problems.empty()) result.problems.push_back({0, "not valid against its DTD"});
  }
  if (doc) xmlFreeDoc(doc);
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  xmlFreeParserCtxt(context);
  if (!result.wellFormed && result.problems.empty()) result.problems.push_back({0, "not well-formed"});
  return result;
}

}  // namespace

std::string Result::describe(const std::string& file) const {
  std::string text;
  for (const Problem& p : problems) text += file + ":" + std::to_string(p.line) + ": " + p.message + "\n";
  return text;
}

bool catalogConfigured() {
  const char* files = std::getenv("XML_CATALOG_FILES");
  if (!files || !*files) return false;
  for (const std::string& file : text::split(files, ' '))
    if (!file.empty() && std::filesystem::is_regular_file(file)) return true;
  return false;
}

Result checkFile(const std::string& path) {
  return check([&path](xmlParserCtxtPtr context,
                       int options) { return xmlCtxtReadFile(context, path.c_str(), nullptr, options); },
               {});
}

Result checkText(const std::string& text, const std::string& name, const Options& options) {
  return check(
      [&](xmlParserCtxtPtr context, int parseOptions) {
        return xmlCtxtReadMemory(context, text.data(), static_cast<int>(text.size()), name.c_str(), nullptr,
                                 parseOptions);
      },
      options);
}

}  // namespace xmlvalidation
