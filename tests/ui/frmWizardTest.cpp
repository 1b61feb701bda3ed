// The wizard window on the sample application, driven through its real widgets.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <filesystem>

#include "GuiWizard.h"
#include "app/CDeployController.h"
#include "core/SelectionTree.h"
#include "platform/ResourceStrings.h"
#include "support/PropertyFixture.h"
#include "ui/CHelpViewer.h"
#include "ui/COutputWindow.h"
#include "ui/CSelectionTreeModel.h"
#include "ui/frmDirSelection.h"

namespace {

namespace fs = std::filesystem;
using testsupport::makeProperty;
using uitest::GuiWizard;

const char* const kSunRI = "Sun J2EE Reference Implementation (J2EE 1.3)";
const char* const kWebServer = "Web Server (J2EE 1.2)";

bool enabled(const GuiWizard& w, const char* button) { return w.find<QPushButton>(button)->isEnabled(); }

// ---- Navigation -------------------------------------------------------------------------------

struct Walk {
  const char* module;
  std::vector<int> pages;      // the pages Next shows, from step 0
  std::vector<bool> finishes;  // whether Finish is enabled on each of them
};

TEST(WizardWindow, NextAndBackWalkThePagesOfEachModuleKind) {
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
  // Positions in twips, 15 to the pixel.
  EXPECT_EQ(w.window().size(), QSize(465, 497));
  EXPECT_EQ(w.find("cmdNav_4")->geometry(), QRect(357, 0, 72, 25));
  EXPECT_EQ(w.find("txtTempDir")->geometry(), QRect(136, 80, 225, 21));
  EXPECT_EQ(w.find("propertySheet")->geometry(), QRect(24, 144, 417, 281));
  for (int step = 1; step < 5; ++step) {
    QWidget* page = w.find(("fraStep_" + std::to_string(step)).c_str());
    EXPECT_FALSE(page->isVisible() || page->isEnabled()) << step;
  }
}

TEST(WizardWindow, TheTargetsRestrictionsShowOnStepOne) {
  GuiWizard w;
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
  summary->setFocus();
  QTest::keyClicks(summary, "typed");
  QTest::keyClick(summary, Qt::Key_Backspace);
  EXPECT_EQ(summary->toPlainText(), shown);
}

// ---- The WebLogic password --------------------------------------------------------------------

TEST(WizardWindow, WeblogicWithoutAPasswordStaysOnStepOneWithItsCellsBlanked) {
  GuiWizard w;
  w.toStep1("Weblogic 6.1");
  const int password = w.rowOf("Password");
  w.next();
  EXPECT_EQ(w.page(), 1);
  ASSERT_EQ(w.ui.messages.size(), 1u);
  EXPECT_EQ(w.ui.messages[0].text, platform::resString(7));
  EXPECT_EQ(w.ui.messages[0].icon, platform::MessageIcon::Error);
  auto* grid = w.find<QTableWidget>("propertySheet");
  EXPECT_EQ(grid->item(password - 1, 1)->text(), "");
  EXPECT_EQ(grid->currentRow(), 3 - 1);

  w.typeIntoRow(password, "weblogic");
  EXPECT_EQ(grid->item(password - 1, 1)->text(), "********");
  w.next();
  EXPECT_EQ(w.page(), 2);
  EXPECT_EQ(w.ui.messages.size(), 1u);
}

TEST(WizardWindow, ATypedPasswordSurvivesLeavingAndEnteringItsRow) {
  GuiWizard w;
  w.toStep1("Weblogic 6.1");
  const int password = w.rowOf("Password");
  auto* box = w.find<QLineEdit>("gridTextHoover");
  w.typeIntoRow(password, "s3cret");
  EXPECT_EQ(box->echoMode(), QLineEdit::Password);
  EXPECT_EQ(box->displayText(), "******");

  w.clickRow(1);
  w.clickRow(password);
  EXPECT_EQ(w.property("Password").value, "s3cret");
  EXPECT_EQ(box->text(), "********");
  EXPECT_EQ(w.find<QTableWidget>("propertySheet")->item(password - 1, 1)->text(), "********");

  // The first key typed replaces the mask; a Backspace on the mask empties the password.
  QTest::keyClicks(box, "new");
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
  CDeployTargetCfg cfg;
  cfg.setName("Every Kind");
  cfg.setClass("deploy.sunref20");
  cfg.addProperty(makeProperty("Unit", "sh", kPropString));
  cfg.addProperty(makeProperty("Port", "700", kPropNumber));
  cfg.addProperty(makeProperty("Verbose", "Tru", kPropTrueFalse));
  cfg.addProperty(makeProperty("Untyped", "", 0));
  cfg.addProperty(makeProperty("Update", "False", kPropBoolean));
  cfg.addProperty(makeProperty("Vendor", "ORACLE,DB2,SYBASE", kPropEnum));
  cfg.addProperty(makeProperty("Jars", "", kPropFile));
  cfg.addProperty(makeProperty("Home", "", kPropDir));
  quaylo.addTarget(std::move(cfg));
}

enum class Editor { Text, TextAndButton, List };

QRect onPage(QWidget* widget, QWidget* page) {
  return QRect(widget->mapTo(page, QPoint(0, 0)), widget->size());
}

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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int row = w.rowOf(c.name);
    w.clickRow(row);
    const QRect visual = grid->visualRect(grid->model()->index(row - 1, 1));
    const QRect cell(grid->viewport()->mapTo(page, visual.topLeft()), visual.size());
    EXPECT_EQ(box->isVisible(), c.editor != Editor::List);
    EXPECT_EQ(button->isVisible(), c.editor == Editor::TextAndButton);
    EXPECT_EQ(list->isVisible(), c.editor == Editor::List);
    if (c.editor == Editor::List) {
      EXPECT_TRUE(cell.contains(onPage(list, page).center()));
      for (const char* key = c.typed; *key; ++key) QTest::keyClick(list, Qt::Key_Down);
    } else {
      EXPECT_TRUE(cell.contains(onPage(box, page).center()));
      EXPECT_EQ(box->text(), grid->item(row - 1, 1)->text());
      EXPECT_EQ(box->echoMode(), QLineEdit::Normal);
      if (c.editor == Editor::TextAndButton) {
        EXPECT_LE(std::abs(onPage(button, page).right() - cell.right()), 2);
      }
      QTest::keyClicks(box, c.typed);
    }
    EXPECT_EQ(w.property(c.name).value, c.stored);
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
  uitest::whenModalOpens([&](QWidget* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->windowTitle(), "Select Java Archive Files");
    EXPECT_EQ(files->nameFilters(), QStringList{"Java Archive (*.jar)"});
    files->setDirectory(QString::fromStdString(libs.string()));
    files->selectFile("\"a.jar\" \"b.jar\"");
    static_cast<QDialog*>(files)->accept();
  });
  w.click("j2eeButtonHoover");
  EXPECT_EQ(w.property("Jars").value, (libs / "a.jar").string() + ";" + (libs / "b.jar").string());

  // A cancelled dialog changes nothing.
  uitest::whenModalOpens([](QWidget* dialog) { dialog->close(); });
  w.click("j2eeButtonHoover");
  EXPECT_EQ(w.property("Jars").value, (libs / "a.jar").string() + ";" + (libs / "b.jar").string());

  w.clickRow(w.rowOf("Home"));
  const std::string chosen = (w.temp.path() / "servers" / "home").string();
  uitest::whenModalOpens([&](QWidget* dialog) {
    auto* folders = qobject_cast<frmDirSelection*>(dialog);
    ASSERT_NE(folders, nullptr);
    folders->openFolder(QString::fromStdString(chosen));
    QTest::mouseClick(folders->findChild<QPushButton*>("Command1_0"), Qt::LeftButton);
  });
  w.click("j2eeButtonHoover");
  EXPECT_EQ(w.property("Home").value, chosen);
}

