#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quor {

// The runner's options for its probes, taken out of the arguments:
//
//     --listen [ADDR:]PORT   serve /healthz, /readyz and /metrics on ADDR (an IP
//                            address; "[::1]:PORT" for IPv6), 127.0.0.1 when none is
//                            given; PORT 0 picks a free one. Off by default.
//     --park                 a run that ends with a message that needs a person keeps
//                            the process up, browsers stopped, until SIGTERM.
//
// "--listen=VALUE" works as well.
struct ProbeOptions {
    struct Listen {
        QString address; // an IP address as text
        quint16 port = 0;
    };
    std::optional<Listen> listen;
    bool park = false;
    QString error; // an option given wrongly or twice

    static ProbeOptions take(QStringList &arguments);
    // "[ADDR:]PORT" as a Listen; nullopt when it is none.
    static std::optional<Listen> parseListen(const QString &value);
};

} // namespace quor
