#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "platform/UserInterface.h"

// The system's questions and messages as message boxes over the wizard, the descriptor
// editor as a modal window, and the end of the process. A deployment's thread may ask: the
// box opens on the windows' thread and the deployment waits for the answer. Installed while
// it lives.
//
// Ending the process unwinds (ProcessEnded) to the window that asked, on whichever thread:
// the wizard ends, and the session decides when the program goes (the output window stays
// after a deployment). While the windows are being torn down no box opens: a question is
// answered No, a message is dropped, the editor is not shown.
class CQtUserInterface : public QObject, public platform::IUserInterface {
  Q_OBJECT

 public:
  CQtUserInterface();
  ~CQtUserInterface() override;
  CQtUserInterface(const CQtUserInterface&) = delete;
  CQtUserInterface& operator=(const CQtUserInterface&) = delete;

  bool askYesNo(const std::string& text, const std::string& title) override;
  bool askYesNoDefaultNo(const std::string& text, const std::string& title) override;
  void showMessage(const std::string& text, const std::string& title, platform::MessageIcon icon) override;
  [[noreturn]] void endProcess(int exitCode) override;  // throws platform::ProcessEnded
  void editDescriptors(const std::vector<std::string>& files, IController* controller) override;
  // Told on the windows' thread of every question answered Yes, but for the windows' own
  // (ui::OwnQuestions).
  void setAnsweredYes(std::function<void()> told) { answeredYes_ = std::move(told); }
  // Told on the windows' thread of what each box said once it is closed, as the user saw
  // it: a question with the answer's button after it. Not of the windows' own.
  void setShown(std::function<void(const QString& text)> told) { shown_ = std::move(told); }

 private:
  bool ask(const std::string& text, const std::string& title, bool defaultNo);

  platform::IUserInterface* previous_;
  std::function<void()> answeredYes_;
  std::function<void(const QString& text)> shown_;
};

namespace ui {

// While one lives, the boxes on the windows' thread are the windows' own questions (the
// descriptor editor's about its edits, the wizard's before it ends a running deployment),
// not a deployment's: a Yes to them is no error it went past, and they are not kept with its
// output.
class OwnQuestions {
 public:
  OwnQuestions();
  ~OwnQuestions();
  OwnQuestions(const OwnQuestions&) = delete;
  OwnQuestions& operator=(const OwnQuestions&) = delete;
  static bool asking();
};

// Ends the process at once, whichever thread asks; what was written is flushed first. For an
// end that cannot wait, such as a deployment the user chose to abandon while it runs.
[[noreturn]] void endProcessNow(int exitCode);

}  // namespace ui
