#pragma once

#include <string>
#include <vector>

class IController;

namespace platform {

enum class MessageIcon { Error, Information, Warning };

// Every place where the system asks Yes/No, shows a message box, opens the descriptor
// editor or ends the process goes through this one interface: the wizard window, the
// window-less driver and the tests each answer it their own way.
class IUserInterface {
 public:
  virtual ~IUserInterface() = default;

  // A system-modal Yes/No box; true for Yes.
  virtual bool askYesNo(const std::string& text, const std::string& title) = 0;
  // The same box with No as the answer Enter gives: for a question whose Yes loses work or
  // writes what may be broken. An interface without boxes answers it as askYesNo.
  virtual bool askYesNoDefaultNo(const std::string& text, const std::string& title) {
    return askYesNo(text, title);
  }
  // A system-modal box with an OK button.
  virtual void showMessage(const std::string& text, const std::string& title, MessageIcon icon) = 0;
  // Ends the process at once; never returns. Implementations that must unwind (tests, the
  // window-less driver) throw ProcessEnded instead of exiting.
  [[noreturn]] virtual void endProcess(int exitCode) = 0;
  // Shows the descriptor editor modally on these files; returns when it is closed.
  virtual void editDescriptors(const std::vector<std::string>& files, IController* controller) {
    (void)files;
    (void)controller;
  }
};

// Thrown by an IUserInterface whose endProcess unwinds instead of exiting.
struct ProcessEnded {
  int exitCode;
};

// The process-wide interface. Until one is set, a default answers on the terminal:
// messages go to standard error, Yes/No is answered No, endProcess exits.
IUserInterface& userInterface();
void setUserInterface(IUserInterface* ui);  // nullptr restores the default

}  // namespace platform
