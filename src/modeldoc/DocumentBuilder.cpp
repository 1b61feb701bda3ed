/*
 * Fills a ModelDocument through a Loader, to which the begin, property and end calls are passed
 * straight on. The state owns the document and its loader from construction until finish() moves
 * the document out. Elements nest: what is begun after an element and before its end belongs
 * inside it, so each begin needs its own end. sections() and finish() are refused while an element
 * is still begun. References are resolved last, in finish(), so they may name elements that are
 * begun later.
 */
#include "modeldoc/DocumentBuilder.h"

#include <stdexcept>

#include "modeldoc/ModelDocumentParts.h"

namespace modeldoc {

// The document is declared before the loader because members are made in that order and the loader
// is given *doc. They are destroyed the other way round, so the loader goes while its document
// still exists.
struct DocumentBuilder::State {
  State(std::unique_ptr<ModelDocument> made, ModelDocument::Storage& storage, const std::string& baseDir)
      : doc(std::move(made)), loader(*doc, storage, baseDir) {}
  std::unique_ptr<ModelDocument> doc;
  Loader loader;
};

DocumentBuilder::DocumentBuilder(const std::string& sourceName, const std::string& baseDir,
                                 std::size_t elements) {
  std::unique_ptr<ModelDocument> doc(new ModelDocument());
  doc->sourceName_ = sourceName;
  doc->storage_ = std::make_unique<ModelDocument::Storage>(std::string());
  // Taken before doc is moved into the state. The move hands on just the pointer, so this
  // reference still names the document's own storage.
  ModelDocument::Storage& storage = *doc->storage_;
  state_ = std::make_unique<State>(std::move(doc), storage, baseDir);
  state_->loader.reserve(elements);
}

// Defined here and not in the header because unique_ptr can delete a State only where the type is
// complete.
DocumentBuilder::~DocumentBuilder() = default;

// The copy goes into the arena of the document itself, so this works only until finish() has taken
// the document out of the state.
const char* DocumentBuilder::keep(std::string_view text) {
  return keepIn(state_->doc->storage_->texts, text);
}

void DocumentBuilder::setEncoding(const char* encoding, int line) {
  state_->loader.setEncoding(encoding, line);
}

void DocumentBuilder::beginModel(const Model& model, int line) { state_->loader.beginModel(model, line); }

void DocumentBuilder::beginPackage(const char* name, const char* id, const char* stereotype, int line) {
  state_->loader.beginPackage(name, id, stereotype, line);
}

void DocumentBuilder::beginClassifier(bool component, const char* name, const char* id,
                                      const char* stereotype, int line) {
  state_->loader.beginClassifier(component, name, id, stereotype, line);
}

void DocumentBuilder::beginAttribute(const char* name, const char* id, const char* stereotype,
                                     const char* type, int line) {
  state_->loader.beginAttribute(name, id, stereotype, type, line);
}

void DocumentBuilder::beginOperation(const char* name, const char* id, const char* stereotype, int line) {
  state_->loader.beginOperation(name, id, stereotype, line);
}

void DocumentBuilder::beginParameter(const char* name, const char* id, const char* stereotype,
                                     const char* type, bool isReturn, int line) {
  state_->loader.beginParameter(name, id, stereotype, type, isReturn, line);
}

void DocumentBuilder::beginDependency(const char* supplier, const char* id, const char* stereotype,
                                      int line) {
  state_->loader.beginRelationship(host::kDependency, supplier, id, stereotype, line);
}

// A residence is a relationship like a dependency, told apart by its kind. It has no id or
// stereotype of its own, so null and an empty text are passed.
void DocumentBuilder::beginResidence(const char* resident, int line) {
  state_->loader.beginRelationship(host::kResidence, resident, nullptr, "", line);
}

void DocumentBuilder::beginAssociation(const char* name, const char* id, const char* stereotype,
                                       const char* orientationRole, const char* orientationClassA,
                                       const char* orientationClassB, int line) {
  state_->loader.beginAssociation(name, id, stereotype, orientationRole, orientationClassA, orientationClassB,
                                  line);
}

void DocumentBuilder::beginEnd(const char* name, const char* id, const char* stereotype, const char* supplier,
                               const char* endClass, const char* multiplicity, bool navigable, int line) {
  state_->loader.beginEnd(name, id, stereotype, supplier, endClass, multiplicity, navigable, line);
}

void DocumentBuilder::property(const char* set, const char* name, const char* value, int line) {
  state_->loader.property(set, name, value, line);
}

// An end too many is a mistake of the calling code, hence a logic_error and not a refusal by the
// loader, which is kept for faults in the document.
void DocumentBuilder::end() {
  if (!state_->loader.building()) throw std::logic_error("DocumentBuilder::end: no element is begun");
  state_->loader.end();
}

void DocumentBuilder::sections(std::string_view document, int lineShift) {
  if (state_->loader.building())
    throw std::logic_error("DocumentBuilder::sections: an element is begun and not ended");
  // In place, in a copy kept as long as the document: the sections' texts stay in it, and the
  // tree may go.
  char* copy = const_cast<char*>(keep(document));
  pugi::xml_document tree;
  Loader& loader = state_->loader;
  // Indexed from the caller's text and before the parse: parsing in place overwrites parts of the
  // copy, and a refusal below already needs the line numbers.
  loader.indexLines(document, lineShift);
  const pugi::xml_parse_result result =
      tree.load_buffer_inplace(copy, document.size(), pugi::parse_default, pugi::encoding_utf8);
  // The parser's offset is signed. A negative one is raised to 0, since the cast would otherwise
  // turn it into a huge position.
  if (!result)
    loader.refuse(loader.lineOf(static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0))),
                  std::string("not well-formed XML (") + result.description() + ")");
  loader.readSections(tree.document_element());
}

std::unique_ptr<ModelDocument> DocumentBuilder::finish() {
  if (state_->loader.building())
    throw std::logic_error("DocumentBuilder::finish: an element is begun and not ended");
  // Must come before the move below, as the loader works on the document that the state holds.
  state_->loader.resolve();
  return std::move(state_->doc);
}

}  // namespace modeldoc
