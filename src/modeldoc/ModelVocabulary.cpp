/*
 * Checks the stereotypes and properties of model elements against fixed word tables and words a
 * message when one looks like a slip. The checks return an empty string when they have nothing to
 * report, and what becomes of a message is left to the caller. Words are accepted by exact match,
 * case included; looser comparison serves only to recognise a slip and suggest the word meant. The
 * tables are constant and no state is kept between calls.
 */
#include "modeldoc/ModelVocabulary.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "host/Host.h"
#include "platform/Text.h"

namespace modeldoc::vocabulary {
namespace {

using Words = std::initializer_list<const char*>;

// One entry per kind, since stereotypesOf stops at the first that fits. A stereotype may stand
// under several kinds, and stereotypeSlip then names the earliest: EJBPrimaryKey on a component is
// said to belong on a class.
const struct {
  int kind;
  Words stereotypes;
} kStereotypes[] = {
    {host::kModelPackage, {"VirtualDirectory", "JSPTaglib"}},
    {host::kComponent, {"EJBSessionBean", "EJBEntityBean", "EJBMessageDrivenBean"}},
    {host::kClass,
     {"EJBRemoteInterface", "EJBLocalInterface", "EJBSessionHomeInterface", "EJBEntityHomeInterface",
      "EJBSessionLocalHomeInterface", "EJBEntityLocalHomeInterface", "EJBImplementation", "EJBPrimaryKey",
      "HttpServlet", "GenericServlet", "ServletFilter", "ServletListener", "ServerPage"}},
    {host::kDependency, {"EJBPrimaryKey", "JSPUseTaglib"}},
    {host::kResidence, {"EJBPrimaryKey"}},
    {host::kAttribute, {"EJBCmpField", "EJBPrimaryKeyField"}},
    {host::kOperation, {"EJBCmpField", "EJBPrimaryKeyField", "EJBFinderMethod"}},
    {host::kAssociation, {"EJBReference", "EJBLocalReference"}},
};

// propertySlip spells these sets out in its message and treats whatever is neither J2EE nor Web as
// Java, so a new set needs changes there too.
const Words kSets = {"J2EE", "Web", "Java"};

const struct {
  const char* name;
  Words values;  // empty: any value
} kJ2eeProperties[] = {
    {"EJBNameInJar", {}},
    {"EJBJNDIName", {}},
    {"EJBVersion", {"2.0", "1.1"}},
    {"EJBCmpVersion", {"2.x", "1.x"}},
    {"EJBPersistenceType", {"Container", "Bean"}},
    {"EJBSessionType", {"Stateful", "Stateless"}},
    {"JMSDestinationJNDIName", {}},
    {"JMSDestinationType", {"javax.jms.Queue", "javax.jms.Topic"}},
    {"EJBReferences", {}},
    {"EJBLocalReferences", {}},
    {"EJBResources", {}},
    {"EJBQueryLanguage", {}},
    {"EJBRefName", {}},
    {"EJBRefType", {"Session", "Entity"}},
    {"ServletURLPattern", {}},
};

const Words kWebNames = {"Context", "Source Root", "File Name", "uri", "EJBRefName", "EJBRefType"};
const Words kJavaNames = {"JavaModelType"};

std::string lower(std::string_view text) { return text::lowerAscii(std::string(text)); }

bool contains(Words words, std::string_view word) {
  return std::any_of(words.begin(), words.end(), [&](const char* w) { return word == w; });
}

// Edits between two short texts, letters compared without regard to case.
std::size_t distance(std::string_view a, std::string_view b) {
  return text::editDistance(lower(a), lower(b));
}

// The word of the list a slip most likely meant: the same but for case, or a few edits away.
const char* nearest(const std::vector<const char*>& words, std::string_view slip) {
  // The listed words are all under 30 characters, so a longer slip could not be within two edits
  // anyway; this spares the work of measuring it.
  constexpr std::size_t kLongest = 64;
  if (slip.size() > kLongest) return nullptr;
  const char* best = nullptr;
  std::size_t bestDistance = 3;  // more edits than two make another word
  for (const char* w : words) {
    const std::size_t d = distance(slip, w);
    // Strictly less, so the earlier word wins a tie: for EJBVersion "1.0" is as near to "2.0" as
    // to "1.1", and "2.0" is suggested.
    if (d < bestDistance) {
      best = w;
      bestDistance = d;
    }
  }
  return best;
}

std::string quoted(std::string_view text) { return "'" + text::forMessage(text, 80) + "'"; }

std::string didYouMean(const char* word) {
  return word ? std::string(" (did you mean '") + word + "'?)" : "";
}

// The result only refers to the table's words, which last as long as the program; a kind without
// an entry gets an empty list.
Words stereotypesOf(int kind) {
  for (const auto& entry : kStereotypes)
    if (entry.kind == kind) return entry.stereotypes;
  return {};
}

bool sameButCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Through unsigned char, because std::tolower is undefined for negative values other
           // than EOF, which a plain char may hold.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A known name of the list written in another case; none otherwise.
const char* otherCase(Words words, std::string_view name) {
  for (const char* w : words)
    if (name != w && sameButCase(name, w)) return w;
  return nullptr;
}

std::string valueSlip(std::string_view set, const char* name, Words values, std::string_view value) {
  // An empty value passes even where the property has a fixed list.
  if (values.size() == 0 || value.empty() || contains(values, value)) return {};
  std::string list;
  for (const char* v : values) list += (list.empty() ? "'" : " or '") + std::string(v) + "'";
  return "the property " + std::string(set) + "/" + name + " is " + quoted(value) + ", not " + list +
         didYouMean(nearest(std::vector<const char*>(values), value));
}

}  // namespace

const char* elementWord(int kind) {
  switch (kind) {
    case host::kModelPackage:
      return "model";
    case host::kPackage:
      return "package";
    case host::kClass:
      return "class";
    case host::kComponent:
      return "component";
    case host::kAttribute:
      return "attribute";
    case host::kOperation:
      return "operation";
    case host::kParameter:
      return "parameter";
    case host::kAssociation:
      return "association";
    case host::kAssociationEnd:
      return "end";
    case host::kDependency:
      return "dependency";
    case host::kResidence:
      return "resides";
    default:
      return "element";
  }
}

// Returns the table's own pointer, so the result outlives the text passed in; null when the kind
// does not list the stereotype in exactly this case.
const char* ownStereotype(int kind, std::string_view stereotype) {
  for (const char* w : stereotypesOf(kind))
    if (stereotype == w) return w;
  return nullptr;
}

std::string stereotypeSlip(int kind, std::string_view stereotype) {
  if (stereotype.empty() || contains(stereotypesOf(kind), stereotype)) return {};
  // A relationship's stereotype is read only where the table says; others do no harm.
  const bool relationship = kind == host::kDependency || kind == host::kResidence;
  // A stereotype known for another kind is reported as misplaced before any spelling guess is
  // made.
  for (const auto& entry : kStereotypes) {
    if (relationship || !contains(entry.stereotypes, stereotype)) continue;
    return "the stereotype " + quoted(stereotype) + " belongs on a <" + elementWord(entry.kind) +
           ">, not on a <" + elementWord(kind) + ">";
  }
  // Without a near word the stereotype passes as the user's own, as it does on kinds that list
  // none, such as packages.
  const char* meant = nearest(std::vector<const char*>(stereotypesOf(kind)), stereotype);
  if (!meant) return {};
  return "unknown stereotype " + quoted(stereotype) + " on a <" + elementWord(kind) + ">" + didYouMean(meant);
}

std::string propertySlip(std::string_view set, std::string_view name, std::string_view value) {
  if (!contains(kSets, set)) {
    const char* meant = otherCase(kSets, set);
    return "unknown property set " + quoted(set) + " (the sets are J2EE, Web and Java)" + didYouMean(meant);
  }
  if (set == "J2EE") {
    // J2EE names are a closed list: an unlisted one is reported even when no near word can be
    // suggested.
    for (const auto& p : kJ2eeProperties)
      if (name == p.name) return valueSlip(set, p.name, p.values, value);
    std::vector<const char*> names;
    for (const auto& p : kJ2eeProperties) names.push_back(p.name);
    return "unknown J2EE property " + quoted(name) + didYouMean(nearest(names, name));
  }
  const Words names = set == "Web" ? kWebNames : kJavaNames;
  // For Web and Java only a difference in case is reported; other unlisted names pass.
  if (const char* meant = otherCase(names, name))
    return "the " + std::string(set) + " property " + quoted(name) + " is written in another case" +
           didYouMean(meant);
  // "code" or "CODE" is reported here, while a value that differs by more than case passes.
  if (set == "Java" && name == "JavaModelType" && value != "Code" && sameButCase(value, "code"))
    return "the property Java/JavaModelType is " + quoted(value) + "; only 'Code' marks a Java code model";
  return {};
}

}  // namespace modeldoc::vocabulary
