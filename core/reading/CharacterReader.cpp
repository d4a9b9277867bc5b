/*
 * Turns the current page's text into numbers and a nickname in the shared Character record. A
 * typical reader cuts out a piece of text with ScanValue, converts it, stores the result or a
 * fallback and ends in postDeveloperLine. The readers do not depend on one another and may run in
 * any order. The counts passed to ScanValue include separators inside the marker itself, so a
 * marker and its count must be changed together.
 */
#include "reading/CharacterReader.h"

#include "platform/Operator.h"
#include "reading/NumberText.h"
#include "reading/ScanValue.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace quor {

namespace {

constexpr int Unreadable = -1;
// Kept apart from Unreadable because -1 is a possible Wanted value: a collected 4 is stored as 4 -
// 5 = -1.
constexpr int WantedUnreadable = -100;

// The health percentage of current out of maximum; whenZeroMax when the maximum is 0.
double percentOf(int current, int maximum, double whenZeroMax)
{
    if (maximum == 0)
        return whenZeroMax;
    // Dividing by 100.0 keeps the fraction: 150 out of 250 is 150 / 2.5 = 60, where an integer
    // division would give 150 / 2 = 75.
    return current / (maximum / 100.0);
}

// "<title>current/maximum [percent%]": the collected texts as they are, the percentage in
// general format with up to 15 significant digits and a point (85, 33.3333333333333).
QString healthLine(
    const QString &title, const QString &current, const QString &maximum, double percent)
{
    return title + current + QLatin1Char('/') + maximum + QLatin1String(" [")
        + QString::number(percent, 'g', 15) + QLatin1String("%]");
}

// Holds one space and one slash of its own, which is why GetAnimalHP counts to 2 for both
// separators.
constexpr QStringView PetMarker = u"хозяина</SPAN><BR><SPAN class=brown>Жизни:";

} // namespace

CharacterReader::CharacterReader(const QString &pageText, Character &character, Operator &op,
    std::function<bool()> developerMode)
    : m_pageText(pageText)
    , m_character(character)
    , m_operator(op)
    , m_developerMode(std::move(developerMode))
{ }

void CharacterReader::postDeveloperLine(const QString &line)
{
    // The callback is asked for each line, so switching the mode takes effect at the next reader;
    // an empty callback counts as off.
    if (m_developerMode && m_developerMode())
        m_operator.postHistory(line);
}

void CharacterReader::GetGold()
{
    // The marker holds no space, so the first one after it is counted: title="Монет: 12,345"
    // yields 12,345, stored as 12345.
    const QString value = ScanValue(m_pageText, u"title=\"Монет:", u' ', 1, u'"');
    m_character.Gold = toNumberWithoutSeparators(value).value_or(Unreadable);
    postDeveloperLine(QStringLiteral("$Золота: ") + value);
}

void CharacterReader::GetCrystals()
{
    const QString value = ScanValue(m_pageText, u"title=\"Руды:", u' ', 1, u'"');
    // Plain toNumber: a thousands mark in the text makes the value Unreadable.
    m_character.Ore = toNumber(value).value_or(Unreadable);
    postDeveloperLine(QStringLiteral("$Руды: ") + value);
}

void CharacterReader::GetHP()
{
    // The bracket that ends the marker is itself the first separator, so collecting starts right
    // behind it: currenthp>150< yields 150.
    const QString current = ScanValue(m_pageText, u"currenthp>", u'>', 1, u'<');
    const QString maximum = ScanValue(m_pageText, u"id=maxhp>", u'>', 1, u'<');
    m_character.CurrentHP = toNumber(current).value_or(Unreadable);
    m_character.MaxHP = toNumber(maximum).value_or(Unreadable);
    m_character.HPPercent = percentOf(m_character.CurrentHP, m_character.MaxHP, 0.0);
    postDeveloperLine(
        healthLine(QStringLiteral("$Здоровье: "), current, maximum, m_character.HPPercent));
}

void CharacterReader::GetTonus()
{
    const QString value = ScanValue(m_pageText, u"currenttonus>", u'>', 1, u'<');
    m_character.Tonus = toNumber(value).value_or(Unreadable);
    postDeveloperLine(QStringLiteral("$Тонус: ") + QString::number(m_character.Tonus));
}

void CharacterReader::GetAnimalHP()
{
    const QString current = ScanValue(m_pageText, PetMarker, u' ', 2, u'/');
    const QString maximum = ScanValue(m_pageText, PetMarker, u'/', 2, u'<');
    m_character.PetCurrentHP = toNumber(current).value_or(Unreadable);
    m_character.PetMaxHP = toNumber(maximum).value_or(Unreadable);
    m_character.PetHPPercent = percentOf(m_character.PetCurrentHP, m_character.PetMaxHP, 100.0);
    // Without the marker ScanValue counts from the start of the page and may pick up unrelated
    // text, so the percentage computed above is replaced; the two pet health fields keep what was
    // read.
    if (!m_pageText.contains(PetMarker))
        m_character.PetHPPercent = Character::NoPetShown;
    postDeveloperLine(healthLine(
        QStringLiteral("$Здоровье питомца: "), current, maximum, m_character.PetHPPercent));
}

