// The wizard window on the sample application, driven through its real widgets.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "GuiWizard.h"
#include "app/CDeployController.h"
#include "core/CDeployVeskCommon.h"
#include "core/SelectionTree.h"
#include "platform/ResourceStrings.h"
#include "support/PropertyFixture.h"
#include "ui/CHelpViewer.h"
#include "ui/COutputWindow.h"
#include "ui/CQtUserInterface.h"
#include "ui/CSelectionTreeModel.h"
#include "ui/CTwipsLayout.h"
#include "ui/CWizardSession.h"
#include "ui/frmDirSelection.h"

namespace {

namespace fs = std::filesystem;
using testsupport::makeProperty;
using uitest::GuiWizard;
using uitest::kSunRI;
using uitest::kWebServer;

// The navigation buttons go by number: cmdNav_1 is Cancel, cmdNav_2 Back, cmdNav_3 Next and
// cmdNav_4 Finish.
bool enabled(const GuiWizard& w, const char* button) { return w.find<QPushButton>(button)->isEnabled(); }

QRect onPage(QWidget* widget, QWidget* page) {
  // Editors and grid cells have different parents, so both are brought into the coordinates of the
  // page before they are compared.
  return QRect(widget->mapTo(page, QPoint(0, 0)), widget->size());
}

// ---- Navigation -------------------------------------------------------------------------------

struct Walk {
  const char* module;
  std::vector<int> pages;      // the pages Next shows, from step 0
  std::vector<bool> finishes;  // whether Finish is enabled on each of them
};

TEST(WizardWindow, NextAndBackWalkThePagesOfEachModuleKind) {
  // An EAR shows all five pages, an EJB-JAR leaves out the web tree on page 2, and a WAR leaves
  // out the EJB tree on page 3. Finish is open to an EJB-JAR from page 3 on, but to the other two
  // on the summary alone.
  const Walk walks[] = {
      {"EAR", {0, 1, 2, 3, 4}, {false, false, false, false, true}},
      {"EJB-JAR", {0, 1, 3, 4}, {false, false, true, true}},
      {"WAR", {0, 1, 2, 4}, {false, false, false, true}},
  };
  for (const Walk& walk : walks) {
    SCOPED_TRACE(walk.module);
    GuiWizard w;
    w.toStep1(kSunRI);
    auto* module = w.find<QComboBox>("j2eeModule");
    module->setCurrentIndex(module->findText(walk.module));
    std::vector<int> pages{0};
    std::vector<bool> finishes{enabled(w, "cmdNav_4")};
    // The first clause records the page that toStep1 led to; the body then presses Next and
    // records until page 4 is reached. For a WAR that makes 0 and 1 from the start, then 2 and 4
    // from two rounds.
    for (pages.push_back(w.page()), finishes.push_back(enabled(w, "cmdNav_4")); w.page() < 4;) {
      w.next();
      pages.push_back(w.page());
      finishes.push_back(enabled(w, "cmdNav_4"));
    }
    EXPECT_EQ(pages, walk.pages);
    EXPECT_EQ(finishes, walk.finishes);
    EXPECT_FALSE(enabled(w, "cmdNav_3"));
    // Back passes over the same pages.
    std::vector<int> back{4};
    while (w.page() > 0) {
      w.back();
      back.push_back(w.page());
    }
    // The expected way back is the forward list read from its end: {0, 1, 2, 4} becomes {4, 2, 1,
    // 0}.
    EXPECT_EQ(back, std::vector<int>(walk.pages.rbegin(), walk.pages.rend()));
    EXPECT_FALSE(enabled(w, "cmdNav_2"));
    EXPECT_TRUE(w.ui.messages.empty());
  }
}

TEST(WizardWindow, OnePageIsShownAndTheCaptionsComeFromTheStringTable) {
  GuiWizard w;
  EXPECT_EQ(w.page(), 0);
  EXPECT_EQ(w.window().windowTitle().toStdString(), platform::resString(15));
  EXPECT_EQ(w.find<QPushButton>("cmdNav_1")->text().toStdString(), platform::resString(18));
  EXPECT_EQ(w.find<QCheckBox>("chkEditXML")->text().toStdString(), platform::resString(16));
  EXPECT_EQ(w.find<QRadioButton>("j2ee13")->text().toStdString(), platform::resString(32));
  // Positions in twips, 15 to the pixel, at the font they were drawn for.
  EXPECT_EQ(w.window().size(), QSize(465, 497));
  EXPECT_EQ(w.find("cmdNav_4")->geometry(), QRect(357, 0, 72, 25));
  EXPECT_EQ(w.find("txtTempDir")->geometry(), QRect(136, 80, 225, 21));
  for (int step = 1; step < 5; ++step) {
    QWidget* page = w.find(("fraStep_" + std::to_string(step)).c_str());
    EXPECT_FALSE(page->isVisible() || page->isEnabled()) << step;
  }
  w.toStep1(kSunRI);
  // The grid's place; a note about the server, when there is one, takes a line of it.
  EXPECT_EQ(onPage(w.find("gridArea"), w.find("fraStep_1")), QRect(24, 144, 417, 281));
}

// A larger window gives its room to the trees, the grid and the summary; the buttons stay in
// the strip at the bottom, about its middle.
TEST(WizardWindow, TheWindowCanBeMadeLargerAndItsListsGrowWithIt) {
  GuiWizard w;
  EXPECT_EQ(w.window().minimumSize(), QSize(465, 497));
  w.toStep1(kSunRI);
  const QSize more(335, 203);
  const QSize grid = w.find("gridArea")->size();
  const QRect finish = w.find("cmdNav_4")->geometry();
  w.window().resize(w.window().size() + more);
  QApplication::processEvents();
  EXPECT_EQ(w.find("gridArea")->size(), grid + more);
  EXPECT_EQ(w.find("cmdNav_4")->geometry(), finish.translated(more.width() / 2, 0));
  EXPECT_EQ(w.find("Picture1")->geometry().bottom(), w.window().height() - 1);
  w.next();
  EXPECT_EQ(w.treeView(0)->size(), QSize(433, 409) + more);
  w.next();
  w.next();
  ASSERT_EQ(w.page(), 4);
  EXPECT_EQ(w.find("txtSummary")->size(), QSize(433, 361) + more);
  // Smaller than its design it does not go.
  w.window().resize(300, 300);
  QApplication::processEvents();
  EXPECT_EQ(w.window().size(), QSize(465, 497));
}

// The whole window grows with the user's font, so that no caption is cut.
// The application's font at this size while it lives.
struct ApplicationFont {
  QFont previous = QApplication::font();
  explicit ApplicationFont(int points) {
    QFont font = previous;
    font.setPointSize(points);
    QApplication::setFont(font);
  }
  ~ApplicationFont() { QApplication::setFont(previous); }
  ApplicationFont(const ApplicationFont&) = delete;
  ApplicationFont& operator=(const ApplicationFont&) = delete;
};

TEST(WizardWindow, ALargerFontMakesTheWholeWindowLargerAndCutsNoCaption) {
  const ApplicationFont big(18);
  GuiWizard w;
  const double scale = ui::CTwipsLayout::fontScale(QApplication::font());
  ASSERT_GT(scale, 2.0);
  EXPECT_GE(w.window().width(), static_cast<int>(465 * scale));
  EXPECT_GE(w.window().height(), static_cast<int>(497 * scale));
  w.toStep1(kSunRI);
  for (QWidget* page : {w.find("fraStep_0"), w.find("fraStep_1"), w.find("Picture1")}) {
    for (auto* label : page->findChildren<QLabel*>()) {
      if (!label->text().isEmpty() && !label->wordWrap()) {
        EXPECT_LE(label->sizeHint().width(), label->width()) << label->objectName().toStdString();
      }
    }
    for (auto* button : page->findChildren<QAbstractButton*>()) {
      QString caption = button->text();
      caption.remove('&');
      if (caption.isEmpty()) continue;
      EXPECT_LT(button->fontMetrics().horizontalAdvance(caption), button->width())
          << button->objectName().toStdString();
    }
  }
}

// Check boxes and option buttons grow with the font too: the style alone sizes them by the
// screen's resolution, which left 18-point captions beside 8-pixel boxes.
// A font so large that the window is larger than the screen: its title bar stays on the
// screen, where the window can be taken and moved, rather than above its top edge.
TEST(WizardWindow, AWindowLargerThanTheScreenKeepsItsTitleBarOnTheScreen) {
  const ApplicationFont big(18);
  GuiWizard w;
  const QRect area = w.window().screen()->availableGeometry();
  ASSERT_GT(w.window().frameGeometry().height(), area.height());
  for (QWidget* window : {static_cast<QWidget*>(&w.window()), static_cast<QWidget*>(&w.session->output())}) {
    SCOPED_TRACE(window->objectName().toStdString());
    EXPECT_GE(window->frameGeometry().top(), area.top());
    EXPECT_GE(window->frameGeometry().left(), area.left());
    EXPECT_LT(window->frameGeometry().left(), area.right());
  }
}

TEST(WizardWindow, ALargerFontMakesTheBoxesOfCheckBoxesAndOptionButtonsLarger) {
  ui::installFontScaledStyle();
  QCheckBox box("Edit XML descriptors");
  const int usual = box.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &box);
  QFont font = box.font();
  font.setPointSize(18);
  box.setFont(font);
  const int large = QFontMetrics(font).height() * 4 / 5;
  EXPECT_GE(box.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &box), large);
  EXPECT_GE(box.style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, &box), large);
  EXPECT_GT(large, usual);
}

