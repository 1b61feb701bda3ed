#pragma once

// `j2eedeploy --verify ARCHIVE...`: any WAR, EJB JAR or EAR, whoever made it, checked as a
// deployment checks its working directory, and the findings as text or as JSON.

#include <string>
#include <vector>

#include "verify/Finding.h"

namespace verify {

struct ArchiveResult {
  std::string archive;
  // The module kind's text by what it holds (META-INF/application.xml: an EAR,
  // WEB-INF/web.xml: a WAR, META-INF/ejb-jar.xml: an EJB JAR); "" for an archive that could
  // not be read or holds none of them.
  std::string kind;
  Report report;
};

// Never raises for a bad archive: what is wrong with it is its finding.
ArchiveResult verifyArchive(const std::string& path);

// "ARCHIVE (KIND): N errors, M warnings" and one line per finding.
std::string describeResults(const std::vector<ArchiveResult>& results);
// One JSON document: {"archives": [{"archive", "kind", "errors", "warnings", "findings":
// [{"severity", "file", "line", "message"}]}], "errors", "warnings", "dtdValidation"}, where
// dtdValidation says whether a catalog named the published DTD of every descriptor checked
// (else the system's own grammar of them was the check).
std::string resultsAsJson(const std::vector<ArchiveResult>& results);

}  // namespace verify
