#include "platform/NotifyByFlag.h"

#include "notify/Notice.h"
#include "platform/Operator.h"

namespace quor {

void NotifyByFlag(Operator &op, int flag, const QString &message)
{
    if (flag == 1 || flag == 3)
        op.popup(message);
    if (flag == 2 || flag == 3)
        op.playSound();
    // A notice the user chose also leaves the program (the webhook, when one is set).
    if (flag >= 1 && flag <= 3)
        op.notice(Notice::kindOf(message), message);
}

} // namespace quor
