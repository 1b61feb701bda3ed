#pragma once

#include <QComboBox>

// A drop-down list that shortens a long entry in its middle, so that its end (a file's name,
// a version) stays readable, and opens as wide as its longest entry.
class CElidingComboBox : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;

  void showPopup() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
