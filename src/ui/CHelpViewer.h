#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

class QTextBrowser;

// The help window: one page per help topic, from the folder "help" beside the executable,
// in the language of the string table where the folder has one ("help/de"), else English.
// A topic of several names separated by ";" shows the page of the last name that has one.
//
// While a modal window is open (the descriptor editor, a dialog), the page shows in a help
// window of the modal one's own, above it, which it does not block; it goes with it.
class CHelpViewer : public QWidget {
  Q_OBJECT

 public:
  explicit CHelpViewer(QWidget* parent = nullptr);

  // Shows the topic's page, or a page that says which file is missing.
  void showTopic(const std::string& topic);
  // The page file shown last; empty when none was found.
  QString pageFile() const { return pageFile_; }
  QString text() const;
  // The window the last page was shown in: this one, or the one over a modal window.
  CHelpViewer* shownIn() const;

  // The page file of a topic, empty when there is none.
  static QString pageFor(const std::string& topic);

 private:
  void showPage(const std::string& topic);

  QTextBrowser* browser_;
  QString pageFile_;
  QPointer<CHelpViewer> overModal_;
};
