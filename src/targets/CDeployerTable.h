#pragma once

// The deployer table: one row per class string of the configuration, with the target
// implementation it makes (CDeployTargetCfg::getDeployer) and everything else the wizard
// knows about that target (config/TargetFacts.h).

#include <memory>
#include <span>
#include <string_view>

#include "config/TargetFacts.h"

class IDeployTarget;

struct DeployerRow {
  std::string_view classString;
  // A new target object in the row's mode.
  std::unique_ptr<IDeployTarget> (*create)();
  TargetFacts facts;
};

namespace deployers {

extern const DeployerRow kWeblogic51, kWeblogic60, kWeblogic61, kWebSphere35, kWebSphere4, kSunRefImpl,
    kTomcat;

// Every row, in the order above.
std::span<const DeployerRow* const> rows();

// The facts of the row of that display name; TargetFacts{} when no row has it.
const TargetFacts& factsByDisplayName(std::string_view name);

}  // namespace deployers
