/*
 * Each call that would open a window first checks ui::windowsClosing() on the caller's thread,
 * then runs its work through ui::onGuiThread, which brings a question's answer back as the return
 * value. Constructing the object makes it the platform's user interface and destroying it
 * reinstates the one before, so nested instances must end in reverse order. The OwnQuestions
 * counter decides whether a closed box reaches the two callbacks.
 */
#include "ui/CQtUserInterface.h"

#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "ui/GuiThread.h"
#include "ui/WindowUtils.h"
#include "ui/frmXMLEditor.h"

namespace {

// The system's texts end lines with CR LF.
QString boxText(const std::string& text) { return QString::fromStdString(text).replace("\r\n", "\n"); }

QMessageBox::Icon boxIcon(platform::MessageIcon icon) {
  switch (icon) {
    case platform::MessageIcon::Error:
      return QMessageBox::Critical;
    case platform::MessageIcon::Warning:
      return QMessageBox::Warning;
    case platform::MessageIcon::Information:
      break;
  }
  return QMessageBox::Information;
}

// How many ui::OwnQuestions live; the windows' thread only.
int ownQuestions = 0;

}  // namespace

CQtUserInterface::CQtUserInterface() : previous_(&platform::userInterface()) {
  platform::setUserInterface(this);
}

CQtUserInterface::~CQtUserInterface() { platform::setUserInterface(previous_); }

bool CQtUserInterface::ask(const std::string& text, const std::string& title, bool defaultNo) {
  if (ui::windowsClosing()) return false;
  return ui::onGuiThread(this, [&] {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(title), boxText(text),
                    QMessageBox::Yes | QMessageBox::No, ui::getWizardForm());
    box.setDefaultButton(defaultNo ? QMessageBox::No : QMessageBox::Yes);
    // Esc or closing the box counts as No, even where Yes is the default button.
    box.setEscapeButton(QMessageBox::No);
    box.setWindowModality(Qt::ApplicationModal);
    const bool yes = box.exec() == QMessageBox::Yes;
    // The caller still gets the answer, but neither callback hears of it.
    if (ui::OwnQuestions::asking()) return yes;
    // The answer as its button reads, without the mnemonic's marker.
    const QString answer = box.button(yes ? QMessageBox::Yes : QMessageBox::No)->text().remove('&');
    // Trimmed so that a trailing line break cannot part text and answer: "Replace it?" with a line
    // end, answered Yes, is told as "Replace it? Yes".
    if (shown_) shown_(box.text().trimmed() + " " + answer);
    if (yes && answeredYes_) answeredYes_();
    return yes;
  });
}

bool CQtUserInterface::askYesNo(const std::string& text, const std::string& title) {
  return ask(text, title, false);
}

bool CQtUserInterface::askYesNoDefaultNo(const std::string& text, const std::string& title) {
  return ask(text, title, true);
}

void CQtUserInterface::showMessage(const std::string& text, const std::string& title,
                                   platform::MessageIcon icon) {
  if (ui::windowsClosing()) return;
  ui::onGuiThread(this, [&] {
    QMessageBox box(boxIcon(icon), QString::fromStdString(title), boxText(text), QMessageBox::Ok,
                    ui::getWizardForm());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (shown_ && !ui::OwnQuestions::asking()) shown_(box.text());
  });
}

void CQtUserInterface::endProcess(int exitCode) { throw platform::ProcessEnded{exitCode}; }

void CQtUserInterface::editDescriptors(const std::vector<std::string>& files, IController* controller) {
  if (ui::windowsClosing()) return;
  ui::onGuiThread(this, [&] {
    // The deployment waits for the editor: what is asked meanwhile is the editor's own
    // question about the edits, not an error the deployment goes past.
    const ui::OwnQuestions own;
    ui::editDescriptors(files, controller);
  });
}

namespace ui {

// A count, not a flag, so that guards can nest: with two alive, the end of one leaves 1 and
// asking() stays true.
OwnQuestions::OwnQuestions() { ++ownQuestions; }
OwnQuestions::~OwnQuestions() { --ownQuestions; }
bool OwnQuestions::asking() { return ownQuestions > 0; }

// _Exit runs no destructors or atexit handlers, so buffered output is written here. The C++
// streams go first, as they may pass their text to C buffers, which fflush(nullptr) then empties.
void endProcessNow(int exitCode) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(exitCode);
}

}  // namespace ui
