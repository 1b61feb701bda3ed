#pragma once

// The verification every deployment runs after its descriptors are written (and edited) and
// before anything is packed, over the working directory. A clean result adds nothing to the
// log. A warning is one "WARNING: " line; an error is a "!!!error: " line, and any error
// stops the deployment with the resume question. With --descriptors-only the deployment
// ends there instead: the descriptors are listed and nothing is packed or run.

#include <iosfwd>
#include <set>
#include <string>

#include "core/IPackingCheck.h"

namespace verify {

struct Report;

// How a deployment that stopped before packing ends: thrown through the target's
// deployment to the driver that asked for the stop, with the exit code to end with.
struct StoppedBeforePacking {
  int exitCode;
};

class DeploymentCheck : public IPackingCheck {
 public:
  // With a stream: list the descriptors there and end the deployment before packing by
  // throwing StoppedBeforePacking, with exit code 0, or 1 when the descriptors hold errors.
  void stopBeforePacking(std::ostream* listing) { listing_ = listing; }
  // --no-verify: the deployment packs what it wrote, unchecked.
  void disable() { enabled_ = false; }

  void beforePacking(CDeployVeskCommon& common) override;
  void beforePackingEar(CDeployVeskCommon& common) override;
  // After the target's deployment: one that stopped before packing has ended already; one
  // that packed nothing is verified and listed now.
  void deploymentEnded(CDeployVeskCommon& common);

 private:
  void check(CDeployVeskCommon& common, bool earOnly);
  int reportFindings(CDeployVeskCommon& common, Report& report);
  void list(const Report& report);

  std::ostream* listing_ = nullptr;
  bool enabled_ = true;
  bool checked_ = false;
  // What this process has reported already, so the EAR's check does not repeat it.
  std::set<std::string> reported_;
};

}  // namespace verify
