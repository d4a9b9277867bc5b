// The number conversions of page values and of the settings file, against a plain
// reference: an optional sign, ASCII digits, and the value within signed 32 bits.
#include "FuzzInput.h"

#include "reading/NumberText.h"
#include "settings/IniValues.h"

#include <limits>

using namespace quor;

namespace {

// The reference reading of "[+-]digits" within int, nothing for anything else.
std::optional<int> reference(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    for (qsizetype j = i; j < text.size(); ++j) {
        if (text[j] < u'0' || text[j] > u'9')
            return std::nullopt;
    }
    while (i + 1 < text.size() && text[i] == u'0')
        ++i;
    if (text.size() - i > 10)
        return std::nullopt;
    const qint64 magnitude = text.sliced(i).toLongLong();
    const qint64 value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

void check(QStringView text)
{
    const std::optional<int> expected = reference(text);
    QUOR_FUZZ_CHECK(toNumber(text) == expected);

    QString withoutSeparators = text.toString();
    withoutSeparators.remove(u'.').remove(u',');
    QUOR_FUZZ_CHECK(toNumberWithoutSeparators(text) == reference(withoutSeparators));

    // The settings file reads the same decimal numbers, and hexadecimal ones besides.
    const std::optional<qint32> ini = IniValues::parseInteger(text);
    if (expected)
        QUOR_FUZZ_CHECK(ini == expected);
    if (ini && !expected) {
        const QStringView digits
            = text.startsWith(u'+') || text.startsWith(u'-') ? text.sliced(1) : text;
        QUOR_FUZZ_CHECK(
            digits.startsWith(u'$') || digits.startsWith(u"0x") || digits.startsWith(u"0X"));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The bytes as UTF-8 text and as UTF-16 code units (any code unit, digits of other
    // scripts and lone surrogates included).
    check(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    QString units(qsizetype(size / 2), Qt::Uninitialized);
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units[qsizetype(i / 2)] = QChar(char16_t(data[i] | data[i + 1] << 8));
    check(units);
    return 0;
}
