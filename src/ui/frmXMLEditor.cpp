#include "ui/frmXMLEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <fstream>
#include <iterator>
#include <optional>
#include <pugixml.hpp>
#include <sstream>

#include "core/CDeployVeskCommon.h"
#include "core/IController.h"
#include "platform/DeployError.h"
#include "platform/ResourceStrings.h"
#include "platform/Text.h"
#include "tools/XmlText.h"
#include "ui/CElidingComboBox.h"
#include "ui/CTwipsLayout.h"
#include "ui/CXmlHighlighter.h"
#include "ui/ResText.h"
#include "ui/WindowUtils.h"

namespace {

namespace strings = platform::strings;
using ui::Follow;
using ui::resText;

constexpr int kTitle = 39;
constexpr int kHelpTopic = 5;
// addItem stores its user data under this role, so pathAt and findData must use the same one.
constexpr int kPathRole = Qt::UserRole;

template <typename Control>
Control* place(ui::CTwipsLayout* layout, const char* name, int left, int top, int width, int height,
               Follow across = Follow::Start, Follow down = Follow::Start) {
  auto* control = new Control(layout->parentWidget());
  control->setObjectName(name);
  layout->add(control, left, top, width, height, across, down);
  return control;
}

// The 1-based line and column of a byte offset into UTF-8 text.
std::pair<int, int> lineAndColumn(const std::string& text, std::ptrdiff_t offset) {
  int line = 1, column = 1;
  for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(text.size()); ++i) {
    const auto byte = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
    if (byte == '\n') {
      ++line;
      column = 1;
    } else if ((byte & 0xC0) != 0x80) {
      // Continuation bytes (10xxxxxx) are not counted, so a two-byte "é" takes one column.
      ++column;
    }
  }
  return {line, column};
}

// Why the text is not well-formed XML; "" when it is.
std::string notWellFormed(const std::string& xml) {
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size(), pugi::parse_full);
  if (result) return {};
  const auto [line, column] = lineAndColumn(xml, result.offset);
  return resText(strings::kWhereNotWellFormed)
      .arg(QString::fromUtf8(result.description()))
      .arg(line)
      .arg(column)
      .toStdString();
}

// Whether the parser reads the encoding itself: UTF-8 and its ASCII subset, and UTF-16 and
// UTF-32, which it tells by their first bytes.
bool parserReads(const std::string& encoding) {
  const std::string name = text::lowerAscii(encoding);
  return name.empty() || name == "utf-8" || name == "utf8" || name == "us-ascii" || name == "ascii" ||
         name.starts_with("utf-16") || name.starts_with("utf-32");
}

// The bytes in the named encoding as UTF-8; nothing when the encoding is unknown or the bytes
// are no text of it.
std::optional<std::string> toUtf8(const std::string& bytes, const std::string& encoding) {
  text::Conversion conversion = text::convertEncoding(bytes, encoding, "UTF-8");
  if (conversion.fault != text::Conversion::Fault::kNone) return std::nullopt;
  return std::move(conversion.text);
}

bool isUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = text::utf8CharLength(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

// The system's descriptors end their lines with CR LF.
std::string withCrLf(const QString& text) {
  QString lines = text;
  // Existing CR LF pairs are reduced to LF first; otherwise the second step would turn them into
  // CR CR LF.
  lines.replace("\r\n", "\n").replace("\n", "\r\n");
  return lines.toStdString();
}

}  // namespace

frmXMLEditor::frmXMLEditor(QWidget* parent) : QDialog(parent) {
  setObjectName("frmXMLEditor");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMaximizeButtonHint);
  setModal(true);
  auto* layout = new ui::CTwipsLayout(this, 9510, 8655);

  label1_ = place<QLabel>(layout, "Label1", 960, 290, 1935, 255);
  label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  comboFileList_ = place<CElidingComboBox>(layout, "comboFileList", 2760, 240, 5775, 315, Follow::Stretch);
  connect(comboFileList_, &QComboBox::currentIndexChanged, this, [this](int index) { fileSelected(index); });
  label1_->setBuddy(comboFileList_);

  Text1_ = place<QPlainTextEdit>(layout, "Text1", 0, 840, 9495, 6825, Follow::Stretch, Follow::Stretch);
  QFont fixed("Courier New");
  fixed.setPointSizeF(9.75);
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setFixedPitch(true);
  Text1_->setFont(fixed);
  Text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1_->setTabStopDistance(Text1_->fontMetrics().horizontalAdvance(' ') * 4);
  highlighter_ = new CXmlHighlighter(Text1_->document());
  connect(Text1_, &QPlainTextEdit::cursorPositionChanged, this, [this] { showPosition(); });

  // Below the text, left of the buttons: where the cursor is.
  position_ = place<QLabel>(layout, "lblPosition", 120, 8010, 2250, 255, Follow::Start, Follow::End);
  position_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  command1_ = place<QPushButton>(layout, "Command1", 2487, 7920, 1095, 495, Follow::Middle, Follow::End);
  cmdSave_ = place<QPushButton>(layout, "cmdSave", 3982, 7920, 1095, 495, Follow::Middle, Follow::End);
  cmdCancel_ = place<QPushButton>(layout, "cmdCancel", 5477, 7920, 1095, 495, Follow::Middle, Follow::End);
  for (QPushButton* button : {command1_, cmdSave_, cmdCancel_}) button->setAutoDefault(false);
  connect(command1_, &QPushButton::clicked, this, [this] { saveShown(); });
  connect(cmdSave_, &QPushButton::clicked, this, [this] { saveAllAndClose(); });
  connect(cmdCancel_, &QPushButton::clicked, this, &frmXMLEditor::reject);
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
          [this] { saveShown(); });
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this), &QShortcut::activated, this,
          [this] { saveAllAndClose(); });

  InternationalizeForm();
  showPosition();
  resize(sizeHint());
  ui::centerForm(this, 0, 0);
  // Key preview: F1 anywhere in the window.
  qApp->installEventFilter(this);
}

