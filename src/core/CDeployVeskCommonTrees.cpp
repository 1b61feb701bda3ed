// Selection trees and deploy lists of the shared services object.
//
// Node keys are the contract with gathering and bean registration: the first 38 characters
// of a bean, class, web-file or package key (after the category text, for packages outside
// "EJBs") are the element's identifier. Every model read here goes through host::tolerate:
// a failing read skips its step and the trees are still built from everything else.
#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "core/CDeployVeskCommon.h"
#include "core/SelectionTree.h"
#include "core/utils.h"
#include "host/Tolerate.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"

namespace {

constexpr std::string_view kEJBs = "EJBs";
constexpr std::string_view kJavaClasses = "Java Classes";
constexpr std::string_view kWebFiles = "Web Files";
constexpr std::string_view kServlets = "Servlets";
constexpr std::string_view kTaglibs = "Taglibs";

constexpr std::string_view kNoVirtualDirectoryModel = "No 'Virtual Directory Model' found in Vantrel Kelm";
constexpr std::string_view kNoJavaCodeModel = "No 'Java Code Model' found in Vantrel Kelm";

constexpr std::string_view kCrLf = "\r\n";
constexpr std::size_t kIdLength = 38;

// Packages of the J2EE and JDK libraries that every model carries: never shown, never
// descended into.
bool isLibraryPackage(std::string_view name) {
  static constexpr std::array<std::string_view, 8> kLibraries = {
      "J2EE 1.2 Framework", "JavaModelAssistants", "J2EE 1.3 Framework", "J2EE 1.2 Patterns",
      "J2EE 1.3 Patterns",  "jdk_javax",           "jdk_java",           "jdk_min"};
  for (std::string_view l : kLibraries)
    if (l == name) return true;
  return false;
}

bool isBeanStereotype(std::string_view s) {
  return s == "EJBSessionBean" || s == "EJBEntityBean" || s == "EJBMessageDrivenBean";
}

bool isServletStereotype(std::string_view s) {
  return s == "HttpServlet" || s == "GenericServlet" || s == "ServletFilter" || s == "ServletListener";
}

// The classes that make up a bean; the EJB tree leaves them to their bean.
bool isBeanPartStereotype(std::string_view s) {
  return s == "EJBRemoteInterface" || s == "EJBPrimaryKey" || s == "EJBImplementation" ||
         s == "EJBEntityHomeInterface" || s == "EJBSessionHomeInterface" ||
         s == "EJBEntityLocalHomeInterface" || s == "EJBSessionLocalHomeInterface" ||
         s == "EJBLocalInterface";
}

// Placeholder under an empty category; empty for categories that get none.
std::string_view categoryPlaceholder(std::string_view category) {
  if (category == kWebFiles) return kNoVirtualDirectoryModel;
  if (category == kJavaClasses || category == kServlets || category == kEJBs) return kNoJavaCodeModel;
  return {};
}

// Placeholder under an empty model node of that category; empty for categories that get none.
std::string_view modelPlaceholder(std::string_view category) {
  if (category == kWebFiles) return "No 'Web Model Elements' found in Kelm Model ";
  if (category == kJavaClasses) return "No 'Java Model Elements' found in Kelm Model ";
  if (category == kServlets) return "No 'Servlets' found in Kelm Model ";
  if (category == kEJBs) return "No 'EJBs' found in Kelm Model ";
  return {};
}

bool isJavaCodeModel(host::Package* root) {
  return host::tolerate([&] { return root->getPropertyValue("Java", "JavaModelType") == "Code"; }, false);
}

bool isJavaModel(ModelLookup& models, host::Element* element) {
  return host::tolerate([&] { return models.isJavaModelElement(element); }, false);
}

// The next node after n in depth-first order, staying below top; none after the last.
const TreeNode* nextBelow(const TreeNode* n, const TreeNode* top) {
  if (n->firstChild()) return n->firstChild();
  while (n != top && !n->nextSibling()) n = n->parent();
  return n == top ? nullptr : n->nextSibling();
}

void appendTickedLeaves(std::string& out, const TreeNode* category) {
  for (const TreeNode* n = category->firstChild(); n; n = nextBelow(n, category)) {
    if (n->childCount() == 0 && n->checked) {
      out += "     ";
      out += n->text;
      out += kCrLf;
    }
  }
}

void expandAncestors(TreeNode* node) {
  for (TreeNode* p = node->parent(); p && !p->expanded; p = p->parent()) p->expanded = true;
}

bool anyAncestorTicked(const TreeNode* node) {
  for (const TreeNode* p = node->parent(); p; p = p->parent())
    if (p->checked) return true;
  return false;
}

// Visits the package and its sub-packages in depth-first order, without recursion. visit
// answers whether to go below the package.
template <class Visit>
void walkPackages(host::Package* top, Visit&& visit) {
  std::vector<host::Package*> pending{top};
  while (!pending.empty()) {
    host::Package* p = pending.back();
    pending.pop_back();
    if (!visit(p)) continue;
    auto subs = host::tolerate([&] { return p->getNestedPackages(); });
    for (auto it = subs.rbegin(); it != subs.rend(); ++it)
      if (*it) pending.push_back(*it);
  }
}

// Whether a sub-package is to be visited: its name is readable and not a library's.
bool isVisitable(host::Package* p) {
  auto name =
      host::tolerate([&] { return std::optional<std::string>(p->getName()); }, std::optional<std::string>());
  return name && !isLibraryPackage(*name);
}

void collectServerPages(host::Package* top, std::vector<host::Element*>& pages) {
  walkPackages(top, [&](host::Package* p) {
    for (host::Element* e : host::tolerate([&] { return p->getOwnedElements(); })) {
      if (!e) continue;
      host::tolerate([&] {
        if (e->getKind() == host::kClass && e->getStereotype() == "ServerPage") pages.push_back(e);
      });
    }
    return true;
  });
}

}  // namespace

