/*
 * Files each property under its own name and turns a refused insertion into an error naming target
 * and property.
 */
#include "config/CDeployTargetCfg.h"

#include "platform/DeployError.h"

void CDeployTargetCfg::addProperty(const CDeployProperty& aProperty) {
  if (!properties_.tryAdd(aProperty.name, aProperty)) {
    throw platform::DeployError(
        "CDeployTargetCfg.addProperty",
        "target \"" + name_ + "\" already has a property named \"" + aProperty.name + "\"");
  }
}
