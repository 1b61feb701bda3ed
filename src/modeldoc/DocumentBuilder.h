#pragma once

// A model document made by calls instead of read from its text, for a reader of another
// format (an Umbrello file) that would otherwise write the text only to have it parsed again.
// The calls give the elements in the order and nesting that the text would hold them
// (docs/model-format.md): begin an element, give its properties and what it owns, end it. The
// document is checked as one read from a text is: the same faults refused, the same slips
// warned of, each message naming sourceName and the line that the call gave.
//
// Texts handed in are NUL-terminated and stay as long as the document: copies made by keep(),
// or literals. A reference to another element (a supplier, a class) need only stay until
// finish(), which resolves it.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "containers/Arena.h"

namespace modeldoc {

// A NUL-terminated copy of a text, which stays as long as the arena: what keep() makes in the
// document's, and what a reader makes in its own for the texts that the document need not hold.
inline const char* keepIn(containers::Arena& arena, std::string_view text) {
  char* copy = static_cast<char*>(arena.allocate(text.size() + 1, 1));
  if (!text.empty()) std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

class ModelDocument;

class DocumentBuilder {
 public:
  // elements: about how many the document will have, to spare its tables their growth.
  DocumentBuilder(const std::string& sourceName, const std::string& baseDir, std::size_t elements);
  ~DocumentBuilder();
  DocumentBuilder(const DocumentBuilder&) = delete;
  DocumentBuilder& operator=(const DocumentBuilder&) = delete;

  // A copy of a text that stays as long as the document.
  const char* keep(std::string_view text);

  // The attribute encoding of <models>.
  void setEncoding(const char* encoding, int line);

  // The attributes of a <model>; none (nullptr) where the text would leave one out.
  struct Model {
    const char* name = "";
    const char* id = nullptr;
    const char* stereotype = "";
    const char* kinds = "";
    const char* path = nullptr;
    const char* key = nullptr;
    const char* project = nullptr;
    const char* projectRoot = nullptr;
    const char* outputLocation = nullptr;
  };
  // id nullptr: the id is derived, as for an element written without one.
  void beginModel(const Model& model, int line);
  void beginPackage(const char* name, const char* id, const char* stereotype, int line);
  // A class, or a component.
  void beginClassifier(bool component, const char* name, const char* id, const char* stereotype, int line);
  void beginAttribute(const char* name, const char* id, const char* stereotype, const char* type, int line);
  void beginOperation(const char* name, const char* id, const char* stereotype, int line);
  void beginParameter(const char* name, const char* id, const char* stereotype, const char* type,
                      bool isReturn, int line);
  // supplier: an id or a name, as the text's attribute supplier.
  void beginDependency(const char* supplier, const char* id, const char* stereotype, int line);
  // A residence of the component begun: <resides class="...">.
  void beginResidence(const char* resident, int line);
  void beginAssociation(const char* name, const char* id, const char* stereotype, const char* orientationRole,
                        const char* orientationClassA, const char* orientationClassB, int line);
  // endClass nullptr: the end's class is its supplier.
  void beginEnd(const char* name, const char* id, const char* stereotype, const char* supplier,
                const char* endClass, const char* multiplicity, bool navigable, int line);
  // A property of the element begun last and not yet ended.
  void property(const char* set, const char* name, const char* value, int line);
  void end();

  // The selection, the security roles and the database mapping: the children of the root
  // <models> of another model document's text, which holds no models, and whose line L is the
  // line L + lineShift of this one. The text is read as it is; check it first (strictxml).
  void sections(std::string_view document, int lineShift);

  // Resolves the references and hands out the document; the builder is spent.
  std::unique_ptr<ModelDocument> finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace modeldoc
