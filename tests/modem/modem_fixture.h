/*
 * Builds one ModemLink on a simulated modem in virtual time, with the sample profile and a
 * settings file in a temporary directory. Helpers read back what the scripted UI and the modem
 * recorded. The members are declared in dependency order: the clock, then the UI and frame that
 * the core takes, then the line and profile the link needs.
 */
#pragma once
// A modem link on the simulated modem, in virtual time, with the sample profile.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/app_core.h"
#include "modem/modem_link.h"
#include "sample_profile.h"
#include "support/counting_frame.h"
#include "support/scripted_ui.h"
#include "support/simulated_modem.h"
#include "support/temp_dir.h"

class ModemLinkTest : public ::testing::Test {
 protected:
  // Each test gets its own settings file in its own temporary directory.
  ModemLinkTest() { core.settings.SetPath(dir.File("QuarNet.INI")); }

  // Converts the ticks elapsed since construction into seconds by dividing by 1000.
  double Seconds() const { return static_cast<double>(clock.now - startTick) / 1000.0; }
  bool StatusShown(const std::string& text) const {
    // Status panel 1 keeps every text shown, so a passing progress message can still be found
    // later.
    const auto& shown = ui.statusTexts[1];
    return std::find(shown.begin(), shown.end(), text) != shown.end();
  }
  // Counts log entries equal to the whole given text, not entries that merely contain it.
  int Count(const std::string& logged) const {
    return static_cast<int>(std::count(line.modemLog.begin(), line.modemLog.end(), logged));
  }
  // An ASSERT failure here leaves only this helper, so the calling test goes on to its later
  // checks.
  void ExpectOneBox(const std::string& title, const std::string& text, MsgIcon icon = MsgIcon::Warning) {
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, title);
    EXPECT_EQ(ui.messages[0].text, text);
    EXPECT_EQ(ui.messages[0].icon, icon);
  }

  FakeClock clock;
  // Declared after clock, so it reads the clock's starting value.
  const std::int64_t startTick = clock.now;
  ScriptedUi ui{&clock};
  CountingFrame frame;
  AppCore core{ui, clock, frame};
  TempDir dir;
  ModemProfile profile = SampleProfile();
  SimulatedModem line{clock};
  ModemLink link{core, line, profile};
};
