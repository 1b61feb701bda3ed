#include "modeldoc/BeanFacts.h"

#include <cctype>

#include "model/utils.h"
#include "platform/Text.h"

namespace modeldoc::beanfacts {

namespace {

using text::split;
using text::trimBlanks;

bool isJavaTypeName(const std::string& text) {
  if (text.find('.') == std::string::npos || text.front() == '.' || text.back() == '.') return false;
  for (const unsigned char c : text)
    if (!std::isalnum(c) && c != '.' && c != '_' && c != '$') return false;
  return true;
}

}  // namespace

std::string property(const host::Element* element, const std::string& name) {
  return element ? element->getPropertyValue("J2EE", name) : std::string();
}

bool isSession(const host::Element* element) {
  return element && element->getKind() == host::kComponent && element->getStereotype() == "EJBSessionBean";
}
bool isEntity(const host::Element* element) {
  return element && element->getKind() == host::kComponent && element->getStereotype() == "EJBEntityBean";
}
bool isMessageDriven(const host::Element* element) {
  return element && element->getKind() == host::kComponent &&
         element->getStereotype() == "EJBMessageDrivenBean";
}
bool isBean(const host::Element* element) {
  return isSession(element) || isEntity(element) || isMessageDriven(element);
}

bool isContainerManaged(const host::Element* bean) {
  return isEntity(bean) && property(bean, "EJBPersistenceType") == "Container";
}

bool isCmp2(const host::Element* bean) {
  return isContainerManaged(bean) && property(bean, "EJBCmpVersion") == "2.x" &&
         property(bean, "EJBVersion") == "2.0";
}

std::string ejbName(const host::Element* bean) {
  const std::string name = property(bean, "EJBNameInJar");
  return name.empty() && bean ? bean->getName() : name;
}

namespace {

// Depth-first over the packages, so that "model order" is the order a person reads them in.
void collectBeans(const host::Package* package, std::vector<host::Element*>& beans) {
  for (host::Element* element : package->getOwnedElements()) {
    if (isBean(element)) beans.push_back(element);
    if (auto* nested = dynamic_cast<const host::Package*>(element)) collectBeans(nested, beans);
  }
}

}  // namespace

host::Element* findBean(const std::string& name) {
  if (name.empty()) return nullptr;
  std::vector<host::Element*> beans;
  for (const host::Model* model : utils::getOpenModels())
    if (model && model->getRootPackage()) collectBeans(model->getRootPackage(), beans);
  for (host::Element* bean : beans)
    if (property(bean, "EJBNameInJar") == name) return bean;
  for (host::Element* bean : beans)
    if (bean->getName() == name) return bean;
  return nullptr;
}

std::vector<std::string> splitIds(const std::string& text) {
  std::vector<std::string> ids;
  for (std::string& piece : split(text, ';'))
    if (!piece.empty()) ids.push_back(std::move(piece));
  return ids;
}

std::vector<std::vector<std::string>> listEntries(const std::string& text) {
  std::vector<std::vector<std::string>> entries;
  std::vector<std::string> pieces = split(text, '>');
  pieces.pop_back();  // what follows the last ">" is no entry
  for (std::string& piece : pieces) {
    piece = text::eraseAll(piece, ",<");
    piece = text::eraseAll(piece, "<");
    std::vector<std::string> fields = split(piece, ',');
    for (std::string& field : fields) field = trimBlanks(field);
    entries.push_back(std::move(fields));
  }
  return entries;
}

std::vector<Resource> resources(const host::Element* bean, std::vector<std::string>* malformed) {
  std::vector<Resource> found;
  for (const auto& fields : listEntries(property(bean, "EJBResources"))) {
    if (fields.size() < 2 || fields[1].empty()) {
      if (malformed) {
        std::string entry;
        for (const auto& field : fields) entry += (entry.empty() ? "" : ",") + field;
        malformed->push_back("<" + entry + ">");
      }
      continue;
    }
    found.push_back({fields[1], isJavaTypeName(fields[0]) ? fields[0] : "javax.sql.DataSource"});
  }
  return found;
}

}  // namespace modeldoc::beanfacts
