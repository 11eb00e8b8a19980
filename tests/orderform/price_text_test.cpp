#include "orderform/price_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

// The column's texts are those of PriceText whatever prices meet in one slot of its
// memory: many more distinct prices than slots, repeated, with 0 and negative ones.
TEST(PriceColumnTexts, GiveWhatPriceTextGivesForEveryPriceEvenWhenPricesShareASlot) {
  const Fixed2Formatter format;
  PriceColumnTexts column(format);
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    const float price = i % 10 == 0 ? 0.0f : static_cast<float>(static_cast<int>(random() % 3000) - 500) / 100.0f;
    ASSERT_EQ(column(price), PriceText(format, price)) << price;
  }
}
