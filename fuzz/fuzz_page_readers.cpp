// The page readers on any page text: the character's values, the opponent's profile and
// the values the patrol and the metro read.
#include "FuzzInput.h"

#include "fights/OpponentProfile.h"
#include "metro/MetroPage.h"
#include "patrol/PatrolPage.h"
#include "platform/Operator.h"
#include "reading/CharacterReader.h"

using namespace quor;

namespace {

// Swallows whatever the readers report, so no input can open a dialog or wait for a user.
class QuietOperator : public Operator {
public:
    void postHistory(const QString &message) override { last = message; }
    void messageBox(const QString &) override { }
    void popup(const QString &) override { }
    void playSound() override { }
    void setRunning(bool) override { }
    void showTab(int) override { }
    QString last;
};

} // namespace

// Bytes 01 'a' 00 'b' 00 followed by a page give developerMode true, search "a", stop "b" and the
// remainder as the page. Apart from GetIndex, the results are not checked: the other calls only
// have to return without crashing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const bool developerMode = in.byte() & 1;
    const QString search = in.text();
    const QString stop = in.text();
    const QString page = in.rest();

    // Built anew for each input, so values read from one page can't affect the next and a failure
    // can be reproduced from its input alone.
    Character character;
    QuietOperator op;
    CharacterReader reader(page, character, op, [developerMode] { return developerMode; });
    reader.GetGold();
    reader.GetCrystals();
    reader.GetHP();
    reader.GetTonus();
    reader.GetAnimalHP();
    reader.GetMed();
    reader.GetStars();
    reader.GetWhiteTooths();
    reader.GetNick();
    reader.GetRozick();
    reader.GetLevel();
    reader.GetMyCharacteristic();
    // The index must not be negative even when the search text is absent from the page or, with a
    // short input, when all three texts are empty.
    QUOR_FUZZ_CHECK(reader.GetIndex(search, stop) >= 0);

    const OpponentProfile profile = ReadOpponentProfile(page);
    (void)profile.Sum();
    (void)profile.unreadable();

    (void)PatrolPage::LengthListName(page);
    (void)PatrolPage::CaravanMoney(page);
    (void)PatrolPage::PatrolLineRunOut(page);

    (void)MetroPage::ratShown(page);
    (void)MetroPage::oreSearchOver(page);
    (void)MetroPage::oreChance(page);
    (void)MetroPage::ratLevel(page);
    (void)MetroPage::dugAmount(page);
    return 0;
}
