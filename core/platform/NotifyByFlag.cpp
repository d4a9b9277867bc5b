#include "platform/NotifyByFlag.h"

#include "platform/Operator.h"

namespace quor {

void NotifyByFlag(Operator &op, int flag, const QString &message)
{
    if (flag == 1 || flag == 3)
        op.popup(message);
    if (flag == 2 || flag == 3)
        op.playSound();
}

} // namespace quor