void CharacterReader::GetMed()
{
    const QString value = ScanValue(m_pageText, u"title=\"Меда:", u' ', 1, u'"');
    m_character.Honey = toNumberWithoutSeparators(value).value_or(Unreadable);
    postDeveloperLine(QStringLiteral("$Меда: ") + value);
}

void CharacterReader::GetStars()
{
    constexpr QStringView marker = u"/star.png";
    // The check keeps an absent marker from sending the scan to the first # of the page; the empty
    // text then converts to Unreadable.
    const QString value
        = m_pageText.contains(marker) ? ScanValue(m_pageText, marker, u'#', 1, u'<') : QString();
    m_character.Stars = toNumberWithoutSeparators(value).value_or(Unreadable);
    postDeveloperLine(QStringLiteral("$Звезд: ") + value);
}

void CharacterReader::GetWhiteTooths()
{
    constexpr QStringView marker = u"/tooth-white.png";
    const QString value
        = m_pageText.contains(marker) ? ScanValue(m_pageText, marker, u'#', 1, u'<') : QString();
    m_character.WhiteTeeth = toNumberWithoutSeparators(value).value_or(Unreadable);
    postDeveloperLine(QStringLiteral("$Белых зубов: ") + value);
}

void CharacterReader::GetNick()
{
    // The nickname follows the third > counted from the image tag and ends at the first space.
    // When nothing is found, the stored name becomes empty.
    const QString value = ScanValue(m_pageText, u"<IMG class=avatar", u'>', 3, u' ');
    m_character.CharacterNick = value;
    postDeveloperLine(QStringLiteral("$Ник: ") + value);
}

void CharacterReader::GetRozick()
{
    // The space counts only right after "H:"; the scan stops at the digit zero.
    const QString value
        = ScanValue(m_pageText, u"<I class=end>+5</I>", Separator(u' ', u"H:"), 1, u'0');
    const std::optional<int> number = toNumber(value);
    // The lowest numbers cannot lose 5 within 32 bits: they count as unreadable.
    const bool fits = number && *number >= std::numeric_limits<int>::min() + 5;
    // Example: from "H: 80" the scan collects 8, and 8 - 5 stores 3.
    m_character.Wanted = fits ? *number - 5 : WantedUnreadable;
    postDeveloperLine(QStringLiteral("$Розыск: ") + QString::number(m_character.Wanted));
}

void CharacterReader::GetLevel()
{
    const QString value = ScanValue(m_pageText, u"<A class=name", u'[', 1, u']');
    m_character.CharacterLevel = toNumber(value).value_or(Unreadable);
    postDeveloperLine(QStringLiteral("$Уровень: ") + value);
}

void CharacterReader::GetMyCharacteristic()
{
    struct Stat {
        const char16_t *name;
        int Character::*field;
    };
    static constexpr std::array<Stat, 7> stats { {
        { u"Здоровье", &Character::StatHealth },
        { u"Сила", &Character::StatStrength },
        { u"Ловкость", &Character::StatDexterity },
        { u"Выносливость", &Character::StatStamina },
        { u"Хитрость", &Character::StatCunning },
        { u"Внимательность", &Character::StatAttentiveness },
        { u"Харизма", &Character::StatCharisma },
    } };

    for (const Stat &stat : stats) {
        QString marker = QStringLiteral("label><B>");
        marker.append(QStringView(stat.name)).append(u"</B>");
        // Three of the four brackets are in the marker; the fourth ends the tag that follows it,
        // so label><B>Сила</B><SPAN>25< yields 25.
        const QString value = ScanValue(m_pageText, marker, u'>', 4, u'<');
        m_character.*stat.field = toNumber(value).value_or(Unreadable);
    }

    // Six characteristics, fallbacks included: charisma is not added.
    const Character &c = m_character;
    // The first cast makes the whole addition 64-bit. An unreadable characteristic lowers the sum
    // by 1: 10, 20, 30, 40, 50 and one -1 give 149.
    const qint64 sum = static_cast<qint64>(c.StatHealth) + c.StatStrength + c.StatDexterity
        + c.StatStamina + c.StatCunning + c.StatAttentiveness;
    // Six 32-bit values can exceed 32 bits together; the sum stays at the bound then.
    m_character.StatSum = static_cast<int>(
        std::clamp<qint64>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    postDeveloperLine(
        QStringLiteral("Сумма характеристик персонажа: ") + QString::number(m_character.StatSum));
}

int CharacterReader::GetIndex(const QString &searchVar, const QString &stopVar) const
{
    // An empty searchVar would match at every position and count characters instead of
    // occurrences.
    if (searchVar.isEmpty() || stopVar.isEmpty())
        return 0;
    const qsizetype stop = m_pageText.indexOf(stopVar);
    if (stop < 0)
        return 0;
    int count = 0;
    // Overlapping occurrences count: each search starts one character after the last.
    for (qsizetype at = m_pageText.indexOf(searchVar); at >= 0 && at < stop;
         at = m_pageText.indexOf(searchVar, at + 1))
        ++count;
    return count;
}

} // namespace quor
