/*
 * Once the base class has opened the document, hands its open models to the shared services, then
 * the fixture itself as their controller.
 */
#include "support/ModelFixture.h"

namespace testsupport {

ModelFixture::ModelFixture(const std::string& xml, const std::filesystem::path& baseDir)
    : DocumentFixture(xml, baseDir) {
  wire();
}

ModelFixture::ModelFixture(File file) : DocumentFixture(std::move(file)) { wire(); }

ModelFixture::~ModelFixture() = default;

void ModelFixture::wire() {
  common.models().setOpenModels(&models());
  common.InitializeJ2EE(this);
  common.SetController(this);
}

}  // namespace testsupport
