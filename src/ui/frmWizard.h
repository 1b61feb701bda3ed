#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "app/IWizardView.h"
#include "core/ImageList.h"
#include "core/SelectionTree.h"

class CPropertyGrid;
class CSelectionTreeModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QThread;
class QTreeView;

namespace ui {
class CTwipsLayout;
}

// The wizard window: five pages over a strip of Cancel, Back, Next and Finish. It forwards
// every user action to the controller, which keeps the wizard's state; the window keeps
// only its controls. Each control's objectName is its name in the system's texts, with "_N"
// for an index (cmdNav_3, fraStep_0, TreeView1_1).
//
// The controls sit where the system's twips put them at the font the layout was drawn for;
// a larger font or caption makes the whole window larger, and a larger window gives the
// trees, the grid and the summary the room (ui/CTwipsLayout.h).
//
// The keyboard: each page opens with its first control focused (the target list, the grid,
// the tree, Finish on the summary); Tab goes through the page's controls, then Back, Next,
// Finish and Cancel; Enter presses the focused button, else Next or Finish; Esc asks whether
// to close. Every caption has its mnemonic, every label is its field's buddy, and every
// control has an accessible name and description from the string table.
//
// Finish runs the deployment on a thread of its own, so that the window and the output
// window stay responsive; whatever the deployment reads of the controls or shows is done
// on the window's thread while it waits. Closing the window (Cancel, the close box, the end
// of a deployment, an error's OK) ends the wizard through the user interface; result() says
// how, for the output window's last line. Tearing the window down while a deployment runs
// serves the deployment's calls until it ends, so neither waits for the other.
class frmWizard : public QWidget, public IWizardView {
  Q_OBJECT

 public:
  explicit frmWizard(QWidget* parent = nullptr);
  ~frmWizard() override;

  // ---- IWizardView ---------------------------------------------------------------------
  void setTargetNames(const std::vector<std::string>& names) override;
  void selectTarget(const std::string& name) override;
  std::string targetText() const override;
  std::string workingDirectory() const override;
  void setWorkingDirectory(const std::string& dir) override;
  void focusWorkingDirectory() override;
  bool isEditXmlChecked() const override;
  void setEditXmlChecked(bool checked) override;
  bool isMediaChecked() const override;
  void setMediaChecked(bool checked) override;

  std::string moduleText() const override;
  void selectModule(const std::string& module) override;
  void setModuleEnabled(bool enabled) override;
  bool isJ2ee12Selected() const override;
  bool isJ2ee13Selected() const override;
  void selectJ2ee12() override;
  void selectJ2ee13() override;
  void setJ2ee12Enabled(bool enabled) override;
  void setJ2ee13Enabled(bool enabled) override;

  int gridLeft() const override;
  int gridTop() const override;
  int gridWidth() const override;
  int columnWidth(int column) const override;
  void setColumnWidth(int column, int twips) override;
  int rowCount() const override;
  void setRowCount(int rows) override;
  void fitRowsToListEditor() override;
  int cellTop(int row) const override;
  int rowHeight(int row) const override;
  std::string cell(int row, int column) const override;
  void setCell(int row, int column, const std::string& text) override;
  void alignCellLeft(int row, int column) override;
  int currentRow() const override { return currentRow_; }
  int currentColumn() const override { return currentColumn_; }
  void setCurrentCell(int row, int column) override;
  void setGridFont(const std::string& name, int size) override;
  void setGridFontBold(bool bold) override;
  void setServerNote(const std::string& text) override;

  std::string textBoxText() const override;
  void setTextBoxText(const std::string& text) override;
  void setTextBoxBold(bool bold) override;
  void setTextBoxMasked(bool masked) override;
  void setListItems(const std::vector<std::string>& items) override;
  std::string listText() const override;
  void setListText(const std::string& text) override;
  void placeEditors(const EditorPlacement& placement) override;
  void hideEditors() override;
  std::string browseDirectory() override;
  std::vector<std::string> chooseFiles(const std::string& title, const std::string& filter) override;

  SelectionTree& webTree() override { return trees_[0]; }
  SelectionTree& ejbTree() override { return trees_[1]; }
  ImageList& imageList() override { return images_; }
  std::string summaryText() const override;
  void setSummaryText(const std::string& text) override;

  void SetController(CDeployController* controller) override;
  void showWindow() override;
  int mousePointer() const override { return pointer_; }
  void setMousePointer(int pointer) override;
  void showPage(int step) override;
  void setNavigation(bool backEnabled, bool nextEnabled, bool finishEnabled) override;
  void showProgress(int percent) override;
  void refresh() override;

