#pragma once
// The settings file "QuarNet.INI" and the one place that names its keys.

#include <string>

#include "base/private_profile.h"

// The description box's font and text colour as the settings file keeps them.
struct DescriptionFontSetting {
  std::string name;
  bool bold = false, italic = false, strikeOut = false, underline = false;
  double size = 0;  // points
  long color = 0;   // red + 256 x green + 65536 x blue; negative for a system colour
};

class Settings {
 public:
  Settings() : profile_("", true) {}
  // The file holds the FTP password in clear: it is kept readable by its owner alone.
  explicit Settings(const std::string& path) : profile_(path, true) {}
  void SetPath(const std::string& path) { profile_ = PrivateProfile(path, true); }

  std::string ReadSetting(const std::string& section, const std::string& key,
                          const std::string& defaultValue) const {
    return profile_.Read(section, key, defaultValue);
  }
  // False when nothing was written. A line break in the value is dropped, so that no
  // value can add keys or sections to the file.
  bool WriteSetting(const std::string& section, const std::string& key, const std::string& value) const {
    return profile_.Write(section, key, value);
  }
  // "YES"/"NO" keys count as set only for the exact text "YES".
  bool IsYes(const std::string& section, const std::string& key, const std::string& defaultValue) const {
    return ReadSetting(section, key, defaultValue) == "YES";
  }
  void WriteYesNo(const std::string& section, const std::string& key, bool yes) const {
    WriteSetting(section, key, yes ? "YES" : "NO");
  }

  // Typed keys, one function per key.
  std::string OrderFile() const { return ReadSetting("OrderInfo", "OrderFile", "NONE"); }
  void SetOrderFile(const std::string& name) const { WriteSetting("OrderInfo", "OrderFile", name); }
  bool Disclaimer() const { return IsYes("OrderInfo", "Disclaimer", "NO"); }
  void SetDisclaimer(bool accepted) const { WriteYesNo("OrderInfo", "Disclaimer", accepted); }
  std::string LastShipFreq() const { return ReadSetting("OrderInfo", "LastShipFreq", "1"); }
  void SetLastShipFreq(int freq) const { WriteSetting("OrderInfo", "LastShipFreq", std::to_string(freq)); }
  bool LoadOrderOnStart() const { return IsYes("Options", "LoadOrderOnStart", "YES"); }
  void SetLoadOrderOnStart(bool on) const { WriteYesNo("Options", "LoadOrderOnStart", on); }
  bool ViewDescriptions() const { return IsYes("Options", "ViewDescriptions", "YES"); }
  void SetViewDescriptions(bool on) const { WriteYesNo("Options", "ViewDescriptions", on); }
  bool DownloadDescriptions() const { return IsYes("Options", "DownloadDescriptions", "YES"); }
  void SetDownloadDescriptions(bool on) const { WriteYesNo("Options", "DownloadDescriptions", on); }
  // The note about the descriptions, shown with the first Download New only.
  bool FirstTimeMessage() const { return IsYes("Options", "FirstTimeMessage", "YES"); }
  void SetFirstTimeMessage(bool on) const { WriteYesNo("Options", "FirstTimeMessage", on); }
  std::string AccountBalance() const { return ReadSetting("OrderInfo", "AccountBalance", "0"); }
  void SetAccountBalance(const std::string& balance) const {
    WriteSetting("OrderInfo", "AccountBalance", balance);
  }
  std::string AccountBalanceDate() const { return ReadSetting("OrderInfo", "AccountBalanceDate", ""); }
  void SetAccountBalanceDate(const std::string& date) const {
    WriteSetting("OrderInfo", "AccountBalanceDate", date);
  }
  // The coupon the distributor offers, and the coupon applied to one order form.
  std::string OfferedCouponCode() const { return ReadSetting("OrderInfo", "CCode", ""); }
  std::string OfferedCouponPercent() const { return ReadSetting("OrderInfo", "CCodePct", "0"); }
  void SetOfferedCoupon(const std::string& code, const std::string& percent) const {
    WriteSetting("OrderInfo", "CCode", code);
    WriteSetting("OrderInfo", "CCodePct", percent);
  }
  std::string AppliedCouponCode(const std::string& form) const {
    return ReadSetting("OrderInfo", "CCode_" + form, "");
  }
  void SetAppliedCouponCode(const std::string& form, const std::string& code) const {
    WriteSetting("OrderInfo", "CCode_" + form, code);
  }
  std::string AppliedCouponPercent(const std::string& form) const {
    return ReadSetting("OrderInfo", "CCodePct_" + form, "");
  }
  void SetAppliedCouponPercent(const std::string& form, const std::string& percent) const {
    WriteSetting("OrderInfo", "CCodePct_" + form, percent);
  }
  // The serial device behind the port number 1 to 4 (Communications/Com1Device ...).
  std::string ComDevice(int port) const {
    return ReadSetting("Communications", "Com" + std::to_string(port) + "Device",
                       "/dev/ttyS" + std::to_string(port - 1));
  }
  void SetComDevice(int port, const std::string& device) const {
    WriteSetting("Communications", "Com" + std::to_string(port) + "Device", device);
  }
  // Find also searches the descriptions; the description box's share of the window height.
  int FindInDescriptions() const;
  void SetFindInDescriptions(int on) const { WriteSetting("Options", "FindInDescriptions", std::to_string(on)); }
  double DescWindowPercent() const;
  void SetDescWindowPercent(int percent) const {
    WriteSetting("Options", "DescWindowPercent", std::to_string(percent));
  }
  // Each value missing from the file keeps the one of `current`.
  DescriptionFontSetting DescriptionFont(const DescriptionFontSetting& current) const;
  void SetDescriptionFont(const DescriptionFontSetting& font) const;
  // The printout's printer fonts and whether it prints the entire form or only the ordered rows.
  std::string PrintTitleFont() const { return ReadSetting("Options", "PrintTitleFont", "Times New Roman"); }
  void SetPrintTitleFont(const std::string& font) const { WriteSetting("Options", "PrintTitleFont", font); }
  std::string PrintItemFont() const { return ReadSetting("Options", "PrintItemFont", "Arial"); }
  void SetPrintItemFont(const std::string& font) const { WriteSetting("Options", "PrintItemFont", font); }
  bool PrintAllItems() const;
  void SetPrintAllItems(bool all) const { WriteSetting("Options", "PrintAllItems", all ? "True" : "False"); }
  std::string BackgroundFile() const { return ReadSetting("Options", "BackgroundFile", "WORLDS.DIB"); }
  void SetBackgroundFile(const std::string& name) const { WriteSetting("Options", "BackgroundFile", name); }

