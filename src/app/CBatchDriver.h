#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ErrorCount.h"
#include "platform/UserInterface.h"

class CDeployController;
class CQuayloCfg;
class CWindowlessView;
class SelectionTree;
namespace settings {
struct ReadReport;
}

// Runs the wizard's steps without a window, in order, as the Next button would: the command
// line stands in for the controls of steps 0 and 1, the summary goes to standard output and,
// unless it is a dry run, Finish deploys. Questions and messages go to standard error; a
// question is answered No, which ends the run, unless --yes answers Yes.
class CBatchDriver {
 public:
  // 4, nothing deployable ticked, is the gathering's (core/CDeployVeskCommon.h).
  enum ExitCode { kSuccess = 0, kError = 1, kUsage = 2, kStopped = 3, kFinishedAfterErrors = 5 };

  // The host must be reachable (the model document installed) before run().
  CBatchDriver(const CommandLine& options, CQuayloCfg& quaylo, std::ostream& out, std::ostream& err)
      : options_(options), quaylo_(quaylo), out_(out), err_(err) {}

  // The process's exit code: 1, before any deployment, when out does not take the summary
  // (the owner of out says which stream failed). Takes the password from --password-file or DEPLOY_PASSWORD,
  // and removes DEPLOY_PASSWORD from the environment, so no child process inherits it.
  int run();
  // A line that stays with -q and goes into the JSON summary; the model document's warnings
  // come here too.
  void warning(const std::string& text);
  // Every entry of the deployment log, as it is written: the "!!!error: " lines are counted.
  void logged(const std::string& entry) { errors_.logged(entry); }

  // Questions and messages on standard error. A question is answered Yes with --yes, else
  // No, and the process's end after a No is exit code 3. Installed while it lives. A Yes is
  // counted in errors, when given.
  class UserInterface : public platform::IUserInterface {
   public:
    UserInterface(std::ostream& err, bool yes, bool quiet = false, ErrorCount* errors = nullptr);
    ~UserInterface() override;
    UserInterface(const UserInterface&) = delete;
    UserInterface& operator=(const UserInterface&) = delete;

    bool askYesNo(const std::string& text, const std::string& title) override;
    void showMessage(const std::string& text, const std::string& title, platform::MessageIcon icon) override;
    [[noreturn]] void endProcess(int exitCode) override;  // throws platform::ProcessEnded
    void editDescriptors(const std::vector<std::string>& files, IController* controller) override;

    // While held, messages wait; release prints them, drop forgets them.
    void holdMessages() { holding_ = true; }
    void releaseMessages();
    void dropMessages();

   private:
    std::ostream& err_;
    bool yes_;
    bool quiet_;
    bool answeredNo_ = false;
    bool holding_ = false;
    std::vector<std::string> held_;
    ErrorCount* errors_;
    platform::IUserInterface* previous_;
  };

 private:
  int runSteps(UserInterface& ui);
  void chooseTarget(CWindowlessView& view);
  void reportSettings(const settings::ReadReport& report);
  void setProperties(CDeployController& controller, CWindowlessView& view);
  // Steps 2 and 3, with the password gate of step 2; false when the run must stop there.
  bool fillTrees(CDeployController& controller, CWindowlessView& view, UserInterface& ui);
  void printSummary(CDeployController& controller, const CWindowlessView& view);
  // The code of a deployment that reached its end: 5 and a last line that says so when it
  // went past errors.
  int finished(int code);

  std::optional<std::string> takePassword() const;
  // A line for the user that -q leaves out.
  void info(const std::string& text);

  const CommandLine& options_;
  CQuayloCfg& quaylo_;
  std::ostream& out_;
  std::ostream& err_;
  std::vector<std::string> warnings_;
  ErrorCount errors_;
};
