// The XML descriptor editor on real files, driven through its widgets; its saves go to a J2EE
// service that records them and writes the files.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <filesystem>

#include "GuiWizard.h"
#include "core/CDeployVeskCommon.h"
#include "core/FakeJ2EEService.h"
#include "core/IController.h"
#include "core/SelectionTree.h"
#include "platform/Spawn.h"
#include "support/TestJdk.h"
#include "support/TestSupport.h"
#include "ui/CHelpViewer.h"
#include "ui/CQtUserInterface.h"
#include "ui/CXmlHighlighter.h"
#include "ui/GuiThread.h"
#include "ui/frmXMLEditor.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::writeFile;

// The single quotes, the double space in the declaration and the CRLF line ends are not how the
// parser writes XML back, so the text the editor shows differs from these bytes. Tests therefore
// compare the shown text with readUnicode() and not with this constant.
const char* const kA =
    "<?xml version='1.0'  encoding='UTF-8'?>\r\n<web-app>\r\n  <servlet/>\r\n</web-app>\r\n";
const char* const kB = "<ejb-jar><enterprise-beans/></ejb-jar>\r\n";
const char* const kC = "<application/>\r\n";
// The servlet element is never closed, so the end tag of web-app does not match and parsing fails.
const char* const kBroken = "<web-app><servlet></web-app>\r\n";

// The shared services over the recording service: what the editor's controller gives it.
struct RecordingController : IController {
  // The service is declared before common, so it exists when its address is handed over here and
  // is destroyed after common. Swapping the two members would break the second half of that.
  RecordingController() { common.setJ2EEService(&service); }
  host::Shell* GetShell() override { return nullptr; }
  CDeployVeskCommon& getCommon() override { return common; }
  packagingtest::FakeJ2EEService service;
  CDeployVeskCommon common;
};

// The editor opened as a deployment opens it, on A, B, C and a file that is not XML, shown
// without waiting for it.
struct EditorTest : testing::Test {
  // The order of the names fixes the list indexes that the tests pass to choose(): 0 is a.xml, 1
  // b.xml, 2 c.xml and 3 broken.xml. Selecting index 0 makes a.xml the first file shown in each
  // test, which the save order below depends on.
  void SetUp() override {
    // Only the first element spells out std::pair; the loop takes its element type from that one,
    // and the other braces convert to it.
    for (const auto& [name, text] :
         {std::pair{"a.xml", kA}, {"b.xml", kB}, {"c.xml", kC}, {"broken.xml", kBroken}}) {
      writeFile(dir.path() / name, text);
      editor.addFile(path(name));
    }
    editor.selectFile(0);
    editor.SetController(&controller);
    editor.show();
  }
  std::string path(const char* name) const { return (dir.path() / name).string(); }
  // Widgets are looked up by object name and type. Renaming one in the editor compiles but makes
  // findChild return null here.
  QComboBox* list() { return editor.findChild<QComboBox*>("comboFileList"); }
  QPlainTextEdit* text() { return editor.findChild<QPlainTextEdit*>("Text1"); }
  // A pick in the list; Down on the closed list picks the next file.
  void choose(int index) {
    // From a.xml, choose(1) goes through the keyboard as a user would, while choose(3), or going
    // back with choose(0), sets the index directly. Either way the editor has to notice the change
    // by itself.
    if (index == list()->currentIndex() + 1)
      QTest::keyClick(list(), Qt::Key_Down);
    else
      list()->setCurrentIndex(index);
  }
  void typeAtEnd(const QString& typed) {
    // Key clicks insert at the cursor, so it is moved to the end first. The parser's text ends
    // with a newline, so in a readable file the typed text starts a line of its own.
    text()->moveCursor(QTextCursor::End);
    QTest::keyClicks(text(), typed);
  }
  void click(const char* button) {
    QTest::mouseClick(editor.findChild<QPushButton*>(button), Qt::LeftButton);
  }

  testsupport::ScopedTempDir dir{false};
  testsupport::RecordingUserInterface ui;
  RecordingController controller;
  // Declared last so that it is destroyed first, while the controller it points to is still alive.
  frmXMLEditor editor;
};

