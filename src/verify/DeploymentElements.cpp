/*
 * Builds an index from the names that descriptors use to the ticked model elements, once in the
 * constructor, and answers lookups from it. The selection trees are walked in turn, each with the
 * add method that fits it, and these fill one map per subject kind. emplace keeps the first
 * element stored under a name, so the order of the walks and of the adds decides a clash.
 */
#include "verify/DeploymentElements.h"

#include "core/CDeployVeskCommon.h"
#include "core/TickedLeaves.h"
#include "core/utils.h"
#include "host/Host.h"
#include "host/Tolerate.h"

namespace verify {

DeploymentElements::DeploymentElements(CDeployVeskCommon& common) : common_(common) {
  walk(common.getNodeEJBs(), &DeploymentElements::addBean);
  walk(common.getNodeEjbJavaClasses(), &DeploymentElements::addClass);
  walk(common.getNodeServlets(), &DeploymentElements::addWebElement);
  walk(common.getNodeWeb(), &DeploymentElements::addWebElement);
  walk(common.getNodeWebJavaClasses(), &DeploymentElements::addClass);
  walk(common.getNodeTaglibs(), &DeploymentElements::addWebElement);
}

// A null category adds nothing, and a leaf whose id leads to no element is passed over, so the add
// methods get a non-null element from here.
void DeploymentElements::walk(TreeNode* category, void (DeploymentElements::*add)(host::Element*)) {
  if (!category) return;
  forEachTickedLeaf(category->firstChild(), [&](const TreeNode& leaf) {
    // A model read that fails leaves that element out: the finding then names none.
    host::tolerate([&] {
      if (host::Element* element = common_.models().findElementById(nodeElementId(leaf)))
        (this->*add)(element);
    });
  });
}

// Accepts null because addBean passes on whatever parts a bean has or lacks.
void DeploymentElements::addClass(host::Element* element) {
  if (element) byName_[Subject::Kind::Class].emplace(utils::getJavaName(element), element);
}

void DeploymentElements::addBean(host::Element* bean) {
  if (bean->getKind() != host::kComponent) return addClass(bean);
  auto& beans = byName_[Subject::Kind::Bean];
  const std::string jarName = bean->getPropertyValue("J2EE", "EJBNameInJar");
  // The name in the JAR goes in before the model name, and either one finds the bean.
  if (!jarName.empty()) beans.emplace(jarName, bean);
  beans.emplace(bean->getName(), bean);
  for (host::Element* part :
       {CDeployVeskCommon::getEJBImplementation(bean), CDeployVeskCommon::getRemoteInterface(bean),
        CDeployVeskCommon::getHomeInterface(bean), CDeployVeskCommon::getLocalInterface(bean),
        CDeployVeskCommon::getLocalHomeInterface(bean), CDeployVeskCommon::getPrimaryKeyFromComponent(bean)})
    addClass(part);
  addReferences(bean);
}

void DeploymentElements::addWebElement(host::Element* element) {
  const std::string javaName = utils::getJavaName(element);
  byName_[Subject::Kind::WebComponent].emplace(javaName, element);
  addClass(element);
  const std::string fileName = element->getPropertyValue("Web", "File Name");
  if (!fileName.empty()) byName_[Subject::Kind::File].emplace(fileName, element);
  addReferences(element);
}

void DeploymentElements::addReferences(host::Element* element) {
  auto& references = byName_[Subject::Kind::Reference];
  for (auto list : {&CDeployVeskCommon::getEjbReferences, &CDeployVeskCommon::getEjbLocalReferences}) {
    for (host::AssociationEnd* end : (common_.*list)(element)) {
      host::Element* reference = end ? end->getReferenceElement() : nullptr;
      // An end that leads to no element is stored under the bean or web element that declares it,
      // so a finding can still point somewhere.
      references.emplace(utils::getEjbRefName(end), reference ? reference : element);
    }
  }
}

std::optional<ModelElement> DeploymentElements::find(const std::vector<Subject>& subjects) const {
  for (const Subject& subject : subjects) {
    auto kind = byName_.find(subject.kind);
    if (kind == byName_.end()) continue;
    // For a file, jsp/cart.jsp is looked up as cart.jsp; without a slash, npos + 1 wraps to 0 and
    // the whole name stays.
    std::string name = subject.name;
    // A file is known by its name alone.
    if (subject.kind == Subject::Kind::File) name = name.substr(name.rfind('/') + 1);
    auto at = kind->second.find(name);
    if (at == kind->second.end()) continue;
    // The element's own name and id are model reads too.
    const std::optional<ModelElement> named = host::tolerate([&] {
      return std::optional<ModelElement>(ModelElement{at->second->getName(), at->second->getId()});
    });
    // A match whose name or id cannot be read gives way to the next candidate.
    if (named) return named;
  }
  return std::nullopt;
}

}  // namespace verify
