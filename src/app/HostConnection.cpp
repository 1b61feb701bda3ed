/*
 * Reaches the modelling tool by walking from a shell provider to an action context, each link
 * obtained from an earlier one, and brackets model reads with that context's actions. From the
 * shell onwards a link that comes back null ends the constructor with a DeployError naming it, so
 * the other methods use the stored pointers without checking them.
 */
#include "app/HostConnection.h"

#include "core/CDeployVeskCommon.h"
#include "platform/DeployError.h"

namespace {

const char* const kSource = "CDeployController.Class_Initialize";
const char* const kPackageServiceGuid = "2b1dc892-6238-11d3-b978-00104b9be471";
const char* const kApplicationGuid = "27F15062-DCD1-11D2-8D39-00105A133BD7";

template <class T>
T* required(T* object, const char* what) {
  if (!object) throw platform::DeployError(kSource, std::string("the modelling tool offers no ") + what);
  return object;
}

}  // namespace

HostConnection::HostConnection() {
  provider_ = host::createShellProvider("VTShellProvider.ShellProvider");
  shell_ = required(provider_->getShell(), "shell");
  // The cast gives null for a service of another type as well as for none, so both end in the same
  // error.
  packageService_ =
      required(dynamic_cast<host::PackageService*>(shell_->QueryService(shell_->VTGuid(kPackageServiceGuid))),
               "package service");
  packages_ = required(packageService_->getPackages(), "package collection");
  const host::Guid applicationKey = shell_->VTGuid(kApplicationGuid);
  hostPackage_ = required(packages_->Find("Vantrel Kelm"), "package 'Vantrel Kelm'");
  (void)hostPackage_->PackageProvider();
  application_ =
      required(dynamic_cast<host::Application*>(shell_->QueryService(applicationKey)), "application");
  modelServer_ = required(application_->getModelServer(), "model server");
  actionManager_ = required(modelServer_->getActionManager(), "action manager");
  context_ =
      required(actionManager_->createActionContext("Deployment Addin", "Deployment Addin Description", "", 0),
               "action context");
}

HostConnection::~HostConnection() = default;

void HostConnection::attach(CDeployVeskCommon& common, IController* controller) {
  common.InitializeJ2EE(controller);
  // Hands over the address of the model server's own collection, not a copy made here.
  common.models().setOpenModels(&modelServer_->getOpenModels());
}

void HostConnection::StartReadAction() {
  // The manager's actions count too: with a write action active there and none in the context,
  // nothing begins here, and the later completion finds no context action to end.
  const bool open = context_->isActionActive(host::kReadAction) ||
                    context_->isActionActive(host::kWriteAction) ||
                    actionManager_->isManagerActionActive(host::kReadAction) ||
                    actionManager_->isManagerActionActive(host::kWriteAction);
  if (!open) context_->beginAction(host::kReadAction, "", 0);
}

void HostConnection::CompleteReadAction() { CompleteAction(); }

void HostConnection::CompleteAction() {
  // The action ends before its context closes, and each test lets a completion with nothing open
  // pass without effect.
  if (context_->isActionActive(host::kReadAction) || context_->isActionActive(host::kWriteAction))
    context_->endAction();
  if (context_->isContextOpen()) context_->closeContext();
}
