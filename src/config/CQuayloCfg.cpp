#include "config/CQuayloCfg.h"

#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <pugixml.hpp>

#include "platform/DeployError.h"
#include "platform/InputFile.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "tools/StrictXml.h"

namespace {

constexpr const char* kInvalidConfig = "invalid XML config file";
constexpr const char* kInvalidType = "invalid XML file";

// A fixed set, the four characters XML counts as white space, so trimming does not depend on the
// locale.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// All text below the element, trimmed of surrounding blanks, as a DOM's text property gives it.
std::string elementText(const pugi::xml_node& element) {
  std::string text;
  // A depth-first walk without recursion: down to a first child if there is one, else on to the
  // next sibling, climbing until one exists. For <value>a<b>c</b>d</value> it collects "acd". An
  // element without children never enters the loop and gives "".
  for (pugi::xml_node n = element.first_child(); n;) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && n != element && !n.next_sibling()) n = n.parent();
    // The climb stops at the element itself, before its own siblings are looked at; otherwise the
    // text of the following elements would be taken in too.
    if (!n || n == element) break;
    n = n.next_sibling();
  }
  auto first = std::find_if_not(text.begin(), text.end(), isBlank);
  auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
  // In text of blanks only, first ends up behind last, and the test keeps that reversed range from
  // reaching the string constructor.
  return first < last ? std::string(first, last) : std::string();
}

std::string quoted(const std::string& text) { return "\"" + text::forMessage(text, 80) + "\""; }

}  // namespace

void CQuayloCfg::load() {
  const std::string path = platform::findConfigFile("quaylo.xml");
  // Tests existence only. A file that is there but cannot be read still goes to load(path), which
  // reports the reason.
  if (::access(path.c_str(), F_OK) == 0) return load(path);
  // None anywhere: name the shipped one, which is missing, and the others looked for.
  std::vector<std::string> folders = platform::configFolders();
  // Needs at least one folder in the list. The folders left are joined with " or ": "/a" and "/b"
  // become "/a or /b".
  folders.pop_back();
  std::string elsewhere;
  for (const std::string& folder : folders) elsewhere += (elsewhere.empty() ? "" : " or ") + folder;
  throw platform::DeployError("CQuayloCfg.load",
                              "cannot read the configuration file " + path +
                                  ": No such file or directory; nor is there a quaylo.xml in " + elsewhere);
}

void CQuayloCfg::load(const std::string& path) {
  path_ = path;
  shownPath_ = text::forMessage(path, 1024);
  // Line starts of an earlier load would give wrong positions; while the list is empty, messages
  // name the file alone.
  lineStarts_.clear();
  const char* kSource = "CQuayloCfg.load";

  std::string buffer, why;
  if (!platform::readInputFile(path, kMaxFileSize, &buffer, &why))
    throw platform::DeployError(kSource, "cannot read the configuration file " + shownPath_ + ": " + why);

  // The first entry is 0, and each line feed adds the offset after it: "ab\ncd" gives 0 and 3.
  // whereOffset needs this ascending order for its binary search.
  lineStarts_.push_back(0);
  for (std::size_t i = 0; i < buffer.size(); ++i)
    if (buffer[i] == '\n') lineStarts_.push_back(i + 1);

  // Comes before pugixml, which accepts some input that a conforming XML reader rejects.
  if (std::optional<strictxml::Fault> fault = strictxml::check(buffer)) {
    throw platform::DeployError(
        kSource, "the configuration file " + shownPath_ + ":" + std::to_string(fault->line) + ":" +
                     std::to_string(fault->column) +
                     (fault->notWellFormed ? " is not well-formed XML: " : " is refused: ") + fault->message);
  }
  // The tree lives only during this call, so what the registry keeps is copied out of the nodes as
  // strings. Naming UTF-8 stops pugixml from guessing the encoding.
  pugi::xml_document doc;
  pugi::xml_parse_result parsed =
      doc.load_buffer(buffer.data(), buffer.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    throw platform::DeployError(kSource, "the configuration file " + whereOffset(parsed.offset) +
                                             " is not well-formed XML: " + parsed.description());
  }
  pugi::xml_node root = doc.document_element();
  checkOnlyElements(root, kSource, "the root element");
  // Names are not compared here: whatever the root is called, each element directly below it is
  // read as a target.
  for (pugi::xml_node target = root.first_child(); target; target = target.next_sibling()) {
    if (target.type() != pugi::node_element) continue;
    CDeployTargetCfg cfg = parseTarget(target);
    // addTarget refuses duplicates as well, but only here is the node at hand to give the
    // position.
    if (targets_.contains(cfg.getName())) {
      throw platform::DeployError(kSource,
                                  where(target) + ": a second target named " + quoted(cfg.getName()));
    }
    addTarget(std::move(cfg));
  }
}

