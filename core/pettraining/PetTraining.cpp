/*
 * Trains the user's pet once per cooldown, if the money allows it. The step opens the training
 * page, reads the prices, and then either takes over the time of a rest or coma, or clicks the
 * first affordable skill. Each of these outcomes arms one timer that blocks training until it
 * fires. The lowest price read on a visit is kept and decides on later passes whether opening the
 * page is worthwhile. A start of the run must call resetForRun, since training is blocked until
 * then.
 */
#include "pettraining/PetTraining.h"

#include "BotState.h"
#include "browser/Browser.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "platform/Timers.h"
#include "reading/CharacterReader.h"
#include "reading/NumberText.h"
#include "reading/ScanValue.h"
#include "settings/Settings.h"

#include <algorithm>
#include <climits>

namespace quor {

namespace {

const QString TrainLink = QStringLiteral("petarena/train");
const QString TrainingPage = QStringLiteral("Дрессировка питомца");
const QString Rests = QStringLiteral("Питомец отдыхает:");
const QString Coma = QStringLiteral("Он самостоятельно вылечится через:");
// Serves both as the price of a skill whose price cannot be read and as the upper bound of the
// minimum.
constexpr int UnreadPrice = 55000;
constexpr int UnreadTimeMs = 3600000;
constexpr int AfterTrainingMs = 60000;

// The texts for one skill. The rows of Skills are indexed by PetTraining::Skill, so a change in
// the order of one needs the same change in the other.
struct SkillText {
    const char16_t *priceMarker;
    const char16_t *button; // a text of its button's click handler
    const char16_t *message;
    const char16_t *priceLine;
};

const SkillText Skills[PetTraining::SkillCount] = {
    { u"Нацеленность</B><SPAN", u"focus',", u"Дрессировака: Нацеленность",
        u"$Для тренировки нацеленности необходимо: " },
    { u"Преданность</B><SPAN", u"loyality',", u"Дрессировака: Преданность",
        u"$Для тренировки преданность необходимо: " },
    { u"Массивность</B><SPAN", u"mass',", u"Дрессировака: Массивность",
        u"$Для тренировки массивности необходимо: " },
};

} // namespace

PetTraining::PetTraining(BotContext &ctx)
    : m_ctx(ctx)
    , m_timers(ctx.timers)
{
    // Works as a one-shot: the handler lifts the block and switches the timer off until arm sets
    // it again. It captures `this`, so the object must stay in place while the timer can fire.
    m_timers.setHandler(TimerName, [this] {
        PetTrainAllowed = true;
        m_timers.setEnabled(TimerName, false);
    });
}

void PetTraining::addTo(PassLadder &ladder)
{
    ladder.add(
        14, QStringLiteral("pet training"), [this] { return step(); },
        QStringLiteral("Тренировка питомца"));
}

// Switching the timer off also drops a cooldown left over from the run before.
void PetTraining::resetForRun()
{
    PetTrainAllowed = true;
    m_timers.setEnabled(TimerName, false);
}

bool PetTraining::skillOn(int skill) const
{
    const Settings &settings = m_ctx.settings;
    switch (skill) {
    case Targeting:
        return settings.TrainTargeting;
    case Devotion:
        return settings.TrainDevotion;
    default:
        return settings.TrainSolidity;
    }
}

StepResult PetTraining::step()
{
    const Settings &settings = m_ctx.settings;
    m_ctx.reader.GetGold();
    const qint64 money = m_ctx.state.character.Gold;
    // The minimum comes from the last reading of the prices and is 0 before the first, so the
    // first visit needs just the money to be left over. With a minimum of 9000 and 5000 to keep,
    // the page is opened from 14000 on.
    if (!PetTrainAllowed || !settings.TrainPet || !m_ctx.pageHas(TrainLink)
        || money - PetTrainMinPrice < settings.TrainPetLeftMoney)
        return StepResult::GoOn;

    if (!m_ctx.page.mainBrowser().location().contains(QStringLiteral("player/"))) {
        m_ctx.actions.ClickOnLink(QStringLiteral("pers"));
        if (m_ctx.stopped())
            return StepResult::EndOfRun;
    }
    m_ctx.post(TrainingPage);
    // Kept for comparison after the click: a changed text is the sign that the character page was
    // left.
    const QString before = m_ctx.page.PageText();
    m_ctx.actions.ClickOnDivIndex(TrainLink, settings.PetN);
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    // Where the pass goes on, it goes on from the pet's page.
    if (m_ctx.page.PageText() != before)
        m_ctx.state.characterPageLeft = true;
    // The click did not lead to the training page. No timer is armed, so the next pass tries
    // again.
    if (!m_ctx.pageHas(TrainingPage))
        return StepResult::GoOn;

    // Done before the rest and coma checks return, so the minimum is up to date even when the pet
    // cannot train now.
    CheckPriceForTrainPet();
    if (m_ctx.pageHas(Rests)) {
        waitFor(Rests, QStringLiteral("Питомец отдыхает."), QStringLiteral("$Отдых питомца: "));
        return StepResult::NextPass;
    }
    if (m_ctx.pageHas(Coma)) {
        const QString afterTag = u'>' + Coma;
        if (!m_ctx.pageHas(afterTag))
            return StepResult::GoOn;
        waitFor(afterTag, QStringLiteral("Питомец в коме."), QStringLiteral("$Кома питомца: "));
        return StepResult::NextPass;
    }

    // The order of the enum is the priority. With 30000 in hand and 5000 to keep, a price of 26000
    // is passed over, as 4000 would remain, and a later skill at 20000 is trained.
    for (int skill = 0; skill < SkillCount; ++skill) {
        const qint64 price = prices[size_t(skill)];
        if (!skillOn(skill) || money < price || money - price < settings.TrainPetLeftMoney)
            continue;
        m_ctx.post(QString::fromUtf16(Skills[skill].message));
        m_ctx.actions.ClickOnDiv(QString::fromUtf16(Skills[skill].button));
        if (m_ctx.stopped())
            return StepResult::EndOfRun;
        // The prices are read again from the page as it is after the training, so the next pass
        // compares the money with the new minimum.
        m_ctx.page.GetHTMLCode();
        CheckPriceForTrainPet();
        arm(AfterTrainingMs);
        return StepResult::NextPass;
    }
    return StepResult::GoOn;
}

void PetTraining::waitFor(
    const QString &marker, const QString &message, const QString &developerLine)
{
    m_ctx.post(message);
    // The rest is read after the marker written right after a tag; where the page writes
    // it otherwise, after the marker as it stands (not from the page's first timer,
    // which belongs to something else).
    const QString afterTag = marker.startsWith(u'>') ? marker : u'>' + marker;
    const QString from = m_ctx.pageHas(afterTag) ? afterTag : marker;
    QString text;
    // remainingMs also fills `text` with the raw value, which the developer line then shows even
    // if it was no number.
    arm(remainingMs(m_ctx.pageText(), from, &text));
    m_ctx.postDeveloper(developerLine + text);
}

int PetTraining::remainingMs(const QString &pageText, const QString &marker, QString *text)
{
    const QString seconds = ScanValue(pageText, marker, Separator(u'"', u"mer="), 1, u'"');
    if (text)
        *text = seconds;
    const std::optional<int> value = toNumber(seconds);
    if (!value)
        return UnreadTimeMs;
    // Multiplied as 64-bit, since 3000000 seconds would already overflow an int in milliseconds.
    // "90" gives 90000, a negative number gives 0.
    return int(std::clamp<qint64>(qint64(*value) * 1000, 0, INT_MAX));
}

int PetTraining::skillPrice(const QString &pageText, Skill skill)
{
    const QString value = ScanValue(
        pageText, QString::fromUtf16(Skills[skill].priceMarker), Separator(u'>', u"iki"), 1, u'<');
    return toNumberWithoutSeparators(value).value_or(UnreadPrice);
}

// The flag and the timer must change together: with the flag cleared but no timer running,
// training would stay blocked until the next resetForRun.
void PetTraining::arm(int ms)
{
    m_timers.setInterval(TimerName, ms);
    PetTrainAllowed = false;
    m_timers.setEnabled(TimerName, true);
}

void PetTraining::CheckPriceForTrainPet()
{
    // Prices of 9000 and 12000 give 9000. A price above 55000 does not raise the minimum, so step
    // may open the page in vain, but its loop still checks the real price. A skill not in use
    // keeps its old entry in `prices`, which step skips.
    PetTrainMinPrice = UnreadPrice;
    for (int skill = 0; skill < SkillCount; ++skill) {
        if (!skillOn(skill))
            continue;
        const int price = skillPrice(m_ctx.pageText(), Skill(skill));
        prices[size_t(skill)] = price;
        m_ctx.postDeveloper(QString::fromUtf16(Skills[skill].priceLine) + QString::number(price));
        PetTrainMinPrice = std::min(PetTrainMinPrice, price);
    }
    m_ctx.postDeveloper(QStringLiteral("$Необходимый минимум для тренировки питомца: ")
        + QString::number(PetTrainMinPrice));
}

} // namespace quor
