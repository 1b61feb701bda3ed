/*
 * Colours one text block at a time with a small state machine. highlightBlock picks up the state
 * the previous block ended in, hands the text to the scan method for that state, and stores the
 * final state for the next block. Each scan method colours a stretch, may change the state, and
 * returns the position after it. That position is always beyond the one it was given, which is
 * what ends the loop.
 */
#include "ui/CXmlHighlighter.h"

namespace {

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '-' || c == '.' || c == ':'; }

QTextCharFormat colouredFormat(const char* colour, bool bold = false, bool italic = false) {
  QTextCharFormat f;
  f.setForeground(QColor(colour));
  if (bold) f.setFontWeight(QFont::Bold);
  f.setFontItalic(italic);
  return f;
}

}  // namespace

CXmlHighlighter::CXmlHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document),
      tagFormat(colouredFormat("#1a4a9c", true)),
      attributeFormat(colouredFormat("#8b2a7a")),
      valueFormat(colouredFormat("#2a7a2a")),
      commentFormat(colouredFormat("#7f7f7f", false, true)),
      declarationFormat(colouredFormat("#2a7a8a")),
      entityFormat(colouredFormat("#b05a00")),
      cdataFormat(colouredFormat("#5a5a5a")) {}

void CXmlHighlighter::highlightBlock(const QString& text) {
  // Qt reports -1 when there is no previous block or it has no state yet, and both mean plain
  // text.
  State state = previousBlockState() < 0 ? Text : static_cast<State>(previousBlockState());
  int at = 0;
  while (at < text.size()) {
    switch (state) {
      case Text:
        at = scanText(text, at, state);
        break;
      case Comment:
        at = scanUntil(text, at, "-->", commentFormat, state);
        break;
      case Cdata:
        at = scanUntil(text, at, "]]>", cdataFormat, state);
        break;
      case Declaration:
        at = scanUntil(text, at, ">", declarationFormat, state);
        break;
      case Tag:
        at = scanTag(text, at, state);
        break;
      case DoubleQuoted:
        at = scanValue(text, at, '"', state);
        break;
      case SingleQuoted:
        at = scanValue(text, at, '\'', state);
        break;
    }
  }
  // An empty line skips the loop and passes its state on unchanged. A state that differs from the
  // stored one makes Qt highlight the next block again.
  setCurrentBlockState(state);
}

int CXmlHighlighter::scanText(const QString& text, int at, State& state) {
  const int open = text.indexOf('<', at);
  const int amp = text.indexOf('&', at);
  // Whichever of "&" and "<" comes first is handled. In "a &lt; <b>" the reference starts at 2 and
  // its semicolon is at 5, so 4 characters are coloured and scanning goes on at 6.
  if (amp >= 0 && (open < 0 || amp < open)) {
    const int semicolon = text.indexOf(';', amp);
    const int end = semicolon < 0 ? text.size() : semicolon + 1;
    setFormat(amp, end - amp, entityFormat);
    return end;
  }
  if (open < 0) return text.size();
  const QStringView rest = QStringView(text).mid(open);
  // Comments and CDATA have to be tested before the plain "<!" below, which would match them too.
  if (rest.startsWith(u"<!--")) {
    state = Comment;
    setFormat(open, 4, commentFormat);
    return open + 4;
  }
  if (rest.startsWith(u"<![CDATA[")) {
    state = Cdata;
    setFormat(open, 9, declarationFormat);
    return open + 9;
  }
  if (rest.startsWith(u"<?") || rest.startsWith(u"<!")) {
    state = Declaration;
    setFormat(open, 2, declarationFormat);
    return open + 2;
  }
  int end = open + 1;
  // A closing tag's slash belongs to the tag: "</b>" colours 3 characters here and leaves ">" to
  // scanTag.
  if (end < text.size() && text[end] == '/') ++end;
  while (end < text.size() && isNameChar(text[end])) ++end;
  setFormat(open, end - open, tagFormat);
  state = Tag;
  return end;
}

int CXmlHighlighter::scanUntil(const QString& text, int at, const QString& end, const QTextCharFormat& f,
                               State& state) {
  const int found = text.indexOf(end, at);
  // Without the end mark the rest of the line is coloured and the state stays, so the next line
  // goes on inside it.
  if (found < 0) {
    setFormat(at, text.size() - at, f);
    return text.size();
  }
  const int after = found + static_cast<int>(end.size());
  setFormat(at, after - at, f);
  // The closing mark gets the colour of the opening one; this has to be tested before the state is
  // reset.
  if (state == Cdata) setFormat(found, static_cast<int>(end.size()), declarationFormat);
  state = Text;
  return after;
}

int CXmlHighlighter::scanTag(const QString& text, int at, State& state) {
  const QChar c = text[at];
  if (c == '>') {
    setFormat(at, 1, tagFormat);
    state = Text;
    return at + 1;
  }
  if (c == '/' && at + 1 < text.size() && text[at + 1] == '>') {
    setFormat(at, 2, tagFormat);
    state = Text;
    return at + 2;
  }
  if (c == '"' || c == '\'') {
    state = c == '"' ? DoubleQuoted : SingleQuoted;
    setFormat(at, 1, valueFormat);
    // With the quote as the line's last character this starts at the text's end, colours nothing
    // and leaves the value open for the next line.
    return scanValue(text, at + 1, c, state);
  }
  if (isNameChar(c)) {
    int end = at;
    while (end < text.size() && isNameChar(text[end])) ++end;
    setFormat(at, end - at, attributeFormat);
    return end;
  }
  return at + 1;  // blanks and "=" keep the document's own colour
}

int CXmlHighlighter::scanValue(const QString& text, int at, QChar quote, State& state) {
  const int close = text.indexOf(quote, at);
  const int end = close < 0 ? text.size() : close + 1;
  setFormat(at, end - at, valueFormat);
  // Only the quote that opened the value closes it; the other kind is part of the value.
  if (close >= 0) state = Tag;
  return end;
}
