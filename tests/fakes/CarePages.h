#pragma once

#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace quor::test {

// Fixture pages of healing, pet food and training, written in the serialized form of
// the game's pages: pieces of the character page (the drinks and foods owned, the pet,
// the shops' links, the trainer's and the pets' training buttons) and the pages behind
// them. Addresses are under GamePages::Base.
namespace CarePages {

inline const QString Kiosk = QStringLiteral("http://game.test/shop/kiosk/");
inline const QString PetShop = QStringLiteral("http://game.test/shop/pets/");
inline const QString Trainer = QStringLiteral("http://game.test/trainer/");
inline const QString Feed = QStringLiteral("http://game.test/player/feed/");
inline const QString PetArena = QStringLiteral("http://game.test/petarena/train/");

// What the character page shows besides the values.
struct Owned {
    bool mixture = false; // "drugs4.png" with its button (data-id "mikstura")
    bool syrup = false; // "drugs5.png" ("sirop")
    bool food50 = false; // "petfood1.png", its button calls petFoodConfirm(food50Id, …)
    bool food100 = false; // "petfood2.png"
    QString food50Id = QStringLiteral("7001");
    QString food100Id = QStringLiteral("7002");
    std::optional<std::pair<int, int>> petHp; // the pet's block "Жизни: N/M"; none: no pet
    int pets = 0; // the pets' "petarena/train" buttons
    bool trainer = true; // the trainer's button ("href='/traine")
};
QString characterExtra(const Owned &owned);

// The food's confirmation dialog on the character page after its button was clicked.
QString feedDialog(const QString &id);

// The pet's training page: each skill with its price as shown (empty: no skill shown),
// and what the game says instead of the training when the pet rests or lies in a coma.
struct PetArenaPage {
    std::array<QString, 3> prices { QStringLiteral("500"), QStringLiteral("700"),
        QStringLiteral("900") }; // targeting, devotion, solidity
    QString rest; // seconds of "Питомец отдыхает:" (empty: none)
    bool restAfterTag = true; // the marker written right after a tag
    QString coma; // seconds of "Он самостоятельно вылечится через:"
    bool comaAfterTag = true;
    QString earlierTimer; // a timer of something else before the pet's block
};
QString petArena(const PetArenaPage &page);

// The trainer: the seven abilities, each with its price as shown; a price given with
// `short` set shows the game's "Не хватает" (what is missing) and no enabled button.
struct TrainerAbility {
    QString price = QStringLiteral("1000");
    bool shortOfMoney = false;
};
QString trainer(const std::array<TrainerAbility, 7> &abilities, int gold);

// The kiosk and the pet shop: their goods' buttons (data-item).
QString kiosk(int gold);
QString petShop(int ore);

} // namespace CarePages

} // namespace quor::test
