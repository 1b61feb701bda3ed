#pragma once

// The wizard as the program opens it, on a model document: the shipped quaylo.xml, the
// stand-in host with its log and help wired to the output window and the help viewer, TEMP
// (so the settings file, the log and the working directory) in a scratch folder, and a user
// interface that records what it was shown. Widgets are found by their objectName.

#include <QApplication>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "config/CDeployTargetCfg.h"
#include "config/CQuayloCfg.h"
#include "support/TestSupport.h"
#include "ui/CWizardSession.h"
#include "ui/frmWizard.h"

class CDeployController;
class QTreeView;
struct TreeNode;

namespace uitest {

// The bundled sample application.
std::string sampleModel();

// Two shipped targets the tests deploy to: the one that deploys all of the sample, and the one
// that really deploys here.
inline constexpr const char* kSunRI = "Sun J2EE Reference Implementation (J2EE 1.3)";
inline constexpr const char* kWebServer = "Web Server (J2EE 1.2)";

class GuiWizard {
 public:
  // The model document's path; the wizard is open at step 0 when the constructor returns.
  explicit GuiWizard(const std::string& modelPath = sampleModel(),
                     const std::function<void(CQuayloCfg&)>& configure = {});
  ~GuiWizard();

  frmWizard& window() const { return session->wizard(); }
  CDeployController& controller() const { return session->controller(); }

  template <typename Widget = QWidget>
  Widget* find(const char* name) const {
    return window().findChild<Widget*>(name);
  }
  // A left click in the middle of the named button.
  void click(const char* name) const;
  // The keyboard: the wizard made the active window, so that it has the keyboard focus; a
  // key pressed and text typed where the focus is.
  void activate() const;
  QWidget* focused() const;
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
  void type(const QString& text) const;
  void next() const { click("cmdNav_3"); }
  void back() const { click("cmdNav_2"); }
  // The page shown; -1 when none is.
  int page() const;
  // From step 0 to step 1 with this target chosen in the target list.
  void toStep1(const std::string& target) const;

  // The grid: a click on the value cell of a row (1 is the first property), and typing into
  // the text box that is then laid over it.
  void clickRow(int row) const;
  void typeIntoRow(int row, const std::string& text) const;
  int rowOf(const std::string& property) const;
  const CDeployProperty& property(const std::string& name) const;

  // A node of the tree on the current page by its text (below a parent of that text, when
  // given), and a tick or untick of its check box with the keyboard.
  TreeNode* node(int tree, const std::string& text, const std::string& parentText = {}) const;
  void toggle(int tree, TreeNode* node) const;
  QTreeView* treeView(int tree) const;

  std::string settingsFile() const;

  testsupport::ScopedTempDir temp;
  testsupport::RecordingUserInterface ui;
  CQuayloCfg quaylo;
  std::unique_ptr<ui::CWizardSession> session;
  // The help topics the host was asked for, in order.
  std::vector<std::string> helpTopics;
};

// Runs the work once the next modal dialog is open, from inside its event loop: how a test
// answers a dialog that the window opens and waits for.
void whenModalOpens(std::function<void(QWidget* dialog)> work);

}  // namespace uitest
