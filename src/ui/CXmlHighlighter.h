#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

// Colours XML as it is typed: tags, attribute names and values, comments, CDATA sections,
// processing instructions and declarations, entity references. Comments, CDATA sections
// and attribute values may run over several lines.
class CXmlHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  explicit CXmlHighlighter(QTextDocument* document);

  // What a block ends inside, and so where the next one starts.
  enum State { Text = -1, Comment = 1, Cdata, Declaration, Tag, DoubleQuoted, SingleQuoted };

  // The format each kind of text gets, for tests and themes.
  QTextCharFormat tagFormat, attributeFormat, valueFormat, commentFormat, declarationFormat, entityFormat,
      cdataFormat;

 protected:
  void highlightBlock(const QString& text) override;

 private:
  // From position at, within the given state; answers the position after what it coloured.
  int scanText(const QString& text, int at, State& state);
  int scanUntil(const QString& text, int at, const QString& end, const QTextCharFormat& format, State& state);
  int scanTag(const QString& text, int at, State& state);
  int scanValue(const QString& text, int at, QChar quote, State& state);
};
