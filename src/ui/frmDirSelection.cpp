/*
 * Lets the user pick a folder from a tree that is rebuilt around the current folder each time one
 * is opened. A click, Enter in the list, a typed path and a new folder all lead to openFolder,
 * which checks the folder, sets current_ and path_ together and refills the list. The caller reads
 * the answer from getPath, not from the dialog's result code, because the close box rejects the
 * dialog yet keeps the path. Enter is caught in an event filter before the default button can act
 * on it.
 */
#include "ui/frmDirSelection.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <filesystem>
#include <system_error>

#include "platform/ResourceStrings.h"
#include "platform/UserInterface.h"
#include "ui/CTwipsLayout.h"
#include "ui/ResText.h"
#include "ui/WindowUtils.h"

namespace {

namespace strings = platform::strings;
using ui::Follow;
using ui::resText;

constexpr int kPathRole = Qt::UserRole;
constexpr int kTitle = 3;

// Every folder shown is open already: no expand markers.
class FolderList : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;

 protected:
  void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
};

// The type is checked before the cast, as only key events are QKeyEvents. Key_Return is the main
// key and Key_Enter the one on the keypad.
bool isEnter(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void tell(const QString& message) {
  platform::userInterface().showMessage(message.toStdString(), platform::resString(kTitle),
                                        platform::MessageIcon::Information);
}

}  // namespace

frmDirSelection::frmDirSelection(QWidget* wizard, const QString& start) : QDialog(wizard) {
  setObjectName("frmDirSelection");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  // At 15 twips a pixel the design is 204 by 213 pixels, before any enlargement for font or
  // captions.
  auto* layout = new ui::CTwipsLayout(this, 3060, 3195);

  // Where the drive list was: the current folder's path, which can be typed, and a new folder.
  txtPath_ = new QLineEdit(this);
  txtPath_->setObjectName("txtPath");
  layout->add(txtPath_, 360, 120, 1935, 315, Follow::Stretch);
  txtPath_->installEventFilter(this);
  cmdNewFolder_ = new QPushButton(this);
  cmdNewFolder_->setObjectName("cmdNewFolder");
  cmdNewFolder_->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  // An auto-default button becomes the dialog's default while it has the focus; switched off here,
  // OK keeps that role.
  cmdNewFolder_->setAutoDefault(false);
  // The right edge, 2340 + 315 = 2655, is also the list's, 360 + 2295. Both follow the dialog's
  // end, so they stay in line when it is widened.
  layout->add(cmdNewFolder_, 2340, 120, 315, 315, Follow::End);
  connect(cmdNewFolder_, &QPushButton::clicked, this, [this] { makeFolder(); });

  Dir1_ = new FolderList(this);
  Dir1_->setObjectName("Dir1");
  layout->add(Dir1_, 360, 600, 2295, 1890, Follow::Stretch, Follow::Stretch);
  Dir1_->setHeaderHidden(true);
  Dir1_->setRootIsDecorated(false);
  // This stops the user from folding items; expandAll in fillFolderList still works.
  Dir1_->setItemsExpandable(false);
  Dir1_->setIndentation(8);
  Dir1_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  Dir1_->installEventFilter(this);
  connect(Dir1_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { folderClicked(item); });

  ok_ = new QPushButton(this);
  ok_->setObjectName("Command1_0");
  layout->add(ok_, 240, 2640, 1215, 375, Follow::Middle, Follow::End);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &frmDirSelection::accept);

  cancel_ = new QPushButton(this);
  cancel_->setObjectName("Command1_1");
  layout->add(cancel_, 1560, 2640, 1215, 375, Follow::Middle, Follow::End);
  connect(cancel_, &QPushButton::clicked, this, &frmDirSelection::reject);

  setTabOrder(Dir1_, txtPath_);
  setTabOrder(txtPath_, cmdNewFolder_);
  setTabOrder(cmdNewFolder_, ok_);
  setTabOrder(ok_, cancel_);

  // Load: the start folder, the captions, the wizard to centre over.
  openFolder(startFolder(start));
  // The captions come before sizeHint, since a long one enlarges the layout, and the resize comes
  // before centring, which uses the dialog's final width and height.
  InternationalizeForm();
  resize(sizeHint());
  setWizard(wizard ? wizard : ui::getWizardForm());
  centreOnWizard();
  Dir1_->setFocus();
}

