#include "orderform/order_form.h"

#include "orderform/unsaved_order.h"

OrderForm::OrderForm(AppCore& core, OrderGrid& grid, const CustomerRecord& customer, const PostageTables& postage,
                     OrderFormView& view)
    : core_(core),
      totals_(core, grid, customer, postage, form_, view),
      quantity_(core, grid, customer, form_, totals_, hooks),
      loader_(core, grid, form_, totals_, quantity_, view, hooks),
      files_(core, grid, form_, loader_) {}

void OrderForm::FileOpenClicked() {
  if (!ConfirmUnsavedOrder(core_, [this] { return SaveOrder(); })) return;
  loader_.OpenOrderFormDialog();
}

void OrderForm::FileOpenCurrentClicked() {
  if (!ConfirmUnsavedOrder(core_, [this] { return SaveOrder(); })) return;
  core_.ReadCurrentFormSetting();
  loader_.LoadOrderForm();
}
