#pragma once

// The grammar of every descriptor the system writes or meets, checked without the published
// DTDs (whose licences forbid shipping them): the project's own compact tables of what
// their element declarations say (DescriptorGrammars.cpp), each compiled once into a
// matcher. For every element: the children it holds, in which order and how many (one
// automaton per content model), or that it holds text only, or nothing; and the attributes
// it may carry.
//
// A table is written as the declarations read, without commas:
//   {"servlet", "icon? servlet-name display-name? description? (servlet-class | jsp-file)"}
// names in sequence, "(a | b)" for one of them, "?", "*" and "+" for how many.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace grammar {

// A table as written: the elements with children, the text-only and empty ones (names
// separated by blanks), the elements that may carry an ID attribute "id" ("*" for every
// element), and further attributes ("name" allowed, "name!" required, "name=value" fixed).
struct Table {
  const char* title;  // "web-app 2.3", as messages name it
  const char* root;
  std::vector<std::pair<const char*, const char*>> elements;
  const char* text;
  const char* empty;
  const char* ids;
  std::vector<std::pair<const char*, const char*>> attributes;
};

class Grammar;

// The grammar of the descriptors whose DOCTYPE gives this public identifier; none for one
// the system has no table of.
const Grammar* forPublicId(std::string_view publicId);
// Every public identifier a grammar is known by, with its grammar.
const std::vector<std::pair<std::string, const Grammar*>>& known();

// An element as the check sees it: its name and the line it starts on.
struct Child {
  std::string_view name;
  int line = 0;
};

// Where a sequence of children breaks its parent's content model: the index of the child
// that may not stand where it does (the count of children when the parent ends too early),
// and what the grammar wanted there.
struct Misfit {
  std::size_t at = 0;
  std::string message;
};

class Grammar {
 public:
  enum class Content { Children, Text, Empty };
  struct Attribute {
    std::string name;
    bool required = false;
    bool id = false;  // an ID: an XML name, unique in the document
    std::optional<std::string> fixed;
  };

  // Raises platform::DeployError when the table is not well written (a fault of ours).
  explicit Grammar(const Table& table);
  ~Grammar();
  Grammar(const Grammar&) = delete;
  Grammar& operator=(const Grammar&) = delete;

  const std::string& title() const { return title_; }
  const std::string& root() const { return root_; }
  bool declares(std::string_view element) const;
  // What the declared element holds; Children for one not declared.
  Content content(std::string_view element) const;
  // The attribute the declared element may carry under that name, or none.
  const Attribute* attribute(std::string_view element, std::string_view name) const;
  const std::vector<Attribute>& attributes(std::string_view element) const;

  // The element children of a declared element with children, against its content model.
  std::optional<Misfit> checkChildren(std::string_view parent, const std::vector<Child>& children) const;

 private:
  struct Model;
  struct Element;
  const Element* find(std::string_view name) const;
  int symbolOf(std::string_view name) const;  // -1 for a name the grammar does not know
  std::string elementsHolding(std::string_view child) const;

  std::string title_;
  std::string root_;
  std::vector<std::unique_ptr<Element>> elements_;
  std::vector<std::string> symbols_;  // element names, by number
  std::map<std::string, int, std::less<>> numbers_;
};

// The tables, in DescriptorGrammars.cpp: each with the public identifiers that name it.
std::vector<std::pair<const Table*, std::vector<const char*>>> tables();

}  // namespace grammar
