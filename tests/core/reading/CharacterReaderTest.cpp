/*
 * Checks how CharacterReader turns the HTML text of a page into the fields of a Character, and
 * which developer lines it posts on the way. One fixture owns the page, the character and a
 * recording operator and hands them to a single reader; a test sets the page, calls a Get method
 * and compares field and history. The numeric cases sit in tables that pair a page with the
 * expected value and line, including pages without the marker, so the fallbacks are pinned down
 * too. GetIndex is tested apart, because it returns a count and posts nothing.
 */
#include "reading/CharacterReader.h"
#include "RecordingOperator.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using quor::Character;
using quor::CharacterReader;

// GoogleTest builds a new fixture for each TEST_F, but within one test the character is kept from
// read to read. A row that expects -1 after a row that stored a number therefore shows that the
// fallback is written, not that the field was left alone: tonus is 42 first, and the unreadable
// page must bring it to -1.
class CharacterReaderTest : public ::testing::Test {
protected:
    // Reads the page with one reader and returns the history it posted.
    QStringList read(void (CharacterReader::*readValue)(), const QString &text)
    {
        // The reader was built on this member, so assigning to it is what gives the reader its new
        // text.
        page = text;
        // Without this the returned list would still hold the lines of earlier reads, and the
        // tests compare the whole list.
        op.history.clear();
        (reader.*readValue)();
        return op.history;
    }

    // Members are initialised in the order of declaration, so the page, the character, the
    // operator and the flag must stay above the reader that is built from them.
    QString page;
    Character character;
    quor::RecordingOperator op;
    // The lambda looks this up when it is called, so a test can switch it after the reader exists.
    bool developerMode = true;
    CharacterReader reader { page, character, op, [this] { return developerMode; } };
};

// One integer field read from one page, with the developer-mode line.
struct IntCase {
    const char *name;
    void (CharacterReader::*reader)();
    // A pointer to member lets one loop check a different field in each row.
    int Character::*field;
    const char16_t *page;
    // When the text gives no number the rows expect -1, except for the wanted value, whose
    // fallback is -100.
    int expected;
    const char16_t *history;
};

