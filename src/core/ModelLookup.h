#pragma once

// The open model documents and the lookups over them. The shared services object holds one:
// the controller gives it the host's documents when it connects (HostConnection::attach), a
// test fixture its own.

#include <string>

#include "host/Host.h"

class ModelLookup {
 public:
  // Also forgets the Java-model answer remembered.
  void setOpenModels(const host::OpenModels* models);
  // None until set.
  const host::OpenModels& openModels() const;

  // The element with that identifier from whichever open model holds it, or none. A model
  // whose lookup fails counts as not holding it.
  host::Element* findElementById(const std::string& id) const;
  // Whether the element's model lists "Java" among its kinds. Remembers the last model asked
  // about, so a run of questions about one model reads its kinds once.
  bool isJavaModelElement(host::Element* element);
  void resetJavaModelCache();

 private:
  const host::OpenModels* models_ = nullptr;
  // The model key last asked about and its answer.
  std::string javaCacheKey_;
  bool javaCacheAnswer_ = false;
};
