/*
 * Builds the object tree a client reaches through the shell provider, all over one open model
 * document. A client turns a key text into a Guid with VTGuid and passes it to QueryService, which
 * hands out the J2EE service, the package service or the application; the application leads on to
 * the model server, the action manager and its contexts. HostState owns the document and these
 * objects, so the raw pointers given out are valid only while the provider lives.
 * installModelDocumentHost registers the factory that opens the document and creates the provider.
 */
#include "modeldoc/DocShellProvider.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <vector>

#include "modeldoc/DocJ2EEService.h"
#include "modeldoc/ModelDocument.h"
#include "platform/DeployError.h"

namespace modeldoc {
namespace {

const char* const kHostPackageName = "Vantrel Kelm";
// Service keys in the form VTGuid gives them.
const char* const kJ2EEKey = "{F791F4E1-6944-4025-B4A5-61043AEC2ADD}";
// QueryService compares keys as plain text, so these must keep their braces and upper-case letters
// or no lookup would match.
const char* const kPackageServiceKey = "{2B1DC892-6238-11D3-B978-00104B9BE471}";
const char* const kApplicationKey = "{27F15062-DCD1-11D2-8D39-00105A133BD7}";

class DocActionManager;

// One read or write action at a time. Beginning an action reopens a closed context.
class DocActionContext : public host::ActionContext {
 public:
  void beginAction(int kind, const std::string&, int) override {
    if (kind != host::kReadAction && kind != host::kWriteAction)
      throw platform::DeployError("ActionContext.beginAction", "unknown action kind " + std::to_string(kind));
    // Actions don't nest: a second begin raises, even for the same kind, until endAction or
    // closeContext has run. Both checks come before any change, so a failed call leaves the
    // context as it was.
    if (active_ != 0)
      throw platform::DeployError("ActionContext.beginAction", "an action is already open in this context");
    active_ = kind;
    open_ = true;
  }
  void endAction() override { active_ = 0; }
  // The test against 0 keeps an idle context from answering true when asked about kind 0.
  bool isActionActive(int kind) const override { return active_ != 0 && active_ == kind; }
  bool isContextOpen() const override { return open_; }
  void closeContext() override {
    active_ = 0;
    open_ = false;
  }

 private:
  int active_ = 0;
  bool open_ = true;
};

class DocActionManager : public host::ActionManager {
 public:
  host::ActionContext* createActionContext(const std::string&, const std::string&, const std::string&,
                                           int) override {
    // The manager owns the contexts and keeps them until it is destroyed. Holding them by pointer
    // keeps the addresses given out valid when the vector grows.
    contexts_.push_back(std::make_unique<DocActionContext>());
    return contexts_.back().get();
  }
  // The limit of one action holds per context, so actions in several contexts can be open at once;
  // one of the given kind is enough for true.
  bool isManagerActionActive(int kind) const override {
    return std::any_of(contexts_.begin(), contexts_.end(),
                       [kind](const auto& c) { return c->isActionActive(kind); });
  }

 private:
  std::vector<std::unique_ptr<DocActionContext>> contexts_;
};

class DocModelServer : public host::ModelServer {
 public:
  explicit DocModelServer(const ModelDocument& doc) : doc_(doc) {}
  const host::OpenModels& getOpenModels() const override { return doc_.openModels(); }
  host::ActionManager* getActionManager() override { return &manager_; }

 private:
  const ModelDocument& doc_;
  DocActionManager manager_;
};

class DocApplication : public host::Application {
 public:
  explicit DocApplication(const ModelDocument& doc) : server_(doc) {}
  host::ModelServer* getModelServer() override { return &server_; }

 private:
  DocModelServer server_;
};

class DocHostPackage : public host::HostPackage {
 public:
  std::string PackageProvider() const override { return "model document"; }
};

class DocPackageCollection : public host::PackageCollection {
 public:
  host::HostPackage* Find(const std::string& name) override {
    if (name != kHostPackageName)
      throw platform::DeployError("PackageCollection.Find", "no package named '" + name + "'");
    return &package_;
  }