TEST(WizardWindow, TheTargetsRestrictionsShowOnStepOne) {
  GuiWizard w;
  // This target allows one module kind and one J2EE version. Choosing it must set both and lock
  // the controls for the alternatives.
  w.toStep1(kWebServer);
  EXPECT_EQ(w.find<QComboBox>("j2eeModule")->currentText(), "WAR");
  EXPECT_FALSE(w.find("j2eeModule")->isEnabled());
  EXPECT_TRUE(w.find<QRadioButton>("j2ee12")->isChecked());
  EXPECT_FALSE(w.find("j2ee13")->isEnabled());
}

TEST(WizardWindow, TheSummaryIgnoresTyping) {
  GuiWizard w;
  w.toStep1(kSunRI);
  while (w.page() < 4) w.next();
  auto* summary = w.find<QPlainTextEdit>("txtSummary");
  const QString shown = summary->toPlainText();
  EXPECT_TRUE(shown.startsWith("*** Deployment Summary ***\nDeployment Target = " + QString(kSunRI)));
  // The focus is set so that the keys reach the summary itself. Both a letter and a deletion are
  // tried, and the whole text is compared afterwards.
  summary->setFocus();
  QTest::keyClicks(summary, "typed");
  QTest::keyClick(summary, Qt::Key_Backspace);
  EXPECT_EQ(summary->toPlainText(), shown);
}

// ---- What the user sees is what deploys --------------------------------------------------------

// The deployment lists of the summary: what follows its first empty line.
std::string deployList(const GuiWizard& w) {
  const std::string text = w.find<QPlainTextEdit>("txtSummary")->toPlainText().toStdString();
  const auto at = text.find("\n\n");
  return at == std::string::npos ? text : text.substr(at + 2);
}

void chooseModule(const GuiWizard& w, const char* kind) {
  auto* module = w.find<QComboBox>("j2eeModule");
  module->setCurrentIndex(module->findText(kind));
}

// The summary of a run that chose the module kind at once.
std::string freshList(const char* kind) {
  GuiWizard fresh;
  fresh.toStep1(kSunRI);
  chooseModule(fresh, kind);
  while (fresh.page() < 4) fresh.next();
  return deployList(fresh);
}

TEST(WizardWindow, AModuleKindChosenOnTheWayBackDropsWhatItPassesOver) {
  GuiWizard w;
  w.toStep1(kSunRI);
  while (w.page() < 4) w.next();
  // The host selection ticked a bean and a page: both tiers.
  ASSERT_NE(deployList(w).find("--- EJB Tier Deployment ---"), std::string::npos);
  ASSERT_NE(deployList(w).find("--- Web Tier Deployment ---"), std::string::npos);

  const struct {
    const char* kind;
    const char* gone;
    int emptyTree;
  } kinds[] = {{"WAR", "--- EJB Tier Deployment ---", 1}, {"EJB-JAR", "--- Web Tier Deployment ---", 0}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    while (w.page() > 1) w.back();
    chooseModule(w, k.kind);
    while (w.page() < 4) w.next();
    EXPECT_EQ(deployList(w).find(k.gone), std::string::npos) << deployList(w);
    EXPECT_EQ(k.emptyTree == 0 ? w.window().webTree().rootCount() : w.window().ejbTree().rootCount(), 0u);
    EXPECT_EQ(deployList(w), freshList(k.kind));
  }
  EXPECT_EQ(w.controller().getCommon().getNodeWeb(), nullptr);
}

