#pragma once

#include <QDialog>
#include <QString>
#include <string>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The system's own folder chooser: the folders from the root down to the current one, and
// the current one's subfolders; a single click or Enter opens a folder (Enter never closes
// the dialog, so the keyboard can go down any number of levels). Above them the current
// folder's path, where a path can be typed (Enter opens it), and a button that makes a new
// folder in the current one.
//
// It starts at the folder it is given, or the nearest one above it that exists, else in the
// user's home folder, as the file system has no drives. OK and the close box answer the
// current folder; Cancel and Esc answer "".
class frmDirSelection : public QDialog {
  Q_OBJECT

 public:
  explicit frmDirSelection(QWidget* wizard = nullptr, const QString& start = {});

  // The chosen folder; "" after Cancel.
  std::string getPath() const { return path_; }
  // Takes the wizard window, which the dialog is centred over.
  void setWizard(QWidget* wizard) { wizard_ = wizard; }
  void InternationalizeForm();
  // Opens a folder in the folder list; a folder that cannot be read is left as it is.
  // Answers whether it opened it.
  bool openFolder(const QString& folder);
  QString currentFolder() const { return current_; }

  // The folder to start at for a text that names one: the nearest existing folder at or
  // above it; the home folder when there is none (an empty text, a relative one).
  static QString startFolder(const QString& named);

 public slots:
  void accept() override;
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void centreOnWizard();
  void fillFolderList();
  void folderClicked(QTreeWidgetItem* item);
  // The path typed above the list: opened when it is a folder, said so when it is not.
  bool openTyped();
  void makeFolder();

  QLineEdit* txtPath_;
  QPushButton* cmdNewFolder_;
  QTreeWidget* Dir1_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QWidget* wizard_ = nullptr;
  QString current_;
  std::string path_;
  bool closing_ = false;  // the close box keeps the path
};
