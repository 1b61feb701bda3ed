#pragma once

// A model document: the open models of the stand-in host, read from one XML file that a
// person writes by hand or a tool generates (docs/model-format.md describes it). Besides the
// models it holds what the host's J2EE service answers from: the host selection, the
// security roles and the database mapping.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/Host.h"

namespace modeldoc {

class DocModel;

// Its texts are views of the document's.
struct DatabaseTable {
  std::string_view name;
  std::string_view beanId;
  std::vector<std::pair<std::string_view, std::string_view>> columns;  // field name, column name
  // The column of a field, "" when the table does not map it.
  std::string columnOf(std::string_view field) const;
};

struct ForeignKey {
  std::string keyColumn;  // the referenced key column
  std::string column;     // the column that refers to it
};

struct DatabaseRelation {
  std::string associationId;
  std::string joinTable;
  std::vector<ForeignKey> foreignKeys;
};

// A slip in the document that loses content without breaking it (an unknown stereotype or
// property name, a value outside its set, a column for a field the bean lacks).
struct ModelWarning {
  std::string place;  // "shop.xml:12"
  std::string text;   // "unknown stereotype 'EJBSesionBean' on a <component> (did you mean ...)"
};

class ModelDocument {
 public:
  ~ModelDocument();
  ModelDocument(const ModelDocument&) = delete;
  ModelDocument& operator=(const ModelDocument&) = delete;

  // Opens a document file; relative paths in it are taken from the file's folder. A document
  // that is missing, not a regular file, larger than kMaxFileSize, not well-formed as a
  // conforming XML reader sees it (a DOCTYPE and any encoding but UTF-8 refused too) or
  // inconsistent raises platform::DeployError whose description names the file, the line and
  // what is wrong ("shop.xml:12: ..."). Loading takes time in proportion to the document's
  // size, whatever its shape.
  static std::unique_ptr<ModelDocument> open(const std::string& path);
  // A model of a million elements is about 80 MB.
  static constexpr std::size_t kMaxFileSize = 256u << 20;
  // The same from text: sourceName stands for the file in messages and model paths,
  // baseDir resolves relative paths ("" for the current folder). The document keeps the text
  // and parses it in place: every text of its elements is a view of it.
  static std::unique_ptr<ModelDocument> parse(std::string xml, const std::string& sourceName,
                                              const std::string& baseDir);

  const std::string& sourceName() const { return sourceName_; }
  // In document order.
  const std::vector<ModelWarning>& warnings() const { return warnings_; }
  const host::OpenModels& openModels() const { return openModels_; }
  std::size_t elementCount() const { return elementCount_; }

  host::Element* findById(const std::string& id) const;
  // A package, class, component or named association; none when no element, or more than
  // one, has that qualified name.
  host::Element* findByQualifiedName(const std::string& qualifiedName) const;
  DocModel* modelByPath(const std::string& path) const;

  // "UTF-8" unless the document says otherwise.
  const std::string& encoding() const { return encoding_; }
  // Element identifiers of the host selection, in document order.
  const std::vector<std::string>& selection() const { return selection_; }
  const std::vector<std::string>& securityRoles() const { return securityRoles_; }
  const DatabaseTable* tableForBean(const std::string& beanId) const;
  const DatabaseTable* tableNamed(const std::string& name) const;
  const DatabaseRelation* relationFor(const std::string& associationId) const;
  // The associations with an end at that element (as supplier or end class), in document order.
  std::vector<host::Association*> associationsOf(const std::string& elementId) const;

 private:
  ModelDocument();
  friend class Loader;
  friend class DocumentBuilder;
  // The text, the arena of the elements and their indexes.
  struct Storage;

  std::string sourceName_;
  std::string encoding_ = "UTF-8";
  std::vector<ModelWarning> warnings_;
  std::unique_ptr<Storage> storage_;
  std::size_t elementCount_ = 0;
  std::vector<std::unique_ptr<DocModel>> models_;
  host::OpenModels openModels_;
  std::unordered_map<std::string, DocModel*> modelsByPath_;
  std::vector<std::string> selection_;
  std::vector<std::string> securityRoles_;
  std::vector<DatabaseTable> tables_;
  std::vector<DatabaseRelation> relations_;
  std::unordered_map<std::string_view, std::size_t> tableByBean_, tableByName_, relationByAssociation_;
};

// A stable host identifier ("{8-4-4-4-12}", 38 characters) made from a text.
std::string deriveId(const std::string& text);
// The same written to id, 38 characters, for a caller that makes many.
void deriveId(std::string_view text, char* id);

}  // namespace modeldoc
