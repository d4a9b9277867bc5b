// What the headless runner writes: one line per history line, message boxes and popups
// with their prefixes, the password never; and which arguments it takes.
#include "HeadlessOperator.h"
#include "HeadlessRunner.h"
#include "OutputLines.h"
#include "settings/Settings.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdio>

namespace quor {
namespace {

class HeadlessOperatorTest : public ::testing::Test {
protected:
    HeadlessOperatorTest() { op.setSettings(&settings); }
    ~HeadlessOperatorTest() override { std::fclose(out); }

    // The lines written so far, without their time.
    QStringList lines() { return quor::test::outputLines(out); }

    std::FILE *out = std::tmpfile();
    Settings settings;
    HeadlessOperator op { out };
};

TEST_F(HeadlessOperatorTest, HistoryMessagesAndPopupsAreOneLineEach)
{
    op.postHistory(QStringLiteral("Старт бота"));
    op.messageBox(QStringLiteral("Для продолжения работы скачайте новую версию бота по адресу:\n\n"
                                 "http://maker.test/quor.php"));
    op.popup(QStringLiteral("\r\rТестовое сообщение"));
    op.playSound();
    EXPECT_EQ(lines(),
        QStringList({ QStringLiteral("Старт бота"),
            QStringLiteral("Сообщение: Для продолжения работы скачайте новую версию бота по "
                           "адресу: http://maker.test/quor.php"),
            QStringLiteral("Оповещение: Тестовое сообщение") }));
}

TEST_F(HeadlessOperatorTest, ThePasswordIsMaskedInEveryKindOfLine)
{
    settings.Password = QStringLiteral("s3cret!");
    op.postHistory(QStringLiteral("$Ник: s3cret!"));
    op.messageBox(QStringLiteral("wrong: s3cret!s3cret!"));
    op.popup(QStringLiteral("s3cret!"));
    const QStringList written = lines();
    EXPECT_EQ(written,
        QStringList({ QStringLiteral("$Ник: ***"), QStringLiteral("Сообщение: wrong: ******"),
            QStringLiteral("Оповещение: ***") }));
}

TEST_F(HeadlessOperatorTest, TheGameTabAtARunsStartIsReported)
{
    int started = 0;
    op.setRunStartedHandler([&started] { ++started; });
    op.showTab(0); // the maker's page: the version notice
    op.showTab(1);
    EXPECT_EQ(started, 1);
}

TEST(HeadlessCommandLine, RunModeNames)
{
    using Mode = HeadlessRunner::Mode;
    EXPECT_EQ(HeadlessRunner::parseMode({}), Mode::Full);
    EXPECT_EQ(HeadlessRunner::parseMode({ QStringLiteral("start") }), Mode::Full);
    EXPECT_EQ(HeadlessRunner::parseMode({ QStringLiteral("metro") }), Mode::MetroOnly);
    EXPECT_EQ(HeadlessRunner::parseMode({ QStringLiteral("job") }), Mode::JobOnly);
    for (const QStringList &bad : { QStringList { QStringLiteral("Start") },
             QStringList { QStringLiteral("--help") }, QStringList { QString() },
             QStringList { QStringLiteral("metro"), QStringLiteral("job") } })
        EXPECT_FALSE(HeadlessRunner::parseMode(bad).has_value()) << bad.join(' ').toStdString();
}

} // namespace
} // namespace quor