// For gold the history shows the collected text: in `Монет: 1 234` the space is collected and ends
// the scan, and `1 ` does not convert, so the field is -1. In the first wanted row the scan after
// `H: ` stops at the 0 of 70, which leaves 7, and 7 - 5 = 2. In the last wanted row -21474836470
// is cut to -2147483647; subtracting 5 would leave the 32-bit range, so the fallback applies.
const IntCase intCases[] = {
    { "gold with a comma", &CharacterReader::GetGold, &Character::Gold,
        u"<SPAN class=gold title=\"Монет: 12,345\">12k</SPAN>", 12345, u"$Золота: 12,345" },
    { "gold with a point", &CharacterReader::GetGold, &Character::Gold,
        u"<SPAN title=\"Монет: 12.345\">", 12345, u"$Золота: 12.345" },
    { "gold with a space inside", &CharacterReader::GetGold, &Character::Gold,
        u"<SPAN title=\"Монет: 1 234\">", -1, u"$Золота: 1 " },
    { "gold marker absent, nothing after the page's first space", &CharacterReader::GetGold,
        &Character::Gold, u"<SPAN class=x>y</SPAN>", -1, u"$Золота: class=x>y</SPAN>" },
    { "gold marker absent, the page's first space is followed by a number",
        &CharacterReader::GetGold, &Character::Gold, u"<P> 500\"</P>", 500, u"$Золота: 500" },
    { "ore with a point does not convert", &CharacterReader::GetCrystals, &Character::Ore,
        u"<SPAN title=\"Руды: 12.345\">", -1, u"$Руды: 12.345" },
    { "ore", &CharacterReader::GetCrystals, &Character::Ore, u"<SPAN title=\"Руды: 77\">", 77,
        u"$Руды: 77" },
    { "tonus", &CharacterReader::GetTonus, &Character::Tonus, u"<SPAN id=currenttonus>42</SPAN>",
        42, u"$Тонус: 42" },
    { "tonus unreadable posts the stored number", &CharacterReader::GetTonus, &Character::Tonus,
        u"<P>none</P>", -1, u"$Тонус: -1" },
    { "honey with a point", &CharacterReader::GetMed, &Character::Honey,
        u"<SPAN title=\"Меда: 1.500\">", 1500, u"$Меда: 1.500" },
    { "stars", &CharacterReader::GetStars, &Character::Stars,
        u"<IMG src=\"/img/star.png\"><SPAN>#1,204</SPAN>", 1204, u"$Звезд: 1,204" },
    { "stars marker absent: no scan", &CharacterReader::GetStars, &Character::Stars,
        u"<SPAN>#5</SPAN>", -1, u"$Звезд: " },
    { "white teeth", &CharacterReader::GetWhiteTooths, &Character::WhiteTeeth,
        u"<IMG src=\"/img/tooth-white.png\"><SPAN>#33</SPAN>", 33, u"$Белых зубов: 33" },
    { "white teeth marker absent: no scan", &CharacterReader::GetWhiteTooths,
        &Character::WhiteTeeth, u"<SPAN>#5</SPAN>", -1, u"$Белых зубов: " },
    { "wanted: the scan stops at the zero, 5 is subtracted", &CharacterReader::GetRozick,
        &Character::Wanted, u"<I class=end>+5</I><SPAN> A: 9 H: 70</SPAN>", 2, u"$Розыск: 2" },
    { "wanted: no space after H: is the unsubtracted fallback", &CharacterReader::GetRozick,
        &Character::Wanted, u"<I class=end>+5</I><SPAN>H:7</SPAN>", -100, u"$Розыск: -100" },
    { "wanted: H: before the marker does not count", &CharacterReader::GetRozick,
        &Character::Wanted, u"H: 9<I class=end>+5</I>", -100, u"$Розыск: -100" },
    { "wanted: the lowest number cannot lose 5", &CharacterReader::GetRozick, &Character::Wanted,
        u"<I class=end>+5</I> H: -21474836470", -100, u"$Розыск: -100" },
    { "level", &CharacterReader::GetLevel, &Character::CharacterLevel,
        u"<A class=name href=\"/player/1/\">Vasya</A> [12]", 12, u"$Уровень: 12" },
    { "level marker absent, the page's first [ is not a number", &CharacterReader::GetLevel,
        &Character::CharacterLevel, u"<P>[ab]</P>", -1, u"$Уровень: ab" },
};

TEST_F(CharacterReaderTest, ReadsIntegerFieldsWithFallbacks)
{
    for (const IntCase &c : intCases) {
        SCOPED_TRACE(c.name);
        const QStringList history = read(c.reader, QStringView(c.page).toString());
        EXPECT_EQ(character.*c.field, c.expected);
        // Comparing whole lists also proves that exactly one line was posted.
        EXPECT_EQ(history, QStringList { QStringView(c.history).toString() });
    }
}

// The name follows the third `>` counted from the avatar image: the image's own, then `</A>`, then
// `<B>`. The space ends it, so the second word is lost.
TEST_F(CharacterReaderTest, NickIsTheTextUpToTheFirstSpace)
{
    const QStringList history = read(&CharacterReader::GetNick,
        u"<A href=\"/player/\"><IMG class=avatar src=\"/a.png\"></A>"
        u"<B>Вася Пупкин</B>"_qs);
    EXPECT_EQ(character.CharacterNick, u"Вася"_qs);
    EXPECT_EQ(history, QStringList { u"$Ник: Вася"_qs });

    // No fallback: without its marker the nick is whatever the scan collects.
    read(&CharacterReader::GetNick, u"<P>"_qs);
    // Nothing follows the only `>` of this page, so nothing is collected. Qt treats a null and an
    // empty QString as equal here.
    EXPECT_EQ(character.CharacterNick, QString());
}

// Shared by the health and the pet tables, which have the same columns but different fallback
// percentages.
struct PercentCase {
    const char *name;
    const char16_t *page;
    int current;
    int maximum;
    double percent;
    const char16_t *history;
};