TEST(WizardWindow, NextWithNothingTickedSaysSoAndStays) {
  GuiWizard w;
  w.toStep1(kWebServer);
  w.next();
  ASSERT_EQ(w.page(), 2);
  // The host selection ticked index.jsp: a category ticked and unticked takes everything with it.
  for (const char* category : {"Web Files", "Servlets", "Java Classes"}) {
    TreeNode* node = w.window().webTree().find(category);
    if (!node) continue;
    if (!node->checked) w.toggle(0, node);
    w.toggle(0, node);
  }
  w.next();
  EXPECT_EQ(w.page(), 2);
  ASSERT_EQ(w.ui.messages.size(), 1u);
  EXPECT_EQ(w.ui.messages[0].text, platform::resString(platform::strings::kNothingToDeploy));
  EXPECT_FALSE(enabled(w, "cmdNav_4"));

  // A placeholder is nothing to deploy either; a page is.
  w.toggle(0, w.node(0, "welcome.html"));
  w.next();
  EXPECT_EQ(w.page(), 4);
  EXPECT_EQ(w.ui.messages.size(), 1u);
}

// Finish is enabled on the EJB page of an EJB JAR, which passes over the web page: with
// nothing deployable ticked it says so there, as Next does, and the wizard stays for the user
// to tick something.
TEST(WizardWindow, FinishWithNothingTickedSaysSoAndStays) {
  GuiWizard w;
  w.toStep1(kSunRI);
  chooseModule(w, "EJB-JAR");
  w.next();
  ASSERT_EQ(w.page(), 3);
  ASSERT_TRUE(enabled(w, "cmdNav_4"));
  for (TreeNode* root : w.window().ejbTree().roots()) {
    if (!root->checked) w.toggle(1, root);
    w.toggle(1, root);
  }
  QSignalSpy started(&w.window(), &frmWizard::deploymentStarted);
  w.click("cmdNav_4");
  EXPECT_EQ(started.count(), 0);
  EXPECT_EQ(w.page(), 3);
  EXPECT_LT(w.window().endedWith(), 0);
  ASSERT_EQ(w.ui.messages.size(), 1u);
  EXPECT_EQ(w.ui.messages[0].text, platform::resString(platform::strings::kNothingToDeploy));

  w.toggle(1, w.node(1, "EJBs"));
  w.next();
  EXPECT_EQ(w.page(), 4);
}

// ---- The WebLogic password --------------------------------------------------------------------

TEST(WizardWindow, WeblogicWithoutAPasswordStaysOnStepOneWithItsCellsBlanked) {
  GuiWizard w;
  w.toStep1("Weblogic 6.1");
  // Taken before Next is pressed; it is a grid row counted from 1, hence the "- 1" where the
  // table's own items are read.
  const int password = w.rowOf("Password");
  w.next();
  EXPECT_EQ(w.page(), 1);
  ASSERT_EQ(w.ui.messages.size(), 1u);
  EXPECT_EQ(w.ui.messages[0].text, platform::resString(7));
  EXPECT_EQ(w.ui.messages[0].icon, platform::MessageIcon::Error);
  auto* grid = w.find<QTableWidget>("propertySheet");
  EXPECT_EQ(grid->item(password - 1, 1)->text(), "");
  // The selection must be on the third property, written as 3 counted from 1 and turned into the
  // table's row 2.
  EXPECT_EQ(grid->currentRow(), 3 - 1);

  w.typeIntoRow(password, "weblogic");
  // The cell shows eight asterisks whatever the length: the next test types six characters and
  // gets the same eight.
  EXPECT_EQ(grid->item(password - 1, 1)->text(), "********");
  w.next();
  EXPECT_EQ(w.page(), 2);
  // Still the one message from the first attempt, so the second Next raised no new one.
  EXPECT_EQ(w.ui.messages.size(), 1u);
}

TEST(WizardWindow, ATypedPasswordSurvivesLeavingAndEnteringItsRow) {
  GuiWizard w;
  w.toStep1("Weblogic 6.1");
  const int password = w.rowOf("Password");
  auto* box = w.find<QLineEdit>("gridTextHoover");
  w.typeIntoRow(password, "s3cret");
  EXPECT_EQ(box->echoMode(), QLineEdit::Password);
  // While typing, the box shows one asterisk for each character, here six. The fixed mask of eight
  // appears once the row is entered again.
  EXPECT_EQ(box->displayText(), "******");

  w.clickRow(1);
  w.clickRow(password);
  // Entering the row puts the mask into the box. The property must keep the typed password and not
  // take the asterisks as its new value.
  EXPECT_EQ(w.property("Password").value, "s3cret");
  EXPECT_EQ(box->text(), "********");
  EXPECT_EQ(w.find<QTableWidget>("propertySheet")->item(password - 1, 1)->text(), "********");

  // The first key typed replaces the mask; a Backspace on the mask empties the password.
  QTest::keyClicks(box, "new");
  // The value is "new" and not the mask with "new" added to it, which is what plain typing at the
  // end of the box would give.
  EXPECT_EQ(w.property("Password").value, "new");
  w.clickRow(1);
  w.clickRow(password);
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(w.property("Password").value, "");
  EXPECT_EQ(w.find<QTableWidget>("propertySheet")->item(password - 1, 1)->text(), "");
}

// ---- The property grid's editors --------------------------------------------------------------

// A target with one property of each type, in this order.
void addEveryKind(CQuayloCfg& quaylo) {
  // Passed to GuiWizard as its configure function, so the target is in the list when the window
  // opens. Several values are left incomplete, such as "Tru" and "700", for the test to finish by
  // typing.
  CDeployTargetCfg cfg;
  cfg.setName("Every Kind");
  cfg.setClass("deploy.sunref20");
  cfg.addProperty(makeProperty("Unit", "sh", kPropString));
  cfg.addProperty(makeProperty("Port", "700", kPropNumber));
  cfg.addProperty(makeProperty("Verbose", "Tru", kPropTrueFalse));
  cfg.addProperty(makeProperty("Untyped", "", 0));
  cfg.addProperty(makeProperty("Update", "False", kPropBoolean));
  // An enumeration is given all its choices as one comma-separated text. Picking one changes
  // value, while totalValue keeps the full list.
  cfg.addProperty(makeProperty("Vendor", "ORACLE,DB2,SYBASE", kPropEnum));
  cfg.addProperty(makeProperty("Jars", "", kPropFile));
  cfg.addProperty(makeProperty("Home", "", kPropDir));
  quaylo.addTarget(std::move(cfg));
}

// The widgets expected over the value cell: the text box alone, the text box with the browse
// button, or the drop-down list alone.
enum class Editor { Text, TextAndButton, List };

