#pragma once
// The logic keeps texts as Windows-1252 bytes; the windows show QStrings.

#include <QString>
#include <string>

QString ToQString(const std::string& ansi);
std::string ToAnsi(const QString& text);  // characters outside the code page become '?'
