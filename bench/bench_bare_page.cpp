// The memory baseline of the soak: one bare engine page in a persistent profile of its
// own, with the engine prepared as the bot prepares it, that logs in to the practice game
// and shows the given pages in turn, one every two seconds (QUOR_BARE_INTERVAL_MS milliseconds
// when set), as a plain browser tab would.
// It has no bot, no second browser and no maker's page; the soak samples its processes'
// memory the way it samples Quor's.
//
//   bench_bare_page BASE_URL SECONDS [PATH...]
//   bench_bare_page BASE_URL SECONDS -
//
// With "-" the paths come on standard input, one a line, as the bot loads them
// (bench/memory_ratio): each is shown once, in order, the next when the one before has
// loaded, so the bare page loads what the bot loaded, as many times.
//
// The account comes from QUOR_BARE_EMAIL and QUOR_BARE_PASSWORD (never the command line,
// which every process can read). Prints "pid N" first; ends after SECONDS.
#include "EngineSetup.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <cstdio>
#include <deque>
#include <unistd.h>

namespace {

QString jsString(const QString &text)
{
    // A JSON string is a JavaScript string literal.
    const QByteArray array = QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    quor::prepareEngine();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);

    const QStringList arguments = app.arguments();
    bool secondsOk = false;
    const int seconds = arguments.size() >= 3 ? arguments.at(2).toInt(&secondsOk) : 0;
    if (!secondsOk || seconds <= 0) {
        std::fputs("usage: bench_bare_page BASE_URL SECONDS [PATH...]\n", stderr);
        return 2;
    }
    const QString base = arguments.at(1);
    const QStringList paths = arguments.mid(3);

    QTemporaryDir dir;
    QWebEngineProfile profile(QStringLiteral("bare"));
    profile.setPersistentStoragePath(dir.filePath(QStringLiteral("storage")));
    profile.setCachePath(dir.filePath(QStringLiteral("cache")));
    profile.setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
    auto *page = new QWebEnginePage(&profile);

    // Whenever the login form shows, fill it in and send it.
    const QString logIn
        = QStringLiteral("(function () { var p = document.querySelector('input[name=password]');"
                         " if (!p) return; var e = document.querySelector('input[name=email]');"
                         " if (e) e.value = %1; p.value = %2; p.form.submit(); })()")
              .arg(jsString(qEnvironmentVariable("QUOR_BARE_EMAIL")),
                  jsString(qEnvironmentVariable("QUOR_BARE_PASSWORD")));
    QObject::connect(page, &QWebEnginePage::loadFinished, page,
        [page, logIn](bool) { page->runJavaScript(logIn); });

    // Paths from standard input: a queue, each shown once when the one before has loaded.
    const bool fed = paths.size() == 1 && paths.front() == QLatin1String("-");
    std::deque<QString> queue;
    QByteArray pending;
    bool loading = true; // the base page first
    const auto showNext = [&] {
        if (loading || queue.empty())
            return;
        loading = true;
        page->load(QUrl(base + queue.front()));
        queue.pop_front();
    };
    QSocketNotifier input(0, QSocketNotifier::Read);
    input.setEnabled(fed);
    QObject::connect(&input, &QSocketNotifier::activated, page, [&] {
        char buffer[4096];
        const ssize_t got = ::read(0, buffer, sizeof buffer);
        if (got <= 0) {
            input.setEnabled(false);
            return;
        }
        pending.append(buffer, qsizetype(got));
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString path = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            if (!path.isEmpty())
                queue.push_back(path);
        }
        showNext();
    });
    if (fed) {
        // A little after a load ends (the log-in form sends itself from its end), the next.
        QObject::connect(page, &QWebEnginePage::loadStarted, page, [&] { loading = true; });
        QObject::connect(page, &QWebEnginePage::loadFinished, page, [&](bool) {
            loading = false;
            QTimer::singleShot(300, page, [&] { showNext(); });
        });
    }

    qsizetype next = 0;
    QTimer turn;
    QObject::connect(&turn, &QTimer::timeout, page, [&] {
        if (paths.isEmpty()) {
            page->triggerAction(QWebEnginePage::Reload);
            return;
        }
        page->load(QUrl(base + paths.at(next)));
        next = (next + 1) % paths.size();
    });
    const int interval = qEnvironmentVariableIntValue("QUOR_BARE_INTERVAL_MS");
    if (!fed)
        turn.start(interval > 0 ? interval : 2000);
    page->load(QUrl(base + QStringLiteral("/")));

    std::printf("pid %d\n", int(::getpid()));
    std::fflush(stdout);
    QTimer::singleShot(qint64(seconds) * 1000, &app, &QCoreApplication::quit);
    const int status = app.exec();
    delete page; // before the profile, which writes its cookies then
    return status;
}
