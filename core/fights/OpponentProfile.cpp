/*
 * Cuts an opponent's data out of a page's HTML between fixed markers and judges whether that
 * opponent fits the search limits. Numbers are kept both as the text found and converted, with -1
 * for a failed conversion, so DeveloperLine can show what was cut from the page. One
 * characteristic order is shared by the labels, the profile's arrays and the limits in IsSuitable.
 */
#include "fights/OpponentProfile.h"

#include "reading/Character.h"
#include "reading/NumberText.h"
#include "reading/TextCut.h"
#include "settings/Settings.h"

#include <algorithm>

namespace quor {

namespace {

const QString FighterBlock = QStringLiteral("<DIV class=fighter2");
const QString FighterClass = QStringLiteral("class=fighter2");
const QString PlayerLink = QStringLiteral("\"/player/");
const QString ClanLink = QStringLiteral("></I><A href=\"/clan/");

// The text from `from` up to (not including) the next `end`, or to the end of the text.
QString upTo(const QString &text, qsizetype from, QChar end)
{
    // A failed search may hand in -1; it yields an empty string here, so callers can chain
    // searches without testing each.
    if (from < 0 || from > text.size())
        return {};
    const qsizetype stop = text.indexOf(end, from);
    return text.mid(from, stop < 0 ? -1 : stop - from);
}

using textcut::after;
using textcut::upTo;

QString readNick(const QString &text)
{
    // Starting at the fighter2 block skips player links that stand earlier on the page.
    const qsizetype block = text.indexOf(FighterBlock);
    const qsizetype link = block < 0 ? -1 : text.indexOf(PlayerLink, block);
    return upTo(text, after(text, QStringLiteral("/\">"), link), u'<');
}

QString readClan(const QString &text)
{
    const qsizetype block = text.indexOf(FighterBlock);
    if (block < 0 || text.indexOf(ClanLink, block) < 0)
        return QStringLiteral("0");
    QString clan = upTo(text, after(text, QStringLiteral("n title="), text.indexOf(FighterClass)),
        QStringLiteral(" src="));
    clan.remove(u'"');
    return clan;
}

} // namespace

qint64 OpponentProfile::Sum() const
{
    // The loop stops before the last slot, charisma: 10, 20, 30, 40, 50, 60, 99 gives 210.
    qint64 sum = 0;
    for (int i = 0; i < Stats - 1; ++i)
        sum += Characteristics[size_t(i)];
    return sum;
}

bool OpponentProfile::unreadable() const
{
    return Level == -1
        || std::any_of(
            Characteristics.begin(), Characteristics.end(), [](int value) { return value == -1; });
}

const std::array<QString, OpponentProfile::Stats> &characteristicNames()
{
    // The order must match the slots of Characteristics, since HP(), Charisma() and the limits in
    // IsSuitable go by index.
    static const std::array<QString, OpponentProfile::Stats> names {
        QStringLiteral("Здоровье"),
        QStringLiteral("Сила"),
        QStringLiteral("Ловкость"),
        QStringLiteral("Выносливость"),
        QStringLiteral("Хитрость"),
        QStringLiteral("Внимательность"),
        QStringLiteral("Харизма"),
    };
    return names;
}

QString DeveloperLine(const OpponentProfile &p)
{
    // The three-argument arg() fills the places in one pass, so a nick containing "%2" stays as it
    // is.
    QString line
        = QStringLiteral("$Ник: %1; Клан: %2; Уровень: %3").arg(p.Nick, p.Clan, p.LevelText);
    for (size_t i = 0; i < p.CharacteristicTexts.size(); ++i)
        line += QStringLiteral("; ") + characteristicNames()[i] + QStringLiteral(": ")
            + p.CharacteristicTexts[i];
    return line;
}

void ReadCharacteristics(const QString &text, OpponentProfile &profile)
{
    for (size_t i = 0; i < characteristicNames().size(); ++i) {
        const QString label
            = QStringLiteral("label><B>") + characteristicNames()[i] + QStringLiteral("</B>");
        QString value;
        bool found = false;
        const qsizetype first = text.indexOf(label);
        const qsizetype second = first < 0 ? -1 : text.indexOf(label, first + 1);
        if (second >= 0) {
            // After the fourth ">" counted from the label's start.
            qsizetype at = second - 1;
            // The label itself holds three ">", so the fourth closes the next tag: in
            // "label><B>Сила</B><TD>25<" the value is 25. A missing ">" sets at to -1 and ends the
            // loop.
            for (int k = 0; k < 4 && (at = text.indexOf(u'>', at + 1)) >= 0; ++k) { }
            if (at >= 0) {
                value = upTo(text, at + 1, u'<');
                found = true;
            }
        }
        profile.CharacteristicTexts[i] = value;
        // Text that is no number also becomes -1, while CharacteristicTexts keeps it as found.
        profile.Characteristics[i] = found ? toNumber(value).value_or(-1) : -1;
    }
}

OpponentProfile ReadOpponentProfile(const QString &text)
{
    OpponentProfile profile;
    profile.Nick = readNick(text);
    profile.Clan = readClan(text);
    profile.LevelText
        = upTo(text, after(text, QStringLiteral("l>["), text.indexOf(FighterClass)), u']');
    profile.Level = toNumber(profile.LevelText).value_or(-1);
    ReadCharacteristics(text, profile);
    return profile;
}

bool IsSuitable(const OpponentProfile &profile, int from, int to, const Settings &settings,
    const Character &own)
{
    if (profile.Level < from || profile.Level > to)
        return false;
    // This test replaces the limits per characteristic. With an own sum of 500 and a value of 50,
    // an opponent at 450 passes and one at 451 does not.
    if (settings.SearchOnSumCharacteristics)
        return qint64(own.StatSum) - profile.Sum() >= settings.SearchOnSumCharacteristicsValue;
    const std::array<std::pair<qint32, qint32>, OpponentProfile::Stats> limits { {
        { settings.OgrEnemyHPFrom, settings.OgrEnemyHPTo },
        { settings.OgrEnemyStrFrom, settings.OgrEnemyStrTo },
        { settings.OgrEnemyDexFrom, settings.OgrEnemyDexTo },
        { settings.OgrEnemyStaminaFrom, settings.OgrEnemyStaminaTo },
        { settings.OgrEnemyCunningFrom, settings.OgrEnemyCunningTo },
        { settings.OgrEnemyAttentivenessFrom, settings.OgrEnemyAttentivenessTo },
        { settings.OgrEnemyCharismaFrom, settings.OgrEnemyCharismaTo },
    } };
    // Both bounds count as inside: limits 10 and 20 accept 10 and 20 and refuse 9 and 21.
    for (size_t i = 0; i < limits.size(); ++i) {
        const int value = profile.Characteristics[i];
        if (value < limits[i].first || value > limits[i].second)
            return false;
    }
    return true;
}

} // namespace quor