QString frmDirSelection::startFolder(const QString& named) {
  const QString folder = named.trimmed();
  if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) return QDir::homePath();
  // Up by name, as a folder that does not exist cannot be left by cdUp.
  for (QString path = QDir::cleanPath(folder);;) {
    if (QFileInfo(path).isDir()) return path;
    const QString up = QFileInfo(path).path();
    // The parent of "/" is "/" itself, which ends the climb. For "/usr/share/none/x" the loop
    // tries "/usr/share/none" and then answers "/usr/share"; a file's path answers the folder that
    // holds it.
    if (up == path) break;
    path = up;
  }
  return QDir::homePath();
}

void frmDirSelection::InternationalizeForm() {
  // Qt's fonts cover every character set, so only the captions change.
  setWindowTitle(resText(kTitle));
  ok_->setText(resText(47));
  cancel_->setText(resText(18));
  txtPath_->setAccessibleName(resText(strings::kNameFolderField));
  txtPath_->setAccessibleDescription(resText(strings::kDescFolderField));
  cmdNewFolder_->setAccessibleName(resText(strings::kNewFolder));
  cmdNewFolder_->setToolTip(resText(strings::kNewFolder));
  Dir1_->setAccessibleName(resText(strings::kNameFolderList));
  Dir1_->setAccessibleDescription(resText(strings::kDescFolderList));
  ok_->setAccessibleDescription(resText(strings::kDescOk));
  cancel_->setAccessibleDescription(resText(strings::kDescCancelDialog));
}

void frmDirSelection::centreOnWizard() {
  if (!wizard_) return;
  // With the wizard at x 100 and 800 wide, a dialog 204 wide goes to 100 + 298 = 398.
  move(wizard_->x() + (wizard_->width() - width()) / 2, wizard_->y() + (wizard_->height() - height()) / 2);
}

bool frmDirSelection::openFolder(const QString& folder) {
  QFileInfo info(folder);
  // Nothing has changed yet at this point, so a refused folder leaves the list, current_ and path_
  // as they were.
  if (!info.isDir() || !info.isReadable()) return false;
  current_ = QDir::cleanPath(info.absoluteFilePath());
  path_ = current_.toStdString();
  fillFolderList();
  return true;
}

void frmDirSelection::fillFolderList() {
  Dir1_->clear();
  const QIcon opened = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

  // The chain from the root down to the current folder, each inside the one before.
  QStringList chain;
  // For "/usr/share/doc" the chain becomes "/", "/usr", "/usr/share", "/usr/share/doc". It holds
  // at least one folder, so parent is the current folder's item after the next loop.
  for (QDir dir(current_);;) {
    chain.prepend(dir.absolutePath());
    if (dir.isRoot() || !dir.cdUp()) break;
  }
  QTreeWidgetItem* parent = nullptr;
  for (const QString& folder : chain) {
    // The root has an empty file name, so its path is shown instead.
    const QString name = QDir(folder).isRoot() ? folder : QFileInfo(folder).fileName();
    auto* item = parent ? new QTreeWidgetItem(parent, {name}) : new QTreeWidgetItem(Dir1_, {name});
    item->setData(0, kPathRole, folder);
    item->setIcon(0, opened);
    item->setToolTip(0, folder);
    item->setExpanded(true);
    parent = item;
  }
  // Without QDir::Hidden, hidden subfolders are not listed, though their path can still be typed.
  const QStringList children =
      QDir(current_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : children) {
    auto* item = new QTreeWidgetItem(parent, {name});
    item->setData(0, kPathRole, QDir(current_).filePath(name));
    item->setIcon(0, closed);
  }
  Dir1_->expandAll();
  Dir1_->setCurrentItem(parent);
  // Replaces whatever was typed, so the box again names the current folder and openTyped finds
  // nothing to open.
  txtPath_->setText(QDir::toNativeSeparators(current_));
  txtPath_->setToolTip(current_);
  cmdNewFolder_->setAccessibleDescription(
      resText(strings::kNewFolderPrompt).arg(QDir::toNativeSeparators(current_)));
}

