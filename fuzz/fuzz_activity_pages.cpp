// The activities' page readers on any page text: the car raid's points and trip time, the
// patrol's time left, the pipeline's valves and winner, the quests' need, the thimble
// games' ore, the pet food's identifier, the pet's rest and its training prices, the
// ability trainer's prices, and the page driver's error page recognition.
#include "FuzzInput.h"

#include "browser/PageDriver.h"
#include "carraid/CarPage.h"
#include "healing/Healing.h"
#include "patrol/PatrolPage.h"
#include "pettraining/PetTraining.h"
#include "pipeline/PipelinePage.h"
#include "quests/Quests.h"
#include "reading/NumberText.h"
#include "thimbles/ThimbleGames.h"
#include "training/Training.h"

#include <climits>

using namespace quor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const int gold = static_cast<std::int32_t>(
        std::uint32_t(in.byte()) << 24 | in.byte() << 16 | in.byte() << 8 | in.byte());
    const QString name = in.text(); // a nick, a picture's name, a marker
    const QString page = in.rest();

    // The car raid.
    const QString points = CarPage::pointsText(page);
    QUOR_FUZZ_CHECK(!points.contains(u'<'));
    QUOR_FUZZ_CHECK(CarPage::points(page) == toNumber(points).value_or(0));
    const int trip = CarPage::tripSeconds(page);
    QUOR_FUZZ_CHECK(!CarPage::tripSecondsText(page).contains(u'"'));
    const int tripMs = CarPage::secondsToMs(trip);
    QUOR_FUZZ_CHECK(tripMs >= 0);

    // The patrol: a timer of at most 999:59:59 as the page writes it ("99" minutes and
    // seconds included).
    if (const std::optional<qint64> left = PatrolPage::SecondsLeft(page)) {
        QUOR_FUZZ_CHECK(*left >= 0 && *left <= 999 * 3600 + 99 * 60 + 99);
        QUOR_FUZZ_CHECK(page.contains(QStringLiteral("Патрулирование:")));
    }
    // A run-out timer is a timer that is read.
    QUOR_FUZZ_CHECK(!PatrolPage::PatrolLineRunOut(page) || PatrolPage::SecondsLeft(page));

    // The pipeline.
    const int valves = PipelinePage::ValvesPassed(page);
    QUOR_FUZZ_CHECK(valves >= 0 && valves <= PipelinePage::Valves);
    QUOR_FUZZ_CHECK(!PipelinePage::Won(page, QString()));
    QUOR_FUZZ_CHECK(!PipelinePage::Won(page, name) || page.contains(PipelinePage::Winner + name));

    // The quests, the thimbles, the pet food.
    QUOR_FUZZ_CHECK(!Quests::NeededTonusText(page).contains(u'<'));
    const int ore = ThimbleGames::OreGuessed(page);
    QUOR_FUZZ_CHECK(ore == 0 || page.contains(QStringLiteral("<BR>Угадано:")));
    if (!name.isEmpty())
        QUOR_FUZZ_CHECK(!Healing::foodIdentifier(page, name).contains(u','));

    // The pet training: its rest (after a marker of the input and after the game's own)
    // and its prices.
    QString restText;
    QUOR_FUZZ_CHECK(PetTraining::remainingMs(page, name, &restText) >= 0);
    QUOR_FUZZ_CHECK(!restText.contains(u'"'));
    QUOR_FUZZ_CHECK(PetTraining::remainingMs(page, QStringLiteral(">Питомец отдыхает:")) >= 0);
    for (int skill = 0; skill < PetTraining::SkillCount; ++skill)
        (void)PetTraining::skillPrice(page, PetTraining::Skill(skill));

    // The ability trainer: only its abilities; with money on hand and no minus sign on
    // the page no price is negative (the shortfall's addition stays within int).
    const Training::PriceList list = Training::ReadPrices(page, gold);
    for (const Training::Price &price : list.prices) {
        QUOR_FUZZ_CHECK(price.ability >= 0 && price.ability < Training::Count);
        QUOR_FUZZ_CHECK(gold < 0 || page.contains(u'-') || price.price >= 0);
    }
    QUOR_FUZZ_CHECK(!list.complete || page.contains(u"<H3"));

    (void)isErrorPage(page);
    return 0;
}
