#include "ui/frmWizard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QThread>
#include <QTreeView>
#include <algorithm>
#include <type_traits>

#include "app/CDeployController.h"
#include "config/ModuleKind.h"
#include "core/CDeployVeskCommon.h"
#include "platform/DeployError.h"
#include "platform/ResourceStrings.h"
#include "platform/UserInterface.h"
#include "ui/CElidingComboBox.h"
#include "ui/CSelectionTreeModel.h"
#include "ui/GuiThread.h"
#include "ui/Twips.h"
#include "ui/WindowUtils.h"

namespace {

constexpr int kTitle = 15;
constexpr int kWindowWidth = 6975;
constexpr int kWindowHeight = 7455;
constexpr int kStripHeight = 495;
constexpr const char* kMask = "********";

QString text(int id) { return QString::fromStdString(platform::resString(id)); }
std::string str(const QString& text) { return text.toStdString(); }

// Masks a password with "*", as the system's texts show it.
class StarPasswordStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return '*';
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

template <typename Control>
Control* place(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* control = new Control(parent);
  control->setObjectName(name);
  control->setGeometry(ui::twipsRect(left, top, width, height));
  // The layout places a label's text at its top, level with the control beside it.
  if constexpr (std::is_same_v<Control, QLabel>) control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return control;
}

// A key that would change the text of a line edit.
bool editsText(QKeyEvent* key) {
  if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut)) return true;
  if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) return true;
  if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
  return !key->text().isEmpty() && key->text().at(0).isPrint();
}

}  // namespace

frmWizard::frmWizard(QWidget* parent) : QWidget(parent) {
  setObjectName("frmWizard");
  setFont(ui::windowFont());
  // A fixed dialog border without minimise and maximise buttons.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(ui::toPixels(kWindowWidth), ui::toPixels(kWindowHeight));

  buildBottomStrip();
  for (int step = 0; step < 5; ++step) pages_[step] = buildPage(step);
  buildPage0(pages_[0]);
  buildPage1(pages_[1]);
  buildTreePage(pages_[2], 0);
  buildTreePage(pages_[3], 1);
  buildPage4(pages_[4]);
  InternationalizeForm();
  // Key preview: F1 anywhere in the window.
  qApp->installEventFilter(this);
}

frmWizard::~frmWizard() {
  qApp->removeEventFilter(this);
  if (worker_) worker_->wait();
  if (ui::getWizardForm() == this) ui::setWizardForm(nullptr);
}

// ---- Building the window --------------------------------------------------------------------

void frmWizard::buildBottomStrip() {
  const int stripTop = kWindowHeight - kStripHeight;
  Picture1_ = place<QWidget>(this, "Picture1", 0, stripTop, kWindowWidth, kStripHeight);
  const int lefts[] = {0, 549, 2361, 3600, 5350};
  for (int i = 1; i <= 4; ++i) {
    cmdNav_[i] =
        place<QPushButton>(Picture1_, ("cmdNav_" + std::to_string(i)).c_str(), lefts[i], 0, 1080, 375);
    cmdNav_[i]->setAutoDefault(false);
  }
  connect(cmdNav_[1], &QPushButton::clicked, this, [this] { close(); });
  connect(cmdNav_[2], &QPushButton::clicked, this, [this] { navigate(-1); });
  connect(cmdNav_[3], &QPushButton::clicked, this, [this] { navigate(+1); });
  connect(cmdNav_[4], &QPushButton::clicked, this, [this] { finish(); });
  cmdNav_[3]->setDefault(true);
}

QGroupBox* frmWizard::buildPage(int step) {
  const int stripTop = kWindowHeight - kStripHeight;
  auto* page = place<QGroupBox>(this, ("fraStep_" + std::to_string(step)).c_str(), 0, 0, kWindowWidth - 100,
                                stripTop - 200);
  page->hide();
  page->setEnabled(false);
  return page;
}