void frmDirSelection::folderClicked(QTreeWidgetItem* item) {
  if (!item) return;
  // Copied out first, because openFolder clears the list and so deletes item.
  const QString folder = item->data(0, kPathRole).toString();
  if (folder == current_) return;
  openFolder(folder);
}

// Answers true also when there is nothing to open: an empty box, or a path that cleans to the
// current folder, such as "/usr/" in "/usr". A relative path counts from the current folder, so
// "../lib" typed in "/usr/share" opens "/usr/lib". After a failure the text stays for correcting.
bool frmDirSelection::openTyped() {
  const QString typed = txtPath_->text().trimmed();
  if (typed.isEmpty() || QDir::cleanPath(QDir(current_).absoluteFilePath(typed)) == current_) return true;
  const QString folder = QDir::cleanPath(QDir(current_).absoluteFilePath(typed));
  if (openFolder(folder)) return true;
  tell(resText(strings::kNoSuchFolder).arg(QDir::toNativeSeparators(folder)));
  txtPath_->setFocus();
  return false;
}

void frmDirSelection::makeFolder() {
  bool given = false;
  const QString name =
      QInputDialog::getText(this, resText(strings::kNewFolder),
                            resText(strings::kNewFolderPrompt).arg(QDir::toNativeSeparators(current_)),
                            QLineEdit::Normal, QString(), &given)
          .trimmed();
  if (!given || name.isEmpty()) return;
  // Only a single name is accepted, so the new folder lands directly in the current one.
  if (name.contains('/') || name == "." || name == "..") {
    tell(resText(strings::kBadFolderName).arg(name));
    return;
  }
  const QString folder = QDir(current_).filePath(name);
  std::error_code error;
  // A folder that already exists is not an error here, so it is simply opened below.
  std::filesystem::create_directory(folder.toStdString(), error);
  if (error) {
    tell(resText(strings::kFolderNotMade)
             .arg(QDir::toNativeSeparators(folder), QString::fromStdString(error.message())));
    return;
  }
  openFolder(folder);
  Dir1_->setFocus();
}

void frmDirSelection::accept() {
  // A path typed and not yet opened is the answer, when it is a folder.
  if (!openTyped()) return;
  QDialog::accept();
}

void frmDirSelection::reject() {
  // Cancel and Esc arrive with closing_ false and clear the answer; the close box arrives through
  // closeEvent and keeps it.
  if (!closing_) path_.clear();
  QDialog::reject();
}

void frmDirSelection::closeEvent(QCloseEvent* event) {
  // QDialog::closeEvent calls reject while the dialog is visible, so the flag has to be set around
  // that call, and cleared afterwards for a later Cancel.
  closing_ = true;
  QDialog::closeEvent(event);
  closing_ = false;
}

bool frmDirSelection::eventFilter(QObject* watched, QEvent* event) {
  // Enter opens a folder, the one chosen in the list or the one typed; it closes nothing.
  if (isEnter(event) && watched == Dir1_) {
    folderClicked(Dir1_->currentItem());
    // Answering true swallows the key; passed on, it could press the default OK button and close
    // the dialog.
    return true;
  }
  if (isEnter(event) && watched == txtPath_) {
    // On failure openTyped has already put the focus back in the box.
    if (openTyped()) Dir1_->setFocus();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
