#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/UserInterface.h"

class CQuayloCfg;

// Runs the wizard's steps without a window, in order, as the Next button would: the command
// line stands in for the controls of steps 0 and 1, the summary goes to standard output and,
// unless it is a dry run, Finish deploys. Questions and messages go to standard error; a
// question is answered No, which ends the run, unless --yes answers Yes.
class CBatchDriver {
 public:
  enum ExitCode { kSuccess = 0, kError = 1, kUsage = 2, kStopped = 3 };

  // The host must be reachable (the model document installed) before run().
  CBatchDriver(const CommandLine& options, CQuayloCfg& quaylo, std::ostream& out, std::ostream& err)
      : options_(options), quaylo_(quaylo), out_(out), err_(err) {}

  // The process's exit code.
  int run();

  // Questions and messages on standard error. A question is answered Yes with --yes, else
  // No, and the process's end after a No is exit code 3. Installed while it lives.
  class UserInterface : public platform::IUserInterface {
   public:
    UserInterface(std::ostream& err, bool yes);
    ~UserInterface() override;
    UserInterface(const UserInterface&) = delete;
    UserInterface& operator=(const UserInterface&) = delete;

    bool askYesNo(const std::string& text, const std::string& title) override;
    void showMessage(const std::string& text, const std::string& title, platform::MessageIcon icon) override;
    [[noreturn]] void endProcess(int exitCode) override;  // throws platform::ProcessEnded
    void editDescriptors(const std::vector<std::string>& files, IController* controller) override;

   private:
    std::ostream& err_;
    bool yes_;
    bool answeredNo_ = false;
    platform::IUserInterface* previous_;
  };

 private:
  int runSteps();

  const CommandLine& options_;
  CQuayloCfg& quaylo_;
  std::ostream& out_;
  std::ostream& err_;
};
