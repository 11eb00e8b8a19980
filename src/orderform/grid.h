#pragma once
// The order grid grdOrder as plain data: cells with their text, colour, alignment,
// lock and longest text, the current position and block, the caret, the selected
// block and the control's own state. The window shows it through a table model that
// listens to the change notifications below.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orderform/cell_texts.h"

enum class CellAlign : std::uint8_t { Left, Right, Center };

// Colour values are red + 256 x green + 65536 x blue.
inline constexpr std::uint32_t kColorBlack = 0;
inline constexpr std::uint32_t kColorRed = 255;
inline constexpr std::uint32_t kColorBlue = 16711680;
inline constexpr std::uint32_t kColorDarkGreen = 3072;

// The longest text a cell accepts until the program sets another.
inline constexpr int kDefaultMaxTextLength = 60;

struct CellFormat {
  std::uint32_t color = kColorBlack;
  std::uint16_t maxLength = kDefaultMaxTextLength;
  CellAlign align = CellAlign::Left;
  bool locked = false;
};

// Everything a view needs to follow the model. Row and column numbers are those of
// the grid (from 1; row 0 is the header row). Defaults do nothing, so a listener
// overrides only what it shows.
class OrderGridObserver {
 public:
  virtual ~OrderGridObserver() = default;
  // Rows or columns are about to be added or dropped, and have been.
  virtual void RowCountAboutToChange(int /*oldCount*/, int /*newCount*/) {}
  virtual void RowCountChanged(int /*oldCount*/, int /*newCount*/) {}
  virtual void ColumnCountAboutToChange(int /*oldCount*/, int /*newCount*/) {}
  virtual void ColumnCountChanged(int /*oldCount*/, int /*newCount*/) {}
  // Text or format of the cells in the rectangle changed (row 0 is the header row).
  virtual void CellsChanged(int /*col1*/, int /*row1*/, int /*col2*/, int /*row2*/) {}
  virtual void RowHeightChanged(int /*row*/) {}
  // Visible, enabled, tab stop or redraw changed.
  virtual void ControlStateChanged() {}
  virtual void ActiveCellMoved(int /*col*/, int /*row*/) {}
  virtual void TopRowRequested(int /*row*/) {}
  virtual void FocusRequested() {}
  // The program ends the customer's cell editing (what sending Escape did).
  virtual void CancelEditRequested() {}
  // The set of rows the view shows is about to change, and has changed.
  virtual void ShownRowsAboutToChange() {}
  virtual void ShownRowsChanged() {}
};

class OrderGrid {
 public:
  void AddObserver(OrderGridObserver* observer);
  void RemoveObserver(OrderGridObserver* observer);

  // Cell change notifications are gathered while an update runs and sent as one
  // rectangle at its end; row and column count changes are always sent at once.
  void BeginUpdate();
  void EndUpdate();
  class UpdateGuard {
   public:
    explicit UpdateGuard(OrderGrid& grid) : grid_(grid) { grid_.BeginUpdate(); }
    ~UpdateGuard() { grid_.EndUpdate(); }
    UpdateGuard(const UpdateGuard&) = delete;
    UpdateGuard& operator=(const UpdateGuard&) = delete;

   private:
    OrderGrid& grid_;
  };

  // Row and column counts; a smaller count drops the rows or columns beyond it.
  int RowCount() const { return rowCount_; }
  int ColumnCount() const { return colCount_; }
  void SetRowCount(int count);
  void SetColumnCount(int count);
  // Gives back the memory of rows dropped (the grid keeps it for the next load).
  void ReleaseUnusedRows();

  // The current position and the second corner of the block; setting them moves
  // neither the caret nor the view.
  int CurrentCol() const { return col_; }
  int CurrentRow() const { return row_; }
  void SetCurrentCol(int col) { col_ = col; }
  void SetCurrentRow(int row) { row_ = row; }
  void SetCurrent(int col, int row) { col_ = col, row_ = row; }
  int SecondCol() const { return col2_; }
  int SecondRow() const { return row2_; }
  void SetSecondCorner(int col2, int row2) { col2_ = col2, row2_ = row2; }
  bool BlockMode() const { return blockMode_; }
  void SetBlockMode(bool on) { blockMode_ = on; }

  // Text and settings of the current cell, or of the whole block in block mode.
  std::string CellText() const { return std::string(Text(col_, row_)); }
  void SetCellText(const std::string& text);
  void SetCellColor(std::uint32_t color);

