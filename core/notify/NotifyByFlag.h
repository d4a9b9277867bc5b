#pragma once

#include <QString>

namespace quor {

class Operator;

// The finish action an option chooses (FlagIfFinishedFight ... FlagIfCaptcha): 1 the
// popup with `message`, 2 the audio file, 3 the popup then the audio file; 0 or any other
// value nothing.
void NotifyByFlag(Operator &op, int flag, const QString &message);

} // namespace quor
