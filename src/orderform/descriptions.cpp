/*
 * DescriptionPane connects the description file to the order-form window. IndexDescriptionFile
 * fills each row's DescriptionOffset through IndexDescriptionLines, ReadDescription turns an
 * offset back into text through a DescriptionReader, and ShowDescription and UpdateDescriptionBox
 * put the active row's item messages and description into the view. HeldOpen is a counted guard:
 * while any instance lives, held_ keeps one reader open, so reads over many rows share its buffer;
 * otherwise each read opens the file again. boxPercent_ is shared with the owner; the dialog
 * handlers change it and PlaceDescriptionBox lays out the grid and the box from it.
 */
#include "orderform/descriptions.h"

#include <cmath>
#include <exception>

#include "base/paths.h"
#include "base/text.h"
#include "orderform/grid_columns.h"

DescriptionPane::DescriptionPane(AppCore& core, const CurrentForm& current, OrderGrid& grid, LoadedOrderForm& form,
                                 OrderFormView& view, int& boxPercent)
    : core_(core), current_(current), grid_(grid), form_(form), view_(view), boxPercent_(boxPercent) {}

bool DescriptionPane::DescriptionFileExists() const { return FileExists(current_.DescriptionFilePath()); }

void DescriptionPane::IndexDescriptionFile() {
  if (!DescriptionFileExists()) return;
  Feedback& feedback = core_.feedback;
  // The status text is saved so that both the error path and the normal path can put it back.
  const std::string status = feedback.StatusText();
  feedback.SetStatusText(StatusPanel::Message, "Indexing description file...");
  // A file held open by a search would keep reading the old lines.
  if (held_) held_->Open(ResolvePath(current_.DescriptionFilePath()));
  // On a read error the offsets set before the failure stay in form_.Rows, and the box is not
  // refreshed.
  const FileResult<void> indexed = IndexDescriptionLines(ResolvePath(current_.DescriptionFilePath()), form_.Rows);
  if (!indexed) {
    core_.ui().Message("File Read Error",
                       "An error occurred while reading the description file. (Error: " +
                           indexed.error().description + ")" + kTechSupportSuffix,
                       MsgIcon::Warning, MsgButtons::Ok);
    feedback.SetStatusText(StatusPanel::Message, status);
    return;
  }
  view_.SetDescriptionText(ShownDescription(grid_.ActiveRow()));
  feedback.SetStatusText(StatusPanel::Message, status);
}

std::string DescriptionPane::ReadDescription(int row) {
  const RowInfo* info = form_.Row(row);
  // A missing row, or an offset of -1 (a row with no line), gives empty text without touching the
  // file.
  if (!info || info->DescriptionOffset < 0) return {};
  if (held_) return held_->LineAt(info->DescriptionOffset);
  if (!DescriptionFileExists()) return {};
  // The reader's destructor closes the file when this call returns.
  DescriptionReader reader;
  if (!reader.Open(ResolvePath(current_.DescriptionFilePath()))) return {};
  return reader.LineAt(info->DescriptionOffset);
}

std::string DescriptionPane::ShownDescription(int row) {
  // Descriptions of green text rows are indexed and searched but never shown.
  const RowInfo* info = form_.Row(row);
  // Rows that HasPrices rejects get empty text even when they have an indexed line.
  if (!info || !HasPrices(info->RowKind)) return {};
  return ReadDescription(row);
}

DescriptionPane::HeldOpen::HeldOpen(DescriptionPane& pane) : pane_(pane) {
  // Only the first holder opens the file; nested holders share it. If the file is missing or will
  // not open, held_ stays null and ReadDescription opens the file on each read. The count still
  // rises, so the destructors stay balanced.
  if (pane_.holders_++ > 0) return;
  auto reader = std::make_unique<DescriptionReader>();
  if (pane_.DescriptionFileExists() && reader->Open(ResolvePath(pane_.current_.DescriptionFilePath())))
    pane_.held_ = std::move(reader);
}

DescriptionPane::HeldOpen::~HeldOpen() {
  // The last holder to go closes the shared reader.
  if (--pane_.holders_ == 0) pane_.held_.reset();
}

void DescriptionPane::ShowDescription() {
  if (!grid_.Visible()) return;
  const RowInfo* info = form_.Row(grid_.ActiveRow());
  const int flags = info ? info->ItemFlags : 0;
  std::string messages;
  // Bits 0 to 7 of ItemFlags select header messages. For example, flags 5 (bits 0 and 2) give
  // ItemMessages[0], CR, ItemMessages[2] once the trailing CR is dropped.
  for (int k = 0; k < 8; ++k)
    if (flags & (1 << k)) messages += form_.Header.ItemMessages[static_cast<std::size_t>(k)] + "\r";
  if (!messages.empty()) messages.pop_back();
  view_.SetItemMessage(messages);
  UpdateDescriptionBox(true);
}

