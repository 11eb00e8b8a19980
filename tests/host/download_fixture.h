#pragma once
// The order-form download in virtual time: a program directory with its tables and
// the demo distributor's host offering its January form with descriptions.

#include <algorithm>
#include <string>

#include "demo_offer.h"
#include "host/order_download.h"
#include "host/protocol.h"
#include "host_fixture.h"
#include "modem/check_value.h"
#include "orderform/postage_files.h"

class DownloadTest : public HostTest {
 protected:
  DownloadTest() {
    dir.Write("Postage.BIN", EncodePostageFile("3", {{"N5", 0, 25, 450}}));
    dir.Write("ZoneUSA.BIN", EncodeZoneUsaFile("7", {{100, 8}}));
    dir.Write("ZoneINTL.BIN", EncodeZoneIntlFile("B", {{"Canada", "1"}}));
    form.Current().MakeCurrent("DEC2026");
    core.settings.WriteSetting("Options", "FirstTimeMessage", "NO");
    postage.ReadPostageTable();
    postage.CheckZoneFiles();
  }

  bool StatusShown(const std::string& text) const {
    const auto& shown = ui.statusTexts[1];
    return std::find(shown.begin(), shown.end(), text) != shown.end();
  }
  // Connects, opens the session and leaves only the scheduled bytes on the line.
  void OpenSilentSession() {
    line.answers = true;
    ConnectAndOpen();
    HostFallsSilent();
  }
  // An 18-character header for the data: check value, size, base name.
  static std::string FileHeader(const std::string& data, const std::string& name) {
    std::string field = name;
    field.resize(8, ' ');
    return DataCRC(data) + host::ZeroPadded(static_cast<long>(data.size()), 7) + field;
  }

  OrderFormDownload download{core, link, session, account, customer, postage, form};
  const DemoOffer offer = DefaultOffer();
};

inline const std::string kOrderFormOnly = "The new order-form file was received and verified successfully";
inline const std::string kFormAndDescriptions =
    "The new title and description files were received and verified successfully";
