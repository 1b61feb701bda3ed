#pragma once

// The values that the steps of a deployment share, in the shared services object: the
// working layout, which SetInitialize builds anew for each deployment, and the WAR's name and
// the additional jar lists, which the targets set from their properties. Those three stay
// with the services object, so a later deployment of the same run finds what an earlier one
// left (a Reference Implementation deployment after a web-server one packs the WAR that one
// named).

#include <string>

#include "core/WorkingLayout.h"

struct DeploymentValues {
  WorkingLayout layout;
  std::string warFileName = "WebJar.war";
  // ";"-separated jar paths copied into the WAR and into the EJB JAR.
  std::string additionalJarsWar;
  std::string additionalJarsEjbJar;
};
