#include "orderform/order_form.h"

#include "orderform/return_to_ready.h"

OrderForm::OrderForm(AppCore& core, OrderGrid& grid, const CustomerRecord& customer, const PostageTables& postage,
                     OrderFormView& view, const DateSource& dates, TextClipboard& clipboard)
    : core_(core),
      current_(core.paths, core.settings),
      totals_(core, current_, grid, customer, postage, form_, view, dates),
      quantity_(core, grid, customer, form_, totals_, *this),
      descriptions_(core, current_, grid, form_, view, DescriptionBoxPercent),
      loader_(core, current_, grid, form_, totals_, quantity_, view, descriptions_),
      files_(core, current_, grid, form_, loader_),
      find_(core, grid, totals_, descriptions_, view, FindInDescriptionsFlag, loader_),
      clipboard_(core, grid, customer, form_, quantity_, clipboard),
      autoFill_(core, current_, grid, quantity_),
      filter_(core, grid, form_, descriptions_) {}

void OrderForm::RunDescriptionCheck() {
  descriptions_.RunDescriptionCheck([this] { loader_.ShowLoadedGrid(); });
}

void OrderForm::FileOpenClicked() {
  if (!ConfirmUnsavedOrder(core_, *this)) return;
  loader_.OpenOrderFormDialog();
}

void OrderForm::FileOpenCurrentClicked() {
  if (!ConfirmUnsavedOrder(core_, *this)) return;
  current_.ReadCurrentFormSetting();
  loader_.LoadOrderForm();
}

void OrderForm::ReturnToReady() { ::ReturnToReady(core_, form_); }

void OrderForm::LoadDescriptionSettings() {
  FindInDescriptionsFlag = core_.settings.FindInDescriptions();
  double percent = core_.settings.DescWindowPercent();
  if (percent < 10 || percent > 90) {
    percent = 18;
    core_.settings.SetDescWindowPercent(18);
  }
  DescriptionBoxPercent = static_cast<int>(percent);
}