void frmWizard::buildPage0(QWidget* page) {
  place<QLabel>(page, "Label1", 360, 650, 1575, 255);
  comboTarget_ = place<CElidingComboBox>(page, "comboTarget", 2040, 600, 3830, 315);
  connect(comboTarget_, &QComboBox::currentTextChanged, this, [this] { showTargetName(); });
  place<QLabel>(page, "Label2", 360, 1250, 1575, 255);
  txtTempDir_ = place<QLineEdit>(page, "txtTempDir", 2040, 1200, 3375, 315);
  ddd_ = place<QPushButton>(page, "ddd", 5520, 1200, 350, 350);
  ddd_->setAutoDefault(false);
  connect(ddd_, &QPushButton::clicked, this,
          [this] { guarded([&] { ui::browseDirectoryInto(txtTempDir_); }); });
  chkEditXML_ = place<QCheckBox>(page, "chkEditXML", 2040, 1740, 3015, 375);
  mediaControl_ = place<QCheckBox>(page, "mediaControl", 2040, 2280, 4815, 375);
}

void frmWizard::buildPage1(QWidget* page) {
  auto* frame1 = place<QGroupBox>(page, "Frame1", 240, 360, 6495, 975);
  place<QLabel>(frame1, "Label4", 190, 405, 1095, 345);
  j2ee12_ = place<QRadioButton>(frame1, "j2ee12", 1250, 390, 1095, 255);
  j2ee13_ = place<QRadioButton>(frame1, "j2ee13", 1850, 390, 855, 255);
  place<QLabel>(frame1, "Label5", 2900, 405, 1095, 375);
  j2eeModule_ = place<QComboBox>(frame1, "j2eeModule", 4000, 360, 2175, 315);
  QStringList modules;
  for (ModuleKind kind : kModuleKinds) modules << QString::fromStdString(moduleKindText(kind));
  j2eeModule_->addItems(modules);
  place<QGroupBox>(page, "Frame2", 240, 1680, 6495, 4815);

  propertySheet_ = place<QTableWidget>(page, "propertySheet", 360, 2160, 6255, 4215);
  propertySheet_->setColumnCount(2);
  propertySheet_->setHorizontalHeaderLabels({"", ""});
  propertySheet_->verticalHeader()->hide();
  propertySheet_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  propertySheet_->horizontalHeader()->setStretchLastSection(false);
  propertySheet_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  propertySheet_->horizontalHeader()->setHighlightSections(false);
  propertySheet_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  propertySheet_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  propertySheet_->setSelectionMode(QAbstractItemView::SingleSelection);
  propertySheet_->setWordWrap(false);
  connect(propertySheet_, &QTableWidget::currentCellChanged, this,
          [this](int row, int column) { gridCurrentChanged(row, column); });
  connect(propertySheet_, &QTableWidget::cellClicked, this, [this] { focusEditor(); });
  // The editors follow their cell when the grid scrolls.
  connect(propertySheet_->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { followCurrentCell(); });

  // The three editors lie over the grid's current value cell.
  gridTextHoover_ = new QLineEdit(page);
  gridTextHoover_->setObjectName("gridTextHoover");
  gridTextHoover_->setFrame(false);
  auto* stars = new StarPasswordStyle;
  stars->setParent(gridTextHoover_);
  gridTextHoover_->setStyle(stars);
  connect(gridTextHoover_, &QLineEdit::textEdited, this, [this] { textBoxEdited(); });

  j2eeComboHoover_ = new QComboBox(page);
  j2eeComboHoover_->setObjectName("j2eeComboHoover");
  j2eeComboHoover_->setFrame(false);
  j2eeComboHoover_->addItems({"False", "True"});
  connect(j2eeComboHoover_, &QComboBox::activated, this, [this] {
    if (controller_) guarded([&] { controller_->propertySheet().listClicked(); });
  });

  j2eeButtonHoover_ = new QPushButton(page);
  j2eeButtonHoover_->setObjectName("j2eeButtonHoover");
  j2eeButtonHoover_->setFlat(true);
  j2eeButtonHoover_->setAutoDefault(false);
  connect(j2eeButtonHoover_, &QPushButton::clicked, this, [this] {
    if (controller_) guarded([&] { controller_->propertySheet().browseClicked(); });
  });
  hideEditors();
}

