#pragma once

#include "targets/CDeployTargetBase.h"

// The Sun J2EE Reference Implementation 1.3 and, after setDeployTarget("tomcat32"), the
// Tomcat 3.2 web server.
class CSunRefImpl20Target : public CDeployTargetBase {
 public:
  void setDeployTarget(const std::string& server) {
    if (server == "tomcat32") tomcat_ = true;
  }
  bool isTomcat() const { return tomcat_; }

  void doDeploy(bool j2eeVersion, bool compileSource, const std::string& j2eeModule) override;

 private:
  bool tomcat_ = false;
};
