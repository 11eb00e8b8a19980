#pragma once
// The proportional layout of the customer window's sections: two equal columns,
// each half of the visible width, or one column that scrolls downwards when the
// window is too narrow for two. Header strips side by side keep one height, and a
// caption too long for its strip takes more lines rather than losing its end.

#include <array>

class QFrame;
class QGridLayout;
class QWidget;

class SectionColumns {
 public:
  // `sections` in reading order, two to a row; `headRows` the header strips of
  // each row (null where a row has one). Places the sections in two columns and
  // gives every header strip the height of the tallest one of one line.
  SectionColumns(QGridLayout* grid, const std::array<QWidget*, 6>& sections,
                 const std::array<std::array<QFrame*, 2>, 3>& headRows);

  // Lays the sections out for a viewport of this width.
  void Fit(int viewportWidth);
  // The header strips for the captions and switches they show now.
  void FitHeaderStrips();

 private:
  void PlaceSections(bool oneColumn);
  int HeaderCaptionLines(QFrame* head) const;

  QGridLayout* grid_;
  std::array<QWidget*, 6> sections_;
  std::array<std::array<QFrame*, 2>, 3> headRows_;
  bool oneColumn_ = false;
  int headHeight_ = 0;   // a header strip of one line
  int columnWidth_ = 0;  // of the last layout
};
