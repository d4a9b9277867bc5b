// A first run: while a server address is still a placeholder, no start command runs;
// one message says where to set the addresses. Set in the notebook and saved, they take
// effect at the next start without a restart of the program.
#include "BotHarness.h"

#include <gtest/gtest.h>

#include <functional>

namespace quor::test {
namespace {

using namespace GamePages;

TEST(ServerAddresses, PlaceholdersAreAddressesNotSetYet)
{
    const struct {
        const char *address;
        bool placeholder;
    } cases[] = {
        { "http://game.invalid", true }, { "http://GAME.INVALID/path", true },
        { "https://invalid", true }, { "", true },
        { "game.example", true }, // no scheme: not an address the browser can open
        { "ftp://game.example", true }, { "http:///nohost", true },
        { "http://game.example", false }, { "https://game.example:8443/base", false },
        { "http://127.0.0.1:8080", false },
        { "http://invalid.example", false }, // only the top-level domain is reserved
    };
    for (const auto &c : cases)
        EXPECT_EQ(ServerAddresses::isPlaceholder(QString::fromUtf8(c.address)), c.placeholder)
            << c.address;
}

TEST(ServerAddresses, TheMessageNamesTheUnsetAddressesAndWhereToSetThem)
{
    ServerAddresses servers { Base, Maker, Partner };
    EXPECT_TRUE(servers.unsetMessage().isEmpty());
    servers.partner = QStringLiteral("http://partner.invalid");
    const QString partnerOnly = servers.unsetMessage();
    EXPECT_TRUE(partnerOnly.startsWith(QStringLiteral("Не заданы адреса сервера (страница "
                                                      "партнёра).")))
        << partnerOnly.toStdString();
    EXPECT_TRUE(partnerOnly.contains(QStringLiteral("«Сервер» на странице «Общие» вкладки "
                                                    "«Настройки»")));
    EXPECT_TRUE(partnerOnly.contains(QStringLiteral("[Server]")));
    servers.game = QStringLiteral("http://game.invalid");
    EXPECT_TRUE(servers.unsetMessage().startsWith(
        QStringLiteral("Не заданы адреса сервера (игра, страница партнёра).")));
}

// Every start command and both restart handlers: no run, no page, one message each.
TEST(UnsetAddresses, NoStartCommandRunsWhileAnAddressIsAPlaceholder)
{
    const std::vector<std::pair<const char *, std::function<void(Cycle &)>>> commands = {
        { "Старт", [](Cycle &c) { c.StartFullCycle(); } },
        { "Только метро", [](Cycle &c) { c.StartMetroOnly(); } },
        { "Только шаурб.", [](Cycle &c) { c.StartJobOnly(); } },
        { "Timer1ForReLogin", [](Cycle &c) { c.Timer1ForReLoginTimer(); } },
    };
    for (const auto &[name, command] : commands) {
        SCOPED_TRACE(name);
        BotHarness h;
        h.servers.game = QStringLiteral("http://game.invalid");
        command(h.cycle());
        ASSERT_EQ(h.op.messageBoxes.size(), 1);
        EXPECT_EQ(h.op.messageBoxes.front(), h.servers.unsetMessage());
        EXPECT_TRUE(h.op.runningStates.empty()) << "the buttons never showed a run";
        EXPECT_FALSE(h.cycle().isRunning());
        EXPECT_EQ(h.maker.copies(), 0) << "the version notice was not read";
        EXPECT_EQ(h.site.visits(Player), 0);
        EXPECT_TRUE(h.game.log().isEmpty());
    }
}

TEST(UnsetAddresses, AddressesSavedLaterAreUsedByTheNextStart)
{
    BotHarness h;
    h.servers.maker = QStringLiteral("http://maker.invalid");
    h.cycle().StartFullCycle();
    ASSERT_EQ(h.op.messageBoxes.size(), 1);

    // The notebook's save updates the addresses the bot reads (the same object).
    h.servers.maker = Maker;
    h.stopAt(h.time.nowMs() + 5000);
    h.cycle().StartFullCycle();
    EXPECT_EQ(h.op.messageBoxes.size(), 1);
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Старт бота")), 1);
    EXPECT_GE(h.site.visits(Player), 1);
}

} // namespace
} // namespace quor::test