frmXMLEditor::~frmXMLEditor() { qApp->removeEventFilter(this); }

void frmXMLEditor::InternationalizeForm() {
  // Qt's fonts cover every character set, so only the captions change.
  setWindowTitle(resText(kTitle));
  label1_->setText(resText(40));
  command1_->setText(resText(41));
  cmdSave_->setText(resText(42));
  cmdCancel_->setText(resText(43));
  comboFileList_->setAccessibleDescription(resText(strings::kDescFileList));
  Text1_->setAccessibleName(resText(strings::kNameDescriptorText));
  Text1_->setAccessibleDescription(resText(strings::kDescDescriptorText));
  position_->setAccessibleName(resText(strings::kNamePosition));
  command1_->setAccessibleDescription(resText(strings::kDescSaveShown));
  cmdSave_->setAccessibleDescription(resText(strings::kDescSaveAll));
  cmdCancel_->setAccessibleDescription(resText(strings::kDescEditorCancel));
}

QString frmXMLEditor::unreadableEntry(const QString& path) {
  return resText(strings::kUnreadableEntry).arg(path);
}

void frmXMLEditor::addFile(const std::string& path) {
  const QString shown = QString::fromStdString(path);
  // A file that cannot be read says so in the list before it is chosen.
  const bool readable = !readUnicode(path).empty();
  // Adding the first item to an empty combo box selects it. Blocking the signal and going back to
  // -1 keeps files from loading during filling, and makes the later selectFile(0) a real change
  // that fires fileSelected.
  QSignalBlocker quiet(comboFileList_);
  comboFileList_->addItem(readable ? shown : unreadableEntry(shown), shown);
  comboFileList_->setCurrentIndex(-1);
}

void frmXMLEditor::selectFile(int index) { comboFileList_->setCurrentIndex(index); }

// The path comes from the item data because the visible text of an unreadable file carries a
// suffix.
std::string frmXMLEditor::pathAt(int index) const {
  return comboFileList_->itemData(index, kPathRole).toString().toStdString();
}

