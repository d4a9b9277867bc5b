#pragma once

#include <QString>

namespace quor {

class Operator;

// The finish action an option chooses (FlagIfFinishedFight, FlagIfCaptcha, ...):
// 0 nothing, 1 the popup with the message, 2 the audio file, 3 the popup then the audio
// file; any other value nothing. A chosen action (1 to 3) also sends the notice
// (Operator::notice) with its kind. The window and the headless runner share it through
// their Operator.
void NotifyByFlag(Operator &op, int flag, const QString &message);

} // namespace quor
