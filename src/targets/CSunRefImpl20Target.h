#pragma once

#include <optional>
#include <string>

#include "config/ModuleKind.h"
#include "targets/CDeployTargetBase.h"

// The Sun J2EE Reference Implementation 1.3 and, after setDeployTarget("tomcat32"), the
// Tomcat 3.2 web server.
//
// SunRI mode writes web.xml (2.3), ejb-jar.xml, the RI runtime descriptor and application.xml,
// packs the WAR, the EJB JAR and the EAR and runs sun13_generateSQL and sun13_deploy.
// Web-server mode writes web.xml (2.2), packs the WAR and copies it into the "Destination
// Directory"; a copy that fails is an error, never a success. With a "Web Server URL" it
// then waits, at most "Web Server Wait (seconds)", until the server answers for the WAR's
// context, and fails when it does not; only an answer is logged as a successful deployment.
class CSunRefImpl20Target : public CDeployTargetBase {
 public:
  void setDeployTarget(const std::string& server) {
    if (server == "tomcat32") tomcat_ = true;
  }
  bool isTomcat() const { return tomcat_; }

  void doDeploy(bool j2eeVersion, bool compileSource, const std::string& j2eeModule) override;

  // The keys handed to the runtime descriptor so far; deployments through this object add to it.
  const std::string& selectedKeys() const { return selectedKeys_; }

 private:
  void deployToReferenceImplementation(bool j2ee13, std::optional<ModuleKind> module);
  void deployToWebServer(std::optional<ModuleKind> module);

  void setUpReferenceImplementation();
  void setUpWebServer();
  void deriveFolders();
  // The property's value; the system's error when the configuration lacks it.
  const std::string& property(const std::string& name) const;
  void progress(int value);

  void cleanStep();
  void webDescriptorStep(std::optional<ModuleKind> module);
  void ejbDescriptorStep(std::optional<ModuleKind> module);
  void runtimeDescriptorStep();
  void additionalJarStep();
  void editStep();
  void packagingStep();
  void copyStep();
  void waitForWebServer(const std::string& destinationWar);

  bool tomcat_ = false;

  std::string serverHome_, jdkHome_, serverName_, dataSource_, unitName_, contextRoot_, destination_;
  // The working directory, cleaned before SetInitialize builds the services' layout below it.
  std::string stagingFolder_, ejbClassesFolder_, baseFolder_;
  // Never cleared: a second deployment sends the keys of the first again.
  std::string selectedKeys_;
  // Why a javax WAR will not start in the destination, and what to do instead; "" when it will.
  std::string javaxHint_;
};
