#pragma once
// The program's objects as the tests assemble them, in virtual time, one layer on the
// other: the core on a temporary program directory, the order form with its customer,
// and the host session on the simulated modem with the demo distributor's host. A
// fixture takes the layer it needs and adds its own members after it.

#include "base/app_core.h"
#include "customer/customer_info.h"
#include "host/account.h"
#include "host/host_session.h"
#include "modem/modem_link.h"
#include "modem/sample_profile.h"
#include "orderform/grid.h"
#include "orderform/order_form.h"
#include "orderform/postage.h"
#include "support/counting_frame.h"
#include "support/fixed_clipboard.h"
#include "support/fixed_date_source.h"
#include "support/recording_view.h"
#include "support/scripted_ui.h"
#include "support/simulated_modem.h"
#include "support/temp_dir.h"

struct CoreWorld {
  CoreWorld() { core.InitProgramPaths(dir.dir()); }

  TempDir dir;
  FakeClock clock;
  ScriptedUi ui{&clock};
  CountingFrame frame;
  AppCore core{ui, clock, frame};
};

// The customer's record is `info.record`, also known as `customer`; the order form is
// dated 15 April 2026.
struct OrderFormWorld : CoreWorld {
  FixedDateSource dates{FixedNow()};
  CustomerInfo info{core, dates};
  CustomerRecord& customer = info.record;
  OrderGrid grid;
  PostageTables postage{core};
  RecordingView view;
  FixedDateSource today{CivilDateTime{2026, 4, 15}};
  FixedClipboard clipboard;
  OrderForm form{core, grid, customer, postage, view, today, clipboard};
};

// Program version 372 talking to the host.
struct HostWorld : OrderFormWorld {
  HostWorld() { session.VersionNumber = 372; }

  ModemProfile profile = SampleProfile();
  SimulatedModem line{clock};
  ModemLink link{core, line, profile};
  HostSession session{core, link, customer, "6.01"};
  HostAccount account{core, link, session, customer, form.Totals()};
};
