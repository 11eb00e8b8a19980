#include "orderform/saved_order.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "order_form_fixture.h"

using namespace std::string_literals;

namespace {

std::string Int16Bytes(std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  return {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
}

// A saved order as the file holds it: marker, tagged form name, frequency, sent
// marker, then quantity and product code per line.
std::string SavedOrderFile(std::int16_t sent) {
  return "1"s + "\x08\x00\x08\x00"s + "May 2026" + "\x02\x00"s + Int16Bytes(sent) +  //
         "\x03\x00"s + "A1000001" + "\x0C\x00"s + "B2000002";
}

// Every sent marker a file may carry, the named ones and those only read as sent or not.
constexpr std::int16_t kSentMarkers[] = {0, 1, 2, -1, 7};

}  // namespace

TEST(SavedOrder, BytesReadIntoTheHeaderAndLinesAreWrittenBackUnchanged) {
  for (const std::int16_t sent : kSentMarkers) {
    const std::string bytes = SavedOrderFile(sent);
    SavedOrderReader reader(bytes);
    ASSERT_TRUE(reader.Header()) << sent;
    EXPECT_EQ(static_cast<std::int16_t>(reader.Header()->OrderSent), sent);
    EXPECT_EQ(reader.Header()->IsSent(), sent > 0) << sent;
    std::string written = SavedOrderHeaderBytes(*reader.Header());
    while (const std::optional<SavedOrderItem> item = reader.NextItem())
      AppendSavedOrderItem(written, item->Quantity, item->ProdCode);
    EXPECT_EQ(written, bytes) << sent;
  }
  const std::string withCoupon = SavedOrderFile(2);
  EXPECT_EQ(SavedOrderReader(withCoupon).Header()->OrderSent, OrderSentMarker::SentWithCoupon);
}

TEST_F(OrderFormTest, ALoadedSavedOrderIsSavedAgainByteForByte) {
  WriteForm(SampleItems());
  for (const std::int16_t sent : kSentMarkers) {
    const std::string bytes = SavedOrderFile(sent);
    WriteSaved(bytes);
    form.LoadOrderForm();
    ASSERT_TRUE(grid.Visible()) << sent;
    ASSERT_TRUE(form.SaveOrder()) << sent;
    EXPECT_EQ(dir.Read("MAY2026.ORD"), bytes) << sent;
  }
}
