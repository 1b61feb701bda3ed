#pragma once

#include <QTableWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

// Step 1's property grid: the names on the left, the values on the right, one row per
// property. A value is edited in place, in the editor its row was given (setEditor): a text
// box, a text box with a browse button, or a list, which the grid's delegate lays over the
// cell in the grid's own viewport, so it stays on its cell however the grid is scrolled or
// sized. An editor opens on a click, on Enter, on F2 or on the first key typed (which it then
// takes); Enter and leaving it close it and keep what was typed, Esc closes it and restores
// the value the cell had, Tab and Shift+Tab close it and leave the grid. Tab on the grid
// leaves it too: it is never a keyboard trap.
//
// The grid stores no value: the window forwards every edit to the property sheet, which
// stores it at once. The editors are the three the grid was given, reused for every row.
// Names and values that do not fit their cell show whole in a tooltip.
class CPropertyGrid : public QTableWidget {
  Q_OBJECT

 public:
  enum class Editor { None, Text, TextAndBrowse, List };
  // The text box's place inside its cell: insets from the cell's edges in pixels, and the
  // browse button's share of the cell's width.
  struct TextBoxPlace {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    double buttonShare = 0.125;
  };

  CPropertyGrid(QWidget* parent, QLineEdit* text, QPushButton* browse, QComboBox* list);
  ~CPropertyGrid() override;

  // The editor the current row's value gets, the text box at the place given.
  void setEditor(Editor editor, const TextBoxPlace& place);
  void setEditor(Editor editor) { setEditor(editor, TextBoxPlace()); }
  Editor editor() const { return editor_; }
  // The editor open over the current cell; none.
  QWidget* openEditor() const;
  // Closes the open editor, keeping what was typed.
  void closeOpenEditor();
  // Opens the current value's editor, as a click does.
  bool editCurrent();
  // Both columns always fit the viewport: the grid scrolls only up and down.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 signals:
  // An editor opened over the current value; Esc will restore the value it had now.
  void editorOpened();
  // Esc in the editor: the value it had when the editor opened is to come back.
  void editCancelled();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  // An editor is closed once: what its parts report while it closes is not heard.
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  class Delegate;
  friend class Delegate;
  // The part of the editor that the key went to, to the editor as the view knows it.
  QWidget* editorOf(QObject* part) const;
  void leave(bool forward);

  QWidget* textFrame_;  // the text box with its browse button, as one editor
  QLineEdit* text_;
  QPushButton* browse_;
  QComboBox* list_;
  Delegate* delegate_;
  Editor editor_ = Editor::None;
  TextBoxPlace place_;
  QWidget* open_ = nullptr;
};
