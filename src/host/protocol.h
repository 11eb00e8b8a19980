#pragma once
// The distributor host's keyword protocol: every keyword, field width and answer the
// program speaks or waits for. A request is its payload followed by its keyword; an
// answer ends with the keyword the program waits for, and its fixed-width fields
// stand right before their keywords.

#include <string>

namespace host {

// Field widths.
inline constexpr int kAccountWidth = 6;      // account number, zero-padded
inline constexpr int kVersionWidth = 3;      // program version, zero-padded
inline constexpr int kFileHeaderWidth = 18;  // before "QWSTARTOF"...: check value, size, base name
inline constexpr int kHeaderCheckWidth = 3;
inline constexpr int kHeaderSizeWidth = 7;
inline constexpr int kBalanceWidth = 9;  // before "QWACCBAL"
inline constexpr int kCouponWidth = 9;   // before "QWCOUPON": code "|" percent

// Session opening.
inline constexpr const char* kCallInfoStart = "QWCALLINFSTART";
inline constexpr const char* kCallInfoEnd = "QWCALLINFEND";
inline constexpr const char* kAutoVersion = "QWAUTOVERSION";
inline constexpr const char* kVersionReply = "QWVERSIONREPLY";
inline constexpr const char* kVersionOk = "QWVERSIONOK";
inline constexpr const char* kVersionNotOk = "QWVERSIONNOTOK";

// Small data files kept current by their version character ("POSTAGE", "ZONEUSA", "ZONEINTL").
inline std::string FileVersionRequest(const std::string& file) { return "QW" + file + "VERSION"; }
inline std::string FileVersionReply(const std::string& file) { return "QW" + file + "REPLY"; }
inline std::string FileOk(const std::string& file) { return "QW" + file + "OK"; }
inline std::string FileNotOk(const std::string& file) { return "QW" + file + "NOTOK"; }
inline std::string FileRequest(const std::string& file) { return "QWREQUEST" + file; }
inline std::string FileStart(const std::string& file) { return "QWSTARTOF" + file; }
inline std::string FileEnd(const std::string& file) { return "QWENDOF" + file; }

// Account balance, coupon and messages.
inline constexpr const char* kRequestAccountBalance = "QWREQUESTACCBAL";
inline constexpr const char* kAccountBalance = "QWACCBAL";
inline constexpr const char* kRequestCoupon = "QWREQUESTCOUPON";
inline constexpr const char* kCoupon = "QWCOUPON";
inline constexpr const char* kSystemDown = "QWSYSTEMDOWN";
inline constexpr const char* kRequestMessage = "QWREQUESTMESSAGE";
inline constexpr const char* kStartMessage = "QWSTARTMESSAGE";
inline constexpr const char* kEndMessage = "QWENDMESSAGE";
inline constexpr const char* kNoMessage = "QWNOMESSAGE";

// Order-form download.
inline constexpr const char* kRequestNewInfo = "QWREQUESTNEWINFO";
inline constexpr const char* kFormName = "QWFORMNAME";
inline constexpr const char* kRequestCompOrder = "QWREQUESTCOMPORDER";
inline constexpr const char* kOrderFile = "ORDERFILE";
inline constexpr const char* kRequestDescriptions = "QWREQUESTDESCRIPTIONS";
inline constexpr const char* kDescFile = "DESCFILE";

// Order placement.
inline constexpr const char* kVerifyFormName = "QWVERIFYFORMNAME";
inline constexpr const char* kFormNameReply = "QWFORMNAMEREPLY";
inline constexpr const char* kFormNotOk = "QWFORMNOTOK";
inline constexpr const char* kRequestNewAccNum = "QWREQUESTNEWACCNUM";
inline constexpr const char* kNewAccNum = "QWNEWACCNUM";
inline constexpr const char* kNewAccNumError = "NEWACCNUMERROR";
inline constexpr const char* kVerifyOrderPlacement = "QWVERIFYORDERPLACEMENT";
inline constexpr const char* kOrderPlacementReply = "QWORDERPLACEMENTREPLY";
inline constexpr const char* kPlacementNotOk = "QWPLACEMENTNOTOK";
inline constexpr const char* kStartCustOrderFile = "QWSTARTOFCUSTORDERFILE";
inline constexpr const char* kEndCustOrderFile = "QWENDOFCUSTORDERFILE";
inline constexpr const char* kOrderTranStatus = "QWORDERTRANSTATUS";

// Messages to the distributor.
inline constexpr const char* kStartMail = "QWSTARTOFMAIL";
inline constexpr const char* kEndMail = "QWENDOFMAIL";
inline constexpr const char* kTranStatus = "QWTRANSTATUS";
inline constexpr const char* kTranOk = "QWTRANOK";

// A number right-aligned in a field of zeros; the last `width` digits when longer.
std::string ZeroPadded(long value, int width);

// The account number as the payloads carry it: six digits.
inline std::string AccountField(long accNum) { return ZeroPadded(accNum, kAccountWidth); }

}  // namespace host
