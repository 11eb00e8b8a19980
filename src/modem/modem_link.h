#pragma once
// The modem link as the host dialogue holds it: the serial line and the modem
// control on it, in one object, so that a dialogue reads and sends on the line and
// dials or closes it through the same name.

#include "modem/modem_control.h"
#include "modem/serial_line.h"

class ModemLink : public SerialLine, public ModemControl {
 public:
  ModemLink(AppCore& core, SerialPort& port, const ModemProfile& profile)
      : SerialLine(core, port), ModemControl(core, *this, profile) {}
};
