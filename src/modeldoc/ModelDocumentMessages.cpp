// The loader's messages: the index of where each line of the document starts, and the
// faults that stop the loading, each naming the file, the line and what is wrong.
#include <cstring>

#include "modeldoc/DocJ2EEService.h"
#include "modeldoc/ModelDocumentParts.h"
#include "platform/DeployError.h"

namespace fs = std::filesystem;

namespace modeldoc {

Loader::Loader(ModelDocument& doc, ModelDocument::Storage& storage, const std::string& baseDir)
    : doc_(doc), storage_(storage), baseDir_(baseDir.empty() ? fs::current_path() : fs::absolute(baseDir)) {}

void Loader::indexLines(std::string_view text, int shift) {
  lineStarts_.assign(1, 0);
  lineCursor_ = 0;
  lineShift_ = shift;
  for (const char* p = text.data();
       (p = static_cast<const char*>(std::memchr(p, '\n', text.data() + text.size() - p)));) {
    ++p;
    lineStarts_.push_back(static_cast<std::size_t>(p - text.data()));
  }
}

void Loader::fail(int atLine, const std::string& what) {
  placeIds();  // a fault before this one is told first
  std::string where = text::forMessage(doc_.sourceName_, 1024);
  if (atLine > 0) where += ":" + std::to_string(atLine);
  throw platform::DeployError("ModelDocument.open", where + ": " + what);
}

void Loader::checkEncoding(int atLine) {
  const std::string fault = unknownEncoding(doc_.encoding_);
  if (!fault.empty()) fail(atLine, fault);
}

void Loader::unknownChild(pugi::xml_node child, pugi::xml_node parent) {
  fail(line(child), "unknown element <" + shown(child.name()) + "> in <" + parent.name() + ">");
}

void Loader::checkAttributes(pugi::xml_node node, std::initializer_list<const char*> allowed) {
  for (pugi::xml_attribute a : node.attributes()) {
    bool ok = false;
    for (const char* name : allowed) ok = ok || same(a.name(), name);
    if (!ok) fail(line(node), "unknown attribute '" + shown(a.name()) + "' on <" + node.name() + ">");
  }
}

}  // namespace modeldoc
