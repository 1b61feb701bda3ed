/*
 * Builds a five-page window that collects deployment settings and then runs the deployment. The
 * controller decides which step is shown and what the grid and its editors hold; this window
 * forwards user events to it and carries out its requests on the widgets. Handlers that call the
 * controller run through guarded, which turns exceptions into a message or a recorded end of the
 * process. The deployment runs on a worker thread whose outcome is left in members and read by
 * deploymentDone. Two states steer the event handlers: worker_ is set while a deployment runs, and
 * endedWith_ is zero or more once the end is recorded.
 */
#include "ui/frmWizard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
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
#include <QThread>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <type_traits>

#include "app/CDeployController.h"
#include "config/ModuleKind.h"
#include "core/CDeployVeskCommon.h"
#include "platform/DeployError.h"
#include "platform/ResourceStrings.h"
#include "platform/UserInterface.h"
#include "ui/CElidingComboBox.h"
#include "ui/CPropertyGrid.h"
#include "ui/CQtUserInterface.h"
#include "ui/CSelectionTreeModel.h"
#include "ui/CTwipsLayout.h"
#include "ui/GuiThread.h"
#include "ui/ResText.h"
#include "ui/Twips.h"
#include "ui/WindowUtils.h"

namespace {

namespace strings = platform::strings;
using ui::Follow;
using ui::resText;

// Resource number of the window's title, which also heads the message boxes shown from here.
constexpr int kTitle = 15;
// A deployment the user ended before its end: stopped, as after a question answered No.
constexpr int kStoppedExitCode = 3;
constexpr int kWindowWidth = 6975;
constexpr int kWindowHeight = 7455;
constexpr int kStripHeight = 495;
constexpr int kPageWidth = kWindowWidth - 100;
// The five pages share one rectangle above the button strip: 7455 - 495 - 200 = 6760 twips high
// and 6975 - 100 = 6875 wide.
constexpr int kPageHeight = kWindowHeight - kStripHeight - 200;
// Placeholder standing for a stored password in the value editor. setTextBoxText and
// setTextBoxMasked compare the box with it to decide whether a keystroke must replace the whole
// text.
constexpr const char* kMask = "********";

std::string str(const QString& text) { return text.toStdString(); }

// Masks a password with "*", as the system's texts show it.
class StarPasswordStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    // Just this hint is changed; the others go to the base style, so the editor keeps the look of
    // the application.
    if (hint == SH_LineEdit_PasswordCharacter) return '*';
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

// A control of the layout's container at its place in twips.
template <typename Control>
Control* place(ui::CTwipsLayout* layout, const char* name, int left, int top, int width, int height,
               Follow across = Follow::Start, Follow down = Follow::Start) {
  // The new control is a child of the widget that carries the layout, so Qt deletes it with that
  // widget and callers keep plain pointers.
  auto* control = new Control(layout->parentWidget());
  control->setObjectName(name);
  layout->add(control, left, top, width, height, across, down);
  // The layout places a label's text at its top, level with the control beside it.
  if constexpr (std::is_same_v<Control, QLabel>) control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return control;
}

// A key that would change the text of a line edit.
bool editsText(QKeyEvent* key) {
  // Paste and Cut must be recognised before the modifier test below, which would otherwise dismiss
  // them as shortcuts.
  if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut)) return true;
  if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) return true;
  if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
  // Keys such as Enter or Tab can carry a control character as text; isPrint keeps them from
  // counting as typing.
  return !key->text().isEmpty() && key->text().at(0).isPrint();
}

// A caption as a screen reader says it: without its mnemonic's "&".
QString spoken(QString caption) {
  // A doubled "&" stands for a real one, so it is parked as \x01 while the single ones are
  // removed. "Save && &Exit" becomes "Save \x01 &Exit", then "Save \x01 Exit", and ends as "Save &
  // Exit".
  caption.replace("&&", "\x01").remove('&').replace('\x01', '&');
  return caption.trimmed();
}

void describe(QWidget* control, const QString& name, int description) {
  control->setAccessibleName(name);
  control->setAccessibleDescription(resText(description));
}

}  // namespace

// The order matters: each page gets its frame and layout before its controls, and captions,
// descriptions and tab order come after the building because they dereference those controls. The
// application-wide event filter goes in last, since eventFilter compares its target with a control
// made on page 1.
frmWizard::frmWizard(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmWizard");
  layout_ = new ui::CTwipsLayout(this, kWindowWidth, kWindowHeight);
  buildBottomStrip();
  for (int step = 0; step < 5; ++step) pages_[step] = buildPage(step);
  // The cast holds because buildPage gives each page a CTwipsLayout.
  auto pageLayout = [&](int step) { return static_cast<ui::CTwipsLayout*>(pages_[step]->layout()); };
  buildPage0(pageLayout(0));
  buildPage1(pageLayout(1));
  buildTreePage(pageLayout(2), 0);
  buildTreePage(pageLayout(3), 1);
  buildPage4(pageLayout(4));
  InternationalizeForm();
  setTabOrder();
  resize(sizeHint());
  // Key preview: F1 anywhere in the window.
  qApp->installEventFilter(this);
}

frmWizard::~frmWizard() {
  qApp->removeEventFilter(this);
  if (worker_) {
    // The deployment may be waiting for this window: its calls go on being served until it
    // ends, and its questions are answered No, so neither waits for the other.
    disconnect(worker_, nullptr, this, nullptr);
    // While the wait lasts, nothing but queued calls is delivered, in slices of about 10 ms. Input
    // and paint events stay in the queue, so the user cannot start anything on a window that is
    // being destroyed.
    ui::windowsClosingFlag() = true;
    while (!worker_->wait(QDeadlineTimer(10))) QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    ui::windowsClosingFlag() = false;
    delete worker_;
    worker_ = nullptr;
  }
  // Another wizard may have registered itself meanwhile; its registration must not be wiped.
  if (ui::getWizardForm() == this) ui::setWizardForm(nullptr);
}

// ---- Building the window --------------------------------------------------------------------

