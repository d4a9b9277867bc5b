/*
 * Builds the JavaScript text that the host runs in a page: the helper itself, and one expression
 * for each call on it. Nothing is run here; the functions only assemble strings, so their main
 * duty is quoting. Plain text goes through json(), numbers are written as digits, and parameters
 * named as JSON are inserted unchanged, so the caller must pass valid JSON in them.
 */
#include "PageScripts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace quor::pageScripts {

namespace {

// Turns text into a quoted script literal. The text is wrapped in a one-element array, because a
// JSON document holds an array or an object, and the brackets are cut off again: a"b becomes
// ["a\"b"] and then "a\"b".
QString json(const QString &text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

// Every call is guarded: a document that has no helper yet (one made before the helper
// could be injected) answers "__quor_missing__"; the caller installs it and retries.
QString guarded(const QString &expression)
{
    return QStringLiteral("(window.__quor ? (") + expression
        + QStringLiteral(") : '__quor_missing__')");
}

} // namespace

QString helper(const QString &token, bool rewriteBodies)
{
    QFile source(QStringLiteral(":/quor/engine/helper.js"));
    if (!source.open(QIODevice::ReadOnly))
        qFatal("The engine's helper script is missing from the program's resources");
    // json() brings the quotes around the token with it.
    return QString::fromUtf8(source.readAll())
        .replace(QLatin1String("%TOKEN%"), json(token))
        .replace(QLatin1String("%REWRITE%"),
            rewriteBodies ? QLatin1String("true") : QLatin1String("false"));
}

QString copy(const QString &lastStamp)
{
    return guarded(QStringLiteral("window.__quor.copy(") + json(lastStamp) + QLatin1Char(')'));
}

QString facts(const QString &kindsJson, const QString &stylesJson)
{
    return guarded(QStringLiteral("window.__quor.facts(") + kindsJson + QLatin1Char(',')
        + stylesJson + QLatin1Char(')'));
}

QString enumerate(int collection, const std::vector<int> &properties)
{
    QStringList numbers;
    for (int property : properties)
        numbers << QString::number(property);
    // Collection 2 with properties 0 and 5 gives enumerate(2, [0,5]); no properties give an empty
    // array. arg() is fine here, as only numbers are put in.
    return guarded(QStringLiteral("window.__quor.enumerate(%1, [%2])")
                       .arg(collection)
                       .arg(numbers.join(QLatin1Char(','))));
}

QString act(int collection, int index, const QString &kind, const QString &argumentJson, int callId)
{
    // Concatenated, not arg()-substituted: the value may hold "%1" and the like.
    return guarded(QStringLiteral("window.__quor.act(") + QString::number(collection)
        + QLatin1Char(',') + QString::number(index) + QLatin1Char(',') + json(kind)
        + QLatin1Char(',') + argumentJson + QLatin1Char(',') + QString::number(callId)
        + QLatin1Char(')'));
}

QString arm()
{
    return guarded(QStringLiteral("window.__quor.arm()"));
}

QString settle(int callId)
{
    return guarded(
        QStringLiteral("window.__quor.settle(") + QString::number(callId) + QLatin1Char(')'));
}

} // namespace quor::pageScripts
