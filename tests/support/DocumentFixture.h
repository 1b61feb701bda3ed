#pragma once

// A model document opened for one test, as the stand-in host serves it.
//
//   testsupport::DocumentFixture fx(R"(<models>
//     <model name="Shop" kinds="Java"> <class name="Cart"/> </model>
//   </models>)");
//   host::Element* cart = fx.element("Shop::Cart");   // by qualified name; throws when absent
//   fx.j2ee().logEntries();                            // every WriteLog entry, kept in memory
//   fx.j2ee().calls();                                 // SetElement, deploy, ... as recorded
//
// The log goes neither to standard error nor to a file. Relative paths in the document
// (projectRoot, outputLocation) are taken from baseDir, by default the current folder;
// docs/model-format.md describes the format, javaCodeModel() writes the usual model header.
// ModelFixture (support/ModelFixture.h) adds the wizard's shared services on top.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/Host.h"

namespace modeldoc {
class DocJ2EEService;
class DocShellProvider;
class ModelDocument;
}  // namespace modeldoc

namespace testsupport {

class DocumentFixture {
  std::unique_ptr<modeldoc::DocShellProvider> provider_;

 public:
  // From document text; a bad document raises platform::DeployError as opening a file does.
  explicit DocumentFixture(const std::string& xml, const std::filesystem::path& baseDir = {});
  struct File {
    std::filesystem::path path;
  };
  // From a document file, e.g. DocumentFixture(DocumentFixture::File{sourcePath("examples/shop/model.xml")}).
  explicit DocumentFixture(File file);
  virtual ~DocumentFixture();
  DocumentFixture(const DocumentFixture&) = delete;
  DocumentFixture& operator=(const DocumentFixture&) = delete;

  const host::OpenModels& models() const;
  modeldoc::DocJ2EEService& j2ee();
  const modeldoc::ModelDocument& document() const;
  host::Shell* shell();

  // A package, class, component or named association; throws std::out_of_range when absent.
  host::Element* element(const std::string& qualifiedName) const;
  template <class T>
  T* as(const std::string& qualifiedName) const {
    T* e = dynamic_cast<T*>(element(qualifiedName));
    if (!e) throw std::out_of_range(qualifiedName + " is not of the asked type");
    return e;
  }
  std::string id(const std::string& qualifiedName) const { return element(qualifiedName)->getId(); }

 private:
  void wire();
};

// <model name="NAME" kinds="Java"> with Java/JavaModelType "Code", then content, then </model>.
std::string javaCodeModel(const std::string& name, const std::string& content);

}  // namespace testsupport
