#include "orderform/order_form.h"

#include "orderform/return_to_ready.h"

OrderForm::OrderForm(AppCore& core, OrderGrid& grid, const CustomerRecord& customer, const PostageTables& postage,
                     OrderFormView& view)
    : core_(core),
      totals_(core, grid, customer, postage, form_, view),
      quantity_(core, grid, customer, form_, totals_, hooks),
      descriptions_(core, grid, form_, view, DescriptionBoxPercent),
      loader_(core, grid, form_, totals_, quantity_, view, descriptions_),
      files_(core, grid, form_, loader_),
      find_(core, grid, totals_, descriptions_, view, FindInDescriptionsFlag,
            [this] { loader_.ShowLoadedGrid(); }),
      clipboard_(core, grid, customer, form_, quantity_),
      autoFill_(core, grid, quantity_),
      filter_(core, grid, form_, descriptions_) {
  hooks.IndexDescriptionFile = [this] { descriptions_.IndexDescriptionFile(); };
  hooks.ShowDescription = [this] { descriptions_.ShowDescription(); };
  hooks.FindNextTitle = [this] { find_.FindNextTitle(); };
  hooks.FindNextOrderedItem = [this](int key) { find_.FindNextOrderedItem(key); };
  hooks.FindPriorOrderedItem = [this](int key) { find_.FindPriorOrderedItem(key); };
  hooks.PasteQuantities = [this] { clipboard_.PasteQuantities(); };
  hooks.ClearQuantities = [this] { clipboard_.ClearQuantities(); };
  hooks.RunDescriptionCheck = [this] { descriptions_.RunDescriptionCheck([this] { loader_.ShowLoadedGrid(); }); };
}

void OrderForm::FileOpenClicked() {
  if (!ConfirmUnsavedOrder(core_, *this)) return;
  loader_.OpenOrderFormDialog();
}

void OrderForm::FileOpenCurrentClicked() {
  if (!ConfirmUnsavedOrder(core_, *this)) return;
  core_.ReadCurrentFormSetting();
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
