#pragma once

// What a verification finds: each finding names the file and line, says what is wrong and,
// when a deployment wrote the file, the model element the faulty entry came from.

#include <optional>
#include <string>
#include <vector>

namespace verify {

enum class Severity { Warning, Error };

// What a finding is about, in the descriptors' own terms; the model element is looked up
// from it (a bean by its name in the JAR, a class by its Java name, ...).
struct Subject {
  enum class Kind { Bean, Class, WebComponent, Reference, Relation, File };
  Kind kind;
  std::string name;
};

struct ModelElement {
  std::string name;
  std::string id;
};

struct Finding {
  Severity severity = Severity::Error;
  std::string file;  // a full path, or "Shop.ear!/WebJar.war!/WEB-INF/web.xml"
  int line = 0;      // 0 when the finding is about the whole file
  std::string message;
  // Candidates for the model element, the most telling first.
  std::vector<Subject> subjects;
  std::optional<ModelElement> element;

  // "FILE:LINE: MESSAGE (model element "NAME" ID)".
  std::string describe() const;
};

struct Report {
  std::vector<Finding> findings;
  // Every descriptor that was checked, as findings name files.
  std::vector<std::string> descriptors;
  // Whether XML_CATALOG_FILES named a catalog and it resolved the DTD of every descriptor
  // checked against a grammar; where it did not, the system's own grammar of the DTD was
  // the check.
  bool catalog = false;

  int count(Severity severity) const;
  int errors() const { return count(Severity::Error); }
  int warnings() const { return count(Severity::Warning); }
};

}  // namespace verify