void frmWizard::buildBottomStrip() {
  const int stripTop = kWindowHeight - kStripHeight;
  Picture1_ = place<QWidget>(layout_, "Picture1", 0, stripTop, kWindowWidth, kStripHeight, Follow::Stretch,
                             Follow::End);
  auto* strip = new ui::CTwipsLayout(Picture1_, kWindowWidth, kStripHeight);
  // Entry 0 is a filler, so that the index equals the button's number: 1 Cancel, 2 Back, 3 Next, 4
  // Finish.
  const int lefts[] = {0, 549, 2361, 3600, 5350};
  // The buttons keep their places about the middle of a wider window.
  for (int i = 1; i <= 4; ++i) {
    cmdNav_[i] = place<QPushButton>(strip, ("cmdNav_" + std::to_string(i)).c_str(), lefts[i], 0, 1080, 375,
                                    Follow::Middle);
    // Qt lets the default properties drive Enter in a QDialog, and this window is a plain QWidget.
    // Enter is therefore handled in keyPressEvent and pressDefault.
    cmdNav_[i]->setAutoDefault(false);
  }
  // Cancel takes the same way as the close box, so closeEvent decides whether a question comes
  // first.
  connect(cmdNav_[1], &QPushButton::clicked, this, [this] { close(); });
  connect(cmdNav_[2], &QPushButton::clicked, this, [this] { navigate(-1); });
  connect(cmdNav_[3], &QPushButton::clicked, this, [this] { navigate(+1); });
  connect(cmdNav_[4], &QPushButton::clicked, this, [this] { finish(); });
  cmdNav_[3]->setDefault(true);
}

// Makes an empty page with its own twips layout. Pages start hidden and disabled; showPage later
// shows and enables one and turns the others off.
QGroupBox* frmWizard::buildPage(int step) {
  auto* page = place<QGroupBox>(layout_, ("fraStep_" + std::to_string(step)).c_str(), 0, 0, kPageWidth,
                                kPageHeight, Follow::Stretch, Follow::Stretch);
  new ui::CTwipsLayout(page, kPageWidth, kPageHeight);
  page->hide();
  page->setEnabled(false);
  return page;
}

void frmWizard::buildPage0(ui::CTwipsLayout* page) {
  Label1_ = place<QLabel>(page, "Label1", 360, 650, 1575, 255);
  comboTarget_ = place<CElidingComboBox>(page, "comboTarget", 2040, 600, 3830, 315, Follow::Stretch);
  connect(comboTarget_, &QComboBox::currentTextChanged, this, [this] { showTargetName(); });
  Label2_ = place<QLabel>(page, "Label2", 360, 1250, 1575, 255);
  txtTempDir_ = place<QLineEdit>(page, "txtTempDir", 2040, 1200, 3375, 315, Follow::Stretch);
  ddd_ = place<QPushButton>(page, "ddd", 5520, 1200, 350, 350, Follow::End);
  ddd_->setAutoDefault(false);
  // The dialog runs inside guarded, since an exception must not escape from a slot into Qt's event
  // loop.
  connect(ddd_, &QPushButton::clicked, this,
          [this] { guarded([&] { ui::browseDirectoryInto(txtTempDir_); }); });
  chkEditXML_ = place<QCheckBox>(page, "chkEditXML", 2040, 1740, 3015, 375, Follow::Stretch);
  mediaControl_ = place<QCheckBox>(page, "mediaControl", 2040, 2280, 4815, 375, Follow::Stretch);
  Label1_->setBuddy(comboTarget_);
  Label2_->setBuddy(txtTempDir_);
}

void frmWizard::buildPage1(ui::CTwipsLayout* page) {
  Frame1_ = place<QGroupBox>(page, "Frame1", 240, 360, 6495, 975, Follow::Stretch);
  auto* options = new ui::CTwipsLayout(Frame1_, 6495, 975);
  Label4_ = place<QLabel>(options, "Label4", 190, 405, 1095, 345);
  j2ee12_ = place<QRadioButton>(options, "j2ee12", 1250, 390, 1095, 255);
  j2ee13_ = place<QRadioButton>(options, "j2ee13", 1850, 390, 855, 255);
  Label5_ = place<QLabel>(options, "Label5", 2900, 405, 1095, 375);
  j2eeModule_ = place<QComboBox>(options, "j2eeModule", 4000, 360, 2175, 315, Follow::Stretch);
  QStringList modules;
  for (ModuleKind kind : kModuleKinds) modules << QString::fromStdString(moduleKindText(kind));
  j2eeModule_->addItems(modules);
  Label5_->setBuddy(j2eeModule_);
  // The version's label leads to the option that is chosen.
  Label4_->setBuddy(j2ee12_);
  // A label has one buddy, so it follows the checked option: the label's mnemonic then moves to
  // the chosen version instead of to a fixed one.
  connect(j2ee13_, &QRadioButton::toggled, this,
          [this](bool on) { Label4_->setBuddy(on ? j2ee13_ : j2ee12_); });

  // The grid lies inside the properties' frame, so the frame's mnemonic leads to it; the
  // server's note, when there is one, takes a line below it.
  Frame2_ = place<QGroupBox>(page, "Frame2", 240, 1680, 6495, 4815, Follow::Stretch, Follow::Stretch);
  auto* frame = new ui::CTwipsLayout(Frame2_, 6495, 4815);
  // The two places are known relative to the page, while this layout counts from the frame, so the
  // frame's own place is subtracted: 360 - 240 = 120 across and 2160 - 1680 = 480 down.
  QWidget* area =
      place<QWidget>(frame, "gridArea", 360 - 240, 2160 - 1680, 6255, 4215, Follow::Stretch, Follow::Stretch);
  auto* column = new QVBoxLayout(area);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(ui::toPixels(60));

  // The three editors lie over the grid's current value cell.
  gridTextHoover_ = new QLineEdit(area);
  gridTextHoover_->setObjectName("gridTextHoover");
  gridTextHoover_->setFrame(false);
  auto* stars = new StarPasswordStyle;
  // setStyle does not take ownership, so the line edit is made the style's parent and deletes it.
  stars->setParent(gridTextHoover_);
  gridTextHoover_->setStyle(stars);
  // textEdited reports the user's typing but not setText, so a value loaded by the controller does
  // not come back to it as a change.
  connect(gridTextHoover_, &QLineEdit::textEdited, this, [this] { textBoxEdited(); });

  j2eeComboHoover_ = new QComboBox(area);
  j2eeComboHoover_->setObjectName("j2eeComboHoover");
  j2eeComboHoover_->setFrame(false);
  j2eeComboHoover_->addItems({"False", "True"});
  // activated is sent for a user's choice, even of the entry already selected, and not for
  // setCurrentIndex. Loading a value therefore does not count as a click.
  connect(j2eeComboHoover_, &QComboBox::activated, this, [this] {
    if (controller_) guarded([&] { controller_->propertySheet().listClicked(); });
  });

  j2eeButtonHoover_ = new QPushButton(area);
  j2eeButtonHoover_->setObjectName("j2eeButtonHoover");
  j2eeButtonHoover_->setFlat(true);
  j2eeButtonHoover_->setAutoDefault(false);
  connect(j2eeButtonHoover_, &QPushButton::clicked, this, [this] {
    if (controller_) guarded([&] { controller_->propertySheet().browseClicked(); });
  });

  propertySheet_ = new CPropertyGrid(area, gridTextHoover_, j2eeButtonHoover_, j2eeComboHoover_);
  propertySheet_->setObjectName("propertySheet");
  column->addWidget(propertySheet_, 1);
  // The signal also carries the previous cell, which is dropped here; gridCurrentChanged relies on
  // currentRow_ and currentColumn_ still naming it.
  connect(propertySheet_, &QTableWidget::currentCellChanged, this,
          [this](int row, int column) { gridCurrentChanged(row, column); });
  connect(propertySheet_, &CPropertyGrid::editorOpened, this, [this] { editorOpened(); });
  connect(propertySheet_, &CPropertyGrid::editCancelled, this, [this] {
    if (controller_) guarded([&] { controller_->propertySheet().cancelEdit(); });
  });

  lblServerNote_ = new QLabel(area);
  lblServerNote_->setObjectName("lblServerNote");
  lblServerNote_->setWordWrap(true);
  lblServerNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblServerNote_->hide();
  column->addWidget(lblServerNote_);
}

