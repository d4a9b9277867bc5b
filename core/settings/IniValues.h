#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// How the settings file spells its values: integers, hexadecimal byte dumps and lists.
namespace quor::IniValues {

// A whole number in the signed 32-bit range: decimal digits with an optional sign, or
// hexadecimal after "0x", "0X" or "$" (up to eight digits, read as a 32-bit pattern, so
// "$FFFFFFFF" is -1). Nothing else, no blanks: the caller trims where the rules say so.
std::optional<qint32> parseInteger(QStringView text);

// Upper-case hexadecimal, two digits per byte, high nibble first, no separators.
QString toHex(const QByteArray &bytes);
// Pairs of hexadecimal digits (either case) up to the first other character; an odd last
// digit is ignored.
QByteArray fromHexPrefix(QStringView text);
// The whole text is pairs of hexadecimal digits and nothing else (used to tell a protected
// password from a plain one). The empty text is not.
std::optional<QByteArray> fromHexStrict(QStringView text);

// Decodes file or list bytes: a UTF-8 or UTF-16 byte-order mark selects that encoding
// (the mark is dropped), anything else is Windows-1251.
enum class TextEncoding { Cp1251, Utf8, Utf16LE, Utf16BE };
TextEncoding detectEncoding(const QByteArray &bytes);
QString decodeText(const QByteArray &bytes, TextEncoding *detected = nullptr);
// Encodes with the given encoding; the Unicode ones get their byte-order mark.
QByteArray encodeText(QStringView text, TextEncoding encoding);

// A list's lines as the settings file stores them: every line followed by CR LF, in
// Windows-1251, dumped as upper-case hexadecimal. An empty list is the empty text.
QString encodeList(const QStringList &lines);
// The reverse, by the lenient reading rules; an empty or broken value is an empty list.
QStringList decodeList(QStringView value);

// Splits at CR LF, CR or LF; a final line break makes no empty last line.
QStringList splitLines(QStringView text);

} // namespace quor::IniValues
