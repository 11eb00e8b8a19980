#pragma once
// The logic keeps texts as Windows-1252 bytes; the windows show QStrings.

#include <QString>
#include <string>
#include <string_view>

QString ToQString(std::string_view ansi);
std::string ToAnsi(const QString& text);  // characters outside the code page become '?'
