#pragma once

#include "targets/CDeployTargetBase.h"

// WebLogic 5.1, 6.0 and 6.1; one mode is set right after creation.
class CWebLogic60Target : public CDeployTargetBase {
 public:
  enum class Mode { None, Weblogic51, Weblogic60, Weblogic61 };

  void setWeblogic51() { mode_ = Mode::Weblogic51; }
  void setWeblogic60() { mode_ = Mode::Weblogic60; }
  void setWeblogic61() { mode_ = Mode::Weblogic61; }
  Mode mode() const { return mode_; }

  void doDeploy(bool j2eeVersion, bool compileSource, const std::string& j2eeModule) override;

 private:
  Mode mode_ = Mode::None;
};
