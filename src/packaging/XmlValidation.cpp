/*
 * Checks an XML file with libxml2 in up to two parses and gathers the complaints in a Result. The
 * first parse tests well-formedness without loading the DTD. The second validates, and runs only
 * if the first succeeded and a local catalog resolves the DOCTYPE. During both, collect receives
 * the parser's errors through a pointer to the result's own list.
 */
#include "packaging/XmlValidation.h"

#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Text.h"

namespace xmlvalidation {
namespace {

// libxml2 ends its messages with a newline; turning newlines into blanks and trimming keeps each
// problem on one line.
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
  // The resolved name is a copy that libxml2 allocated, so it is released with xmlFree.
  xmlFree(resolved);
  return true;
}

}  // namespace

std::string Result::describe(const std::string& file) const {
  std::string text;
  for (const Problem& p : problems) text += file + ":" + std::to_string(p.line) + ": " + p.message + "\n";
  return text;
}

// The variable holds a blank-separated list, and one existing file in it is enough.
bool catalogConfigured() {
  const char* files = std::getenv("XML_CATALOG_FILES");
  if (!files || !*files) return false;
  for (const std::string& file : text::split(files, ' '))
    if (!file.empty() && std::filesystem::is_regular_file(file)) return true;
  return false;
}

Result checkFile(const std::string& path) {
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
  xmlDocPtr doc = xmlCtxtReadFile(context, path.c_str(), nullptr, quiet);
  result.wellFormed = doc != nullptr && context->wellFormed;
  if (doc && result.wellFormed && catalogConfigured() && dtdResolves(doc)) {
    // The first tree must be freed before doc is overwritten by the second parse.
    xmlFreeDoc(doc);
    doc = xmlCtxtReadFile(context, path.c_str(), nullptr, quiet | XML_PARSE_DTDLOAD | XML_PARSE_DTDVALID);
    // Says that validation took place, not that it passed: a file that breaks its DTD has this set
    // and problems listed.
    result.validated = doc != nullptr;
    if (doc && !context->valid && result.problems.empty())
      result.problems.push_back({0, "not valid against its DTD"});
  }
  if (doc) xmlFreeDoc(doc);
  // The handler holds a pointer into the local result, so it must be unregistered before
  // returning.
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  xmlFreeParserCtxt(context);
  if (!result.wellFormed && result.problems.empty()) result.problems.push_back({0, "not well-formed"});
  return result;
}

}  // namespace xmlvalidation
