/*
 * Gathers log entries from any thread into one read-only text view and tallies errors while
 * counting is on. Entries from other threads are queued to the window's own thread, so the view
 * and the tally are touched there. Steps that depend on order first deliver what is still queued.
 * The last word ends the counting and lets a later close be announced.
 */
#include "ui/COutputWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ResourceStrings.h"
#include "ui/ResText.h"

namespace {

// Keeps the window light however long a deployment's log grows.
constexpr int kMostLinesKept = 100000;

using ui::resText;

}  // namespace

COutputWindow::COutputWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("outputWindow");
  setWindowTitle(resText(platform::strings::kOutputTitle).arg(resText(15)));
  txtOutput_ = new QPlainTextEdit(this);
  txtOutput_->setObjectName("txtOutput");
  txtOutput_->setReadOnly(true);
  txtOutput_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Beyond this limit the oldest lines drop off the top, so text() may lack the start of a long
  // log.
  txtOutput_->setMaximumBlockCount(kMostLinesKept);
  txtOutput_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  txtOutput_->setAccessibleName(resText(platform::strings::kNameOutput));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(txtOutput_);
  resize(560, 497);
}

void COutputWindow::appendEntry(const std::string& entry) {
  QString line = QString::fromStdString(entry);
  line.replace("\r\n", "\n");
  if (QThread::currentThread() == thread()) {
    addLine(line);
    return;
  }
  // The lambda holds its own copy of the line, and with this as context the call is dropped if the
  // window is destroyed first.
  QMetaObject::invokeMethod(
      this, [this, line] { addLine(line); }, Qt::QueuedConnection);
}

void COutputWindow::addLine(const QString& entry) {
  if (counting_) errors_.logged(entry.toStdString());
  txtOutput_->appendPlainText(entry);
}

QString COutputWindow::text() const { return txtOutput_->toPlainText(); }

void COutputWindow::startCounting() {
  counting_ = true;
  errors_ = ErrorCount();
}

void COutputWindow::answeredYes() {
  // The entries written before the question count before it.
  catchUp();
  if (counting_) errors_.answeredYes();
}

void COutputWindow::echo(const QString& text) {
  catchUp();
  // A box spaces its paragraphs with empty lines; the window's lines follow each other.
  QStringList lines = text.split('\n');
  for (QString& line : lines) line = line.trimmed();
  // "A", an empty line and " B " come out as the two lines "A" and "B".
  lines.removeAll(QString());
  txtOutput_->appendPlainText(lines.join('\n'));
}

// Delivers only this window's queued calls, not clicks or repaints; it must run on the window's
// thread.
void COutputWindow::catchUp() { QCoreApplication::sendPostedEvents(this, QEvent::MetaCall); }

void COutputWindow::showLastWord(const QString& line) {
  // Must come before counting stops, or errors still queued would be shown but not counted.
  catchUp();
  counting_ = false;
  ended_ = true;
  txtOutput_->appendPlainText("");
  txtOutput_->appendPlainText(line);
  txtOutput_->moveCursor(QTextCursor::End);
  txtOutput_->ensureCursorVisible();
  show();
  raise();
  activateWindow();
}

void COutputWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // A close before the last word emits nothing.
  if (ended_ && event->isAccepted()) emit closedAfterEnd();
}

void COutputWindow::placeBeside(const QWidget* wizard) {
  if (!wizard) return;
  resize(width(), wizard->height());
  const QRect w = wizard->frameGeometry();
  const QScreen* screen = wizard->screen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  // QRect::right() is the last pixel inside, hence the + 1. On a screen 0 to 1919 with a width of
  // 560, a wizard ending at 1199 gives left 1200; one ending at 1499 would need 2060, so left
  // becomes 1360.
  const int wide = frameGeometry().width();
  // Where the screen is too narrow for both, over the wizard's right side.
  const int left = area.isNull() || w.right() + 1 + wide <= area.right() + 1
                       ? w.right() + 1
                       : std::max(area.left(), area.right() + 1 - wide);
  move(left, w.top());
}