void frmWizard::buildTreePage(QWidget* page, int tree) {
  auto* view = place<QTreeView>(page, tree == 0 ? "TreeView1_0" : "TreeView1_1", 240, 360, 6495, 6135);
  view->setHeaderHidden(true);
  view->setUniformRowHeights(true);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto& owned = models_[static_cast<std::size_t>(tree)];
  owned = std::make_unique<CSelectionTreeModel>(trees_[static_cast<std::size_t>(tree)]);
  CSelectionTreeModel* model = owned.get();
  view->setModel(model);
  connect(model, &CSelectionTreeModel::nodeChecked, this, [this](TreeNode* node) {
    if (controller_) guarded([&] { controller_->treeNodeChecked(node); });
  });
  connect(model, &CSelectionTreeModel::expansionChanged, view,
          [view](const QModelIndex& index, bool expanded) { view->setExpanded(index, expanded); });
  TreeView1_[static_cast<std::size_t>(tree)] = view;
}

void frmWizard::buildPage4(QWidget* page) {
  txtSummary_ = place<QPlainTextEdit>(page, "txtSummary", 240, 360, 6495, 5415);
  txtSummary_->setFrameShape(QFrame::NoFrame);
  txtSummary_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Every typed character is discarded; the summary can still be read, selected and copied.
  txtSummary_->setReadOnly(true);
  j2eeProgress_ = place<QProgressBar>(page, "j2eeProgress", 240, 6000, 6495, 375);
  j2eeProgress_->setRange(0, 100);
  j2eeProgress_->hide();
}

void frmWizard::InternationalizeForm() {
  // Qt's fonts cover every character set; the GB2312 set changes the grid's font, which the
  // property sheet sets when it fills the grid.
  setWindowTitle(text(kTitle));
  for (int i = 1; i <= 4; ++i) cmdNav_[i]->setText(text(17 + i));
  for (int step = 0; step < 5; ++step) pages_[step]->setTitle(text(26 + step));
  findChild<QLabel*>("Label1")->setText(text(34));
  findChild<QLabel*>("Label2")->setText(text(35));
  ddd_->setText(text(22));
  chkEditXML_->setText(text(16));
  mediaControl_->setText(text(44));
  findChild<QGroupBox*>("Frame1")->setTitle(text(24));
  findChild<QGroupBox*>("Frame2")->setTitle(text(25));
  findChild<QLabel*>("Label4")->setText(text(37));
  j2ee12_->setText(text(31));
  j2ee13_->setText(text(32));
  findChild<QLabel*>("Label5")->setText(text(38));
  j2eeButtonHoover_->setText(text(33));
}

// ---- Events ---------------------------------------------------------------------------------

template <typename Work>
void frmWizard::guarded(Work&& work) {
  if (endedWith_ >= 0) return;
  try {
    work();
  } catch (const platform::ProcessEnded& ended) {
    noteEnded(ended.exitCode);
  } catch (const platform::DeployError& error) {
    failed(error.description());
  } catch (const std::exception& error) {
    // A fault of ours: like an error, it is shown and ends the process.
    failed(error.what());
  }
}

void frmWizard::failed(const std::string& description) {
  try {
    platform::userInterface().showMessage(description, platform::resString(kTitle),
                                          platform::MessageIcon::Error);
    platform::userInterface().endProcess(1);
  } catch (const platform::ProcessEnded& ended) {
    noteEnded(ended.exitCode);
  }
}

void frmWizard::noteEnded(int exitCode) {
  endedWith_ = exitCode;
  hide();
  emit processEnded(exitCode);
}

void frmWizard::navigate(int delta) {
  if (!controller_) return;
  guarded([&] {
    const int direction = delta < 0 ? CDeployController::kBack : CDeployController::kNext;
    controller_->GoToStep(controller_->currentStep() + delta, direction);
  });
}