 private:
  DocHostPackage package_;
};

class DocPackageService : public host::PackageService {
 public:
  host::PackageCollection* getPackages() override { return &packages_; }

 private:
  DocPackageCollection packages_;
};

class DocShell : public host::Shell {
 public:
  DocShell(HostState& state) : state_(state) {}
  // Braces added, letters in upper case: "2b1dc892-..." and "{2B1DC892-...}" make one key.
  host::Guid VTGuid(const std::string& guidText) const override {
    std::string text = guidText;
    // Only the first character decides whether braces are added, so a text that starts with "{"
    // gets none.
    if (text.empty() || text.front() != '{') text = "{" + text + "}";
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return {text};
  }
  host::Service* QueryService(const host::Guid& key) override;

 private:
  HostState& state_;
};

}  // namespace

// The order of the members matters: the document comes first because the service and the
// application keep references to it, and members are destroyed in reverse order, so it goes last.
// The shell stores a reference back to this object, which must therefore stay at one address.
struct HostState {
  explicit HostState(std::unique_ptr<ModelDocument> doc)
      : document(std::move(doc)), j2ee(*document), application(*document), shell(*this) {}
  std::unique_ptr<ModelDocument> document;
  DocJ2EEService j2ee;
  DocApplication application;
  DocPackageService packages;
  DocShell shell;
};

namespace {
// Defined after HostState because it needs the complete type. An unknown key gives a null pointer,
// not an error, so callers must test the result.
host::Service* DocShell::QueryService(const host::Guid& key) {
  if (key.text == kJ2EEKey) return &state_.j2ee;
  if (key.text == kPackageServiceKey) return &state_.packages;
  if (key.text == kApplicationKey) return &state_.application;
  return nullptr;
}
}  // namespace

// The state lives on the heap, which keeps the shell's reference to it valid.
DocShellProvider::DocShellProvider(std::unique_ptr<ModelDocument> document)
    : state_(std::make_unique<HostState>(std::move(document))) {}
// Defined here because destroying the unique_ptr needs the complete HostState, which the header
// only declares.
DocShellProvider::~DocShellProvider() = default;

host::Shell* DocShellProvider::getShell() { return &state_->shell; }
const ModelDocument& DocShellProvider::document() const { return *state_->document; }
DocJ2EEService& DocShellProvider::j2ee() { return state_->j2ee; }

void reportWarnings(const std::vector<ModelWarning>& warnings, const DocumentOptions& options) {
  if (warnings.empty()) return;
  if (!options.strict) {
    for (const ModelWarning& w : warnings) {
      const std::string line = w.place + ": warning: " + w.text;
      // A given warn function replaces both default destinations, so the log listener then hears
      // nothing.
      if (options.warn) {
        options.warn(line);
      } else {
        // The window's user reads the output window, not the terminal it may have no trace of.
        std::cerr << line << "\n";
        tellLogListener(line);
      }
    }
    return;
  }
  std::string all;
  // The warnings are joined by line breaks, with none before the first, so a single error shows
  // them all.
  for (const ModelWarning& w : warnings) all += (all.empty() ? "" : "\n") + w.place + ": " + w.text;
  throw platform::DeployError("ModelDocument.open", all);
}

void installModelDocumentHost(const std::string& path, DocumentOptions options) {
  host::setShellProviderFactory(
      [path, options](const std::string& progId) -> std::unique_ptr<host::ShellProvider> {
        if (progId != kShellProviderProgId) return nullptr;
        // Each provider created reads the document anew and gets its own state. Another prog id
        // gives a null pointer before the file is touched.
        std::unique_ptr<ModelDocument> document = ModelDocument::open(path);
        // Comes before the provider is built, so under strict a document with warnings raises here
        // and no provider is created.
        reportWarnings(document->warnings(), options);
        auto provider = std::make_unique<DocShellProvider>(std::move(document));
        provider->j2ee().setEchoToStderr(options.echoLog);
        return provider;
      });
}

}  // namespace modeldoc
