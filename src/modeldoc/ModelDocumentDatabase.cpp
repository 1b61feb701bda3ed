// The root <models> and the sections beside the models, which the host's J2EE service
// answers from: the host selection, the security roles and the database mapping (its tables
// and relations, and the check that a table maps only fields its bean has).
#include "modeldoc/BeanFacts.h"
#include "modeldoc/ModelDocumentParts.h"

namespace modeldoc {

// The root of a document, or of another whose sections a document built takes.
void Loader::checkRoot(pugi::xml_node root) {
  if (!named(root, "models"))
    fail(line(root), "the document element must be <models>, not <" + shown(root.name()) + ">");
  checkAttributes(root, {"encoding"});
}

// A section beside the models; false for another element.
bool Loader::readSection(pugi::xml_node node) {
  if (named(node, "selection"))
    readSelection(node);
  else if (named(node, "securityRoles"))
    readSecurityRoles(node);
  else if (named(node, "database"))
    readDatabase(node);
  else
    return false;
  return true;
}

void Loader::readSelection(pugi::xml_node node) {
  checkAttributes(node, {});
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (!named(child, "element")) unknownChild(child, node);
    checkAttributes(child, {"ref"});
    const std::size_t slot = doc_.selection_.size();
    doc_.selection_.emplace_back();
    pending_.push_back({required(child, "ref"), nullptr, nullptr, slot, line(child), Assign::kSelection});
  }
}

void Loader::readSecurityRoles(pugi::xml_node node) {
  checkAttributes(node, {});
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (!named(child, "role")) unknownChild(child, node);
    checkAttributes(child, {"name"});
    doc_.securityRoles_.emplace_back(required(child, "name"));
  }
}

void Loader::readDatabase(pugi::xml_node node) {
  checkAttributes(node, {});
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (named(child, "table"))
      readTable(child);
    else if (named(child, "relation"))
      readRelation(child);
    else
      unknownChild(child, node);
  }
}

inline void Loader::readTable(pugi::xml_node node) {
  checkAttributes(node, {"name", "bean"});
  const std::size_t slot = doc_.tables_.size();
  DatabaseTable& t = doc_.tables_.emplace_back();
  t.name = required(node, "name");
  if (!doc_.tableByName_.emplace(t.name, slot).second)
    fail(line(node), "the table '" + shown(t.name) + "' is mapped twice");
  std::vector<int>& lines = columnLines_.emplace_back();
  tableBeans_.push_back(nullptr);
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (!named(child, "column")) unknownChild(child, node);
    const auto a = attributes(child, {"field", "name"});
    // The name first: a column without either has always been told of its name.
    const std::string_view column = required(child, a[1], "name");
    t.columns.emplace_back(required(child, a[0], "field"), column);
    lines.push_back(line(child));
  }
  const int at = line(node);
  pending_.push_back({required(node, "bean"), nullptr, nullptr, slot, at, Assign::kTableBean});
}

inline void Loader::readRelation(pugi::xml_node node) {
  checkAttributes(node, {"association", "joinTable"});
  const std::size_t slot = doc_.relations_.size();
  DatabaseRelation& r = doc_.relations_.emplace_back();
  r.joinTable = node.attribute("joinTable").value();
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (!named(child, "foreignKey")) unknownChild(child, node);
    checkAttributes(child, {"keyColumn", "column"});
    ForeignKey& key = r.foreignKeys.emplace_back();
    key.keyColumn = required(child, "keyColumn");
    key.column = required(child, "column");
  }
  const int at = line(node);
  pending_.push_back(
      {required(node, "association"), nullptr, nullptr, slot, at, Assign::kRelationAssociation});
}

// A column of a container-managed bean's table for a field the bean does not have maps
// nothing: the descriptors never ask for it.
void Loader::checkMappedFields() {
  for (std::size_t slot = 0; slot < doc_.tables_.size(); ++slot) {
    const DatabaseTable& table = doc_.tables_[slot];
    host::Element* bean = elementOf(tableBeans_[slot]);
    if (!bean || !beanfacts::isContainerManaged(bean)) continue;
    std::vector<std::string> known = beanfacts::cmpFields(bean);
    known.push_back(beanfacts::primaryKeyField(bean));
    // A bean has a few fields; a hand-written one may have many.
    std::unordered_set<std::string_view> many;
    if (known.size() > 16) many.insert(known.begin(), known.end());
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      const std::string_view field = table.columns[i].first;
      if (many.empty() ? std::find(known.begin(), known.end(), field) != known.end() : many.count(field) != 0)
        continue;
      warn(columnLines_[slot][i], "the table '" + shown(table.name) + "' maps the field '" + shown(field) +
                                      "', which the bean '" + shown(bean->getQualifiedName()) +
                                      "' does not have");
    }
  }
}

}  // namespace modeldoc
