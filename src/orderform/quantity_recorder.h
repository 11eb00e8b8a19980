#pragma once
// Watches the quantity column for what the customer changes: each command that
// changes quantities becomes one step of the history, and each changed cell goes to
// the recovery journal as it happens. The quantity rules tell it which rows they
// touched (QuantityEntry::UpdateRowTotalAt) and when a command is done
// (QuantityEntry::RecomputeTotals); it keeps the quantities as they stood after the
// last step and compares only the rows touched since.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orderform/grid.h"
#include "orderform/order_form_view.h"
#include "orderform/quantity_history.h"

// Where each changed quantity goes as it changes (the recovery journal).
class QuantityChangeSink {
 public:
  virtual ~QuantityChangeSink() = default;
  virtual void QuantityChanged(int row, std::string_view prodCode, std::int16_t quantity) = 0;
  // The form's rows are dropped (a load begins): its changes are no longer kept.
  virtual void FormClosed() = 0;
};

// A quantity cell's text as a number: 0 for an empty cell.
std::int16_t QuantityValue(std::string_view text);
std::string QuantityText(std::int16_t quantity);

class QuantityRecorder : public OrderGridObserver {
 public:
  QuantityRecorder(OrderGrid& grid, QuantityHistory& history, QuantityChangeSink& sink, OrderFormView& view);
  ~QuantityRecorder() override;
  QuantityRecorder(const QuantityRecorder&) = delete;
  QuantityRecorder& operator=(const QuantityRecorder&) = delete;

  // A quantity rule changed or may have changed the row's quantity.
  void Touch(int row);
  // A command is done: the touched rows that changed become a step. Inside a Step
  // scope it waits for the scope's end.
  void Commit();

  // One thing the customer does, named for the Edit menu; the changes of everything
  // it runs make one step. Scopes nest: the outermost names the step.
  class Step {
   public:
    Step(QuantityRecorder& recorder, const std::string& label);
    ~Step();
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    QuantityRecorder& recorder_;
  };
  // Undo and redo: the changes go to the journal but make no new step.
  class Replay {
   public:
    explicit Replay(QuantityRecorder& recorder);
    ~Replay();
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

   private:
    QuantityRecorder& recorder_;
  };
  bool InStep() const { return depth_ > 0; }

  // Tells the view what Undo and Redo would do now.
  void ShowHistory();

  // OrderGridObserver: every load hides the grid first and shows it when the form is
  // in; a shown form starts a new history.
  void ControlStateChanged() override;

 private:
  void Begin(const std::string& label, bool replay);
  void End();
  void StartOver(bool formShown);

  OrderGrid& grid_;
  QuantityHistory& history_;
  QuantityChangeSink& sink_;
  OrderFormView& view_;
  bool formShown_ = false;
  // The quantities after the last step, by row (entry 0 unused).
  std::vector<std::int16_t> committed_;
  std::vector<std::int32_t> touched_;
  int depth_ = 0;
  bool replay_ = false;
  std::string label_;
};
