#pragma once
// The order form as the benches drive it: the real clock, today's date and the Qt
// clipboard, on a program directory holding the form BENCH, which is current. A
// bench hands in its own Ui and sets the customer and the tables it needs.

#include <string>

#include "base/app_core.h"
#include "base/date_source.h"
#include "bench_support.h"
#include "customer/customer_record.h"
#include "orderform/grid.h"
#include "orderform/order_form.h"
#include "orderform/postage.h"
#include "orderform/ui/qt_text_clipboard.h"

namespace bench {

// The core on its program directory, set before anything is built on it.
struct CoreRig {
  CoreRig(Ui& ui, const std::string& dir) : core(ui, clock) { core.InitProgramPaths(dir); }

  SteadyClock clock;
  AppCore core;
};

struct OrderFormRig : CoreRig {
  OrderFormRig(Ui& ui, const std::string& dir) : CoreRig(ui, dir) { form.Current().PointAt("BENCH"); }

  OrderGrid grid;
  CustomerRecord customer;
  PostageTables postage{core};
  NullView view;
  SystemDateSource dates;
  QtTextClipboard clipboard;
  OrderForm form{core, grid, customer, postage, view, dates, clipboard};
};

}  // namespace bench
