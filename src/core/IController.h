#pragma once

namespace host {
class Shell;
}
class CDeployVeskCommon;

// What the shared services, the descriptor writers and the descriptor editor need of the
// deployment controller: the host shell and the one shared services object.
class IController {
 public:
  virtual ~IController() = default;
  virtual host::Shell* GetShell() = 0;
  virtual CDeployVeskCommon& getCommon() = 0;
};
