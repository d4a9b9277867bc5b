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

// What the steps that keep the character fit and spend its surplus (healing, pet food,
// ability and pet training) work with; all of it is owned by the Bot.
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
