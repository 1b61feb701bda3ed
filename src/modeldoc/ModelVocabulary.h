#pragma once

// The words of the model document that the wizard and its J2EE service act on: the
// stereotypes each kind of element can carry, the property sets, the J2EE property names and
// the values of the enumerated ones. A slip in one of them (EJBSesionBean, EJBVersion="2")
// silently drops content, so the loader warns about it; these say what the slip is.

#include <string>

namespace modeldoc::vocabulary {

// What is wrong with a stereotype on an element of that kind (host::kClass, ...); "" when
// nothing is: one of the kind's own written a little wrong (EJBSesionBean), or one of
// another kind's (EJBSessionBean on a class). A stereotype that resembles none of the
// wizard's ("utility") is the modeller's business and passes.
std::string stereotypeSlip(int kind, const std::string& stereotype);

// What is wrong with a property; "" when nothing is. The J2EE set's names and the values of
// its enumerated properties are checked; in the Web and Java sets only a known name or value
// written in another case (JavaModelType "code"), as other names there are the modeller's.
std::string propertySlip(const std::string& set, const std::string& name, const std::string& value);

// The element word of the document for a kind ("component", "class", ...).
const char* elementWord(int kind);

}  // namespace modeldoc::vocabulary