// Builds one of the two selection trees; the tree number, 0 or 1, picks the node data, the model
// and the view alike. Ticks go from the model to the controller, and expansion goes from the model
// to the view.
void frmWizard::buildTreePage(ui::CTwipsLayout* page, int tree) {
  auto* view = place<QTreeView>(page, tree == 0 ? "TreeView1_0" : "TreeView1_1", 240, 360, 6495, 6135,
                                Follow::Stretch, Follow::Stretch);
  view->setHeaderHidden(true);
  view->setUniformRowHeights(true);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto& owned = models_[static_cast<std::size_t>(tree)];
  // A view does not own its model, so the window keeps it in models_.
  owned = std::make_unique<CSelectionTreeModel>(trees_[static_cast<std::size_t>(tree)]);
  CSelectionTreeModel* model = owned.get();
  view->setModel(model);
  connect(model, &CSelectionTreeModel::nodeChecked, this, [this](TreeNode* node) {
    if (controller_) guarded([&] { controller_->treeNodeChecked(node); });
  });
  // QTreeView keeps the expanded state itself, so a change announced by the model has to be
  // applied to the view.
  connect(model, &CSelectionTreeModel::expansionChanged, view,
          [view](const QModelIndex& index, bool expanded) { view->setExpanded(index, expanded); });
  TreeView1_[static_cast<std::size_t>(tree)] = view;
}

void frmWizard::buildPage4(ui::CTwipsLayout* page) {
  txtSummary_ =
      place<QPlainTextEdit>(page, "txtSummary", 240, 360, 6495, 5415, Follow::Stretch, Follow::Stretch);
  txtSummary_->setFrameShape(QFrame::NoFrame);
  txtSummary_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Every typed character is discarded; the summary can still be read, selected and copied.
  txtSummary_->setReadOnly(true);
  txtSummary_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  j2eeProgress_ =
      place<QProgressBar>(page, "j2eeProgress", 240, 6000, 6495, 375, Follow::Stretch, Follow::End);
  j2eeProgress_->setRange(0, 100);
  j2eeProgress_->hide();
}

void frmWizard::InternationalizeForm() {
  // Qt's fonts cover every character set; the GB2312 set changes the grid's font, which the
  // property sheet sets when it fills the grid.
  setWindowTitle(resText(kTitle));
  // The captions are numbered in a row: buttons 1 to 4 use resources 18 to 21, and in the next
  // line steps 0 to 4 use 26 to 30. Renumbering those resources breaks both loops.
  for (int i = 1; i <= 4; ++i) cmdNav_[i]->setText(resText(17 + i));
  for (int step = 0; step < 5; ++step) pages_[step]->setTitle(resText(26 + step));
  Label1_->setText(resText(34));
  Label2_->setText(resText(35));
  ddd_->setText(resText(22));
  chkEditXML_->setText(resText(16));
  mediaControl_->setText(resText(44));
  Frame1_->setTitle(resText(24));
  Frame2_->setTitle(resText(25));
  Label4_->setText(resText(37));
  j2ee12_->setText(resText(31));
  j2ee13_->setText(resText(32));
  Label5_->setText(resText(38));
  j2eeButtonHoover_->setText(resText(33));
  describeControls();
}

