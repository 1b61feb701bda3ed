#include "modeldoc/ModelDocument.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <pugixml.hpp>

#include "modeldoc/ModelDocumentParts.h"
#include "platform/DeployError.h"
#include "platform/InputFile.h"
#include "platform/Text.h"
#include "tools/StrictXml.h"

namespace fs = std::filesystem;

namespace modeldoc {

std::string DatabaseTable::columnOf(std::string_view field) const {
  for (const auto& [f, column] : columns)
    if (f == field) return std::string(column);
  return {};
}

host::Element* DocModel::findElement(const std::string& id) const {
  ElementData* found = ids ? ids->find(id) : nullptr;
  return found && found->model == this ? elementOf(found) : nullptr;
}

std::string qualifiedName(std::string_view name, const host::Element* owner) {
  std::vector<std::string> owners;
  for (const host::Element* o = owner; o; o = o->getOwner()) owners.push_back(o->getName());
  std::string text;
  for (auto it = owners.rbegin(); it != owners.rend(); ++it) {
    text += *it;
    text += "::";
  }
  text += name;
  return text;
}

// ---- the loader's outline: its parts, in turn ------------------------------------------
void Loader::reserve(std::size_t elements) {
  storage_.ids.reserve(elements);
  storage_.names.reserve(elements / 2);
  pending_.reserve(elements / 2);
}

void Loader::read(const pugi::xml_document& xml, std::size_t parsedOffsetError, bool parsed,
                  const std::string& parseError) {
  if (!parsed) fail(lineAt(parsedOffsetError), "not well-formed XML (" + parseError + ")");
  pugi::xml_node root = xml.document_element();
  checkRoot(root);
  if (auto enc = root.attribute("encoding")) {
    doc_.encoding_ = enc.value();
    if (doc_.encoding_.empty()) fail(line(root), "the encoding must not be empty");
    checkEncoding(line(root));
  }
  for (pugi::xml_node child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    if (named(child, "model"))
      readModel(child);
    else if (!readSection(child))
      unknownChild(child, root);
  }
  placeIds();
}

void Loader::resolve() {
  placeIds();
  resolveReferences();
  checkMappedFields();
}

ModelDocument::ModelDocument() = default;
ModelDocument::~ModelDocument() = default;

std::unique_ptr<ModelDocument> ModelDocument::parse(std::string xml, const std::string& sourceName,
                                                    const std::string& baseDir) {
  std::unique_ptr<ModelDocument> doc(new ModelDocument());
  doc->sourceName_ = sourceName;
  doc->storage_ = std::make_unique<Storage>(std::move(xml));
  std::string& text = doc->storage_->text;
  Loader loader(*doc, *doc->storage_, baseDir);
  loader.indexLines(text, 0);
  // A guess that spares the tables most of their growth: an element takes 60 to 100 bytes
  // of a typical document.
  loader.reserve(text.size() / 128);
  if (std::optional<strictxml::Fault> fault = strictxml::check(text))
    loader.refuse(fault->line,
                  fault->notWellFormed ? "not well-formed XML (" + fault->message + ")" : fault->message);
  {
    // In place: the names and values stay in the text, which the elements keep viewing
    // once the tree is gone.
    pugi::xml_document tree;
    pugi::xml_parse_result result =
        tree.load_buffer_inplace(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    loader.read(tree, static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0)), bool(result),
                result.description());
  }
  loader.resolve();
  return doc;
}

std::unique_ptr<ModelDocument> ModelDocument::open(const std::string& path) {
  std::string text, why;
  if (!platform::readInputFile(path, kMaxFileSize, &text, &why))
    throw platform::DeployError("ModelDocument.open", text::forMessage(path, 1024) +
                                                          ": cannot read the model document (" + why + ")");
  fs::path folder = fs::absolute(path).parent_path();
  return parse(std::move(text), path, folder.string());
}

host::Element* ModelDocument::findById(const std::string& id) const {
  return elementOf(storage_->ids.find(id));
}

host::Element* ModelDocument::findByQualifiedName(const std::string& qualifiedName) const {
  const QualifiedNameIndex::Elements found = storage_->names.find(qualifiedName);
  return found.size() == 1 ? elementOf(found.front()) : nullptr;
}

DocModel* ModelDocument::modelByPath(const std::string& path) const {
  auto it = modelsByPath_.find(path);
  return it == modelsByPath_.end() ? nullptr : it->second;
}

const DatabaseTable* ModelDocument::tableForBean(const std::string& beanId) const {
  auto it = tableByBean_.find(beanId);
  return it == tableByBean_.end() ? nullptr : &tables_[it->second];
}

const DatabaseTable* ModelDocument::tableNamed(const std::string& name) const {
  auto it = tableByName_.find(name);
  return it == tableByName_.end() ? nullptr : &tables_[it->second];
}

const DatabaseRelation* ModelDocument::relationFor(const std::string& associationId) const {
  auto it = relationByAssociation_.find(associationId);
  return it == relationByAssociation_.end() ? nullptr : &relations_[it->second];
}

std::vector<host::Association*> ModelDocument::associationsOf(const std::string& elementId) const {
  std::vector<host::Association*> out;
  auto it = storage_->associations.find(storage_->ids.find(elementId));
  if (it != storage_->associations.end())
    for (const AssociationLink* l = it->second; l; l = l->next) out.push_back(l->association);
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace modeldoc
