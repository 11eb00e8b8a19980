#pragma once
// A printer that keeps every text and line it is given, page by page, with plain
// metrics: a character is 0.6 and a line 1.2 times the font size wide and high.

#include <map>
#include <string>
#include <vector>

#include "print/printer.h"

struct PrintedText {
  int page;  // from 1
  double x, y;
  std::string text;
  PrinterFont font;
};

struct PrintedLine {
  int page;
  double x1, y1, x2, y2;
};

class RecordingPrinter : public Printer {
 public:
  // A letter page with quarter-inch margins.
  double width = 11520;
  double height = 15120;
  std::vector<std::string> fonts = {"Times New Roman", "Arial", "Courier New"};
  // What the system's font configuration names as metric-compatible.
  std::map<std::string, std::string> metricCompatible;
  bool setupAnswer = true;

  double ScaleWidth() override { return width; }
  double ScaleHeight() override { return height; }
  double TextWidth(const std::string& text) override { return static_cast<double>(text.size()) * Font.Size * 12; }
  double TextHeight(const std::string&) override { return Font.Size * 24; }
  void EndDoc() override { ++documents; }
  void KillDoc() override { ++killedDocuments; }
  std::vector<std::string> Fonts() override { return fonts; }
  std::string MetricCompatibleFont(const std::string& name) override {
    const auto found = metricCompatible.find(name);
    return found == metricCompatible.end() ? "" : found->second;
  }
  bool ShowSetupDialog() override {
    ++setupDialogs;
    return setupAnswer;
  }

  std::vector<PrintedText> texts;
  std::vector<PrintedLine> lines;
  int page = 1;
  int documents = 0;
  int killedDocuments = 0;
  int setupDialogs = 0;

  // The first text that equals `text`, or null.
  const PrintedText* Find(const std::string& text) const {
    for (const PrintedText& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }
  // The texts of one page in the order they were printed.
  std::vector<std::string> PageTexts(int pageNumber) const {
    std::vector<std::string> result;
    for (const PrintedText& t : texts)
      if (t.page == pageNumber && !t.text.empty()) result.push_back(t.text);
    return result;
  }

 protected:
  void DrawText(double x, double y, const std::string& text) override {
    texts.push_back({page, x, y, text, Font});
  }
  void DrawLine(double x1, double y1, double x2, double y2) override { lines.push_back({page, x1, y1, x2, y2}); }
  void StartPage() override { ++page; }
};
