/*
 * Turns a help topic into an HTML file below the data folder and shows it in a text browser.
 * showTopic relies on pageFor for the search, and a topic without a page yields a message in the
 * same window.
 */
#include "ui/CHelpViewer.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/Paths.h"
#include "platform/ResourceStrings.h"

CHelpViewer::CHelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("helpViewer");
  setWindowTitle(QString::fromStdString(platform::resString(15)) + " - Help");
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("helpText");
  browser_->setOpenExternalLinks(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(520, 560);
}

QString CHelpViewer::pageFor(const std::string& topic) {
  const QDir folder(QString::fromStdString(platform::dataDir()) + "/help");
  const QStringList names = QString::fromStdString(topic).split(';', Qt::SkipEmptyParts);
  // Searches from the last name back. For "deploy; war" it tries war.html, trimmed of its blank,
  // and then deploy.html.
  for (auto name = names.crbegin(); name != names.crend(); ++name) {
    const QString file = folder.filePath(name->trimmed() + ".html");
    if (QFileInfo(file).isFile()) return file;
  }
  return {};
}

void CHelpViewer::showTopic(const std::string& topic) {
  // Set even when nothing is found, so pageFile() does not keep the page of an earlier topic.
  pageFile_ = pageFor(topic);
  if (pageFile_.isEmpty()) {
    browser_->setPlainText(
        QString("There is no help page for the topic \"%1\" in %2.")
            .arg(QString::fromStdString(topic),
                 QDir::toNativeSeparators(QString::fromStdString(platform::dataDir()) + "/help")));
  } else {
    browser_->setSource(QUrl::fromLocalFile(pageFile_));
  }
  show();
  raise();
  activateWindow();
}

QString CHelpViewer::text() const { return browser_->toPlainText(); }
