// The memory baseline of the soak: one bare engine page in a persistent profile of its
// own, with the engine prepared as the bot prepares it, that logs in to the practice game
// and loads the given pages in turn, each once as soon as the one before it has loaded,
// as a plain browser tab would. The soak gives it every game page the bot's browsers
// loaded, in their order and as many times. It has no bot, no second browser and no
// maker's page; the soak samples its processes' memory the way it samples Quor's.
//
//   bench_bare_page BASE_URL HOLD_SECONDS [PATH... | @FILE | -]
//
// FILE holds one path a line; with "-" the paths come on standard input as the bot loads
// them (bench/memory_ratio), each loaded in turn as it comes, until the input ends. The account comes from QUOR_BARE_EMAIL and
// QUOR_BARE_PASSWORD (never the command line, which every process can read). Prints
// "pid N" first and "loaded N of M" after every page; after the last page it shows it for
// HOLD_SECONDS more and ends. Without paths it reloads the first page every 2 s for
// HOLD_SECONDS.
#include "EngineSetup.h"

#include <QApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <cstdio>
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
    if (!secondsOk || seconds < 0) {
        std::fputs("usage: bench_bare_page BASE_URL HOLD_SECONDS [PATH... | @FILE]\n", stderr);
        return 2;
    }
    const QString base = arguments.at(1);
    QStringList paths = arguments.mid(3);
    if (paths.size() == 1 && paths.first().startsWith(u'@')) {
        QFile file(paths.first().mid(1));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "bench_bare_page: cannot read %s\n", qPrintable(file.fileName()));
            return 2;
        }
        paths = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    const bool streamed = paths.size() == 1 && paths.first() == QLatin1String("-");

    QTemporaryDir dir;
    QWebEngineProfile profile(QStringLiteral("bare"));
    profile.setPersistentStoragePath(dir.filePath(QStringLiteral("storage")));
    profile.setCachePath(dir.filePath(QStringLiteral("cache")));
    profile.setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
    auto *page = new QWebEnginePage(&profile);

    // Whenever the login form shows, fill it in and send it; true when it was sent.
    const QString logIn
        = QStringLiteral("(function () { var p = document.querySelector('input[name=password]');"
                         " if (!p) return false; var e = document.querySelector('input[name=email]');"
                         " if (e) e.value = %1; p.value = %2; p.form.submit(); return true; })()")
              .arg(jsString(qEnvironmentVariable("QUOR_BARE_EMAIL")),
                  jsString(qEnvironmentVariable("QUOR_BARE_PASSWORD")));

    std::printf("pid %d\n", int(::getpid()));
    std::fflush(stdout);

    if (streamed)
        paths.clear();
    if (paths.isEmpty() && !streamed) {
        QObject::connect(page, &QWebEnginePage::loadFinished, page,
            [page, logIn](bool) { page->runJavaScript(logIn); });
        QTimer *turn = new QTimer(page);
        QObject::connect(turn, &QTimer::timeout, page,
            [page] { page->triggerAction(QWebEnginePage::Reload); });
        turn->start(2000);
        page->load(QUrl(base + QStringLiteral("/")));
        QTimer::singleShot(qint64(seconds) * 1000, &app, &QCoreApplication::quit);
        const int status = app.exec();
        delete page;
        return status;
    }

    // The pages in turn: the next one when the last has loaded (and the login form, when it
    // showed, has been sent and answered), or when a page takes longer than a minute.
    qsizetype next = 0;
    bool sentLogin = false;
    bool done = false;
    bool waiting = false; // streamed: every path so far loaded, the input still open
    bool inputOpen = streamed;
    QTimer giveUp;
    giveUp.setSingleShot(true);
    giveUp.setInterval(60000);
    const auto loadNext = [&] {
        if (done)
            return;
        if (next > 0) {
            std::printf("loaded %lld of %lld\n", qlonglong(next), qlonglong(paths.size()));
            std::fflush(stdout);
        }
        if (next == paths.size() && inputOpen) {
            waiting = true;
            giveUp.stop();
            return;
        }
        if (next == paths.size()) {
            done = true;
            giveUp.stop();
            QTimer::singleShot(qint64(seconds) * 1000, &app, &QCoreApplication::quit);
            return;
        }
        page->load(QUrl(base + paths.at(next++)));
        giveUp.start();
    };
    QObject::connect(&giveUp, &QTimer::timeout, page, loadNext);
    QObject::connect(page, &QWebEnginePage::loadFinished, page, [&](bool) {
        if (done)
            return;
        if (sentLogin) { // the answer to the form: go on
            sentLogin = false;
            QTimer::singleShot(0, page, loadNext);
            return;
        }
        page->runJavaScript(logIn, [&](const QVariant &sent) {
            if (sent.toBool())
                sentLogin = true;
            else
                QTimer::singleShot(0, page, loadNext);
        });
    });
    // Streamed paths: each line a path; the next page as soon as one is waited for.
    QSocketNotifier input(0, QSocketNotifier::Read);
    input.setEnabled(streamed);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, page, [&] {
        char buffer[4096];
        const ssize_t got = ::read(0, buffer, sizeof buffer);
        if (got <= 0) {
            input.setEnabled(false);
            inputOpen = false;
        } else {
            pending.append(buffer, qsizetype(got));
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                const QString path = QString::fromUtf8(pending.left(end)).trimmed();
                pending.remove(0, end + 1);
                if (!path.isEmpty())
                    paths.append(path);
            }
        }
        if (waiting) {
            waiting = false;
            loadNext();
        }
    });
    page->load(QUrl(base + QStringLiteral("/")));
    giveUp.start();

    const int status = app.exec();
    delete page; // before the profile, which writes its cookies then
    return status;
}
