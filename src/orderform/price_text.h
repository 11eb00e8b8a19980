#pragma once
// Prices in the two-decimal fixed format, exactly as FormatFixed2 writes them but
// without printf: the loader and the export format two prices on every row of forms
// with many thousand rows.

#include <string>

class Fixed2Formatter {
 public:
  // Takes the decimal separator of the current locale, as FormatFixed2 does.
  Fixed2Formatter();
  std::string operator()(double value) const;

 private:
  char separator_;
};

// A price as the grid and the export show it: empty when 0.
inline std::string PriceText(const Fixed2Formatter& format, float price) {
  return price == 0 ? std::string() : format(price);
}