std::string frmXMLEditor::readUnicode(const std::string& TXMLPath) {
  std::ifstream file(TXMLPath, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (!file.good() && !file.eof()) return {};
  // The service writes descriptors in the model's encoding, which the declaration names: one
  // the parser does not read itself (Latin-1, windows-1252, GB2312, ...) is read through it.
  pugi::xml_encoding encoding = pugi::encoding_auto;
  if (const std::string declared = xmltext::declaredEncoding(bytes); !parserReads(declared)) {
    std::optional<std::string> text = toUtf8(bytes, declared);
    if (!text) return {};
    bytes = std::move(*text);
    encoding = pugi::encoding_utf8;
  }
  pugi::xml_document document;
  // pugixml reads no external entity or DTD and validates nothing.
  const pugi::xml_parse_result result =
      document.load_buffer(bytes.data(), bytes.size(), pugi::parse_full, encoding);
  if (!result) return {};
  std::ostringstream out;
  // The file's own declaration, if it has one, is a node of the document.
  document.save(out, "\t", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
  // Bytes that are no UTF-8 would show as replacement characters and be saved so.
  return isUtf8(out.str()) ? out.str() : std::string();
}

void frmXMLEditor::keepShownText() {
  Descriptor* last = shown_.find(lastShown_);
  if (!last) return;
  last->text = Text1_->toPlainText().toStdString();
  const bool modified = Text1_->document()->isModified();
  last->typed = last->typed || modified;
  last->unsaved = last->unsaved || modified;
  Text1_->document()->setModified(false);
}

void frmXMLEditor::fileSelected(int index) {
  if (index < 0) return;
  // This must come before lastShown_ changes, or the old file's text would be stored under the new
  // file's path.
  keepShownText();
  const std::string path = pathAt(index);
  lastShown_ = path;
  Descriptor* descriptor = shown_.find(path);
  if (!descriptor) {
    Descriptor read;
    read.text = readUnicode(path);
    read.unreadable = read.text.empty();
    descriptor = &shown_.add(path, std::move(read));
  }
  Text1_->setPlainText(QString::fromStdString(descriptor->text));
  // Loading is not typing: a flag left set here would mark the entry as typed at the next
  // keepShownText.
  Text1_->document()->setModified(false);
  comboFileList_->setToolTip(QString::fromStdString(path));
}

void frmXMLEditor::showPosition() {
  const QTextCursor cursor = Text1_->textCursor();
  position_->setText(
      resText(strings::kCursorPosition).arg(cursor.blockNumber() + 1).arg(cursor.positionInBlock() + 1));
}

bool frmXMLEditor::mayWrite(const std::string& path, const Descriptor& descriptor) {
  // An unreadable file is shown empty: writing that back would destroy it.
  if (descriptor.unreadable && !descriptor.typed) return false;
  const std::string why = notWellFormed(descriptor.text);
  if (why.empty()) return true;
  // Writing it may break the deployment: Enter keeps it unwritten.
  return platform::userInterface().askYesNoDefaultNo(
      resText(strings::kNotWellFormed)
          .arg(QString::fromStdString(path), QString::fromStdString(why))
          .toStdString(),
      platform::resString(kTitle));
}

bool frmXMLEditor::write(const std::string& path, const std::string& text) {
  if (!controller_) return false;
  try {
    controller_->getCommon().printDescriptor(path, withCrLf(QString::fromStdString(text)));
    return true;
  } catch (const platform::DeployError& error) {
    // The edits stay in the window; nothing is lost.
    platform::userInterface().showMessage(error.description(), platform::resString(kTitle),
                                          platform::MessageIcon::Error);
    return false;
  }
}

void frmXMLEditor::saveShown() {
  const int index = comboFileList_->currentIndex();
  if (index < 0) return;
  try {
    keepShownText();
    const std::string path = pathAt(index);
    Descriptor& descriptor = *shown_.find(path);
    if (descriptor.unreadable && !descriptor.typed) {
      platform::userInterface().showMessage(
          resText(strings::kUnreadableNotWritten).arg(QString::fromStdString(path)).toStdString(),
          platform::resString(kTitle), platform::MessageIcon::Information);
      return;
    }
    if (mayWrite(path, descriptor) && write(path, descriptor.text)) descriptor.unsaved = false;
  } catch (const platform::ProcessEnded& ended) {
    ended_ = ended;
    QDialog::reject();
  }
}

void frmXMLEditor::saveAllAndClose() {
  try {
    keepShownText();
    // Every file is asked about first, so a No leaves them all unwritten and the window open.
    std::vector<const containers::OrderedMap<std::string, Descriptor>::Entry*> writes;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
      const auto& entry = shown_.entryAt(i);
      if (entry.value.unreadable && !entry.value.typed) continue;
      if (!mayWrite(entry.key, entry.value)) {
        selectFile(comboFileList_->findData(QString::fromStdString(entry.key), kPathRole));
        return;
      }
      writes.push_back(&entry);
    }
    hide();
    for (const auto* entry : writes) {
      if (!write(entry->key, entry->value.text)) {
        show();
        return;
      }
    }
    accept();
  } catch (const platform::ProcessEnded& ended) {
    ended_ = ended;
    QDialog::reject();
  }
}

// Esc, Cancel and the close box: edits not saved are thrown away only when the user says so.
void frmXMLEditor::reject() {
  keepShownText();
  QStringList unsaved;
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    const auto& entry = shown_.entryAt(i);
    if (entry.value.unsaved) unsaved << QString::fromStdString(entry.key);
  }
  try {
    if (!unsaved.isEmpty() && !platform::userInterface().askYesNoDefaultNo(
                                  resText(strings::kDiscardEdits).arg(unsaved.join("\n")).toStdString(),
                                  platform::resString(kTitle)))
      return;
  } catch (const platform::ProcessEnded& ended) {
    ended_ = ended;
  }
  QDialog::reject();
}

// The filter sits on the application and sees the events of every window, so only widgets of this
// one are handled. Returning true consumes the key, with or without a controller.
bool frmXMLEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == this) {
      if (controller_) controller_->getCommon().displayHelp(kHelpTopic);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

namespace ui {

void editDescriptors(const std::vector<std::string>& files, IController* controller) {
  frmXMLEditor editor(getWizardForm());
  for (const std::string& file : files) editor.addFile(file);
  editor.selectFile(0);
  editor.SetController(controller);
  editor.exec();
  // Here exec has returned, so the process end can travel on to the caller as an ordinary
  // exception.
  if (editor.endedWith()) throw *editor.endedWith();
}

}  // namespace ui
