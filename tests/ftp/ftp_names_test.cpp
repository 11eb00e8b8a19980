// The names and files the Internet exchanges read from the FTP server.

#include "ftp/ftp_names.h"

#include <gtest/gtest.h>

namespace {

TEST(FormMonthLabel, ReadsTheYearAndMonthOfAFormName) {
  EXPECT_EQ(FormMonthLabel("1998_07"), "JUL 98");
  EXPECT_EQ(FormMonthLabel("2026-12ALT"), "DEC 26");
  EXPECT_EQ(FormMonthLabel("2001_01"), "JAN 01");
  EXPECT_EQ(FormMonthLabel("1998_13"), "");
  EXPECT_EQ(FormMonthLabel("DEC2026"), "");
  EXPECT_EQ(FormMonthLabel("1998"), "");
}

TEST(FindListedFile, TakesTheFirstEntryOfTheListingWithTheExtension) {
  const std::vector<std::string> listing = {"1998_06.pr_", "1998_07.PR_", "1998_07.DS_", "postage.bin"};
  EXPECT_EQ(FindListedFile(listing, ".PR_"), "1998_06.pr_");
  EXPECT_EQ(FindListedFile(listing, ".DS_"), "1998_07.DS_");
  EXPECT_EQ(FindListedFile(listing, ".ZIP"), std::nullopt);
  // Only the first 20 characters of an entry count as its name.
  EXPECT_EQ(FindListedFile({"averyveryverylongname.PR_"}, ".PR_"), std::nullopt);
  // A name that is not a plain file name is passed over.
  EXPECT_EQ(FindListedFile({"../../1998_07.PR_", "a b.PR_", "1998_08.PR_"}, ".PR_"), "1998_08.PR_");
}

TEST(CouponFile, TheFirstLineHoldsCodeAndPercent) {
  EXPECT_EQ(CouponFileName(1234), "cinfo_1234.bin");
  const auto coupon = ReadCouponLine(" SPRING10 | 10\r\nignored|99\r\n");
  ASSERT_TRUE(coupon);
  EXPECT_EQ(coupon->code, "SPRING10");
  EXPECT_EQ(coupon->percent, "10");
  EXPECT_EQ(ReadCouponLine("X|7.5")->percent, "7.5");
  EXPECT_EQ(ReadCouponLine("no bar here\r\nA|5"), std::nullopt);
  EXPECT_EQ(ReadCouponLine(""), std::nullopt);
}

}  // namespace