TEST(WizardWindow, EachPropertyTypeGetsItsEditorOverTheValueCell) {
  const struct {
    const char* name;
    Editor editor;
    const char* typed;  // typed into the text box, or keys for the list: "v" one down
    const char* stored;
  } cases[] = {
      {"Unit", Editor::Text, "op", "shop"},
      {"Port", Editor::Text, "1", "7001"},
      {"Verbose", Editor::Text, "e", "True"},
      {"Untyped", Editor::Text, "any", "any"},
      {"Update", Editor::List, "v", "True"},
      {"Vendor", Editor::List, "vv", "SYBASE"},
      {"Jars", Editor::TextAndButton, "a.jar", "a.jar"},
      {"Home", Editor::TextAndButton, "/srv", "/srv"},
  };
  GuiWizard w(uitest::sampleModel(), addEveryKind);
  w.toStep1("Every Kind");
  auto* grid = w.find<QTableWidget>("propertySheet");
  auto* box = w.find<QLineEdit>("gridTextHoover");
  auto* list = w.find<QComboBox>("j2eeComboHoover");
  auto* button = w.find<QPushButton>("j2eeButtonHoover");
  QWidget* page = w.find("fraStep_1");
  // All types are visited in one window, one after the other, so each click must also hide what
  // the row before it needed and this one does not.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int row = w.rowOf(c.name);
    w.clickRow(row);
    const QRect visual = grid->visualRect(grid->model()->index(row - 1, 1));
    // visualRect answers in viewport coordinates; the corner is mapped to the page and the size is
    // kept.
    const QRect cell(grid->viewport()->mapTo(page, visual.topLeft()), visual.size());
    EXPECT_EQ(box->isVisible(), c.editor != Editor::List);
    EXPECT_EQ(button->isVisible(), c.editor == Editor::TextAndButton);
    EXPECT_EQ(list->isVisible(), c.editor == Editor::List);
    if (c.editor == Editor::List) {
      EXPECT_TRUE(cell.contains(onPage(list, page).center()));
      // The letters are just counted, one Down for each: "vv" leads from ORACLE over DB2 to
      // SYBASE.
      for (const char* key = c.typed; *key; ++key) QTest::keyClick(list, Qt::Key_Down);
    } else {
      EXPECT_TRUE(cell.contains(onPage(box, page).center()));
      // The box starts with the text of the cell. That is why the typed part is added to it: "700"
      // and "1" give "7001".
      EXPECT_EQ(box->text(), grid->item(row - 1, 1)->text());
      EXPECT_EQ(box->echoMode(), QLineEdit::Normal);
      if (c.editor == Editor::TextAndButton) {
        // The button belongs at the right edge of the cell; a difference of up to two pixels is
        // accepted.
        EXPECT_LE(std::abs(onPage(button, page).right() - cell.right()), 2);
      }
      QTest::keyClicks(box, c.typed);
    }
    EXPECT_EQ(w.property(c.name).value, c.stored);
    // The cell must show the new value at once, with its row still the current one.
    EXPECT_EQ(grid->item(row - 1, 1)->text().toStdString(), c.stored);
  }
  EXPECT_EQ(w.property("Vendor").totalValue, "ORACLE,DB2,SYBASE");
}

TEST(WizardWindow, TheBrowseButtonChoosesFilesAndFolders) {
  GuiWizard w(uitest::sampleModel(), addEveryKind);
  w.toStep1("Every Kind");
  const fs::path libs = w.temp.path() / "lib";
  testsupport::writeFile(libs / "a.jar", "");
  testsupport::writeFile(libs / "b.jar", "");
  fs::create_directories(w.temp.path() / "servers" / "home");

  w.clickRow(w.rowOf("Jars"));
  // The answer is arranged before the click, because the click does not return until the dialog
  // has closed. The lambda can use locals by reference, as this function is still waiting then.
  uitest::whenModalOpens([&](QWidget* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->windowTitle(), "Select Java Archive Files");
    EXPECT_EQ(files->nameFilters(), QStringList{"Java Archive (*.jar)"});
    files->setDirectory(QString::fromStdString(libs.string()));
    // Several names, each in quotes and parted by blanks, are how Qt's file dialog takes a
    // multiple selection in its name field.
    files->selectFile("\"a.jar\" \"b.jar\"");
    // accept is protected in QFileDialog but public in QDialog. The call through the base is
    // virtual and still runs the file dialog's own version.
    static_cast<QDialog*>(files)->accept();
  });
  w.click("j2eeButtonHoover");
  // Several files are stored as one text of full paths joined by ";", in the order they were
  // selected.
  EXPECT_EQ(w.property("Jars").value, (libs / "a.jar").string() + ";" + (libs / "b.jar").string());

  // A cancelled dialog changes nothing.
  uitest::whenModalOpens([](QWidget* dialog) { dialog->close(); });
  w.click("j2eeButtonHoover");
  EXPECT_EQ(w.property("Jars").value, (libs / "a.jar").string() + ";" + (libs / "b.jar").string());

  w.clickRow(w.rowOf("Home"));
  const std::string chosen = (w.temp.path() / "servers" / "home").string();
  uitest::whenModalOpens([&](QWidget* dialog) {
    // The same browse button opens the folder dialog for this property type, where the jar
    // property got the file dialog.
    auto* folders = qobject_cast<frmDirSelection*>(dialog);
    ASSERT_NE(folders, nullptr);
    folders->openFolder(QString::fromStdString(chosen));
    QTest::mouseClick(folders->findChild<QPushButton*>("Command1_0"), Qt::LeftButton);
  });
  w.click("j2eeButtonHoover");
  EXPECT_EQ(w.property("Home").value, chosen);
}

// A refused working directory leaves the keyboard in its box, its text selected, so that
// what is typed next replaces it.
TEST(WizardWindow, ARefusedWorkingDirectoryLeavesTheKeyboardInItsBox) {
  GuiWizard w;
  w.activate();
  auto* box = w.find<QLineEdit>("txtTempDir");
  box->setText("");
  w.find<QWidget>("comboTarget")->setFocus();
  w.next();
  EXPECT_EQ(w.page(), 0);
  ASSERT_EQ(w.ui.messages.size(), 1u);
  EXPECT_EQ(w.focused(), box) << (w.focused() ? w.focused()->objectName().toStdString() : "");
  EXPECT_EQ(box->selectedText(), box->text());
}

