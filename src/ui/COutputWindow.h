#pragma once

#include <QWidget>
#include <string>

#include "app/ErrorCount.h"

class QPlainTextEdit;

// The host's output window: a window beside the wizard that shows every log entry as it is
// written. Entries may come from the deployment's thread; they are shown on the window's,
// so the window stays readable while the deployment runs.
//
// It counts the error entries of a deployment, and once the wizard has ended it shows its
// last word (how the deployment ended, where the log is) and stays until the user closes
// it, which ends the program (closedAfterEnd).
class COutputWindow : public QWidget {
  Q_OBJECT

 public:
  explicit COutputWindow(QWidget* parent = nullptr);

  // Shows the entry on a line of its own (CR LF inside it ends lines too). Any thread.
  void appendEntry(const std::string& entry);
  // The text shown, one line per entry.
  QString text() const;
  // To the right of the wizard, as high as it; at the screen's right edge, over the wizard,
  // where the screen has no room for both.
  void placeBeside(const QWidget* wizard);

  // From now on the errors the deployment goes past are counted (app/ErrorCount.h): its
  // "!!!error: " entries, and the questions answered Yes without one; entries on their way
  // from the deployment's thread count once they are shown.
  void startCounting();
  void answeredYes();
  // What a message box of the deployment said, on lines of its own after the entries written
  // before it; it counts as no entry.
  void echo(const QString& text);
  int errorsGonePast() const { return errors_.count(); }
  // Shows the entries still on their way from another thread.
  void catchUp();
  // The wizard has ended: the line goes last, after every entry already written, and the
  // window shows until it is closed.
  void showLastWord(const QString& line);

 signals:
  // Closed after the last word: the program is to end.
  void closedAfterEnd();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void addLine(const QString& entry);

  QPlainTextEdit* txtOutput_;
  bool counting_ = false;
  ErrorCount errors_;
  bool ended_ = false;
};
