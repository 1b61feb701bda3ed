#pragma once

// The model elements a deployment wrote its descriptors from, looked up by the names the
// descriptors give them: a bean by its name in the JAR, a class by its Java name, a servlet
// or server page by its name in web.xml, a reference by its name, a file by its name.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "verify/Finding.h"

class CDeployVeskCommon;
struct TreeNode;
namespace host {
class Element;
}

namespace verify {

class DeploymentElements {
 public:
  // Reads the ticked elements of the deployment's selection trees.
  explicit DeploymentElements(CDeployVeskCommon& common);

  // The element of the first subject that names one, else none.
  std::optional<ModelElement> find(const std::vector<Subject>& subjects) const;

 private:
  void addBean(host::Element* bean);
  void addWebElement(host::Element* element);
  void addReferences(host::Element* element);
  void walk(TreeNode* category, void (DeploymentElements::*add)(host::Element*));
  void addClass(host::Element* element);

  CDeployVeskCommon& common_;
  std::map<Subject::Kind, std::map<std::string, host::Element*>> byName_;
};

}  // namespace verify
