/*
 * Sizes the popup to its entries within the screen's width and paints the closed field with a
 * shortened text.
 */
#include "ui/CElidingComboBox.h"

#include <QAbstractItemView>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

void CElidingComboBox::showPopup() {
  const int widest = view()->sizeHintForColumn(0) + 24;
  const int room = screen() ? screen()->availableGeometry().width() - 20 : widest;
  view()->setMinimumWidth(std::min(widest, room));
  QComboBox::showPopup();
}

void CElidingComboBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  // Changes only the option used for painting, so currentText() still returns the whole entry. The
  // field's width has to be known first.
  option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideMiddle, field.width());
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
