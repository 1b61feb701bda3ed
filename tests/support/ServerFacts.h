#pragma once

// The facts of an application server by its label, as the layers below the targets read
// them, for their tests: the label itself, tag libraries taken for "tomcat32" and "SunRI",
// EJB 2.0 and message-driven beans refused for "Weblogic 5.1" and "WebSphere", as the
// deployer table's rows give them (the targets' tests use the rows themselves).
//
//   common.setApplicationServer(testsupport::serverFacts("WebSphere"));

#include <set>
#include <string>
#include <string_view>

#include "config/TargetFacts.h"

namespace testsupport {

inline TargetFacts serverFacts(std::string_view label) {
  // The facts hold views: every label asked for is kept here for the whole run.
  static std::set<std::string, std::less<>> labels;
  TargetFacts facts;
  facts.serverLabel = *labels.emplace(label).first;
  facts.takesTagLibraries = label == "tomcat32" || label == "SunRI";
  facts.refusesEjb20AndMessageDriven = label == "Weblogic 5.1" || label == "WebSphere";
  return facts;
}

}  // namespace testsupport
