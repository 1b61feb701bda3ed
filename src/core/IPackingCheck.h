#pragma once

class CDeployVeskCommon;

// What a deployment runs once its descriptors are written (and edited) and before anything
// is packed: the shared services object calls it before the first archive it packs or the
// first script it runs after SetInitialize, and again before it packs the EAR. The check
// reports through the services object (the log, the resume question).
class IPackingCheck {
 public:
  virtual ~IPackingCheck() = default;
  virtual void beforePacking(CDeployVeskCommon& common) = 0;
  virtual void beforePackingEar(CDeployVeskCommon& common) = 0;
};
