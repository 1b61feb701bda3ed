#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "containers/OrderedMap.h"
#include "platform/UserInterface.h"

class CXmlHighlighter;
class IController;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The XML descriptor editor: a list of the deployment's descriptor files and the text of the
// one shown, in a fixed-width font with XML colours and the cursor's line and column. Edits
// are kept per file while the user switches between them; "Save" writes the file shown,
// "Save All and Close" every file that was shown, in the order first shown, and Cancel
// closes without writing more. Writing goes through printDescriptor of the shared services,
// so the file's encoding and the working directory's rules hold.
//
// A file that cannot be read as XML is shown empty and marked so in the list; it is written
// back only after the user typed into it. A text that is no longer well-formed is written
// only when the user says so (No is the answer Enter gives). Ctrl+S saves the file shown,
// Ctrl+Shift+S saves all and closes; Esc, Cancel and the close box ask before they throw
// away edits that were not saved.
class frmXMLEditor : public QDialog {
  Q_OBJECT

 public:
  explicit frmXMLEditor(QWidget* parent = nullptr);
  ~frmXMLEditor() override;

  void SetController(IController* controller) { controller_ = controller; }
  // Adds a file to the list; the first added is not shown until it is selected.
  void addFile(const std::string& path);
  // Selects an entry of the list, which shows its file.
  void selectFile(int index);

  // The file's content as the XML parser serialises it, without resolving external
  // references or validating; "" when the file cannot be read or is not well-formed.
  static std::string readUnicode(const std::string& TXMLPath);

  // The process's end that a save asked for while the window was open, for the opener to
  // raise once the window is closed.
  const std::optional<platform::ProcessEnded>& endedWith() const { return ended_; }

  // The text the list shows for a file that could not be read.
  static QString unreadableEntry(const QString& path);

 public slots:
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Descriptor {
    std::string text;
    bool unreadable = false;
    bool typed = false;    // the user changed the text since it was read
    bool unsaved = false;  // the user changed the text since it was last written
  };

  void InternationalizeForm();
  void fileSelected(int index);
  // The text area's text into the map under the file shown last.
  void keepShownText();
  void showPosition();
  void saveShown();
  void saveAllAndClose();
  // Whether the file may be written: it was read or typed into, and its text is well-formed
  // XML or the user wants it written all the same.
  bool mayWrite(const std::string& path, const Descriptor& descriptor);
  // Writes through the shared services; a failure is shown and answers false.
  bool write(const std::string& path, const std::string& text);
  std::string pathAt(int index) const;

  IController* controller_ = nullptr;
  QLabel* label1_;
  QComboBox* comboFileList_;
  QPlainTextEdit* Text1_;
  QLabel* position_;
  QPushButton* command1_;
  QPushButton* cmdSave_;
  QPushButton* cmdCancel_;
  CXmlHighlighter* highlighter_;

  containers::OrderedMap<std::string, Descriptor> shown_;
  std::string lastShown_;
  std::optional<platform::ProcessEnded> ended_;
};

namespace ui {

// Opens the editor on the files, modal, and returns when it is closed; a process end asked
// for inside it is raised here.
void editDescriptors(const std::vector<std::string>& files, IController* controller);

}  // namespace ui
