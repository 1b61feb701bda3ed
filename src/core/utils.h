#pragma once

// Model tests and naming: the free functions of the utils module. Looking elements up in
// the open models is ModelLookup's (core/ModelLookup.h).

#include <string>

#include "host/Host.h"

namespace utils {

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
