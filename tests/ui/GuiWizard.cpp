/*
 * Drives a real wizard window inside the test process. The constructor installs the host, loads
 * the configuration and opens a session; the helpers then find widgets by object name and send
 * them mouse and key events through QTest. What the tests check is read back from the same
 * session's controller and selection trees, so an edit made through a widget shows up in the next
 * lookup. An ASSERT in a helper ends only that helper, and the calling test runs on.
 */
#include "GuiWizard.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "app/CDeployController.h"
#include "core/SelectionTree.h"
#include "modeldoc/DocJ2EEService.h"
#include "modeldoc/DocShellProvider.h"
#include "platform/Paths.h"
#include "ui/CHelpViewer.h"
#include "ui/CSelectionTreeModel.h"

namespace uitest {

std::string sampleModel() { return testsupport::sourcePath("examples/shop/model.xml").string(); }

GuiWizard::GuiWizard(const std::string& modelPath, const std::function<void(CQuayloCfg&)>& configure) {
  modeldoc::installModelDocumentHost(modelPath);
  quaylo.load(platform::exeDir() + "/quaylo.xml");
  // Runs between loading and opening, so targets added here are already in the configuration when
  // the session is built.
  if (configure) configure(quaylo);
  session = std::make_unique<ui::CWizardSession>(
      quaylo,
      [this](const ui::HostWindows& windows) {
        modeldoc::setLogListener(windows.log);
        // Without a help window the listener is cleared, as the wrapper below would call an empty
        // function.
        if (!windows.help) {
          modeldoc::setHelpListener({});
          return;
        }
        modeldoc::setHelpListener([this, help = windows.help](const std::string& topic) {
          helpTopics.push_back(topic);
          help(topic);
        });
      },
      modeldoc::defaultLogFile());
}

GuiWizard::~GuiWizard() {
  // helpTopics is declared after session and would be destroyed before it; ending the session here
  // keeps that list alive for the help listener meanwhile.
  session.reset();
  QApplication::processEvents();
}

void GuiWizard::click(const char* name) const {
  auto* button = find<QPushButton>(name);
  ASSERT_NE(button, nullptr) << name;
  QTest::mouseClick(button, Qt::LeftButton);
}

void GuiWizard::activate() const {
  window().activateWindow();
  // Key helpers go to the application's focus widget, which is null until the window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
}

QWidget* GuiWizard::focused() const { return QApplication::focusWidget(); }

void GuiWizard::press(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
  QWidget* at = focused();
  ASSERT_NE(at, nullptr) << "nothing has the focus";
  QTest::keyClick(at, key, modifiers);
}

void GuiWizard::type(const QString& text) const {
  // Key by key, each where the focus is then: the first may open an editor that takes the rest.
  for (const QChar c : text) {
    QWidget* at = focused();
    ASSERT_NE(at, nullptr) << "nothing has the focus";
    QTest::keyClicks(at, QString(c));
  }
}

int GuiWizard::page() const {
  for (int step = 0; step < 5; ++step)
    if (find(("fraStep_" + std::to_string(step)).c_str())->isVisible()) return step;
  return -1;
}

void GuiWizard::toStep1(const std::string& target) const {
  auto* targets = find<QComboBox>("comboTarget");
  // The name must match an entry exactly: findText gives -1 for others, which clears the
  // selection.
  targets->setCurrentIndex(targets->findText(QString::fromStdString(target)));
  next();
}

void GuiWizard::clickRow(int row) const {
  auto* grid = find<QTableWidget>("propertySheet");
  const QModelIndex cell = grid->model()->index(row - 1, 1);
  // Scroll first: visualRect is in viewport coordinates, and a cell out of view would put the
  // click outside. Row 3 is model index 2.
  grid->scrollTo(cell);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
}

void GuiWizard::typeIntoRow(int row, const std::string& text) const {
  clickRow(row);
  // Sent straight to the text box, so unlike type() this does not need an active window.
  QTest::keyClicks(find<QLineEdit>("gridTextHoover"), QString::fromStdString(text));
}

int GuiWizard::rowOf(const std::string& property) const {
  const PropertyMap& properties = controller().getTargetCfg()->getProperties();
  for (std::size_t i = 0; i < properties.size(); ++i)
    if (properties.entryAt(i).key == property) return static_cast<int>(i) + 1;
  ADD_FAILURE() << "no property " << property;
  return -1;
}

const CDeployProperty& GuiWizard::property(const std::string& name) const {
  return *controller().getTargetCfg()->getProperties().find(name);
}

QTreeView* GuiWizard::treeView(int tree) const {
  return find<QTreeView>(tree == 0 ? "TreeView1_0" : "TreeView1_1");
}

TreeNode* GuiWizard::node(int tree, const std::string& text, const std::string& parentText) const {
  SelectionTree& nodes = tree == 0 ? window().webTree() : window().ejbTree();
  for (std::size_t i = 0; i < nodes.count(); ++i) {
    TreeNode* n = nodes.at(i);
    // The first match in tree order wins; with a parent text given, a root node never matches.
    if (n->text == text && (parentText.empty() || (n->parent() && n->parent()->text == parentText))) return n;
  }
  ADD_FAILURE() << "no node '" << text << "' in tree " << tree;
  return nullptr;
}

void GuiWizard::toggle(int tree, TreeNode* node) const {
  ASSERT_NE(node, nullptr);
  QTreeView* view = treeView(tree);
  const QModelIndex index = window().treeModel(tree)->indexOf(node);
  view->scrollTo(index);
  // Space acts on the current item, so the node must be made current before the key.
  view->setCurrentIndex(index);
  QTest::keyClick(view, Qt::Key_Space);
}

std::string GuiWizard::settingsFile() const { return (temp.path() / "tessary.properties").string(); }

// Call this before the action that opens the dialog, since that action blocks until the dialog
// closes.
void whenModalOpens(std::function<void(QWidget* dialog)> work) {
  // Polls the event loop, not the clock: the check runs again as soon as events are done.
  auto* poll = new QTimer;
  poll->setInterval(0);
  QObject::connect(poll, &QTimer::timeout, [poll, work] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible()) return;
    // Stopped before the work runs, because work that spins the event loop would otherwise set it
    // off again; deleted later because the timer is still emitting.
    poll->stop();
    poll->deleteLater();
    work(dialog);
  });
  poll->start();
}

}  // namespace uitest
