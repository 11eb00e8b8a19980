#pragma once
// The sample program directory: an order form with its description file and saved
// order, the prior month's form, the postage and zone tables, the modem database,
// the conditions of sale, the background pictures and the settings file.
// Everything is made from fixed seeds, so two runs write the same bytes.

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// A small deterministic source of choices. The engine's sequence is fixed by the
// language; the reductions below are our own, so no library distribution is involved.
class SampleRandom {
 public:
  explicit SampleRandom(std::uint32_t seed) : engine_(seed) {}
  std::uint32_t Next() { return static_cast<std::uint32_t>(engine_()); }
  int Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool Percent(int percent) { return Below(100) < percent; }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))];
  }

 private:
  std::mt19937 engine_;
};

// One row of an order form, as the distributor's file holds it.
struct FormRow {
  char kind = '7';   // '1' to '8'
  std::string code;  // eight characters; blanks for text rows
  std::string title;
  std::string issue;           // empty is written as an empty tagged value
  bool issueAsNumber = false;  // written as a tagged 16-bit number (the issue is then digits)
  float cover = 0;
  float our = 0;
  std::uint8_t flags = 0;
  std::string description;  // the description line for rows of kinds 3, 4 and 8
};

struct OrderForm {
  std::string baseName;  // "DEC2026"
  std::string formName;  // "December 2026"
  std::string dueDate;   // "11/20/2026"
  std::array<std::string, 8> messages;
  std::vector<FormRow> rows;
};

struct SavedLine {
  std::int16_t quantity = 0;
  std::string code;
};

struct SavedOrder {
  std::int16_t shipFreq = 1;
  std::int16_t orderSent = 0;
  std::vector<SavedLine> lines;  // in form order
};

// Catalogue: the two months' forms and the customer's saved orders for them.
// Month 0 is November 2026, month 1 December 2026. A form asked for more rows than
// its catalogue has grows back-issue volumes until it holds at least `minRows`.
OrderForm MakeOrderForm(int month, int minRows = 0);
SavedOrder MakeSavedOrder(const OrderForm& form, int month);

// File writers; each returns false when the file could not be written.
bool WriteOrderFormFile(const std::string& path, const OrderForm& form);
bool WriteSavedOrderFile(const std::string& path, const OrderForm& form, const SavedOrder& order);
bool WriteDescriptionFile(const std::string& path, const OrderForm& form);
bool WriteShippingTables(const std::string& dir);
bool WriteModemDatabase(const std::string& path);
bool WriteSettingsFile(const std::string& path, const std::string& currentForm);
bool WriteConditionTexts(const std::string& dir);
bool WriteBackgroundPictures(const std::string& dir);

// Helpers shared by the writers.
std::string TitleCase(const std::string& upper);

// CustInfo.BIN with a sample customer (no card data).
bool WriteSampleCustomerFile(const std::string& path);
// The distributor's FTP tree under `tree` (files/alt and orders), for the demo FTP
// server; the order form and descriptions are compressed with the mscompress tool.
bool WriteFtpTree(const std::string& tree);
