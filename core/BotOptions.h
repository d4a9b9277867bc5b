#pragma once

#include <QString>

namespace quor {

// The options the cycle and the page driver read, named after their keys, read at the
// moment of use. A stand-in until the settings record reaches this branch: the code
// names the record only through SettingsRecord, so wiring the real one is one line.
struct BotOptions {
    QString Email;
    QString Password;
    int DelayForLoadedUrl = 1;
    int DelayForLoadedUrlTo = 3;
    int DelayForReconnect = 10;
    int DelayForReconnectTo = 120;
};

using SettingsRecord = BotOptions;

} // namespace quor
