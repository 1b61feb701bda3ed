#include "tools/StrictXml.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

#include "platform/Text.h"

namespace strictxml {
namespace {

// What the SAX callbacks share: the parser, the text, how deep the reader is, the first fault,
// and who is handed the elements.
struct State {
  xmlParserCtxtPtr context = nullptr;
  std::string_view document;
  int depth = 0;
  bool rootSeen = false;
  std::optional<Fault> fault;
  ElementSink* sink = nullptr;
  std::vector<ElementSink::Attribute> attributes;
  std::exception_ptr thrown;
};

Fault faultHere(const State& state, std::string message, bool notWellFormed) {
  const xmlParserInputPtr input = state.context->input;
  return {input ? input->line : 0, input ? input->col : 0, std::move(message), notWellFormed};
}

void refuse(State& state, std::string message, bool notWellFormed) {
  if (state.fault) return;
  state.fault = faultHere(state, std::move(message), notWellFormed);
  xmlStopParser(state.context);
}

std::string depthMessage() {
  return "elements are nested deeper than " + std::to_string(kMaxDepth) + " levels";
}

bool isUtf8Name(const char* name) {
  std::string upper = text::upperAscii(name);
  return upper == "UTF-8" || upper == "UTF8";
}

std::string_view view(const xmlChar* text) {
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

std::string_view view(const xmlChar* begin, const xmlChar* end) {
  return {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin)};
}

// Hands the element to the sink; what it throws stops the reading.
void handOver(State& state, const xmlChar* localName, const xmlChar* prefix, int count,
              const xmlChar** attributes) {
  state.attributes.clear();
  for (int i = 0; i < count; ++i) {
    const xmlChar** a = attributes + 5 * i;  // name, prefix, URI, value, end of value
    state.attributes.push_back({{view(a[1]), view(a[0])}, view(a[3], a[4])});
  }
  // The parser stands at the end of the start tag, which holds no '<' after its first.
  const long consumed = xmlByteConsumed(state.context);
  const std::size_t upTo =
      consumed < 0 ? 0 : std::min(static_cast<std::size_t>(consumed), state.document.size());
  const void* open = memrchr(state.document.data(), '<', upTo);
  const std::size_t offset =
      open ? static_cast<std::size_t>(static_cast<const char*>(open) - state.document.data()) : 0;
  try {
    state.sink->start({view(prefix), view(localName)}, state.attributes, offset);
  } catch (...) {
    state.thrown = std::current_exception();
    xmlStopParser(state.context);
  }
}

// Where the XML declaration names its encoding (it stands at the start of the document, and
// may run over lines); the start of the document when it cannot be found.
std::pair<int, int> encodingPosition(std::string_view document) {
  if (document.starts_with("\xEF\xBB\xBF")) document.remove_prefix(3);
  const std::string_view declaration = document.substr(0, document.find("?>"));
  const std::size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return {1, 1};
  const std::string_view before = declaration.substr(0, at);
  const std::size_t lineStart = before.rfind('\n');
  return {1 + static_cast<int>(std::count(before.begin(), before.end(), '\n')),
          1 + static_cast<int>(lineStart == std::string_view::npos ? at : at - lineStart - 1)};
}

void startElement(void* data, const xmlChar* localName, const xmlChar* prefix, const xmlChar*, int,
                  const xmlChar**, int count, int, const xmlChar** attributes) {
  State& state = *static_cast<State*>(data);
  if (!state.rootSeen) {
    state.rootSeen = true;
    // The declaration has been read by now; its encoding is all a conforming reader follows.
    const xmlChar* declared =
        state.context->input->encoding ? state.context->input->encoding : state.context->encoding;
    if (declared && !state.fault && !isUtf8Name(reinterpret_cast<const char*>(declared))) {
      const auto [line, column] = encodingPosition(state.document);
      state.fault = Fault{line, column,
                          "the XML declaration names the encoding '" +
                              text::forMessage(reinterpret_cast<const char*>(declared), 40) +
                              "'; the file must be UTF-8",
                          false};
      xmlStopParser(state.context);
      return;
    }
  }
  if (++state.depth > kMaxDepth) return refuse(state, depthMessage(), false);
  if (state.sink && !state.thrown && !state.fault) handOver(state, localName, prefix, count, attributes);
}

void endElement(void* data, const xmlChar*, const xmlChar*, const xmlChar*) {
  State& state = *static_cast<State*>(data);
  --state.depth;
  if (!state.sink || state.thrown || state.fault) return;
  try {
    state.sink->end();
  } catch (...) {
    state.thrown = std::current_exception();
    xmlStopParser(state.context);
  }
}

void doctype(void* data, const xmlChar*, const xmlChar*, const xmlChar*) {
  refuse(*static_cast<State*>(data), "a DOCTYPE is not allowed: the file takes no DTD and no entities",
         false);
}

// "U+0001" for the number at the end of a libxml2 message ("... invalid xmlChar value 1").
std::string codePointAtEnd(const std::string& message) {
  std::size_t digits = message.find_last_not_of("0123456789");
  if (digits == std::string::npos || digits + 1 >= message.size()) return {};
  const unsigned long value = std::strtoul(message.c_str() + digits + 1, nullptr, 10);
  char text[16];
  std::snprintf(text, sizeof text, "U+%04lX", value);
  return text;
}

constexpr const char* kRawAmpersand = "a '&' that begins no entity or character reference (write '&amp;')";

// libxml2's message in the words of this system where they are unclear to a user.
std::string describe(const xmlError& error, const State& state) {
  std::string message = text::trimBlanks(text::replaceAll(error.message ? error.message : "", "\n", " "));
  if (message.rfind("xmlParseEntityRef: no name", 0) == 0) return kRawAmpersand;
  if (message == "invalid character in attribute value")
    return "a character in an attribute value that XML does not allow";
  // The parser's own bound on one attribute value (XML_MAX_TEXT_LENGTH without XML_PARSE_HUGE,
  // which would also lift the nesting bound).
  if (message.rfind("AttValue length too long", 0) == 0)
    return "an attribute value of more than 10000000 bytes";
  if (message.rfind("xmlParse", 0) == 0 && message.find(": ") != std::string::npos)
    message.erase(0, message.find(": ") + 2);
  switch (error.code) {
    case XML_ERR_INVALID_CHAR:
    case XML_ERR_INVALID_CHARREF:
      if (message.find("not proper UTF-8") != std::string::npos) {
        const std::size_t bytes = message.find("Bytes:");
        return "the text is not valid UTF-8" +
               (bytes == std::string::npos ? std::string() : " (" + message.substr(bytes) + ")");
      }
      if (message.find("xmlChar value") != std::string::npos)
        return "a character reference to " + codePointAtEnd(message) + ", which XML does not allow";
      if (message.find("Char value") != std::string::npos || message.find("Char 0x") != std::string::npos)
        return "the character " + codePointAtEnd(message) + ", which XML does not allow";
      break;
    case XML_ERR_ENTITYREF_NO_NAME:
    case XML_ERR_ENTITYREF_SEMICOL_MISSING:
      return kRawAmpersand;
    case XML_ERR_UNDECLARED_ENTITY:
      return message + " (XML defines only &amp; &lt; &gt; &quot; &apos;)";
    case XML_ERR_DOCUMENT_END: {
      const long at = xmlByteConsumed(state.context);
      if (at < 0 || static_cast<std::size_t>(at) >= state.document.size()) break;
      const std::string_view rest = state.document.substr(static_cast<std::size_t>(at));
      if (rest.rfind("<!DOCTYPE", 0) == 0) return "a DOCTYPE after the root element";
      if (rest.size() > 1 && rest[0] == '<' && rest[1] != '!' && rest[1] != '?') {
        const std::size_t end = rest.find_first_of(" \t\r\n/>", 1);
        return "a second root element <" +
               text::forMessage(rest.substr(1, end == std::string_view::npos ? rest.size() - 1 : end - 1),
                                80) +
               ">";
      }
      return "text after the root element";
    }
    case XML_ERR_INTERNAL_ERROR:
      if (message.rfind("Excessive depth", 0) == 0) return depthMessage();
      break;
    default:
      break;
  }
  return text::forMessage(message, 300);
}

void error(void* data, xmlErrorPtr error) {
  State& state = *static_cast<State*>(data);
  if (!error || error->level < XML_ERR_FATAL || state.fault) return;
  state.fault = Fault{error->line, error->int2, describe(*error, state), true};
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// A compressed file would otherwise be read as text in another encoding, or as no XML.
std::optional<Fault> compressionFault(std::string_view document) {
  static constexpr struct {
    std::string_view magic, format, unpack;
  } kFormats[] = {{"\x1f\x8b", "gzip", "gunzip"},
                  {"BZh", "bzip2", "bunzip2"},
                  {std::string_view("\xFD\x37zXZ\0", 6), "xz", "unxz"}};
  for (const auto& f : kFormats)
    if (startsWith(document, f.magic))
      return Fault{1, 1,
                   "the file is compressed with " + std::string(f.format) +
                       ", not XML text: unpack it first (" + std::string(f.unpack) + ")",
                   false};
  return std::nullopt;
}

// What libxml2 would read in another encoding, and a second byte-order mark, said plainly.
std::optional<Fault> encodingFault(std::string_view document) {
  if (auto fault = compressionFault(document)) return fault;
  if (startsWith(document, "\xFE\xFF") || startsWith(document, "\xFF\xFE") ||
      document.substr(0, 4).find('\0') != std::string_view::npos)
    return Fault{1, 1, "the file is not UTF-8 (it looks like UTF-16 or UTF-32)", false};
  if (startsWith(document, "\xEF\xBB\xBF\xEF\xBB\xBF")) return Fault{1, 1, "a second byte-order mark", true};
  return std::nullopt;
}

}  // namespace

std::optional<Fault> check(std::string_view document, ElementSink* sink) {
  if (document.empty()) return Fault{1, 1, "the file is empty", true};
  if (document.size() > static_cast<std::size_t>(INT_MAX)) return Fault{0, 0, "the file is too large", false};
  if (auto fault = encodingFault(document)) return fault;

  xmlInitParser();
  xmlParserCtxtPtr context = xmlCreateMemoryParserCtxt(document.data(), static_cast<int>(document.size()));
  if (!context) return Fault{0, 0, "out of memory", false};
  // Only the checks, no tree: every callback but these stays empty.
  xmlSAXHandler sax;
  std::memset(&sax, 0, sizeof sax);
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = startElement;
  sax.endElementNs = endElement;
  sax.internalSubset = doctype;
  sax.serror = error;
  std::memcpy(context->sax, &sax, sizeof sax);
  State state;
  state.context = context;
  state.document = document;
  state.sink = sink;
  context->userData = &state;
  xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_NOWARNING);
  // The sink is handed values with their references replaced: with no DTD allowed, those of
  // XML's own entities and characters only (else '&' comes as "&#38;", for a tree to parse).
  if (sink) context->replaceEntities = 1;

  const int rc = xmlParseDocument(context);
  if (!state.thrown && !state.fault && (rc != 0 || !context->wellFormed))
    state.fault = faultHere(state, "not well-formed", true);
  xmlFreeParserCtxt(context);
  if (state.thrown) std::rethrow_exception(state.thrown);
  return state.fault;
}

}  // namespace strictxml
