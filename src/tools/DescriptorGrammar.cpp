/*
 * Compiles the content models of a grammar table into deterministic automata and runs lists of
 * child names through them, answering with a message about the first child that does not fit.
 * ModelReader turns a model's text into a tree of Particles, positionsOf works out which name may
 * follow which, and Model::compile merges these positions into states. The Grammar constructor
 * drives this and gives each element name a number, so that models and checks compare integers.
 * The registry at the end builds the grammars at the first lookup; after that they are only read.
 */
#include "tools/DescriptorGrammar.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <set>

#include "platform/DeployError.h"
#include "platform/Text.h"

namespace grammar {
namespace {

// The two parts are joined into one sentence, so what must start with a verb: "the grammar table
// web-app 2.3 declares <icon> twice".
[[noreturn]] void tableFault(const std::string& title, const std::string& what) {
  throw platform::DeployError("Grammar.compile", "the grammar table " + title + " " + what);
}

// Runs of blanks yield no empty words, and a null text yields no words at all.
std::vector<std::string> words(const char* text) {
  std::vector<std::string> found;
  for (const std::string& word : text::split(text ? text : "", ' '))
    if (!word.empty()) found.push_back(word);
  return found;
}

std::string tag(std::string_view name) { return "<" + std::string(name) + ">"; }

// "<a>", "<a> and <b>", "<a>, <b> and <c>"; with "or" for alternatives.
std::string listed(const std::vector<std::string>& names, const char* last = " and ") {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? last : ", ";
    text += tag(names[i]);
  }
  return text;
}

// n is how many came before, so 1 gives "a second"; from 4 on the answer is "another".
std::string ordinal(std::size_t n) {
  const char* const names[] = {"a first", "a second", "a third", "a fourth"};
  return n < 4 ? names[n] : "another";
}

std::string count(std::size_t n) {
  const char* const names[] = {"none", "one", "two", "three"};
  return n < 4 ? names[n] : std::to_string(n);
}

// A content model read from its text: a name, a sequence or a choice, with how many.
struct Particle {
  // Name uses symbol and leaves parts empty; Sequence and Choice use parts and leave symbol at -1.
  enum class Kind { Name, Sequence, Choice } kind = Kind::Name;
  char repeat = 0;  // 0, '?', '*' or '+'
  int symbol = -1;
  std::vector<Particle> parts;
};

// A recursive descent over the text: choice calls sequence, sequence calls item, and item calls
// choice again inside brackets. at_ is the shared read position and only moves forward. A badly
// written model ends in an exception, never in a partial tree.
class ModelReader {
 public:
  ModelReader(std::string_view text, const std::function<int(const std::string&)>& symbolOf,
              const std::string& where)
      : text_(text), symbolOf_(symbolOf), where_(where) {}

  Particle read() {
    Particle whole = choice();
    skipBlanks();
    // choice() stops at a bracket it did not open, so "a b)" arrives here with ")" unread and is
    // refused.
    if (at_ != text_.size()) fail("has \"" + std::string(text_.substr(at_)) + "\" left over");
    return whole;
  }

 private:
  Particle choice() {
    Particle first = sequence();
    skipBlanks();
    // Without a "|" the sequence is handed up as it is, so a Choice has at least two parts.
    if (peek() != '|') return first;
    Particle result;
    result.kind = Particle::Kind::Choice;
    result.parts.push_back(std::move(first));
    while (peek() == '|') {
      ++at_;
      result.parts.push_back(sequence());
      skipBlanks();
    }
    return result;
  }

  // Reads items up to "|", ")" or the end, leaving that character for the caller. An empty
  // stretch, as in "()" or "a |", is refused, and a single item is returned without a Sequence
  // around it.
  Particle sequence() {
    Particle result;
    result.kind = Particle::Kind::Sequence;
    for (skipBlanks(); at_ < text_.size() && peek() != '|' && peek() != ')'; skipBlanks())
      result.parts.push_back(item());
    if (result.parts.empty()) fail("has an empty group");
    if (result.parts.size() == 1) return std::move(result.parts.front());
    return result;
  }

