#pragma once

#include <QLayout>
#include <QRect>
#include <vector>

class QFont;

namespace ui {

// How a control follows its container where the container is larger than the layout's
// design: it keeps its place at the start, stretches with the container, moves with its end,
// or keeps its place about the middle.
enum class Follow : unsigned char { Start, Stretch, End, Middle };

// Places each control at its design rectangle in twips, relative to its container's top left
// (frame and title included), as the system's windows give them. The layout was drawn for an
// 11-pixel font: a larger font, or a caption that needs more room than its control has (a
// longer translation), makes every position and size of the window larger by one factor, so
// the window keeps its proportions and no caption is cut. Where the container is larger still,
// each control follows it across and down as its rules say.
//
// The layout on the window itself decides the factor for every layout of the window; its
// minimum and preferred size is the design size times the factor.
class CTwipsLayout : public QLayout {
 public:
  // The container's design size in twips.
  CTwipsLayout(QWidget* container, int widthTwips, int heightTwips);
  ~CTwipsLayout() override;
  CTwipsLayout(const CTwipsLayout&) = delete;
  CTwipsLayout& operator=(const CTwipsLayout&) = delete;

  // The widget is a child of the container.
  void add(QWidget* widget, int left, int top, int width, int height, Follow across = Follow::Start,
           Follow down = Follow::Start);

  // The window's factor: 1 for the design font and captions that fit, more where they need it.
  double scale() const;
  // The factor a font alone calls for.
  static double fontScale(const QFont& font);

  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override { return static_cast<int>(entries_.size()); }
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }

 private:
  struct Entry {
    QLayoutItem* item;
    QRect design;  // twips
    Follow across;
    Follow down;
  };
  // The factor this layout's own captions call for.
  double captionScale() const;
  QSize scaledDesign() const;

  std::vector<Entry> entries_;
  QSize design_;
};

}  // namespace ui
