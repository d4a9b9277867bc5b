#pragma once

#include <QString>

namespace quor {

class CharacterReader;
class ElementActions;
class Operator;
class PageDriver;
class RunControl;
struct BotState;
struct Settings;

// What the steps that act on the game page work with (healing, pet food, ability and pet
// training, the factory and the bank, the oil pipeline, the quests); all of it is owned
// by the Bot, which hands the one set to each.
struct CareParts {
    ElementActions &actions;
    PageDriver &page;
    CharacterReader &reader;
    RunControl &run;
    Operator &op;
    const Settings &settings;
    BotState &state;

    // The Stop flag, tested after every click.
    bool stopped() const;
    const QString &pageText() const;
    bool pageHas(const QString &marker) const { return pageText().contains(marker); }
    void post(const QString &line) const;
    // A history line posted only in developer mode.
    void postDeveloper(const QString &line) const;
};

} // namespace quor
