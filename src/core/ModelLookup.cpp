#include "core/ModelLookup.h"

#include "platform/DeployError.h"
#include "platform/Text.h"

void ModelLookup::setOpenModels(const host::OpenModels* models) {
  models_ = models;
  resetJavaModelCache();
}

const host::OpenModels& ModelLookup::openModels() const {
  static const host::OpenModels kNone;
  return models_ ? *models_ : kNone;
}

host::Element* ModelLookup::findElementById(const std::string& id) const {
  for (host::Model* model : openModels()) {
    try {
      if (host::Element* e = model ? model->findElement(id) : nullptr) return e;
    } catch (const platform::DeployError&) {
      // A model whose lookup fails does not hold the element.
    }
  }
  return nullptr;
}

bool ModelLookup::isJavaModelElement(host::Element* element) {
  if (!element) return false;
  try {
    host::Model* model = element->getModel();
    const std::string key = model->getModelKey();
    if (!key.empty() && key == javaCacheKey_) return javaCacheAnswer_;
    bool java = false;
    for (const std::string& entry : text::split(model->getRootPackage()->getModelKinds(), ","))
      java = java || entry == "Java" || entry == " Java" || entry == "java" || entry == " java";
    javaCacheKey_ = key;
    javaCacheAnswer_ = java;
    return java;
  } catch (const platform::DeployError&) {
    return false;
  }
}

void ModelLookup::resetJavaModelCache() {
  javaCacheKey_.clear();
  javaCacheAnswer_ = false;
}
