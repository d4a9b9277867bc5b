#pragma once

#include <QString>

namespace quor {
class ControlValues;
class SettingsStore;
} // namespace quor

namespace quor::test {

// The two sets of values the saving helper writes in turn. They differ in a number, a
// text, the protected password and two lists, one of them long, so that a save takes a
// while and a kill can land inside the writing.
void applySaveState(ControlValues &controls, int state);

// Which of the two states the loaded store holds: 0 or 1, or -1 when it holds neither
// (a torn, empty or mixed file), with what differs in *why.
int loadedSaveState(const SettingsStore &store, const ControlValues &controls, QString *why);

} // namespace quor::test