  Particle item() {
    Particle result;
    if (peek() == '(') {
      ++at_;
      result = choice();
      skipBlanks();
      if (peek() != ')') fail("has an unclosed group");
      ++at_;
      // A group's own count goes round the whole group.
      if (result.repeat != 0) {
        // A Particle has room for one count only. "(a+)?" therefore becomes a Sequence marked "?"
        // whose single part is the Name marked "+"; writing "?" over the "+" would lose the
        // repetition.
        Particle inner = std::move(result);
        result = Particle{};
        result.kind = Particle::Kind::Sequence;
        result.parts.push_back(std::move(inner));
      }
    } else {
      const std::size_t start = at_;
      while (at_ < text_.size() && std::string_view(" ()|?*+").find(text_[at_]) == std::string_view::npos)
        ++at_;
      if (at_ == start) fail("has no name at \"" + std::string(text_.substr(start)) + "\"");
      result.symbol = symbolOf_(std::string(text_.substr(start, at_ - start)));
    }
    // The count must touch its name or bracket: in "a ?" the blank ends the item, and the "?" then
    // fails as an item without a name.
    if (at_ < text_.size() && std::string_view("?*+").find(text_[at_]) != std::string_view::npos)
      result.repeat = text_[at_++];
    return result;
  }

  // The '\0' at the end matches none of the characters compared with, so callers need no range
  // check of their own.
  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  void skipBlanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  [[noreturn]] void fail(const std::string& what) const { tableFault(where_, what); }

  std::string_view text_;
  std::size_t at_ = 0;
  // Kept by reference, so the function must outlive the reader; the Grammar constructor passes a
  // named std::function for this.
  const std::function<int(const std::string&)>& symbolOf_;
  std::string where_;
};

}  // namespace

// A content model as an automaton: the positions of its names (Glushkov's construction),
// made deterministic. State 0 is the start.
struct Grammar::Model {
  struct State {
    bool accepting = false;
    // Holds at most one entry per symbol, which lets step() stop at the first match.
    std::vector<std::pair<int, int>> next;  // symbol, state
  };
  std::vector<State> states;
  // The symbols used anywhere in the model. It separates a child that is merely misplaced from one
  // that can never stand in this parent.
  std::set<int> alphabet;

  // Answers -1 when the symbol cannot be read in this state.
  int step(int state, int symbol) const {
    for (const auto& [s, to] : states[static_cast<std::size_t>(state)].next)
      if (s == symbol) return to;
    return -1;
  }

  // The shortest run of names from state that ends where done says; their symbols.
  std::optional<std::vector<int>> shortestRun(int from, const std::function<bool(int)>& done) const {
    // A breadth-first search, so the first state that satisfies done is reached by the fewest
    // names. In cameFrom, -2 marks a state not yet seen and -1 the starting one; via holds the
    // symbol that led to each state. When from itself satisfies done, the run is empty.
    std::vector<int> cameFrom(states.size(), -2), via(states.size(), -1);
    std::deque<int> queue{from};
    cameFrom[static_cast<std::size_t>(from)] = -1;
    while (!queue.empty()) {
      const int state = queue.front();
      queue.pop_front();
      if (done(state)) {
        std::vector<int> run;
        for (int s = state; cameFrom[static_cast<std::size_t>(s)] != -1;
             s = cameFrom[static_cast<std::size_t>(s)])
          run.insert(run.begin(), via[static_cast<std::size_t>(s)]);
        return run;
      }
      for (const auto& [symbol, to] : states[static_cast<std::size_t>(state)].next) {
        if (cameFrom[static_cast<std::size_t>(to)] != -2) continue;
        cameFrom[static_cast<std::size_t>(to)] = state;
        via[static_cast<std::size_t>(to)] = symbol;
        queue.push_back(to);
      }
    }
    return std::nullopt;
  }

  static std::unique_ptr<Model> compile(const Particle& whole);
};