void DescriptionPane::UpdateDescriptionBox(bool indexFirst) {
  try {
    if (!view_.ViewDescriptionsChecked()) return;
    // Indexing and placing happen only while the box is hidden; once it is shown, only its text is
    // refreshed.
    if (!view_.DescriptionBoxShown() && DescriptionFileExists()) {
      if (indexFirst) IndexDescriptionFile();
      PlaceDescriptionBox();
    }
    view_.SetDescriptionText(ShownDescription(grid_.ActiveRow()));
  } catch (const std::exception&) {
    // The box keeps what it showed; the customer goes on working.
  }
}

void DescriptionPane::PlaceDescriptionBox() {
  // Turning redraw off around the layout change keeps the grid from painting the steps in between.
  grid_.SetRedraw(false);
  const bool shown = view_.ViewDescriptionsChecked() && DescriptionFileExists();
  view_.PlaceGridAndDescriptionBox(shown, boxPercent_);
  if (!shown) {
    view_.HideDescriptionBox();
    view_.ClearDescriptionBox();
  } else if (grid_.Visible()) {
    view_.ShowDescriptionBox();
  }
  grid_.SetRedraw(true);
}

void DescriptionPane::ViewToggled(bool checked) {
  // The choice is stored even when no file exists; PlaceDescriptionBox then hides the box.
  core_.settings.SetViewDescriptions(checked);
  if (checked && !DescriptionFileExists()) {
    core_.ui().Message("No Description File", "A description file for this order-form was not found.",
                       MsgIcon::Information, MsgButtons::Ok);
  } else if (checked) {
    UpdateDescriptionBox(false);
  }
  PlaceDescriptionBox();
}

void DescriptionPane::StoreDescriptionFont(const DescriptionFontSetting& font) {
  core_.settings.SetDescriptionFont(font);
}

void DescriptionPane::BoxSizeScrolled(int value) {
  // The scroll value is inverted: a value of 30 gives a box of 70 percent. Unlike a typed value,
  // it is not written to the settings.
  boxPercent_ = 100 - value;
  PlaceDescriptionBox();
}

std::optional<int> DescriptionPane::BoxSizeTyped(const std::string& text) {
  const double percent = ParseNumber(text);
  if (percent < 10 || percent > 90) return std::nullopt;
  // For example, "25.6" becomes 26 and the call returns 74 for the scroll bar.
  boxPercent_ = static_cast<int>(std::lround(percent));
  core_.settings.SetDescWindowPercent(boxPercent_);
  return 100 - boxPercent_;
}

void DescriptionPane::RunDescriptionCheck(const std::function<void()>& showLoadedGrid) {
  if (!grid_.Visible()) return;
  Feedback& feedback = core_.feedback;
  try {
    feedback.SetStatusText(StatusPanel::Message, "Checking Descriptions...");
    feedback.CancelRequested = false;
    grid_.SetCurrentCol(GridColumn::Title);
    // The check starts at the row after the active one and runs to the last row. Each checked row
    // is made active, so a stop leaves the mismatching row selected.
    for (int row = grid_.ActiveRow() + 1; row <= grid_.RowCount(); ++row) {
      const RowInfo* info = form_.Row(row);
      if (info && HasPrices(info->RowKind)) {
        grid_.SetCurrentRow(row);
        grid_.SetActiveCell();
        ShowDescription();
        if (showLoadedGrid) showLoadedGrid();
        std::string title = TrimBlanks(grid_.Text(GridColumn::Title, row));
        // At most one suffix is stripped: the first one that matches.
        for (const char* suffix : {" (tpb)", " (hc)"}) {
          const std::string_view end(suffix);
          if (title.size() >= end.size() && title.compare(title.size() - end.size(), end.size(), end) == 0) {
            title.resize(title.size() - end.size());
            break;
          }
        }
        // Only the first title.size() characters of the trimmed description are compared, both
        // upper-cased. For example, the title "Blue Book (hc)" becomes "Blue Book" and matches
        // "blue book, revised". An empty description never stops the check.
        const std::string start = ToUpperAnsi(TrimBlanks(view_.DescriptionText()).substr(0, title.size()));
        if (!start.empty() && start != ToUpperAnsi(title)) {
          feedback.SetStatusText(StatusPanel::Message, "Ready");
          return;
        }
      }
      // Yielding on every row lets a cancel request set CancelRequested, which is read straight
      // after.
      core_.ui().Yield();
      if (feedback.CancelRequested) break;
    }
    feedback.SetStatusText(StatusPanel::Message, "Ready");
  } catch (const std::exception& error) {
    feedback.SetStatusText(StatusPanel::Message, "ERROR");
    core_.ui().Message("Program Error", std::string("Program Error (") + error.what() + ")", MsgIcon::Warning,
                       MsgButtons::Ok);
  }
}
