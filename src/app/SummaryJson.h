#pragma once

// The deployment summary of step 4 as one JSON document, for scripts: what the text summary
// says, with the module kind, the J2EE version, the archive names and the warnings of the
// run besides. docs/command-line.md lists its fields.

#include <string>
#include <vector>

class CDeployController;
class CDeployTargetCfg;
class IWizardView;

// The names a deployment to this target gives its archives, whether it builds them or not;
// warFileName is the WAR's name the services hold when the target does not name it itself.
struct ArchiveNames {
  std::string war;
  std::string ejbJar;
  std::string ear;
};
ArchiveNames archiveNames(const CDeployTargetCfg& target, const std::string& warFileName);

std::string summaryJson(CDeployController& controller, const IWizardView& view,
                        const std::vector<std::string>& warnings, bool dryRun);