namespace {

// Both vectors are indexed by position and grow together. A name written twice in a model gets two
// positions with the same symbol.
struct Positions {
  std::vector<int> symbol;            // of each position
  std::vector<std::set<int>> follow;  // what may follow each position
};

// What a part shows to its surroundings: whether it can match nothing, and the positions it can
// begin and end with.
struct Reach {
  bool nullable = false;
  std::set<int> first, last;
};

// Numbers the names from left to right and links each to its possible successors. For "a b? c" the
// positions are 0, 1 and 2; follow becomes {1, 2} for a and {2} for b, while first is {0} and last
// is {2}.
Reach positionsOf(const Particle& p, Positions& positions) {
  Reach reach;
  switch (p.kind) {
    case Particle::Kind::Name: {
      const int position = static_cast<int>(positions.symbol.size());
      positions.symbol.push_back(p.symbol);
      positions.follow.emplace_back();
      reach.first = reach.last = {position};
      break;
    }
    case Particle::Kind::Choice:
      for (const Particle& part : p.parts) {
        const Reach r = positionsOf(part, positions);
        reach.nullable = reach.nullable || r.nullable;
        reach.first.insert(r.first.begin(), r.first.end());
        reach.last.insert(r.last.begin(), r.last.end());
      }
      break;
    case Particle::Kind::Sequence: {
      // Starts as true because nothing has been read yet, which lets the first part add its own
      // first positions.
      reach.nullable = true;
      for (const Particle& part : p.parts) {
        const Reach r = positionsOf(part, positions);
        // The links must be made before last is updated below, while it still describes the parts
        // to the left of this one.
        for (int l : reach.last)
          positions.follow[static_cast<std::size_t>(l)].insert(r.first.begin(), r.first.end());
        if (reach.nullable) reach.first.insert(r.first.begin(), r.first.end());
        // A part that must be present hides what stood before it; an optional one leaves the
        // earlier ends in place, so after "a b?" both a and b are last.
        if (!r.nullable) reach.last.clear();
        reach.last.insert(r.last.begin(), r.last.end());
        reach.nullable = reach.nullable && r.nullable;
      }
      break;
    }
  }
  // Repetition leads from each end back to each beginning: for "a+" position 0 follows itself.
  // This comes after the switch, so it covers names and groups alike.
  if (p.repeat == '*' || p.repeat == '+')
    for (int l : reach.last)
      positions.follow[static_cast<std::size_t>(l)].insert(reach.first.begin(), reach.first.end());
  if (p.repeat == '*' || p.repeat == '?') reach.nullable = true;
  return reach;
}

}  // namespace

std::unique_ptr<Grammar::Model> Grammar::Model::compile(const Particle& whole) {
  Positions positions;
  const Reach reach = positionsOf(whole, positions);
  auto model = std::make_unique<Model>();
  model->alphabet.insert(positions.symbol.begin(), positions.symbol.end());
  // A state is the set of positions last read; -1 stands for the start.
  std::map<std::set<int>, int> numbers;
  // Runs parallel to model->states: pending[i] is the set that state i stands for.
  std::vector<std::set<int>> pending;
  auto number = [&](const std::set<int>& set) {
    auto [at, fresh] = numbers.emplace(set, static_cast<int>(model->states.size()));
    if (fresh) {
      State state;
      // The start accepts if the whole model may be empty, another state if one of its positions
      // can come last.
      state.accepting = std::any_of(
          set.begin(), set.end(), [&](int p) { return p == -1 ? reach.nullable : reach.last.count(p) != 0; });
      model->states.push_back(std::move(state));
      pending.push_back(set);
    }
    return at->second;
  };
  number({-1});
  for (std::size_t done = 0; done < pending.size(); ++done) {
    // Positions with the same symbol are gathered into one target, which makes the automaton
    // deterministic. In "(a b | a c)" the start reads a into the single state {0, 2}, from where b
    // leads to {1} and c to {3}.
    std::map<int, std::set<int>> bySymbol;
    for (int p : pending[done])
      for (int q : p == -1 ? reach.first : positions.follow[static_cast<std::size_t>(p)])
        bySymbol[positions.symbol[static_cast<std::size_t>(q)]].insert(q);
    for (const auto& [symbol, set] : bySymbol) {
      // number() may add a state and so move the vector; its answer is taken before states[done]
      // is touched.
      const int to = number(set);
      model->states[done].next.emplace_back(symbol, to);
    }
  }
  return model;
}

struct Grammar::Element {
  std::string name;
  Content content = Content::Text;
  std::unique_ptr<Model> model;
  std::vector<Attribute> attributes;
};

