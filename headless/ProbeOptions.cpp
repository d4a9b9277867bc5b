/*
 * Takes the probe options out of the argument list in one pass and leaves the other arguments, in
 * their order, for the caller. take() finds the options and hands each value to parseListen(),
 * which splits and checks it. A mistake does not stop the pass: it sets the error text, which a
 * later mistake replaces, so the caller has to look at the error first.
 */
#include "ProbeOptions.h"

#include <QHostAddress>

namespace quor {

std::optional<ProbeOptions::Listen> ProbeOptions::parseListen(const QString &value)
{
    QString address = QStringLiteral("127.0.0.1");
    QString port = value;
    // The last colon splits off the port: "[::1]:8080" gives "[::1]" and "8080", while a bare
    // "::1" leaves ":" as the address and is refused below.
    const qsizetype colon = value.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        address = value.left(colon);
        port = value.mid(colon + 1);
        if (address.startsWith(QLatin1Char('[')) && address.endsWith(QLatin1Char(']')))
            address = address.mid(1, address.size() - 2);
        else if (address.contains(QLatin1Char(':')))
            return std::nullopt; // an IPv6 address goes in brackets
        QHostAddress parsed;
        if (address.isEmpty() || !parsed.setAddress(address))
            return std::nullopt;
        address = parsed.toString();
    }
    // At most five digits, so toInt() cannot overflow: 99999 still fits and fails the range check.
    if (port.isEmpty() || port.size() > 5)
        return std::nullopt;
    // isDigit() accepts digits of other scripts too; the second test keeps to ASCII.
    for (const QChar c : port)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    const int number = port.toInt();
    if (number > 65535)
        return std::nullopt;
    return Listen { address, quint16(number) };
}

ProbeOptions ProbeOptions::take(QStringList &arguments)
{
    ProbeOptions options;
    const QString listen = QStringLiteral("--listen");
    const QString park = QStringLiteral("--park");
    bool listenSeen = false;
    bool parkSeen = false;
    // Removing an entry moves the next one to index i, so only an argument left in place advances
    // it.
    for (qsizetype i = 0; i < arguments.size();) {
        const QString argument = arguments.at(i);
        if (argument == park) {
            if (parkSeen)
                options.error = QStringLiteral("--park is given twice");
            parkSeen = true;
            options.park = true;
            arguments.removeAt(i);
            continue;
        }
        std::optional<QString> value;
        if (argument == listen) {
            arguments.removeAt(i);
            // A word starting with "--" is the next option, not the value: "--listen --park"
            // reports the missing value and still takes --park.
            if (i < arguments.size() && !arguments.at(i).startsWith(QStringLiteral("--"))) {
                value = arguments.at(i);
                arguments.removeAt(i);
            } else {
                options.error = QStringLiteral("--listen needs [ADDR:]PORT");
                continue;
            }
        } else if (argument.startsWith(listen + QLatin1Char('='))) {
            value = argument.mid(listen.size() + 1);
            arguments.removeAt(i);
        } else {
            ++i;
            continue;
        }
        // The repeated option and its value are already out of the list here; the first address
        // stays.
        if (listenSeen) {
            options.error = QStringLiteral("--listen is given twice");
            continue;
        }
        listenSeen = true;
        options.listen = parseListen(*value);
        if (!options.listen)
            options.error = QStringLiteral("--listen needs [ADDR:]PORT (an IP address, a port "
                                           "up to 65535), not \"%1\"")
                                .arg(*value);
    }
    return options;
}

} // namespace quor