// ---- Host selection and server label ---------------------------------------------------

void CDeployVeskCommon::getKelmSelection() {
  selection_.clear();
  selectionSet_.clear();
  const std::string answer = host::tolerate([&] { return connect_2_J2EE().getKelmSelection(); });
  if (answer.empty()) return;
  selection_ = text::split(answer, ';');
  for (const std::string& id : selection_)
    if (!id.empty()) selectionSet_.insert(id);
}

std::string CDeployVeskCommon::projectText(host::Model* model) {
  if (!model) return {};
  return host::tolerate([&] { return connect_2_J2EE().getJavaProjectName(model->getPath()); });
}

// ---- Adding nodes ----------------------------------------------------------------------

TreeNode* CDeployVeskCommon::addElementNode(SelectionTree& nodes, TreeNode* parent, const std::string& key,
                                            const std::string& text, const std::string& image,
                                            const std::string& id, host::Element* element, bool* added) {
  TreeNode* node = parent ? nodes.add(parent, key, text, image) : nullptr;
  if (added) *added = node != nullptr;
  if (!node) {
    currentStereotype_.clear();
    return parent ? nodes.find(key) : nullptr;
  }
  if (isSelected(id) || anyAncestorTicked(node)) {
    node->checked = true;
    expandAncestors(node);
    if (treeMode_ == TreeMode::Web && currentStereotype_ == "ServerPage" && server_.takesTagLibraries &&
        element)
      addTagLibsOfPage(element);
  }
  currentStereotype_.clear();
  return node;
}

TreeNode* CDeployVeskCommon::addPackageNode(SelectionTree& nodes, TreeNode* parent, const std::string& key,
                                            host::Package* package, const std::string& id) {
  if (!parent) return nullptr;
  if (TreeNode* existing = nodes.find(key)) return existing;
  const std::string text = host::tolerate([&] { return utils::getJavaPackageName(package); });
  TreeNode* node = nodes.add(parent, key, text, "Package");
  if (!node) return nullptr;
  bool ticked = isSelected(id);
  if (!ticked && !selectionSet_.empty()) {
    host::tolerate([&] {
      for (host::Element* o = package->getOwner(); o && !ticked; o = o->getOwner())
        ticked = isSelected(o->getId());
    });
  }
  if (ticked) {
    node->checked = true;
    expandAncestors(node);
  }
  return node;
}

// ---- Populating ------------------------------------------------------------------------

