#include "ui/COutputWindow.h"

#include <QFontDatabase>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ResourceStrings.h"

namespace {

// Keeps the window light however long a deployment's log grows.
constexpr int kMostLinesKept = 100000;

}  // namespace

COutputWindow::COutputWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("outputWindow");
  setWindowTitle(QString::fromStdString(platform::resString(15)) + " - Output");
  txtOutput_ = new QPlainTextEdit(this);
  txtOutput_->setObjectName("txtOutput");
  txtOutput_->setReadOnly(true);
  txtOutput_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  txtOutput_->setMaximumBlockCount(kMostLinesKept);
  txtOutput_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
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
  QMetaObject::invokeMethod(
      this, [this, line] { addLine(line); }, Qt::QueuedConnection);
}

void COutputWindow::addLine(const QString& entry) {
  // A new line is followed at the end only while the reader is there already.
  txtOutput_->appendPlainText(entry);
}

QString COutputWindow::text() const { return txtOutput_->toPlainText(); }

void COutputWindow::placeBeside(const QWidget* wizard) {
  if (!wizard) return;
  resize(width(), wizard->height());
  const QRect w = wizard->frameGeometry();
  const QScreen* screen = wizard->screen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  const int wide = frameGeometry().width();
  // Where the screen is too narrow for both, over the wizard's right side.
  const int left = area.isNull() || w.right() + 1 + wide <= area.right() + 1
                       ? w.right() + 1
                       : std::max(area.left(), area.right() + 1 - wide);
  move(left, w.top());
}
