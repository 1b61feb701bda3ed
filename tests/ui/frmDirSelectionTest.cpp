// The folder dialog: it starts in the home folder; OK and the close box answer the folder
// shown, Cancel answers "".

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>

#include "support/TestSupport.h"
#include "ui/frmDirSelection.h"

namespace {

namespace fs = std::filesystem;

// HOME is a scratch folder with two subfolders while it lives.
struct ScratchHome {
  // A std::string must not be built from a null pointer, so an unset HOME is taken as "". The
  // scratch folder exists before this body runs, and HOME has to point to it before a dialog is
  // made.
  ScratchHome() : old(std::getenv("HOME") ? std::getenv("HOME") : "") {
    fs::create_directories(dir.path() / "beta");
    fs::create_directories(dir.path() / "Alpha");
    testsupport::writeFile(dir.path() / "file.txt", "not a folder");
    setenv("HOME", dir.str().c_str(), 1);
  }
  ~ScratchHome() { setenv("HOME", old.c_str(), 1); }
  testsupport::ScopedTempDir dir{false};
  std::string old;
};

QTreeWidgetItem* itemNamed(frmDirSelection& dialog, const QString& name) {
  auto* list = dialog.findChild<QTreeWidget*>("Dir1");
  // The search is recursive because folders are nested below their parents. A null result is an
  // answer too: a test uses it to show that file.txt is not listed.
  const auto found = list->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.first();
}

void clickItem(frmDirSelection& dialog, QTreeWidgetItem* item) {
  auto* list = dialog.findChild<QTreeWidget*>("Dir1");
  ASSERT_NE(item, nullptr);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

TEST(FolderDialog, OkAtOnceAnswersTheHomeFolder) {
  ScratchHome home;
  frmDirSelection dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Choose a Folder");
  QTest::mouseClick(dialog.findChild<QPushButton*>("Command1_0"), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The expected path is made canonical, so that a temporary folder reached through a symbolic
  // link compares equal.
  EXPECT_EQ(fs::path(dialog.getPath()), fs::canonical(home.dir.path()));
}

TEST(FolderDialog, ASingleClickOpensAFolderAndTheButtonsAnswer) {
  ScratchHome home;
  // The first two entries are the objectNames of OK and Cancel. "close box" is no widget name and
  // is handled by its own branch below.
  const struct {
    const char* how;
    bool answersTheFolder;
  } endings[] = {{"Command1_0", true}, {"Command1_1", false}, {"close box", true}};
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.how);
    frmDirSelection dialog;
    dialog.show();
    // The folders are listed by name, the file is not; a click opens one.
    auto* list = dialog.findChild<QTreeWidget*>("Dir1");
    // The item bears the last part of the scratch path, as the list shows folder names and not
    // whole paths.
    QTreeWidgetItem* homeItem = itemNamed(dialog, QDir(home.dir.path().c_str()).dirName());
    ASSERT_NE(homeItem, nullptr);
    ASSERT_EQ(homeItem->childCount(), 2);
    EXPECT_EQ(homeItem->child(0)->text(0), "Alpha");
    EXPECT_EQ(itemNamed(dialog, "file.txt"), nullptr);
    clickItem(dialog, itemNamed(dialog, "beta"));
    EXPECT_EQ(list->currentItem()->text(0), "beta");
    if (std::string(ending.how) == "close box")
      dialog.close();
    else
      QTest::mouseClick(dialog.findChild<QPushButton*>(ending.how), Qt::LeftButton);
    // Cancel answers "" even though beta was opened just before; the other two answer beta.
    EXPECT_EQ(dialog.getPath(),
              ending.answersTheFolder ? fs::canonical(home.dir.path() / "beta").string() : "");
  }
}

TEST(FolderDialog, AFolderThatCannotBeOpenedLeavesTheListAsItWas) {
  ScratchHome home;
  frmDirSelection dialog;
  const QString before = dialog.currentFolder();
  // One path does not exist and the other is a file; after both, the current folder must be the
  // one noted before.
  dialog.openFolder(QString::fromStdString((home.dir.path() / "missing").string()));
  dialog.openFolder(QString::fromStdString((home.dir.path() / "file.txt").string()));
  EXPECT_EQ(dialog.currentFolder(), before);
  // Up the chain: a click on an open folder above goes there.
  clickItem(dialog, itemNamed(dialog, "Alpha"));
  dialog.show();
  // Alpha was opened one level down, so the click on the item above it must lead back to the
  // starting folder.
  clickItem(dialog, itemNamed(dialog, QDir(home.dir.path().c_str()).dirName()));
  EXPECT_EQ(dialog.currentFolder(), before);
}

}  // namespace
