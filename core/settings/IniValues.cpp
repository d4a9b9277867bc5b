/*
 * Converts settings values between their text and their real form: integers, hex strings, encoded
 * text and lists of lines. encodeList() ends each line with CR LF, encodes the text in
 * Windows-1251 and writes the bytes as hex; decodeList() goes back the same way but lets a byte
 * order mark choose another encoding. The functions share no state.
 */
#include "IniValues.h"

#include "Cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <limits>

namespace quor::IniValues {
namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

// Accepts an optional sign, then decimal digits or hex digits after "$" or "0x". Blanks are not
// skipped, and an empty text or a lone sign gives nothing.
std::optional<qint32> parseInteger(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    qint64 value = 0;
    if (text.startsWith(u'$') || text.startsWith(u"0x") || text.startsWith(u"0X")) {
        text = text.sliced(text.startsWith(u'$') ? 1 : 2);
        // Leading zeros do not count towards the eight digits of 32 bits.
        while (text.size() > 1 && text.front() == u'0')
            text = text.sliced(1);
        if (text.isEmpty() || text.size() > 8)
            return std::nullopt;
        quint32 bits = 0;
        for (const QChar c : text) {
            const int d = hexDigit(c);
            if (d < 0)
                return std::nullopt;
            bits = bits << 4 | static_cast<quint32>(d);
        }
        // The eight digits are taken as a bit pattern, so "$FFFFFFFF" is -1 rather than too large.
        // Negation is done unsigned because it wraps there: "-$80000000" gives the smallest
        // integer without signed overflow.
        const auto pattern = static_cast<qint32>(bits);
        return negative ? static_cast<qint32>(0u - bits) : pattern;
    }
    if (text.isEmpty())
        return std::nullopt;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        // Stopping here keeps the 64-bit value from overflowing on a long text. 2147483648 itself
        // must pass, since with a minus it is valid; without one the range check below refuses it.
        if (value > qint64(1) << 31)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(value);
}

QString toHex(const QByteArray &bytes)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    QString hex(bytes.size() * 2, Qt::Uninitialized);
    QChar *out = hex.data();
    for (const char c : bytes) {
        // Plain char may be signed, and a byte from 0x80 up would then give a negative table
        // index.
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(digits[b >> 4]);
        *out++ = QChar(digits[b & 0xF]);
    }
    return hex;
}

QByteArray fromHexPrefix(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size() / 2);
    // Stops at the first pair with a bad digit and ignores an odd last digit: "4142G1" and "41424"
    // both give the bytes 41 42.
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        const int hi = hexDigit(text[i]);
        const int lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            break;
        bytes.append(static_cast<char>(hi << 4 | lo));
    }
    return bytes;
}

std::optional<QByteArray> fromHexStrict(QStringView text)
{
    if (text.isEmpty() || text.size() % 2 != 0)
        return std::nullopt;
    QByteArray bytes = fromHexPrefix(text);
    // A bad digit shortens the prefix, so a length mismatch means the text was not hex throughout.
    if (bytes.size() * 2 != text.size())
        return std::nullopt;
    return bytes;
}

TextEncoding detectEncoding(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return TextEncoding::Utf8;
    if (bytes.startsWith("\xFF\xFE"))
        return TextEncoding::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return TextEncoding::Utf16BE;
    // UTF-8 without its mark also ends up here and is read as Windows-1251.
    return TextEncoding::Cp1251;
}

QString decodeText(const QByteArray &bytes, TextEncoding *detected)
{
    const TextEncoding encoding = detectEncoding(bytes);
    if (detected)
        *detected = encoding;
    switch (encoding) {
    case TextEncoding::Utf8:
        return QString::fromUtf8(bytes.sliced(3));
    case TextEncoding::Utf16LE:
        return QStringDecoder(QStringConverter::Utf16LE).decode(bytes.sliced(2));
    case TextEncoding::Utf16BE:
        return QStringDecoder(QStringConverter::Utf16BE).decode(bytes.sliced(2));
    case TextEncoding::Cp1251:
        break;
    }
    return Cp1251::decode(bytes);
}

QByteArray encodeText(QStringView text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        // The mark is put in front by hand, since Qt's converters add none by default; without it
        // detectEncoding() would take the text for Windows-1251.
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextEncoding::Utf16LE:
        return QByteArray("\xFF\xFE") + QStringEncoder(QStringConverter::Utf16LE).encode(text);
    case TextEncoding::Utf16BE:
        return QByteArray("\xFE\xFF") + QStringEncoder(QStringConverter::Utf16BE).encode(text);
    case TextEncoding::Cp1251:
        break;
    }
    return Cp1251::encode(text);
}

QString encodeList(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines) {
        text += line;
        // The last line gets its ending too, so a final empty line survives: "a" and "" become
        // "a", CR LF, CR LF, which splitLines() reads as two lines.
        text += u"\r\n";
    }
    return toHex(Cp1251::encode(text));
}

QStringList decodeList(QStringView value)
{
    return splitLines(decodeText(fromHexPrefix(value)));
}

QStringList splitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(start, i - start).toString());
        // CR LF counts as one ending; a lone CR or LF also ends a line.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Text after the last ending is a line of its own, but an ending at the very end adds no empty
    // line.
    if (start < text.size())
        lines.append(text.sliced(start).toString());
    return lines;
}

} // namespace quor::IniValues
