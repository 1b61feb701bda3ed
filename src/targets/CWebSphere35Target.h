#pragma once

#include "targets/CDeployTargetBase.h"

// WebSphere 4.0 ("4.0" set right after creation) and the version-less older form.
class CWebSphere35Target : public CDeployTargetBase {
 public:
  void setWebsphereVersion(const std::string& version) { version_ = version; }
  const std::string& version() const { return version_; }

  void doDeploy(bool j2eeVersion, bool compileSource, const std::string& j2eeModule) override;

 private:
  std::string version_;
};