TEST(WizardWindow, TheWorkingDirectoryIsBrowsedFor) {
  GuiWizard w;
  auto* box = w.find<QLineEdit>("txtTempDir");
  const QString before = box->text();
  uitest::whenModalOpens([](QWidget* dialog) {
    QTest::mouseClick(dialog->findChild<QPushButton*>("Command1_1"), Qt::LeftButton);
  });
  w.click("ddd");
  // Cancel makes the folder dialog answer ""; that must not be written over the directory in the
  // box.
  EXPECT_EQ(box->text(), before);  // cancelled

  uitest::whenModalOpens([&](QWidget* dialog) {
    static_cast<frmDirSelection*>(dialog)->openFolder(QString::fromStdString(w.temp.str()));
    QTest::mouseClick(dialog->findChild<QPushButton*>("Command1_0"), Qt::LeftButton);
  });
  w.click("ddd");
  EXPECT_EQ(box->text().toStdString(), w.temp.str());
}

// ---- The trees --------------------------------------------------------------------------------

TEST(WizardWindow, ACategoryTicksAndUnticksItsSubtree) {
  GuiWizard w;
  w.toStep1(kSunRI);
  w.next();
  ASSERT_EQ(w.page(), 2);
  TreeNode* servlets = w.node(0, "Servlets");
  w.toggle(0, servlets);
  std::vector<TreeNode*> below;
  // Goes to the first child where there is one and else to the next sibling, without climbing back
  // up. The last node gathered therefore has no children.
  for (TreeNode* n = servlets->firstChild(); n; n = n->firstChild() ? n->firstChild() : n->nextSibling())
    below.push_back(n);
  ASSERT_GE(below.size(), 3u);
  for (TreeNode* n : below) EXPECT_TRUE(n->checked) << n->text;
  // The same index is read again after the second toggle. A QModelIndex holds as long as no rows
  // are added, removed or moved in between.
  const QModelIndex leaf = w.window().treeModel(0)->indexOf(below.back());
  EXPECT_EQ(leaf.data(Qt::CheckStateRole).toInt(), Qt::Checked);

  w.toggle(0, servlets);
  for (TreeNode* n : below) EXPECT_FALSE(n->checked) << n->text;
  EXPECT_EQ(leaf.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_TRUE(w.ui.messages.empty());
}

TEST(WizardWindow, TheTreesOpenWhereTheHostSelectionIsTicked) {
  GuiWizard w;
  w.toStep1(kSunRI);
  w.next();
  w.next();
  ASSERT_EQ(w.page(), 3);
  TreeNode* bean = w.node(1, "CatalogEJB");
  ASSERT_TRUE(bean && bean->checked);
  // Starts at the parent, as it is the nodes above the ticked bean that must be open to make it
  // visible. The package looked up after the loop must have stayed closed.
  for (TreeNode* up = bean->parent(); up; up = up->parent())
    EXPECT_TRUE(w.treeView(1)->isExpanded(w.window().treeModel(1)->indexOf(up))) << up->text;
  EXPECT_FALSE(w.treeView(1)->isExpanded(w.window().treeModel(1)->indexOf(w.node(1, "com.acme.shop.cart"))));
}

TEST(WizardWindow, TickingAServerPageAddsItsTagLibrariesAndUntickingRemovesThem) {
  GuiWizard w;
  w.toStep1(kSunRI);
  w.next();
  // Reads the tree afresh on each call. The category itself may be missing, which gives an empty
  // list just as a category without children does.
  auto libraries = [&] {
    std::vector<std::string> texts;
    TreeNode* top = w.window().webTree().find("Taglibs");
    for (TreeNode* n = top ? top->firstChild() : nullptr; n; n = n->nextSibling()) texts.push_back(n->text);
    return texts;
  };
  // The host selection ticked index.jsp, which uses the shop's tags.
  EXPECT_EQ(libraries(), std::vector<std::string>{"(AcmeShop) ShopTags"});
  w.toggle(0, w.node(0, "view.jsp"));
  // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
  // The new library comes after the one already there.
  EXPECT_EQ(libraries(), (std::vector<std::string>{"(AcmeShop) ShopTags", "(AcmeShop) FormatTags"}));
  const QModelIndex top = w.window().treeModel(0)->indexOf(w.window().webTree().find("Taglibs"));
  EXPECT_EQ(w.window().treeModel(0)->rowCount(top), 2);
  w.toggle(0, w.node(0, "view.jsp"));
  // ShopTags must stay, since index.jsp is still ticked and uses it. Unticking that page too
  // empties the list.
  EXPECT_EQ(libraries(), std::vector<std::string>{"(AcmeShop) ShopTags"});
  w.toggle(0, w.node(0, "index.jsp"));
  EXPECT_EQ(libraries(), std::vector<std::string>{});
}

// A web model without servlets: the Servlets category holds the placeholder.
const char* const kNoServlets = R"(<?xml version="1.0"?>
<models>
  <model name="Code" kinds="Java" project="Plain">
    <property set="Java" name="JavaModelType" value="Code"/>
    <package name="p"><class name="Util"/></package>
  </model>
  <model name="site" stereotype="VirtualDirectory" kinds="Web" project="Plain">
    <class name="index.html"/>
  </model>
</models>
)";

TEST(WizardWindow, APlaceholderSaysEachTimeThatTheCurrentTargetHasNothingThere) {
  // Declared before the wizard and so destroyed after it: the model document is there for as long
  // as the window is.
  testsupport::ScopedTempDir models(false);
  testsupport::writeFile(models.path() / "model.xml", kNoServlets);
  GuiWizard w((models.path() / "model.xml").string());
  w.toStep1(kSunRI);
  w.next();
  // The blank at the end belongs to the text; node compares whole texts and would not find it
  // otherwise.
  TreeNode* placeholder = w.node(0, "No 'Servlets' found in Kelm Model ");
  ASSERT_NE(placeholder, nullptr);
  // Copied, because the trees are filled again when the wizard goes back and another target is
  // chosen. The placeholder is looked up anew there for the same reason.
  const std::string parent = placeholder->parent()->text;
  const std::string expected =
      "No supported 'Model Elements' were found for the targeted application server: '";
  w.toggle(0, placeholder);  // ticked
  w.toggle(0, placeholder);  // unticked: no message
  w.toggle(0, placeholder);  // ticked again
  // Three toggles are two ticks and one untick, so two messages are due.
  ASSERT_EQ(w.ui.messages.size(), 2u);
  for (const auto& message : w.ui.messages) {
    EXPECT_EQ(message.text, expected + kSunRI + "', in the Kelm Model: '" + parent + "'");
    EXPECT_EQ(message.icon, platform::MessageIcon::Information);
  }
  EXPECT_TRUE(placeholder->checked);

  w.back();
  w.back();
  w.toStep1(kWebServer);
  w.next();
  w.toggle(0, w.node(0, "No 'Servlets' found in Kelm Model "));
  ASSERT_EQ(w.ui.messages.size(), 3u);
  // The third message must name the target chosen last, not the one for which the first two were
  // shown.
  EXPECT_EQ(w.ui.messages[2].text, expected + kWebServer + "', in the Kelm Model: '" + parent + "'");
}

