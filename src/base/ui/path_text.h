#pragma once
// File paths cross between the logic and Qt here. The logic keeps a path as the
// bytes the file system takes (the local 8-bit encoding), not as Windows-1252 text.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>

inline QString PathToQString(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}
inline std::string QStringToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }
