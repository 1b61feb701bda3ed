#include "ui/CPropertyGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int kValueColumn = 1;

bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// Tab or Shift+Tab: forward, backward; none for other keys.
std::optional<bool> tabDirection(const QKeyEvent* key) {
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
  if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier)))
    return false;
  if (key->key() == Qt::Key_Tab) return true;
  return std::nullopt;
}

bool isInside(const QWidget* widget, const QWidget* container) {
  for (; widget; widget = widget->parentWidget())
    if (widget == container) return true;
  return false;
}

}  // namespace

// Opens the row's editor over the value cell and keeps it on the cell; stores nothing itself.
class CPropertyGrid::Delegate : public QStyledItemDelegate {
 public:
  explicit Delegate(CPropertyGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const override {
    if (index.column() != kValueColumn) return nullptr;
    QWidget* editor = nullptr;
    switch (grid_->editor_) {
      case Editor::None:
        return nullptr;
      case Editor::List:
        editor = grid_->list_;
        break;
      case Editor::Text:
      case Editor::TextAndBrowse:
        editor = grid_->textFrame_;
        grid_->browse_->setVisible(grid_->editor_ == Editor::TextAndBrowse);
        break;
    }
    editor->setParent(parent);
    grid_->open_ = editor;
    emit grid_->editorOpened();
    return editor;
  }

  // The editors are kept for the next row.
  void destroyEditor(QWidget* editor, const QModelIndex&) const override {
    editor->hide();
    if (grid_->open_ == editor) grid_->open_ = nullptr;
  }

  // The property sheet fills the editors and stores their values as the user edits.
  void setEditorData(QWidget*, const QModelIndex&) const override {}
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex&) const override {
    const QRect cell = option.rect;
    editor->setGeometry(cell);
    if (editor != grid_->textFrame_) return;
    const TextBoxPlace& p = grid_->place_;
    grid_->text_->setGeometry(p.left, p.top, std::max(1, cell.width() - p.left - p.right),
                              std::max(1, cell.height() - p.top - p.bottom));
    const int button = std::max(1, static_cast<int>(std::lround(cell.width() * p.buttonShare)));
    grid_->browse_->setGeometry(cell.width() - button, 0, button, cell.height());
  }

  bool eventFilter(QObject* object, QEvent* event) override {
    QWidget* editor = grid_->editorOf(object);
    if (!editor) return QStyledItemDelegate::eventFilter(object, event);
    if (event->type() == QEvent::KeyPress) return keyPressed(object, editor, static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::FocusOut) {
      // A popup of the list, or another window (a dialog the browse button opened), leaves
      // the editor open; focus on another control of the window closes it.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
      QWidget* now = QApplication::focusWidget();
      if (!now || isInside(now, editor) || now->window() != grid_->window()) return false;
      emit commitData(editor);
      emit closeEditor(editor, NoHint);
    }
    return false;
  }

  // A name or value that does not fit its cell shows whole.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (!event || event->type() != QEvent::ToolTip || !index.isValid())
      return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QStyle* style = view->style();
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QString shown =
        item.fontMetrics.elidedText(item.text, item.textElideMode, room.width() - 2 * margin);
    if (shown != item.text)
      QToolTip::showText(event->globalPos(), item.text, view->viewport(), option.rect);
    else
      QToolTip::hideText();
    return true;
  }

 private:
  bool keyPressed(QObject* part, QWidget* editor, QKeyEvent* key) {
    if (isEnter(key)) {
      // Enter on the browse button presses it, as Space does.
      if (part == grid_->browse_) {
        grid_->browse_->click();
        return true;
      }
      // Inside the list's open popup Enter picks; on the closed list it keeps the value.
      emit commitData(editor);
      emit closeEditor(editor, NoHint);
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      emit grid_->editCancelled();
      emit closeEditor(editor, NoHint);
      return true;
    }
    const std::optional<bool> forward = tabDirection(key);
    if (!forward) return false;
    // Tab goes from the text box to its browse button and back; past them it leaves the grid.
    if (grid_->browse_->isVisible() && editor == grid_->textFrame_) {
      if (*forward && part != grid_->browse_) {
        grid_->browse_->setFocus(Qt::TabFocusReason);
        return true;
      }
      if (!*forward && part == grid_->browse_) {
        grid_->text_->setFocus(Qt::BacktabFocusReason);
        return true;
      }
    }
    emit commitData(editor);
    emit closeEditor(editor, NoHint);
    grid_->leave(*forward);
    return true;
  }

  CPropertyGrid* grid_;
};

