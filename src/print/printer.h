#pragma once
// The printer as the printout sees it: a page measured in twips with a current
// position that printed text advances, the font in force, lines, pages and the
// printer's font list. The Qt adapter draws on a QPrinter; the tests record.

#include <string>
#include <vector>

struct PrinterFont {
  std::string Name = "Arial";
  double Size = 10;  // points
  bool Bold = false;
  bool Italic = false;
  bool StrikeThru = false;
  bool Underline = false;
  bool Transparent = false;

  bool operator==(const PrinterFont&) const = default;
};

class Printer {
 public:
  virtual ~Printer() = default;

  // The printable area in twips; the position (0, 0) is its top left corner.
  virtual double ScaleWidth() = 0;
  virtual double ScaleHeight() = 0;
  double CurrentX = 0;
  double CurrentY = 0;

  // The font of the next text and of every measure.
  PrinterFont Font;
  virtual double TextWidth(const std::string& text) = 0;
  // The height of a line of the font in force.
  virtual double TextHeight(const std::string& text) = 0;

  // Prints the text with its top left corner at the current position. With a line
  // end the position moves to the left margin one text height down; without, it
  // moves to the end of the text.
  void Print(const std::string& text, bool endLine = true);
  // A straight black line; the position moves to its end.
  void Line(double x1, double y1, double x2, double y2);
  // Starts a new page at its top left corner.
  void NewPage();
  // Ends the document, which goes to the printer (or its file).
  virtual void EndDoc() = 0;
  // Gives up the document after a failure: what was drawn is left as it stands,
  // and the next text starts a new document. Never throws.
  virtual void KillDoc() = 0;

  // The names of the printer's fonts, in the printer's own order.
  virtual std::vector<std::string> Fonts() = 0;
  // The font the system's font configuration puts in place of `name` with the same
  // character widths (a metric-compatible font), whether or not the printer has it;
  // empty when there is none.
  virtual std::string MetricCompatibleFont(const std::string& name) = 0;
  // The print-setup dialog on this printer; false when the customer cancelled.
  virtual bool ShowSetupDialog() = 0;

 protected:
  virtual void DrawText(double x, double y, const std::string& text) = 0;
  virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
  virtual void StartPage() = 0;
};
