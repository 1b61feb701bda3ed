#pragma once

// Checking a descriptor as a conforming XML parser does: well-formedness always, then its
// grammar. Where the standard XML catalog (the variable XML_CATALOG_FILES) resolves the
// public identifier of its DOCTYPE, libxml2 validates it against that DTD; otherwise, where
// the system knows the grammar of that public identifier (DescriptorGrammar.h), the
// system's own table of it is the check.
//
// A descriptor is untrusted. Nothing is fetched from the network, no external entity is
// substituted, and the only file ever read on a descriptor's behalf is the DTD the catalog
// names for its public identifier, when it is a regular file: a SYSTEM identifier naming
// /etc/passwd, a FIFO or a file beside the archive is refused unread.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace xmlvalidation {

struct Problem {
  Problem(int line, std::string message, std::optional<std::vector<int>> element = std::nullopt)
      : line(line), message(std::move(message)), element(std::move(element)) {}
  int line = 0;
  std::string message;
  // For a finding of the system's grammar: the element it is about, as the position of each
  // element among its parent's element children, from the root ({} for the root itself).
  std::optional<std::vector<int>> element;
};

struct Result {
  bool wellFormed = false;
  // Checked against a grammar: its DTD (dtd) or the system's table of it (grammar names it).
  bool validated = false;
  bool dtd = false;
  std::string grammar;
  // Its DOCTYPE's public identifier as XML compares it, "" for none.
  std::string publicId;
  std::vector<Problem> problems;
  // A document with a DOCTYPE whose root element some grammar is known for, but that no
  // grammar was found for by its public identifier: why it was not checked against one.
  std::optional<Problem> unchecked;
  bool ok() const { return wellFormed && problems.empty(); }
  // Every problem as "file:line: message", one a line.
  std::string describe(const std::string& file) const;
};

// Whether XML_CATALOG_FILES names a catalog file that exists.
bool catalogConfigured();

struct Options {
  // Elements left out of the check against the grammar, for a caller that reports them on
  // its own; well-formedness is checked with them in place.
  std::vector<std::string> setAside;
  // Which grammar: the DTD where the catalog resolves it, else the system's table; or only
  // one of the two (for comparing them).
  enum class Against { Best, Table, Dtd };
  Against against = Against::Best;
};

// The document's text in UTF-8, for a reader that knows no other encoding: read in the
// encoding a conforming parser reads it in (its byte order mark or how "<?" is written,
// else its XML declaration, else UTF-8), its lines and everything else as they are. A text
// that is UTF-8 already, or that cannot be read in its encoding, is answered as it is (the
// check says what is wrong with it).
std::string asUtf8(const std::string& text);

Result checkFile(const std::string& path, const Options& options = {});
// The same for a document in memory; name stands for it in libxml2's own messages.
Result checkText(const std::string& text, const std::string& name, const Options& options = {});

}  // namespace xmlvalidation
