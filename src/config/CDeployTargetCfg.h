#pragma once

#include <memory>
#include <string>

#include "config/CDeployProperty.h"
#include "containers/OrderedMap.h"

class IDeployTarget;

using PropertyMap = containers::OrderedMap<std::string, CDeployProperty>;

// One deployment target: its name, class string and properties in file order, and the
// wizard's settings for a run.
class CDeployTargetCfg {
 public:
  const std::string& getName() const { return name_; }
  void setName(const std::string& aName) { name_ = aName; }
  const std::string& getClass() const { return class_; }
  void setClass(const std::string& aClass) { class_ = aClass; }

  // The same map, not a copy: callers change property values in place.
  PropertyMap& getProperties() { return properties_; }
  const PropertyMap& getProperties() const { return properties_; }
  // Raises the system's error when a property of that name is already there.
  void addProperty(const CDeployProperty& aProperty);

  // A new deployment target chosen by the class string; raises "unknown deployer". The table
  // is built with the targets (targets/CDeployerTable.cpp), which link the configuration.
  std::unique_ptr<IDeployTarget> getDeployer() const;

  // Where the class string was read ("quaylo.xml:12:5", "tessary.properties:2"), for the
  // message of an unknown deployer; "" when it was set otherwise.
  std::string classOrigin;

  // Settings of a run.
  std::string tempDir;
  std::string baseDir;
  bool bCleanBefore = false;
  bool bCleanAfter = false;
  bool bStopOnError = false;
  bool bCompileSources = false;
  bool bEditXML = false;
  bool bMedia = false;
  bool bStartCompilation = false;
  std::string bJ2EEModule;
  std::string bJ2EEVersion;

 private:
  std::string name_;
  std::string class_;
  PropertyMap properties_;
};
