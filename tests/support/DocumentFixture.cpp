/*
 * Puts a document, parsed from text or opened from a file, behind a shell provider, quiets the
 * provider's J2EE service, and then answers every accessor through that provider. The fixture
 * holds the provider, so what the accessors hand out should not be used after the fixture is gone.
 */
#include "support/DocumentFixture.h"

#include "modeldoc/DocJ2EEService.h"
#include "modeldoc/DocShellProvider.h"
#include "modeldoc/ModelDocument.h"

namespace testsupport {

DocumentFixture::DocumentFixture(const std::string& xml, const std::filesystem::path& baseDir)
    : provider_(std::make_unique<modeldoc::DocShellProvider>(
          modeldoc::ModelDocument::parse(xml, "fixture.xml", baseDir.string()))) {
  wire();
}

DocumentFixture::DocumentFixture(File file)
    : provider_(
          std::make_unique<modeldoc::DocShellProvider>(modeldoc::ModelDocument::open(file.path.string()))) {
  wire();
}

// Defaulted here and not in the header, where DocShellProvider is only declared: unique_ptr needs
// the complete type to delete it.
DocumentFixture::~DocumentFixture() = default;

void DocumentFixture::wire() {
  auto& service = provider_->j2ee();
  service.setEchoToStderr(false);
  service.setLogFile("");
  service.setRecordLog(true);
}

const host::OpenModels& DocumentFixture::models() const { return provider_->document().openModels(); }
modeldoc::DocJ2EEService& DocumentFixture::j2ee() { return provider_->j2ee(); }
const modeldoc::ModelDocument& DocumentFixture::document() const { return provider_->document(); }
host::Shell* DocumentFixture::shell() { return provider_->getShell(); }

host::Element* DocumentFixture::element(const std::string& qualifiedName) const {
  host::Element* e = provider_->document().findByQualifiedName(qualifiedName);
  // Throwing on null lets id() dereference the result unchecked.
  if (!e) throw std::out_of_range("no single element is named " + qualifiedName);
  return e;
}

// Both strings go in as they are, so the caller must have XML-escaped them.
std::string javaCodeModel(const std::string& name, const std::string& content) {
  return "<model name=\"" + name +
         "\" kinds=\"Java\">\n"
         "  <property set=\"Java\" name=\"JavaModelType\" value=\"Code\"/>\n" +
         content + "\n</model>\n";
}

}  // namespace testsupport
