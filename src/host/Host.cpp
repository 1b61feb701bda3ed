/*
 * Keeps one factory for the whole process; a missing factory and a null answer both end in a
 * DeployError, so createShellProvider never returns null.
 */
#include "host/Host.h"

#include "platform/DeployError.h"

namespace host {
namespace {
// Built at first use, so it exists whichever function is called first.
ShellProviderFactory& factory() {
  static ShellProviderFactory f;
  return f;
}
}  // namespace

void setShellProviderFactory(ShellProviderFactory f) { factory() = std::move(f); }

std::unique_ptr<ShellProvider> createShellProvider(const std::string& progId) {
  std::unique_ptr<ShellProvider> provider;
  if (factory()) provider = factory()(progId);
  if (!provider)
    throw platform::DeployError("CDeployController.Class_Initialize",
                                "cannot create '" + progId + "': the modelling tool is not running");
  return provider;
}

}  // namespace host
