/*
 * Prints the configured targets and a target's properties, as plain text or JSON, and words the
 * messages for names that are not found. Plain text passes names and values through
 * text::forMessage, while JSON hands them to the writer unchanged. Both unknown-name messages
 * collect the configuration's keys and share one helper, which adds a suggestion and the full
 * list.
 */
#include "app/TargetListing.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "app/NearestName.h"
#include "config/CQuayloCfg.h"
#include "platform/JsonWriter.h"
#include "platform/Text.h"

namespace listing {
namespace {

std::string shown(const std::string& input) { return "'" + text::forMessage(input) + "'"; }

// What a list editor offers for the property: an Enum's choices, a Boolean's two values.
std::vector<std::string> choices(const CDeployProperty& p) {
  // An Enum keeps its choices in one comma-separated string, so "a,b" gives the two entries "a"
  // and "b".
  if (p.propType == kPropEnum) return text::split(p.totalValue, ',');
  if (p.propType == kPropBoolean) return {"False", "True"};
  return {};
}

// Keeps a password's configured value out of the text table; the JSON branch writes null instead.
std::string defaultValue(const CDeployProperty& p) { return p.propType == kPropPassword ? "" : p.value; }

// The message for a name that is not among names: the line, the nearest name, the list.
std::string withNames(std::string line, const std::string& name, const std::vector<std::string>& names,
                      const std::string& heading) {
  if (auto near = nearestName(name, names)) line += "; did you mean " + shown(*near) + "?";
  // With nothing to list, the heading and its answer share a line, as in "The targets are: none."
  if (names.empty()) return line + "\n" + heading + " none.";
  line += "\n" + heading;
  for (const std::string& n : names) line += "\n  " + text::forMessage(n);
  return line;
}

}  // namespace

std::string typeWord(PropertyType propType) {
  switch (propType) {
    case kPropUntyped:
      return "";
    case kPropString:
      return "String";
    case kPropNumber:
      return "Number";
    case kPropTrueFalse:
      return "TrueFalse";
    case kPropFile:
      return "File";
    case kPropDir:
      return "Dir";
    case kPropBoolean:
      return "Boolean";
    case kPropPassword:
      return "Password";
    case kPropEnum:
      return "Enum";
  }
  // Reached only by a value outside the cases above, which then reads like an untyped property.
  return "";
}

void printTargets(const CQuayloCfg& cfg, std::ostream& out, bool json) {
  if (json) {
    platform::JsonWriter w;
    w.beginArray();
    for (const auto& entry : cfg.getTargets()) w.value(entry.key);
    out << w.endArray().text() << "\n";
    return;
  }
  for (const auto& entry : cfg.getTargets()) out << text::forMessage(entry.key) << "\n";
}

void printProperties(const CDeployTargetCfg& target, std::ostream& out, bool json) {
  const PropertyMap& properties = target.getProperties();
  if (json) {
    platform::JsonWriter w;
    w.beginArray();
    for (const auto& entry : properties) {
      const CDeployProperty& p = entry.value;
      w.beginObject().key("name").value(p.name).key("type").value(typeWord(p.propType)).key("default");
      if (p.propType == kPropPassword)
        w.null();
      else
        w.value(p.value);
      w.key("choices").values(choices(p)).endObject();
    }
    out << w.endArray().text() << "\n";
    return;
  }
  struct Row {
    std::string name, type, value, choices;
  };
  // The heading is an ordinary first row, so the column widths allow for its words too.
  std::vector<Row> rows = {{"NAME", "TYPE", "DEFAULT", "CHOICES"}};
  for (const auto& entry : properties) {
    const CDeployProperty& p = entry.value;
    std::string list;
    for (const std::string& c : choices(p)) list += (list.empty() ? "" : ", ") + text::forMessage(c);
    // The texts are stored as they will be printed, so the widths measured below fit the converted
    // form and not the raw one.
    rows.push_back({text::forMessage(p.name), typeWord(p.propType), text::forMessage(defaultValue(p)), list});
  }
  std::size_t nameWidth = 0, typeWidth = 0, valueWidth = 0;
  for (const Row& r : rows) {
    nameWidth = std::max(nameWidth, r.name.size());
    typeWidth = std::max(typeWidth, r.type.size());
    valueWidth = std::max(valueWidth, r.value.size());
  }
  // Fills the text to the column's width plus a gap of two: "NAME" in a column of width 10 gets 8
  // spaces and takes 12. The width must be at least the text's size, or the unsigned subtraction
  // wraps; the maxima taken above ensure that.
  auto pad = [](const std::string& text, std::size_t width) {
    return text + std::string(width - text.size() + 2, ' ');
  };
  for (const Row& r : rows) {
    std::string line = pad(r.name, nameWidth) + pad(r.type, typeWidth);
    line += r.choices.empty() ? r.value : pad(r.value, valueWidth) + r.choices;
    // A row without value or choices would end in the padding of its type column, so trailing
    // spaces are cut. If a line held only spaces, npos + 1 would be 0 and the whole line would be
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << "\n";
  }
}

// Gathers the same keys that printTargets prints, so a suggested name can be found in that
// listing.
std::string unknownTarget(const CQuayloCfg& cfg, const std::string& name) {
  std::vector<std::string> names;
  for (const auto& entry : cfg.getTargets()) names.push_back(entry.key);
  return withNames("no target " + shown(name) + " in " + text::forMessage(cfg.path()), name, names,
                   "The targets are:");
}

std::string unknownProperty(const CDeployTargetCfg& target, const std::string& name) {
  std::vector<std::string> names;
  for (const auto& entry : target.getProperties()) names.push_back(entry.key);
  return withNames("the target " + shown(target.getName()) + " has no property " + shown(name), name, names,
                   "Its properties are:");
}

}  // namespace listing
