#pragma once

#include <QDialog>
#include <QString>
#include <string>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The system's own folder chooser: the folders from the root down to the current one, and
// the current one's subfolders; a single click opens a folder. It starts in the user's home
// folder, as the file system has no drives. OK and the close box keep the current folder as
// the answer, Cancel answers "".
class frmDirSelection : public QDialog {
  Q_OBJECT

 public:
  explicit frmDirSelection(QWidget* wizard = nullptr);

  // The chosen folder; "" after Cancel.
  std::string getPath() const { return path_; }
  // Takes the wizard window, which the dialog is centred over.
  void setWizard(QWidget* wizard) { wizard_ = wizard; }
  void InternationalizeForm();
  // Opens a folder in the folder list; a folder that cannot be read is left as it is.
  void openFolder(const QString& folder);
  QString currentFolder() const { return current_; }

 private:
  void centreOnWizard();
  void fillFolderList();
  void folderClicked(QTreeWidgetItem* item);

  QLabel* pathLabel_;
  QTreeWidget* Dir1_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QWidget* wizard_ = nullptr;
  QString current_;
  std::string path_;
};