void frmWizard::finish() {
  if (!controller_ || worker_) return;
  // Cancel stays: it ends a deployment that waits (for a tool, for the web server) after the
  // close box's question.
  for (int i = 2; i <= 4; ++i) cmdNav_[i]->setEnabled(false);
  for (int step = 0; step < 4; ++step) pages_[step]->setEnabled(false);
  ending_ = Ending::Done;
  failure_.clear();
  worker_ = QThread::create([this] { deploy(); });
  connect(worker_, &QThread::finished, this, [this] { deploymentDone(); });
  worker_->start();
}

// On the worker's thread.
void frmWizard::deploy() {
  try {
    controller_->deploy();
  } catch (const platform::ProcessEnded& ended) {
    ending_ = Ending::Ended;
    workerExit_ = ended.exitCode;
  } catch (const platform::DeployError& error) {
    ending_ = Ending::Failed;
    failure_ = error.description();
  } catch (const std::exception& error) {
    ending_ = Ending::Failed;
    failure_ = error.what();
  }
}

void frmWizard::deploymentDone() {
  worker_->deleteLater();
  worker_ = nullptr;
  emit deploymentFinished();
  switch (ending_) {
    case Ending::Ended:
      noteEnded(workerExit_);
      return;
    case Ending::Failed:
      failed(failure_);
      return;
    case Ending::Done:
      close();
      return;
  }
}

void frmWizard::closeWindow() {
  guarded([&] {
    if (controller_) controller_->CompleteAction();
    // No host window to bring to the front here.
    platform::userInterface().endProcess(0);
  });
}

void frmWizard::closeEvent(QCloseEvent* event) {
  if (endedWith_ >= 0) {
    event->accept();
    return;
  }
  if (worker_) {
    // Ending now leaves the deployment half done, so it is asked. The deployment holds the
    // host, so the process ends without touching it.
    guarded([&] {
      if (platform::userInterface().askYesNo("A deployment is running. End it and close the wizard?",
                                             platform::resString(kTitle)))
        platform::userInterface().endProcess(0);
    });
    if (endedWith_ < 0) {
      event->ignore();
      return;
    }
    event->accept();
    return;
  }
  closeWindow();
  event->accept();
}