void frmWizard::describeControls() {
  // Names are taken from the visible captions, so they follow the language. The mnemonic mark and
  // the colon are stripped because they are not part of the spoken name.
  describe(comboTarget_, spoken(resText(34)).remove(':'), strings::kDescTarget);
  describe(txtTempDir_, spoken(resText(35)).remove(':'), strings::kDescWorkingDirectory);
  describe(ddd_, resText(strings::kNameBrowseWorkingDirectory), strings::kDescBrowse);
  ddd_->setToolTip(resText(strings::kNameBrowseWorkingDirectory));
  describe(chkEditXML_, spoken(resText(16)), strings::kDescEditXml);
  describe(mediaControl_, spoken(resText(44)), strings::kDescMedia);
  describe(j2ee12_, resText(strings::kNameVersion12), strings::kDescVersion);
  describe(j2ee13_, resText(strings::kNameVersion13), strings::kDescVersion);
  describe(j2eeModule_, spoken(resText(38)).remove(':'), strings::kDescModule);
  describe(propertySheet_, resText(strings::kNameGrid), strings::kDescGrid);
  lblServerNote_->setAccessibleName(resText(strings::kNameServerNote));
  describe(TreeView1_[0], resText(strings::kNameWebTree), strings::kDescTree);
  describe(TreeView1_[1], resText(strings::kNameEjbTree), strings::kDescTree);
  describe(txtSummary_, resText(strings::kNameSummary), strings::kDescSummary);
  describe(j2eeProgress_, resText(strings::kNameProgress), strings::kDescProgress);
  // Entry 0 is a filler here too, to match the numbering of cmdNav_.
  const int descriptions[] = {0, strings::kDescCancel, strings::kDescBack, strings::kDescNext,
                              strings::kDescFinish};
  for (int i = 1; i <= 4; ++i) describe(cmdNav_[i], spoken(resText(17 + i)), descriptions[i]);
}

