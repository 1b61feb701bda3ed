#pragma once

// Checks for generated descriptors: well-formedness, and the order of an element's children
// against the sequence its DTD prescribes.

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace testsupport {

// Parses the text into doc; fails with the parser's message and offset when it is not
// well-formed XML, and when the system's grammar table and the DTD its DOCTYPE names judge
// it differently (where the reference DTDs are at hand).
::testing::AssertionResult parsesAsXml(const std::string& text, pugi::xml_document& doc);

// Every element child of parent has a name listed in order, and the children appear in
// that order (repeats allowed, nothing out of place).
::testing::AssertionResult childrenInOrder(const pugi::xml_node& parent,
                                           const std::vector<std::string>& order);

}  // namespace testsupport
