#pragma once

// The controller's connection to the modelling tool, kept for the life of the process: the
// shell provider and shell, the package service, the application, its model server, the
// action manager and the controller's action context. Every stretch of model reads runs
// between StartReadAction and CompleteReadAction.
//
//   HostConnection host;                   // connects; raises platform::DeployError when it cannot
//   host.attach(common, &controller);      // common.InitializeJ2EE, common.models().setOpenModels
//   host.StartReadAction(); ...read the model...; host.CompleteReadAction();

#include <memory>

#include "host/Host.h"

class CDeployVeskCommon;
class IController;

class HostConnection {
 public:
  // Creates "VTShellProvider.ShellProvider" and walks to the action context; a host that
  // cannot be reached, or lacks a service or the tool's package, raises the error.
  HostConnection();
  ~HostConnection();
  HostConnection(const HostConnection&) = delete;
  HostConnection& operator=(const HostConnection&) = delete;

  // Connects the shared services to the host's J2EE service through controller->GetShell()
  // and makes the open models those that model lookups search.
  void attach(CDeployVeskCommon& common, IController* controller);

  host::Shell* GetShell() const { return shell_; }
  host::ModelServer& modelServer() const { return *modelServer_; }
  const host::OpenModels& getOpenModels() const { return modelServer_->getOpenModels(); }
  host::ActionContext& actionContext() const { return *context_; }

  // Opens a read action unless the context or the manager already has a read or write action
  // open; so a bracket inside another opens nothing.
  void StartReadAction();
  // Both close the context's open action, if any, and then the context, if open; so an inner
  // bracket's completion closes the outer bracket's action.
  void CompleteReadAction();
  void CompleteAction();

 private:
  std::unique_ptr<host::ShellProvider> provider_;
  host::Shell* shell_ = nullptr;
  host::PackageService* packageService_ = nullptr;
  host::PackageCollection* packages_ = nullptr;
  host::HostPackage* hostPackage_ = nullptr;
  host::Application* application_ = nullptr;
  host::ModelServer* modelServer_ = nullptr;
  host::ActionManager* actionManager_ = nullptr;
  host::ActionContext* context_ = nullptr;
};
