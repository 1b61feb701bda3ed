// The windows in German: every text of their own comes from the German string table, the help
// pages are German, and Qt's own buttons speak German too.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTranslator>
#include <optional>

#include "GuiWizard.h"
#include "platform/Paths.h"
#include "platform/ResourceLibrary.h"
#include "platform/ResourceStrings.h"
#include "ui/CHelpViewer.h"
#include "ui/COutputWindow.h"
#include "ui/CWizardSession.h"
#include "ui/frmDirSelection.h"
#include "ui/frmXMLEditor.h"

namespace {

using uitest::GuiWizard;

// Looks beside the executable. A missing table throws, so the test fails with the language named
// and does not go on with whatever strings were loaded before.
platform::ResourceLibrary table(const char* language) {
  std::optional<platform::ResourceLibrary> library =
      platform::ResourceLibrary::open(platform::exeDir(), language);
  if (!library) throw std::runtime_error(std::string("no string table for ") + language);
  return *library;
}

// The German strings while it lives, the English ones again after.
struct InGerman {
  InGerman() {
    const platform::ResourceLibrary german = table("de");
    platform::loadResourceStrings(&german);
  }
  // The loaded strings are shared by the whole process, so later tests in the same run would
  // otherwise see German texts.
  ~InGerman() {
    const platform::ResourceLibrary english = table("en");
    platform::loadResourceStrings(&english);
  }
};

// Removes the & that marks a shortcut letter, which would otherwise split a word and hide a match.
// English pieces and window texts both go through here, so they compare alike.
QString plain(QString text) { return text.remove('&'); }

// The pieces, between their placeholders, of every English text that German says otherwise.
std::vector<QString> englishOnlyPieces() {
  const platform::ResourceLibrary english = table("en");
  const platform::ResourceLibrary german = table("de");
  std::vector<QString> pieces;
  for (const auto& entry : platform::resourceStringIds()) {
    const QString en = plain(QString::fromStdString(english.loadString(entry.id, entry.width)));
    const QString de = plain(QString::fromStdString(german.loadString(entry.id, entry.width)));
    // A text that is the same in both languages says nothing about which one a window shows, and
    // would be reported wrongly.
    if (en == de) continue;
    // A window shows values where the table has placeholders, so only the words between them can
    // be found. An entry "Copy %1 to %2" would give "Copy" and "to"; the second is dropped for its
    // length, as it would also turn up inside German words such as "Autor".
    for (const QString& piece : en.split(QRegularExpression("%\\d"), Qt::SkipEmptyParts)) {
      const QString text = piece.trimmed();
      if (text.size() >= 4) pieces.push_back(text);
    }
  }
  return pieces;
}

// Every text a window shows or says: titles, captions, tips and accessible names.
void collect(QWidget* window, std::vector<std::pair<QString, QString>>& texts) {
  // findChildren goes down through all levels but leaves out the window itself, whose title counts
  // too, hence the prepend.
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* w : widgets) {
    const QString who = window->objectName() + "/" + w->objectName();
    for (const QString& t : {w->windowTitle(), w->toolTip(), w->accessibleName(), w->accessibleDescription()})
      if (!t.isEmpty()) texts.emplace_back(who, plain(t));
    if (auto* label = qobject_cast<QLabel*>(w)) texts.emplace_back(who, plain(label->text()));
    if (auto* button = qobject_cast<QAbstractButton*>(w)) texts.emplace_back(who, plain(button->text()));
    if (auto* frame = qobject_cast<QGroupBox*>(w)) texts.emplace_back(who, plain(frame->title()));
  }
}

TEST(GermanWindow, ShowsNoEnglishTextOfItsOwnAnywhere) {
  const std::vector<QString> english = englishOnlyPieces();
  // Guards the test itself: with no pieces to look for, the loops at the end would pass without
  // comparing anything.
  ASSERT_GT(english.size(), 50u);
  // Declared before the wizard, so the German strings are in place when its widgets are made and
  // stay until after it is destroyed.
  InGerman german;
  std::vector<std::pair<QString, QString>> texts;
  GuiWizard w;
  collect(&w.window(), texts);
  w.toStep1("Sun J2EE Reference Implementation (J2EE 1.3)");  // with its server's note
  w.clickRow(w.rowOf("Sun J2EE Home Directory"));             // the editors, named
  collect(&w.window(), texts);
  // Collects again on each page, as texts can change on the way; one pass at the end would miss
  // those that were replaced.
  while (w.page() < 4) {
    w.next();
    collect(&w.window(), texts);
  }
  collect(&w.session->output(), texts);
  collect(&w.session->help(), texts);
  {
    frmDirSelection folders;
    collect(&folders, texts);
  }
  {
    testsupport::ScopedTempDir dir(false);
    testsupport::writeFile(dir.path() / "broken.xml", "<a>");
    // The editor over the wizard: its longer German captions make it larger, not the wizard.
    const QSize wizard = w.window().layout()->minimumSize();
    frmXMLEditor editor(&w.window());
    editor.addFile((dir.path() / "broken.xml").string());
    editor.selectFile(0);
    editor.show();
    QApplication::processEvents();
    EXPECT_GT(editor.width(), 634);
    EXPECT_EQ(w.window().layout()->minimumSize(), wizard);
    collect(&editor, texts);
  }
  // The last word of the output window after an error's OK.
  w.session->output().showLastWord(
      QString::fromStdString(platform::resString(platform::strings::kWizardStopped)).arg("x"));
  // Takes the last line only, which is where showLastWord has just put its text, and leaves the
  // log before it out of the comparison.
  texts.emplace_back("output", w.session->output().text().split('\n').last());

  for (const auto& [who, text] : texts) {
    for (const QString& piece : english)
      EXPECT_FALSE(text.contains(piece)) << who.toStdString() << ": \"" << text.toStdString()
                                         << "\" holds the English \"" << piece.toStdString() << "\"";
  }
}

TEST(GermanWindow, HelpPagesAndQtsOwnButtonsAreGerman) {
  InGerman german;
  for (const char* topic :
       {"jee_app_deploy_wiz_dlg", "jee_sel_app_server_dlg", "jee_edit_props_dlg", "jee_sel_mod_elem_web_dlg",
        "jee_sel_mod_elem_ejb_dlg", "jee_deploy_summary_dlg", "jee_xml_deploy_desc_dlg"}) {
    EXPECT_TRUE(CHelpViewer::pageFor(topic).endsWith(QString("/help/de/") + topic + ".html"))
        << CHelpViewer::pageFor(topic).toStdString();
  }
  CHelpViewer help;
  // An unknown topic still gets a text of its own instead of an empty window, and that text has to
  // be German as well.
  help.showTopic("no_such_topic");
  EXPECT_TRUE(help.text().startsWith("Zum Thema")) << help.text().toStdString();

  // Must stay alive until the buttons are read: a QTranslator takes itself out of the application
  // when it is destroyed. It also has to be installed before the box is made, whose button texts
  // are set then.
  const std::unique_ptr<QTranslator> qtTexts = ui::installQtTranslations();
  ASSERT_NE(qtTexts, nullptr) << "Debian's Qt translations (qt6-translations-l10n) are not installed";
  QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(plain(box.button(QMessageBox::Yes)->text()), "Ja");
  EXPECT_EQ(plain(box.button(QMessageBox::No)->text()), "Nein");
}

// Here null means that there is nothing to install, as the English strings are loaded; in the test
// above, with German ones, it means that Qt's translation was not found.
TEST(GermanWindow, TheEnglishWindowLoadsNoQtTranslation) { EXPECT_EQ(ui::installQtTranslations(), nullptr); }

}  // namespace