// The percentage is computed even from fallback numbers. With both markers absent each scan
// collects `text`, both numbers become -1, and -1 / -1 gives 100 %. With only the maximum
// unreadable, 50 / -1 gives -5000 %. A maximum of 0 has its own result, as there is nothing to
// divide by.
const PercentCase hpCases[] = {
    { "both values", u"<SPAN id=currenthp>850</SPAN>/<SPAN id=maxhp>1000</SPAN>", 850, 1000, 85.0,
        u"$Здоровье: 850/1000 [85%]" },
    { "a third", u"<SPAN id=currenthp>100</SPAN>/<SPAN id=maxhp>300</SPAN>", 100, 300, 100.0 / 3,
        u"$Здоровье: 100/300 [33.3333333333333%]" },
    { "both markers absent", u"<P>text</P>", -1, -1, 100.0, u"$Здоровье: text/text [100%]" },
    { "both markers absent, the page's first > followed by digits", u"<P>42</P>", 42, 42, 100.0,
        u"$Здоровье: 42/42 [100%]" },
    { "only the maximum unreadable", u"<P></P><SPAN id=currenthp>50</SPAN>", 50, -1, -5000.0,
        u"$Здоровье: 50/ [-5000%]" },
    { "a maximum of 0 gives 0 %", u"<SPAN id=currenthp>50</SPAN>/<SPAN id=maxhp>0</SPAN>", 50, 0,
        0.0, u"$Здоровье: 50/0 [0%]" },
};

TEST_F(CharacterReaderTest, HealthAndItsPercentage)
{
    for (const PercentCase &c : hpCases) {
        SCOPED_TRACE(c.name);
        const QStringList history = read(&CharacterReader::GetHP, QStringView(c.page).toString());
        EXPECT_EQ(character.CurrentHP, c.current);
        EXPECT_EQ(character.MaxHP, c.maximum);
        // Allows a few units in the last place, which a value such as 100.0 / 3 needs.
        EXPECT_DOUBLE_EQ(character.HPPercent, c.percent);
        EXPECT_EQ(history, QStringList { QStringView(c.history).toString() });
    }
}

// Unlike the player's health, two unreadable numbers give 1111 % and a maximum of 0 gives 100 %.
// In the page without a pet block, `b ` is what follows the second space and `P>` what follows the
// second slash; neither is a number.
const PercentCase petCases[] = {
    { "both values",
        u"<SPAN class=brown>Жизни хозяина</SPAN><BR><SPAN class=brown>Жизни: 120/300</SPAN>", 120,
        300, 40.0, u"$Здоровье питомца: 120/300 [40%]" },
    { "no pet block, whatever the scans collect", u"<P class=a> b 5/10</P>", -1, -1, 1111.0,
        u"$Здоровье питомца: b /P> [1111%]" },
    { "a maximum of 0 gives 100 %", u"<SPAN>хозяина</SPAN><BR><SPAN class=brown>Жизни: 5/0</SPAN>",
        5, 0, 100.0, u"$Здоровье питомца: 5/0 [100%]" },
};

TEST_F(CharacterReaderTest, PetHealthAndItsPercentage)
{
    for (const PercentCase &c : petCases) {
        SCOPED_TRACE(c.name);
        const QStringList history
            = read(&CharacterReader::GetAnimalHP, QStringView(c.page).toString());
        EXPECT_EQ(character.PetCurrentHP, c.current);
        EXPECT_EQ(character.PetMaxHP, c.maximum);
        EXPECT_DOUBLE_EQ(character.PetHPPercent, c.percent);
        EXPECT_EQ(history, QStringList { QStringView(c.history).toString() });
    }
}

// Builds a page with one labelled block for each value, matched to the names by position, so the
// list may hold seven values at most and charisma comes last.
QString statsPage(const QStringList &values)
{
    static const QStringList names { u"Здоровье"_qs, u"Сила"_qs, u"Ловкость"_qs, u"Выносливость"_qs,
        u"Хитрость"_qs, u"Внимательность"_qs, u"Харизма"_qs };
    QString page = u"<HTML><BODY>"_qs;
    for (qsizetype i = 0; i < values.size(); ++i) {
        // A null string leaves the whole block out, which is how a test makes a characteristic
        // missing; an empty but non-null one would still write the block.
        if (!values[i].isNull())
            page += u"<DIV class=label><B>%1</B><SPAN>%2</SPAN></DIV>"_qs.arg(names[i], values[i]);
    }
    return page;
}