void CDeployVeskCommon::PopulateWEB(SelectionTree& nodes, const host::OpenModels& models) {
  hiddenBeans_ = {};
  treeMode_ = TreeMode::Web;
  treeNodes_ = &nodes;
  nodeTaglibs_ = nullptr;
  nodeWebFiles_ = nodeServlets_ = nodeWebJava_ = nullptr;
  const std::string webFiles(kWebFiles), servlets(kServlets), javaClasses(kJavaClasses);

  for (host::Model* model : models) {
    if (!model) continue;
    host::Package* root = host::tolerate([&] { return model->getRootPackage(); });
    if (!root) continue;
    const std::string k = host::tolerate([&] { return root->getId(); });
    const std::string n = host::tolerate([&] { return root->getName(); });
    if (k.empty()) continue;
    const std::string text = "(" + projectText(model) + ") " + n;
    const std::string stereotype = host::tolerate([&] { return root->getStereotype(); });

    if (stereotype == "VirtualDirectory") {
      addElementNode(nodes, nodes.find(webFiles), webFiles + k + n + n, text, "Model", k, root);
      insideVirtualDirectory_ = true;
      host::tolerate([&] { addClassTree(nodes, root, n, k); });
      insideVirtualDirectory_ = false;
    } else if (isJavaCodeModel(root) && stereotype != "JSPTaglib" && !isLibraryPackage(n)) {
      addElementNode(nodes, nodes.find(javaClasses), javaClasses + k + n + n, text, "Model", k, root);
      addElementNode(nodes, nodes.find(servlets), servlets + k + n + n, text, "Model", k, root);
      host::tolerate([&] { addClassTree(nodes, root, n, k); });
    }
  }
  prune(nodes);
}

void CDeployVeskCommon::PopulateEJB(SelectionTree& nodes, const host::OpenModels& models) {
  hiddenBeans_ = {};
  treeMode_ = TreeMode::EJB;
  nodeEJBs_ = nodeEjbJava_ = nullptr;
  const std::string ejbs(kEJBs), javaClasses(kJavaClasses);

  for (host::Model* model : models) {
    if (!model) continue;
    host::Package* root = host::tolerate([&] { return model->getRootPackage(); });
    if (!root) continue;
    const std::string stereotype = host::tolerate([&] { return root->getStereotype(); });
    if (stereotype == "VirtualDirectory" || stereotype == "JSPTaglib" || !isJavaCodeModel(root)) continue;
    const std::string k = host::tolerate([&] { return root->getId(); });
    const std::string n = host::tolerate([&] { return root->getName(); });
    if (k.empty() || isLibraryPackage(n)) continue;
    const std::string text = "(" + projectText(model) + ") " + n;

    addElementNode(nodes, nodes.find(ejbs), k + n + n, text, "Model", k, root);
    addElementNode(nodes, nodes.find(javaClasses), javaClasses + k + n + n, text, "Model", k, root);
    host::tolerate([&] { PopulateEJBNodes(nodes, root, n, k); });
    host::tolerate([&] { addClassTree(nodes, root, n, k); });
  }
  prune(nodes);
}

void CDeployVeskCommon::PopulateEJBNodes(SelectionTree& nodes, host::Package* package,
                                         const std::string& modelName, const std::string& modelId) {
  if (!package) return;
  walkPackages(package, [&](host::Package* p) {
    if (p != package && !isVisitable(p)) return false;
    AddEJBs(nodes, p, modelName, modelId);
    return true;
  });
}

void CDeployVeskCommon::addClassTree(SelectionTree& nodes, host::Package* package,
                                     const std::string& modelName, const std::string& modelId) {
  if (!package) return;
  walkPackages(package, [&](host::Package* p) {
    if (p != package && !isVisitable(p)) return false;
    AddJavaClasses(nodes, p, modelName, modelId);
    return true;
  });
}

namespace {

// The text of a key: its pieces one after another, in a buffer used again for each key.
const std::string& keyOf(std::string& buffer, std::initializer_list<std::string_view> pieces) {
  buffer.clear();
  for (std::string_view piece : pieces) buffer += piece;
  return buffer;
}

}  // namespace

