#include "config/CQuayloCfg.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>

#include "platform/DeployError.h"
#include "platform/Paths.h"

namespace {

constexpr const char* kInvalidConfig = "invalid XML config file";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// All text below the element, trimmed of surrounding blanks, as a DOM's text property gives it.
std::string elementText(const pugi::xml_node& element) {
  std::string text;
  for (pugi::xml_node n = element.first_child(); n;) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && n != element && !n.next_sibling()) n = n.parent();
    if (!n || n == element) break;
    n = n.next_sibling();
  }
  auto first = std::find_if_not(text.begin(), text.end(), isBlank);
  auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
  return first < last ? std::string(first, last) : std::string();
}

std::string quoted(const std::string& text) {
  constexpr std::size_t kShown = 40;
  std::string shown = text.size() > kShown ? text.substr(0, kShown) + "..." : text;
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return "\"" + shown + "\"";
}

}  // namespace

void CQuayloCfg::load() {
  const std::string path = platform::findConfigFile("quaylo.xml");
  if (::access(path.c_str(), F_OK) == 0) return load(path);
  // None anywhere: name the shipped one, which is missing, and the others looked for.
  std::vector<std::string> folders = platform::configFolders();
  folders.pop_back();
  std::string elsewhere;
  for (const std::string& folder : folders) elsewhere += (elsewhere.empty() ? "" : " or ") + folder;
  throw platform::DeployError("CQuayloCfg.load",
                              "cannot read the configuration file " + path +
                                  ": No such file or directory; nor is there a quaylo.xml in " + elsewhere);
}

void CQuayloCfg::load(const std::string& path) {
  path_ = path;
  lineStarts_.clear();
  const char* kSource = "CQuayloCfg.load";

  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw platform::DeployError(kSource,
                                "cannot read the configuration file " + path + ": " + std::strerror(errno));
  }
  std::string buffer;
  char chunk[65536];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    buffer.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (buffer.size() > kMaxFileSize)
      throw platform::DeployError(kSource, "the configuration file " + path + " is larger than " +
                                               std::to_string(kMaxFileSize >> 20) + " MB");
  }
  if (in.bad()) throw platform::DeployError(kSource, "cannot read the configuration file " + path);

  lineStarts_.push_back(0);
  for (std::size_t i = 0; i < buffer.size(); ++i)
    if (buffer[i] == '\n') lineStarts_.push_back(i + 1);

  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(buffer.data(), buffer.size());
  if (!parsed) {
    throw platform::DeployError(kSource, "the configuration file " + whereOffset(parsed.offset) +
                                             " is not well-formed XML: " + parsed.description());
  }
  // The parser accepts fragments; a document has exactly one root element and no text.
  pugi::xml_node root;
  for (pugi::xml_node n : doc.children()) {
    if (n.type() == pugi::node_element) {
      if (root) {
        throw platform::DeployError(kSource, "the configuration file " + where(n) +
                                                 " is not well-formed XML: a second root element <" +
                                                 n.name() + ">");
      }
      root = n;
    } else if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
      throw platform::DeployError(kSource, "the configuration file " + where(n) +
                                               " is not well-formed XML: text outside the root element");
    }
  }
  if (!root) throw platform::DeployError(kSource, "the configuration file " + path + " has no root element");

  checkOnlyElements(root, kSource, "the root element");
  for (pugi::xml_node target = root.first_child(); target; target = target.next_sibling()) {
    if (target.type() != pugi::node_element) continue;
    CDeployTargetCfg cfg = parseTarget(target);
    if (targets_.contains(cfg.getName())) {
      throw platform::DeployError(kSource,
                                  where(target) + ": a second target named " + quoted(cfg.getName()));
    }
    addTarget(std::move(cfg));
  }
}

void CQuayloCfg::addTarget(CDeployTargetCfg aTarget) {
  std::string name = aTarget.getName();
  if (!targets_.tryAdd(name, std::move(aTarget)))
    throw platform::DeployError("CQuayloCfg.addTarget",
                                "a target named " + quoted(name) + " is already registered");
}

std::int16_t CQuayloCfg::getPropertyType(const std::string& typeWord) {
  static const struct {
    const char* word;
    std::int16_t code;
  } kTypes[] = {{"String", kPropString},     {"Number", kPropNumber}, {"TrueFalse", kPropTrueFalse},
                {"File", kPropFile},         {"Dir", kPropDir},       {"Boolean", kPropBoolean},
                {"Password", kPropPassword}, {"Enum", kPropEnum}};
  for (const auto& t : kTypes)
    if (typeWord == t.word) return t.code;
  throw platform::DeployError("CQuayloCfg.getPropertyType", "invalid XML file");
}

CDeployTargetCfg CQuayloCfg::parseTarget(const pugi::xml_node& target) {
  const char* kSource = "Quaylo.parseTarget";
  checkOnlyElements(target, kSource, "a target");
  CDeployTargetCfg cfg;
  for (pugi::xml_node child = target.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    std::string name = child.name();
    if (name == "name") {
      cfg.setName(elementText(child));
    } else if (name == "class") {
      cfg.setClass(elementText(child));
    } else if (name == "prop") {
      CDeployProperty prop = parseProperty(child);
      if (cfg.getProperties().contains(prop.name)) {
        throw platform::DeployError(
            kSource, where(child) + ": a second property named " + quoted(prop.name) + " in one target");
      }
      cfg.addProperty(prop);
    } else {
      throw platform::DeployError(kSource, kInvalidConfig);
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
      result.propType = getPropertyType(elementText(child));
    } else {
      throw platform::DeployError(kSource, kInvalidConfig);
    }
  }
  return result;
}

void CQuayloCfg::checkOnlyElements(const pugi::xml_node& parent, const char* source,
                                   const char* parentKind) const {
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
  if (offset < 0 || lineStarts_.empty()) return path_;
  auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), static_cast<std::size_t>(offset));
  std::size_t line = static_cast<std::size_t>(std::distance(lineStarts_.begin(), next));
  std::size_t column = static_cast<std::size_t>(offset) - lineStarts_[line - 1] + 1;
  return path_ + ":" + std::to_string(line) + ":" + std::to_string(column);
}
