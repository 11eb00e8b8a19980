#pragma once
// Prices in the two-decimal fixed format, exactly as FormatFixed2 writes them but
// without printf: the loader and the export format two prices on every row of forms
// with many thousand rows.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Fixed2Formatter {
 public:
  // Takes the decimal separator of the current locale, as FormatFixed2 does.
  Fixed2Formatter();
  std::string operator()(double value) const;
  char Separator() const { return separator_; }

 private:
  char separator_;
};

// A price as the grid and the export show it: empty when 0.
inline std::string PriceText(const Fixed2Formatter& format, float price) {
  return price == 0 ? std::string() : format(price);
}

// The price texts of one column of a form. A form repeats a few dozen prices over
// thousands of rows: each is formatted once.
class PriceColumnTexts {
 public:
  explicit PriceColumnTexts(const Fixed2Formatter& format) : format_(format) {}
  // PriceText of the price; the view holds until the next call.
  std::string_view operator()(float price);

 private:
  struct Entry {
    std::uint32_t bits = 0;
    bool used = false;
    std::string text;
  };
  const Fixed2Formatter& format_;
  std::vector<Entry> entries_ = std::vector<Entry>(1024);
};