bool frmWizard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == gridTextHoover_ && textBoxKeyPressed(key)) return true;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (key->key() == Qt::Key_F1 && widget && widget->window() == this) {
      if (controller_ && !worker_)
        guarded([&] { controller_->getCommon().displayHelp(controller_->currentStep()); });
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---- The property grid's events -------------------------------------------------------------

void frmWizard::gridCurrentChanged(int row, int column) {
  if (!controller_ || row < 0) return;
  guarded([&] {
    controller_->propertySheet().leaveCell();
    currentRow_ = row + 1;
    currentColumn_ = column;
    controller_->propertySheet_EnterCell();
  });
}

void frmWizard::followCurrentCell() {
  if (!controller_ || currentRow_ < 1 || currentRow_ >= rowCount()) return;
  guarded([&] { controller_->PositionTextBox(); });
  // A cell scrolled out of sight takes its editor along.
  const QRect cell = propertySheet_->visualRect(propertySheet_->model()->index(currentRow_ - 1, 1));
  if (!propertySheet_->viewport()->rect().contains(cell)) hideEditors();
}

void frmWizard::focusEditor() {
  if (gridTextHoover_->isVisible()) {
    gridTextHoover_->setFocus(Qt::MouseFocusReason);
    gridTextHoover_->end(false);
  } else if (j2eeComboHoover_->isVisible()) {
    j2eeComboHoover_->setFocus(Qt::MouseFocusReason);
  }
}

void frmWizard::textBoxEdited() {
  maskShown_ = false;
  if (controller_) guarded([&] { controller_->propertySheet().textBoxChanged(); });
}

// The mask of a stored password is not a text to edit: a key that edits replaces all of it.
bool frmWizard::textBoxKeyPressed(QKeyEvent* key) {
  if (!maskShown_ || !editsText(key)) return false;
  maskShown_ = false;
  gridTextHoover_->clear();
  if (key->key() != Qt::Key_Backspace && key->key() != Qt::Key_Delete && !key->matches(QKeySequence::Cut))
    return false;  // the key goes on to type into the empty box
  textBoxEdited();
  return true;
}

// ---- Page 0 -----------------------------------------------------------------------------------

void frmWizard::setTargetNames(const std::vector<std::string>& names) {
  QSignalBlocker quiet(comboTarget_);
  comboTarget_->clear();
  for (const std::string& name : names) comboTarget_->addItem(QString::fromStdString(name));
}

void frmWizard::selectTarget(const std::string& name) {
  const int at = comboTarget_->findText(QString::fromStdString(name), Qt::MatchExactly);
  if (at >= 0) comboTarget_->setCurrentIndex(at);
}

void frmWizard::showTargetName() { comboTarget_->setToolTip(comboTarget_->currentText()); }

std::string frmWizard::targetText() const {
  return ui::onGuiThread(const_cast<frmWizard*>(this), [&] { return str(comboTarget_->currentText()); });
}

std::string frmWizard::workingDirectory() const {
  return ui::onGuiThread(const_cast<frmWizard*>(this), [&] { return str(txtTempDir_->text()); });
}

void frmWizard::setWorkingDirectory(const std::string& dir) {
  txtTempDir_->setText(QString::fromStdString(dir));
}

bool frmWizard::isEditXmlChecked() const {
  return ui::onGuiThread(const_cast<frmWizard*>(this), [&] { return chkEditXML_->isChecked(); });
}

void frmWizard::setEditXmlChecked(bool checked) { chkEditXML_->setChecked(checked); }

bool frmWizard::isMediaChecked() const {
  return ui::onGuiThread(const_cast<frmWizard*>(this), [&] { return mediaControl_->isChecked(); });
}

void frmWizard::setMediaChecked(bool checked) { mediaControl_->setChecked(checked); }

// ---- Page 1 -----------------------------------------------------------------------------------

std::string frmWizard::moduleText() const {
  return ui::onGuiThread(const_cast<frmWizard*>(this), [&] { return str(j2eeModule_->currentText()); });
}

void frmWizard::selectModule(const std::string& module) {
  const int at = j2eeModule_->findText(QString::fromStdString(module), Qt::MatchExactly);
  if (at >= 0) j2eeModule_->setCurrentIndex(at);
}

void frmWizard::setModuleEnabled(bool enabled) { j2eeModule_->setEnabled(enabled); }

bool frmWizard::isJ2ee12Selected() const {
  return ui::onGuiThread(const_cast<frmWizard*>(this), [&] { return j2ee12_->isChecked(); });
}

bool frmWizard::isJ2ee13Selected() const {
  return ui::onGuiThread(const_cast<frmWizard*>(this), [&] { return j2ee13_->isChecked(); });
}

void frmWizard::selectJ2ee12() { j2ee12_->setChecked(true); }
void frmWizard::selectJ2ee13() { j2ee13_->setChecked(true); }
void frmWizard::setJ2ee12Enabled(bool enabled) { j2ee12_->setEnabled(enabled); }
void frmWizard::setJ2ee13Enabled(bool enabled) { j2ee13_->setEnabled(enabled); }

// ---- The grid: row 0 is the header, row r the table's row r - 1 -------------------------------

int frmWizard::gridLeft() const { return ui::toTwips(propertySheet_->x()); }
int frmWizard::gridTop() const { return ui::toTwips(propertySheet_->y()); }
int frmWizard::gridWidth() const { return ui::toTwips(propertySheet_->width()); }
int frmWizard::columnWidth(int column) const { return ui::toTwips(propertySheet_->columnWidth(column)); }

void frmWizard::setColumnWidth(int column, int twips) {
  propertySheet_->setColumnWidth(column, ui::toPixels(twips));
}

int frmWizard::rowCount() const { return propertySheet_->rowCount() + 1; }

void frmWizard::setRowCount(int rows) {
  QSignalBlocker quiet(propertySheet_);
  propertySheet_->setRowCount(std::max(rows - 1, 0));
  currentRow_ = std::min(currentRow_, rowCount() - 1);
}

void frmWizard::fitRowsToListEditor() {
  const int height = j2eeComboHoover_->sizeHint().height();
  propertySheet_->verticalHeader()->setMinimumSectionSize(height);
  propertySheet_->verticalHeader()->setDefaultSectionSize(height);
  for (int row = 0; row < propertySheet_->rowCount(); ++row) propertySheet_->setRowHeight(row, height);
  propertySheet_->horizontalHeader()->setFixedHeight(height);
}

int frmWizard::cellTop(int row) const {
  if (row <= 0) return 0;
  const int top = propertySheet_->frameWidth() + propertySheet_->horizontalHeader()->height() +
                  propertySheet_->rowViewportPosition(row - 1);
  return ui::toTwips(top);
}

int frmWizard::rowHeight(int row) const {
  if (row <= 0) return ui::toTwips(propertySheet_->horizontalHeader()->height());
  return ui::toTwips(propertySheet_->rowHeight(row - 1));
}

std::string frmWizard::cell(int row, int column) const {
  if (row <= 0) {
    const QTableWidgetItem* header = propertySheet_->horizontalHeaderItem(column);
    return header ? str(header->text()) : std::string();
  }
  const QTableWidgetItem* item = propertySheet_->item(row - 1, column);
  return item ? str(item->text()) : std::string();
}

void frmWizard::setCell(int row, int column, const std::string& text) {
  if (column < 0 || column > 1 || row < 0 || row >= rowCount()) return;
  QSignalBlocker quiet(propertySheet_);
  if (row == 0) {
    propertySheet_->setHorizontalHeaderItem(column, new QTableWidgetItem(QString::fromStdString(text)));
    return;
  }
  QTableWidgetItem* item = propertySheet_->item(row - 1, column);
  if (!item) {
    item = new QTableWidgetItem;
    propertySheet_->setItem(row - 1, column, item);
  }
  item->setText(QString::fromStdString(text));
  item->setToolTip(column == 1 ? QString() : QString::fromStdString(text));
}

void frmWizard::alignCellLeft(int row, int column) {
  if (row < 1) return;
  if (QTableWidgetItem* item = propertySheet_->item(row - 1, column))
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void frmWizard::setCurrentCell(int row, int column) {
  if (row < 0 || row >= rowCount() || column < 0 || column > 1) return;
  currentRow_ = row;
  currentColumn_ = column;
  if (row < 1) return;
  QSignalBlocker quiet(propertySheet_);
  propertySheet_->setCurrentCell(row - 1, column);
}

void frmWizard::setGridFont(const std::string& name, int size) {
  const QFont font(QString::fromStdString(name), size);
  propertySheet_->setFont(font);
  gridTextHoover_->setFont(font);
}

void frmWizard::setGridFontBold(bool bold) {
  QTableWidgetItem* item = currentRow_ >= 1 ? propertySheet_->item(currentRow_ - 1, currentColumn_) : nullptr;
  if (!item) return;
  QFont font = item->font();
  font.setBold(bold);
  item->setFont(font);
}

// ---- The editors ------------------------------------------------------------------------------

std::string frmWizard::textBoxText() const { return str(gridTextHoover_->text()); }

void frmWizard::setTextBoxText(const std::string& text) {
  gridTextHoover_->setText(QString::fromStdString(text));
  maskShown_ = gridTextHoover_->echoMode() == QLineEdit::Password && text == kMask;
}

void frmWizard::setTextBoxBold(bool bold) {
  QFont font = gridTextHoover_->font();
  font.setBold(bold);
  gridTextHoover_->setFont(font);
}

void frmWizard::setTextBoxMasked(bool masked) {
  gridTextHoover_->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
  maskShown_ = masked && gridTextHoover_->text() == kMask;
}

void frmWizard::setListItems(const std::vector<std::string>& items) {
  QSignalBlocker quiet(j2eeComboHoover_);
  j2eeComboHoover_->clear();
  for (const std::string& item : items) j2eeComboHoover_->addItem(QString::fromStdString(item));
}

std::string frmWizard::listText() const { return str(j2eeComboHoover_->currentText()); }

void frmWizard::setListText(const std::string& text) {
  QSignalBlocker quiet(j2eeComboHoover_);
  j2eeComboHoover_->setCurrentIndex(
      j2eeComboHoover_->findText(QString::fromStdString(text), Qt::MatchExactly));
}

void frmWizard::placeEditors(const EditorPlacement& placement) {
  auto put = [](QWidget* editor, bool shown, const TwipsRect& at) {
    if (!shown) {
      editor->hide();
      return;
    }
    editor->setGeometry(ui::twipsRect(at.left, at.top, at.width, at.height));
    editor->show();
    editor->raise();
  };
  put(gridTextHoover_, placement.showTextBox, placement.textBox);
  put(j2eeComboHoover_, placement.showList, placement.list);
  put(j2eeButtonHoover_, placement.showButton, placement.button);
}

void frmWizard::hideEditors() {
  gridTextHoover_->hide();
  j2eeComboHoover_->hide();
  j2eeButtonHoover_->hide();
}

std::string frmWizard::browseDirectory() { return ui::browseDirectory(); }

QString frmWizard::fileDialogFilter(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString patterns = QString(parts[i + 1]).replace(';', ' ');
    filters << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + patterns + ")");
  }
  return filters.join(";;");
}