// ---- Help and the close -----------------------------------------------------------------------

TEST(WizardWindow, F1OpensTheHelpPageOfEachStep) {
  GuiWizard w;
  w.toStep1(kSunRI);
  // With the grid's text box focused, step 1's help still.
  w.clickRow(1);
  QTest::keyClick(w.find<QLineEdit>("gridTextHoover"), Qt::Key_F1);
  w.back();
  QTest::keyClick(w.find("comboTarget"), Qt::Key_F1);
  w.next();
  for (int step = 2; step <= 4; ++step) {
    w.next();
    // On page 2 the key goes to the web tree, which is visible there; on pages 3 and 4 it goes to
    // the window itself.
    QTest::keyClick(w.treeView(0)->isVisible() ? static_cast<QWidget*>(w.treeView(0)) : &w.window(),
                    Qt::Key_F1);
  }
  const std::vector<std::string> topics = {
      "jee_edit_props_dlg", "jee_app_deploy_wiz_dlg;jee_sel_app_server_dlg", "jee_sel_mod_elem_web_dlg",
      "jee_sel_mod_elem_ejb_dlg", "jee_deploy_summary_dlg"};
  // The order is that of the key presses: step 1 came first, then step 0, then steps 2 to 4. The
  // entry for step 0 holds two topics joined by ";".
  EXPECT_EQ(w.helpTopics, topics);
  CHelpViewer& help = w.session->help();
  EXPECT_TRUE(help.isVisible());
  EXPECT_TRUE(help.pageFile().endsWith("/help/jee_deploy_summary_dlg.html")) << help.pageFile().toStdString();
  // And the descriptor editor's page.
  std::vector<std::string> pages = topics;
  pages.push_back("jee_xml_deploy_desc_dlg");
  for (const std::string& topic : pages) {
    // The joined entry for step 0 is among these as well, so the viewer must find a page for it
    // too.
    help.showTopic(topic);
    EXPECT_FALSE(help.pageFile().isEmpty()) << topic;
    EXPECT_GT(help.text().size(), 200) << topic;
  }
  // An unknown topic must leave a text that names it, not an empty window.
  help.showTopic("no_such_topic");
  EXPECT_TRUE(help.text().contains("no help page for the topic \"no_such_topic\""))
      << help.text().toStdString();
}

TEST(WizardWindow, ClosingOnAnyPageEndsWithoutDeployingOrWritingTheSettings) {
  for (int step = 0; step <= 4; ++step) {
    // Five steps and two ways to end make ten runs, each with a wizard of its own because an ended
    // one cannot be used again for the next case.
    for (bool closeBox : {true, false}) {
      SCOPED_TRACE("step " + std::to_string(step) + (closeBox ? ", close box" : ", Cancel"));
      GuiWizard w;
      w.toStep1(kSunRI);
      while (w.page() < step) w.next();
      // toStep1 has already moved on to step 1, so step 0 is reached by going back.
      if (step == 0) w.back();
      ASSERT_EQ(w.page(), step);
      // Connected before the window is ended, so that the single expected signal is not missed.
      QSignalSpy ended(&w.window(), &frmWizard::processEnded);
      if (closeBox)
        w.window().close();
      else
        w.click("cmdNav_1");
      EXPECT_EQ(w.window().endedWith(), 0);
      EXPECT_EQ(ended.count(), 1);
      EXPECT_FALSE(w.window().isVisible());
      // Neither the settings file nor the DeployTemp folder may have appeared in the scratch
      // folder, which is new for each run.
      EXPECT_FALSE(fs::exists(w.settingsFile()));
      EXPECT_FALSE(fs::exists(w.temp.path() / "DeployTemp"));
    }
  }
}

// ---- Finish -------------------------------------------------------------------------------------

// The web server's two values that make the sample deploy.
void setUpWebServer(const GuiWizard& w, const fs::path& webapps) {
  w.clickRow(w.rowOf("Destination Directory"));
  auto* box = w.find<QLineEdit>("gridTextHoover");
  box->selectAll();
  QTest::keyClicks(box, QString::fromStdString(webapps.string()));
  w.typeIntoRow(w.rowOf("Deployment Unit Name"), "shop");
}

struct Finished {
  bool done;
  std::string err;
};
Finished finishAndWait(const GuiWizard& w) {
  testing::internal::CaptureStderr();
  QSignalSpy finished(&w.window(), &frmWizard::deploymentFinished);
  w.click("cmdNav_4");
  const bool done = finished.count() == 1 || finished.wait(120000);
  return {done, testing::internal::GetCapturedStderr()};
}

std::string lastLine(const COutputWindow& output) {
  const QStringList lines = output.text().split('\n');
  return lines.isEmpty() ? std::string() : lines.last().toStdString();
}

std::string logFileLine(const GuiWizard& w) {
  return QString::fromStdString(platform::resString(platform::strings::kLogFileIs))
      .arg(QString::fromStdString((w.temp.path() / "j2eedeploy.log").string()))
      .toStdString();
}

TEST(WizardWindow, FinishOnTheWebServerDeploysTheSample) {
  GuiWizard w;
  const fs::path webapps = w.temp.path() / "webapps";
  fs::create_directories(webapps);
  w.toStep1(kWebServer);
  setUpWebServer(w, webapps);
  w.next();
  w.toggle(0, w.node(0, "Web Files"));
  w.toggle(0, w.node(0, "Servlets"));
  w.next();
  ASSERT_EQ(w.page(), 4);

  const Finished run = finishAndWait(w);
  ASSERT_TRUE(run.done);
  EXPECT_TRUE(fs::exists(w.settingsFile()));
  EXPECT_EQ(w.window().endedWith(), 0) << run.err;
  // Every log line went to standard error and to the output window.
  const std::string shown = w.session->output().text().toStdString();
  EXPECT_NE(shown.find("+++ "), std::string::npos);
  EXPECT_NE(run.err.find("+++ "), std::string::npos);
  EXPECT_TRUE(fs::exists(webapps / "shop.war")) << run.err;
}

