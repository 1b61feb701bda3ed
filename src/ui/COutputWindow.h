#pragma once

#include <QWidget>
#include <string>

class QPlainTextEdit;

// The host's output window: a window beside the wizard that shows every log entry as it is
// written. Entries may come from the deployment's thread; they are shown on the window's,
// so the window stays readable while the deployment runs.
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

 private:
  void addLine(const QString& entry);

  QPlainTextEdit* txtOutput_;
};
