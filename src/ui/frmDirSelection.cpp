/*
 * A modal folder chooser in which openFolder is the one place that changes the current folder. It
 * checks the folder, updates the current path and the answer together, and rebuilds the whole
 * list. Clicks lead back into it through the path stored in each item. OK and the close box leave
 * the answer as it is, while Cancel empties it first.
 */
#include "ui/frmDirSelection.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include "platform/ResourceStrings.h"
#include "ui/Twips.h"
#include "ui/WindowUtils.h"

namespace {

// Items carry their full path under this role, since their text is just the last part.
constexpr int kPathRole = Qt::UserRole;

// Every folder shown is open already: no expand markers.
class FolderList : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;

 protected:
  void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
};

QString text(int id) { return QString::fromStdString(platform::resString(id)); }

}  // namespace

frmDirSelection::frmDirSelection(QWidget* wizard) : QDialog(wizard) {
  setObjectName("frmDirSelection");
  setFont(ui::windowFont());
  // 3060 by 3195 twips gives 204 by 213 pixels.
  setFixedSize(ui::toPixels(3060), ui::toPixels(3195));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  // Where the drive list was: the current folder's full path.
  pathLabel_ = new QLabel(this);
  pathLabel_->setObjectName("lblPath");
  pathLabel_->setGeometry(ui::twipsRect(360, 120, 2295, 315));

  Dir1_ = new FolderList(this);
  Dir1_->setObjectName("Dir1");
  Dir1_->setGeometry(ui::twipsRect(360, 600, 2295, 1890));
  Dir1_->setHeaderHidden(true);
  Dir1_->setRootIsDecorated(false);
  Dir1_->setItemsExpandable(false);
  Dir1_->setIndentation(8);
  Dir1_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  connect(Dir1_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { folderClicked(item); });
  // Activation lets the keyboard open a folder too.
  connect(Dir1_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { folderClicked(item); });

  ok_ = new QPushButton(this);
  ok_->setObjectName("Command1_0");
  ok_->setGeometry(ui::twipsRect(240, 2640, 1215, 375));
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  cancel_ = new QPushButton(this);
  cancel_->setObjectName("Command1_1");
  cancel_->setGeometry(ui::twipsRect(1560, 2640, 1215, 375));
  connect(cancel_, &QPushButton::clicked, this, [this] {
    // Cleared here and not in reject(), which the close box also reaches and which has to keep the
    // answer.
    path_.clear();
    reject();
  });

  // Load: the start folder, the captions, the wizard to centre over.
  openFolder(QDir::homePath());
  InternationalizeForm();
  setWizard(wizard ? wizard : ui::getWizardForm());
  centreOnWizard();
}

void frmDirSelection::InternationalizeForm() {
  // Qt's fonts cover every character set, so only the captions change.
  setWindowTitle(text(3));
  ok_->setText(text(47));
  cancel_->setText(text(18));
}

void frmDirSelection::centreOnWizard() {
  if (!wizard_) return;
  move(wizard_->x() + (wizard_->width() - width()) / 2, wizard_->y() + (wizard_->height() - height()) / 2);
}

void frmDirSelection::openFolder(const QString& folder) {
  QFileInfo info(folder);
  // Returning before any assignment keeps path, answer and list in step with the last folder that
  // could be opened.
  if (!info.isDir() || !info.isReadable()) return;
  current_ = QDir::cleanPath(info.absoluteFilePath());
  path_ = current_.toStdString();
  fillFolderList();
}

void frmDirSelection::fillFolderList() {
  Dir1_->clear();
  const QIcon opened = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

  // The chain from the root down to the current folder, each inside the one before.
  QStringList chain;
  // For "/usr/lib" the chain becomes "/", "/usr", "/usr/lib"; it holds at least the current
  // folder.
  for (QDir dir(current_);;) {
    chain.prepend(dir.absolutePath());
    if (dir.isRoot() || !dir.cdUp()) break;
  }
  QTreeWidgetItem* parent = nullptr;
  for (const QString& folder : chain) {
    // The root has no file name, so its path is shown instead.
    const QString name = QDir(folder).isRoot() ? folder : QFileInfo(folder).fileName();
    auto* item = parent ? new QTreeWidgetItem(parent, {name}) : new QTreeWidgetItem(Dir1_, {name});
    item->setData(0, kPathRole, folder);
    item->setIcon(0, opened);
    item->setToolTip(0, folder);
    item->setExpanded(true);
    parent = item;
  }
  // Hidden folders are left out, as the filter does not ask for them.
  const QStringList children =
      QDir(current_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : children) {
    auto* item = new QTreeWidgetItem(parent, {name});
    item->setData(0, kPathRole, QDir(current_).filePath(name));
    item->setIcon(0, closed);
  }
  Dir1_->expandAll();
  // After the chain loop parent is the current folder's item, which the subfolders were added
  // under.
  Dir1_->setCurrentItem(parent);
  pathLabel_->setText(pathLabel_->fontMetrics().elidedText(QDir::toNativeSeparators(current_),
                                                           Qt::ElideMiddle, pathLabel_->width()));
  pathLabel_->setToolTip(current_);
}

void frmDirSelection::folderClicked(QTreeWidgetItem* item) {
  if (!item) return;
  // The path is copied out first, because openFolder clears the list and deletes the item.
  const QString folder = item->data(0, kPathRole).toString();
  if (folder == current_) return;
  openFolder(folder);
}