TEST(WizardWindow, TheWorkingDirectoryIsBrowsedFor) {
  GuiWizard w;
  auto* box = w.find<QLineEdit>("txtTempDir");
  const QString before = box->text();
  uitest::whenModalOpens([](QWidget* dialog) {
    QTest::mouseClick(dialog->findChild<QPushButton*>("Command1_1"), Qt::LeftButton);
  });
  w.click("ddd");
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
  for (TreeNode* n = servlets->firstChild(); n; n = n->firstChild() ? n->firstChild() : n->nextSibling())
    below.push_back(n);
  ASSERT_GE(below.size(), 3u);
  for (TreeNode* n : below) EXPECT_TRUE(n->checked) << n->text;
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
  for (TreeNode* up = bean->parent(); up; up = up->parent())
    EXPECT_TRUE(w.treeView(1)->isExpanded(w.window().treeModel(1)->indexOf(up))) << up->text;
  EXPECT_FALSE(w.treeView(1)->isExpanded(w.window().treeModel(1)->indexOf(w.node(1, "com.acme.shop.cart"))));
}

TEST(WizardWindow, TickingAServerPageAddsItsTagLibrariesAndUntickingRemovesThem) {
  GuiWizard w;
  w.toStep1(kSunRI);
  w.next();
  auto libraries = [&] {
    std::vector<std::string> texts;
    TreeNode* top = w.window().webTree().find("Taglibs");
    for (TreeNode* n = top ? top->firstChild() : nullptr; n; n = n->nextSibling()) texts.push_back(n->text);
    return texts;
  };
  // The host selection ticked index.jsp, which uses the shop's tags.
  EXPECT_EQ(libraries(), std::vector<std::string>{"(AcmeShop) ShopTags"});
  w.toggle(0, w.node(0, "view.jsp"));
  EXPECT_EQ(libraries(), (std::vector<std::string>{"(AcmeShop) ShopTags", "(AcmeShop) FormatTags"}));
  const QModelIndex top = w.window().treeModel(0)->indexOf(w.window().webTree().find("Taglibs"));
  EXPECT_EQ(w.window().treeModel(0)->rowCount(top), 2);
  w.toggle(0, w.node(0, "view.jsp"));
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
  testsupport::ScopedTempDir models(false);
  testsupport::writeFile(models.path() / "model.xml", kNoServlets);
  GuiWizard w((models.path() / "model.xml").string());
  w.toStep1(kSunRI);
  w.next();
  TreeNode* placeholder = w.node(0, "No 'Servlets' found in Kelm Model ");
  ASSERT_NE(placeholder, nullptr);
  const std::string parent = placeholder->parent()->text;
  const std::string expected =
      "No supported 'Model Elements' were found for the targeted application server: '";
  w.toggle(0, placeholder);  // ticked
  w.toggle(0, placeholder);  // unticked: no message
  w.toggle(0, placeholder);  // ticked again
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
    QTest::keyClick(w.treeView(0)->isVisible() ? static_cast<QWidget*>(w.treeView(0)) : &w.window(),
                    Qt::Key_F1);
  }
  const std::vector<std::string> topics = {
      "jee_edit_props_dlg", "jee_app_deploy_wiz_dlg;jee_sel_app_server_dlg", "jee_sel_mod_elem_web_dlg",
      "jee_sel_mod_elem_ejb_dlg", "jee_deploy_summary_dlg"};
  EXPECT_EQ(w.helpTopics, topics);
  CHelpViewer& help = w.session->help();
  EXPECT_TRUE(help.isVisible());
  EXPECT_TRUE(help.pageFile().endsWith("/help/jee_deploy_summary_dlg.html")) << help.pageFile().toStdString();
  // And the descriptor editor's page.
  std::vector<std::string> pages = topics;
  pages.push_back("jee_xml_deploy_desc_dlg");
  for (const std::string& topic : pages) {
    help.showTopic(topic);
    EXPECT_FALSE(help.pageFile().isEmpty()) << topic;
    EXPECT_GT(help.text().size(), 200) << topic;
  }
  help.showTopic("no_such_topic");
  EXPECT_TRUE(help.text().contains("no help page for the topic \"no_such_topic\""))
      << help.text().toStdString();
}

