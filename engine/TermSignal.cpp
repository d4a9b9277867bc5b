/*
 * Turns termination signals into an ordinary callback on the event loop. The signal handler writes
 * a byte to one end of a socket pair, and a notifier on the other end reads it and runs the stored
 * handler.
 */
#include "TermSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace quor {

namespace {

int g_signalPipe[2] = { -1, -1 };
std::function<void()> g_handler;

void onSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here: wake the event loop through the pipe.
    [[maybe_unused]] const auto written = ::write(g_signalPipe[0], &byte, 1);
}

} // namespace

void quitOnTermSignal()
{
    onTermSignal([] { QCoreApplication::quit(); });
}

void onTermSignal(std::function<void()> handler)
{
    g_handler = std::move(handler);
    // A later call only replaces the handler; the sockets, notifier and signal actions are set up
    // once.
    if (g_signalPipe[0] != -1)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    auto *notifier
        = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        // One byte is read per activation, so bytes still queued activate the notifier again.
        [[maybe_unused]] const auto read = ::read(g_signalPipe[1], &byte, 1);
        if (g_handler)
            g_handler();
    });
    // Installed last, so that the sockets exist before onSignal() can write to them.
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : { SIGTERM, SIGINT, SIGHUP })
        ::sigaction(signal, &action, nullptr);
}

} // namespace quor
