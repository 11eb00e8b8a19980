/*
 * Builds the order form's parts over one grid and routes the main window's commands, buttons and
 * grid events to them. The members are constructed in their declared order, each given references
 * to the parts declared before it, so reordering the members would hand a part an unbuilt
 * neighbour. Commands that change quantities hold a QuantityRecorder step around the work, so
 * their changes make one step. The open commands first confirm an unsaved order, then load and
 * offer crash recovery.
 */
#include "orderform/order_form.h"

#include "orderform/return_to_ready.h"

OrderForm::OrderForm(AppCore& core, OrderGrid& grid, const CustomerRecord& customer, const PostageTables& postage,
                     OrderFormView& view, const DateSource& dates, TextClipboard& clipboard)
    : core_(core),
      grid_(grid),
      current_(core.paths, core.settings),
      totals_(core, current_, grid, customer, postage, form_, view, dates),
      journal_(core, current_, form_),
      recorder_(grid, history_, journal_, view),
      quantity_(core, grid, customer, form_, totals_, *this, recorder_),
      descriptions_(core, current_, grid, form_, view, DescriptionBoxPercent),
      loader_(core, current_, grid, form_, totals_, quantity_, view, descriptions_),
      files_(core, current_, grid, form_, loader_),
      find_(core, grid, totals_, descriptions_, view, FindInDescriptionsFlag, loader_),
      clipboard_(core, grid, customer, form_, quantity_, clipboard),
      autoFill_(core, current_, grid, quantity_),
      filter_(core, grid, form_, descriptions_),
      undo_(core, grid, customer, form_, quantity_, recorder_, history_),
      recovery_(core, current_, grid, form_, journal_, undo_, recorder_) {}

void OrderForm::RunDescriptionCheck() {
  // The description check is handed the loader's ShowLoadedGrid to call.
  descriptions_.RunDescriptionCheck([this] { loader_.ShowLoadedGrid(); });
}

void OrderForm::FileOpenClicked() {
  // When the customer declines, the loaded form and its order are left as they were.
  if (!ConfirmUnsavedOrder(core_, *this)) return;
  loader_.OpenOrderFormDialog();
  recovery_.OfferRecovery();
}

void OrderForm::FileOpenCurrentClicked() {
  if (!ConfirmUnsavedOrder(core_, *this)) return;
  // The stored setting is read before loading, because the load takes its file from the current
  // form.
  current_.ReadCurrentFormSetting();
  LoadOrderForm();
}

void OrderForm::OfferRecoveryAtStart() {
  // Loads first only when no form is shown and a journal waits, so the recovery has a grid to
  // fill.
  if (!grid_.Visible() && recovery_.JournalWaiting()) loader_.LoadOrderForm();
  recovery_.OfferRecovery();
}

int OrderForm::OnKeyDown(int keyCode, int modifiers) {
  std::string step;
  // Shift+Delete is a Cut; Delete is a Delete on a selected block and a Clear otherwise;
  // Shift+Insert is a Paste. Any other key leaves the step name empty.
  if (keyCode == GridKey::kDelete)
    step = modifiers == GridKey::kShift ? "Cut" : grid_.IsBlockSelected() ? "Delete" : "Clear";
  else if (keyCode == GridKey::kInsert && modifiers == GridKey::kShift)
    step = "Paste";
  // The scope lasts through the key's handling, so every quantity the key changes falls into this
  // one step.
  QuantityRecorder::Step scope(recorder_, step);
  return quantity_.OnKeyDown(keyCode, modifiers);
}

void OrderForm::DeleteClicked() {
  QuantityRecorder::Step step(recorder_, grid_.IsBlockSelected() ? "Delete" : "Clear");
  clipboard_.ClearQuantities();
}

void OrderForm::AutoFillClicked() {
  QuantityRecorder::Step step(recorder_, "Auto Fill");
  autoFill_.AutoFillOrder();
}

void OrderForm::ReturnToReady() { ::ReturnToReady(core_, form_); }

void OrderForm::LoadDescriptionSettings() {
  FindInDescriptionsFlag = core_.settings.FindInDescriptions();
  double percent = core_.settings.DescWindowPercent();
  // A share out of range is replaced and stored back; for example 95 becomes 18.
  if (percent < 10 || percent > 90) {
    percent = 18;
    core_.settings.SetDescWindowPercent(18);
  }
  // The cast drops the fraction; for example 33.7 becomes 33.
  DescriptionBoxPercent = static_cast<int>(percent);
}