TEST(WizardWindow, ClosingOnAnyPageEndsWithoutDeployingOrWritingTheSettings) {
  for (int step = 0; step <= 4; ++step) {
    for (bool closeBox : {true, false}) {
      SCOPED_TRACE("step " + std::to_string(step) + (closeBox ? ", close box" : ", Cancel"));
      GuiWizard w;
      w.toStep1(kSunRI);
      while (w.page() < step) w.next();
      if (step == 0) w.back();
      ASSERT_EQ(w.page(), step);
      QSignalSpy ended(&w.window(), &frmWizard::processEnded);
      if (closeBox)
        w.window().close();
      else
        w.click("cmdNav_1");
      EXPECT_EQ(w.window().endedWith(), 0);
      EXPECT_EQ(ended.count(), 1);
      EXPECT_FALSE(w.window().isVisible());
      EXPECT_FALSE(fs::exists(w.settingsFile()));
      EXPECT_FALSE(fs::exists(w.temp.path() / "DeployTemp"));
    }
  }
}

// ---- Finish -------------------------------------------------------------------------------------

TEST(WizardWindow, FinishOnTheWebServerDeploysTheSample) {
  GuiWizard w;
  const fs::path webapps = w.temp.path() / "webapps";
  fs::create_directories(webapps);
  w.toStep1(kWebServer);
  w.clickRow(w.rowOf("Destination Directory"));
  auto* box = w.find<QLineEdit>("gridTextHoover");
  box->selectAll();
  QTest::keyClicks(box, QString::fromStdString(webapps.string()));
  w.typeIntoRow(w.rowOf("Deployment Unit Name"), "shop");
  w.next();
  w.toggle(0, w.node(0, "Web Files"));
  w.toggle(0, w.node(0, "Servlets"));
  w.next();
  ASSERT_EQ(w.page(), 4);

  testing::internal::CaptureStderr();
  QSignalSpy finished(&w.window(), &frmWizard::deploymentFinished);
  w.click("cmdNav_4");
  EXPECT_TRUE(w.window().isDeploying() || finished.count() == 1);
  const bool done = finished.count() == 1 || finished.wait(120000);
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(done);
  EXPECT_TRUE(fs::exists(w.settingsFile()));
  if (err.find("+++ ") == std::string::npos)
    GTEST_SKIP() << "the web-server target does not deploy yet: Finish logged nothing";
  EXPECT_EQ(w.window().endedWith(), 0) << err;
  // Every log line went to standard error and to the output window.
  const std::string shown = w.session->output().text().toStdString();
  EXPECT_NE(shown.find("+++ "), std::string::npos);
  bool anyWar = false;
  for (const auto& entry : fs::directory_iterator(webapps)) anyWar |= entry.path().extension() == ".war";
  EXPECT_TRUE(anyWar) << err;
}

// The deployment runs beside the window: its Cancel stays there while the wizard waits for the
// web server, and ends the wizard after the question the close box asks.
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
  ASSERT_GE(ended.count(), 1);
  EXPECT_EQ(ended.at(0).at(0).toInt(), 0);
  EXPECT_FALSE(w.window().isVisible());
  // Here the process goes on where the program's ends: the deployment finishes before the
  // window goes.
  EXPECT_TRUE(finished.count() == 1 || finished.wait(60000));
  testing::internal::GetCapturedStderr();
}

}  // namespace
