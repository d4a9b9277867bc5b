#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace quor {

// The notices that leave the program (the webhook of "[Notify]"): what kind an event is,
// and the small JSON body a notification service or a chat bot accepts:
//
//   {"time": "2026-12-14T23:40:05+01:00", "kind": "captcha", "text": "Вылезла капча"}
//
// The kinds: "fight", "patrol", "job", "metro", "captcha", "settings" (a save that
// failed during a run), "log" (the daily history file cannot be written: a full or
// read-only disk; once per streak of failures), "notice" (any other finish notice),
// "stop" (a run stopped with a message box), "version" (the maker asks for a new
// version), "stall" (the same wait given up at its ceiling three times in a row).
namespace Notice {

// The kind of a finish notice, from its fixed text.
QString kindOf(const QString &message);
// The kind of a message box: "version" for the version notice, otherwise "stop".
QString kindOfMessageBox(const QString &text);
// The body: the local time with its offset, the kind, and the text without the leading
// line breaks that centre it in the popup (inner ones become "\n").
QByteArray json(const QDateTime &time, const QString &kind, const QString &text);
// An address the notices may go to: an absolute http or https address with a host.
bool isWebhookAddress(const QString &address);

} // namespace Notice
} // namespace quor