// Elements are declared first, then the names in the models are checked against them, then
// attributes are added, and the sort comes last. Lookups in here go through byName, because find()
// needs the sorted order.
Grammar::Grammar(const Table& table) : title_(table.title), root_(table.root) {
  auto symbolOf = [&](const std::string& name) {
    auto [at, fresh] = numbers_.emplace(name, static_cast<int>(symbols_.size()));
    if (fresh) symbols_.push_back(name);
    return at->second;
  };
  std::map<std::string, Element*, std::less<>> byName;
  auto declare = [&](const std::string& name, Content content) -> Element& {
    if (byName.count(name)) tableFault(title_, "declares <" + name + "> twice");
    // Each element is allocated on its own, so the pointers in byName and the returned reference
    // survive the growth and the sorting of elements_.
    elements_.push_back(std::make_unique<Element>());
    Element& element = *elements_.back();
    element.name = name;
    element.content = content;
    byName.emplace(name, &element);
    // Gives a number also to names that occur in no model, such as a root, so that symbols_ covers
    // every declared element.
    symbolOf(name);
    return element;
  };
  const std::function<int(const std::string&)> symbol = symbolOf;
  for (const auto& [name, model] : table.elements)
    declare(name, Content::Children).model =
        Model::compile(ModelReader(model, symbol, title_ + " (<" + name + ">)").read());
  for (const std::string& name : words(table.text)) declare(name, Content::Text);
  for (const std::string& name : words(table.empty)) declare(name, Content::Empty);
  // Must wait until all three lists are declared, since a model may name elements that are
  // declared after it.
  for (const std::string& name : symbols_)
    if (!byName.count(name)) tableFault(title_, "names <" + name + "> without declaring it");
  if (!byName.count(root_)) tableFault(title_, "does not declare its root <" + root_ + ">");

  const bool idEverywhere = std::string_view(table.ids) == "*";
  for (const std::string& name : idEverywhere ? symbols_ : words(table.ids)) {
    if (!byName.count(name)) tableFault(title_, "gives an id to the undeclared <" + name + ">");
    byName[name]->attributes.push_back({"id", false, true, std::nullopt});
  }
  for (const auto& [name, list] : table.attributes) {
    if (!byName.count(std::string(name)))
      tableFault(title_, "gives attributes to the undeclared <" + std::string(name) + ">");
    for (std::string word : words(list)) {
      Attribute attribute;
      // "version=2.3" gives the name version with the fixed value 2.3, and "name!" gives a
      // required name. The "=" is looked for first, so a "!" after it belongs to the value.
      if (const auto equals = word.find('='); equals != std::string::npos) {
        attribute.fixed = word.substr(equals + 1);
        word.erase(equals);
      } else if (word.ends_with('!')) {
        attribute.required = true;
        word.pop_back();
      }
      attribute.name = word;
      byName[std::string(name)]->attributes.push_back(std::move(attribute));
    }
  }
  std::sort(elements_.begin(), elements_.end(),
            [](const auto& a, const auto& b) { return a->name < b->name; });
}

// Defined here because Element is complete only in this file, and destroying elements_ needs the
// complete type.
Grammar::~Grammar() = default;

const Grammar::Element* Grammar::find(std::string_view name) const {
  // A binary search, which relies on the constructor having sorted elements_ by name.
  auto at = std::lower_bound(elements_.begin(), elements_.end(), name,
                             [](const auto& element, std::string_view n) { return element->name < n; });
  return at != elements_.end() && (*at)->name == name ? at->get() : nullptr;
}

bool Grammar::declares(std::string_view element) const { return find(element) != nullptr; }

Grammar::Content Grammar::content(std::string_view element) const {
  const Element* found = find(element);
  return found ? found->content : Content::Children;
}

const std::vector<Grammar::Attribute>& Grammar::attributes(std::string_view element) const {
  // Static, so that the reference returned for an undeclared element stays valid.
  static const std::vector<Attribute> none;
  const Element* found = find(element);
  return found ? found->attributes : none;
}

const Grammar::Attribute* Grammar::attribute(std::string_view element, std::string_view name) const {
  for (const Attribute& a : attributes(element))
    if (a.name == name) return &a;
  return nullptr;
}

std::string Grammar::elementsHolding(std::string_view child) const {
  std::vector<std::string> holders;
  for (const auto& element : elements_)
    if (element->model && element->model->alphabet.count(symbolOf(child))) holders.push_back(element->name);
  if (holders.empty()) return title_ + " has it only as the root";
  return title_ + " has it only in " + listed(holders);
}

int Grammar::symbolOf(std::string_view name) const {
  const auto at = numbers_.find(name);
  return at == numbers_.end() ? -1 : at->second;
}