std::vector<std::string> frmWizard::chooseFiles(const std::string& title, const std::string& filter) {
  // Start where the files already listed are.
  QString start = QDir::homePath();
  const QStringList listed = gridTextHoover_->text().split(';', Qt::SkipEmptyParts);
  if (!listed.isEmpty() && QFileInfo(listed.first()).dir().exists())
    start = QFileInfo(listed.first()).absolutePath();

  QFileDialog dialog(this, QString::fromStdString(title), start, fileDialogFilter(filter));
  dialog.setObjectName("fileDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  std::vector<std::string> files;
  if (dialog.exec() != QDialog::Accepted) return files;
  for (const QString& file : dialog.selectedFiles()) files.push_back(str(QFileInfo(file).absoluteFilePath()));
  return files;
}

// ---- Pages 2 to 4 -----------------------------------------------------------------------------

std::string frmWizard::summaryText() const { return str(txtSummary_->toPlainText().replace("\n", "\r\n")); }

void frmWizard::setSummaryText(const std::string& text) {
  txtSummary_->setPlainText(QString::fromStdString(text).replace("\r\n", "\n"));
}

// ---- The window -------------------------------------------------------------------------------

void frmWizard::SetController(CDeployController* controller) {
  controller_ = controller;
  ui::setWizardForm(this);
}

void frmWizard::showWindow() {
  // There is no host window to sit in: the wizard is a window of its own, centred.
  ui::centerForm(this, 0, 0);
  show();
  raise();
  activateWindow();
}

void frmWizard::setMousePointer(int pointer) {
  ui::onGuiThread(this, [&] {
    const bool waiting = pointer_ == kHourglass;
    pointer_ = pointer;
    if (pointer == kHourglass && !waiting) QApplication::setOverrideCursor(Qt::WaitCursor);
    if (pointer != kHourglass && waiting) QApplication::restoreOverrideCursor();
  });
}

void frmWizard::showPage(int step) {
  for (int i = 0; i < 5; ++i) {
    pages_[i]->setVisible(i == step);
    pages_[i]->setEnabled(i == step);
  }
  if (step == 2 || step == 3) TreeView1_[static_cast<std::size_t>(step - 2)]->setFocus();
}

void frmWizard::setNavigation(bool backEnabled, bool nextEnabled, bool finishEnabled) {
  cmdNav_[2]->setEnabled(backEnabled);
  cmdNav_[3]->setEnabled(nextEnabled);
  cmdNav_[4]->setEnabled(finishEnabled);
  cmdNav_[nextEnabled ? 3 : 4]->setDefault(true);
}

void frmWizard::showProgress(int percent) {
  ui::onGuiThread(this, [&] {
    j2eeProgress_->show();
    j2eeProgress_->setValue(std::clamp(percent, 0, 100));
  });
}

void frmWizard::refresh() {
  ui::onGuiThread(this, [&] { update(); });
}
