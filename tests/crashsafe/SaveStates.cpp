/*
 * Writes one of two fixed sets of values into the controls and tells later which of them a loaded
 * store holds. Writing and comparing draw on the same table, so the two cannot drift apart. A set
 * is recognised only when all five of its values match, so a mixture of both counts as neither.
 */
#include "SaveStates.h"

#include "settings/ControlValues.h"
#include "settings/SettingsStore.h"

#include <QStringList>

namespace quor::test {
namespace {

struct State {
    const char *timerMin;
    const char *email;
    const char *password;
    QStringList whiteNicks;
    int okLines;
};

// No bounds check: i must be 0 or 1.
const State &state(int i)
{
    static const State states[2] = {
        { "15", "first@example.org", "первый пароль", { "alpha", "бета" }, 600 },
        { "45", "second@example.org", "second secret", { "gamma" }, 500 },
    };
    return states[i];
}

// Each line carries its number and its state, as in "игрок0_1", so no line of one state's list
// occurs in the other's.
QStringList okList(int count, int i)
{
    QStringList lines;
    for (int n = 0; n < count; ++n)
        lines.append(QStringLiteral("игрок%1_%2").arg(n).arg(i));
    return lines;
}

} // namespace

void applySaveState(ControlValues &controls, int i)
{
    const State &s = state(i);
    controls.setText(QStringLiteral("TimerMinEdit"), QString::fromLatin1(s.timerMin));
    controls.setText(QStringLiteral("EmailEdit"), QString::fromLatin1(s.email));
    // UTF-8, unlike the two texts above, because the first password is Cyrillic.
    controls.setText(QStringLiteral("PasswordEdit"), QString::fromUtf8(s.password));
    controls.setLines(QStringLiteral("WhiteListNicks"), s.whiteNicks);
    controls.setLines(QStringLiteral("OKListNotAttack"), okList(s.okLines, i));
}

int loadedSaveState(const SettingsStore &store, const ControlValues &controls, QString *why)
{
    for (int i = 0; i < 2; ++i) {
        const State &s = state(i);
        QStringList differs;
        if (store.settings().TimerMin != QString::fromLatin1(s.timerMin).toInt())
            differs << QStringLiteral("TimerMin %1").arg(store.settings().TimerMin);
        if (store.settings().Email != QString::fromLatin1(s.email))
            differs << QStringLiteral("Email \"%1\"").arg(store.settings().Email);
        if (store.settings().Password != QString::fromUtf8(s.password))
            differs << QStringLiteral("the password");
        if (controls.lines(QStringLiteral("WhiteListNicks")) != s.whiteNicks)
            differs << QStringLiteral("WhiteListNicks");
        if (controls.lines(QStringLiteral("OKListNotAttack")) != okList(s.okLines, i))
            differs << QStringLiteral("OKListNotAttack (%1 lines)")
                           .arg(controls.lines(QStringLiteral("OKListNotAttack")).size());
        // A match on state 1 still leaves the differences from state 0 in *why, so the text means
        // failure only together with -1.
        if (differs.isEmpty())
            return i;
        *why += QStringLiteral("not state %1: %2. ").arg(i).arg(differs.join(QStringLiteral(", ")));
    }
    return -1;
}

} // namespace quor::test
