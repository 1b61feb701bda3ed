// The folder dialog: it starts at the folder it is given (the nearest that exists), else in
// the home folder; OK and the close box answer the folder shown, Cancel and Esc answer "";
// Enter opens a folder and closes nothing; a path can be typed and a folder made.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>

#include "GuiWizard.h"
#include "support/TestSupport.h"
#include "ui/frmDirSelection.h"

namespace {

namespace fs = std::filesystem;

// HOME is a scratch folder with two subfolders while it lives.
struct ScratchHome {
  // The old value is copied into a string at once, because the pointer getenv returns may not
  // survive the setenv below. An unset HOME is kept as "".
  ScratchHome() : old(std::getenv("HOME") ? std::getenv("HOME") : "") {
    fs::create_directories(dir.path() / "beta");
    // Made after "beta", so that a list in creation order would differ from the order by name the
    // tests expect.
    fs::create_directories(dir.path() / "Alpha");
    testsupport::writeFile(dir.path() / "file.txt", "not a folder");
    setenv("HOME", dir.str().c_str(), 1);
  }
  // This body runs before the members are destroyed, so HOME no longer names the scratch folder
  // when dir goes.
  ~ScratchHome() { setenv("HOME", old.c_str(), 1); }
  testsupport::ScopedTempDir dir{false};
  std::string old;
};

// Searches every level of the tree for the exact text and gives the first match, or nullptr when
// there is none. Tests rely on the nullptr to show that an entry is not listed.
QTreeWidgetItem* itemNamed(frmDirSelection& dialog, const QString& name) {
  auto* list = dialog.findChild<QTreeWidget*>("Dir1");
  const auto found = list->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.first();
}

void clickItem(frmDirSelection& dialog, QTreeWidgetItem* item) {
  auto* list = dialog.findChild<QTreeWidget*>("Dir1");
  // A failed ASSERT leaves only this helper, not the test that called it, so the caller goes on
  // without a click.
  ASSERT_NE(item, nullptr);
  // visualItemRect answers in viewport coordinates, so the click has to go to the viewport and not
  // to the tree itself.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

TEST(FolderDialog, OkAtOnceAnswersTheHomeFolder) {
  ScratchHome home;
  frmDirSelection dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Choose a Folder");
  QTest::mouseClick(dialog.findChild<QPushButton*>("Command1_0"), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Compared with the canonical path, since the temporary folder may be reached through a symbolic
  // link.
  EXPECT_EQ(fs::path(dialog.getPath()), fs::canonical(home.dir.path()));
}

TEST(FolderDialog, ASingleClickOpensAFolderAndTheButtonsAnswer) {
  ScratchHome home;
  const struct {
    // Doubles as the object name of the button to click, except for "close box", which the loop
    // turns into close().
    const char* how;
    bool answersTheFolder;
  } endings[] = {{"Command1_0", true}, {"Command1_1", false}, {"close box", true}};
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.how);
    frmDirSelection dialog;
    dialog.show();
    // The folders are listed by name, the file is not; a click opens one.
    auto* list = dialog.findChild<QTreeWidget*>("Dir1");
    QTreeWidgetItem* homeItem = itemNamed(dialog, QDir(home.dir.path().c_str()).dirName());
    ASSERT_NE(homeItem, nullptr);
    // Of the three entries ScratchHome makes, only the two folders count: beta and Alpha, not
    // file.txt.
    ASSERT_EQ(homeItem->childCount(), 2);
    EXPECT_EQ(homeItem->child(0)->text(0), "Alpha");
    EXPECT_EQ(itemNamed(dialog, "file.txt"), nullptr);
    clickItem(dialog, itemNamed(dialog, "beta"));
    EXPECT_EQ(list->currentItem()->text(0), "beta");
    if (std::string(ending.how) == "close box")
      dialog.close();
    else
      QTest::mouseClick(dialog.findChild<QPushButton*>(ending.how), Qt::LeftButton);
    // The click has already opened beta, so an empty answer shows that Cancel drops the folder
    // shown and not merely that none was chosen.
    EXPECT_EQ(dialog.getPath(),
              ending.answersTheFolder ? fs::canonical(home.dir.path() / "beta").string() : "");
  }
}

TEST(FolderDialog, AFolderThatCannotBeOpenedLeavesTheListAsItWas) {
  ScratchHome home;
  frmDirSelection dialog;
  // Serves two checks: the refused opens must leave this folder current, and the click back up
  // from Alpha must return to it.
  const QString before = dialog.currentFolder();
  dialog.openFolder(QString::fromStdString((home.dir.path() / "missing").string()));
  // A path that exists but is a file is refused just like a missing one.
  dialog.openFolder(QString::fromStdString((home.dir.path() / "file.txt").string()));
  EXPECT_EQ(dialog.currentFolder(), before);
  // Up the chain: a click on an open folder above goes there.
  clickItem(dialog, itemNamed(dialog, "Alpha"));
  dialog.show();
  clickItem(dialog, itemNamed(dialog, QDir(home.dir.path().c_str()).dirName()));
  EXPECT_EQ(dialog.currentFolder(), before);
}

TEST(FolderDialog, EscAndCancelAnswerNothing) {
  ScratchHome home;
  for (const char* how : {"Esc", "Command1_1"}) {
    SCOPED_TRACE(how);
    frmDirSelection dialog;
    dialog.show();
    clickItem(dialog, itemNamed(dialog, "beta"));
    // The key goes to the tree, not to the dialog, so this also covers that the list lets Esc
    // through to close the window.
    if (std::string(how) == "Esc")
      QTest::keyClick(dialog.findChild<QTreeWidget*>("Dir1"), Qt::Key_Escape);
    else
      QTest::mouseClick(dialog.findChild<QPushButton*>(how), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.getPath(), "");
  }
}

TEST(FolderDialog, EnterOpensAFolderAndTheKeyboardGoesAnyNumberOfLevelsDown) {
  ScratchHome home;
  // Made before the dialog. With one folder inside the other, each pass of the loop can find its
  // name only after the pass before has opened the parent.
  fs::create_directories(home.dir.path() / "beta" / "gamma" / "delta");
  frmDirSelection dialog;
  dialog.show();
  auto* list = dialog.findChild<QTreeWidget*>("Dir1");
  for (const char* folder : {"beta", "gamma", "delta"}) {
    SCOPED_TRACE(folder);
    // Down to the folder in the list, then Enter.
    for (int i = 0; i < 20 && list->currentItem()->text(0) != folder; ++i)
      QTest::keyClick(list, Qt::Key_Down);
    // The search above gives up after 20 key presses instead of looping for ever; this tells a
    // folder that was reached from one that was not.
    ASSERT_EQ(list->currentItem()->text(0), folder);
    QTest::keyClick(list, Qt::Key_Return);
    // Return must be used up by the list: if it reached a default button, the dialog would close
    // at the first level.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QDir(dialog.currentFolder()).dirName(), folder);
  }
  QTest::mouseClick(dialog.findChild<QPushButton*>("Command1_0"), Qt::LeftButton);
  EXPECT_EQ(fs::path(dialog.getPath()), fs::canonical(home.dir.path() / "beta" / "gamma" / "delta"));
}

// For beta/not yet/made two levels are missing, so the start climbs twice, to beta. A file gives
// the folder that holds it. An empty or a relative path gives the home folder.
TEST(FolderDialog, ItStartsAtTheFolderItIsGivenOrTheNearestOneAboveThatExists) {
  ScratchHome home;
  const fs::path beta = fs::canonical(home.dir.path() / "beta");
  const struct {
    std::string given;
    fs::path starts;
  } cases[] = {
      {beta.string(), beta},
      {(beta / "not yet" / "made").string(), beta},
      {(home.dir.path() / "file.txt").string(), fs::canonical(home.dir.path())},
      {"", fs::canonical(home.dir.path())},
      {"relative/path", fs::canonical(home.dir.path())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    frmDirSelection dialog(nullptr, QString::fromStdString(c.given));
    EXPECT_EQ(fs::path(dialog.currentFolder().toStdString()), c.starts);
  }
}

TEST(FolderDialog, ATypedPathOpensWithEnterAndANewFolderIsMadeWhereTheDialogIs) {
  ScratchHome home;
  testsupport::RecordingUserInterface ui;
  frmDirSelection dialog;
  dialog.show();
  auto* path = dialog.findChild<QLineEdit*>("txtPath");
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(fs::path(path->text().toStdString()), fs::canonical(home.dir.path()));

  // A typed folder opens with Enter; one that is not there is said so and stays typed.
  path->setText(QString::fromStdString((home.dir.path() / "Alpha").string()));
  QTest::keyClick(path, Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(QDir(dialog.currentFolder()).dirName(), "Alpha");
  // Taken relative to the folder shown: from Alpha it means "nowhere" beside Alpha in the home
  // folder, which does not exist.
  path->setText("../nowhere");
  QTest::keyClick(path, Qt::Key_Return);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("nowhere"), std::string::npos) << ui.messages[0].text;
  EXPECT_EQ(QDir(dialog.currentFolder()).dirName(), "Alpha");
  // OK on a typed path that is a folder answers it.
  path->setText("../beta");
  // No Enter comes first, so OK itself has to resolve "../beta" from Alpha and answer the result,
  // not the folder still shown.
  QTest::mouseClick(dialog.findChild<QPushButton*>("Command1_0"), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(fs::path(dialog.getPath()), fs::canonical(home.dir.path() / "beta"));

  // The new folder button asks for a name and opens the folder it made.
  frmDirSelection again;
  again.show();
  // Set up before the click, because the click returns only once the modal name dialog has been
  // answered.
  uitest::whenModalOpens([](QWidget* asked) {
    auto* name = qobject_cast<QInputDialog*>(asked);
    ASSERT_NE(name, nullptr);
    name->setTextValue("made here");
    name->accept();
  });
  QTest::mouseClick(again.findChild<QPushButton*>("cmdNewFolder"), Qt::LeftButton);
  // A fresh dialog starts in the home folder, so the new folder appears there, not in the beta the
  // first dialog answered.
  EXPECT_TRUE(fs::is_directory(home.dir.path() / "made here"));
  EXPECT_EQ(QDir(again.currentFolder()).dirName(), "made here");
  uitest::whenModalOpens([](QWidget* asked) {
    static_cast<QInputDialog*>(asked)->setTextValue("a/b");
    static_cast<QInputDialog*>(asked)->accept();
  });
  QTest::mouseClick(again.findChild<QPushButton*>("cmdNewFolder"), Qt::LeftButton);
  // The first message came from "../nowhere"; the second refuses "a/b", a name with a separator in
  // it.
  EXPECT_EQ(ui.messages.size(), 2u);
  // The dialog now stands in "made here", so a half-finished attempt at "a/b" would have left "a"
  // there.
  EXPECT_FALSE(fs::exists(home.dir.path() / "made here" / "a"));
}

// The wizard's browse button starts the dialog at the working directory it shows.
TEST(FolderDialog, TheWizardOpensItAtTheWorkingDirectory) {
  uitest::GuiWizard w;
  const fs::path start = w.temp.path() / "work" / "here";
  fs::create_directories(start);
  // The last part does not exist, so the dialog has to open one level up, at "here".
  w.find<QLineEdit>("txtTempDir")->setText(QString::fromStdString((start / "not made").string()));
  QString opened;
  uitest::whenModalOpens([&](QWidget* dialog) {
    // Read while the dialog is open, and kept in a variable outside for the check after the click.
    opened = static_cast<frmDirSelection*>(dialog)->currentFolder();
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  w.click("ddd");
  EXPECT_EQ(fs::path(opened.toStdString()), fs::canonical(start));
  // Esc answers "", which must not reach the box: the typed path stays as it was, missing folder
  // included.
  EXPECT_EQ(w.find<QLineEdit>("txtTempDir")->text().toStdString(), (start / "not made").string());
}

}  // namespace