std::optional<Misfit> Grammar::checkChildren(std::string_view parent,
                                             const std::vector<Child>& children) const {
  const Element* element = find(parent);
  // Elements with text only or without content have no model and pass here without a finding;
  // content() tells them apart.
  if (!element || !element->model) return std::nullopt;
  const Model& model = *element->model;
  auto names = [&](const std::vector<int>& run) {
    std::vector<std::string> result;
    for (int s : run) result.push_back(symbols_[static_cast<std::size_t>(s)]);
    return result;
  };
  // states[j] is the state before the child read[j], so states is always one longer than read. The
  // search for a blocking child below depends on this.
  std::vector<int> states{0};
  std::vector<std::size_t> read;  // the children matched, by index
  for (std::size_t i = 0; i < children.size(); ++i) {
    const int symbol = symbolOf(children[i].name);
    // An element the grammar does not declare is reported on its own.
    if (symbol < 0) continue;
    const int next = model.step(states.back(), symbol);
    if (next >= 0) {
      states.push_back(next);
      read.push_back(i);
      continue;
    }
    const std::string child = tag(children[i].name);
    if (!model.alphabet.count(symbol))
      return Misfit{i, child + " may not stand in " + tag(parent) + ": " + elementsHolding(children[i].name)};
    // Tries whether the child would fit after some further names. With "a b? c" and c as the first
    // child, the shortest run is a alone, so <a> is reported as wanted before <c>.
    if (auto missing = model.shortestRun(states.back(), [&](int s) { return model.step(s, symbol) >= 0; }))
      return Misfit{i,
                    title_ + " wants " + listed(names(*missing)) + " before " + child + " in " + tag(parent)};
    // Nothing ahead makes room for the child, so the walk goes back to the latest state that would
    // have taken it. With "a b? c" and the children a, c, b, the state after a takes b, and c is
    // named as the blocker.
    for (std::size_t j = read.size(); j-- > 0;) {
      if (model.step(states[j], symbol) < 0) continue;
      const Child& blocker = children[read[j]];
      // The place was taken by the same name, so this is one too many: for a second a in "a b? c",
      // before is 1 and the message says "a second" and "allows one".
      if (blocker.name == children[i].name) {
        std::size_t before = 0;
        int firstLine = 0;
        for (std::size_t k : read)
          if (children[k].name == children[i].name && before++ == 0) firstLine = children[k].line;
        return Misfit{i, ordinal(before) + " " + child + " in " + tag(parent) + ": " + title_ + " allows " +
                             count(before) + " (the first at line " + std::to_string(firstLine) + ")"};
      }
      return Misfit{i, tag(blocker.name) + " (line " + std::to_string(blocker.line) + ") before " + child +
                           ": " + title_ + " wants " + child + " before " + tag(blocker.name)};
    }
    return Misfit{i, child + " may not stand there in " + tag(parent)};
  }
  if (model.states[static_cast<std::size_t>(states.back())].accepting) return std::nullopt;
  // What is missing at the end: one of several names, or a run of them.
  std::vector<std::string> oneOf;
  // Collects the names that would each complete the parent alone. After servlet-name in
  // "servlet-name (servlet-class | jsp-file)" both alternatives qualify and are joined with "or";
  // with fewer than two, the shortest run to an accepting state is named instead.
  for (const auto& [symbol, to] : model.states[static_cast<std::size_t>(states.back())].next)
    if (model.states[static_cast<std::size_t>(to)].accepting)
      oneOf.push_back(symbols_[static_cast<std::size_t>(symbol)]);
  if (oneOf.size() > 1)
    return Misfit{children.size(), tag(parent) + " ends without " + listed(oneOf, " or ") + ": " + title_ +
                                       " wants one of them"};
  const auto missing = model.shortestRun(
      states.back(), [&](int s) { return model.states[static_cast<std::size_t>(s)].accepting; });
  const std::vector<std::string> wanted = missing ? names(*missing) : std::vector<std::string>{};
  return Misfit{children.size(), tag(parent) + " ends without " + listed(wanted) + ": " + title_ + " wants " +
                                     (wanted.size() == 1 ? "it" : "them")};
}

namespace {

// grammars owns the objects and byPublicId only points to them, so several identifiers can share
// one grammar.
struct Registry {
  std::vector<std::unique_ptr<Grammar>> grammars;
  std::vector<std::pair<std::string, const Grammar*>> byPublicId;
};

const Registry& registry() {
  // Built once, at the first call. If a table raises an error, the static stays uninitialised and
  // the next call tries again.
  static const Registry compiled = [] {
    Registry r;
    for (const auto& [table, ids] : tables()) {
      r.grammars.push_back(std::make_unique<Grammar>(*table));
      for (const char* id : ids) r.byPublicId.emplace_back(id, r.grammars.back().get());
    }
    return r;
  }();
  return compiled;
}

}  // namespace

// Identifiers are compared exactly, and the first entry wins if one is listed twice.
const Grammar* forPublicId(std::string_view publicId) {
  for (const auto& [id, g] : registry().byPublicId)
    if (id == publicId) return g;
  return nullptr;
}

const std::vector<std::pair<std::string, const Grammar*>>& known() { return registry().byPublicId; }

}  // namespace grammar
