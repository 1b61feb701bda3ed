#include "core/ModelLookup.h"

#include "host/Tolerate.h"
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
    // A model whose lookup fails does not hold the element.
    if (host::Element* e = host::tolerate([&] { return model ? model->findElement(id) : nullptr; })) return e;
  }
  return nullptr;
}

bool ModelLookup::isJavaModelElement(host::Element* element) {
  if (!element) return false;
  return host::tolerate(
      [&] {
        host::Model* model = element->getModel();
        const std::string key = model->getModelKey();
        if (!key.empty() && key == javaCacheKey_) return javaCacheAnswer_;
        bool java = false;
        for (const std::string& entry : text::split(model->getRootPackage()->getModelKinds(), ","))
          java = java || entry == "Java" || entry == " Java" || entry == "java" || entry == " java";
        javaCacheKey_ = key;
        javaCacheAnswer_ = java;
        return java;
      },
      false);
}

void ModelLookup::resetJavaModelCache() {
  javaCacheKey_.clear();
  javaCacheAnswer_ = false;
}