// However a deployment ends, the wizard goes and the output window stays with a last line:
// how it ended and where the log is. Closing it ends the program with the wizard's code.
TEST(WizardWindow, AfterADeploymentTheOutputWindowStaysWithHowItEnded) {
  const struct {
    const char* how;
    const char* target;
    bool yes;  // every question answered
    int exitCode;
    std::string starts;
  } endings[] = {
      {"succeeded", kWebServer, true, 0, platform::resString(platform::strings::kDeploymentSucceeded)},
      {"went on past errors", kSunRI, true, 0, "The deployment went on past "},
      {"stopped", kWebServer, false, 3, platform::resString(platform::strings::kDeploymentStopped)},
  };
  for (const auto& e : endings) {
    SCOPED_TRACE(e.how);
    GuiWizard w;
    const fs::path webapps = w.temp.path() / "webapps";
    fs::create_directories(webapps);
    w.toStep1(e.target);
    if (std::string(e.target) == kWebServer) {
      setUpWebServer(w, webapps);
      // Without its home the web server asks whether to go on.
      if (!e.yes) w.typeIntoRow(w.rowOf("Web Server Home Directory"), "/nowhere");
    } else {
      fs::create_directories(w.temp.path() / "no sdk");
      w.clickRow(w.rowOf("Sun J2EE Home Directory"));
      w.find<QLineEdit>("gridTextHoover")->selectAll();
      QTest::keyClicks(w.find<QLineEdit>("gridTextHoover"),
                       QString::fromStdString((w.temp.path() / "no sdk").string()));
    }
    w.next();
    // The whole web application, so that its web files find their classes.
    if (std::string(e.target) == kWebServer) {
      for (TreeNode* category : w.window().webTree().roots())
        if (!category->checked) w.toggle(0, category);
    }
    while (w.page() < 4) w.next();
    w.ui.defaultAnswer = e.yes;
    const Finished run = finishAndWait(w);
    ASSERT_TRUE(run.done);
    EXPECT_EQ(w.window().endedWith(), e.exitCode) << run.err;
    EXPECT_FALSE(w.window().isVisible());
    COutputWindow& output = w.session->output();
    EXPECT_TRUE(output.isVisible());
    EXPECT_EQ(lastLine(output).rfind(e.starts, 0), 0u) << lastLine(output);
    EXPECT_TRUE(QString::fromStdString(lastLine(output)).endsWith(QString::fromStdString(logFileLine(w))))
        << lastLine(output);
    QSignalSpy ended(w.session.get(), &ui::CWizardSession::programEnded);
    output.close();
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended[0][0].toInt(), e.exitCode);
  }
}

// An error no step handles: its message, then the output window says what stopped the wizard.
// A question of the deployment is gone once answered: the output window keeps it with its
// answer, so that "stopped" has its reason above it, as the program's standard error has.
TEST(WizardWindow, TheOutputWindowKeepsTheQuestionThatStoppedTheDeployment) {
  GuiWizard w;
  const fs::path webapps = w.temp.path() / "webapps";
  fs::create_directories(webapps);
  w.toStep1(kWebServer);
  setUpWebServer(w, webapps);
  w.typeIntoRow(w.rowOf("Web Server Home Directory"), "/nowhere");
  while (w.page() < 4) w.next();
  CQtUserInterface boxes;
  w.session->listenTo(boxes);

  QString asked, answer;
  uitest::whenModalOpens([&](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(box, nullptr);
    asked = box->text();
    answer = box->button(QMessageBox::No)->text().remove('&');
    box->button(QMessageBox::No)->click();
  });
  const Finished run = finishAndWait(w);
  ASSERT_TRUE(run.done);
  EXPECT_EQ(w.window().endedWith(), 3) << run.err;
  ASSERT_TRUE(asked.contains("/nowhere")) << asked.toStdString();
  // The question's lines without the box's empty ones, the answer after the last.
  const QString shown = w.session->output().text();
  const qsizetype at = shown.indexOf(asked.section('\n', 0, 0));
  const qsizetype answered = shown.indexOf("\nResume Deployment? " + answer + "\n");
  EXPECT_GE(at, 0) << shown.toStdString();
  EXPECT_GT(answered, at) << shown.toStdString();
  EXPECT_EQ(shown.mid(at, answered - at).count("\n\n"), 0) << shown.toStdString();
  EXPECT_LT(
      answered,
      shown.lastIndexOf(QString::fromStdString(platform::resString(platform::strings::kDeploymentStopped))));
}

TEST(WizardWindow, AnErrorsOkLeavesTheOutputWindowWithWhatStoppedTheWizard) {
  GuiWizard w(uitest::sampleModel(), [](CQuayloCfg& quaylo) {
    CDeployTargetCfg cfg;
    cfg.setName("No Such Server");
    cfg.setClass("deploy.nosuch");
    quaylo.addTarget(std::move(cfg));
  });
  QSignalSpy ended(w.session.get(), &ui::CWizardSession::programEnded);
  w.toStep1("No Such Server");
  w.next();
  ASSERT_EQ(w.ui.messages.size(), 1u);
  EXPECT_EQ(w.ui.messages[0].icon, platform::MessageIcon::Error);
  EXPECT_EQ(w.window().endedWith(), 1);
  EXPECT_EQ(ended.count(), 0);
  COutputWindow& output = w.session->output();
  EXPECT_TRUE(output.isVisible());
  EXPECT_EQ(lastLine(output), QString::fromStdString(platform::resString(platform::strings::kWizardStopped))
                                      .arg(QString::fromStdString(w.ui.messages[0].text))
                                      .toStdString() +
                                  " " + logFileLine(w));
  output.close();
  ASSERT_EQ(ended.count(), 1);
  EXPECT_EQ(ended[0][0].toInt(), 1);
}

TEST(WizardWindow, CancelBeforeAnyDeploymentEndsTheProgramAtOnce) {
  GuiWizard w;
  QSignalSpy ended(w.session.get(), &ui::CWizardSession::programEnded);
  w.click("cmdNav_1");
  ASSERT_EQ(ended.count(), 1);
  EXPECT_EQ(ended[0][0].toInt(), 0);
}

// ---- The server's home -----------------------------------------------------------------------------

