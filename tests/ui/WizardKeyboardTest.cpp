// The wizard by keyboard and through a screen reader's eyes: the property grid's editors,
// the focus and tab order of every page, Enter and Esc, mnemonics, a whole deployment with
// key presses only, and an accessible name for every control that takes the focus.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <set>

#include "GuiWizard.h"
#include "app/CDeployController.h"
#include "core/SelectionTree.h"
#include "platform/ResourceStrings.h"
#include "support/PropertyFixture.h"
#include "ui/COutputWindow.h"
#include "ui/CSelectionTreeModel.h"

namespace {

namespace fs = std::filesystem;
using testsupport::makeProperty;
using uitest::GuiWizard;
using uitest::kSunRI;
using uitest::kWebServer;

QString name(const QWidget* widget) { return widget ? widget->objectName() : QString("(none)"); }

// A mnemonic presses its button as a click does: once the button's short animation is over.
void waitUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 300 && !done(); ++i) QTest::qWait(10);
}

// A target with a text, a list and a folder property, and the name of a long one.
const char* const kLongName = "A property whose name is far too long for its column to show";
void addThreeKinds(CQuayloCfg& quaylo) {
  CDeployTargetCfg cfg;
  cfg.setName("Three Kinds");
  cfg.setClass("deploy.sunref20");
  cfg.addProperty(makeProperty("Unit", "shop", kPropString));
  cfg.addProperty(makeProperty("Update", "False", kPropBoolean));
  cfg.addProperty(makeProperty("Home", "/srv", kPropDir));
  cfg.addProperty(makeProperty(kLongName, "x", kPropString));
  quaylo.addTarget(std::move(cfg));
}

// Moves the grid's current row with the arrow keys until it is that property's.
void keyToRow(const GuiWizard& w, int row) {
  auto* grid = w.find<QTableWidget>("propertySheet");
  for (int i = 0; i < 40 && grid->currentRow() != row - 1; ++i)
    w.press(grid->currentRow() < row - 1 ? Qt::Key_Down : Qt::Key_Up);
  ASSERT_EQ(grid->currentRow(), row - 1);
}

// ---- The property grid ------------------------------------------------------------------------

// The grid opens at its first property, coming from the first page and coming back to it: the
// first key typed edits the first value, not the last one that filling the grid passed.
TEST(WizardKeyboard, TheGridOpensAtItsFirstProperty) {
  GuiWizard w(uitest::sampleModel(), addThreeKinds);
  w.activate();
  w.toStep1("Three Kinds");
  auto* grid = w.find<QTableWidget>("propertySheet");
  ASSERT_EQ(w.focused(), grid);
  EXPECT_EQ(grid->currentRow(), 0);
  w.type("s");  // a key typed on a cell replaces its value
  EXPECT_EQ(w.property("Unit").value, "s");
  w.press(Qt::Key_Return);
  w.next();
  w.back();
  ASSERT_EQ(w.page(), 1);
  EXPECT_EQ(grid->currentRow(), 0);
}

