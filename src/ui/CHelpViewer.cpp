/*
 * Finds the HTML page for a help topic and displays it in a text browser. A request first settles
 * which window may show it: this one, or a second viewer parented to the active modal window. The
 * chosen viewer then looks the page up and brings itself to the front. The path found is kept in
 * this object in both cases, so callers need not know which window was used.
 */
#include "ui/CHelpViewer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/Paths.h"
#include "platform/ResourceStrings.h"
#include "ui/ResText.h"

namespace {

namespace strings = platform::strings;

using ui::resText;

// The help folders to look in: the string table's language first, then English.
QStringList helpFolders() {
  const QString help = QString::fromStdString(platform::dataDir()) + "/help";
  const QString language = resText(strings::kLanguage);
  QStringList folders;
  // With the language "de" the order is help/de, then help; with "en" or no language it is help
  // alone.
  if (!language.isEmpty() && language != "en") folders << help + "/" + language;
  folders << help;
  return folders;
}

}  // namespace

CHelpViewer::CHelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("helpViewer");
  setWindowTitle(resText(strings::kHelpTitle).arg(resText(15)));
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("helpText");
  browser_->setOpenExternalLinks(false);
  browser_->setAccessibleName(resText(strings::kNameHelp));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(520, 560);
}

QString CHelpViewer::pageFor(const std::string& topic) {
  const QStringList names = QString::fromStdString(topic).split(';', Qt::SkipEmptyParts);
  for (const QString& folder : helpFolders()) {
    // Folders are the outer loop, so language outranks name order: "a;b" tries de/b, de/a, b, a.
    for (auto name = names.crbegin(); name != names.crend(); ++name) {
      const QString file = QDir(folder).filePath(name->trimmed() + ".html");
      if (QFileInfo(file).isFile()) return file;
    }
  }
  return {};
}

void CHelpViewer::showTopic(const std::string& topic) {
  // A modal window blocks every other: its help goes in a window of its own.
  QWidget* modal = QApplication::activeModalWidget();
  // A viewer that is a child of the modal window is not blocked by it, so it shows the page
  // itself.
  if (modal && modal != this && modal != parentWidget()) {
    if (!overModal_ || overModal_->parentWidget() != modal) {
      delete overModal_;
      overModal_ = new CHelpViewer(modal);
      // Closing deletes the extra viewer, and the QPointer then reads null, so the next request
      // builds a new one.
      overModal_->setAttribute(Qt::WA_DeleteOnClose);
    }
    overModal_->showPage(topic);
    pageFile_ = overModal_->pageFile();
    return;
  }
  showPage(topic);
}

void CHelpViewer::showPage(const std::string& topic) {
  pageFile_ = pageFor(topic);
  if (pageFile_.isEmpty()) {
    browser_->setPlainText(
        resText(strings::kNoHelpPage)
            .arg(QString::fromStdString(topic),
                 QDir::toNativeSeparators(QString::fromStdString(platform::dataDir()) + "/help")));
  } else {
    browser_->setSource(QUrl::fromLocalFile(pageFile_));
  }
  QWidget::show();
  raise();
  activateWindow();
}

CHelpViewer* CHelpViewer::shownIn() const {
  // Once the extra viewer is closed or hidden, the answer falls back to this window.
  if (overModal_ && overModal_->isVisible()) return overModal_;
  return const_cast<CHelpViewer*>(this);
}

QString CHelpViewer::text() const { return browser_->toPlainText(); }
