#pragma once

#include <string>
#include <vector>

#include "targets/CDeployTargetBase.h"

namespace host {
class Element;
}

// WebSphere: version "4.0", set right after creation, and the version-less older form, which
// runs the same pipeline without the EJB deploy step.
//
// A deployment writes web.xml and the web XMI files (a WAR or an EAR), ejb-jar.xml and the EJB
// XMI files (an EJB JAR or an EAR), application.xml, packs the WAR and EJBJar.jar, has the EJB deploy tool
// make DEPLOYABLE_EJBJar.jar (with the host adjusting the mapping of container-managed beans
// that have a table), packs the EAR with its XMI extension and installs it. The working
// directory is left as the deployment made it. Errors of the shared services, the writers and
// the host leave doDeploy unchanged; problems found on the way go through the resume question.
class CWebSphere35Target : public CDeployTargetBase {
 public:
  void setWebsphereVersion(const std::string& version) { version_ = version; }
  const std::string& version() const { return version_; }

  void doDeploy(bool j2eeVersion, bool compileSource, const std::string& j2eeModule) override;
  // Logs "Create Web Archive File (WAR)..." and packs the web application folder.
  void CreateWebArchive();

 private:
  // The properties in their order; a property the configuration lacks leaves its setting.
  void readSettings();
  void webStep();
  void ejbStep();
  void ejbDeployStep();
  void earStep();
  void progress(int value);

  std::string version_;

  // Settings of the deployment.
  std::string home_;
  std::string server_;
  std::string dataSource_;
  std::string dbVendor_;
  std::string jdk_;
  std::string unitName_;

  // The working directory, cleaned before SetInitialize builds the services' layout below it,
  // and the EJB classes folder as gathering gives it.
  std::string staging_;
  std::string base_;
  std::string ejbClasses_;

  // The container-managed beans with a table mapping that the last EJB step bound.
  std::vector<host::Element*> mappedBeans_;
};
