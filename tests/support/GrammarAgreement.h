#pragma once

// The system's grammar tables held against the published DTDs: where the reference DTDs lie
// beside the project (../shared/dtd, with their catalog), a descriptor is checked both ways
// and the two verdicts must agree. The tag library DTDs come from the servlet API jar of
// the Tomcat package.

#include <gtest/gtest.h>

#include <string>

#include "tools/XmlValidation.h"

namespace testsupport {

// The catalogs of the reference DTDs, separated by blanks as XML_CATALOG_FILES takes them;
// "" when ../shared/dtd is not there.
std::string referenceCatalogs();
// Why referenceCatalogs() is "", for a test that skips.
std::string noReferenceReason();

struct Verdicts {
  xmlvalidation::Result table;
  xmlvalidation::Result dtd;
};
// The document checked against the system's table and against the DTD, with the reference
// catalogs in place.
Verdicts verdicts(const std::string& text, const std::string& name);

// Success when the two verdicts agree, or when there is nothing to compare (no reference
// DTDs, or a document whose DOCTYPE names none of them); the failure shows both.
::testing::AssertionResult grammarVerdictsAgree(const std::string& text, const std::string& name);

// xmlvalidation::checkFile, and the verdicts of the file compared as above.
xmlvalidation::Result checkDescriptorFile(const std::string& path);

}  // namespace testsupport
