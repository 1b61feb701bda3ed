#pragma once

#include <functional>
#include <optional>
#include <string>

#include "config/ModuleKind.h"
#include "targets/CDeployTargetBase.h"

namespace host {
class Element;
}

// WebLogic 5.1, 6.0 and 6.1; one mode is set right after creation.
//
// doDeploy reads the target's properties, cleans the working directory, gathers, writes
// web.xml and weblogic.xml, has the J2EE service write ejb-jar.xml, writes the WebLogic EJB
// and CMP descriptors, packs the WAR and the EJB JAR, runs the EJB compiler script, packs
// the EAR and runs the deploy script. The EJB descriptors take the 6.x form for 6.1 and for
// a 6.0 whose first gathered entity bean is not CMP "1.x"; otherwise the 5.1 form, with one
// RDBMS file per container-managed bean.
class CWebLogic60Target : public CDeployTargetBase {
 public:
  enum class Mode { None, Weblogic51, Weblogic60, Weblogic61 };

  void setWeblogic51() { mode_ = Mode::Weblogic51; }
  void setWeblogic60() { mode_ = Mode::Weblogic60; }
  void setWeblogic61() { mode_ = Mode::Weblogic61; }
  Mode mode() const { return mode_; }

  void doDeploy(bool j2eeVersion, bool compileSource, const std::string& j2eeModule) override;

  // The deploy template of the mode for the module ("WLS61_deploy_ear.bat" and the like);
  // "" for an EAR with neither a valid JAR nor a valid WAR, which deploys nothing.
  static std::string deployTemplate(Mode mode, const std::string& j2eeModule, bool jarValid, bool warValid);

 private:
  // What one deployment reads from the target's properties and derives from them; the
  // folders below the working directory are the services' layout.
  struct Settings {
    std::string workDir, baseDir, password, jdkHome, hostName, unitName, deployCommand;
    std::string dataSource, home, ejbDir;
  };

  void readSettings();
  void prepareServer();
  void writeWebDescriptors();
  void writeEjbDescriptors(bool j2ee13, std::optional<ModuleKind> module);
  void write6xDescriptors(bool j2ee13);
  void write51Descriptors();
  void editDescriptors();
  void compileAndPack(std::optional<ModuleKind> module, bool webWritten);
  void deploy(const std::string& j2eeModule);

  // The ticked leaves of the EJB tree, in tree order. The 6.x walk announces every ticked
  // leaf and visits those whose element is found; the 5.1 walk announces and visits only
  // enterprise beans.
  void walkEjbs6x(const std::function<void(host::Element*)>& visit);
  void walkEjbs51(const std::function<void(host::Element*)>& visit);
  // Logs the leaf's "adding" line and answers true, or, for a bean ejb-jar.xml leaves out
  // (BeanProfile::isDescribable), its "leaving out" line and false: the walks pass it over.
  bool announce(const std::string& nodeText, host::Element* element);

  // The value of the target's property, "" when it is not there.
  std::string property(const std::string& name) const;
  // The "Data Source Name", or the server's demo pool without one.
  std::string dataSourceOrDefault() const;
  // "$DATASOURCE_NAME" filled with dataSourceOrDefault.
  std::string withDataSource(const std::string& text) const;
  void storeEjbDescriptor(const std::string& fileName, const std::string& text);
  void progress(int percent);
  void log(const std::string& text);

  Mode mode_ = Mode::None;
  Settings s_;
};
