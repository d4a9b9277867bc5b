// The date-time stamps of the dated lists under several locales: any text, the cleaning
// of a list, and the stamps the bot writes itself, which must always read back.
#include "FuzzInput.h"

#include "settings/AnyLocaleDate.h"
#include "settings/DateTimeText.h"
#include "settings/DatedLists.h"

#include <array>

using namespace quor;

namespace {

const std::array<DateTimeText, 6> &formats()
{
    static const std::array<DateTimeText, 6> all {
        DateTimeText(QLocale(QLocale::Russian, QLocale::Russia)),
        DateTimeText(QLocale(QLocale::English, QLocale::UnitedStates)),
        DateTimeText(QLocale(QLocale::German, QLocale::Germany)),
        DateTimeText(QLocale(QLocale::Japanese, QLocale::Japan)),
        DateTimeText(QLocale(QLocale::Arabic, QLocale::Egypt)),
        DateTimeText(QLocale(QLocale::Korean, QLocale::SouthKorea)),
    };
    return all;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("TZ", "UTC");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const DateTimeText &dates = formats()[in.byte() % formats().size()];
    const QString text = in.rest();

    const QStringList lines = text.split(u'\n');
    const QStringList kept = cleanDatedList(lines, dates);
    QUOR_FUZZ_CHECK(kept.size() <= lines.size());

    (void)parseAnyLocaleDate(text, u"dMy", QStringLiteral("AM"), QStringLiteral("PM"));
    if (const std::optional<QDateTime> read = dates.parse(text)) {
        QUOR_FUZZ_CHECK(read->isValid());
        // A stamp written for a date that was read reads back as the same moment (a
        // two-digit year only stands for 1950 ... 2049).
        const int year = read->date().year();
        if (year >= 1950 && year <= 2049) {
            const QDateTime whole = read->addMSecs(-read->time().msec());
            const QString stamp = dates.format(whole);
            const std::optional<QDateTime> again = dates.parse(stamp);
            if (!again || *again != whole) {
                std::fprintf(stderr, "stamp \"%s\" of %s reads as %s\n", qPrintable(stamp),
                    qPrintable(whole.toString(Qt::ISODate)),
                    again ? qPrintable(again->toString(Qt::ISODate)) : "nothing");
                std::abort();
            }
        }
    }
    return 0;
}