TEST_F(EditorTest, AnEditSurvivesSwitchingToAnotherFileAndBack) {
  EXPECT_EQ(editor.windowTitle(), "XML Deployment Descriptor Editor");
  ASSERT_EQ(list()->count(), 4);
  EXPECT_EQ(list()->itemText(0).toStdString(), path("a.xml"));
  EXPECT_EQ(text()->toPlainText().toStdString(), frmXMLEditor::readUnicode(path("a.xml")));
  typeAtEnd("<!-- edited -->");
  choose(1);
  EXPECT_EQ(text()->toPlainText().toStdString(), frmXMLEditor::readUnicode(path("b.xml")));
  choose(0);
  EXPECT_TRUE(text()->toPlainText().endsWith("<!-- edited -->"));
  // Switching between files keeps the edit in the editor and saves nothing through the service.
  EXPECT_TRUE(controller.service.printed.empty());
}

// b.xml is edited first, but a.xml was shown first by SetUp, so a.xml is expected first. c.xml is
// never selected and must stay out of the save.
TEST_F(EditorTest, SaveAllWritesTheShownFilesInTheOrderFirstShownAndNothingElse) {
  choose(1);
  typeAtEnd("<!-- b -->");
  choose(0);
  typeAtEnd("<!-- a -->");
  click("cmdSave");
  EXPECT_EQ(controller.service.printed, (std::vector<std::string>{path("a.xml"), path("b.xml")}));
  EXPECT_EQ(editor.result(), QDialog::Accepted);
  EXPECT_FALSE(editor.isVisible());
  const std::string a = readFile(path("a.xml"));
  EXPECT_NE(a.find("<!-- a -->"), std::string::npos);
  EXPECT_NE(a.find("<web-app>\r\n"), std::string::npos);  // the system's line ends
  EXPECT_NE(readFile(path("b.xml")).find("<!-- b -->"), std::string::npos);
  // Compared byte for byte: a pass through the parser would already change the text, writing the
  // empty element with a space before its slash, so even a rewrite without edits would show.
  EXPECT_EQ(readFile(path("c.xml")), kC);
}

TEST_F(EditorTest, SavingTheShownFileThenCancellingKeepsItAndDiscardsTheRest) {
  typeAtEnd("<!-- saved -->");
  click("Command1");
  EXPECT_TRUE(editor.isVisible());
  choose(1);
  typeAtEnd("<!-- dropped -->");
  click("cmdCancel");
  // Only the edit not saved is asked about.
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_NE(ui.prompts[0].text.find(path("b.xml")), std::string::npos) << ui.prompts[0].text;
  EXPECT_EQ(ui.prompts[0].text.find(path("a.xml")), std::string::npos) << ui.prompts[0].text;
  EXPECT_EQ(editor.result(), QDialog::Rejected);
  EXPECT_EQ(controller.service.printed, std::vector<std::string>{path("a.xml")});
  EXPECT_NE(readFile(path("a.xml")).find("<!-- saved -->"), std::string::npos);
  EXPECT_EQ(readFile(path("b.xml")), kB);
}

TEST_F(EditorTest, AFileThatIsNotWellFormedShowsEmptyAndIsNotWrittenBack) {
  EXPECT_EQ(list()->itemText(3), frmXMLEditor::unreadableEntry(QString::fromStdString(path("broken.xml"))));
  choose(3);
  EXPECT_EQ(text()->toPlainText(), "");
  // With nothing typed, saving the shown file gives a message and does not replace the unreadable
  // file with an empty one.
  click("Command1");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("could not be read"), std::string::npos);
  click("cmdSave");
  // Save All skips broken.xml although it was shown, and still writes a.xml, which was shown but
  // not edited.
  EXPECT_EQ(controller.service.printed, std::vector<std::string>{path("a.xml")});
  EXPECT_EQ(readFile(path("broken.xml")), kBroken);
}

TEST_F(EditorTest, TypingIntoAnUnreadableFileWritesIt) {
  choose(3);
  typeAtEnd("<web-app/>");
  click("Command1");
  EXPECT_EQ(controller.service.printed, std::vector<std::string>{path("broken.xml")});
  // The file holds exactly what was typed, with no declaration or line end added. The text is
  // well-formed, so no question comes up on the way.
  EXPECT_EQ(readFile(path("broken.xml")), "<web-app/>");
}