void CQuayloCfg::addTarget(CDeployTargetCfg aTarget) {
  // Copied before the target is moved from, because it serves both as the key and in the message.
  std::string name = aTarget.getName();
  if (!targets_.tryAdd(name, std::move(aTarget)))
    throw platform::DeployError("CQuayloCfg.addTarget",
                                "a target named " + quoted(name) + " is already registered");
}

PropertyType CQuayloCfg::getPropertyType(const std::string& typeWord) {
  if (std::optional<PropertyType> code = typeCode(typeWord)) return *code;
  throw platform::DeployError("CQuayloCfg.getPropertyType", kInvalidType);
}

std::optional<PropertyType> CQuayloCfg::typeCode(const std::string& typeWord) {
  static const struct {
    const char* word;
    PropertyType code;
  } kTypes[] = {{"String", kPropString},     {"Number", kPropNumber}, {"TrueFalse", kPropTrueFalse},
                {"File", kPropFile},         {"Dir", kPropDir},       {"Boolean", kPropBoolean},
                {"Password", kPropPassword}, {"Enum", kPropEnum}};
  for (const auto& t : kTypes)
    if (typeWord == t.word) return t.code;
  return std::nullopt;
}

CDeployTargetCfg CQuayloCfg::parseTarget(const pugi::xml_node& target) {
  const char* kSource = "Quaylo.parseTarget";
  checkOnlyElements(target, kSource, "a target");
  CDeployTargetCfg cfg;
  // A target without <class> is placed where the target begins.
  cfg.classOrigin = where(target);
  for (pugi::xml_node child = target.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    std::string name = child.name();
    if (name == "name") {
      cfg.setName(elementText(child));
    } else if (name == "class") {
      cfg.setClass(elementText(child));
      cfg.classOrigin = where(child);
    } else if (name == "prop") {
      CDeployProperty prop = parseProperty(child);
      if (cfg.getProperties().contains(prop.name)) {
        throw platform::DeployError(
            kSource, where(child) + ": a second property named " + quoted(prop.name) + " in one target");
      }
      cfg.addProperty(prop);
    } else {
      throw platform::DeployError(kSource, kInvalidConfig, where(child),
                                  "the element <" + text::forMessage(name, 80) +
                                      "> in a target, which holds only <name>, <class> and <prop>");
    }
  }
  return cfg;
}

CDeployProperty CQuayloCfg::parseProperty(const pugi::xml_node& prop) {
  const char* kSource = "Quaylo.parseProperty";
  checkOnlyElements(prop, kSource, "a prop");
  CDeployProperty result;
  for (pugi::xml_node child = prop.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    std::string name = child.name();
    if (name == "name") {
      result.name = elementText(child);
    } else if (name == "value") {
      result.totalValue = elementText(child);
      result.value = result.totalValue.substr(0, result.totalValue.find(','));
    } else if (name == "type") {
      const std::string word = elementText(child);
      std::optional<PropertyType> code = typeCode(word);
      if (!code) {
        throw platform::DeployError("CQuayloCfg.getPropertyType", kInvalidType, where(child),
                                    "the type word " + quoted(word) +
                                        "; the types are String, Number, TrueFalse, File, Dir, Boolean, "
                                        "Password and Enum");
      }
      result.propType = *code;
    } else {
      throw platform::DeployError(kSource, kInvalidConfig, where(child),
                                  "the element <" + text::forMessage(name, 80) +
                                      "> in a prop, which holds only <name>, <value> and <type>");
    }
  }
  return result;
}

void CQuayloCfg::checkOnlyElements(const pugi::xml_node& parent, const char* source,
                                   const char* parentKind) const {
  // Looks at direct children only. Indentation passes because pugixml's default parsing drops text
  // nodes of blanks only; a CDATA section is refused even when blank.
  for (pugi::xml_node n : parent.children()) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
      throw platform::DeployError(source, where(n) + ": text " + quoted(n.value()) + " in " + parentKind +
                                              ", where only elements may stand");
    }
  }
}

std::string CQuayloCfg::where(const pugi::xml_node& node) const {
  std::ptrdiff_t offset = node.offset_debug();
  // An element's offset is that of its name; point at its "<".
  if (offset > 0 && node.type() == pugi::node_element) --offset;
  return whereOffset(offset);
}

std::string CQuayloCfg::whereOffset(std::ptrdiff_t offset) const {
  if (offset < 0 || lineStarts_.empty()) return shownPath_;
  auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), static_cast<std::size_t>(offset));
  std::size_t line = static_cast<std::size_t>(std::distance(lineStarts_.begin(), next));
  std::size_t column = static_cast<std::size_t>(offset) - lineStarts_[line - 1] + 1;
  return shownPath_ + ":" + std::to_string(line) + ":" + std::to_string(column);
}
