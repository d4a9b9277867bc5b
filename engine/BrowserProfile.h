#pragma once

#include <QString>

class QObject;
class QWebEngineProfile;

namespace quor {

// The profile of the game browsers: a named, persistent one (Qt's default profile keeps
// nothing), with cookies and local storage in `storagePath` — by default the user's data
// directory — and session cookies stored as well, so that a log-in survives a restart.
//
// The profile must outlive every page made on it: delete the browsers first. Deleting the
// profile at the end of a normal quit (also one caused by SIGTERM, see quitOnTermSignal)
// lets the engine write its cookies.
QWebEngineProfile *makePersistentProfile(
    const QString &name, QObject *parent = nullptr, const QString &storagePath = {});

// Where makePersistentProfile keeps a profile by default: "<app data>/browser/<name>".
QString defaultProfilePath(const QString &name);

} // namespace quor
