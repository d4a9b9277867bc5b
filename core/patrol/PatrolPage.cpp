/*
 * Picks single facts out of the alley page's HTML by searching for fixed markers and reading the
 * characters around them. The functions take the page text and keep nothing between calls, so the
 * caller passes the current text each time. A missing marker gives an empty result, 0 or false
 * instead of an error.
 */
#include "patrol/PatrolPage.h"

#include "reading/NumberText.h"

#include <QRegularExpression>

namespace quor::PatrolPage {

namespace {

const QString CaravanMarker = QStringLiteral("и заработали <SPAN class=tugriki>");
const QString PatrolLine = QStringLiteral("Патрулирование:");
const QString ZeroTimer = QStringLiteral("00:00:00");
// The run-out timer must start less than this many characters after the patrol line.
constexpr qsizetype PatrolLineWindow = 250;

} // namespace

// With "<SELECT name=time><OPTION value=10>10 минут</OPTION>" the walk meets the option's '>'
// first and the list's '>' second, then goes back to the '=' and returns "time". The name must be
// the last attribute of the tag.
QString LengthListName(const QString &text)
{
    const qsizetype offer = text.indexOf(Offered);
    if (offer < 0)
        return {};
    int closings = 0;
    qsizetype i = offer;
    for (; i >= 0 && closings < 2; --i) {
        if (text.at(i) == u'>')
            ++closings;
    }
    if (closings < 2)
        return {};
    const qsizetype end = i + 1; // the second '>' is not part of the name
    qsizetype start = end;
    while (start > 0 && text.at(start - 1) != u'=')
        --start;
    return text.mid(start, end - start);
}

QString DistrictMarker(int district)
{
    // The closing quote keeps district 1 from matching a longer number such as "region10".
    return QStringLiteral("hidden\"><I class=\"icon region") + QString::number(district) + u'"';
}

int CaravanMoney(const QString &text)
{
    const qsizetype marker = text.indexOf(CaravanMarker);
    if (marker < 0)
        return 0;
    const qsizetype start = marker + CaravanMarker.size();
    qsizetype end = text.indexOf(u'<', start);
    if (end < 0)
        end = text.size();
    return toNumberWithoutSeparators(QStringView(text).mid(start, end - start)).value_or(0);
}

std::optional<qint64> SecondsLeft(const QString &text)
{
    const qsizetype line = text.indexOf(PatrolLine);
    if (line < 0)
        return std::nullopt;
    static const QRegularExpression timer(QStringLiteral("(\\d{1,3}):(\\d\\d):(\\d\\d)"));
    // The 8 extra characters are the length of "hh:mm:ss", so a timer starting at the window's
    // last position, 249, is still read whole. "01:02:03" gives 3600 + 120 + 3 = 3723.
    const QRegularExpressionMatch match
        = timer.match(QStringView(text).mid(line, PatrolLineWindow + 8));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLongLong() * 3600 + match.captured(2).toLongLong() * 60
        + match.captured(3).toLongLong();
}

bool PatrolLineRunOut(const QString &text)
{
    const qsizetype line = text.indexOf(PatrolLine);
    if (line < 0)
        return false;
    const qsizetype timer = text.indexOf(ZeroTimer, line);
    // The search runs on to the end of the page, so the distance decides: a zero timer further
    // away must not end the patrol.
    return timer >= 0 && timer - line < PatrolLineWindow;
}

} // namespace quor::PatrolPage