void CDeployVeskCommon::AddEJBs(SelectionTree& nodes, host::Package* package, const std::string& modelName,
                                const std::string& modelId) {
  if (!package || !isJavaModel(models_, package)) return;
  std::string key;
  TreeNode* modelNode = nodes.find(keyOf(key, {modelId, modelName, modelName}));
  if (!modelNode) return;
  const std::string packageId = host::tolerate([&] { return package->getId(); });
  const std::string packageName = host::tolerate([&] { return package->getName(); });
  if (packageId.empty()) return;
  const bool refusesSome = server_.refusesEjb20AndMessageDriven;
  // The package's node, made for its first bean.
  std::optional<TreeNode*> packageNode;

  for (host::Element* e : host::tolerate([&] { return package->getOwnedElements(); })) {
    if (!e || host::tolerate([&] { return e->getKind(); }, 0) != host::kComponent) continue;
    const std::string stereotype = host::tolerate([&] { return e->getStereotype(); });
    if (!isBeanStereotype(stereotype)) continue;
    if (refusesSome && stereotype == "EJBMessageDrivenBean") {
      ++hiddenBeans_.messageDriven;
      continue;
    }
    if (refusesSome && host::tolerate([&] { return e->getPropertyValue("J2EE", "EJBVersion"); }) == "2.0") {
      ++hiddenBeans_.ejb20;
      continue;
    }
    const std::string id = host::tolerate([&] { return e->getId(); });
    const std::string name = host::tolerate([&] { return e->getName(); });
    if (id.empty()) continue;

    if (!packageNode)
      packageNode = addPackageNode(nodes, modelNode, keyOf(key, {packageId, modelName, packageName}), package,
                                   packageId);
    bool isNew = false;
    TreeNode* beanNode = addElementNode(nodes, *packageNode, keyOf(key, {id, modelName, packageName, name}),
                                        name, "EJB", id, e, &isNew);
    if (isNew && beanNode->checked) host::tolerate([&] { RegisterClasses(e); });
  }
}

void CDeployVeskCommon::AddJavaClasses(SelectionTree& nodes, host::Package* package,
                                       const std::string& modelName, const std::string& modelId) {
  if (!package) return;
  const std::string packageId = host::tolerate([&] { return package->getId(); });
  const std::string packageName = host::tolerate([&] { return package->getName(); });
  if (packageId.empty()) return;
  std::string key;
  // Per category, the model's node and the package's, each looked up or made when first needed.
  struct Category {
    std::string_view text;
    std::optional<TreeNode*> modelNode, packageNode;
  };
  std::array<Category, 3> categories{{{kWebFiles, {}, {}}, {kServlets, {}, {}}, {kJavaClasses, {}, {}}}};

  for (host::Element* e : host::tolerate([&] { return package->getOwnedElements(); })) {
    if (!e || host::tolerate([&] { return e->getKind(); }, 0) != host::kClass) continue;
    if (!insideVirtualDirectory_ && !isJavaModel(models_, e)) continue;
    const std::string id = host::tolerate([&] { return e->getId(); });
    const std::string name = host::tolerate([&] { return e->getName(); });
    if (id.empty()) continue;

    currentStereotype_ = host::tolerate([&] { return e->getStereotype(); });
    Category* category = nullptr;
    if (insideVirtualDirectory_)
      category = &categories[0];
    else if (isServletStereotype(currentStereotype_))
      category = &categories[1];
    else if (treeMode_ == TreeMode::Web || !isBeanPartStereotype(currentStereotype_))
      category = &categories[2];
    if (!category) {
      currentStereotype_.clear();
      continue;
    }

    if (!category->modelNode)
      category->modelNode = nodes.find(keyOf(key, {category->text, modelId, modelName, modelName}));
    if (!category->packageNode)
      category->packageNode =
          addPackageNode(nodes, *category->modelNode,
                         keyOf(key, {category->text, packageId, modelName, packageName}), package, packageId);
    TreeNode* classNode = addElementNode(
        nodes, *category->packageNode, keyOf(key, {id, modelName, packageName, name}), name, "Class", id, e);
    if (classNode && isResident(id)) {
      classNode->checked = true;
      expandAncestors(classNode);
    }
  }
}

// ---- Pruning ---------------------------------------------------------------------------

void CDeployVeskCommon::prune(SelectionTree& nodes) {
  emptyServlets_ = emptyWebFiles_ = emptyEJBs_ = emptyWebJava_ = emptyEjbJava_ = false;
  // The second pass finds the placeholders the first added and marks their categories.
  prunePass(nodes);
  prunePass(nodes);
}