TEST(WizardWindow, StepTwoSaysWhenTheServersHomeLacksItsToolAndStillGoesOn) {
  GuiWizard w;
  w.toStep1(kSunRI);
  auto* note = w.find<QLabel>("lblServerNote");
  ASSERT_NE(note, nullptr);
  // The shipped home is not on this machine.
  const std::string home = w.property("Sun J2EE Home Directory").value;
  ASSERT_FALSE(fs::exists(home + "/bin/deploytool"));
  EXPECT_TRUE(note->isVisible());
  for (const std::string& part :
       {home, std::string("bin/deploytool"), std::string("\"Sun J2EE Home Directory\""),
        std::string("--descriptors-only")})
    EXPECT_NE(note->text().toStdString().find(part), std::string::npos)
        << part << " in " << note->text().toStdString();
  EXPECT_EQ(note->accessibleDescription(), note->text());

  // A home with the tool clears it as it is typed; a target without one shows none.
  const fs::path sdk = w.temp.path() / "sdk";
  testsupport::writeFile(sdk / "bin" / "deploytool", "");
  w.clickRow(w.rowOf("Sun J2EE Home Directory"));
  w.find<QLineEdit>("gridTextHoover")->selectAll();
  QTest::keyClicks(w.find<QLineEdit>("gridTextHoover"), QString::fromStdString(sdk.string()));
  EXPECT_FALSE(note->isVisible());
  QTest::keyClick(w.find<QLineEdit>("gridTextHoover"), Qt::Key_Backspace);
  EXPECT_TRUE(note->isVisible());

  // A line, not a stop.
  w.next();
  EXPECT_EQ(w.page(), 2);
  EXPECT_TRUE(w.ui.messages.empty());
}

// ---- The window's thread -----------------------------------------------------------------------

// Torn down while its deployment runs and waits for the window's controls, the wizard ends
// instead of waiting for ever.
TEST(WizardWindow, TearingTheWindowsDownWhileADeploymentWaitsForThemEnds) {
  auto w = std::make_unique<GuiWizard>();
  const fs::path webapps = w->temp.path() / "webapps";
  fs::create_directories(webapps);
  w->toStep1(kWebServer);
  setUpWebServer(*w, webapps);
  while (w->page() < 4) w->next();
  const std::string settings = w->settingsFile();
  std::atomic<bool> tornDown = false;
  // Not a timed check: a stop for a run that would otherwise never end.
  std::thread watchdog([&] {
    for (int i = 0; i < 1200 && !tornDown; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (tornDown) return;
    std::cerr << "the wizard's teardown waits for its deployment, which waits for the wizard\n";
    std::_Exit(1);
  });
  testing::internal::CaptureStderr();
  w->click("cmdNav_4");  // the deployment reads the controls on the window's thread at once
  ASSERT_TRUE(w->window().isDeploying());
  w->session.reset();
  tornDown = true;
  watchdog.join();
  testing::internal::GetCapturedStderr();
  // It was served to its end: the settings written first, the web archive last.
  EXPECT_TRUE(fs::exists(settings));
  EXPECT_TRUE(fs::exists(webapps / "shop.war"));
}

// The deployment runs beside the window: its Cancel stays there while the wizard waits for the
// web server, and ends the wizard after the question the close box asks, with the exit code
// of a stopped deployment.
TEST(WizardWindow, CancelEndsTheWizardWhileTheDeploymentWaitsForTheWebServer) {
  GuiWizard w;
  const fs::path webapps = w.temp.path() / "webapps";
  fs::create_directories(webapps);
  w.toStep1(kWebServer);
  auto enter = [&](const std::string& property, const std::string& value) {
    w.clickRow(w.rowOf(property));
    auto* box = w.find<QLineEdit>("gridTextHoover");
    box->selectAll();
    QTest::keyClicks(box, QString::fromStdString(value));
  };
  enter("Destination Directory", webapps.string());
  enter("Web Server URL", "http://127.0.0.1:1");  // nothing answers there
  enter("Web Server Wait (seconds)", "5");
  w.next();
  w.toggle(0, w.node(0, "Web Files"));
  w.next();
  ASSERT_EQ(w.page(), 4);

  testing::internal::CaptureStderr();
  QSignalSpy ended(&w.window(), &frmWizard::processEnded);
  QSignalSpy finished(&w.window(), &frmWizard::deploymentFinished);
  w.click("cmdNav_4");
  const bool waiting = QTest::qWaitFor(
      [&] { return w.session->output().text().contains("+++ Waiting up to 5 seconds"); }, 60000);
  EXPECT_TRUE(waiting);
  EXPECT_TRUE(w.window().isDeploying());
  EXPECT_TRUE(enabled(w, "cmdNav_1"));
  EXPECT_FALSE(enabled(w, "cmdNav_4"));
  EXPECT_FALSE(enabled(w, "cmdNav_2"));
  w.click("cmdNav_1");
  ASSERT_FALSE(w.ui.prompts.empty());
  EXPECT_EQ(w.ui.prompts.back().text, "A deployment is running. End it and close the wizard?");
  // The deployment did not run to its end: stopped, as after a question answered No.
  ASSERT_GE(ended.count(), 1);
  EXPECT_EQ(ended.at(0).at(0).toInt(), 3);
  EXPECT_FALSE(w.window().isVisible());
  // Here the process goes on where the program's ends: the deployment finishes before the
  // window goes.
  EXPECT_TRUE(finished.count() == 1 || finished.wait(60000));
  testing::internal::GetCapturedStderr();
}

// The close box's question during a deployment is the wizard's own: answered No, the
// deployment goes on (to the wait's error here), and the question is not kept with the
// deployment's output.
TEST(WizardWindow, TheWizardsOwnQuestionDuringADeploymentIsNotKeptInTheOutputWindow) {
  GuiWizard w;
  const fs::path webapps = w.temp.path() / "webapps";
  fs::create_directories(webapps);
  w.toStep1(kWebServer);
  setUpWebServer(w, webapps);
  w.typeIntoRow(w.rowOf("Web Server URL"), "http://127.0.0.1:1");  // nothing answers there
  w.clickRow(w.rowOf("Web Server Wait (seconds)"));
  w.find<QLineEdit>("gridTextHoover")->selectAll();
  QTest::keyClicks(w.find<QLineEdit>("gridTextHoover"), "3");
  while (w.page() < 4) w.next();
  CQtUserInterface boxes;
  w.session->listenTo(boxes);

  testing::internal::CaptureStderr();
  QSignalSpy finished(&w.window(), &frmWizard::deploymentFinished);
  w.click("cmdNav_4");
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return w.session->output().text().contains("+++ Waiting up to 3 seconds"); }, 60000));
  QString asked;
  uitest::whenModalOpens([&](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(box, nullptr);
    asked = box->text();
    box->button(QMessageBox::No)->click();
    // The wait then fails, and its error is shown.
    uitest::whenModalOpens([](QWidget* error) { static_cast<QDialog*>(error)->accept(); });
  });
  w.click("cmdNav_1");
  EXPECT_TRUE(finished.count() == 1 || finished.wait(60000));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(asked.toStdString(), platform::resString(platform::strings::kDeploymentRunning));
  EXPECT_EQ(w.window().endedWith(), 1);
  EXPECT_FALSE(w.session->output().text().contains(asked)) << w.session->output().text().toStdString();
}

}  // namespace