  // The link to the distributor: the modem's port, speed and number, or the Internet.
  int ComPort() const;  // the number rounded to an integer
  void SetComPort(int port) const { WriteSetting("Communications", "ComPort", std::to_string(port)); }
  long BaudRate() const;  // the number rounded to an integer
  void SetBaudRate(long rate) const { WriteSetting("Communications", "BaudRate", std::to_string(rate)); }
  std::string DialPrefix() const { return ReadSetting("Communications", "DialPrefix", "1-555"); }
  void SetDialPrefix(const std::string& prefix) const { WriteSetting("Communications", "DialPrefix", prefix); }
  std::string DialNumber() const { return ReadSetting("Communications", "DialNumber", "014-6633"); }
  void SetDialNumber(const std::string& number) const { WriteSetting("Communications", "DialNumber", number); }
  bool UseInternet() const { return IsYes("Communications", "UseInternet", "NO"); }
  void SetUseInternet(bool on) const { WriteYesNo("Communications", "UseInternet", on); }
  // The stored switch alone; the FTP window is shown only when UseInternet() is on as well.
  bool ShowFtpForm() const { return IsYes("Communications", "ShowFTPForm", "NO"); }
  void SetShowFtpForm(bool on) const { WriteYesNo("Communications", "ShowFTPForm", on); }
  bool ShowFtpWindow() const { return UseInternet() && ShowFtpForm(); }
  // After a failure of the line, offer the other link (and the order-transfer file).
  bool OfferOtherLink() const { return IsYes("Communications", "OfferOtherLink", "YES"); }
  void SetOfferOtherLink(bool on) const { WriteYesNo("Communications", "OfferOtherLink", on); }
  // The distributor's FTP server and the account the program logs on with.
  std::string FtpHost() const { return ReadSetting("Communications", "FtpHost", "ftp.quarnwick.com"); }
  void SetFtpHost(const std::string& host) const { WriteSetting("Communications", "FtpHost", host); }
  int FtpPort() const;  // 21 unless a number from 1 to 65535 is set
  void SetFtpPort(int port) const { WriteSetting("Communications", "FtpPort", std::to_string(port)); }
  std::string FtpUser() const { return ReadSetting("Communications", "FtpUser", "orderer"); }
  void SetFtpUser(const std::string& user) const { WriteSetting("Communications", "FtpUser", user); }
  std::string FtpPassword() const { return ReadSetting("Communications", "FtpPassword", "quarnwick"); }
  void SetFtpPassword(const std::string& password) const {
    WriteSetting("Communications", "FtpPassword", password);
  }
  // "try" (the default: TLS when the server offers it), "require" or "off".
  std::string FtpTls() const { return ReadSetting("Communications", "FtpTls", "try"); }
  void SetFtpTls(const std::string& mode) const { WriteSetting("Communications", "FtpTls", mode); }
  // A file of certificates to trust besides the system's (a server with its own certificate).
  std::string FtpCaFile() const { return ReadSetting("Communications", "FtpCaFile", ""); }
  void SetFtpCaFile(const std::string& path) const { WriteSetting("Communications", "FtpCaFile", path); }
  // The address to which the customer e-mails an order-transfer file.
  std::string SupportEmail() const {
    return ReadSetting("Communications", "SupportEmail", "orders@quarnwick.com");
  }
  void SetSupportEmail(const std::string& address) const {
    WriteSetting("Communications", "SupportEmail", address);
  }

  // The modem profile in force: the thirteen command and reply texts by their key
  // names, the display name of the modem chosen last, and the two option switches.
  std::string ModemName() const { return ReadSetting("Communications", "ModemName", "Hayes"); }
  bool SetModemName(const std::string& name) const { return WriteSetting("Communications", "ModemName", name); }
  std::string ModemText(const std::string& key, const std::string& defaultValue) const {
    return ReadSetting("Communications", key, defaultValue);
  }
  bool SetModemText(const std::string& key, const std::string& value) const {
    return WriteSetting("Communications", key, value);
  }
  std::string EconSwitch() const { return ReadSetting("Communications", "EconSwitch", "0"); }
  bool SetEconSwitch(bool on) const { return WriteSetting("Communications", "EconSwitch", on ? "-1" : "0"); }
  std::string DconSwitch() const { return ReadSetting("Communications", "DconSwitch", "0"); }
  bool SetDconSwitch(bool on) const { return WriteSetting("Communications", "DconSwitch", on ? "-1" : "0"); }

 private:
  PrivateProfile profile_;
};

// A "True"/"False" value: set for "True" in any letter case or a number other than 0.
bool IsTrueText(const std::string& text);