void frmWizard::setTabOrder() {
  // The page's controls first (only the shown page's take the focus), then the buttons.
  QWidget* chain[] = {comboTarget_, txtTempDir_, ddd_,           chkEditXML_,   mediaControl_, j2ee12_,
                      j2ee13_,      j2eeModule_, propertySheet_, TreeView1_[0], TreeView1_[1], txtSummary_,
                      cmdNav_[2],   cmdNav_[3],  cmdNav_[4],     cmdNav_[1]};
  // The class name is needed: this method has the same name as Qt's static function and hides it.
  // Each call links one neighbour to the next, so the array's order is the tab order, with Cancel
  // last although it stands leftmost.
  for (std::size_t i = 1; i < std::size(chain); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// ---- Events ---------------------------------------------------------------------------------

template <typename Work>
void frmWizard::guarded(Work&& work) {
  // Once the end is recorded no further work is started, so events still arriving after it have no
  // effect. The template is defined in this source file, so calls to it belong here as well.
  if (endedWith_ >= 0) return;
  try {
    work();
  } catch (const platform::ProcessEnded& ended) {
    // An end asked for from within the work arrives as an exception; it is recorded without a
    // message, unlike the errors below.
    noteEnded(ended.exitCode);
  } catch (const platform::DeployError& error) {
    failed(error.description());
  } catch (const std::exception& error) {
    // A fault of ours: like an error, it is shown and ends the process.
    failed(error.what());
  }
}

// Shows an error and ends the process with code 1. guarded calls this from a catch handler, where
// its other handlers no longer apply, so the ProcessEnded thrown on the way out is caught here.
void frmWizard::failed(const std::string& description) {
  // The first outcome wins: a result already set, such as Deployed or Failed by deploymentDone, is
  // kept together with its failure text.
  if (result_ == Result::Closed) {
    result_ = Result::Failed;
    failure_ = description;
  }
  try {
    platform::userInterface().showMessage(description, platform::resString(kTitle),
                                          platform::MessageIcon::Error);
    platform::userInterface().endProcess(1);
  } catch (const platform::ProcessEnded& ended) {
    noteEnded(ended.exitCode);
  }
}

void frmWizard::noteEnded(int exitCode) {
  // Set before the window hides and the signal goes out, so that handlers reached from there
  // already see the end. The code must be zero or more, because a negative value means the wizard
  // is still running.
  endedWith_ = exitCode;
  hide();
  emit processEnded(exitCode);
}

// Goes one step back (-1) or forward (+1). The controller may refuse or redirect the move; a true
// result from GoToStep leaves nothing to do here. Nothing happens without a controller or while a
// deployment runs.
void frmWizard::navigate(int delta) {
  if (!controller_ || worker_) return;
  guarded([&] {
    const int direction = delta < 0 ? CDeployController::kBack : CDeployController::kNext;
    // Where the wizard stays, the user goes on from the page's first control, unless the
    // controller put the keyboard where the page must be mended (a refused working directory).
    if (controller_->GoToStep(controller_->currentStep() + delta, direction)) return;
    // The step is read again after the call. The focus moves only if it is outside that page, for
    // example on the Next button just clicked.
    const int step = controller_->currentStep();
    if (step < 0 || step >= static_cast<int>(std::size(pages_)) || !pages_[step]->isAncestorOf(focusWidget()))
      focusPage(step);
  });
}

void frmWizard::finish() {
  // The check on worker_ keeps a second deployment from starting beside the first.
  if (!controller_ || worker_ || endedWith_ >= 0) return;
  // Finish is enabled on a tree page too (the EJB page of an EJB JAR, a page gone back to):
  // with nothing deployable ticked it says so there, as Next does, and the user can tick.
  bool deployable = true;
  guarded([&] {
    // The reading object lives until the end of the lambda, so it covers the whole look at the
    // selection.
    CDeployController::ReadAction read(*controller_);
    deployable = controller_->getCommon().holdsDeployableSelection();
  });
  // If the check failed, guarded has already shown the error and recorded the end. deployable
  // would still be true then, so without this line the deployment would start.
  if (endedWith_ >= 0) return;
  if (!deployable) {
    guarded([&] {
      platform::userInterface().showMessage(platform::resString(strings::kNothingToDeploy),
                                            platform::resString(kTitle), platform::MessageIcon::Information);
    });
    focusPage(controller_->currentStep());
    return;
  }
  // Cancel stays: it ends a deployment that waits (for a tool, for the web server) after the
  // close box's question.
  for (int i = 2; i <= 4; ++i) cmdNav_[i]->setEnabled(false);
  // Page 4 stays enabled, so the summary can still be read and the progress bar is not greyed.
  for (int step = 0; step < 4; ++step) pages_[step]->setEnabled(false);
  // Set before the thread starts, because deploy writes ending_ only when something goes wrong; a
  // normal return leaves Done in place.
  ending_ = Ending::Done;
  emit deploymentStarted();
  worker_ = QThread::create([this] { deploy(); });
  // With the window as context, the call is queued to the thread the window lives in, so
  // deploymentDone may touch widgets.
  connect(worker_, &QThread::finished, this, [this] { deploymentDone(); });
  worker_->start();
}

// On the worker's thread.
void frmWizard::deploy() {
  // An exception leaving a thread's function would terminate the program, so each kind is turned
  // into members. No message is shown from here; deploymentDone does that on the window's thread.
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

// Takes over the worker's outcome once its thread has finished and leads to the end of the wizard:
// a recorded exit code, an error message, or a normal close.
void frmWizard::deploymentDone() {
  // This runs in answer to the thread object's own signal, so its deletion is left to the event
  // loop.
  worker_->deleteLater();
  // Must be cleared before close() below: closeEvent would otherwise take the deployment as still
  // running and ask about ending it.
  worker_ = nullptr;
  emit deploymentFinished();
  // The wizard was closed while the deployment ran: nothing more to say.
  if (endedWith_ >= 0) return;
  switch (ending_) {
    case Ending::Ended:
      result_ = Result::Stopped;
      noteEnded(workerExit_);
      return;
    case Ending::Failed:
      // Set before failed is called, which then keeps this result and the text the worker stored.
      result_ = Result::Failed;
      failed(failure_);
      return;
    case Ending::Done:
      // Also set first, so that an error while closing does not turn a finished deployment into a
      // failed one.
      result_ = Result::Deployed;
      close();
      return;
  }
}

// The ordinary end, with no deployment running: the controller completes its action, then the
// process ends with code 0. If completing throws, the second step is skipped and guarded ends with
// the error instead.
void frmWizard::closeWindow() {
  guarded([&] {
    if (controller_) controller_->CompleteAction();
    // No host window to bring to the front here.
    platform::userInterface().endProcess(0);
  });
}

void frmWizard::closeEvent(QCloseEvent* event) {
  // The end is already recorded, so the window closes without asking or completing anything again.
  if (endedWith_ >= 0) {
    event->accept();
    return;
  }
  if (worker_) {
    // Ending now leaves the deployment half done, so it is asked. The deployment holds the
    // host, so the process ends without touching it.
    guarded([&] {
      const ui::OwnQuestions own;
      if (platform::userInterface().askYesNoDefaultNo(platform::resString(strings::kDeploymentRunning),
                                                      platform::resString(kTitle)))
        platform::userInterface().endProcess(kStoppedExitCode);
    });
    // A negative value here means that the answer was No: the window stays and the deployment goes
    // on.
    if (endedWith_ < 0) {
      event->ignore();
      return;
    }
    // The worker may still be running at this point. The destructor waits for it, and
    // deploymentDone stays quiet because the end is recorded.
    event->accept();
    return;
  }
  closeWindow();
  event->accept();
}

// Esc: a key pressed by mistake must not end the wizard.
void frmWizard::askToClose() {
  // While a deployment runs closeEvent has its own question, so asking here as well would put two
  // in a row.
  if (worker_) {
    close();
    return;
  }
  // Stays false if the question itself throws, so the window is not closed a second time after
  // guarded has dealt with it.
  bool yes = false;
  guarded([&] {
    yes = platform::userInterface().askYesNoDefaultNo(platform::resString(strings::kCloseWizard),
                                                      platform::resString(kTitle));
  });
  if (yes) close();
}

// Enter: the focused button, else Next, or Finish where Next is done.
void frmWizard::pressDefault() {
  // The focus may be in another window of the application, such as a dialog, so the button must
  // belong to this one.
  if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
      button && button->window() == this && button->isEnabled() && button->isVisible()) {
    button->click();
    return;
  }
  // Next comes first whenever it is enabled, even if Finish is too. With both disabled Enter does
  // nothing.
  QPushButton* chosen = cmdNav_[3]->isEnabled() ? cmdNav_[3] : cmdNav_[4];
  if (chosen->isEnabled()) chosen->click();
}

void frmWizard::keyPressEvent(QKeyEvent* event) {
  // Enter on the numeric keypad carries the keypad modifier; dropping it lets both Enter keys pass
  // the test for no modifiers.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (endedWith_ < 0 && modifiers == Qt::NoModifier) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      // During a deployment Enter is swallowed, so it cannot press the focused Cancel button by
      // accident.
      if (!worker_) pressDefault();
      return;
    }
    if (event->key() == Qt::Key_Escape) {
      askToClose();
      return;
    }
  }
  // Ctrl+Tab leaves a control that keeps Tab for itself.
  if (event->key() == Qt::Key_Tab && (modifiers & Qt::ControlModifier)) {
    // With Shift held the focus goes backwards. Many systems send Shift+Tab as Backtab instead,
    // which the next test handles.
    focusNextPrevChild(!(modifiers & Qt::ShiftModifier));
    return;
  }
  if (event->key() == Qt::Key_Backtab && (modifiers & Qt::ControlModifier)) {
    focusNextPrevChild(false);
    return;
  }
  QWidget::keyPressEvent(event);
}

void frmWizard::changeEvent(QEvent* event) {
  // Another font makes the layout larger or smaller again.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange) {
    layout_->invalidate();
    // The window grows if the new minimum needs it but is not shrunk, so a size chosen by the user
    // is kept. Before the first showing this is left to showWindow.
    if (isVisible()) resize(size().expandedTo(layout_->minimumSize()));
  }
  QWidget::changeEvent(event);
}

