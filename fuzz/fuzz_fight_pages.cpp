// The fights' page readers on any page text: the result page (winner, money, experience,
// ore), the rest and the title's countdown, the page title, the opponent's profile with
// the suitability test on bounds from the input, and the hunting club's victim list.
#include "FuzzInput.h"

#include "context/BoundedWait.h"
#include "fights/FightOutcome.h"
#include "fights/FightWaits.h"
#include "fights/OpponentProfile.h"
#include "huntclub/VictimList.h"
#include "reading/Character.h"
#include "reading/NumberText.h"
#include "settings/Settings.h"

using namespace quor;

namespace {

// A bound near the interesting ends: -1, 0, small numbers and the ends of int.
qint32 bound(fuzz::FuzzInput &in)
{
    // The byte is read as signed, so 0x05 gives 5 and 0xFF gives -1. The two extremes stand in for
    // the ends of int: 0x7F gives 2147483647 and 0x80 gives -2147483648, which leaves -127 to 126
    // as the plain values.
    const auto b = static_cast<std::int8_t>(in.byte());
    if (b == 127)
        return std::numeric_limits<qint32>::max();
    if (b == -128)
        return std::numeric_limits<qint32>::min();
    return b;
}

void checkResult(const QString &page, const QString &nick)
{
    const FightResult result = FightResult::read(page, nick);
    // An empty nick must not count as a win, even on a page where no winner was found and both
    // strings are empty.
    QUOR_FUZZ_CHECK(!result.Won || (!nick.isEmpty() && result.Winner == nick));
    // Whatever is not a win must show its money with a minus, including a page that is no result
    // page at all.
    QUOR_FUZZ_CHECK(result.Won || result.MoneyText.startsWith(u'-'));
    // Text that doesn't convert must leave 0 in the number, so the text and the value can't drift
    // apart.
    QUOR_FUZZ_CHECK(result.Money == toNumberWithoutSeparators(result.MoneyText).value_or(0));
    QUOR_FUZZ_CHECK(result.Ore == toNumber(result.OreText).value_or(0));
    QUOR_FUZZ_CHECK(!result.ExperienceText.contains(u'<'));
    QUOR_FUZZ_CHECK(!result.OreText.contains(u' '));
    QUOR_FUZZ_CHECK(!result.Winner.contains(u' '));
    const QString summary = result.Summary();
    QUOR_FUZZ_CHECK(summary.startsWith(QStringLiteral("Атака завершена\r\r")));
    QUOR_FUZZ_CHECK(summary.contains(result.MoneyText));
}

void checkWaits(const QString &page)
{
    const bool runOut = RestTimerRunOut(page);
    const bool over = RestOver(page);
    // The rest either ran out on the page or is not on it: never both.
    QUOR_FUZZ_CHECK(!(runOut && over));
    // This holds one way only: a page may contain 00:00:00 without the timer counting as run out.
    QUOR_FUZZ_CHECK(!runOut || page.contains(QStringLiteral("00:00:00")));

    const std::optional<qint64> seconds = titleCountdownSeconds(page);
    QUOR_FUZZ_CHECK(!seconds || *seconds >= 0);
    QUOR_FUZZ_CHECK(!seconds || page.contains(QStringLiteral("<TITLE>["), Qt::CaseInsensitive));
    const QString title = pageTitle(page);
    QUOR_FUZZ_CHECK(title.size() <= 200);
    QUOR_FUZZ_CHECK(title == title.trimmed());
}

void checkProfile(const QString &page, fuzz::FuzzInput &in)
{
    const OpponentProfile profile = ReadOpponentProfile(page);
    // -1 marks a level that could not be read. As bound() can also give -1, such a profile may
    // still fall inside the level range below.
    QUOR_FUZZ_CHECK(profile.Level == toNumber(profile.LevelText).value_or(-1));
    QUOR_FUZZ_CHECK(!profile.Clan.contains(u'"'));
    QUOR_FUZZ_CHECK(!profile.Nick.contains(u'<'));
    (void)DeveloperLine(profile);

    Settings settings;
    settings.SearchOnSumCharacteristics = in.byte() & 1;
    settings.SearchOnSumCharacteristicsValue = bound(in);
    // Each limit takes one byte in this order, so inserting or moving an entry changes what
    // existing inputs mean for all the draws after it.
    qint32 *limits[] = { &settings.OgrEnemyHPFrom, &settings.OgrEnemyHPTo,
        &settings.OgrEnemyStrFrom, &settings.OgrEnemyStrTo, &settings.OgrEnemyDexFrom,
        &settings.OgrEnemyDexTo, &settings.OgrEnemyStaminaFrom, &settings.OgrEnemyStaminaTo,
        &settings.OgrEnemyCunningFrom, &settings.OgrEnemyCunningTo,
        &settings.OgrEnemyAttentivenessFrom, &settings.OgrEnemyAttentivenessTo,
        &settings.OgrEnemyCharismaFrom, &settings.OgrEnemyCharismaTo };
    for (qint32 *limit : limits)
        *limit = bound(in);
    Character own;
    own.StatSum = bound(in);
    const qint32 from = bound(in);
    const qint32 to = bound(in);
    // Only a positive answer is checked; a refusal may come from any of the limits and passes
    // unexamined.
    if (IsSuitable(profile, from, to, settings, own)) {
        QUOR_FUZZ_CHECK(profile.Level >= from && profile.Level <= to);
        // The subtraction is done in 64 bits because StatSum can be at the end of int: -2147483648
        // less 1 would overflow there.
        QUOR_FUZZ_CHECK(!settings.SearchOnSumCharacteristics
            || qint64(own.StatSum) - profile.Sum() >= settings.SearchOnSumCharacteristicsValue);
    }
}

void checkVictims(const QString &page)
{
    const QStringList blocks = victimBlocks(page);
    // Each block needs a row end of its own, so text after the last one must not become a block.
    QUOR_FUZZ_CHECK(blocks.size() <= page.count(QStringLiteral("</TR")));
    QUOR_FUZZ_CHECK(
        blocks.isEmpty() || blocks.first().startsWith(QStringLiteral("<TD class=name>")));
    for (const QString &block : blocks) {
        QUOR_FUZZ_CHECK(!block.contains(QStringLiteral("</TR")));
        const Victim victim = readVictim(block);
        QUOR_FUZZ_CHECK(!victim.Nick.contains(u'<'));
        QUOR_FUZZ_CHECK(!victim.Clan.contains(u'"'));
        QUOR_FUZZ_CHECK(!victim.LevelText.contains(u']'));
        QUOR_FUZZ_CHECK(victim.Level == toNumber(victim.LevelText).value_or(-1));
    }
    // A single block read as one.
    (void)readVictim(page);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    // A second reader starts again at the first byte, so the bounds come from the same bytes as
    // the nick and page, and drawing them takes nothing away from the page.
    fuzz::FuzzInput bounds(data, size);
    const QString nick = in.text();
    const QString page = in.rest();

    checkResult(page, nick);
    checkWaits(page);
    checkProfile(page, bounds);
    checkVictims(page);
    return 0;
}
