#pragma once

#include <QObject>

#include "platform/UserInterface.h"

// The system's questions and messages as message boxes over the wizard, the descriptor
// editor as a modal window, and the end of the process. A deployment's thread may ask: the
// box opens on the windows' thread and the deployment waits for the answer. Installed while
// it lives.
class CQtUserInterface : public QObject, public platform::IUserInterface {
  Q_OBJECT

 public:
  CQtUserInterface();
  ~CQtUserInterface() override;
  CQtUserInterface(const CQtUserInterface&) = delete;
  CQtUserInterface& operator=(const CQtUserInterface&) = delete;

  bool askYesNo(const std::string& text, const std::string& title) override;
  void showMessage(const std::string& text, const std::string& title, platform::MessageIcon icon) override;
  // Ends the process at once, whichever thread asks; what was written is flushed first.
  [[noreturn]] void endProcess(int exitCode) override;
  void editDescriptors(const std::vector<std::string>& files, IController* controller) override;

 private:
  platform::IUserInterface* previous_;
};
