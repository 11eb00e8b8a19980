#pragma once
// What the Internet exchanges read from the names and files on the distributor's
// FTP server: the month of an order form, the order form and description file of
// a listing, and the customer's coupon file.

#include <optional>
#include <string>
#include <vector>

// The month of an order-form base name, whose characters 1 to 4 hold the year and 6
// and 7 the month, as "MMM YY" in upper case: "1998_07" gives "JUL 98". Empty when
// the name holds no such date.
std::string FormMonthLabel(const std::string& formName);

// The first entry of a listing (in the listing's order) whose file name (its first
// 20 characters, trimmed) is a plain file name ending in `extension` (".PR_",
// ".DS_"), compared in upper case; nothing when none is.
std::optional<std::string> FindListedFile(const std::vector<std::string>& entries, const std::string& extension);

// "cinfo_" + the account number without leading zeros + ".bin".
std::string CouponFileName(long accNum);

struct OfferedCoupon {
  std::string code;
  std::string percent;  // the number after the "|", as the settings keep it
};
// The coupon of a coupon file: its first line, code "|" percent, both trimmed;
// nothing when the line has no "|".
std::optional<OfferedCoupon> ReadCouponLine(const std::string& fileBytes);
