#include "ui/CTwipsLayout.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "ui/Twips.h"

namespace ui {
namespace {

// The pixel size of the font the windows' twips were drawn for.
constexpr double kDesignFontPixels = 11.0;

int scaled(int twips, double scale) {
  return scale == 1.0 ? toPixels(twips) : static_cast<int>(std::lround(twips * scale / kTwipsPerPixel));
}

// The width a control's caption needs, in pixels; 0 for a control without one.
int captionWidth(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget))
    return label->text().isEmpty() ? 0 : label->sizeHint().width();
  if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
    // A push button's preferred width has a floor of the style's; only its caption counts.
    QString caption = button->text();
    caption.remove('&');
    if (caption.isEmpty()) return 0;
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    return button->fontMetrics().horizontalAdvance(caption) + 2 * margin;
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
    return button->text().isEmpty() ? 0 : button->sizeHint().width();
  return 0;
}

}  // namespace

CTwipsLayout::CTwipsLayout(QWidget* container, int widthTwips, int heightTwips)
    : QLayout(container), design_(widthTwips, heightTwips) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
}

CTwipsLayout::~CTwipsLayout() {
  for (const Entry& entry : entries_) delete entry.item;
}

void CTwipsLayout::add(QWidget* widget, int left, int top, int width, int height, Follow across,
                       Follow down) {
  addChildWidget(widget);
  entries_.push_back({new QWidgetItem(widget), QRect(left, top, width, height), across, down});
  invalidate();
}

void CTwipsLayout::addItem(QLayoutItem* item) {
  entries_.push_back({item, QRect(), Follow::Start, Follow::Start});
}

QLayoutItem* CTwipsLayout::itemAt(int index) const {
  return index >= 0 && index < count() ? entries_[static_cast<std::size_t>(index)].item : nullptr;
}

QLayoutItem* CTwipsLayout::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  QLayoutItem* item = entries_[static_cast<std::size_t>(index)].item;
  entries_.erase(entries_.begin() + index);
  return item;
}

double CTwipsLayout::fontScale(const QFont& font) {
  return std::max(1.0, QFontInfo(font).pixelSize() / kDesignFontPixels);
}

double CTwipsLayout::captionScale() const {
  double needed = 1.0;
  for (const Entry& entry : entries_) {
    const QWidget* widget = entry.item->widget();
    if (!widget || entry.design.width() <= 0) continue;
    const int caption = captionWidth(widget);
    if (caption > 0) needed = std::max(needed, caption * double(kTwipsPerPixel) / entry.design.width());
  }
  return needed;
}

double CTwipsLayout::scale() const {
  QWidget* container = parentWidget();
  if (!container) return 1.0;
  QWidget* window = container->window();
  if (window != container) {
    if (auto* top = dynamic_cast<CTwipsLayout*>(window->layout())) return top->scale();
  }
  // The window's factor: its font's, or more where any of its layouts has a caption that
  // needs it.
  double factor = fontScale(container->font());
  for (QLayout* layout : window->findChildren<QLayout*>()) {
    auto* twips = dynamic_cast<CTwipsLayout*>(layout);
    // A dialog that is a child of the window has a factor of its own.
    if (twips && twips->parentWidget() && twips->parentWidget()->window() == window)
      factor = std::max(factor, twips->captionScale());
  }
  return factor;
}

QSize CTwipsLayout::scaledDesign() const {
  const double s = scale();
  return {scaled(design_.width(), s), scaled(design_.height(), s)};
}

QSize CTwipsLayout::sizeHint() const { return scaledDesign(); }
QSize CTwipsLayout::minimumSize() const { return scaledDesign(); }

void CTwipsLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  QWidget* container = parentWidget();
  if (!container) return;
  // Positions are relative to the container's own top left, whatever its frame or title.
  const QRect area = container->rect();
  const double s = scale();
  const QSize design = scaledDesign();
  const int extraWidth = std::max(0, area.width() - design.width());
  const int extraHeight = std::max(0, area.height() - design.height());
  auto follow = [](Follow how, int& start, int& length, int extra) {
    switch (how) {
      case Follow::Start:
        break;
      case Follow::Stretch:
        length += extra;
        break;
      case Follow::End:
        start += extra;
        break;
      case Follow::Middle:
        start += extra / 2;
        break;
    }
  };
  for (const Entry& entry : entries_) {
    int left = scaled(entry.design.left(), s), width = scaled(entry.design.width(), s);
    int top = scaled(entry.design.top(), s), height = scaled(entry.design.height(), s);
    follow(entry.across, left, width, extraWidth);
    follow(entry.down, top, height, extraHeight);
    const QRect place(area.left() + left, area.top() + top, width, height);
    // A widget goes exactly where the design says, whatever its size policy would make of it.
    QWidget* widget = entry.item->widget();
    if (!widget) {
      entry.item->setGeometry(place);
      continue;
    }
    widget->setGeometry(place);
    // A hidden container lays out its own controls only once it is shown; they are placed
    // now, so that their sizes are known before (the grid's columns are set before its page
    // shows).
    if (QLayout* inner = widget->layout(); inner && !widget->isVisible())
      inner->setGeometry(widget->contentsRect());
  }
}

}  // namespace ui
