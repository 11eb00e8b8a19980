/*
 * Keeps CurrentX and CurrentY in step with what the drawing steps put on the page, as Print, Line
 * and NewPage advance them.
 */
#include "print/printer.h"

void Printer::Print(const std::string& text, bool endLine) {
  DrawText(CurrentX, CurrentY, text);
  if (endLine) {
    CurrentY += TextHeight(text);
    CurrentX = 0;
  } else {
    CurrentX += TextWidth(text);
  }
}

void Printer::Line(double x1, double y1, double x2, double y2) {
  DrawLine(x1, y1, x2, y2);
  CurrentX = x2;
  CurrentY = y2;
}

void Printer::NewPage() {
  StartPage();
  CurrentX = 0;
  CurrentY = 0;
}
