#pragma once
// The order form subsystem: the loaded form, its totals, quantity entry, loading,
// saving and export, with the commands and grid events the main window forwards.

#include "base/app_core.h"
#include "customer/customer_record.h"
#include "orderform/autofill.h"
#include "orderform/current_form.h"
#include "orderform/descriptions.h"
#include "orderform/find.h"
#include "orderform/grid.h"
#include "orderform/order_files.h"
#include "orderform/order_filter.h"
#include "orderform/order_form_commands.h"
#include "orderform/order_form_loader.h"
#include "orderform/order_form_state.h"
#include "orderform/order_form_view.h"
#include "orderform/order_journal.h"
#include "orderform/order_recovery.h"
#include "orderform/postage.h"
#include "orderform/quantity.h"
#include "orderform/quantity_clipboard.h"
#include "orderform/quantity_history.h"
#include "orderform/quantity_recorder.h"
#include "orderform/quantity_undo.h"
#include "orderform/totals.h"
#include "orderform/unsaved_order.h"

class OrderForm : public UnsavedOrder, private OrderFormCommands {
 public:
  OrderForm(AppCore& core, OrderGrid& grid, const CustomerRecord& customer, const PostageTables& postage,
            OrderFormView& view, const DateSource& dates, TextClipboard& clipboard);
  OrderForm(const OrderForm&) = delete;
  OrderForm& operator=(const OrderForm&) = delete;

  // The order form in use and its files; the one place they are pointed elsewhere.
  CurrentForm& Current() { return current_; }
  LoadedOrderForm& Form() { return form_; }
  OrderTotals& Totals() { return totals_; }
  QuantityEntry& Quantity() { return quantity_; }
  OrderFormLoader& Loader() { return loader_; }
  OrderFiles& Files() { return files_; }
  DescriptionPane& Descriptions() { return descriptions_; }
  FindCommands& Find() { return find_; }
  QuantityClipboard& Clipboard() { return clipboard_; }
  AutoFill& AutoFiller() { return autoFill_; }
  OrderFilter& Filter() { return filter_; }
  OrderJournal& Journal() { return journal_; }
  OrderRecovery& Recovery() { return recovery_; }

  // Find also searches the descriptions (0 or 1).
  int FindInDescriptionsFlag = 0;
  // The description box's share of the window height, in percent (10 to 90).
  int DescriptionBoxPercent = 18;
  // Reads both from the settings; a share out of range is stored back as 18.
  void LoadDescriptionSettings();

  bool OrderChanged() const override { return form_.OrderChanged(); }
  // Loads the current form and offers what a crash left of its unsaved order.
  void LoadOrderForm() {
    loader_.LoadOrderForm();
    recovery_.OfferRecovery();
  }
  // Start-up, once the program is ready: a journal of the current form is offered,
  // loading the form first when the start did not.
  void OfferRecoveryAtStart();
  void UpdateOrderTitle() { loader_.UpdateOrderTitle(); }
  bool SaveOrder() override {
    const bool saved = files_.SaveOrder();
    journal_.Tick();
    return saved;
  }
  void RecomputeTotals() { totals_.RecomputeTotals(); }
  void ReturnToReady();

  // Menu commands and buttons.
  void FileOpenClicked();         // mnuFileOpen
  void FileOpenCurrentClicked();  // mnuFileOpenCurrent
  void SaveClicked() {            // cmdSave, mnuFileSave
    files_.SaveClicked();
    journal_.Tick();
  }
  void SaveAsClicked() { files_.SaveAsClicked(); }                // mnuFileSaveAs
  void AddCouponClicked() { totals_.AddCoupon(); }                // cmdAddCoupon
  void AccountBalanceClicked() { totals_.EditAccountBalance(); }  // txtAccBal
  void ShipFreqClicked(int freq) { totals_.ShipFreqClicked(freq); }
  void UndoClicked() { undo_.Undo(); }  // mnuEditUndo
  void RedoClicked() { undo_.Redo(); }  // mnuEditRedo
  void DeleteClicked();                 // mnuEditDelete
  void AutoFillClicked();               // mnuOrderAutoFill

  // Grid events.
  void OnCellChanged(int col, int row) { quantity_.OnCellChanged(col, row); }
  void OnDoubleClick(int col, int row) { quantity_.OnDoubleClick(col, row); }
  void OnLeaveCell(int col, int row, int newCol, int newRow, bool& cancel) {
    quantity_.OnLeaveCell(col, row, newCol, newRow, cancel);
  }
  int OnKeyPress(int character) { return quantity_.OnKeyPress(character); }
  // The quantities a key changes (a cut, a delete, a paste) make one step.
  int OnKeyDown(int keyCode, int modifiers);

 private:
  // OrderFormCommands: the steps the grid's keys reach, run on the parts below.
  void IndexDescriptionFile() override { descriptions_.IndexDescriptionFile(); }
  void ShowDescription() override { descriptions_.ShowDescription(); }
  void FindNextTitle() override { find_.FindNextTitle(); }
  void FindNextOrderedItem(int key) override { find_.FindNextOrderedItem(key); }
  void FindPriorOrderedItem(int key) override { find_.FindPriorOrderedItem(key); }
  void PasteQuantities() override { clipboard_.PasteQuantities(); }
  void ClearQuantities() override { clipboard_.ClearQuantities(); }
  void RunDescriptionCheck() override;

  AppCore& core_;
  OrderGrid& grid_;
  CurrentForm current_;
  LoadedOrderForm form_;
  OrderTotals totals_;
  QuantityHistory history_;
  OrderJournal journal_;
  QuantityRecorder recorder_;
  QuantityEntry quantity_;
  DescriptionPane descriptions_;
  OrderFormLoader loader_;
  OrderFiles files_;
  FindCommands find_;
  QuantityClipboard clipboard_;
  AutoFill autoFill_;
  OrderFilter filter_;
  QuantityUndo undo_;
  OrderRecovery recovery_;
};