TEST_F(CharacterReaderTest, StatSumLeavesCharismaOut)
{
    const QString ten = u"10"_qs;
    QStringList history = read(
        &CharacterReader::GetMyCharacteristic, statsPage({ ten, ten, ten, ten, ten, ten, ten }));
    EXPECT_EQ(character.StatHealth, 10);
    EXPECT_EQ(character.StatAttentiveness, 10);
    EXPECT_EQ(character.StatCharisma, 10);
    // Six tens; the seventh, charisma, is read but not added.
    EXPECT_EQ(character.StatSum, 60);
    EXPECT_EQ(history, QStringList { u"Сумма характеристик персонажа: 60"_qs });

    // A missing characteristic reads as -1 and its fallback is added.
    read(&CharacterReader::GetMyCharacteristic,
        statsPage({ ten, ten, QString(), ten, ten, ten, ten }));
    EXPECT_EQ(character.StatDexterity, -1);
    // Five tens plus the -1 of the missing dexterity.
    EXPECT_EQ(character.StatSum, 49);

    // Six huge values stay at the top of the 32-bit range instead of wrapping round.
    const QString huge = QString::number(std::numeric_limits<int>::max());
    read(&CharacterReader::GetMyCharacteristic,
        statsPage({ huge, huge, huge, huge, huge, huge, ten }));
    EXPECT_EQ(character.StatSum, std::numeric_limits<int>::max());
}

TEST_F(CharacterReaderTest, IndexCountsOverlappingMatchesBeforeTheStop)
{
    page = u"<A rel=\"enabled\">+</A><A rel=\"enabled\">+</A>"
           u"<DIV class=label><B>Сила</B><A rel=\"enabled\">+</A>"_qs;
    const QString enabled = u"rel=\"enabled\""_qs;
    // The third match lies behind the stop text and is not counted. A stop text that is not on the
    // page gives 0, as the next check shows, rather than a count over the whole page.
    EXPECT_EQ(reader.GetIndex(enabled, u"label><B>Сила"_qs), 2);
    EXPECT_EQ(reader.GetIndex(enabled, u"label><B>Харизма"_qs), 0);
    EXPECT_EQ(reader.GetIndex(u"rel=\"disabled\""_qs, u"label><B>Сила"_qs), 0);

    page = u"aaaa|STOP aaaa"_qs;
    // `aa` begins at positions 0, 1 and 2, so the search moves on by one character after a match
    // and not by the length of the match.
    EXPECT_EQ(reader.GetIndex(u"aa"_qs, u"STOP"_qs), 3);
    // An occurrence counts when it begins before the stop, even if it runs into it.
    EXPECT_EQ(reader.GetIndex(u"a|S"_qs, u"STOP"_qs), 1);
    EXPECT_EQ(reader.GetIndex(QString(), u"STOP"_qs), 0);
    // Developer mode is on here, so the empty history comes from GetIndex itself.
    EXPECT_TRUE(op.history.isEmpty());
}

TEST_F(CharacterReaderTest, ReadsThePageTextAsItIsNowAndPostsOnlyInDeveloperMode)
{
    developerMode = false;
    read(&CharacterReader::GetCrystals, u"<SPAN title=\"Руды: 5\">"_qs);
    EXPECT_EQ(character.Ore, 5);
    EXPECT_TRUE(op.history.isEmpty());

    // The page driver replaces the text; the reader sees the new one.
    page = u"<SPAN title=\"Руды: 9\">"_qs;
    // Called directly instead of through read(), so that nothing but the changed page text lies
    // between the two reads.
    reader.GetCrystals();
    EXPECT_EQ(character.Ore, 9);
    EXPECT_TRUE(op.history.isEmpty());
}

} // namespace
