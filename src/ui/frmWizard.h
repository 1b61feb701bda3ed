#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "app/IWizardView.h"
#include "core/ImageList.h"
#include "core/SelectionTree.h"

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
class QTableWidget;
class QThread;
class QTreeView;

// The wizard window: five pages over a strip of Cancel, Back, Next and Finish. It forwards
// every user action to the controller, which keeps the wizard's state; the window keeps
// only its controls. Each control's objectName is its name in the system's texts, with "_N"
// for an index (cmdNav_3, fraStep_0, TreeView1_1).
//
// Finish runs the deployment on a thread of its own, so that the window and the output
// window stay responsive; whatever the deployment reads of the controls or shows is done
// on the window's thread while it waits. Closing the window (Cancel, the close box, the end
// of a deployment) ends the process through the user interface.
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
  // Where the user interface ends the process by unwinding instead of exiting (tests), the
  // window stops and keeps the exit code; -1 while it runs.
  int endedWith() const { return endedWith_; }

  // The VB-style filter "Text (*.jar)|*.jar|All|*" as a Qt file dialog filter.
  static QString fileDialogFilter(const std::string& filter);

 signals:
  void deploymentFinished();
  void processEnded(int exitCode);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildBottomStrip();
  QGroupBox* buildPage(int step);
  void buildPage0(QWidget* page);
  void buildPage1(QWidget* page);
  void buildTreePage(QWidget* page, int tree);
  void buildPage4(QWidget* page);
  void InternationalizeForm();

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
  void gridCurrentChanged(int row, int column);
  void followCurrentCell();
  void showTargetName();
  void focusEditor();
  void textBoxEdited();
  bool textBoxKeyPressed(QKeyEvent* key);

  CDeployController* controller_ = nullptr;

  std::array<QGroupBox*, 5> pages_{};
  QWidget* Picture1_ = nullptr;
  std::array<QPushButton*, 5> cmdNav_{};  // 1 to 4

  QComboBox* comboTarget_ = nullptr;
  QLineEdit* txtTempDir_ = nullptr;
  QPushButton* ddd_ = nullptr;
  QCheckBox* chkEditXML_ = nullptr;
  QCheckBox* mediaControl_ = nullptr;

  QRadioButton* j2ee12_ = nullptr;
  QRadioButton* j2ee13_ = nullptr;
  QComboBox* j2eeModule_ = nullptr;
  QTableWidget* propertySheet_ = nullptr;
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
  QThread* worker_ = nullptr;
  // How the deployment on the worker ended.
  enum class Ending { Done, Failed, Ended } ending_ = Ending::Done;
  std::string failure_;
  int workerExit_ = 0;
  int endedWith_ = -1;
};