TEST(WizardKeyboard, TheGridEditsByKeyboardAndIsNoTrap) {
  GuiWizard w(uitest::sampleModel(), addThreeKinds);
  w.activate();
  w.toStep1("Three Kinds");
  auto* grid = w.find<QTableWidget>("propertySheet");
  auto* box = w.find<QLineEdit>("gridTextHoover");
  ASSERT_EQ(w.focused(), grid);

  // Enter opens the text box over the value, the cursor at its end; Enter keeps the edit.
  keyToRow(w, 1);
  w.press(Qt::Key_Return);
  ASSERT_EQ(w.focused(), box);
  w.type("s");
  EXPECT_EQ(w.property("Unit").value, "shops");
  w.press(Qt::Key_Return);
  EXPECT_EQ(w.focused(), grid);
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(w.property("Unit").value, "shops");

  // F2 opens it too, and Esc undoes what was typed since.
  w.press(Qt::Key_F2);
  ASSERT_EQ(w.focused(), box);
  w.press(Qt::Key_Backspace);
  w.type("ping");
  EXPECT_EQ(w.property("Unit").value, "shopping");
  w.press(Qt::Key_Escape);
  EXPECT_EQ(w.focused(), grid);
  EXPECT_EQ(w.property("Unit").value, "shops");
  EXPECT_EQ(grid->item(0, 1)->text(), "shops");
  EXPECT_TRUE(w.ui.prompts.empty());  // Esc in the editor asks nothing

  // Typing on the grid replaces the value.
  w.type("cart");
  EXPECT_EQ(w.focused(), box);
  w.press(Qt::Key_Return);
  EXPECT_EQ(w.property("Unit").value, "cart");

  // The list: Enter opens it, a key picks, Esc brings the old value back.
  keyToRow(w, 2);
  w.press(Qt::Key_Return);
  auto* list = w.find<QComboBox>("j2eeComboHoover");
  ASSERT_EQ(w.focused(), list);
  w.press(Qt::Key_Down);
  EXPECT_EQ(w.property("Update").value, "True");
  w.press(Qt::Key_Escape);
  EXPECT_EQ(w.property("Update").value, "False");
  EXPECT_EQ(grid->item(1, 1)->text(), "False");

  // A folder: Tab goes from the text box to its browse button, and on out of the grid.
  keyToRow(w, 3);
  w.press(Qt::Key_Return);
  ASSERT_EQ(w.focused(), box);
  w.press(Qt::Key_Tab);
  EXPECT_EQ(name(w.focused()), "j2eeButtonHoover");
  w.press(Qt::Key_Tab);
  EXPECT_EQ(name(w.focused()), "cmdNav_2");
  EXPECT_FALSE(box->isVisible());

  // Shift+Tab comes back to the grid, and Tab, Shift+Tab and Ctrl+Tab leave it again.
  w.press(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(w.focused(), grid);
  w.press(Qt::Key_Tab);
  EXPECT_EQ(name(w.focused()), "cmdNav_2");
  w.press(Qt::Key_Backtab, Qt::ShiftModifier);
  w.press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(name(w.focused()), "j2eeModule");
  w.press(Qt::Key_Tab);
  ASSERT_EQ(w.focused(), grid);
  w.press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(name(w.focused()), "cmdNav_2");
}

// More properties than the grid has room for: it scrolls, and what it shows stays right.
void addManyProperties(CQuayloCfg& quaylo) {
  CDeployTargetCfg cfg;
  cfg.setName("Many Properties");
  cfg.setClass("deploy.sunref20");
  for (int i = 1; i < 20; ++i)
    cfg.addProperty(makeProperty("Property " + std::to_string(i), "value " + std::to_string(i), kPropString));
  cfg.addProperty(makeProperty("Home", "/srv", kPropDir));
  quaylo.addTarget(std::move(cfg));
}

TEST(WizardKeyboard, AScrolledGridKeepsItsEditorOnItsCellAndItsColumnsWhole) {
  GuiWizard w(uitest::sampleModel(), addManyProperties);
  w.toStep1("Many Properties");
  auto* grid = w.find<QTableWidget>("propertySheet");
  ASSERT_TRUE(grid->verticalScrollBar()->isVisible());
  // The columns fit the viewport beside the scroll bar: nothing scrolls sideways.
  EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(grid->horizontalHeader()->sectionViewportPosition(0), 0);
  EXPECT_LE(grid->columnViewportPosition(1) + grid->columnWidth(1), grid->viewport()->width());

  const int home = w.rowOf("Home");
  w.clickRow(home);
  ASSERT_GT(grid->verticalScrollBar()->value(), 0);
  QWidget* frame = w.find("gridTextFrame");
  auto* box = w.find<QLineEdit>("gridTextHoover");
  auto* browse = w.find<QPushButton>("j2eeButtonHoover");
  ASSERT_TRUE(box->isVisible() && browse->isVisible());
  const QRect cell = grid->visualRect(grid->model()->index(home - 1, 1));
  EXPECT_EQ(frame->parentWidget(), grid->viewport());
  EXPECT_EQ(frame->geometry(), cell);
  const QRect boxInViewport(box->mapTo(grid->viewport(), QPoint(0, 0)), box->size());
  EXPECT_TRUE(cell.contains(boxInViewport)) << boxInViewport.x() << "," << boxInViewport.y();
  EXPECT_LE(std::abs(boxInViewport.left() - cell.left()), 5);
  // The browse button ends at the cell's right edge, inside the viewport, off the scroll bar.
  const QRect browseInViewport(browse->mapTo(grid->viewport(), QPoint(0, 0)), browse->size());
  EXPECT_EQ(browseInViewport.right(), cell.right());
  EXPECT_LE(browseInViewport.right(), grid->viewport()->width());

  // Scrolled away and back, the editor goes with its cell.
  grid->verticalScrollBar()->setValue(0);
  QApplication::processEvents();
  EXPECT_EQ(frame->geometry(), grid->visualRect(grid->model()->index(home - 1, 1)));
}

TEST(WizardKeyboard, TheNamesColumnIsSizedByTheUserAndCutTextsShowWhole) {
  GuiWizard w(uitest::sampleModel(), addThreeKinds);
  w.toStep1("Three Kinds");
  auto* grid = w.find<QTableWidget>("propertySheet");
  EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
  EXPECT_TRUE(grid->horizontalHeader()->stretchLastSection());
  const int before = grid->columnWidth(1);
  grid->horizontalHeader()->resizeSection(0, grid->columnWidth(0) - 40);
  QApplication::processEvents();
  EXPECT_EQ(grid->columnWidth(1), before + 40);

  auto tipAt = [&](int row, int column) {
    QToolTip::hideText();
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QHelpEvent help(QEvent::ToolTip, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  // What fits shows no tip; a cut name shows whole.
  EXPECT_EQ(tipAt(0, 0), "");
  EXPECT_EQ(tipAt(0, 1), "");
  EXPECT_EQ(tipAt(w.rowOf(kLongName) - 1, 0), kLongName);
  QToolTip::hideText();
}

// ---- Focus, Enter, Esc, mnemonics --------------------------------------------------------------

TEST(WizardKeyboard, EachPageOpensAtItsFirstControlAndTabGoesThroughItThenTheButtons) {
  GuiWizard w;
  w.activate();
  auto cycle = [&] {
    std::vector<QString> names{name(w.focused())};
    for (int i = 0; i < 20; ++i) {
      w.press(Qt::Key_Tab);
      if (w.focused() == nullptr || name(w.focused()) == names.front()) break;
      names.push_back(name(w.focused()));
    }
    return names;
  };
  EXPECT_EQ(cycle(), (std::vector<QString>{"comboTarget", "txtTempDir", "ddd", "chkEditXML", "mediaControl",
                                           "cmdNav_3", "cmdNav_1"}));
  w.toStep1(kSunRI);
  EXPECT_EQ(cycle(), (std::vector<QString>{"propertySheet", "cmdNav_2", "cmdNav_3", "cmdNav_1", "j2ee13",
                                           "j2eeModule"}));
  w.next();
  EXPECT_EQ(name(w.focused()), "TreeView1_0");
  w.next();
  EXPECT_EQ(name(w.focused()), "TreeView1_1");
  w.next();
  EXPECT_EQ(cycle(), (std::vector<QString>{"cmdNav_4", "cmdNav_1", "txtSummary", "cmdNav_2"}));
}

TEST(WizardKeyboard, EnterGoesOnEscAsksBeforeItClosesAndMnemonicsReachTheFields) {
  GuiWizard w;
  w.activate();
  ASSERT_EQ(name(w.focused()), "comboTarget");
  // Enter on a field is Next; on a focused button it presses that button.
  w.press(Qt::Key_Return);
  EXPECT_EQ(w.page(), 1);
  w.find("cmdNav_2")->setFocus();
  w.press(Qt::Key_Return);
  EXPECT_EQ(w.page(), 0);

  // Esc asks, No being the answer Enter gives; No keeps the wizard open.
  w.ui.answers = {false};
  w.press(Qt::Key_Escape);
  ASSERT_EQ(w.ui.prompts.size(), 1u);
  EXPECT_EQ(w.ui.prompts[0].text, platform::resString(platform::strings::kCloseWizard));
  EXPECT_TRUE(w.ui.prompts[0].defaultNo);
  EXPECT_EQ(w.window().endedWith(), -1);

  // Every label leads to its field; the captions carry their mnemonics.
  const char* const version = w.find<QAbstractButton>("j2ee13")->isChecked() ? "j2ee13" : "j2ee12";
  for (const auto& [label, field] : {std::pair{"Label1", "comboTarget"},
                                     {"Label2", "txtTempDir"},
                                     {"Label4", version},
                                     {"Label5", "j2eeModule"}}) {
    EXPECT_EQ(name(w.find<QLabel>(label)->buddy()), field) << label;
    EXPECT_TRUE(w.find<QLabel>(label)->text().contains('&')) << label;
  }
  w.press(Qt::Key_W, Qt::AltModifier);
  EXPECT_EQ(name(w.focused()), "txtTempDir");
  w.press(Qt::Key_N, Qt::AltModifier);
  waitUntil([&] { return w.page() == 1; });
  EXPECT_EQ(w.page(), 1);
  w.press(Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(name(w.focused()), "propertySheet");

  // Yes to Esc ends the wizard.
  w.press(Qt::Key_Escape);
  EXPECT_EQ(w.window().endedWith(), 0);
}

// ---- A deployment with the keyboard alone ---------------------------------------------------

TEST(WizardKeyboard, TheKeyboardAloneDeploysTheSampleToTheWebServer) {
  GuiWizard w;
  const fs::path webapps = w.temp.path() / "webapps";
  fs::create_directories(webapps);
  w.activate();

  // Step 1: the target list has the focus; the arrow keys choose the web server.
  auto* targets = w.find<QComboBox>("comboTarget");
  ASSERT_EQ(w.focused(), targets);
  w.press(Qt::Key_Home);
  for (int i = 0; i < 10 && targets->currentText() != kWebServer; ++i) w.press(Qt::Key_Down);
  ASSERT_EQ(targets->currentText(), kWebServer);
  w.press(Qt::Key_Return);
  ASSERT_EQ(w.page(), 1);

  // Step 2: the grid has the focus; F2 and typing set the two values, Enter keeps each.
  keyToRow(w, w.rowOf("Destination Directory"));
  w.press(Qt::Key_F2);
  w.press(Qt::Key_A, Qt::ControlModifier);
  w.type(QString::fromStdString(webapps.string()));
  w.press(Qt::Key_Return);
  keyToRow(w, w.rowOf("Deployment Unit Name"));
  w.type("shop");
  w.press(Qt::Key_Return);
  EXPECT_EQ(w.property("Destination Directory").value, webapps.string());
  EXPECT_EQ(w.property("Deployment Unit Name").value, "shop");
  w.press(Qt::Key_N, Qt::AltModifier);
  waitUntil([&] { return w.page() == 2; });
  ASSERT_EQ(w.page(), 2);

  // Step 3: the web tree has the focus; Space ticks the two categories.
  QTreeView* tree = w.treeView(0);
  ASSERT_EQ(w.focused(), tree);
  for (const char* category : {"Web Files", "Servlets"}) {
    w.press(Qt::Key_Home);
    const QModelIndex wanted = w.window().treeModel(0)->indexOf(w.node(0, category));
    for (int i = 0; i < 60 && tree->currentIndex() != wanted; ++i) w.press(Qt::Key_Down);
    ASSERT_EQ(tree->currentIndex(), wanted) << category;
    if (!w.node(0, category)->checked) w.press(Qt::Key_Space);
    EXPECT_TRUE(w.node(0, category)->checked) << category;
  }
  w.press(Qt::Key_Return);
  ASSERT_EQ(w.page(), 4);

  // Step 5: Finish has the focus; Enter deploys.
  EXPECT_EQ(name(w.focused()), "cmdNav_4");
  testing::internal::CaptureStderr();
  QSignalSpy finished(&w.window(), &frmWizard::deploymentFinished);
  w.press(Qt::Key_Return);
  const bool done = finished.count() == 1 || finished.wait(120000);
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(done);
  EXPECT_EQ(w.window().endedWith(), 0) << err;
  EXPECT_TRUE(fs::exists(webapps / "shop.war")) << err;
  EXPECT_TRUE(w.ui.messages.empty()) << err;
}

// ---- A screen reader's names ------------------------------------------------------------------

// Every control of the window that Tab reaches now.
std::vector<QWidget*> focusable(QWidget& window) {
  std::vector<QWidget*> found;
  for (QWidget* widget : window.findChildren<QWidget*>())
    if (widget->isVisibleTo(&window) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
        !widget->focusProxy())
      found.push_back(widget);
  return found;
}

void expectNamed(QWidget* widget) {
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(widget);
  ASSERT_NE(reader, nullptr) << name(widget).toStdString();
  const QString said = reader->text(QAccessible::Name);
  EXPECT_FALSE(said.trimmed().isEmpty()) << name(widget).toStdString();
  EXPECT_NE(said, "...") << name(widget).toStdString();
  EXPECT_FALSE(said.contains('&')) << name(widget).toStdString() << ": " << said.toStdString();
  EXPECT_FALSE(reader->text(QAccessible::Description).trimmed().isEmpty()) << name(widget).toStdString();
}

TEST(WizardAccessibility, EveryControlThatTakesTheFocusHasANameAndADescription) {
  GuiWizard w(uitest::sampleModel(), addThreeKinds);
  std::set<QString> seen;
  auto check = [&] {
    for (QWidget* widget : focusable(w.window())) {
      SCOPED_TRACE("page " + std::to_string(w.page()));
      expectNamed(widget);
      seen.insert(name(widget));
    }
  };
  check();
  w.toStep1("Three Kinds");
  check();
  // Each editor of the grid is named after the property it edits.
  for (const auto& [property, editor] :
       {std::pair{"Unit", "gridTextHoover"}, {"Update", "j2eeComboHoover"}, {"Home", "j2eeButtonHoover"}}) {
    w.clickRow(w.rowOf(property));
    QWidget* shown = w.find(editor);
    ASSERT_TRUE(shown->isVisible()) << editor;
    expectNamed(shown);
    // A list's name is its value, as on every Linux desktop; its given name is the property's.
    EXPECT_TRUE(shown->accessibleName().contains(property)) << editor;
    seen.insert(editor);
  }
  w.back();
  w.toStep1(kSunRI);
  while (w.page() < 4) {
    w.next();
    check();
  }
  for (const char* control : {"comboTarget", "txtTempDir", "ddd", "chkEditXML", "mediaControl", "j2ee13",
                              "j2eeModule", "propertySheet", "TreeView1_0", "TreeView1_1", "txtSummary",
                              "cmdNav_1", "cmdNav_2", "cmdNav_3", "cmdNav_4", "gridTextHoover"})
    EXPECT_TRUE(seen.count(control)) << "not reached: " << control;
}

}  // namespace