  // Direct access by address, leaving the current position alone. Addresses outside
  // the grid read as an empty default cell and are ignored when written. The text
  // read holds until the next change of any cell's text.
  std::string_view Text(int col, int row) const {
    return Inside(col, row) ? texts_.Get(Index(col, row)) : std::string_view();
  }
  void SetText(int col, int row, std::string_view text);
  // The reference holds until the next change of a format.
  const CellFormat& Format(int col, int row) const;
  void SetColor(int col, int row, std::uint32_t color);
  void SetAlign(int col, int row, CellAlign align);
  void SetLocked(int col, int row, bool locked);
  void SetMaxLength(int col, int row, int length);
  bool Locked(int col, int row) const { return Format(col, row).locked; }
  // The texts and formats of columns 1 to count of a row at once.
  void SetRowTexts(int row, const std::string_view* texts, int count);
  void SetRowFormats(int row, const CellFormat* formats, int count);
  // The same settings for a rectangle at once.
  void SetAlign(int col1, int row1, int col2, int row2, CellAlign align);
  void SetLocked(int col1, int row1, int col2, int row2, bool locked);
  void SetMaxLength(int col1, int row1, int col2, int row2, int length);

  // What the customer types: refused in a locked cell, cut to the longest text.
  bool TypeText(int col, int row, const std::string& text);

  // The rows the view shows: every row, or while a filter is set, the rows it keeps
  // (grid rows, ascending). A change of the row count shows every row again.
  bool Filtered() const { return filtered_; }
  void SetShownRows(std::vector<int> rows);
  void ShowAllRows();
  int ShownRowCount() const { return filtered_ ? static_cast<int>(shown_.size()) : rowCount_; }
  // The grid row shown at a place (from 0), or 0 outside the shown rows.
  int ShownRowAt(int index) const;
  // The place (from 0) at which a grid row is shown, or -1 when it is not shown.
  int ShownIndexOf(int row) const;
  bool RowShown(int row) const { return ShownIndexOf(row) >= 0; }
  // The places of the shown grid rows from row1 to row2: [first, last), empty when none.
  std::pair<int, int> ShownIndexRange(int row1, int row2) const;

  // Row heights in twips.
  static constexpr int kDefaultRowHeight = 255;
  int RowHeight(int row) const;
  void SetRowHeight(int row, int twips);

  // The caret. The view reports the customer's moves with NoteActiveCell; the
  // program moves it to the current position with SetActiveCell.
  int ActiveCol() const { return activeCol_; }
  int ActiveRow() const { return activeRow_; }
  void SetActiveCell();
  void NoteActiveCell(int col, int row) { activeCol_ = col, activeRow_ = row; }
  void ShowTopRow(int row);

  // The block the customer selected, as the view reports it; a first row of -1
  // means every row.
  bool IsBlockSelected() const { return blockSelected_; }
  int SelBlockRow() const { return selRow1_; }
  int SelBlockRow2() const { return selRow2_; }
  void NoteSelectedBlock(bool selected, int row1 = 0, int row2 = 0);

  // The control's own state.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop);
  bool Redraw() const { return redraw_; }
  void SetRedraw(bool redraw);
  void SetFocus();
  void CancelEdit();

 private:
  bool Inside(int col, int row) const { return col >= 1 && col <= colCount_ && row >= 0 && row <= rowCount_; }
  std::size_t Index(int col, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(colCount_) + static_cast<std::size_t>(col - 1);
  }
  // The number of a format among the distinct ones; a new one is added.
  std::uint16_t FormatId(const CellFormat& format);
  template <typename Change>
  void ChangeFormat(std::size_t index, Change change);
  // Every row dropped: only the header row's formats stay in use.
  void ForgetUnusedFormats();
  void Changed(int col1, int row1, int col2, int row2);
  // The block of the current settings, clipped to the grid; false when empty.
  bool CurrentRect(int& col1, int& row1, int& col2, int& row2) const;
  // Calls apply(index) for every cell of the rectangle clipped to the grid.
  template <typename Apply>
  void ForRect(int col1, int row1, int col2, int row2, Apply apply);
  template <typename Notify>
  void NotifyAll(Notify notify);

  // Rows 0 to rowCount_, each colCount_ cells. A cell's format is kept as the number
  // of one of the few distinct formats of the form: a 100,000-row form holds 700,000
  // cells, and 6 bytes more for each were 4 MB.
  CellTexts texts_;
  std::vector<std::uint16_t> formatIds_;
  std::vector<CellFormat> formats_ = std::vector<CellFormat>(1);  // [0] the default format
  struct FormatSlot {
    std::uint64_t key = ~std::uint64_t{0};
    std::uint16_t id = 0;
  };
  std::vector<FormatSlot> formatSlots_;  // an open-addressed table from format to its number
  int rowCount_ = 0;
  int colCount_ = 0;
  std::map<int, int> rowHeights_;  // only rows given a height
  bool filtered_ = false;
  std::vector<int> shown_;  // while filtered_
  int col_ = 1, row_ = 1, col2_ = 1, row2_ = 1;
  bool blockMode_ = false;
  int activeCol_ = 1, activeRow_ = 1;
  bool blockSelected_ = false;
  int selRow1_ = 0, selRow2_ = 0;
  bool visible_ = false;
  bool enabled_ = true;
  bool tabStop_ = true;
  bool redraw_ = true;

  std::vector<OrderGridObserver*> observers_;
  int updateDepth_ = 0;
  bool pending_ = false;
  int pendingCol1_ = 0, pendingRow1_ = 0, pendingCol2_ = 0, pendingRow2_ = 0;
};
