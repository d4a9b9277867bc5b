// quor-practice: the practice game server. Serves on 127.0.0.1 only, prints
// "listening on http://127.0.0.1:PORT" as its first line, and stops on Ctrl-C or SIGTERM.

#include "server/Options.h"
#include "server/PracticeServer.h"
#include "server/Scenario.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>
#include <thread>

using namespace quor::practice;

int main(int argc, char *argv[])
{
    Options options;
    if (const std::string error = parseOptions(argc, argv, options); !error.empty()) {
        std::cerr << "quor-practice: " << error << "\n" << usage();
        return 2;
    }
    if (options.help) {
        std::cout << usage();
        return 0;
    }
    if (!PracticeServer::isAllowedHost(options.host)) {
        std::cerr << "quor-practice: refusing to listen on " << options.host
                  << ": the practice server serves loopback only (127.0.0.1)\n";
        return 2;
    }

    GameState initial;
    if (options.demo) {
        if (const std::string error = applyScenarioText(demoScenario(), initial); !error.empty()) {
            std::cerr << "quor-practice: " << error << "\n";
            return 2;
        }
    }
    if (!options.scenario.empty()) {
        if (const std::string error = loadScenario(options.scenario, initial); !error.empty()) {
            std::cerr << "quor-practice: " << error << "\n";
            return 2;
        }
    }
    if (options.speed > 0)
        initial.clock.setSpeed(options.speed);
    if (options.verbose)
        initial.log.echo = [](const std::string &line) { std::cout << line << std::endl; };

    // Ctrl-C and SIGTERM are taken by one thread that stops the server, so the server's
    // threads never see them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    ServerConfig config;
    config.controlToken = options.controlToken;
    config.hangCap = std::chrono::seconds(options.hangCapSeconds);
    PracticeServer server(std::move(initial), config);
    if (const std::string error = server.bind(options.host, options.port); !error.empty()) {
        std::cerr << "quor-practice: " << error << "\n";
        return 1;
    }

    std::cout << "listening on " << server.baseUrl() << "\n";
    if (options.controlToken.empty())
        std::cout << "control token: " << server.controlToken() << "\n";
    std::cout << "maker: " << server.baseUrl() << "/maker\n"
              << "partner: " << server.baseUrl() << "/partner/\n"
              << "control: " << server.baseUrl() << "/__control/\n"
              << std::flush;

    std::thread waiter([&server, signals] {
        int received = 0;
        sigwait(&signals, &received);
        server.stop();
    });
    server.run();
    // The server ended by a signal; if it ended otherwise, wake the waiter.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return 0;
}