  // ---- The window ----------------------------------------------------------------------
  CDeployController* controller() const { return controller_; }
  // The models that show the web tree (0) and the EJB tree (1).
  CSelectionTreeModel* treeModel(int index) const {
    return models_.at(static_cast<std::size_t>(index)).get();
  }
  bool isDeploying() const { return worker_ != nullptr; }
  // The user interface ends the process by unwinding: the window stops, hides and keeps the
  // exit code; -1 while it runs.
  int endedWith() const { return endedWith_; }
  // How the wizard ended: closed before any deployment, after a deployment that ran to its
  // end, one that was stopped (a question answered No), or an error (failure() says which).
  enum class Result { Closed, Deployed, Stopped, Failed };
  Result result() const { return result_; }
  const std::string& failure() const { return failure_; }

  // The VB-style filter "Text (*.jar)|*.jar|All|*" as a Qt file dialog filter.
  static QString fileDialogFilter(const std::string& filter);

 signals:
  void deploymentStarted();
  void deploymentFinished();
  void processEnded(int exitCode);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildBottomStrip();
  QGroupBox* buildPage(int step);
  void buildPage0(ui::CTwipsLayout* page);
  void buildPage1(ui::CTwipsLayout* page);
  void buildTreePage(ui::CTwipsLayout* page, int tree);
  void buildPage4(ui::CTwipsLayout* page);
  void InternationalizeForm();
  void describeControls();
  void setTabOrder();

  // Runs an event's work; an error nobody handled is shown and ends the process.
  template <typename Work>
  void guarded(Work&& work);
  void failed(const std::string& description);
  void noteEnded(int exitCode);

  void navigate(int delta);
  void finish();
  void deploy();
  void deploymentDone();
  void closeWindow();
  void askToClose();
  void pressDefault();
  void focusPage(int step);
  void gridCurrentChanged(int row, int column);
  void editorOpened();
  void showTargetName();
  void textBoxEdited();
  bool textBoxKeyPressed(QKeyEvent* key);

  CDeployController* controller_ = nullptr;

  ui::CTwipsLayout* layout_ = nullptr;
  std::array<QGroupBox*, 5> pages_{};
  QWidget* Picture1_ = nullptr;
  std::array<QPushButton*, 5> cmdNav_{};  // 1 to 4

  QLabel* Label1_ = nullptr;
  QLabel* Label2_ = nullptr;
  QLabel* Label4_ = nullptr;
  QLabel* Label5_ = nullptr;
  QComboBox* comboTarget_ = nullptr;
  QLineEdit* txtTempDir_ = nullptr;
  QPushButton* ddd_ = nullptr;
  QCheckBox* chkEditXML_ = nullptr;
  QCheckBox* mediaControl_ = nullptr;

  QRadioButton* j2ee12_ = nullptr;
  QRadioButton* j2ee13_ = nullptr;
  QComboBox* j2eeModule_ = nullptr;
  QGroupBox* Frame1_ = nullptr;
  QGroupBox* Frame2_ = nullptr;
  CPropertyGrid* propertySheet_ = nullptr;
  QLabel* lblServerNote_ = nullptr;
  QLineEdit* gridTextHoover_ = nullptr;
  QComboBox* j2eeComboHoover_ = nullptr;
  QPushButton* j2eeButtonHoover_ = nullptr;
  // The text box shows the mask of a stored password: the first key typed replaces it.
  bool maskShown_ = false;
  int currentRow_ = 0;
  int currentColumn_ = 0;

  std::array<SelectionTree, 2> trees_;
  ImageList images_;
  // Declared after the trees they observe, so they go first.
  std::array<std::unique_ptr<CSelectionTreeModel>, 2> models_;
  std::array<QTreeView*, 2> TreeView1_{};

  QPlainTextEdit* txtSummary_ = nullptr;
  QProgressBar* j2eeProgress_ = nullptr;

  int pointer_ = kDefaultPointer;
  // The page whose first control is to get the focus once the buttons are set.
  int focusStep_ = -1;
  QThread* worker_ = nullptr;
  // How the deployment on the worker ended.
  enum class Ending { Done, Failed, Ended } ending_ = Ending::Done;
  int workerExit_ = 0;
  int endedWith_ = -1;
  Result result_ = Result::Closed;
  std::string failure_;
};
