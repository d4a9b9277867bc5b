#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace quor {

// Windows-1251, the code page of the settings file and of its lists. Our own table
// rather than the platform's converter, so that a character the code page lacks becomes
// "?" (the platform's converter writes a control character instead) and every byte
// decodes and encodes back to itself.
namespace Cp1251 {

QString decode(const QByteArray &bytes);
// A character missing from the code page becomes "?"; a surrogate pair becomes one "?".
QByteArray encode(QStringView text);

} // namespace Cp1251
} // namespace quor
