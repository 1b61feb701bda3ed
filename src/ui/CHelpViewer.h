#pragma once

#include <QString>
#include <QWidget>
#include <string>

class QTextBrowser;

// The help window: one page per help topic, from the folder "help" beside the executable.
// A topic of several names separated by ";" shows the page of the last name that has one.
class CHelpViewer : public QWidget {
  Q_OBJECT

 public:
  explicit CHelpViewer(QWidget* parent = nullptr);

  // Shows the topic's page, or a page that says which file is missing.
  void showTopic(const std::string& topic);
  // The page file shown last; empty when none was found.
  QString pageFile() const { return pageFile_; }
  QString text() const;

  // The page file of a topic, empty when there is none.
  static QString pageFor(const std::string& topic);

 private:
  QTextBrowser* browser_;
  QString pageFile_;
};
