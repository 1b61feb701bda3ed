#pragma once

// Everything a model document answers, as text, so that two documents meant to be one (a
// document built by calls and the one its text makes) are compared whole: the models and
// their elements in model order with ids, stereotypes, properties, types, relationships,
// association ends and the associations at each element; the lookups by id and by qualified
// name; the selection, the security roles and the database mapping. Where an element is
// written (its line) is left out.

#include <string>

namespace modeldoc {
class ModelDocument;
}

namespace testsupport {

std::string documentListing(const modeldoc::ModelDocument& document);

}  // namespace testsupport
