#pragma once

// What the wizard knows about a kind of target besides how to deploy to it: the label its web
// gathering goes by, the J2EE versions and module kinds it allows, and the rules of its
// selection trees and of step 2. The deployer table (targets/CDeployerTable.h) holds one row
// of them per class string; the rules that go by a target's configured name find the row by
// its display name, so a target configured under another name gets the facts of
// TargetFacts{}, those of any other target.

#include <optional>
#include <string_view>

#include "config/ModuleKind.h"

// The J2EE versions the wizard lets the user choose for a target.
enum class J2eeVersions { Both, Only12, Only13 };

// What a deployment looks for in the server's home folder before it runs the vendor's tools:
// the property that names the folder ("Sun J2EE Home Directory") and the file below it, by
// its name in the system's texts ("bin\\deploytool"); no file: the folder itself. No
// property: the deployment looks for nothing.
struct ServerFile {
  std::string_view homeProperty = {};
  std::string_view file = {};
};

struct TargetFacts {
  // The configured name these facts go with; "" for none.
  std::string_view displayName = {};
  // The application server label that web gathering hands the web descriptor writer
  // ("WebSphere", "SunRI", ...); "" for none.
  std::string_view serverLabel = {};
  J2eeVersions versions = J2eeVersions::Both;
  // The one module kind the target deploys, the module list then fixed on it; none for any.
  std::optional<ModuleKind> onlyModule = {};
  // Step 1 is left only with a real password.
  bool needsPassword = false;
  // Ticking a server page brings its tag libraries into the web tree and web.xml.
  bool takesTagLibraries = false;
  // EJB 2.0 beans and message-driven beans stay out of the EJB tree.
  bool refusesEjb20AndMessageDriven = false;
  ServerFile server = {};
};
