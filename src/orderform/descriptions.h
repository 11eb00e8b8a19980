#pragma once
// The description pane: the index of the description file, the item messages and
// the description of the active row, the description box's place and size, the
// Options > Descriptions commands and the hidden description check.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/app_core.h"
#include "base/settings.h"
#include "orderform/current_form.h"
#include "orderform/description_file.h"
#include "orderform/grid.h"
#include "orderform/order_form_state.h"
#include "orderform/order_form_view.h"

class DescriptionPane {
 public:
  DescriptionPane(AppCore& core, const CurrentForm& current, OrderGrid& grid, LoadedOrderForm& form,
                  OrderFormView& view, int& boxPercent);

  // Rebuilds DescriptionOffset of every row; nothing changes when the file is missing.
  void IndexDescriptionFile();
  // The row's description, or empty (no line, no file, a read error).
  std::string ReadDescription(int row);
  // The item messages and the description of the active row.
  void ShowDescription();
  void UpdateDescriptionBox(bool indexFirst);
  void PlaceDescriptionBox();

  // While one is alive, ReadDescription reads from one open file (a search over
  // every row); otherwise each read opens and closes the file.
  class HeldOpen {
   public:
    explicit HeldOpen(DescriptionPane& pane);
    ~HeldOpen();
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;

   private:
    DescriptionPane& pane_;
  };

  // Options > Descriptions > View, after the menu item turned its check mark.
  void ViewToggled(bool checked);
  // Options > Descriptions > Font: the chosen font, applied to the box by the window, stored here.
  void StoreDescriptionFont(const DescriptionFontSetting& font);

  // The "Description Options" dialog. The scroll bar runs upside down (up makes the box larger).
  int BoxSizeScrollValue() const { return 100 - boxPercent_; }
  int BoxPercent() const { return boxPercent_; }
  // The scroll bar moved: the box follows at once.
  void BoxSizeScrolled(int value);
  // The percent box changed: a share from 10 to 90 is taken and stored, and the
  // scroll bar's new value is returned; anything else is ignored.
  std::optional<int> BoxSizeTyped(const std::string& text);

  // The description check (Ctrl+Alt+S, then F11): from the row after the active one,
  // stops on the first item whose description does not begin with its title.
  void RunDescriptionCheck(const std::function<void()>& showLoadedGrid);

  bool DescriptionFileExists() const;

 private:
  // ReadDescription for rows of kind 3 or 4, empty for every other row.
  std::string ShownDescription(int row);

  AppCore& core_;
  const CurrentForm& current_;
  OrderGrid& grid_;
  LoadedOrderForm& form_;
  OrderFormView& view_;
  int& boxPercent_;
  std::unique_ptr<DescriptionReader> held_;
  int holders_ = 0;
};