// Installed on the application, so it sees events for objects outside this window too; each test
// therefore checks its target. Returning true stops the key from reaching the control.
bool frmWizard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == gridTextHoover_ && textBoxKeyPressed(key)) return true;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (key->key() == Qt::Key_F1 && widget && widget->window() == this) {
      // F1 is consumed even if help cannot be shown, with no controller or during a deployment.
      if (controller_ && !worker_)
        guarded([&] { controller_->getCommon().displayHelp(controller_->currentStep()); });
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---- The property grid's events -------------------------------------------------------------

void frmWizard::gridCurrentChanged(int row, int column) {
  // Row -1 means that the table has no current cell, for instance after its rows are removed.
  if (!controller_ || row < 0) return;
  guarded([&] {
    // Must come before the two members change: the property sheet finishes with the old cell while
    // they still name it, and enters the new one afterwards.
    controller_->propertySheet().leaveCell();
    // From the table's count to the controller's, where 0 is the header: the table's first row, 0,
    // becomes 1.
    currentRow_ = row + 1;
    currentColumn_ = column;
    controller_->propertySheet_EnterCell();
  });
}

void frmWizard::editorOpened() {
  // The editors are named after the property they edit.
  const QString property = QString::fromStdString(cell(currentRow_, 0));
  for (QWidget* editor : {static_cast<QWidget*>(gridTextHoover_), static_cast<QWidget*>(j2eeComboHoover_)}) {
    editor->setAccessibleName(property);
    editor->setAccessibleDescription(resText(strings::kDescValue).arg(property));
  }
  const QString browse = resText(strings::kNameBrowseFor).arg(property);
  j2eeButtonHoover_->setAccessibleName(browse);
  j2eeButtonHoover_->setAccessibleDescription(resText(strings::kDescBrowse));
  j2eeButtonHoover_->setToolTip(browse);
  // Editing starts after the names are set, so an editor is already labelled when the property
  // sheet begins its work.
  if (controller_) guarded([&] { controller_->propertySheet().startEdit(); });
}

void frmWizard::textBoxEdited() {
  // Whatever the box holds now is the user's own text, so later keys edit it character by
  // character.
  maskShown_ = false;
  if (controller_) guarded([&] { controller_->propertySheet().textBoxChanged(); });
}

// The mask of a stored password is not a text to edit: a key that edits replaces all of it.
bool frmWizard::textBoxKeyPressed(QKeyEvent* key) {
  // Moving the cursor or copying leaves the mask alone. Typing "a" over "********" clears the box,
  // and the key then goes on, so the box holds just "a"; a paste works the same way.
  if (!maskShown_ || !editsText(key)) return false;
  maskShown_ = false;
  gridTextHoover_->clear();
  if (key->key() != Qt::Key_Backspace && key->key() != Qt::Key_Delete && !key->matches(QKeySequence::Cut))
    return false;  // the key goes on to type into the empty box
  // Clearing from code sends no textEdited, so the change is reported by hand. For Backspace,
  // Delete and Cut nothing is left to remove, and the key is consumed.
  textBoxEdited();
  return true;
}

// ---- Page 0 -----------------------------------------------------------------------------------

void frmWizard::setTargetNames(const std::vector<std::string>& names) {
  // Without this, clearing and refilling would send a text change for states the user never sees.
  QSignalBlocker quiet(comboTarget_);
  comboTarget_->clear();
  for (const std::string& name : names) comboTarget_->addItem(QString::fromStdString(name));
}

void frmWizard::selectTarget(const std::string& name) {
  // The match is for the whole text; an unknown name leaves the selection as it is.
  const int at = comboTarget_->findText(QString::fromStdString(name), Qt::MatchExactly);
  if (at >= 0) comboTarget_->setCurrentIndex(at);
}

void frmWizard::showTargetName() { comboTarget_->setToolTip(comboTarget_->currentText()); }

std::string frmWizard::targetText() const {
  // The deployment runs on another thread, and widgets may be read only on theirs, so the read is
  // carried over there and its result handed back. The const_cast is needed because the helper
  // takes a non-const object; nothing is changed.
  return ui::onGuiThread(const_cast<frmWizard*>(this), [&] { return str(comboTarget_->currentText()); });
}

std::string frmWizard::workingDirectory() const {
  return ui::onGuiThread(const_cast<frmWizard*>(this), [&] { return str(txtTempDir_->text()); });
}

void frmWizard::setWorkingDirectory(const std::string& dir) {
  txtTempDir_->setText(QString::fromStdString(dir));
}

void frmWizard::focusWorkingDirectory() {
  txtTempDir_->setFocus(Qt::OtherFocusReason);
  txtTempDir_->selectAll();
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

// The grid's place on the step-1 page, in twips.
int frmWizard::gridLeft() const { return ui::toTwips(propertySheet_->mapTo(pages_[1], QPoint(0, 0)).x()); }
// Measured from the page and not from the frame around the grid, so that placeEditors can compare
// these values with the boxes it is given.
int frmWizard::gridTop() const { return ui::toTwips(propertySheet_->mapTo(pages_[1], QPoint(0, 0)).y()); }
int frmWizard::gridWidth() const { return ui::toTwips(propertySheet_->width()); }
int frmWizard::columnWidth(int column) const { return ui::toTwips(propertySheet_->columnWidth(column)); }

// The values' column takes what the names' column leaves of the viewport.
void frmWizard::setColumnWidth(int column, int twips) {
  if (column == 0) propertySheet_->setColumnWidth(column, ui::toPixels(twips));
}

// The header counts as a row, so a grid with 5 properties reports 6.
int frmWizard::rowCount() const { return propertySheet_->rowCount() + 1; }

void frmWizard::setRowCount(int rows) {
  QSignalBlocker quiet(propertySheet_);
  // Takes the count with the header: 6 gives 5 table rows, and both 1 and 0 give none.
  propertySheet_->setRowCount(std::max(rows - 1, 0));
  // Removing rows sends no signal while blocked, so the remembered row is pulled back here to the
  // last one left.
  currentRow_ = std::min(currentRow_, rowCount() - 1);
}

void frmWizard::fitRowsToListEditor() {
  // Rows and header take the natural height of the list editor, so it fits over a cell. The
  // minimum is set first, as it bounds the heights that follow.
  const int height = j2eeComboHoover_->sizeHint().height();
  propertySheet_->verticalHeader()->setMinimumSectionSize(height);
  propertySheet_->verticalHeader()->setDefaultSectionSize(height);
  for (int row = 0; row < propertySheet_->rowCount(); ++row) propertySheet_->setRowHeight(row, height);
  propertySheet_->horizontalHeader()->setFixedHeight(height);
}

int frmWizard::cellTop(int row) const {
  if (row <= 0) return 0;
  // The position depends on scrolling, so it must be asked for anew each time. With a frame of 1
  // pixel and header and rows of 24, row 2 lies at 1 + 24 + 24 = 49 pixels before scrolling, which
  // is then turned into twips.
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
    // A cell or header that was never filled has no item and reads as empty text.
    const QTableWidgetItem* header = propertySheet_->horizontalHeaderItem(column);
    return header ? str(header->text()) : std::string();
  }
  const QTableWidgetItem* item = propertySheet_->item(row - 1, column);
  return item ? str(item->text()) : std::string();
}

void frmWizard::setCell(int row, int column, const std::string& text) {
  // The grid has two columns, names and values; a place outside it is ignored, so callers need not
  // check.
  if (column < 0 || column > 1 || row < 0 || row >= rowCount()) return;
  QSignalBlocker quiet(propertySheet_);
  if (row == 0) {
    propertySheet_->setHorizontalHeaderItem(column, new QTableWidgetItem(QString::fromStdString(text)));
    return;
  }
  QTableWidgetItem* item = propertySheet_->item(row - 1, column);
  // Items are made on first use and then belong to the table. Later calls change only the text, so
  // font and alignment set on the item survive.
  if (!item) {
    item = new QTableWidgetItem;
    // Only a value has an editor.
    if (column == 0) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    propertySheet_->setItem(row - 1, column, item);
  }
  item->setText(QString::fromStdString(text));
}

void frmWizard::alignCellLeft(int row, int column) {
  if (row < 1) return;
  if (QTableWidgetItem* item = propertySheet_->item(row - 1, column))
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void frmWizard::setCurrentCell(int row, int column) {
  if (row < 0 || row >= rowCount() || column < 0 || column > 1) return;
  // Noted by hand because the signal that would do it is blocked below. Row 0, the header, is
  // remembered but cannot become the table's current cell.
  currentRow_ = row;
  currentColumn_ = column;
  if (row < 1) return;
  // The controller is the one moving here; an unblocked signal would lead back through
  // gridCurrentChanged into leaving and entering cells.
  QSignalBlocker quiet(propertySheet_);
  propertySheet_->setCurrentCell(row - 1, column);
}

void frmWizard::setGridFont(const std::string& name, int size) {
  const QFont font(QString::fromStdString(name), size);
  propertySheet_->setFont(font);
  // The text editor lies over a cell, so it takes the same font, and the text does not change its
  // look when editing begins.
  gridTextHoover_->setFont(font);
}

void frmWizard::setServerNote(const std::string& text) {
  lblServerNote_->setText(QString::fromStdString(text));
  lblServerNote_->setAccessibleDescription(lblServerNote_->text());
  lblServerNote_->setVisible(!text.empty());
}

void frmWizard::setGridFontBold(bool bold) {
  // Acts on the remembered current cell; the header row and a cell without an item are left alone.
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
  // The mask counts only while the box hides its text; the same eight stars in an ordinary
  // property are plain text. setTextBoxMasked tests this again, so the two can be called in either
  // order.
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
  // Selecting the stored value is not a choice by the user. A text missing from the list gives
  // index -1, which leaves nothing selected and makes listText return an empty string.
  QSignalBlocker quiet(j2eeComboHoover_);
  j2eeComboHoover_->setCurrentIndex(
      j2eeComboHoover_->findText(QString::fromStdString(text), Qt::MatchExactly));
}

// The controller chooses the editors of the current row and where they sit about its cell;
// the grid opens them on demand and keeps them at those insets inside the cell, wherever the
// cell is in its viewport.
void frmWizard::placeEditors(const EditorPlacement& placement) {
  using Editor = CPropertyGrid::Editor;
  // The list wins over the text box, and a button counts only together with a text box; on its own
  // it gives no editor.
  const Editor editor = placement.showList       ? Editor::List
                        : !placement.showTextBox ? Editor::None
                        : placement.showButton   ? Editor::TextAndBrowse
                                                 : Editor::Text;
  CPropertyGrid::TextBoxPlace inside;
  if (placement.showTextBox) {
    // Turns the box's place on the page into distances from the four edges of the cell. For a cell
    // at 3000 with width 3000 and a box at 3030 with width 2500, the left inset is 30 twips and
    // the right one 6000 - 5530 = 470.
    const int cellLeft = gridLeft() + columnWidth(0);
    const int top = gridTop() + cellTop(currentRow_);
    const int width = columnWidth(1);
    const int height = rowHeight(currentRow_);
    const TwipsRect& box = placement.textBox;
    // A box reaching beyond its cell would give a negative inset; it is held at the cell's edge
    // instead.
    inside.left = std::max(0, ui::toPixels(box.left - cellLeft));
    inside.top = std::max(0, ui::toPixels(box.top - top));
    inside.right = std::max(0, ui::toPixels(cellLeft + width - (box.left + box.width)));
    inside.bottom = std::max(0, ui::toPixels(top + height - (box.top + box.height)));
    // The button is kept as a share of the cell, so it scales with the column: 350 of 3000 is
    // about 0.117. A column without width is skipped, as it would divide by zero.
    if (placement.showButton && width > 0) inside.buttonShare = double(placement.button.width) / width;
  }
  // An open editor is closed here only when its kind changes, and before the switch, while the
  // grid still knows which one it opened.
  if (propertySheet_->editor() != editor) propertySheet_->closeOpenEditor();
  propertySheet_->setEditor(editor, inside);
}

void frmWizard::hideEditors() {
  propertySheet_->closeOpenEditor();
  propertySheet_->setEditor(CPropertyGrid::Editor::None);
}

// The folder dialog starts at the folder the text box names.
std::string frmWizard::browseDirectory() { return ui::browseDirectory(str(gridTextHoover_->text())); }

// Turns a list of label and pattern pairs split by "|" into Qt's form. "Archives|*.jar;*.war|All
// (*.*)|*.*" becomes "Archives (*.jar *.war);;All (*.*)".
QString frmWizard::fileDialogFilter(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList filters;
  // Takes two parts at a time; a last label without a pattern is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString patterns = QString(parts[i + 1]).replace(';', ' ');
    // A label that already has a parenthesis is used as it is, since Qt reads the patterns from
    // there.
    filters << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + patterns + ")");
  }
  return filters.join(";;");
}