void CDeployVeskCommon::prunePass(SelectionTree& nodes) {
  const std::size_t count = nodes.count();
  for (std::size_t i = 0; i < count && i < nodes.count(); ++i) {
    TreeNode* node = nodes.at(i);
    TreeNode* parent = node->parent();
    if (!parent) {
      if (node->childCount() > 0) {
        node->image = "Top";
        node->bold = true;
        continue;
      }
      if (node->key == kServlets)
        emptyServlets_ = true;
      else if (node->key == kWebFiles)
        emptyWebFiles_ = true;
      else if (node->key == kEJBs)
        emptyEJBs_ = true;
      else if (node->key == kJavaClasses)
        (treeMode_ == TreeMode::Web ? emptyWebJava_ : emptyEjbJava_) = true;
      const std::string_view text = categoryPlaceholder(node->key);
      if (!text.empty()) nodes.add(node, node->key + std::string(text), std::string(text), "No");
      continue;
    }
    if (parent->parent() || node->childCount() > 0) continue;
    if (node->text == kNoVirtualDirectoryModel || node->text == kNoJavaCodeModel) continue;
    const std::string_view text = modelPlaceholder(parent->key);
    if (!text.empty()) nodes.add(node, node->key + std::string(text), std::string(text), "No");
  }
}

void CDeployVeskCommon::SetInitializeNodesForEJB(TreeNode*& ejbs, TreeNode*& javaClasses) {
  if (emptyEJBs_) ejbs = nullptr;
  if (emptyEjbJava_) javaClasses = nullptr;
  nodeEJBs_ = ejbs;
  nodeEjbJava_ = javaClasses;
}

void CDeployVeskCommon::SetInitializeNodesForWEB(TreeNode*& javaClasses, TreeNode*& servlets,
                                                 TreeNode*& webFiles) {
  if (emptyWebJava_) javaClasses = nullptr;
  if (emptyServlets_) servlets = nullptr;
  if (emptyWebFiles_) webFiles = nullptr;
  nodeWebJava_ = javaClasses;
  nodeServlets_ = servlets;
  nodeWebFiles_ = webFiles;
}

// ---- Tag libraries ---------------------------------------------------------------------

void CDeployVeskCommon::displayTagLib(TreeNode* node) {
  forEachServerPage(node, &CDeployVeskCommon::addTagLibsOfPage);
}

void CDeployVeskCommon::removeTagLib(TreeNode* node) {
  forEachServerPage(node, &CDeployVeskCommon::removeTagLibsOfPage);
}

void CDeployVeskCommon::forEachServerPage(TreeNode* node, void (CDeployVeskCommon::*step)(host::Element*)) {
  if (!server_.takesTagLibraries || !treeNodes_ || !treeNodes_->contains(node)) return;
  std::vector<host::Element*> pages;
  host::tolerate([&] {
    if (!node->parent() && node->key == kWebFiles) {
      // Every model with a web file below the category, each once.
      std::unordered_set<host::Model*> seen;
      for (const TreeNode* n = node->firstChild(); n; n = nextBelow(n, node)) {
        if (n->childCount() > 0 || n->key.empty() || n->key[0] != '{') continue;
        host::tolerate([&] {
          host::Element* e = models_.findElementById(n->key.substr(0, kIdLength));
          host::Model* model = e ? e->getModel() : nullptr;
          if (!model || !seen.insert(model).second) return;
          if (host::Package* root = model->getRootPackage()) collectServerPages(root, pages);
        });
      }
      return;
    }
    const std::string id = node->key.compare(0, kWebFiles.size(), kWebFiles) == 0
                               ? node->key.substr(kWebFiles.size(), kIdLength)
                               : node->key.substr(0, kIdLength);
    host::Element* e = models_.findElementById(id);
    if (!e) return;
    const int kind = e->getKind();
    if (kind == host::kClass) {
      if (e->getStereotype() == "ServerPage") pages.push_back(e);
    } else if (kind == host::kPackage || kind == host::kModelPackage) {
      if (auto* p = dynamic_cast<host::Package*>(e)) collectServerPages(p, pages);
    }
  });
  for (host::Element* page : pages) host::tolerate([&] { (this->*step)(page); });
}

