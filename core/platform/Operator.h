#pragma once

#include <QString>

namespace quor {

// What the bot tells the person at the window (or at the terminal, headless).
// Texts from game pages are plain text: an Operator never renders them as rich text.
class Operator {
public:
    virtual ~Operator() = default;

    // One line of the history: the implementation adds the local time and "  #  ".
    virtual void postHistory(const QString &message) = 0;
    // A message box; the bot goes on when it is closed (or at once, headless).
    virtual void messageBox(const QString &text) = 0;
    virtual void popup(const QString &text) = 0;
    virtual void playSound() = 0;
    // Run state of the buttons: running disables the start commands, Back and Forward
    // and enables Stop; idle the other way round.
    virtual void setRunning(bool running) = 0;
    // Shows a tab of the main window: 0 the maker's site, 1 "Обзор" (the game).
    virtual void showTab(int index) = 0;
    // A notice for the person away from the screen (the webhook of "[Notify]"): `kind`
    // names the event ("fight", "captcha", ...), `text` is the popup's or the message
    // box's text. NotifyByFlag sends the notices the user chose; by default nothing.
    virtual void notice(const QString &kind, const QString &text)
    {
        Q_UNUSED(kind);
        Q_UNUSED(text);
    }
};

} // namespace quor