std::vector<std::string> frmWizard::chooseFiles(const std::string& title, const std::string& filter) {
  // Start where the files already listed are.
  QString start = QDir::homePath();
  const QStringList listed = gridTextHoover_->text().split(';', Qt::SkipEmptyParts);
  // Only the first listed file counts. If its folder does not exist, the dialog opens in the home
  // folder.
  if (!listed.isEmpty() && QFileInfo(listed.first()).dir().exists())
    start = QFileInfo(listed.first()).absolutePath();

  QFileDialog dialog(this, QString::fromStdString(title), start, fileDialogFilter(filter));
  dialog.setObjectName("fileDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  std::vector<std::string> files;
  // Cancelling gives an empty list, which a caller has to tell apart from a choice.
  if (dialog.exec() != QDialog::Accepted) return files;
  for (const QString& file : dialog.selectedFiles()) files.push_back(str(QFileInfo(file).absoluteFilePath()));
  return files;
}

// ---- Pages 2 to 4 -----------------------------------------------------------------------------

std::string frmWizard::summaryText() const { return str(txtSummary_->toPlainText().replace("\n", "\r\n")); }

// The text comes with \r\n line ends, while the widget works with \n. summaryText converts back,
// so such a text is returned with the line ends it came with.
void frmWizard::setSummaryText(const std::string& text) {
  txtSummary_->setPlainText(QString::fromStdString(text).replace("\r\n", "\n"));
}

// ---- The window -------------------------------------------------------------------------------

void frmWizard::SetController(CDeployController* controller) {
  // The pointer is borrowed and not deleted here, so the controller has to outlive its use by this
  // window. Until it is set, the handlers that need it do nothing.
  controller_ = controller;
  ui::setWizardForm(this);
}

void frmWizard::showWindow() {
  // There is no host window to sit in: the wizard is a window of its own, centred.
  resize(size().expandedTo(sizeHint()));
  ui::centerForm(this, 0, 0);
  show();
  raise();
  activateWindow();
}

void frmWizard::setMousePointer(int pointer) {
  ui::onGuiThread(this, [&] {
    // Override cursors form a stack in Qt, so one is pushed on entering the wait state and popped
    // on leaving it. Two hourglass calls in a row push once, and a single call with another
    // pointer restores the cursor.
    const bool waiting = pointer_ == kHourglass;
    pointer_ = pointer;
    if (pointer == kHourglass && !waiting) QApplication::setOverrideCursor(Qt::WaitCursor);
    if (pointer != kHourglass && waiting) QApplication::restoreOverrideCursor();
  });
}

void frmWizard::showPage(int step) {
  // Done before the pages change, while the grid and its editor are still showing. Selecting the
  // first property below is not blocked, so gridCurrentChanged runs and the controller enters that
  // cell.
  propertySheet_->closeOpenEditor();
  for (int i = 0; i < 5; ++i) {
    pages_[i]->setVisible(i == step);
    pages_[i]->setEnabled(i == step);
  }
  // Remembered for setNavigation, which sets the focus again once the buttons have their new
  // state.
  focusStep_ = step;
  // The grid opens at its first property, as a click there would make it: filling it passed
  // every row and left the last one current.
  if (step == 1 && propertySheet_->rowCount() > 0 && propertySheet_->currentRow() != 0)
    propertySheet_->setCurrentCell(0, 1);
  focusPage(step);
}

void frmWizard::setNavigation(bool backEnabled, bool nextEnabled, bool finishEnabled) {
  cmdNav_[2]->setEnabled(backEnabled);
  cmdNav_[3]->setEnabled(nextEnabled);
  cmdNav_[4]->setEnabled(finishEnabled);
  // Keeps the marked button in step with pressDefault: Next where it is enabled, otherwise Finish.
  cmdNav_[3]->setDefault(nextEnabled);
  cmdNav_[4]->setDefault(!nextEnabled);
  // The summary's first control is Finish, which is enabled only now.
  if (focusStep_ >= 0) focusPage(focusStep_);
  // Used once per page change, so a later update of the buttons does not take the focus from where
  // the user is working.
  focusStep_ = -1;
}

void frmWizard::focusPage(int step) {
  QWidget* const first[] = {comboTarget_, propertySheet_, TreeView1_[0], TreeView1_[1], cmdNav_[4]};
  if (step < 0 || step >= static_cast<int>(std::size(first))) return;
  QWidget* control = first[step];
  // A disabled control cannot take the focus, so its neighbour in the order built by setTabOrder
  // is tried instead. For step 4 the first control is Finish, which lies in the strip and not on
  // the page.
  if (!control->isEnabled()) control = control->nextInFocusChain();
  control->setFocus(Qt::OtherFocusReason);
}

void frmWizard::showProgress(int percent) {
  // May be called from the deployment's thread, so the work is carried over to the window's. The
  // first call reveals the bar, and a value outside 0 to 100 is held at the limit, so 120 shows as
  // 100.
  ui::onGuiThread(this, [&] {
    j2eeProgress_->show();
    j2eeProgress_->setValue(std::clamp(percent, 0, 100));
  });
}

void frmWizard::refresh() {
  // update only schedules a repaint; the drawing happens when the event loop next gets to it.
  ui::onGuiThread(this, [&] { update(); });
}
