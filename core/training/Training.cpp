/*
 * Trains abilities when the money allows, steering by prices read from the trainer's page. step()
 * and afterFight() both ask wanted(), which compares the money with TrainMinPrice, and then share
 * openTrainerAndTrain(). TrainStats() reads the prices, goes through the abilities once and reads
 * the prices again, so that TrainMinPrice is ready for the next wanted(). ReadPrices() does the
 * parsing without touching any state; CheckPriceForTrain() stores its result.
 */
#include "training/Training.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "reading/CharacterReader.h"
#include "reading/NumberText.h"
#include "settings/Settings.h"

#include <algorithm>
#include <climits>

namespace quor {

namespace {

const QString TrainerButton = QStringLiteral("href='/traine");
// Where the trainer's list of abilities begins.
const QString ListStart = QStringLiteral("I class=stat rel=\"health\"");
const QString PriceMarker = QStringLiteral("class=tugriki>");
const QString Shortfall = QStringLiteral("c>Не хватает");
const QString Enabled = QStringLiteral("rel=\"enabled\"");
// The search for the lowest price starts here, above UnreadPrice: an ability in use whose price is
// unreadable still brings TrainMinPrice down to 50000, while a page with no price for one leaves
// 55000.
constexpr int NoPriceRead = 55000;
constexpr int UnreadPrice = 50000;

struct AbilityText {
    const char16_t *rel;
    const char16_t *label;
    const char16_t *message;
    const char16_t *priceLine;
};

// The rows follow the Ability enum, as does the array in abilityOn(); one number indexes them all,
// so a change of order must be made in all three places.
const AbilityText Abilities[Training::Count] = {
    { u"rel=\"health\"", u"label><B>Здоровье", u"Тренировка здоровья",
        u"$Для тренировки здоровья нужно: " },
    { u"rel=\"strength\"", u"label><B>Сила", u"Тренировка силы", u"$Для тренировки силы нужно: " },
    { u"rel=\"dexterity\"", u"label><B>Ловкость", u"Тренировка ловкости",
        u"$Для тренировки ловкости нужно: " },
    { u"rel=\"resistance\"", u"label><B>Выносливость", u"Тренировка выносливости",
        u"$Для тренировки выносливости нужно: " },
    { u"rel=\"intuition\"", u"label><B>Хитрость", u"Тренировка хитрости",
        u"$Для тренировки хитрости нужно: " },
    { u"rel=\"attention\"", u"label><B>Внимательность", u"Тренировка внимательности",
        u"$Для тренировки внимательности нужно: " },
    { u"rel=\"charism\"", u"label><B>Харизма", u"Тренировка харизмы",
        u"$Для тренировки харизмы нужно: " },
};

// A chunk's price: after "class=tugriki>" up to the next "<", thousands marks removed.
int chunkPrice(QStringView chunk)
{
    const qsizetype at = chunk.indexOf(PriceMarker);
    if (at < 0)
        return UnreadPrice;
    const qsizetype from = at + PriceMarker.size();
    const qsizetype end = chunk.indexOf(u'<', from);
    return toNumberWithoutSeparators(chunk.mid(from, end < 0 ? -1 : end - from))
        .value_or(UnreadPrice);
}

} // namespace

Training::Training(BotContext &ctx)
    : m_ctx(ctx)
{ }

void Training::addTo(PassLadder &ladder)
{
    ladder.add(
        13, QStringLiteral("ability training"), [this] { return step(); },
        QStringLiteral("Тренировка умений"));
}

bool Training::abilityOn(int ability) const
{
    const Settings &s = m_ctx.settings;
    const bool on[Count] = { s.TrainHP, s.TrainStr, s.TrainDex, s.TrainStamina, s.TrainCunning,
        s.TrainAttentiveness, s.TrainCharisma };
    return on[ability];
}

bool Training::wanted() const
{
    // TrainMinPrice is 0 after a start, so the reserve alone decides until a trainer page has been
    // read. Later, with a minimum of 1200 and a reserve of 1500, 2700 on hand is enough and 2699
    // is not.
    return m_ctx.settings.TrainAbilities
        && qint64(m_ctx.state.character.Gold) - TrainMinPrice >= m_ctx.settings.GOLDForNotTrain;
}

StepResult Training::step()
{
    m_ctx.reader.GetGold();
    if (!wanted())
        return StepResult::GoOn;
    return openTrainerAndTrain();
}

StepResult Training::afterFight()
{
    if (!wanted())
        return StepResult::GoOn;
    m_ctx.actions.ClickOnLink(QStringLiteral("pers"));
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    // GoOn also covers a trainer that did not open, so the way back to the alleys is taken in that
    // case too.
    if (openTrainerAndTrain() == StepResult::EndOfRun)
        return StepResult::EndOfRun;
    m_ctx.actions.ClickOnLink(QStringLiteral("alley"));
    return m_ctx.stopped() ? StepResult::EndOfRun : StepResult::GoOn;
}

StepResult Training::openTrainerAndTrain()
{
    const QString before = m_ctx.page.PageText();
    m_ctx.actions.ClickOnDiv(TrainerButton);
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    // The pass goes on from the page the click opened (the trainer's).
    if (m_ctx.page.PageText() != before)
        m_ctx.state.characterPageLeft = true;
    // No trainer button on the page: the page left is no trainer's, so nothing is read
    // from it and nothing is trained; the next chance tries again.
    if (!m_ctx.pageHas(ListStart))
        return StepResult::GoOn;
    return TrainStats();
}

StepResult Training::TrainStats()
{
    CheckPriceForTrain();
    const Settings &settings = m_ctx.settings;
    for (int ability = 0; ability < Count; ++ability) {
        const qint64 money = m_ctx.state.character.Gold;
        const qint64 price = prices[size_t(ability)];
        // An ability that is too dear is passed over, and a cheaper one after it may still be
        // trained. With 5000 on hand, a reserve of 1000 and prices of 2500, 2000 and 1400, the
        // first leaves 2500, the second would leave 500 and is skipped, and the third leaves 1100.
        // The test of money against price alone matters only for a negative reserve.
        if (!abilityOn(ability) || money < price || money - price < settings.GOLDForNotTrain)
            continue;
        m_ctx.post(QString::fromUtf16(Abilities[ability].message));
        // Looked up again before each click, because the training before it may have changed which
        // buttons are enabled.
        const int n = m_ctx.reader.GetIndex(Enabled, QString::fromUtf16(Abilities[ability].label));
        m_ctx.actions.ClickOnRel(QStringLiteral("enabled"), n);
        if (m_ctx.stopped())
            return StepResult::EndOfRun;
        // The next ability is judged by what is left, and the price check after the loop adds this
        // money to any shortfall on the page.
        m_ctx.reader.GetGold();
    }
    CheckPriceForTrain();
    return StepResult::GoOn;
}

Training::PriceList Training::ReadPrices(const QString &text, int gold)
{
    PriceList list;
    // ListStart begins inside the first item's tag, behind its "<L", so the search below does not
    // take that item's own "<LI" for the next ability.
    qsizetype start = text.indexOf(ListStart);
    if (start < 0)
        return list;
    // The list in chunks, each ending with the "<" that begins the next ability ("<LI")
    // or the end of the list ("<H3").
    for (qsizetype at = text.indexOf(u'<', start); at >= 0; at = text.indexOf(u'<', at + 1)) {
        const QStringView rest = QStringView(text).sliced(at);
        const bool nextAbility = rest.startsWith(u"<LI");
        const bool listEnd = rest.startsWith(u"<H3");
        if (!nextAbility && !listEnd)
            continue;
        const QStringView chunk = QStringView(text).sliced(start, at - start + 1);
        qint64 price = chunkPrice(chunk);
        // Here the page names what is missing, not the price: 300 missing with 1200 on hand makes
        // 1500. The sum is made in 64 bits and clamped before it is stored as int.
        if (chunk.contains(Shortfall))
            price += gold;
        const int stored = int(std::clamp<qint64>(price, INT_MIN, INT_MAX));
        for (int ability = 0; ability < Count; ++ability) {
            if (chunk.contains(QStringView(Abilities[ability].rel)))
                list.prices.push_back({ ability, stored });
        }
        // Nothing after the list's end is read. On a page cut off before "<H3" the last item is
        // not recorded, as no chunk was closed for it, and complete stays false.
        if (listEnd) {
            list.complete = true;
            return list;
        }
        start = at + 1;
    }
    return list;
}

void Training::CheckPriceForTrain()
{
    TrainMinPrice = NoPriceRead;
    const PriceList list = ReadPrices(m_ctx.pageText(), m_ctx.state.character.Gold);
    for (const Price &read : list.prices) {
        // When an ability comes twice, the last price is kept here, while TrainMinPrice takes the
        // lowest. Abilities switched off have their price stored but do not lower the minimum: 900
        // for one that is off and 1200 for one in use give 1200.
        prices[size_t(read.ability)] = read.price;
        m_ctx.postDeveloper(
            QString::fromUtf16(Abilities[read.ability].priceLine) + QString::number(read.price));
        if (abilityOn(read.ability) && read.price < TrainMinPrice)
            TrainMinPrice = read.price;
    }
    // An incomplete list still sets the prices and the minimum from what was read; it just leaves
    // out this line.
    if (list.complete) {
        m_ctx.postDeveloper(QStringLiteral("$Необходимый минимум для тренировки: ")
            + QString::number(TrainMinPrice));
    }
}

} // namespace quor