CPropertyGrid::CPropertyGrid(QWidget* parent, QLineEdit* text, QPushButton* browse, QComboBox* list)
    : QTableWidget(parent), text_(text), browse_(browse), list_(list) {
  setColumnCount(2);
  setHorizontalHeaderLabels({"", ""});
  verticalHeader()->hide();
  // The names' column can be sized; the values' column takes the rest of the viewport.
  horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setHighlightSections(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setWordWrap(false);
  setTabKeyNavigation(false);
  // A click opens the editor at once (cellClicked); the keys are F2 and the first one typed.
  setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  delegate_ = new Delegate(this);
  setItemDelegate(delegate_);

  // The text box and its browse button are one editor.
  textFrame_ = new QWidget(viewport());
  textFrame_->setObjectName("gridTextFrame");
  textFrame_->setAutoFillBackground(true);
  textFrame_->setBackgroundRole(QPalette::Base);
  textFrame_->setFocusProxy(text_);
  text_->setParent(textFrame_);
  browse_->setParent(textFrame_);
  list_->setParent(viewport());
  for (QWidget* part : {static_cast<QWidget*>(text_), static_cast<QWidget*>(browse_), textFrame_,
                        static_cast<QWidget*>(list_)}) {
    part->installEventFilter(delegate_);
    part->hide();
  }
  text_->show();  // inside its frame, which is hidden
  connect(this, &QTableWidget::cellClicked, this, [this] { editCurrent(); });
}

// The editors go with the grid's children, after it: what they report then is not heard.
CPropertyGrid::~CPropertyGrid() {
  for (QObject* part : {static_cast<QObject*>(text_), static_cast<QObject*>(browse_),
                        static_cast<QObject*>(textFrame_), static_cast<QObject*>(list_)})
    part->removeEventFilter(delegate_);
}

void CPropertyGrid::setEditor(Editor editor, const TextBoxPlace& place) {
  editor_ = editor;
  place_ = place;
}

QWidget* CPropertyGrid::openEditor() const { return open_; }

void CPropertyGrid::closeOpenEditor() {
  if (!open_) return;
  QWidget* editor = open_;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool CPropertyGrid::editCurrent() {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return false;
  return edit(model()->index(current.row(), kValueColumn), EditKeyPressed, nullptr);
}

void CPropertyGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QTableWidget::scrollTo(index, hint);
  horizontalScrollBar()->setValue(0);
}

void CPropertyGrid::keyPressEvent(QKeyEvent* event) {
  if (isEnter(event) && state() != EditingState) {
    // Enter edits the value; where the row has no editor it goes on to the window.
    if (!editCurrent()) event->ignore();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

bool CPropertyGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  const bool wasOpen = open_ != nullptr;
  const bool editing = QTableWidget::edit(index, trigger, event);
  // The first key typed replaces the value; any other way in keeps it, the cursor at its end.
  if (editing && !wasOpen && open_ == textFrame_ && trigger != AnyKeyPressed) text_->end(false);
  return editing;
}

void CPropertyGrid::commitData(QWidget* editor) {
  if (editor && editor == open_) QTableWidget::commitData(editor);
}

void CPropertyGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (!editor || editor != open_) return;
  open_ = nullptr;
  QTableWidget::closeEditor(editor, hint);
}

QWidget* CPropertyGrid::editorOf(QObject* part) const {
  if (!open_) return nullptr;
  if (open_ == textFrame_ && (part == textFrame_ || part == text_ || part == browse_)) return textFrame_;
  if (open_ == list_ && part == list_) return list_;
  return nullptr;
}

void CPropertyGrid::leave(bool forward) {
  setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  focusNextPrevChild(forward);
}