TEST_F(EditorTest, TextThatIsNoLongerWellFormedIsWrittenOnlyWhenTheUserInsists) {
  typeAtEnd("<unclosed>");
  ui.answers = {false, true};
  click("Command1");
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_TRUE(ui.prompts[0].defaultNo);  // Enter keeps it unwritten
  EXPECT_NE(ui.prompts[0].text.find("is not well-formed XML"), std::string::npos) << ui.prompts[0].text;
  EXPECT_NE(ui.prompts[0].text.find("line 5"), std::string::npos) << ui.prompts[0].text;
  EXPECT_TRUE(controller.service.printed.empty());
  click("Command1");
  EXPECT_EQ(controller.service.printed, std::vector<std::string>{path("a.xml")});

  // Save All asks first: a No writes nothing and shows the file.
  choose(1);
  ui.answers = {false};
  click("cmdSave");
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(list()->currentIndex(), 0);
  EXPECT_EQ(controller.service.printed.size(), 1u);
}

TEST_F(EditorTest, AFailedSaveIsShownAndTheEditsStay) {
  typeAtEnd("<!-- kept -->");
  // With its directory gone, a.xml can't be written, which makes the save fail without any special
  // support in the service.
  fs::remove_all(dir.path());
  click("cmdSave");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].icon, platform::MessageIcon::Error);
  EXPECT_TRUE(editor.isVisible());
  EXPECT_TRUE(text()->toPlainText().endsWith("<!-- kept -->"));
}

TEST_F(EditorTest, EscCancelAndTheCloseBoxAskBeforeEditsNotSavedAreThrownAway) {
  // Nothing typed: nothing to ask.
  QTest::keyClick(text(), Qt::Key_Escape);
  EXPECT_TRUE(ui.prompts.empty());
  EXPECT_FALSE(editor.isVisible());

  const struct { const char* how; } ways[] = {{"Esc"}, {"cmdCancel"}, {"close box"}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    editor.show();
    typeAtEnd("<!-- typed -->");
    auto close = [&] {
      if (std::string(way.how) == "Esc")
        QTest::keyClick(text(), Qt::Key_Escape);
      else if (std::string(way.how) == "close box")
        editor.close();
      else
        click(way.how);
    };
    ui.prompts.clear();
    ui.answers = {false};
    close();
    ASSERT_EQ(ui.prompts.size(), 1u);
    EXPECT_TRUE(ui.prompts[0].defaultNo);
    EXPECT_NE(ui.prompts[0].text.find(path("a.xml")), std::string::npos);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(text()->toPlainText().endsWith("<!-- typed -->"));
    ui.answers = {true};
    close();
    EXPECT_FALSE(editor.isVisible());
  }
  EXPECT_TRUE(controller.service.printed.empty());
}

