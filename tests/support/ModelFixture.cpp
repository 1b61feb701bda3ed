#include "support/ModelFixture.h"

#include "core/utils.h"

namespace testsupport {

ModelFixture::ModelFixture(const std::string& xml, const std::filesystem::path& baseDir)
    : DocumentFixture(xml, baseDir) {
  wire();
}

ModelFixture::ModelFixture(File file) : DocumentFixture(std::move(file)) { wire(); }

ModelFixture::~ModelFixture() { utils::setOpenModels(nullptr); }

void ModelFixture::wire() {
  utils::setOpenModels(&models());
  common.InitializeJ2EE(this);
  common.SetController(this);
}

}  // namespace testsupport
