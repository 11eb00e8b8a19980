#pragma once
// A program directory with a small modem database for the modem settings tests.

#include <string>

#include "base/app_core.h"
#include "modem/modem_settings.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

// Two modems listed (the list ends at the blank third line), a default profile, and a
// section that changes three texts, one of them to nothing.
inline constexpr const char* kModemDatabase =
    "; known modems\r\n"
    "[Modems]\r\n"
    "Plain Hayes=Hayes\r\n"
    "Fast 56K=Fast56\r\n"
    "   \r\n"
    "Never Listed=Hidden\r\n"
    "[Default]\r\n"
    "Init=ATZ^M\r\nPrefix=AT\r\nSuffix=^M\r\nTone=DT\r\nPulse=DP\r\nReset=Z\r\nHangUp=H0\r\n"
    "Escape=+++\r\nAck=OK\r\nSuccess=CONNECT\r\nFailure=NO CARRIER\r\nEcon=&Q5\r\nDcon=&Q5%C1\r\n"
    "[Fast56]\r\n"
    "Init=AT&F^M\r\nEcon=\\N3\r\nDcon=\r\n";

struct ModemFixture {
  explicit ModemFixture(bool withDatabase = true) {
    if (withDatabase) dir.Write("QuarCom.Mdm", kModemDatabase);
    core.InitProgramPaths(dir.dir());
  }
  TempDir dir;
  FakeClock clock;
  ScriptedUi ui{&clock};
  AppCore core{ui, clock};
  ModemSettings modem{core};
};