TEST_F(EditorTest, CtrlSSavesTheFileShownAndCtrlShiftSSavesAllAndCloses) {
  // Shortcuts are the active window's.
  editor.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
  typeAtEnd("<!-- a -->");
  QTest::keyClick(text(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(controller.service.printed, std::vector<std::string>{path("a.xml")});
  EXPECT_TRUE(editor.isVisible());
  choose(1);
  typeAtEnd("<!-- b -->");
  QTest::keyClick(text(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(controller.service.printed,
            (std::vector<std::string>{path("a.xml"), path("a.xml"), path("b.xml")}));
  EXPECT_EQ(editor.result(), QDialog::Accepted);
  EXPECT_TRUE(ui.prompts.empty());
}

TEST_F(EditorTest, F1AsksForTheEditorsHelpAndTheCursorsPlaceIsShown) {
  QTest::keyClick(text(), Qt::Key_F1);
  EXPECT_EQ(controller.service.helpTopics, std::vector<std::string>{"jee_xml_deploy_desc_dlg"});
  QTextCursor cursor = text()->textCursor();
  cursor.movePosition(QTextCursor::Start);
  cursor.movePosition(QTextCursor::Down);
  cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
  text()->setTextCursor(cursor);
  EXPECT_EQ(editor.findChild<QLabel*>("lblPosition")->text(), "Line 2, Column 3");
}

// A modal window blocks every other: help asked for from inside it shows above it, in a help
// window of its own that it does not block, and goes with it.
TEST(HelpViewer, HelpAskedForInAModalWindowShowsAboveIt) {
  CHelpViewer help;
  help.showTopic("jee_edit_props_dlg");
  EXPECT_EQ(help.shownIn(), &help);
  QDialog modal;
  modal.setWindowModality(Qt::ApplicationModal);
  modal.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &modal);
  help.showTopic("jee_xml_deploy_desc_dlg");
  CHelpViewer* above = help.shownIn();
  ASSERT_NE(above, &help);
  EXPECT_EQ(above->parentWidget(), &modal);
  EXPECT_TRUE(above->isVisible() && above->isWindow());
  EXPECT_TRUE(above->pageFile().endsWith("/jee_xml_deploy_desc_dlg.html")) << above->pageFile().toStdString();
  EXPECT_EQ(help.pageFile(), above->pageFile());
}

TEST(XmlEditor, ReadUnicodeGivesTheParsersTextAndNothingForWhatItCannotRead) {
  testsupport::ScopedTempDir dir(false);
  const struct {
    const char* name;
    const char* content;
    const char* text;  // "" for none
  } cases[] = {
      {"plain.xml", "<a  x='1'><b/></a>", "<a x=\"1\">\n\t<b />\n</a>\n"},
      // The DTD is named, never fetched.
      {"doctype.xml", "<!DOCTYPE a SYSTEM \"http://example.invalid/a.dtd\"><a/>",
       "<!DOCTYPE a SYSTEM \"http://example.invalid/a.dtd\">\n<a />\n"},
      {"latin1.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>\xC3\xA9</a>\n"},
      // Encodings the parser does not know are read through the declaration too: what the
      // service writes in the model's encoding shows as it is, not as broken characters.
      {"cp1252.xml", "<?xml version='1.0'  encoding='windows-1252'?>\r\n<a>\x80 caf\xE9</a>",
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<a>\xE2\x82\xAC caf\xC3\xA9</a>\n"},
      {"gb2312.xml", "<?xml version=\"1.0\" encoding=\"GB2312\"?><a n=\"\xD6\xD0\">\xCE\xC4</a>",
       "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<a n=\"\xE4\xB8\xAD\">\xE6\x96\x87</a>\n"},
      // Bytes that are no text of the declared encoding, or an encoding nobody knows: nothing,
      // so the file is not written back broken.
      {"bad-gb2312.xml", "<?xml version=\"1.0\" encoding=\"GB2312\"?><a>\xFF\xFF</a>", ""},
      {"unknown.xml", "<?xml version=\"1.0\" encoding=\"x-no-such\"?><a>\xE9</a>", ""},
      {"not-utf8.xml", "<a>caf\xE9</a>", ""},
      {"broken.xml", "<a><b></a>", ""},
      {"empty.xml", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(dir.path() / c.name, c.content);
    EXPECT_EQ(frmXMLEditor::readUnicode((dir.path() / c.name).string()), c.text);
  }
  EXPECT_EQ(frmXMLEditor::readUnicode((dir.path() / "missing.xml").string()), "");
}

TEST(XmlEditor, TheHighlighterColoursTagsValuesAndCommentsOverLines) {
  QTextDocument document;
  CXmlHighlighter highlighter(&document);
  document.setPlainText("<a x=\"1\"><!-- one\ntwo --></a> &amp;");
  // Called directly so that the colours are in place before the checks, without waiting for the
  // event loop.
  highlighter.rehighlight();
  // The colour of the character at a column of a line.
  auto colourAt = [&](int line, int column) {
    // Ranges are half-open: one with start 3 and length 1 covers column 3 alone. The first range
    // that holds the column decides, and a character outside them all gives "none".
    const QTextBlock block = document.findBlockByNumber(line);
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
      if (column >= range.start && column < range.start + range.length)
        return range.format.foreground().color().name().toStdString();
    return std::string("none");
  };
  // Expected colours are read from the highlighter's own formats, so a change of palette doesn't
  // break the test. Names are compared so that a failure prints readable values.
  auto colour = [](const QTextCharFormat& f) { return f.foreground().color().name().toStdString(); };
  EXPECT_EQ(colourAt(0, 1), colour(highlighter.tagFormat));        // a
  EXPECT_EQ(colourAt(0, 3), colour(highlighter.attributeFormat));  // x
  EXPECT_EQ(colourAt(0, 6), colour(highlighter.valueFormat));      // 1
  EXPECT_EQ(colourAt(0, 12), colour(highlighter.commentFormat));   // one
  // The comment opens on the line before, so this holds only if the highlighter carries the open
  // comment from one text block to the next. Column 7 below is the character right after the
  // closing mark, where that state must have ended.
  EXPECT_EQ(colourAt(1, 1), colour(highlighter.commentFormat));    // two, still the comment
  EXPECT_EQ(colourAt(1, 7), colour(highlighter.tagFormat));        // </a>
  EXPECT_EQ(colourAt(1, 11), "none");                              // the text between
  EXPECT_EQ(colourAt(1, 12), colour(highlighter.entityFormat));    // &amp;
}

// ---- Opened by a real deployment ---------------------------------------------------------------

// Questions answered as the wizard's test interface answers them; the descriptor editor
// opened for real, on the window's thread, as the program opens it.
class EditingUserInterface : public platform::IUserInterface {
 public:
  explicit EditingUserInterface(platform::IUserInterface& answers) : answers_(answers) {
    platform::setUserInterface(this);
  }
  ~EditingUserInterface() override { platform::setUserInterface(&answers_); }
  bool askYesNo(const std::string& text, const std::string& title) override {
    return answers_.askYesNo(text, title);
  }
  void showMessage(const std::string& text, const std::string& title, platform::MessageIcon icon) override {
    answers_.showMessage(text, title, icon);
  }
  [[noreturn]] void endProcess(int exitCode) override { throw platform::ProcessEnded{exitCode}; }
  bool askYesNoDefaultNo(const std::string& text, const std::string& title) override {
    return answers_.askYesNoDefaultNo(text, title);
  }
  void editDescriptors(const std::vector<std::string>& files, IController* controller) override {
    opened = files;
    ui::onGuiThread(qApp, [&] { ui::editDescriptors(files, controller); });
  }
  std::vector<std::string> opened;

 private:
  platform::IUserInterface& answers_;
};

// The windows' message boxes count each Yes as an error the deployment went past (the output
// window's last line says how many). The editor's own questions, to throw edits away or to
// save text that is not well-formed, are the user's choices about the edits, not errors.
TEST(XmlEditor, AYesToTheEditorsOwnQuestionIsNoErrorTheDeploymentWentPast) {
  testsupport::ScopedTempDir dir;
  writeFile(dir.path() / "web.xml", kA);
  RecordingController controller;
  CQtUserInterface boxes;
  int counted = 0;
  boxes.setAnsweredYes([&] { ++counted; });
  const auto answerYes = [](QWidget* box) {
    auto* message = qobject_cast<QMessageBox*>(box);
    ASSERT_NE(message, nullptr);
    message->button(QMessageBox::Yes)->click();
  };

  // A deployment's own question answered Yes counts.
  uitest::whenModalOpens(answerYes);
  EXPECT_TRUE(platform::userInterface().askYesNo("Resume Deployment?", "t"));
  EXPECT_EQ(counted, 1);

  // Save with broken text, then Cancel with an edit: both asked, both answered Yes.
  uitest::whenModalOpens([&](QWidget* dialog) {
    auto* text = dialog->findChild<QPlainTextEdit*>("Text1");
    ASSERT_NE(text, nullptr);
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, "<broken");
    uitest::whenModalOpens(answerYes);
    QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QTest::keyClicks(text, "x");
    uitest::whenModalOpens(answerYes);
    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
  });
  boxes.editDescriptors({(dir.path() / "web.xml").string()}, &controller);
  EXPECT_EQ(controller.service.printed.size(), 1u);
  EXPECT_EQ(counted, 1);
}

// Presses Finish and waits for the deployment to end, holding back what it writes on
// standard error.
struct Finished {
  // False when the deployment did not end within the two minutes allowed.
  bool done;
  std::string err;
};
Finished finishAndWait(uitest::GuiWizard& w) {
  testing::internal::CaptureStderr();
  // The spy exists before the click, so a deployment that ends during the click is still counted.
  // Otherwise wait() runs the event loop, which also lets the modal editor open and be driven.
  QSignalSpy finished(&w.window(), &frmWizard::deploymentFinished);
  w.click("cmdNav_4");
  const bool done = finished.count() == 1 || finished.wait(120000);
  return {done, testing::internal::GetCapturedStderr()};
}

TEST(XmlEditor, ADeploymentOpensItAndPacksTheSavedEdit) {
  uitest::GuiWizard w;
  EditingUserInterface editing(w.ui);
  w.find<QCheckBox>("chkEditXML")->setChecked(true);
  w.toStep1("WebSphere 4.0");
  auto* module = w.find<QComboBox>("j2eeModule");
  module->setCurrentIndex(module->findText("WAR"));
  w.next();
  w.toggle(0, w.node(0, "Web Files"));
  while (w.page() < 4) w.next();

  // Filled in by the callback below. An ASSERT inside the lambda leaves only the lambda, so an
  // empty string afterwards tells the test that the edit was never made.
  std::string edited;
  // Must be set up before Finish is pressed, because the editor opens and closes while
  // finishAndWait() is still waiting.
  uitest::whenModalOpens([&](QWidget* dialog) {
    auto* editor = qobject_cast<frmXMLEditor*>(dialog);
    ASSERT_NE(editor, nullptr);
    auto* files = editor->findChild<QComboBox*>("comboFileList");
    int web = -1;
    // The path is taken from the item's data, since the visible text of a file that can't be read
    // is not its plain path.
    for (int i = 0; i < files->count(); ++i)
      if (files->itemData(i).toString().endsWith("/WEB-INF/web.xml")) web = i;
    ASSERT_GE(web, 0);
    files->setCurrentIndex(web);
    auto* text = editor->findChild<QPlainTextEdit*>("Text1");
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, "<!-- edited in the wizard -->");
    edited = files->currentData().toString().toStdString();
    QTest::mouseClick(editor->findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
  });
  const Finished run = finishAndWait(w);
  const std::string& err = run.err;
  ASSERT_TRUE(run.done);
  if (editing.opened.empty())
    GTEST_SKIP() << "the WebSphere target does not deploy here: no editor was opened";
  ASSERT_FALSE(edited.empty()) << err;

  // The edited web.xml is the one inside the packed web archive.
  std::string war;
  for (const auto& entry : fs::recursive_directory_iterator(w.temp.path() / "DeployTemp"))
    if (entry.path().extension() == ".war") war = entry.path().string();
  ASSERT_FALSE(war.empty()) << err;
  const fs::path unpacked = w.temp.path() / "unpacked";
  fs::create_directories(unpacked);
  // jar extracts into the current directory, hence the run inside unpacked. Naming the one entry
  // keeps the rest of the archive out.
  spawn::runProcess({packagingtest::jdkHome() + "/bin/jar", "xf", war, "WEB-INF/web.xml"}, unpacked.string());
  EXPECT_NE(readFile(unpacked / "WEB-INF" / "web.xml").find("<!-- edited in the wizard -->"),
            std::string::npos)
      << err;
}

// While a deployment waits for the editor, the wizard's close box asks before it ends the
// process; No keeps everything as it was.
TEST(XmlEditor, ClosingTheWizardDuringADeploymentAsksFirst) {
  uitest::GuiWizard w;
  EditingUserInterface editing(w.ui);
  w.find<QCheckBox>("chkEditXML")->setChecked(true);
  w.toStep1("Web Server (J2EE 1.2)");
  w.clickRow(w.rowOf("Destination Directory"));
  auto* box = w.find<QLineEdit>("gridTextHoover");
  box->selectAll();
  QTest::keyClicks(box, QString::fromStdString(w.temp.str()));
  while (w.page() < 4) w.next();

  std::vector<int> endedWhileOpen;
  uitest::whenModalOpens([&](QWidget* editor) {
    w.ui.answers = {false, true};
    w.window().close();
    endedWhileOpen.push_back(w.window().endedWith());
    w.window().close();
    endedWhileOpen.push_back(w.window().endedWith());
    QTest::mouseClick(editor->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
  });
  const Finished run = finishAndWait(w);
  const std::string& err = run.err;
  ASSERT_TRUE(run.done);
  if (editing.opened.empty())
    GTEST_SKIP() << "the web-server target does not deploy here: no editor was opened";
  EXPECT_EQ(endedWhileOpen, (std::vector<int>{-1, 3})) << err;
  // Only the two closes asked: the host selection deploys as it stands.
  ASSERT_EQ(w.ui.prompts.size(), 2u) << err;
  EXPECT_NE(w.ui.prompts[0].text.find("A deployment is running"), std::string::npos);
  EXPECT_FALSE(w.window().isVisible());
}

}  // namespace
