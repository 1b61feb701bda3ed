#include "ui/WindowUtils.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "ui/Twips.h"
#include "ui/frmDirSelection.h"

namespace ui {
namespace {

QPointer<QWidget>& wizardForm() {
  // A QPointer turns null when its widget is destroyed, so getWizardForm never returns a dangling
  // pointer.
  static QPointer<QWidget> wizard;
  return wizard;
}

}  // namespace

void centerForm(QWidget* window, int horizontalTwips, int verticalTwips) {
  if (!window) return;
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize size = window->frameGeometry().size();
  // A window larger than the screen (a large font) keeps its title bar on it, where it can be
  // taken and moved, rather than centred over the screen's edges.
  window->move(
      std::max(area.left(), area.left() + (area.width() - size.width()) / 2 + toPixels(horizontalTwips)),
      std::max(area.top(), area.top() + (area.height() - size.height()) / 2 + toPixels(verticalTwips)));
}

std::string browseDirectory(const std::string& start) {
  frmDirSelection dialog(getWizardForm(), QString::fromStdString(start));
  dialog.exec();
  return dialog.getPath();
}

void browseDirectoryInto(QLineEdit* box) {
  if (!box) return;
  const std::string folder = browseDirectory(box->text().toStdString());
  if (!folder.empty()) box->setText(QString::fromStdString(folder));
}

void setWizardForm(QWidget* wizard) { wizardForm() = wizard; }
QWidget* getWizardForm() { return wizardForm(); }

}  // namespace ui
