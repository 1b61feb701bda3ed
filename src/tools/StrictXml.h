#pragma once

// Reading an input file (the target configuration, the model document) as a conforming
// XML parser does, before the DOM reader walks it. Beyond well-formedness this refuses what
// the DOM reader would take differently from a conforming one: a DOCTYPE (its entities and
// default attributes would be ignored, its external parts must never be fetched) and any
// encoding but UTF-8. Comments and processing instructions are allowed anywhere XML allows
// them. Elements nested deeper than kMaxDepth are refused, so no reader recurses further.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace strictxml {

constexpr int kMaxDepth = 256;

struct Fault {
  int line = 0;    // 1-based
  int column = 0;  // 1-based, in characters
  std::string message;
  // False for the refusals of this reader that XML itself allows (a DOCTYPE, an encoding).
  bool notWellFormed = true;
};

// What the check reads, for a reader that would otherwise parse the document a second time:
// each element as its start tag is read, with its attributes as XML gives their values
// (references replaced, blanks normalised; namespace declarations are not handed over), and
// its end. The texts handed over last for the call only. Elements are handed over until the
// first fault, which the check still answers.
class ElementSink {
 public:
  // A name as written ("UML:Class"): its prefix ("" for none) and the rest.
  struct Name {
    std::string_view prefix;
    std::string_view local;
    bool is(std::string_view qualified) const {
      if (prefix.empty()) return local == qualified;
      return qualified.size() == prefix.size() + 1 + local.size() && qualified.starts_with(prefix) &&
             qualified[prefix.size()] == ':' && qualified.ends_with(local);
    }
    std::string text() const {
      return prefix.empty() ? std::string(local) : std::string(prefix) + ":" += local;
    }
  };
  struct Attribute {
    Name name;
    std::string_view value;
  };

  virtual ~ElementSink() = default;
  // offset: where the start tag begins (its '<') in the document.
  virtual void start(const Name& name, std::span<const Attribute> attributes, std::size_t offset) = 0;
  virtual void end() = 0;
};

// The first fault of the document, none when it may be read. An exception from the sink
// stops the check and is raised once the check has let go of the document.
std::optional<Fault> check(std::string_view document, ElementSink* sink = nullptr);

}  // namespace strictxml
