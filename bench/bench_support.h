#pragma once
// What the benchmarks share: a real clock, a screen that answers nothing but the file
// dialogs, timing helpers and a sample order form as the distributor makes them.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/app_core.h"
#include "orderform/order_form_file.h"
#include "orderform/order_form_view.h"
#include "orderform/saved_order.h"

#include <QApplication>

namespace bench {

class SteadyClock : public Clock {
 public:
  std::int64_t TickCount() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

// A screen with nobody in front of it: every message box is written to stderr and
// answered with `answer`, the export's file dialog with `exportPath`, and a yield is a
// pass of the event loop when `processEvents` is set.
class QuietUi : public Ui {
 public:
  MsgAnswer Message(const std::string& title, const std::string& text, MsgIcon, MsgButtons, int) override {
    std::fprintf(stderr, "message: %s: %s\n", title.c_str(), text.c_str());
    ++messages;
    return answer;
  }
  std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> OpenFileDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> SaveFileDialog(const FileDialogRequest&) override { return exportPath; }
  void ShowStatusPanelText(int, const std::string&) override {}
  void ShowProgressBar(bool, int) override {}
  void ShowCancelDialog(const std::string&, const std::string&, int, std::function<void()>) override {}
  void CloseCancelDialog() override {}
  void Yield() override {
    ++yields;
    if (processEvents) QApplication::processEvents();
  }
  void Beep() override {}
  void SetBusyPointer(bool) override {}

  MsgAnswer answer = MsgAnswer::Ok;
  std::string exportPath;
  bool processEvents = false;
  int messages = 0;
  long yields = 0;
};

class NullView : public OrderFormView {
 public:
  void SetOrderTitle(const std::string&) override {}
  void SetOrderTitleFontSize(double) override {}
  void SetTotalsValue(TotalsPanel, const std::string&) override {}
  void SetTotalsCaption(TotalsPanel, const std::string&) override {}
  void SetAddCouponVisible(bool) override {}
  void SetServiceChargeLabels(bool, bool) override {}
  void SelectShipFreqOption(int) override {}
};

inline double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A form as the distributor makes them: headings every 20 rows, items of kinds 3, 4
// and 6, titles of 20 to 45 characters.
inline void MakeSample(const std::string& dir, int rows, int savedLines) {
  std::mt19937 random(2026);
  OrderFormFile file;
  file.header.FormMarker = 'Q';
  file.header.FormName = TaggedText("May 2026");
  file.header.DueDate = "05/20/2026";
  file.header.ItemCount = static_cast<std::int16_t>(std::min(rows, 32767));
  file.header.ItemMessages[0] = "Adults only";
  const char* words[] = {"Monthly",   "Review",  "Journal", "Quarterly", "Digest", "Weekly", "Gazette", "Annual",
                         "Collector", "Edition", "Special", "Classic",   "Garden", "Motor",  "Travel",  "Kitchen"};
  std::vector<int> itemRows;
  file.items.reserve(static_cast<std::size_t>(rows));
  for (int row = 1; row <= rows; ++row) {
    OrderFormItem item;
    if (row % 20 == 1) {
      item.RowKind = row % 40 == 1 ? '1' : '2';
      item.Title = "SECTION " + std::to_string(row / 20);
    } else {
      const int kind = random() % 10;
      item.RowKind = kind < 7 ? '3' : kind < 9 ? '4' : '6';
      char code[16];
      std::snprintf(code, sizeof code, "%08d", row);
      item.ProdCode = code;
      const int length = 20 + static_cast<int>(random() % 26);
      while (static_cast<int>(item.Title.size()) < length) item.Title += std::string(words[random() % 16]) + " ";
      item.Title.resize(static_cast<std::size_t>(length));
      if (item.RowKind != '6') {
        item.Issue = "#" + std::to_string(1 + random() % 52) + " 2026";
        item.CoverPrice = static_cast<float>(199 + random() % 2000) / 100.0f;
        item.OurPrice = item.CoverPrice * 0.6f;
      }
      item.ItemFlags = random() % 50 == 0 ? 1 : 0;
      if (item.ItemFlags == 0) itemRows.push_back(row);
    }
    file.items.push_back(std::move(item));
  }
  WriteFile(dir + "BENCH.PRD", EncodeOrderForm(file));

  SavedOrderHeader header;
  header.FormName = file.header.FormName;
  header.ShipFreq = 2;
  std::string saved = SavedOrderHeaderBytes(header);
  const std::size_t step = std::max<std::size_t>(1, itemRows.size() / static_cast<std::size_t>(savedLines));
  int written = 0;
  for (std::size_t i = 0; i < itemRows.size() && written < savedLines; i += step, ++written)
    AppendSavedOrderItem(saved, static_cast<std::int16_t>(1 + written % 12),
                         file.items[static_cast<std::size_t>(itemRows[i] - 1)].ProdCode);
  WriteFile(dir + "BENCH.ORD", saved);
}

// One line per described row and more, of 150 to 250 characters, after a note line
// (the form opens with a heading). No line holds the word searched for.
inline void MakeDescriptions(const std::string& path, int lines) {
  std::mt19937 random(7);
  const char* words[] = {"issue",   "cover",  "story", "artist", "writer", "variant", "edition", "series",
                         "monthly", "glossy", "pages", "colour", "poster", "limited", "special", "classic"};
  std::string text = "Descriptions of the May 2026 order form\r\n";
  text.reserve(static_cast<std::size_t>(lines) * 205);
  for (int line = 1; line < lines; ++line) {
    const std::size_t length = 150 + random() % 101;
    const std::size_t start = text.size();
    while (text.size() - start < length) text += std::string(words[random() % 16]) + " ";
    text += "\r\n";
  }
  WriteFile(path, text);
}

}  // namespace bench
