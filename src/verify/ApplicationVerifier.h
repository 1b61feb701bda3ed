#pragma once

// The checks a verification makes over one application before it reaches the server: the
// descriptors of its modules well-formed and valid against their DTDs, and every name one
// descriptor gives another thing (a class, a servlet, a bean, a field, a module, an id)
// found where it must be.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "verify/Finding.h"

namespace pugi {
class xml_node;
}

namespace verify {

class ModuleFiles;
class XmlDescriptor;

struct Module {
  enum class Kind { Web, Ejb };
  Kind kind = Kind::Ejb;
  // Its name in application.xml ("WebJar.war"); "" for a folder of the working directory.
  std::string uri;
  std::unique_ptr<ModuleFiles> files;
};

struct Application {
  std::vector<Module> modules;
  // The EAR's own files (META-INF/application.xml, the module archives); none for a lone module.
  std::unique_ptr<ModuleFiles> ear;
  // Module archives that the EAR does not hold yet because they are still to be packed.
  std::set<std::string> toBePacked;
};

class ApplicationVerifier {
 public:
  explicit ApplicationVerifier(const Application& application);
  ~ApplicationVerifier();
  ApplicationVerifier(const ApplicationVerifier&) = delete;
  ApplicationVerifier& operator=(const ApplicationVerifier&) = delete;

  Report run();

 private:
  struct Descriptor;
  struct Bean;
  struct Relation;
  struct ModuleState;
  struct Binding;

  // Finding the descriptors and reading them.
  void checkNamesHeldOnce(const ModuleFiles& files);
  void collectDescriptors(const ModuleFiles& files, ModuleState* module, bool web);
  void readDescriptor(Descriptor& descriptor);
  void checkRoot(const Descriptor& descriptor);
  Descriptor* find(ModuleState* module, const std::string& name);
  Descriptor* findInEar(const std::string& name);

  // Classes: in the module, in a JAR it carries or, for the interfaces a reference names,
  // in any EJB module of the application.
  const std::unordered_set<std::string>& classesOf(ModuleState& module);
  void addArchiveClasses(ModuleState& module, const ModuleFiles& files, const std::string& name,
                         std::unordered_set<std::string>& classes);
  void addManifestClassPath(ModuleState& module, std::unordered_set<std::string>& classes);
  bool holdsClass(ModuleState& module, const std::string& className);
  bool applicationHoldsClass(ModuleState& module, const std::string& className);
  void checkClass(ModuleState& module, const Descriptor& d, const pugi::xml_node& node,
                  const std::string& what, const std::string& owner, std::vector<Subject> subjects,
                  bool anyEjbModule = false);

  // EJB modules.
  void readBeans(ModuleState& module);
  void checkEjbJar(ModuleState& module);
  void checkEjbReferences(ModuleState& module, const Descriptor& d, const pugi::xml_node& holder,
                          const std::string& owner, const Subject& ownerSubject);
  void checkRelationships(ModuleState& module, const Descriptor& d);
  void checkAssembly(ModuleState& module, const Descriptor& d);
  void checkWeblogicEjbJar(ModuleState& module);
  void checkWeblogicCmp(ModuleState& module, const Descriptor& d, const Bean* only);
  void checkSunRi(const Descriptor& d);
  const Bean* beanNamed(const std::string& name) const;
  const Bean* beanIn(const ModuleState& module, const std::string& name) const;
  void bindJndi(const std::string& family, const std::string& name, const Descriptor& d,
                const pugi::xml_node& node, const std::string& bean);

  // Web modules.
  void checkWebXml(ModuleState& module);
  void checkTagLibrary(ModuleState& module, const Descriptor& d);
  void checkWeblogicXml(ModuleState& module);

  // The EAR.
  void checkApplicationXml();
  void checkModulesHoldDescriptors();

  // WebSphere's XMI files: every href names a file the module holds and an id it carries.
  void checkHrefs(ModuleState* module, const Descriptor& d);
  const std::set<std::string>* idsOf(ModuleState* module, const std::string& name);
  void checkWebSphereBindings(ModuleState& module, const Descriptor& d);

  void add(Severity severity, const Descriptor& d, const pugi::xml_node& node, const std::string& message,
           std::vector<Subject> subjects = {});
  void add(Severity severity, const std::string& where, int line, const std::string& message,
           std::vector<Subject> subjects = {});
  bool hasEjbModules() const;

  const Application& application_;
  Report report_;
  std::vector<std::unique_ptr<ModuleState>> modules_;
  std::vector<std::unique_ptr<Descriptor>> earDescriptors_;
  std::map<std::string, Binding> jndiNames_;  // by family and name
  std::map<const Descriptor*, std::set<std::string>> ids_;
};

}  // namespace verify
