/*
 * Tests FormatFixed2, which writes an amount to two decimals, rounding halves away from zero at
 * the cent and printing a result of zero as 0.00 without a sign.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

TEST(FormatFixed2, RoundsHalvesAwayFromZeroAtTheCent) {
  const std::pair<double, const char*> cases[] = {
      {0, "0.00"},
      {-0.004, "0.00"},
      {0.125, "0.13"},
      {-0.125, "-0.13"},
      {1.005, "1.00"},
      {-1.5, "-1.50"},
      {2.39 * 3, "7.17"},
      {12345678.9, "12345678.90"},
      {0.994999, "0.99"},
      {0.995, "1.00"},
      {1e15, "1000000000000000.00"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatFixed2(value), text) << value;
}

// The digits are written without printf; they are the ones printf writes for the
// amount rounded to the cent.
TEST(FormatFixed2, WritesWhatPrintfWritesForTheRoundedAmount) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> amounts(-1e7, 1e7);
  for (int i = 0; i < 20000; ++i) {
    // Every other value is a multiple of 1/200, which lies on or next to a half cent and so probes
    // the rounding edge.
    const double value = i % 2 ? amounts(random) : std::round(amounts(random)) / 200.0;
    char expected[64];
    double rounded = std::round(value * 100.0) / 100.0;
    // Turning negative zero into zero stops printf from writing -0.00.
    if (rounded == 0) rounded = 0;
    std::snprintf(expected, sizeof expected, "%.2f", rounded);
    ASSERT_EQ(FormatFixed2(value), expected) << value;
  }
}
