#pragma once

// The stand-in host: the shell provider and everything reachable from it (shell, services,
// application, model server, action manager and contexts), over one model document.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/Host.h"

namespace modeldoc {

class ModelDocument;
class DocJ2EEService;
struct ModelWarning;
struct HostState;

class DocShellProvider : public host::ShellProvider {
 public:
  explicit DocShellProvider(std::unique_ptr<ModelDocument> document);
  ~DocShellProvider() override;

  host::Shell* getShell() override;
  const ModelDocument& document() const;
  DocJ2EEService& j2ee();

 private:
  std::unique_ptr<HostState> state_;
};

struct DocumentOptions {
  // The document's warnings are errors, all of them raised as one.
  bool strict = false;
  // The J2EE service's log entries are echoed on standard error.
  bool echoLog = true;
  // Where each warning goes ("shop.xml:12: warning: ..."); standard error and the log's
  // listener (the output window) when empty.
  std::function<void(const std::string&)> warn;
};

// The prog id under which the host's shell provider is created.
inline constexpr const char* kShellProviderProgId = "VTShellProvider.ShellProvider";

// Each warning to options.warn (or standard error and the log's listener) as
// "shop.xml:12: warning: ..."; with
// options.strict, all of them raised as one platform::DeployError instead.
void reportWarnings(const std::vector<ModelWarning>& warnings, const DocumentOptions& options);

// Makes host::createShellProvider("VTShellProvider.ShellProvider") open the model document
// at path. The document is read when the provider is created; a bad document raises
// platform::DeployError then, naming the file, the line and the fault.
void installModelDocumentHost(const std::string& path, DocumentOptions options = {});

}  // namespace modeldoc
