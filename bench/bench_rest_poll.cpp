// The CPU a rest costs: a 300 KB game-like page whose countdown (a span and the title)
// moves every second, copied every 2 s as the rest and patrol polls do (the page text and
// the page driver's "&amp;" replace). Prints the CPU ticks per second of the whole process
// tree (this process and the engine's processes, from /proc/PID/stat) over the polls, and
// the same while the page is left alone. Its own main(), no benchmark library use.
//
//   build/bench/bench_rest_poll [seconds, default 30]
#include "EngineSetup.h"
#include "FillerMarkup.h"
#include "WebEngineBrowser.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineProfile>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

QByteArray restPage()
{
    QByteArray page
        = "<!DOCTYPE html>\n<html>\n<head>\n  <meta charset=\"utf-8\">\n"
          "  <title>[00:30:00] Отдых</title>\n"
          "  <script>let left = 1800; setInterval(() => { --left;"
          " const t = new Date(left * 1000).toISOString().substr(11, 8);"
          " document.title = '[' + t + '] Отдых';"
          " document.getElementById('rest').textContent = t; }, 1000);</script>\n"
          "</head>\n<body class=\"alley\">\n<p>Вы отдыхаете ещё <span id=\"rest\" "
          "class=\"value\" timer=\"1800\">00:30:00</span></p>\n<table class=\"list\">\n";
    quor::bench::appendPlayerRows(page, 300 * 1024);
    page += "</table>\n</body>\n</html>\n";
    return page;
}

// utime + stime of every process of the tree under `root`, by process id.
void treeTicks(pid_t root, std::map<pid_t, long long> &ticks)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(root));
    if (!stat.open(QIODevice::ReadOnly))
        return;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 13)
        ticks[root] = fields[11].toLongLong() + fields[12].toLongLong(); // fields 14 and 15
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(root));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + QStringLiteral("/children")));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : children.readAll().split(' ')) {
            if (!child.trimmed().isEmpty())
                treeTicks(static_cast<pid_t>(child.trimmed().toLongLong()), ticks);
        }
    }
}

long long sum(const std::map<pid_t, long long> &ticks)
{
    long long total = 0;
    for (const auto &entry : ticks)
        total += entry.second;
    return total;
}

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Ticks per second over `seconds`, copying every 2 s or not at all.
double measure(quor::WebEngineBrowser &browser, int seconds, bool poll, qsizetype *chars)
{
    std::map<pid_t, long long> before;
    treeTicks(getpid(), before);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < seconds * 1000LL) {
        if (poll) {
            QString text = browser.pageText().value_or(QString());
            text.replace(QStringLiteral("&amp;"), QStringLiteral("&"), Qt::CaseInsensitive);
            *chars = text.size();
        }
        spin(2000);
    }
    std::map<pid_t, long long> after;
    treeTicks(getpid(), after);
    long long used = 0;
    for (const auto &entry : after) {
        const auto it = before.find(entry.first);
        used += entry.second - (it == before.end() ? 0 : it->second);
    }
    (void)sum;
    return double(used) / (double(clock.elapsed()) / 1000.0);
}

} // namespace

int main(int argc, char **argv)
{
    quor::prepareEngineOffscreen();
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(4, atoi(argv[1])) : 30;

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("rest.html")));
    if (!file.open(QIODevice::WriteOnly) || file.write(restPage()) < 0)
        return 1;
    file.close();
    auto *profile = new QWebEngineProfile;
    auto browser = std::make_unique<quor::WebEngineBrowser>(profile);
    browser->navigate(QUrl::fromLocalFile(file.fileName()).toString());
    QElapsedTimer clock;
    clock.start();
    while (!browser->isLoaded() && clock.elapsed() < 30000)
        spin(5);
    if (!browser->isLoaded())
        return 1;
    spin(3000); // the engine settles after the load
    qsizetype chars = 0;
    const double idle = measure(*browser, seconds, false, &chars);
    const double polled = measure(*browser, seconds, true, &chars);
    std::printf("ticks per second (%ld a second), %d s each: page alone %.1f, polled every 2 s "
                "%.1f (%lld chars a copy)\n",
        sysconf(_SC_CLK_TCK), seconds, idle, polled, static_cast<long long>(chars));
    browser.reset();
    delete profile;
    return 0;
}
