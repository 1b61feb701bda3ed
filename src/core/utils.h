#pragma once

// Element lookup, model tests and naming: the free functions of the utils module.

#include <string>

#include "host/Host.h"

namespace utils {

// The open model documents, given by the controller at start-up.
void setOpenModels(const host::OpenModels* models);
const host::OpenModels& getOpenModels();

// The element with that identifier from whichever open model holds it, or none. A model
// whose lookup fails counts as not holding it.
host::Element* findElementById(const std::string& id);
// Whether the element's model lists "Java" among its kinds. Remembers the last model asked
// about, so a run of questions about one model reads its kinds once.
bool isJavaModelElement(host::Element* element);
void resetJavaModelCache();
// The root's "Web"/"Context" when its kinds list holds "Web"; "" otherwise or on failure.
std::string getWebContext(host::Package* rootPackage);

// The qualified name without the model segment, joined with ".": "" for none.
std::string getJavaName(host::Element* element);
std::string getJavaPackageName(host::Element* package);
// The same segments joined with "/" and followed by ".class".
std::string getClassFilePath(host::Element* javaClass);

std::string getJndiNameProperty(host::Element* bean);
std::string getJndiName(host::Element* bean);
std::string getLocalJndiName(host::Element* bean);
std::string getEjbRefName(host::AssociationEnd* end);

// The container-managed field an accessor stands for: getOrderId gives orderId; a name too
// short to be an accessor gives "".
std::string fieldFromAccessor(const std::string& operationName);

}  // namespace utils