void CDeployVeskCommon::addTagLibsOfPage(host::Element* page) {
  if (!treeNodes_) return;
  for (host::Relationship* use : host::tolerate([&] { return page->getRelationships(); })) {
    host::tolerate([&] {
      if (!use || use->getStereotype() != "JSPUseTaglib") return;
      host::Element* tagLibrary = use->getSupplier();
      if (!tagLibrary) return;
      const std::string id = tagLibrary->getId();
      const std::string text = "(" + projectText(tagLibrary->getModel()) + ") " + tagLibrary->getName();
      if (!nodeTaglibs_) {
        const std::string taglibs(kTaglibs);
        nodeTaglibs_ = treeNodes_->find(taglibs);
        if (!nodeTaglibs_) {
          nodeTaglibs_ = treeNodes_->add(nullptr, taglibs, taglibs, "Top");
          nodeTaglibs_->bold = true;
          nodeTaglibs_->expanded = true;
        }
      }
      if (TreeNode* n = treeNodes_->add(nodeTaglibs_, id, text, "Model")) {
        n->checked = true;
        n->expanded = true;
      }
    });
  }
}

void CDeployVeskCommon::removeTagLibsOfPage(host::Element* page) {
  if (!treeNodes_) return;
  for (host::Relationship* use : host::tolerate([&] { return page->getRelationships(); })) {
    host::tolerate([&] {
      if (!use || use->getStereotype() != "JSPUseTaglib") return;
      host::Element* tagLibrary = use->getSupplier();
      if (!tagLibrary) return;
      if (TreeNode* n = treeNodes_->find(tagLibrary->getId())) {
        treeNodes_->remove(n);
        prunePass(*treeNodes_);
      }
    });
  }
}

void CDeployVeskCommon::dropWebTier(SelectionTree& webTree) {
  nodeWebFiles_ = nodeServlets_ = nodeWebJava_ = nodeTaglibs_ = nullptr;
  webTree.clear();
}

void CDeployVeskCommon::dropEjbTier(SelectionTree& ejbTree) {
  nodeEJBs_ = nodeEjbJava_ = nullptr;
  residentClasses_.clear();
  ejbTree.clear();
}

// ---- Deployment summary ----------------------------------------------------------------

std::string CDeployVeskCommon::getWarDeployList() const {
  std::string out;
  if (nodeWebFiles_) {
    out += "Web Files to deploy:";
    out += kCrLf;
    appendTickedLeaves(out, nodeWebFiles_);
  }
  const std::pair<const TreeNode*, std::string_view> rest[] = {
      {nodeTaglibs_, "Taglibs to deploy:"},
      {nodeServlets_, "Servlets to deploy:"},
      {nodeWebJava_, "Additional Java classes to deploy:"}};
  for (const auto& [category, heading] : rest) {
    if (!category) continue;
    out += kCrLf;
    out += heading;
    out += kCrLf;
    appendTickedLeaves(out, category);
  }
  out += kCrLf;
  return out;
}

std::string CDeployVeskCommon::getJarDeployList() const {
  std::string out;
  if (nodeEJBs_) {
    out += "EJBs to deploy:";
    out += kCrLf;
    appendTickedLeaves(out, nodeEJBs_);
  }
  if (nodeEjbJava_) {
    out += kCrLf;
    out += "Additional Java classes to deploy:";
    out += kCrLf;
    appendTickedLeaves(out, nodeEjbJava_);
  }
  out += kCrLf;
  return out;
}

std::string CDeployVeskCommon::getLeftOutNote(const std::string& targetName) const {
  auto line = [&](int count, const char* what) {
    if (count == 0) return std::string();
    return std::to_string(count) + " " + what + (count == 1 ? " bean is" : " beans are") +
           " not shown: " + targetName + " deploys EJB 1.1" + std::string(kCrLf);
  };
  return line(hiddenBeans_.ejb20, "EJB 2.0") + line(hiddenBeans_.messageDriven, "message-driven");
}

std::string CDeployVeskCommon::getDeployList() const {
  std::string out;
  if (nodeServlets_ || nodeWebFiles_) {
    out += "--- Web Tier Deployment ---";
    out += kCrLf;
    out += getWarDeployList();
  }
  if (nodeEJBs_) {
    out += "--- EJB Tier Deployment ---";
    out += kCrLf;
    out += getJarDeployList();
  }
  return out;
}
