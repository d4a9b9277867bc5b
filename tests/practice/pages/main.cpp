/*
 * Runs the page tests in one process under a single QApplication, then takes down the shared game
 * and its browser.
 */
#include "EngineSetup.h"
#include "GameOnEngine.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class Environment : public testing::Environment {
public:
    // Runs within RUN_ALL_TESTS, while the QApplication still exists.
    void TearDown() override { quor::practice::test::GameOnEngine::tearDown(); }
};

} // namespace

int main(int argc, char **argv)
{
    // The engine offscreen, as root without its sandbox (set by CTest as well).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    quor::prepareEngine();
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    // GoogleTest owns the environment from here and deletes it.
    testing::AddGlobalTestEnvironment(new Environment);
    return RUN_ALL_TESTS();
}
