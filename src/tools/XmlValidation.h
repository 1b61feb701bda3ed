#pragma once

// Checking a descriptor file as a conforming XML parser does: well-formedness always, and
// validity against the DTD its DOCTYPE names where the standard XML catalog (the variable
// XML_CATALOG_FILES, libxml2's own lookup) resolves that DTD. Nothing is fetched from the
// network and no external entity is read but a DTD the catalog names.

#include <string>
#include <vector>

namespace xmlvalidation {

struct Problem {
  int line = 0;
  std::string message;
};

struct Result {
  bool wellFormed = false;
  // Whether the DTD was found through the catalog and the file checked against it.
  bool validated = false;
  std::vector<Problem> problems;
  bool ok() const { return wellFormed && problems.empty(); }
  // Every problem as "file:line: message", one a line.
  std::string describe(const std::string& file) const;
};

// Whether XML_CATALOG_FILES names a catalog file that exists.
bool catalogConfigured();

struct Options {
  // Elements taken out before the document is checked against its DTD, for a caller that
  // reports them on its own; well-formedness is checked with them in place.
  std::vector<std::string> setAside;
};

Result checkFile(const std::string& path);
// The same for a document in memory; name stands for it in libxml2's own messages.
Result checkText(const std::string& text, const std::string& name, const Options& options = {});

}  // namespace xmlvalidation
